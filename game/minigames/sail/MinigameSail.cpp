/*
 * A statechart state that plays the sail puzzle. On entry it takes the game's sail record, or one
 * of its own when no game runs, builds the cloth pieces and reads the scene. It then keeps the
 * piece objects in step with the record (stacking depth, position, quarter turns, pictures) and
 * tests whether the laid pieces cover the sail. Finish marks the record solved, shows the sewn
 * sail and may open the congratulation dialog; skip and cheat requests end in solve, which posts
 * Finish. returnTarget is a file-level object shared by every instance, and the destructor clears
 * it.
 */
#include "game/minigames/sail/MinigameSail.h"

#include "game/minigames/sail/SailEntry.h"
#include "game/minigames/sail/SailStates.h"

#include "engine/core/StringBase.h"
#include "engine/core/TiXmlExt.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TextureInst.h"
#include "engine/scene/SceneCamera.h"
#include "engine/scene/SceneGame.h"
#include "engine/scene/SceneObject2d.h"
#include "game/data/GameData.h"
#include "game/data/Inventory.h"
#include "game/fsm/Fsm.h"
#include "game/fsm/states/TransiterToLocation.h"
#include "game/screens/HudEvents.h"
#include "game/screens/dialog/DialogEvents.h"
#include "game/screens/location/Location.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace
{
// Shared by every sail state through returnTarget, and cleared when the state is destroyed.
FsmStates::MinigameReturnTarget target;

namespace Sail = Gamecore::Minigames::Puzzles::Sail;

const int windowWidth = 1024;
const int windowHeight = 768;
const float radiansPerDegree = 0.017453292f;
// The bubble that shows how a cloth piece is moved and turned.
const int pieceBubble = 14;

Math::Quaternion quarterTurns(std::uint32_t turns)
{
    // A rotation about the z axis by turns × 90 degrees. One turn gives an angle of about 1.5708
    // and a quaternion of about (0, 0, 0.7071, 0.7071); two turns give about (0, 0, 1, 0).
    const float angle = static_cast<float>(turns * 90u) * radiansPerDegree;
    return Math::Quaternion(0.0f, 0.0f, std::sin(angle / 2.0f), std::cos(angle / 2.0f));
}
}

FsmStates::MinigameReturnTarget& FsmStates::MinigameSail::returnTarget = target;

const FsmStates::MinigameSettings FsmStates::MinigameSail::settings = {"scene_pz11", "sail", "sail", "????"};
const char* const FsmStates::MinigameSail::startHint = "puzzles/sail/hints/start";
const char* const FsmStates::MinigameSail::wrongLayoutHint = "puzzles/sail/hints/wrong_layout";
const char* const FsmStates::MinigameSail::congratulations = "puzzles/sail/congratulations";
const char* const FsmStates::MinigameSail::turnSound = "sound/sfx/mg/sail/mg_turn_clothes";

FsmStates::MinigameSail::Record* FsmStates::MinigameSail::findRecord()
{
    // Null without game data; the constructor then creates a record of its own.
    return gameData ? gameData->sail.get() : nullptr;
}

std::string FsmStates::MinigameSail::hintText(const char* key)
{
    // Without a string base, every hint is empty text.
    return stringBase ? stringBase->get(Name<StringBase>(key)) : std::string();
}

int FsmStates::MinigameSail::clampX(int x)
{
    // Clamped to 0 to 1023, so -5 gives 0 and 2000 gives 1023; clampY does the same with 767.
    return std::min(std::max(x, 0), windowWidth - 1);
}

int FsmStates::MinigameSail::clampY(int y)
{
    return std::min(std::max(y, 0), windowHeight - 1);
}

