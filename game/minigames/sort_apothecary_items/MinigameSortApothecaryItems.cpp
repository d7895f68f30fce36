/*
 * Runs the sort-apothecary-items minigame's top state and its control states. The top state reacts
 * to solve, finish and sheet clicks, checks the scene layout, shows item display modes and builds
 * the riddle text on the zoomed sheet. Control turns a completed left click into one deferred
 * event by picking the object under the cursor on the table, and sets the cursor and tooltip for
 * what lies under it; both go through prioritized handlers. Init places the items on their shelves
 * from the record. It solves at once when every item is home but the record is unsolved, and
 * otherwise goes on to SelectFirst.
 */
#include "game/minigames/sort_apothecary_items/MinigameSortApothecaryItems.h"

#include "game/minigames/sort_apothecary_items/SortApothecaryItemsEntry.h"
#include "game/minigames/sort_apothecary_items/SortApothecaryItemsNames.h"
#include "game/minigames/sort_apothecary_items/SortApothecaryItemsPlay.h"

#include "engine/core/GetTextExt.h"
#include "engine/core/InputMoment.h"
#include "engine/core/StringBase.h"
#include "engine/render/Font.h"
#include "engine/render/FontMan.h"
#include "engine/render/MaterialMan.h"
#include "engine/render/TextureInst.h"
#include "engine/render/TextureMan.h"
#include "engine/scene/SceneGame.h"
#include "engine/scene/SceneObject2d.h"
#include "engine/scene/SceneText.h"
#include "game/data/GameData.h"
#include "game/data/Inventory.h"
#include "game/fsm/CursorRequest.h"
#include "game/fsm/FsmPrioritizedEventHandler.h"
#include "game/screens/location/Location.h"

namespace
{
// The storage that MinigameSortApothecaryItems::returnTarget refers to.
FsmStates::MinigameReturnTarget target;

namespace SortApothecaryItems = Gamecore::Minigames::Puzzles::SortApothecaryItems;
namespace Names = SortApothecaryItemsNames;

const char* const picturePrefix = "/minigames/sort_apothecary_items/items/";
// The event.type values for a left press and a left release, compared in onMouse and
// onMousePassedOver.
const int mouseLeftDown = 0;
const int mouseLeftUp = 1;

// Calls the given Inventory query on the game's inventory. It gives false when there is no game
// data or inventory, so the object then counts as neither carried nor taken.
bool inventoryHas(bool (Gamecore::Inventory::*query)(const Gamecore::Inventory::ObjectName&) const,
                  const Name<Gamecore::InventoryObject>& object)
{
    return gameData && gameData->inventory && (gameData->inventory.get()->*query)(object);
}

// If the path is not found, the texture manager's default resource is used instead. The result is
// null only when there is no manager or no texture at all.
boost::intrusive_ptr<TextureInst> picture(const std::string& path)
{
    if (!textureMan)
        return nullptr;
    boost::intrusive_ptr<Texture> texture = textureMan->get(path);
    if (!texture)
        texture = textureMan->getDefaultResource();
    return texture ? createTextureInst(texture) : nullptr;
}
}

FsmStates::MinigameReturnTarget& FsmStates::MinigameSortApothecaryItems::returnTarget = target;

const FsmStates::MinigameSettings FsmStates::MinigameSortApothecaryItems::settings = {
    "scene_pz08", "sort_apothecary_items", SortApothecaryItems::configRoot, "????"};
const char* const FsmStates::MinigameSortApothecaryItems::riddleKey = "puzzles/sort_apothecary_items/riddle";

FsmStates::MinigameSortApothecaryItems::Record* FsmStates::MinigameSortApothecaryItems::findRecord()
{
    return gameData ? gameData->sortApothecaryItems.get() : nullptr;
}

FsmStates::MinigameSortApothecaryItems::MinigameSortApothecaryItems(my_context context)
    : MinigameTopState(context, settings)
{
    enter();
}

FsmStates::sc::result FsmStates::MinigameSortApothecaryItems::react(const SortApothecaryItemsEvents::Solve&)
{
    // The record is solved first, then the finish sound and the configured onSolve script run. The
    // skip HUD is turned off through a deferred event.
    data->solve();
    playSound(finishSound);
    runScript(onSolveScript);
    machine().postDeferredEvent(HudEvents::DeactivateSkipPuzzleHud());
    return discard_event();
}

