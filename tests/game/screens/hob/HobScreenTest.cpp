#include "HobRig.h"

#include "engine/anim/AnimationSet.h"
#include "engine/anim/AnimationSetInst.h"
#include "engine/render/Font.h"
#include "engine/scene/SceneGame.h"
#include "engine/scene/SceneNode.h"
#include "engine/scene/SceneText.h"
#include "game/data/Location.h"
#include "game/data/HintBottle.h"
#include "game/data/Inventory.h"
#include "game/fsm/CursorRequest.h"
#include "game/fsm/states/GameplayScenario.h"
#include "game/screens/dialog/DialogEvents.h"
#include "game/screens/hud/Hud.h"
#include "game/screens/location/LocationModes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace
{
class HobScreen : public HobScreenTest
{
};

// The sample game with the test round "keys" and a configuration of the test's own in front.
class HobConfigured : public HobScreenTest
{
protected:
    void use(const char* config)
    {
        folders.push_back(MW_TEST_DATA_DIR "/game/hob/rounds");
        if (config)
            folders.push_back(std::string(MW_TEST_DATA_DIR "/game/hob/") + config);
        game.reset();
        game.reset(new GameDriver(folders));
    }
};

bool contains(const std::vector<std::string>& list, const std::string& value)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}

// A point of the square's picture with no piece, decoration or panel: the cobbles.
const std::pair<int, int> nothing{40, 60};

// Each channel of the colour 0xRRGGBB within a few steps of the other's.
bool near(std::uint32_t rgb, std::uint32_t other)
{
    for (int shift = 0; shift < 24; shift += 8)
        if (std::abs(static_cast<int>((rgb >> shift) & 0xFFu) - static_cast<int>((other >> shift) & 0xFFu)) > 8)
            return false;
    return true;
}
}

TEST_F(HobScreen, TheStallOpensTheRoundWithItsListPanelAndScripts)
{
    playIntoSquare();
    newProbes();
    // A click on the stall once the square has faded in.
    game->stepSeconds(2.0);
    game->click(510, 350);
    ASSERT_TRUE(game->runUntil<FsmStates::Hob>(5));
    game->step();
    const FsmStates::Hob* hob = screen();
    ASSERT_NE(hob, nullptr);
    ASSERT_NE(hob->getHob(), nullptr);
    EXPECT_TRUE(in<FsmStates::HobStates::Seek>());
    EXPECT_EQ(registry().activeHobs.count(key(squareScene, "round1")), 1u);
    EXPECT_EQ(hob->getReturnZone(), nameHashString("village"));
    EXPECT_EQ(hob->getReturnLocation(), nameHashString("square"));
    EXPECT_EQ(newProbes(), std::vector<std::string>{"hob enter"});
    ASSERT_FALSE(game->tracking().empty());
    EXPECT_EQ(game->tracking().back().what, "enter");
    EXPECT_EQ(game->tracking().back().kind, L"Hidden object");

    // Two columns of six at the top, on the panel, each text on its baseline the font's ascent below its
    // row's top; the vase's two pieces show their count.
    const float ascent = std::floor(hob->getItemText(7)->getFont()->getAscent());
    EXPECT_EQ(hob->getItemText(7)->getPosition(), Math::Vector3(518.0f, 35.0f + ascent, -10.0f));
    EXPECT_EQ(hob->getItemText(7)->getNameText(), "hob_group_text_07");
    EXPECT_EQ(hob->getColor(), 0xFF3C2814u);
    ASSERT_NE(hob->getPanel(), nullptr);
    EXPECT_TRUE(hob->isOverPanel(500, 60));
    EXPECT_FALSE(hob->isOverPanel(40, 60));
    ASSERT_NE(hob->getFadeSheet(), nullptr);
    EXPECT_EQ(hob->getFadeSheet()->getAlpha(), 0.0f);
    ASSERT_NE(hob->getHintPointer(), nullptr);
    EXPECT_FALSE(hob->isHintEmitting());
    EXPECT_EQ(hob->getHintTime(), 3.0);
    const std::wstring vase = hob->getItemText(1)->getText();
    EXPECT_EQ(vase.substr(vase.size() - 4), L" (2)");
    EXPECT_EQ(hob->getItemText(1)->getText().find(L'%'), std::wstring::npos) << "the name is translated";
}

TEST_F(HobScreen, TheWholeRoundIsPlayedAndTheSquareComesBackFromBlack)
{
    playIntoSquare();
    ASSERT_NE(open(), nullptr);
    newProbes();
    game->frameTime = 0.1;
    for (int piece = 0; piece < 20 && screen() && !round().isComplete(); ++piece)
        findNext();
    // The list shows every name in the hidden colour, struck through.
    ASSERT_NE(screen(), nullptr);
    for (unsigned int slot = 0; slot < 12; ++slot)
    {
        EXPECT_EQ(screen()->getItemText(slot)->getColor(), screen()->getHiddenColor()) << slot;
        EXPECT_NE(screen()->getStrikeLine(slot), nullptr) << slot;
    }
    EXPECT_TRUE(contains(game->sounds(), "sound/sfx/mg/mg_finish"));
    ASSERT_TRUE(screen()->getExitReason());
    EXPECT_EQ(*screen()->getExitReason(), 0);

    // The congratulation dialog opens at once; the screen waits under it.
    ASSERT_FALSE(game->dialogs().empty());
    const GameDriver::DialogRecord& dialog = game->dialogs().back();
    EXPECT_EQ(dialog.kind, "message_with_image");
    EXPECT_EQ(dialog.image, "hobs/square/congratulations");
    ASSERT_TRUE(round().completeScript);
    EXPECT_EQ(dialog.script, *round().completeScript);
    EXPECT_FALSE(dialog.closed);
    game->step(5);
    EXPECT_FALSE(in<FsmStates::HobStates::FadeOut>());
    EXPECT_FALSE(contains(newProbes(), "hob complete"));
    game->machine().processEvent(DialogEvents::CloseDialog());
    EXPECT_TRUE(contains(newProbes(), "hob complete"));
    ASSERT_TRUE(game->runUntil<FsmStates::HobStates::FadeOut>(5));
    game->stepSeconds(0.5);
    EXPECT_GT(screen()->getFadeSheet()->getAlpha(), 0.3f);
    ASSERT_TRUE(game->runUntil<FsmStates::Location>(120));
    const FsmStates::Location* square = game->state<FsmStates::Location>();
    EXPECT_EQ(square->getCurrentLocation()->name, "square");
    EXPECT_TRUE(square->isFadeInRequested());
    game->step(2);
    EXPECT_TRUE(contains(newProbes(), "hob exit"));
    EXPECT_EQ(registry().activeHobs.count(key(squareScene, "round1")), 0u);
    EXPECT_EQ(registry().finishedKeys.count(key(squareScene, "round1")), 1u);
    EXPECT_EQ(registry().recordedKeys.count(key(squareScene, "round1")), 1u);
    ASSERT_FALSE(game->tracking().empty());
    bool won = false;
    for (const GameDriver::TrackingRecord& record : game->tracking())
        won = won || (record.what == "exit" && record.kind == L"Hidden object" && record.reason == "win");
    EXPECT_TRUE(won);
}

