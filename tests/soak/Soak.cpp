#include "soak/Soak.h"

#include "support/GameDriver.h"

#include "engine/core/FileRead.h"
#include "engine/core/QuitRequested.h"
#include "engine/gui/Button.h"
#include "engine/gui/GuiRoot.h"
#include "engine/gui/Widget.h"
#include "engine/scene/SceneObject2d.h"
#include "game/data/GameData.h"
#include "game/data/Hob.h"
#include "game/data/Inventory.h"
#include "game/data/Location.h"
#include "game/data/Object.h"
#include "game/screens/book/PlantBookOpen.h"
#include "game/screens/book/SpellBookOpen.h"
#include "game/minigames/puzzles/frame/MinigameFrame.h"
#include "game/screens/dialog/Carriage.h"
#include "game/screens/dialog/DialogOpen.h"
#include "game/screens/hob/Hob.h"
#include "game/screens/hud/Hud.h"
#include "game/screens/location/Location.h"
#include "game/screens/location/LocationModes.h"
#include "game/screens/location/RevealSpirits.h"
#include "game/scripting/LuaFsm.h"
#include "game/scripting/LuaFsmInst.h"
#include "game/screens/menu/MenuGui.h"
#include "game/screens/menu/DeleteProfile.h"
#include "game/screens/menu/MainMenu.h"
#include "game/screens/menu/OptionsMenu.h"
#include "game/screens/menu/PlayAgain.h"
#include "game/screens/menu/ProfilesCreateMenu.h"
#include "game/screens/menu/ProfilesListMenu.h"
#include "game/screens/pausemenu/PauseMenu.h"
#include "game/scripting/ScriptApi.h"
#include "game/scripting/ScriptTargets.h"

#include <lua.hpp>
#include <tinyxml.h>

#include <cxxabi.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <ostream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <typeinfo>

namespace
{
const int windowWidth = 1024;
const int windowHeight = 768;
// The spacing of the points at which the location's objects are looked for.
const int objectGrid = 16;

// Virtual-key codes of the keys the game reads.
const unsigned keyBackspace = 8;
const unsigned keyTab = 9;
const unsigned keyEnter = 13;
const unsigned keyEscape = 27;
const unsigned keySpace = 32;
// F1 skips the activity on show, F2 fills the hint bottle, F4 and the key left of 1 are kept from the
// states.
const unsigned keySkipActivity = 112;
const unsigned cheatKeys[] = {keySkipActivity, 113, 115, 192};
const unsigned otherKeys[] = {keyBackspace, keyTab, 16, 17, 18, 33, 34, 35, 36, 37, 38, 39, 40, 45, 46, 114, 116, 123};

// A state's class name without the game's state namespace.
std::string stateName(const std::type_info& type)
{
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    const std::string prefix = "FsmStates::";
    if (name.compare(0, prefix.size(), prefix) == 0)
        name.erase(0, prefix.size());
    return name;
}

// The overlays over a screen and the modes inside one: leaving them does not leave the screen.
bool isOverlayOrMode(const std::string& name)
{
    static const char* const inner[] = {"HudStates::", "BookStates::", "DialogStates::", "PauseMenuStates::",
                                        "LocationStates::", "TooltipStates::"};
    static const char* const regions[] = {"Hud", "Book", "Dialog", "PauseMenu", "Tooltip"};
    for (const char* prefix : inner)
        if (name.compare(0, std::char_traits<char>::length(prefix), prefix) == 0)
            return true;
    return std::find(std::begin(regions), std::end(regions), name) != std::end(regions);
}

// A widget or object that is a way out of where the player stands.
bool isExit(const std::string& name)
{
    static const char* const words[] = {"exit", "back", "close", "cancel", "ok", "no", "menu", "resume", "return",
                                        "continue", "skip", "quit", "done", "leave", "yes", "to_"};
    std::string lower = name;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const char* word : words)
    {
        const std::size_t at = lower.find(word);
        if (at == std::string::npos)
            continue;
        // Whole words of a name like "button_ok" only, so that "note" is no "no".
        const std::size_t end = at + std::char_traits<char>::length(word);
        const bool startsWord = at == 0 || !std::isalpha(static_cast<unsigned char>(lower[at - 1]));
        const bool endsWord = end >= lower.size() || !std::isalpha(static_cast<unsigned char>(lower[end])) ||
                              lower.compare(at, 3, "to_") == 0;
        if (startsWord && endsWord)
            return true;
    }
    return false;
}

// The exits, and the main menu's buttons that leave the saved game behind: a new game, another
// profile.
bool isSeldomChosen(const std::string& name)
{
    return name.find("exit") != std::string::npos || name.find("quit") != std::string::npos || name == "start" ||
           name == "profiles";
}

// The ways on through the story: the signs, the main menu's continue, a dialog's yes, a skip.
bool isWayOn(const std::string& name)
{
    static const char* const words[] = {"to_", "continue", "yes", "skip"};
    for (const char* word : words)
        if (name.find(word) != std::string::npos)
            return true;
    return false;
}

void addWidgets(const Gui::Widget& widget, int left, int top, std::vector<Soak::Target>& targets)
{
    if (!widget.isVisible())
        return;
    const int x = left + widget.getX();
    const int y = top + widget.getY();
    if (widget.isEnabled() && widget.getWidth() > 0 && widget.getHeight() > 0)
    {
        const std::string name = widget.getName() ? widget.getName()->str() : std::string();
        targets.push_back(Soak::Target{x, y, static_cast<int>(widget.getWidth()), static_cast<int>(widget.getHeight()),
                                       name, isExit(name), false, std::string(), std::string()});
    }
    for (const Gui::Widget* child : widget.getChildren())
        addWidgets(*child, x, y, targets);
}

template <class S, class Root>
void addGui(const GameDriver& game, std::vector<Soak::Target>& targets, Root root)
{
    if (const S* screen = game.state<S>())
        addWidgets(root(*screen).getRootWidget(), 0, 0, targets);
}

