/*
 * Holds the quit flag in a function-local static that starts false on the first call.
 */
#include "engine/core/QuitRequested.h"

bool& quitRequested()
{
    static bool requested = false;
    return requested;
}
