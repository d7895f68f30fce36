// The cellar doors' configuration ("/minigames/cellar_doors/_config.xml"), read from its place in the
// tree by the frame's reading for the top state (the scripts) and by the record; then syllables not yet
// chosen are chosen as the input's bytes name them, as the door takes clicks, and each choice as long as
// the word is judged by its joined texts.
#include "rig/FuzzRig.h"
#include "rig/FuzzTarget.h"

#include "engine/core/TiXmlExt.h"
#include "game/minigames/MinigameConfig.h"
#include "game/minigames/cellar_doors/CellarDoorsRecord.h"

#include <boost/lexical_cast/bad_lexical_cast.hpp>

#include <cstdlib>
#include <string>

MW_FUZZ_TARGET(cellardoors)
{
    namespace CellarDoors = Gamecore::Minigames::Puzzles::CellarDoors;
    using Gamecore::Minigames::MinigameConfig;
    FuzzRig::start();
    FuzzRig::writeInputAt("minigames/cellar_doors/_config.xml", data, size);

    // As the minigame frame reads the file for its top state.
    try
    {
        const MinigameConfig config(CellarDoors::configPath, CellarDoors::configRoot);
        for (const char* script : {"onEnter", "onExit", "onFinish"})
            config.script(script);
    }
    catch (const TiXmlExt::Exception&)
    {
    }
    catch (const boost::bad_lexical_cast&)
    {
    }

    CellarDoors::Minigame record;
    if (record.loaded)
    {
        const std::size_t count = record.syllableNames.size();
        if (count == 0 || count > CellarDoors::maxSyllables || record.syllableUsed.size() != count ||
            record.word.empty() || record.incorrectWordSounds.empty())
            std::abort();
        const std::string word = record.joinSyllables(record.word);
        for (std::size_t i = 0; i < size; ++i)
        {
            const std::uint32_t k = data[i] % count;
            if (record.syllableUsed[k])
                continue;
            record.addToAttempt(k);
            if (!record.attemptFits())
                std::abort();
            if (record.attempt.size() < record.word.size())
                continue;
            if (record.joinSyllables(record.attempt) != word)
                record.resetAttempt();
            else
                break;
        }
        record.readConfiguration();
    }
    FuzzRig::clearScratch();
}