// The answer of a query of the script API that takes no argument: true only for a boolean true.
bool askQuery(lua_State* lua, ScriptFunction query)
{
    lua_settop(lua, 0);
    const int results = query(lua);
    const bool answer = results > 0 && lua_isboolean(lua, -1) && lua_toboolean(lua, -1);
    lua_settop(lua, 0);
    return answer;
}

// The minigame on show: the top state of every minigame is a minigame frame.
const FsmStates::MinigameFrame* minigameOn(const GameDriver& game)
{
    const Fsm& machine = game.machine();
    for (Fsm::state_iterator leaf = machine.state_begin(); leaf != machine.state_end(); ++leaf)
        for (const Fsm::state_base_type* state = &*leaf; state; state = state->outer_state_ptr())
            if (const auto* minigame = dynamic_cast<const FsmStates::MinigameFrame*>(state))
                return minigame;
    return nullptr;
}

// The words of a name, lower case, split at anything but letters: "mg_Red_string" gives "mg", "red",
// "string".
std::vector<std::string> nameWords(const std::string& name)
{
    std::vector<std::string> words(1);
    for (const char c : name)
    {
        if (std::isalpha(static_cast<unsigned char>(c)))
            words.back() += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        else if (!words.back().empty())
            words.emplace_back();
    }
    if (words.back().empty())
        words.pop_back();
    return words;
}

// The window position of a widget's middle, through its parents.
std::pair<int, int> widgetMiddle(const Gui::Widget& widget)
{
    int x = static_cast<int>(widget.getWidth()) / 2;
    int y = static_cast<int>(widget.getHeight()) / 2;
    for (const Gui::Widget* at = &widget; at; at = at->getParent())
    {
        x += at->getX();
        y += at->getY();
    }
    return {x, y};
}

// The buttons that show and take input, in the layout's order.
void addButtons(const Gui::Widget& widget, std::vector<const Gui::Widget*>& buttons)
{
    if (!widget.isVisible())
        return;
    if (widget.isEnabled() && dynamic_cast<const Gui::Button*>(&widget) && widget.getWidth() > 0 &&
        widget.getHeight() > 0)
        buttons.push_back(&widget);
    for (const Gui::Widget* child : widget.getChildren())
        addButtons(*child, buttons);
}

std::string megabytes(std::size_t bytes)
{
    std::ostringstream text;
    text << std::fixed << std::setprecision(1) << static_cast<double>(bytes) / (1024.0 * 1024.0) << " MB";
    return text.str();
}
}

Soak::Soak(GameDriver& game, const Options& options)
    : game(game), options(options), random(options.seed), queryState(luaL_newstate(), lua_close)
{
    report.seed = options.seed;
    report.floorMemory = options.floorMemory;
    // Each minigame's queries as the script API registers them: one "wasMinigameEntered<Name>" and one
    // "isMinigameFinished<Name>" per minigame.
    const std::string enteredPrefix = "wasMinigameEntered";
    const std::string finishedPrefix = "isMinigameFinished";
    const ScriptApiEntry* const entries = scriptApiEntries();
    const ScriptApiEntry* const end = entries + scriptApiEntryCount();
    for (const ScriptApiEntry* entry = entries; entry != end; ++entry)
    {
        const std::string full = entry->name;
        if (!entry->function || full.compare(0, enteredPrefix.size(), enteredPrefix) != 0)
            continue;
        const std::string name = full.substr(enteredPrefix.size());
        const ScriptApiEntry* finished = std::find_if(entries, end, [&](const ScriptApiEntry& other) {
            return other.function && finishedPrefix + name == other.name;
        });
        if (finished == end)
            continue;
        minigameQueries.push_back(MinigameQueries{name, entry->function, finished->function});
        report.minigames.push_back(name);
    }
    for (const ScriptApiEntry* entry = entries; entry != end; ++entry)
        if (entry->function && finishedPrefix + "RevealSpirits" == entry->name)
            revealSpiritsQuery = entry->function;
}

Soak::~Soak() = default;

std::vector<std::string> Soak::activeStates(const GameDriver& game)
{
    typedef Fsm::state_base_type State;
    std::vector<std::string> names;
    std::set<const State*> seen;
    const Fsm& machine = game.machine();
    for (Fsm::state_iterator leaf = machine.state_begin(); leaf != machine.state_end(); ++leaf)
        for (const State* state = &*leaf; state && seen.insert(state).second; state = state->outer_state_ptr())
            names.push_back(stateName(typeid(*state)));
    return names;
}

std::string Soak::screenOf(const GameDriver& game)
{
    std::vector<std::string> names = activeStates(game);
    names.erase(std::remove_if(names.begin(), names.end(), isOverlayOrMode), names.end());
    std::sort(names.begin(), names.end());
    std::string screen;
    for (const std::string& name : names)
        screen += (screen.empty() ? "" : " ") + name;
    if (const FsmStates::Location* location = game.state<FsmStates::Location>())
        if (location->getCurrentLocation())
            screen += " @" + location->getCurrentLocation()->name;
    return screen;
}

