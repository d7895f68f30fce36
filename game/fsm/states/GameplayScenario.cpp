/*
 * Runs the layer that the playing scenes share. It owns the hint and tooltip scenes, along with
 * the tooltip, text message, hint description and single tutorial bubble drawn into them, and it
 * plays the location music and ambient loop. Update steps the music and every overlay once per
 * frame number before forwarding, and the two render events each draw one scene. Locations call
 * playLocationMusic and playLocationAmbient, and exit fades both sounds out.
 */
#include "game/fsm/states/GameplayScenario.h"

#include "engine/core/InputMoment.h"
#include "engine/core/StringBase.h"
#include "engine/scene/SceneCamera.h"
#include "engine/scene/SceneGame.h"
#include "engine/sound/SoundFx.h"
#include "game/data/GameData.h"
#include "game/data/Location.h"
#include "game/screens/Hint.h"
#include "game/screens/HudEvents.h"
#include "game/screens/Tooltip.h"
#include "game/screens/location/Location.h"
#include "game/scripting/ScriptCalls.h"
#include "platform/Random.h"

#include <cstdint>

namespace
{
// Set in the constructor and cleared first in the destructor, as live() reads it.
FsmStates::GameplayScenario* liveScenario = nullptr;

// Text key and default screen position of one bubble type.
struct BubbleType
{
    const char* key;
    float x;
    float y;
};

// Indexed by bubble type. No string-table key begins with '/', so the inventory bubble's key has none.
const BubbleType bubbleTypes[FsmStates::GameplayScenario::bubbleTypeCount] = {
    {"hint_bubbles/first_item_found", 211.0f, 711.0f},
    {"hud/common/hint_bubble_inventory", 185.0f, 581.0f},
    {"hint_bubbles/second_item_found1", 500.0f, 730.0f},
    {"hint_bubbles/second_item_found2", 207.0f, 657.0f},
    {"hint_bubbles/first_hob", 530.0f, 670.0f},
    {"hint_bubbles/hob_10sec", 970.0f, 670.0f},
    {"hint_bubbles/hob_plant", 916.0f, 643.0f},
    {"hint_bubbles/location_hint", 970.0f, 670.0f},
    {"hint_bubbles/show_hint", 500.0f, 100.0f},
    {"hint_bubbles/ouija", 970.0f, 670.0f},
    {"hint_bubbles/spell_book", 664.0f, 161.0f},
    {"hint_bubbles/spell_mix", 640.0f, 470.0f},
    {"hint_bubbles/carriage", 40.0f, 470.0f},
    {"hint_bubbles/new_areas", 40.0f, 470.0f},
    {"hint_bubbles/sail_piece_move_rotate", 0.0f, 0.0f},
    {"hint_bubbles/new_spell_added", 110.0f, 628.0f},
};

bool repeatableBubble(int type)
{
    // These two types may be shown again; any other type is shown once per game data, as recorded
    // in shownTutorialBubbles.
    return type == 13 || type == 15;
}

// One value of the shared generator modulo `bound`, drawing further 15-bit values while the values
// drawn so far cover fewer than `bound` numbers.
std::uint64_t drawBelow(std::uint64_t bound)
{
    // values is how many results one draw has. Each further draw multiplies r by it, so a bound
    // above values gets r spanning values squared, while a bound of 3 needs a single draw.
    const std::uint64_t values = static_cast<std::uint64_t>(Random::RandMax) + 1;
    std::uint64_t r = static_cast<std::uint64_t>(Random::rand());
    std::uint64_t range = values;
    while (range < bound)
    {
        r = r * values + static_cast<std::uint64_t>(Random::rand());
        range *= values;
    }
    return r % bound;
}
}

FsmStates::GameplayScenario::GameplayScenario(my_context context) : my_base(context)
{
    RenderWnd& window = *outermost_context().window;
    // The scenes are built before the overlays that take them by reference; the destructor frees
    // them in reverse.
    hintsScene.reset(new SceneGame(window, "scene_hints", true));
    tooltipScene.reset(new SceneGame(window, "scene_tooltip", true));
    tooltip.reset(new Tooltip(*tooltipScene, true));
    textMessage.reset(new Hint(*hintsScene, Hint::TextMessage));
    hintDescription.reset(new Hint(*hintsScene, Hint::HintDescription));
    liveScenario = this;
}

FsmStates::GameplayScenario::~GameplayScenario()
{
    liveScenario = nullptr;
    // The bubble box and the overlays draw into the scenes, so they go before them.
    bubble.box.reset();
    textMessage.reset();
    hintDescription.reset();
    tooltip.reset();
    tooltipScene.reset();
    hintsScene.reset();
}

