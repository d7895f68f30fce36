/*
 * Drives Gui::Button through layouts written into a temporary folder that is mounted beside the
 * GUI test data. The tests cover pointer events against the state table, picture fallback per
 * state, animation sets and influences, and automatic sizing. They also cover keyboard shortcuts,
 * the timing that tells a click from a drag, mask hit tests and layout errors. Each state's test
 * picture has its own width, so shownWidth reveals which picture is on screen. A second fixture
 * loads the sample resources and checks the demo layout end to end.
 */
#include "engine/anim/AnimationSetMan.h"
#include "engine/core/InputMoment.h"
#include "engine/gui/Button.h"
#include "engine/gui/Exception.h"
#include "engine/gui/GuiRoot.h"
#include "engine/gui/GuiUpdateListener.h"
#include "engine/gui/Influence.h"
#include "engine/gui/RenderableResource.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureInst.h"
#include "engine/scene/SceneObject2d.h"

#include "GuiTestRig.h"
#include "GuiTestTree.h"
#include "PictureRig.h"
#include "support/MountedTree.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
using Gui::Button;
using Gui::WidgetState;

struct ButtonTest : ::testing::Test, GuiFixtureBase
{
    PictureRig pictures;
    TempDir temp;
    MountedTree tree{{MW_TEST_DATA_DIR "/gui", temp.path()}};

    // Loads a layout written from the text; the GUI's widgets come from it.
    void layout(const std::string& text)
    {
        // Each call overwrites the same case.gui, wrapped in a gui element.
        temp.write("case.gui", "<gui>" + text + "</gui>");
        root->loadLayout("/case.gui");
        place();
    }

    Button& button(const char* id)
    {
        // Throws rather than return a null reference, so a wrong id fails with the id in the
        // message.
        Button* found = dynamic_cast<Button*>(root->getRootWidget().findWidget(Name<Gui::Widget>(id), false));
        if (!found)
            throw std::runtime_error(std::string("no button ") + id);
        return *found;
    }

    // The width of the picture on screen: each state's test picture has its own.
    static unsigned shownWidth(Button& b)
    {
        TextureInst* picture = b.getObject().getPicture();
        // The expectations below give the widths: 8 for normal, 10 for hover, 12 for clicked and
        // 14 for disabled.
        return picture ? picture->getCurrentFrame()->asPlain()->getWidth() : 0;
    }

    static const char* fourStates()
    {
        return "<view><normal src='pics/normal'/><hover src='pics/hover'/><clicked src='pics/clicked'/>"
               "<disabled src='pics/disabled'/></view>";
    }
};

TEST_F(ButtonTest, ThePointerDrivesTheStateTable)
{
    // type is the mouse event: 6 moves and 1 releases, matching the drag test's Move and Release
    // steps, and 0 presses, as that test's press at moment 0 shows. 2 and 3 are the right button's
    // events.
    struct Step
    {
        int type, x, y;
    };
    struct Case
    {
        const char* what;
        std::vector<Step> steps;
        WidgetState state;
        unsigned width;
        bool clicked;
    };
    // The button covers (100, 100) to (108, 106).
    const Case cases[] = {
        {"enter", {{6, 101, 101}}, WidgetState::Hover, 10, false},
        {"enter and leave", {{6, 101, 101}, {6, 50, 50}}, WidgetState::Normal, 8, false},
        {"press", {{6, 101, 101}, {0, 101, 101}}, WidgetState::Clicked, 12, false},
        {"press and release", {{6, 101, 101}, {0, 101, 101}, {1, 102, 102}}, WidgetState::Hover, 10, true},
        {"press without a move first", {{0, 101, 101}, {1, 101, 101}}, WidgetState::Hover, 10, true},
        {"press, leave, return, release", {{0, 101, 101}, {6, 50, 50}, {6, 101, 101}, {1, 101, 101}}, WidgetState::Hover,
            10, false},
        {"press, leave, release elsewhere", {{0, 101, 101}, {6, 50, 50}, {1, 50, 50}}, WidgetState::Normal, 8, false},
        {"right button", {{2, 101, 101}, {3, 101, 101}}, WidgetState::Hover, 10, false},
    };
    // "press, leave, return, release" ends in Hover with no click, so leaving while pressed
    // cancels the click even after a return. "press without a move first" shows a press alone also
    // counts as entering.
    for (const Case& c : cases)
    {
        log.clear();
        // A fresh GuiRoot and a cleared log for each case keep state from carrying over between
        // cases.
        Gui::GuiRoot gui(*window, "case");
        temp.write("case.gui", std::string("<gui><button id='b'><position x='100' y='100'/>") + fourStates() +
                                   "</button></gui>");
        gui.loadLayout("/case.gui");
        gui.show();
        gui.addWidgetCallback(Name<Gui::Widget>("b"), new LogListener(log), true);
        gui.update(0.0);
        // The button is the root widget's first and only child.
        Button& b = dynamic_cast<Button&>(*gui.getRootWidget().getChildren().at(0));
        for (const Step& step : c.steps)
            gui.handleMouseEvent(step.type, step.x, step.y);
        EXPECT_EQ(c.state, b.getState()) << c.what;
        EXPECT_EQ(c.width, shownWidth(b)) << c.what;
        EXPECT_EQ(c.clicked, std::find(log.begin(), log.end(), "b:click") != log.end()) << c.what;
    }
}

