/*
 * Implements the WholeGameTest rig's player moves. Each move drives the game by clicks and frame
 * steps and returns an AssertionResult that says what did not happen, so tests can assert on it.
 * Most moves remember shownLocation() first and end by waiting for that location to take input
 * again, so the next move starts from a settled screen. Every wait has a frame limit. Screenshots
 * are saved only when MW_WHOLE_GAME_SHOTS names a folder, and they are numbered in the order
 * taken. The hint helpers open the bottle, match its shown buttons against the hint registry and
 * close it again. The remaining helpers read game data, user files and the profile store for the
 * tests' checks.
 */
#include "WholeGameRig.h"

#include "support/story/PuzzleSteps.h"

#include "engine/core/NameHash.h"
#include "engine/core/ProfileStore.h"
#include "engine/core/StringBase.h"
#include "engine/gui/GuiRoot.h"
#include "engine/gui/Widget.h"
#include "engine/particles/ParticleServices.h"
#include "engine/scene/SceneObject2d.h"
#include "game/data/GameData.h"
#include "game/data/HintRegistry.h"
#include "game/data/Inventory.h"
#include "game/data/Location.h"
#include "game/data/Object.h"
#include "game/data/Hob.h"
#include "game/fsm/states/Intro.h"
#include "game/minigames/cemetery_gate/MinigameCemeteryGate.h"
#include "game/screens/cutscene/Cutscene.h"
#include "game/screens/book/Book.h"
#include "game/screens/book/PlantBookOpen.h"
#include "game/screens/book/SpellBookOpen.h"
#include "game/screens/dialog/Carriage.h"
#include "game/screens/dialog/DialogOpen.h"
#include "game/screens/hob/Hob.h"
#include "game/screens/hud/Hud.h"
#include "game/screens/loading/Loading.h"
#include "game/screens/location/Location.h"
#include "game/screens/location/LocationModes.h"
#include "game/screens/menu/Credits.h"
#include "game/screens/menu/MainMenu.h"
#include "game/screens/menu/MenuGui.h"
#include "game/screens/menu/OptionsMenu.h"
#include "game/screens/menu/PlayAgain.h"
#include "game/screens/menu/ProfilesCreateMenu.h"
#include "game/screens/pausemenu/PauseMenu.h"
#include "game/scripting/ScriptApi.h"
#include "game/scripting/ScriptCalls.h"

#include <tinyxml.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace
{
// A widget counts as shown only if it exists and it and every ancestor up to the root are visible.
// A missing widget gives false.
bool shownWidget(const Gui::GuiRoot& gui, const std::string& name)
{
    const Gui::Widget* widget = gui.getRootWidget().findWidget(Name<Gui::Widget>(name).withInstance(-1), false);
    for (const Gui::Widget* at = widget; at; at = at->getParent())
        if (!at->isVisible())
            return false;
    return widget != nullptr;
}
}

WholeGameTest::WholeGameTest()
{
    // The test's own switch: the game reads no environment variable.
    if (const char* folder = std::getenv("MW_WHOLE_GAME_SHOTS"))
        shotsFolder = folder;
}

// Numbers the shots from 001, because the counter is raised before it is formatted. The first shot
// becomes <folder>/001-first-profile.png. A failed save is reported, but the move goes on.
void WholeGameTest::shot(const std::string& name)
{
    if (shotsFolder.empty())
        return;
    std::filesystem::create_directories(shotsFolder);
    char number[8];
    std::snprintf(number, sizeof number, "%03u", ++shots);
    const std::string path = shotsFolder + "/" + number + "-" + name + ".png";
    EXPECT_TRUE(game->frame().savePng(path)) << path;
}

void WholeGameTest::clickMenu(const MenuGui& gui, const std::string& widget, unsigned frames)
{
    game->clickOn(gui.root(), widget);
    game->step(frames);
}

