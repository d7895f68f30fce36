#pragma once

#include "support/GameDriver.h"
#include "support/story/MortarMoves.h"

#include "engine/core/NameHash.h"
#include "engine/core/StringBase.h"
#include "engine/scene/SceneObject2d.h"
#include "engine/scene/SceneText.h"
#include "game/data/GameData.h"
#include "game/data/Inventory.h"
#include "game/data/Location.h"
#include "game/data/Spell.h"
#include "game/data/SpellBook.h"
#include "game/minigames/aconite_antidote/MinigameAconiteAntidote.h"
#include "game/minigames/graveyard_grease/MinigameGraveyardGrease.h"
#include "game/minigames/mixing/ModelBase.h"
#include "game/minigames/spirit_revealing_mixture/MinigameSpiritRevealingMixture.h"
#include "game/screens/hud/Hud.h"
#include "game/screens/location/Location.h"
#include "game/screens/location/LocationModes.h"

#include <boost/statechart/event_base.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

// The sample game played into the apothecary, where the mortar opens the three simple potions: the
// sample's data without its splashes.
class PotionTest : public GameTest
{
protected:
    typedef FsmStates::MinigameGraveyardGrease Grease;
    typedef FsmStates::MinigameSpiritRevealingMixture Spirits;
    typedef FsmStates::MinigameAconiteAntidote Antidote;
    typedef Gamecore::Minigames::Spellmixing::ModelBase Model;

    PotionTest() { folders.push_back(MW_TEST_DATA_DIR "/game/potions/front"); }

    // Scene points of the sample layouts: the loa's slots and the bottle's slot (their middles), the
    // mortar, the pestle's start, the exit before and after the finish, and empty floor.
    static constexpr int mortarX = 700;
    static constexpr int mortarY = 500;
    static constexpr int pestleX = 715;
    static constexpr int pestleY = 463;
    static constexpr int bottleX = 280;
    static constexpr int bottleY = 340;
    static constexpr int exitX = 976;
    static constexpr int exitY = 610;
    static constexpr int floorX = 560;
    static constexpr int floorY = 100;
    // Slot k's middle in graveyard grease (three slots) and in the other two (two slots).
    static std::pair<int, int> greaseSlot(int k)
    {
        static const std::pair<int, int> slots[3] = {{280, 210}, {150, 440}, {410, 440}};
        return slots[k];
    }
    static std::pair<int, int> pairSlot(int k)
    {
        static const std::pair<int, int> slots[2] = {{150, 440}, {410, 440}};
        return slots[k];
    }

    static Name<Gamecore::InventoryObject> item(const char* name) { return Name<Gamecore::InventoryObject>(name); }
    static std::uint32_t key(const char* name) { return nameHashString(name); }

    // A new game in the apothecary (its first visit's books shut), with the objects carried.
    Fsm& playIntoApothecary(std::initializer_list<const char*> carried = {})
    {
        EXPECT_TRUE(game->newGame("apothecary"));
        Fsm& machine = game->machine();
        game->stepClosingBooks(40);
        EXPECT_TRUE(inApothecary());
        for (const char* name : carried)
            EXPECT_TRUE(machine.addInventoryObject(item(name), false)) << name;
        game->step();
        return machine;
    }

    bool inApothecary() const
    {
        const FsmStates::Location* location = game->state<FsmStates::Location>();
        return location && location->getCurrentLocation() && location->getCurrentLocation()->name == "apothecary" &&
               game->state<FsmStates::LocationStates::Normal>();
    }

    // Clicks the apothecary's mortar and waits for the potion M; Init done and the HUD's first frame
    // drawn.
    template <class M>
    const M* enterFromMortar()
    {
        game->click(480, 470);
        if (!game->runUntil<M>(60))
            return nullptr;
        game->step(3);
        return game->state<M>();
    }

    template <class State>
    const State* inner() const
    {
        return game->machine().state_downcast<const State*>();
    }

    template <class M>
    const SceneObject2d* object(const char* name) const
    {
        const M* top = game->state<M>();
        return top ? top->findObject(Name<SceneNode>(name)) : nullptr;
    }

    bool carried(const char* name) const { return gameData && gameData->inventory->isCarried(item(name)); }

    // The player clicks an object of the inventory strip.
    void takeFromInventory(const char* name)
    {
        EXPECT_TRUE(game->takeFromInventory(item(name))) << name;
        game->step();
    }

    void clickAt(std::pair<int, int> point, unsigned frames = 2)
    {
        game->click(point.first, point.second);
        game->step(frames);
    }

    // Lays the carried object on the point of the loa.
    void lay(const char* name, std::pair<int, int> point) { EXPECT_TRUE(StoryMoves::layOnLoa(*game, name, point)); }

