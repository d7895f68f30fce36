#pragma once

#include <cstddef>
#include <iosfwd>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

class GameDriver;
struct lua_State;

// Random play of the whole game through the game driver, the way a careless player (or a cat on the
// keyboard) would play it: from the first start on an empty per-user folder, every frame may bring
// pointer moves, clicks and drags (mostly onto the widgets and location objects of the screens shown),
// keys the game reads, typed text, a lost and regained focus, and now and then a quit and a new start
// on the same folder. The same seed plays the same game.
//
// It stops at the first failure: an exception out of the machine, a machine that ended, a frame slower
// than the limit, a screen that no input left for `stuckFrames` frames (its own watchdog presses escape
// and clicks the exits first), a player store that does not load after a shutdown, or resident memory
// that grows from one start to the next on the main menu. Crashes and sanitizer reports end the process;
// the seed is printed before the first frame so they can be replayed.
class Soak
{
public:
    // How far the peak resident memory of a run, over every screen it visits, may rise above the floor:
    // 80 MB of a million bytes, as bench/run counts its budgets.
    static constexpr std::size_t peakAboveFloor = 80000000;

    struct Options
    {
        unsigned frames = 3000;
        unsigned seed = 1;
        // Mean frames between a quit and a new start (0: never).
        unsigned meanFramesBetweenRestarts = 15000;
        // A frame slower than this (wall seconds) is a failure; 0 turns the check off.
        double frameSecondsLimit = 0.0;
        // The screen unchanged this long wakes the watchdog; this long more is a failure.
        unsigned watchdogFrames = 1500;
        unsigned stuckFrames = 10000;
        // The check of resident memory on the main menu from one start to the next.
        bool checkMemoryGrowth = false;
        // The peak resident memory of the minimal SDL2/GL program on the same graphics driver, in bytes
        // (0: not measured); the run's peak is held against it plus `peakAboveFloor`.
        std::size_t floorMemory = 0;
        // A line of progress every this many frames on this stream (none when null).
        std::ostream* progress = nullptr;
        unsigned progressEvery = 1000;
    };

    struct Report
    {
        unsigned seed = 0;
        unsigned frames = 0;
        unsigned starts = 0;
        unsigned newGames = 0;
        unsigned continuedGames = 0;
        unsigned quits = 0;
        unsigned restarts = 0;
        unsigned focusLosses = 0;
        unsigned watchdogWakes = 0;
        // The starts with the cheat keys on, and the skip key pressed in their minigames and scenes.
        unsigned cheatStarts = 0;
        unsigned cheatSkips = 0;
        // Every state that was active, with the frames it was active in.
        std::map<std::string, unsigned> states;
        // The screens (the scenario's state with its location), with the frames they were shown.
        std::map<std::string, unsigned> screens;
        // Resident memory in bytes: after the first start, the highest sample, at the end, and on the
        // main menu after each start (once the allocator has handed freed memory back).
        std::size_t startMemory = 0;
        std::size_t peakMemory = 0;
        std::size_t finalMemory = 0;
        std::vector<std::size_t> menuMemory;
        // The floor's peak (0: not measured) and the highest peak allowed over it.
        std::size_t floorMemory = 0;
        // Whether the peak stayed within the floor plus `peakAboveFloor` (true when the floor is unknown).
        bool peakMemoryMet() const { return floorMemory == 0 || peakMemory <= floorMemory + peakAboveFloor; }
        double slowestFrameSeconds = 0.0;
        unsigned slowestFrame = 0;
        // The minigames by the names of their queries ("CemeteryGate", ...), and those that any game of
        // the soak entered and solved, as the queries "wasMinigameEntered..." and "isMinigameFinished..."
        // answered.
        std::vector<std::string> minigames;
        std::set<std::string> minigamesEntered;
        std::set<std::string> minigamesSolved;
        // The most minigames one game had solved at once: the story's progress, which a new game or
        // another profile leaves behind.
        unsigned mostSolvedInOneGame = 0;
        // Whether any game finished the reveal-spirits mode ("isMinigameFinishedRevealSpirits").
        bool revealSpiritsFinished = false;
        // Hidden-object rounds played to their end, in all, and by scene file and round.
        unsigned hobsFinished = 0;
        std::map<std::string, unsigned> hobScenesFinished;
        // How often the credits came up (from the main menu or at the game's end) and the play-again
        // menu (the main menu's start on a profile that has played); the credits that followed the
        // gameplay, and the play-again questions between those and the next game.
        unsigned creditsReached = 0;
        unsigned endCreditsReached = 0;
        unsigned playAgainReached = 0;
        unsigned endPlayAgainReached = 0;
        // The moves of play that random clicks seldom make: a carried object taken from the strip and
        // dropped on an object, and a dialog's answers tried in turn.
        unsigned itemUseTries = 0;
        unsigned itemUses = 0;
        unsigned dialogAnswers = 0;
        // Empty when the soak passed.
        std::string failure;
        unsigned failureFrame = 0;

        bool passed() const { return failure.empty(); }
        // The figures, one per line, for a person.
        std::string text() const;
        // The line of tests/soak/found-seeds.txt that replays a failure: the seed, the failing frame plus
        // 100, and the failure as a comment; empty when the soak passed.
        std::string foundSeedLine() const;
    };

