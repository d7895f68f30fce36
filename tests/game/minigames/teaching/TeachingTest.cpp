#include "support/story/SamplePuzzles.h"

#include "engine/core/GetTextExt.h"
#include "engine/core/StringBase.h"
#include "engine/gui/GuiRoot.h"
#include "engine/gui/Widget.h"
#include "game/data/GameData.h"
#include "game/data/Location.h"
#include "game/fsm/FsmEvents.h"
#include "game/fsm/states/GameplayScenario.h"
#include "game/screens/Hint.h"
#include "game/screens/dialog/DialogOpen.h"
#include "game/screens/hud/Hud.h"
#include "game/screens/location/Location.h"

#include <boost/optional.hpp>
#include <boost/statechart/event_base.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

// Every minigame and potion of the sample teaches itself: entered on a prepared profile as a player
// enters it, it says what to do; solved, and separately skipped, it says so or the location shows it.
namespace
{
// The texts a player can read: each "%id%" span of a text stands for the catalogue's translation, and
// one the catalogue lacks shows as the bare id; a key the string table lacks gives no text at all.
std::vector<std::string> readable(const std::vector<std::string>& texts)
{
    const GetTextExt& catalogue = GetTextExt::instance();
    std::vector<std::string> kept;
    for (const std::string& text : texts)
    {
        bool translated = !text.empty();
        for (std::size_t open = text.find('%'); translated && open != std::string::npos;)
        {
            const std::size_t close = text.find('%', open + 1);
            if (close == std::string::npos)
                break;
            const std::string id = text.substr(open + 1, close - open - 1);
            translated = catalogue.translate(id) != std::wstring(id.begin(), id.end());
            open = text.find('%', close + 1);
        }
        if (translated)
            kept.push_back(text);
    }
    return kept;
}

std::string listed(const std::vector<std::string>& texts)
{
    std::ostringstream out;
    for (const std::string& text : texts)
        out << " \"" << text << "\"";
    return texts.empty() ? std::string(" (none)") : out.str();
}

// Each puzzle's own word that it is solved: the string-table key its finish shows, as a text message or,
// for the sail, as the page of a dialog. A skip leaves some boards open with one last click for the
// player, the reward to take or the emptied board to click, and the finish comes with that click.
struct Finish
{
    const char* puzzle;
    const char* key;
    bool dialog;
    bool lastClickAfterSkip = false;
};

const Finish finishes[] = {
    {"CemeteryGate", "puzzles/cemetery_gate/hints/finished", false},
    {"SkullsObey", "locations/well/names_told", false, true},
    {"VoodooCircle", "puzzles/voodoo_circle/hints/finished", false},
    {"RevealSpirits", "puzzles/reveal_spirits/hints/all_found", false},
    {"BanishSpirits", "spellmixing/banish_spirits/hints/done", false},
    {"GraveyardGrease", "spellmixing/graveyard_grease/hints/done", false},
    {"SpiritRevealingMixture", "spellmixing/spirit_revealing_mixture/hints/done", false},
    {"AconiteAntidote", "spellmixing/aconite_antidote/hints/done", false},
    {"SortApothecaryItems", "puzzles/sort_apothecary_items/hints/sorted", false},
    {"VoodooDoll", "spellmixing/voodoo_doll/hints/doll_finished", false},
    {"BlockedWell", "puzzles/blocked_well/hints/well_free", false},
    {"Leeches", "puzzles/leeches/hints/cloth_rolled_up", false},
    {"Piano", "puzzles/piano/hints/solved", false, true},
    {"OuijiBoard", "puzzles/ouiji_board/hints/solved", false, true},
    {"HexBones", "puzzles/hex_bones/hints/solved", false},
    {"CellarDoors", "puzzles/cellar_doors/hints/solved", false},
    {"Rats", "puzzles/rats/hints/solved", false},
    {"SpiritLock", "puzzles/spirit_lock/hints/solved", false},
    {"WindowCleaning", "puzzles/window_cleaning/hints/finished", false},
    {"DoveCote", "puzzles/dove_cote/hints/finished", false},
    {"Sail", "puzzles/sail/congratulations", true},
};

const Finish* finishOf(const std::string& puzzle)
{
    for (const Finish& finish : finishes)
        if (puzzle == finish.puzzle)
            return &finish;
    return nullptr;
}

// The string table's text of the key, as a text message records it ("%id%"); empty for a key it lacks.
std::string tableText(const char* key)
{
    return stringBase ? stringBase->get(Name<StringBase>(key)) : std::string();
}

// The seconds a player has at least to read a finish message: half the four seconds a text message
// shows when nothing takes it away.
constexpr double readingSeconds = 2.0;
static_assert(secondsAfterFinish >= readingSeconds + 1.0, "a finish is watched for its reading time and a second");

class TeachingTest : public SamplePuzzleTest
{
protected:
    // A new game walked to the puzzle's location with the story's records set and the things it needs
    // carried, its inset opened, then the entry: the puzzle on show, its first second played.
    testing::AssertionResult enterPuzzle()
    {
        const testing::AssertionResult reached = reachPuzzle();
        if (!reached)
            return reached;
        watchFinish();
        game->forgetRecords();
        const testing::AssertionResult entered = clickEntry();
        if (!entered)
            return entered;
        game->stepSeconds(1.0);
        return testing::AssertionSuccess();
    }