TEST_F(ButtonTest, ADisabledButtonIgnoresThePointerUntilAScreenEnablesIt)
{
    layout(std::string("<button id='b' enabled='0'><position x='100' y='100'/>") + fourStates() + "</button>");
    listen("b");
    Button& b = button("b");
    EXPECT_EQ(WidgetState::Disabled, b.getState());
    EXPECT_EQ(14u, shownWidth(b));
    EXPECT_FALSE(b.isEnabled());

    // The disabled button still consumes the press and the release: the root reports both handled.
    EXPECT_TRUE(root->handleMouseEvent(0, 101, 101));
    EXPECT_TRUE(root->handleMouseEvent(1, 101, 101));
    root->handleMouseEvent(6, 50, 50);
    EXPECT_EQ(WidgetState::Disabled, b.getState());
    // The listener still hears enter, the raw events and leave, but never a click.
    EXPECT_EQ((EventLog{"b:enter(101,101)", "b:event(101,101)", "b:event(101,101)", "b:leave(50,50)"}), log);
    EXPECT_EQ(nullptr, root->getFocus()) << "a disabled button takes no focus";

    // Setting Normal also enables the button, so isEnabled follows the state.
    b.setState(WidgetState::Normal);
    EXPECT_EQ(8u, shownWidth(b));
    EXPECT_TRUE(b.isEnabled());
}

TEST_F(ButtonTest, AStateWithoutPictureKeepsThePreviousOne)
{
    layout("<button id='b'><view><normal src='pics/normal'/></view></button>");
    Button& b = button("b");
    // States without a picture keep showing normal's, and getShownState reports the state whose
    // picture is on screen.
    for (WidgetState state : {WidgetState::Hover, WidgetState::Clicked, WidgetState::Disabled})
    {
        b.setState(state);
        EXPECT_EQ(8u, shownWidth(b));
        EXPECT_EQ(WidgetState::Normal, b.getShownState());
    }

    // A picture for the state on screen replaces it; shownState follows only for the current state.
    b.setResource(WidgetState::Normal, Gui::RenderableResource::load("/pics/hover"));
    // Width 10: hover's picture now stands for Normal, which is on screen while the current state
    // is Disabled.
    EXPECT_EQ(10u, shownWidth(b));
    EXPECT_EQ(WidgetState::Normal, b.getShownState());
    b.setResource(WidgetState::Disabled, Gui::RenderableResource::load("/pics/clicked"));
    // Disabled is the current state, set last in the loop, so its new picture shows at once and
    // shownState moves to it.
    EXPECT_EQ(12u, shownWidth(b));
    EXPECT_EQ(WidgetState::Disabled, b.getShownState());
    b.setResource(WidgetState::Hover, Gui::RenderableResource::load("/pics/normal"));
    EXPECT_EQ(12u, shownWidth(b)) << "neither the state nor the one on screen";

    // clearResources empties the scene object's picture as well as the per-state table.
    b.clearResources();
    EXPECT_EQ(nullptr, b.getObject().getPicture());
    EXPECT_EQ(nullptr, b.getResource(WidgetState::Disabled));
}