std::size_t Soak::residentMemory()
{
    std::ifstream statm("/proc/self/statm");
    std::size_t size = 0;
    std::size_t resident = 0;
    statm >> size >> resident;
    return resident * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

bool Soak::storeLoads(const std::string& path)
{
    TiXmlDocument document;
    if (!document.LoadFile(path.c_str()))
        return false;
    const TiXmlElement* root = document.RootElement();
    return root && std::string(root->Value()) == "profiles";
}

std::vector<Soak::Target> Soak::targets(const GameDriver& game)
{
    using namespace FsmStates;
    std::vector<Target> found;
    addGui<MainMenu>(game, found, [](const MainMenu& s) -> Gui::GuiRoot& { return s.getGui().root(); });
    addGui<OptionsMenu>(game, found, [](const OptionsMenu& s) -> Gui::GuiRoot& { return s.getGui().root(); });
    addGui<ProfilesListMenu>(game, found, [](const ProfilesListMenu& s) -> Gui::GuiRoot& { return s.getGui().root(); });
    addGui<ProfilesCreateMenu>(game, found,
                               [](const ProfilesCreateMenu& s) -> Gui::GuiRoot& { return s.getGui().root(); });
    addGui<DeleteProfile>(game, found, [](const DeleteProfile& s) -> Gui::GuiRoot& { return s.getGui().root(); });
    addGui<PlayAgain>(game, found, [](const PlayAgain& s) -> Gui::GuiRoot& { return s.getGui().root(); });
    addGui<PauseMenuStates::Open>(game, found,
                                  [](const PauseMenuStates::Open& s) -> Gui::GuiRoot& { return s.getGui().root(); });
    addGui<DialogStates::Open>(game, found, [](const DialogStates::Open& s) -> Gui::GuiRoot& { return s.getGui(); });
    addGui<BookStates::SpellBookOpen>(
        game, found, [](const BookStates::SpellBookOpen& s) -> Gui::GuiRoot& { return s.getControls().root(); });
    addGui<BookStates::PlantBookOpen>(
        game, found, [](const BookStates::PlantBookOpen& s) -> Gui::GuiRoot& { return s.getControls().root(); });
    addGui<HudStates::Visible>(game, found, [](const HudStates::Visible& s) -> Gui::GuiRoot& { return s.getGui(); });
    addGui<Carriage>(game, found, [](const Carriage& s) -> Gui::GuiRoot& { return s.getGui(); });

    // The hidden pieces of the round on show, one cell of the grid per point where one is found.
    if (const Hob* screen = game.state<Hob>())
        if (const Gamecore::Hob* round = screen->getHob())
            for (int y = objectGrid / 2; y < windowHeight; y += objectGrid)
                for (int x = objectGrid / 2; x < windowWidth; x += objectGrid)
                    if (const boost::optional<Gamecore::Hob::PartLocation> at =
                            round->findPart(static_cast<float>(x), static_cast<float>(y)))
                    {
                        const Gamecore::HobGroup::PartList& parts = round->groups.at(at->slot).parts;
                        if (at->index >= parts.size())
                            continue;
                        const Gamecore::HobGroup::Part& part = *std::next(parts.begin(), at->index);
                        found.push_back(Target{x - objectGrid / 2, y - objectGrid / 2, objectGrid, objectGrid,
                                               part.name, false, true,
                                               part.inventoryUse ? part.inventoryUse->object.str() : std::string(),
                                               std::string()});
                    }

    // The minigame's objects, one cell of the grid per point where one takes the pointer.
    if (const MinigameFrame* minigame = minigameOn(game))
        for (int y = objectGrid / 2; y < windowHeight; y += objectGrid)
            for (int x = objectGrid / 2; x < windowWidth; x += objectGrid)
                if (const SceneObject2d* picked = minigame->pick(x, y))
                {
                    const std::string name = picked->getNameText();
                    found.push_back(Target{x - objectGrid / 2, y - objectGrid / 2, objectGrid, objectGrid, name,
                                           isExit(name), true, std::string(), std::string()});
                }

    // The location's objects, one cell of the grid per point where an object is in front.
    if (const Location* location = game.state<Location>())
    {
        std::vector<Gamecore::Object*> under;
        for (int y = objectGrid / 2; y < windowHeight; y += objectGrid)
            for (int x = objectGrid / 2; x < windowWidth; x += objectGrid)
            {
                under.clear();
                location->collectObjectsAt(under, static_cast<float>(x), static_cast<float>(y));
                if (const Gamecore::Object* front = Location::frontmostObject(under))
                {
                    const std::string& full = front->fullName;
                    const std::string name = full.substr(full.rfind('.') + 1);
                    found.push_back(Target{x - objectGrid / 2, y - objectGrid / 2, objectGrid, objectGrid, name,
                                           isExit(name), true, std::string(),
                                           front->script && front->script->fsm ? front->script->fsm->name
                                                                               : std::string()});
                }
            }
    }
    return found;
}

Soak::Report Soak::run()
{
    try
    {
        start();
        report.startMemory = residentMemory();
        report.peakMemory = report.startMemory;
        while (report.frames < options.frames && report.failure.empty())
        {
            if (unfocusedFrames > 0)
            {
                if (--unfocusedFrames == 0)
                    game.setFocus(true);
            }
            else
                randomInput();
            if (!report.failure.empty() || !step())
                break;
            if (quitRequested())
            {
                ++report.quits;
                if (!restart())
                    break;
            }
            else if (options.meanFramesBetweenRestarts > 0 && chance(1.0 / options.meanFramesBetweenRestarts))
            {
                ++report.restarts;
                if (!restart())
                    break;
            }
        }
        report.finalMemory = residentMemory();
        noteMinigames();
        game.shutDown();
        if (report.failure.empty())
            checkStores();
    }
    catch (const std::exception& error)
    {
        fail(std::string("exception out of the game: ") + error.what());
    }
    catch (...)
    {
        fail("exception out of the game (not a std::exception)");
    }
    return report;
}

void Soak::start()
{
    // A new start after the first puts back what the process keeps between machines (the quit request
    // among it), as a new process would have it.
    Fsm& machine = report.starts > 0 ? game.restart() : game.start();
    ++report.starts;
    cheats = chance(0.5);
    report.cheatStarts += cheats ? 1 : 0;
    machine.cheatsEnabled = cheats;
    machine.processedEventListener = [this](const boost::statechart::event_base& event) {
        if (const auto* go = dynamic_cast<const FsmStates::MainMenu::EventGotoLoadingScreen*>(&event))
            ++(go->loadProgress ? report.continuedGames : report.newGames);
    };
    menuMemoryTaken = false;
    framesOnMenu = 0;
    dragFrames = 0;
    unfocusedFrames = 0;
    itemUse = ItemUse::None;
    sweepFrames = 0;
    activityFrames = 0;
    cachedTargets.clear();
    targetsScreen.clear();
}

bool Soak::restart()
{
    noteMinigames();
    game.shutDown();
    // A new start of the game is a new process, which holds neither the memory the last one freed nor
    // the driver's records of it.
    game.forgetRecords();
    ::malloc_trim(0);
    if (!checkStores())
        return false;
    start();
    return true;
}

bool Soak::fail(const std::string& why)
{
    if (report.failure.empty())
    {
        report.failure = why;
        report.failureFrame = report.frames;
    }
    return false;
}

bool Soak::checkStores()
{
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(game.userDataFolder()) / "Mirewick Derezud";
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error))
        if (entry.path().filename().string().find(".bad") != std::string::npos)
            return fail("a player store was moved aside as unreadable: " + entry.path().filename().string());
    for (const char* name : {"profiles.dat", "settings.dat"})
    {
        const fs::path store = folder / name;
        if (fs::exists(store, error) && !storeLoads(store.string()))
            return fail(std::string("the player store \"") + name + "\" does not load after a shutdown");
    }
    if (!fs::exists(folder / "settings.dat", error))
        return fail("no \"settings.dat\" after a shutdown");
    return true;
}

