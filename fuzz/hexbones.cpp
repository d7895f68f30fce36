// The hex bones minigame's configuration ("/minigames/hex_bones/_config.xml"), read from its place in
// the tree as the minigame's record reads it and as its top state reads the alphabet and the slots,
// then, when both succeeded, scrambled and restored as an entry does.
#include "rig/FuzzRig.h"
#include "rig/FuzzTarget.h"

#include "engine/core/TiXmlExt.h"
#include "game/minigames/MinigameConfig.h"
#include "game/minigames/hex_bones/HexBonesBoard.h"
#include "game/minigames/hex_bones/HexBonesRecord.h"
#include "platform/Random.h"

#include <boost/lexical_cast/bad_lexical_cast.hpp>

MW_FUZZ_TARGET(hexbones)
{
    namespace HexBones = Gamecore::Minigames::Puzzles::HexBones;
    using Gamecore::Minigames::MinigameConfig;
    FuzzRig::start();
    FuzzRig::writeInputAt("minigames/hex_bones/_config.xml", data, size);
    Random::srand(1);

    HexBones::Minigame record;
    HexBones::Board board;
    bool slotsRead = false;
    // As the minigame frame reads the file for its top state.
    try
    {
        const MinigameConfig config(HexBones::configPath, HexBones::configRoot);
        for (const char* script : {"onEnter", "onExit", "onFinish"})
            config.script(script);
        TiXmlExt::childElement(config.root(), "alphabet");
        board.readPositions(TiXmlExt::childElement(config.root(), "positions"), record.phrase.size());
        slotsRead = true;
    }
    catch (const TiXmlExt::Exception&)
    {
    }
    catch (const boost::bad_lexical_cast&)
    {
    }

    if (record.loaded && slotsRead)
    {
        board.scramble(record);
        record.started = true;
        board.restore(record);
        board.swapBones(record, 0, static_cast<std::uint32_t>(record.phrase.size() - 1));
        board.liftBone(0);
        board.foldDepths();
    }
    FuzzRig::clearScratch();
}
