#include "support/story/SamplePuzzles.h"

#include "support/story/BlockedWellMoves.h"
#include "support/story/HexBonesMoves.h"
#include "support/story/PuzzleSteps.h"
#include "support/story/SortApothecaryItemsMoves.h"
#include "support/story/VoodooDollMoves.h"

#include "engine/core/InputMoment.h"
#include "engine/core/StringBase.h"
#include "engine/scene/SceneObject2d.h"
#include "game/data/GameData.h"
#include "game/fsm/FsmEvents.h"
#include "game/minigames/blocked_well/BlockedWellEvents.h"
#include "game/minigames/blocked_well/BlockedWellRecord.h"
#include "game/minigames/blocked_well/Idle.h"
#include "game/minigames/blocked_well/MinigameBlockedWell.h"
#include "game/minigames/cellar_doors/ApplyAsh.h"
#include "game/minigames/cellar_doors/CellarDoorsRecord.h"
#include "game/minigames/cellar_doors/Idle.h"
#include "game/minigames/cellar_doors/MinigameCellarDoors.h"
#include "game/minigames/cemetery_gate/CemeteryGateRecord.h"
#include "game/minigames/cemetery_gate/MinigameCemeteryGate.h"
#include "game/minigames/hex_bones/HexBonesPlay.h"
#include "game/minigames/hex_bones/HexBonesRecord.h"
#include "game/minigames/hex_bones/MinigameHexBones.h"
#include "game/minigames/ouiji_board/MinigameOuijiBoard.h"
#include "game/minigames/ouiji_board/OuijiBoardIds.h"
#include "game/minigames/ouiji_board/OuijiBoardRecord.h"
#include "game/minigames/ouiji_board/PlanchetteGlide.h"
#include "game/minigames/puzzles/frame/MinigameFrame.h"
#include "game/minigames/skulls_obey/MinigameSkullsObey.h"
#include "game/minigames/skulls_obey/SkullsObeyRecord.h"
#include "game/minigames/sort_apothecary_items/MinigameSortApothecaryItems.h"
#include "game/minigames/sort_apothecary_items/SortApothecaryItemsRecord.h"
#include "game/minigames/voodoo_doll/MinigameVoodooDoll.h"
#include "game/minigames/voodoo_doll/VoodooDollRecord.h"
#include "game/screens/cutscene/CutsceneAction.h"

#include <boost/optional.hpp>
#include <boost/statechart/event_base.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

