#pragma once

#include <cstdint>

// What a part of the game that opens a dialog hears of its closing: asked whether the dialog's script
// may run, then told that the dialog has closed. A dialog request carries the listener with its link
// number; a listener destroyed while its dialog is open or waiting unlinks itself, and the dialog then
// closes as one without a listener.
class DialogCloseCallback
{
public:
    DialogCloseCallback();
    // A copy is another listener with a link of its own.
    DialogCloseCallback(const DialogCloseCallback& other);
    DialogCloseCallback& operator=(const DialogCloseCallback& other);
    virtual ~DialogCloseCallback();

    virtual bool shouldRunScript() { return true; }
    virtual void onDialogClosed() {}

    std::uint64_t getLink() const { return link; }

    // The listener of that address while it is the one of that link, else null.
    static DialogCloseCallback* find(DialogCloseCallback* callback, std::uint64_t link);

private:
    std::uint64_t link;
};
