#pragma once

#include "game/fsm/states/Main.h"

#include <boost/optional.hpp>
#include <boost/statechart/state.hpp>

#include <cstdint>
#include <deque>
#include <memory>

class Splash;

namespace FsmStates
{
// The start-up splash sequence read from "/splashes.xml": the first splash of the list is drawn and
// updated until it has finished or a skippable one is skipped with a click, space, enter or escape;
// then the next one starts. When the list is empty the profile check follows.
struct Intro : boost::statechart::state<Intro, Main>
{
    typedef boost::mpl::list<boost::statechart::custom_reaction<FsmEvents::RenderGame>,
                             boost::statechart::custom_reaction<FsmEvents::Update>,
                             boost::statechart::custom_reaction<FsmEvents::MouseEvent>,
                             boost::statechart::custom_reaction<FsmEvents::KeyboardEvent>>
        reactions;

    struct Entry
    {
        std::unique_ptr<Splash> splash;
        bool skippable;
    };

    // Reads the splash list; a file that cannot be read or parsed gives no splashes, and a data error
    // in an entry ends the list before that entry.
    explicit Intro(my_context context);
    ~Intro();

    boost::statechart::result react(const FsmEvents::RenderGame& event);
    boost::statechart::result react(const FsmEvents::Update& event);
    boost::statechart::result react(const FsmEvents::MouseEvent& event);
    boost::statechart::result react(const FsmEvents::KeyboardEvent& event);

    const std::deque<Entry>& getSplashes() const { return splashes; }

private:
    void readSplashes();
    void skip();

    std::deque<Entry> splashes;
    // The frame whose update was acted on last: a frame whose update arrives twice counts once.
    boost::optional<std::uint32_t> lastFrame;
};
}
