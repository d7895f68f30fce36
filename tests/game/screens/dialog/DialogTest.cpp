/*
 * Tests the modal dialog as the game's state machine runs it: how its text splits into timed
 * pages, how pages turn and close by time, click, button or Enter, how requests queue or wait
 * while dialogs are disabled, and how it handles close listeners, the voice, input, the cursor and
 * drawing. The Dialogs fixture starts a new game in the square and opens dialogs whose closing
 * script calls probe with a tag and dialogResult. closings() reads those calls back as "tag
 * answer", so each test checks which closings ran and with which answer.
 */
#include "game/screens/location/LocationRig.h"

#include "engine/gui/GuiRoot.h"
#include "engine/gui/Label.h"
#include "engine/gui/Widget.h"
#include "game/fsm/CursorRequest.h"
#include "game/fsm/ScenarioEvents.h"
#include "game/screens/dialog/Carriage.h"
#include "game/screens/dialog/Dialog.h"
#include "game/screens/dialog/DialogEvents.h"
#include "game/screens/dialog/DialogOpen.h"
#include "game/scripting/ScriptCalls.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
using FsmStates::DialogStates::DialogPage;
using FsmStates::DialogStates::Open;

// The expected table fixes the split rules: "Hello|3000|Bye" gives Hello for 3.0 s and a last page
// with 0; bad or negative durations read as 0; " 12ms" reads as 0.012 s; "a||b" and "|A|" keep one
// page; an empty text still gives one empty page.
TEST(DialogPages, TheTextSplitsIntoPagesAndDurations)
{
    struct Case
    {
        const char* text;
        std::vector<DialogPage> pages;
    };
    const Case cases[] = {
        {"Hello|3000|Bye", {{L"Hello", 3.0}, {L"Bye", 0.0}}},
        {"a||b", {{L"a", 0.0}}},
        {"", {{L"", 0.0}}},
        {"A|x|B", {{L"A", 0.0}, {L"B", 0.0}}},
        {"A|-5|B", {{L"A", 0.0}, {L"B", 0.0}}},
        {"T| 12ms", {{L"T", 0.012}}},
        {"A|2000|B|1000", {{L"A", 2.0}, {L"B", 1.0}}},
        {"|A|", {{L"A", 0.0}}},
    };
    for (const Case& c : cases)
    {
        // The deque is copied into a vector so that it compares with the case's pages, and the
        // failing text is streamed into the message.
        const std::deque<DialogPage> split = Open::splitPages(c.text);
        EXPECT_EQ(std::vector<DialogPage>(split.begin(), split.end()), c.pages) << c.text;
    }
}

// A listener that counts its calls and may forbid the script.
class CountingCallback : public DialogCloseCallback
{
public:
    // runScript defaults to true, so a plain listener lets the closing script run.
    explicit CountingCallback(bool runScript = true) : runScript(runScript) {}
    bool shouldRunScript() override { return runScript; }
    void onDialogClosed() override { ++closedCalls; }

    // Read through shouldRunScript; false stops the probe but not onDialogClosed.
    bool runScript;
    int closedCalls = 0;
};

// The square of a new game with the sample's dialogs, and a layout "plain" without "next".
class Dialogs : public LocationScreenTest
{
protected:
    // Swaps the last data folder for the dialog test data, which overrides the sample's dialog
    // files.
    Dialogs() { folders.back() = MW_TEST_DATA_DIR "/game/dialog"; }

    Fsm& playIn()
    {
        Fsm& machine = playIntoSquare();
        // Skips the probes made while entering the square, so they do not show up in later checks.
        newProbes();
        return machine;
    }

    // A dialog whose closing reports its tag and answer through "probe".
    static DialogEvents::OpenDialog request(const std::string& kind, const std::string& text,
                                           const std::string& tag = "closed", DialogCloseCallback* callback = nullptr)
    {
        // "/scripts/test" is the script name the driver records with the dialog.
        return DialogEvents::OpenDialog(kind, text, "", "", "probe('" + tag + "', dialogResult)", "/scripts/test",
                                        callback);
    }

    // Opens at once and lets one frame place the widgets.
    void open(const std::string& kind, const std::string& text, const std::string& tag = "closed")
    {
        game->machine().processEvent(request(kind, text, tag));
        // processEvent opens the dialog at once; the step places its widgets, so click and visible
        // can find them.
        game->step();
    }