FsmStates::sc::result FsmStates::MinigameSortApothecaryItems::react(const SortApothecaryItemsEvents::Finish&)
{
    data->finished = true;
    runFinishScript();
    // exitReason is set to 0 only when nothing chose one earlier, so an earlier reason is kept.
    if (!exitReason)
        exitReason = 0;
    return discard_event();
}

FsmStates::sc::result FsmStates::MinigameSortApothecaryItems::react(const SortApothecaryItemsEvents::SheetClicked&)
{
    // Each sheet click switches between the cabinet and the zoomed sheet.
    zoomed = !zoomed;
    showSheet();
    return discard_event();
}

bool FsmStates::MinigameSortApothecaryItems::isSkipAllowed() const
{
    // Skipping needs the inventory object of every missing item to have been taken, so one missing
    // item not yet taken blocks it. With no missing items, skipping is always allowed.
    for (const SortApothecaryItems::Item& item : data->items)
        if (item.isMissing() && !inventoryHas(&Gamecore::Inventory::wasTaken, *item.inventoryItem))
            return false;
    return true;
}

void FsmStates::MinigameSortApothecaryItems::readOwnConfiguration(const Gamecore::Minigames::MinigameConfig& config)
{
    // Without an onSolve script, the script stays an empty string.
    onSolveScript = config.script("onSolve").value_or(std::string());
}

void FsmStates::MinigameSortApothecaryItems::prepareScene()
{
    // Each scene preparation starts unzoomed, even when the layout is incomplete.
    zoomed = false;
    if (!layoutLoaded)
        return;
    // The cabinet's objects are used without further tests: a layout without one of them draws nothing.
    for (std::uint32_t id : {Names::sheetZoomedId, Names::halfDarkId, Names::selectedFxId, Names::rewardFxId})
        if (!objectById(id))
            layoutLoaded = false;
    // Every configured item needs its shelf, position and item objects. The loop stops at the
    // first gap, which leaves layoutLoaded false.
    const std::uint32_t count = static_cast<std::uint32_t>(data->items.size());
    for (std::uint32_t i = 0; i < count && layoutLoaded; ++i)
        if (!findObject(Names::shelf(i)) || !findObject(Names::position(i)) || !findObject(Names::item(i)))
            layoutLoaded = false;
    if (!layoutLoaded)
        return;
    // This runs only after the layout checks pass, because buildRiddleText uses the zoomed sheet
    // without a null test.
    buildRiddleText();
    showSheet();
}

void FsmStates::MinigameSortApothecaryItems::arrangeSolved()
{
    // Missing items the player still carries are removed from the inventory; missing items not
    // carried are left as they are.
    Fsm& fsm = machine();
    for (const SortApothecaryItems::Item& item : data->items)
        if (item.isMissing() && inventoryHas(&Gamecore::Inventory::isCarried, *item.inventoryItem))
            fsm.removeInventoryObject(*item.inventoryItem);
}