TEST_F(HobScreen, APressOnAPiecePlaysItsAnimationThenTakesItAway)
{
    playIntoSquare();
    ASSERT_NE(open(), nullptr);
    Gamecore::HobGroup& lamp = round().groups[2];
    ASSERT_EQ(lamp.parts.size(), 1u);
    SceneObject2d* node = lamp.parts.front().sceneObject;
    click(nothing);
    EXPECT_EQ(screen()->getMissClicks().size(), 1u);
    newSounds();
    click(centre(lamp.parts.front()));
    const std::vector<std::string> played = newSounds();
    ASSERT_FALSE(played.empty());
    EXPECT_EQ(played.front(), "sound/sfx/hob/ho_found");
    EXPECT_TRUE(screen()->getMissClicks().empty());
    EXPECT_TRUE(in<FsmStates::HobStates::Seek>()) << "Found comes at the next delivery";
    game->step();
    const auto* found = game->state<FsmStates::HobStates::Found>();
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->getPart(), &lamp.parts.front());
    ASSERT_EQ(node->getAnimationSetSlots().size(), 1u);
    EXPECT_EQ(node->getAnimationSetSlots()[0].instance->getSet().getName().str(), "/hobs/found");
    ASSERT_TRUE(game->runUntil<FsmStates::HobStates::Seek>(120));
    EXPECT_TRUE(lamp.isEmpty());
    EXPECT_EQ(screen()->getItemText(2)->getColor(), screen()->getHiddenColor());
    EXPECT_NE(screen()->getStrikeLine(2), nullptr);
}

TEST_F(HobScreen, APieceThatNeedsAnItemShowsItsMessageAndIsNeverAMiss)
{
    playIntoSquare();
    ASSERT_NE(open(), nullptr);
    Gamecore::HobGroup::Part& box = round().groups[0].parts.front();
    ASSERT_TRUE(box.inventoryUse);
    click(nothing);
    click(centre(box));
    EXPECT_TRUE(box.inventoryUse->messageShown);
    EXPECT_EQ(game->machine().lastTextMessage(), "%hob_square_box_locked%") << "the string table's text";
    EXPECT_TRUE(screen()->getMissClicks().empty()) << "the first press empties the list";
    // The message's bubble takes its place on the screen with the next frame.
    game->step();
    click(nothing);
    click(centre(box));
    EXPECT_EQ(screen()->getMissClicks().size(), 1u) << "only the first press empties it";
    game->step(2);
    EXPECT_TRUE(in<FsmStates::HobStates::Seek>());
    EXPECT_EQ(round().groups[0].parts.size(), 1u);
}

TEST_F(HobScreen, FiveQuickPressesOnADecorationWithAMessageStartThePenalty)
{
    playIntoSquare();
    ASSERT_NE(open(), nullptr);
    for (int press = 0; press < 5; ++press)
    {
        game->machine().removeTextMessage(false);
        click({110, 250});
        EXPECT_EQ(game->machine().lastTextMessage(), "%hob_square_well%") << press;
    }
    game->step();
    EXPECT_TRUE(in<FsmStates::HobStates::Penalty>());
}

TEST_F(HobScreen, MissClicksCountWithinTwoSecondsOfFrameTime)
{
    struct Case
    {
        std::vector<double> times;
        std::size_t penaltyAt; // 1-based press that starts the penalty
    };
    const Case cases[] = {{{0.0, 0.4, 0.8, 1.2, 1.9}, 5}, {{0.0, 0.5, 1.0, 1.5, 2.0, 2.1}, 6}};
    for (const Case& c : cases)
    {
        game.reset();
        game.reset(new GameDriver(folders));
        playIntoSquare();
        ASSERT_NE(open(), nullptr);
        game->frameTime = 0.1;
        double now = 0.0;
        for (std::size_t press = 0; press < c.times.size(); ++press)
        {
            const int frames = static_cast<int>(std::lround((c.times[press] - now) / 0.1));
            if (frames > 0)
                game->step(static_cast<unsigned>(frames));
            now = c.times[press];
            click(nothing);
            const bool penalty = game->machine().pendingDeferredEvents<FsmStates::HobStates::Seek::EventGotoPenalty>().size() > 0;
            EXPECT_EQ(penalty, press + 1 == c.penaltyAt) << "press " << press + 1 << " of case ending " << c.penaltyAt;
        }
    }
}

TEST_F(HobScreen, AReleaseOverThePanelGoesBackWithoutFadeAndKeepsTheRound)
{
    playIntoSquare();
    ASSERT_NE(open(), nullptr);
    Gamecore::Hob* before = &round();
    findNext();
    newProbes();
    game->moveMouse(500, 60);
    game->step();
    game->step();
    EXPECT_EQ(currentCursorRequest().cursor, Name<Gamecore::Cursor>("go_down"));
    game->leftUp(500, 60);
    ASSERT_TRUE(game->runUntil<FsmStates::Location>(5));
    EXPECT_FALSE(game->state<FsmStates::Location>()->isFadeInRequested());
    game->step(2);
    EXPECT_TRUE(contains(newProbes(), "hob exit"));
    ASSERT_EQ(registry().activeHobs.count(key(squareScene, "round1")), 1u);
    EXPECT_EQ(registry().activeHobs[key(squareScene, "round1")].get(), before);
    EXPECT_EQ(registry().finishedKeys.count(key(squareScene, "round1")), 0u);
    bool left = false;
    for (const GameDriver::TrackingRecord& record : game->tracking())
        left = left || (record.what == "exit" && record.kind == L"Hidden object" && record.reason == "user_request");
    EXPECT_TRUE(left);

    // Opened again, the round goes on where it stopped; the story's helper finds the rest and closes the
    // congratulations.
    const FsmStates::Hob* again = open();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->getHob(), before);
    EXPECT_TRUE(before->groups[0].isEmpty()) << "the box stays found";
    game->frameTime = 0.1;
    ASSERT_TRUE(StoryMoves::finishHob(*game));
    EXPECT_EQ(game->state<FsmStates::Location>()->getCurrentLocation()->name, "square");
    EXPECT_EQ(registry().finishedKeys.count(key(squareScene, "round1")), 1u);
    EXPECT_TRUE(game->dialogs().back().closed);
}

