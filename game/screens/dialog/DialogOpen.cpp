/*
 * Runs a dialog on show. Its entry takes the request left in Closed's slots, builds the GUI from
 * the kind's layout, splits the text into timed pages and routes the dialog's buttons to onClick.
 * Each update advances the clocks, starts the voice once the dialog has been drawn, and turns
 * pages or asks to close; clicks pick the answer. Closing is a deferred CloseDialog that moves
 * back to Closed, and on that exit the script runs with the answer before the listener is told.
 * Two inner regions draw the GUI in the dialog pass and queue its input handlers.
 */
#include "game/screens/dialog/DialogOpen.h"

#include "engine/core/GetTextExt.h"
#include "engine/gui/Button.h"
#include "engine/gui/GuiRoot.h"
#include "engine/gui/IUpdatable.h"
#include "engine/gui/Label.h"
#include "engine/gui/RenderableResource.h"
#include "engine/gui/RenderableWidget.h"
#include "engine/gui/Widget.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneCameraOrtho.h"
#include "engine/scene/SceneGame.h"
#include "engine/sound/SoundFx.h"
#include "game/data/GameData.h"
#include "game/fsm/CursorRequest.h"
#include "game/fsm/FsmPrioritizedEventHandler.h"
#include "game/fsm/ScenarioEvents.h"
#include "game/screens/menu/MenuGui.h"
#include "game/scripting/ScriptCalls.h"

#include <boost/statechart/result.hpp>

#include <cwchar>

namespace
{
const int dialogInputPriority = 2;
const char* const hoverSound = "sound/sfx/sfx_menu_switches";
const char* const dialogSceneName = "scene_dialog";

const char* const buttonOk = "button_ok";
const char* const buttonNext = "button_next";
const char* const buttonYes = "button_yes";
const char* const buttonNo = "button_no";
const char* const anywhere = "anywhere";
const char* const shortcutContinue = "shortcut_continue";

Name<Gui::Widget> dialogWidget(const char* name)
{
    return Name<Gui::Widget>(name);
}

Gui::Widget* findWidget(Gui::GuiRoot& gui, const char* name)
{
    return gui.getRootWidget().findWidget(dialogWidget(name).withInstance(-1), false);
}

bool isNamed(const Name<Gui::Widget>& name, const char* what)
{
    return name.matches(dialogWidget(what));
}

template <class T>
T take(boost::optional<T>& slot, T fallback = T())
{
    T value = slot.value_or(std::move(fallback));
    slot = boost::none;
    return value;
}
}

std::deque<FsmStates::DialogStates::DialogPage> FsmStates::DialogStates::Open::splitPages(const std::string& text)
{
    const std::wstring expanded = GetTextExt::instance().expandText(text);
    std::deque<DialogPage> split;
    std::wstring pending;
    bool textPosition = true;
    std::size_t start = 0;
    // The `<=` lets the last piece, with no '|' after it, still be read; start becomes size + 1
    // after it, which ends the loop.
    while (start <= expanded.size())
    {
        std::size_t end = expanded.find(L'|', start);
        if (end == std::wstring::npos)
            end = expanded.size();
        const std::wstring token = expanded.substr(start, end - start);
        start = end + 1;
        // An empty piece is skipped without flipping between text and duration, so "a||500" gives
        // page "a" of 0.5 seconds.
        if (token.empty())
            continue;
        if (textPosition)
            pending = token;
        else if (!pending.empty())
        {
            // Read as the C library reads a long: leading blanks and a sign, up to the first other
            // character; no digits is 0. A negative duration waits for the player like 0.
            const long milliseconds = std::wcstol(token.c_str(), nullptr, 10);
            // For example "1500" becomes 1.5 seconds.
            split.push_back(DialogPage{pending, milliseconds > 0 ? milliseconds * 0.001 : 0.0});
            pending.clear();
        }
        textPosition = !textPosition;
    }
    // A last text with no duration after it becomes a page that waits for the player.
    if (!textPosition && !pending.empty())
        split.push_back(DialogPage{pending, 0.0});
    // An empty text, or one made only of '|', yields a single empty page, so showNextPage always
    // has a first page to take.
    if (split.empty())
        split.push_back(DialogPage{pending, 0.0});
    return split;
}

