/*
 * Tests for the profile screens, driven through the MenuScreens fixture: start builds a machine
 * from profile store text, clickOn presses a widget on a given state's GUI, and each test then
 * checks widget states, the machine's ProfileStore, the "profiles.dat" user file, whether settings
 * were written and which sounds played. Tests that loop over cases reset the GameDriver inside the
 * loop, so every case starts from a fresh game.
 */
#include "MenuFixture.h"

#include "engine/core/GetTextExt.h"
#include "game/screens/menu/DeleteProfile.h"
#include "game/screens/menu/MainMenu.h"
#include "game/screens/menu/ProfilesCreateMenu.h"
#include "game/screens/menu/ProfilesListMenu.h"

#include <algorithm>
#include <chrono>
#include <vector>

namespace
{
using FsmStates::DeleteProfile;
using FsmStates::MainMenu;
using FsmStates::ProfilesCreateMenu;
using FsmStates::ProfilesListMenu;

// Each "\b" typed removes one character from the focused edit box; the clearing loop below relies
// on this.
const char* const backspace = "\b";

// Names come in store index order, so comparing with a vector checks order as well as content; an
// empty store gives an empty vector.
std::vector<std::string> names(const ProfileStore& profiles)
{
    std::vector<std::string> result;
    for (unsigned int i = 0; i < profiles.profileCount(); ++i)
        result.push_back(profiles.profileName(i));
    return result;
}

// Gives the two most recent sounds, e.g. {a, b, c} gives {b, c}; a shorter list is returned whole,
// so end() - 2 never steps before begin().
std::vector<std::string> lastTwo(const std::vector<std::string>& sounds)
{
    return sounds.size() < 2 ? sounds : std::vector<std::string>(sounds.end() - 2, sounds.end());
}
}

TEST_F(MenuScreens, CreateIsEnabledOnlyForATrimmedNameNoProfileHasAndTheNewProfileIsOnTheDiskAtOnce)
{
    Fsm& machine = start(store({"Ann"}));
    clickOn<MainMenu>("profiles");
    clickOn<ProfilesListMenu>("create");
    ASSERT_NE(game->state<ProfilesCreateMenu>(), nullptr);
    EXPECT_FALSE(game->state<ProfilesCreateMenu>()->isFirstProfile());
    // The pointer rests away from the create button, so an enabled button reads Normal unless a
    // case moves onto it.
    game->moveMouse(5, 5);

    struct Case
    {
        const char* typed;
        bool overCreate;
        Gui::WidgetState state;
    };
    // "Ann" matches a stored name and stays disabled; "ann" is enabled, so the match is
    // case-sensitive; "  " trims to nothing; " Bob " trims to "Bob"; " Cid " stays in the box for
    // the create click after the loop.
    const Case cases[] = {
        {"Ann", false, Gui::WidgetState::Disabled},
        {"ann", false, Gui::WidgetState::Normal},
        {"Bob", true, Gui::WidgetState::Hover},
        {"  ", false, Gui::WidgetState::Disabled},
        {" Bob ", true, Gui::WidgetState::Hover},
        {" Cid ", false, Gui::WidgetState::Normal},
    };
    for (const Case& c : cases)
    {
        // The box is emptied before each case so typed text never carries over, and an empty box
        // must leave create disabled.
        while (!editBox<ProfilesCreateMenu>("edit")->getText().empty())
            game->typeText(backspace);
        EXPECT_EQ(button<ProfilesCreateMenu>("create")->getState(), Gui::WidgetState::Disabled) << "empty";
        if (c.overCreate)
            game->moveOnto(gui<ProfilesCreateMenu>(), "create");
        else
            game->moveMouse(5, 5);
        game->typeText(c.typed);
        EXPECT_EQ(button<ProfilesCreateMenu>("create")->getState(), c.state) << '"' << c.typed << '"';
    }

    clickOn<ProfilesCreateMenu>("create");
    ASSERT_NE(game->state<ProfilesListMenu>(), nullptr);
    // " Cid " was stored trimmed, after the existing profile.
    EXPECT_EQ(names(machine.profiles), (std::vector<std::string>{"Ann", "Cid"}));
    // The new profile becomes the current one.
    EXPECT_EQ(machine.profiles.currentProfileIndex(), 1u);
    EXPECT_NE(game->readUserFile("profiles.dat").find("<profile name=\"Cid\""), std::string::npos)
        << "written before any game is saved";
}