void FsmStates::MinigameSortApothecaryItems::setItemDisplayMode(ItemDisplayMode mode, std::uint32_t item)
{
    // An item past the configured items or past maxItems is ignored.
    if (item >= data->items.size() || item >= SortApothecaryItems::maxItems)
        return;
    SceneObject2d* object = findObject(Names::item(item));
    if (!object)
        return;
    // InPlace and Reward use the picture with the "_inplace" suffix: an item with id "jar" then
    // gets picturePrefix + "jar_inplace".
    const bool inPlaceLook = mode == ItemDisplayMode::InPlace || mode == ItemDisplayMode::Reward;
    object->setPicture(picture(picturePrefix + data->items[item].id + (inPlaceLook ? "_inplace" : "")));
    const Math::Vector3& at = object->getPosition();
    // x and y are the object's centre, found as its position plus half its size less its pivot: a
    // 40-wide object at x 100 with pivot 0 gives 120.
    const float x = at.x + object->getWidth() * 0.5f - object->getPivotX();
    const float y = at.y + object->getHeight() * 0.5f - object->getPivotY();

    SceneObject2d* selected = objectById(Names::selectedFxId);
    if (mode == ItemDisplayMode::Selected)
    {
        if (selected)
        {
            // The selection effect goes at the item's centre with z one less than the item's.
            selected->setPosition(Math::Vector3(x, y, at.z - 1.0f));
            selected->setEnabled(true);
        }
        // Each effect follows one item. Marking another item Selected moves the effect there, and
        // only a mode change for the item recorded here turns the effect off.
        selectedFxItem = item;
    }
    else if (selectedFxItem == item)
    {
        if (selected)
            selected->setEnabled(false);
        selectedFxItem = boost::none;
    }

    SceneObject2d* reward = objectById(Names::rewardFxId);
    if (mode == ItemDisplayMode::Reward)
    {
        if (reward)
        {
            // The reward effect goes at the item's centre with z one more than the item's.
            reward->setPosition(Math::Vector3(x, y, at.z + 1.0f));
            reward->setEnabled(true);
        }
        rewardFxItem = item;
    }
    else if (rewardFxItem == item)
    {
        if (reward)
            reward->setEnabled(false);
        rewardFxItem = boost::none;
    }
}

bool FsmStates::MinigameSortApothecaryItems::everythingLoaded() const
{
    // All three must hold: the record's configuration, this state's own configuration and the
    // scene layout.
    return data->loaded && configLoaded && layoutLoaded;
}

SceneObject2d* FsmStates::MinigameSortApothecaryItems::objectById(std::uint32_t id) const
{
    // Ids at or above Names::count give null instead of reaching past the name table.
    return id < Names::count ? findObject(Names::name(id)) : nullptr;
}

void FsmStates::MinigameSortApothecaryItems::showSheet()
{
    // The half-dark layer and the sheet follow zoomed, and the sheet takes clicks only while
    // zoomed.
    if (SceneObject2d* dark = objectById(Names::halfDarkId))
        dark->setVisible(zoomed);
    if (SceneObject2d* sheet = objectById(Names::sheetZoomedId))
    {
        sheet->setEnabled(zoomed);
        sheet->setInteractive(zoomed);
    }
}

void FsmStates::MinigameSortApothecaryItems::buildRiddleText()
{
    SceneObject2d* sheet = objectById(Names::sheetZoomedId);
    boost::intrusive_ptr<Font> font;
    if (fontMan)
    {
        // The record's riddle font is used when it is set and found; otherwise the font manager's
        // default resource is used.
        if (data->riddleFont)
            font = fontMan->get(*data->riddleFont);
        if (!font)
            font = fontMan->getDefaultResource();
    }
    boost::intrusive_ptr<Material> material;
    if (materialMan)
    {
        material = materialMan->get("/materials/quad_tex");
        if (!material)
            material = materialMan->getDefaultResource();
    }
    SceneText* text = SceneText::create(&getScene(), Name<SceneNode>("riddle_text"));
    sheet->addChild(text);
    text->setMaterial(material.get());
    text->setFont(font.get());
    // The text sits at 55,100 inside the sheet, 200 narrower and 100 shorter than it: a 600 by 500
    // sheet gives a 400 by 400 box.
    text->setPosition(Math::Vector3(55.0f, 100.0f, -0.1f));
    text->setWidth(sheet->getWidth() - 200.0f);
    text->setHeight(sheet->getHeight() - 100.0f);
    // Without a string base, the riddle is empty.
    const std::string riddle = stringBase ? stringBase->get(Name<StringBase>(riddleKey)) : std::string();
    text->setWideText(GetTextExt::instance().expandText(riddle), data->riddleColor, 0.7f);
}

FsmStates::sc::result FsmStates::enterSortApothecaryItems(Location& location)
{
    return Location::enterMinigame<MinigameSortApothecaryItems>(location);
}

FsmStates::SortApothecaryItemsStates::Control::Control(my_context context)
    : my_base(context),
      keptInputTaker(this->context<MinigameSortApothecaryItems>(),
                     [this](int type, int x, int y) { onMouse(FsmEvents::MouseEvent(type, x, y)); })
{
}

