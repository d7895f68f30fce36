#pragma once

#include "engine/core/Name.h"
#include "game/minigames/MinigameRecord.h"
#include "game/screens/cutscene/CutsceneAction.h"

#include <boost/optional.hpp>

#include <cstdint>
#include <string>
#include <vector>

class Scene;
class SceneNode;

namespace Gamecore
{
struct InventoryObject;

namespace Minigames
{
namespace Spellmixing
{
namespace VoodooDoll
{
// "/minigames/_spellmixing_voodoo_doll/_config.xml" and the element of the minigame's part of it.
extern const char* const configPath;
extern const char* const configRoot;
// The most ingredients the scene can show ("ingredient_01" to "ingredient_20").
const std::size_t maxIngredients = 20;

// The voodoo doll between its visits: the configured ingredients, the spot of the doll on which each
// lies, and how many have been added into its middle. With N ingredients spot s < N - 1 is the side
// slot "slot_<s + 1>", spot N - 1 the middle; the central ingredient is the first and lies only in the
// middle, and the ingredients added are always the first `addedCount`.
class Minigame : public MinigameRecord
{
public:
    struct Ingredient
    {
        Name<InventoryObject> inventoryItem;
        bool central = false;
        // Shown and hidden once the ingredient has been added into the middle.
        std::vector<Name<SceneNode>> showSceneObjects;
        std::vector<Name<SceneNode>> hideSceneObjects;
    };

    // Empty progress, then the configuration read.
    Minigame();

    // Reads the ingredient list; `loaded` tells whether it succeeded. Refused besides a missing or
    // unconvertible value: no ingredient, more than the scene shows, not exactly one central ingredient,
    // or a central one that is not first. Never throws.
    void readConfiguration();

    // Solved, entered, skip progress, the spots, the added count. After a load progress that does not fit
    // the configuration (see `isProgressValid`) is reset, the flags and the meter kept.
    void serialize(SerializeArchive& archive) override;

    // The ingredient of that inventory object (instances agree when equal or either is negative).
    boost::optional<unsigned> findIngredient(const Name<InventoryObject>& item) const;
    const Ingredient& ingredient(unsigned index) const { return ingredients[index]; }
    std::size_t ingredientCount() const { return ingredients.size(); }
    // None for an index without a spot entry.
    boost::optional<unsigned> spotOf(unsigned index) const;
    void setSpot(unsigned index, unsigned spot);
    boost::optional<unsigned> findIngredientAtSpot(unsigned spot) const;
    unsigned countPlaced() const;
    // Every ingredient lies on the doll; false while the configuration is not loaded.
    bool areAllIngredientsPlaced() const;
    // Every saved spot fits the configuration: one per ingredient, each below N and held once, the middle
    // only by the central ingredient, at most N added and every added one on a spot.
    bool isProgressValid() const;

    // Read the file again and append the effect of ingredient `index`, or of the finish, to `actions`,
    // the actions working on `scene`. Throw TiXmlExt::Exception when the file, the element or an action
    // cannot be read.
    static void loadIngredientFxActions(Scene* scene, unsigned index, CutsceneAction::ActionList& actions);
    static void loadFinishFxActions(Scene* scene, CutsceneAction::ActionList& actions);

    std::vector<Ingredient> ingredients;
    std::vector<boost::optional<unsigned>> spots;
    std::uint32_t addedCount = 0;

private:
    void resetProgress();
};
}
}
}
}
