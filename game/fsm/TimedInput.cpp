#include "game/fsm/TimedInput.h"

#include <algorithm>

void TimedInput::add(Kind kind, int type, int x, int y, double moment, double gameMoment)
{
    double due = std::max(moment, gameMoment);
    // The rhythm is kept within a burst after an input that was taken late; after a pause of the hand the
    // game takes its input on time again.
    const double gap = last ? moment - last->moment : rhythmSpan;
    if (last && last->due > last->moment && gap >= 0.0 && gap < rhythmSpan)
        due = std::max(due, last->due + gap);
    if (inputs.size() >= capacity)
        inputs.pop_front();
    last = Input{kind, type, x, y, moment, due};
    inputs.push_back(*last);
}

std::optional<double> TimedInput::nextDue() const
{
    if (inputs.empty())
        return std::nullopt;
    return inputs.front().due;
}

TimedInput::Input TimedInput::take()
{
    Input input = inputs.front();
    inputs.pop_front();
    return input;
}
