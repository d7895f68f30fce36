/*
 * Tests the script functions for dialogs, the inventory, the spell and plant books, hints,
 * tutorial bubbles, sounds, texts and logs. Each test starts from playIntoSquare(), runs script
 * strings through run(), and then checks game data, the recorded dialogs and sounds, or the values
 * passed to probe(). Those values come back from newProbes() as one string per probe call, with
 * its arguments joined by spaces. Scripts that post dialog or book events need game->step() before
 * their effect shows in the state machine.
 */
#include "ScriptFunctionsRig.h"

#include "engine/sound/SoundFx.h"
#include "game/data/HintBottle.h"
#include "game/data/HintDesc.h"
#include "game/data/HintRegistry.h"
#include "game/data/Inventory.h"
#include "game/data/PlantBook.h"
#include "game/data/Spell.h"
#include "game/data/SpellBook.h"
#include "game/fsm/states/GameplayScenario.h"
#include "game/screens/book/BookEvents.h"
#include "game/screens/dialog/DialogEvents.h"
#include "game/screens/dialog/DialogOpen.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
typedef FsmStates::DialogStates::Open DialogOpen;

// Keeps the inventory's order, so the tests can find the newest object at the back.
std::vector<std::string> carriedNames()
{
    std::vector<std::string> names;
    for (const auto& object : gameData->inventory->getCarried())
        names.push_back(object->name.str());
    return names;
}

// Counts exact matches only. The tests use it both to spot duplicate inventory entries and to
// count how often a sound was played.
std::size_t countOf(const std::vector<std::string>& names, const std::string& name)
{
    return static_cast<std::size_t>(std::count(names.begin(), names.end(), name));
}
}

// The script makes eight calls, but only the first six have everything they need. The last two
// leave out the face or image path, so the step after the sixth dialog closes must find no dialog
// open.
TEST_F(ScriptFunctionsTest, DialogFunctionsPostTheirKindPathsAndScript)
{
    Fsm& machine = playIntoSquare();
    run("showDialog('message') "
        "showMessageDialog('M', 'probe(1)') "
        "showMessageDialogWithImage('I', 'pic', {}) "
        "showMessageDialogWithSound('S', '/sound/sfx/sfx_hint', '') "
        "showTalkingFaceDialog('T', 'face', '', 'probe(2)') "
        "showConfirmationDialog('C', 5) "
        "showTalkingFaceDialog('T', 'face') showMessageDialogWithImage('I')");
    // Exactly one dialog must be open at each of the six steps. Closing it before the next step
    // lets the next posted dialog open, so each pass covers one call in script order.
    for (int i = 0; i < 6; ++i)
    {
        game->step();
        ASSERT_NE(game->state<DialogOpen>(), nullptr) << i;
        machine.processEvent(DialogEvents::CloseDialog());
    }
    game->step();
    EXPECT_EQ(game->state<DialogOpen>(), nullptr) << "a talking face or image without its path opens nothing";

    // Expected values in posting order. Relative paths such as 'pic' become /locations/square/pic,
    // while an absolute sound path is kept as given. A dialog only gets the script name
    // /locations/square/test when a script was passed, and a message with a sound still has the
    // kind "message".
    const struct
    {
        const char* kind;
        const char* image;
        const char* sound;
        const char* script;
        const char* scriptName;
    } expected[] = {
        {"message", "", "", "", ""},
        {"message", "", "", "probe(1)", "/locations/square/test"},
        {"message_with_image", "/locations/square/pic", "", "", ""},
        {"message", "", "/sound/sfx/sfx_hint", "", ""},
        {"talking_face", "/locations/square/face", "", "probe(2)", "/locations/square/test"},
        {"confirmation", "", "", "", ""},
    };
    const auto& dialogs = game->dialogs();
    ASSERT_EQ(dialogs.size(), 6u);
    for (std::size_t i = 0; i < dialogs.size(); ++i)
    {
        EXPECT_EQ(dialogs[i].kind, expected[i].kind) << i;
        EXPECT_EQ(dialogs[i].image, expected[i].image) << i;
        EXPECT_EQ(dialogs[i].sound, expected[i].sound) << i;
        EXPECT_EQ(dialogs[i].script, expected[i].script) << i;
        EXPECT_EQ(dialogs[i].scriptName, expected[i].scriptName) << i;
    }
    // Both dialog scripts have run by now, in the order their dialogs were shown.
    EXPECT_EQ(newProbes(), (std::vector<std::string>{"1", "2"}));
}