    // Null when no dialog is open; the tests use this to see that a dialog closed.
    const Open* dialog() const { return game->state<Open>(); }

    // The probes since the last look, each as "tag answer".
    std::vector<std::string> closings()
    {
        std::vector<std::string> calls;
        const auto& all = game->probes();
        // seen persists between calls, so each closing is reported once. Only two-argument probes
        // count, so probe('x', dialogResult) reads as "x quit".
        for (; seen < all.size(); ++seen)
            if (all[seen].size() == 2)
                calls.push_back(all[seen][0] + " " + all[seen][1]);
        return calls;
    }

    // Expects an open dialog, since dialog() is dereferenced.
    void click(const char* widget) { game->clickOn(dialog()->getGui(), widget); }

    bool visible(const char* widget) const
    {
        const Gui::Widget* found =
            dialog()->getGui().getRootWidget().findWidget(Name<Gui::Widget>(widget).withInstance(-1), false);
        // A missing widget and a hidden one both count as not visible.
        return found && found->isVisible();
    }

private:
    // Index into game->probes() up to which closings has looked; it is kept apart from the base
    // class's own counter.
    std::size_t seen = 0;
};
}

TEST_F(Dialogs, TimedPagesTurnAndTheLastOneClosesWithoutAnAnswer)
{
    Fsm& machine = playIn();
    // With 0.25 s frames, page A's 2000 ms end after 2.0 s and B's 1000 ms after a further 1.0 s;
    // the extra 0.25 s lets the closing frame run.
    game->frameTime = 0.25;
    open("message", "A|2000|B|1000");
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(dialog()->getCurrentText(), L"A");
    // While a page remains, "next" shows and "ok" is hidden; on the last page they swap.
    EXPECT_TRUE(visible("button_next"));
    EXPECT_FALSE(visible("button_ok"));
    game->stepSeconds(2.0);
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(dialog()->getCurrentText(), L"B");
    EXPECT_FALSE(visible("button_next"));
    EXPECT_TRUE(visible("button_ok"));
    const auto* prompt = dynamic_cast<const Gui::Label*>(
        dialog()->getGui().getRootWidget().findWidget(Name<Gui::Widget>("prompt").withInstance(-1), false));
    ASSERT_NE(prompt, nullptr);
    game->stepSeconds(1.25);
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_NE(game->state<FsmStates::DialogStates::Closed>(), nullptr);
    // A dialog that closes when its time runs out answers "quit".
    EXPECT_EQ(closings(), std::vector<std::string>{"closed quit"});
    ASSERT_EQ(game->dialogs().size(), 1u);
    const GameDriver::DialogRecord& record = game->dialogs()[0];
    EXPECT_EQ(record.kind, "message");
    EXPECT_EQ(record.pages, (std::vector<std::pair<std::wstring, double>>{{L"A", 2.0}, {L"B", 1.0}}));
    EXPECT_TRUE(record.closed);
    EXPECT_EQ(record.result, "quit");
    EXPECT_EQ(record.scriptName, "/scripts/test");
    (void)machine;
}

TEST_F(Dialogs, AClickAnywhereCountsOnlyAfterTheMinimumTime)
{
    playIn();
    game->frameTime = 0.25;
    open("message", "A|0|B");
    // The 1.5 s minimum makes the first click, at 0.25 s, do nothing.
    EXPECT_DOUBLE_EQ(dialog()->getMinCloseSeconds(), 1.5);
    game->click(40, 40);
    game->step();
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(dialog()->getCurrentText(), L"A");
    game->stepSeconds(1.5);
    game->click(40, 40);
    // Once the minimum has passed, a click turns the page at once, with no frame needed; a click
    // on the last page closes the dialog with "ok".
    EXPECT_EQ(dialog()->getCurrentText(), L"B") << "the next page while pages remain";
    game->click(40, 40);
    game->step();
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(closings(), std::vector<std::string>{"closed ok"});
}

