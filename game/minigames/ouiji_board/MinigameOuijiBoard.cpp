/*
 * Holds the ouija board's top state and the rules of its Control region. The top state keeps the
 * alphabet and the planchette's last target. It resets both on each entry and can open the board
 * directly by setting the record's opened flag and posting Reinit. Control turns clicked
 * scene-object ids into word or symbol events, or into a Finish once the board is open. Init
 * rebuilds the view from the record and, through a posted EventContinue, chooses Idle, Opened or
 * OpenFx.
 */
#include "game/minigames/ouiji_board/MinigameOuijiBoard.h"

#include "game/minigames/ouiji_board/Idle.h"
#include "game/minigames/ouiji_board/OpenFx.h"
#include "game/minigames/ouiji_board/OuijiBoardEntry.h"
#include "game/minigames/ouiji_board/OuijiBoardIds.h"
#include "game/minigames/ouiji_board/Opened.h"

#include "engine/core/StringBase.h"
#include "engine/scene/SceneObject2d.h"
#include "game/data/GameData.h"
#include "game/fsm/ScenarioEvents.h"
#include "game/minigames/puzzles/frame/SceneNameTables.h"

namespace
{
// Backing object for MinigameOuijiBoard::returnTarget, which is bound to it below.
FsmStates::MinigameReturnTarget target;

namespace OuijiBoard = Gamecore::Minigames::Puzzles::OuijiBoard;
using namespace FsmStates::OuijiBoardIds;

// Message keys passed to showTextMessage on entry and when the board lies open.
const char* const onEnterHint = "puzzles/ouiji_board/hints/on_enter";
const char* const openedHint = "puzzles/ouiji_board/hints/opened";
// The tutorial bubble that tells how the board is played.
const int boardBubble = 9;
}

FsmStates::MinigameReturnTarget& FsmStates::MinigameOuijiBoard::returnTarget = target;

const FsmStates::MinigameSettings FsmStates::MinigameOuijiBoard::settings = {"scene_pz03", "ouiji_board",
                                                                             OuijiBoard::configRoot, "0500"};

// Null when no game data exists; otherwise whatever the board's record pointer in gameData holds.
FsmStates::MinigameOuijiBoard::Record* FsmStates::MinigameOuijiBoard::findRecord()
{
    return gameData ? gameData->ouijiBoard.get() : nullptr;
}

FsmStates::MinigameOuijiBoard::MinigameOuijiBoard(my_context context) : MinigameTopState(context, settings)
{
    enter();
}

// The frame's result is kept and returned. ExitMinigame is queued with postDeferredEvent rather
// than processed inside this reaction.
FsmStates::sc::result FsmStates::MinigameOuijiBoard::react(const OuijiBoardEvents::Finish& event)
{
    sc::result result = MinigameTopState::react(event);
    machine().postDeferredEvent(FsmEvents::ExitMinigame());
    return result;
}

// Only an unsolved board forgets its letters. For example, "he" typed toward a longer phrase is
// cleared on leaving, so the next visit starts from an empty text.
FsmStates::sc::result FsmStates::MinigameOuijiBoard::react(const FsmEvents::ExitMinigame& event)
{
    if (!data->solved)
        data->typedText.clear();
    return MinigameTopState::react(event);
}

void FsmStates::MinigameOuijiBoard::readOwnConfiguration(const Gamecore::Minigames::MinigameConfig& config)
{
    alphabet = OuijiBoard::readAlphabet(config);
}

// Runs on each entry. Clearing planchetteTarget means the first click on any symbol, even the one
// last visited, moves the planchette.
void FsmStates::MinigameOuijiBoard::prepareScene()
{
    busy = false;
    planchetteTarget = boost::none;
    if (data->opened)
        return;
    Fsm& fsm = machine();
    showTextMessage(onEnterHint);
    fsm.postEvent(ScenarioEvents::ShowHintBubble(boardBubble));
}

bool FsmStates::MinigameOuijiBoard::openBoardNow()
{
    if (data->opened)
        return false;
    playSound(finishSound);
    data->opened = true;
    // Opened without its phrase, the board says so as the phrase's opening does.
    sayOpened();
    // Reinit is queued rather than processed, so Control is rebuilt after this call returns. Init
    // then finds opened set and shows the empty back.
    machine().postDeferredEvent(OuijiBoardEvents::Reinit());
    return true;
}

void FsmStates::MinigameOuijiBoard::sayOpened() const
{
    showTextMessage(openedHint);
}

