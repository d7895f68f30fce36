#pragma once

#include "engine/core/Name.h"
#include "game/fsm/KeptInput.h"
#include "game/fsm/ScreenPresence.h"
#include "game/minigames/puzzles/frame/InputHold.h"
#include "game/screens/ResourceScope.h"

#include <boost/optional.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class Fsm;
class NameIndexTable;
class SceneGame;
class SceneNode;
class SceneObject2d;
namespace Gamecore
{
class Cursor;
namespace Minigames
{
class MinigameRecord;
class MinigameConfig;
}
}

namespace FsmStates
{
// What a minigame tells the frame about itself: its scene's name, its data folder under "/minigames/"
// (without slashes), the root element of its "_config.xml" and its level code for the tracking records.
struct MinigameSettings
{
    const char* sceneName;
    const char* folder;
    const char* configRoot;
    const char* levelCode;
};

// The part of every minigame's top state that does not depend on the minigame: its scene with the
// layout root "scene_root", the readers of its "_config.xml" scripts and of its "layout.xml", the
// picking of a scene object by its id, the scripts it runs and the level-tracking records. The top
// state (MinigameTopState) derives from it and drives it.
class MinigameFrame : public KeptInput
{
    // Built before the minigame loads anything and gone after everything it holds: the pictures and
    // sounds only the minigame used leave the caches when it closes.
    ResourceScope resources;

public:
    static const char* const finishSound;
    static const char* const pickSound;
    static const char* const putSound;
    // The cursors of the minigames' cursor handlers, interned once.
    static const Name<Gamecore::Cursor>& idleCursor();
    static const Name<Gamecore::Cursor>& interactCursor();
    static const Name<Gamecore::Cursor>& exitCursor();
    static const Name<Gamecore::Cursor>& viewCursor();
    static const Name<Gamecore::Cursor>& waitCursor();
    // "exit": the scene object that leaves every minigame.
    static const Name<SceneNode>& exitObject();

    MinigameFrame(Fsm& machine, const MinigameSettings& settings);
    ~MinigameFrame() override;
    MinigameFrame(const MinigameFrame&) = delete;
    MinigameFrame& operator=(const MinigameFrame&) = delete;

    // "/minigames/<folder>/_config.xml" and "/minigames/<folder>/layout.xml".
    std::string configPath() const;
    std::string layoutPath() const;

    // Reads the scripts "onEnter", "onExit" and "onFinish" of the configuration, then hands the file to
    // `ownValues` for the minigame's own values. `configLoaded` tells whether everything was read; a
    // failure keeps what was stored before it.
    void readConfiguration(const std::function<void(const Gamecore::Minigames::MinigameConfig&)>& ownValues = {});
    // Marks the objects of an earlier layout for deletion, then builds one object per "object" of
    // "layout.xml" below "scene_root" and updates the scene once. `layoutLoaded` tells whether
    // everything was read; the objects built before a failure stay.
    void readLayout();
    // Builds one object per "object" of the layout file below `root` (the file's paths resolve against
    // its own), then updates the scene once. False when the file is missing, does not parse, has no
    // "objects" or an object cannot be read; the objects built before a failure stay.
    static bool readLayoutFile(const std::string& path, SceneGame& scene, SceneNode& root);
    // Every child of "scene_root" goes at the scene's next update.
    void clearLayoutNodes();

    // The visible, interactive object under the window point whose picture is opaque there (the
    // nearest one), else null.
    SceneObject2d* pick(int x, int y) const;
    // The id of that object in the minigame's table; none for nothing or for an object the table lacks.
    boost::optional<std::uint32_t> pickId(const NameIndexTable& table, int x, int y) const;
    // The scene object of that name below the scene's root; null when the layout lacks it.
    SceneNode* findNode(const Name<SceneNode>& name) const;
    SceneObject2d* findObject(const Name<SceneNode>& name) const;

    // Updates the scene with the frame time once per frame number.
    void updateScene(std::uint32_t frameNumber, double seconds);
    // True the first time a frame number comes (the update reaches the top state once through each
    // region), which it then remembers.
    bool takeFrame(std::uint32_t frameNumber);
    void updateSceneNow(double seconds);

    // Runs one of the configuration's scripts when it names one.
    static void runScript(const std::string& path);
    // Runs the "onFinish" script. A text message it shows is the puzzle's finish word: when the player
    // leaves while it is still on show (or the puzzle leaves at once), the location keeps it, so that
    // the way back does not take it away before it is read.
    void runFinishScript();
    void carryFinishWord() const;
    // A one-shot sound in the machine's effects group.
    void playSound(const std::string& name) const;
    // The string table's text of the key as the scenario's text message, at the next delivery.
    void showTextMessage(const char* key) const;

