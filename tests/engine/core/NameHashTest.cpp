/*
 * Pins nameHash and nameHashString to fixed values: both string forms agree, empty input hashes to
 * 0, and case matters.
 */
#include "engine/core/NameHash.h"

#include <gtest/gtest.h>

TEST(NameHash, IsTheByteSwappedCrc32)
{
    EXPECT_EQ(nameHash("abc", 3), 0xC2412435u);
    EXPECT_EQ(nameHash("", 0), 0u);
    EXPECT_EQ(nameHashString("123456789"), 0x2639F4CBu); // CRC-32 check value 0xCBF43926
    EXPECT_EQ(nameHashString(std::string("abc")), 0xC2412435u);
    EXPECT_NE(nameHashString("Abc"), nameHashString("abc"));
}