TEST_F(HobScreen, CheatKeysAfterTheFinishAndForARestart)
{
    Fsm& machine = playIntoSquare();
    ASSERT_NE(open(), nullptr);
    // A restart loads the round again with a seed of its own; the freed round's address may well be
    // the new one's.
    const unsigned int firstSeed = round().seed;

    // Without the cheat switch F3 does nothing.
    game->press(114);
    game->step(2);
    EXPECT_EQ(round().seed, firstSeed);

    machine.cheatsEnabled = true;
    game->press(114);
    game->step(2);
    ASSERT_NE(screen(), nullptr);
    EXPECT_NE(round().seed, firstSeed);
    EXPECT_EQ(registry().activeHobs.size(), 1u);
    EXPECT_EQ(registry().activeHobs[key(squareScene, "round1")].get(), &round());

    // F1 finishes; a second F1 starts nothing more.
    machine.processEvent(FsmEvents::CheatSkipCurrentActivity());
    const auto finishes = std::count(game->sounds().begin(), game->sounds().end(), "sound/sfx/mg/mg_finish");
    machine.processEvent(FsmEvents::CheatSkipCurrentActivity());
    game->step();
    EXPECT_EQ(std::count(game->sounds().begin(), game->sounds().end(), "sound/sfx/mg/mg_finish"), finishes);
    EXPECT_EQ(finishes, 1);
}

// A skip under way in the middle of a find (the piece handed on to Found, or its animation playing) or in
// the search: the congratulations open over a round that looks found, every name struck through and no
// piece left in the picture; the crowbar, in the strip or on the cursor, is used up on the box as its
// find uses it up.
TEST_F(HobScreen, ASkippedRoundLooksFoundUnderItsCongratulations)
{
    const Name<Gamecore::InventoryObject> crowbar("crowbar");
    enum When { Seeking, FindHandedOn, FindAnimating, HoldingAnObject };
    for (const When when : {Seeking, FindHandedOn, FindAnimating, HoldingAnObject})
    {
        SCOPED_TRACE(when);
        game.reset();
        game.reset(new GameDriver(folders));
        Fsm& machine = playIntoSquare();
        ASSERT_NE(open(), nullptr);
        std::size_t pieces = 0;
        for (const Gamecore::HobGroup& group : round().groups)
            pieces += group.parts.size();
        ASSERT_EQ(pieces, 13u) << "the vase has two pieces";
        const SceneNode& picture = *round().scene->getRoot();
        const std::size_t objects = picture.getChildren().size();
        // Taken on the square, as the story takes it before the round.
        ASSERT_TRUE(machine.addInventoryObject(crowbar, false));
        game->step();
        if (when == HoldingAnObject)
        {
            ASSERT_TRUE(game->takeFromInventory(crowbar));
            game->step();
            ASSERT_TRUE(in<FsmStates::HobStates::Apply>());
        }
        else if (when != Seeking)
        {
            click(centre(round().groups[2].parts.front()));
            if (when == FindAnimating)
            {
                game->step(3);
                ASSERT_TRUE(in<FsmStates::HobStates::Found>());
            }
        }

        machine.processEvent(FsmEvents::CheatSkipCurrentActivity());
        EXPECT_TRUE(round().isComplete());
        for (unsigned int slot = 0; slot < 12; ++slot)
        {
            EXPECT_EQ(screen()->getItemText(slot)->getColor(), screen()->getHiddenColor()) << slot;
            EXPECT_NE(screen()->getStrikeLine(slot), nullptr) << slot;
        }
        ASSERT_FALSE(game->dialogs().empty());
        EXPECT_EQ(game->dialogs().back().kind, "message_with_image");
        game->step(3);
        EXPECT_EQ(picture.getChildren().size(), objects - pieces) << "the decoration stays, no piece does";
        EXPECT_FALSE(game->dialogs().back().closed) << "the screen waits under the congratulations";
        EXPECT_FALSE(in<FsmStates::HobStates::Apply>()) << "the held object went back";
        EXPECT_FALSE(gameData->inventory->isCarried(crowbar)) << "the box used it up";

        machine.processEvent(DialogEvents::CloseDialog());
        ASSERT_TRUE(game->runUntil<FsmStates::Location>(120));
        EXPECT_EQ(registry().finishedKeys.count(key(squareScene, "round1")), 1u);
        EXPECT_FALSE(gameData->inventory->isCarried(crowbar));
    }
}

TEST_F(HobScreen, AHintPointsAtAPieceAndPaysFromTheBottle)
{
    playIntoSquare();
    ASSERT_NE(open(), nullptr);
    Gamecore::HintBottle& bottle = *gameData->hintBottle;
    bottle.charge = 1.0f;
    bottle.costPerHint = 0.25f;
    game->machine().processEvent(FsmEvents::HintRequested());
    EXPECT_FLOAT_EQ(bottle.charge, 0.75f);
    EXPECT_TRUE(registry().hintUsed);
    EXPECT_TRUE(screen()->isHintEmitting());
    const Math::Vector3 at = screen()->getHintPointer()->getPosition();
    EXPECT_EQ(at.z, -50.0f);
    bool onAPiece = false;
    for (const Gamecore::HobGroup& group : round().groups)
        for (const Gamecore::HobGroup::Part& part : group.parts)
            onAPiece = onAPiece || (std::make_pair(static_cast<int>(at.x), static_cast<int>(at.y)) == centre(part));
    EXPECT_TRUE(onAPiece);
    // The pointer goes out at the first frame at or after the hint time (3 s).
    game->frameTime = 0.1;
    game->step(29);
    EXPECT_TRUE(screen()->isHintEmitting());
    game->step();
    EXPECT_FALSE(screen()->isHintEmitting());

    bottle.charge = 0.2f;
    game->machine().processEvent(FsmEvents::HintRequested());
    EXPECT_FLOAT_EQ(bottle.charge, 0.2f);
    EXPECT_FALSE(screen()->isHintEmitting());
}

TEST_F(HobScreen, AHintWithOnlyTheLastSlotLeftAlwaysPointsThere)
{
    playIntoSquare();
    ASSERT_NE(open(), nullptr);
    for (unsigned int slot = 0; slot < 11; ++slot)
        while (!round().groups[slot].isEmpty())
            round().takeObject(&round().groups[slot].parts.front());
    const std::pair<int, int> last = centre(round().groups[11].parts.front());
    for (int hint = 0; hint < 4; ++hint)
    {
        gameData->hintBottle->charge = 1.0f;
        game->machine().processEvent(FsmEvents::HintRequested());
        const Math::Vector3 at = screen()->getHintPointer()->getPosition();
        EXPECT_EQ(std::make_pair(static_cast<int>(at.x), static_cast<int>(at.y)), last);
    }
}