    // A line of tests/soak/found-seeds.txt: "seed frames # what failed". Blank lines and lines that hold
    // only a comment hold no seed.
    struct FoundSeed
    {
        unsigned seed = 0;
        unsigned frames = 0;
        std::string comment;
    };
    // The seeds of the file's lines; a line that is neither a seed nor blank nor a comment goes into
    // `bad` as it stands.
    static std::vector<FoundSeed> readFoundSeeds(std::istream& in, std::vector<std::string>& bad);

    Soak(GameDriver& game, const Options& options);
    ~Soak();
    Soak(const Soak&) = delete;
    Soak& operator=(const Soak&) = delete;
    Report run();

    // The names of the machine's active states, outer ones included, each once ("Location",
    // "HudStates::Visible", ...).
    static std::vector<std::string> activeStates(const GameDriver& game);
    // The screen shown: the active states that are not overlays (HUD, books, dialogs, pause menu) or
    // modes, joined, with the shown location's name.
    static std::string screenOf(const GameDriver& game);
    // The process's resident memory in bytes.
    static std::size_t residentMemory();
    // True when the store file is there and reads as a player store.
    static bool storeLoads(const std::string& path);

    // A place to click: a rectangle of window pixels with the name of the widget or object there.
    struct Target
    {
        int x;
        int y;
        int width;
        int height;
        std::string name;
        bool exit;
        // An object of the location, the minigame or the hidden-object scene on show, not a widget.
        bool object = false;
        // The carried object the object asks for, when the game data says so (a hidden piece taken with
        // an object).
        std::string wants;
        // The script file of a location's object.
        std::string script;
    };
    // The widgets that take input, the location's objects, the minigame's objects and the hidden-object
    // scene's pieces, on the screens shown now.
    static std::vector<Target> targets(const GameDriver& game);
    // Whether a carried object and an object of the screen are related by their names: they share a
    // word of three letters or more ("lantern" and "lantern_hook", "red_string" and "string_slot").
    static bool related(const std::string& item, const std::string& object);

private:
    bool step(unsigned frames = 1);
    bool fail(const std::string& why);
    bool checkStores();
    bool restart();
    void start();
    void randomInput();
    void watchdog();
    void noteStates();
    void noteMemory();
    // The minigames' entered and solved flags, the hidden-object rounds finished.
    void noteProgress();
    void noteMinigames();
    void refreshTargets();
    void pointAt(int& x, int& y, bool exitsOnly);
    unsigned randomKey();
    // Whether a location's object opens what the game in play has not solved yet.
    bool leadsToUnsolved(const std::string& name);
    // The moves random clicks seldom make: a carried object taken from the strip (opened first) and
    // clicked or dragged onto an object of the screen, the related ones first; a dialog's answers in
    // turn, a next one each time the same dialog asks again.
    bool startItemUse();
    void continueItemUse();
    void dropItem();
    bool answerDialog();
    // Whether the script file names the carried object (in quotes, as scripts name items).
    bool scriptNames(const std::string& script, const std::string& item);
    // The pointer to and fro over one of the spirits the reveal-spirits mode still hides.
    bool startSweep();
    void typeRandomText();
    bool chance(double p) { return std::uniform_real_distribution<double>(0.0, 1.0)(random) < p; }
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); }

    GameDriver& game;
    Options options;
    Report report;
    std::mt19937 random;
    bool cheats = false;
    std::vector<Target> cachedTargets;
    std::string targetsScreen;
    unsigned targetsAge = 0;
    std::string lastScreen;
    unsigned framesOnScreen = 0;
    bool menuMemoryTaken = false;
    unsigned framesOnMenu = 0;
    // A drag in progress: frames left, and where it goes.
    unsigned dragFrames = 0;
    int dragX = 0;
    int dragY = 0;
    // Frames the window stays without the focus.
    unsigned unfocusedFrames = 0;
    // A carried object on its way to an object: none, the strip opening, the slot to click, the drop.
    enum class ItemUse
    {
        None,
        Opening,
        Taking,
        Dropping,
    };
    ItemUse itemUse = ItemUse::None;
    std::string usedItem;
    unsigned itemUseFrames = 0;
    bool itemUseByDrag = false;
    // The answer each dialog (by its text) gets next.
    std::map<std::wstring, unsigned> nextAnswers;
    // The texts of the location scripts read so far, by file.
    std::map<std::string, std::string> scriptTexts;
    // A sweep in progress: frames left, and its middle.
    unsigned sweepFrames = 0;
    int sweepX = 0;
    int sweepY = 0;
    // The interpreter the minigame queries answer into, and the queries of each minigame.
    struct MinigameQueries
    {
        std::string name;
        int (*entered)(lua_State*);
        int (*finished)(lua_State*);
    };
    std::unique_ptr<lua_State, void (*)(lua_State*)> queryState;
    std::vector<MinigameQueries> minigameQueries;
    int (*revealSpiritsQuery)(lua_State*) = nullptr;
    // The minigames the game in play has solved, at the last look.
    unsigned solvedInGame = 0;
    // The hidden-object screen whose finish was counted; the credits and the play-again menu as the last
    // frame had them.
    bool hobCounted = false;
    bool inCredits = false;
    bool inPlayAgain = false;
    bool inGameplay = false;
    // The end credits came and no game began since.
    bool gameEnded = false;
    // Frames a minigame or a hidden-object scene has been on show, and how many of them it gets before
    // the skip key in a start with the cheat keys on.
    unsigned activityFrames = 0;
    unsigned skipAfterFrames = 400;
};