TEST_F(MenuScreens, TheAlphabetComesFromTheProfilesConfigurationOrStaysTheEditBoxOwn)
{
    std::wstring own;
    struct Case
    {
        const char* folder;
        bool sampleAlphabet;
    };
    // With no extra folder the sample configuration supplies an alphabet; a configuration without
    // one, or one that cannot be parsed, leaves the edit box with its own set, which the test
    // takes from GetTextExt's collected characters.
    const Case cases[] = {{nullptr, true}, {"cfg_no_alphabet", false}, {"cfg_unparsable", false}};
    // folders is restored before each mount, so every case mounts onto the same starting folders.
    const std::vector<std::string> sample = folders;
    for (const Case& c : cases)
    {
        folders = sample;
        if (c.folder)
            mount({c.folder});
        else
            mount({});
        start("");
        own.clear();
        GetTextExt::instance().collectCharacters(own);
        const Gui::EditBox* edit = editBox<ProfilesCreateMenu>("edit");
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->getAllowedCharacters(),
                  c.sampleAlphabet ? L"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ 0123456789" : own)
            << (c.folder ? c.folder : "sample");
        ASSERT_NE(own.find(L':'), std::wstring::npos) << "the catalogue has a colon";
        // The colon is outside the sample alphabet, so it is dropped there but kept with the edit
        // box's own set.
        game->typeText("a:");
        EXPECT_EQ(edit->getText(), c.sampleAlphabet ? L"a" : L"a:") << (c.folder ? c.folder : "sample");
    }
}

TEST_F(MenuScreens, TheListShowsTheProfilesInTheirSlotsAndEmptySlotsLeadToCreation)
{
    struct Case
    {
        std::vector<const char*> profiles;
        unsigned current;
    };
    // One profile with slot 0 current, and a full list of five with "Cid" at index 2 current.
    const Case cases[] = {{{"Ann"}, 0}, {{"Ann", "Bob", "Cid", "Dee", "Eve"}, 2}};
    for (const Case& c : cases)
    {
        // The previous driver is destroyed before the next one is built, so two drivers never
        // exist together.
        game.reset();
        game.reset(new GameDriver(folders));
        // The store text is built by hand: the current attribute names the current profile, and
        // each profile tag fills the next slot.
        std::string text = "<profiles current=\"" + std::string(c.profiles[c.current]) + "\">";
        for (const char* name : c.profiles)
            text += "<profile name=\"" + std::string(name) + "\"/>";
        Fsm& machine = start(text + "</profiles>");
        clickOn<MainMenu>("profiles");
        ASSERT_NE(game->state<ProfilesListMenu>(), nullptr);
        const unsigned n = static_cast<unsigned>(c.profiles.size());
        const std::string what = std::to_string(n) + " profiles";

        // Create is disabled exactly when all five slots are used.
        EXPECT_EQ(button<ProfilesListMenu>("create")->getState() == Gui::WidgetState::Disabled, n == 5) << what;
        // A used slot shows its name label, an unused slot its empty label; only the current slot
        // shows the selector, ok and delete widgets and has its back button disabled.
        for (unsigned i = 0; i < ProfilesListMenu::slotCount; ++i)
        {
            const std::string slot = std::to_string(i);
            const bool used = i < n;
            const bool current = i == c.current;
            EXPECT_EQ(any<ProfilesListMenu>("empty_label" + slot)->isVisible(), !used) << what << ", slot " << i;
            EXPECT_EQ(any<ProfilesListMenu>("item_label" + slot)->isVisible(), used) << what << ", slot " << i;
            EXPECT_EQ(any<ProfilesListMenu>("item_selector" + slot)->isVisible(), current) << what << ", slot " << i;
            EXPECT_EQ(any<ProfilesListMenu>("item_ok" + slot)->isVisible(), current) << what << ", slot " << i;
            EXPECT_EQ(any<ProfilesListMenu>("item_del" + slot)->isVisible(), current) << what << ", slot " << i;
            EXPECT_EQ(button<ProfilesListMenu>("item_back" + slot)->getState() == Gui::WidgetState::Disabled, current)
                << what << ", slot " << i;
            if (used)
            {
                EXPECT_EQ(label<ProfilesListMenu>("item_label" + slot)->getText(), c.profiles[i]) << what;
            }
        }
        // With one profile, deletion is refused and slot 3 is empty, so its back button opens the
        // create screen; with five, clicking slot 4 makes "Eve" current, writes settings and
        // rebuilds the list, heard as close then open.
        if (n == 1)
        {
            EXPECT_EQ(button<ProfilesListMenu>("item_del0")->getState(), Gui::WidgetState::Disabled);
            clickOn<ProfilesListMenu>("delete_shortcut");
            EXPECT_NE(game->state<ProfilesListMenu>(), nullptr) << "the last profile is never offered for deletion";
            clickOn<ProfilesListMenu>("item_back3");
            EXPECT_NE(game->state<ProfilesCreateMenu>(), nullptr) << "an empty slot opens the create screen";
        }
        else
        {
            forgetSettings();
            clickOn<ProfilesListMenu>("item_back4");
            EXPECT_EQ(machine.profiles.currentProfileIndex(), 4u);
            EXPECT_TRUE(settingsWritten());
            EXPECT_EQ(button<ProfilesListMenu>("item_back4")->getState(), Gui::WidgetState::Disabled) << "rebuilt";
            EXPECT_EQ(lastTwo(game->sounds()), (std::vector<std::string>{closeSound, openSound}));
        }
    }
}