bool Soak::step(unsigned frames)
{
    for (unsigned i = 0; i < frames; ++i)
    {
        const auto before = std::chrono::steady_clock::now();
        game.step();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - before).count();
        ++report.frames;
        if (seconds > report.slowestFrameSeconds)
        {
            report.slowestFrameSeconds = seconds;
            report.slowestFrame = report.frames;
        }
        if (options.frameSecondsLimit > 0.0 && seconds > options.frameSecondsLimit)
        {
            std::ostringstream why;
            why << "a frame took " << seconds << " s on \"" << screenOf(game) << "\"";
            return fail(why.str());
        }
        if (game.machine().terminated())
            return fail("the game machine ended");
        noteStates();
        noteMemory();
        noteProgress();
        if (options.progress && report.frames % options.progressEvery == 0)
            *options.progress << "soak: frame " << report.frames << ", starts " << report.starts << ", "
                              << megabytes(residentMemory()) << ", minigames solved " << solvedInGame << ", "
                              << lastScreen << std::endl;
        if (!report.failure.empty())
            return false;
        watchdog();
        if (!report.failure.empty())
            return false;
    }
    return true;
}

void Soak::noteStates()
{
    bool credits = false;
    bool playAgain = false;
    bool gameplay = false;
    for (const std::string& name : activeStates(game))
    {
        ++report.states[name];
        credits = credits || name == "Credits";
        playAgain = playAgain || name == "PlayAgain";
        gameplay = gameplay || name == "Gameplay";
    }
    report.creditsReached += credits && !inCredits ? 1 : 0;
    report.endCreditsReached += credits && !inCredits && inGameplay ? 1 : 0;
    report.playAgainReached += playAgain && !inPlayAgain ? 1 : 0;
    // After the end credits, the main menu's start asks whether to play again: the first such question
    // before a game begins again belongs to the end.
    if (credits && !inCredits && inGameplay)
        gameEnded = true;
    else if (gameplay)
        gameEnded = false;
    report.endPlayAgainReached += playAgain && !inPlayAgain && gameEnded ? 1 : 0;
    inCredits = credits;
    inPlayAgain = playAgain;
    inGameplay = gameplay;
    const std::string screen = screenOf(game);
    ++report.screens[screen];
    if (screen != lastScreen)
    {
        lastScreen = screen;
        framesOnScreen = 0;
    }
    else
        ++framesOnScreen;
}

void Soak::noteProgress()
{
    // A round ends once, on its last piece; the screen holds its exit reason from then on.
    const FsmStates::Hob* hob = game.state<FsmStates::Hob>();
    if (!hob)
        hobCounted = false;
    else if (!hobCounted && hob->getExitReason() && hob->getHob())
    {
        hobCounted = true;
        ++report.hobsFinished;
        ++report.hobScenesFinished[hob->getHob()->name.str() + " " + hob->getHob()->roundName];
    }
    // The flags change with a click at most, and stay for more than a few frames: a look every few
    // frames, and before every shutdown, sees each one.
    if (report.frames % 10 == 0)
        noteMinigames();
}

void Soak::noteMinigames()
{
    for (const MinigameQueries& queries : minigameQueries)
    {
        if (askQuery(queryState.get(), queries.entered))
            report.minigamesEntered.insert(queries.name);
        if (askQuery(queryState.get(), queries.finished))
            report.minigamesSolved.insert(queries.name);
    }
    if (revealSpiritsQuery && askQuery(queryState.get(), revealSpiritsQuery))
        report.revealSpiritsFinished = true;
    unsigned solvedNow = 0;
    for (const MinigameQueries& queries : minigameQueries)
        solvedNow += askQuery(queryState.get(), queries.finished) ? 1 : 0;
    report.mostSolvedInOneGame = std::max(report.mostSolvedInOneGame, solvedNow);
    // The menus keep the figure of the last game.
    if (scriptGameData())
        solvedInGame = solvedNow;
}

void Soak::noteMemory()
{
    if (report.frames % 256 == 0)
        report.peakMemory = std::max(report.peakMemory, residentMemory());
    if (menuMemoryTaken || !game.state<FsmStates::MainMenu>())
    {
        framesOnMenu = 0;
        return;
    }
    // The main menu's picture after each start, once its first second has passed.
    if (++framesOnMenu < 60)
        return;
    menuMemoryTaken = true;
    // Memory the game freed stays with the allocator, which hands it back to the system only now and
    // then: a start that freed much and one that freed little would differ for that alone. It is handed
    // back before the sample, which then counts what the game holds.
    ::malloc_trim(0);
    const std::size_t now = residentMemory();
    report.peakMemory = std::max(report.peakMemory, now);
    report.menuMemory.push_back(now);
    const std::vector<std::size_t>& samples = report.menuMemory;
    const std::size_t count = samples.size();
    if (!options.checkMemoryGrowth || count < 6)
        return;
    // The smallest sample of the later half against that of the earlier half (the first start left
    // out: it fills the caches); noise and a one-off rise pass, a steady growth does not.
    const std::size_t earlier = *std::min_element(samples.begin() + 1, samples.begin() + count / 2);
    const std::size_t later = *std::min_element(samples.begin() + count / 2, samples.end());
    const std::size_t allowed = std::max<std::size_t>(32u << 20, earlier / 10);
    if (later > earlier + allowed)
        fail("resident memory on the main menu grows from start to start: " + megabytes(earlier) + " then " +
             megabytes(later));
}