TEST_F(Dialogs, ButtonsTurnPagesAndAnswerOnTheLastPage)
{
    playIn();
    open("confirmation", "Q1|0|Q2");
    // "yes" on a page that is not the last only turns the page; the answer comes from the last
    // page.
    click("button_yes");
    game->step();
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(dialog()->getCurrentText(), L"Q2");
    click("button_yes");
    game->step();
    EXPECT_EQ(dialog(), nullptr);
    open("confirmation", "Q", "second");
    click("button_no");
    game->step();
    EXPECT_EQ(closings(), (std::vector<std::string>{"closed yes", "second no"}));
}

TEST_F(Dialogs, EnterPressesTheHiddenNextOnTheLastPageElseOk)
{
    playIn();
    open("message", "only");
    EXPECT_FALSE(visible("button_next"));
    // Key 13 is Enter. On a single-page message it presses the hidden "next", which closes the
    // dialog with "quit".
    game->press(13);
    game->step();
    EXPECT_EQ(dialog(), nullptr);
    open("plain", "P1|0|P2", "plain");
    EXPECT_TRUE(visible("button_ok")) << "no next button: ok shows on every page";
    // In "plain", Enter presses "ok": it turns P1 and then closes P2 with "ok".
    game->press(13);
    game->step();
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(dialog()->getCurrentText(), L"P2");
    game->press(13);
    game->step();
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(closings(), (std::vector<std::string>{"closed quit", "plain ok"}));
}

TEST_F(Dialogs, RequestsThatArriveTogetherOpenOneAfterAnother)
{
    Fsm& machine = playIn();
    // Three requests arrive before any frame: the first opens, and each CloseDialog opens the next
    // in order. A close answers "quit".
    machine.processEvent(request("message", "1", "first"));
    machine.processEvent(request("message", "2", "second"));
    machine.processEvent(request("message", "3", "third"));
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(dialog()->getCurrentText(), L"1");
    for (const wchar_t* next : {L"2", L"3"})
    {
        machine.processEvent(DialogEvents::CloseDialog());
        ASSERT_NE(dialog(), nullptr);
        EXPECT_EQ(dialog()->getCurrentText(), next);
    }
    machine.processEvent(DialogEvents::CloseDialog());
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(closings(), (std::vector<std::string>{"first quit", "second quit", "third quit"}));
    ASSERT_EQ(game->dialogs().size(), 3u);
    EXPECT_EQ(game->dialogs()[2].pages[0].first, L"3");
}

TEST_F(Dialogs, DisabledDialogsHoldRequestsUntilEnabled)
{
    Fsm& machine = playIn();
    machine.processEvent(DialogEvents::DisableDialogs());
    ASSERT_NE(game->state<FsmStates::DialogStates::Disabled>(), nullptr);
    // While dialogs are disabled, a request waits and opens on EnableDialogs.
    machine.processEvent(request("message", "held"));
    EXPECT_EQ(dialog(), nullptr);
    machine.processEvent(DialogEvents::EnableDialogs());
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(dialog()->getCurrentText(), L"held");
    machine.processEvent(DialogEvents::CloseDialog());

    machine.processEvent(DialogEvents::DisableDialogs());
    // GotoCarriage is held too, and it runs only after enabling; the carriage's own close event
    // brings the dialog region back to Closed.
    machine.processEvent(FsmEvents::GotoCarriage());
    EXPECT_EQ(game->state<FsmStates::Carriage>(), nullptr);
    machine.processEvent(DialogEvents::EnableDialogs());
    EXPECT_NE(game->state<FsmStates::Carriage>(), nullptr);
    machine.processEvent(FsmStates::Carriage::EventClose());
    EXPECT_NE(game->state<FsmStates::DialogStates::Closed>(), nullptr);
}

TEST_F(Dialogs, WhatCannotApplyIsLost)
{
    Fsm& machine = playIn();
    // The closed region holds nothing of its own: a close it hears leaves it closed, and no closing runs.
    machine.processEvent(DialogEvents::CloseDialog());
    EXPECT_NE(game->state<FsmStates::DialogStates::Closed>(), nullptr);
    EXPECT_TRUE(closings().empty());

    // With a dialog open, both DisableDialogs and GotoCarriage are dropped rather than held: after
    // the close nothing is disabled and no carriage opens.
    machine.processEvent(request("message", "open"));
    machine.processEvent(DialogEvents::DisableDialogs());
    machine.processEvent(FsmEvents::GotoCarriage());
    machine.processEvent(DialogEvents::CloseDialog());
    EXPECT_NE(game->state<FsmStates::DialogStates::Closed>(), nullptr) << "not disabled";
    EXPECT_EQ(game->state<FsmStates::Carriage>(), nullptr);
}