// A HUD button must really be shown before it is clicked, because clicking a hidden one would do
// nothing.
testing::AssertionResult WholeGameTest::clickHud(const std::string& widget)
{
    // A button the HUD is just bringing in (a book handed over) is waited for.
    bool waited = false;
    // Stops as soon as the HUD is gone, so a screen without a HUD does not use up the full 300
    // frames.
    for (unsigned frame = 0; frame < 300 && game->state<FsmStates::HudStates::Visible>() &&
                             !shownWidget(game->state<FsmStates::HudStates::Visible>()->getGui(), widget);
         ++frame)
    {
        game->step();
        waited = true;
    }
    // A frame lays the button out once it shows.
    if (waited)
        game->step();
    // The HUD is read again after the wait, since it may have left while waiting.
    const FsmStates::HudStates::Visible* hud = game->state<FsmStates::HudStates::Visible>();
    if (!hud)
        return testing::AssertionFailure() << "the HUD does not show for its " << widget;
    if (!shownWidget(hud->getGui(), widget))
        return testing::AssertionFailure() << "the HUD does not show its " << widget;
    game->clickOn(hud->getGui(), widget);
    return testing::AssertionSuccess();
}

testing::AssertionResult WholeGameTest::createFirstProfile(const std::string& name)
{
    // The splashes: the player clicks the one that takes a click and waits out the other.
    if (!game->skipSplashes())
        return testing::AssertionFailure() << "the splashes did not end";
    if (!game->runUntil<FsmStates::ProfilesCreateMenu>(120))
        return testing::AssertionFailure() << "a first start does not ask for a profile name";
    // A drawn frame lays the screen out.
    game->step(2);
    shot("first-profile");
    game->typeText(name);
    game->step();
    // Two frames after the screen appears and one after typing, so the create button is laid out
    // and the name is in its field.
    clickMenu(game->state<FsmStates::ProfilesCreateMenu>()->getGui(), "create");
    if (!game->runUntil<FsmStates::MainMenu>(60))
        return testing::AssertionFailure() << "the new profile does not lead to the main menu";
    game->step();
    // The new profile must be the only one and the current one, with the name exactly as typed.
    if (game->machine().profiles.profileCount() != 1 ||
        game->machine().profiles.profileName(game->machine().profiles.currentProfileIndex()) != name)
        return testing::AssertionFailure() << "the typed profile is not the current one";
    shot("main-menu");
    return testing::AssertionSuccess();
}

testing::AssertionResult WholeGameTest::visitOptions()
{
    const FsmStates::MainMenu* menu = game->state<FsmStates::MainMenu>();
    if (!menu)
        return testing::AssertionFailure() << "options: no main menu";
    clickMenu(menu->getGui(), "options");
    const FsmStates::OptionsMenu* options = game->state<FsmStates::OptionsMenu>();
    if (!options)
        return testing::AssertionFailure() << "the main menu's options do not open the options menu";
    game->step();
    shot("options-menu");
    clickMenu(options->getGui(), "exit");
    if (!game->runUntil<FsmStates::MainMenu>(30))
        return testing::AssertionFailure() << "the options menu's back button does not lead to the main menu";
    game->step();
    return testing::AssertionSuccess();
}

testing::AssertionResult WholeGameTest::startNewGameWatchingIntro(const std::string& startLocation)
{
    const FsmStates::MainMenu* menu = game->state<FsmStates::MainMenu>();
    if (!menu)
        return testing::AssertionFailure() << "new game: no main menu";
    // Only one frame follows the click, so that a short stay in the menu is not mistaken for the
    // intro's start.
    clickMenu(menu->getGui(), "start", 1);
    if (!game->runUntil<FsmStates::Cutscene>(600))
        return testing::AssertionFailure() << "the new game shows no intro";
    // Half a second in, the figure on its way and the line shown.
    game->step(30);
    shot("intro");
    // Watched to its end: no key, no click.
    for (unsigned frames = 0; frames < 1800 && game->state<FsmStates::Cutscene>(); ++frames)
        game->step();
    if (game->state<FsmStates::Cutscene>())
        return testing::AssertionFailure() << "the intro does not end by itself";
    if (!game->waitForLocation(startLocation))
        return testing::AssertionFailure() << "the intro does not lead to the " << startLocation;
    shot(startLocation);
    return testing::AssertionSuccess();
}

