#pragma once

#include "engine/core/ResourceUpdateCallback.h"
#include "game/fsm/ScreenPresence.h"
#include "game/fsm/StateLiveness.h"
#include "game/fsm/states/GameplayScenario.h"
#include "game/screens/dialog/DialogCloseCallback.h"
#include "game/screens/hob/HobEvents.h"
#include "game/screens/hob/HobScreenConfig.h"

#include <boost/mpl/list.hpp>
#include <boost/optional.hpp>
#include <boost/statechart/custom_reaction.hpp>
#include <boost/statechart/event.hpp>
#include <boost/statechart/state.hpp>

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

class SceneGame;
class SceneObject2d;
class SceneText;

namespace Gamecore
{
class Hob;
}

namespace FsmStates
{
namespace HobStates
{
struct Seek;
struct Found;
}

// The screen of one hidden-object round: the round's picture with its hidden pieces (kept by the
// registry, so a round left and opened again goes on where it stopped), and over it the list of the
// twelve items, the panel that leads back, a black sheet for the fade after the finish and the hint
// pointer. The inner states do the play; this state holds what they share.
struct Hob : sc::state<Hob, GameplayScenario, HobStates::Seek>, ResourceUpdateCallback, DialogCloseCallback
{
    struct EventReset : sc::event<EventReset> {};
    struct EventShowHintBubble : sc::event<EventShowHintBubble>
    {
        explicit EventShowHintBubble(int type) : type(type) {}
        int type;
    };

    typedef mpl::list<sc::custom_reaction<FsmEvents::RenderGame>, sc::custom_reaction<FsmEvents::GotoInZoneLocation>,
                      sc::custom_reaction<EventReset>, sc::custom_reaction<FsmEvents::HintRequested>,
                      sc::custom_reaction<FsmEvents::CheatSkipCurrentActivity>, sc::custom_reaction<FsmEvents::Update>,
                      sc::custom_reaction<FsmEvents::KeyboardEvent>, sc::custom_reaction<EventShowHintBubble>>
        reactions;

    // The round to play (kept by the registry) and the location to go back to, read and cleared by the
    // entry.
    static Gamecore::Hob* nextHob;
    static std::uint32_t nextReturnZone;
    static std::uint32_t nextReturnLocation;
    // Empties these slots and those of the inner states.
    static void clearSlots();

    typedef HobScreenConfig::Strikethrough Strikethrough;

    static const unsigned int missClickCount = 5;
    static constexpr double missClickSeconds = 2.0;

    explicit Hob(my_context context);
    ~Hob() override;
    // Leaving by a transition: tracking, the strip enabled again, a finished round handed to the registry.
    void exit();

    sc::result react(const FsmEvents::RenderGame& event);
    sc::result react(const FsmEvents::GotoInZoneLocation& event);
    sc::result react(const EventReset& event);
    sc::result react(const FsmEvents::HintRequested& event);
    sc::result react(const FsmEvents::CheatSkipCurrentActivity& event);
    sc::result react(const FsmEvents::Update& event);
    sc::result react(const FsmEvents::KeyboardEvent& event);
    sc::result react(const EventShowHintBubble& event);

    // Any re-read file restarts the round.
    void reloadFile(const std::string& path) override;
    // The congratulation dialog was closed (its script, the round's complete script, ran): the screen
    // fades out.
    void onDialogClosed() override;

    // Rewrites the twelve item texts from the round's slots.
    void redrawItemList();
    // Notes a miss click at the frame timer's time; true when it is the fifth within two seconds
    // (the list is emptied then).
    bool isMissClickPenalty();
    void clearMissClicks() { missClicks.clear(); }
    bool isOverPanel(unsigned int x, unsigned int y) const;
    // Ends the round with the congratulation dialog: once, whatever calls it again.
    void finish();
    // Back to the location, with its exit script pending there.
    void leave(bool fadeFromBlack);
    // A round's message (a piece's, a decoration's, the congratulations) is a key of the string
    // table: its text, or the key itself when the table lacks it.
    static std::string messageText(const std::string& key);
    // The hint pointer's particles; nothing without the pointer.
    void setHintEmission(bool on);
    bool isHintEmitting() const;