// The animation-set manager of the program, for the duration of a test.
struct ScopedAnimationSets
{
    // Swaps the global animationSetMan for a local manager and restores the previous pointer on
    // destruction, so sets loaded in a test end with it.
    ScopedAnimationSets() : previous(animationSetMan) { animationSetMan = &sets; }
    ~ScopedAnimationSets() { animationSetMan = previous; }
    AnimationSetMan sets;
    AnimationSetMan* previous;
};

TEST_F(ButtonTest, AnAnimationSetIsPlayedAndTakenOffAgain)
{
    ScopedAnimationSets sets;
    // A missing path gives a resource holding the texture manager's default texture, not a null
    // resource.
    EXPECT_EQ(Gui::RenderableResource::AnimationSetKind, Gui::RenderableResource::load("/pics/glow")->getKind());
    EXPECT_EQ(Gui::RenderableResource::TextureKind, Gui::RenderableResource::load("/pics/normal")->getKind());
    const boost::intrusive_ptr<Gui::RenderableResource> missing = Gui::RenderableResource::load("/pics/none");
    EXPECT_EQ(textureMan->getDefaultResource(), missing->getTexture()) << "the default texture";

    layout("<button id='b'><view><normal src='pics/glow'/><hover src='pics/hover'/></view></button>");
    Button& b = button("b");
    AnimationSetSlotList& slots = b.getObject().getAnimationSetSlots();
    ASSERT_EQ(1u, slots.size());
    // The normal state's set takes one slot and is playing as soon as the layout is built.
    EXPECT_TRUE(slots[0].used && slots[0].active && slots[0].instance->playing);
    b.setState(WidgetState::Hover);
    EXPECT_FALSE(slots[0].used) << "the set goes at the next update";
    // The hover picture is on screen right after setState.
    EXPECT_EQ(10u, shownWidth(b));
}

TEST_F(ButtonTest, NestedInfluencesFollowTheEndOfTheAnimation)
{
    ScopedAnimationSets sets;
    // On entering hover, glow plays pics/glow and its nested caption influence applies only when
    // the animation ends. Leaving hover hides the caption directly.
    layout("<group id='caption' visible='0'/><button id='glow'/>"
           "<button id='b'><position x='100' y='100'/><view><normal src='pics/normal'/></view><influence>"
           "<hover><onEnter><glow anim='pics/glow'><caption visible='1'/></glow></onEnter>"
           "<onLeave><caption visible='0'/></onLeave></hover></influence></button>");
    Gui::Widget& caption = *root->getRootWidget().findWidget(Name<Gui::Widget>("caption"), false);
    root->handleMouseEvent(6, 101, 101);
    EXPECT_FALSE(caption.isVisible());
    // Three 0.6 s updates reach 1.8 s, past the one-second glow.
    for (int frame = 0; frame < 3; ++frame)
        root->update(0.6);
    EXPECT_TRUE(caption.isVisible()) << "shown once the one-second glow has finished";
    root->handleMouseEvent(6, 50, 50);
    EXPECT_FALSE(caption.isVisible());
}

TEST_F(ButtonTest, TheAutomaticSizeFollowsThePicture)
{
    layout(std::string("<button id='b'>") + fourStates() + "</button><button id='fixed'><size width='30'/>" +
           fourStates() + "</button>");
    root->update(0.0);
    // Without a size element the button takes the normal picture's 8 by 6. fixed keeps its
    // declared width of 30, and its scene object is given the same width.
    EXPECT_EQ(8u, button("b").getWidth());
    EXPECT_EQ(6u, button("b").getHeight());
    EXPECT_EQ(30u, button("fixed").getWidth());
    EXPECT_EQ(30.0f, button("fixed").getObject().getWidth());
    button("b").setState(WidgetState::Clicked);
    root->update(0.0);
    root->update(0.0);
    EXPECT_EQ(12u, button("b").getWidth());
}