FsmStates::MinigameSail::MinigameSail(my_context context)
    : my_base(context), MinigameFrame(outermost_context(), settings), data(findRecord())
{
    // Without a running game the sail plays on a record of its own.
    if (!data)
    {
        ownRecord.reset(new Record());
        data = ownRecord.get();
    }
    // Set on each entry, before the pieces are built from the record.
    data->entered = true;
    createPieces(getScene(), *data);
    // The configuration is read after the pieces are created, and the scene is refreshed after it,
    // so the objects show the record's positions. The start hint is posted only while unsolved,
    // and the skip HUD only when canSkip allows it.
    loadConfig();
    refreshScene();
    runScript(onEnterScript);
    Fsm& machine = outermost_context();
    if (!data->solved)
        machine.postDeferredEvent(FsmEvents::ShowTextMessage(hintText(startHint)));
    if (!data->solved && canSkip())
    {
        machine.postDeferredEvent(HudEvents::ResetSkipPuzzleProgress(data->skipProgress));
        machine.postDeferredEvent(HudEvents::ActivateSkipPuzzleHud());
    }
    postEnterLevel();
}

FsmStates::MinigameSail::~MinigameSail()
{
    // The shared return target is cleared so it does not carry over to the next sail state.
    returnTarget.clear();
    exitReason = boost::none;
    pieceObjects.clear();
    normalPictures.clear();
    fixedPictures.clear();
    seamObject = nullptr;
}

void FsmStates::MinigameSail::exit()
{
    postExitLevel();
    // The machine's skip meter is stored so that the next entry can restore it through
    // ResetSkipPuzzleProgress.
    data->skipProgress = machine().skipMeterProgress;
    machine().postDeferredEvent(HudEvents::DeactivateSkipPuzzleHud());
}

void FsmStates::MinigameSail::loadConfig()
{
    try
    {
        // Fills the record and the three scripts. Any failure is swallowed.
        readScene(getScene(), *data, onEnterScript, onExitScript, onFinishScript);
    }
    // A broken configuration shows what was built before the fault; the sail can still be left.
    catch (const TiXmlExt::Exception&)
    {
    }
    catch (const std::exception&)
    {
    }
}

void FsmStates::MinigameSail::refreshScene()
{
    const std::size_t n = data->pieces.size();
    std::vector<std::pair<std::size_t, float>> order;
    for (std::size_t i = 0; i < n; ++i)
        order.emplace_back(i, data->pieces[i].depth);
    // Stable sort by depth, then depths are renumbered as multiples of depthStep, with the
    // smallest old depth getting (n − 1) × depthStep. For example, depths 0.5, 0.1 and 0.3 give
    // the order 1, 2, 0, so piece 1 gets 2 × depthStep, piece 2 gets depthStep and piece 0 gets 0.
    // Ties keep index order.
    std::stable_sort(order.begin(), order.end(),
                     [](const std::pair<std::size_t, float>& a, const std::pair<std::size_t, float>& b) {
                         return a.second < b.second;
                     });
    for (std::size_t k = 0; k < n; ++k)
        data->pieces[order[k].first].depth = static_cast<float>(n - 1 - k) * Sail::depthStep;

    Fsm& machine = outermost_context();
    for (std::size_t i = 0; i < n && i < pieceObjects.size(); ++i)
    {
        const Sail::IngameObject& piece = data->pieces[i];
        SceneObject2d* object = pieceObjects[i];
        // The object's z is the piece's depth less 1.
        const Math::Vector3 position(piece.x, piece.y, piece.depth - 1.0f);
        const Math::Quaternion rotation = quarterTurns(piece.orientation);
        object->setPosition(position);
        object->setRotation(rotation);
        object->setTransformDirty();
        // A piece that is not placed is hidden, and it then also fails pieceAt's visibility test.
        object->setVisible(piece.placed);
        // A sewn sail has nothing left to move or turn.
        if (piece.placed && !data->solved)
        {
            // The bubble points at the piece's middle: half its width and height, turned with it,
            // from its position.
            const Math::Vector3 centre =
                position + rotation.rotate(Math::Vector3(object->getWidth() * 0.5f, object->getHeight() * 0.5f, 0.0f));
            // Asked of the machine, which offers it only while tutorials are on and it was not shown.
            machine.showHintBubble(pieceBubble, centre);
        }
    }
}

