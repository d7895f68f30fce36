/*
 * Runs the create-profile screen. It consumes the `createFirstProfile` flag, wires the create,
 * cancel and edit-box reactions, and limits typing to the alphabet in the profiles config. Every
 * edit checks the trimmed name against the stored names and enables or disables "create". A click
 * on "create" adds, selects and saves the profile once, then posts the next screen.
 */
#include "game/screens/menu/ProfilesCreateMenu.h"

#include "engine/core/FileRead.h"
#include "engine/core/GetTextExt.h"
#include "engine/core/TextConvert.h"
#include "engine/core/TiXmlExt.h"
#include "engine/gui/Button.h"
#include "engine/gui/EditBox.h"
#include "engine/gui/WidgetState.h"
#include "game/fsm/states/ArgumentSlots.h"
#include "game/screens/menu/MainMenu.h"
#include "game/screens/menu/MenuGui.h"
#include "game/screens/menu/ProfilesListMenu.h"

#include <tinyxml.h>

#include <locale>

namespace sc = boost::statechart;

namespace
{
const char* const profilesCreateLayout = "/menu/profiles/profiles_create.gui";
const char* const profilesConfig = "/menu/profiles/profiles.cfg";
const char* const typingSound = "sound/sfx/sfx_typing";

// Strips white space, as the global locale defines it, from both ends. For example, "  Ann "
// becomes "Ann", and an all-space text becomes empty.
std::wstring trimmed(const std::wstring& text)
{
    const std::locale locale;
    std::wstring::size_type begin = 0;
    std::wstring::size_type end = text.size();
    while (begin < end && std::isspace(text[begin], locale))
        ++begin;
    while (end > begin && std::isspace(text[end - 1], locale))
        --end;
    return text.substr(begin, end - begin);
}
}

FsmStates::ProfilesCreateMenu::ProfilesCreateMenu(my_context context)
    : MenuScreen<ProfilesCreateMenu>(context), firstProfile(createFirstProfile)
{
    // The flag is copied and then cleared at once, so only this entry counts as the first profile.
    // Later entries see false unless the flag is set again.
    createFirstProfile = false;
    Fsm& machine = outermost_context();
    gui.reset(new MenuGui(*machine.window, profilesCreateLayout, profilesCreateLayout));
    gui->onClick("create", [this] { onCreate(); });
    gui->onClick("cancel", [this] { onCancel(); });
    auto changed = [this] { onNameChanged(); };
    gui->root().addWidgetCallback(Name<Gui::Widget>("edit"), new Gui::WidgetChangedReaction<decltype(changed)>(changed), true);

    createButton = gui->find<Gui::Button>("create");
    cancelButton = gui->find<Gui::Button>("cancel");
    nameEdit = gui->find<Gui::EditBox>("edit");
    // A missing widget posts a return to the profile list, but construction goes on. The null
    // checks below keep it from touching what is absent.
    if (!createButton || !cancelButton || !nameEdit)
        machine.postDeferredEvent(EventGotoProfiles());
    // An empty name cannot be created.
    if (createButton)
        createButton->setState(Gui::WidgetState::Disabled);
    if (nameEdit)
        gui->root().setFocus(nameEdit);
    if (firstProfile && cancelButton)
        cancelButton->setVisible(false);
    readAlphabet();
    playMenuSound(machine, menuOpenSound);
}

void FsmStates::ProfilesCreateMenu::readAlphabet()
{
    if (!nameEdit)
        return;
    // If the config is missing or unreadable, the edit box keeps the characters its layout allows.
    const std::unique_ptr<char[]> text = readFileText(profilesConfig);
    if (!text)
        return;
    try
    {
        TiXmlDocument document;
        if (!TiXmlExt::parse(document, text.get(), TIXML_ENCODING_UTF8))
            return;
        const TiXmlElement* root = document.RootElement();
        if (!root || root->ValueStr() != "profiles")
            return;
        const TiXmlElement* alphabet = TiXmlExt::childElement(root, "profile_alphabet");
        // The alphabet goes through catalogue expansion before it becomes the allowed set.
        if (const char* characters = alphabet->GetText())
            nameEdit->setAllowedCharacters(GetTextExt::instance().expandText(characters));
    }
    catch (const TiXmlExt::Exception&)
    {
        // The edit box keeps the characters its layout allows.
    }
}

FsmStates::ProfilesCreateMenu::~ProfilesCreateMenu() = default;

void FsmStates::ProfilesCreateMenu::exit()
{
    playMenuSound(outermost_context(), menuCloseSound);
}

sc::result FsmStates::ProfilesCreateMenu::react(const EventGotoProfiles&)
{
    return transit<ProfilesListMenu>();
}

sc::result FsmStates::ProfilesCreateMenu::react(const EventGotoMainMenu&)
{
    return transit<MainMenu>();
}

std::string FsmStates::ProfilesCreateMenu::candidateName() const
{
    return wideToUtf8(trimmed(nameEdit->getText()));
}

void FsmStates::ProfilesCreateMenu::onNameChanged()
{
    Fsm& machine = outermost_context();
    // The name as it would be stored: white space alone is no name.
    const std::string candidate = nameEdit ? candidateName() : std::string();
    // A name is acceptable when it is non-empty and differs from every stored name, and the loop
    // stops at the first match. For example, with "Ann" and "Bob" stored, typing " Bob " trims to
    // "Bob" and disables "create".
    bool acceptable = !candidate.empty();
    if (acceptable)
    {
        for (unsigned int i = 0; i < machine.profiles.profileCount() && acceptable; ++i)
            acceptable = machine.profiles.profileName(i) != candidate;
    }
    if (createButton)
    {
        if (!acceptable)
            createButton->setState(Gui::WidgetState::Disabled);
        else if (createButton->getState() == Gui::WidgetState::Disabled)
        {
            const Gui::GuiRoot& root = gui->root();
            const bool underPointer = createButton->hitTest(root.getLastPointerX(), root.getLastPointerY());
            createButton->setState(underPointer ? Gui::WidgetState::Hover : Gui::WidgetState::Normal);
        }
    }
    // The typing sound plays on every change, whether or not the name is acceptable.
    playMenuSound(machine, typingSound);
}

void FsmStates::ProfilesCreateMenu::onCreate()
{
    // A second click before the screen is left would add the name twice.
    if (!nameEdit || created || candidateName().empty())
        return;
    // `created` is set before anything is stored and is never cleared, so this screen adds at most
    // one profile.
    created = true;
    Fsm& machine = outermost_context();
    const int index = machine.profiles.addProfile(candidateName());
    // The options are written before the selection changes, in the same order as the list screen's
    // `selectProfile`.
    machine.saveOptions();
    machine.profiles.selectProfile(static_cast<unsigned int>(index));
    // A new profile is on the disk at once: a game lost before its first save keeps its player.
    machine.profiles.save();
    if (firstProfile)
        machine.postDeferredEvent(EventGotoMainMenu());
    else
        machine.postDeferredEvent(EventGotoProfiles());
}

void FsmStates::ProfilesCreateMenu::onCancel()
{
    outermost_context().postDeferredEvent(EventGotoProfiles());
}