FsmStates::DialogStates::Open::Open(my_context context) : my_base(context), screen(outermost_context())
{
    Fsm& machine = outermost_context();
    Closed::Slots& slots = Closed::slots;
    // Set for as long as this state lives; the destructor clears it.
    currentCursorRequest().overlayOpen = true;
    kind = slots.kind.value_or(std::string());
    layoutPath = "/dialogs/" + kind + "/layout.gui";
    // Without game data the minimum is 0, so a click anywhere counts at once.
    minCloseSeconds = gameData ? gameData->getMinTimeToCloseDialog(kind) : 0.0;
    guiRoot = Gui::createGuiRoot(*machine.window, dialogSceneName, layoutPath);
    // A talking-face dialog removes the text message and the hint; both requests are posted
    // deferred.
    if (kind == "talking_face")
    {
        machine.postDeferredEvent(ScenarioEvents::RemoveTextMessage(false));
        machine.postDeferredEvent(ScenarioEvents::RemoveHint(false));
    }
    // allPages keeps the whole list before showNextPage pops the first page into the prompt; the
    // GUI must exist first, since that call looks up the prompt and buttons.
    pages = splitPages(slots.text.value_or(std::string()));
    allPages.assign(pages.begin(), pages.end());
    showNextPage();

    image = slots.image.value_or(std::string());
    // Without an image widget nothing happens; with one, an empty or unloadable image hides it.
    if (auto* picture = dynamic_cast<Gui::RenderableWidget*>(findWidget(*guiRoot, "image")))
    {
        boost::intrusive_ptr<Gui::RenderableResource> resource;
        if (!image.empty())
            resource = Gui::RenderableResource::load(image);
        if (resource)
            resource->applyTo(*picture);
        else
            picture->setVisible(false);
    }
    updateButtons();
    // Each of these widgets reports its clicks and hovers to this state.
    for (const char* name : {buttonOk, buttonNext, buttonYes, buttonNo, anywhere, shortcutContinue})
        guiRoot->addWidgetCallback(dialogWidget(name), this, false);

    // scriptName is taken only together with a script, and closeOnSoundEnd only together with a
    // sound.
    if (slots.script)
    {
        script = *slots.script;
        if (slots.scriptName)
            scriptName = *slots.scriptName;
    }
    closeCallback = slots.closeCallback;
    closeCallbackLink = slots.closeCallbackLink;
    if (slots.sound)
    {
        soundPath = *slots.sound;
        if (slots.closeOnSoundEnd)
            closeOnSoundEnd = *slots.closeOnSoundEnd;
    }
    // Emptied so that the next request starts from unset slots; a deferred OpenDialog fills them
    // again when Closed reacts to it.
    Closed::clearSlots();
    // The listener hears false here on opening and true in exit on closing.
    if (machine.dialogListener)
        machine.dialogListener(*this, false);
}

FsmStates::DialogStates::Open::~Open()
{
    Fsm& machine = outermost_context();
    // The voice is stopped only while the sound system still holds its stream.
    if (soundStream && machine.effectsSounds.contains(soundStream))
        machine.effectsSounds.stop(soundStream, 0.0);
    currentCursorRequest().overlayOpen = false;
    // Callbacks are disconnected before the GUI is released.
    Gui::WidgetEventCallback::disconnectAll();
    ResourceUpdateCallback::disconnectAll();
    guiRoot.reset();
}

void FsmStates::DialogStates::Open::exit()
{
    DialogCloseCallback* callback = getCloseCallback();
    // The script runs when there is no living listener, or when the listener allows it; an empty
    // script never runs. The answer stays "quit" unless a button set it, as when the dialog closes
    // on its page timer or at the end of its sound.
    if ((!callback || callback->shouldRunScript()) && !script.empty())
    {
        const ScriptVariables variables{{"dialogResult", result}};
        if (scriptName.empty())
            runScriptFile(script, variables);
        else
            runScriptString(script, scriptName, variables);
    }
    // The script may have destroyed the listener: it is looked up again.
    if (DialogCloseCallback* after = getCloseCallback())
        after->onDialogClosed();
    Fsm& machine = outermost_context();
    if (machine.dialogListener)
        machine.dialogListener(*this, true);
}

