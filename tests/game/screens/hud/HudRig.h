#pragma once

#include "support/GameDriver.h"

#include "engine/gui/GuiRoot.h"
#include "engine/gui/Widget.h"
#include "game/data/GameData.h"
#include "game/data/Inventory.h"
#include "game/fsm/Fsm.h"
#include "game/screens/HudEvents.h"
#include "game/screens/hud/Hud.h"

#include <string>
#include <vector>

// The sample game without its splashes played into the square with its HUD shown, and what the HUD tests read off it.
class HudTest : public GameTest
{
protected:
    HudTest() { folders.push_back(MW_TEST_DATA_DIR "/game/hud/front"); }

    typedef Name<Gamecore::InventoryObject> ObjectName;

    // The sample's carried objects in the order the tests take them (oldest first).
    static std::vector<std::string> sampleObjects()
    {
        return {"crowbar", "candle", "lard", "grave_soil", "crow_feather", "bowl",
                "key", "lantern", "rope", "coin", "bone", "herb"};
    }

    // A new game in the square with its HUD visible.
    Fsm& playIntoSquare()
    {
        game->writeUserFile("profiles.dat", GameDriver::oneProfile());
        Fsm& machine = game->start();
        game->step();
        EXPECT_TRUE(game->startGame(false));
        EXPECT_TRUE(game->runUntil<FsmStates::HudStates::Visible>(60));
        game->step();
        return machine;
    }

    static FsmStates::HudStates::Visible& hud()
    {
        FsmStates::HudStates::Visible* visible = FsmStates::HudStates::Visible::live();
        if (!visible)
            throw std::logic_error("the HUD is not visible");
        return *visible;
    }

    // Takes the first `count` sample objects without effect, oldest first, and delivers the redraw.
    void take(unsigned count)
    {
        const std::vector<std::string> names = sampleObjects();
        for (unsigned i = 0; i < count; ++i)
            EXPECT_TRUE(game->machine().addInventoryObject(ObjectName(names[i]), false)) << names[i];
        game->step();
    }

    // The object each slot shows, "" for an empty slot.
    static std::vector<std::string> slotNames()
    {
        std::vector<std::string> names;
        for (unsigned k = 0; k < FsmStates::HudStates::Visible::slotCount; ++k)
        {
            const auto& contents = hud().slotContents(k);
            names.push_back(contents ? contents->str() : std::string());
        }
        return names;
    }

    static Gui::Widget& widget(const char* name)
    {
        Gui::Widget* found = hud().find(name);
        if (!found)
            throw std::logic_error(std::string("no widget ") + name);
        return *found;
    }

    static bool shown(const char* name) { return widget(name).isVisible(); }

    // The middle of a widget on the screen, as the last update placed it.
    static std::pair<int, int> middleOf(const char* name)
    {
        const Gui::Widget& found = widget(name);
        int x = 0;
        int y = 0;
        for (const Gui::Widget* at = &found; at; at = at->getParent())
        {
            x += at->getX();
            y += at->getY();
        }
        return {x + static_cast<int>(found.getWidth()) / 2, y + static_cast<int>(found.getHeight()) / 2};
    }
};
