/*
 * The book region's closed state decides whether a request to open the spell book or the plant
 * book is honoured now, later or not at all. A request with a positive delay only stores that
 * delay. The per-frame update counts it down and, when it runs out, posts a fresh deferred open
 * event with no delay and no page, which returns through the same reactions and their checks. The
 * spell book opens only when the game data has a page to show, and the plant book only when its
 * first section has an enabled page.
 */
#include "game/screens/book/Book.h"

#include "game/data/GameData.h"
#include "game/data/PlantBook.h"
#include "game/data/SpellBook.h"
#include "game/fsm/Fsm.h"
#include "game/screens/book/PlantBookOpen.h"
#include "game/screens/book/SpellBookOpen.h"

namespace
{
// The tutorial bubble that introduces the spell book.
const int spellBookBubble = 10;
}

FsmStates::sc::result FsmStates::BookStates::Closed::react(const BookEvents::OpenSpellBook& event)
{
    // The page goes into the request before the delay is looked at, so a delayed opening keeps it.
    if (event.page)
        SpellBookOpen::request(true, *event.page);
    if (event.delay > 0.0)
    {
        spellDelay = event.delay;
        return discard_event();
    }
    // Without game data or a showable page the request is dropped, though a page it carried stays
    // requested.
    const Gamecore::SpellBook* book = gameData ? gameData->spellBook.get() : nullptr;
    if (!book || !SpellBookOpen::hasPageToShow(*book))
        return discard_event();
    outermost_context().showHintBubble(spellBookBubble);
    return transit<SpellBookOpen>();
}

FsmStates::sc::result FsmStates::BookStates::Closed::react(const BookEvents::OpenPlantBook& event)
{
    if (event.delay > 0.0)
    {
        plantDelay = event.delay;
        return discard_event();
    }
    const Gamecore::PlantBook* book = gameData ? gameData->plantBook.get() : nullptr;
    // Only section 0 is checked, because the plant book always opens at the first page of the
    // first section.
    if (!book || book->sections[0].enabledCount == 0)
        return discard_event();
    PlantBookOpen::requestSection = 0u;
    PlantBookOpen::requestPage = 0u;
    return transit<PlantBookOpen>();
}

FsmStates::sc::result FsmStates::BookStates::Closed::react(const FsmEvents::Update& event)
{
    // Being static, this guard is shared by every Closed instance and makes the countdown run once
    // per frame number, even if the update reaches this state more than once in a frame.
    static boost::optional<std::uint32_t> lastFrame;
    if (lastFrame && *lastFrame == event.frameNumber)
        return forward_event();
    lastFrame = event.frameNumber;
    Fsm& machine = outermost_context();
    if (spellDelay > 0.0)
    {
        // Example: with 0.25 s left, a 0.1 s frame leaves 0.15 s; a later 0.3 s frame zeroes the
        // delay and posts the opening.
        if (spellDelay > event.seconds)
            spellDelay -= event.seconds;
        else
        {
            spellDelay = 0.0;
            machine.postDeferredEvent(BookEvents::OpenSpellBook());
        }
    }
    if (plantDelay > 0.0)
    {
        if (plantDelay > event.seconds)
            plantDelay -= event.seconds;
        else
        {
            plantDelay = 0.0;
            machine.postDeferredEvent(BookEvents::OpenPlantBook());
        }
    }
    return forward_event();
}
