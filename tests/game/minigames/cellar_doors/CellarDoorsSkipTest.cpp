#include "CellarDoorsRig.h"

#include "game/fsm/FsmEvents.h"

#include "support/NamedCase.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
const char* const finishSound = "sound/sfx/mg/mg_finish";

struct JudgementCase : NamedCase
{
    // Seconds into the judgement of the wrong word when the skip comes: in the countdown before the word
    // is told, or in the highlights' fade after it.
    double after;
    // The HUD's skip; otherwise the cheat (the told word's message lies over the HUD's skip button).
    bool throughHud;
};

class CellarDoorsSkipTest : public CellarDoorsTest, public testing::WithParamInterface<JudgementCase>
{
};

// A wrong word is being judged, its syllables lit, when a skip comes: the solved door shows its word lit
// and the wrong word's other syllable dark, as it shows when entered again, and takes no more choices.
TEST_P(CellarDoorsSkipTest, ASkipDuringAWrongWordShowsTheWordAndTheDoorTakesNoMoreChoices)
{
    playIntoCellar();
    game->holdSound(WatchResults::salvationSound);
    ASSERT_TRUE(enterDoors());
    takeFromInventory("ash");
    clickAndStep(doorX, doorY);
    ASSERT_TRUE(runUntilIdle(120));
    // The reveal's message lies over the HUD's skip button.
    game->machine().removeTextMessage(false);
    game->stepSeconds(1.0);
    const ReadbackFrame dark = game->frameWithPointerAside();
    const auto changed = [this, &dark](const ReadbackFrame& frame) {
        return GameDriver::differencesOver(*object(syllableName(3) + "_hl"), frame, dark);
    };

    // "re-mi-fen", judged wrong.
    clickSyllable(1);
    clickSyllable(0);
    clickSyllable(3);
    game->stepSeconds(1.0);
    ASSERT_TRUE(inner<WatchResults>());
    game->stepSeconds(GetParam().after);
    ASSERT_TRUE(inner<WatchResults>());
    ASSERT_GT(highlightAlpha(3), 0.2f);
    ASSERT_GT(changed(game->frameWithPointerAside()), 0u) << "lit";

    if (GetParam().throughHud)
        ASSERT_TRUE(game->skipThroughHud());
    else
        game->machine().processEvent(FsmEvents::CheatSkipCurrentActivity());
    game->step(2);
    ASSERT_TRUE(inner<Idle>()) << "rebuilt";
    EXPECT_TRUE(record().solved);
    EXPECT_EQ(1, count(finishSound));
    EXPECT_FALSE(dialogsDisabled());
    // Long after the judgement would have ended.
    game->stepSeconds(3.0);
    EXPECT_EQ(0u, changed(game->frameWithPointerAside())) << "fen dark";
    expectSolvedDoorShowsItsWord();
    EXPECT_EQ(1, count(finishSound));
    EXPECT_EQ(GetParam().throughHud ? 1 : 0, *top()->exitReason) << "kept from the first finish";
    ASSERT_TRUE(leave());
    EXPECT_EQ(GetParam().throughHud ? "skip" : "win", game->lastPuzzleExit());
    ASSERT_TRUE(enterDoors());
    EXPECT_EQ(0u, changed(game->frameWithPointerAside())) << "entered again";
    expectSolvedDoorShowsItsWord();
}

INSTANTIATE_TEST_SUITE_P(Judgement, CellarDoorsSkipTest,
                         testing::Values(JudgementCase{{"HudSkipInTheCountdown"}, 0.0, true},
                                         JudgementCase{{"CheatInTheFade"}, 1.0, false}),
                         testing::PrintToStringParamName());
}