    // Takes the ingredient lying on the loa into the mortar.
    template <class M>
    void intoMortar(const char* inLoa)
    {
        ASSERT_TRUE(game->state<M>()) << inLoa;
        ASSERT_TRUE(StoryMoves::putIntoMortar(*game, inLoa));
    }

    // The pestle taken at its start and turned once round the mortar's middle in 30-degree steps
    // (clockwise on screen, or counter-clockwise), one move a frame; the button stays down.
    void circle(bool clockwise, bool press) { EXPECT_TRUE(StoryMoves::stirPestle(*game, clockwise, press)); }

    void releasePestle() { StoryMoves::releasePestle(*game); }

    // The count text under the arrow ("hint_text_cw" or "hint_text_ccw") when its arrow shows.
    template <class M>
    std::string arrowCount(const char* arrow, const char* text) const
    {
        const SceneObject2d* shown = object<M>(arrow);
        if (!shown || !shown->isEnabled())
            return std::string();
        const M* top = game->state<M>();
        const SceneText* count =
            dynamic_cast<const SceneText*>(top->getScene().getRoot()->findChild(Name<SceneNode>(text)));
        if (!count)
            return "no text";
        const std::wstring& digits = count->getText();
        return std::string(digits.begin(), digits.end());
    }

    // Every tracking record of the potions' level code, as "enter" or "exit <reason>".
    std::vector<std::string> potionTracking() const
    {
        std::vector<std::string> records;
        for (const GameDriver::TrackingRecord& record : game->tracking())
            if (record.levelName.find(L"0600") != std::wstring::npos && record.kind == L"Puzzle")
                records.push_back(record.what == "exit" ? "exit " + record.reason : record.what);
        return records;
    }

    bool played(const std::string& sound) const
    {
        const std::vector<std::string>& sounds = game->sounds();
        return std::find(sounds.begin(), sounds.end(), sound) != sounds.end();
    }

    static std::string text(const char* key) { return stringBase ? stringBase->get(Name<StringBase>(key)) : ""; }
    std::string message() const { return game->machine().lastTextMessage(); }

    // The potions' events as the machine processed them: "Clicked <id>", "WrongAction <name>" and the
    // names of the others; taken with `takeEvents`.
    void listen()
    {
        game->machine().processedEventListener = [this](const boost::statechart::event_base& event) {
            namespace E = SpellmixingEvents;
            if (const auto* clicked = dynamic_cast<const E::SceneObjectClicked*>(&event))
                events.push_back("Clicked " + std::to_string(clicked->id));
            else if (const auto* wrong = dynamic_cast<const E::WrongAction*>(&event))
                events.push_back("WrongAction " + (wrong->object ? wrong->object->str() : std::string()));
            else if (dynamic_cast<const E::LoaFull*>(&event))
                events.push_back("LoaFull");
            else if (dynamic_cast<const E::WrongLoaSlotForIngredient*>(&event))
                events.push_back("WrongLoaSlotForIngredient");
            else if (dynamic_cast<const E::WrongLoaSlotForBottle*>(&event))
                events.push_back("WrongLoaSlotForBottle");
            else if (dynamic_cast<const E::TooEarlyToPutIngredientInMortar*>(&event))
                events.push_back("TooEarly");
            else if (dynamic_cast<const E::WrongIngredientsOrder*>(&event))
                events.push_back("WrongIngredientsOrder");
            else if (dynamic_cast<const E::ReadyForMixing*>(&event))
                events.push_back("ReadyForMixing");
            else if (dynamic_cast<const E::MixtureReady*>(&event))
                events.push_back("MixtureReady");
            else if (dynamic_cast<const E::ResetCurrentRound*>(&event))
                events.push_back("ResetCurrentRound");
            else if (dynamic_cast<const E::ResetComplete*>(&event))
                events.push_back("ResetComplete");
            else if (dynamic_cast<const E::MixEvents::MixFailure*>(&event))
                events.push_back("MixFailure");
            else if (dynamic_cast<const E::Finish*>(&event))
                events.push_back("Finish");
        };
    }

    std::vector<std::string> takeEvents()
    {
        std::vector<std::string> taken;
        taken.swap(events);
        return taken;
    }

    std::vector<std::string> events;

    // Marks every ingredient of the spell's page found.
    static void knowSpell(const char* name)
    {
        Gamecore::Spell* page = gameData->spellBook->findSpell(Name<Gamecore::Spell>(name));
        ASSERT_TRUE(page) << name;
        for (const auto& ingredient : page->ingredients)
            ingredient->found = true;
    }
};