TEST_F(ButtonTest, SetStateLeavesTheOldStateThenEntersTheNewOne)
{
    layout("<group id='t'/><group id='u'/>"
           "<button id='b'><influence>"
           "<normal><onLeave><t visible='0'/><u visible='0'/></onLeave></normal>"
           "<hover><onEnter><t visible='1'/></onEnter><onLeave><u visible='1'/></onLeave></hover>"
           "</influence></button>");
    Button& b = button("b");
    Gui::Widget& t = *root->getRootWidget().findWidget(Name<Gui::Widget>("t"), false);
    Gui::Widget& u = *root->getRootWidget().findWidget(Name<Gui::Widget>("u"), false);

    b.setState(WidgetState::Normal);
    EXPECT_TRUE(t.isVisible()) << "no change, no influence";
    // Leaving normal hides t and u, and entering hover shows t again.
    b.setState(WidgetState::Hover);
    EXPECT_TRUE(t.isVisible()) << "hidden on leaving normal, shown again on entering hover";
    EXPECT_FALSE(u.isVisible());
    // Setting the same state again runs no influences, so hover's onLeave does not fire and u
    // stays hidden.
    b.setState(WidgetState::Hover);
    EXPECT_FALSE(u.isVisible());
    b.setState(WidgetState::Clicked);
    EXPECT_TRUE(u.isVisible());
    // normal's onLeave holds two influences, one for each target.
    EXPECT_EQ(2u, b.getInfluences(WidgetState::Normal, Button::OnLeave).size());
}

TEST_F(ButtonTest, ShortcutsAreParsedOnceEachAndFollowTheTree)
{
    // parseButtonShortcut refuses "Enter", yet the first shortcut is enter and X becomes 'x', so
    // the button lowercases pieces before parsing. f1 and the empty piece add nothing, and the
    // repeated enter is dropped, leaving first-appearance order.
    layout("<button id='b' shortcuts='Enter;X;;f1;esc;enter'/><button shortcuts='space'/>");
    listen("b");
    const std::vector<Gui::ButtonShortcut> expected = {{0, 13}, {1, 'x'}, {0, 27}};
    EXPECT_EQ(expected, button("b").getShortcuts());

    EXPECT_TRUE(root->handleKeyboardEvent(2, 'x'));
    EXPECT_TRUE(root->handleKeyboardEvent(0, 27));
    EXPECT_TRUE(root->handleKeyboardEvent(1, 27));
    EXPECT_FALSE(root->handleKeyboardEvent(0, 32)) << "a button without id has no shortcut";
    // Three key events are reported handled, yet only two clicks are logged.
    EXPECT_EQ((EventLog{"b:click", "b:click"}), log);
    EXPECT_EQ(WidgetState::Normal, button("b").getState()) << "a shortcut does not press the button";

    Button& b = button("b");
    // The shortcut goes with detachment and comes back with reattachment, so what is registered
    // follows the widget's place in the tree.
    Gui::Widget::setParent(b, nullptr);
    EXPECT_FALSE(root->handleKeyboardEvent(2, 'x')) << "detached";
    Gui::Widget::setParent(b, &root->getRootWidget());
    EXPECT_TRUE(root->handleKeyboardEvent(2, 'x')) << "attached again";
}

TEST_F(ButtonTest, AButtonOfAFailedElementLeavesNoShortcutBehind)
{
    // The button is built before its sibling group fails on visible='bad', so its enter shortcut
    // must be removed with the failed element.
    temp.write("case.gui", "<gui><group><button id='b' shortcuts='enter'/><group visible='bad'/></group></gui>");
    EXPECT_THROW(root->loadLayout("/case.gui"), Gui::ExceptionXml_BadValueFormat);
    // The outer group is not kept either: a failed child leaves no partial element behind.
    EXPECT_TRUE(root->getRootWidget().getChildren().empty());
    EXPECT_FALSE(root->handleKeyboardEvent(0, 13));
    EXPECT_FALSE(root->handleKeyboardEvent(1, 13));
}