TEST_F(Dialogs, TheCloseListenerMayStopTheScriptAndADestroyedOneIsNeverCalled)
{
    Fsm& machine = playIn();
    CountingCallback forbids(false);
    // A listener that forbids the script still hears the close once, but no probe runs.
    machine.processEvent(request("message", "a", "first", &forbids));
    machine.processEvent(DialogEvents::CloseDialog());
    EXPECT_TRUE(closings().empty());
    EXPECT_EQ(forbids.closedCalls, 1);

    std::unique_ptr<CountingCallback> gone(new CountingCallback(false));
    machine.processEvent(request("message", "b", "second", gone.get()));
    // Two queued dialogs share one listener, which is destroyed before either closes; both scripts
    // still run and no listener is called.
    machine.processEvent(request("message", "c", "third", gone.get()));
    gone.reset();
    // A listener made now may take the address of the destroyed one.
    CountingCallback newcomer(false);
    machine.processEvent(DialogEvents::CloseDialog());
    machine.processEvent(DialogEvents::CloseDialog());
    EXPECT_EQ(closings(), (std::vector<std::string>{"second quit", "third quit"}));
    EXPECT_EQ(newcomer.closedCalls, 0);
}

TEST_F(Dialogs, ATalkingFaceTakesTheBubblesAwayAndOtherKindsLeaveThem)
{
    Fsm& machine = playIn();
    // Clears earlier pending events so that only those the request defers are counted.
    machine.flushDeferredEvents();
    machine.processEvent(request("message", "m"));
    EXPECT_TRUE(machine.pendingDeferredEvents<ScenarioEvents::RemoveTextMessage>().empty());
    EXPECT_TRUE(machine.pendingDeferredEvents<ScenarioEvents::RemoveHint>().empty());
    machine.processEvent(DialogEvents::CloseDialog());
    machine.flushDeferredEvents();
    // Only the "talking_face" kind defers one RemoveTextMessage and one RemoveHint, each with a
    // false flag.
    machine.processEvent(request("talking_face", "t"));
    const auto messages = machine.pendingDeferredEvents<ScenarioEvents::RemoveTextMessage>();
    const auto hints = machine.pendingDeferredEvents<ScenarioEvents::RemoveHint>();
    ASSERT_EQ(messages.size(), 1u);
    ASSERT_EQ(hints.size(), 1u);
    EXPECT_FALSE(messages[0].flag);
    EXPECT_FALSE(hints[0].flag);
}

TEST_F(Dialogs, TheVoiceStartsOnceTheDialogWasDrawnAndItsEndCanClose)
{
    Fsm& machine = playIn();
    game->frameTime = 0.1;
    // The fourth argument names the voice stream, which stays 0 until the voice plays.
    machine.processEvent(DialogEvents::OpenDialog("talking_face", "speaks", "", "sound/sfx/sfx_hint", "", "", nullptr, true));
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(dialog()->getSoundStream(), 0u);
    auto voiceStarts = [&] {
        int count = 0;
        for (const GameDriver::StreamRecord& record : game->streams())
            count += record.what == "play" && record.name == "sound/sfx/sfx_hint" && record.group == "effects";
        return count;
    };
    game->step();
    // The first step draws the dialog; the voice starts only on the step after that, in the
    // "effects" group.
    EXPECT_TRUE(dialog()->wasDrawn());
    EXPECT_EQ(voiceStarts(), 0) << "not before the first update after the first draw";
    game->step();
    EXPECT_EQ(voiceStarts(), 1);
    // The voice may have ended by itself meanwhile: it plays in real time.
    game->endStream("sound/sfx/sfx_hint");
    game->step();
    EXPECT_EQ(dialog(), nullptr) << "closed when the voice ended";
    EXPECT_EQ(voiceStarts(), 1);
}

TEST_F(Dialogs, HoveringAButtonPlaysItsSoundButTheVeilDoesNot)
{
    playIn();
    open("message", "hover");
    // 40,40 lies on the veil; the move onto "ok" accounts for the only sound that follows.
    game->moveMouse(40, 40);
    const std::size_t before = game->sounds().size();
    game->moveOnto(dialog()->getGui(), "button_ok");
    game->moveMouse(40, 40);
    const std::vector<std::string> after(game->sounds().begin() + static_cast<std::ptrdiff_t>(before), game->sounds().end());
    EXPECT_EQ(after, std::vector<std::string>{"sound/sfx/sfx_menu_switches"});
}

