#include "PianoRig.h"

#include "game/fsm/FsmEvents.h"

#include "support/NamedCase.h"

#include <gtest/gtest.h>

namespace
{
struct KeyCase : NamedCase
{
    // The player's repeat rather than the piano's demonstration.
    bool repeating;
    // The HUD's skip rather than the cheat.
    bool throughHud;
};

class PianoSkipTest : public PianoTest, public testing::WithParamInterface<KeyCase>
{
};

// A key sounds, lit, when the puzzle is skipped: the rebuilt piano shows every key dark, as the opened
// piano shows when entered again, though the key's sound has not ended.
TEST_P(PianoSkipTest, AKeyLitWhenTheSkipComesGoesDark)
{
    const KeyCase& keyCase = GetParam();
    Fsm& machine = playIntoHall();
    ASSERT_TRUE(enterPiano());
    clickKey(0);
    game->step();
    ASSERT_TRUE(inner<Demo>());
    if (keyCase.repeating)
    {
        hearDemo({3, 7});
        ASSERT_TRUE(inner<ReproduceIdle>());
        clickKey(3);
        game->step();
        ASSERT_TRUE(inner<ReproducedKey>());
    }
    else
        ASSERT_TRUE(inner<DemoKey>());
    ASSERT_EQ(std::vector<std::uint32_t>{3}, litKeys());
    const ReadbackFrame lit = game->frameWithPointerAside();

    if (keyCase.throughHud)
        ASSERT_TRUE(game->skipThroughHud());
    else
    {
        machine.processEvent(FsmEvents::CheatSkipCurrentActivity());
        game->step(3);
    }
    EXPECT_EQ(std::vector<std::string>{sound(3)}, game->heldSounds()) << "still sounding";
    ASSERT_TRUE(inner<Idle>()) << "rebuilt";
    EXPECT_TRUE(record().solved);
    EXPECT_TRUE(litKeys().empty());
    // The lid's fade over.
    game->stepSeconds(1.5);
    const ReadbackFrame skipped = game->frameWithPointerAside();

    leave();
    // Only the reward makes the cheat's open piano a win.
    EXPECT_EQ(keyCase.throughHud ? "skip" : "user_request", game->lastPuzzleExit());
    ASSERT_TRUE(enterPiano());
    game->stepSeconds(1.5);
    EXPECT_TRUE(litKeys().empty());
    const ReadbackFrame entered = game->frameWithPointerAside();
    const SceneObject2d& key = *object(keyName(3));
    EXPECT_GT(GameDriver::differencesOver(key, lit, entered), 0u);
    EXPECT_EQ(0u, GameDriver::differencesOver(key, skipped, entered));
}

INSTANTIATE_TEST_SUITE_P(Keys, PianoSkipTest,
                         testing::Values(KeyCase{{"HudSkipDuringTheDemonstration"}, false, true},
                                         KeyCase{{"CheatDuringTheRepeat"}, true, false}),
                         testing::PrintToStringParamName());
}
