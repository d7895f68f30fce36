/*
 * Loads the spell book's instruction and spell pages from its XML data file, answers lookups by
 * name and by position, and records which ingredients are found and which pages are enabled. load
 * builds both page lists in local vectors and moves them into the members only at the end. After
 * that it clears currentPage if the index no longer fits the new list. serialize writes each spell
 * under its name, so loading matches saved state to the current pages by text rather than by
 * position. serialize ends with the same currentPage check that load does.
 */
#include "game/data/SpellBook.h"

#include "engine/core/SerializeArchive.h"
#include "engine/core/SerializeContainers.h"
#include "engine/core/TiXmlExt.h"
#include "game/data/XmlDataFile.h"

#include <tinyxml.h>

#include <utility>

namespace Gamecore
{
namespace
{
const char* const bookFile = "/spellbook/spellbook.xml";
} // namespace

SpellBook::SpellBook(RenderWnd& window) : window(window)
{
    // load is not wrapped here, so an exception from a malformed file leaves the constructor and
    // no book is made.
    load();
}

SpellBook::~SpellBook() = default;

void SpellBook::reloadFile(const std::string& path)
{
    (void)path;
    // A file broken while the game runs leaves the book as it was: load changes nothing before it has
    // read everything.
    try
    {
        load();
    }
    catch (const TiXmlExt::Exception&)
    {
    }
}

void SpellBook::load()
{
    // Until the final moves, only these locals change; when readXmlDataFile returns false they
    // stay empty and replace the current pages.
    std::vector<std::unique_ptr<SpellBookInstruction>> readInstructions;
    std::vector<std::unique_ptr<Spell>> readSpells;
    TiXmlDocument document;
    if (readXmlDataFile(bookFile, document))
    {
        const TiXmlElement* root = document.FirstChildElement("spellbook");
        if (!root)
            throw TiXmlExt::ElementException(bookFile, "spellbook");
        const TiXmlElement* instructionList = TiXmlExt::childElement(root, "instructions");
        const TiXmlElement* spellList = TiXmlExt::childElement(root, "spells");
        // The instructions element is required before its children are walked; each entry builds a
        // GUI on the window as soon as it is read.
        for (const TiXmlElement* element = TiXmlExt::childElement(instructionList, "instruction"); element;
             element = TiXmlExt::nextSiblingElement(element))
            readInstructions.emplace_back(
                new SpellBookInstruction(window, TiXmlExt::attribute<std::string>(element, "name")));
        for (const TiXmlElement* element = TiXmlExt::childElement(spellList, "spell"); element;
             element = TiXmlExt::nextSiblingElement(element))
        {
            const std::string name = TiXmlExt::attribute<std::string>(element, "name");
            // The attribute is parsed only when present, so a spell without it is visible.
            const bool invisible =
                element->Attribute("invisible") ? TiXmlExt::attribute<bool>(element, "invisible") : false;
            readSpells.emplace_back(new Spell(window, name, invisible));
        }
    }
    // Both moves destroy the previous pages, so pointers obtained from findSpell before a reload
    // no longer refer to pages of the book.
    instructions = std::move(readInstructions);
    spells = std::move(readSpells);
    // A reload can shorten the list: with currentPage at 5 and three spells read, the page is
    // cleared rather than left pointing past the end.
    if (currentPage && *currentPage >= spells.size())
        currentPage = boost::none;
}

// Linear scan using Name matching; the first match wins when two spells match the same name.
Spell* SpellBook::findSpell(const Name<Spell>& name) const
{
    for (const std::unique_ptr<Spell>& spell : spells)
        if (spell->name.matches(name))
            return spell.get();
    return nullptr;
}

// Compares the names' text exactly, so only a spell whose name string is identical is found.
Spell* SpellBook::findSpellByText(const std::string& name) const
{
    for (const std::unique_ptr<Spell>& spell : spells)
        if (spell->name.str() == name)
            return spell.get();
    return nullptr;
}

// Gives the position in spells, the same index kind that currentPage holds.
boost::optional<unsigned int> SpellBook::indexOfSpell(const Name<Spell>& name) const
{
    for (unsigned int i = 0; i < spells.size(); ++i)
        if (spells[i]->name.matches(name))
            return i;
    return boost::none;
}

// Pages are compared by address, not by name, so a Spell from before the last load is not found
// and currentPage keeps its old value.
void SpellBook::setCurrentPage(const Spell& page)
{
    for (unsigned int i = 0; i < spells.size(); ++i)
        if (spells[i].get() == &page)
        {
            currentPage = i;
            return;
        }
}

// A negative position starts the search at page 0; position 2 starts at page 3, so page 2 itself
// is never counted.
bool SpellBook::hasVisiblePageAfter(int position) const
{
    for (unsigned int i = position < 0 ? 0u : static_cast<unsigned int>(position) + 1; i < spells.size(); ++i)
        if (!spells[i]->invisible)
            return true;
    return false;
}

// Ingredients without an item are passed over; found is only ever set here, never cleared.
void SpellBook::setIngredientFound(const Name<InventoryObject>& item)
{
    for (const std::unique_ptr<Spell>& spell : spells)
        for (const std::unique_ptr<SpellIngredient>& ingredient : spell->ingredients)
            if (ingredient->item && ingredient->item->matches(item))
                ingredient->found = true;
}

// invisible is cleared on every call, but the current page moves only on the first enabling, so a
// repeated call does not turn the book back to this page.
void SpellBook::enableSpell(Spell& page)
{
    page.invisible = false;
    if (page.enabled)
        return;
    page.enabled = true;
    setCurrentPage(page);
}

void SpellBook::serialize(SerializeArchive& archive)
{
    // Save and load walk the same sequence: the two flags, the spell count, then name and spell
    // pairs, then currentPage.
    archive % enabled % opened;
    if (archive.isSaving())
    {
        // The count is written first so loading knows how many name and spell pairs follow.
        unsigned int count = static_cast<unsigned int>(spells.size());
        archive % count;
        for (const std::unique_ptr<Spell>& spell : spells)
        {
            // The name goes before each spell so that loading can find the page whatever its
            // position in the list.
            std::string name = spell->name.str();
            archive % name % *spell;
        }
    }
    else if (archive.isLoading())
    {
        // The count only bounds what is read: reading past the stored values throws.
        unsigned int count = 0;
        // The count comes from the archive, not from this book, so it may differ from
        // spells.size() when the data file has changed since saving.
        archive % count;
        for (unsigned int i = 0; i < count; ++i)
        {
            std::string name;
            // The name alone decides which page, if any, receives the stored state.
            archive % name;
            // Compared as text, so names from the archive are not added to the name table.
            if (Spell* spell = findSpellByText(name))
                archive % *spell;
            else
                archive.skip();
        }
    }
    // A saved index may come from a book that had more pages; the check below treats it as in
    // load.
    archive % currentPage;
    if (currentPage && *currentPage >= spells.size())
        currentPage = boost::none;
}
}
