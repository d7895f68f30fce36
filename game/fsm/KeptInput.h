#pragma once

#include <optional>

// Input a screen kept while it was busy, to be handed back at the moments the hand made it. The frame
// update is cut at those moments (FsmBase::update), so that on a slow machine the screen takes each
// input as it would have between quick frames, and what that input starts runs its time from then.
class KeptInput
{
public:
    virtual ~KeptInput() = default;
    // The moment of the oldest input kept; none when nothing is.
    virtual std::optional<double> nextKeptMoment() const = 0;
    // Hands back what the screen can take now, each input at its own moment. False when nothing went
    // (the screen is still busy, or waits for a delivery).
    virtual bool handBackKept() = 0;
};
