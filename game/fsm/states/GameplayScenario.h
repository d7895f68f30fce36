#pragma once

#include "engine/sound/SoundThread.h"
#include "game/fsm/ScenarioEvents.h"
#include "game/fsm/states/GameplayInteractive.h"

#include <boost/mpl/list.hpp>
#include <boost/optional.hpp>
#include <boost/statechart/custom_reaction.hpp>
#include <boost/statechart/in_state_reaction.hpp>
#include <boost/statechart/state.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Hint;
class Scene;
class SceneGame;
class Tooltip;

namespace Gamecore
{
class Location;
}

namespace FsmStates
{
struct Location;

// The scene the player plays in (a location, a hidden-object scene or a minigame) with what those
// scenes share: the location's music playlist with its silences, the ambient loop, the tooltip, the
// text-message and hint-description bubbles and the tutorial bubble. Music and ambience belong here so
// that they go on while the player moves between the scenes inside.
struct GameplayScenario : sc::state<GameplayScenario, GameplayInteractive::orthogonal<0>, Location>
{
    // One entry of the playlist: the music file (a sound name) and the seconds of silence after it.
    struct MusicEntry
    {
        boost::optional<std::string> file;
        double silenceAfter = 0.0;
    };

    // The tutorial bubble while one shows: the scene it is on, its box and its type.
    struct TutorialBubble
    {
        Scene* scene = nullptr;
        std::unique_ptr<Tooltip> box;
        boost::optional<int> type;
    };

    // The number of tutorial bubble types.
    static const int bubbleTypeCount = 16;
    // Seconds over which tracks and ambient loops fade in and out.
    static constexpr double fadeSeconds = 3.0;

    void setTooltip(const ScenarioEvents::SetTooltip& event);
    void removeTooltip(const ScenarioEvents::RemoveTooltip& event);
    void setTextMessage(const ScenarioEvents::SetTextMessage& event);
    void removeTextMessage(const ScenarioEvents::RemoveTextMessage& event);
    void setHint(const ScenarioEvents::SetHint& event);
    void removeHint(const ScenarioEvents::RemoveHint& event);
    void showHintBubble(const ScenarioEvents::ShowHintBubble& event);
    void hideHintBubble(const ScenarioEvents::HideHintBubble& event);

    typedef mpl::list<sc::custom_reaction<FsmEvents::HintRequested>, sc::in_state_reaction<FsmEvents::HintBubbleClosed>,
                      sc::custom_reaction<FsmEvents::Update>, sc::custom_reaction<FsmEvents::RenderHint>,
                      sc::custom_reaction<FsmEvents::RenderTooltip>,
                      sc::in_state_reaction<ScenarioEvents::SetTooltip, GameplayScenario, &GameplayScenario::setTooltip>,
                      sc::in_state_reaction<ScenarioEvents::RemoveTooltip, GameplayScenario,
                                            &GameplayScenario::removeTooltip>,
                      sc::in_state_reaction<ScenarioEvents::SetTextMessage, GameplayScenario,
                                            &GameplayScenario::setTextMessage>,
                      sc::in_state_reaction<ScenarioEvents::RemoveTextMessage, GameplayScenario,
                                            &GameplayScenario::removeTextMessage>,
                      sc::in_state_reaction<ScenarioEvents::SetHint, GameplayScenario, &GameplayScenario::setHint>,
                      sc::in_state_reaction<ScenarioEvents::RemoveHint, GameplayScenario, &GameplayScenario::removeHint>,
                      sc::in_state_reaction<ScenarioEvents::ShowHintBubble, GameplayScenario,
                                            &GameplayScenario::showHintBubble>,
                      sc::in_state_reaction<ScenarioEvents::HideHintBubble, GameplayScenario,
                                            &GameplayScenario::hideHintBubble>>
        reactions;

    // Makes the two scenes, the tooltip, the text-message bubble, the hint-description bubble and the
    // empty tutorial bubble record, in this order.
    explicit GameplayScenario(my_context context);
    // Deletes the tutorial bubble's box, both bubbles, the tooltip and the two scenes, in this order.
    ~GameplayScenario();
    // Leaving (not the machine's end): the track and the ambient loop fade out.
    void exit();

    sc::result react(const FsmEvents::HintRequested& event);
    sc::result react(const FsmEvents::Update& event);
    sc::result react(const FsmEvents::RenderHint& event);
    sc::result react(const FsmEvents::RenderTooltip& event);

    // The location's playlist, shuffled, replaces the running one; a track that is in both goes on
    // playing. A location without a music list leaves the playlist running.
    void playLocationMusic(const Gamecore::Location& location);
    // The location's ambient loop: the same file goes on, another one crossfades, none fades out.
    void playLocationAmbient(const Gamecore::Location& location);
    // Empties the playlist and fades the track out; nothing plays until the next location's music.
    void stopMusic();

    // Hit tests of the shown hint description's picture and the shown tutorial bubble's box.
    bool isOverHintDescription(int x, int y) const;
    bool isOverHintBubble(int x, int y) const;

    const std::vector<MusicEntry>& getPlaylist() const { return playlist; }
    unsigned getPlaylistIndex() const { return playlistIndex; }
    double getSilence() const { return silence; }
    SoundThread::StreamId getCurrentTrack() const { return currentTrack; }
    SoundThread::StreamId getCurrentAmbient() const { return currentAmbient; }
    const std::string& getAmbientFile() const { return ambientFile; }
    SceneGame& getHintsScene() const { return *hintsScene; }
    SceneGame& getTooltipScene() const { return *tooltipScene; }
    const Tooltip& getTooltip() const { return *tooltip; }
    const Hint& getTextMessage() const { return *textMessage; }
    const Hint& getHintDescription() const { return *hintDescription; }
    const TutorialBubble& getBubble() const { return bubble; }

    // The string-table key and the place of a tutorial bubble type (0 .. bubbleTypeCount - 1).
    static const char* bubbleTextKey(int type);
    static float bubbleX(int type);
    static float bubbleY(int type);

    // The scenario while it exists, else null.
    static GameplayScenario* live();

private:
    void stepMusic(double seconds);
    // Starts the playlist's entry once with a fade-in and makes it the current track (none when its
    // file cannot be played).
    void startEntry(unsigned index);
    void stopTrack();
    void closeBubble();

    SoundThread::StreamId currentTrack = 0;
    std::vector<MusicEntry> playlist;
    unsigned playlistIndex = 0;
    double silence = 0.0;
    SoundThread::StreamId currentAmbient = 0;
    std::string ambientFile;
    std::unique_ptr<SceneGame> hintsScene;
    std::unique_ptr<SceneGame> tooltipScene;
    std::unique_ptr<Tooltip> tooltip;
    std::unique_ptr<Hint> textMessage;
    std::unique_ptr<Hint> hintDescription;
    TutorialBubble bubble;
    // The frame whose update was acted on last: a frame whose update arrives twice counts once.
    boost::optional<std::uint32_t> lastFrame;
};
}
