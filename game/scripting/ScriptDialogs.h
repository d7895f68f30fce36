#pragma once

struct lua_State;

// The script functions that open dialogs: each posts its request to the game state machine, which
// opens the dialog at once after the processing under way, or lets it wait while another is open.
// A script text given for the closing runs under the name of the script that opened the dialog, with
// the variable "dialogResult". Without a running machine they do nothing.

// "showMessageDialog" (text, script (optional)): a "message" dialog.
int scriptShowMessageDialog(lua_State* lua);
// "showConfirmationDialog" (text, script (optional)): a "confirmation" dialog.
int scriptShowConfirmationDialog(lua_State* lua);