// A hand clicks a puzzle's pieces at its own steady pace, each click a little after the spell the last
// one started has run its time: every click counts, on a slow machine as on a quick one.
namespace
{
typedef std::pair<int, int> Point;

// A click of the hand, and the seconds of the spell it starts, from its release.
struct Click
{
    Point at;
    double spell;
};

// One puzzle's clicks at a hand's pace.
struct Rhythm
{
    // The row of the sample's puzzles that is entered.
    const char* puzzle;
    // From the puzzle's input taken: the hand's clicks, in order.
    std::vector<Click> (*clicks)(GameDriver&);
    // After the hand and the spells it started: whether every click counted.
    testing::AssertionResult (*counted)(GameDriver&);
};

// A frame rate a row is played at, and the phase of the frame at which the hand begins, as a fraction of
// a frame: a hand does not wait for a frame to begin.
struct Rate
{
    double framesPerSecond;
    double phase;
    // The hand's wait before its first move.
    double lead() const { return phase / framesPerSecond; }
};

// The rates every hand's row is played at: quick, slow and between, each at a phase of its own.
// MW_SLOW_RATES="from:to:step" plays the rows at every rate of that sweep instead (a local run).
std::vector<Rate> spreadOfRates()
{
    if (const char* sweep = std::getenv("MW_SLOW_RATES"))
    {
        double from = 0.0;
        double to = 0.0;
        double by = 0.0;
        if (std::sscanf(sweep, "%lf:%lf:%lf", &from, &to, &by) != 3 || from <= 0.0 || by <= 0.0)
            throw std::runtime_error("MW_SLOW_RATES wants from:to:step");
        std::vector<Rate> rates;
        for (int i = 0; from + i * by <= to + 1e-9; ++i)
            rates.push_back({from + i * by, std::fmod(i * 0.37, 1.0)});
        return rates;
    }
    return {{60.0, 0.0}, {12.0, 0.5}, {7.0, 0.25}, {5.0, 0.75}, {4.0, 0.0}, {3.0, 0.5}, {2.5, 0.25}, {2.0, 0.75}};
}

// A row's name: the case's, then the rate ("At2p5" for 2.5 frames a second). Names live as long as the
// program.
const char* nameAtRate(const char* name, double framesPerSecond)
{
    static std::deque<std::string> names;
    char rate[32];
    std::snprintf(rate, sizeof rate, "%g", framesPerSecond);
    std::string text = std::string(name) + "At" + rate;
    std::replace(text.begin(), text.end(), '.', 'p');
    names.push_back(text);
    return names.back().c_str();
}

struct Pace : NamedCase
{
    Rhythm rhythm;
    Rate rate;
};

// Each press is held that long; the next comes a little after the spell the last one started has run
// its time (less than a frame at 4 frames a second), and not sooner than a hand's quick pace.
constexpr double pressHeld = 0.1;
constexpr double afterSpell = 0.05;
constexpr double quickestPace = 0.45;

Point pointOf(const FsmStates::MinigameFrame& puzzle, const SceneObject2d* object)
{
    return object ? StoryMoves::puzzleObjectPoint(puzzle, *object) : Point(-1, -1);
}

// The well: "MARA" spelled, each letter's fade its spell.
std::vector<Click> wellClicks(GameDriver& game)
{
    const auto& well = *game.state<FsmStates::MinigameBlockedWell>();
    std::vector<Click> clicks;
    for (char letter : std::string("MARA"))
    {
        const std::size_t k = well.getRecord().alphabet.find(letter);
        clicks.push_back({pointOf(well, well.objectOf(FsmStates::MinigameBlockedWell::firstLetterId +
                                                       static_cast<std::uint32_t>(k))),
                          well.getRecord().newLetterTime});
    }
    return clicks;
}

testing::AssertionResult wellCounted(GameDriver&)
{
    const auto& record = *gameData->blockedWell;
    const boost::optional<std::uint32_t> mara = record.findKnownName("MARA");
    if (mara && record.isNameFound(*mara))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "the well did not take MARA; names spelled: " << record.spelled.size();
}

// The gate: each wrong block clicked on to its phrase letter, a turn a click.
std::vector<Click> gateClicks(GameDriver& game)
{
    const auto& gate = *game.state<FsmStates::MinigameCemeteryGate>();
    const auto& record = gate.getRecord();
    const double turn = gate.turnSet ? gate.turnSet->length() : 0.0;
    std::vector<Click> clicks;
    for (std::size_t i = 0; i < record.blocks.size() && i < record.phrase.size(); ++i)
    {
        const auto& block = record.blocks[i];
        const std::size_t size = block.letters.size();
        const std::size_t want =
            block.letters.find(static_cast<char>(std::tolower(static_cast<unsigned char>(record.phrase[i]))));
        if (want == std::string::npos)
            return {};
        for (std::size_t n = (want + size - block.position) % size; n > 0; --n)
            clicks.push_back({pointOf(gate, gate.blockObject(static_cast<std::uint32_t>(i))), turn});
    }
    return clicks;
}

// The same stones at a hand's steady pace, a click every 0.45 s whatever the turn: each turn is over by the
// next press.
std::vector<Click> gateSteadyClicks(GameDriver& game)
{
    std::vector<Click> clicks = gateClicks(game);
    for (Click& click : clicks)
        click.spell = 0.0;
    return clicks;
}

testing::AssertionResult gateCounted(GameDriver&)
{
    if (gameData->cemeteryGate->solved)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "the gate reads \"" << gameData->cemeteryGate->getShownLetters() << "\"";
}

// The wheel: the sequence's skulls in turn, each turn as long as its angle at the wheel's speed. The wheel
// turns the skull chosen to the marker, where the skull it rested on stood: each click is made where its
// skull stands after the turns before it.
std::vector<Click> skullClicks(GameDriver& game)
{
    const auto& wheel = *game.state<FsmStates::MinigameSkullsObey>();
    const auto& record = wheel.getRecord();
    const double pi = 3.14159265358979;
    std::vector<std::pair<double, double>> places;
    double centreX = 0.0;
    double centreY = 0.0;
    for (unsigned skull = 0; skull < record.skullCount(); ++skull)
    {
        const Point at = pointOf(wheel, wheel.skullObject(skull));
        places.emplace_back(at.first, at.second);
        centreX += at.first / static_cast<double>(record.skullCount());
        centreY += at.second / static_cast<double>(record.skullCount());
    }
    const auto bearing = [&](unsigned skull) {
        return std::atan2(places[skull].second - centreY, places[skull].first - centreX);
    };
    const unsigned first = record.currentSkull;
    std::vector<Click> clicks;
    unsigned at = first;
    for (unsigned skull : record.sequence)
    {
        const double turned = bearing(first) - bearing(at);
        const double dx = places[skull].first - centreX;
        const double dy = places[skull].second - centreY;
        const Point place(static_cast<int>(std::lround(centreX + dx * std::cos(turned) - dy * std::sin(turned))),
                          static_cast<int>(std::lround(centreY + dx * std::sin(turned) + dy * std::cos(turned))));
        double angle = std::fabs(record.skullAngles[skull] - record.skullAngles[at]);
        if (angle > pi)
            angle = 2.0 * pi - angle;
        clicks.push_back({place, angle / record.wheelSpeed});
        at = skull;
    }
    return clicks;
}

testing::AssertionResult skullsCounted(GameDriver& game)
{
    const auto* wheel = game.state<FsmStates::MinigameSkullsObey>();
    if ((wheel && wheel->isSequenceComplete()) || gameData->skullsObey->opened)
        return testing::AssertionSuccess();
    testing::AssertionResult failure = testing::AssertionFailure() << "the wheel took";
    if (wheel)
        for (unsigned skull : wheel->enteredSkulls)
            failure << " " << skull;
    return failure << ", not its sequence";
}

// The board: the phrase's letters in turn, each glide as long as its way at the planchette's speed.
std::vector<Click> ouijiClicks(GameDriver& game)
{
    const auto& board = *game.state<FsmStates::MinigameOuijiBoard>();
    const auto& record = board.getRecord();
    const SceneObject2d* planchette = board.findObject(Name<SceneNode>("planchette"));
    std::vector<Click> clicks;
    boost::optional<Math::Vector3> from;
    for (char letter : record.phrase)
    {
        char name[16];
        std::snprintf(name, sizeof(name), "smb%03d", std::toupper(static_cast<unsigned char>(letter)) - 'A' + 1);
        const SceneObject2d* tile = board.findObject(Name<SceneNode>(name));
        if (!planchette || !tile)
            return {};
        const auto glide = Gamecore::Minigames::Puzzles::OuijiBoard::planPlanchetteGlide(*planchette, *tile,
                                                                                         record.planchetteSpeed);
        const Math::Vector3 start = from ? *from : glide.from;
        const double dx = glide.to.x - start.x;
        const double dy = glide.to.y - start.y;
        clicks.push_back({pointOf(board, tile), std::sqrt(dx * dx + dy * dy) / record.planchetteSpeed});
        from = glide.to;
    }
    return clicks;
}

testing::AssertionResult ouijiCounted(GameDriver&)
{
    const auto& record = *gameData->ouijiBoard;
    if (record.opened || record.solved)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "the board spelled \"" << record.typedText << "\" of \"" << record.phrase
                                       << "\"";
}

// A scene object's name: the pattern with its number.
std::string named(const char* pattern, std::uint32_t number)
{
    char text[32];
    std::snprintf(text, sizeof(text), pattern, static_cast<unsigned>(number));
    return text;
}

// The jar shelf: the missing jars put on the empty shelves first; then each shelf given its own jar, a
// click on the shelf selecting the jar on it and a click on the shelf that holds its own jar swapping the
// two. The jars are drawn on their shelves and the shelves take the clicks.
std::vector<Click> jarClicks(GameDriver& game)
{
    auto& record = *gameData->sortApothecaryItems;
    if (!StoryMoves::waitForInventoryFlights(game, "jars"))
        return {};
    for (std::uint32_t i = 0; i < record.items.size(); ++i)
    {
        if (!record.items[i].isMissing() || record.findShelfOfItem(i))
            continue;
        std::uint32_t empty = 0;
        while (empty < record.shelves.size() && record.shelves[empty])
            ++empty;
        if (empty == record.shelves.size() ||
            !StoryMoves::takeCarried(game, record.items[i].inventoryItem->str(), "jars", 2) ||
            !StoryMoves::clickSortShelf(game, empty) || !StoryMoves::waitForSortSwap(game))
            return {};
    }
    const auto& cabinet = *game.state<FsmStates::MinigameSortApothecaryItems>();
    std::vector<boost::optional<std::uint32_t>> shelves(record.shelves.begin(), record.shelves.end());
    std::vector<Click> clicks;
    for (std::uint32_t s = 0; s < shelves.size(); ++s)
    {
        if (!shelves[s] || *shelves[s] == s)
            continue;
        const auto home = std::find(shelves.begin(), shelves.end(), boost::optional<std::uint32_t>(s));
        if (home == shelves.end())
            return {};
        const std::uint32_t other = static_cast<std::uint32_t>(home - shelves.begin());
        clicks.push_back({pointOf(cabinet, cabinet.findObject(Name<SceneNode>(named("shelf_%02u", s + 1)))), 0.0});
        clicks.push_back({pointOf(cabinet, cabinet.findObject(Name<SceneNode>(named("shelf_%02u", other + 1)))),
                          record.swapItemsTime});
        std::swap(shelves[s], *home);
    }
    return clicks;
}

testing::AssertionResult jarsCounted(GameDriver&)
{
    const auto& record = *gameData->sortApothecaryItems;
    for (std::uint32_t s = 0; s < record.shelves.size(); ++s)
        if (!record.isItemInPlace(s))
            return testing::AssertionFailure() << "shelf " << s << " does not hold its own jar";
    return testing::AssertionSuccess();
}

// The voodoo doll: every ingredient laid on it from the strip first, the central one into the middle and
// the others on free side slots; then each of those taken off its slot and clicked into the middle in
// order, each addition's effect its spell.
std::vector<Click> dollClicks(GameDriver& game)
{
    const auto& doll = *game.state<FsmStates::MinigameVoodooDoll>();
    const auto& record = *gameData->voodooDoll;
    const unsigned count = static_cast<unsigned>(record.ingredientCount());
    if (!StoryMoves::waitForInventoryFlights(game, "doll") || count == 0)
        return {};
    const SceneObject2d* middle = doll.spotObject(count - 1);
    for (unsigned off = 0; off < count; ++off)
    {
        if (record.spotOf(off))
            continue;
        const SceneObject2d* target = record.ingredient(off).central ? middle : nullptr;
        for (unsigned spot = 0; spot + 1 < count && !target; ++spot)
            if (!record.findIngredientAtSpot(spot))
                target = doll.spotObject(spot);
        if (!target || !StoryMoves::layOnDoll(game, record.ingredient(off).inventoryItem.str(), GameDriver::centreOf(*target)) ||
            !StoryMoves::waitForDollEffects(game))
            return {};
        game.step(2);
    }
    std::vector<Click> clicks;
    for (unsigned next = record.addedCount; next < count; ++next)
    {
        CutsceneAction::ActionList effect;
        FsmStates::MinigameVoodooDoll::Record::loadIngredientFxActions(&doll.getScene(), next, effect);
        double spell = 0.0;
        for (const std::unique_ptr<CutsceneAction>& action : effect)
            spell = std::max(spell, action->knownSeconds().value_or(0.0));
        clicks.push_back({pointOf(doll, doll.ingredientObject(next)), 0.0});
        clicks.push_back({pointOf(doll, middle), spell});
    }
    return clicks;
}

testing::AssertionResult dollCounted(GameDriver&)
{
    const auto& record = *gameData->voodooDoll;
    if (record.addedCount == record.ingredientCount())
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "the doll took " << record.addedCount << " of " << record.ingredientCount()
                                       << " ingredients";
}

// The cellar doors: the ash on the door, the syllables shown; then the word's syllables in turn.
std::vector<Click> cellarClicks(GameDriver& game)
{
    using namespace FsmStates::CellarDoorsStates::ControlStates;
    const auto& record = *gameData->cellarDoors;
    const auto& doors = *game.state<FsmStates::MinigameCellarDoors>();
    if (!StoryMoves::takeCarried(game, FsmStates::MinigameCellarDoors::ash().str(), "cellar doors"))
        return {};
    for (unsigned frame = 0; frame < 60 && !game.state<ApplyAsh>(); ++frame)
        game.step();
    const SceneObject2d* door = doors.findObject(Name<SceneNode>("cellar_doors_mask"));
    if (!door)
        return {};
    const Point centre = GameDriver::centreOf(*door);
    game.click(centre.first, centre.second + static_cast<int>(door->getHeight() * 0.35f));
    for (unsigned frame = 0; frame < 600 && !(record.lettersRevealed && game.state<Idle>() && !doors.busy); ++frame)
        game.step();
    std::vector<Click> clicks;
    for (std::uint32_t syllable : record.word)
        clicks.push_back({pointOf(doors, doors.findObject(Name<SceneNode>(named("syllable_%02u", syllable)))), 0.0});
    return clicks;
}

testing::AssertionResult cellarCounted(GameDriver&)
{
    const auto& record = *gameData->cellarDoors;
    if (record.solved)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "the doors took " << record.attempt.size() << " of " << record.word.size()
                                       << " syllables";
}

const Rhythm wellNames = {"BlockedWell", wellClicks, wellCounted};
const Rhythm gateBlocks = {"CemeteryGate", gateClicks, gateCounted};
const Rhythm gateSteadily = {"CemeteryGate", gateSteadyClicks, gateCounted};
const Rhythm wheelSkulls = {"SkullsObey", skullClicks, skullsCounted};
const Rhythm shelfJars = {"SortApothecaryItems", jarClicks, jarsCounted};
const Rhythm dollIngredients = {"VoodooDoll", dollClicks, dollCounted};
const Rhythm boardLetters = {"OuijiBoard", ouijiClicks, ouijiCounted};
const Rhythm doorSyllables = {"CellarDoors", cellarClicks, cellarCounted};

const std::vector<Pace>& paces()
{
    static const std::vector<Pace> rows = [] {
        const std::pair<const char*, Rhythm> rhythms[] = {
            {"BlockedWell", wellNames},     {"CemeteryGate", gateBlocks},
            {"CemeteryGateSteadily", gateSteadily}, {"SkullsObey", wheelSkulls},
            {"OuijiBoard", boardLetters},   {"SortApothecaryItems", shelfJars},
            {"VoodooDoll", dollIngredients}, {"CellarDoors", doorSyllables},
        };
        std::vector<Pace> all;
        for (const auto& [name, rhythm] : rhythms)
            for (const Rate& rate : spreadOfRates())
                all.push_back({{nameAtRate(name, rate.framesPerSecond)}, rhythm, rate});
        return all;
    }();
    return rows;
}

// The table's row of that name.
template <class Table>
const typename Table::value_type& rowNamed(const Table& table, const std::string& name)
{
    for (const auto& row : table)
        if (name == row.name)
            return row;
    throw std::runtime_error("no row " + name);
}

// The sample's row of each table row's puzzle, named after the table's row.
template <class Table>
std::vector<Puzzle> sampleRows(const Table& table, const char* (*puzzleOf)(const typename Table::value_type&))
{
    std::vector<Puzzle> rows;
    for (const auto& row : table)
        for (const Puzzle& puzzle : samplePuzzles())
            if (std::string(puzzle.name) == puzzleOf(row))
            {
                rows.push_back(puzzle);
                rows.back().name = row.name;
            }
    return rows;
}

std::vector<Puzzle> paceRows()
{
    return sampleRows(paces(), +[](const Pace& pace) { return pace.rhythm.puzzle; });
}

class HandRhythmTest : public SamplePuzzleTest
{
};

TEST_P(HandRhythmTest, EveryClickAfterItsSpellCounts)
{
    const Pace& pace = rowNamed(paces(), GetParam().name);
    ASSERT_TRUE(reachPuzzle());
    ASSERT_TRUE(clickEntry());
    // The entry's message and any opening spell are over before the hand begins.
    game->stepSeconds(2.0);
    const std::vector<Click> clicks = pace.rhythm.clicks(*game);
    ASSERT_FALSE(clicks.empty());
    GameDriver::Hand hand(clicks.front().at.first, clicks.front().at.second);
    hand.wait(pace.rate.lead());
    for (std::size_t i = 0; i < clicks.size(); ++i)
    {
        ASSERT_GE(clicks[i].at.first, 0) << "click " << i << " has no object to click";
        if (i > 0)
            hand.moveTo(clicks[i].at.first, clicks[i].at.second,
                        std::max(quickestPace - pressHeld, clicks[i - 1].spell + afterSpell));
        hand.click(pressHeld);
    }
    game->play(hand, pace.rate.framesPerSecond);
    game->stepSeconds(2.0);
    EXPECT_TRUE(pace.rhythm.counted(*game));
}

INSTANTIATE_TEST_SUITE_P(Sample, HandRhythmTest, testing::ValuesIn(paceRows()), testing::PrintToStringParamName());

// Kept clicks at a slow frame rate keep up with the hand and obey the rules they obey at 60 frames a
// second: each is taken at its own moment, within a frame or two, and input made during a spell is refused.
struct Catching : NamedCase
{
    const char* puzzle;
    testing::AssertionResult (*play)(GameDriver&, const Rate& rate);
    Rate rate;
};

// The moments the game took the well's letters and the exits at (the frame's, or the input's a cut
// frame handed back), while it lives.
class TakenMoments
{
public:
    explicit TakenMoments(Fsm& machine) : machine(machine)
    {
        machine.processedEventListener = [this](const boost::statechart::event_base& event) {
            if (dynamic_cast<const BlockedWellEvents::LetterClicked*>(&event))
                letters.push_back(InputMoment::now());
            else if (dynamic_cast<const FsmEvents::ExitMinigame*>(&event))
                exits.push_back(InputMoment::now());
        };
    }
    ~TakenMoments() { machine.processedEventListener = nullptr; }
    TakenMoments(const TakenMoments&) = delete;
    TakenMoments& operator=(const TakenMoments&) = delete;

