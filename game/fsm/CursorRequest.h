#pragma once

#include "engine/core/Name.h"

namespace Gamecore
{
class Cursor;
}

// The cursor the active states ask for, rewritten by them every frame while they react to the cursor
// event; one for the whole run.
struct CursorRequest
{
    Name<Gamecore::Cursor> cursor;
    // An inventory object hangs on the cursor.
    bool objectHeld = false;
    // A dialog, the pause menu, the travel map, the options or the hint selection is open; it suspends
    // the held-object cursor.
    bool overlayOpen = false;

    // The cursor to show: the held-object cursor while an object is held and no overlay is open.
    Name<Gamecore::Cursor> effectiveCursor() const;
};

CursorRequest& currentCursorRequest();

extern const Name<Gamecore::Cursor> interactCursor;
extern const Name<Gamecore::Cursor> interactTakingCursor;

// The carried object is over something it could be used on: no overlay, an object held and the
// "interact" cursor asked for.
bool isApplyUsefulCursor(const CursorRequest& request);
