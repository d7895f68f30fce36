#include "game/screens/menu/Menu.h"

#include "game/screens/menu/MainMenu.h"

namespace
{
const char* const themeMusic = "/music/01_Main_Theme";
const double themeFadeSeconds = 2.0;
}

FsmStates::Menu::Menu(my_context context) : my_base(context)
{
    themeStream = outermost_context().musicSounds.play(themeMusic, true, themeFadeSeconds);
}

// Also at shutdown: the machine ends its states before its sound groups go.
FsmStates::Menu::~Menu()
{
    SoundThread& music = outermost_context().musicSounds;
    if (themeStream && music.contains(themeStream))
        music.stop(themeStream, themeFadeSeconds);
}