TEST_F(HobScreen, TenIdleSecondsOfferTheBubbleAndFillTheBottleOnce)
{
    playIntoSquare();
    gameData->tutorialsEnabled = true;
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(gameData->shownTutorialBubbles.count(4), 1u);
    EXPECT_EQ(gameData->shownTutorialBubbles.count(6), 1u) << "round1 teaches the plant book too";
    gameData->hintBottle->charge = 0.0f;
    game->frameTime = 0.25;
    game->stepSeconds(9.5);
    EXPECT_EQ(gameData->shownTutorialBubbles.count(5), 0u);
    game->stepSeconds(1.0);
    EXPECT_EQ(gameData->shownTutorialBubbles.count(5), 1u);
    EXPECT_EQ(gameData->hintBottle->charge, 1.0f);

    // Shown once per saved game: the next ten seconds leave the bottle alone.
    gameData->hintBottle->charge = 0.0f;
    click(nothing);
    game->step();
    ASSERT_NE(game->state<FsmStates::HobStates::Seek>(), nullptr);
    game->machine().processEvent(FsmEvents::InventoryObjectClicked(Name<Gamecore::InventoryObject>("candle")));
    game->rightClick(10, 10);
    game->step();
    ASSERT_TRUE(in<FsmStates::HobStates::Seek>());
    game->stepSeconds(11.0);
    EXPECT_LT(gameData->hintBottle->charge, 0.5f) << "only the bottle's own slow refill";
}

TEST_F(HobConfigured, AnotherRoundOffersOnlyTheFirstBubble)
{
    use(nullptr);
    playIntoSquare();
    gameData->tutorialsEnabled = true;
    ASSERT_NE(open(keysScene, "round2"), nullptr);
    EXPECT_EQ(gameData->shownTutorialBubbles.count(4), 1u);
    EXPECT_EQ(gameData->shownTutorialBubbles.count(6), 0u);
}

TEST_F(HobScreen, TheCrowbarTakesTheBoxOnceItsMessageWasSeen)
{
    playIntoSquare();
    ASSERT_NE(open(), nullptr);
    Gamecore::Inventory& inventory = *gameData->inventory;
    const Name<Gamecore::InventoryObject> crowbar("crowbar");
    ASSERT_TRUE(inventory.take(crowbar));
    ASSERT_TRUE(inventory.take(Name<Gamecore::InventoryObject>("candle")));
    const Gamecore::InventoryObject* held = inventory.find(crowbar);
    Gamecore::HobGroup& boxSlot = round().groups[0];
    const std::pair<int, int> box = centre(boxSlot.parts.front());

    // Another object: idle over the box, and a press does nothing and is no miss.
    game->machine().processEvent(FsmEvents::InventoryObjectClicked(Name<Gamecore::InventoryObject>("candle")));
    ASSERT_TRUE(in<FsmStates::HobStates::Apply>());
    EXPECT_TRUE(game->machine().attachedCursorAllowed);
    game->moveMouse(box.first, box.second);
    game->step();
    EXPECT_EQ(currentCursorRequest().cursor, Name<Gamecore::Cursor>("idle"));
    click(box);
    game->step();
    EXPECT_EQ(boxSlot.parts.size(), 1u);
    EXPECT_TRUE(screen()->getMissClicks().empty());

    // The crowbar before the message was seen: idle; after: interact, and a press takes the box.
    game->machine().processEvent(FsmEvents::InventoryObjectClicked(crowbar));
    ASSERT_EQ(game->state<FsmStates::HobStates::Apply>()->getObject(), held);
    game->step();
    EXPECT_EQ(currentCursorRequest().cursor, Name<Gamecore::Cursor>("idle"));
    boxSlot.parts.front().inventoryUse->messageShown = true;
    game->step();
    EXPECT_EQ(currentCursorRequest().cursor, interactCursor);
    newSounds();
    click(box);
    EXPECT_TRUE(boxSlot.isEmpty());
    EXPECT_FALSE(contains(newSounds(), "sound/sfx/hob/ho_found")) << "no found sound for a piece taken with an item";
    EXPECT_FALSE(inventory.isCarried(crowbar)) << "the use removes the crowbar";
    EXPECT_EQ(held->name, crowbar) << "the held object moved among the definitions, still alive";
    game->step();
    EXPECT_TRUE(in<FsmStates::HobStates::Seek>());
    EXPECT_FALSE(game->machine().attachedCursorAllowed);
}

// Once the crowbar is used the cursor holds nothing: the round and then the square show their own
// cursors, and a click on nothing is heard as an idle click again.
TEST_F(HobScreen, AnUsedItemLetsGoOfTheCursorInTheRoundAndBackInTheLocation)
{
    playIntoSquare();
    ASSERT_NE(open(), nullptr);
    const Name<Gamecore::InventoryObject> crowbar("crowbar");
    ASSERT_TRUE(gameData->inventory->take(crowbar));
    Gamecore::HobGroup& boxSlot = round().groups[0];
    boxSlot.parts.front().inventoryUse->messageShown = true;
    const std::pair<int, int> box = centre(boxSlot.parts.front());
    game->machine().processEvent(FsmEvents::InventoryObjectClicked(crowbar));
    game->step();
    EXPECT_EQ(game->cursorAt(nothing.first, nothing.second), Name<Gamecore::Cursor>("idle"));
    EXPECT_EQ(currentCursorRequest().effectiveCursor(), interactTakingCursor) << "the crowbar hangs on the cursor";
    click(box);
    ASSERT_TRUE(boxSlot.isEmpty());
    ASSERT_TRUE(game->runUntil<FsmStates::HobStates::Seek>(10));
    game->step();

    const CursorRequest& request = currentCursorRequest();
    EXPECT_FALSE(request.objectHeld);
    EXPECT_EQ(game->cursorAt(500, 60), Name<Gamecore::Cursor>("go_down"));
    EXPECT_EQ(request.effectiveCursor(), Name<Gamecore::Cursor>("go_down")) << "over the panel";
    game->cursorAt(nothing.first, nothing.second);
    EXPECT_EQ(request.effectiveCursor(), Name<Gamecore::Cursor>("idle")) << "over the picture";
    EXPECT_FALSE(game->machine().attachedCursorSprite->isVisible());

    game->leftDown(500, 60);
    game->leftUp(500, 60);
    ASSERT_TRUE(game->runUntil<FsmStates::LocationStates::Normal>(60));
    game->step(2);
    game->cursorAt(5, 300);
    EXPECT_FALSE(request.objectHeld);
    EXPECT_EQ(request.effectiveCursor(), Name<Gamecore::Cursor>("idle")) << "in the square";
    newSounds();
    game->click(5, 300);
    game->step();
    EXPECT_TRUE(contains(newSounds(), "sound/sfx/sfx_m_click_idle")) << "a click on nothing is heard again";
}

