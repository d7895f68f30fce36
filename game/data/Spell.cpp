/*
 * Reads a spell page's ingredients from its XML file and saves which of them the player has found.
 * The constructor reads the ingredients once, and reloadFile reads them again, putting the old
 * list back on a TiXmlExt exception. serialize writes the enabled flag and then each found flag by
 * list position, so a save is matched to ingredients by their order in the file.
 */
#include "game/data/Spell.h"

#include "engine/core/SerializeArchive.h"
#include "engine/core/TiXmlExt.h"
#include "engine/gui/GuiRoot.h"
#include "game/data/XmlDataFile.h"

#include <tinyxml.h>

#include <utility>

namespace Gamecore
{
namespace
{
// An optional "0"/"1" flag.
bool optionalFlag(const TiXmlElement* element, const char* name)
{
    // A missing flag is false; a present one must convert, so a typo throws.
    return element->Attribute(name) ? TiXmlExt::attribute<bool>(element, name) : false;
}

std::unique_ptr<SpellIngredient> readIngredient(const TiXmlElement* element)
{
    std::unique_ptr<SpellIngredient> ingredient(new SpellIngredient);
    // With noitem set the ingredient has no item and counts as found from the start.
    if (!optionalFlag(element, "noitem"))
        ingredient->item = Name<InventoryObject>(TiXmlExt::attribute<std::string>(element, "item"));
    ingredient->found = !ingredient->item;
    ingredient->text = TiXmlExt::attribute<std::string>(element, "text");
    ingredient->x = TiXmlExt::attribute<int>(element, "x");
    ingredient->y = TiXmlExt::attribute<int>(element, "y");
    ingredient->container = optionalFlag(element, "container");
    ingredient->special = optionalFlag(element, "special");
    return ingredient;
}
} // namespace

void SpellIngredient::serialize(SerializeArchive& archive)
{
    bool flag = found;
    archive % flag;
    // Reading into a copy lets the saved value be dropped for an ingredient without an item, which
    // must stay found.
    if (archive.isLoading() && item)
        found = flag;
}

Spell::Spell(RenderWnd& window, const std::string& name, bool invisible)
    : name(name)
    , layoutPath("/spellbook/sections/" + name + "/layout.gui")
    , ingredientsPath("/spellbook/sections/" + name + "/ingredients.xml")
    , invisible(invisible)
    , guiRoot(Gui::createGuiRoot(window, "scene_spell_" + name, layoutPath))
{
    loadIngredients();
}

Spell::~Spell() = default;

void Spell::reloadFile(const std::string& path)
{
    (void)path;
    // A file broken while the game runs leaves the page's ingredients as they were.
    std::vector<std::unique_ptr<SpellIngredient>> previous = std::move(ingredients);
    try
    {
        loadIngredients();
    }
    catch (const TiXmlExt::Exception&)
    {
        ingredients = std::move(previous);
    }
}

void Spell::loadIngredients()
{
    // Cleared first, so a missing file or root leaves no ingredients.
    ingredients.clear();
    TiXmlDocument document;
    if (!readXmlDataFile(ingredientsPath, document))
        return;
    const TiXmlElement* root = document.FirstChildElement("spell");
    if (!root)
        return;
    // Built in a local list, so a throw partway through leaves the ingredients empty rather than
    // partly filled.
    std::vector<std::unique_ptr<SpellIngredient>> read;
    for (const TiXmlElement* element = root->FirstChildElement("ingredient"); element;
         element = TiXmlExt::nextSiblingElement(element))
        read.push_back(readIngredient(element));
    ingredients = std::move(read);
}

void Spell::serialize(SerializeArchive& archive)
{
    archive % enabled;
    if (archive.isSaving())
    {
        unsigned int count = static_cast<unsigned int>(ingredients.size());
        archive % count;
        for (const std::unique_ptr<SpellIngredient>& ingredient : ingredients)
            archive % *ingredient;
    }
    else if (archive.isLoading())
    {
        // The count only bounds what is read: skipping past the stored values throws.
        unsigned int count = 0;
        archive % count;
        for (unsigned int i = 0; i < count; ++i)
        {
            // Saved entries past the current list are skipped; ingredients past the saved count
            // keep the found flag they were read with from the file.
            if (i < ingredients.size())
                archive % *ingredients[i];
            else
                archive.skip();
        }
        if (enabled)
            invisible = false;
    }
}
}