    std::vector<double> letters;
    std::vector<double> exits;

private:
    Fsm& machine;
};

// The hand's clicks at their pace (as HandRhythmTest plays them), each release's moment noted from the
// hand's start; then, `exitAfter` seconds after the last click's spell, a click on the puzzle's exit.
GameDriver::Hand handFor(const std::vector<Click>& clicks, std::vector<double>& releases, const Rate& rate,
                         const boost::optional<std::pair<Point, double>>& exit = boost::none)
{
    GameDriver::Hand hand(clicks.front().at.first, clicks.front().at.second);
    hand.wait(rate.lead());
    for (std::size_t i = 0; i < clicks.size(); ++i)
    {
        if (i > 0)
            hand.moveTo(clicks[i].at.first, clicks[i].at.second,
                        std::max(quickestPace - pressHeld, clicks[i - 1].spell + afterSpell));
        hand.click(pressHeld);
        releases.push_back(hand.duration());
    }
    if (exit)
    {
        hand.moveTo(exit->first.first, exit->first.second, clicks.back().spell + exit->second);
        hand.click(pressHeld);
        releases.push_back(hand.duration());
    }
    return hand;
}

Point exitPoint(const FsmStates::MinigameFrame& puzzle)
{
    return pointOf(puzzle, puzzle.findObject(FsmStates::MinigameFrame::exitObject()));
}

// Each taken moment at most two frames after the hand's release it answers (moments from `start`).
testing::AssertionResult keptUp(const char* what, const std::vector<double>& taken, const std::vector<double>& releases,
                                 double start, double framesPerSecond)
{
    if (taken.size() < releases.size())
        return testing::AssertionFailure() << "only " << taken.size() << " of " << releases.size() << " " << what
                                           << " were taken";
    for (std::size_t i = 0; i < releases.size(); ++i)
        if (taken[i] - start > releases[i] + 2.0 / framesPerSecond + 1e-6)
            return testing::AssertionFailure() << what << " " << i << " was taken " << taken[i] - start - releases[i]
                                               << " s after its click";
    return testing::AssertionSuccess();
}

// The well's last name at a hand's pace, the names before it spelled first; each letter is taken within
// two frames of its click, and the exit clicked a little after the name's spell leaves as soon.
testing::AssertionResult wellLettersThenExit(GameDriver& game, const Rate& rate)
{
    const auto& record = *gameData->blockedWell;
    for (std::uint32_t i = 0; i < record.names.size(); ++i)
    {
        std::string name = record.names[i];
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::toupper(c); });
        if (name != "MARA" && record.isNameKnown(i) && !record.isNameFound(i))
            if (testing::AssertionResult spelled = StoryMoves::spellOnWell(game, name); !spelled)
                return spelled;
    }
    std::vector<Click> clicks = wellClicks(game);
    clicks.back().spell += std::max(record.correctNameTime, record.progressTime);
    std::vector<double> releases;
    const GameDriver::Hand hand =
        handFor(clicks, releases, rate, std::make_pair(exitPoint(*game.state<FsmStates::MinigameBlockedWell>()), 0.2));
    const double start = InputMoment::now();
    const TakenMoments taken(game.machine());
    game.play(hand, rate.framesPerSecond);
    game.stepSeconds(1.0);
    if (!record.solved)
        return testing::AssertionFailure() << "the well is not free";
    const std::vector<double> letterReleases(releases.begin(), releases.end() - 1);
    if (testing::AssertionResult inTime = keptUp("letter", taken.letters, letterReleases, start, rate.framesPerSecond);
        !inTime)
        return inTime;
    return keptUp("exit", taken.exits, {releases.back()}, start, rate.framesPerSecond);
}

