#pragma once

#include <cstddef>
#include <deque>
#include <optional>

// Input the window read from the display, waiting for the frame update that reaches its moment. The
// window reads a frame's input after that frame's update, while the game's time is still at the end of
// the frame before: the next update covers the time the input was made in and delivers each input at
// its own moment (FsmBase::update), so a spell or a timer has run exactly as long as the hand waited.
class TimedInput
{
public:
    enum class Kind
    {
        Mouse,    // a button; `type` is the mouse event type, at (x, y)
        Move,     // the pointer moved to (x, y)
        Keyboard, // `type` is the keyboard event type, `x` the key
        Focus,    // `type` is 1 when the window gained the keyboard focus, 0 when it lost it
    };

    struct Input
    {
        Kind kind;
        int type;
        int x;
        int y;
        // When the hand made it, and when the game takes it (see add).
        double moment;
        double due;
    };

    // Input less than that many seconds after the input before it belongs to the same burst of the hand.
    static constexpr double rhythmSpan = 1.0;
    // More waits only in a game stopped for long (a stuck frame): the oldest go first.
    static const std::size_t capacity = 4096;

    // Queues an input the hand made at `moment`, the game's time being at `gameMoment`. An input made after
    // that is due at its moment. One read so late that the game's time has passed it is due at once; and
    // within a burst, an input is never due sooner after the one before it than the hand made it: a burst
    // the display handed on late comes in the hand's own rhythm, each click after the spell its last one
    // began, as in play.
    void add(Kind kind, int type, int x, int y, double moment, double gameMoment);
    bool empty() const { return inputs.empty(); }
    const Input& front() const { return inputs.front(); }
    // The moment the first waiting input is due; none when nothing waits.
    std::optional<double> nextDue() const;
    Input take();
    // Everything waiting goes.
    void clear() { inputs.clear(); }

private:
    std::deque<Input> inputs;
    // The last input added, to keep the rhythm of input read late.
    std::optional<Input> last;
};