    Gamecore::Hob* getHob() const { return hob; }
    std::uint32_t getReturnZone() const { return returnZone; }
    std::uint32_t getReturnLocation() const { return returnLocation; }
    SceneGame& getOverlay() const { return *overlay; }
    SceneText* getItemText(unsigned int slot) const { return itemTexts.at(slot); }
    SceneObject2d* getStrikeLine(unsigned int slot) const { return strikeLines.at(slot); }
    SceneObject2d* getPanel() const { return panel; }
    SceneObject2d* getFadeSheet() const { return fadeSheet; }
    SceneObject2d* getHintPointer() const { return hintPointer; }
    double getHintTime() const { return hintTime; }
    std::uint32_t getColor() const { return color; }
    std::uint32_t getHiddenColor() const { return hiddenColor; }
    const boost::optional<Strikethrough>& getStrikethrough() const { return strikethrough; }
    const std::deque<double>& getMissClicks() const { return missClicks; }
    const boost::optional<int>& getExitReason() const { return exitReason; }
    const StateLiveness& getLiveness() const { return liveness; }
    // The found state while it is active: a restart takes its piece away before the round goes.
    void setFoundState(HobStates::Found* state) { foundState = state; }

private:
    // Reads "hobs/_config.xml", building the panel, the fade sheet and the hint pointer on the way;
    // a data error stops the reading where it happens.
    void readConfig();
    void createItemTexts();
    // Every piece still hidden leaves the picture and its slot, as if found (an object such a find uses
    // up leaves the inventory), and the list is redrawn.
    void takeEveryPiece();
    bool onKey(int type, int key);

    Gamecore::Hob* hob;
    std::uint32_t returnZone;
    std::uint32_t returnLocation;
    std::unique_ptr<SceneGame> overlay;
    std::array<SceneText*, 12> itemTexts{};
    std::array<SceneObject2d*, 12> strikeLines{};
    SceneObject2d* panel = nullptr;
    SceneObject2d* fadeSheet = nullptr;
    SceneObject2d* hintPointer = nullptr;
    double hintTime = 0.0;
    float left = 0.0f;
    float top = 0.0f;
    float strideX = 0.0f;
    float strideY = 0.0f;
    int columnObjects = 4;
    // The font's ascent in whole pixels: a text stands on its baseline, so each row's text is placed that far
    // below the row's top, and the strike line, placed from the row's top, that far up from its text.
    float rowAscent = 0.0f;
    std::string font;
    // Opaque black unless the configuration says otherwise.
    std::uint32_t color = 0xFF000000u;
    std::uint32_t hiddenColor = 0xFF000000u;
    boost::optional<Strikethrough> strikethrough;
    std::deque<double> missClicks;
    boost::optional<int> exitReason;
    HobStates::Found* foundState = nullptr;
    StateLiveness liveness;
    ScreenPresence screen;
};

namespace HobStates
{
// The player searches the picture: clicks find pieces or count as misses, hints point at a piece, an
// inventory object taken from the strip goes onto the cursor, and ten idle seconds offer a tutorial.
struct Seek : sc::state<Seek, Hob>
{
    struct EventGotoFound : sc::event<EventGotoFound> {};
    struct EventGotoPenalty : sc::event<EventGotoPenalty> {};

    typedef mpl::list<sc::custom_reaction<FsmEvents::MouseEvent>, sc::custom_reaction<FsmEvents::Update>,
                      sc::custom_reaction<FsmEvents::InventoryObjectClicked>,
                      sc::custom_reaction<FsmEvents::HintRequested>, sc::custom_reaction<FsmEvents::SetCursor>,
                      sc::custom_reaction<EventGotoFound>, sc::custom_reaction<EventGotoPenalty>,
                      sc::custom_reaction<HobEvents::FadeOut>>
        reactions;

    static constexpr double idleSeconds = 10.0;

    explicit Seek(my_context context);
    ~Seek();

    sc::result react(const FsmEvents::MouseEvent& event);
    sc::result react(const FsmEvents::Update& event);
    sc::result react(const FsmEvents::InventoryObjectClicked& event);
    sc::result react(const FsmEvents::HintRequested& event);
    sc::result react(const FsmEvents::SetCursor& event);
    sc::result react(const EventGotoFound& event);
    sc::result react(const EventGotoPenalty& event);
    sc::result react(const HobEvents::FadeOut& event);

    bool onClick(int type, int x, int y);
    void onUpdate(double seconds);
    void onHint();

    const boost::optional<double>& getIdleTimer() const { return idleTimer; }
    std::int64_t getHintDeadline() const { return hintDeadline; }

private:
    // On the monotonic clock the frame timer measures on, in whole milliseconds.
    std::int64_t hintDeadline = 0;
    boost::optional<double> idleTimer;
    // A piece was found and the found state comes at the next delivery: later presses wait for it.
    bool findPosted = false;
    StateLiveness liveness;
};
}
}