testing::AssertionResult WholeGameTest::quitAndContinue()
{
    // The main menu may come back within 1200 frames on its own. Otherwise the splashes are
    // clicked through and the menu gets another 120 frames.
    game->restart();
    if (!game->runUntil<FsmStates::MainMenu>(1200))
    {
        // The splashes again, clicked through.
        if (!game->skipSplashes() || !game->runUntil<FsmStates::MainMenu>(120))
            return testing::AssertionFailure() << "the restarted game does not reach the main menu";
    }
    game->step(2);
    const FsmStates::MainMenu* menu = game->state<FsmStates::MainMenu>();
    // The continue button must exist and be visible; this is what a saved game in progress shows.
    if (!menu->getGui().find("continue") || !menu->getGui().find("continue")->isVisible())
        return testing::AssertionFailure() << "the main menu offers no continue after the quit";
    shot("main-menu-continue");
    clickMenu(menu->getGui(), "continue", 1);
    // The loading screen may pass too fast to be caught, so it is shot only when seen and is not
    // required.
    if (game->runUntil<FsmStates::Loading>(30))
        shot("loading");
    if (!game->runUntil<FsmStates::Location>(600))
        return testing::AssertionFailure() << "the continue does not lead back into the game";
    // Waits for whatever location the loaded game shows, since the continued game need not return
    // to the location shown before the quit.
    if (!game->waitForLocation(shownLocation()))
        return testing::AssertionFailure() << "the continued game does not take input";
    return testing::AssertionSuccess();
}

testing::AssertionResult WholeGameTest::readDialog(const std::string& object, const std::string& kind)
{
    typedef FsmStates::DialogStates::Open Open;
    const std::string here = shownLocation();
    if (!game->clickLocationObject(object))
        return testing::AssertionFailure() << here << " shows no \"" << object << "\"";
    if (!game->runUntil<Open>(60))
        return testing::AssertionFailure() << "\"" << object << "\" opens no dialog";
    // The dialog's kind is checked before it is read, so an object that opens the wrong kind fails
    // here by name.
    if (game->state<Open>()->getKind() != kind)
        return testing::AssertionFailure() << "\"" << object << "\" opens a " << game->state<Open>()->getKind()
                                           << " dialog, not a " << kind;
    // The first frame lays the dialog out.
    game->step();
    shot(here + "-" + object);
    const testing::AssertionResult read = readOpenDialog("\"" + object + "\"'s dialog");
    if (!read)
        return read;
    if (!game->waitForLocation(here))
        return testing::AssertionFailure() << "the " << here << " does not come back after the dialog";
    return testing::AssertionSuccess();
}

testing::AssertionResult WholeGameTest::readOpenDialog(const std::string& what)
{
    typedef FsmStates::DialogStates::Open Open;
    // Gives up after 3600 frames. The loop stops as soon as no dialog is open, so a dialog that
    // closes on its own also succeeds.
    for (unsigned frames = 0; frames < 3600 && game->state<Open>(); ++frames)
    {
        const Open* dialog = game->state<Open>();
        // A page that turns by itself is waited for; one that waits for the player is turned or closed
        // with its button, once the dialog takes clicks.
        if (dialog->getPageSeconds() > 0.0 || !dialog->wasDrawn())
        {
            game->step();
            continue;
        }
        // button_next wins when both buttons are shown, so a dialog with several pages is turned
        // page by page until only ok remains.
        const char* button = shownWidget(dialog->getGui(), "button_next") ? "button_next" : "button_ok";
        if (!shownWidget(dialog->getGui(), button))
            return testing::AssertionFailure() << what << " shows neither next nor ok";
        game->clickOn(dialog->getGui(), button);
        game->step();
    }
    if (game->state<Open>())
        return testing::AssertionFailure() << what << " does not close";
    return testing::AssertionSuccess();
}

testing::AssertionResult WholeGameTest::ringTheBell()
{
    typedef FsmStates::DialogStates::Open Open;
    const std::string here = shownLocation();
    if (!game->clickLocationObject("bell"))
        return testing::AssertionFailure() << "the " << here << " shows no bell";
    if (!game->runUntil<Open>(60))
        return testing::AssertionFailure() << "the bell asks nothing";
    game->step();
    shot(here + "-bell");
    const Open* question = game->state<Open>();
    // The bell must ask a yes/no question; a yes button alone is not enough.
    if (question->getKind() != "confirmation" || !shownWidget(question->getGui(), "button_yes"))
        return testing::AssertionFailure() << "the bell's dialog is a " << question->getKind() << " without yes";
    game->clickOn(question->getGui(), "button_yes");
    game->step();
    // By its kind: the message's state may take the freed confirmation's address.
    auto messageOpen = [this]() {
        const Open* open = game->state<Open>();
        return open && open->getKind() == "message";
    };
    // Up to 60 frames for the message that the yes brings.
    for (int frame = 0; frame < 60 && !messageOpen(); ++frame)
        game->step();
    if (!messageOpen())
        return testing::AssertionFailure() << "the bell's yes shows no message";
    game->step();
    shot(here + "-bell-rung");
    const testing::AssertionResult read = readOpenDialog("the bell's message");
    if (!read)
        return read;
    if (!game->waitForLocation(here))
        return testing::AssertionFailure() << "the " << here << " does not come back after the bell";
    return testing::AssertionSuccess();
}

