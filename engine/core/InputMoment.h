#pragma once

// When the input being handled happened, in seconds on the frame timer's clock. The window sets it for
// each notice it delivers, an input handed on to a later delivery brings back the moment of its own,
// and the frame loop sets it to the frame's moment before the frame's updates. Rules that time a hand
// (how long a button is held, when a drag begins) read it, so that they count the same at any frame rate.
namespace InputMoment
{
double now();
void set(double seconds);

// Whether a button pressed at `pressed` and still held at `moment` has been held longer than `delay`.
// The display's times are whole milliseconds: a hold of exactly the delay is not longer, so a hand's
// click of that length stays a click, and with no delay an instant click is no hold.
bool heldLongerThan(double pressed, double delay, double moment);

// The moment of one input while it is handled; the moment before it is back afterwards.
class Scope
{
public:
    explicit Scope(double seconds);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

private:
    double previous;
};
}
