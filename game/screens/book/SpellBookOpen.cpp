/*
 * Drives the open spell book: the static request slots name the page the next entry shows, and
 * each entry reads and clears them, picks a page, wires and enables the buttons, then builds a
 * fresh double-page scene. Page buttons and file reloads only fill the slots and post a deferred
 * reload, which re-enters the state so the whole build runs again; busy blocks further clicks
 * until then. The render region draws the double page and then the controls, and advances both
 * once per frame. isSpellBookOpen counts live states rather than keeping a flag.
 */
#include "game/screens/book/SpellBookOpen.h"

#include "engine/core/PathUtil.h"
#include "engine/core/StringBase.h"
#include "engine/gui/GuiRoot.h"
#include "engine/gui/Widget.h"
#include "engine/render/FontMan.h"
#include "engine/render/MaterialMan.h"
#include "engine/scene/SceneGame.h"
#include "engine/scene/SceneNode.h"
#include "engine/scene/SceneObject2d.h"
#include "engine/scene/SceneText.h"
#include "game/data/GameData.h"
#include "game/data/Spell.h"
#include "game/data/SpellBook.h"
#include "game/fsm/CursorRequest.h"
#include "game/fsm/Fsm.h"
#include "game/fsm/FsmPrioritizedEventHandler.h"
#include "game/screens/book/BookOpen.h"
#include "game/screens/book/BookParts.h"
#include "game/screens/menu/MenuGui.h"

#include <tinyxml.h>

#include <cstdio>

namespace
{
const char* const spellControlsLayout = "/spellbook/controls/layout.gui";
const char* const spellBookLayout = "/spellbook/spellbook.xml";
const char* const ingredientFont = "fonts/spell_book_ingredient";
const std::uint32_t ingredientColour = 0xFF000000u;

// Open spell-book states alive; a re-entry briefly has two.
int spellBookOpenCount = 0;

// The position of the first spell page at or after `from` that is not invisible.
boost::optional<unsigned int> firstVisibleFrom(const Gamecore::SpellBook& book, unsigned int from)
{
    for (unsigned int i = from; i < book.spells.size(); ++i)
        if (!book.spells[i]->invisible)
            return i;
    return boost::none;
}

Gui::Widget* findPageWidget(Gui::GuiRoot& gui, const char* name)
{
    return gui.getRootWidget().findWidget(Name<Gui::Widget>(name).withInstance(-1), false);
}
}

bool isSpellBookOpen()
{
    return spellBookOpenCount > 0;
}

boost::optional<bool> FsmStates::BookStates::SpellBookOpen::requestSpellList;
boost::optional<unsigned int> FsmStates::BookStates::SpellBookOpen::requestPage;

void FsmStates::BookStates::SpellBookOpen::request(bool spellList, unsigned int page)
{
    requestSpellList = spellList;
    requestPage = page;
}

void FsmStates::BookStates::SpellBookOpen::clearRequest()
{
    requestSpellList = boost::none;
    requestPage = boost::none;
}

bool FsmStates::BookStates::SpellBookOpen::hasPageToShow(const Gamecore::SpellBook& book)
{
    // Instruction pages are never invisible, so any instruction page is enough; otherwise one
    // visible spell page is needed.
    return !book.instructions.empty() || firstVisibleFrom(book, 0);
}

FsmStates::BookStates::SpellBookOpen::SpellBookOpen(my_context context)
    : my_base(context), screen(outermost_context())
{
    // Counted first, so isSpellBookOpen is true for everything the rest of the entry calls.
    ++spellBookOpenCount;
    Fsm& machine = outermost_context();
    book = gameData ? gameData->spellBook.get() : nullptr;
    controls.reset(new MenuGui(*machine.window, "scene_spellbook_controls", spellControlsLayout));
    doublePage.reset(new SceneGame(*machine.window, "scene_spellbook_doublepage", true));
    BookParts::playSound(machine, BookParts::openSound);
    // The order matters: setUpControls and buildDoublePage both read page and pageIndex, which
    // only choosePage sets.
    choosePage();
    setUpControls();
    buildDoublePage();
}

FsmStates::BookStates::SpellBookOpen::~SpellBookOpen()
{
    // The count drops before the scenes go, and the control callbacks are disconnected last.
    --spellBookOpenCount;
    doublePage.reset();
    controls.reset();
    disconnectAll();
}

