#include "game/fsm/Fsm.h"

#include "engine/core/QuitRequested.h"
#include "game/fsm/FsmEvents.h"
#include "game/fsm/states/MainIdle.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>

namespace
{
// Points the per-user data folder at a fresh temporary folder for one test.
class FsmObject : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (const char* old = std::getenv("XDG_DATA_HOME"))
            previousDataHome = old;
        ::setenv("XDG_DATA_HOME", userData.path().c_str(), 1);
        quitRequested() = false;
    }
    void TearDown() override
    {
        ::setenv("XDG_DATA_HOME", previousDataHome.c_str(), 1);
        quitRequested() = false;
    }

    std::string storePath(const char* name) const { return userData.path() + "/Mirewick Derezud/" + name; }
    std::string readStore(const char* name) const
    {
        std::ifstream in(storePath(name));
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    TempDir userData;
    std::string previousDataHome;
};
}

TEST_F(FsmObject, EmptySettingsStoreGetsTheDefaultProfile)
{
    {
        Fsm machine;
        ASSERT_EQ(machine.settings.profileCount(), 1u);
        EXPECT_EQ(machine.settings.profileName(machine.settings.currentProfileIndex()), "default");
        EXPECT_EQ(machine.profiles.profileCount(), 0u) << "players are not made up";
    }
    EXPECT_NE(readStore("settings.dat").find("<profile name=\"default\""), std::string::npos)
        << "written back when the machine goes";
}

TEST_F(FsmObject, SettingsStoreWithProfilesIsLeftAsItIs)
{
    userData.write("Mirewick Derezud/settings.dat",
                   "<profiles current=\"b\"><profile name=\"a\" /><profile name=\"b\" /></profiles>");
    Fsm machine;
    ASSERT_EQ(machine.settings.profileCount(), 2u);
    EXPECT_EQ(machine.settings.profileName(machine.settings.currentProfileIndex()), "b");
}

TEST_F(FsmObject, StartsInTheIdleStateAndQuitEndsTheLoop)
{
    Fsm machine;
    machine.start();
    EXPECT_NE(machine.state_cast<const FsmStates::MainIdle*>(), nullptr);
    machine.processEvent(FsmEvents::ShutdownStatemachine());
    EXPECT_FALSE(quitRequested());
    machine.processEvent(FsmEvents::Quit());
    EXPECT_TRUE(quitRequested());
}
