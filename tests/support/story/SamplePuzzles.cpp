/*
 * Defines the table of sample puzzles that the parameterised SamplePuzzleTest runs over, and the
 * fixture steps that bring a fresh game to a puzzle, enter it and record what a solve leaves
 * behind. Rows are read through their name, location, entry, prepare, carried, enter, inset,
 * solve, record, someMoves, skippable and enteredAgain fields. takeAftermath captures the picture,
 * the strip and the location objects after a finish, enters the puzzle again where the row allows
 * it, and clicks across the board to note any change. solvedAftermath runs that whole path once
 * per puzzle name and keeps the result in a static map for later tests in the same program.
 */
#include "support/story/SamplePuzzles.h"

#include "support/SavedText.h"
#include "support/story/AconiteAntidoteMoves.h"
#include "support/story/BanishSpiritsMoves.h"
#include "support/story/BlockedWellMoves.h"
#include "support/story/CellarDoorsMoves.h"
#include "support/story/CemeteryGateMoves.h"
#include "support/story/DoveCoteMoves.h"
#include "support/story/GraveyardGreaseMoves.h"
#include "support/story/HexBonesMoves.h"
#include "support/story/HobMoves.h"
#include "support/story/LeechesMoves.h"
#include "support/story/OuijiBoardMoves.h"
#include "support/story/PianoMoves.h"
#include "support/story/PuzzleSteps.h"
#include "support/story/RatsMoves.h"
#include "support/story/RevealSpiritsMoves.h"
#include "support/story/SailMoves.h"
#include "support/story/SkullsObeyMoves.h"
#include "support/story/SortApothecaryItemsMoves.h"
#include "support/story/SpiritLockMoves.h"
#include "support/story/SpiritRevealingMixtureMoves.h"
#include "support/story/VillageGates.h"
#include "support/story/VoodooCircleMoves.h"
#include "support/story/VoodooDollMoves.h"
#include "support/story/WindowCleaningMoves.h"

#include "engine/core/NameHash.h"
#include "engine/core/Serializable.h"
#include "engine/scene/SceneObject2d.h"
#include "game/data/GameData.h"
#include "game/data/Inventory.h"
#include "game/data/Location.h"
#include "game/data/Object.h"
#include "game/data/Zone.h"
#include "game/minigames/MinigameRecords.h"
#include "game/minigames/RevealSpirits.h"
#include "game/minigames/puzzles/frame/MinigameFrame.h"
#include "game/minigames/sail/SailRecord.h"
#include "game/minigames/spirit_lock/SpiritLockRecord.h"
#include "game/screens/hob/Hob.h"
#include "game/screens/location/Location.h"
#include "game/screens/location/LocationModes.h"
#include "game/screens/location/RevealSpirits.h"


#include <map>
#include <memory>
#include <sstream>
#include <utility>