void FsmStates::BookStates::SpellBookOpen::choosePage()
{
    // Both slots are copied before clearing, so a request counts for exactly one entry, even when
    // this entry returns early without a book.
    const boost::optional<bool> spellList = requestSpellList;
    const boost::optional<unsigned int> requested = requestPage;
    clearRequest();
    if (!book)
        return;
    // A request is honoured only when both slots are set and the index fits its own list; whether
    // that spell page is invisible is not checked.
    if (spellList && requested)
    {
        // An index past its list (a stale request after the book was read again) is no request.
        if (*spellList && *requested < book->spells.size())
            page = book->spells[*requested].get();
        else if (!*spellList && *requested < book->instructions.size())
            page = book->instructions[*requested].get();
        if (page)
            pageIndex = *requested;
    }
    // A current page that is not a page of the book counts as none.
    const bool hasCurrent = book->currentPage && *book->currentPage < book->spells.size();
    // Walks back from the current spell to the nearest visible one; e.g. current 3 with spells 3
    // and 2 invisible and 1 visible gives spell 1. If spell 0 is invisible too, the walk stops at
    // 0 and page stays null.
    if (!page && hasCurrent)
    {
        unsigned int position = *book->currentPage;
        while (position > 0 && book->spells[position]->invisible)
            --position;
        if (!book->spells[position]->invisible)
        {
            page = book->spells[position].get();
            pageIndex = position;
        }
    }
    // The instruction start applies only when the book has no valid current spell; a current spell
    // with no visible page up to it falls through to the block below.
    if (!page && !hasCurrent && !book->instructions.empty())
    {
        page = book->instructions[0].get();
        pageIndex = 0;
    }
    // No page by the rules above (every spell page up to the current one invisible, or no instruction
    // page to start at): the first visible spell page, else the first instruction page.
    if (!page)
    {
        if (const boost::optional<unsigned int> visible = firstVisibleFrom(*book, 0))
        {
            page = book->spells[*visible].get();
            pageIndex = *visible;
        }
        else if (!book->instructions.empty())
        {
            page = book->instructions[0].get();
            pageIndex = 0;
        }
    }
    // Set whenever a book exists, even when no page was found.
    book->opened = true;
}

void FsmStates::BookStates::SpellBookOpen::setUpControls()
{
    controls->onClick("close", [this] { onClose(); });
    controls->onClick("prev_page", [this] { onPrevPage(); });
    controls->onClick("next_page", [this] { onNextPage(); });
    controls->onClick("instructions", [this] { onInstructions(); });
    controls->onClick("recipes", [this] { onRecipes(); });

    // With no page, every button except close stays disabled.
    const bool onSpell = page && page->asSpell();
    const bool onInstruction = page && page->asInstruction();
    const std::size_t instructionCount = book ? book->instructions.size() : 0;
    const std::size_t spellCount = book ? book->spells.size() : 0;
    bool next = false;
    // From the last instruction page, next leads to spell 0 whenever spells exist; from a spell,
    // it needs a later visible spell.
    if (onInstruction)
        next = pageIndex + 1 < instructionCount || spellCount > 0;
    else if (onSpell)
        next = pageIndex + 1 < spellCount && book->hasVisiblePageAfter(static_cast<int>(pageIndex));
    // On spell 0, prev is still enabled when instruction pages exist, since onPrevPage then goes
    // to the last instruction page.
    BookParts::setButtonEnabled(*controls, "prev_page", page && (pageIndex > 0 || (onSpell && instructionCount > 0)));
    BookParts::setButtonEnabled(*controls, "next_page", next);
    BookParts::setButtonEnabled(*controls, "instructions", onSpell && instructionCount > 0);
    BookParts::setButtonEnabled(*controls, "recipes", onInstruction && spellCount > 0);
}

