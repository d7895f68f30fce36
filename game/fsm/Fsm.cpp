/*
 * Builds and runs the game's top-level state machine. The constructor requires a 1024x768 display
 * mode and creates a window of that client size. It attaches the render stages, subscribes to the
 * window's input, settles cheats and settings, and then loads the options. Each frame,
 * beforeUpdate reports store problems, keeps the window shape and advances the cursor scene.
 * Window events become timed input, and noteStateChange signals a drawn change whenever the list
 * of active states differs from the cached one. The destructor tears down states, sounds and the
 * window before saving the stores.
 */
#include "game/fsm/Fsm.h"

#include "engine/anim/AnimationSet.h"
#include "engine/core/GetTextExt.h"
#include "engine/core/StringBase.h"
#include "engine/core/TextConvert.h"
#include "engine/render/DrawnChange.h"
#include "engine/render/RenderStageClear.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderSystemDX.h"
#include "engine/render/RenderWndWin32.h"
#include "engine/scene/SceneGame.h"
#include "engine/sound/SoundFx.h"
#include "game/fsm/FsmRenderStages.h"
#include "game/fsm/GameIcon.h"
#include "platform/window/WindowSystem.h"
#include "game/fsm/CursorRequest.h"
#include "platform/DataFolders.h"
#include "platform/window/MessageBox.h"

#include <physfs.h>

#include <fstream>

#include "game/fsm/states/Intro.h"
#include "game/fsm/states/Main.h"
#include "game/fsm/states/MainIdle.h"

// Set only by createFsm on success; it stays null when construction throws.
Fsm* fsm = nullptr;

namespace
{
const unsigned clientWidth = 1024;
const unsigned clientHeight = 768;

// The frame size for the windowed style is derived from the client size; the window fits only if
// it is strictly smaller than the work area in both width and height.
bool framedWindowFitsWorkArea()
{
    Platform::WindowSystem& windows = Platform::WindowSystem::instance();
    Platform::Rect framed = windows.adjustWindowRect(
        Platform::Rect{0, 0, static_cast<int>(clientWidth), static_cast<int>(clientHeight)},
        RenderWndWin32::windowedStyle);
    Platform::Rect workArea = windows.desktopWorkArea();
    return framed.width() < workArea.width() && framed.height() < workArea.height();
}

// Cheats are on while a file of this name lies beside the executable; its content does not matter.
bool cheatFilePresent()
{
    // Without a base folder no file can be checked, so cheats stay off.
    const char* folder = PHYSFS_getBaseDir();
    if (!folder)
        return false;
    std::ifstream file(std::string(folder) + "enable_cheats.ini");
    return file.good();
}

// Every stage after the clear stage keeps a reference to the machine, which is why a failed
// construction must drop the window.
void attachStages(RenderWnd& window, Fsm& machine)
{
    RenderStage::attach(std::make_shared<RenderStageClear>(3u, 0u, 1.0f), window);
    RenderStage::attach(std::make_shared<FsmRenderGameStage>(machine), window);
    RenderStage::attach(std::make_shared<FsmRenderHudStage>(machine), window);
    RenderStage::attach(std::make_shared<FsmRenderBookStage>(machine), window);
    RenderStage::attach(std::make_shared<FsmRenderDialogStage>(machine), window);
    RenderStage::attach(std::make_shared<FsmRenderHintStage>(machine), window);
    RenderStage::attach(std::make_shared<FsmRenderPauseMenuStage>(machine), window);
    RenderStage::attach(std::make_shared<FsmRenderCursorStage>(machine), window);
    RenderStage::attach(std::make_shared<FsmRenderTooltipStage>(machine), window);
}

// A string-table text with its catalogue keys expanded, as the player sees it.
std::string localisedText(const char* key)
{
    // Without a string table the empty text is still run through expansion and conversion.
    std::string text = stringBase ? stringBase->get(Name<StringBase>(key)) : std::string();
    return wideToUtf8(GetTextExt::instance().expandText(text));
}
}

// profiles and settings are built from their file paths before construct runs, so construct may
// use settings.
Fsm::Fsm() : profiles(profilesFilePath()), settings(settingsFilePath())
{
    try
    {
        // construct can throw before the window exists, for instance at the display-mode check, so
        // the handler checks window before dropping it.
        construct();
    }
    catch (...)
    {
        // The window's stages and input listener point at this machine, which is not going to exist.
        if (window)
            renderSystem->dropWindow(window.get());
        throw;
    }
    // Every one-shot sound in the effects group marks the current mouse input as heard. Set last: a
    // failed construction must leave no pointer into the machine behind.
    watchEffectsGroup(&effectsSounds, &clickSoundSuppressed);
}