    // A text message or a dialog, readable, since the entry was clicked.
    testing::AssertionResult saidWhatToDo() const
    {
        const std::vector<std::string> said = readable(game->textMessages());
        if (!said.empty() || !game->dialogs().empty())
            return testing::AssertionSuccess();
        return testing::AssertionFailure() << GetParam().name
                                           << " says nothing on entry: text messages:" << listed(game->textMessages())
                                           << ", no dialog";
    }

    // Back in the location: the puzzle's own finish came once it was solved, readable, and stayed on
    // screen long enough to read; or, for a dialog, it opened.
    testing::AssertionResult toldItWasSolved() const
    {
        if (!solvedNow())
            return testing::AssertionFailure() << GetParam().name << " is not solved";
        const Finish* finish = finishOf(GetParam().name);
        if (!finish)
            return testing::AssertionFailure() << GetParam().name << " has no finish in the table";
        const std::string own = tableText(finish->key);
        if (readable({own}).empty())
            return testing::AssertionFailure() << finish->key << " is no text a player can read: \"" << own << "\"";
        if (finish->dialog)
        {
            for (const std::wstring& page : dialogsOnceSolved)
                if (page == shownText(own))
                    return testing::AssertionSuccess();
            return testing::AssertionFailure() << GetParam().name << " opened no dialog of " << finish->key << " once solved ("
                                               << dialogsOnceSolved.size() << " other dialogs)";
        }
        const std::vector<std::string>& said = finishBeforeSolver ? *finishBeforeSolver : textsOnceSolved;
        if (std::find(said.begin(), said.end(), own) == said.end())
            return testing::AssertionFailure()
                   << GetParam().name << " did not say " << finish->key << " once solved"
                   << (finishBeforeSolver ? " before the player's clicks" : "") << "; text messages once solved:"
                   << listed(said);
        if (finishSeconds + 1e-6 < readingSeconds)
            return testing::AssertionFailure() << GetParam().name << " showed " << finish->key << " for " << finishSeconds
                                               << " s, less than the " << readingSeconds << " s it takes to read";
        return testing::AssertionSuccess();
    }

    // From here on the player's clicks play the skipped puzzle's rest: a finish they bring about is not
    // the skip's.
    void playerTakesOver() { finishBeforeSolver = textsOnceSolved; }

    bool solvedNow() const { return gameData && GetParam().solved(); }

private:

