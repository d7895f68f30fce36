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

namespace Gamecore
{
class PlantBook;
class PlantBookPage;
class PlantBookSection;
}

namespace FsmStates
{
namespace BookStates
{
struct PlantBookRender;
struct PlantBookControl;

// The plant book over the dimmed game: two facing enabled pages of one section, turned two at a time.
// The page GUIs are drawn themselves, moved to the book's left and right places; a page turn records
// the wanted page in the request slot and enters the state again.
struct PlantBookOpen : sc::state<PlantBookOpen, Book, mpl::list<PlantBookRender, PlantBookControl>>,
                       ResourceUpdateCallback
{
    typedef mpl::list<sc::custom_reaction<BookEvents::OpenPlantBook>, sc::custom_reaction<BookEvents::ClosePlantBook>,
                      sc::custom_reaction<BookEvents::ReloadPlantBook>>
        reactions;

    // The section and left page the next entry shows. The entry clears only the page, so the section
    // stays for the page turns.
    static boost::optional<unsigned int> requestSection;
    static boost::optional<unsigned int> requestPage;

    explicit PlantBookOpen(my_context context);
    ~PlantBookOpen() override;

    sc::result react(const BookEvents::OpenPlantBook&) { return forward_event(); }
    sc::result react(const BookEvents::ClosePlantBook& event);
    sc::result react(const BookEvents::ReloadPlantBook& event);

    // A re-read file: the same spread is built again.
    void reloadFile(const std::string& path) override;

    void onClose();
    void onPrevPage();
    void onNextPage();

    unsigned int getSection() const { return section; }
    unsigned int getPage() const { return page; }
    Gamecore::PlantBookPage* getLeftPage() const { return leftPage; }
    Gamecore::PlantBookPage* getRightPage() const { return rightPage; }
    bool isBusy() const { return busy; }
    MenuGui& getControls() const { return *controls; }
    SceneGame& getBookScene() const { return *bookScene; }

private:
    friend struct PlantBookRender;
    friend struct BookControl<PlantBookControl, PlantBookOpen>;

    // The shown section of the book, null when there is no such section.
    Gamecore::PlantBookSection* shownSection() const;
    void readLayout();
    void reload();

    unsigned int section = 0;
    unsigned int page = 0;
    Gamecore::PlantBookPage* leftPage = nullptr;
    Gamecore::PlantBookPage* rightPage = nullptr;
    std::unique_ptr<MenuGui> controls;
    std::unique_ptr<SceneGame> bookScene;
    bool busy = false;
    StateLiveness liveness;
    ScreenPresence screen;
};

// Draws the book, the two pages and the controls, and moves their time on.
struct PlantBookRender : sc::state<PlantBookRender, PlantBookOpen::orthogonal<0>>
{
    typedef mpl::list<sc::custom_reaction<FsmEvents::RenderBook>, sc::custom_reaction<FsmEvents::Update>> reactions;

    // Shows the pages and the controls.
    explicit PlantBookRender(my_context context);
    // Hides them.
    ~PlantBookRender();

    sc::result react(const FsmEvents::RenderBook& event);
    sc::result react(const FsmEvents::Update& event);
};

struct PlantBookControl : BookControl<PlantBookControl, PlantBookOpen>
{
    using BookControl::BookControl;
};
}
}