void Soak::watchdog()
{
    if (framesOnScreen >= options.stuckFrames)
    {
        fail("no input left the screen \"" + lastScreen + "\" for " + std::to_string(framesOnScreen) + " frames");
        return;
    }
    if (framesOnScreen < options.watchdogFrames || (framesOnScreen - options.watchdogFrames) % 30 != 0)
        return;
    if (framesOnScreen == options.watchdogFrames)
        ++report.watchdogWakes;
    if (unfocusedFrames > 0)
    {
        unfocusedFrames = 0;
        game.setFocus(true);
    }
    if (dragFrames > 0)
    {
        dragFrames = 0;
        game.leftUp(dragX, dragY);
    }
    itemUse = ItemUse::None;
    sweepFrames = 0;
    // Escape first, then the ways out the screens show, one at a time.
    if (chance(0.3))
    {
        game.press(keyEscape);
        return;
    }
    int x = 0;
    int y = 0;
    pointAt(x, y, true);
    game.click(x, y);
}

void Soak::refreshTargets()
{
    const std::string screen = screenOf(game);
    if (screen == targetsScreen && targetsAge < 30)
    {
        ++targetsAge;
        return;
    }
    cachedTargets = targets(game);
    targetsScreen = screen;
    targetsAge = 0;
}

void Soak::pointAt(int& x, int& y, bool exitsOnly)
{
    refreshTargets();
    std::vector<const Target*> pool;
    for (const Target& target : cachedTargets)
        if (!exitsOnly || target.exit)
            pool.push_back(&target);
    if (pool.empty() || (!exitsOnly && chance(0.25)))
    {
        x = below(windowWidth);
        y = below(windowHeight);
        return;
    }
    // Each name as likely as the next, whatever its size; the exits (the main menu's, a minigame's) and
    // what leaves the saved game behind (the main menu's new game and profiles) less often, and the ways
    // on through the story ("to_" signs, "continue", "yes", "skip") more often, so that play goes on in
    // one game.
    std::vector<std::string> names;
    std::vector<std::string> waysOn;
    for (const Target* target : pool)
        if (std::find(names.begin(), names.end(), target->name) == names.end())
        {
            names.push_back(target->name);
            if (isWayOn(target->name))
                waysOn.push_back(target->name);
        }
    std::string name = names[below(static_cast<int>(names.size()))];
    // The profiles' list is left by its exit as often as anything else there is clicked.
    if (isSeldomChosen(name) && !exitsOnly && !game.state<FsmStates::ProfilesListMenu>() && chance(0.9))
        name = names[below(static_cast<int>(names.size()))];
    // Once the game in play has solved a minigame, a new game or another profile would throw that away:
    // the main menu's start and profiles are chosen more seldom still.
    if (solvedInGame > 0 && (name == "start" || name == "profiles") && !exitsOnly && chance(0.8))
        name = names[below(static_cast<int>(names.size()))];
    // On a location, the ways into what the game in play has not yet solved (a minigame's entry, the
    // mortar, the stall, the spirits' spot) come first; a location without any is one to walk on from.
    std::vector<std::string> unsolved;
    if (!exitsOnly && game.state<FsmStates::Location>())
        for (const std::string& other : names)
            if (leadsToUnsolved(other))
                unsolved.push_back(other);
    if (!unsolved.empty() && chance(0.25))
        name = unsolved[below(static_cast<int>(unsolved.size()))];
    else if (!exitsOnly && !waysOn.empty() && !isWayOn(name) &&
             chance(unsolved.empty() && game.state<FsmStates::Location>() ? 0.4 : 0.2))
        name = waysOn[below(static_cast<int>(waysOn.size()))];
    std::vector<const Target*> cells;
    for (const Target* target : pool)
        if (target->name == name)
            cells.push_back(target);
    const Target& target = *cells[below(static_cast<int>(cells.size()))];
    x = target.x + below(std::max(1, target.width));
    y = target.y + below(std::max(1, target.height));
    x = std::clamp(x, 0, windowWidth - 1);
    y = std::clamp(y, 0, windowHeight - 1);
}

bool Soak::leadsToUnsolved(const std::string& name)
{
    if (name == "stall" || name == "chest" || name == "carriage")
        return true;
    if (name == "reveal_spot")
        return !revealSpiritsQuery || !askQuery(queryState.get(), revealSpiritsQuery);
    // "mg_sort_apothecary_items" opens the minigame whose queries are named "SortApothecaryItems"; the
    // mortar opens the three potions in turn, the antidote last.
    std::string minigame;
    if (name == "mortar")
        minigame = "AconiteAntidote";
    else if (name.compare(0, 3, "mg_") == 0)
        for (const std::string& word : nameWords(name.substr(3)))
            if (!word.empty())
                minigame += static_cast<char>(std::toupper(static_cast<unsigned char>(word[0]))) + word.substr(1);
    if (minigame.empty())
        return false;
    for (const MinigameQueries& queries : minigameQueries)
        if (queries.name == minigame)
            return !askQuery(queryState.get(), queries.finished);
    return true;
}

