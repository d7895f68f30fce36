#pragma once

#include "support/story/BlockedWellMoves.h"
#include "support/GameDriver.h"
#include "game/minigames/MinigameRig.h"
#include "support/story/VillageGates.h"

#include "engine/core/StringBase.h"
#include "engine/render/MeshComponent.h"
#include "engine/scene/SceneObject2d.h"
#include "engine/scene/SceneText.h"
#include "game/data/GameData.h"
#include "game/data/Location.h"
#include "game/fsm/states/GameplayScenario.h"
#include "game/minigames/blocked_well/Idle.h"
#include "game/minigames/blocked_well/MinigameBlockedWell.h"
#include "game/minigames/skulls_obey/SkullsObeyRecord.h"
#include "game/screens/hud/Hud.h"
#include "game/screens/location/Location.h"
#include "game/screens/location/LocationModes.h"
#include "game/scripting/ScriptCalls.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

// The sample game walked from the square to the well, without splashes. The well's minigame spells
// "LEO", "LEON" and "MARA" with the letters "ABELMNOR".
class BlockedWellTest : public MinigameTest<FsmStates::MinigameBlockedWell>
{
protected:
    BlockedWellTest() { folders.push_back(MW_TEST_DATA_DIR "/game/blocked_well/play"); }

    typedef Gamecore::Minigames::Puzzles::BlockedWell::Minigame Record;
    typedef FsmStates::BlockedWellStates::ControlStates::Idle Idle;

    static constexpr const char* letters = "ABELMNOR";

    // A new game in the square, then the square's sign to the well.
    Fsm& playToWell()
    {
        return playInto("well");
    }

    bool runUntilWell() { return runUntilShown("well"); }
    bool atWell() const { return shows("well"); }

    // The well's "mg_blocked_well", clicked: the minigame, Init done. The well opens once it knows the
    // names, which the skulls of the graveyard tell: unless they obey already, they are made to, and the
    // player walks to the square and back so that the well learns the names as the story teaches them.
    const FsmStates::MinigameBlockedWell* enterWell()
    {
        if (!gameData->skullsObey->solved)
        {
            StoryFixtures::solveSkullsObey();
            if (!game->walkTo("square") || !game->walkTo("well") || !runUntilWell())
                return nullptr;
        }
        return enterBy("mg_blocked_well");
    }

    Record& record() const { return *gameData->blockedWell; }
    const Idle* idle() const { return game->machine().state_downcast<const Idle*>(); }
    const FsmStates::BlockedWellStates::Control* control() const
    {
        return game->machine().state_downcast<const FsmStates::BlockedWellStates::Control*>();
    }

    static std::string numbered(const char* prefix, std::size_t n)
    {
        char name[32];
        std::snprintf(name, sizeof(name), "%s%02u", prefix, static_cast<unsigned>(n));
        return name;
    }
    const SceneObject2d* letter(char c) const
    {
        return object(numbered("letter_", std::string(letters).find(c) + 1));
    }
    const SceneObject2d* highlight(char c) const
    {
        return object(numbered("letter_", std::string(letters).find(c) + 1) + "_hl");
    }
    // The plaque of name index i.
    const SceneObject2d* plaque(std::size_t i) const { return object(numbered("name_", i + 1)); }
    // The alpha its text is drawn with.
    float plaqueAlpha(std::size_t i) const
    {
        const SceneObject2d* shown = plaque(i);
        if (!shown || shown->getChildren().empty())
            return -1.0f;
        const SceneText* text = dynamic_cast<const SceneText*>(shown->getChildren().front());
        return text && text->getMeshComponent() ? text->getMeshComponent()->getAlpha() : -1.0f;
    }
    // What the finish tells the player.
    static std::string wellFree()
    {
        return stringBase->get(Name<StringBase>("puzzles/blocked_well/hints/well_free"));
    }
    std::string word() const { return idle() ? idle()->getWord() : "<no idle>"; }

    void clickLetter(char c) { ASSERT_TRUE(StoryMoves::clickWellLetter(*game, c)); }
    // Steps until the puzzle is not busy and Idle shows again; false when it never is.
    bool runUntilQuiet() { return StoryMoves::waitForWellQuiet(*game); }
    // Each letter clicked and its fades stepped past.
    void spell(const std::string& text) { ASSERT_TRUE(StoryMoves::spellOnWell(*game, text)); }

    // The probes a script reports, joined by spaces.
    std::string probe(const std::string& arguments)
    {
        const std::size_t before = game->probes().size();
        runScriptString("probe(" + arguments + ")", "/locations/well/test");
        if (game->probes().size() != before + 1)
            return "<no probe>";
        std::string joined;
        for (const std::string& argument : game->probes().back())
            joined += (joined.empty() ? "" : " ") + argument;
        return joined;
    }

    void clickExit()
    {
        const SceneObject2d* exit = object("exit");
        ASSERT_NE(exit, nullptr);
        game->clickOn(*exit);
        game->step(3);
    }
};
