#pragma once

#include "support/story/SailMoves.h"
#include "support/GameDriver.h"
#include "game/minigames/MinigameRig.h"
#include "game/screens/location/LocationRig.h"

#include "engine/scene/SceneObject2d.h"
#include "game/data/GameData.h"
#include "game/data/Inventory.h"
#include "game/fsm/FsmEvents.h"
#include "game/fsm/states/GameplayScenario.h"
#include "game/screens/Hint.h"
#include "game/minigames/sail/MinigameSail.h"
#include "game/minigames/sail/SailStates.h"
#include "game/screens/hud/Hud.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

// A box on the window, in pixels.
struct SailBox
{
    float minX, minY, maxX, maxY;
};

// The sample game travelled from the square by the carriage and walked to the manor's shore, where the
// folded sail hands over two bundles of cloth (three pieces) and the thread, without splashes. The
// needle, the prize of the attic's chest in the story, is given as the fixture.
class SailTest : public MinigameTest<FsmStates::MinigameSail>
{
protected:
    // The sample's sail scripts report their runs; no splashes.
    SailTest() { folders.push_back(MW_TEST_DATA_DIR "/game/sail/play"); }

    typedef Gamecore::Minigames::Puzzles::Sail::Minigame Record;
    typedef Name<Gamecore::InventoryObject> ObjectName;

    // A new game, then the carriage into the hall and the hall's "to_shore". Every deferred text message
    // is recorded from the arrival on.
    Fsm& playIntoShore()
    {
        Fsm& machine = playInto("shore");
        machine.processedEventListener = [this](const boost::statechart::event_base& event) {
            if (const auto* message = dynamic_cast<const FsmEvents::ShowTextMessage*>(&event))
                texts.push_back(message->text);
        };
        EXPECT_TRUE(machine.addInventoryObject(ObjectName("needle"), false));
        return machine;
    }

    // The shore's folded sail, clicked: the minigame, its entry's deferred events delivered.
    const FsmStates::MinigameSail* enterSail()
    {
        return enterBy("mg_sail");
    }

    // Out through the area below the exit line (right of the text messages, above the books), back at
    // the shore.
    bool leaveBelowTheLine()
    {
        game->click(900, 640);
        return game->waitForLocation("shore");
    }

    Record& record() const { return *gameData->sail; }
    template <class S>
    bool in() const
    {
        return game->state<S>() != nullptr;
    }
    bool carries(const char* object) const { return gameData->inventory->isCarried(ObjectName(object)); }

    const SceneObject2d& pieceObject(std::size_t i) const { return *top()->pieceObjects.at(i); }
    // Piece i as its object is placed and turned: the box its four corners span.
    SailBox boundsOf(std::size_t i) const
    {
        const SceneObject2d& object = pieceObject(i);
        SailBox box{1e9f, 1e9f, -1e9f, -1e9f};
        for (const float u : {0.0f, object.getWidth()})
            for (const float v : {0.0f, object.getHeight()})
            {
                const Math::Vector3 corner =
                    object.getPosition() + object.getRotation().rotate(Math::Vector3(u, v, 0.0f));
                box.minX = std::min(box.minX, corner.x);
                box.maxX = std::max(box.maxX, corner.x);
                box.minY = std::min(box.minY, corner.y);
                box.maxY = std::max(box.maxY, corner.y);
            }
        return box;
    }
    // The middle of piece i as drawn, turned with it.
    std::pair<int, int> pieceCentre(std::size_t i) const { return StoryMoves::sailPieceCentre(*game, i); }
    // Where the middle of piece i goes.
    std::pair<int, int> finalCentre(std::size_t i) const { return StoryMoves::sailPieceFinalCentre(*game, i); }

    // A press and release without a move: the piece under the point turns (or says it lies in place).
    void press(std::pair<int, int> at)
    {
        game->leftDown(at.first, at.second);
        game->step(2);
        game->leftUp(at.first, at.second);
        game->step(2);
    }
    // Runs until the text message on show has gone (the HUD hides the skip meter under it); false when
    // it stays.
    bool waitOutTextMessage()
    {
        bool gone = false;
        for (int frame = 0; frame < 600 && !gone; ++frame)
        {
            const FsmStates::GameplayScenario* scenario = FsmStates::GameplayScenario::live();
            gone = !scenario || !scenario->getTextMessage().isShown();
            if (!gone)
                game->step();
        }
        return gone;
    }
    bool take(const char* object)
    {
        for (int frame = 0; frame < 120; ++frame)
        {
            if (game->takeFromInventory(ObjectName(object)))
                return true;
            game->step();
        }
        return false;
    }
    void drag(std::pair<int, int> from, std::pair<int, int> to)
    {
        game->drag(from.first, from.second, to.first, to.second, 6);
        game->step(2);
    }
    // Turns piece i upright with presses on its middle, then drags it onto its place.
    void layPiece(std::size_t i)
    {
        ASSERT_TRUE(StoryMoves::laySailPiece(*game, i)) << i;
        ASSERT_EQ(0u, record().pieces[i].orientation) << i;
    }
    // The cloth taken from the strip with a click on its slot, released over the sail at the point.
    // An object just handed over is still flying into the strip.
    void applyAt(const char* object, int x, int y)
    {
        ASSERT_TRUE(take(object)) << object;
        game->step(2);
        game->click(x, y);
        game->step(2);
    }

    std::vector<std::string> positionsOf() const
    {
        std::vector<std::string> positions;
        for (const auto& piece : record().pieces)
            positions.push_back(std::to_string(piece.x) + "," + std::to_string(piece.y) + "," +
                                std::to_string(piece.orientation) + (piece.placed ? "+" : "-"));
        return positions;
    }

    long countProbes(const std::string& what) const
    {
        return static_cast<long>(std::count_if(game->probes().begin(), game->probes().end(),
                                               [&what](const std::vector<std::string>& call) {
                                                   return !call.empty() && call[0] == what;
                                               }));
    }
    long countTexts(const std::string& text) const
    {
        return static_cast<long>(std::count(texts.begin(), texts.end(), text));
    }
    static std::string text(const char* key) { return FsmStates::MinigameSail::hintText(key); }

    // Every deferred text message delivered since the arrival at the shore.
    std::vector<std::string> texts;
};