FsmStates::sc::result FsmStates::SortApothecaryItemsStates::Control::react(const FsmEvents::MouseEvent& event)
{
    // The click is not handled here. A prioritized handler is queued with onMouse, and with
    // onMousePassedOver as its second callback, and liveness is passed along with them.
    outermost_context().addPrioritizedHandler(makePrioritizedHandler(
        handlerPriority, liveness, [this, event]() { return onMouse(event); },
        [this, event]() { onMousePassedOver(event); }));
    return forward_event();
}

FsmStates::sc::result FsmStates::SortApothecaryItemsStates::Control::react(const FsmEvents::SetCursor& event)
{
    outermost_context().addPrioritizedHandler(
        makePrioritizedHandler(handlerPriority, liveness, [this, event]() { return onSetCursor(event); }));
    return forward_event();
}

bool FsmStates::SortApothecaryItemsStates::Control::onMouse(const FsmEvents::MouseEvent& event)
{
    MinigameSortApothecaryItems& top = context<MinigameSortApothecaryItems>();
    // Held input and exit requests made while busy are consumed first. While busy, every other
    // click is swallowed as well.
    if (top.holdsInput(event.type, event.x, event.y) || top.asksExitWhileBusy(event.type, event.x, event.y))
        return true;
    if (top.busy)
        return true;
    // A click needs both a press and a release: a release counts only after a press this state
    // saw.
    if (event.type == mouseLeftDown)
    {
        buttonPressed = true;
        return true;
    }
    if (event.type != mouseLeftUp || !buttonPressed)
        return true;
    buttonPressed = false;
    Fsm& machine = outermost_context();
    // The hint is removed and the click noted before its target is chosen.
    machine.removeHint(true);
    top.noteClickPosted();
    // While the sheet is zoomed, any click anywhere closes it.
    if (top.zoomed)
    {
        machine.postDeferredEvent(SortApothecaryItemsEvents::SheetClicked());
        return true;
    }
    const boost::optional<std::uint32_t> id = top.pickId(Names::table(), event.x, event.y);
    const SortApothecaryItems::Minigame& record = *top.data;
    const std::uint32_t count = static_cast<std::uint32_t>(record.items.size());
    if (id && *id == Names::exitId)
        machine.postDeferredEvent(FsmEvents::ExitMinigame());
    else if (id && *id == Names::sheetId)
        machine.postDeferredEvent(SortApothecaryItemsEvents::SheetClicked());
    // Shelves and items beyond the configured ones take no part.
    else if (id && Names::isShelfId(*id) && *id - Names::firstShelfId < count && top.everythingLoaded())
    {
        // A shelf holding an item counts as a click on that item, and an empty shelf posts
        // ShelfClicked. With 3 items, only the shelf ids firstShelfId to firstShelfId+2 get this
        // far.
        const std::uint32_t shelf = *id - Names::firstShelfId;
        if (const SortApothecaryItems::Item* item = record.getItemOnShelf(shelf))
            machine.postDeferredEvent(SortApothecaryItemsEvents::ItemClicked(item->index));
        else
            machine.postDeferredEvent(SortApothecaryItemsEvents::ShelfClicked(shelf));
    }
    else if (id && Names::isItemId(*id) && *id - Names::firstItemId < count && top.everythingLoaded())
        machine.postDeferredEvent(SortApothecaryItemsEvents::ItemClicked(*id - Names::firstItemId));
    else
        machine.postDeferredEvent(SortApothecaryItemsEvents::IdleClick());
    return true;
}

void FsmStates::SortApothecaryItemsStates::Control::onMousePassedOver(const FsmEvents::MouseEvent& event)
{
    // The top state is told that the event was taken elsewhere. A release also clears the press,
    // so the next release here needs a fresh press.
    context<MinigameSortApothecaryItems>().inputTakenElsewhere(event.type);
    if (event.type != mouseLeftUp)
        return;
    buttonPressed = false;
    outermost_context().removeHint(true);
}

