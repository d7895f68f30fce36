#pragma once

class FsmBase;

// Held by the state that stands for a whole screen (a cutscene, the loading screen, a location, a
// minigame, the hidden-object scene, a menu, an open dialog, book or pause menu) for as long as it is
// shown. Its coming and its going count as a change of screen for the machine, which gives a left
// release to no one when the screen changed since its press: the release would land on something the
// player never pressed. The inner states of a screen hold none, so a press handed on within one screen
// keeps its release.
class ScreenPresence
{
public:
    explicit ScreenPresence(FsmBase& machine);
    ~ScreenPresence();
    ScreenPresence(const ScreenPresence&) = delete;
    ScreenPresence& operator=(const ScreenPresence&) = delete;

private:
    FsmBase& machine;
};
