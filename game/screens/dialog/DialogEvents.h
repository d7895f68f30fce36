#pragma once

#include "game/screens/dialog/DialogCloseCallback.h"

#include <boost/statechart/event.hpp>

#include <cstdint>
#include <string>
#include <utility>

// The requests to the dialog region: open a dialog (it waits while one is open or dialogs are
// disabled), close the open one, and hold dialogs back while a screen must not be interrupted.
namespace DialogEvents
{
namespace sc = boost::statechart;

struct OpenDialog : sc::event<OpenDialog>
{
    // The listener is not owned; it is linked to the request, so one destroyed before the dialog
    // closes is never called.
    OpenDialog(std::string kind, std::string text, std::string image, std::string sound, std::string script,
               std::string scriptName, DialogCloseCallback* closeCallback = nullptr, bool closeOnSoundEnd = false)
        : kind(std::move(kind)), text(std::move(text)), image(std::move(image)), sound(std::move(sound)),
          script(std::move(script)), scriptName(std::move(scriptName)), closeOnSoundEnd(closeOnSoundEnd),
          closeCallback(closeCallback), closeCallbackLink(closeCallback ? closeCallback->getLink() : 0)
    {
    }

    // The layout folder under "/dialogs/" and the key of its minimum close time.
    std::string kind;
    // Catalogue keys between percent signs are translated; '|' separates pages and page durations in
    // milliseconds.
    std::string text;
    std::string image;
    // Spoken, streamed once the dialog has been drawn.
    std::string sound;
    // Runs when the dialog closes, with the variable "dialogResult": a script file's path when
    // scriptName is empty, else script text run under that name.
    std::string script;
    std::string scriptName;
    bool closeOnSoundEnd;
    DialogCloseCallback* closeCallback;
    std::uint64_t closeCallbackLink;
};

// The open dialog closes (its script runs); with none open nothing happens.
struct CloseDialog : sc::event<CloseDialog> {};
struct DisableDialogs : sc::event<DisableDialogs> {};
struct EnableDialogs : sc::event<EnableDialogs> {};
}