// "MARA" at a hand's pace on a busy machine whose input reaches the game two frames after it was made: each
// letter is taken within two frames of its reading, the letters do not fall further behind.
testing::AssertionResult wellLettersReadLate(GameDriver& game, const Rate& rate)
{
    const double readLate = 2.0 / rate.framesPerSecond;
    std::vector<double> releases;
    const GameDriver::Hand hand = handFor(wellClicks(game), releases, rate);
    const double start = InputMoment::now();
    const TakenMoments taken(game.machine());
    game.playReadLate(hand, rate.framesPerSecond, readLate);
    game.stepSeconds(1.0);
    for (double& release : releases)
        release += readLate;
    return keptUp("letter", taken.letters, releases, start, rate.framesPerSecond);
}

// The gate's stones at a hand's pace, then the exit a little after the last turn.
testing::AssertionResult gateStonesThenExit(GameDriver& game, const Rate& rate)
{
    const std::vector<Click> clicks = gateClicks(game);
    if (clicks.empty())
        return testing::AssertionFailure() << "no stone is left to turn";
    std::vector<double> releases;
    const GameDriver::Hand hand =
        handFor(clicks, releases, rate, std::make_pair(exitPoint(*game.state<FsmStates::MinigameCemeteryGate>()), 0.2));
    const double start = InputMoment::now();
    const TakenMoments taken(game.machine());
    game.play(hand, rate.framesPerSecond);
    game.stepSeconds(1.0);
    if (!gameData->cemeteryGate->solved)
        return testing::AssertionFailure() << "the gate reads \"" << gameData->cemeteryGate->getShownLetters() << "\"";
    return keptUp("exit", taken.exits, {releases.back()}, start, rate.framesPerSecond);
}

