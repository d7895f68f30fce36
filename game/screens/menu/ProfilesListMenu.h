#pragma once

#include "game/screens/menu/MenuScreen.h"

#include <boost/statechart/custom_reaction.hpp>
#include <boost/statechart/event.hpp>

#include <string>

namespace Gui
{
class Label;
class Widget;
}

namespace FsmStates
{
// The player's profiles in five slots: the current one leads back to the main menu or to its deletion,
// another one is made current, an empty slot (or "create") leads to the create screen. Every change of
// the current profile rebuilds the list.
struct ProfilesListMenu : MenuScreen<ProfilesListMenu>
{
    struct EventGotoMainMenu : sc::event<EventGotoMainMenu> {};
    struct EventGotoCreateMenu : sc::event<EventGotoCreateMenu> {};
    struct EventGotoDeleteProfileConfirmation : sc::event<EventGotoDeleteProfileConfirmation> {};
    struct EventReset : sc::event<EventReset> {};

    typedef mpl::list<sc::custom_reaction<FsmEvents::RenderGame>, sc::custom_reaction<FsmEvents::Update>,
                      sc::custom_reaction<FsmEvents::MouseEvent>, sc::custom_reaction<FsmEvents::KeyboardEvent>,
                      sc::custom_reaction<FsmEvents::SetCursor>, sc::custom_reaction<EventGotoMainMenu>,
                      sc::custom_reaction<EventGotoCreateMenu>,
                      sc::custom_reaction<EventGotoDeleteProfileConfirmation>, sc::custom_reaction<EventReset>>
        reactions;

    static const unsigned int slotCount = 5;

    explicit ProfilesListMenu(my_context context);
    ~ProfilesListMenu();
    void exit();

    using MenuScreen<ProfilesListMenu>::react;
    sc::result react(const EventGotoMainMenu& event);
    sc::result react(const EventGotoCreateMenu& event);
    sc::result react(const EventGotoDeleteProfileConfirmation& event);
    sc::result react(const EventReset& event);

    // Writes the options, makes the profile current and rebuilds the list.
    void selectProfile(unsigned int index);
    void onNavigateUp();
    void onNavigateDown();
    void onDeleteProfile();
    void onCreateProfile();
    void onBackToMainMenu();

private:
    void setUpSlot(unsigned int slot);
    // The profile's name in its slot's label, cut with an ellipsis where it would run out of the slot.
    static void showName(Gui::Label& label, Gui::Widget& back, const Gui::Widget& ok, const std::string& name);

};
}
