#pragma once

#include "engine/core/Name.h"
#include "engine/core/ProfileStore.h"
#include "engine/render/InputHandler.h"
#include "engine/render/TextureInst.h"
#include "engine/sound/SoundThread.h"
#include "game/fsm/AddInventoryObjectFxCallback.h"
#include "game/fsm/FsmBase.h"
#include "game/fsm/FsmExceptionTranslator.h"
#include "platform/math/Vector3.h"

#include <boost/intrusive_ptr.hpp>
#include <boost/optional.hpp>
#include <boost/statechart/state_machine.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

namespace FsmStates
{
struct Main;
struct Game;
struct GameplayScenario;
namespace HudStates
{
struct Invisible;
}
namespace DialogStates
{
struct Open;
}
}

namespace Gamecore
{
class Cursor;
struct InventoryObject;
}
template <class N>
class AnimationSet;
class SceneGame;
class SceneNode;
class SceneObject2d;
class TallyhookListener;

// One cursor of the cursor table: its hot spot in picture pixels, its picture, and the node under the
// cursor sprite that carries its scene and particles.
struct CursorEntry
{
    float spotX = 0.0f;
    float spotY = 0.0f;
    boost::intrusive_ptr<TextureInst> picture;
    SceneNode* holder = nullptr;
};