// Both answers use the same script, which enables a hint only when dialogResult is 'yes'. So the
// yes button enables a/b/yes and the no button leaves a/b/no off.
TEST_F(ScriptFunctionsTest, AConfirmationScriptActsOnYesAloneAndAFaceWithoutSoundWaits)
{
    playIntoSquare();
    // The key "a/b/yes" splits into the group "a", the section "a/b" and the text "a/b/yes".
    // enableLocationHint must build an equal HintDesc from that key.
    const Gamecore::HintDesc yes(Name<StringBase>("a"), Name<StringBase>("a/b"), Name<StringBase>("a/b/yes"));
    const Gamecore::HintDesc no(Name<StringBase>("a"), Name<StringBase>("a/b"), Name<StringBase>("a/b/no"));
    // Looks the hint up among the enabled hints of its own group only.
    const auto enabled = [](const Gamecore::HintDesc& hint) {
        const auto hints = gameData->hintRegistry->getEnabledHints(hint.group);
        return std::find(hints.begin(), hints.end(), hint) != hints.end();
    };
    const struct
    {
        const char* button;
        const char* key;
        const Gamecore::HintDesc* hint;
        bool acts;
    } answers[] = {{"button_yes", "a/b/yes", &yes, true}, {"button_no", "a/b/no", &no, false}};
    for (const auto& answer : answers)
    {
        // For the yes row this builds showConfirmationDialog('Q', "if dialogResult == 'yes' then
        // enableLocationHint('a/b/yes') end").
        run(std::string("showConfirmationDialog('Q', \"if dialogResult == 'yes' then enableLocationHint('") +
            answer.key + "') end\")");
        // The first step opens the dialog and the second lays it out so its button can be clicked.
        // The step after the click closes it and runs the script.
        game->step();
        ASSERT_NE(game->state<DialogOpen>(), nullptr);
        game->step();
        game->clickOn(game->state<DialogOpen>()->getGui(), answer.button);
        game->step();
        EXPECT_EQ(game->state<DialogOpen>(), nullptr);
        EXPECT_EQ(enabled(*answer.hint), answer.acts) << answer.button;
    }

    // A talking face with an empty sound path has nothing to time its close by, so after five
    // seconds of play it is still open.
    run("showTalkingFaceDialog('T', 'face', '')");
    game->stepSeconds(5.0);
    EXPECT_NE(game->state<DialogOpen>(), nullptr);
}

// A second add of the candle and an add of the unknown 'nothing' both change nothing. The carried
// list therefore grows by exactly two, candle then key, at its end.
TEST_F(ScriptFunctionsTest, InventoryFunctionsTakeEachItemOnce)
{
    playIntoSquare();
    const std::vector<std::string> before = carriedNames();
    run("addInventoryObject('candle') addInventoryObject('candle') addInventoryObject('key') "
        "addInventoryObject('nothing')");
    std::vector<std::string> carried = carriedNames();
    EXPECT_EQ(carried.size(), before.size() + 2);
    EXPECT_EQ(countOf(carried, "candle"), 1u);
    ASSERT_GE(carried.size(), 2u);
    EXPECT_EQ(carried[carried.size() - 2], "candle");
    EXPECT_EQ(carried.back(), "key");

    // Put back as the newest: the carried candle only.
    run("reAddInventoryObject('candle') reAddInventoryObject('rope')");
    carried = carriedNames();
    // The candle moves to the back. 'rope' was never carried, so it is not added.
    EXPECT_EQ(carried.back(), "candle");
    EXPECT_EQ(countOf(carried, "rope"), 0u);

    // Expected answers: candle carried and found, 'nothing' not carried, 'rope' never found. After
    // the removal the candle is no longer carried but still counts as found.
    run("probe(hasInventoryObject('candle'), wasInventoryObjectFound('candle'), hasInventoryObject('nothing'), "
        "wasInventoryObjectFound('rope'))");
    run("removeInventoryObject('candle') probe(hasInventoryObject('candle'), wasInventoryObjectFound('candle'))");
    EXPECT_EQ(newProbes(), (std::vector<std::string>{"true true false false", "false true"}));
}

