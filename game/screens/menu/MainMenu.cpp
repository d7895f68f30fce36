/*
 * Runs the main menu. A GUI of six buttons sits over a background scene built from a layout file.
 * Each click posts a deferred event, and its reaction moves to the game, the play-again question,
 * options, profiles or credits; exit posts Quit instead. Hovering a button hides its idle scene
 * object, enables an animated "_hover" twin and plays a switch sound. On entry the menu frees
 * cached resources nothing still holds and shows continue or start, depending on whether the
 * current profile has readable saved progress. Mouse, keyboard and cursor reach the GUI through
 * queued priority-1 handlers bound to the state's liveness.
 */
#include "game/screens/menu/MainMenu.h"

#include "engine/anim/AnimationMan.h"
#include "engine/anim/AnimationSetMan.h"
#include "engine/core/FileRead.h"
#include "engine/core/TiXmlExt.h"
#include "engine/gui/Button.h"
#include "engine/gui/Label.h"
#include "engine/render/TextureMan.h"
#include "engine/scene/SceneCameraOrtho.h"
#include "engine/scene/SceneGame.h"
#include "engine/scene/SceneObject2d.h"
#include "engine/scene/SceneObjectLayout.h"
#include "engine/sound/SoundMan.h"
#include "engine/sound/SoundSystemAL.h"
#include "game/data/GameData.h"
#include "game/fsm/FsmPrioritizedEventHandler.h"
#include "game/fsm/states/ArgumentSlots.h"
#include "game/fsm/states/Game.h"
#include "game/screens/loading/Loading.h"
#include "game/screens/menu/Credits.h"
#include "game/screens/menu/MenuGui.h"
#include "game/screens/menu/OptionsMenu.h"
#include "game/screens/menu/PlayAgain.h"
#include "game/screens/menu/ProfilesListMenu.h"

#include <tinyxml.h>

namespace sc = boost::statechart;

namespace
{
const char* const mainMenuLayout = "/menu/mainmenu/layout.gui";
const char* const sceneLayoutPath = "/menu/mainmenu/layout.scene";
const char* const switchSound = "sound/sfx/sfx_menu_switches";
const char* const hoverAnimation = "environment";
const char* const buttons[] = {"continue", "start", "exit", "options", "profiles", "credits"};
const int mainMenuPriority = 1;

// Drops what only the caches still hold, so that what an earlier game loaded goes here.
void releaseUnusedResources()
{
    if (animationSetMan)
        animationSetMan->releaseUnused();
    if (animationMan)
        animationMan->releaseUnused();
    if (textureMan)
        textureMan->releaseUnused();
    // Sound caches are released only when the running sound system is a `SoundSystemAL`; any other
    // system is left as it is.
    if (auto* sounds = dynamic_cast<SoundSystemAL*>(SoundSystem::instance()))
        sounds->soundMan().releaseUnused();
}
}