    // The text messages and dialogs that come once the game counts the puzzle solved, heard beside the
    // driver, which records them all; and, frame by frame, how long the puzzle's own finish stays on screen
    // from when it was asked until it is hidden or another message takes its place.
    void watchFinish()
    {
        Fsm& machine = game->machine();
        auto recordText = machine.textMessageListener;
        machine.textMessageListener = [this, recordText](const std::string& text) {
            recordText(text);
            if (solvedNow())
                textsOnceSolved.push_back(text);
        };
        auto recordDialog = machine.dialogListener;
        machine.dialogListener = [this, recordDialog](const FsmStates::DialogStates::Open& dialog, bool closed) {
            recordDialog(dialog, closed);
            if (!closed && solvedNow() && !game->dialogs().empty() && !game->dialogs().back().pages.empty())
                dialogsOnceSolved.push_back(game->dialogs().back().pages.front().first);
        };
        const Finish* finish = finishOf(GetParam().name);
        const std::string own = finish ? tableText(finish->key) : std::string();
        machine.processedEventListener = [this, own](const boost::statechart::event_base& event) {
            const auto* frame = dynamic_cast<const FsmEvents::Update*>(&event);
            if (!frame || own.empty() || std::find(textsOnceSolved.begin(), textsOnceSolved.end(), own) == textsOnceSolved.end())
                return;
            const FsmStates::GameplayScenario* scenario = FsmStates::GameplayScenario::live();
            if (scenario && scenario->getTextMessage().isShown() && game->machine().lastTextMessage() == own)
                run += frame->seconds;
            else
                run = 0.0;
            finishSeconds = std::max(finishSeconds, run);
        };
    }

    // The text the player reads for a string-table text: each "%id%" span translated.
    static std::wstring shownText(const std::string& text)
    {
        std::wstring shown;
        std::size_t from = 0;
        for (std::size_t open = text.find('%'); open != std::string::npos; open = text.find('%', from))
        {
            const std::size_t close = text.find('%', open + 1);
            if (close == std::string::npos)
                break;
            shown += std::wstring(text.begin() + from, text.begin() + open);
            shown += GetTextExt::instance().translate(text.substr(open + 1, close - open - 1));
            from = close + 1;
        }
        return shown + std::wstring(text.begin() + from, text.end());
    }

    std::vector<std::string> textsOnceSolved;
    std::vector<std::wstring> dialogsOnceSolved;
    boost::optional<std::vector<std::string>> finishBeforeSolver;
    // The current and the longest stretch of seconds the own finish was on screen.
    double run = 0.0;
    double finishSeconds = 0.0;
};

TEST_P(TeachingTest, SaysWhatToDoOnEntryAndShowsWhenSolved)
{
    ASSERT_TRUE(enterPuzzle());
    EXPECT_TRUE(saidWhatToDo());
    ASSERT_TRUE(GetParam().solve(*game));
    game->stepSeconds(secondsAfterFinish);
    EXPECT_TRUE(toldItWasSolved());
    // What the solve leaves is the measure for the skips; a solved board takes no more moves.
    Aftermath solved;
    ASSERT_TRUE(takeAftermath(solved));
    keepAsSolved(solved);
    EXPECT_EQ(solved.usedUpKept, "") << "solved: things of no more use kept";
    EXPECT_EQ(solved.changedByClicks, "") << "solved, entered again: clicks on the board changed it";
}

INSTANTIATE_TEST_SUITE_P(Sample, TeachingTest, testing::ValuesIn(samplePuzzles()), testing::PrintToStringParamName());

class TeachingSkipTest : public TeachingTest
{
};

// A skip solves the puzzle as the player would: what it leaves says or shows so too. The player then
// takes what the solved puzzle offers and leaves, as after a solve.
TEST_P(TeachingSkipTest, ShowsASkipAsSolved)
{
    ASSERT_TRUE(enterPuzzle());
    if (GetParam().readyForSkip)
    {
        ASSERT_TRUE(GetParam().readyForSkip(*game));
    }
    // The entry's text message may lie over the skip button.
    game->machine().removeTextMessage(false);
    game->step(2);
    ASSERT_TRUE(game->skipThroughHud()) << "no skip offered";
    // Some puzzles lead back by themselves once skipped, some after their last effect; on the others the
    // player takes what is left to take and leaves, and only there may the finish come with that click.
    const Finish* finish = finishOf(GetParam().name);
    const bool lastClick = finish && finish->lastClickAfterSkip;
    if (!game->waitForLocation(homeName(), lastClick ? 120 : 600))
    {
        // What the solved board leaves to click comes after the skip solved it.
        ASSERT_TRUE(solvedNow()) << "the skip left the puzzle unsolved on its board";
        if (!lastClick)
            playerTakesOver();
        const testing::AssertionResult played = GetParam().solve(*game);
        ASSERT_TRUE(played || game->waitForLocation(homeName(), 600)) << played.message();
    }
    game->stepSeconds(secondsAfterFinish);
    EXPECT_TRUE(toldItWasSolved());
    // It leaves the strip, the location and the board as a solve does, and the board takes no more moves.
    Aftermath skipped;
    ASSERT_TRUE(takeAftermath(skipped));
    EXPECT_EQ(skipped.usedUpKept, "") << "skipped on entry: things of no more use kept";
    EXPECT_EQ(skipped.changedByClicks, "") << "skipped on entry, entered again: clicks on the board changed it";
    Aftermath solved;
    ASSERT_TRUE(solvedAftermath(solved));
    EXPECT_TRUE(leftAsSolved("skipped on entry", solved, skipped, oneSolvedBoard(GetParam()),
                             oneSolvedRecord(GetParam())));
}

INSTANTIATE_TEST_SUITE_P(Sample, TeachingSkipTest, testing::ValuesIn(skippablePuzzles()),
                         testing::PrintToStringParamName());
}