namespace
{
using StoryMoves::locationShown;

// A missing record counts as unsolved.
template <class Record>
bool solvedRecord(const std::unique_ptr<Record>& record)
{
    return record && record->solved;
}

// A solved record also counts as opened, so a puzzle finished without an opened flag passes.
template <class Record>
bool openedRecord(const std::unique_ptr<Record>& record)
{
    return record && (record->opened || record->solved);
}

// Potions are judged by their model's finished flag rather than a solved flag.
template <class Model>
bool mixedPotion(const std::unique_ptr<Model>& model)
{
    return model && model->finished;
}

// The ring hands over its chalk at the first click and teaches its spell at the next: the skip is offered
// from the second entry on.
testing::AssertionResult enterCircleAgain(GameDriver& game)
{
    // The circle is left back to the graveyard and its entry clicked again, ending once the circle
    // takes input.
    const testing::AssertionResult left = StoryMoves::leavePuzzle(game, "graveyard", "voodoo circle");
    if (!left)
        return left;
    if (!game.clickLocationObject("mg_voodoo_circle"))
        return testing::AssertionFailure() << "the graveyard shows no \"mg_voodoo_circle\" after a visit";
    return StoryMoves::waitForCircleInput(game);
}

// Both the gate and the spirit-revealing mixture are needed, in that order of preparation.
void revealSpiritsGate()
{
    StoryFixtures::openCemeteryGate();
    StoryFixtures::mixSpiritRevealingMixture();
}

// Some moves of play, each from where the skip is offered.

testing::AssertionResult turnSkull(GameDriver& game)
{
    // The skull is only entered once the skulls board takes input; otherwise the waiting failure
    // is returned.
    const testing::AssertionResult ready = StoryMoves::waitForSkullsInput(game);
    return ready ? StoryMoves::enterNextSequenceSkull(game) : ready;
}

testing::AssertionResult swapSortItems(GameDriver& game)
{
    // The first item is clicked, then after two frames the first shelf, and the swap is waited
    // for.
    const testing::AssertionResult item = StoryMoves::clickSortItem(game, 0);
    if (!item)
        return item;
    game.step(2);
    const testing::AssertionResult shelf = StoryMoves::clickSortShelf(game, 0);
    return shelf ? StoryMoves::waitForSortSwap(game) : shelf;
}

testing::AssertionResult spellOneLetter(GameDriver& game)
{
    const testing::AssertionResult ready = StoryMoves::waitForWellInput(game);
    if (!ready)
        return ready;
    // Thirty frames run even when the click failed; the click's result is returned after them.
    const testing::AssertionResult clicked = StoryMoves::clickWellLetter(game, 'A');
    game.step(30);
    return clicked;
}

testing::AssertionResult throwOneLeech(GameDriver& game)
{
    const testing::AssertionResult ready = StoryMoves::waitForLeechesInput(game);
    if (!ready)
        return ready;
    const testing::AssertionResult thrown = StoryMoves::throwLeech(game);
    game.step(30);
    return thrown;
}

testing::AssertionResult glideToOneLetter(GameDriver& game)
{
    // A negative result from the glide means the planchette did not reach the letter.
    if (StoryMoves::glideOuijiPlanchette(game, "smb001") < 0)
        return testing::AssertionFailure() << "ouija board: the planchette did not glide to \"smb001\"";
    return testing::AssertionSuccess();
}

testing::AssertionResult swapTwoBones(GameDriver& game)
{
    const std::pair<std::uint32_t, std::uint32_t> swap = StoryMoves::hexBonesUsefulSwap(game);
    // Equal indices are how hexBonesUsefulSwap reports that no swap was found.
    if (swap.first == swap.second)
        return testing::AssertionFailure() << "hex bones: no useful swap on the board";
    if (!StoryMoves::clickHexBone(game, swap.first) || !StoryMoves::clickHexBone(game, swap.second))
        return testing::AssertionFailure() << "hex bones: the bones of the swap are not shown";
    game.step(60);
    return testing::AssertionSuccess();
}

testing::AssertionResult turnOneMirror(GameDriver& game)
{
    // Sixty frames run after the turn whether or not it succeeded.
    const testing::AssertionResult turned = StoryMoves::turnRatsMirror(game);
    game.step(60);
    return turned;
}

testing::AssertionResult layTheSeeds(GameDriver& game)
{
    // The seeds go from the strip onto the "bird_feeder", followed by 30 frames.
    const testing::AssertionResult taken = StoryMoves::takeCarried(game, "seeds", "dove cote");
    if (!taken)
        return taken;
    const FsmStates::MinigameFrame* cote = game.state<FsmStates::MinigameFrame>();
    if (!cote || !StoryMoves::clickPuzzleObject(game, *cote, "bird_feeder"))
        return testing::AssertionFailure() << "dove cote: no feeder for the seeds";
    game.step(30);
    return testing::AssertionSuccess();
}

// The first cloth dropped on the window from the strip, then its first piece laid in its place.
testing::AssertionResult layOneSailPiece(GameDriver& game)
{
    // Thirty frames are run first so that the board settles before the strip is used.
    game.step(30);
    const auto& record = *gameData->sail;
    // The first cloth in the map's order is used, and its first named piece is the one laid.
    if (record.transformations.empty() || record.transformations.begin()->second.empty())
        return testing::AssertionFailure() << "sail: no cloth to lay";
    const auto& cloth = *record.transformations.begin();
    const testing::AssertionResult taken = StoryMoves::takeCarried(game, cloth.first.str(), "sail");
    if (!taken)
        return taken;
    game.click(500, 300);
    game.step(2);
    // The piece is found by name among the record's pieces; no match ends in the failure below.
    for (std::size_t piece = 0; piece < record.pieces.size(); ++piece)
        if (record.pieces[piece].name == cloth.second.front())
        {
            if (!StoryMoves::laySailPiece(game, piece))
                return testing::AssertionFailure() << "sail: " << cloth.second.front() << " did not go to its place";
            return testing::AssertionSuccess();
        }
    return testing::AssertionFailure() << "sail: " << cloth.first.str() << " laid no piece";
}

// The first piece taken from the strip and put on its slot of the lock.
testing::AssertionResult placeOneLockPiece(GameDriver& game)
{
    const FsmStates::MinigameFrame* lock = game.state<FsmStates::MinigameFrame>();
    const auto& record = *gameData->spiritLock;
    if (!lock || record.pieces.empty())
        return testing::AssertionFailure() << "spirit lock: no lock to put a piece in";
    // The first piece named by the lock's record is taken and clicked onto "piece_01".
    const testing::AssertionResult taken = StoryMoves::takeCarried(game, record.pieces.front().str(), "spirit lock");
    if (!taken)
        return taken;
    if (!StoryMoves::clickPuzzleObject(game, *lock, "piece_01"))
        return testing::AssertionFailure() << "spirit lock: no slot \"piece_01\"";
    game.step(30);
    return testing::AssertionSuccess();
}

testing::AssertionResult startTheTune(GameDriver& game)
{
    const FsmStates::MinigameFrame* piano = game.state<FsmStates::MinigameFrame>();
    // One press of "key001" followed by 60 frames.
    if (!piano || !StoryMoves::clickPuzzleObject(game, *piano, "key001"))
        return testing::AssertionFailure() << "piano: no first key";
    game.step(60);
    return testing::AssertionSuccess();
}

// The ash on the door, then one syllable chosen.
testing::AssertionResult chooseOneSyllable(GameDriver& game)
{
    const testing::AssertionResult taken = StoryMoves::takeCarried(game, "ash", "cellar doors");
    if (!taken)
        return taken;
    const FsmStates::MinigameFrame* doors = game.state<FsmStates::MinigameFrame>();
    // The ash is put on "cellar_doors_mask", clicked 35% of its height below its middle; a door
    // 200 pixels tall is clicked 70 pixels down.
    const SceneObject2d* door = doors ? doors->findObject(Name<SceneNode>("cellar_doors_mask")) : nullptr;
    if (!door)
        return testing::AssertionFailure() << "cellar doors: no door to put the ash on";
    const std::pair<int, int> centre = GameDriver::centreOf(*door);
    game.click(centre.first, centre.second + static_cast<int>(door->getHeight() * 0.35f));
    // A hundred and twenty frames pass before a syllable is expected to show.
    game.step(120);
    if (!StoryMoves::clickPuzzleObject(game, *doors, "syllable_00"))
        return testing::AssertionFailure() << "cellar doors: no syllable shown after the ash";
    game.step(30);
    return testing::AssertionSuccess();
}

// The mixture on the table, then two panes rubbed clean.
testing::AssertionResult cleanTwoPanes(GameDriver& game)
{
    const testing::AssertionResult mixture =
        StoryMoves::takeCarried(game, "mixture_grease_cleaning", "window cleaning");
    if (!mixture)
        return mixture;
    const FsmStates::MinigameFrame* window = game.state<FsmStates::MinigameFrame>();
    if (!window || !StoryMoves::clickPuzzleObject(game, *window, "table"))
        return testing::AssertionFailure() << "window cleaning: no table for the mixture";
    game.step(60);
    const testing::AssertionResult sponge = StoryMoves::takeCarried(game, "sponge", "window cleaning");
    if (!sponge)
        return sponge;
    // Rubbing runs at 0.1 seconds a frame; the caller's frame time is put back before the result
    // is judged.
    const double frameTime = game.frameTime;
    game.frameTime = 0.1;
    const bool cleaned = StoryMoves::cleanWindowSection(game, 0, 0) && StoryMoves::cleanWindowSection(game, 1, 0);
    game.frameTime = frameTime;
    if (!cleaned)
        return testing::AssertionFailure() << "window cleaning: the top panes were not rubbed clean";
    return testing::AssertionSuccess();
}

// Gives the record as the Serializable base that savedText reads.
template <class Record>
Serializable& recordOf(const std::unique_ptr<Record>& record)
{
    return *record;
}

// The twenty minigames, potions among them, and the graveyard's reveal-spirits sweep.
const std::vector<Puzzle> puzzles = {
    {{"CemeteryGate"}, "graveyard", "mg_cemetery_gate", nullptr, {},
     [] { return solvedRecord(gameData->cemeteryGate); }, StoryMoves::solveCemeteryGate, true, nullptr, nullptr,
     nullptr, []() -> Serializable& { return recordOf(gameData->cemeteryGate); },
     StoryMoves::halfSolveCemeteryGate},
    {{"SkullsObey"}, "graveyard", "mg_skulls_obey", StoryFixtures::openCemeteryGate, {},
     [] { return openedRecord(gameData->skullsObey); }, StoryMoves::solveSkullsObey, true, nullptr, nullptr,
     nullptr, []() -> Serializable& { return recordOf(gameData->skullsObey); }, turnSkull},
    {{"VoodooCircle"}, "graveyard", "mg_voodoo_circle", StoryFixtures::openCemeteryGate, {"doll", "candle"},
     [] { return solvedRecord(gameData->voodooCircle); }, StoryMoves::solveVoodooCircle, true, enterCircleAgain,
     nullptr, nullptr, []() -> Serializable& { return recordOf(gameData->voodooCircle); },
     StoryMoves::clearVoodooCircle},
    {{"RevealSpirits"}, "graveyard", "reveal_spot", revealSpiritsGate, {"lantern"},
     [] { return gameData->revealSpirits && gameData->revealSpirits->finished; }, StoryMoves::revealSpirits, false,
     nullptr, nullptr, StoryMoves::enterRevealSpirits,
     // A sweep left after one spirit and taken up again is the location screen's own sweep test's.
     []() -> Serializable& { return recordOf(gameData->revealSpirits); }, nullptr, false},
    {{"BanishSpirits"}, "graveyard", "mg_banish_spirits", StoryFixtures::openBanishing,
     {"poisoned_apple", "empty_bottle", "red_string", "lantern"}, [] { return mixedPotion(gameData->banishSpirits); },
     StoryMoves::solveBanishSpirits, true, nullptr, nullptr, nullptr,
     []() -> Serializable& { return recordOf(gameData->banishSpirits); }, nullptr},
    {{"GraveyardGrease"}, "apothecary", "mortar", nullptr, {"lard", "grave_soil", "crow_feather", "bowl"},
     [] { return mixedPotion(gameData->graveyardGrease); }, StoryMoves::solveGraveyardGrease, true, nullptr,
     nullptr, nullptr, []() -> Serializable& { return recordOf(gameData->graveyardGrease); }, nullptr},
    {{"SpiritRevealingMixture"}, "apothecary", "mortar", StoryFixtures::mixGraveyardGrease,
     {"moonwater", "salt", "tin_can"}, [] { return mixedPotion(gameData->spiritRevealingMixture); },
     StoryMoves::solveSpiritRevealingMixture, true, nullptr, nullptr, nullptr,
     []() -> Serializable& { return recordOf(gameData->spiritRevealingMixture); }, nullptr},
    {{"AconiteAntidote"}, "apothecary", "mortar", StoryFixtures::mixSpiritRevealingMixture,
     {"aconite", "honey", "vial"}, [] { return mixedPotion(gameData->aconiteAntidote); },
     StoryMoves::solveAconiteAntidote, true, nullptr, nullptr, nullptr,
     []() -> Serializable& { return recordOf(gameData->aconiteAntidote); }, nullptr, false},
    {{"SortApothecaryItems"}, "apothecary", "mg_sort_apothecary_items", nullptr, {"toad_oil"},
     [] { return solvedRecord(gameData->sortApothecaryItems); }, StoryMoves::solveSortApothecaryItems, true,
     nullptr, nullptr, nullptr, []() -> Serializable& { return recordOf(gameData->sortApothecaryItems); },
     swapSortItems},
    {{"VoodooDoll"}, "apothecary", "mg_voodoo_doll", nullptr, {"sticks", "twine", "moss"},
     [] { return solvedRecord(gameData->voodooDoll); }, StoryMoves::solveVoodooDoll, true, nullptr,
     "apothecary_shelf", nullptr, []() -> Serializable& { return recordOf(gameData->voodooDoll); }, nullptr},
    {{"BlockedWell"}, "well", "mg_blocked_well", StoryFixtures::solveSkullsObey, {},
     [] { return solvedRecord(gameData->blockedWell); }, StoryMoves::solveBlockedWell, true, nullptr, nullptr,
     nullptr, []() -> Serializable& { return recordOf(gameData->blockedWell); }, spellOneLetter},
    {{"Leeches"}, "well", "mg_leeches", nullptr, {}, [] { return solvedRecord(gameData->leeches); },
     StoryMoves::solveLeeches, true, nullptr, nullptr, nullptr,
     []() -> Serializable& { return recordOf(gameData->leeches); }, throwOneLeech, false},
    {{"Piano"}, "hall", "mg_piano", nullptr, {}, [] { return solvedRecord(gameData->piano); },
     StoryMoves::solvePiano, true, nullptr, nullptr, nullptr,
     []() -> Serializable& { return recordOf(gameData->piano); }, startTheTune},
    {{"OuijiBoard"}, "hall", "mg_ouiji_board", nullptr, {}, [] { return openedRecord(gameData->ouijiBoard); },
     StoryMoves::solveOuijiBoard, true, nullptr, nullptr, nullptr,
     []() -> Serializable& { return recordOf(gameData->ouijiBoard); }, glideToOneLetter},
    {{"HexBones"}, "hall", "mg_hex_bones", nullptr, {}, [] { return solvedRecord(gameData->hexBones); },
     StoryMoves::solveHexBones, true, StoryMoves::throwHexBones, nullptr, nullptr,
     []() -> Serializable& { return recordOf(gameData->hexBones); }, swapTwoBones},
    {{"CellarDoors"}, "cellar", "mg_cellar_doors", nullptr, {"ash"},
     [] { return solvedRecord(gameData->cellarDoors); }, StoryMoves::solveCellarDoors, true, nullptr, nullptr,
     nullptr, []() -> Serializable& { return recordOf(gameData->cellarDoors); }, chooseOneSyllable},
    {{"Rats"}, "cellar", "mg_rats", nullptr, {}, [] { return solvedRecord(gameData->rats); }, StoryMoves::solveRats,
     true, nullptr, nullptr, nullptr, []() -> Serializable& { return recordOf(gameData->rats); }, turnOneMirror},
    {{"SpiritLock"}, "cellar", "mg_spirit_lock", nullptr, {"lock_piece_a", "lock_piece_b"},
     [] { return solvedRecord(gameData->spiritLock); }, StoryMoves::solveSpiritLock, true, nullptr, nullptr,
     nullptr, []() -> Serializable& { return recordOf(gameData->spiritLock); }, placeOneLockPiece, false},
    {{"WindowCleaning"}, "attic", "mg_window_cleaning", nullptr, {"mixture_grease_cleaning", "sponge"},
     [] { return solvedRecord(gameData->windowCleaning); }, StoryMoves::solveWindowCleaning, true, nullptr,
     nullptr, nullptr, []() -> Serializable& { return recordOf(gameData->windowCleaning); }, cleanTwoPanes},
    {{"DoveCote"}, "attic", "mg_dove_cote", nullptr, {"rope", "seeds"},
     [] { return solvedRecord(gameData->doveCote); }, StoryMoves::solveDoveCote, true, nullptr, nullptr, nullptr,
     []() -> Serializable& { return recordOf(gameData->doveCote); }, layTheSeeds, false},
    {{"Sail"}, "shore", "mg_sail", nullptr, {"needle"}, [] { return solvedRecord(gameData->sail); },
     StoryMoves::solveSail, true, nullptr, nullptr, nullptr,
     []() -> Serializable& { return recordOf(gameData->sail); }, layOneSailPiece, false},
};

// The attic's chest clicked, as a player who finds it later does, and searched to its end when it opens.
testing::AssertionResult searchAtticChest(GameDriver& game)
{
    // The chest is reached by walking to the attic first, so this works from any location with a
    // way there.
    if (!game.walkTo("attic"))
        return testing::AssertionFailure() << "no way to the attic";
    if (!game.clickLocationObject("chest"))
        return testing::AssertionFailure() << "the attic shows no \"chest\"";
    // A chest that opens no Hob within 60 frames counts as searched: it has nothing more to hand
    // over.
    if (!game.runUntil<FsmStates::Hob>(60))
        return testing::AssertionSuccess();
    return StoryMoves::finishHob(game);
}

// What each finish uses up, or leaves of no more use: none of it stays in the strip, and what would hand
// it over later (searched after the finish, where the row names it) hands over none of it. The rows are
// the puzzles whose finish, not the use of each thing on the board, takes things out of play.
struct UsedUp
{
    // Matched against Puzzle.name.
    const char* puzzle;
    // Inventory names that must not remain in the strip after the finish.
    std::vector<const char*> items;
    // Optional move run after the finish to check that it hands over none of the items; nullptr
    // when no row needs one.
    testing::AssertionResult (*giver)(GameDriver&);
};

const UsedUp usedUp[] = {
    {"VoodooCircle", {"doll", "candle", "skull", "chalk", "moss"}, nullptr},
    // The lantern's other use, the sweep, is over by the time the altar shows.
    {"BanishSpirits", {"lantern"}, nullptr},
    {"Sail", {"needle", "thread", "cloth_a", "cloth_b"}, searchAtticChest},
};

const UsedUp* usedUpOf(const Puzzle& puzzle)
{
    // The first row with the puzzle's name is returned; nullptr when the puzzle has no row.
    for (const UsedUp& row : usedUp)
        if (puzzle.name == std::string(row.puzzle))
            return &row;
    return nullptr;
}

// The row's used-up things the strip holds now, one line each, followed by `when`.
std::string usedUpCarried(const Puzzle& puzzle, const char* when)
{
    // For example, a needle still carried after the sail yields "\n  needle in the strip"; the
    // result is empty when nothing is kept or the puzzle has no row.
    std::string kept;
    if (const UsedUp* row = usedUpOf(puzzle))
        for (const char* item : row->items)
            if (gameData->inventory->isCarried(Name<Gamecore::InventoryObject>(item)))
                kept += std::string("\n  ") + item + " " + when;
    return kept;
}

const Gamecore::Location* findLocation(const std::string& name)
{
    // All zones' locations are searched, and the first one with that name is returned; nullptr
    // when none matches.
    for (const auto& zone : gameData->zones)
        for (const auto& entry : zone.second->locations)
            if (entry.second->name == name)
                return entry.second.get();
    return nullptr;
}

// Frames until the board rests: a puzzle that rebuilds its view takes no clicks meanwhile.
void settle(GameDriver& game)
{
    // Waits up to 120 frames while the board reports busy, then runs 30 more frames in every case.
    for (unsigned frame = 0; frame < 120; ++frame)
    {
        const FsmStates::MinigameFrame* board = game.state<FsmStates::MinigameFrame>();
        if (!board || !board->busy)
            break;
        game.step();
    }
    game.step(30);
}

// The points of the board's objects that take a click, but the exit, a riddle sheet (a click holds it up
// to be read, which is no move) and those under the strip (at most a dozen, spread over the board); on a
// screen without a minigame's scene, or a board none of whose objects takes a click any more, points
// across it.
std::vector<std::pair<int, int>> boardPoints(GameDriver& game)
{
    // Fixed points used when there is no minigame frame or no object takes a click.
    const std::vector<std::pair<int, int>> across = {{300, 250}, {512, 384}, {720, 250}, {400, 500}, {640, 500}};
    std::vector<std::pair<int, int>> points;
    const FsmStates::MinigameFrame* board = game.state<FsmStates::MinigameFrame>();
    if (!board)
        return across;
    // Boards group their pieces under nodes of their own: the whole tree is searched, but what a hidden
    // node holds, which shows no more than it.
    std::vector<const SceneNode*> open(board->getSceneRoot()->getChildren().begin(),
                                       board->getSceneRoot()->getChildren().end());
    // Depth-first walk over an explicit stack of nodes.
    while (!open.empty())
    {
        const SceneNode* node = open.back();
        open.pop_back();
        const auto* object = dynamic_cast<const SceneObject2d*>(node);
        // A hidden object, the exit arrow and the "sheet" are skipped together with everything
        // under them.
        if ((object && !object->isVisible()) || node->getName() == FsmStates::MinigameFrame::exitObject() ||
            node->getName() == Name<SceneNode>("sheet"))
            continue;
        // Children are pushed even for nodes that are not SceneObject2d, so groups are searched
        // through.
        open.insert(open.end(), node->getChildren().begin(), node->getChildren().end());
        if (!object)
            continue;
        const std::pair<int, int> point = StoryMoves::puzzleObjectPoint(*board, *object);
        // A point is kept only above the strip's top and only when the board picks this object
        // there, since puzzleObjectPoint may fall back to a middle that picks something else.
        if (point.second < hudStripTop && board->pick(point.first, point.second) == object)
            points.push_back(point);
    }
    if (points.empty())
        return across;
    if (points.size() <= 12)
        return points;
    std::vector<std::pair<int, int>> spread;
    // With 36 points the step is 3, so the indices 0, 3, …, 33 give 12 points.
    for (std::size_t i = 0; i < points.size(); i += points.size() / 12)
        spread.push_back(points[i]);
    return spread;
}

// What a solve of each row leaves, kept by the tests of this program that solved it.
std::map<std::string, Aftermath>& solvedAftermaths()
{
    // The map lives for the whole test program and is keyed by puzzle name.
    static std::map<std::string, Aftermath> kept;
    return kept;
}
}