void Fsm::construct()
{
    // Computed before the window is created, from the system's frame metrics alone.
    windowFitsWorkArea = framedWindowFitsWorkArea();

    RenderSystem& render = *renderSystem;
    // The default display mode must be exactly 1024x768; for example, 1280x1024 throws
    // Fsm::Exception, which createFsm turns into a message box.
    RenderSystem::DisplaySize mode = render.getDisplayMode(findDefaultDisplayMode(render));
    if (mode.width != clientWidth || mode.height != clientHeight)
        throw Exception();

    window = render.createWindow(L"Mirewick Derezud", 0, 0, clientWidth, clientHeight);
    // The window is registered with the render system before stages and the input listener are
    // attached to it.
    render.addWindow(window.get());
    if (auto* desktopWindow = dynamic_cast<RenderWndWin32*>(window.get()))
    {
        std::vector<std::uint32_t> icon = GameIcon::pixels();
        Platform::WindowSystem::instance().setIcon(desktopWindow->getHandle(), GameIcon::size, GameIcon::size,
                                                   icon.data());
    }
    attachStages(*window, *this);
    // From here on the window delivers its on* events to this machine.
    window->connect(this);
    cheatsEnabled = cheatFilePresent();

    // The options are kept in a profile of the settings store, so there must be one before they are read.
    if (settings.profileCount() == 0)
        settings.selectProfile(static_cast<unsigned>(settings.addProfile("default")));
    // Runs after a settings profile is ensured.
    loadOptions();
}

Fsm::~Fsm()
{
    // States go first, while sounds, cursors and the window still exist for them to reference.
    destroyStatesWithoutExitHooks(*this);
    // Clears the pointers set at the end of the constructor, before the members they point at are
    // destroyed.
    watchEffectsGroup(nullptr, nullptr);
    cursorTable.clear();
    cursorScene.reset();
    // The window's stages draw through this machine: it must not be drawn again.
    if (window && renderSystem)
        renderSystem->dropWindow(window.get());
    // The states have saved what they hold. No frame follows to tell what the stores' last writes met, so
    // it is told now, before the process ends.
    profiles.saveAndClose();
    // Both stores are saved before reportStoreProblems so that problems from these last writes are
    // included.
    settings.saveAndClose();
    reportStoreProblems();
}

bool Fsm::idleCursorRequested() const
{
    // Uses the effective cursor, so while an object is held outside an overlay the taking cursor
    // is shown and this is false.
    return currentCursorRequest().effectiveCursor().matches(Name<Gamecore::Cursor>("idle"));
}

void Fsm::playEffectsSound(const std::string& name)
{
    playSoundFx(effectsSounds, soundFxList(), name);
}

void Fsm::setSoundGroupsPaused(bool paused)
{
    // One flag mutes or unmutes all three groups together.
    for (SoundThread* group : {&effectsSounds, &ambientSounds, &musicSounds})
        group->setMuted(paused);
}

bool createFsm()
{
    try
    {
        // Only Fsm::Exception is caught; any other exception propagates with fsm still null.
        fsm = new Fsm();
        return true;
    }
    catch (const Fsm::Exception&)
    {
        Platform::showMessageBox(localisedText("system/video_mode_error_caption"),
                                 localisedText("system/video_mode_error"));
        return false;
    }
}

void Fsm::tellPlayer(const std::string& text)
{
    // When no listener is set, a system message box is shown instead.
    if (messageListener)
        messageListener(text);
    else
        Platform::showMessageBox("Mirewick Derezud", text);
}

void Fsm::reportStoreProblems()
{
    // One message for both stores: they share a folder, and what hits one often hits the other.
    std::string problems;
    // Problems are joined with a blank line: "A" from profiles and "B" from settings give
    // "A\n\nB"; with neither, nothing is shown.
    for (ProfileStore* store : {&profiles, &settings})
    {
        const std::string problem = store->takeProblem();
        if (!problem.empty())
            problems += (problems.empty() ? "" : "\n\n") + problem;
    }
    if (!problems.empty())
        tellPlayer(problems);
}

void Fsm::beforeUpdate(double seconds)
{
    // Problems met while the stores were read, or by a save since, reach the player at the next frame.
    reportStoreProblems();
    // Called every frame, so a window the user resizes or moves out of fullscreen is corrected on
    // the next frame.
    keepWindowShape();
    if (cursorScene)
        cursorScene->update(seconds);
}

