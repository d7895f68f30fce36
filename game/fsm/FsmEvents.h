#pragma once

#include "engine/core/Name.h"

#include <boost/optional.hpp>
#include <boost/statechart/event.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Gamecore
{
class Hob;
class InventoryObject;
}

// The events of the game state machine: input, frame, render passes, game flow, level tracking and
// cheats. Every event is a copyable value: posting copies it to the heap, deferring copies it into the
// state machine's deferred buffer.
namespace FsmEvents
{
namespace sc = boost::statechart;

// Mouse input; type 0 left down, 1 left up, 2 right down, 3 right up, 4 middle down, 5 middle up,
// 6 move; x and y are client coordinates of the game window.
struct MouseEvent : sc::event<MouseEvent>
{
    MouseEvent(int type, int x, int y) : type(type), x(x), y(y) {}
    int type;
    int x;
    int y;
};

// Keyboard input; type 0 key down, 1 key up (key = virtual-key code), 2 character (key = code).
struct KeyboardEvent : sc::event<KeyboardEvent>
{
    KeyboardEvent(int type, int key) : type(type), key(key) {}
    int type;
    int key;
};

// A mouse input handed on to the next delivery; the main state turns it back into mouse input, handled
// at the moment of the input it came from (see InputMoment).
struct DeferredMouseEvent : sc::event<DeferredMouseEvent>
{
    DeferredMouseEvent(int type, int x, int y, double moment) : type(type), x(x), y(y), moment(moment) {}
    int type;
    int x;
    int y;
    double moment;
};

// Once per frame; the frame number lets states that hear it more than once per frame act once.
struct Update : sc::event<Update>
{
    Update(std::uint32_t frameNumber, double seconds) : frameNumber(frameNumber), seconds(seconds) {}
    std::uint32_t frameNumber;
    double seconds;
};

// Once per frame with the mouse position: states answer with the cursor they want.
struct SetCursor : sc::event<SetCursor>
{
    SetCursor(int x, int y) : x(x), y(y) {}
    int x;
    int y;
};

// Render passes of the game window's stages.
struct RenderGame : sc::event<RenderGame> {};
struct RenderBook : sc::event<RenderBook> {};
struct RenderDialog : sc::event<RenderDialog> {};
struct RenderHint : sc::event<RenderHint> {};
struct RenderPauseMenu : sc::event<RenderPauseMenu> {};
struct RenderTooltip : sc::event<RenderTooltip> {};

struct CheatSkipCurrentActivity : sc::event<CheatSkipCurrentActivity> {};

// Game flow.
struct Quit : sc::event<Quit> {};
struct ShutdownStatemachine : sc::event<ShutdownStatemachine> {};

struct ShowTextMessage : sc::event<ShowTextMessage>
{
    explicit ShowTextMessage(std::string text, boost::optional<double> seconds = boost::none)
        : text(std::move(text)), seconds(seconds)
    {
    }
    std::string text;
    // Absent: the message stays until it is removed.
    boost::optional<double> seconds;
};

// Locations are named by the name hashes of their zone and their own name.
struct GotoLocation : sc::event<GotoLocation>
{
    GotoLocation(std::uint32_t zone, std::uint32_t location) : zone(zone), location(location) {}
    std::uint32_t zone;
    std::uint32_t location;
};

struct GotoInZoneLocation : sc::event<GotoInZoneLocation>
{
    GotoInZoneLocation(std::uint32_t zone, std::uint32_t location) : zone(zone), location(location) {}
    std::uint32_t zone;
    std::uint32_t location;
};

struct GotoInSet : sc::event<GotoInSet>
{
    GotoInSet(std::uint32_t zone, std::uint32_t location) : zone(zone), location(location) {}
    std::uint32_t zone;
    std::uint32_t location;
};

struct CloseInset : sc::event<CloseInset> {};

// The hidden-object scene is not owned: the registry keeps it, and only the hidden-object screen
// removes scenes, which happens after this event's delivery.
struct GotoHob : sc::event<GotoHob>
{
    explicit GotoHob(Gamecore::Hob* hob) : hob(hob) {}
    Gamecore::Hob* hob;
};

struct GotoCarriage : sc::event<GotoCarriage> {};

struct GotoCutscene : sc::event<GotoCutscene>
{
    GotoCutscene(std::string name, std::string scriptPath, bool skippable)
        : name(std::move(name)), scriptPath(std::move(scriptPath)), skippable(skippable)
    {
    }
    std::string name;
    std::string scriptPath;
    bool skippable;
};

// The location's reveal-spirits mode with the carried object used as the tool, the object whose click
// leaves the mode (may be empty) and the spirits' object names.
struct GotoRevealSpiritsMode : sc::event<GotoRevealSpiritsMode>
{
    GotoRevealSpiritsMode(Name<Gamecore::InventoryObject> tool, std::string exitObject,
                          std::shared_ptr<const std::vector<std::string>> spirits)
        : tool(std::move(tool)), exitObject(std::move(exitObject)), spirits(std::move(spirits))
    {
    }
    Name<Gamecore::InventoryObject> tool;
    std::string exitObject;
    std::shared_ptr<const std::vector<std::string>> spirits;
};

struct GotoMinigameBanishSpirits : sc::event<GotoMinigameBanishSpirits> {};
struct GotoMinigameGraveyardGrease : sc::event<GotoMinigameGraveyardGrease> {};
struct GotoMinigameSpiritRevealingMixture : sc::event<GotoMinigameSpiritRevealingMixture> {};
struct GotoMinigameAconiteAntidote : sc::event<GotoMinigameAconiteAntidote> {};
struct GotoMinigameVoodooDoll : sc::event<GotoMinigameVoodooDoll> {};
struct GotoMinigameWindowCleaning : sc::event<GotoMinigameWindowCleaning> {};
struct GotoMinigameHexBones : sc::event<GotoMinigameHexBones> {};
struct GotoMinigameOuijiBoard : sc::event<GotoMinigameOuijiBoard> {};
struct GotoMinigamePiano : sc::event<GotoMinigamePiano> {};
struct GotoMinigameDoveCote : sc::event<GotoMinigameDoveCote> {};
struct GotoMinigameRats : sc::event<GotoMinigameRats> {};
struct GotoMinigameCellarDoors : sc::event<GotoMinigameCellarDoors> {};
struct GotoMinigameSortApothecaryItems : sc::event<GotoMinigameSortApothecaryItems> {};
struct GotoMinigameSpiritLock : sc::event<GotoMinigameSpiritLock> {};
struct GotoMinigameBlockedWell : sc::event<GotoMinigameBlockedWell> {};
struct GotoMinigameSail : sc::event<GotoMinigameSail> {};
struct GotoMinigameLeeches : sc::event<GotoMinigameLeeches> {};
struct GotoMinigameCemeteryGate : sc::event<GotoMinigameCemeteryGate> {};
struct GotoMinigameVoodooCircle : sc::event<GotoMinigameVoodooCircle> {};
struct GotoMinigameSkullsObey : sc::event<GotoMinigameSkullsObey> {};

struct ExitMinigame : sc::event<ExitMinigame> {};
struct SkipPuzzleRequested : sc::event<SkipPuzzleRequested> {};
struct NonInteractiveHudAreaClicked : sc::event<NonInteractiveHudAreaClicked> {};

// A carried object chosen in the inventory strip (a click or the start of a drag on its slot).
struct InventoryObjectClicked : sc::event<InventoryObjectClicked>
{
    explicit InventoryObjectClicked(Name<Gamecore::InventoryObject> object) : object(std::move(object)) {}
    Name<Gamecore::InventoryObject> object;
};
struct HintRequested : sc::event<HintRequested> {};

struct HintBubbleClosed : sc::event<HintBubbleClosed>
{
    explicit HintBubbleClosed(int type) : type(type) {}
    int type;
};

struct ExecuteScript : sc::event<ExecuteScript>
{
    explicit ExecuteScript(std::string scriptPath) : scriptPath(std::move(scriptPath)) {}
    std::string scriptPath;
};

struct ChapterChanged : sc::event<ChapterChanged>
{
    explicit ChapterChanged(int chapter) : chapter(chapter) {}
    int chapter;
};

struct EndGame : sc::event<EndGame> {};
struct FxCutsceneComplete : sc::event<FxCutsceneComplete> {};

// Level tracking: play times are the game's play time so far, in seconds.
struct TallyhookEnterLevel : sc::event<TallyhookEnterLevel>
{
    TallyhookEnterLevel(std::wstring levelName, std::wstring kind, double playTime)
        : levelName(std::move(levelName)), kind(std::move(kind)), playTime(playTime)
    {
    }
    std::wstring levelName;
    std::wstring kind;
    double playTime;
};

struct TallyhookExitLevel : sc::event<TallyhookExitLevel>
{
    // Reasons: 0 won, 1 skipped, 2 left by the player.
    static constexpr int reasonLeft = 2;

    TallyhookExitLevel(std::wstring levelName, std::wstring kind, double playTime,
                       boost::optional<int> reason = boost::none)
        : levelName(std::move(levelName)), kind(std::move(kind)), reason(reason.value_or(reasonLeft)),
          playTime(playTime)
    {
    }
    std::wstring levelName;
    std::wstring kind;
    int reason;
    double playTime;
};

struct TallyhookExitGame : sc::event<TallyhookExitGame>
{
    TallyhookExitGame(double playTime, std::uint8_t flags) : playTime(playTime), flags(flags) {}
    double playTime;
    std::uint8_t flags;
};
}
