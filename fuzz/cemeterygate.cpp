// The cemetery gate's configuration ("/minigames/cemetery_gate/_config.xml"), read from its place in the
// tree by the frame's reading for the top state (the scripts) and by the record, which draws the start
// arrangement as it reads; then the blocks are turned round their rings, put on the phrase, drawn anew
// and the file read again.
#include "rig/FuzzRig.h"
#include "rig/FuzzTarget.h"

#include "engine/core/TiXmlExt.h"
#include "game/minigames/MinigameConfig.h"
#include "game/minigames/cemetery_gate/CemeteryGateRecord.h"

#include <boost/lexical_cast/bad_lexical_cast.hpp>

#include <cstdlib>
#include <string>

MW_FUZZ_TARGET(cemeterygate)
{
    namespace CemeteryGate = Gamecore::Minigames::Puzzles::CemeteryGate;
    using Gamecore::Minigames::MinigameConfig;
    FuzzRig::start();
    FuzzRig::writeInputAt("minigames/cemetery_gate/_config.xml", data, size);

    // As the minigame frame reads the file for its top state.
    try
    {
        const MinigameConfig config(CemeteryGate::configPath, CemeteryGate::configRoot);
        for (const char* script : {"onEnter", "onExit", "onFinish"})
            config.script(script);
    }
    catch (const TiXmlExt::Exception&)
    {
    }
    catch (const boost::bad_lexical_cast&)
    {
    }

    CemeteryGate::Minigame record;
    if (record.loaded)
    {
        std::size_t correct = 0;
        for (std::size_t i = 0; i < record.blocks.size(); ++i)
            correct += record.isBlockCorrect(i) ? 1 : 0;
        if (correct < record.minCorrect || correct > record.maxCorrect)
            std::abort();
        // Every block once round its ring, as clicks turn it.
        for (CemeteryGate::Block& block : record.blocks)
            for (std::size_t turn = 0; turn < block.letters.size(); ++turn)
                block.position = static_cast<std::uint32_t>((block.position + 1) % block.letters.size());
        record.getShownLetters();
        record.arrangeSolved();
        if (record.getShownLetters() != record.phrase)
            std::abort();
        record.arrangeRandomly();
        record.loadConfig();
    }
    FuzzRig::clearScratch();
}
