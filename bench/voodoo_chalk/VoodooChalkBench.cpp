// Times the chalk of the voodoo circle through the real game: one shape of 50, 200 and 1,000 control
// points packed along a circle, drawn with the button held under each rule, and prints the mean time of
// one pointer move (the input handlers' work, no frame). The nearest-point rule collects the points near
// the pointer again and again, so its time grows with the square of the points found there; the stroke
// rule looks at every point once.
//
//   bench_voodoo_chalk [moves]
//
// Without an argument it makes 400 moves per case. Needs a display (run it under xvfb-run as the tests
// are).

#include "support/DrawRig.h"
#include "support/GameDriver.h"
#include "bench/support/DriverStart.h"
#include "support/TempDir.h"
#include "support/story/VillageGates.h"
#include "support/story/VoodooCircleMoves.h"
#include "bench/support/Stopwatch.h"

#include "game/data/GameData.h"
#include "game/data/Spell.h"
#include "game/data/SpellBook.h"
#include "game/minigames/voodoo_circle/Drawing.h"
#include "game/minigames/voodoo_circle/MinigameVoodooCircle.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace
{
const double pi = 3.14159265358979;

std::string configuration(bool strokeRule)
{
    // A percentage no stroke reaches: the shape is never finished while the bench draws.
    return std::string("<config><voodoo_circle><spell name=\"voodoo_circle\"/><garbage_objects quantity=\"0\"/>"
                       "<spell_items quantity=\"1\"><item index=\"0\" inventory_object=\"doll\" on_scene=\"0\" "
                       "conduit=\"1\"/></spell_items><drawing num_shapes=\"1\" chalk_stroke_algorithm_enabled=\"") +
           (strokeRule ? "1" : "0") +
           "\" stop_sound_time_ms=\"250\"><shape index=\"0\" max_distance_from_control_point=\"12\" "
           "stop_drawing_distance_threshold=\"20\" chalk_stroke_length=\"30\" chalk_stroke_thickness=\"16\" "
           "min_percentage_to_finish=\"1000\"/></drawing></voodoo_circle></config>";
}

std::string shapeFile(int points)
{
    std::string text = "<points>";
    for (int i = 0; i < points; ++i)
    {
        const double angle = 2.0 * pi * i / points;
        text += "<point x=\"" + std::to_string(static_cast<int>(300.0 + 200.0 * std::cos(angle))) + "\" y=\"" +
                std::to_string(static_cast<int>(250.0 + 200.0 * std::sin(angle))) + "\"/>";
    }
    return text + "</points>";
}

// The sample's layout with its two shape patches replaced by one patch large enough for the bench's
// circle (the circle checks that every object its configuration names is there).
std::string layout()
{
    std::ifstream file(DrawRig::sampleResources() + "/minigames/voodoo_circle/layout.xml");
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    for (std::size_t at = text.find("<patch"); at != std::string::npos; at = text.find("<patch"))
        text.erase(at, text.find("</patch>", at) + 8 - at);
    const std::size_t end = text.rfind("</objects>");
    if (end == std::string::npos)
        return std::string();
    return text.insert(end, "<patch name=\"shape_01\"><discretization segments_x=\"16\" segments_y=\"16\"/>"
                            "<vertex_alpha default=\"0\"/><position x=\"212\" y=\"110\" z=\"80\"/>"
                            "<texture src=\"/minigames/voodoo_circle/chalk\"/><size width=\"600\" height=\"500\"/></patch>");
}

// Milliseconds per move, or a negative value when the drawing was not reached.
double measure(int points, bool strokeRule, long moves)
{
    TempDir front;
    front.write("splashes.xml", "<splashes/>");
    front.write("minigames/voodoo_circle/_config.xml", configuration(strokeRule));
    front.write("minigames/voodoo_circle/layout.xml", layout());
    front.write("minigames/voodoo_circle/shapes/01.xml", shapeFile(points));
    std::vector<std::string> folders = GameDriver::sampleTree();
    folders.push_back(front.path());

    GameDriver game(folders);
    // The ring shows behind the opened cemetery gate.
    if (!startNewGame(game, "graveyard", StoryFixtures::openCemeteryGate))
        return -1.0;
    gameData->voodooCircle->mossTaken = true;
    // The circle takes the chalk only once its page of the spell book is open.
    Gamecore::Spell* page = gameData->spellBook->findSpell(Name<Gamecore::Spell>("voodoo_circle"));
    if (!page)
        return -1.0;
    page->enabled = true;
    game.machine().addInventoryObject(FsmStates::VoodooCircleStates::ControlStates::Drawing::chalk(), false);
    if (!game.clickLocationObject("mg_voodoo_circle") || !StoryMoves::waitForCircleInput(game))
        return -1.0;
    if (!game.takeFromInventory(FsmStates::VoodooCircleStates::ControlStates::Drawing::chalk()))
        return -1.0;
    game.step(3);
    if (!game.state<FsmStates::VoodooCircleStates::ControlStates::Drawing>())
        return -1.0;

    // Round the circle again and again in steps of 3 pixels.
    game.moveMouse(712, 360);
    game.leftDown(712, 360);
    const Clock::time_point start = Clock::now();
    for (long i = 0; i < moves; ++i)
    {
        const double angle = 3.0 * static_cast<double>(i) / 200.0;
        game.moveMouse(static_cast<int>(512.0 + 200.0 * std::cos(angle)), static_cast<int>(360.0 + 200.0 * std::sin(angle)));
    }
    const double elapsed = millisecondsSince(start);
    game.leftUp(game.mouseX(), game.mouseY());
    return elapsed / static_cast<double>(moves);
}
}

int main(int argc, char** argv)
{
    const long moves = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 400;
    if (moves < 1)
    {
        std::fprintf(stderr, "usage: bench_voodoo_chalk [moves >= 1]\n");
        return 2;
    }
    std::printf("%-8s %-14s %s\n", "points", "rule", "ms per move");
    for (int points : {50, 200, 1000})
        for (bool strokeRule : {false, true})
        {
            const double perMove = measure(points, strokeRule, moves);
            if (perMove < 0.0)
            {
                std::fprintf(stderr, "the drawing was not reached\n");
                return 1;
            }
            std::printf("%-8d %-14s %.4f\n", points, strokeRule ? "stroke" : "nearest point", perMove);
        }
    return 0;
}
