#pragma once

#include "engine/core/Name.h"
#include "engine/core/ResourceUpdateCallback.h"
#include "engine/core/Serializable.h"
#include "game/data/Inventory.h"
#include "game/data/SpellBookPage.h"

#include <boost/optional.hpp>

#include <memory>
#include <string>
#include <vector>

namespace Gamecore
{
// One line of a spell page: what the potion needs and whether the player has found it.
class SpellIngredient : public Serializable
{
public:
    SpellIngredient() = default;
    SpellIngredient(const SpellIngredient&) = delete;
    SpellIngredient& operator=(const SpellIngredient&) = delete;

    // Only `found`; an ingredient that needs no inventory object stays found whatever was saved.
    void serialize(SerializeArchive& archive) override;

    // The inventory object it needs; none for an ingredient found from the start.
    boost::optional<Name<InventoryObject>> item;
    bool found = false;
    // Text key shown for the ingredient.
    std::string text;
    // Its place on the page.
    int x = 0;
    int y = 0;
    bool container = false;
    bool special = false;
};

// A spell page: its layout "/spellbook/sections/<name>/layout.gui" and the ingredients listed in
// "/spellbook/sections/<name>/ingredients.xml".
class Spell : public SpellBookDoublePage, public ResourceUpdateCallback, public Serializable
{
public:
    // Builds the page's GUI (hidden) on the window under the scene name "scene_spell_<name>" and reads
    // the ingredients (see loadIngredients).
    Spell(RenderWnd& window, const std::string& name, bool invisible);
    ~Spell() override;

    Spell* asSpell() override { return this; }
    Gui::GuiRoot& getGuiRoot() override { return *guiRoot; }

    // Reads the ingredients again, whatever the path.
    void reloadFile(const std::string& path) override;
    // Empties the list and reads the "ingredient" elements of the root "spell" in order. A missing or
    // unparsable file or another root gives none; a missing "item" (unless "noitem" is "1"), "text",
    // "x" or "y" throws the TiXmlExt exception.
    void loadIngredients();

    // `enabled`, then each ingredient's found flag. A saved page that is enabled is shown again:
    // enabling is what makes a page visible, and `invisible` itself is not saved.
    void serialize(SerializeArchive& archive) override;

    const Name<Spell> name;
    const std::string layoutPath;
    const std::string ingredientsPath;
    std::vector<std::unique_ptr<SpellIngredient>> ingredients;
    // Set by a script; saved.
    bool enabled = false;
    // The page is passed over while paging; from "spellbook.xml", not saved.
    bool invisible = false;

private:
    std::unique_ptr<Gui::GuiRoot> guiRoot;
};
}