// Enabling a spell works on its book page, and openSpellBook only posts an OpenSpellBook event
// with a delay and an optional page. The plant book keeps separate sections, each with its own
// enabled count.
TEST_F(ScriptFunctionsTest, BookFunctionsEnablePagesAndOpenTheBookAsAsked)
{
    Fsm& machine = playIntoSquare();
    Gamecore::SpellBook& book = *gameData->spellBook;
    const auto sounds = [this] { return countOf(game->sounds(), "sound/sfx/sfx_book_updated"); };

    run("enableSpell('aconite_antidote') enableSpell('graveyard_grease') enableSpell('aconite_antidote') "
        "enableSpell('spirit_revealing_mixture') enableSpell('nothing')");
    EXPECT_TRUE(book.findSpell(Name<Gamecore::Spell>("aconite_antidote"))->enabled);
    // Enabling a spell also clears its invisible flag.
    EXPECT_FALSE(book.findSpell(Name<Gamecore::Spell>("spirit_revealing_mixture"))->invisible);
    // The page enabled again is not made current again; the sound plays each time a page is found.
    EXPECT_EQ(book.currentPage, book.indexOfSpell(Name<Gamecore::Spell>("spirit_revealing_mixture")));
    // Two aconite calls, the grease and the mixture make four found pages and four sounds;
    // 'nothing' plays none.
    EXPECT_EQ(sounds(), 4u);
    run("probe(isSpellEnabled('aconite_antidote'), isSpellEnabled('nothing'), isSpellBookEnabled(), "
        "isPlantBookEnabled())");
    // Enabling spells does not enable the spell book or the plant book themselves.
    EXPECT_EQ(newProbes(), std::vector<std::string>{"true false false false"});

    std::vector<std::pair<double, boost::optional<unsigned int>>> opened;
    // Records the delay and page of every OpenSpellBook event the machine processes, in order.
    machine.processedEventListener = [&opened](const boost::statechart::event_base& event) {
        if (const auto* open = dynamic_cast<const BookEvents::OpenSpellBook*>(&event))
            opened.emplace_back(open->delay, open->page);
    };
    // These five calls give, in the same order: no delay and no page; delay 2 but no page for an
    // unknown spell; no delay and no page for nil; delay 0 and page 2 for -3; delay 1.5 parsed
    // from the string and page 0 for the grease.
    run("openSpellBook() openSpellBook('nothing', 2) openSpellBook(nil, 2) openSpellBook('aconite_antidote', -3) "
        "openSpellBook('graveyard_grease', '1.5')");
    // One step is enough to process all five posted events.
    game->step();
    // The listener captures the local `opened` by reference, so it is cleared before that vector
    // goes out of scope.
    machine.processedEventListener = nullptr;
    const std::vector<std::pair<double, boost::optional<unsigned int>>> expected{
        {0.0, boost::none}, {2.0, boost::none}, {0.0, boost::none}, {0.0, 2u}, {1.5, 0u}};
    EXPECT_EQ(opened, expected);

    // The plant book's pages, each in its own section.
    Gamecore::PlantBook& plants = *gameData->plantBook;
    ASSERT_FALSE(plants.sections[0].pages.empty());
    // The last page of the first section is used so that the move to the front can be seen.
    const std::string page = plants.sections[0].pages.back()->name.str();
    const unsigned int journal = plants.sections[1].enabledCount;
    // The same page name is given to enableJournalPage, but it belongs to the first section, so
    // the journal section's count must not change.
    run("enablePlantBookPage('" + page + "') enableJournalPage('" + page + "') enablePlantBookPage('nothing')");
    EXPECT_EQ(plants.sections[0].enabledCount, 1u);
    EXPECT_EQ(plants.sections[0].pages.front()->name.str(), page);
    EXPECT_EQ(plants.sections[1].enabledCount, journal);
}

