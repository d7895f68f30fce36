// Enters the credits screen through the real game with a generated credits text, and prints the entry
// time (every line laid out once) and the per-frame cost of the scroll step and of drawing the credits
// scene, for a short and a long text: the frame's cost should follow the lines inside the window, not the
// length of the text.
//
//   bench_credits [lines] [frames]
//
// Without arguments the long text has 3000 lines and 300 frames are measured. Needs a display (run it
// under xvfb-run as the tests are).

#include "support/GameDriver.h"
#include "bench/support/DriverStart.h"
#include "support/TempDir.h"
#include "bench/support/Stopwatch.h"

#include "engine/render/MeshComponent.h"
#include "engine/render/RenderWnd.h"
#include "engine/scene/SceneCamera.h"
#include "engine/scene/SceneGame.h"
#include "engine/scene/SceneText.h"
#include "game/screens/menu/Credits.h"
#include "game/screens/menu/MainMenu.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

namespace
{

// A heading, then sections of twenty names each.
std::string creditsText(long lines)
{
    std::ostringstream text;
    text << "!Mirewick Derezud\n";
    for (long i = 1; i < lines; ++i)
    {
        if (i % 21 == 1)
            text << "#Section " << i / 21 + 1 << "\n";
        else
            text << "Contributor number " << i << " of the long list\n";
    }
    return text.str();
}

struct Figures
{
    std::size_t lines = 0;
    double entry = 0.0;
    double step = 0.0;
    double draw = 0.0;
    double visible = 0.0;
};

// One run over its own game: the main menu, then the credits measured.
bool measure(long lines, long frames, Figures& figures)
{
    TempDir front;
    front.write("splashes.xml", "<splashes/>");
    front.write("credits/credits.txt", creditsText(lines));
    std::vector<std::string> folders = GameDriver::sampleTree();
    folders.push_back(front.path());

    GameDriver game(folders);
    if (!driverReady(game))
        return false;
    game.writeUserFile("profiles.dat", GameDriver::oneProfile());
    Fsm& machine = game.start();
    if (!game.runUntil<FsmStates::MainMenu>(600))
    {
        std::fprintf(stderr, "the main menu was not reached\n");
        return false;
    }
    Clock::time_point start = Clock::now();
    machine.processEvent(FsmStates::MainMenu::EventGotoCredits());
    figures.entry = millisecondsSince(start);
    const FsmStates::Credits* credits = game.state<FsmStates::Credits>();
    if (!credits)
    {
        std::fprintf(stderr, "the credits are not shown\n");
        return false;
    }
    figures.lines = credits->getLines().size();
    RenderWnd& window = *machine.window;

    // Halfway into the window first, so that the visible lines are drawn.
    machine.update(384.0 / credits->getScrollSpeed());
    const double dt = game.frameTime;
    for (long i = 0; i < frames && game.state<FsmStates::Credits>(); ++i)
    {
        start = Clock::now();
        machine.update(dt);
        figures.step += millisecondsSince(start);
        if (!game.state<FsmStates::Credits>())
            break;
        for (const SceneText* line : credits->getLines())
            figures.visible += line->getMeshComponent()->isVisible() ? 1.0 : 0.0;

        start = Clock::now();
        if (window.begin())
            credits->getScene().getCamera()->render(1.0f);
        window.end();
        figures.draw += millisecondsSince(start);
    }
    const double n = static_cast<double>(frames);
    figures.step /= n;
    figures.draw /= n;
    figures.visible /= n;
    return true;
}
}

int main(int argc, char** argv)
{
    const long lines = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 3000;
    const long frames = argc > 2 ? std::strtol(argv[2], nullptr, 10) : 300;
    if (lines < 1 || frames < 1)
    {
        std::fprintf(stderr, "usage: bench_credits [lines >= 1] [frames >= 1]\n");
        return 2;
    }
    std::printf("%8s %12s %16s %16s %14s\n", "lines", "entry ms", "scroll ms/frame", "draw ms/frame", "visible lines");
    for (long count : {30L, lines})
    {
        Figures figures;
        if (!measure(count, frames, figures))
            return 1;
        std::printf("%8zu %12.3f %16.4f %16.4f %14.1f\n", figures.lines, figures.entry, figures.step, figures.draw,
                    figures.visible);
    }
    return 0;
}
