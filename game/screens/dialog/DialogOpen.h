#pragma once

#include "engine/core/ResourceUpdateCallback.h"
#include "engine/gui/WidgetEventCallback.h"
#include "engine/sound/SoundThread.h"
#include "game/fsm/ScreenPresence.h"
#include "game/fsm/StateLiveness.h"
#include "game/screens/dialog/Dialog.h"

#include <boost/mpl/list.hpp>
#include <boost/statechart/custom_reaction.hpp>
#include <boost/statechart/deferral.hpp>
#include <boost/statechart/state.hpp>
#include <boost/statechart/transition.hpp>

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace Gui
{
class GuiRoot;
}

namespace FsmStates
{
namespace DialogStates
{
// One page of a dialog's text; 0 seconds waits for the player.
struct DialogPage
{
    std::wstring text;
    double seconds = 0.0;

    bool operator==(const DialogPage& other) const { return text == other.text && seconds == other.seconds; }
};

// Dialogs are held back: requests for dialogs and for the travel map wait until they are enabled.
struct Disabled : sc::simple_state<Disabled, Dialog>
{
    typedef mpl::list<sc::deferral<DialogEvents::OpenDialog>, sc::deferral<FsmEvents::GotoCarriage>,
                      sc::transition<DialogEvents::EnableDialogs, Closed>>
        reactions;
};

namespace OpenStates
{
struct Render;
struct Control;
}

// A dialog on show over the game: its layout chosen by its kind, its text page by page, an optional
// picture and spoken sound, and the buttons whose answer reaches the dialog's script as "dialogResult"
// when it closes. It draws in the dialog pass and takes every input ahead of the rest of the game.
struct Open : sc::state<Open, Dialog, mpl::list<OpenStates::Render, OpenStates::Control>>,
              Gui::WidgetEventCallback,
              ResourceUpdateCallback
{
    typedef mpl::list<sc::deferral<DialogEvents::OpenDialog>, sc::custom_reaction<DialogEvents::CloseDialog>,
                      sc::custom_reaction<FsmEvents::Update>, sc::custom_reaction<FsmEvents::RenderDialog>,
                      sc::custom_reaction<DialogEvents::DisableDialogs>, sc::custom_reaction<DialogEvents::EnableDialogs>,
                      sc::custom_reaction<FsmEvents::GotoCarriage>>
        reactions;

    explicit Open(my_context context);
    ~Open() override;
    // Closing: the script runs with the answer, then the listener hears of it.
    void exit();

    sc::result react(const DialogEvents::CloseDialog& event);
    sc::result react(const FsmEvents::Update& event);
    sc::result react(const FsmEvents::RenderDialog& event);
    // Dropped while a dialog is open.
    sc::result react(const DialogEvents::DisableDialogs& event);
    sc::result react(const DialogEvents::EnableDialogs& event);
    sc::result react(const FsmEvents::GotoCarriage& event);

    void onClick(const Name<Gui::Widget>& name) override;
    void onMouseEnter(const Name<Gui::Widget>& name, int x, int y) override;
    // A file of the layout was read again: the page on show goes back into the prompt.
    void reloadFile(const std::string& path) override;

    // The pages of a text: catalogue keys translated, split at '|' (empty pieces dropped) into texts
    // each followed by its duration in milliseconds; always at least one page.
    static std::deque<DialogPage> splitPages(const std::string& text);

    Gui::GuiRoot& getGui() const { return *guiRoot; }
    const std::string& getKind() const { return kind; }
    const std::string& getImage() const { return image; }
    const std::string& getSoundPath() const { return soundPath; }
    const std::string& getScript() const { return script; }
    const std::string& getScriptName() const { return scriptName; }
    const std::string& getResult() const { return result; }
    // Every page of the text, the one on show and the ones still to come.
    const std::vector<DialogPage>& getAllPages() const { return allPages; }
    const std::deque<DialogPage>& getPages() const { return pages; }
    const std::wstring& getCurrentText() const { return currentText; }
    double getPageSeconds() const { return pageSeconds; }
    double getTotalSeconds() const { return totalSeconds; }
    double getMinCloseSeconds() const { return minCloseSeconds; }
    SoundThread::StreamId getSoundStream() const { return soundStream; }
    bool wasDrawn() const { return drawn; }
    DialogCloseCallback* getCloseCallback() const;

private:
    void showNextPage();
    void updateButtons();
    // Clicks the button of that name unless it is missing, no button or disabled; its visibility does
    // not count.
    bool pressIfEnabled(const char* name);
    // Defers the closing once; a dialog asked to close is not asked again.
    void close();

    std::unique_ptr<Gui::GuiRoot> guiRoot;
    std::string kind;
    std::string layoutPath;
    std::string image;
    std::vector<DialogPage> allPages;
    std::deque<DialogPage> pages;
    std::wstring currentText;
    double pageSeconds = 0.0;
    double totalSeconds = 0.0;
    double pageElapsed = 0.0;
    double minCloseSeconds = 0.0;
    std::string result = "quit";
    std::string script;
    std::string scriptName;
    DialogCloseCallback* closeCallback = nullptr;
    std::uint64_t closeCallbackLink = 0;
    std::string soundPath;
    SoundThread::StreamId soundStream = 0;
    bool closeOnSoundEnd = false;
    bool drawn = false;
    bool closing = false;
    ScreenPresence screen;
};

namespace OpenStates
{
// Draws the dialog in the dialog pass, over everything else.
struct Render : sc::state<Render, Open::orthogonal<0>>
{
    typedef sc::custom_reaction<FsmEvents::RenderDialog> reactions;

    explicit Render(my_context context);
    ~Render();

    sc::result react(const FsmEvents::RenderDialog& event);
};

// Takes every mouse and keyboard input and the cursor ahead of the books, the HUD and the scenes.
struct Control : sc::state<Control, Open::orthogonal<1>>
{
    typedef mpl::list<sc::custom_reaction<FsmEvents::MouseEvent>, sc::custom_reaction<FsmEvents::KeyboardEvent>,
                      sc::custom_reaction<FsmEvents::SetCursor>>
        reactions;

    explicit Control(my_context context);

    sc::result react(const FsmEvents::MouseEvent& event);
    sc::result react(const FsmEvents::KeyboardEvent& event);
    sc::result react(const FsmEvents::SetCursor& event);

private:
    StateLiveness liveness;
};
}
}
}
