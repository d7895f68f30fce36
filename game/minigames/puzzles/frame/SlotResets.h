#pragma once

// The static slots of the minigame states (return targets, the arguments an inner state takes over,
// the carried object of `UselessApply`) outlive one machine. Each kind of slot registers how to empty
// it once; the game driver empties them all between tests, and they are emptied once more at exit.
namespace MinigameSlots
{
typedef void (*Reset)();

// Adds a reset to the list; the same function twice is kept once.
void registerReset(Reset reset);
// Runs every registered reset.
void resetAll();

// Registers its reset when constructed: a static of this type makes a slot's reset known at start-up.
struct Registration
{
    explicit Registration(Reset reset) { registerReset(reset); }
};
}
