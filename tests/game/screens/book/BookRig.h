#pragma once

#include "support/GameDriver.h"
#include "support/TempDir.h"

#include "engine/gui/Button.h"
#include "engine/gui/GuiRoot.h"
#include "engine/scene/SceneGame.h"
#include "engine/scene/SceneNode.h"
#include "game/data/GameData.h"
#include "game/data/PlantBook.h"
#include "game/data/Spell.h"
#include "game/data/SpellBook.h"
#include "game/screens/book/BookOpen.h"
#include "game/screens/book/PlantBookOpen.h"
#include "game/screens/book/SpellBookOpen.h"
#include "game/screens/menu/MenuGui.h"

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// The sample game without its splashes, played into the square. The sample's books are two
// instruction pages ("intro", "ingredients") and four spell pages ("graveyard_grease",
// "spirit_revealing_mixture" invisible, "aconite_antidote", "banish_spirits" invisible), and five plant
// pages. A folder in front of the sample holds copies of the books' files, which a test may rewrite while
// the game runs (each opening reads the layout again).
class BookScreenTest : public GameTest
{
protected:
    BookScreenTest()
    {
        folders.push_back(MW_TEST_DATA_DIR "/game/book/front");
        folders.push_back(front.path());
        front.write("spellbook/spellbook.xml", sampleFile("spellbook/spellbook.xml"));
        front.write("plantbook/plantbook.xml", sampleFile("plantbook/plantbook.xml"));
    }

    static std::string sampleFile(const std::string& path)
    {
        std::ifstream file(MW_TEST_DATA_DIR "/../../sample/resources/" + path, std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }

    Fsm& playIntoSquare()
    {
        game->writeUserFile("profiles.dat", GameDriver::oneProfile());
        Fsm& machine = game->start();
        game->step();
        EXPECT_TRUE(game->startGame(false));
        // The HUD shows at the first delivery and restarts the frame timer: from the next frame time runs.
        game->step(2);
        return machine;
    }

    static Gamecore::SpellBook& spellBook() { return *gameData->spellBook; }
    static Gamecore::PlantBook& plantBook() { return *gameData->plantBook; }

    const FsmStates::BookStates::SpellBookOpen* spellScreen() const
    {
        return game->state<FsmStates::BookStates::SpellBookOpen>();
    }
    const FsmStates::BookStates::PlantBookOpen* plantScreen() const
    {
        return game->state<FsmStates::BookStates::PlantBookOpen>();
    }
    const FsmStates::BookStates::Closed* closed() const { return game->state<FsmStates::BookStates::Closed>(); }

    // The shown spell-book page as "instruction N" or "spell N"; "" without a page or a screen.
    std::string shownPage() const
    {
        const auto* screen = spellScreen();
        if (!screen || !screen->getPage())
            return "";
        return std::string(screen->getPage()->asSpell() ? "spell " : "instruction ") +
               std::to_string(screen->getPageIndex());
    }

    // Opens the spell book as a script or the HUD asks, and lets the frame deliver it.
    void openSpellBook(boost::optional<unsigned int> page = boost::none, double delay = 0.0)
    {
        game->machine().postDeferredEvent(BookEvents::OpenSpellBook(delay, page));
        game->step();
    }
    // Opens the spell book at an instruction page, as its page buttons ask.
    void openAtInstruction(unsigned int page)
    {
        FsmStates::BookStates::SpellBookOpen::request(false, page);
        openSpellBook();
    }
    void openPlantBook(double delay = 0.0)
    {
        game->machine().postDeferredEvent(BookEvents::OpenPlantBook(delay));
        game->step();
    }

    // Clicks a control of the open book where a frame has laid it out, and lets the next frame deliver
    // what it asked for.
    void clickControl(const std::string& name)
    {
        game->step();
        if (const auto* screen = spellScreen())
            game->clickOn(screen->getControls().root(), name);
        else if (const auto* plants = plantScreen())
            game->clickOn(plants->getControls().root(), name);
        game->step();
    }

    // "+" for an enabled control, "-" for a disabled one, in the order asked.
    std::string buttonStates(const std::vector<std::string>& names) const
    {
        const MenuGui* controls = spellScreen() ? &spellScreen()->getControls()
                                  : plantScreen() ? &plantScreen()->getControls() : nullptr;
        std::string states;
        for (const std::string& name : names)
        {
            const Gui::Button* button = controls ? controls->find<Gui::Button>(name) : nullptr;
            states += !button ? "?" : button->getState() == Gui::WidgetState::Disabled ? "-" : "+";
        }
        return states;
    }
    std::string spellButtons() const { return buttonStates({"prev_page", "next_page", "instructions", "recipes"}); }
    std::string plantButtons() const { return buttonStates({"prev_page", "next_page"}); }

    // A node of the open spell book's double page, null when it has none of that name.
    SceneNode* doublePageNode(const std::string& name) const
    {
        const auto* screen = spellScreen();
        return screen ? screen->getDoublePage().getRoot()->findChild(Name<SceneNode>(name).withInstance(-1)) : nullptr;
    }

    TempDir front;
};