// "MAR", the R clicked twice quickly: the second click falls in the R's fade and is refused.
testing::AssertionResult wellDoubleClick(GameDriver& game, const Rate& rate)
{
    std::vector<Click> clicks = wellClicks(game);
    clicks.pop_back();
    std::vector<double> releases;
    GameDriver::Hand hand = handFor(clicks, releases, rate);
    hand.wait(0.05).click(pressHeld);
    game.play(hand, rate.framesPerSecond);
    game.stepSeconds(1.0);
    const auto* idle = game.state<FsmStates::BlockedWellStates::ControlStates::Idle>();
    if (idle && idle->getWord() == "MAR")
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "the well spelled \"" << (idle ? idle->getWord() : "?") << "\"";
}

// The board's phrase at a hand's pace, then a click on the board while it opens: the opening takes no
// click, and the open board waits for one with its word.
testing::AssertionResult ouijiClickWhileOpening(GameDriver& game, const Rate& rate)
{
    const auto& board = *game.state<FsmStates::MinigameOuijiBoard>();
    const SceneObject2d* emptyBoard = board.objectById(FsmStates::OuijiBoardIds::backNoBoardId);
    if (!emptyBoard)
        return testing::AssertionFailure() << "the board has no empty board";
    std::vector<double> releases;
    const GameDriver::Hand hand =
        handFor(ouijiClicks(game), releases, rate, std::make_pair(GameDriver::centreOf(*emptyBoard), 0.3));
    game.play(hand, rate.framesPerSecond);
    game.stepSeconds(2.0);
    const auto& record = *gameData->ouijiBoard;
    const std::string word = stringBase->get(Name<StringBase>("puzzles/ouiji_board/hints/opened"));
    if (!record.opened || record.solved)
        return testing::AssertionFailure() << "the board is " << (record.opened ? "finished" : "not open");
    if (game.machine().lastTextMessage() != word)
        return testing::AssertionFailure() << "the open board says \"" << game.machine().lastTextMessage() << "\"";
    return testing::AssertionSuccess();
}

