#pragma once

#include "support/GameDriver.h"
#include "game/minigames/MinigameRig.h"
#include "support/story/VillageGates.h"

#include "engine/scene/SceneObject2d.h"
#include "engine/scene/ScenePatch2d.h"
#include "game/data/GameData.h"
#include "game/data/Inventory.h"
#include "game/data/Location.h"
#include "game/fsm/states/GameplayScenario.h"
#include "game/minigames/voodoo_circle/Drawing.h"
#include "game/minigames/voodoo_circle/Idle.h"
#include "game/minigames/voodoo_circle/MinigameVoodooCircle.h"
#include "game/screens/location/Location.h"
#include "game/screens/location/LocationModes.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

// The sample game walked from the square into the graveyard, without splashes, and its voodoo circle:
// two chalk half circles about (512, 360) of radius 200, the upper one shape 0, the lower one shape 1.
class VoodooCircleTest : public MinigameTest<FsmStates::MinigameVoodooCircle>
{
protected:
    VoodooCircleTest() { folders.push_back(MW_TEST_DATA_DIR "/game/voodoo_circle/play"); }

    typedef Gamecore::Minigames::Puzzles::VoodooCircle::Minigame Record;
    typedef FsmStates::VoodooCircleStates::ControlStates::Drawing Drawing;
    typedef FsmStates::VoodooCircleStates::ControlStates::Idle Idle;

    // A new game in the square, then the square's sign into the graveyard. As the story leaves it before
    // the circle: the gate stands open, and the doll made on the apothecary's shelf and the shelf's
    // candle are carried.
    Fsm& playIntoGraveyard()
    {
        return playInto("graveyard", [this] {
            StoryFixtures::openCemeteryGate();
            EXPECT_TRUE(game->machine().addInventoryObject(item("doll"), false));
            EXPECT_TRUE(game->machine().addInventoryObject(item("candle"), false));
        });
    }

    bool runUntilGraveyard() { return runUntilShown("graveyard"); }
    bool inGraveyard() const { return shows("graveyard"); }

    // The circle as the clearing leaves it: the garbage moved, the skull taken, the moss taken.
    void clearCircle() const
    {
        Record& circle = record();
        std::fill(circle.garbageMoved.begin(), circle.garbageMoved.end(), true);
        for (auto& item : circle.spellItems)
            if (item.onScene)
                item.state = Gamecore::Minigames::Puzzles::VoodooCircle::SpellItemTaken;
        circle.mossTaken = true;
    }

    // The graveyard's ring, clicked: the minigame, Init done.
    const FsmStates::MinigameVoodooCircle* enterCircle()
    {
        return enterBy("mg_voodoo_circle");
    }

    Record& record() const { return *gameData->voodooCircle; }
    const Drawing* drawing() const { return game->state<Drawing>(); }
    const Idle* idle() const { return game->state<Idle>(); }
    static const Name<Gamecore::InventoryObject>& chalk() { return Drawing::chalk(); }
    bool carriesChalk() const { return gameData->inventory->isCarried(chalk()); }

    // The chalk from the HUD's strip: Drawing.
    bool takeChalk()
    {
        if (!game->takeFromInventory(chalk()))
            return false;
        game->step(3);
        return drawing() != nullptr;
    }

    // Points of the circle from angle `from` to `to` (radians, y downward), about every 8 pixels.
    static std::vector<std::pair<int, int>> arc(double from, double to)
    {
        const double radius = 200.0;
        const int steps = std::max(1, static_cast<int>(std::abs(to - from) * radius / 8.0));
        std::vector<std::pair<int, int>> points;
        for (int i = 0; i <= steps; ++i)
        {
            const double angle = from + (to - from) * i / steps;
            points.emplace_back(static_cast<int>(std::lround(512.0 + radius * std::cos(angle))),
                                static_cast<int>(std::lround(360.0 + radius * std::sin(angle))));
        }
        return points;
    }

    // A stroke with the chalk: the press at the first point, a move and a frame for each further point
    // (the driver's drag is a straight line), the release at the last one.
    void stroke(const std::vector<std::pair<int, int>>& points)
    {
        game->moveMouse(points.front().first, points.front().second);
        game->leftDown(points.front().first, points.front().second);
        game->step();
        for (std::size_t i = 1; i < points.size(); ++i)
        {
            game->moveMouse(points[i].first, points[i].second);
            game->step();
        }
        game->leftUp(points.back().first, points.back().second);
        game->step();
    }

    const ScenePatch2d* patch(std::size_t c) const { return top() ? top()->shapePatch(c) : nullptr; }
    // The alpha of the patch vertex nearest the window point.
    float alphaAt(std::size_t c, int x, int y) const
    {
        const ScenePatch2d* shape = patch(c);
        if (!shape)
            return -1.0f;
        const float cellWidth = shape->getWidth() / static_cast<float>(shape->getSegmentsX());
        const float cellHeight = shape->getHeight() / static_cast<float>(shape->getSegmentsY());
        const int i = static_cast<int>((static_cast<float>(x) - shape->getPosition().x) / cellWidth);
        const int j = static_cast<int>((static_cast<float>(y) - shape->getPosition().y) / cellHeight);
        if (i < 0 || j < 0 || i >= static_cast<int>(shape->vertexAlpha.size()) ||
            j >= static_cast<int>(shape->vertexAlpha[0].size()))
            return -1.0f;
        return shape->vertexAlpha[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
    }
    // How many vertices of the patch are opaque.
    int opaqueVertices(std::size_t c) const
    {
        const ScenePatch2d* shape = patch(c);
        int count = 0;
        if (shape)
            for (const auto& column : shape->vertexAlpha)
                count += static_cast<int>(std::count(column.begin(), column.end(), 1.0f));
        return count;
    }

    void clickExit()
    {
        const SceneObject2d* exit = top() ? top()->findObject(Name<SceneNode>("exit")) : nullptr;
        ASSERT_NE(exit, nullptr);
        game->clickOn(*exit);
        game->step(3);
    }
};
