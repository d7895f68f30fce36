#pragma once

struct lua_State;

// The script functions that open dialogs: each posts its request to the game state machine, which
// opens the dialog at once after the processing under way, or lets it wait while another is open.
// A script text given for the closing runs under the name of the script that opened the dialog, with
// the variable "dialogResult"; a script argument that is no string, or is empty, gives none. Picture
// and sound paths resolve against the running script; an empty one stays empty. Without a running
// machine they do nothing.

// "showDialog" (kind): the dialog of that kind, without text or script.
int scriptShowDialog(lua_State* lua);
// "showMessageDialog" (text, script (optional)): a "message" dialog.
int scriptShowMessageDialog(lua_State* lua);
// "showMessageDialogWithImage" (text, image, script (optional)): a "message_with_image" dialog.
int scriptShowMessageDialogWithImage(lua_State* lua);
// "showMessageDialogWithSound" (text, sound, script (optional)): a "message" dialog that plays the sound
// while it is open.
int scriptShowMessageDialogWithSound(lua_State* lua);
// "showTalkingFaceDialog" (text, face, sound, script (optional)): a "talking_face" dialog that closes
// itself when its sound ends.
int scriptShowTalkingFaceDialog(lua_State* lua);
// "showConfirmationDialog" (text, script (optional)): a "confirmation" dialog.
int scriptShowConfirmationDialog(lua_State* lua);