testing::AssertionResult WholeGameTest::lookAtTheTravelMap(bool manorOffered)
{
    const std::string here = shownLocation();
    if (!game->clickLocationObject("carriage") || !game->runUntil<FsmStates::Carriage>(60))
        return testing::AssertionFailure() << "the carriage in the " << here << " opens no travel map";
    // A drawn frame lays the map's buttons out.
    game->step();
    shot("travel-map");
    const FsmStates::Carriage* map = game->state<FsmStates::Carriage>();
    bool offered = false;
    // The manor counts as offered only if a destination for the manor zone has its button shown; a
    // listed but hidden destination does not count.
    for (const FsmStates::CarriageDestination& destination : map->getDestinations())
        if (destination.zone == nameHashString("manor") && shownWidget(map->getGui(), destination.button.str()))
            offered = true;
    if (offered != manorOffered)
        return testing::AssertionFailure() << "the travel map " << (offered ? "offers" : "does not offer")
                                           << " the manor";
    // The map shows one of two exit buttons, depending on whether any destination is available.
    game->clickOn(map->getGui(),
                  shownWidget(map->getGui(), "button_exit") ? "button_exit" : "button_no_destinations_available");
    game->step(2);
    if (game->state<FsmStates::Carriage>())
        return testing::AssertionFailure() << "the travel map does not close";
    if (!game->waitForLocation(here))
        return testing::AssertionFailure() << "the " << here << " does not come back after the travel map";
    return testing::AssertionSuccess();
}

testing::AssertionResult WholeGameTest::watchTheOutro()
{
    if (!game->runUntil<FsmStates::Cutscene>(1200))
        return testing::AssertionFailure() << "no outro shows";
    // The minigames are checked as soon as the outro starts, before any frames pass, while the
    // story's state is still there.
    const testing::AssertionResult finished = everyMinigameAnswersFinished();
    if (!finished)
        return finished;
    game->step(60);
    shot("outro");
    // Watched to its end: no key, no click.
    for (unsigned frames = 0; frames < 60 * 120 && game->state<FsmStates::Cutscene>(); ++frames)
        game->step();
    if (game->state<FsmStates::Cutscene>())
        return testing::AssertionFailure() << "the outro does not end by itself";
    return testing::AssertionSuccess();
}

testing::AssertionResult WholeGameTest::visitPauseMenu()
{
    typedef FsmStates::PauseMenuStates::Open Open;
    const std::string here = shownLocation();
    const testing::AssertionResult clicked = clickHud("button_menu");
    if (!clicked)
        return clicked;
    if (!game->runUntil<Open>(10))
        return testing::AssertionFailure() << "the HUD's menu button opens no pause menu";
    game->step();
    shot("pause-menu");
    game->clickOn(game->state<Open>()->getGui().root(), "return_to_game");
    game->step();
    // Resume must both close the menu and clear the machine's paused flag.
    if (game->state<Open>() || game->machine().paused)
        return testing::AssertionFailure() << "the pause menu's resume does not run the game again";
    if (!game->waitForLocation(here))
        return testing::AssertionFailure() << "the " << here << " does not come back after the pause menu";
    return testing::AssertionSuccess();
}

testing::AssertionResult WholeGameTest::useHintBottle()
{
    typedef FsmStates::HudStates::Visible Hud;
    const std::string here = shownLocation();
    testing::AssertionResult clicked = clickHud("hint_bottle_button");
    if (!clicked)
        return clicked;
    game->step(2);
    const Hud* hud = game->state<Hud>();
    if (!hud || !hud->isHintDialogOpen())
        return testing::AssertionFailure() << "the hint bottle opens no hint dialog";
    shot("hint-bottle");
    // If the choice shows its hint buttons, the first hint of the first place is taken and given
    // 30 frames to show. Otherwise a second click on the bottle closes the dialog.
    if (shownWidget(hud->getGui(), "select_hint") && shownWidget(hud->getGui(), "button_hint_1_1"))
    {
        game->clickOn(hud->getGui(), "button_hint_1_1");
        game->step(30);
        shot("hint");
    }
    else
    {
        clicked = clickHud("hint_bottle_button");
        if (!clicked)
            return clicked;
    }
    // The hint's bubble or arrow goes with the time.
    if (!game->waitForLocation(here, 1200))
        return testing::AssertionFailure() << "the " << here << " does not come back after the hint";
    hud = game->state<Hud>();
    if (hud && hud->isHintDialogOpen())
        return testing::AssertionFailure() << "the hint dialog stays open";
    return testing::AssertionSuccess();
}

