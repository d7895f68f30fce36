#pragma once

#include "TestMinigame.h"

#include "game/screens/location/LocationRig.h"

#include "engine/scene/SceneGame.h"
#include "engine/scene/SceneObject2d.h"
#include "game/screens/HudEvents.h"
#include "game/scripting/ScriptCalls.h"

#include <boost/statechart/event_base.hpp>

#include <string>
#include <typeinfo>
#include <vector>

// The square of the sample village with the test minigame's files mounted over it; the fixture owns
// the minigame's record.
class MinigameFrameTest : public LocationScreenTest
{
protected:
    MinigameFrameTest()
    {
        folders.push_back(MW_TEST_DATA_DIR "/game/minigame_frame/front");
        TestFrame::liveRecord = &record;
    }
    ~MinigameFrameTest() override { TestFrame::liveRecord = nullptr; }

    // Starts the test minigame from the location on show, as the location starts the game's own.
    void enterMinigame()
    {
        game->machine().processEvent(
            FsmStates::Location::EventEnterMinigame(&FsmStates::Location::enterMinigame<TestFrame::Minigame>));
    }

    // The square, then the minigame entered from it with the HUD's first frame passed.
    Fsm& playIntoMinigame()
    {
        Fsm& machine = playIntoSquare();
        game->step();
        listen();
        enterMinigame();
        game->step(2);
        return machine;
    }

    // The frame's events as the machine processed them, by name.
    void listen()
    {
        game->machine().processedEventListener = [this](const boost::statechart::event_base& event) {
            const std::type_info& type = typeid(event);
            if (type == typeid(HudEvents::ResetSkipPuzzleProgress))
                events.push_back("ResetSkipPuzzleProgress");
            else if (type == typeid(HudEvents::ActivateSkipPuzzleHud))
                events.push_back("ActivateSkipPuzzleHud");
            else if (type == typeid(HudEvents::DeactivateSkipPuzzleHud))
                events.push_back("DeactivateSkipPuzzleHud");
            else if (type == typeid(HudEvents::SelectInventoryObject))
                events.push_back("SelectInventoryObject");
            else if (type == typeid(HudEvents::ClearInventoryObjectSelection))
                events.push_back("ClearInventoryObjectSelection");
            else if (type == typeid(TestFrame::IdleClick))
                events.push_back("IdleClick");
            else if (type == typeid(TestFrame::LeverClicked))
                events.push_back("LeverClicked");
            else if (type == typeid(TestFrame::BoxClicked))
                events.push_back("BoxClicked");
            else if (type == typeid(TestFrame::Finish))
                events.push_back("Finish");
            else if (type == typeid(TestFrame::Reinit))
                events.push_back("Reinit");
            else if (type == typeid(FsmEvents::ExitMinigame))
                events.push_back("ExitMinigame");
            else if (type == typeid(FsmEvents::TallyhookEnterLevel))
                events.push_back("TallyhookEnterLevel");
            else if (type == typeid(FsmEvents::TallyhookExitLevel))
                events.push_back("TallyhookExitLevel");
            else if (type == typeid(FsmEvents::SkipPuzzleRequested))
                events.push_back("SkipPuzzleRequested");
        };
    }

    // The minigame's state while it is active, else null; const_cast only to set what a test needs.
    TestFrame::Minigame* minigame() const { return const_cast<TestFrame::Minigame*>(game->state<TestFrame::Minigame>()); }
    const TestFrame::Control* control() const { return game->state<TestFrame::Control>(); }
    SceneObject2d* object(const char* name) const
    {
        return minigame() ? minigame()->findObject(Name<SceneNode>(name)) : nullptr;
    }
    void clickObject(const char* name)
    {
        SceneObject2d* found = object(name);
        ASSERT_NE(found, nullptr) << name;
        game->clickOn(*found);
    }

    // The level-tracking records of minigames.
    std::vector<GameDriver::TrackingRecord> puzzleTracking() const
    {
        std::vector<GameDriver::TrackingRecord> found;
        for (const GameDriver::TrackingRecord& tracked : game->tracking())
            if (tracked.kind == L"Puzzle")
                found.push_back(tracked);
        return found;
    }

    // Takes the candle, which the test minigame's skip asks for.
    void takeCandle() { game->machine().addInventoryObject(Name<Gamecore::InventoryObject>("candle"), false); }

    // The skip as the HUD's confirmation asks for it, the meter full.
    void skipThroughScript()
    {
        game->machine().skipMeterProgress = 1.0f;
        runScriptString("skipMinigame()", "/minigames/test_frame/skip");
        game->step();
    }

    static const int keyF1 = 112;

    void resetRecord()
    {
        record.entered = false;
        record.solved = false;
        record.skipProgress = 0.0f;
    }

    TestFrame::Record record;
    std::vector<std::string> events;
};
