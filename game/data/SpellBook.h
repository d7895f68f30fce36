#pragma once

#include "engine/core/Name.h"
#include "engine/core/ResourceUpdateCallback.h"
#include "engine/core/Serializable.h"
#include "game/data/Inventory.h"
#include "game/data/Spell.h"
#include "game/data/SpellBookPage.h"

#include <boost/optional.hpp>

#include <memory>
#include <string>
#include <vector>

class RenderWnd;

namespace Gamecore
{
// The spell book's data: the instruction pages, then one page per spell with its ingredients, as
// "/spellbook/spellbook.xml" lists them, and the flags that scripts and the book screen change.
class SpellBook : public ResourceUpdateCallback, public Serializable
{
public:
    // The pages' GUIs are built on the window, which must outlive the book.
    explicit SpellBook(RenderWnd& window);
    ~SpellBook() override;
    SpellBook(const SpellBook&) = delete;
    SpellBook& operator=(const SpellBook&) = delete;

    // Builds the pages again from "/spellbook/spellbook.xml": root "spellbook" with "instructions"
    // (one or more "instruction" @name) and "spells" (one or more "spell" @name, optional @invisible).
    // A missing or unparsable file gives a book without pages; a missing element or attribute throws
    // the TiXmlExt exception and leaves the pages as they were.
    void load();
    // Runs load, whatever the path.
    void reloadFile(const std::string& path) override;

    // The first spell page whose name matches, or null.
    Spell* findSpell(const Name<Spell>& name) const;
    boost::optional<unsigned int> indexOfSpell(const Name<Spell>& name) const;
    // Makes the page the one the book opens at; nothing when it is not a page of this book.
    void setCurrentPage(const Spell& page);
    // Whether a spell page after that position is not invisible.
    bool hasVisiblePageAfter(int position) const;
    // Every ingredient of every page that needs the object (matching) is found.
    void setIngredientFound(const Name<InventoryObject>& item);
    // What a script's "enableSpell" does: shows the page and, the first time, enables it and makes it
    // the current page.
    void enableSpell(Spell& page);

    // `enabled`, `opened`, the spell pages by name (a saved name the book no longer has is skipped),
    // then `currentPage` (dropped when it is not a page of the book).
    void serialize(SerializeArchive& archive) override;

    // The book may be opened; set by a script.
    bool enabled = false;
    // The book screen has opened the book once.
    bool opened = false;
    std::vector<std::unique_ptr<SpellBookInstruction>> instructions;
    std::vector<std::unique_ptr<Spell>> spells;
    // Position in `spells` of the page to open at.
    boost::optional<unsigned int> currentPage;

private:
    Spell* findSpellByText(const std::string& name) const;

    RenderWnd& window;
};
}