TEST_F(MenuScreens, NavigatingSelectsTheNeighbourWithinTheList)
{
    struct Case
    {
        unsigned current;
        const char* button;
        unsigned expected;
    };
    // Up from the first and down from the last of three profiles stay put; from the middle each
    // moves one step.
    const Case cases[] = {{0, "navigate_up", 0}, {2, "navigate_down", 2}, {1, "navigate_up", 0}, {1, "navigate_down", 2}};
    for (const Case& c : cases)
    {
        game.reset();
        game.reset(new GameDriver(folders));
        Fsm& machine = start(store({"Ann", "Bob", "Cid"}, c.current));
        clickOn<MainMenu>("profiles");
        const ProfilesListMenu* before = game->state<ProfilesListMenu>();
        ASSERT_NE(before, nullptr);
        forgetSettings();
        // The count taken before the click lets the check below ignore sounds played earlier.
        const std::size_t sounds = game->sounds().size();
        clickOn<ProfilesListMenu>(c.button);
        const std::string what = std::string(c.button) + " from " + std::to_string(c.current);
        EXPECT_EQ(machine.profiles.currentProfileIndex(), c.expected) << what;
        const bool moved = c.expected != c.current;
        EXPECT_EQ(settingsWritten(), moved) << what;
        const std::vector<std::string> rebuilt{closeSound, openSound};
        // Close then open is heard only when the selection moved and the list was rebuilt.
        EXPECT_EQ(game->sounds().size() > sounds && lastTwo(game->sounds()) == rebuilt, moved) << what << ": the list is rebuilt";
        EXPECT_EQ(button<ProfilesListMenu>("item_back" + std::to_string(c.expected))->getState(), Gui::WidgetState::Disabled)
            << what;
    }
}

TEST_F(MenuScreens, DeletingAsksFirstAndTheNextProfileBecomesCurrent)
{
    struct Case
    {
        unsigned current;
        const char* answer;
        std::vector<std::string> left;
        std::string nowCurrent;
    };
    // Deleting "Bob" makes the next one, "Cid", current; deleting the last, "Cid", falls back to
    // "Bob"; answering "no" keeps all three with "Bob" current.
    const Case cases[] = {{1, "yes", {"Ann", "Cid"}, "Cid"},
                          {2, "yes", {"Ann", "Bob"}, "Bob"},
                          {1, "no", {"Ann", "Bob", "Cid"}, "Bob"}};
    for (const Case& c : cases)
    {
        game.reset();
        game.reset(new GameDriver(folders));
        Fsm& machine = start(store({"Ann", "Bob", "Cid"}, c.current));
        clickOn<MainMenu>("profiles");
        clickOn<ProfilesListMenu>("delete_shortcut");
        ASSERT_NE(game->state<DeleteProfile>(), nullptr);
        EXPECT_EQ(game->sounds().back(), openSound);
        clickOn<DeleteProfile>(c.answer);
        ASSERT_NE(game->state<ProfilesListMenu>(), nullptr) << c.answer;
        EXPECT_EQ(names(machine.profiles), c.left) << c.answer;
        EXPECT_EQ(machine.profiles.profileName(machine.profiles.currentProfileIndex()), c.nowCurrent) << c.answer;
        const std::string onDisk = game->readUserFile("profiles.dat");
        // Every name is checked on disk right after the answer: only the ones left may be written.
        for (const char* name : {"Ann", "Bob", "Cid"})
        {
            const bool kept = std::find(c.left.begin(), c.left.end(), name) != c.left.end();
            EXPECT_EQ(onDisk.find("<profile name=\"" + std::string(name) + "\"") != std::string::npos, kept)
                << c.answer << ": " << name << " on the disk at once";
        }
        EXPECT_EQ(lastTwo(game->sounds()), (std::vector<std::string>{closeSound, openSound})) << c.answer;
    }
}