namespace
{
struct SkipMoment : NamedCase
{
    // The syllables clicked, in order, the last one the moment's own.
    std::vector<unsigned> clicked;
    // Seconds from the last click to the skip, within the last syllable's fade-in (1 s): before any
    // judgement (the judgement's own moments are the cases above).
    double after;
    // The HUD's skip; otherwise the cheat.
    bool throughHud;
};

class CellarDoorsSkipMomentTest : public CellarDoorsTest, public testing::WithParamInterface<SkipMoment>
{
};
}

// A skip at a moment a player skips: the skip's own frames show the word lit and still, and every other
// syllable dark, as the right word leaves the door, whatever was lighting up, waiting or fading; the
// finish ran once and is told. Entered again, the door shows the same.
TEST_P(CellarDoorsSkipMomentTest, TheSkipsOwnFramesShowTheWordLitAsTheRightWordLeavesIt)
{
    playIntoCellar();
    game->holdSound(WatchResults::salvationSound);
    ASSERT_TRUE(enterDoors());
    takeFromInventory("ash");
    clickAndStep(doorX, doorY);
    ASSERT_TRUE(runUntilIdle(120));
    // The reveal's message lies over the HUD's skip button.
    game->machine().removeTextMessage(false);
    game->stepSeconds(1.0);
    const ReadbackFrame dark = game->frameWithPointerAside();

    for (unsigned k : GetParam().clicked)
        clickSyllable(k);
    game->stepSeconds(GetParam().after);
    ASSERT_FALSE(record().solved);
    if (GetParam().throughHud)
        ASSERT_TRUE(game->skipThroughHud());
    else
        game->machine().processEvent(FsmEvents::CheatSkipCurrentActivity());
    game->step(2);
    ASSERT_TRUE(inner<Idle>()) << "rebuilt";
    EXPECT_TRUE(record().solved);
    EXPECT_EQ(1, count(finishSound));
    EXPECT_EQ(hint("solved"), lastMessage()) << "the finish is told";
    EXPECT_FALSE(dialogsDisabled());
    // The skip's own frames, long past any fade the choice had started: the word's highlights lit from
    // the first frame on and still, "fen" dark.
    const float lit[] = {1.0f, 1.0f, 1.0f, 0.0f};
    const ReadbackFrame first = game->frameWithPointerAside();
    const auto expectTheWord = [&](const ReadbackFrame& frame, const std::string& when) {
        for (unsigned k = 0; k < 4; ++k)
        {
            EXPECT_FLOAT_EQ(lit[k], highlightAlpha(k)) << k << when;
            EXPECT_EQ(0u, GameDriver::differencesOver(*object(syllableName(k) + "_hl"), frame, first))
                << k << when;
        }
        EXPECT_EQ(0u, GameDriver::differencesOver(*object(syllableName(3) + "_hl"), frame, dark)) << when;
        EXPECT_GT(GameDriver::differencesOver(*object(syllableName(2) + "_hl"), frame, dark), 0u) << when;
    };
    for (int second = 0; second < 4; ++second)
    {
        game->stepSeconds(1.0);
        expectTheWord(game->frameWithPointerAside(), " after " + std::to_string(second + 1) + " s");
    }
    EXPECT_FALSE(top()->busy);

    ASSERT_TRUE(leave());
    ASSERT_TRUE(enterDoors());
    expectTheWord(game->frameWithPointerAside(), " entered again");
    expectSolvedDoorShowsItsWord();
    EXPECT_EQ(1, count(finishSound));
}

INSTANTIATE_TEST_SUITE_P(
    Moments, CellarDoorsSkipMomentTest,
    testing::Values(SkipMoment{{"OneSyllableChosen"}, {0}, 0.3, true},
                    SkipMoment{{"WrongWordLightingUp"}, {1, 0, 3}, 0.3, true},
                    SkipMoment{{"WrongWordLightingUpLaterByTheCheat"}, {1, 0, 3}, 0.65, false},
                    SkipMoment{{"RightWordLightingUp"}, {0, 1, 2}, 0.3, true}),
    testing::PrintToStringParamName());
