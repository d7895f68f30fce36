#pragma once

#include "game/screens/menu/MenuScreen.h"

#include <boost/statechart/custom_reaction.hpp>
#include <boost/statechart/event.hpp>

#include <string>

namespace Gui
{
class Button;
class EditBox;
}

namespace FsmStates
{
// Asks for the name of a new profile. "create" stays disabled while the name is empty or taken; the
// first profile of a fresh installation cannot be cancelled and leads to the main menu, any other one
// back to the profile list.
struct ProfilesCreateMenu : MenuScreen<ProfilesCreateMenu>
{
    struct EventGotoProfiles : sc::event<EventGotoProfiles> {};
    struct EventGotoMainMenu : sc::event<EventGotoMainMenu> {};

    typedef mpl::list<sc::custom_reaction<FsmEvents::RenderGame>, sc::custom_reaction<FsmEvents::Update>,
                      sc::custom_reaction<FsmEvents::MouseEvent>, sc::custom_reaction<FsmEvents::KeyboardEvent>,
                      sc::custom_reaction<FsmEvents::SetCursor>, sc::custom_reaction<EventGotoProfiles>,
                      sc::custom_reaction<EventGotoMainMenu>>
        reactions;

    explicit ProfilesCreateMenu(my_context context);
    ~ProfilesCreateMenu();
    void exit();

    using MenuScreen<ProfilesCreateMenu>::react;
    sc::result react(const EventGotoProfiles& event);
    sc::result react(const EventGotoMainMenu& event);

    void onCreate();
    void onCancel();
    void onNameChanged();

    bool isFirstProfile() const { return firstProfile; }

private:
    void readAlphabet();
    // The typed name without surrounding white space, as UTF-8.
    std::string candidateName() const;

    bool firstProfile;
    Gui::Button* createButton = nullptr;
    Gui::Button* cancelButton = nullptr;
    Gui::EditBox* nameEdit = nullptr;
    bool created = false;
};
}
