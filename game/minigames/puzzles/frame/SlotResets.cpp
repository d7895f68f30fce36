#include "game/minigames/puzzles/frame/SlotResets.h"

#include "game/minigames/MinigameReturnTarget.h"

#include <algorithm>
#include <vector>

namespace
{
std::vector<MinigameSlots::Reset>& resets()
{
    // Made on first use, so registrations from other files' statics find it whatever their order.
    static std::vector<MinigameSlots::Reset> list;
    return list;
}

// Empties the slots once more as the process ends.
struct ResetAtExit
{
    ~ResetAtExit() { MinigameSlots::resetAll(); }
};

const MinigameSlots::Registration returnTargets(&FsmStates::clearMinigameReturnTargets);
}

void MinigameSlots::registerReset(Reset reset)
{
    std::vector<Reset>& list = resets();
    // Made after the list it runs, so it is destroyed before it.
    static ResetAtExit atExit;
    if (std::find(list.begin(), list.end(), reset) == list.end())
        list.push_back(reset);
}

void MinigameSlots::resetAll()
{
    for (Reset reset : resets())
        reset();
}