TEST_F(MenuScreens, ASlotTheLayoutDoesNotCompleteIsLeftAsTheLayoutHasIt)
{
    // In this layout "item_ok1" is no button, so slot 1 keeps its layout text and its empty label,
    // while slot 0 is filled as usual.
    mount({"ok_not_button"});
    start(store({"Ann", "Bob"}));
    clickOn<MainMenu>("profiles");
    ASSERT_NE(game->state<ProfilesListMenu>(), nullptr);
    EXPECT_EQ(label<ProfilesListMenu>("item_label0")->getText(), "Ann");
    EXPECT_FALSE(any<ProfilesListMenu>("empty_label0")->isVisible());
    EXPECT_EQ(label<ProfilesListMenu>("item_label1")->getText(), "layout text") << "\"item_ok1\" is no button";
    EXPECT_TRUE(any<ProfilesListMenu>("empty_label1")->isVisible());
    EXPECT_TRUE(any<ProfilesListMenu>("item_ok1")->isVisible());
}

// A name longer than its slot (a store may hold any length) is cut with an ellipsis where the slot's
// buttons begin; a name that fits is shown whole.
TEST_F(MenuScreens, ALongProfileNameIsCutToItsSlotWithAnEllipsis)
{
    const std::string longName(120, 'W');
    start(store({"Ann", longName.c_str()}, 1));
    clickOn<MainMenu>("profiles");
    ASSERT_NE(game->state<ProfilesListMenu>(), nullptr);
    // One more frame runs before the labels are measured.
    game->step();
    EXPECT_EQ(label<ProfilesListMenu>("item_label0")->getText(), "Ann");
    for (const char* slot : {"0", "1"})
    {
        Gui::Label* name = label<ProfilesListMenu>(std::string("item_label") + slot);
        const Gui::Widget* ok = any<ProfilesListMenu>(std::string("item_ok") + slot);
        // The shown name must end at or before the left edge of its slot's ok widget.
        EXPECT_LE(name->getX() + name->getContentWidth(), ok->getX()) << "slot " << slot;
    }
    const std::wstring shown = label<ProfilesListMenu>("item_label1")->getWideText();
    ASSERT_GT(shown.size(), 4u);
    // Either the single ellipsis character U+2026 or three dots counts as the cut mark.
    EXPECT_TRUE(shown.back() == 0x2026 || shown.compare(shown.size() - 3, 3, L"...") == 0);
    // The first character that is not 'W' lies beyond index 5, so at least six letters of the name
    // are kept.
    EXPECT_GT(shown.find_first_not_of(L'W'), 5u) << "as much of the name as fits";
}

// Cutting a name measures a few of its starts, not one per letter dropped: a store's name of 20,000 letters
// once held the list for most of a minute.
TEST_F(MenuScreens, ANameOfAnyLengthIsCutAtOnce)
{
    const std::string longName(20000, 'W');
    start(store({"Ann", longName.c_str()}, 1));
    ASSERT_NE(game->state<MainMenu>(), nullptr);
    // The timing spans building the list screen and returning to the main menu, and both cut the
    // long name.
    const auto before = std::chrono::steady_clock::now();
    clickOn<MainMenu>("profiles");
    ASSERT_NE(game->state<ProfilesListMenu>(), nullptr);
    clickOn<ProfilesListMenu>("exit");
    ASSERT_NE(game->state<MainMenu>(), nullptr);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - before).count();
    EXPECT_LT(seconds, 5.0) << "both screens built and cut the name";
    // The main menu's current profile label is cut too: shorter than 100 characters but more than
    // a bare ellipsis.
    const std::wstring shown = label<MainMenu>("current_profile")->getWideText();
    EXPECT_LT(shown.size(), 100u);
    EXPECT_GT(shown.size(), 4u);
}
