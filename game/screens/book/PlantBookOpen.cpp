/*
 * The plant book's open state builds a screen for up to two consecutive pages of one section, with
 * a dimming background and controls to close or turn pages, and counts itself open while it lives.
 * Page turns and layout-file reloads never change the state in place: they store the wanted
 * section and page in the static requests, mark the state busy and post a deferred reload, whose
 * reaction re-enters the state so the constructor rebuilds everything from the requests. The
 * render substate shows the page GUIs and controls only while it exists, draws them in layers and
 * advances them once per frame.
 */
#include "game/screens/book/PlantBookOpen.h"

#include "engine/core/PathUtil.h"
#include "engine/gui/GuiRoot.h"
#include "engine/gui/IUpdatable.h"
#include "engine/gui/Widget.h"
#include "engine/scene/SceneCameraOrtho.h"
#include "engine/scene/SceneGame.h"
#include "engine/scene/SceneNode.h"
#include "game/data/GameData.h"
#include "game/data/PlantBook.h"
#include "game/fsm/Fsm.h"
#include "game/fsm/FsmPrioritizedEventHandler.h"
#include "game/screens/book/BookOpen.h"
#include "game/screens/book/BookParts.h"
#include "game/screens/menu/MenuGui.h"

#include <tinyxml.h>

namespace
{
const char* const plantControlsLayout = "/plantbook/controls/layout.gui";
const char* const plantBookLayout = "/plantbook/plantbook.xml";

// Incremented by each constructed open state and decremented by its destructor.
int plantBookOpenCount = 0;

void moveRootWidget(Gamecore::PlantBookPage& page, int x, int y)
{
    Gui::Widget& root = page.getGuiRoot().getRootWidget();
    // An unchanged position skips the setPosition call on every rebuild.
    if (root.getX() != x || root.getY() != y)
        root.setPosition(x, y);
}

void setPageShown(Gamecore::PlantBookPage* page, bool shown)
{
    if (page)
        page->getGuiRoot().getRootWidget().setVisible(shown);
}

// The widget tree brought up to date without time passing, then the GUI's scene at full alpha.
void drawGui(Gui::GuiRoot& gui)
{
    static_cast<Gui::IUpdatable&>(gui.getRootWidget()).update(0.0);
    gui.getScene().getOrthoCamera()->render(1.0f);
}
}

bool isPlantBookOpen()
{
    return plantBookOpenCount > 0;
}

boost::optional<unsigned int> FsmStates::BookStates::PlantBookOpen::requestSection;
boost::optional<unsigned int> FsmStates::BookStates::PlantBookOpen::requestPage;

FsmStates::BookStates::PlantBookOpen::PlantBookOpen(my_context context)
    : my_base(context), screen(outermost_context())
{
    ++plantBookOpenCount;
    // The section request is not cleared here; it stays until the next request, and the closed
    // state sets it to 0 before every opening.
    section = requestSection ? *requestSection : 0u;
    Fsm& machine = outermost_context();
    controls.reset(new MenuGui(*machine.window, "scene_plantbook_controls", plantControlsLayout));
    bookScene.reset(new SceneGame(*machine.window, "scene_plantbook", true));
    BookParts::playSound(machine, BookParts::openSound);
    BookParts::addHalfDark(*bookScene, *bookScene->getRoot());

    // The page request is consumed, so a later reload that sets none falls back to the current
    // page.
    page = requestPage ? *requestPage : 0u;
    requestPage = boost::none;
    if (Gamecore::PlantBookSection* pages = shownSection())
    {
        // Only enabled pages are shown: a stale request past them shows none.
        if (page < pages->enabledCount && page < pages->pages.size())
            leftPage = pages->pages[page].get();
        // The right page needs a left page and must also be enabled: with 5 enabled pages and page
        // 4, only the left page is shown.
        if (leftPage && page + 1 < pages->enabledCount && page + 1 < pages->pages.size())
            rightPage = pages->pages[page + 1].get();
    }
    // The layout is read after the pages are chosen, because it moves their root widgets.
    readLayout();

    controls->onClick("close", [this] { onClose(); });
    controls->onClick("prev_page", [this] { onPrevPage(); });
    controls->onClick("next_page", [this] { onNextPage(); });
    const Gamecore::PlantBookSection* pages = shownSection();
    BookParts::setButtonEnabled(*controls, "prev_page", page > 0);
    // Next is enabled only when another pair starts within the enabled pages: with 5 enabled, page
    // 2 allows it (4 < 5) and page 4 does not (6 >= 5).
    BookParts::setButtonEnabled(*controls, "next_page", pages && page + 2 < pages->enabledCount);
}

FsmStates::BookStates::PlantBookOpen::~PlantBookOpen()
{
    --plantBookOpenCount;
    bookScene.reset();
    controls.reset();
    disconnectAll();
}

Gamecore::PlantBookSection* FsmStates::BookStates::PlantBookOpen::shownSection() const
{
    // Only sections 0 and 1 are accepted; any other request yields no section, so no pages are
    // shown and the next button stays disabled.
    if (!gameData || !gameData->plantBook || section >= 2)
        return nullptr;
    return &gameData->plantBook->sections[section];
}

