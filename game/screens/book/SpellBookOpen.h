#pragma once

#include "engine/core/ResourceUpdateCallback.h"
#include "game/fsm/ScreenPresence.h"
#include "game/fsm/StateLiveness.h"
#include "game/screens/book/Book.h"
#include "game/screens/book/BookControl.h"

#include <boost/mpl/list.hpp>
#include <boost/optional.hpp>
#include <boost/statechart/custom_reaction.hpp>
#include <boost/statechart/state.hpp>

#include <memory>
#include <utility>

class MenuGui;
class SceneGame;
class SceneNode;

namespace Gamecore
{
class SpellBook;
class SpellBookDoublePage;
}

namespace FsmStates
{
namespace BookStates
{
struct SpellBookRender;
struct SpellBookControl;

// The spell book over the dimmed game: one double page (an instruction page, or a spell page with its
// ingredients) and the controls. A page change records the wanted page in the request slot and enters
// the state again, which builds the double page from scratch: the page's own GUI is laid out, copied
// into the book's scene and hidden again, so it is never drawn itself.
struct SpellBookOpen : sc::state<SpellBookOpen, Book, mpl::list<SpellBookRender, SpellBookControl>>,
                       ResourceUpdateCallback
{
    typedef mpl::list<sc::custom_reaction<BookEvents::OpenSpellBook>, sc::custom_reaction<BookEvents::CloseSpellBook>,
                      sc::custom_reaction<BookEvents::ReloadSpellBook>>
        reactions;

    // The page the next entry shows: spellList tells the list the index counts in (spells or
    // instructions). Read and cleared by the entry; an index past its list is no request.
    static boost::optional<bool> requestSpellList;
    static boost::optional<unsigned int> requestPage;
    static void request(bool spellList, unsigned int page);
    static void clearRequest();

    // Whether the book has a page the screen can show: an instruction page or a spell page that is
    // not invisible. Without one the book does not open.
    static bool hasPageToShow(const Gamecore::SpellBook& book);

    explicit SpellBookOpen(my_context context);
    ~SpellBookOpen() override;

    sc::result react(const BookEvents::OpenSpellBook&) { return forward_event(); }
    sc::result react(const BookEvents::CloseSpellBook& event);
    sc::result react(const BookEvents::ReloadSpellBook& event);

    // A re-read file: the same page is built again.
    void reloadFile(const std::string& path) override;

    void onClose();
    void onPrevPage();
    void onNextPage();
    void onInstructions();
    void onRecipes();

    Gamecore::SpellBookDoublePage* getPage() const { return page; }
    unsigned int getPageIndex() const { return pageIndex; }
    bool isBusy() const { return busy; }
    MenuGui& getControls() const { return *controls; }
    SceneGame& getDoublePage() const { return *doublePage; }

private:
    friend struct SpellBookRender;
    friend struct BookControl<SpellBookControl, SpellBookOpen>;

    void choosePage();
    void setUpControls();
    void buildDoublePage();
    // Sets busy and asks for the rebuild at the next delivery; nothing while busy.
    void reload();

    Gamecore::SpellBook* book = nullptr;
    Gamecore::SpellBookDoublePage* page = nullptr;
    unsigned int pageIndex = 0;
    std::unique_ptr<MenuGui> controls;
    std::unique_ptr<SceneGame> doublePage;
    bool busy = false;
    StateLiveness liveness;
    ScreenPresence screen;
};

// Draws the double page and the controls, and moves their time on.
struct SpellBookRender : sc::state<SpellBookRender, SpellBookOpen::orthogonal<0>>
{
    typedef mpl::list<sc::custom_reaction<FsmEvents::RenderBook>, sc::custom_reaction<FsmEvents::Update>> reactions;

    // Shows the controls.
    explicit SpellBookRender(my_context context);
    // Hides them.
    ~SpellBookRender();

    sc::result react(const FsmEvents::RenderBook& event);
    sc::result react(const FsmEvents::Update& event);
};

struct SpellBookControl : BookControl<SpellBookControl, SpellBookOpen>
{
    using BookControl::BookControl;
};
}
}
