#include "SamplePuzzles.h"

#include "engine/core/GetTextExt.h"
#include "engine/core/NameHash.h"
#include "game/data/GameData.h"
#include "game/data/Location.h"
#include "game/data/Object.h"
#include "game/data/Zone.h"
#include "game/screens/dialog/DialogOpen.h"

#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

// Every minigame and potion of the sample teaches itself: entered on a prepared profile as a player
// enters it, it says what to do; solved, and separately skipped, it says so or the location shows it.
namespace
{
// What the player sees of a location object: shown or not, and its picture. (Its material is the same
// quad for every picture, but is only named once the object was drawn.)
struct Look
{
    bool visible = false;
    std::string texture;

    bool operator==(const Look& other) const { return visible == other.visible && texture == other.texture; }
};

std::ostream& operator<<(std::ostream& out, const Look& look)
{
    return out << (look.visible ? "shown" : "hidden") << " \"" << look.texture << "\"";
}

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
        // The entry object as the puzzle left the location: a click may change it on the way in.
        entryBefore = entryLook();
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

    // Back in the location: a text message or a dialog came once the puzzle was solved, or its entry
    // object looks otherwise than when the puzzle was entered.
    testing::AssertionResult toldItWasSolved() const
    {
        if (!solvedNow())
            return testing::AssertionFailure() << GetParam().name << " is not solved";
        const std::vector<std::string> said = readable(textsOnceSolved);
        const Look after = entryLook();
        if (!said.empty() || dialogsOnceSolved > 0 || !(after == entryBefore))
            return testing::AssertionSuccess();
        return testing::AssertionFailure() << GetParam().name
                                           << " shows nothing when solved: text messages once solved:"
                                           << listed(textsOnceSolved) << ", no dialog, \"" << GetParam().entry
                                           << "\" still " << after;
    }

private:
    bool solvedNow() const { return gameData && GetParam().solved(); }

    // The text messages and dialogs that come once the game counts the puzzle solved, heard beside the
    // driver, which records them all.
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
            if (!closed && solvedNow())
                ++dialogsOnceSolved;
        };
    }

    Look entryLook() const
    {
        Look look;
        for (const auto& zone : gameData->zones)
            for (const auto& location : zone.second->locations)
                if (location.second->name == homeName())
                    if (const Gamecore::Object* object = location.second->findObject(nameHashString(GetParam().entry)))
                    {
                        look.visible = object->visible;
                        look.texture = object->texture.value_or("");
                    }
        return look;
    }

    Look entryBefore;
    std::vector<std::string> textsOnceSolved;
    unsigned dialogsOnceSolved = 0;
};

TEST_P(TeachingTest, SaysWhatToDoOnEntryAndShowsWhenSolved)
{
    ASSERT_TRUE(enterPuzzle());
    EXPECT_TRUE(saidWhatToDo());
    ASSERT_TRUE(GetParam().solve(*game));
    game->step(30);
    EXPECT_TRUE(toldItWasSolved());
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
    // Some puzzles lead back by themselves once skipped; on the others the player takes what is left to
    // take and leaves, or their last effect leads back meanwhile.
    if (!game->waitForLocation(homeName(), 120))
    {
        const testing::AssertionResult played = GetParam().solve(*game);
        ASSERT_TRUE(played || game->waitForLocation(homeName(), 600)) << played.message();
    }
    game->step(30);
    EXPECT_TRUE(toldItWasSolved());
}

INSTANTIATE_TEST_SUITE_P(Sample, TeachingSkipTest, testing::ValuesIn(skippablePuzzles()),
                         testing::PrintToStringParamName());
}