// The single game object: the root state machine of the game, the owner of the game window with its
// render stages, of the sound groups and of the player stores, and the listener of the window's input.
// Its destructor first destroys the states still active (without their exit hooks), so their
// destructors may still use everything it owns, and last writes the player stores.
class Fsm : public FsmBase,
            public boost::statechart::state_machine<Fsm, FsmStates::Main, std::allocator<boost::statechart::none>,
                                                    FsmExceptionTranslator>,
            public InputHandler,
            public AddInventoryObjectFxCallback
{
public:
    // Thrown by the constructor when the game cannot run on this display.
    struct Exception
    {
    };

    Fsm();
    ~Fsm() override;

    // Builds the cursor scene and reads the cursor table from "cursors/cursors.xml"; a second call
    // replaces both.
    void loadCursors();
    // The cursor step of the frame at the game window's mouse position: the states write the cursor
    // request, then the cursor sprite shows the cursor it names.
    void updateCursor();
    void updateCursor(int mouseX, int mouseY);
    void setCursorPosition(int x, int y);
    // Switches the scene and particles of one cursor; nothing when it is not in the table.
    void setCursorEnabled(const Name<Gamecore::Cursor>& cursor, bool enabled);

    // Enters the main state and its initial inner states.
    void start();

    void processEvent(const boost::statechart::event_base& event) override
    {
        if (processedEventListener)
            processedEventListener(event);
        process_event(event);
        noteStateChange();
    }
    // Queues the event until the processing under way drains the queue.
    void postEvent(const boost::statechart::event_base& event) { post_event(event); }

    // The gameplay scenario's text message, tooltip, hint description and tutorial bubbles. Each acts
    // only while the scenario exists; otherwise nothing happens.
    void showTextMessage(const std::string& text, boost::optional<double> seconds = boost::none);
    void removeTextMessage(bool respectMinimum);
    void setTooltip(int x, int y, const std::string& text);
    void setHint(const std::string& text, boost::optional<double> seconds = boost::none);
    void removeHint(bool respectMinimum) override;
    // True when it asked the scenario to show the bubble: tutorials on, and a type other than 13 and 15
    // not shown before in this saved game.
    bool showHintBubble(int type, boost::optional<Math::Vector3> point = boost::none);
    void hideHintBubble() override;
    bool isOverHintDescription(int x, int y) const;
    bool isOverHintBubble(int x, int y) const;
    // The text of the last text message shown, and how many were shown so far.
    const std::string& lastTextMessage() const { return lastShownTextMessage; }
    std::uint32_t textMessagesShown() const { return shownTextMessages; }
    // The next location keeps the text message on show instead of clearing it: a puzzle's finish word
    // that leaving the puzzle would otherwise take away before it was read.
    bool keepTextMessageOnArrival = false;

    // The carried inventory of the running game and the HUD's strip. Taking an object also marks the
    // spell ingredients it is; with an effect (only while the HUD is shown) it flies into the strip.
    // Each answers false when nothing changed; they must only be called while a game runs.
    bool addInventoryObject(const Name<Gamecore::InventoryObject>& object, bool withEffect);
    bool removeInventoryObject(const Name<Gamecore::InventoryObject>& object);
    // Moves the carried object to that place counted from the newest end of the strip (0 = newest).
    void moveInventoryObject(const Name<Gamecore::InventoryObject>& object, int position);
    // The pick-up effect's listener: a landed object shows in the strip scrolled to its start, and an
    // ended arrival offers the first of the inventory tutorial bubbles not shown yet.
    void onObjectArrived(const Name<Gamecore::InventoryObject>& object) override;
    void onArrivalShown(const Name<Gamecore::InventoryObject>& object) override;

    // The states while they exist, else null.
    FsmStates::GameplayScenario* findGameplayScenario() const;
    FsmStates::Game* findGame() const;
    FsmStates::HudStates::Invisible* findHudInvisible() const;

    // Tells the player something the game cannot do for them (a store it cannot read or write, a saved
    // game it cannot continue), in a message box; a test hears it through messageListener instead.
    void tellPlayer(const std::string& text);
    // Tells the player, in one message, what went wrong with either store since the last frame.
    void reportStoreProblems();

    // Reads the options of the settings store into the sound groups (the last step of construction).
    void loadOptions();
    // Writes the sound groups' volumes and the display state into the settings store and saves it.
    void saveOptions();

    // The window's input.
    void onChar(RenderWnd& window, unsigned character) override;
    void onKeyDown(RenderWnd& window, unsigned key) override;
    void onKeyUp(RenderWnd& window, unsigned key) override;
    void onMouseMove(RenderWnd& window, int x, int y) override;
    void onLeftButtonDown(RenderWnd& window, int x, int y) override;
    void onLeftButtonUp(RenderWnd& window, int x, int y) override;
    void onRightButtonDown(RenderWnd& window, int x, int y) override;
    void onRightButtonUp(RenderWnd& window, int x, int y) override;
    void onMiddleButtonDown(RenderWnd& window, int x, int y) override;
    void onMiddleButtonUp(RenderWnd& window, int x, int y) override;
    void onFocusChanged(RenderWnd& window, bool focused) override;

    // The game window, 1024 x 768 client pixels; the render system keeps it drawn.
    boost::intrusive_ptr<RenderWnd> window;
    // The sound groups: effects and interface sounds, ambient loops, music.
    SoundThread effectsSounds;
    SoundThread ambientSounds;
    SoundThread musicSounds;
    // The player stores; the destructor writes them back and tells the player when that fails.
    ProfileStore profiles;
    ProfileStore settings;
    // The framed 1024 x 768 window is smaller than the desktop's work area both ways.
    bool windowFitsWorkArea = false;

    // The game's own cursor: a scene drawn by the cursor stage, the cursor sprite, the sprite of the
    // carried object under it, and the cursors by name.
    std::unique_ptr<SceneGame> cursorScene;
    SceneObject2d* cursorSprite = nullptr;
    SceneObject2d* attachedCursorSprite = nullptr;
    std::map<Name<Gamecore::Cursor>, CursorEntry> cursorTable;
    // The carried object's apply-useful animation, as the cursors were last read.
    boost::intrusive_ptr<AnimationSet<SceneNode>> applyUsefulSet;
    // Cleared while the cursor must stay where it is (the hidden-object miss-click penalty).
    bool cursorFollowsMouse = true;
    // The current screen lets a held object be drawn on the cursor.
    bool attachedCursorAllowed = false;
    // Hears the level-tracking records; none in the game.
    TallyhookListener* tallyhookListener = nullptr;

    // Called by the machine for every event that no active state consumed; tests listen here to see
    // what reached no screen. Empty in the game.
    void unconsumed_event(const boost::statechart::event_base& event)
    {
        if (unconsumedEventListener)
            unconsumedEventListener(event);
    }
    std::function<void(const boost::statechart::event_base&)> unconsumedEventListener;
    // Told of every event processed at once through processEvent, before it is processed; tests listen
    // here to see what a state sent. Empty in the game.
    std::function<void(const boost::statechart::event_base&)> processedEventListener;
    // Told of each dialog as it opens (closed false) and as it closes (closed true, after its script
    // ran); tests record the dialogs here. Empty in the game.
    std::function<void(const FsmStates::DialogStates::Open&, bool closed)> dialogListener;
    // Takes what tellPlayer would show in a message box; empty in the game.
    std::function<void(const std::string&)> messageListener;
    // Told of each text message the scenario is asked to show; tests record them here. Empty in the game.
    std::function<void(const std::string&)> textMessageListener;

protected:
    void beforeUpdate(double seconds) override;
    bool idleCursorRequested() const override;
    void playEffectsSound(const std::string& name) override;
    void setSoundGroupsPaused(bool paused) override;

private:
    void construct();
    // The active states decide what each layer draws: a change among them is a drawn change.
    void noteStateChange();
    // Cursor clipping in full screen, and the client size kept at 1024 x 768 in a window.
    void keepWindowShape();

    // The innermost active states after the last processed event, with their types.
    std::vector<std::pair<const void*, const std::type_info*>> activeStates;
    std::string lastShownTextMessage;
    std::uint32_t shownTextMessages = 0;
    // The effective cursor of the previous frame; none before the first cursor step.
    std::unique_ptr<Name<Gamecore::Cursor>> lastEffectiveCursor;
};

// The game's state machine; null before createFsm and after shutdown.
extern Fsm* fsm;

// Builds the state machine into `fsm`. False, after telling the player with a message box, when the
// display offers no 1024 x 768 mode.
bool createFsm();
