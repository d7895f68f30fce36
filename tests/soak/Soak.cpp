#include "soak/Soak.h"

#include "support/GameDriver.h"

#include "engine/core/QuitRequested.h"
#include "engine/gui/GuiRoot.h"
#include "engine/gui/Widget.h"
#include "game/data/Location.h"
#include "game/data/Object.h"
#include "game/screens/book/PlantBookOpen.h"
#include "game/screens/book/SpellBookOpen.h"
#include "game/screens/dialog/DialogOpen.h"
#include "game/screens/hud/Hud.h"
#include "game/screens/location/Location.h"
#include "game/screens/menu/MenuGui.h"
#include "game/screens/menu/DeleteProfile.h"
#include "game/screens/menu/MainMenu.h"
#include "game/screens/menu/OptionsMenu.h"
#include "game/screens/menu/PlayAgain.h"
#include "game/screens/menu/ProfilesCreateMenu.h"
#include "game/screens/menu/ProfilesListMenu.h"
#include "game/screens/pausemenu/PauseMenu.h"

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
const unsigned cheatKeys[] = {112, 113, 115, 192};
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
                                       name, isExit(name)});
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

std::string megabytes(std::size_t bytes)
{
    std::ostringstream text;
    text << std::fixed << std::setprecision(1) << static_cast<double>(bytes) / (1024.0 * 1024.0) << " MB";
    return text.str();
}
}

Soak::Soak(GameDriver& game, const Options& options) : game(game), options(options), random(options.seed)
{
    report.seed = options.seed;
}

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
                                           isExit(name)});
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
    machine.cheatsEnabled = cheats;
    machine.processedEventListener = [this](const boost::statechart::event_base& event) {
        if (const auto* go = dynamic_cast<const FsmStates::MainMenu::EventGotoLoadingScreen*>(&event))
            ++(go->loadProgress ? report.continuedGames : report.newGames);
    };
    menuMemoryTaken = false;
    framesOnMenu = 0;
    dragFrames = 0;
    unfocusedFrames = 0;
    cachedTargets.clear();
    targetsScreen.clear();
}

bool Soak::restart()
{
    game.shutDown();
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
        if (options.progress && report.frames % options.progressEvery == 0)
            *options.progress << "soak: frame " << report.frames << ", starts " << report.starts << ", "
                              << megabytes(residentMemory()) << ", " << lastScreen << std::endl;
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
    for (const std::string& name : activeStates(game))
        ++report.states[name];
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
    // Each name as likely as the next, whatever its size; the main menu's exit less often, so that
    // play reaches the game.
    std::vector<std::string> names;
    for (const Target* target : pool)
        if (std::find(names.begin(), names.end(), target->name) == names.end())
            names.push_back(target->name);
    std::string name = names[below(static_cast<int>(names.size()))];
    if ((name.find("exit") != std::string::npos || name.find("quit") != std::string::npos) && !exitsOnly &&
        chance(0.7))
        name = names[below(static_cast<int>(names.size()))];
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

unsigned Soak::randomKey()
{
    const double pick = std::uniform_real_distribution<double>(0.0, 1.0)(random);
    if (pick < 0.25)
        return keyEscape;
    if (pick < 0.40)
        return keyEnter;
    if (pick < 0.50)
        return keySpace;
    if (pick < 0.75)
        return 'A' + below(26);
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

std::string Soak::Report::text() const
{
    std::ostringstream out;
    out << "seed: " << seed << "\n";
    out << "frames: " << frames << "\n";
    out << "starts: " << starts << " (after a quit from the menu " << quits << ", after closing the window "
        << restarts << "), new games: " << newGames
        << ", continued games: " << continuedGames << ", focus losses: " << focusLosses
        << ", watchdog wakes: " << watchdogWakes << "\n";
    out << "resident memory: after the first start " << megabytes(startMemory) << ", peak " << megabytes(peakMemory)
        << ", at the end " << megabytes(finalMemory) << "\n";
    out << "resident memory on the main menu after each start:";
    for (std::size_t bytes : menuMemory)
        out << " " << megabytes(bytes);
    out << "\n";
    out << "slowest frame: " << slowestFrameSeconds << " s (frame " << slowestFrame << ")\n";
    out << "screens reached (" << screens.size() << ", frames shown):\n";
    for (const auto& screen : screens)
        out << "  " << screen.first << ": " << screen.second << "\n";
    out << "states reached (" << states.size() << ", frames active):\n";
    for (const auto& state : states)
        out << "  " << state.first << ": " << state.second << "\n";
    if (failure.empty())
        out << "result: passed\n";
    else
        out << "result: FAILED at frame " << failureFrame << ": " << failure << " (seed " << seed << ")\n";
    return out.str();
}
