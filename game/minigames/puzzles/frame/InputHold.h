#pragma once

#include <boost/optional.hpp>

#include <cstddef>
#include <deque>

// The button input a minigame kept while it could not take it. A short busy spell begun by a click (a
// letter fading in, a block turning) ends at a known moment of the hand's time, but the frames that end
// it come later on a slow machine: input the hand made after that moment is kept here and handed back
// in order once the minigame is free, so it counts at any frame rate as at 60. Input made during the
// spell is refused as before, and a spell of no known length keeps nothing.
class InputHold
{
public:
    struct Input
    {
        int type;
        int x;
        int y;
        double moment;
    };

    // More is refused: a hand makes a few clicks in a spell, and a stuck minigame keeps no endless list.
    static const std::size_t capacity = 16;

    // The spell under way ends at `moment`.
    void from(double moment) { start = moment; }
    // A spell that follows the one under way at once, lasting `seconds` more; nothing when no spell
    // of known length runs.
    void extend(double seconds);
    // Whether input at that moment is kept during a spell: once something is kept all that follows is,
    // to stay in order.
    bool keeps(double moment) const;
    void keep(const Input& input);
    // The oldest kept input, taken out; only when something is kept.
    Input next();
    bool empty() const { return inputs.empty(); }
    // The spell is over and nothing is kept: later spells keep nothing unless they say how long they last.
    void forget() { start.reset(); }
    // What was kept is dropped too.
    void clear()
    {
        forget();
        inputs.clear();
    }

private:
    boost::optional<double> start;
    std::deque<Input> inputs;
};
