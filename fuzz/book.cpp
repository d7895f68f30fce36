// The spell book and the plant book: the input read as "spellbook/spellbook.xml" and
// "plantbook/plantbook.xml" by both books' data and by the layout reading of their screens (background,
// position and page offsets, check mark), then as the ingredient list of a spell page of the sample
// game ("spellbook/sections/graveyard_grease/ingredients.xml").
#include "rig/FuzzRig.h"
#include "rig/FuzzTarget.h"

#include "engine/core/PathUtil.h"
#include "engine/core/TiXmlExt.h"
#include "engine/scene/SceneGame.h"
#include "game/data/PlantBook.h"
#include "game/data/Spell.h"
#include "game/data/SpellBook.h"
#include "game/screens/book/BookParts.h"

#include <tinyxml.h>

namespace
{
// What the book screens take from their layout file.
void readScreenLayout(const char* path)
{
    TiXmlDocument document;
    if (!BookParts::readDocument(path, document) || !document.RootElement())
        return;
    const TiXmlElement* layout = document.RootElement();
    SceneGame scene(FuzzRig::window(), "fuzz_book", true);
    const auto position = BookParts::intPair(layout, "position", "x", "y").value_or(std::make_pair(0, 0));
    if (const boost::optional<std::string> background = BookParts::text(layout, "background", "src"))
        BookParts::addPicture(scene, *scene.getRoot(), resolveRelativePath(path, *background),
                              static_cast<float>(position.first), static_cast<float>(position.second), -5.0f);
    for (const char* element : {"pageOffset", "left", "right", "checkMark"})
        BookParts::intPair(layout, element, "relativeX", "relativeY");
    if (const boost::optional<std::string> tick = BookParts::text(layout, "checkMark", "src"))
        BookParts::addPicture(scene, *scene.getRoot(), resolveRelativePath(path, *tick), 0.0f, 0.0f, 0.0f);
    scene.update(0.1);
}
}

MW_FUZZ_TARGET(book)
{
    FuzzRig::start();
    FuzzRig::writeInputAt("spellbook/spellbook.xml", data, size);
    FuzzRig::writeInputAt("plantbook/plantbook.xml", data, size);
    // Both books read their file when made, and throw on a missing element as the game data's build
    // expects; a second reading goes over the pages of the first.
    try
    {
        Gamecore::SpellBook spellBook(FuzzRig::window());
        for (const std::unique_ptr<Gamecore::Spell>& spell : spellBook.spells)
            spellBook.enableSpell(*spell);
        spellBook.hasVisiblePageAfter(0);
        spellBook.setIngredientFound(Name<Gamecore::InventoryObject>("mandrake"));
        spellBook.load();
    }
    catch (const TiXmlExt::Exception&)
    {
    }
    try
    {
        Gamecore::PlantBook plantBook(FuzzRig::window());
        for (Gamecore::PlantBookSection& section : plantBook.sections)
            if (!section.pages.empty())
                section.enablePage(section.pages.back()->name);
        plantBook.load();
    }
    catch (const TiXmlExt::Exception&)
    {
    }
    readScreenLayout("/spellbook/spellbook.xml");
    readScreenLayout("/plantbook/plantbook.xml");
    FuzzRig::clearScratch();

    FuzzRig::writeInputAt("spellbook/sections/graveyard_grease/ingredients.xml", data, size);
    try
    {
        Gamecore::Spell spell(FuzzRig::window(), "graveyard_grease", false);
        for (const std::unique_ptr<Gamecore::SpellIngredient>& ingredient : spell.ingredients)
            ingredient->found = true;
    }
    catch (const TiXmlExt::Exception&)
    {
    }
    FuzzRig::clearScratch();
}