// At that frame rate, the well's first letter ("M") clicked just after a frame: its fade is under way
// across the next frame, and `afterFade` is a moment after the fade's time that this frame has not
// reached, where input is kept.
testing::AssertionResult fadeAcrossNextFrame(GameDriver& game, double framesPerSecond, double& afterFade)
{
    game.frameTime = 1.0 / framesPerSecond;
    const auto& well = *game.state<FsmStates::MinigameBlockedWell>();
    const Point letter = wellClicks(game).front().at;
    const double start = InputMoment::now();
    {
        InputMoment::Scope moment(start + 0.01);
        game.click(letter.first, letter.second);
    }
    game.step();
    afterFade = start + 0.02 + gameData->blockedWell->newLetterTime;
    if (!well.busy || afterFade >= InputMoment::now() + game.frameTime)
        return testing::AssertionFailure() << "the letter's fade is not under way across the next frame";
    return testing::AssertionSuccess();
}

// Input kept from before a skip is not the solved board's: the exit clicked after a letter's fade, while
// the frame that ends the fade has not come, and the skip at once.
testing::AssertionResult wellSkipWithKeptExit(GameDriver& game, const Rate& rate)
{
    const Point exit = exitPoint(*game.state<FsmStates::MinigameBlockedWell>());
    double afterFade = 0.0;
    if (testing::AssertionResult fading = fadeAcrossNextFrame(game, rate.framesPerSecond, afterFade); !fading)
        return fading;
    {
        InputMoment::Scope moment(afterFade);
        game.click(exit.first, exit.second);
    }
    {
        InputMoment::Scope moment(afterFade + 0.02);
        game.machine().processEvent(FsmEvents::SkipPuzzleRequested());
    }
    game.stepSeconds(1.0);
    if (!gameData->blockedWell->solved)
        return testing::AssertionFailure() << "the skip did not free the well";
    if (!game.state<FsmStates::MinigameBlockedWell>())
        return testing::AssertionFailure() << "the exit clicked before the skip left the solved well";
    return testing::AssertionSuccess();
}

// The board's skip drops what was kept before it: a click on the empty board's place made after the first
// letter's glide, while the frame that ends the glide has not come, is not handed to the board the skip
// opened (where it would finish the board unasked).
testing::AssertionResult ouijiSkipWithKeptClick(GameDriver& game, const Rate& rate)
{
    game.frameTime = 1.0 / rate.framesPerSecond;
    const auto& board = *game.state<FsmStates::MinigameOuijiBoard>();
    const SceneObject2d* emptyBoard = board.objectById(FsmStates::OuijiBoardIds::backNoBoardId);
    const std::vector<Click> clicks = ouijiClicks(game);
    if (!emptyBoard || clicks.empty())
        return testing::AssertionFailure() << "the board has no letters or no empty board";
    const double start = InputMoment::now();
    {
        InputMoment::Scope moment(start + 0.01);
        game.click(clicks.front().at.first, clicks.front().at.second);
    }
    game.step();
    const double afterGlide = start + 0.02 + clicks.front().spell;
    if (!board.busy || afterGlide >= InputMoment::now() + game.frameTime)
        return testing::AssertionFailure() << "the glide is not under way across the next frame";
    const Point onBoard = GameDriver::centreOf(*emptyBoard);
    {
        InputMoment::Scope moment(afterGlide);
        game.click(onBoard.first, onBoard.second);
    }
    {
        InputMoment::Scope moment(afterGlide + 0.02);
        game.machine().processEvent(FsmEvents::SkipPuzzleRequested());
    }
    game.stepSeconds(2.0);
    const auto& record = *gameData->ouijiBoard;
    if (!record.opened || record.solved)
        return testing::AssertionFailure() << "the skipped board is " << (record.opened ? "finished" : "not open");
    return testing::AssertionSuccess();
}