bool FsmStates::SortApothecaryItemsStates::Control::onSetCursor(const FsmEvents::SetCursor& event)
{
    CursorRequest& request = currentCursorRequest();
    const MinigameSortApothecaryItems& top = context<MinigameSortApothecaryItems>();
    // The zoomed sheet comes first and busy second; only then does the object under the cursor
    // choose the cursor.
    if (top.zoomed)
    {
        request.cursor = MinigameFrame::idleCursor();
        return true;
    }
    if (top.busy)
    {
        request.cursor = MinigameFrame::waitCursor();
        return true;
    }
    request.cursor = MinigameFrame::idleCursor();
    const boost::optional<std::uint32_t> id = top.pickId(Names::table(), event.x, event.y);
    if (!id)
        return true;
    const SortApothecaryItems::Minigame& record = *top.data;
    const std::uint32_t count = static_cast<std::uint32_t>(record.items.size());
    const SortApothecaryItems::Item* item = nullptr;
    if (*id == Names::exitId)
        request.cursor = MinigameFrame::exitCursor();
    else if (*id == Names::sheetId)
        request.cursor = MinigameFrame::viewCursor();
    else if (Names::isShelfId(*id) && *id - Names::firstShelfId < count)
    {
        item = record.getItemOnShelf(*id - Names::firstShelfId);
        // An empty shelf shows the interact cursor only while unsolved; a shelf with an item
        // always shows it.
        if (item || !record.solved)
            request.cursor = MinigameFrame::interactCursor();
    }
    else if (Names::isItemId(*id) && *id - Names::firstItemId < count)
    {
        item = &record.getItem(*id - Names::firstItemId);
        request.cursor = MinigameFrame::interactCursor();
    }
    if (item)
    {
        // The tooltip key is looked up in the string base. Without one, the raw key is shown.
        const std::string text = stringBase ? stringBase->get(Name<StringBase>(item->tooltip)) : item->tooltip;
        outermost_context().setTooltip(event.x, event.y, text);
    }
    return true;
}

FsmStates::SortApothecaryItemsStates::ControlStates::Init::Init(my_context context) : my_base(context)
{
    MinigameSortApothecaryItems& top = this->context<MinigameSortApothecaryItems>();
    // Without everything loaded, Init places nothing and posts no EventContinue, so it stays in
    // this state.
    if (!top.everythingLoaded())
        return;
    const SortApothecaryItems::Minigame& record = *top.data;
    const std::uint32_t count = static_cast<std::uint32_t>(record.items.size());
    // Every item is hidden first; only the ones found on a shelf are shown again below.
    for (std::uint32_t i = 0; i < count; ++i)
        top.findObject(Names::item(i))->setVisible(false);
    // Shelves are bounded by both the item count and the shelf count.
    for (std::uint32_t shelf = 0; shelf < count && shelf < record.shelves.size(); ++shelf)
    {
        const SortApothecaryItems::Item* item = record.getItemOnShelf(shelf);
        if (!item)
            continue;
        SceneObject2d* object = top.findObject(Names::item(item->index));
        object->setPosition(top.findObject(Names::position(shelf))->getPosition());
        object->setVisible(true);
        typedef MinigameSortApothecaryItems::ItemDisplayMode Mode;
        Mode mode = Mode::Normal;
        // An item on its right shelf shows InPlace, or Reward once solved if it is the reward
        // item; any other item shows Normal.
        if (record.isItemInPlace(shelf))
            mode = record.solved && item->reward ? Mode::Reward : Mode::InPlace;
        top.setItemDisplayMode(mode, item->index);
    }
    // The continue event is deferred, so it is handled after this constructor has finished.
    outermost_context().postDeferredEvent(EventContinue());
}

FsmStates::sc::result FsmStates::SortApothecaryItemsStates::ControlStates::Init::react(const EventContinue&)
{
    // Every item home but unsolved (the game ended while the last swap faded): it solves now, and the
    // cabinet is drawn again with its reward.
    const SortApothecaryItems::Minigame& record = *context<MinigameSortApothecaryItems>().data;
    // With no items this also holds, since 0 equals 0. Solve is processed at once, and Init is
    // entered again to draw the cabinet.
    if (!record.solved && record.countItemsInPlace() == record.items.size())
    {
        outermost_context().processEvent(SortApothecaryItemsEvents::Solve());
        return transit<Init>();
    }
    return transit<SelectFirst>();
}
