#pragma once

#include "engine/core/Name.h"

#include <boost/optional.hpp>

#include <array>
#include <memory>
#include <string>

class Scene;
class SceneNode;
class SoundInst;
class SoundThread;
class StringBase;

namespace Gamecore
{
class Cursor;
class Inventory;
namespace Minigames
{
namespace Spellmixing
{
class Config;
class ModelBase;
}
}
}

namespace SpellmixingEvents
{
struct WrongAction;
}

// The operations through which every mortar minigame shows its model: scene, sounds, cursors, tooltips
// and the common hints. Objects are named by the shared scene-object ids; an id whose object the layout
// lacks is skipped.
namespace SpellmixingUtils
{
class HintProvider;
class MixingServices;

// The loa's decay loop and the mortar's three boiling loops, in that order.
typedef std::array<std::unique_ptr<SoundInst>, 4> MixingSounds;

// Four looping instances in the group, stopped.
void createMixingSounds(MixingSounds& sounds, SoundThread& ambientGroup);

// The object bound to the id below the scene's root; null when the id is unbound or the layout lacks it.
SceneNode* findSceneNodeById(unsigned int id, const Gamecore::Minigames::Spellmixing::Config& config, Scene& scene);

// "interact" or "idle".
Name<Gamecore::Cursor> cursorForSceneObject(const Gamecore::Minigames::Spellmixing::ModelBase& model, unsigned int id);

// Brings the scene and the loops in line with the model (the model's configuration binds the ids).
void syncScene(MixingSounds& sounds, Scene& scene, const Gamecore::Minigames::Spellmixing::ModelBase& model);

// 1 empty mortar (also once the mixture is poured), 2 some ingredients, 3 the whole round, 4 mixture ready.
int mortarStage(const Gamecore::Minigames::Spellmixing::ModelBase& model);
// Shows the mortar of the stage with its loop; stage 0 hides every mortar and leaves the loops alone.
void showMortarStage(Scene& scene, const Gamecore::Minigames::Spellmixing::Config& config, MixingSounds& sounds,
                     int stage);

// The tooltip key of an ingredient object (ids 21 to 40) from the inventory file; empty for any other id
// and for an ingredient the inventory does not define.
const std::string& tooltipForSceneObject(unsigned int id, const Gamecore::Minigames::Spellmixing::Config& config,
                                         const Gamecore::Inventory& inventory);

// The common hint for a click on the object (or on nothing), or none.
boost::optional<Name<StringBase>> chooseCommonHint(const Gamecore::Minigames::Spellmixing::ModelBase& model,
                                                   const boost::optional<Name<SceneNode>>& node);

// The answer of the simple minigames to a wrong action: a hint shown as the text message (a repeated one
// taken away instead) with the click sound when the cursor in effect is not "idle", or the message
// removed when there is no hint.
void showWrongActionHint(const SpellmixingEvents::WrongAction& event,
                         const Gamecore::Minigames::Spellmixing::ModelBase& model, const HintProvider& hints,
                         MixingServices& services);

// The string-table text of the key; empty without a string table.
const std::string& stringText(const Name<StringBase>& key);
}