TEST_F(ButtonTest, ADragStartsWhenTheHandHasHeldTheButtonForTheDelay)
{
    // What the button hears after a press at moment 0: frame updates at the moment their input was read,
    // moves, and the release, each at its own moment. However the frames fall, the hand's own timing
    // decides between a click and a drag.
    enum class Kind
    {
        Update,
        Move,
        Release
    };
    struct Step
    {
        Kind kind;
        double moment;
        int x = 101;
        int y = 101;
    };
    struct Case
    {
        const char* what;
        const char* dragAndDrop;
        std::vector<Step> steps;
        EventLog expected;
        WidgetState state;
    };
    const double frame = 1.0 / 60.0;
    // Read together, the cases place the default delay between 0.1 s, still a click, and 0.12 s, a
    // drag. A release is judged by its own moment against the press, so a 0.3 s hold drags even
    // with no update past the delay. A click read late in a 0.25 s frame still clicks. The release
    // moment 0.3 - 0.2 is just under 0.1 in doubles.
    const Case cases[] = {
        {"released at 0.05 s", "enabled='1'", {{Kind::Update, frame}, {Kind::Release, 0.05}}, {"b:click"},
            WidgetState::Hover},
        {"a click of exactly the delay", "enabled='1'", {{Kind::Update, 0.05}, {Kind::Update, 0.1},
            {Kind::Release, 0.3 - 0.2}}, {"b:click"}, WidgetState::Hover},
        {"held still 0.12 s at 60 frames a second", "enabled='1'",
            {{Kind::Update, frame}, {Kind::Update, 0.05}, {Kind::Update, 0.1}, {Kind::Update, 0.117}, {Kind::Release, 0.12}},
            {"b:dragStart", "b:drop(101,101)"}, WidgetState::Hover},
        {"held with auto move", "enabled='1' auto_move='1'", {{Kind::Update, 0.1}, {Kind::Release, 0.15}},
            {"b:dragStart", "b:drop(101,101)"}, WidgetState::Clicked},
        {"no delay drags at the next update", "enabled='1' start_drag_time_ms='0'",
            {{Kind::Update, frame}, {Kind::Release, frame}}, {"b:dragStart", "b:drop(101,101)"}, WidgetState::Hover},
        {"no delay, an instant click", "enabled='1' start_drag_time_ms='0'", {{Kind::Release, 0.0}}, {"b:click"},
            WidgetState::Hover},
        {"a longer delay", "enabled='1' start_drag_time_ms='500'", {{Kind::Update, 0.1}, {Kind::Update, 0.4},
            {Kind::Release, 0.45}}, {"b:click"}, WidgetState::Hover},
        {"drag disabled", "enabled='0'", {{Kind::Update, 1.0}, {Kind::Release, 1.0}}, {"b:click"}, WidgetState::Hover},
        {"left while held still drags", "enabled='1'", {{Kind::Move, 0.01, 50, 50}, {Kind::Update, 0.2},
            {Kind::Release, 0.2, 50, 50}}, {"b:dragStart", "b:drop(50,50)"}, WidgetState::Normal},
        // At 4 frames a second a frame reads a quarter second of the hand at once.
        {"a 0.1 s click read in one slow frame", "enabled='1'", {{Kind::Release, 0.08}, {Kind::Update, 0.25}},
            {"b:click"}, WidgetState::Hover},
        {"a 0.08 s click whose release is read a frame later", "enabled='1'", {{Kind::Update, 0.05},
            {Kind::Release, 0.08}}, {"b:click"}, WidgetState::Hover},
        {"a 0.3 s drag whose moves and release come in the frame after the press", "enabled='1'",
            {{Kind::Update, 0.05}, {Kind::Move, 0.15, 150, 120}, {Kind::Move, 0.25, 200, 140},
             {Kind::Release, 0.3, 200, 140}}, {"b:dragStart", "b:drop(200,140)"}, WidgetState::Hover},
        {"a 0.3 s hold with no move, released in the frame after the press", "enabled='1'",
            {{Kind::Update, 0.05}, {Kind::Release, 0.3}}, {"b:dragStart", "b:drop(101,101)"}, WidgetState::Hover},
        {"a 0.3 s drag read all in one frame", "enabled='1'", {{Kind::Move, 0.15, 150, 120},
            {Kind::Release, 0.3, 200, 140}, {Kind::Update, 0.35}}, {"b:dragStart", "b:drop(200,140)"},
            WidgetState::Hover},
    };
    for (const Case& c : cases)
    {
        log.clear();
        Gui::GuiRoot gui(*window, "case");
        temp.write("case.gui", std::string("<gui><button id='b'><position x='100' y='100'/>") + fourStates() +
                                   "<drag_and_drop " + c.dragAndDrop + "/></button></gui>");
        gui.loadLayout("/case.gui");
        gui.show();
        gui.update(0.0);
        gui.addWidgetCallback(Name<Gui::Widget>("b"), new LogListener(log), true);
        Button& b = dynamic_cast<Button&>(*gui.getRootWidget().getChildren().at(0));
        // Only clicks and drags matter here.
        InputMoment::set(0.0);
        // The press is stamped at moment 0, the origin of every step's moment.
        gui.handleMouseEvent(0, 101, 101);
        double last = 0.0;
        for (const Step& step : c.steps)
        {
            // dt runs from the previous step, not the previous update. In the slow-frame case the
            // release at 0.08 leaves the update at 0.25 a dt of 0.17.
            const double dt = step.moment - last;
            last = step.moment;
            InputMoment::set(step.moment);
            if (step.kind == Kind::Update)
                // Without the replayed move, which would add its own notices.
                static_cast<Gui::IUpdatable&>(gui.getRootWidget()).update(dt);
            else
                gui.handleMouseEvent(step.kind == Kind::Move ? 6 : 1, step.x, step.y);
        }
        // A drop leaves the state the drag started with.
        const WidgetState state = b.getState();
        EventLog notices;
        // Drops event, enter and leave entries, keeping only click, dragStart and drop notices.
        for (const std::string& entry : log)
            if (entry.find(":event") == std::string::npos && entry.find(":enter") == std::string::npos &&
                entry.find(":leave") == std::string::npos)
                notices.push_back(entry);
        EXPECT_EQ(c.expected, notices) << c.what;
        EXPECT_EQ(c.state, state) << c.what;
    }
    // Puts the global input moment back to zero for the tests that follow.
    InputMoment::set(0.0);
}

