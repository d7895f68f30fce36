#pragma once

#include "game/minigames/mixing/Pestle.h"

#include <memory>
#include <vector>

class FsmBase;
class Scene;
class SoundInst;
class SoundThread;

namespace FsmEvents
{
struct MouseEvent;
struct SetCursor;
}

namespace SpellmixingUtils
{
class MixingServices;
}

namespace SpellmixingStates
{
// The pestle of one mixing round: taken, moved round the mortar and dropped with the left button, its
// angle fed to the circle detector through the mix events, the direction arrows with the count of equal
// circles ahead, and the bookkeeping of successes and failures. The mixing state owns it for as long as
// it is active.
class MixBase
{
public:
    typedef Gamecore::Minigames::Spellmixing::Config Config;
    typedef Gamecore::Minigames::Spellmixing::Pestle::Point Point;

    // Makes the looping stir sound in the effects group.
    MixBase(FsmBase& machine, SpellmixingUtils::MixingServices& services, SoundThread& effectsGroup);
    virtual ~MixBase();
    MixBase(const MixBase&) = delete;
    MixBase& operator=(const MixBase&) = delete;

    // Puts the pestle at its start and shows the arrows of the round's first circle.
    void start(unsigned int round, const Config& configuration, Scene& mixingScene);
    Gamecore::Minigames::Spellmixing::EMixDirection currentDirection() const;

    // Input handlers of priority 5: true when the input is used (everything but the "exit" object).
    bool onMouse(const FsmEvents::MouseEvent& event);
    bool onSetCursor(const FsmEvents::SetCursor& event);

    void hideHintArrows();
    void updateHintArrows();
    void onGestureSuccess(int angle);
    // A counted failure: the circle starts again unless the round is reset. The message tells a pestle let
    // go apart from a turn the wrong way (or one that skipped a part of the circle).
    void onFailure(bool resetFollows, bool letGo = false);

    const Config* config = nullptr;
    Scene* scene = nullptr;
    unsigned int roundIndex = ~0u;
    unsigned int gestureIndex = 0;
    Point centre{0, 0};
    Point grabOffset{0, 0};
    bool held = false;
    // How long the pestle was held since the last failure, counted up to `holdCountedTo` (see
    // InputMoment): the hand's own time, so a let-go is judged alike at any frame rate.
    double holdTime = 0.0;
    double holdCountedTo = 0.0;
    // Adds the time held up to the moment.
    void countHoldTo(double moment);
    double switchGrace = 0.0;
    std::unique_ptr<SoundInst> stirSound;
    // The angles the held pestle passed after a circle was judged, before the next circle's detector
    // began: they belong to that circle. Forgotten when the pestle is taken or let go.
    std::vector<int> anglesBetweenCircles;
    // Every circle of the round succeeded: nothing after it, not even letting go, can fail the round.
    bool roundMixed = false;

private:
    const std::vector<Gamecore::Minigames::Spellmixing::EMixDirection>& gestures() const;
    bool isExit(const SceneNode* node) const;
    bool isPestle(const SceneNode* node) const;

    FsmBase& machine;
    SpellmixingUtils::MixingServices& services;
};
}