TEST_F(Dialogs, AnOpenDialogTakesAllInputAndTheCursor)
{
    Fsm& machine = playIn();
    open("message", "modal");
    // overlayOpen tells the cursor logic that a modal overlay covers the screen.
    EXPECT_TRUE(currentCursorRequest().overlayOpen);
    // The note of the square lies under the veil.
    game->click(688, 366);
    game->rightClick(688, 366);
    game->press('A');
    game->step();
    // The clicks, right click and key under the veil do not reach the square, and the cursor stays
    // idle.
    EXPECT_TRUE(currentCursorRequest().cursor.matches(Name<Gamecore::Cursor>("idle")));
    machine.processEvent(DialogEvents::CloseDialog());
    EXPECT_FALSE(currentCursorRequest().overlayOpen);
    game->step();
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(game->dialogs().size(), 1u) << "the note under the veil opened no dialog of its own";
}

TEST_F(Dialogs, LeavingTheGameplayClosesTheDialogAndRunsItsScript)
{
    Fsm& machine = playIn();
    open("message", "travel");
    // Leaving for another location closes the dialog and runs its script with "quit".
    machine.processEvent(FsmEvents::GotoLocation(key("manor"), key("hall")));
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(closings(), std::vector<std::string>{"closed quit"});
}

TEST_F(Dialogs, TheMessageIsDrawnOverTheLocation)
{
    playIn();
    open("message", "READ");
    game->step();
    const ReadbackFrame frame = game->frame();
    ASSERT_EQ(frame.width, 1024u);
    // The "ok" plate, inside its rim and clear of its text.
    const std::uint32_t plate = DrawRig::rgb(frame.at(450, 478));
    EXPECT_NEAR(static_cast<int>(plate >> 16), 0x7a, 12);
    EXPECT_NEAR(static_cast<int>((plate >> 8) & 0xFF), 0x5a, 12);
    EXPECT_NEAR(static_cast<int>(plate & 0xFF), 0x2c, 12);
    // The prompt's light letters on the dark panel, on the prompt's lines only.
    auto lightPixels = [&frame](unsigned left, unsigned top, unsigned right, unsigned bottom) {
        int count = 0;
        for (unsigned y = top; y < bottom; ++y)
            for (unsigned x = left; x < right; ++x)
            {
                const std::uint32_t c = DrawRig::rgb(frame.at(x, y));
                // A light pixel has red and green above 200 and blue above 170. The prompt's band
                // must have more than 20 of them, and the band below must have none.
                count += (c >> 16) > 200 && ((c >> 8) & 0xFF) > 200 && (c & 0xFF) > 170;
            }
        return count;
    };
    EXPECT_GT(lightPixels(262, 280, 762, 330), 20);
    EXPECT_EQ(lightPixels(262, 340, 762, 440), 0);
}

TEST_F(Dialogs, ScriptsOpenMessagesAndQuestionsWhoseScriptHearsTheAnswer)
{
    Fsm& machine = playIn();
    // %square_note% comes out as the string table's text. The script name is the one
    // runScriptString was given.
    runScriptString("showConfirmationDialog('%square_note%', \"probe('answer', dialogResult)\")", "/locations/hall/bell");
    game->step(2);
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(dialog()->getKind(), "confirmation");
    EXPECT_EQ(dialog()->getScriptName(), "/locations/hall/bell");
    EXPECT_EQ(dialog()->getCurrentText(), L"Fresh herbs at the apothecary. Ask for the old recipe book.");
    click("button_yes");
    game->step();
    EXPECT_EQ(closings(), std::vector<std::string>{"answer yes"});

    // No text: nothing opens. A script that is no string: the dialog opens without one.
    runScriptString("showMessageDialog() showMessageDialog('m', 12)", "/scripts/test");
    game->step();
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(dialog()->getKind(), "message");
    EXPECT_EQ(dialog()->getScript(), "");
    machine.processEvent(DialogEvents::CloseDialog());
    EXPECT_EQ(game->dialogs().size(), 2u);
}