TEST_F(ButtonTest, AReleaseElsewhereCancelsAPendingDrag)
{
    layout(std::string("<button id='b'><position x='100' y='100'/>") + fourStates() +
           "<drag_and_drop enabled='1'/></button>");
    listen("b");
    Button& b = button("b");
    root->handleMouseEvent(0, 101, 101);
    root->handleMouseEvent(6, 50, 50);
    // Pressed on the button, moved off, released elsewhere: the drag stays pending until the next
    // update.
    root->handleMouseEvent(1, 50, 50);
    EXPECT_TRUE(b.isDragPending());
    root->update(0.2);
    // The 0.2 s update passes the delay, yet the pending drag is dropped instead of started.
    EXPECT_FALSE(b.isDragPending());
    EXPECT_EQ(nullptr, root->getDragged());
    root->handleMouseEvent(0, 50, 50);
    // A later press and release away from the button must not start or drop anything either.
    root->handleMouseEvent(1, 300, 300);
    for (const std::string& entry : log)
        EXPECT_TRUE(entry.find("drag") == std::string::npos && entry.find("drop") == std::string::npos) << entry;
}

TEST_F(ButtonTest, BadDragAndDropValuesFailTheElement)
{
    temp.write("case.gui", "<gui><button id='a'/><button><drag_and_drop start_drag_time_ms='-1'/></button></gui>");
    // A negative delay is a bad value and fails the whole layout.
    EXPECT_THROW(root->loadLayout("/case.gui"), Gui::ExceptionXml_BadValueFormat);
    temp.write("case.gui", "<gui><button><drag_and_drop start_drag_time_ms='soon'/></button></gui>");
    EXPECT_NO_THROW(root->loadLayout("/case.gui")) << "read as atof does: 0";
}

TEST_F(ButtonTest, ATransparentMaskPixelMisses)
{
    layout(std::string("<button id='b'><position x='100' y='100'/>") + fourStates() +
           "<mask src='pics/mask'/></button><button id='plain'><position x='200' y='100'/>" + fourStates() + "</button>");
    Button& b = button("b");
    EXPECT_TRUE(b.hitTest(101, 101));
    EXPECT_FALSE(b.hitTest(106, 101)) << "transparent in the mask, opaque in the picture";
    EXPECT_TRUE(button("plain").hitTest(206, 101));
    EXPECT_FALSE(b.hitTest(120, 101));
    // The mask is the first child of the button's scene object and carries a fixed scene-node
    // name.
    const SceneObject2d* mask = dynamic_cast<SceneObject2d*>(b.getObject().getChildren().at(0));
    ASSERT_TRUE(mask);
    EXPECT_EQ(Name<SceneNode>("__gui_button_mask__").index, mask->getName().index);
    EXPECT_FALSE(mask->isVisible()) << "the mask is never drawn";
}