void FsmStates::MinigameSail::showSewn()
{
    for (Sail::IngameObject& piece : data->pieces)
    {
        // Every piece is placed upright at its final place. Pictures are then updated without
        // announcing, so no hint is shown and no depth lift is applied.
        piece.placed = true;
        piece.orientation = 0;
        piece.x = piece.finalX;
        piece.y = piece.finalY;
    }
    for (std::size_t i = 0; i < data->pieces.size(); ++i)
        updatePiecePicture(i, false);
    refreshScene();
    if (seamObject)
    {
        seamObject->setVisible(true);
        seamObject->setAlpha(1.0f);
    }
}

void FsmStates::MinigameSail::updatePiecePicture(std::size_t i, bool announce)
{
    if (i >= pieceObjects.size())
        return;
    SceneObject2d* object = pieceObjects[i];
    if (data->isAtFinalPosition(i))
    {
        // Announces only on the first arrival, while the picture is not yet the fixed one. The
        // piece is then lifted by the piece count × liftStep and the correct-place hint is shown.
        if (announce && object->getPicture() != fixedPictures[i].get())
        {
            Sail::IngameObject& piece = data->pieces[i];
            piece.depth = piece.depth + static_cast<float>(data->pieces.size()) * Sail::liftStep;
            outermost_context().postDeferredEvent(FsmEvents::ShowTextMessage(hintText(Sail::correctPlaceHint)));
        }
        if (fixedPictures[i])
            object->setPicture(fixedPictures[i]);
    }
    else if (normalPictures[i])
        object->setPicture(normalPictures[i]);
}

FsmStates::MinigameSail::Box FsmStates::MinigameSail::pieceBox(std::size_t i, float x, float y,
                                                                 std::uint32_t orientation) const
{
    // The axis-aligned box of the object's four corners after turning about its origin corner,
    // then shifted by (x, y). For example, 100 × 50 turned once sends (100, 0) to about (0, 100)
    // and (0, 50) to about (−50, 0), giving x from −50 to 0 and y from 0 to 100.
    const SceneObject2d& object = *pieceObjects[i];
    const Math::Quaternion rotation = quarterTurns(orientation);
    Box box;
    bool first = true;
    for (const float u : {0.0f, object.getWidth()})
        for (const float v : {0.0f, object.getHeight()})
        {
            const Math::Vector3 corner = rotation.rotate(Math::Vector3(u, v, 0.0f));
            box.minX = first ? corner.x : std::min(box.minX, corner.x);
            box.maxX = first ? corner.x : std::max(box.maxX, corner.x);
            box.minY = first ? corner.y : std::min(box.minY, corner.y);
            box.maxY = first ? corner.y : std::max(box.maxY, corner.y);
            first = false;
        }
    box.minX += x;
    box.maxX += x;
    box.minY += y;
    box.maxY += y;
    return box;
}

void FsmStates::MinigameSail::keepOnScreen(std::size_t i)
{
    if (i >= pieceObjects.size() || i >= data->pieces.size())
        return;
    Sail::IngameObject& piece = data->pieces[i];
    // A box at the origin, so its edges are offsets from the piece's position.
    const Box box = pieceBox(i, 0.0f, 0.0f, piece.orientation);
    // The far edge first, so that a piece wider than the window keeps its near edge on it.
    piece.x = std::max(std::min(piece.x, static_cast<float>(windowWidth) - box.maxX), -box.minX);
    piece.y = std::max(std::min(piece.y, static_cast<float>(windowHeight) - box.maxY), -box.minY);
}

