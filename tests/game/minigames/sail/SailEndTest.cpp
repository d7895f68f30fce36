#include "SailRig.h"

#include "engine/core/NameHash.h"
#include "engine/gui/GuiRoot.h"
#include "engine/gui/Widget.h"
#include "game/data/Location.h"
#include "game/data/Object.h"
#include "game/screens/cutscene/Cutscene.h"
#include "game/screens/dialog/DialogOpen.h"
#include "game/screens/location/Location.h"
#include "game/screens/menu/Credits.h"
#include "game/screens/menu/MainMenu.h"
#include "game/screens/menu/MenuGui.h"
#include "game/screens/menu/PlayAgain.h"

#include <gtest/gtest.h>

namespace
{
// The shore's object as the game data holds it, null away from the shore.
const Gamecore::Object* shoreObject(const GameDriver& game, const char* name)
{
    const FsmStates::Location* screen = game.state<FsmStates::Location>();
    const Gamecore::Location* shore = screen ? screen->getCurrentLocation() : nullptr;
    return shore && shore->name == "shore" ? shore->findObject(nameHashString(name)) : nullptr;
}

const Gamecore::Object* shoreBoat(const GameDriver& game)
{
    return shoreObject(game, "boat");
}

bool shownIn(const Gui::GuiRoot& gui, const char* widget)
{
    const Gui::Widget* found = gui.getRootWidget().findWidget(Name<Gui::Widget>(widget).withInstance(-1), false);
    return found && found->isVisible();
}
}

// The story's end from the shore: a laid-out sail waits for its needle; the sewn sail leaves the shore
// and rigs the boat, whose click plays the outro to its end; the game ends there (no saved progress is
// left), the credits roll and lead to the main menu, whose start asks whether to play again.
TEST_F(SailTest, TheSewnSailRigsTheBoatWhoseOutroEndsTheGameInTheCreditsAndThePlayAgainMenu)
{
    Fsm& machine = playIntoShore();
    const Gamecore::Object* boat = shoreBoat(*game);
    ASSERT_TRUE(boat);
    EXPECT_FALSE(boat->visible) << "no boat before the sail is sewn";

    // The sail laid out while the needle is away: on the shore the fitting fabric asks for a needle.
    for (auto& piece : record().pieces)
    {
        piece.placed = true;
        piece.orientation = 0;
        piece.x = piece.finalX;
        piece.y = piece.finalY;
    }
    ASSERT_TRUE(machine.removeInventoryObject(ObjectName("needle")));
    machine.processEvent(FsmStates::Location::ExecuteScript("/locations/shore/enter"));
    EXPECT_FALSE(text("locations/shore/needle_wanted").empty());
    EXPECT_EQ(text("locations/shore/needle_wanted"), machine.lastTextMessage());
    EXPECT_TRUE(record().readyToSewShown) << "the query told the fit";
    EXPECT_FALSE(boat->visible);

    ASSERT_TRUE(enterSail());
    machine.processEvent(FsmEvents::CheatSkipCurrentActivity());
    game->step(2);
    ASSERT_TRUE(record().solved);
    game->stepSeconds(1.0);
    const auto* dialog = game->state<FsmStates::DialogStates::Open>();
    ASSERT_TRUE(dialog);
    game->clickOn(dialog->getGui(), "button_ok");
    ASSERT_TRUE(game->waitForLocation("shore"));
    game->stepClosingBooks();
    boat = shoreBoat(*game);
    ASSERT_TRUE(boat);
    EXPECT_TRUE(boat->visible) << "the shore's script shows the boat once the sail is sewn";
    const Gamecore::Object* folded = shoreObject(*game, "mg_sail");
    ASSERT_TRUE(folded);
    EXPECT_FALSE(folded->visible) << "the sewn sail is on the boat, no longer folded on the shore";

    ASSERT_TRUE(game->clickLocationObject("boat"));
    ASSERT_TRUE(game->runUntil<FsmStates::Cutscene>(60));
    const FsmStates::Cutscene* outro = game->state<FsmStates::Cutscene>();
    EXPECT_EQ("outro", outro->getName());
    EXPECT_TRUE(outro->wasLoaded());
    EXPECT_TRUE(outro->isSkippable());
    // Watched without a skip: the credits follow in under two seconds of the game's clock.
    unsigned frames = 0;
    for (; frames < 600 && !game->state<FsmStates::Credits>(); ++frames)
        game->step();
    ASSERT_TRUE(game->state<FsmStates::Credits>()) << "the outro's script ends the game";
    EXPECT_GT(frames, 60u) << "the outro was played, not skipped";
    EXPECT_LT(frames, 120u) << "the outro is short";
    EXPECT_EQ(gameData, nullptr);
    EXPECT_FALSE(GameData::hasSavedProgress(machine.profiles));

    // A click ends the credits; the main menu offers no game to continue, and a new start asks first.
    game->step(10);
    game->click(512, 384);
    ASSERT_TRUE(game->runUntil<FsmStates::MainMenu>(60));
    game->step(2);
    const Gui::GuiRoot& menu = game->state<FsmStates::MainMenu>()->getGui().root();
    EXPECT_FALSE(shownIn(menu, "continue"));
    EXPECT_TRUE(shownIn(menu, "start"));
    game->clickOn(menu, "start");
    EXPECT_TRUE(game->runUntil<FsmStates::PlayAgain>(30));
    machine.profiles.save();
    EXPECT_EQ(game->readUserFile("profiles.dat").find("name=\"mirewick\""), std::string::npos);
}