FsmStates::MainMenu::MainMenu(my_context context) : my_base(context), screen(outermost_context())
{
    Fsm& machine = outermost_context();
    gui.reset(new MenuGui(*machine.window, "scene_main_menu", mainMenuLayout));
    scene.reset(new SceneGame(*machine.window, "", true));
    releaseUnusedResources();

    gui->onClick("continue", [this] { onContinue(); });
    gui->onClick("start", [this] { onStart(); });
    gui->onClick("exit", [this] { onExit(); });
    gui->onClick("options", [this] { onOptions(); });
    gui->onClick("profiles", [this] { onProfiles(); });
    gui->onClick("credits", [this] { onCredits(); });
    // The state itself is registered on each button, which is how `onMouseEnter` plays the switch
    // sound for all six.
    for (const char* name : buttons)
        gui->root().addWidgetCallback(Name<Gui::Widget>(name), this, false);

    for (const std::string name : buttons)
    {
        // Only one of "continue" and "start" is ever shown; both animate the objects of "start".
        const std::string object = name == "continue" ? "start" : name;
        auto enter = [this, object] { onButtonHover(object, true); };
        auto leave = [this, object] { onButtonHover(object, false); };
        // Each button gets its own enter/leave reaction pair, carrying the scene object name it
        // animates.
        gui->root().addWidgetCallback(Name<Gui::Widget>(name), new Gui::WidgetMouseEnterReaction<decltype(enter)>(enter), true);
        gui->root().addWidgetCallback(Name<Gui::Widget>(name), new Gui::WidgetMouseLeaveReaction<decltype(leave)>(leave), true);
    }

    // A saved game found unreadable in this run is not offered again: the profile starts a new one.
    const boost::optional<std::string>& unreadableProfile = this->context<Main>().unreadableProgressProfile;
    // A profile whose progress was found unreadable earlier in this run counts as having no saved
    // game. The name is only compared when at least one profile exists, so `currentProfileIndex`
    // is never used on an empty store.
    const bool unreadable = machine.profiles.profileCount() > 0 && unreadableProfile &&
                            *unreadableProfile == machine.profiles.profileName(machine.profiles.currentProfileIndex());
    const bool savedProgress = !unreadable && GameData::hasSavedProgress(machine.profiles);
    // Either button may be missing from the layout; whichever exists gets its visibility, and in
    // the end at most one of the two shows.
    if (Gui::Widget* continueButton = gui->find("continue"))
        continueButton->setVisible(savedProgress);
    if (Gui::Widget* startButton = gui->find("start"))
        startButton->setVisible(!savedProgress);
    // With no profile at all, the label keeps whatever its layout gives it.
    if (Gui::Label* profile = gui->find<Gui::Label>("current_profile"))
        if (machine.profiles.profileCount() > 0)
            showCurrentProfile(*profile, machine.profiles.profileName(machine.profiles.currentProfileIndex()));

    readSceneLayout();
}

FsmStates::MainMenu::~MainMenu()
{
    // The scene and the GUI are released before `disconnectAll`, while the state they call back
    // into is still whole.
    scene.reset();
    gui.reset();
    // The GUI's lists went with it and took their hooks along, so this touches no widget.
    disconnectAll();
}

void FsmStates::MainMenu::showCurrentProfile(Gui::Label& label, const std::string& name)
{
    // The line keeps to the menu's column: it ends as far in from the window's right edge as its caption
    // starts from the left one (or, when that leaves no room, at the window's edge).
    const int windowWidth = static_cast<int>(outermost_context().window->getClientWidth());
    const Gui::Widget* caption = gui->find("profile_caption");
    // For example, a 1024-wide window with the caption at x = 100 gives right = 924. If the label
    // itself starts at or beyond 924, the line runs to 1024 instead.
    int right = windowWidth - (caption ? caption->getX() : label.getX());
    if (right <= label.getX())
        right = windowWidth;
    showLineBefore(label, name, right);
}

void FsmStates::MainMenu::readSceneLayout()
{
    // A missing file, XML that does not parse or a root other than "scene" leaves the background
    // without objects.
    const std::unique_ptr<char[]> text = readFileText(sceneLayoutPath);
    if (!text)
        return;
    TiXmlDocument document;
    if (!TiXmlExt::parse(document, text.get(), TIXML_ENCODING_UTF8))
        return;
    const TiXmlElement* root = document.RootElement();
    if (!root || root->ValueStr() != "scene")
        return;
    try
    {
        for (const TiXmlElement* element = root->FirstChildElement("object"); element;
             element = element->NextSiblingElement("object"))
        {
            // Each object is named from its "name" attribute (empty when absent) with instance -1,
            // the same form `onButtonHover` looks up.
            const Name<SceneNode> name = Name<SceneNode>(TiXmlExt::attributeOrDefault(element, "name", "")).withInstance(-1);
            SceneObject2d* object = SceneObject2d::create(scene.get(), name);
            scene->getRoot()->addChild(object);
            applySceneObjectLayout(element, sceneLayoutPath, object);
        }
    }
    catch (const TiXmlExt::Exception&)
    {
        // A data error ends the reading; the objects made before it stay on the background.
    }
}

sc::result FsmStates::MainMenu::react(const FsmEvents::RenderGame&)
{
    scene->getOrthoCamera()->render(1.0f);
    gui->render();
    return forward_event();
}