void FsmStates::GameplayScenario::exit()
{
    Fsm& machine = outermost_context();
    if (currentTrack)
        machine.musicSounds.stop(currentTrack, fadeSeconds);
    // Zeroed handles make stepMusic and the playLocation calls see nothing playing.
    currentTrack = 0;
    if (currentAmbient)
        machine.ambientSounds.stop(currentAmbient, fadeSeconds);
    currentAmbient = 0;
}

FsmStates::GameplayScenario* FsmStates::GameplayScenario::live()
{
    return liveScenario;
}

FsmStates::sc::result FsmStates::GameplayScenario::react(const FsmEvents::HintRequested&)
{
    Fsm& machine = outermost_context();
    if (gameData)
    {
        // The hint script runs before the dialog is toggled, so the dialog gets the registry as
        // the script left it.
        runScriptFile(gameData->hintScriptPath);
        // The processing may leave this state: nothing of it is touched afterwards.
        machine.process_event(HudEvents::ToggleHintSelectionDialog(gameData->hintRegistry.get()));
    }
    return discard_event();
}

FsmStates::sc::result FsmStates::GameplayScenario::react(const FsmEvents::Update& event)
{
    // A repeated update of the same frame only forwards, so nothing here advances twice.
    if (lastFrame && *lastFrame == event.frameNumber)
        return forward_event();
    lastFrame = event.frameNumber;
    stepMusic(event.seconds);
    hintsScene->update(event.seconds);
    tooltipScene->update(event.seconds);
    hintDescription->update(event.seconds);
    // The frame's seconds end at the frame's moment: a message shown during the frame counts none of them.
    textMessage->update(event.seconds, InputMoment::now());
    tooltip->update(event.seconds);
    return forward_event();
}

FsmStates::sc::result FsmStates::GameplayScenario::react(const FsmEvents::RenderHint&)
{
    // Only the hint scene is drawn; the event is not passed on.
    hintsScene->getCamera()->render(0.0f);
    return discard_event();
}

FsmStates::sc::result FsmStates::GameplayScenario::react(const FsmEvents::RenderTooltip&)
{
    tooltipScene->getCamera()->render(0.0f);
    return discard_event();
}

void FsmStates::GameplayScenario::setTooltip(const ScenarioEvents::SetTooltip& event)
{
    tooltip->show(event.x, event.y, event.text);
}

void FsmStates::GameplayScenario::removeTooltip(const ScenarioEvents::RemoveTooltip&)
{
    tooltip->hide();
}

void FsmStates::GameplayScenario::setTextMessage(const ScenarioEvents::SetTextMessage& event)
{
    // The text message and the hint description share the hint scene: showing either hides the
    // other first.
    if (hintDescription->isShown())
        hintDescription->hide(false);
    textMessage->show(event.text, event.seconds, InputMoment::now());
}

void FsmStates::GameplayScenario::removeTextMessage(const ScenarioEvents::RemoveTextMessage& event)
{
    textMessage->hide(event.flag);
}

void FsmStates::GameplayScenario::setHint(const ScenarioEvents::SetHint& event)
{
    if (textMessage->isShown())
        textMessage->hide(false);
    hintDescription->show(event.text, event.seconds);
}

void FsmStates::GameplayScenario::removeHint(const ScenarioEvents::RemoveHint& event)
{
    hintDescription->hide(event.flag);
}

void FsmStates::GameplayScenario::showHintBubble(const ScenarioEvents::ShowHintBubble& event)
{
    // A type outside the table has no text or place: it is ignored rather than read past the table.
    if (!gameData || !gameData->tutorialsEnabled || event.type < 0 || event.type >= bubbleTypeCount)
        return;
    // The range check above keeps the cast and the table reads in bounds.
    const std::uint32_t type = static_cast<std::uint32_t>(event.type);
    if (!repeatableBubble(event.type) && gameData->shownTutorialBubbles.count(type))
        return;
    // Inserting a repeatable type that is already recorded leaves the set unchanged.
    gameData->shownTutorialBubbles.insert(type);
    // An open bubble is closed and its closing announced before the new one replaces it.
    closeBubble();

    bubble.type = event.type;
    bubble.scene = hintsScene.get();
    bubble.box.reset(new Tooltip(*hintsScene, false));
    // A point carried by the event wins over the table's default position.
    const float x = event.point ? event.point->x : bubbleX(event.type);
    const float y = event.point ? event.point->y : bubbleY(event.type);
    // Without a string base the bubble shows empty text.
    const std::string text = stringBase ? stringBase->get(Name<StringBase>(bubbleTextKey(event.type))) : std::string();
    bubble.box->show(static_cast<int>(x), static_cast<int>(y), text);

    playSoundFx(outermost_context().effectsSounds, soundFxList(), "sound/sfx/sfx_hint");
}

void FsmStates::GameplayScenario::hideHintBubble(const ScenarioEvents::HideHintBubble&)
{
    closeBubble();
}

