/*
 * Drives the pestle of one mixing round. start binds the round, configuration and scene, which
 * every handler needs. Until then the input handlers return false and use nothing. While the
 * pestle is held, each mouse move clamps it into the mortar and feeds its angle to the state
 * machine as PestleMoved. Letting go stops the stir sound and posts a MixFailure. onGestureSuccess
 * and onFailure advance or restart the round's list of circle directions and refresh the arrows
 * showing the current direction and how many equal circles lie ahead.
 */
#include "game/minigames/mixing/MixBase.h"

#include "engine/core/InputMoment.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject2d.h"
#include "engine/scene/SceneText.h"
#include "engine/sound/SoundFx.h"
#include "engine/sound/SoundInst.h"
#include "game/fsm/CursorRequest.h"
#include "game/fsm/FsmBase.h"
#include "game/fsm/FsmEvents.h"
#include "game/minigames/mixing/MixingServices.h"
#include "game/minigames/mixing/SceneObjectIds.h"
#include "game/minigames/mixing/SceneOperations.h"
#include "game/minigames/mixing/SpellmixingEvents.h"

#include <algorithm>
#include <string>

namespace SpellmixingStates
{
namespace
{
namespace Ids = Gamecore::Minigames::Spellmixing::SceneObjectIds;
namespace Pestle = Gamecore::Minigames::Spellmixing::Pestle;
using Gamecore::Minigames::Spellmixing::EMixDirection;

const char* const stirSoundName = "sound/sfx/mg/spellmixing/mg_stir2";
const Name<Gamecore::Cursor> idleCursor("idle");
const int leftDown = 0;
const int leftUp = 1;
const int mouseMove = 6;

// An empty list returned by reference, so gestures() can always hand back a reference that
// outlives the call.
const std::vector<EMixDirection>& noGestures()
{
    static const std::vector<EMixDirection> none;
    return none;
}
}

MixBase::MixBase(FsmBase& machine, SpellmixingUtils::MixingServices& services, SoundThread& effectsGroup)
    : stirSound(findSoundOrDefault(stirSoundName)->createInstance(effectsGroup))
    , machine(machine)
    , services(services)
{
    // The sound loops so it lasts as long as the pestle is held. onMouse starts it on taking and
    // stops it on letting go.
    stirSound->setLooping(true);
}

MixBase::~MixBase() = default;

void MixBase::start(unsigned int round, const Config& configuration, Scene& mixingScene)
{
    roundIndex = round;
    config = &configuration;
    scene = &mixingScene;
    // Worked out once per round. Every angle sent to the machine is measured around this point.
    centre = Pestle::mortarCentre(config->mortarRect);
    if (SceneNode* pestle = SpellmixingUtils::findSceneNodeById(Ids::pestleInMortar, *config, *scene))
    {
        pestle->setPosition(Math::Vector3(static_cast<float>(config->pestleStartPos.x),
                                          static_cast<float>(config->pestleStartPos.y), pestle->getPosition().z));
        pestle->setTransformDirty();
    }
    updateHintArrows();
}

const std::vector<EMixDirection>& MixBase::gestures() const
{
    // Before start, or when roundIndex lies past the configured rounds (it starts at ~0u), there
    // are no gestures.
    if (!config || roundIndex >= config->rounds.size())
        return noGestures();
    return config->rounds[roundIndex]->gestures;
}

EMixDirection MixBase::currentDirection() const
{
    const std::vector<EMixDirection>& list = gestures();
    // Past the last gesture, for example once onGestureSuccess has moved gestureIndex to the list
    // size, the direction falls back to Cw.
    return gestureIndex < list.size() ? list[gestureIndex] : EMixDirection::Cw;
}

bool MixBase::isExit(const SceneNode* node) const
{
    return node && node->getName().matches(Gamecore::Minigames::Spellmixing::exitObjectName);
}

bool MixBase::isPestle(const SceneNode* node) const
{
    return node && config && node->getName().matches(config->sceneObjectName(Ids::pestleInMortar));
}

bool MixBase::onMouse(const FsmEvents::MouseEvent& event)
{
    if (!config || !scene)
        return false;
    const Point point{event.x, event.y};
    if (held)
    {
        if (event.type == leftUp)
        {
            // This must come before held is cleared, because countHoldTo adds time only while held
            // is true.
            countHoldTo(InputMoment::now());
            held = false;
            anglesBetweenCircles.clear();
            if (stirSound->isPlaying())
                stirSound->stop();
            machine.postDeferredEvent(SpellmixingEvents::MixEvents::MixFailure());
        }
        else if (event.type == mouseMove)
        {
            // The pointer is clamped into the mortar, and the pestle is placed so the grabbed
            // point stays under the clamped pointer.
            const Point inside = Pestle::constrainToMortar(point, config->mortarRect, grabOffset);
            if (SceneNode* pestle = SpellmixingUtils::findSceneNodeById(Ids::pestleInMortar, *config, *scene))
            {
                pestle->setPosition(Math::Vector3(static_cast<float>(inside.x - grabOffset.x),
                                                  static_cast<float>(inside.y - grabOffset.y),
                                                  pestle->getPosition().z));
                pestle->setTransformDirty();
            }
            // The detector may end the mixing state: nothing of this object is touched after it.
            machine.processEvent(SpellmixingEvents::MixEvents::PestleMoved(Pestle::angleOf(inside, centre, grabOffset)));
        }
        // Every input is consumed while the pestle is held, even over the exit object.
        return true;
    }

    // Negative coordinates are clamped to 0 before the unsigned cast, so they cannot wrap to huge
    // values.
    const SceneObject2d* picked =
        scene->pick(static_cast<unsigned int>(std::max(event.x, 0)), static_cast<unsigned int>(std::max(event.y, 0)));
    // Returning false leaves the exit object to other handlers.
    if (isExit(picked))
        return false;
    // Moves and other non-press events over anything but the exit are consumed with no effect.
    if (event.type != leftDown)
        return true;
    if (isPestle(picked))
    {
        held = true;
        holdCountedTo = InputMoment::now();
        anglesBetweenCircles.clear();
        if (!stirSound->isPlaying())
            stirSound->play();
        const Math::Vector3& at = picked->getPosition();
        // A click at (120, 80) on a pestle at (100, 60) gives the offset (20, 20). Later moves
        // place the pestle at the clamped pointer minus (20, 20).
        grabOffset = Point{event.x - static_cast<int>(at.x), event.y - static_cast<int>(at.y)};
        services.removeTextMessage(false);
        machine.processEvent(SpellmixingEvents::MixEvents::PestleTaken(Pestle::angleOf(point, centre, grabOffset)));
        return true;
    }
    // A left press anywhere else only shows the hint to use the pestle.
    services.showTextMessage(SpellmixingUtils::stringText(Name<StringBase>("spellmixing/common/hints/use_bone_for_mixing")));
    return true;
}

bool MixBase::onSetCursor(const FsmEvents::SetCursor& event)
{
    if (!config || !scene)
        return false;
    if (held)
    {
        // While held, the interact cursor stays even when the pointer leaves the pestle.
        currentCursorRequest().cursor = interactCursor;
        return true;
    }
    const SceneObject2d* picked =
        scene->pick(static_cast<unsigned int>(std::max(event.x, 0)), static_cast<unsigned int>(std::max(event.y, 0)));
    if (isExit(picked))
        return false;
    currentCursorRequest().cursor = isPestle(picked) ? interactCursor : idleCursor;
    return true;
}

void MixBase::hideHintArrows()
{
    if (!config || !scene)
        return;
    // The backing is hidden, while the effect and both arrows are disabled. The dynamic_cast
    // leaves a node of another type untouched.
    if (auto* back = dynamic_cast<SceneObject2d*>(SpellmixingUtils::findSceneNodeById(Ids::hintBack, *config, *scene)))
        back->setVisible(false);
    for (const unsigned int id : {Ids::hintBackFx, Ids::hintCw, Ids::hintCcw})
    {
        if (SceneNode* node = SpellmixingUtils::findSceneNodeById(id, *config, *scene))
            node->setEnabled(false);
    }
}

void MixBase::updateHintArrows()
{
    hideHintArrows();
    const unsigned int count = Pestle::equalGesturesAhead(gestures(), gestureIndex);
    // No gestures ahead, for example after the last circle, leaves every hint hidden.
    if (count == 0)
        return;
    if (auto* back = dynamic_cast<SceneObject2d*>(SpellmixingUtils::findSceneNodeById(Ids::hintBack, *config, *scene)))
        back->setVisible(true);
    if (SceneNode* fx = SpellmixingUtils::findSceneNodeById(Ids::hintBackFx, *config, *scene))
        fx->setEnabled(true);
    const bool cw = currentDirection() == EMixDirection::Cw;
    // Only the arrow and count text of the current direction are shown.
    if (SceneNode* arrow = SpellmixingUtils::findSceneNodeById(cw ? Ids::hintCw : Ids::hintCcw, *config, *scene))
        arrow->setEnabled(true);
    if (auto* text = dynamic_cast<SceneText*>(
            SpellmixingUtils::findSceneNodeById(cw ? Ids::hintTextCw : Ids::hintTextCcw, *config, *scene)))
        text->setText(std::to_string(count));
}

void MixBase::onGestureSuccess(int angle)
{
    // The direction is read before advancing, so a change of direction between circles can be
    // detected.
    const EMixDirection done = currentDirection();
    ++gestureIndex;
    if (gestureIndex < gestures().size())
    {
        // The grace is set only when the next circle turns the other way, for example Cw followed
        // by Ccw.
        if (currentDirection() != done)
            switchGrace = config->minFailureTimeAfterDirectionSwitch;
        updateHintArrows();
        machine.postDeferredEvent(SpellmixingEvents::MixEvents::NextMixGesture());
        // PestleTaken is posted again with the current angle, so the next circle's detection
        // starts from where the pestle is now.
        machine.postDeferredEvent(SpellmixingEvents::MixEvents::PestleTaken(angle));
        services.removeTextMessage(false);
    }
    else
    {
        // After the last circle the arrows are left as they are and only success is posted.
        roundMixed = true;
        machine.postDeferredEvent(SpellmixingEvents::MixEvents::MixSuccess());
    }
}

void MixBase::countHoldTo(double moment)
{
    // Time counts only while held and only forward. Counted to 2.0, a moment of 2.5 adds 0.5 and
    // moves the mark to 2.5. A later call with 2.3 adds nothing and leaves the mark at 2.5.
    if (held && moment > holdCountedTo)
        holdTime += moment - holdCountedTo;
    holdCountedTo = std::max(holdCountedTo, moment);
}

void MixBase::onFailure(bool resetFollows, bool letGo)
{
    // When a reset follows, the hold time, the arrows and the next gesture are left for the reset
    // to handle, and only the message is shown.
    if (!resetFollows)
    {
        holdTime = 0.0;
        holdCountedTo = InputMoment::now();
        updateHintArrows();
        machine.postDeferredEvent(SpellmixingEvents::MixEvents::NextMixGesture());
    }
    services.showTextMessage(SpellmixingUtils::stringText(
        Name<StringBase>(letGo ? "spellmixing/common/hints/pestle_let_go" : "spellmixing/common/hints/wrong_mixing")));
}
}