sc::result FsmStates::MainMenu::react(const FsmEvents::Update& event)
{
    // The background scene advances only on frames where the GUI update returns true.
    if (gui->update(event))
        scene->update(event.seconds);
    return forward_event();
}

sc::result FsmStates::MainMenu::react(const FsmEvents::MouseEvent& event)
{
    const int type = event.type;
    const int x = event.x;
    const int y = event.y;
    // The handler is stored with the machine and runs after this reaction returns, so it gets
    // copies of the event's fields rather than the event itself.
    outermost_context().addPrioritizedHandler(makePrioritizedHandler(mainMenuPriority, liveness, [this, type, x, y] {
        gui->root().handleMouseEvent(type, x, y);
        return true;
    }));
    return forward_event();
}

sc::result FsmStates::MainMenu::react(const FsmEvents::KeyboardEvent& event)
{
    const int type = event.type;
    const int key = event.key;
    outermost_context().addPrioritizedHandler(makePrioritizedHandler(mainMenuPriority, liveness, [this, type, key] {
        gui->root().handleKeyboardEvent(type, key);
        return true;
    }));
    return forward_event();
}

sc::result FsmStates::MainMenu::react(const FsmEvents::SetCursor&)
{
    outermost_context().addPrioritizedHandler(makePrioritizedHandler(mainMenuPriority, liveness, [] {
        requestIdleCursor();
        return true;
    }));
    return forward_event();
}

sc::result FsmStates::MainMenu::react(const EventGotoLoadingScreen& event)
{
    // Records whether the game should load saved progress (true from continue, false from a fresh
    // start) and clears the zone-travel flag before the transition.
    gameLoadsProgress = event.loadProgress;
    travellingBetweenZones = false;
    return transit<Game>();
}

sc::result FsmStates::MainMenu::react(const EventGotoPlayAgain&)
{
    return transit<PlayAgain>();
}

sc::result FsmStates::MainMenu::react(const EventGotoOptions&)
{
    return transit<OptionsMenu>();
}

sc::result FsmStates::MainMenu::react(const EventGotoProfiles&)
{
    return transit<ProfilesListMenu>();
}

sc::result FsmStates::MainMenu::react(const EventGotoCredits&)
{
    return transit<Credits>();
}

void FsmStates::MainMenu::onMouseEnter(const Name<Gui::Widget>&, int, int)
{
    // Plays for every registered button, whatever the name and position.
    playMenuSound(outermost_context(), switchSound);
}

void FsmStates::MainMenu::onContinue()
{
    outermost_context().postDeferredEvent(EventGotoLoadingScreen(true));
}

void FsmStates::MainMenu::onStart()
{
    Fsm& machine = outermost_context();
    // A profile that has already been used is first asked whether to start over. An unused one
    // goes straight to loading a new game.
    if (GameData::isProfileUsed(machine.profiles))
        machine.postDeferredEvent(EventGotoPlayAgain());
    else
        machine.postDeferredEvent(EventGotoLoadingScreen(false));
}

void FsmStates::MainMenu::onExit()
{
    outermost_context().postDeferredEvent(FsmEvents::Quit());
}

void FsmStates::MainMenu::onOptions()
{
    outermost_context().postDeferredEvent(EventGotoOptions());
}

void FsmStates::MainMenu::onProfiles()
{
    outermost_context().postDeferredEvent(EventGotoProfiles());
}

void FsmStates::MainMenu::onCredits()
{
    outermost_context().postDeferredEvent(EventGotoCredits());
}

void FsmStates::MainMenu::onButtonHover(const std::string& name, bool hovered)
{
    SceneNode* root = scene->getRoot();
    // On both enter and leave the idle object is toggled and the hover object's animation restarts
    // from time 0. A missing object of either kind is skipped.
    if (SceneNode* idle = root->findChild(Name<SceneNode>(name).withInstance(-1)))
        idle->setEnabled(!hovered);
    if (SceneNode* hover = root->findChild(Name<SceneNode>(name + "_hover").withInstance(-1)))
    {
        hover->setAnimationSetTime(hoverAnimation, 0.0);
        hover->startAnimationSet(hoverAnimation, true, true);
        hover->setEnabled(hovered);
    }
}