TEST_F(HobScreen, ApplyGoesBackOnARightPressAndDropsTheItemOnAPenalty)
{
    playIntoSquare();
    ASSERT_NE(open(), nullptr);
    const Name<Gamecore::InventoryObject> candle("candle");
    ASSERT_TRUE(gameData->inventory->take(candle));
    game->machine().processEvent(FsmEvents::InventoryObjectClicked(candle));
    ASSERT_TRUE(in<FsmStates::HobStates::Apply>());
    EXPECT_TRUE(game->machine().attachedCursorSprite->isVisible());
    game->rightClick(nothing.first, nothing.second);
    game->step();
    EXPECT_TRUE(in<FsmStates::HobStates::Seek>());
    EXPECT_FALSE(game->machine().attachedCursorSprite->isVisible());

    game->machine().processEvent(FsmEvents::InventoryObjectClicked(candle));
    for (int press = 0; press < 4; ++press)
        click(nothing);
    EXPECT_TRUE(game->machine().attachedCursorAllowed) << "four misses keep the object";
    click(nothing);
    EXPECT_FALSE(game->machine().attachedCursorAllowed);
    EXPECT_FALSE(game->machine().attachedCursorSprite->isVisible());
    game->step();
    EXPECT_TRUE(in<FsmStates::HobStates::Penalty>());
}

TEST_F(HobScreen, ThePenaltyTurnsTheCursorOnASpiralAndPausesWithTheGame)
{
    Fsm& machine = playIntoSquare();
    ASSERT_NE(open(), nullptr);
    game->frameTime = 0.125;
    const int x = 300;
    const int y = 300;
    for (int press = 0; press < 5; ++press)
        click({x, y});
    newSounds();
    game->step();
    ASSERT_TRUE(in<FsmStates::HobStates::Penalty>());
    EXPECT_TRUE(contains(newSounds(), "sound/sfx/hob/ho_penalty"));
    EXPECT_FALSE(machine.cursorFollowsMouse);
    EXPECT_EQ(currentCursorRequest().cursor, Name<Gamecore::Cursor>("lock"));
    const Math::Vector3& cursor = machine.cursorSprite->getPosition();
    // 1.0 s in: one full turn, 50 pixels to the right.
    game->step(7);
    EXPECT_NEAR(cursor.x, x + 50.0f, 1.0f);
    EXPECT_NEAR(cursor.y, y, 1.0f);

    machine.paused = true;
    game->step(3);
    EXPECT_TRUE(game->state<FsmStates::HobStates::Penalty>()->isPaused());
    EXPECT_TRUE(machine.cursorFollowsMouse);
    EXPECT_FALSE(machine.cursorTable[Name<Gamecore::Cursor>("lock")].holder->isEnabled());
    machine.paused = false;
    game->frameTime = 0.0;
    game->step();
    game->frameTime = 0.125;
    EXPECT_FALSE(machine.cursorFollowsMouse);
    EXPECT_TRUE(machine.cursorTable[Name<Gamecore::Cursor>("lock")].holder->isEnabled());
    EXPECT_DOUBLE_EQ(game->state<FsmStates::HobStates::Penalty>()->getRemaining(), 1.0);

    // The last frame before the end: 100 pixels right of the click.
    game->step(8);
    ASSERT_TRUE(in<FsmStates::HobStates::Penalty>());
    EXPECT_NEAR(cursor.x, x + 100.0f, 1.0f);
    EXPECT_NEAR(cursor.y, y, 1.0f);
    game->step();
    EXPECT_TRUE(in<FsmStates::HobStates::Seek>());
    EXPECT_TRUE(machine.cursorFollowsMouse);
}

TEST_F(HobConfigured, TheListFillsColumnByColumnOrOneColumnWithoutACount)
{
    use("nohint");
    playIntoSquare();
    ASSERT_NE(open(keysScene), nullptr);
    // A text stands on its baseline: each row's text is placed the font's ascent below the row's top.
    const float ascent = std::floor(screen()->getItemText(7)->getFont()->getAscent());
    EXPECT_GT(ascent, 8.0f);
    EXPECT_EQ(screen()->getItemText(7)->getPosition(), Math::Vector3(210.0f, 50.0f + ascent, -10.0f));

    game.reset();
    folders.pop_back();
    use("onecolumn");
    playIntoSquare();
    ASSERT_NE(open(keysScene), nullptr);
    EXPECT_EQ(screen()->getItemText(7)->getPosition(), Math::Vector3(10.0f, 20.0f + 7 * 30.0f + ascent, -10.0f));
}

TEST_F(HobConfigured, ASlotOfThreePiecesCountsDownAndIsStruckThrough)
{
    use("onecolumn");
    playIntoSquare();
    ASSERT_NE(open(keysScene), nullptr);
    FsmStates::Hob& hob = const_cast<FsmStates::Hob&>(*screen());
    Gamecore::HobGroup& key = round().groups[0];
    SceneText& text = *hob.getItemText(0);
    EXPECT_EQ(text.getText(), L"Key (3)");
    struct Step
    {
        const wchar_t* text;
        bool hidden;
    };
    const Step steps[] = {{L"Key (2)", false}, {L"Key", false}, {L"Key", true}};
    for (const Step& step : steps)
    {
        round().takeObject(&key.parts.front());
        hob.redrawItemList();
        EXPECT_EQ(text.getText(), step.text);
        EXPECT_EQ(text.getColor(), step.hidden ? 0xFF405060u : 0xFF102030u) << step.hidden;
        EXPECT_EQ(hob.getStrikeLine(0) != nullptr, step.hidden);
    }
    SceneObject2d& line = *hob.getStrikeLine(0);
    EXPECT_EQ(line.getParent(), &text);
    // Placed from the row's top as its text is: up from the text's baseline by the ascent.
    const float ascent = std::floor(text.getFont()->getAscent());
    EXPECT_EQ(line.getPosition(), Math::Vector3(-2.0f, 7.0f - ascent, 0.0f));
    EXPECT_EQ(text.getPosition().y + line.getPosition().y, 20.0f + 7.0f);
    EXPECT_EQ(line.getHeight(), 3.0f);
    EXPECT_GT(text.getWidth(), 0.0f);
    EXPECT_EQ(line.getWidth(), text.getWidth() + 5.0f);
}

