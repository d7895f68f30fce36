#pragma once

#include <IL/il.h>
#include <IL/ilu.h>

#include <gtest/gtest.h>

// Starts the image library as the render system does, with decoded images top row first.
class DevilFixture : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        ilInit();
        iluInit();
        ilEnable(IL_ORIGIN_SET);
        ilOriginFunc(IL_ORIGIN_UPPER_LEFT);
    }
};