void FsmStates::GameplayScenario::closeBubble()
{
    // Nothing is posted when no bubble is open, so HintBubbleClosed comes once per shown bubble.
    if (!bubble.type)
        return;
    // The type is copied before it is cleared, because the deferred event is handled after this
    // returns.
    const int closed = *bubble.type;
    bubble.box.reset();
    bubble.scene = nullptr;
    bubble.type = boost::none;
    outermost_context().postDeferredEvent(FsmEvents::HintBubbleClosed(closed));
}

const char* FsmStates::GameplayScenario::bubbleTextKey(int type)
{
    // Reads the table without a range check; showHintBubble checks the type first.
    return bubbleTypes[type].key;
}

float FsmStates::GameplayScenario::bubbleX(int type)
{
    return bubbleTypes[type].x;
}

float FsmStates::GameplayScenario::bubbleY(int type)
{
    return bubbleTypes[type].y;
}

bool FsmStates::GameplayScenario::isOverHintDescription(int x, int y) const
{
    // A hidden description is never hit.
    return hintDescription->isShown() && hintDescription->hitTest(x, y);
}

bool FsmStates::GameplayScenario::isOverHintBubble(int x, int y) const
{
    return bubble.box && bubble.box->hitTest(x, y);
}

void FsmStates::GameplayScenario::stepMusic(double seconds)
{
    // A stopped playlist (an empty one) waits for the next location's music.
    if (!currentTrack || playlist.empty() || outermost_context().musicSounds.contains(currentTrack))
        return;
    // Silence counts only after the track has ended. Example: with silenceAfter 2.0 and 0.5 s
    // frames, silence reaches 2.5 on the fifth frame, which is above 2.0, so the next entry
    // starts; with three entries, index 2 wraps to 0.
    silence += seconds;
    if (silence <= playlist[playlistIndex].silenceAfter)
        return;
    startEntry(static_cast<unsigned>((playlistIndex + 1) % playlist.size()));
}

void FsmStates::GameplayScenario::startEntry(unsigned index)
{
    playlistIndex = index;
    silence = 0.0;
    const boost::optional<std::string>& file = playlist[index].file;
    // An entry with no file sets currentTrack to 0, which halts the playlist in stepMusic until
    // new music is played.
    currentTrack = file ? outermost_context().musicSounds.play(*file, false, fadeSeconds) : 0;
}

void FsmStates::GameplayScenario::stopTrack()
{
    if (currentTrack)
        outermost_context().musicSounds.stop(currentTrack, fadeSeconds);
    currentTrack = 0;
}

void FsmStates::GameplayScenario::playLocationMusic(const Gamecore::Location& location)
{
    // A location without music keeps the current playlist and track.
    if (!location.music)
        return;
    // The file now playing, so a new list that contains it can keep it going without a restart.
    boost::optional<std::string> playing;
    if (currentTrack && playlistIndex < playlist.size())
        playing = playlist[playlistIndex].file;

    playlist.clear();
    for (const Gamecore::MusicTrack& track : *location.music)
        playlist.push_back(MusicEntry{track.path, track.silenceAfter});
    // Shuffles the new list: with k counting up from 1, position k swaps with a random position
    // from 0 to k. A one-entry list stays as it is.
    for (std::size_t k = 1; k < playlist.size(); ++k)
        std::swap(playlist[k], playlist[drawBelow(k + 1)]);

    if (currentTrack)
    {
        // A match moves only the index and resets the silence; the sound keeps playing.
        for (std::size_t i = 0; playing && i < playlist.size(); ++i)
            if (playlist[i].file == playing)
            {
                playlistIndex = static_cast<unsigned>(i);
                silence = 0.0;
                return;
            }
        // The old track is not in the new list, so it fades out before entry 0 of the shuffled
        // list starts.
        stopTrack();
    }
    if (!playlist.empty())
        startEntry(0);
}

void FsmStates::GameplayScenario::playLocationAmbient(const Gamecore::Location& location)
{
    // The same file, still held, is not restarted.
    if (location.ambient && currentAmbient && ambientFile == *location.ambient)
        return;
    Fsm& machine = outermost_context();
    // Any other case fades the current ambient out; a location without ambient leaves none
    // playing.
    if (currentAmbient)
    {
        machine.ambientSounds.stop(currentAmbient, fadeSeconds);
        currentAmbient = 0;
        ambientFile.clear();
    }
    if (location.ambient)
    {
        ambientFile = *location.ambient;
        // Played with the second argument true, where music tracks pass false.
        currentAmbient = machine.ambientSounds.play(ambientFile, true, fadeSeconds);
    }
}

void FsmStates::GameplayScenario::stopMusic()
{
    // An empty playlist makes stepMusic return early until a location plays music again.
    playlist.clear();
    playlistIndex = 0;
    silence = 0.0;
    stopTrack();
}
