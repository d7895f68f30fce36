/*
 * Sets up and tears down tests that need real windows: SetUp makes the process's window system and
 * skips the test when it cannot, but fails it when CI is exactly "true"; TearDown pins the GL
 * driver libraries.
 */
#include "DisplayTest.h"

#include "GlDriverPin.h"

#include "platform/window/WindowError.h"
#include "platform/window/WindowSystem.h"

#include <cstdlib>
#include <cstring>

void DisplayTest::SetUp()
{
    try
    {
        Platform::WindowSystem::instance();
    }
    catch (const Platform::WindowError& error)
    {
        const char* ci = std::getenv("CI");
        if (ci && std::strcmp(ci, "true") == 0)
            FAIL() << "windows are needed and cannot be made: " << error.what();
        GTEST_SKIP() << "no display: " << error.what();
    }
}

void DisplayTest::TearDown()
{
    pinGlDriverLibraries();
}
