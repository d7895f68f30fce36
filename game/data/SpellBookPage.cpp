/*
 * Builds an instruction page: its name gives both the layout path and the GUI scene name, and the
 * page owns the GUI root it creates.
 */
#include "game/data/SpellBookPage.h"

#include "engine/gui/GuiRoot.h"

namespace Gamecore
{
SpellBookDoublePage::~SpellBookDoublePage() = default;

// guiRoot is built from layoutPath, which is declared and therefore initialized earlier.
SpellBookInstruction::SpellBookInstruction(RenderWnd& window, const std::string& name)
    : name(name)
    , layoutPath("/spellbook/instructions/" + name + "/layout.gui")
    , guiRoot(Gui::createGuiRoot(window, "scene_instructions_" + name, layoutPath))
{
}

SpellBookInstruction::~SpellBookInstruction() = default;
}
