#include "game/minigames/puzzles/frame/InputHold.h"

void InputHold::extend(double seconds)
{
    if (start)
        *start += seconds;
}

bool InputHold::keeps(double moment) const
{
    return !inputs.empty() || (start && moment >= *start);
}

void InputHold::keep(const Input& input)
{
    if (inputs.size() < capacity)
        inputs.push_back(input);
}

InputHold::Input InputHold::next()
{
    const Input input = inputs.front();
    inputs.pop_front();
    return input;
}
