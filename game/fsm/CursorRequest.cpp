/*
 * Defines the two cursor names, the single run-wide request object, and the rule that shows the
 * taking cursor while an object is held and no overlay is open.
 */
#include "game/fsm/CursorRequest.h"

const Name<Gamecore::Cursor> interactCursor("interact");
const Name<Gamecore::Cursor> interactTakingCursor("interact_taking");

Name<Gamecore::Cursor> CursorRequest::effectiveCursor() const
{
    return objectHeld && !overlayOpen ? interactTakingCursor : cursor;
}

CursorRequest& currentCursorRequest()
{
    // A function-local static, made on the first call and shared by every caller.
    static CursorRequest request;
    return request;
}

bool isApplyUsefulCursor(const CursorRequest& request)
{
    return !request.overlayOpen && request.objectHeld && request.cursor.matches(interactCursor);
}
