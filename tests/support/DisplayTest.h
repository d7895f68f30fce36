#pragma once

#include <gtest/gtest.h>

// Base fixture of tests that need real windows (they run under a virtual X server). Without a display
// such a test is skipped on a developer machine and fails when CI=true, so CI never passes silently.
class DisplayTest : public ::testing::Test
{
protected:
    void SetUp() override;
    // Keeps the GL driver loaded past the last window, so the leak checker can still name its leftovers.
    void TearDown() override;
};