namespace
{
class SkipPanelTest : public TeachingTest
{
};

// Puzzles that lead back to their location by themselves once skipped: a potion, whose mixing has a
// finish of its own, and the voodoo doll, on the frame the other boards share.
std::vector<Puzzle> puzzlesLeavingOnSkip()
{
    std::vector<Puzzle> rows;
    for (const Puzzle& puzzle : samplePuzzles())
        if (puzzle.name == std::string("GraveyardGrease") || puzzle.name == std::string("VoodooDoll"))
            rows.push_back(puzzle);
    return rows;
}

// At a slow frame rate too, the skip panel goes with the skip: once the location shows again, no frame
// draws the panel over it.
TEST_P(SkipPanelTest, LeavesNoSkipPanelOverTheLocation)
{
    ASSERT_TRUE(enterPuzzle());
    if (GetParam().readyForSkip)
    {
        ASSERT_TRUE(GetParam().readyForSkip(*game));
    }
    game->machine().removeTextMessage(false);
    game->step(2);
    game->frameTime = 1.0 / 6.0;
    // Every frame from the answer on is watched.
    ASSERT_TRUE(game->skipThroughHud(0)) << "no skip offered";
    std::vector<std::string> shown;
    bool back = false;
    for (unsigned frame = 0; frame < 6 * 4; ++frame)
    {
        const FsmStates::HudStates::Visible* hud = game->state<FsmStates::HudStates::Visible>();
        if (game->state<FsmStates::Location>())
        {
            back = true;
            const Gui::Widget* panel = hud ? hud->getGui().getRootWidget().findWidget(
                                                 Name<Gui::Widget>("skip_puzzle").withInstance(-1), false)
                                           : nullptr;
            if (panel && panel->isVisible())
                shown.push_back("frame " + std::to_string(frame));
            if (game->state<FsmStates::DialogStates::Open>())
                shown.push_back("dialog at frame " + std::to_string(frame));
        }
        game->step();
    }
    ASSERT_TRUE(back) << "the skip leaves the player in the puzzle";
    EXPECT_TRUE(shown.empty()) << "the skip panel over the location at" << listed(shown);
}

INSTANTIATE_TEST_SUITE_P(Sample, SkipPanelTest, testing::ValuesIn(puzzlesLeavingOnSkip()),
                         testing::PrintToStringParamName());
}