bool FsmStates::MinigameSail::coversSail() const
{
    const std::size_t n = std::min(pieceObjects.size(), data->pieces.size());
    // False with no pieces, with fewer objects than pieces, or with any unplaced piece.
    if (n == 0 || n != data->pieces.size())
        return false;
    const float margin = data->threshold;
    // The sail's outline: the box of every piece's final place, upright.
    std::vector<Box> laid;
    Box sail;
    for (std::size_t i = 0; i < n; ++i)
    {
        const Sail::IngameObject& piece = data->pieces[i];
        if (!piece.placed)
            return false;
        const Box home = pieceBox(i, piece.finalX, piece.finalY, 0);
        sail = i == 0 ? home : Box{std::min(sail.minX, home.minX), std::min(sail.minY, home.minY),
                                   std::max(sail.maxX, home.maxX), std::max(sail.maxY, home.maxY)};
        laid.push_back(pieceBox(i, piece.x, piece.y, piece.orientation));
    }
    // Each laid piece must lie within the outline widened by the margin on every side.
    for (const Box& box : laid)
        if (box.minX < sail.minX - margin || box.minY < sail.minY - margin || box.maxX > sail.maxX + margin ||
            box.maxY > sail.maxY + margin)
            return false;
    // Every point of the outline lies within the margin of some piece: the outline is cut into cells at
    // the widened pieces' edges, and the middle of every cell must lie in one of them.
    std::vector<float> xs{sail.minX, sail.maxX};
    std::vector<float> ys{sail.minY, sail.maxY};
    for (const Box& box : laid)
    {
        // Only cuts strictly inside the outline are added; repeated cuts make empty cells, which
        // are skipped below.
        for (const float x : {box.minX - margin, box.maxX + margin})
            if (x > sail.minX && x < sail.maxX)
                xs.push_back(x);
        for (const float y : {box.minY - margin, box.maxY + margin})
            if (y > sail.minY && y < sail.maxY)
                ys.push_back(y);
    }
    std::sort(xs.begin(), xs.end());
    std::sort(ys.begin(), ys.end());
    for (std::size_t a = 0; a + 1 < xs.size(); ++a)
        for (std::size_t b = 0; b + 1 < ys.size(); ++b)
        {
            if (xs[a + 1] <= xs[a] || ys[b + 1] <= ys[b])
                continue;
            const float x = (xs[a] + xs[a + 1]) * 0.5f;
            const float y = (ys[b] + ys[b + 1]) * 0.5f;
            // Strict comparisons, with each piece widened by the margin.
            const bool covered = std::any_of(laid.begin(), laid.end(), [x, y, margin](const Box& box) {
                return x > box.minX - margin && x < box.maxX + margin && y > box.minY - margin &&
                       y < box.maxY + margin;
            });
            if (!covered)
                return false;
        }
    return true;
}

bool FsmStates::MinigameSail::isInExitArea(int y) const
{
    // The clamped y must lie strictly below exitLine's value to count.
    return static_cast<float>(static_cast<unsigned int>(clampY(y))) > exitLine;
}

bool FsmStates::MinigameSail::canSkip() const
{
    // The sew object and every one of the record's inventory objects must have been taken at some
    // time; they need not be carried now.
    if (!gameData || !gameData->inventory)
        return false;
    const Gamecore::Inventory& inventory = *gameData->inventory;
    if (!inventory.wasTaken(sewObject))
        return false;
    for (const Name<Gamecore::InventoryObject>& object : data->inventoryObjects)
        if (!inventory.wasTaken(object))
            return false;
    return true;
}

bool FsmStates::MinigameSail::solve()
{
    // False when already solved, which lets the cheat handler forward the event instead.
    if (data->solved)
        return false;
    Fsm& machine = outermost_context();
    // Carried inventory objects are removed before Finish is posted.
    if (gameData && gameData->inventory)
        for (const Name<Gamecore::InventoryObject>& object : data->inventoryObjects)
            if (gameData->inventory->isCarried(object))
                machine.removeInventoryObject(object);
    machine.postEvent(SailEvents::Finish());
    return true;
}