// Null once the listener is destroyed, or when its address holds another listener with a different
// link.
DialogCloseCallback* FsmStates::DialogStates::Open::getCloseCallback() const
{
    return DialogCloseCallback::find(closeCallback, closeCallbackLink);
}

void FsmStates::DialogStates::Open::showNextPage()
{
    // With no page left, the page on show stays.
    if (pages.empty())
        return;
    currentText = pages.front().text;
    pageSeconds = pages.front().seconds;
    pages.pop_front();
    if (auto* prompt = dynamic_cast<Gui::Label*>(findWidget(*guiRoot, "prompt")))
        prompt->setWideText(currentText);
    updateButtons();
    // The new page's duration counts from here.
    pageElapsed = 0.0;
}

// Next shows while pages remain. Ok hides only when pages remain and a next button exists to take
// them, so a layout without next keeps ok visible on every page.
void FsmStates::DialogStates::Open::updateButtons()
{
    Gui::Widget* next = findWidget(*guiRoot, buttonNext);
    if (next)
        next->setVisible(!pages.empty());
    if (Gui::Widget* ok = findWidget(*guiRoot, buttonOk))
        ok->setVisible(!(!pages.empty() && next));
}

bool FsmStates::DialogStates::Open::pressIfEnabled(const char* name)
{
    auto* button = dynamic_cast<Gui::Button*>(findWidget(*guiRoot, name));
    if (!button || button->getState() == Gui::WidgetState::Disabled)
        return false;
    onClick(dialogWidget(name));
    return true;
}

void FsmStates::DialogStates::Open::close()
{
    // Both the page timer and the sound end may ask to close in the same update; only the first
    // posts.
    if (closing)
        return;
    closing = true;
    outermost_context().postDeferredEvent(DialogEvents::CloseDialog());
}

// A button counts at once, while "anywhere" counts only after the kind's minimum time: with 2
// seconds, a click at 1.5 seconds is ignored. While pages remain, a counted click turns the page;
// on the last page it sets the answer and closes. Next on the last page sets no answer, so "quit"
// stays.
void FsmStates::DialogStates::Open::onClick(const Name<Gui::Widget>& name)
{
    const bool answer = isNamed(name, buttonOk) || isNamed(name, buttonNext) || isNamed(name, buttonYes) ||
                        isNamed(name, buttonNo);
    const bool counts = answer || (isNamed(name, anywhere) && minCloseSeconds <= totalSeconds);
    if (counts)
    {
        if (!pages.empty())
            showNextPage();
        else
        {
            if (isNamed(name, buttonOk) || isNamed(name, anywhere))
                result = "ok";
            else if (isNamed(name, buttonYes))
                result = "yes";
            else if (isNamed(name, buttonNo))
                result = "no";
            close();
        }
    }
    // The continue shortcut presses next, else ok, whether they are visible or not; the pressed
    // button comes back through this same method.
    if (isNamed(name, shortcutContinue) && !pressIfEnabled(buttonNext))
        pressIfEnabled(buttonOk);
}

void FsmStates::DialogStates::Open::onMouseEnter(const Name<Gui::Widget>& name, int, int)
{
    // Hovering "anywhere" plays no sound.
    if (!isNamed(name, anywhere))
        playSoundFx(outermost_context().effectsSounds, soundFxList(), hoverSound);
}

void FsmStates::DialogStates::Open::reloadFile(const std::string&)
{
    if (auto* prompt = dynamic_cast<Gui::Label*>(findWidget(*guiRoot, "prompt")))
        prompt->setWideText(currentText);
}

FsmStates::sc::result FsmStates::DialogStates::Open::react(const DialogEvents::CloseDialog&)
{
    return transit<Closed>();
}