// In fullscreen the cursor is clipped to the window once, on entering. In windowed mode the clip
// is released and the client size is forced back to 1024x768.
void Fsm::keepWindowShape()
{
    auto* desktopWindow = dynamic_cast<RenderWndWin32*>(window.get());
    if (!desktopWindow)
        return;
    Platform::WindowSystem& windows = Platform::WindowSystem::instance();
    // The cursor clip is set or cleared only for the foreground window; the flag flips either way.
    const bool focused = windows.foregroundWindow() == desktopWindow->getHandle();
    if (renderSystem->isFullscreen())
    {
        if (!desktopWindow->clipCursor)
        {
            desktopWindow->clipCursor = true;
            if (focused)
            {
                Platform::Rect rect = windows.windowRect(desktopWindow->getHandle());
                windows.clipCursor(&rect);
            }
        }
        return;
    }
    if (desktopWindow->clipCursor)
    {
        desktopWindow->clipCursor = false;
        if (focused)
            windows.clipCursor(nullptr);
    }
    // A minimized window reports a different client size, so it is left alone instead of being
    // resized.
    if (!windows.isIconic(desktopWindow->getHandle()) &&
        (window->getClientWidth() != clientWidth || window->getClientHeight() != clientHeight))
    {
        window->setClientSize(clientWidth, clientHeight);
        // Only a Direct3D render system has its device reset after the resize.
        if (auto* directRender = dynamic_cast<RenderSystemDX*>(renderSystem))
            directRender->resetDevice();
    }
}

// Each window handler forwards a kind, a number that differs between handlers of the same kind,
// the character, key or position, and the window's readingDisplay().
void Fsm::onChar(RenderWnd& window, unsigned character)
{
    receiveInput(TimedInput::Kind::Keyboard, 2, static_cast<int>(character), 0, window.readingDisplay());
}

void Fsm::onKeyDown(RenderWnd& window, unsigned key)
{
    receiveInput(TimedInput::Kind::Keyboard, 0, static_cast<int>(key), 0, window.readingDisplay());
}

void Fsm::onKeyUp(RenderWnd& window, unsigned key)
{
    receiveInput(TimedInput::Kind::Keyboard, 1, static_cast<int>(key), 0, window.readingDisplay());
}

void Fsm::onMouseMove(RenderWnd& window, int x, int y)
{
    receiveInput(TimedInput::Kind::Move, 6, x, y, window.readingDisplay());
}

void Fsm::onLeftButtonDown(RenderWnd& window, int x, int y)
{
    receiveInput(TimedInput::Kind::Mouse, 0, x, y, window.readingDisplay());
}

void Fsm::onLeftButtonUp(RenderWnd& window, int x, int y)
{
    receiveInput(TimedInput::Kind::Mouse, 1, x, y, window.readingDisplay());
}

void Fsm::onRightButtonDown(RenderWnd& window, int x, int y)
{
    receiveInput(TimedInput::Kind::Mouse, 2, x, y, window.readingDisplay());
}

void Fsm::onRightButtonUp(RenderWnd& window, int x, int y)
{
    receiveInput(TimedInput::Kind::Mouse, 3, x, y, window.readingDisplay());
}

void Fsm::onMiddleButtonDown(RenderWnd& window, int x, int y)
{
    receiveInput(TimedInput::Kind::Mouse, 4, x, y, window.readingDisplay());
}

void Fsm::onMiddleButtonUp(RenderWnd& window, int x, int y)
{
    receiveInput(TimedInput::Kind::Mouse, 5, x, y, window.readingDisplay());
}

// Focus carries gained as 1 and lost as 0 in the number slot, with no coordinates.
void Fsm::onFocusChanged(RenderWnd& window, bool focused)
{
    receiveInput(TimedInput::Kind::Focus, focused ? 1 : 0, 0, 0, window.readingDisplay());
}

void Fsm::start()
{
    // The first active-state list is recorded right after the machine enters its initial states.
    initiate();
    noteStateChange();
}

void Fsm::noteStateChange()
{
    // Example: cached [A,B,C] and active [A,D] resizes to [A], pushes D, and signals a drawn
    // change. Cached [A,B] and active [A] matches throughout but ends at index 1, so it resizes to
    // one entry and signals.
    std::size_t index = 0;
    bool same = true;
    for (auto state = state_begin(); state != state_end(); ++state, ++index)
    {
        // The dynamic type is compared as well as the address, so a new state built at a freed
        // state's address still counts as a change.
        const std::pair<const void*, const std::type_info*> active(&*state, &typeid(*state));
        if (index < activeStates.size() && activeStates[index].first == active.first &&
            *activeStates[index].second == *active.second)
            continue;
        // The cache is truncated only at the first mismatch; later states are appended.
        if (same)
            activeStates.resize(index);
        same = false;
        activeStates.push_back(active);
    }
    // Returns with no drawn change only when every entry matched and the count is unchanged.
    if (same && index == activeStates.size())
        return;
    activeStates.resize(index);
    noteDrawnChange();
}