void FsmStates::MinigameSail::postLeave() const
{
    // Posted only when both the zone and the location are known.
    if (returnTarget.zone && returnTarget.shown)
        machine().postDeferredEvent(FsmEvents::GotoInZoneLocation(*returnTarget.zone, *returnTarget.shown));
}

void FsmStates::MinigameSail::onDialogClosed()
{
    // The exit script is handed to the location to run, rather than being run here.
    if (!onExitScript.empty())
        Location::pendingScript = onExitScript;
    Fsm& machine = outermost_context();
    machine.postEvent(DialogEvents::CloseDialog());
    postLeave();
}

boost::optional<std::size_t> FsmStates::MinigameSail::pieceAt(int x, int y) const
{
    boost::optional<std::size_t> found;
    const float px = static_cast<float>(static_cast<unsigned int>(clampX(x)));
    const float py = static_cast<float>(static_cast<unsigned int>(clampY(y)));
    for (std::size_t i = 0; i < pieceObjects.size(); ++i)
    {
        const SceneObject2d* object = pieceObjects[i];
        if (!object->isVisible() || !object->hitTest(px, py))
            continue;
        // The smallest z wins; on a tie the lower index stays.
        if (!found || object->getPosition().z < pieceObjects[*found]->getPosition().z)
            found = i;
    }
    return found;
}

FsmStates::sc::result FsmStates::MinigameSail::react(const SailEvents::Finish&)
{
    data->solved = true;
    // However it was finished (sewn, skipped, cheat-solved, or entered again once solved), the player
    // sees the sewn sail under the congratulation.
    showSewn();
    playSound(finishSound);
    Fsm& machine = outermost_context();
    machine.postEvent(SailEvents::LetGo());
    // The congratulation dialog opens only when a finish script exists, and this state is passed
    // to it.
    if (!onFinishScript.empty())
    {
        runFinishScript();
        machine.postEvent(DialogEvents::OpenDialog("message", hintText(congratulations), std::string(), std::string(),
                                                   std::string(), std::string(), this, false));
    }
    machine.postDeferredEvent(HudEvents::DeactivateSkipPuzzleHud());
    // Keeps 1 when a skip set it before solving; every other finish gives 0.
    if (!exitReason)
        exitReason = 0;
    return discard_event();
}

FsmStates::sc::result FsmStates::MinigameSail::react(const FsmEvents::ExitMinigame&)
{
    // Control goes back to the location before the exit script runs and the transit happens.
    returnTarget.handToLocation();
    runScript(onExitScript);
    return transit<Location>();
}

FsmStates::sc::result FsmStates::MinigameSail::react(const FsmEvents::SkipPuzzleRequested&)
{
    if (canSkip())
    {
        exitReason = 1;
        solve();
    }
    return discard_event();
}

FsmStates::sc::result FsmStates::MinigameSail::react(const FsmEvents::CheatSkipCurrentActivity&)
{
    // An already solved sail passes the cheat on to the outer states.
    if (!solve())
        return forward_event();
    return discard_event();
}

FsmStates::sc::result FsmStates::MinigameSail::react(const FsmEvents::GotoInZoneLocation& event)
{
    // The exit script runs before the transit to the other location.
    runScript(onExitScript);
    return TransiterToLocation<MinigameSail>::transit(*this, event.zone, event.location);
}

FsmStates::sc::result FsmStates::MinigameSail::react(const FsmEvents::Update& event)
{
    // Forwarded so that the outer states also see each update.
    updateScene(event.frameNumber, event.seconds);
    return forward_event();
}

FsmStates::sc::result FsmStates::MinigameSail::react(const FsmEvents::RenderGame&)
{
    if (renderSystem)
        renderSystem->clear(2u, 0u, 1.0f);
    if (SceneCamera* camera = getScene().getCamera())
        camera->render(1.0f);
    return forward_event();
}

FsmStates::sc::result FsmStates::enterSail(Location& location)
{
    // The sail's entry from a location, through the location's generic minigame entry.
    return Location::enterMinigame<MinigameSail>(location);
}