void FsmStates::MinigameOuijiBoard::showOpenedBoard()
{
    machine().postDeferredEvent(HudEvents::DeactivateSkipPuzzleHud());
    for (std::uint32_t id : {yesId, noId, goodbyeId, backId, planchetteId})
        if (SceneObject2d* object = objectById(id))
            object->setVisible(false);
    if (SceneObject2d* back = objectById(backNoBoardId))
        back->setVisible(true);
    // Bounded by both the alphabet length and maxSymbols, so ids never run past the symbol range.
    // A longer alphabet has only its first maxSymbols pairs hidden.
    for (std::uint32_t k = 0; k < alphabet.size() && k < OuijiBoard::maxSymbols; ++k)
        for (std::uint32_t id : {firstSymbolId + k, firstHighlightId + k})
            if (SceneObject2d* object = objectById(id))
                object->setVisible(false);
}

// Ids index the name table directly. An id at or past the table's size yields null instead of
// reading out of range.
SceneObject2d* FsmStates::MinigameOuijiBoard::objectById(std::uint32_t id) const
{
    if (id >= MinigameSceneNames::ouijiBoard.size())
        return nullptr;
    return findObject(MinigameSceneNames::ouijiBoard[id]);
}

// Symbol k has the id firstSymbolId + k. For example, id firstSymbolId + 2 gives alphabet[2], and
// a symbol id past the alphabet's end gives none.
boost::optional<char> FsmStates::MinigameOuijiBoard::letterOf(std::uint32_t id) const
{
    if (!isSymbolId(id) || id - firstSymbolId >= alphabet.size())
        return boost::none;
    return alphabet[id - firstSymbolId];
}

FsmStates::sc::result FsmStates::enterOuijiBoard(Location& location)
{
    return Location::enterMinigame<MinigameOuijiBoard>(location);
}

const NameIndexTable& FsmStates::OuijiBoardStates::Control::nameTable()
{
    return MinigameSceneNames::ouijiBoardTable;
}

void FsmStates::OuijiBoardStates::Control::postClick(std::uint32_t id)
{
    Fsm& machine = outermost_context();
    if (data.opened)
    {
        // On the opened board only the empty back answers, and only while the board is unsolved.
        // Words and symbols are ignored there.
        if (id == backNoBoardId && !data.solved)
            machine.postDeferredEvent(OuijiBoardEvents::Finish());
        return;
    }
    // Heard at once, so that the glide starts before the next click can arrive; the inner state may
    // change, nothing here is touched afterwards.
    if (isWordId(id))
        machine.processEvent(OuijiBoardEvents::WordClicked(id));
    else if (top.letterOf(id))
        machine.processEvent(OuijiBoardEvents::SymbolClicked(id));
}

// Mirrors postClick case by case, so the interact cursor appears exactly over what a click would
// act on.
boost::optional<Name<Gamecore::Cursor>> FsmStates::OuijiBoardStates::Control::cursorFor(std::uint32_t id) const
{
    if (data.opened)
    {
        if (id == backNoBoardId && !data.solved)
            return MinigameFrame::interactCursor();
        return boost::none;
    }
    if (isWordId(id) || top.letterOf(id))
        return MinigameFrame::interactCursor();
    return boost::none;
}

FsmStates::OuijiBoardStates::ControlStates::Init::Init(my_context context) : my_base(context)
{
    MinigameOuijiBoard& top = this->context<MinigameOuijiBoard>();
    OuijiBoard::Minigame& record = *top.data;
    // Until the record, the configuration and the layout are all loaded, nothing is shown and no
    // EventContinue is posted. The state stays in Init, holding back inventory clicks.
    if (!record.loaded || !top.configLoaded || !top.layoutLoaded)
        return;
    if (record.opened)
        top.showOpenedBoard();
    else
    {
        // A letter that did not continue the phrase goes.
        if (!record.isPrefixOfPhrase(record.typedText))
            record.typedText = record.commonPrefix(record.typedText);
        // A symbol's highlight is fully lit if its letter occurs anywhere in typedText and hidden
        // otherwise. For example, "aba" lights a and b once each.
        for (std::uint32_t k = 0; k < top.alphabet.size() && k < OuijiBoard::maxSymbols; ++k)
            if (SceneObject2d* highlight = top.objectById(firstHighlightId + k))
                highlight->setAlpha(record.typedText.find(top.alphabet[k]) != std::string::npos ? 1.0f : 0.0f);
    }
    // A constructor cannot transit, so the next state is chosen in react when this event arrives.
    outermost_context().postDeferredEvent(EventContinue());
}

FsmStates::sc::result FsmStates::OuijiBoardStates::ControlStates::Init::react(const EventContinue&)
{
    MinigameOuijiBoard& top = context<MinigameOuijiBoard>();
    OuijiBoard::Minigame& record = *top.data;
    // The order of checks matters. An incomplete phrase plays on in Idle. A complete phrase on an
    // opened board goes to Opened. A complete phrase on a closed board opens the board here and
    // plays OpenFx, which returns to Init and now takes the Opened branch.
    if (record.typedText != record.phrase)
        return transit<Idle>();
    if (record.opened)
        return transit<Opened>();
    top.playSound(MinigameFrame::finishSound);
    record.opened = true;
    return transit<OpenFx>();
}
