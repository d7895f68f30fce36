/*
 * Keeps input in arrival order up to a fixed capacity, and tracks the end of a busy spell.
 */
#include "game/minigames/puzzles/frame/InputHold.h"

#include <algorithm>

void InputHold::spellGoesOn(double seconds)
{
    if (spellEnd)
        *spellEnd += seconds;
}

bool InputHold::keep(const Input& input)
{
    // When full the input is not kept, and the caller handles it at once.
    if (inputs.size() >= capacity)
        return false;
    inputs.push_back(input);
    return true;
}

void InputHold::dropPressWithoutRelease()
{
    // Searching from the newest: a left release met first means the last press already has its
    // release, so nothing is dropped.
    for (auto it = inputs.rbegin(); it != inputs.rend(); ++it)
    {
        if (it->type == leftUp)
            return;
        if (it->type == leftDown)
        {
            // next(it).base() is the forward iterator to the same element as it.
            inputs.erase(std::next(it).base());
            return;
        }
    }
}

void InputHold::dropMadeBefore(double moment)
{
    inputs.erase(std::remove_if(inputs.begin(), inputs.end(), [moment](const Input& input) { return input.moment < moment; }),
                 inputs.end());
}