// A press on a letter kept during a fade whose release the HUD's strip took is not handed back alone: a
// later lone release on a letter is no click.
testing::AssertionResult wellReleaseOnStrip(GameDriver& game, const Rate& rate)
{
    const std::vector<Click> clicks = wellClicks(game);
    double afterFade = 0.0;
    if (testing::AssertionResult fading = fadeAcrossNextFrame(game, rate.framesPerSecond, afterFade); !fading)
        return fading;
    {
        InputMoment::Scope moment(afterFade);
        game.leftDown(clicks[1].at.first, clicks[1].at.second);
    }
    {
        InputMoment::Scope moment(afterFade + 0.02);
        game.moveMouse(512, hudStripTop + 60);
        game.leftUp(512, hudStripTop + 60);
    }
    game.stepSeconds(1.0);
    game.leftUp(clicks[1].at.first, clicks[1].at.second);
    game.stepSeconds(1.0);
    const auto* idle = game.state<FsmStates::BlockedWellStates::ControlStates::Idle>();
    if (idle && idle->getWord() == "M")
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "the well spelled \"" << (idle ? idle->getWord() : "?") << "\"";
}

// The bones swapped by the story's moves until one swap is left; then that swap at a hand's pace and the
// exit 0.3 s after its second click, while the bones fly: the puzzle is left solved, and entered again it
// shows the phrase.
testing::AssertionResult hexBonesSolvingSwapThenExit(GameDriver& game, const Rate& rate)
{
    using namespace FsmStates::HexBonesStates::ControlStates;
    if (testing::AssertionResult thrown = StoryMoves::throwHexBones(game); !thrown)
        return thrown;
    const auto& record = *gameData->hexBones;
    const auto wrongSlots = [&record] {
        std::size_t wrong = 0;
        for (std::size_t slot = 0; slot < record.phrase.size(); ++slot)
            wrong += record.isSlotCorrect(slot) ? 0 : 1;
        return wrong;
    };
    for (unsigned swaps = 0; swaps < 10 && wrongSlots() > 2; ++swaps)
    {
        const std::pair<std::uint32_t, std::uint32_t> swap = StoryMoves::hexBonesUsefulSwap(game);
        if (!StoryMoves::clickHexBone(game, swap.first) || !StoryMoves::clickHexBone(game, swap.second))
            return testing::AssertionFailure() << "bones " << swap.first << " and " << swap.second << " are not shown";
        for (unsigned frame = 0; frame < 120 && !game.state<SelectFirst>(); ++frame)
            game.step();
    }
    if (wrongSlots() != 2)
        return testing::AssertionFailure() << "not one swap from the phrase: \"" << record.arrangement << "\"";
    const auto& bones = *game.state<FsmStates::MinigameHexBones>();
    const std::pair<std::uint32_t, std::uint32_t> last = StoryMoves::hexBonesUsefulSwap(game);
    const std::vector<Click> clicks = {{pointOf(bones, bones.boneObject(last.first)), 0.0},
                                       {pointOf(bones, bones.boneObject(last.second)), 0.0}};
    std::vector<double> releases;
    game.play(handFor(clicks, releases, rate, std::make_pair(exitPoint(bones), 0.3)), rate.framesPerSecond);
    if (testing::AssertionResult back = StoryMoves::waitForLocationAfterPuzzle(game, "hall", "the bones' exit"); !back)
        return back;
    if (!record.solved)
        return testing::AssertionFailure() << "left unsolved, the bones reading \"" << record.arrangement << "\"";
    if (!game.clickLocationObject("mg_hex_bones") || !game.runUntil<SelectFirst>(120))
        return testing::AssertionFailure() << "the bones were not entered again";
    const auto& again = *game.state<FsmStates::MinigameHexBones>();
    for (std::uint32_t bone = 0; bone < record.phrase.size(); ++bone)
        if (again.isBoneWrong(bone))
            return testing::AssertionFailure() << "entered again, bone " << bone << " lies wrong: \""
                                               << record.arrangement << "\"";
    return testing::AssertionSuccess();
}

// Back at a location within `seconds` of the game's time, the frames still coming at the row's rate.
testing::AssertionResult backWithin(GameDriver& game, const Rate& rate, double seconds, const std::string& what)
{
    const double before = game.frameTime;
    game.frameTime = 1.0 / rate.framesPerSecond;
    testing::AssertionResult back = StoryMoves::waitForLocationAfterPuzzle(
        game, "", what, static_cast<unsigned>(std::ceil(seconds * rate.framesPerSecond)));
    game.frameTime = before;
    return back;
}

// The hand's clicks at their pace, then the exit `exitAfter` s after the last release, while the move that
// click began is under way; the puzzle is left once the move is done, within `seconds`.
testing::AssertionResult exitDuringMove(GameDriver& game, const Rate& rate, std::vector<Click> clicks,
                                        double exitAfter, double seconds, const char* what)
{
    if (clicks.empty())
        return testing::AssertionFailure() << what << ": nothing to click";
    const auto* puzzle = game.state<FsmStates::MinigameFrame>();
    clicks.back().spell = 0.0;
    std::vector<double> releases;
    game.play(handFor(clicks, releases, rate, std::make_pair(exitPoint(*puzzle), exitAfter)), rate.framesPerSecond);
    return backWithin(game, rate, seconds, what);
}

// The wheel turned to the sequence's first skull, and the exit clicked 0.1 s later while it turns: the
// player is back at the location, the wheel resting at that skull.
testing::AssertionResult skullTurnThenExit(GameDriver& game, const Rate& rate)
{
    std::vector<Click> clicks = skullClicks(game);
    clicks.resize(std::min<std::size_t>(clicks.size(), 1));
    const unsigned skull = gameData->skullsObey->sequence.front();
    if (testing::AssertionResult back = exitDuringMove(game, rate, clicks, 0.1, 6.0, "the wheel's exit"); !back)
        return back;
    if (gameData->skullsObey->currentSkull != skull)
        return testing::AssertionFailure() << "left with the wheel at skull " << gameData->skullsObey->currentSkull
                                           << ", not " << skull;
    return testing::AssertionSuccess();
}