const std::vector<Puzzle>& samplePuzzles()
{
    return puzzles;
}

std::vector<Puzzle> puzzlesWithSomeMoves()
{
    std::vector<Puzzle> rows;
    // Keeps only the rows whose someMoves is set.
    for (const Puzzle& puzzle : puzzles)
        if (puzzle.someMoves)
            rows.push_back(puzzle);
    return rows;
}

std::vector<Puzzle> skippablePuzzles()
{
    // Keeps only the rows marked skippable.
    std::vector<Puzzle> rows;
    for (const Puzzle& puzzle : puzzles)
        if (puzzle.skippable)
            rows.push_back(puzzle);
    return rows;
}

bool oneSolvedBoard(const Puzzle& puzzle)
{
    // Every row but "Rats" counts here.
    return std::string(puzzle.name) != "Rats";
}

bool oneSolvedRecord(const Puzzle& puzzle)
{
    const std::string name = puzzle.name;
    // Excludes "Rats", "VoodooCircle", "VoodooDoll" and "OuijiBoard" from the rows that give one
    // solved record.
    return oneSolvedBoard(puzzle) && name != "VoodooCircle" && name != "VoodooDoll" && name != "OuijiBoard";
}

testing::AssertionResult SamplePuzzleTest::reachPuzzle()
{
    const Puzzle& puzzle = GetParam();
    // The setup runs inside newGame: first the row's prepare, then each carried item is added.
    const testing::AssertionResult walked = game->newGame(puzzle.location, [this, &puzzle] {
        if (puzzle.prepare)
            puzzle.prepare();
        for (const char* item : puzzle.carried)
            game->machine().addInventoryObject(Name<Gamecore::InventoryObject>(item), false);
    });
    if (!walked)
        return walked;
    // The strip is checked afterwards, so an item the setup did not leave carried fails here by
    // name.
    for (const char* item : puzzle.carried)
        if (!gameData->inventory->isCarried(Name<Gamecore::InventoryObject>(item)))
            return testing::AssertionFailure() << "the profile does not carry \"" << item << "\"";
    if (puzzle.inset)
    {
        // The inset's name must begin with the location's name and one separator; the inset
        // "apothecary_shelf" in "apothecary" gives the opener "shelf".
        const std::string opener = std::string(puzzle.inset).substr(std::string(puzzle.location).size() + 1);
        if (!game->clickLocationObject(opener))
            return testing::AssertionFailure() << "the " << puzzle.location << " shows no \"" << opener << "\"";
        // One frame runs after the click before the inset is waited for.
        game->step();
        if (!game->waitForLocation(puzzle.inset))
            return testing::AssertionFailure() << "\"" << opener << "\" opens no " << puzzle.inset;
    }
    return testing::AssertionSuccess();
}

