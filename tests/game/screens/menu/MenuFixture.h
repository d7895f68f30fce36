#pragma once

#include "support/GameDriver.h"

#include "engine/gui/Button.h"
#include "engine/gui/EditBox.h"
#include "engine/gui/GuiRoot.h"
#include "engine/gui/Label.h"
#include "engine/gui/Widget.h"
#include "game/screens/menu/MenuGui.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <initializer_list>
#include <stdexcept>
#include <string>

// The sample game without its splashes, started on the menus with a player store of the test's choice;
// a test may mount folders of tests/data/game/menu in front of the sample.
class MenuScreens : public GameTest
{
protected:
    MenuScreens() { folders.push_back(MW_TEST_DATA_DIR "/game/toplevel/front"); }

    // Mounts the folders of tests/data/game/menu in front; before the start.
    void mount(std::initializer_list<const char*> names)
    {
        for (const char* name : names)
            folders.push_back(std::string(MW_TEST_DATA_DIR "/game/menu/") + name);
        game.reset();
        game.reset(new GameDriver(folders));
    }

    // The game started on the store ("" for none) and run until its first menu screen has been
    // updated once, so that its widgets have their sizes.
    Fsm& start(const std::string& store)
    {
        if (!store.empty())
            game->writeUserFile("profiles.dat", store);
        Fsm& machine = game->start();
        game->step(2);
        return machine;
    }

    // A store of these profiles, the one at `current` current; `inside` goes into the current profile.
    static std::string store(std::initializer_list<const char*> names, unsigned current = 0,
                             const std::string& inside = std::string())
    {
        std::string text = "<profiles current=\"" + std::string(names.begin()[current]) + "\">";
        for (const char* name : names)
            text += "<profile name=\"" + std::string(name) + "\">" + (name == names.begin()[current] ? inside : "") + "</profile>";
        return text + "</profiles>";
    }

    // The GUI of the active screen S; throws when S is not active.
    template <class S>
    Gui::GuiRoot& gui() const
    {
        const S* screen = game->state<S>();
        if (!screen)
            throw std::logic_error("the screen is not shown");
        return screen->getGui().root();
    }

    // The widget of the active screen S by name (any instance), null when missing or of another kind.
    template <class S, class W = Gui::Widget>
    W* any(const std::string& name) const
    {
        return dynamic_cast<W*>(gui<S>().getRootWidget().findWidget(Name<Gui::Widget>(name).withInstance(-1), false));
    }
    template <class S>
    Gui::Button* button(const std::string& name) const { return any<S, Gui::Button>(name); }
    template <class S>
    Gui::Label* label(const std::string& name) const { return any<S, Gui::Label>(name); }
    template <class S>
    Gui::EditBox* editBox(const std::string& name) const { return any<S, Gui::EditBox>(name); }

    // Clicks the widget of the active screen S, then runs the frame that delivers what the click posted.
    template <class S>
    void clickOn(const std::string& name, unsigned frames = 2)
    {
        game->clickOn(gui<S>(), name);
        game->step(frames);
    }

    // Removes the settings file, so that a test sees whether the options were written again.
    void forgetSettings() const { std::remove((game->userDataFolder() + "/Mirewick Derezud/settings.dat").c_str()); }
    bool settingsWritten() const { return !game->readUserFile("settings.dat").empty(); }

    static constexpr const char* openSound = "sound/sfx/sfx_m_open";
    static constexpr const char* closeSound = "sound/sfx/sfx_m_close";
};