void FsmStates::BookStates::SpellBookOpen::buildDoublePage()
{
    Gamecore::Spell* spell = page ? page->asSpell() : nullptr;
    if (spell)
    {
        Gui::GuiRoot& gui = spell->getGuiRoot();
        // Only a spell page has enabled and disabled variants; exactly one of the two is shown,
        // matching spell->enabled.
        if (Gui::Widget* enabled = findPageWidget(gui, "enabled"))
            enabled->setVisible(spell->enabled);
        if (Gui::Widget* disabled = findPageWidget(gui, "disabled"))
            disabled->setVisible(!spell->enabled);
    }

    SceneNode* root = doublePage->getRoot();
    // Three layers at z 50, 0 and -50: back holds the dimming and the background picture, the
    // middle holds the page, and fore sits at -50.
    SceneNode* back = SceneNode::create(doublePage.get(), Name<SceneNode>("spellbook_back_sub_scene"));
    back->setPosition(Math::Vector3(0.0f, 0.0f, 50.0f));
    root->addChild(back);
    SceneNode* pageNode = SceneNode::create(doublePage.get(), Name<SceneNode>("spellbook_page_sub_scene"));
    pageNode->setPosition(Math::Vector3(0.0f, 0.0f, 0.0f));
    root->addChild(pageNode);

    if (page)
    {
        Gui::GuiRoot& gui = page->getGuiRoot();
        Gui::Widget& rootWidget = gui.getRootWidget();
        // The page GUI is shown and updated with zero time so its nodes are laid out, its node
        // tree is cloned into this scene, and it is hidden again. Only the copy is drawn, and
        // later changes to the page GUI do not reach it until the next rebuild.
        rootWidget.setVisible(true);
        gui.update(0.0);
        pageNode->addChild(rootWidget.getNode()->cloneTree(doublePage.get()));
        rootWidget.setVisible(false);
    }

    SceneNode* fore = SceneNode::create(doublePage.get(), Name<SceneNode>("spellbook_fore_sub_scene"));
    fore->setPosition(Math::Vector3(0.0f, 0.0f, -50.0f));
    root->addChild(fore);

    // Added before the layout file is read, so the dimming stays even when the file is missing or
    // malformed.
    BookParts::addHalfDark(*doublePage, *back);

    TiXmlDocument document;
    // A layout that cannot be read or has a different root element ends the build here: the page
    // is shown without background, page offset or ingredients.
    if (!BookParts::readDocument(spellBookLayout, document))
        return;
    const TiXmlElement* layout = document.RootElement();
    if (!layout || layout->ValueStr() != "spellbook")
        return;
    // Each element is used only when it is complete; a missing or broken one leaves its part out.
    const boost::optional<std::string> background = BookParts::text(layout, "background", "src");
    const boost::optional<std::pair<int, int>> position = BookParts::intPair(layout, "position", "x", "y");
    if (background && position)
        BookParts::addPicture(*doublePage, *back, resolveRelativePath(spellBookLayout, *background),
                              static_cast<float>(position->first), static_cast<float>(position->second), -5.0f);
    // The offset moves the whole page layer, ingredients included, since they are added to
    // pageNode.
    if (const auto offset = BookParts::intPair(layout, "pageOffset", "relativeX", "relativeY"))
        pageNode->setPosition(
            Math::Vector3(static_cast<float>(offset->first), static_cast<float>(offset->second), 0.0f));

    // Ingredient labels are shown only on an enabled spell page.
    if (!spell || !spell->enabled)
        return;
    const boost::optional<std::string> tick = BookParts::text(layout, "checkMark", "src");
    const boost::optional<std::pair<int, int>> tickOffset =
        BookParts::intPair(layout, "checkMark", "relativeX", "relativeY");
    // A missing font or material manager gives null, which is passed to each label as it is.
    boost::intrusive_ptr<Font> font = fontMan ? fontMan->get(ingredientFont) : nullptr;
    boost::intrusive_ptr<Material> material = materialMan ? materialMan->get("materials/quad_tex") : nullptr;
    for (std::size_t i = 0; i < spell->ingredients.size(); ++i)
    {
        const Gamecore::SpellIngredient& ingredient = *spell->ingredients[i];
        char name[48];
        // Names are numbered with two digits, e.g. ingredient 3 gives
        // "spellbook_ingredient_text_03"; the 48-byte buffer holds that name with room to spare.
        std::snprintf(name, sizeof name, "spellbook_ingredient_text_%02u", static_cast<unsigned int>(i));
        SceneText* text = SceneText::create(doublePage.get(), Name<SceneNode>(name));
        text->setMaterial(material.get());
        text->setFont(font.get());
        text->setTextAndColor(stringBase ? stringBase->get(Name<StringBase>(ingredient.text)) : std::string(),
                              ingredientColour);
        text->setPosition(
            Math::Vector3(static_cast<float>(ingredient.x), static_cast<float>(ingredient.y), -10.0f));
        pageNode->addChild(text);
        // The tick is a child of the label, so its offset is relative to the label's position; it
        // needs the ingredient found and both checkMark attributes present.
        if (ingredient.found && tick && tickOffset)
            BookParts::addPicture(*doublePage, *text, resolveRelativePath(spellBookLayout, *tick),
                                  static_cast<float>(tickOffset->first), static_cast<float>(tickOffset->second),
                                  0.0f);
    }
}

FsmStates::sc::result FsmStates::BookStates::SpellBookOpen::react(const BookEvents::CloseSpellBook&)
{
    BookParts::playSound(outermost_context(), BookParts::closeSound);
    return transit<Closed>();
}

