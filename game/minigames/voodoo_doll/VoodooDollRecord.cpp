/*
 * Reads the voodoo doll's configuration and keeps its saved progress: the spot each ingredient
 * lies on and how many have been added into the middle. readConfiguration loads the ingredient
 * list and resets the spots to one empty entry per ingredient. serialize restores the progress and
 * falls back to an empty doll when the saved progress does not fit the configuration. The effect
 * loaders reopen the configuration file on each call and build scene actions from an ingredient's
 * or onFinish's fx_actions.
 */
#include "game/minigames/voodoo_doll/VoodooDollRecord.h"

#include "engine/core/SerializeArchive.h"
#include "engine/core/SerializeContainers.h"
#include "engine/core/TiXmlExt.h"
#include "game/fsm/FxActions.h"
#include "game/minigames/MinigameConfig.h"
#include "game/screens/cutscene/LoadCutsceneAction.h"

#include <tinyxml.h>

#include <set>

namespace Gamecore
{
namespace Minigames
{
namespace Spellmixing
{
namespace VoodooDoll
{
const char* const configPath = "/minigames/_spellmixing_voodoo_doll/_config.xml";
const char* const configRoot = "voodoo";

namespace
{
// The names between the commas; empty ones are dropped, blanks belong to the names.
std::vector<Name<SceneNode>> splitNames(const std::string& list)
{
    std::vector<Name<SceneNode>> names;
    std::string::size_type begin = 0;
    // The comparison uses <= so the piece after the last comma is read. For "a,b", begin goes 0,
    // 2, 4, and 4 ends the loop; for an empty list, nothing is added.
    while (begin <= list.size())
    {
        std::string::size_type end = list.find(',', begin);
        if (end == std::string::npos)
            end = list.size();
        if (end > begin)
            names.emplace_back(list.substr(begin, end - begin));
        begin = end + 1;
    }
    return names;
}

bool readCentral(const TiXmlElement* element)
{
    // A missing attribute means the ingredient is not central; any text other than "1" or "0"
    // throws.
    const char* value = element->Attribute("central");
    if (!value)
        return false;
    const std::string text(value);
    if (text == "1")
        return true;
    if (text == "0")
        return false;
    throw MinigameConfig::InvalidValue("ingredient", "central");
}

// Builds every child of the "fx_actions" element (if any) into an action on the scene.
void appendFxActions(const TiXmlElement* owner, Scene* scene, CutsceneAction::ActionList& actions)
{
    const TiXmlElement* list = owner ? owner->FirstChildElement("fx_actions") : nullptr;
    if (!list)
        return;
    for (const TiXmlElement* element = list->FirstChildElement(); element; element = element->NextSiblingElement())
    {
        // An element that cannot be built as an action comes back null, and the whole load throws.
        std::unique_ptr<CutsceneAction> action = loadCutsceneAction(element, configPath, scene, &createFxAction);
        if (!action)
            throw TiXmlExt::ElementException("fx_actions", element->ValueStr());
        actions.push_back(std::move(action));
    }
}
}

Minigame::Minigame()
{
    readConfiguration();
}

void Minigame::readConfiguration()
{
    // The spots are emptied before reading, so a failed read leaves none.
    spots.clear();
    loaded = readMinigameConfig(configPath, configRoot, [this](const MinigameConfig& config) {
        const TiXmlElement* list = TiXmlExt::childElement(config.root(), "ingredients");
        ingredients.clear();
        for (const TiXmlElement* element = list->FirstChildElement("ingredient"); element;
             element = element->NextSiblingElement("ingredient"))
        {
            if (ingredients.size() >= maxIngredients)
                throw MinigameConfig::InvalidValue("ingredients", "ingredient");
            Ingredient ingredient;
            ingredient.inventoryItem = Name<InventoryObject>(TiXmlExt::attribute<std::string>(element, "inventory_item"));
            ingredient.central = readCentral(element);
            ingredient.showSceneObjects = splitNames(TiXmlExt::attribute<std::string>(element, "show_scene_objects"));
            ingredient.hideSceneObjects = splitNames(TiXmlExt::attribute<std::string>(element, "hide_scene_objects"));
            // The central ingredient is the first, and the only one.
            if (ingredient.central != ingredients.empty())
                throw MinigameConfig::InvalidValue("ingredient", "central");
            ingredients.push_back(std::move(ingredient));
        }
        if (ingredients.empty())
            throw TiXmlExt::ElementException("ingredients", "ingredient");
        spots.assign(ingredients.size(), boost::none);
        // A larger `addedCount` is clamped to the size of the ingredient list.
        if (addedCount > ingredients.size())
            addedCount = static_cast<std::uint32_t>(ingredients.size());
    });
}

void Minigame::serialize(SerializeArchive& archive)
{
    // The order of the fields here is the save format, so writing and reading must keep it.
    archive % solved % entered % skipProgress;
    serializePlainContainer(archive, spots);
    archive % addedCount;
    // Only the spots and `addedCount` are reset; the solved flag, the entered flag and the skip
    // progress stay as they were read.
    if (archive.isLoading() && !isProgressValid())
        resetProgress();
}

bool Minigame::isProgressValid() const
{
    const std::size_t count = ingredients.size();
    if (!loaded || spots.size() != count || addedCount > count)
        return false;
    // Each spot may be held by at most one ingredient. For example, with 3 ingredients, spots {2,
    // 0, none} and `addedCount` 1 are valid.
    std::set<unsigned> held;
    for (std::size_t i = 0; i < count; ++i)
    {
        if (!spots[i])
        {
            // Every added ingredient must still lie on a spot.
            if (i < addedCount)
                return false;
            continue;
        }
        const unsigned spot = *spots[i];
        if (spot >= count || !held.insert(spot).second)
            return false;
        // Only the central ingredient may lie on the last spot, and it must lie there.
        if (ingredients[i].central != (spot == count - 1))
            return false;
    }
    return true;
}

void Minigame::resetProgress()
{
    // Without a loaded configuration the spots end up empty, so areAllIngredientsPlaced stays
    // false.
    spots.assign(loaded ? ingredients.size() : 0, boost::none);
    addedCount = 0;
}

boost::optional<unsigned> Minigame::findIngredient(const Name<InventoryObject>& item) const
{
    for (std::size_t i = 0; i < ingredients.size(); ++i)
        if (ingredients[i].inventoryItem.matches(item))
            return static_cast<unsigned>(i);
    return boost::none;
}

boost::optional<unsigned> Minigame::spotOf(unsigned index) const
{
    // An index beyond the list reads as not placed.
    return index < spots.size() ? spots[index] : boost::none;
}

void Minigame::setSpot(unsigned index, unsigned spot)
{
    // An index beyond the list is ignored.
    if (index < spots.size())
        spots[index] = spot;
}

boost::optional<unsigned> Minigame::findIngredientAtSpot(unsigned spot) const
{
    for (std::size_t i = 0; i < spots.size(); ++i)
        if (spots[i] && *spots[i] == spot)
            return static_cast<unsigned>(i);
    return boost::none;
}

unsigned Minigame::countPlaced() const
{
    unsigned count = 0;
    for (const boost::optional<unsigned>& spot : spots)
        if (spot)
            ++count;
    return count;
}

bool Minigame::areAllIngredientsPlaced() const
{
    // An empty or mismatched list never counts as fully placed.
    return loaded && !spots.empty() && spots.size() == ingredients.size() && countPlaced() == spots.size();
}

void Minigame::loadIngredientFxActions(Scene* scene, unsigned index, CutsceneAction::ActionList& actions)
{
    // The file is read again on every call; walking past the last ingredient throws.
    const MinigameConfig config(configPath, configRoot);
    const TiXmlElement* element =
        TiXmlExt::childElement(TiXmlExt::childElement(config.root(), "ingredients"), "ingredient");
    for (unsigned i = 0; i < index; ++i)
    {
        element = element->NextSiblingElement("ingredient");
        if (!element)
            throw TiXmlExt::ElementException("ingredients", "ingredient");
    }
    appendFxActions(element, scene, actions);
}

void Minigame::loadFinishFxActions(Scene* scene, CutsceneAction::ActionList& actions)
{
    const MinigameConfig config(configPath, configRoot);
    // Without an onFinish element no actions are built, so the finishing effect ends at once.
    appendFxActions(config.root()->FirstChildElement("onFinish"), scene, actions);
}
}
}
}
}