TEST_F(HobConfigured, ConfigurationsThatStopEarly)
{
    // No panel: no way back through it, and the finished round leaves at once with the fade-in.
    use("nopanel");
    playIntoSquare();
    ASSERT_NE(open(keysScene), nullptr);
    EXPECT_EQ(screen()->getPanel(), nullptr);
    EXPECT_EQ(screen()->getFadeSheet(), nullptr);
    EXPECT_EQ(screen()->getHintPointer(), nullptr);
    EXPECT_EQ(screen()->getHintTime(), 0.0);
    EXPECT_EQ(screen()->getColor(), 0xFF102030u);
    gameData->hintBottle->charge = 1.0f;
    game->machine().processEvent(FsmEvents::HintRequested());
    EXPECT_LT(gameData->hintBottle->charge, 1.0f) << "the hint is paid for, and shows nothing";
    game->machine().processEvent(FsmEvents::CheatSkipCurrentActivity());
    game->machine().processEvent(DialogEvents::CloseDialog());
    ASSERT_TRUE(game->runUntil<FsmStates::Location>(10));
    EXPECT_TRUE(game->state<FsmStates::Location>()->isFadeInRequested());

    // No hint element: no pointer.
    game.reset();
    folders.pop_back();
    folders.pop_back();
    use("nohint");
    playIntoSquare();
    ASSERT_NE(open(keysScene), nullptr);
    EXPECT_NE(screen()->getPanel(), nullptr);
    EXPECT_NE(screen()->getFadeSheet(), nullptr);
    EXPECT_EQ(screen()->getHintPointer(), nullptr);

    // A thickness of -1 stops the reading in the strike line: nothing after it exists.
    game.reset();
    folders.pop_back();
    folders.pop_back();
    use("badthickness");
    playIntoSquare();
    ASSERT_NE(open(keysScene), nullptr);
    EXPECT_FALSE(screen()->getStrikethrough());
    EXPECT_EQ(screen()->getPanel(), nullptr);
    EXPECT_EQ(screen()->getHiddenColor(), 0xFF405060u);
}

TEST_F(HobScreen, TheFrameShowsTheRoundAndItsList)
{
    Fsm& machine = playIntoSquare();
    // The closed strip over the square, a thing in its first slot: its back left of the slot and the slot's
    // frame below the thing.
    ASSERT_TRUE(machine.addInventoryObject(Name<Gamecore::InventoryObject>("candle"), false));
    const ReadbackFrame square = game->frameWithPointerAside();
    const std::pair<int, int> stripBack(200, 755);
    const std::pair<int, int> slotFrame(282, 757);
    ASSERT_NE(open(), nullptr);
    game->step(2);
    const ReadbackFrame frame = game->frame();
    // The round keeps the strip closed and drawn whole, the thing in its frame on the strip's back.
    for (const std::pair<int, int>& point : {stripBack, slotFrame})
    {
        const std::uint32_t overSquare = DrawRig::rgb(square.at(point.first, point.second));
        const std::uint32_t overRound = DrawRig::rgb(frame.at(point.first, point.second));
        EXPECT_TRUE(near(overRound, overSquare))
            << point.first << "," << point.second << ": " << std::hex << overRound << ", over the square " << overSquare;
    }
    frame.savePng(MW_TEST_BUILD_DIR "/hob-screen.png");
    // The lamp (slot 2) in its own colour, clear of its letter.
    const Gamecore::HobGroup::Part& lamp = round().groups[2].parts.front();
    const int lampX = static_cast<int>(lamp.sceneObject->getPosition().x) + 12;
    const int lampY = static_cast<int>(lamp.sceneObject->getPosition().y) + 12;
    EXPECT_EQ(DrawRig::rgb(frame.at(lampX, lampY)), 0xE68C28u);
    // Some pixel of the first item's text has the list's colour.
    const SceneText& text = *screen()->getItemText(0);
    const int left = static_cast<int>(text.getPosition().x);
    const int top = static_cast<int>(text.getPosition().y);
    bool inked = false;
    for (int y = top - 16; y < top + 24 && !inked; ++y)
        for (int x = left; x < left + static_cast<int>(text.getWidth()) && !inked; ++x)
            inked = DrawRig::rgb(frame.at(x, y)) == 0x3C2814u;
    EXPECT_TRUE(inked);
}

// The sample's list as a player reads it with its first item found: the item's glyphs lie in its own row
// (the first at y 16, 19 pixels high, inside the panel that starts at y 4), and the strike line crosses
// them, not the row below.
TEST_F(HobScreen, TheItemListRowsAndTheStrikeLineLineUpWithTheTextAsDrawn)
{
    playIntoSquare();
    ASSERT_NE(open(), nullptr);
    findNext();
    ASSERT_TRUE(round().groups[0].isEmpty());
    ASSERT_FALSE(round().groups[1].isEmpty());
    game->step(2);
    const ReadbackFrame frame = game->frame();
    frame.savePng(MW_TEST_BUILD_DIR "/hob-item-list.png");

    // The rows (top and bottom, inclusive) that hold pixels of that colour across the slot's text.
    struct Rows
    {
        int top = 10000;
        int bottom = -1;
        int widest = 0;
    };
    const auto rowsOf = [&frame, this](unsigned slot, std::uint32_t colour) {
        const SceneText& text = *screen()->getItemText(slot);
        const int left = static_cast<int>(text.getPosition().x);
        const int right = left + static_cast<int>(text.getWidth());
        Rows rows;
        for (int y = 0; y < 160; ++y)
        {
            int count = 0;
            for (int x = left; x < right; ++x)
            {
                const std::uint32_t pixel = DrawRig::rgb(frame.at(static_cast<unsigned>(x), static_cast<unsigned>(y)));
                bool close = true;
                for (int shift : {0, 8, 16})
                    close = close && std::abs(int((pixel >> shift) & 0xFF) - int((colour >> shift) & 0xFF)) <= 16;
                count += close ? 1 : 0;
            }
            if (count == 0)
                continue;
            rows.top = std::min(rows.top, y);
            rows.bottom = std::max(rows.bottom, y);
            rows.widest = std::max(rows.widest, count);
        }
        return rows;
    };
    const int firstRow = 16;
    const int stride = 19;
    const int panelTop = 4;

    const Rows found = rowsOf(0, 0x8C8278u);
    const Rows strike = rowsOf(0, 0xA01E1Eu);
    ASSERT_GE(found.bottom, 0) << "the found item is drawn in the hidden colour";
    ASSERT_GE(strike.bottom, 0) << "the found item is struck";
    EXPECT_GT(found.top, panelTop) << "the first row whole inside the panel";
    EXPECT_GE(found.top, firstRow);
    EXPECT_LT(found.bottom, firstRow + stride);
    EXPECT_GT(strike.top, found.top) << "the strike crosses the glyphs";
    EXPECT_LT(strike.bottom, found.bottom);
    EXPECT_GE(strike.widest, static_cast<int>(screen()->getItemText(0)->getWidth()) - 1) << "the whole text's width";
}