void FsmStates::BookStates::PlantBookOpen::readLayout()
{
    TiXmlDocument document;
    if (!BookParts::readDocument(plantBookLayout, document))
        return;
    const TiXmlElement* layout = document.RootElement();
    if (!layout || layout->ValueStr() != "plantbook")
        return;
    // Every element is optional; one without its attributes, or with a bad number, counts as absent.
    const std::pair<int, int> position = BookParts::intPair(layout, "position", "x", "y").value_or(std::make_pair(0, 0));
    // The background path is resolved against the layout file's path and placed at depth -5 at the
    // book position.
    if (const boost::optional<std::string> background = BookParts::text(layout, "background", "src"))
        BookParts::addPicture(*bookScene, *bookScene->getRoot(), resolveRelativePath(plantBookLayout, *background),
                              static_cast<float>(position.first), static_cast<float>(position.second), -5.0f);
    const std::pair<int, int> left = BookParts::intPair(layout, "left", "relativeX", "relativeY").value_or(std::make_pair(0, 0));
    const std::pair<int, int> right = BookParts::intPair(layout, "right", "relativeX", "relativeY").value_or(std::make_pair(0, 0));
    // Each page's root widget goes to the book position plus that page's offset: book at (100, 50)
    // and left offset (30, 20) put the left page at (130, 70).
    if (leftPage)
        moveRootWidget(*leftPage, position.first + left.first, position.second + left.second);
    if (rightPage)
        moveRootWidget(*rightPage, position.first + right.first, position.second + right.second);
}

FsmStates::sc::result FsmStates::BookStates::PlantBookOpen::react(const BookEvents::ClosePlantBook&)
{
    BookParts::playSound(outermost_context(), BookParts::closeSound);
    return transit<Closed>();
}

FsmStates::sc::result FsmStates::BookStates::PlantBookOpen::react(const BookEvents::ReloadPlantBook&)
{
    // A reload caused by a changed layout file carries no request, so it keeps the current page.
    if (!requestPage)
        requestPage = page;
    const Gamecore::PlantBookSection* pages = shownSection();
    // When the page is no longer enabled, the request is cleared and the book closes instead of
    // rebuilding.
    if (!pages || *requestPage >= pages->enabledCount)
    {
        requestPage = boost::none;
        return transit<Closed>();
    }
    // The last pointer position the control saw is posted again as a deferred mouse event, so the
    // rebuilt controls learn where the pointer is.
    const auto& pointer = state_downcast<const PlantBookControl&>().getPointer();
    if (pointer)
        outermost_context().postDeferredMouseEvent(6, pointer->first, pointer->second);
    // Transiting to itself destroys and rebuilds this state, and the new constructor reads the
    // requests.
    return transit<PlantBookOpen>();
}

void FsmStates::BookStates::PlantBookOpen::reloadFile(const std::string&)
{
    reload();
}

void FsmStates::BookStates::PlantBookOpen::reload()
{
    // Busy blocks a second reload, close or page turn until the posted event replaces this state;
    // the control also drops input while busy.
    if (busy)
        return;
    busy = true;
    Fsm& machine = outermost_context();
    machine.clickSoundSuppressed = true;
    machine.postDeferredEvent(BookEvents::ReloadPlantBook());
}

void FsmStates::BookStates::PlantBookOpen::onClose()
{
    if (busy)
        return;
    Fsm& machine = outermost_context();
    machine.clickSoundSuppressed = true;
    machine.postDeferredEvent(BookEvents::ClosePlantBook());
}

void FsmStates::BookStates::PlantBookOpen::onPrevPage()
{
    if (busy)
        return;
    requestSection = section;
    // Turning back moves two pages and stops at 0: page 1 goes to 0, page 4 to 2.
    requestPage = page >= 2 ? page - 2 : 0u;
    reload();
}

void FsmStates::BookStates::PlantBookOpen::onNextPage()
{
    if (busy)
        return;
    requestSection = section;
    // There is no bound here, because next is enabled only when page + 2 is an enabled page, and
    // the reload reaction closes the book when it is not.
    requestPage = page + 2;
    reload();
}

FsmStates::BookStates::PlantBookRender::PlantBookRender(my_context ctx) : my_base(ctx)
{
    PlantBookOpen& open = context<PlantBookOpen>();
    // Pages and controls are visible only while this substate lives; its destructor hides them
    // again.
    setPageShown(open.leftPage, true);
    setPageShown(open.rightPage, true);
    open.controls->root().getRootWidget().setVisible(true);
}

FsmStates::BookStates::PlantBookRender::~PlantBookRender()
{
    PlantBookOpen& open = context<PlantBookOpen>();
    setPageShown(open.leftPage, false);
    setPageShown(open.rightPage, false);
    open.controls->root().getRootWidget().setVisible(false);
}

FsmStates::sc::result FsmStates::BookStates::PlantBookRender::react(const FsmEvents::RenderBook&)
{
    PlantBookOpen& open = context<PlantBookOpen>();
    // Depth is cleared before each layer, so the background scene, left page, right page and
    // controls each draw over the one before, whatever their depth values.
    BookParts::clearDepth();
    BookParts::draw(*open.bookScene);
    if (open.leftPage)
    {
        BookParts::clearDepth();
        drawGui(open.leftPage->getGuiRoot());
    }
    if (open.rightPage)
    {
        BookParts::clearDepth();
        drawGui(open.rightPage->getGuiRoot());
    }
    BookParts::clearDepth();
    open.controls->render();
    return discard_event();
}

FsmStates::sc::result FsmStates::BookStates::PlantBookRender::react(const FsmEvents::Update& event)
{
    // Static, like the closed state's guard: it is shared by every instance and keeps the scenes'
    // update to once per frame number.
    static boost::optional<std::uint32_t> lastFrame;
    if (!lastFrame || *lastFrame != event.frameNumber)
    {
        lastFrame = event.frameNumber;
        PlantBookOpen& open = context<PlantBookOpen>();
        open.bookScene->update(event.seconds);
        if (open.leftPage)
            open.leftPage->getGuiRoot().update(event.seconds);
        if (open.rightPage)
            open.rightPage->getGuiRoot().update(event.seconds);
        open.controls->root().update(event.seconds);
    }
    return forward_event();
}