    // The level-tracking records of the visit (the play time kept by the running game).
    void postEnterLevel() const;
    void postExitLevel() const;

    Fsm& machine() const { return fsmRef; }
    SceneGame& getScene() const { return *scene; }
    SceneNode* getSceneRoot() const { return sceneRoot; }
    const MinigameSettings& getSettings() const { return settings; }

    bool layoutLoaded = false;
    bool configLoaded = false;
    // Set while the minigame rebuilds its view: clicks are swallowed and the cursor is "wait"; a click on
    // "exit" is taken once it ends (asksExitWhileBusy).
    bool busy = false;
    // Set by a minigame between the end of a spell and the state that takes the next click.
    bool rebuilding = false;

    // The input a minigame cannot take now is kept and handed back once it can (see InputHold): a
    // Control notes each click it posts, a busy spell says how long it lasts.

    // A click was posted now: until its frame the minigame may be about to turn busy.
    void noteClickPosted();
    // A busy spell begun by the last click posted lasts `seconds`: what the hand does after that is kept.
    // A click taken after the scene's moment had passed it (input read late, or handed back) has its spell
    // advanced by that much before the next input is handed back, so that it ends at its own time.
    void holdInputAfterClick(double seconds);
    // A busy spell begun now, not by a click, lasts `seconds`.
    void holdInputFromNow(double seconds);
    // The spell under way goes on `seconds` longer, another following it at once.
    void holdInputLonger(double seconds);
    // A busy spell of no known length begins: nothing the hand does during it is kept.
    void holdNoInput();
    // What was kept goes, and the spell is forgotten.
    void dropHeldInput();
    // What the hand did before the moment of the input or frame being handled goes (a skip: it was
    // meant for the board before); the spell stays, and what the hand did since.
    void dropInputMadeBeforeNow();
    // The same before the finish: at the end of the spell under way when it ended before now (a frame
    // may see it late), else now.
    void dropInputMadeBeforeFinish();
    // Keeps a button's input (mouse event types 0-3), and moves behind it, that the minigame cannot take
    // now: always while a click is pending, it rebuilds or input is kept already, and while busy when
    // made after the spell's time. True when kept: the Control takes it no further now.
    bool holdsInput(int type, int x, int y);
    // A click on "exit" made while the minigame is busy with a move is not refused: the minigame leaves
    // once the move is done and counted, as a player who clicks away during it means. Given the input the
    // minigame did not keep; true when it is the press or the release of such a click, which the Control
    // takes no further now.
    bool asksExitWhileBusy(int type, int x, int y);
    // Another handler took that input: a left release there takes its kept press with it.
    void inputTakenElsewhere(int type);
    // Hands the kept input that the minigame can take now to the Control, each at its own moment.
    bool handBackKept() override;
    std::optional<double> nextKeptMoment() const override;

    // While it lives, kept input goes back to its handler (a Control's input step, type, x, y).
    class InputTaker
    {
    public:
        InputTaker(MinigameFrame& frame, std::function<void(int, int, int)> handler);
        ~InputTaker();
        InputTaker(const InputTaker&) = delete;
        InputTaker& operator=(const InputTaker&) = delete;

    private:
        MinigameFrame& frame;
    };

    std::string onEnterScript;
    std::string onExitScript;
    std::string onFinishScript;
    // 0 won, 1 skipped; none: left by the player.
    boost::optional<int> exitReason;
    // The text message the "onFinish" script showed in this visit.
    boost::optional<std::string> finishWord;

private:
    double playTime() const;

    Fsm& fsmRef;
    MinigameSettings settings;
    ScreenPresence screen;
    std::unique_ptr<SceneGame> scene;
    SceneNode* sceneRoot = nullptr;
    boost::optional<std::uint32_t> lastUpdateFrame;
    InputHold heldInput;
    // The moment the scene was last updated to, and how far the last spell begun lags behind its click.
    double sceneMoment;
    double spellLateness = 0.0;
    // The moment of the last click posted, and whether its frame is still to come.
    double lastClickMoment = 0.0;
    bool clickPending = false;
    std::function<void(int, int, int)> inputTaker;
    // A kept input is being handed back: it is not kept again.
    bool handingBack = false;
    // The exit clicked while busy, where and when; handed back as a click once the minigame is free.
    struct AskedExit
    {
        int x;
        int y;
        double moment;
    };
    boost::optional<AskedExit> askedExit;
    // The left press of a click on "exit" came while busy.
    bool exitPressedWhileBusy = false;

    bool isExitAt(int x, int y) const;
    // Hands the asked exit to the Control as its click once the minigame is free. False while it is not.
    bool handBackAskedExit();

protected:
    // The clicks posted before this frame have been delivered.
    void noteFrame() { clickPending = false; }
};
}