// Returns the text keys of the hint buttons shown in the bottle's choice, in order of place and
// then hint. If the bottle cannot be opened, it returns an empty list and writes the reason to
// whyNone when one is given.
std::vector<std::string> WholeGameTest::offeredHints(std::string* whyNone)
{
    typedef FsmStates::HudStates::Visible Hud;
    std::vector<std::string> offered;
    // After a journey the HUD comes back with the location, and a frame lays it out: the player sees the
    // bottle before clicking it.
    for (unsigned frame = 0; frame < 300 && !game->state<Hud>(); ++frame)
        game->step();
    game->step(2);
    testing::AssertionResult clicked = clickHud("hint_bottle_button");
    if (!clicked)
    {
        if (whyNone)
            *whyNone = clicked.message();
        return offered;
    }
    game->step(2);
    const Hud* hud = game->state<Hud>();
    if (!hud || !hud->isHintDialogOpen())
    {
        if (whyNone)
            *whyNone = hud ? "the bottle opens no hint choice" : "the HUD is gone after the click";
        return offered;
    }
    // The choice shows three places at most, each with three hints at most: the hints of its shown buttons.
    const Gamecore::HintRegistry& hints = *gameData->hintRegistry;
    // The registry orders the places by index, and no more than three are shown. For example, with
    // five enabled groups only places 0 to 2 are read.
    const unsigned places = std::min(3u, hints.countEnabledGroups());
    for (unsigned place = 0; place < places; ++place)
    {
        const std::vector<Gamecore::HintDesc> listed = hints.getEnabledHints(hints.getEnabledHintGroup(place));
        for (unsigned hint = 0; hint < listed.size() && hint < 3; ++hint)
            if (shownWidget(hud->getGui(), "button_hint_" + std::to_string(place + 1) + "_" + std::to_string(hint + 1)))
            {
                // A key without its text would show an empty heading, button or hint.
                for (const Gamecore::HintDesc::Key& key : {listed[hint].group, listed[hint].section, listed[hint].text})
                    EXPECT_FALSE(stringBase->get(key).empty()) << "no text for " << key.str();
                offered.push_back(listed[hint].text.str());
            }
    }
    shot("hint-choice");
    // The second click on the bottle closes the choice; offersHintFirst then checks that it really
    // closed.
    if (clickHud("hint_bottle_button"))
        game->step(2);
    return offered;
}

testing::AssertionResult WholeGameTest::offersHintFirst(const std::string& key, const std::set<std::string>& allowed)
{
    std::string whyNone;
    const std::vector<std::string> offered = offeredHints(&whyNone);
    typedef FsmStates::HudStates::Visible Hud;
    if (game->state<Hud>() && game->state<Hud>()->isHintDialogOpen())
        return testing::AssertionFailure() << "the hint choice stays open after a second click on the bottle";
    std::vector<std::string> wrong;
    for (const std::string& hint : offered)
        if (!allowed.count(hint))
            wrong.push_back(hint);
    // Success needs all three conditions: at least one hint is offered, the first one is the given
    // key, and none falls outside the allowed set.
    if (!offered.empty() && offered.front() == key && wrong.empty())
        return testing::AssertionSuccess();
    // The message lists everything offered and then each hint outside its window, so one failure
    // shows the whole choice.
    testing::AssertionResult failure = testing::AssertionFailure();
    failure << "the hint choice in the " << shownLocation() << " should lead with \"" << key << "\"; it offers";
    if (offered.empty())
        failure << " nothing" << (whyNone.empty() ? "" : " (" + whyNone + ")");
    for (const std::string& hint : offered)
        failure << " \"" << hint << "\"";
    for (const std::string& hint : wrong)
        failure << "; \"" << hint << "\" is done or out of reach";
    return failure;
}