testing::AssertionResult SamplePuzzleTest::clickEntry()
{
    const Puzzle& puzzle = GetParam();
    // A row's own enter move replaces the click on its entry object.
    if (puzzle.enter)
    {
        const testing::AssertionResult entered = puzzle.enter(*game);
        if (!entered)
            return entered;
    }
    else if (!game->clickLocationObject(puzzle.entry))
        return testing::AssertionFailure() << "the " << locationShown(*game) << " shows no \"" << puzzle.entry
                                           << "\"";
    // The puzzle is given at most 120 frames to show.
    for (unsigned frame = 0; frame < 120 && !puzzleShows(); ++frame)
        game->step();
    if (!puzzleShows())
        return testing::AssertionFailure() << "\"" << puzzle.entry << "\" opens nothing";
    return testing::AssertionSuccess();
}

std::string SamplePuzzleTest::homeName() const
{
    // The inset is home when the row has one, otherwise the location.
    return GetParam().inset ? GetParam().inset : GetParam().location;
}

bool SamplePuzzleTest::puzzleShows() const
{
    // A puzzle shows when the location screen is gone, or when the location's reveal-spirits mode
    // is on.
    return !game->state<FsmStates::Location>() || game->state<FsmStates::LocationStates::RevealSpirits>();
}

testing::AssertionResult SamplePuzzleTest::takeAftermath(Aftermath& after)
{
    const Puzzle& puzzle = GetParam();
    // What the game says comes and goes at its own time; what it leaves drawn stays.
    game->machine().removeTextMessage(false);
    game->step(2);
    after.location = game->frameWithPointerAside();
    after.inventory = savedText(*gameData->inventory);
    after.locationObjects = locationObjects();
    // Used-up items still carried right after the finish are recorded first.
    after.usedUpKept = usedUpCarried(puzzle, "in the strip");
    const UsedUp* used = usedUpOf(puzzle);
    // A giver runs after the finish, its hand-overs are noted as well, and the walk home follows
    // so the entry can be checked there.
    if (used && used->giver)
    {
        const testing::AssertionResult given = used->giver(*game);
        if (!given)
            return testing::AssertionFailure() << "after the finish: " << given.message();
        after.usedUpKept += usedUpCarried(puzzle, "handed over again");
        if (!game->walkTo(homeName()))
            return testing::AssertionFailure() << "no way back to the " << homeName();
    }

    // The entry is looked up in the stored location data, so this does not depend on the screen
    // shown.
    const Gamecore::Location* home = findLocation(homeName());
    const Gamecore::Object* entry = home ? home->findObject(nameHashString(puzzle.entry)) : nullptr;
    if (!entry)
        return testing::AssertionFailure() << "the " << homeName() << " has no \"" << puzzle.entry << "\"";
    // The entry is offered only when it is both visible and enabled.
    const bool offered = entry->visible && entry->enabled;
    // A hidden or disabled entry fails only for rows that expect to be entered again.
    if (!offered && puzzle.enteredAgain)
        return testing::AssertionFailure() << "back in the " << homeName() << ", \"" << puzzle.entry
                                           << "\" is hidden or disabled, where a solve leaves it to enter again";
    if (!offered)
        return testing::AssertionSuccess();
    // For a row that stays closed, a successful clickEntry is the failure; its failure is the
    // expected outcome.
    if (!puzzle.enteredAgain)
    {
        // The entry stays in the picture, but the puzzle is over: a click opens nothing.
        if (clickEntry())
            return testing::AssertionFailure() << "\"" << puzzle.entry << "\" enters the puzzle again, where a solve "
                                               << "leaves it closed";
        return testing::AssertionSuccess();
    }
    // Entered again from the same draws in every run: a board that draws its look on each entry (the
    // hex bones' tilts) looks the same after a solve and after a skip.
    GameDriver::seed(1);
    const testing::AssertionResult entered = clickEntry();
    if (!entered)
        return testing::AssertionFailure() << "entered again: " << entered.message();
    after.enteredAgain = true;
    settle(*game);
    // The entry's click may leave a tooltip under the pointer: it goes once the pointer is put aside.
    game->machine().removeTextMessage(false);
    // The pointer rests at the same point before both board pictures, so the two can be compared.
    game->moveMouse(1010, 450);
    game->step(30);
    after.board = game->frameWithPointerAside();
    // The record's saved text is taken before the clicks, as the baseline for the comparison
    // below.
    after.boardRecord = savedText(puzzle.record());
    // Clicking stops once the puzzle no longer shows.
    for (const std::pair<int, int>& point : boardPoints(*game))
    {
        if (!puzzleShows())
            break;
        game->click(point.first, point.second);
        game->step(3);
    }
    settle(*game);
    // What the clicks made the game say is no change of the board, nor the name of the thing last
    // pointed at, which goes once the pointer has rested aside as long as before the first picture.
    game->machine().removeTextMessage(false);
    game->moveMouse(1010, 450);
    game->step(30);
    const ReadbackFrame clicked = game->frameWithPointerAside();
    // More than boardTolerance differing pixels counts as a change of the board.
    const std::size_t changed = differingPixels(after.board, clicked);
    const std::string recordClicked = savedText(puzzle.record());
    const std::string inventoryClicked = savedText(*gameData->inventory);
    std::ostringstream changes;
    if (!puzzleShows())
        changes << "\n  the board was left";
    if (changed > boardTolerance)
        changes << "\n  " << changed << " pixels changed";
    if (recordClicked != after.boardRecord)
        changes << "\n  the saved progress changed from " << after.boardRecord << "\n  to " << recordClicked;
    if (inventoryClicked != after.inventory)
        changes << "\n  the strip changed from " << after.inventory << "\n  to " << inventoryClicked;
    // An empty string means the clicks changed nothing that is checked here.
    after.changedByClicks = changes.str();
    return testing::AssertionSuccess();
}

