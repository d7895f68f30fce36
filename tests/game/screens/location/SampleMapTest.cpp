#include "LocationRig.h"
#include "support/story/VillageGates.h"

#include "game/screens/book/Book.h"
#include "game/screens/dialog/Carriage.h"
#include "game/screens/hud/Hud.h"
#include "game/screens/location/LocationModes.h"

#include "engine/gui/GuiRoot.h"
#include "engine/gui/Widget.h"
#include "engine/scene/SceneObject2d.h"
#include "game/data/Inventory.h"
#include "game/data/Object.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace
{
// A rectangle of window pixels, left and top inside, right and bottom outside.
struct Box
{
    std::string name;
    float left;
    float top;
    float right;
    float bottom;

    bool overlaps(const Box& other) const
    {
        return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
    }
};

std::ostream& operator<<(std::ostream& out, const Box& box)
{
    return out << box.name << " (" << box.left << ", " << box.top << ") - (" << box.right << ", " << box.bottom << ")";
}

// The whole sample map as a new player walks it: every place is entered by a click on a sign (or on the
// travel map's destination) and left the same way, so no place is a dead end.
class SampleMap : public LocationScreenTest
{
protected:
    SampleMap() { folders = GameDriver::sampleTree(); }

    // The box a scene object covers, as its last update placed and sized it.
    static Box boxOf(const std::string& name, const SceneObject2d& node)
    {
        const float scale = node.getScale() * node.getFrameScale();
        const Math::Vector3& position = node.getWorldPosition();
        const float left = position.x - node.getPivotX();
        const float top = position.y - node.getPivotY();
        return {name, left, top, left + node.getWidth() * scale, top + node.getHeight() * scale};
    }

    // What the player can click in the place shown: the objects that take the pointer.
    std::vector<Box> clickable() const
    {
        std::vector<Box> boxes;
        for (const auto& entry : screen()->getObjectEntries())
        {
            const SceneObject2d& node = *entry.node;
            if (node.getPicture() && node.isVisible() && node.isEnabled() && node.isInteractive())
                boxes.push_back(boxOf(entry.object->fullName, node));
        }
        return boxes;
    }

    // The HUD's shown widgets, and the skip meter, shown over the minigames' places, wherever it is.
    static void collectHud(const Gui::Widget& widget, int x, int y, bool skipMeter, std::vector<Box>& boxes)
    {
        const bool isSkipMeter = widget.getName() && widget.getName()->matches(Name<Gui::Widget>("skip_puzzle"));
        if (!widget.isVisible() && !skipMeter && !isSkipMeter)
            return;
        x += widget.getX();
        y += widget.getY();
        if (widget.getWidth() > 0 && widget.getHeight() > 0)
            boxes.push_back({"HUD " + (widget.getName() ? widget.getName()->str() : std::string("?")),
                             static_cast<float>(x), static_cast<float>(y),
                             static_cast<float>(x + static_cast<int>(widget.getWidth())),
                             static_cast<float>(y + static_cast<int>(widget.getHeight()))});
        for (const Gui::Widget* child : widget.getChildren())
            collectHud(*child, x, y, skipMeter || isSkipMeter, boxes);
    }

    static std::vector<Box> hud()
    {
        std::vector<Box> boxes;
        if (FsmStates::HudStates::Visible* visible = FsmStates::HudStates::Visible::live())
            for (const Gui::Widget* child : visible->getGui().getRootWidget().getChildren())
                collectHud(*child, 0, 0, false, boxes);
        return boxes;
    }

    // No clickable object of the place shown overlaps another or the HUD.
    void expectClearOfEachOtherAndTheHud()
    {
        const std::vector<Box> objects = clickable();
        const std::vector<Box> widgets = hud();
        EXPECT_FALSE(objects.empty()) << shown();
        EXPECT_FALSE(widgets.empty()) << shown();
        for (std::size_t i = 0; i < objects.size(); ++i)
        {
            for (std::size_t j = i + 1; j < objects.size(); ++j)
                EXPECT_FALSE(objects[i].overlaps(objects[j])) << objects[i] << " and " << objects[j];
            for (const Box& widget : widgets)
                EXPECT_FALSE(objects[i].overlaps(widget)) << objects[i] << " and " << widget;
        }
    }

    // Waits until the place is shown and takes clicks, shutting the books a first visit hands over.
    bool settleIn(const std::string& place)
    {
        for (int frame = 0; frame < 900 && !(shown() == place && game->state<FsmStates::LocationStates::Normal>());
             ++frame)
            game->stepClosingBooks(1);
        if (shown() != place)
            return false;
        // The books a first visit hands over open at once; the player shuts them before clicking on.
        game->stepClosingBooks(5);
        for (int frame = 0; frame < 120 && !game->state<FsmStates::BookStates::Closed>(); ++frame)
            game->stepClosingBooks(1);
        return shown() == place && game->state<FsmStates::LocationStates::Normal>() != nullptr &&
               game->state<FsmStates::BookStates::Closed>() != nullptr;
    }

    // Clicks the middle of the object of that name in the place shown.
    void clickObject(const std::string& object)
    {
        const Gamecore::Object* record = screen()->getCurrentLocation()->findObject(key(object.c_str()));
        ASSERT_NE(record, nullptr) << object << " in " << shown();
        const SceneObject2d* node = screen()->findObjectNode(record);
        ASSERT_NE(node, nullptr) << object << " in " << shown();
        game->clickOn(*node);
    }

    // The place shown has a sign on foot that the player can click: an object "to_<place>" leading to a
    // place of the same zone, or an inset's "back"; and no sign leads on foot into another zone.
    void expectASignOnFoot()
    {
        const Gamecore::Location* here = screen()->getCurrentLocation();
        bool leadsOn = false;
        for (const auto& entry : screen()->getObjectEntries())
        {
            const std::string& fullName = entry.object->fullName;
            const std::string name = fullName.substr(fullName.rfind('.') + 1);
            const bool sign = name.compare(0, 3, "to_") == 0;
            const Gamecore::Location* next = nullptr;
            for (const auto& zone : gameData->zones)
                for (const auto& location : zone.second->locations)
                    if (sign && location.second->name == name.substr(3))
                        next = location.second.get();
            EXPECT_FALSE(next && next->zone != here->zone) << fullName << " leads into another zone";
            const SceneObject2d& node = *entry.node;
            if ((next || name == "back") && node.isVisible() && node.isEnabled() && node.isInteractive())
                leadsOn = true;
        }
        EXPECT_TRUE(leadsOn) << "no sign on foot leads out of the " << shown();
    }

    // A click on the sign, then the place it leads to, checked.
    void walk(const std::string& sign, const std::string& place)
    {
        SCOPED_TRACE(shown() + " -> " + sign + " -> " + place);
        clickObject(sign);
        ASSERT_TRUE(settleIn(place)) << "at " << shown();
        expectClearOfEachOtherAndTheHud();
        expectASignOnFoot();
    }

    // A click on the sign that opens the travel map, then on its destination.
    void travel(const std::string& sign, const std::string& destination, const std::string& place)
    {
        SCOPED_TRACE(shown() + " -> " + sign + " -> " + destination);
        clickObject(sign);
        ASSERT_TRUE(game->runUntil<FsmStates::Carriage>(60));
        game->step(2);
        game->clickOn(game->state<FsmStates::Carriage>()->getGui(), destination);
        ASSERT_TRUE(settleIn(place)) << "at " << shown();
        expectClearOfEachOtherAndTheHud();
        expectASignOnFoot();
    }
};

TEST_F(SampleMap, EveryPlaceIsReachedFromTheSquareAndLeftByClicksWithItsObjectsClearOfEachOtherAndTheHud)
{
    game->writeUserFile("profiles.dat", GameDriver::oneProfile());
    game->start();
    ASSERT_TRUE(game->skipSplashes());
    ASSERT_TRUE(game->startGame(false));
    ASSERT_TRUE(settleIn("square"));
    expectClearOfEachOtherAndTheHud();
    expectASignOnFoot();
    // The manor is reached by the carriage alone: no shortcut of the square leads there.
    for (const char* shortcut : {"to_manor", "to_attic", "to_hall", "to_cellar", "to_shore"})
        EXPECT_EQ(screen()->getCurrentLocation()->findObject(key(shortcut)), nullptr) << shortcut;
    // The crowbar for the box of the stall's round lies on the square.
    const Name<Gamecore::InventoryObject> crowbar("crowbar");
    clickObject("crowbar");
    game->step(2);
    EXPECT_TRUE(gameData->inventory->isCarried(crowbar));

    // The village, on foot, its graveyard's gate open so that the objects behind it show; the shelf's
    // close-up and back.
    StoryFixtures::openCemeteryGate();
    ASSERT_NO_FATAL_FAILURE(walk("to_apothecary", "apothecary"));
    ASSERT_NO_FATAL_FAILURE(walk("shelf", "apothecary_shelf"));
    ASSERT_NO_FATAL_FAILURE(walk("back", "apothecary"));
    ASSERT_NO_FATAL_FAILURE(walk("to_square", "square"));
    ASSERT_NO_FATAL_FAILURE(walk("to_graveyard", "graveyard"));
    ASSERT_NO_FATAL_FAILURE(walk("to_square", "square"));
    ASSERT_NO_FATAL_FAILURE(walk("to_well", "well"));
    ASSERT_NO_FATAL_FAILURE(walk("to_square", "square"));

    // To the manor by the carriage at the well, which opens the manor once the village's minigames are
    // finished (set here as the story leaves them); the manor on foot; back to the village from the hall.
    StoryFixtures::solveVillage();
    ASSERT_NO_FATAL_FAILURE(walk("to_well", "well"));
    ASSERT_NO_FATAL_FAILURE(travel("carriage", "to_hall", "hall"));
    for (const char* room : {"cellar", "attic", "shore"})
    {
        ASSERT_NO_FATAL_FAILURE(walk(std::string("to_") + room, room));
        ASSERT_NO_FATAL_FAILURE(walk("to_hall", "hall"));
    }
    ASSERT_NO_FATAL_FAILURE(travel("to_carriage", "to_square", "square"));

    // The travel helper of the tests takes the same way back and forth.
    ASSERT_TRUE(travelByCarriage(*game, "manor"));
    EXPECT_EQ(shown(), "hall");
    ASSERT_TRUE(travelByCarriage(*game, "village"));
    EXPECT_EQ(shown(), "square");
    // A zone the map does not offer: the map is closed again, the player stays at the carriage.
    EXPECT_FALSE(travelByCarriage(*game, "nowhere"));
    game->step(2);
    EXPECT_EQ(game->state<FsmStates::Carriage>(), nullptr);
    EXPECT_TRUE(game->waitForLocation("well", 60));
}
}
