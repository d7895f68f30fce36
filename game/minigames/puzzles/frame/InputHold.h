#pragma once

#include <boost/optional.hpp>

#include <cstddef>
#include <deque>

// The button input a minigame kept while it could not take it. A short busy spell begun by a click (a
// letter fading in, a block turning) ends at a known moment of the hand's time, but the frames that end
// it come later on a slow machine: input the hand made after that moment is kept here and handed back
// in order, each at its own moment, so it counts at any frame rate as at 60. Input made during the
// spell is refused as at 60, and a spell of no known length keeps nothing.
class InputHold
{
public:
    // The mouse input types it knows.
    static const int leftDown = 0;
    static const int leftUp = 1;
    static const int rightUp = 3;
    static const int pointerMove = 6;

    struct Input
    {
        int type;
        int x;
        int y;
        double moment;
    };

    // More is refused: a hand makes a few clicks and a drag's moves in a frame, and a stuck minigame keeps
    // no endless list. Each move is kept, so that a kept drag comes back along its way.
    static const std::size_t capacity = 1024;

    // A busy spell begun at `moment` lasts `seconds`.
    void spellFrom(double moment, double seconds) { spellEnd = moment + seconds; }
    // The spell under way goes on `seconds` longer (another follows it at once); nothing when no spell of
    // known length runs.
    void spellGoesOn(double seconds);
    // A busy spell whose length nobody knows: input during it is refused.
    void spellOfUnknownLength() { spellEnd.reset(); }
    // Whether input at that moment, while the minigame is busy, comes after the spell: once something is
    // kept all that follows is too, to stay in order.
    bool keepsWhileBusy(double moment) const { return !inputs.empty() || madeAfterSpell(moment); }
    // The moment the spell under way ends, or `otherwise` when none of known length runs.
    double spellEndOr(double otherwise) const { return spellEnd.value_or(otherwise); }
    // Whether input at that moment was made after the spell under way had run its time.
    bool madeAfterSpell(double moment) const { return spellEnd && moment >= *spellEnd; }
    // False, with nothing kept, when the hold is full.
    bool keep(const Input& input);
    bool empty() const { return inputs.empty(); }
    // The oldest kept input; only when something is kept.
    const Input& oldest() const { return inputs.front(); }
    void dropOldest() { inputs.pop_front(); }
    // Another handler took a left release: a kept left press still waiting for it goes, so that no press
    // is handed back without its release.
    void dropPressWithoutRelease();
    // Input kept from before that moment goes; the spell under way stays.
    void dropMadeBefore(double moment);
    // Everything goes: the kept input and the spell.
    void clear()
    {
        spellEnd.reset();
        inputs.clear();
    }

private:
    boost::optional<double> spellEnd;
    std::deque<Input> inputs;
};