TEST_F(ButtonTest, LayoutErrorsInButtons)
{
    struct Case
    {
        const char* what;
        const char* layout;
        int kind;
        std::vector<std::string> built;
    };
    const Case cases[] = {
        {"view without src", "<button id='a'/><button id='b'><view><hover/></view></button><button id='c'/>", 4, {"a"}},
        {"mask without src", "<button id='a'/><button><mask/></button>", 4, {"a"}},
        {"bad enabled", "<button id='a'/><button enabled='no'/>", 5, {"a"}},
        {"bad mask size", "<button id='a'/><button><mask src='pics/mask' width='x'/></button>", 5, {"a"}},
        {"bad influence boolean", "<button id='a'/><button><influence><hover><onEnter><a visible='y'/></onEnter></hover></influence></button>",
            5, {"a"}},
        {"missing pictures fall back", "<button id='a'><view><normal src='pics/none'/></view><mask src='none'/></button>", 0,
            {"a"}},
    };
    for (const Case& c : cases)
    {
        temp.write("case.gui", std::string("<gui>") + c.layout + "</gui>");
        Gui::GuiRoot gui(*window, "case");
        // kind stays 0 when loading succeeds; otherwise it takes the kind of the thrown
        // ExceptionXml.
        int kind = 0;
        try
        {
            gui.loadLayout("/case.gui");
        }
        catch (const Gui::ExceptionXml& error)
        {
            kind = error.kind;
        }
        EXPECT_EQ(c.kind, kind) << c.what;
        // Only widgets before the failing element remain: in the first case c, after the bad
        // button, is not built.
        EXPECT_EQ(c.built, childIds(gui.getRootWidget())) << c.what;
    }
}

TEST_F(ButtonTest, AnEnabledElementDoesNotEnableADisabledTemplate)
{
    temp.write("tpl.xml", "<t><templates><off enabled='0'/></templates></t>");
    layout("<button id='b' template='tpl.xml#off' enabled='1'/>");
    // The template's enabled='0' wins over the element's enabled='1'.
    EXPECT_EQ(WidgetState::Disabled, button("b").getState());
}
}

namespace
{
struct SampleLayoutTest : ::testing::Test, GuiFixtureBase
{
    PictureRig pictures;
    // The tree mounts the sample program's resources rather than the test data.
    MountedTree tree{{MW_TEST_DATA_DIR "/../../sample/resources"}};
};

TEST_F(SampleLayoutTest, TheSampleLayoutBuildsEveryWidget)
{
    ASSERT_NO_THROW(root->loadLayout("/gui/demo.gui"));
    EXPECT_EQ((std::vector<std::string>{"header", "panel"}), childIds(root->getRootWidget()));
    Gui::Widget& panel = *root->getRootWidget().findWidget(Name<Gui::Widget>("panel"), false);
    EXPECT_EQ((std::vector<std::string>{"ok", "cancel"}), childIds(panel));
    EXPECT_EQ(300u, panel.getWidth());

    Button& ok = dynamic_cast<Button&>(*panel.findWidget(Name<Gui::Widget>("ok"), false));
    EXPECT_EQ(120u, ok.getWidth());
    EXPECT_EQ(10, ok.getX());
    EXPECT_EQ((std::vector<Gui::ButtonShortcut>{{0, 13}, {1, 'o'}}), ok.getShortcuts());
    for (WidgetState state : {WidgetState::Normal, WidgetState::Hover, WidgetState::Clicked, WidgetState::Disabled})
        EXPECT_TRUE(ok.getResource(state)) << "a picture for every state";
    // getFiles lists, in reading order, each file the layout read: the layout itself, an included
    // header and two template files.
    EXPECT_EQ((std::vector<std::string>{"/gui/demo.gui", "/gui/common/header.gui", "/gui/base_templates.xml",
                  "/gui/templates.xml"}),
        root->getUpdateListener()->getFiles());

    listen("back");
    // Code 8 is what the backspace shortcut name maps to; the two events give one click for back.
    EXPECT_TRUE(root->handleKeyboardEvent(0, 8));
    EXPECT_TRUE(root->handleKeyboardEvent(1, 8));
    EXPECT_EQ((EventLog{"back:click"}), log);
}
}
