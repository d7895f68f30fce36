/*
 * Puts a ModelBase's state on screen and answers the scene's questions about it. Objects are
 * reached by id through the configuration's names, and the show and enable helpers skip any id
 * with no matching object. syncScene shows, hides, places and enables objects, with mortarStage
 * and showMortarStage choosing the mortar picture and its loop. The cursor, tooltip and hint
 * functions read the same model for pointer and hint requests, and the sounds from
 * createMixingSounds are driven by index: 0 while the loa is incomplete, and 1 to 3 for the mortar
 * stages.
 */
#include "game/minigames/mixing/SceneOperations.h"

#include "engine/core/StringBase.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject2d.h"
#include "engine/sound/SoundFx.h"
#include "engine/sound/SoundInst.h"
#include "game/data/Inventory.h"
#include "game/fsm/CursorRequest.h"
#include "game/minigames/mixing/Config.h"
#include "game/minigames/mixing/HintProvider.h"
#include "game/minigames/mixing/MixingServices.h"
#include "game/minigames/mixing/ModelBase.h"
#include "game/minigames/mixing/SceneObjectIds.h"
#include "game/minigames/mixing/SpellmixingEvents.h"

namespace SpellmixingUtils
{
namespace
{
namespace Ids = Gamecore::Minigames::Spellmixing::SceneObjectIds;
using Gamecore::Minigames::Spellmixing::Config;
using Gamecore::Minigames::Spellmixing::EIngredientState;
using Gamecore::Minigames::Spellmixing::ModelBase;

const Name<Gamecore::Cursor> idleCursor("idle");
const char* const soundNames[4] = {
    "sound/sfx/mg/spellmixing/mg_decay",
    "sound/sfx/mg/spellmixing/mg_boiling1",
    "sound/sfx/mg/spellmixing/mg_boiling2",
    "sound/sfx/mg/spellmixing/mg_boiling3",
};
const char* const clickSound = "sound/sfx/sfx_m_click_idle";

// Null when the id has no name, the scene has no root, no such child exists or the node is not a
// SceneObject2d.
SceneObject2d* findObject(unsigned int id, const Config& config, Scene& scene)
{
    return dynamic_cast<SceneObject2d*>(findSceneNodeById(id, config, scene));
}

void setVisible(unsigned int id, const Config& config, Scene& scene, bool visible)
{
    if (SceneObject2d* object = findObject(id, config, scene))
        object->setVisible(visible);
}

void setInteractive(unsigned int id, const Config& config, Scene& scene, bool interactive)
{
    if (SceneObject2d* object = findObject(id, config, scene))
        object->setInteractive(interactive);
}

// Starts or stops a sound only when its state changes, so calling this on every sync does not
// restart a loop; a missing instance is ignored.
void play(MixingSounds& sounds, std::size_t index, bool on)
{
    SoundInst* sound = sounds[index].get();
    if (!sound)
        return;
    if (on && !sound->isPlaying())
        sound->play();
    else if (!on && sound->isPlaying())
        sound->stop();
}

bool isLaid(EIngredientState state)
{
    return state == EIngredientState::OnLoa || state == EIngredientState::InMortar;
}

bool everyIngredientLaid(const ModelBase& model)
{
    for (const EIngredientState state : model.ingredientStates)
    {
        if (!isLaid(state))
            return false;
    }
    return true;
}

bool anyIngredientLaid(const ModelBase& model)
{
    for (const EIngredientState state : model.ingredientStates)
    {
        if (isLaid(state))
            return true;
    }
    return false;
}

boost::optional<Name<StringBase>> key(const char* text)
{
    return Name<StringBase>(text);
}

// The general hint: what to do next with the bottle and the ingredients.
boost::optional<Name<StringBase>> generalHint(const ModelBase& model)
{
    // Before the bottle is laid, the opening hint shows while nothing is laid yet, and there is no
    // hint once ingredients lie on the loa.
    if (model.bottleState < 1)
    {
        if (!anyIngredientLaid(model))
            return key("spellmixing/common/hints/can_mix_spells");
        return boost::none;
    }
    // With everything laid, the next step is putting the round into the mortar, unless that is
    // done or every round is mixed.
    if (everyIngredientLaid(model) && !model.isCurrentRoundInMortar() && !model.areAllRoundsMixed())
        return key("spellmixing/common/hints/ready_to_put_ingredients_into_bowl");
    return boost::none;
}
}

void createMixingSounds(MixingSounds& sounds, SoundThread& ambientGroup)
{
    for (std::size_t i = 0; i < sounds.size(); ++i)
    {
        // Each instance loops from the start; play alone decides when it sounds.
        sounds[i] = findSoundOrDefault(soundNames[i])->createInstance(ambientGroup);
        sounds[i]->setLooping(true);
    }
}

SceneNode* findSceneNodeById(unsigned int id, const Config& config, Scene& scene)
{
    // An id the configuration leaves unnamed gives an invalid name, so no lookup is made.
    const Name<SceneNode> name = config.sceneObjectName(id);
    if (!name.valid() || !scene.getRoot())
        return nullptr;
    return scene.getRoot()->findChild(name);
}

Name<Gamecore::Cursor> cursorForSceneObject(const ModelBase& model, unsigned int id)
{
    const bool ingredient = id >= Ids::firstIngredient && id < Ids::firstIngredient + Ids::maxIngredients;
    // While the loa is complete, the cursor follows the step in hand: the full bottle once poured,
    // the bottle and mortar pictures when all is mixed, the pestle in the mortar when the round
    // lies there, and otherwise the ingredients. An id that does not match falls through to the
    // check below.
    if (model.isLoaComplete())
    {
        if (model.bottleState == 2)
        {
            if (id == Ids::fullBottle)
                return interactCursor;
        }
        else if (model.areAllRoundsMixed())
        {
            if (id == Ids::bottleInLoa || (id >= Ids::mortar && id <= Ids::mortarMixtureReady))
                return interactCursor;
        }
        else if (model.isCurrentRoundInMortar())
        {
            if (id == Ids::pestleInMortar)
                return interactCursor;
        }
        else if (ingredient)
        {
            return interactCursor;
        }
    }
    else
    {
        // Before that, the loa slots and the loa mask take clicks, and the bottle slot shows idle
        // only while the bottle lies on it.
        if (id < Ids::maxIngredients || id == Ids::loaMask)
            return interactCursor;
        if (id == Ids::loaBottleSlot)
            return model.bottleState == 1 ? idleCursor : interactCursor;
    }
    // The mortar pictures and the outer pestle always get the interact cursor. E.g. with the round
    // in the mortar, the mortar (46) misses the pestle check above and is caught here.
    if (id >= Ids::mortar && id <= Ids::pestleOutsideMortar)
        return interactCursor;
    return idleCursor;
}

void syncScene(MixingSounds& sounds, Scene& scene, const ModelBase& model)
{
    const Config& config = *model.config;
    const bool loaComplete = model.isLoaComplete();
    const bool allMixed = model.areAllRoundsMixed();
    const bool roundInMortar = model.isCurrentRoundInMortar();

    for (unsigned int k = 0; k < model.ingredientStates.size() && k < config.ingredients.size(); ++k)
    {
        SceneObject2d* object = findObject(Ids::firstIngredient + k, config, scene);
        if (!object)
            continue;
        const boost::optional<unsigned int> slot = model.loaSlotOfIngredient(k);
        // An ingredient in the mortar, off the loa or without a slot is hidden.
        if (model.ingredientStates[k] != EIngredientState::OnLoa || !slot)
        {
            object->setVisible(false);
            continue;
        }
        if (SceneObject2d* slotObject = findObject(*slot, config, scene))
        {
            const Math::Vector3& at = slotObject->getPosition();
            const Config::Ingredient& ingredient = config.ingredients[k];
            // Centres the ingredient's pivot on its slot object, 0.01 lower in z than the slot.
            object->setPosition(Math::Vector3(at.x + slotObject->getWidth() * 0.5f - ingredient.loaPivotX,
                                              at.y + slotObject->getHeight() * 0.5f - ingredient.loaPivotY,
                                              at.z - 0.01f));
            object->setTransformDirty();
        }
        object->setVisible(true);
        // Ingredients on the loa only take clicks once the loa is complete, matching the cursor
        // rules.
        object->setInteractive(loaComplete);
    }

    // After the end neither bottle shows, whatever bottleState says.
    if (model.finished)
    {
        setVisible(Ids::bottleInLoa, config, scene, false);
        setVisible(Ids::fullBottle, config, scene, false);
    }
    else
    {
        setVisible(Ids::bottleInLoa, config, scene, model.bottleState == 1);
        setVisible(Ids::fullBottle, config, scene, model.bottleState == 2);
    }
    setVisible(Ids::loaShining, config, scene, !loaComplete);
    setVisible(Ids::loaBlack, config, scene, loaComplete);
    play(sounds, 0, !loaComplete);
    showMortarStage(scene, config, sounds, mortarStage(model));
    setVisible(Ids::pestleOutsideMortar, config, scene, !roundInMortar);
    setVisible(Ids::pestleInMortar, config, scene, roundInMortar);
    setVisible(Ids::riddle, config, scene, model.bottleState >= 1 && everyIngredientLaid(model) && !model.finished);
    for (unsigned int slot = 0; slot < model.ingredientStates.size(); ++slot)
        setInteractive(Ids::firstLoaSlot + slot, config, scene, !allMixed && !roundInMortar);
    setInteractive(Ids::loaBottleSlot, config, scene, model.bottleState == 0);

    if (model.finished && scene.getRoot())
    {
        // The lower part of the finished screen leaves the minigame.
        if (auto* exit = dynamic_cast<SceneObject2d*>(
                scene.getRoot()->findChild(Gamecore::Minigames::Spellmixing::exitObjectName)))
        {
            exit->setPosition(Math::Vector3(0.0f, 618.0f, exit->getPosition().z));
            exit->setTransformDirty();
            exit->setSize(1024.0f, 768.0f);
        }
    }
}

int mortarStage(const ModelBase& model)
{
    // Stage 1 is the empty mortar, 2 some ingredients in, 3 the whole round in and 4 mixture
    // ready, in the order of the ids mortar to mortarMixtureReady. Once the bottle is full the
    // mortar shows empty again.
    if (model.areAllRoundsMixed())
        return model.bottleState == 2 ? 1 : 4;
    if (model.isCurrentRoundInMortar())
        return 3;
    return model.countIngredientsInMortar() > 0 ? 2 : 1;
}

void showMortarStage(Scene& scene, const Config& config, MixingSounds& sounds, int stage)
{
    // Hides all four pictures first. A stage outside 1..4 leaves them all hidden and the loops
    // untouched.
    for (unsigned int id = Ids::mortar; id <= Ids::mortarMixtureReady; ++id)
        setVisible(id, config, scene, false);
    if (stage < 1 || stage > 4)
        return;
    // E.g. stage 3 shows id 46 + 2 = 48 and plays loop 2 while stopping loops 1 and 3.
    setVisible(Ids::mortar + static_cast<unsigned int>(stage - 1), config, scene, true);
    // Stage 1 silences the mortar; stages 2 to 4 each play their own loop.
    for (int loop = 1; loop <= 3; ++loop)
        play(sounds, static_cast<std::size_t>(loop), loop == stage - 1);
}

const std::string& tooltipForSceneObject(unsigned int id, const Config& config, const Gamecore::Inventory& inventory)
{
    static const std::string none;
    // Only ingredient ids have a tooltip, taken from the inventory item; anything else, or an item
    // that is not found, gets an empty string.
    if (id < Ids::firstIngredient || id >= Ids::firstIngredient + Ids::maxIngredients)
        return none;
    const unsigned int index = id - Ids::firstIngredient;
    if (index >= config.ingredients.size())
        return none;
    const Gamecore::InventoryObject* object = inventory.find(config.ingredients[index].item);
    return object ? object->tooltip : none;
}

boost::optional<Name<StringBase>> chooseCommonHint(const ModelBase& model, const boost::optional<Name<SceneNode>>& node)
{
    // Indexed by id − bottleInLoa for ids 41..52: 41 (bottle on the loa) is case 0, 46 (mortar)
    // case 1, 47 (mortar with ingredients) case 2, 50 (pestle outside) case 3 and 52 (riddle) case
    // 4. Every other id in the range is case 5, the general hint.
    static const int cases[12] = {0, 5, 5, 5, 5, 1, 2, 5, 5, 3, 5, 4};
    const boost::optional<unsigned int> id = node ? model.config->findSceneObjectId(*node) : boost::none;
    if (!id || *id < Ids::bottleInLoa || *id > Ids::riddle)
        return generalHint(model);
    switch (cases[*id - Ids::bottleInLoa])
    {
    case 0:
        // The empty-bottle hint changes once the mixture is ready, and after pouring it gives way
        // to the general hint.
        if (!model.areAllRoundsMixed())
            return key("spellmixing/common/hints/empty_bottle_in_loa");
        if (model.bottleState == 2)
            return generalHint(model);
        return key("spellmixing/common/hints/empty_bottle_in_loa_mixture_ready");
    case 1:
        // Gives the mortar hint, unless the loa is complete and the round still waits to go in.
        if (!model.isLoaComplete() || model.isCurrentRoundInMortar() || model.areAllRoundsMixed())
            return key("spellmixing/common/hints/mortar");
        return key("spellmixing/common/hints/ready_to_put_ingredients_into_bowl");
    case 2:
        return key("spellmixing/common/hints/ready_to_put_ingredients_into_bowl");
    case 3:
        return key("spellmixing/common/hints/pestle");
    case 4:
        return key("spellmixing/common/hints/riddle");
    default:
        return generalHint(model);
    }
}

void showWrongActionHint(const SpellmixingEvents::WrongAction& event, const ModelBase& model,
                         const HintProvider& hints, MixingServices& services)
{
    boost::optional<Name<StringBase>> hint;
    bool chosen = false;
    // While the loa is begun but incomplete, a click on the loa itself names what is missing, and
    // any other object gets the opening hint. When the hint provider has nothing to say, the
    // common choice below is used.
    if (!model.isLoaComplete() && (anyIngredientLaid(model) || model.bottleState == 1))
    {
        const boost::optional<unsigned int> id =
            event.object ? model.config->findSceneObjectId(*event.object) : boost::none;
        // Ids 0..20 are the loa slots and the bottle slot.
        if (id && (*id == Ids::loaMask || *id <= Ids::loaBottleSlot))
        {
            hint = everyIngredientLaid(model) ? hints.hintMissingBottle() : hints.hintMissingIngredients();
            chosen = static_cast<bool>(hint);
        }
        else
        {
            hint = key("spellmixing/common/hints/can_mix_spells");
            chosen = true;
        }
    }
    if (!chosen)
        hint = chooseCommonHint(model, event.object);

    // Without a hint, any message that is shown is removed.
    if (!hint)
    {
        services.removeTextMessage(false);
        return;
    }
    const std::string& text = stringText(*hint);
    // A repeated wrong click takes its message away again.
    if (services.isTextMessageShown(text))
        services.removeTextMessage(false);
    else
        services.showTextMessage(text);
    // The click sound plays only while the effective cursor is not the idle one.
    if (currentCursorRequest().effectiveCursor() != idleCursor)
        services.playSoundFx(clickSound);
}

const std::string& stringText(const Name<StringBase>& key)
{
    static const std::string none;
    // When stringBase is null, every key reads as an empty text.
    return stringBase ? stringBase->get(key) : none;
}
}
