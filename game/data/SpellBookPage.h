#pragma once

#include "engine/core/Name.h"

#include <memory>
#include <string>

class RenderWnd;

namespace Gui
{
class GuiRoot;
}

namespace Gamecore
{
class Spell;
class SpellBookInstruction;

// A double page of the spell book: an instruction page or a spell page, each with its own GUI.
class SpellBookDoublePage
{
public:
    SpellBookDoublePage() = default;
    virtual ~SpellBookDoublePage();
    SpellBookDoublePage(const SpellBookDoublePage&) = delete;
    SpellBookDoublePage& operator=(const SpellBookDoublePage&) = delete;

    virtual Spell* asSpell() { return nullptr; }
    virtual SpellBookInstruction* asInstruction() { return nullptr; }
    virtual Gui::GuiRoot& getGuiRoot() = 0;
};

// A page that explains the book: only its layout "/spellbook/instructions/<name>/layout.gui".
class SpellBookInstruction : public SpellBookDoublePage
{
public:
    // Builds the page's GUI (hidden) on the window under the scene name "scene_instructions_<name>".
    SpellBookInstruction(RenderWnd& window, const std::string& name);
    ~SpellBookInstruction() override;

    SpellBookInstruction* asInstruction() override { return this; }
    Gui::GuiRoot& getGuiRoot() override { return *guiRoot; }

    const Name<SpellBookInstruction> name;
    const std::string layoutPath;

private:
    std::unique_ptr<Gui::GuiRoot> guiRoot;
};
}