TEST_F(HobScreen, GotoHobFindsTheRoundInPlayAndNeedsTwoStrings)
{
    Fsm& machine = playIntoSquare();
    runScriptString("gotoHob(\"../../hobs/square/scene.xml\", \"round1\")", "/locations/square/stall");
    runScriptString("gotoHob(\"/hobs/square/scene.xml\", \"round1\")", "/locations/square/stall");
    runScriptString("gotoHob(\"/hobs/square/scene.xml\", {})", "/locations/square/stall");
    const std::vector<FsmEvents::GotoHob> sent = machine.pendingDeferredEvents<FsmEvents::GotoHob>();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_NE(sent[0].hob, nullptr);
    EXPECT_EQ(sent[0].hob, sent[1].hob) << "a relative path names the same file";
    EXPECT_EQ(registry().activeHobs.size(), 1u);
    game->step();
    ASSERT_NE(screen(), nullptr);
    EXPECT_EQ(screen()->getHob(), sent[0].hob);
}

TEST_F(HobScreen, AScreenLeftWhileItsDialogWaitsIsNeverCalled)
{
    Fsm& machine = playIntoSquare();
    ASSERT_NE(open(), nullptr);
    machine.processEvent(DialogEvents::OpenDialog("message", "first", "", "", "", ""));
    machine.processEvent(FsmEvents::CheatSkipCurrentActivity());
    ASSERT_EQ(game->dialogs().size(), 1u) << "the congratulations wait behind the first dialog";
    machine.processEvent(FsmEvents::GotoInZoneLocation(nameHashString("village"), nameHashString("square")));
    ASSERT_TRUE(in<FsmStates::Location>());
    EXPECT_EQ(registry().finishedKeys.count(key(squareScene, "round1")), 1u);
    machine.processEvent(DialogEvents::CloseDialog());
    ASSERT_EQ(game->dialogs().size(), 2u);
    EXPECT_EQ(game->dialogs().back().kind, "message_with_image");
    machine.processEvent(DialogEvents::CloseDialog());
    game->step(3);
    EXPECT_TRUE(in<FsmStates::Location>());
    EXPECT_TRUE(machine.pendingDeferredEvents<HobEvents::FadeOut>().empty());
}

// The reset key and a press on a piece in the same frame: the press's piece went with the old round,
// and the new round is searched as usual.
TEST_F(HobScreen, AResetInTheFrameOfAFindStartsTheNewRoundInTheSearch)
{
    Fsm& machine = playIntoSquare();
    ASSERT_NE(open(), nullptr);
    machine.cheatsEnabled = true;
    const unsigned int firstSeed = round().seed;
    const std::pair<int, int> piece = centre(round().groups[2].parts.front());
    game->press(114);
    click(piece);
    game->step(2);
    ASSERT_NE(screen(), nullptr);
    EXPECT_NE(round().seed, firstSeed) << "a new round";
    EXPECT_TRUE(in<FsmStates::HobStates::Seek>());
    game->step(60);
    for (const Gamecore::HobGroup& group : round().groups)
        EXPECT_FALSE(group.isEmpty()) << group.name << ": nothing of the new round was found";
}

// Left while a found piece fades, the round keeps the piece whole: opened again, it shows in its slot
// and is found as any other.
TEST_F(HobScreen, LeavingDuringTheFoundAnimationGivesThePieceBack)
{
    Fsm& machine = playIntoSquare();
    ASSERT_NE(open(), nullptr);
    Gamecore::HobGroup& lamp = round().groups[2];
    ASSERT_EQ(lamp.parts.size(), 1u);
    SceneObject2d* node = lamp.parts.front().sceneObject;
    click(centre(lamp.parts.front()));
    game->step(10);
    ASSERT_TRUE(in<FsmStates::HobStates::Found>());
    ASSERT_LT(node->getAlpha(), 1.0f) << "the fade is under way";

    machine.processEvent(FsmEvents::GotoInZoneLocation(nameHashString("village"), nameHashString("square")));
    ASSERT_TRUE(game->runUntil<FsmStates::Location>(5));
    game->step(5);
    ASSERT_NE(open(), nullptr);
    game->step(60);
    ASSERT_EQ(lamp.parts.size(), 1u) << "still to be found";
    EXPECT_EQ(lamp.parts.front().sceneObject, node);
    EXPECT_EQ(node->getAlpha(), 1.0f);
    EXPECT_TRUE(node->getAnimationSetSlots().empty());
    EXPECT_EQ(screen()->getItemText(2)->getColor(), screen()->getColor());

    click(centre(lamp.parts.front()));
    for (int i = 0; i < 120 && !lamp.isEmpty(); ++i)
        game->step();
    EXPECT_TRUE(lamp.isEmpty()) << "found again";
}

// A hand goes round the stall's round clicking every piece that needs no item (press, a tenth of a second,
// release, on to the next): each click takes its piece, however seldom the game draws and whether the
// hand waits for the last piece's fade or clicks the next one while it still fades.
TEST_F(HobScreen, AHandsClicksTakeEveryPieceAtFourFramesASecondAsAtSixty)
{
    struct Rate
    {
        int framesPerSecond;
        double travel; // seconds from one piece to the next
    };
    const Rate rates[] = {{60, 0.45}, {4, 0.45}, {60, 0.2}, {4, 0.2}};
    for (const Rate& rate : rates)
    {
        SCOPED_TRACE(std::to_string(rate.framesPerSecond) + " frames a second, " + std::to_string(rate.travel) +
                     " s between pieces");
        game.reset();
        game.reset(new GameDriver(folders));
        playIntoSquare();
        ASSERT_NE(open(), nullptr);
        game->step(30);
        ASSERT_TRUE(in<FsmStates::HobStates::Seek>());

        std::vector<std::pair<int, int>> pieces;
        std::size_t needItems = 0;
        for (const Gamecore::HobGroup& group : round().groups)
            for (const Gamecore::HobGroup::Part& part : group.parts)
            {
                if (part.inventoryUse)
                    ++needItems;
                else
                    pieces.push_back(centre(part));
            }
        ASSERT_GE(pieces.size(), 10u);
        GameDriver::Hand hand(game->mouseX(), game->mouseY());
        for (const std::pair<int, int>& piece : pieces)
            hand.moveTo(piece.first, piece.second, rate.travel).wait(0.05).click(0.1);

        const double normalFrame = game->frameTime;
        game->frameTime = 1.0 / rate.framesPerSecond;
        game->play(hand);
        game->frameTime = normalFrame;
        // The fades take half a second each, one after the other.
        game->stepSeconds(0.6 * static_cast<double>(pieces.size()));
        std::size_t left = 0;
        for (const Gamecore::HobGroup& group : round().groups)
            for (const Gamecore::HobGroup::Part& part : group.parts)
                if (!part.inventoryUse)
                {
                    ++left;
                    ADD_FAILURE() << group.name << " at " << centre(part).first << "," << centre(part).second
                                  << " was clicked and stays";
                }
        EXPECT_EQ(left, 0u) << "of " << pieces.size() << " clicked";
        EXPECT_EQ(screen()->getMissClicks().size(), 0u) << "no click was judged a miss";
        std::size_t stillHidden = 0;
        for (const Gamecore::HobGroup& group : round().groups)
            stillHidden += group.parts.size();
        EXPECT_EQ(stillHidden, needItems);
    }
}