// Only a key with a group, a section and a text under it enables a hint. Leading slashes and keys
// that are too short enable nothing, and isLocationHintUsed gives nil for them.
TEST_F(ScriptFunctionsTest, HintPathsNeedTwoSlashesAndTutorialBubblesFollowTheirRules)
{
    playIntoSquare();
    Gamecore::HintRegistry& registry = *gameData->hintRegistry;
    const Gamecore::HintDesc abc(Name<StringBase>("a"), Name<StringBase>("a/b"), Name<StringBase>("a/b/c"));

    const struct
    {
        const char* key;
        const char* used;
        std::size_t enabled;
    } keys[] = {{"a/b", "nil end", 0}, {"/x", "nil end", 0}, {"x", "nil end", 0}, {"/a/b", "nil end", 0},
                {"a/b/c", "false end", 1}};
    for (const auto& key : keys)
    {
        const std::size_t before = registry.getEnabledHints().size();
        run(std::string("enableLocationHint('") + key.key + "') probe(isLocationHintUsed('" + key.key + "'), 'end')");
        EXPECT_EQ(registry.getEnabledHints().size() - before, key.enabled) << key.key;
        EXPECT_EQ(newProbes(), std::vector<std::string>{key.used}) << key.key;
    }
    ASSERT_EQ(registry.getEnabledHints(abc.group).size(), 1u);
    EXPECT_TRUE(registry.getEnabledHints(abc.group)[0] == abc);

    // Once used, enabling changes nothing; disabling takes it out of the used hints.
    registry.useHint(abc);
    // The hint is used, so enabling it again leaves its group empty and the hint still counts as
    // used.
    run("enableLocationHint('a/b/c') probe(isLocationHintUsed('a/b/c'))");
    EXPECT_TRUE(registry.getEnabledHints(abc.group).empty());
    run("disableLocationHint('a/b/c') probe(isLocationHintUsed('a/b/c'))");
    EXPECT_EQ(newProbes(), (std::vector<std::string>{"true", "false"}));

    // Tutorial bubbles: none while tutorials are off; "carriage" once, "new_areas" every time.
    const auto bubbles = [this] { return countOf(game->sounds(), "sound/sfx/sfx_hint"); };
    const std::size_t start = bubbles();
    // While tutorials are off, neither hint plays the bubble sound, even after a step.
    gameData->tutorialsEnabled = false;
    run("showTutorialHint('carriage') showTutorialHint('new_areas')");
    game->step();
    EXPECT_EQ(bubbles(), start);
    // startTutorials turns tutorials back on. Across the three calls the bubble sound plays once.
    run("startTutorials() showTutorialHint('Carriage') showTutorialHint('carriage', 10, 20)");
    game->step();
    EXPECT_TRUE(gameData->tutorialsEnabled);
    EXPECT_EQ(bubbles(), start + 1);
    EXPECT_EQ(game->machine().findGameplayScenario()->getBubble().type, 12);
    // The carriage hint, shown once already, plays nothing. new_areas plays both times, which
    // brings the total to start + 3.
    run("showTutorialHint('carriage') showTutorialHint('new_areas', 5)");
    game->step();
    run("showTutorialHint('new_areas')");
    game->step();
    EXPECT_EQ(bubbles(), start + 3);
    EXPECT_EQ(game->machine().findGameplayScenario()->getBubble().type, 13);

    // Recharging fills the bottle to 1.0 from any charge, here 0.25.
    gameData->hintBottle->charge = 0.25f;
    run("rechargeHintBottle()");
    EXPECT_EQ(gameData->hintBottle->charge, 1.0f);
}

TEST_F(ScriptFunctionsTest, SoundsTextsAndLogs)
{
    Fsm& machine = playIntoSquare();
    run("playSound('tone') playEnvSound('/sound/ambient/square_wind')");
    // The records are there until the next sweep, even for sounds that end at once.
    std::vector<std::pair<std::string, const SoundThread*>> played;
    // Each record gives the name the script asked for and the sound thread its instance plays on.
    for (const auto& record : soundFxList())
        played.emplace_back(record->askedName(), &record->instance().group());
    const std::vector<std::pair<std::string, const SoundThread*>> expected{
        {"/locations/square/tone", &machine.effectsSounds}, {"/sound/ambient/square_wind", &machine.ambientSounds}};
    ASSERT_GE(played.size(), 2u);
    // Only the last two records are compared, because earlier records from the location may still
    // be listed.
    const std::vector<std::pair<std::string, const SoundThread*>> last(played.end() - 2, played.end());
    EXPECT_EQ(last, expected);

    // Unknown and non-string keys give no text, and the log calls with odd arguments do not stop
    // the script. log('x') adds nothing, so the last probe holds only "after".
    run("probe(getString('locations/square/note'), getString('no/such/key'), getString({})) "
        "log({}) logWarning('w') logError(nil) probe('after', log('x'))");
    EXPECT_EQ(newProbes(), (std::vector<std::string>{"%square_note% ", "after"}));

    // showHint shows the text stored under the key as the machine's last text message.
    run("showHint('locations/square/note')");
    EXPECT_EQ(machine.lastTextMessage(), "%square_note%");
}