unsigned Soak::randomKey()
{
    const double pick = std::uniform_real_distribution<double>(0.0, 1.0)(random);
    // Escape leaves most screens; on the main menu it quits the game, which is kept as rare as a
    // click on the menu's exit.
    if (pick < 0.25)
        return game.state<FsmStates::MainMenu>() && chance(0.9) ? keySpace : keyEscape;
    if (pick < 0.40)
        return keyEnter;
    if (pick < 0.50)
        return keySpace;
    if (pick < 0.75)
    {
        // The main menu's "P" opens the profiles, as seldom as a click on its button.
        const unsigned letter = 'A' + below(26);
        return letter == 'P' && game.state<FsmStates::MainMenu>() && chance(0.9) ? 'A' + below(15) : letter;
    }
    if (pick < 0.80)
        return '0' + below(10);
    if (pick < 0.90 && cheats)
        return cheatKeys[below(static_cast<int>(std::size(cheatKeys)))];
    return otherKeys[below(static_cast<int>(std::size(otherKeys)))];
}

void Soak::typeRandomText()
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 _-.,!?'\"<>&%/\\";
    const int length = 1 + below(14);
    for (int i = 0; i < length; ++i)
    {
        const double pick = std::uniform_real_distribution<double>(0.0, 1.0)(random);
        if (pick < 0.05)
            game.typeChar(keyBackspace);
        else if (pick < 0.07)
            game.typeChar(keyEnter);
        else if (pick < 0.09)
            game.typeChar(0xE9 + below(20)); // accented letters
        else if (pick < 0.10)
            game.typeChar(0x263A); // beyond the first 256
        else if (pick < 0.11)
            game.typeChar(static_cast<unsigned>(below(32))); // control characters
        else
            game.typeChar(static_cast<unsigned char>(letters[below(static_cast<int>(sizeof letters - 1))]));
    }
}

void Soak::randomInput()
{
    int x = 0;
    int y = 0;
    if (dragFrames > 0)
    {
        // The pointer goes a part of the way towards the drag's end each frame, and lets go there.
        const int fromX = game.mouseX();
        const int fromY = game.mouseY();
        game.moveMouse(fromX + (dragX - fromX) / static_cast<int>(dragFrames),
                       fromY + (dragY - fromY) / static_cast<int>(dragFrames));
        if (--dragFrames == 0)
            game.leftUp(dragX, dragY);
        return;
    }
    if (itemUse != ItemUse::None)
    {
        continueItemUse();
        return;
    }
    if (sweepFrames > 0)
    {
        --sweepFrames;
        game.moveMouse(sweepX + (sweepFrames % 2 == 0 ? 4 : -4), sweepY + below(5) - 2);
        return;
    }
    if (chance(0.05) && startSweep())
        return;
    // With the cheat keys on, a minigame or a hidden-object round that random clicks have had a while
    // gets its skip key, so that the starts with cheats carry the story on past what random clicks do
    // not solve; the clicks still get a fair try first.
    if (minigameOn(game) || game.state<FsmStates::Hob>())
        ++activityFrames;
    else
        activityFrames = 0;
    if (cheats && activityFrames >= skipAfterFrames)
    {
        game.press(keySkipActivity);
        ++report.cheatSkips;
        activityFrames = 0;
        skipAfterFrames = 200 + static_cast<unsigned>(below(400));
        return;
    }
    if (chance(0.02) && startItemUse())
        return;
    if (chance(0.05) && answerDialog())
        return;
    const double pick = std::uniform_real_distribution<double>(0.0, 1.0)(random);
    if (pick < 0.40)
        return;
    if (pick < 0.55)
    {
        pointAt(x, y, false);
        game.moveMouse(x, y);
    }
    else if (pick < 0.75)
    {
        pointAt(x, y, false);
        game.click(x, y);
    }
    else if (pick < 0.78)
    {
        pointAt(x, y, false);
        game.rightClick(x, y);
    }
    else if (pick < 0.79)
    {
        pointAt(x, y, false);
        game.moveMouse(x, y);
        Fsm& machine = game.machine();
        machine.onMiddleButtonDown(*machine.window, x, y);
        machine.onMiddleButtonUp(*machine.window, x, y);
    }
    else if (pick < 0.84)
    {
        pointAt(x, y, false);
        game.moveMouse(x, y);
        game.leftDown(x, y);
        pointAt(dragX, dragY, false);
        dragFrames = 1 + static_cast<unsigned>(below(30));
    }
    else if (pick < 0.95)
    {
        const unsigned key = randomKey();
        game.keyDown(key);
        // The window's character message comes between the press and the release.
        if (key >= 'A' && key <= 'Z')
            game.typeChar(chance(0.8) ? key - 'A' + 'a' : key);
        else if ((key >= '0' && key <= '9') || key == keyEnter || key == keyEscape || key == keySpace ||
                 key == keyBackspace || key == keyTab)
            game.typeChar(key);
        if (game.started() && !game.machine().terminated())
            game.keyUp(key);
    }
    else if (pick < 0.99)
        typeRandomText();
    else if (pick < 0.993)
    {
        ++report.focusLosses;
        game.setFocus(false);
        unfocusedFrames = 1 + static_cast<unsigned>(below(120));
    }
}

bool Soak::related(const std::string& item, const std::string& object)
{
    const std::vector<std::string> objectWords = nameWords(object);
    for (const std::string& word : nameWords(item))
        if (word.size() >= 3 && std::find(objectWords.begin(), objectWords.end(), word) != objectWords.end())
            return true;
    return false;
}