// The round holds the strip closed, but its first slot, the newest object, still shows and is taken with
// a click as the player takes the crowbar for the box; an older object cannot be reached.
TEST_F(HobScreen, TheClosedStripOfTheRoundOffersItsFirstSlotOnly)
{
    Fsm& machine = playIntoSquare();
    const Name<Gamecore::InventoryObject> crowbar("crowbar");
    const Name<Gamecore::InventoryObject> candle("candle");
    ASSERT_TRUE(machine.addInventoryObject(candle, false));
    ASSERT_TRUE(machine.addInventoryObject(crowbar, false));
    ASSERT_NE(open(), nullptr);
    game->step(30);
    const auto* hud = game->state<FsmStates::HudStates::Visible>();
    ASSERT_NE(hud, nullptr);
    ASSERT_TRUE(hud->isDisabled());
    EXPECT_FALSE(game->takeFromInventory(candle)) << "the strip does not open in the round";
    game->step(10);
    EXPECT_FALSE(hud->isOpen());
    ASSERT_TRUE(game->takeFromInventory(crowbar));
    game->step();
    const auto* apply = game->state<FsmStates::HobStates::Apply>();
    ASSERT_NE(apply, nullptr);
    EXPECT_EQ(apply->getObject()->name, crowbar);
}

// What the nailed box's message says of the round's one-slot strip holds with nothing held and with
// something held: a click on the slot takes its thing (one held before goes back, the two swap), and a
// right click puts back what is held, which the slot then shows again.
TEST_F(HobScreen, TheOneSlotStripTakesOnAClickAndPutsBackOnARightClick)
{
    Fsm& machine = playIntoSquare();
    const Name<Gamecore::InventoryObject> candle("candle");
    const Name<Gamecore::InventoryObject> key("key");
    const Name<Gamecore::InventoryObject> crowbar("crowbar");
    for (const auto& object : {candle, key, crowbar})
        ASSERT_TRUE(machine.addInventoryObject(object, false));
    ASSERT_NE(open(), nullptr);
    game->step(30);
    const auto* hud = game->state<FsmStates::HudStates::Visible>();
    ASSERT_NE(hud, nullptr);
    ASSERT_TRUE(hud->isDisabled());
    const auto shown = [hud]() { return hud->slotContents(0) ? hud->slotContents(0)->str() : std::string("(none)"); };
    const auto held = [this]() {
        const auto* apply = game->state<FsmStates::HobStates::Apply>();
        return apply && apply->getObject() ? apply->getObject()->name.str() : std::string("(none)");
    };
    const Gamecore::HobGroup::Part& box = round().groups[0].parts.front();
    click(centre(box));
    EXPECT_EQ(machine.lastTextMessage(), "%hob_square_box_locked%");
    ASSERT_EQ(shown(), "crowbar");

    ASSERT_TRUE(game->takeFromInventory(crowbar));
    game->step();
    EXPECT_EQ(held(), "crowbar") << "nothing held: a click takes the slot's thing";
    EXPECT_EQ(shown(), "key") << "and the slot shows the next";

    game->rightClick(nothing.first, nothing.second);
    game->step();
    EXPECT_TRUE(in<FsmStates::HobStates::Seek>()) << "a right click puts back what is held";
    EXPECT_EQ(shown(), "crowbar") << "the thing put back shows in the slot again";

    ASSERT_TRUE(game->takeFromInventory(crowbar));
    game->step();
    ASSERT_TRUE(game->takeFromInventory(key));
    game->step();
    EXPECT_EQ(held(), "key") << "something held: a click takes the slot's thing";
    EXPECT_EQ(shown(), "crowbar") << "and the thing held before goes back into the slot";
}

// The attic's chest opens its own round; the needle it holds arrives when the round's last piece is found
// and its congratulation closes, whose picture shows it, and the emptied chest opens no new round.
TEST_F(HobScreen, TheAtticChestOpensItsRoundWhosePrizeIsTheNeedle)
{
    Fsm& machine = playIntoSquare();
    machine.processEvent(FsmEvents::GotoLocation(nameHashString("manor"), nameHashString("attic")));
    ASSERT_TRUE(game->waitForLocation("attic"));
    game->stepClosingBooks();
    const Name<Gamecore::InventoryObject> needle("needle");
    EXPECT_FALSE(gameData->inventory->wasTaken(needle));
    ASSERT_TRUE(game->clickLocationObject("chest"));
    ASSERT_TRUE(game->runUntil<FsmStates::Hob>(60));
    game->step();
    ASSERT_NE(screen(), nullptr);
    EXPECT_EQ(registry().activeHobs.count(key("/hobs/attic/scene.xml", "round1")), 1u);
    EXPECT_EQ(screen()->getReturnLocation(), nameHashString("attic"));

    game->frameTime = 0.1;
    for (int piece = 0; piece < 20 && screen() && !round().isComplete(); ++piece)
        findNext();
    ASSERT_NE(screen(), nullptr);
    ASSERT_TRUE(round().isComplete());
    ASSERT_FALSE(game->dialogs().empty());
    EXPECT_EQ(game->dialogs().back().image, "hobs/attic/congratulations");
    // The dialog's picture (128 x 128 at 258, 280 of its layout) shows the prize: the needle's pale steel,
    // as in the strip, rather than a bare mark in white.
    game->stepSeconds(1.0);
    const ReadbackFrame shown = game->frame();
    const unsigned steel = shown.count(258, 280, 386, 408, [](std::uint32_t rgb) { return near(rgb, 0xC8C8D2u); });
    const unsigned white = shown.count(258, 280, 386, 408, [](std::uint32_t rgb) { return near(rgb, 0xFFFFFFu); });
    EXPECT_GT(steel, 300u) << "the needle in the congratulation's picture";
    EXPECT_EQ(white, 0u);
    EXPECT_FALSE(gameData->inventory->wasTaken(needle)) << "the prize comes as the congratulation closes";
    machine.processEvent(DialogEvents::CloseDialog());
    EXPECT_TRUE(gameData->inventory->isCarried(needle));
    ASSERT_TRUE(game->waitForLocation("attic"));
    game->frameTime = 1.0 / 60.0;
    game->stepClosingBooks();
    EXPECT_EQ(registry().finishedKeys.count(key("/hobs/attic/scene.xml", "round1")), 1u);

    ASSERT_TRUE(game->clickLocationObject("chest"));
    game->step(10);
    EXPECT_FALSE(screen()) << "the emptied chest opens no new round";
    EXPECT_EQ(machine.lastTextMessage(), "%attic_chest_empty%") << "the string table's entry";
}
