#pragma once

#include "engine/core/Name.h"
#include "engine/core/ResourceUpdateCallback.h"
#include "game/fsm/StateLiveness.h"
#include "game/screens/location/Location.h"

#include <boost/mpl/list.hpp>
#include <boost/optional.hpp>
#include <boost/statechart/custom_reaction.hpp>
#include <boost/statechart/event.hpp>
#include <boost/statechart/state.hpp>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class SoundInst;

namespace FsmStates
{
namespace LocationStates
{
// The player sweeps the pointer over the scene: a spirit whose mask lies under a moving pointer
// becomes visible, untouched ones fade back. The mode ends when every spirit shows, on a click on its
// exit object, on a bare HUD area or on a carried object; it always returns to `Normal`.
struct RevealSpirits : sc::state<RevealSpirits, Location>, ResourceUpdateCallback
{
    struct EventSuccess : sc::event<EventSuccess> {};
    struct EventExit : sc::event<EventExit> {};

    typedef mpl::list<sc::custom_reaction<FsmEvents::MouseEvent>, sc::custom_reaction<FsmEvents::SetCursor>,
                      sc::custom_reaction<FsmEvents::Update>, sc::custom_reaction<FsmEvents::InventoryObjectClicked>,
                      sc::custom_reaction<FsmEvents::NonInteractiveHudAreaClicked>, sc::custom_reaction<EventExit>,
                      sc::custom_reaction<EventSuccess>>
        reactions;

    // The next entry's tool, exit object and spirits, read and cleared by it.
    static boost::optional<Name<Gamecore::InventoryObject>> nextInventoryObject;
    static boost::optional<std::string> nextExitObject;
    static std::shared_ptr<const std::vector<std::string>> nextSpiritNames;
    static void clearSlots();

    static const char* const configPath;

    explicit RevealSpirits(my_context context);
    ~RevealSpirits() override;
    // Leaving by a transition: half-shown spirits fade out, the exit script runs, the tool leaves the
    // cursor and the strip opens again when it was open.
    void exit();

    sc::result react(const FsmEvents::MouseEvent& event);
    sc::result react(const FsmEvents::SetCursor& event);
    sc::result react(const FsmEvents::Update& event);
    sc::result react(const FsmEvents::InventoryObjectClicked& event);
    sc::result react(const FsmEvents::NonInteractiveHudAreaClicked& event);
    sc::result react(const EventExit& event);
    sc::result react(const EventSuccess& event);

    // The configuration read again.
    void reloadFile(const std::string& path) override;
    // Reads the configuration file; a missing or broken part leaves what was read before it.
    void readConfig();

    // The per-frame step with that frame time.
    void step(double seconds);
    // `way`: for a move, the points the pointer passed through since the move before, ending at (x, y);
    // empty for a move straight there.
    bool handleMouse(int type, int x, int y, const std::vector<std::pair<int, int>>& way = {});

    struct Config
    {
        double revealAlphaPerSecond = 1.0;
        double firstTouchBoost = 0.0;
        double vanishAlphaPerSecond = 0.0;
        double minMouseMoveTime = 200.0;
        boost::optional<std::string> onExitScript;
        boost::optional<std::string> brushSound;
        boost::optional<std::string> spiritRevealedSound;
        boost::optional<std::string> maleVanishSound;
        boost::optional<std::string> femaleVanishSound;
        double noRepeatSoundDelay = 0.0;
        std::vector<Name<SceneNode>> femaleSpirits;
    };
    typedef std::pair<SceneObject2d*, SceneObject2d*> Pair;

    // Reads a configuration text into `config`; a text that does not parse or has no "reveal_spirits"
    // leaves it as it was, and a missing part or a bad number stops the reading there, with what came
    // before kept. True when the reading got past the sounds (the brush sound is then the file's).
    static bool readConfigText(const char* text, Config& config);
    // A half-shown spirit fades out at the vanishing speed, or goes at once without one.
    static void fadeOut(SceneObject2d& spirit, double vanishAlphaPerSecond);

    const Config& getConfig() const { return config; }
    const std::vector<Pair>& getSpirits() const { return spirits; }
    SceneObject2d* getExitObject() const { return exitObject; }
    bool wasInventoryOpen() const { return inventoryWasOpen; }
    double getStillTime() const { return stillTime; }
    const SoundInst* getBrushSound() const { return brushSoundInstance.get(); }
    const std::map<Name<SceneNode>, double>& getVanishCooldowns() const { return vanishCooldowns; }

private:
    void revealed(SceneObject2d& spirit);
    void vanished(SceneObject2d& spirit);
    void setSpiritAlpha(SceneObject2d& spirit, float alpha);

    Config config;
    std::vector<Pair> spirits;
    SceneObject2d* exitObject = nullptr;
    boost::optional<Pair> hit;
    boost::optional<int> pointerX;
    boost::optional<int> pointerY;
    boost::optional<int> lastPointerX;
    boost::optional<int> lastPointerY;
    // Every point of the pointer's way since the last step: a sweep is judged along all of it, however
    // seldom the frames come.
    std::vector<std::pair<int, int>> way;
    double stillTime = 0.0;
    bool leftButtonHeld = false;
    bool pressedOnExit = false;
    std::unique_ptr<SoundInst> brushSoundInstance;
    std::map<Name<SceneNode>, double> vanishCooldowns;
    bool inventoryWasOpen = false;
    StateLiveness liveness;
};
}
}