testing::AssertionResult WholeGameTest::pickUp(const std::string& object, const std::string& item)
{
    const std::string here = shownLocation();
    if (!game->clickLocationObject(object))
        return testing::AssertionFailure() << here << " shows no \"" << object << "\" to pick up";
    // Up to 120 frames for the item to count as carried, then up to 300 for it to fly into the
    // strip.
    for (unsigned frame = 0; frame < 120 && !gameData->inventory->isCarried(Name<Gamecore::InventoryObject>(item));
         ++frame)
        game->step();
    if (!gameData->inventory->isCarried(Name<Gamecore::InventoryObject>(item)))
        return testing::AssertionFailure() << "\"" << object << "\" in the " << here << " gives no " << item;
    // The player sees it fly into the strip's first slot.
    const auto landed = [this, &item] {
        const FsmStates::HudStates::Visible* hud = game->state<FsmStates::HudStates::Visible>();
        // Landed means nothing is still flying and the strip's first slot holds the item, which is
        // where the newest item shows.
        return hud && hud->objectsInFlight() == 0 && hud->slotContents(0) && hud->slotContents(0)->str() == item;
    };
    for (unsigned frame = 0; frame < 300 && !landed(); ++frame)
        game->step();
    if (!landed())
        return testing::AssertionFailure() << item << " does not land in the strip's first slot";
    if (!game->waitForLocation(here))
        return testing::AssertionFailure() << "the " << here << " does not take input after taking " << item;
    return testing::AssertionSuccess();
}

testing::AssertionResult WholeGameTest::enterMinigame(const std::string& object, const std::string& shotName)
{
    const std::string here = shownLocation();
    if (!game->clickLocationObject(object))
        return testing::AssertionFailure() << "the " << here << " shows no \"" << object << "\"";
    // A minigame counts as entered once the Location state has left, within 120 frames. Twenty
    // more frames let it appear before the shot.
    for (unsigned frame = 0; frame < 120 && game->state<FsmStates::Location>(); ++frame)
        game->step();
    if (game->state<FsmStates::Location>())
        return testing::AssertionFailure() << "\"" << object << "\" in the " << here << " opens no minigame";
    game->step(20);
    shot(shotName.empty() ? object : shotName);
    return testing::AssertionSuccess();
}

testing::AssertionResult WholeGameTest::enterClosingBooks(const std::string& sign, const std::string& location)
{
    const std::string here = shownLocation();
    if (!game->clickLocationObject(sign))
        return testing::AssertionFailure() << "the " << here << " shows no \"" << sign << "\"";
    unsigned booksShut = 0;
    unsigned framesOpen = 0;
    // A book asked for while another one shows opens once that one is shut: the location counts as
    // settled after a second without a book.
    unsigned framesSettled = 0;
    // Checks each frame, for up to 3000 frames. While a book is open, it is closed 30 frames after
    // it appears, and a book still open after more than 600 frames fails the move. While no book
    // is open, the location must be the expected one, in its normal mode and with the books
    // closed, for 60 frames in a row.
    for (unsigned frame = 0; frame < 3000; ++frame)
    {
        const FsmStates::BookStates::SpellBookOpen* spells = game->state<FsmStates::BookStates::SpellBookOpen>();
        const FsmStates::BookStates::PlantBookOpen* plants = game->state<FsmStates::BookStates::PlantBookOpen>();
        if (!spells && !plants)
        {
            // The open-frame count restarts with every book, so the next book also gets its 30
            // frames before its close button is clicked.
            framesOpen = 0;
            const bool settled = shownLocation() == location && game->state<FsmStates::LocationStates::Normal>() &&
                                 game->state<FsmStates::BookStates::Closed>();
            framesSettled = settled ? framesSettled + 1 : 0;
            if (framesSettled == 60)
            {
                // A settled location that shut no book fails, because this move is meant only for
                // first visits that open books.
                if (booksShut == 0)
                    return testing::AssertionFailure() << "the first visit of the " << location << " opens no book";
                shot(location);
                return testing::AssertionSuccess();
            }
        }
        // Half a second to look at the open book, then its close button.
        else if (++framesOpen == 30)
        {
            shot(spells ? "spell-book" : "plant-book");
            game->clickOn((spells ? spells->getControls() : plants->getControls()).root(), "close");
            ++booksShut;
        }
        else if (framesOpen > 600)
            return testing::AssertionFailure() << "a book over the " << location << " does not close";
        game->step();
    }
    return testing::AssertionFailure() << "the " << location << " does not take input after its books";
}