// The whole sequence at a hand's pace, and the exit 0.2 s after the last skull, while the wheel turns to
// it: the player is back at the location once the phrase is said, the lid open.
testing::AssertionResult skullsLastSkullThenExit(GameDriver& game, const Rate& rate)
{
    if (testing::AssertionResult back = exitDuringMove(game, rate, skullClicks(game), 0.2, 10.0, "the wheel's exit");
        !back)
        return back;
    if (!gameData->skullsObey->opened)
        return testing::AssertionFailure() << "left with the lid shut: the last skull did not count";
    return testing::AssertionSuccess();
}

// The jars the hand clicks: the missing ones put first, then the swaps; `swaps` of them (all when none).
std::vector<Click> jarSwaps(GameDriver& game, boost::optional<std::size_t> swaps)
{
    std::vector<Click> clicks = jarClicks(game);
    if (swaps)
        clicks.resize(std::min(clicks.size(), 2 * *swaps));
    return clicks;
}

// One swap of jars, and the exit 0.3 s after its second click, while the jars fade: the player is back at
// the location with the two jars swapped.
testing::AssertionResult jarSwapThenExit(GameDriver& game, const Rate& rate)
{
    const std::vector<Click> clicks = jarSwaps(game, 1);
    auto shelves = gameData->sortApothecaryItems->shelves;
    std::uint32_t wrong = 0;
    while (wrong < shelves.size() && (!shelves[wrong] || *shelves[wrong] == wrong))
        ++wrong;
    if (testing::AssertionResult back = exitDuringMove(game, rate, clicks, 0.3, 6.0, "the cabinet's exit"); !back)
        return back;
    if (wrong == shelves.size() || !gameData->sortApothecaryItems->isItemInPlace(wrong))
        return testing::AssertionFailure() << "left without the swap that brings shelf " << wrong << " its jar";
    return testing::AssertionSuccess();
}

// Every swap at a hand's pace, and the exit 0.1 s after the last swap's second click: the player is back
// at the location, the cabinet sorted and solved.
testing::AssertionResult jarsSolvingSwapThenExit(GameDriver& game, const Rate& rate)
{
    if (testing::AssertionResult back =
            exitDuringMove(game, rate, jarSwaps(game, boost::none), 0.1, 6.0, "the cabinet's exit");
        !back)
        return back;
    if (testing::AssertionResult sorted = jarsCounted(game); !sorted)
        return sorted;
    if (!gameData->sortApothecaryItems->solved)
        return testing::AssertionFailure() << "left sorted but not solved";
    return testing::AssertionSuccess();
}

// The rows played at every rate of the spread, and those that build their case at one rate.
const std::vector<Catching>& catches()
{
    static const std::vector<Catching> rows = [] {
        const std::pair<const char*, Catching> everyRate[] = {
            {"WellLettersThenExit", {{nullptr}, "BlockedWell", wellLettersThenExit, {}}},
            {"GateStonesThenExit", {{nullptr}, "CemeteryGate", gateStonesThenExit, {}}},
            {"WellLettersReadLate", {{nullptr}, "BlockedWell", wellLettersReadLate, {}}},
            {"WellDoubleClick", {{nullptr}, "BlockedWell", wellDoubleClick, {}}},
            {"OuijiClickWhileOpening", {{nullptr}, "OuijiBoard", ouijiClickWhileOpening, {}}},
            {"HexBonesSolvingSwapThenExit", {{nullptr}, "HexBones", hexBonesSolvingSwapThenExit, {}}},
            {"SkullTurnThenExit", {{nullptr}, "SkullsObey", skullTurnThenExit, {}}},
            {"SkullsLastSkullThenExit", {{nullptr}, "SkullsObey", skullsLastSkullThenExit, {}}},
            {"JarSwapThenExit", {{nullptr}, "SortApothecaryItems", jarSwapThenExit, {}}},
            {"JarsSolvingSwapThenExit", {{nullptr}, "SortApothecaryItems", jarsSolvingSwapThenExit, {}}},
        };
        std::vector<Catching> all;
        for (const auto& [name, row] : everyRate)
            for (const Rate& rate : spreadOfRates())
            {
                all.push_back(row);
                all.back().name = nameAtRate(name, rate.framesPerSecond);
                all.back().rate = rate;
            }
        // A spell that lasts across the next frame.
        all.push_back({{"WellSkipWithKeptExitAt4"}, "BlockedWell", wellSkipWithKeptExit, {4.0, 0.0}});
        all.push_back({{"WellReleaseOnStripAt4"}, "BlockedWell", wellReleaseOnStrip, {4.0, 0.0}});
        all.push_back({{"OuijiSkipWithKeptClickAt2"}, "OuijiBoard", ouijiSkipWithKeptClick, {2.0, 0.0}});
        return all;
    }();
    return rows;
}

std::vector<Puzzle> catchRows()
{
    return sampleRows(catches(), +[](const Catching& row) { return row.puzzle; });
}

class KeptClickTest : public SamplePuzzleTest
{
};

TEST_P(KeptClickTest, KeepsUpWithTheHandByTheRulesOfQuickFrames)
{
    const Catching& row = rowNamed(catches(), GetParam().name);
    ASSERT_TRUE(reachPuzzle());
    ASSERT_TRUE(clickEntry());
    // The entry's message and any opening spell are over before the hand begins.
    game->stepSeconds(2.0);
    EXPECT_TRUE(row.play(*game, row.rate));
}

INSTANTIATE_TEST_SUITE_P(Sample, KeptClickTest, testing::ValuesIn(catchRows()), testing::PrintToStringParamName());
}
