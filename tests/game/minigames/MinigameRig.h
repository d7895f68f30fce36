#pragma once

#include "support/GameDriver.h"

#include "engine/core/Name.h"
#include "engine/core/NameHash.h"
#include "engine/scene/SceneObject2d.h"
#include "game/data/Inventory.h"
#include "game/data/Location.h"
#include "game/data/Object.h"
#include "game/screens/hud/Hud.h"
#include "game/screens/location/Location.h"
#include "game/screens/location/LocationModes.h"

#include <algorithm>
#include <functional>
#include <string>

// The fixture the tests of one minigame (`Top`, its top state) build on: a new game walked to the
// location the minigame opens from, the minigame entered there, and what its tests ask of it.
template <class Top>
class MinigameTest : public GameTest
{
protected:
    // A new game on a first profile walked to the location (GameDriver::newGame: `prepare` sets the
    // story's records before the walk); the test fails, saying where the way stopped, when it does not.
    Fsm& playInto(const std::string& location, const std::function<void()>& prepare = nullptr)
    {
        EXPECT_TRUE(game->newGame(location, prepare));
        return game->machine();
    }

    // Clicks the location's object of that name and waits for the minigame, then `settle` frames for its
    // entry's events; null when the location shows no such object or the minigame did not open.
    const Top* enterBy(const std::string& name, unsigned settle = 3)
    {
        return game->clickLocationObject(name) ? entered(settle) : nullptr;
    }
    // The same for a click at that point of the location.
    const Top* enterAt(int x, int y, unsigned settle = 3)
    {
        game->click(x, y);
        return entered(settle);
    }

    // Whether the location of that name shows.
    bool shows(const std::string& location) const
    {
        const FsmStates::Location* screen = game->state<FsmStates::Location>();
        return screen && screen->getCurrentLocation() && screen->getCurrentLocation()->name == location;
    }
    // Steps until the location of that name shows and takes clicks (books that open stay open), at most
    // 600 frames; false when it does not.
    bool runUntilShown(const std::string& location)
    {
        for (int frame = 0; frame < 600; ++frame)
        {
            if (shows(location) && game->state<FsmStates::LocationStates::Normal>())
                return true;
            game->step();
        }
        return false;
    }

    // The shown location's object of that name (its saved state: visible, interactive); null when no
    // location shows or it has no such object.
    const Gamecore::Object* locationObject(const std::string& name) const
    {
        const FsmStates::Location* screen = game->state<FsmStates::Location>();
        const Gamecore::Location* shown = screen ? screen->getCurrentLocation() : nullptr;
        return shown ? shown->findObject(nameHashString(name.c_str())) : nullptr;
    }

    const Top* top() const { return game->state<Top>(); }
    template <class State>
    const State* inner() const
    {
        return game->machine().template state_downcast<const State*>();
    }
    const FsmStates::HudStates::Visible* hud() const { return FsmStates::HudStates::Visible::live(); }

    // The minigame's scene object of that name; null when no minigame shows or its layout lacks it.
    const SceneObject2d* object(const std::string& name) const
    {
        return top() ? top()->findObject(Name<SceneNode>(name)) : nullptr;
    }
    bool visible(const std::string& name) const
    {
        const SceneObject2d* found = object(name);
        return found && found->isVisible();
    }

    // A click there, then the two frames that carry it out.
    void clickAndStep(int x, int y)
    {
        game->click(x, y);
        game->step(2);
    }
    // The carried object taken from the inventory strip, then the two frames that carry it out.
    void takeFromInventory(const char* name)
    {
        EXPECT_TRUE(game->takeFromInventory(item(name))) << name;
        game->step(2);
    }

    static Name<Gamecore::InventoryObject> item(const std::string& name)
    {
        return Name<Gamecore::InventoryObject>(name);
    }
    // How often the one-shot sound of that name played since the start.
    long count(const std::string& sound) const
    {
        return static_cast<long>(std::count(game->sounds().begin(), game->sounds().end(), sound));
    }

private:
    const Top* entered(unsigned settle)
    {
        if (!game->runUntil<Top>(60))
            return nullptr;
        game->step(settle);
        return top();
    }
};