testing::AssertionResult SamplePuzzleTest::solvedAftermath(Aftermath& solved)
{
    // A solve already made by an earlier test in this program is reused rather than replayed.
    const auto kept = solvedAftermaths().find(GetParam().name);
    if (kept != solvedAftermaths().end())
    {
        solved = kept->second;
        return testing::AssertionSuccess();
    }
    // The old driver is destroyed before the new one is built, so two drivers never exist at once.
    game.reset();
    game.reset(new GameDriver(folders));
    testing::AssertionResult done = reachPuzzle();
    if (done)
        done = clickEntry();
    if (done)
    {
        // One second passes after entering before the solver starts.
        game->stepSeconds(1.0);
        done = GetParam().solve(*game);
    }
    if (done)
    {
        // secondsAfterFinish is run out before the aftermath is taken.
        game->stepSeconds(secondsAfterFinish);
        done = takeAftermath(solved);
    }
    if (!done)
        return testing::AssertionFailure() << "solved: " << done.message();
    // The result is kept only on success, and the test gets a fresh driver for its own run.
    keepAsSolved(solved);
    game.reset();
    game.reset(new GameDriver(folders));
    return testing::AssertionSuccess();
}

void SamplePuzzleTest::keepAsSolved(const Aftermath& solved) const
{
    // A later keep for the same name overwrites the earlier one.
    solvedAftermaths()[GetParam().name] = solved;
}

std::vector<std::string> SamplePuzzleTest::locationObjects() const
{
    std::vector<std::string> looks;
    // Objects of both the location and home are listed; without an inset both names are the
    // location, so its objects appear twice.
    for (const std::string& name : {std::string(GetParam().location), homeName()})
        if (const Gamecore::Location* place = findLocation(name))
            for (const auto& object : place->objects)
                looks.push_back(name + "/" + object->fullName + (object->visible ? " shown" : " hidden") +
                                (object->enabled ? "" : " disabled") + (object->interactive ? "" : " not interactive") +
                                " \"" + object->texture.value_or("") + "\"");
    return looks;
}