testing::AssertionResult WholeGameTest::lookIntoThePlantBook()
{
    typedef FsmStates::BookStates::PlantBookOpen Open;
    const std::string here = shownLocation();
    const testing::AssertionResult clicked = clickHud("plant_book");
    if (!clicked)
        return clicked;
    if (!game->runUntil<Open>(60))
        return testing::AssertionFailure() << "the HUD's plant book does not open";
    game->step(30);
    shot("plant-book");
    game->clickOn(game->state<Open>()->getControls().root(), "close");
    // Closing is given up to 600 frames, enough for the book's closing animation.
    if (!game->runUntil<FsmStates::BookStates::Closed>(600))
        return testing::AssertionFailure() << "the plant book does not close";
    if (!game->waitForLocation(here))
        return testing::AssertionFailure() << "the " << here << " does not come back after the plant book";
    return testing::AssertionSuccess();
}

testing::AssertionResult WholeGameTest::walk(const std::string& location)
{
    const std::string from = shownLocation();
    if (!game->walkTo(location))
        return testing::AssertionFailure() << "no walk by the signs from the " << from << " to the " << location;
    shot(location);
    return testing::AssertionSuccess();
}

testing::AssertionResult WholeGameTest::everyMinigameAnswersFinished()
{
    std::vector<std::string> queries;
    for (std::size_t i = 0; i < scriptApiEntryCount(); ++i)
    {
        const std::string name = scriptApiEntries()[i].name;
        // The 18 compared characters are exactly "isMinigameFinished". Queries that contain
        // WithoutReward are left out, so each minigame is asked once.
        if (name.compare(0, 18, "isMinigameFinished") == 0 && name.find("WithoutReward") == std::string::npos)
            queries.push_back(name);
    }
    // Twenty minigames and the reveal-spirits mode.
    if (queries.size() != 21)
        return testing::AssertionFailure() << queries.size() << " minigame queries instead of 21";
    // A query whose script gives no probe shortens the answers, which the count check below
    // reports.
    const std::vector<std::string> answers = scriptAnswers(queries);
    if (answers.size() != queries.size())
        return testing::AssertionFailure() << "the queries' script gave " << answers.size() << " answers";
    testing::AssertionResult result = testing::AssertionSuccess();
    bool failed = false;
    // Every answer other than "true" is added to the one failure, so a single run names all
    // unfinished minigames.
    for (std::size_t i = 0; i < queries.size(); ++i)
        if (answers[i] != "true")
        {
            if (!failed)
                result = testing::AssertionFailure() << "not finished by the story:";
            failed = true;
            result << " " << queries[i] << "() = " << answers[i];
        }
    return result;
}

testing::AssertionResult WholeGameTest::watchCreditsToPlayAgain()
{
    if (!game->runUntil<FsmStates::Credits>(1200))
        return testing::AssertionFailure() << "the end of the game shows no credits";
    // A few seconds in, the first lines risen into view.
    game->step(300);
    shot("credits");
    // No click and no key: the text rolls to its end.
    for (unsigned frame = 0; frame < 60 * 600 && game->state<FsmStates::Credits>(); ++frame)
        game->step();
    if (game->state<FsmStates::Credits>())
        return testing::AssertionFailure() << "the credits do not end by themselves";
    if (!game->runUntil<FsmStates::MainMenu>(120))
        return testing::AssertionFailure() << "the credits of the end do not lead to the main menu";
    game->step(2);
    const FsmStates::MainMenu* menu = game->state<FsmStates::MainMenu>();
    // A finished game must not offer continue. Start must then lead to the play-again question
    // rather than straight into a new game.
    if (menu->getGui().find("continue") && menu->getGui().find("continue")->isVisible())
        return testing::AssertionFailure() << "the main menu offers to continue the finished game";
    shot("main-menu-after-the-end");
    clickMenu(menu->getGui(), "start");
    if (!game->runUntil<FsmStates::PlayAgain>(60))
        return testing::AssertionFailure() << "the main menu's start does not ask to play again";
    game->step(2);
    shot("play-again");
    return testing::AssertionSuccess();
}