FsmStates::sc::result FsmStates::DialogStates::Open::react(const FsmEvents::Update& event)
{
    // The update reaches the dialog once through each of its two regions, and one frame may see two
    // dialogs: one record for all of them.
    static boost::optional<std::uint32_t> lastFrame;
    if (lastFrame && *lastFrame == event.frameNumber)
        return forward_event();
    lastFrame = event.frameNumber;

    Fsm& machine = outermost_context();
    // The voice starts once the dialog has been seen; a sound that cannot be opened is tried again.
    if (drawn && !soundPath.empty() && !soundStream)
        soundStream = machine.effectsSounds.play(soundPath, false, 0.0);
    // totalSeconds gates clicks on "anywhere"; pageElapsed times the page on show.
    totalSeconds += event.seconds;
    pageElapsed += event.seconds;
    guiRoot->update(event.seconds);
    // A page of 0 seconds never times out. One of 1.5 seconds turns on the first update at or past
    // 1.5 seconds, or closes the dialog when it is the last.
    if (pageSeconds > 0.0 && pageSeconds <= pageElapsed)
    {
        if (!pages.empty())
            showNextPage();
        else
            close();
    }
    // Once the stream is no longer held by the sound system, the voice has ended and the dialog
    // closes with it.
    if (soundStream && closeOnSoundEnd && !machine.effectsSounds.contains(soundStream))
        close();
    return forward_event();
}

FsmStates::sc::result FsmStates::DialogStates::Open::react(const FsmEvents::RenderDialog&)
{
    // The next update may start the voice.
    drawn = true;
    return forward_event();
}

FsmStates::sc::result FsmStates::DialogStates::Open::react(const DialogEvents::DisableDialogs&)
{
    // DisableDialogs, EnableDialogs and GotoCarriage are dropped while a dialog is open, whereas
    // OpenDialog is deferred until Closed.
    return discard_event();
}

FsmStates::sc::result FsmStates::DialogStates::Open::react(const DialogEvents::EnableDialogs&)
{
    return discard_event();
}

FsmStates::sc::result FsmStates::DialogStates::Open::react(const FsmEvents::GotoCarriage&)
{
    return discard_event();
}

// Render

FsmStates::DialogStates::OpenStates::Render::Render(my_context context) : my_base(context)
{
    // Entering the render region shows the GUI; leaving it hides the root widget.
    this->context<Open>().getGui().show();
}

FsmStates::DialogStates::OpenStates::Render::~Render()
{
    context<Open>().getGui().getRootWidget().setVisible(false);
}

FsmStates::sc::result FsmStates::DialogStates::OpenStates::Render::react(const FsmEvents::RenderDialog&)
{
    Gui::GuiRoot& gui = context<Open>().getGui();
    if (renderSystem)
        renderSystem->clear(2u, 0u, 1.0f);
    static_cast<Gui::IUpdatable&>(gui.getRootWidget()).update(0.0);
    gui.getScene().getOrthoCamera()->render(1.0f);
    return forward_event();
}

// Control

FsmStates::DialogStates::OpenStates::Control::Control(my_context context) : my_base(context)
{
}

FsmStates::sc::result FsmStates::DialogStates::OpenStates::Control::react(const FsmEvents::MouseEvent& event)
{
    // Input is not handled here: a handler is queued at the dialog's priority with this state's
    // liveness, holding a copy of the event, and it reports the event as taken.
    outermost_context().addPrioritizedHandler(makePrioritizedHandler(dialogInputPriority, liveness, [this, event]() {
        context<Open>().getGui().handleMouseEvent(event.type, event.x, event.y);
        return true;
    }));
    return forward_event();
}

FsmStates::sc::result FsmStates::DialogStates::OpenStates::Control::react(const FsmEvents::KeyboardEvent& event)
{
    outermost_context().addPrioritizedHandler(makePrioritizedHandler(dialogInputPriority, liveness, [this, event]() {
        context<Open>().getGui().handleKeyboardEvent(event.type, event.key);
        return true;
    }));
    return forward_event();
}

FsmStates::sc::result FsmStates::DialogStates::OpenStates::Control::react(const FsmEvents::SetCursor&)
{
    // The queued handler asks for the idle cursor while the dialog is open.
    outermost_context().addPrioritizedHandler(makePrioritizedHandler(dialogInputPriority, liveness, []() {
        requestIdleCursor();
        return true;
    }));
    return forward_event();
}