bool Soak::startItemUse()
{
    using namespace FsmStates;
    const HudStates::Visible* hud = game.state<HudStates::Visible>();
    if (!hud || hud->isDisabled() || !gameData || !gameData->inventory || game.state<DialogStates::Open>() ||
        game.state<PauseMenuStates::Open>())
        return false;
    // Where a carried object is used: on a location taking clicks, in a hidden-object scene, or in a
    // minigame.
    if (!game.state<LocationStates::Normal>() && !game.state<HobStates::Seek>() && !minigameOn(game))
        return false;
    const auto& carried = gameData->inventory->getCarried();
    if (carried.empty())
        return false;
    auto item = carried.begin();
    std::advance(item, below(static_cast<int>(carried.size())));
    usedItem = (*item)->name.str();
    ++report.itemUseTries;
    itemUseByDrag = chance(0.3);
    itemUseFrames = 0;
    itemUse = ItemUse::Opening;
    // The strip rises when the pointer enters the top of its zone from above.
    if (const Gui::Widget* zone = hud->find("inventory_open_zone"))
    {
        const std::pair<int, int> middle = widgetMiddle(*zone);
        int top = 5;
        for (const Gui::Widget* at = zone; at; at = at->getParent())
            top += at->getY();
        const int x = middle.first - static_cast<int>(zone->getWidth()) / 4 +
                      below(std::max(1, static_cast<int>(zone->getWidth()) / 2));
        game.moveMouse(x, top - 60);
        game.moveMouse(x, top);
    }
    return true;
}

void Soak::continueItemUse()
{
    using namespace FsmStates;
    const HudStates::Visible* hud = game.state<HudStates::Visible>();
    ++itemUseFrames;
    if (!hud || hud->isDisabled() || itemUseFrames > 120 || game.state<DialogStates::Open>())
    {
        itemUse = ItemUse::None;
        return;
    }
    if (itemUse == ItemUse::Opening)
    {
        // The first slot shows on the closed strip too.
        const bool first = hud->slotContents(0) && hud->slotContents(0)->str() == usedItem;
        if (first || (hud->isOpen() && !hud->isOpening() && !hud->isOpenFadeRunning()))
            itemUse = ItemUse::Taking;
        return;
    }
    if (itemUse == ItemUse::Taking)
    {
        for (unsigned slot = 0; slot < HudStates::Visible::slotCount; ++slot)
            if (hud->slotContents(slot) && hud->slotContents(slot)->str() == usedItem)
            {
                const std::string name = "inventory_object_" + std::to_string(slot + 1);
                const Gui::Widget* widget = hud->find(name.c_str());
                if (!widget)
                    break;
                const std::pair<int, int> middle = widgetMiddle(*widget);
                if (itemUseByDrag)
                {
                    // Pressed on the slot and let go over the object: the drag of randomInput carries it.
                    game.moveMouse(middle.first, middle.second);
                    game.leftDown(middle.first, middle.second);
                    itemUse = ItemUse::Dropping;
                    dropItem();
                    itemUse = ItemUse::None;
                    return;
                }
                game.click(middle.first, middle.second);
                itemUse = ItemUse::Dropping;
                itemUseFrames = 0;
                return;
            }
        // Not in view: the strip scrolls one arrow click at a time (towards the older objects first).
        if (itemUseFrames % 4 == 0)
        {
            const Gui::Widget* arrow = hud->find(itemUseFrames < 60 ? "arrow_right" : "arrow_left");
            if (arrow && arrow->isVisible() && arrow->isEnabled())
            {
                const std::pair<int, int> middle = widgetMiddle(*arrow);
                game.click(middle.first, middle.second);
            }
        }
        return;
    }
    // Dropping: a few frames for the object to reach the cursor, then the click on an object.
    if (itemUseFrames < 3)
        return;
    dropItem();
    itemUse = ItemUse::None;
}

void Soak::dropItem()
{
    refreshTargets();
    std::vector<const Target*> objects;
    std::vector<const Target*> relatedObjects;
    for (const Target& target : cachedTargets)
        if (target.object && !target.exit)
        {
            objects.push_back(&target);
            if (target.wants == usedItem || related(usedItem, target.name) || scriptNames(target.script, usedItem))
                relatedObjects.push_back(&target);
        }
    const std::vector<const Target*>& pool = !relatedObjects.empty() && chance(0.7) ? relatedObjects : objects;
    int x = below(windowWidth);
    int y = below(windowHeight);
    if (!pool.empty())
    {
        const Target& target = *pool[below(static_cast<int>(pool.size()))];
        x = std::clamp(target.x + below(std::max(1, target.width)), 0, windowWidth - 1);
        y = std::clamp(target.y + below(std::max(1, target.height)), 0, windowHeight - 1);
    }
    ++report.itemUses;
    if (itemUseByDrag)
    {
        dragX = x;
        dragY = y;
        dragFrames = 5 + static_cast<unsigned>(below(20));
        return;
    }
    game.click(x, y);
}

bool Soak::scriptNames(const std::string& script, const std::string& item)
{
    if (script.empty() || item.empty())
        return false;
    auto text = scriptTexts.find(script);
    if (text == scriptTexts.end())
    {
        // The machine is named by its file without the extension.
        std::unique_ptr<char[]> bytes = readFileText(script + ".lua");
        if (!bytes)
            bytes = readFileText(script);
        text = scriptTexts.emplace(script, bytes ? std::string(bytes.get()) : std::string()).first;
    }
    return text->second.find('"' + item + '"') != std::string::npos ||
           text->second.find('\'' + item + '\'') != std::string::npos;
}

bool Soak::startSweep()
{
    const FsmStates::LocationStates::RevealSpirits* mode = game.state<FsmStates::LocationStates::RevealSpirits>();
    if (!mode || mode->getSpirits().empty())
        return false;
    // Over a spirit's mask, or somewhere else now and then.
    const FsmStates::LocationStates::RevealSpirits::Pair& spirit =
        mode->getSpirits()[below(static_cast<int>(mode->getSpirits().size()))];
    if (spirit.second && chance(0.8))
    {
        const std::pair<int, int> middle = GameDriver::centreOf(*spirit.second);
        sweepX = middle.first;
        sweepY = middle.second;
    }
    else
        pointAt(sweepX, sweepY, false);
    sweepFrames = 30 + static_cast<unsigned>(below(150));
    return true;
}

