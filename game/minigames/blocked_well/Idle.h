#pragma once

#include "game/minigames/blocked_well/MinigameBlockedWell.h"

#include "engine/scene/AnimationFxCallback.h"

#include <boost/mpl/list.hpp>
#include <boost/statechart/custom_reaction.hpp>
#include <boost/statechart/event.hpp>
#include <boost/statechart/state.hpp>

#include <string>

class SceneObject2d;

namespace FsmStates
{
namespace BlockedWellStates
{
namespace ControlStates
{
// The letters wait for clicks. Each letter cross-fades the word shown where the next name will stand
// into the word with that letter, the puzzle busy meanwhile, and the word is then judged: a word no
// known, unspelled name begins with fades out; a known, unspelled name fades onto its plaque and lights
// its progress objects; any other word stays for the next letter. After each fade the view is rebuilt
// through Init, and the word is handed to the next Idle.
struct Idle : sc::state<Idle, Control>, AnimationFxCallback
{
    // Leaves for Init, which rebuilds the view around the word carried over.
    struct EventUpdateWord : sc::event<EventUpdateWord> {};

    typedef mpl::list<sc::custom_reaction<FsmEvents::InventoryObjectClicked>,
                      sc::custom_reaction<BlockedWellEvents::LetterClicked>, sc::transition<EventUpdateWord, Init>>
        reactions;

    static const char* const letterSound;
    static const char* const wrongNameSound;
    static const char* const nameSound;

    // The word handed from one Idle to the next; empty at start.
    static std::string carriedWord;
    static void clearSlots() { carriedWord.clear(); }

    explicit Idle(my_context context);
    ~Idle() override;
    // Not busy, the highlights brought in line with the pointer, the word objects gone.
    void exit();

    sc::result react(const FsmEvents::InventoryObjectClicked& event);
    sc::result react(const BlockedWellEvents::LetterClicked& event);

    // A fade that reports has ended.
    void finished(AnimationFx* effect) override;

    // The word in a new, opaque object where the next spelled name will stand; the current object
    // becomes the previous one. Nothing on a solved puzzle.
    void showWord();
    // Fades the object and its children in or out over the seconds, reporting the end when asked.
    void startFade(SceneObject2d* object, bool report, double seconds, bool fadeOut);
    // Some name the player knows and has not spelled yet begins with the word.
    bool canContinueWord(const std::string& text) const;

    const std::string& getWord() const { return word; }
    SceneObject2d* getWordObject() const { return current; }

private:
    // Judges the word once its letter faded in.
    void judge();
    // Hands the word to the next Idle by way of Init.
    void rebuildWith(const std::string& text);

    MinigameBlockedWell& top;
    MinigameBlockedWell::Record& data;
    std::string word;
    SceneObject2d* current = nullptr;
    SceneObject2d* previous = nullptr;
    bool judging = false;
};
}
}
}