// Checks the per-user folder and profiles.dat after the end: no leftover files from an unfinished
// save, an XML file that parses, a store with no problem, exactly one profile and no saved
// progress.
testing::AssertionResult WholeGameTest::storeHoldsNoProgress() const
{
    // Looked at before a store is built on the file: building one removes what a save left.
    for (const std::string& name : userFiles())
        if (name.find(".saving-") != std::string::npos || name.find(".bad") != std::string::npos)
            return testing::AssertionFailure() << "the per-user folder holds " << name;
    const std::string path = game->userDataFolder() + "/Mirewick Derezud/profiles.dat";
    TiXmlDocument document;
    // Parsing the file directly first separates a broken file from a problem the store would
    // report.
    if (!document.LoadFile(path.c_str()))
        return testing::AssertionFailure() << "profiles.dat does not parse";
    ProfileStore store(path);
    if (!store.takeProblem().empty())
        return testing::AssertionFailure() << "the store reports a problem";
    if (store.profileCount() != 1)
        return testing::AssertionFailure() << "the store holds " << store.profileCount() << " profiles";
    if (GameData::hasSavedProgress(store))
        return testing::AssertionFailure() << "the store still holds a saved game after the end";
    return testing::AssertionSuccess();
}

std::vector<std::string> WholeGameTest::scriptAnswers(const std::vector<std::string>& functions)
{
    // Reads only the probes added after this point. Each function runs in its own script, so an
    // error in one does not stop the others.
    const std::size_t before = game->probes().size();
    for (const std::string& function : functions)
        runScriptString("probe(" + function + "())", "/scripts/whole_game_check");
    std::vector<std::string> answers;
    for (std::size_t i = before; i < game->probes().size(); ++i)
        answers.push_back(game->probes()[i].empty() ? std::string("nil") : game->probes()[i][0]);
    return answers;
}

std::vector<std::string> WholeGameTest::userFiles() const
{
    std::vector<std::string> names;
    const std::filesystem::path folder = std::filesystem::path(game->userDataFolder()) / "Mirewick Derezud";
    // Uses the error-code overload, so a missing folder gives an empty list instead of throwing.
    // The names are sorted so the order is stable.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Gives one "<group name> <part count>" string per group of the open hidden-object round, and an
// empty list when no round is open.
std::vector<std::string> WholeGameTest::hobPiecesLeft() const
{
    std::vector<std::string> slots;
    const FsmStates::Hob* screen = game->state<FsmStates::Hob>();
    if (!screen || !screen->getHob())
        return slots;
    for (const Gamecore::HobGroup& group : screen->getHob()->groups)
        slots.push_back(group.name + " " + std::to_string(group.parts.size()));
    return slots;
}

// True only when the Location screen shows a stall whose scene node has at least one particle
// emitter enabled.
bool WholeGameTest::stallSparks() const
{
    const FsmStates::Location* square = game->state<FsmStates::Location>();
    const Gamecore::Object* stall = square && square->getCurrentLocation()
        ? square->getCurrentLocation()->findObject(nameHashString("stall")) : nullptr;
    SceneObject2d* node = stall ? square->findObjectNode(stall) : nullptr;
    return node && isAnyParticleEmitterEnabled(node);
}

testing::AssertionResult WholeGameTest::carries(const std::string& item) const
{
    // Fails with a message rather than crashing when the game data or the inventory is not there.
    if (gameData && gameData->inventory && gameData->inventory->isCarried(Name<Gamecore::InventoryObject>(item)))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "the player does not carry " << item;
}

// Gives the cemetery gate blocks' positions in block order, and an empty list when there is no
// gate data.
std::vector<std::uint32_t> WholeGameTest::gateLetters() const
{
    std::vector<std::uint32_t> positions;
    if (gameData && gameData->cemeteryGate)
        for (const auto& block : gameData->cemeteryGate->blocks)
            positions.push_back(block.position);
    return positions;
}

std::string WholeGameTest::shownLocation() const
{
    return StoryMoves::locationShown(*game);
}

// Looks the name up in the current location only, and gives null when no Location screen or
// location is shown.
const Gamecore::Object* WholeGameTest::shownObject(const std::string& name) const
{
    const FsmStates::Location* screen = game->state<FsmStates::Location>();
    const Gamecore::Location* location = screen ? screen->getCurrentLocation() : nullptr;
    return location ? location->findObject(nameHashString(name.c_str())) : nullptr;
}
