// The spirit lock's configuration ("/minigames/spirit_lock/_config.xml"), read from its place in the
// tree by the frame's reading for the top state (the scripts) and by the record; then the input's bytes
// are fed as pointer samples round a lock to the drag's acceptance, the per-frame turn and the swing
// back, every angle checked to stay finite.
#include "rig/FuzzRig.h"
#include "rig/FuzzTarget.h"

#include "engine/core/TiXmlExt.h"
#include "game/minigames/MinigameConfig.h"
#include "game/minigames/spirit_lock/LockTurn.h"
#include "game/minigames/spirit_lock/SpiritLockRecord.h"

#include <boost/lexical_cast/bad_lexical_cast.hpp>

#include <cmath>
#include <cstdlib>

MW_FUZZ_TARGET(spiritlock)
{
    namespace SpiritLock = Gamecore::Minigames::Puzzles::SpiritLock;
    using Gamecore::Minigames::MinigameConfig;
    FuzzRig::start();
    FuzzRig::writeInputAt("minigames/spirit_lock/_config.xml", data, size);

    // As the minigame frame reads the file for its top state.
    try
    {
        const MinigameConfig config(SpiritLock::configPath, SpiritLock::configRoot);
        for (const char* script : {"onEnter", "onExit", "onFinish"})
            config.script(script);
    }
    catch (const TiXmlExt::Exception&)
    {
    }
    catch (const boost::bad_lexical_cast&)
    {
    }

    SpiritLock::Minigame record;
    if (record.loaded)
    {
        if (record.pieces.empty() || record.pieces.size() > SpiritLock::maxPieces ||
            record.piecePlaced.size() != record.pieces.size() || record.sequence.empty())
            std::abort();
        const LockTurn::Point centre{512.0f, 330.0f};
        const float radius = 120.0f;
        LockTurn::Point last{632.0f, 330.0f};
        float pending = 0.0f;
        float applied = 0.0f;
        float angle = 0.0f;
        for (std::size_t i = 0; i + 1 < size; i += 2)
        {
            const LockTurn::Point p{static_cast<float>(data[i]) * 4.0f, static_cast<float>(data[i + 1]) * 3.0f};
            if (const boost::optional<float> turn = LockTurn::sweep(record, centre, radius, last, p))
            {
                last = p;
                pending += *turn;
            }
            if (const boost::optional<float> step = LockTurn::turnStep(record, pending, applied, 1.0 / 60.0))
            {
                angle += *step;
                applied += *step;
            }
            if (!std::isfinite(pending) || !std::isfinite(applied) || !std::isfinite(angle))
                std::abort();
            LockTurn::reaches(record, 0.0f, record.sequence.front().angle, angle);
        }
        float back = LockTurn::swingStart(angle);
        for (int frame = 0; frame < 10000 && back != 0.0f; ++frame)
        {
            back = LockTurn::swingBack(back, record.swingBackVelocity, 1.0 / 60.0);
            if (!std::isfinite(back))
                std::abort();
        }
        record.readConfiguration();
    }
    FuzzRig::clearScratch();
}