FsmStates::sc::result FsmStates::BookStates::SpellBookOpen::react(const BookEvents::ReloadSpellBook&)
{
    // A book that was dropped, or now has nothing to show, closes instead of re-entering with an
    // empty page.
    if (!book || !hasPageToShow(*book))
        return transit<Closed>();
    const auto& pointer = state_downcast<const SpellBookControl&>().getPointer();
    // The last pointer position from the control region is posted as a deferred mouse event, so
    // the re-entered state receives it.
    if (pointer)
        outermost_context().postDeferredMouseEvent(6, pointer->first, pointer->second);
    // Transiting to itself destroys this state and builds a new one, which consumes the request
    // slots and starts with busy cleared.
    return transit<SpellBookOpen>();
}

void FsmStates::BookStates::SpellBookOpen::reloadFile(const std::string&)
{
    // While a reload is pending, the request already posted stays as it is.
    if (busy)
        return;
    // The book may have read its pages again: the page is asked for by its place, not its address.
    if (page)
        request(page->asSpell() != nullptr, pageIndex);
    reload();
}

void FsmStates::BookStates::SpellBookOpen::reload()
{
    if (busy)
        return;
    // Set before posting, so any click that arrives before the deferred event is delivered returns
    // early in every handler.
    busy = true;
    Fsm& machine = outermost_context();
    // Clicks that post a book event suppress the general click sound.
    machine.clickSoundSuppressed = true;
    machine.postDeferredEvent(BookEvents::ReloadSpellBook());
}

void FsmStates::BookStates::SpellBookOpen::onClose()
{
    if (busy)
        return;
    Fsm& machine = outermost_context();
    machine.clickSoundSuppressed = true;
    machine.postDeferredEvent(BookEvents::CloseSpellBook());
}

void FsmStates::BookStates::SpellBookOpen::onPrevPage()
{
    if (busy || !page || !book)
        return;
    if (page->asInstruction())
    {
        if (pageIndex == 0)
            return;
        request(false, pageIndex - 1);
    }
    else if (pageIndex > 0)
        request(true, pageIndex - 1);
    else if (!book->instructions.empty())
        request(false, static_cast<unsigned int>(book->instructions.size() - 1));
    else
        return;
    reload();
}

void FsmStates::BookStates::SpellBookOpen::onNextPage()
{
    if (busy || !page || !book)
        return;
    if (page->asInstruction())
    {
        if (pageIndex + 1 < book->instructions.size())
            request(false, pageIndex + 1);
        else if (!book->spells.empty())
            request(true, 0);
        else
            return;
    }
    else if (const boost::optional<unsigned int> next = firstVisibleFrom(*book, pageIndex + 1))
        request(true, *next);
    else
        return;
    reload();
}

void FsmStates::BookStates::SpellBookOpen::onInstructions()
{
    if (busy)
        return;
    request(false, 0);
    reload();
}

void FsmStates::BookStates::SpellBookOpen::onRecipes()
{
    if (busy || !book)
        return;
    // An out-of-range current page makes the request fail, so choosePage falls back through its
    // own rules.
    request(true, book->currentPage ? *book->currentPage : 0u);
    reload();
}

FsmStates::BookStates::SpellBookRender::SpellBookRender(my_context ctx) : my_base(ctx)
{
    // The controls' root widget is visible exactly while this region is active.
    context<SpellBookOpen>().controls->root().getRootWidget().setVisible(true);
}

FsmStates::BookStates::SpellBookRender::~SpellBookRender()
{
    context<SpellBookOpen>().controls->root().getRootWidget().setVisible(false);
}

FsmStates::sc::result FsmStates::BookStates::SpellBookRender::react(const FsmEvents::RenderBook&)
{
    SpellBookOpen& open = context<SpellBookOpen>();
    // Clearing depth before each pass keeps the double page and then the controls drawn over what
    // came before, whatever their z values.
    BookParts::clearDepth();
    BookParts::draw(*open.doublePage);
    BookParts::clearDepth();
    open.controls->render();
    return discard_event();
}

FsmStates::sc::result FsmStates::BookStates::SpellBookRender::react(const FsmEvents::Update& event)
{
    // Static, so the frame number is shared by every render state; a repeated update in the same
    // frame does not advance the scenes twice.
    static boost::optional<std::uint32_t> lastFrame;
    if (!lastFrame || *lastFrame != event.frameNumber)
    {
        lastFrame = event.frameNumber;
        SpellBookOpen& open = context<SpellBookOpen>();
        open.doublePage->update(event.seconds);
        open.controls->root().update(event.seconds);
    }
    // Forwarded so the parent states and the other region still get the update.
    return forward_event();
}