bool Soak::answerDialog()
{
    const FsmStates::DialogStates::Open* dialog = game.state<FsmStates::DialogStates::Open>();
    if (!dialog)
        return false;
    std::vector<const Gui::Widget*> buttons;
    addButtons(dialog->getGui().getRootWidget(), buttons);
    if (buttons.empty())
        return false;
    // The dialog by its kind and its first page as it opened.
    std::wstring key(dialog->getKind().begin(), dialog->getKind().end());
    for (auto record = game.dialogs().rbegin(); record != game.dialogs().rend(); ++record)
        if (!record->closed)
        {
            key += L"|" + (record->pages.empty() ? std::wstring() : record->pages.front().first);
            break;
        }
    const std::pair<int, int> middle = widgetMiddle(*buttons[nextAnswers[key]++ % buttons.size()]);
    game.click(middle.first, middle.second);
    ++report.dialogAnswers;
    return true;
}

std::string Soak::Report::text() const
{
    std::ostringstream out;
    out << "seed: " << seed << "\n";
    out << "frames: " << frames << "\n";
    out << "starts: " << starts << " (after a quit from the menu " << quits << ", after closing the window "
        << restarts << "), new games: " << newGames
        << ", continued games: " << continuedGames << ", focus losses: " << focusLosses
        << ", watchdog wakes: " << watchdogWakes << "\n";
    out << "starts with the cheat keys on: " << cheatStarts << ", skip keys pressed in minigames and hidden-object scenes: "
        << cheatSkips << "\n";
    out << "resident memory: after the first start " << megabytes(startMemory) << ", peak " << megabytes(peakMemory)
        << ", at the end " << megabytes(finalMemory) << "\n";
    if (floorMemory > 0)
        // In MB of a million bytes, as bench/run gives its budgets.
        out << "peak resident memory over the floor (the minimal SDL2/GL program's peak, " << std::fixed
            << std::setprecision(1) << static_cast<double>(floorMemory) / 1e6 << " MB of 10^6 bytes): "
            << (static_cast<double>(peakMemory) - static_cast<double>(floorMemory)) / 1e6 << " MB, budget <= "
            << static_cast<double>(peakAboveFloor) / 1e6 << " MB: " << (peakMemoryMet() ? "MET" : "MISSED") << "\n"
            << std::defaultfloat;
    out << "resident memory on the main menu after each start:";
    for (std::size_t bytes : menuMemory)
        out << " " << megabytes(bytes);
    out << "\n";
    out << "slowest frame: " << slowestFrameSeconds << " s (frame " << slowestFrame << ")\n";
    out << "minigames entered: " << minigamesEntered.size() << " of " << minigames.size();
    std::string neverEntered;
    for (const std::string& name : minigames)
        if (!minigamesEntered.count(name))
            neverEntered += (neverEntered.empty() ? "" : ", ") + name;
    if (!neverEntered.empty())
        out << " (never entered: " << neverEntered << ")";
    out << "\nminigames solved: " << minigamesSolved.size() << " of " << minigames.size() << ", at most "
        << mostSolvedInOneGame << " in one game";
    std::string solved;
    for (const std::string& name : minigames)
        if (minigamesSolved.count(name))
            solved += (solved.empty() ? "" : ", ") + name;
    if (!solved.empty())
        out << " (" << solved << ")";
    out << "\nreveal-spirits mode finished: " << (revealSpiritsFinished ? "yes" : "no");
    out << "\nhidden-object scenes finished: " << hobsFinished;
    std::string scenes;
    for (const auto& scene : hobScenesFinished)
        scenes += (scenes.empty() ? "" : ", ") + scene.first + " " + std::to_string(scene.second);
    if (!scenes.empty())
        out << " (" << scenes << ")";
    out << "\ncredits reached: " << creditsReached << " (at the game's end " << endCreditsReached
        << "), play-again menu reached: " << playAgainReached << " (after the game's end " << endPlayAgainReached
        << ")\n";
    out << "carried objects dropped on objects: " << itemUses << " (of " << itemUseTries
        << " taken from the strip), dialog answers tried: " << dialogAnswers << "\n";
    out << "screens reached (" << screens.size() << ", frames shown):\n";
    for (const auto& screen : screens)
        out << "  " << screen.first << ": " << screen.second << "\n";
    out << "states reached (" << states.size() << ", frames active):\n";
    for (const auto& state : states)
        out << "  " << state.first << ": " << state.second << "\n";
    if (failure.empty())
        out << "result: passed\n";
    else
    {
        out << "result: FAILED at frame " << failureFrame << ": " << failure << " (seed " << seed << ")\n";
        out << "replay: script/soak " << failureFrame + 100 << " " << seed << "\n";
        out << "add to tests/soak/found-seeds.txt: " << foundSeedLine() << "\n";
    }
    return out.str();
}

std::string Soak::Report::foundSeedLine() const
{
    if (failure.empty())
        return std::string();
    std::string comment = failure;
    std::replace(comment.begin(), comment.end(), '\n', ' ');
    return std::to_string(seed) + " " + std::to_string(failureFrame + 100) + " # " + comment;
}

std::vector<Soak::FoundSeed> Soak::readFoundSeeds(std::istream& in, std::vector<std::string>& bad)
{
    // A whole number of at most nine digits, as the seeds and frame counts are.
    const auto number = [](const std::string& text, unsigned& value) {
        if (text.empty() || text.size() > 9 ||
            !std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); }))
            return false;
        value = static_cast<unsigned>(std::stoul(text));
        return true;
    };
    std::vector<FoundSeed> seeds;
    std::string line;
    while (std::getline(in, line))
    {
        const std::size_t hash = line.find('#');
        std::istringstream fields(line.substr(0, hash));
        std::vector<std::string> words;
        for (std::string word; fields >> word;)
            words.push_back(word);
        if (words.empty())
            continue;
        FoundSeed found;
        if (words.size() != 2 || !number(words[0], found.seed) || !number(words[1], found.frames) || found.frames == 0)
        {
            bad.push_back(line);
            continue;
        }
        if (hash != std::string::npos)
        {
            found.comment = line.substr(hash + 1);
            found.comment.erase(0, std::min(found.comment.size(), found.comment.find_first_not_of(' ')));
        }
        seeds.push_back(found);
    }
    return seeds;
}
