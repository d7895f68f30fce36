/*
 * Tests that a HintBottle reads its price per hint and its recharge rate from the hint_bottle
 * element of the game definition when it is constructed. When the element or the file is missing,
 * or a number cannot be used, it falls back to a cost of 1 and a rate of 0.0083. Each case mounts
 * its files with DataFiles for the bottle's lifetime. Saving keeps only the charge; price and rate
 * come from whatever definition is present when loading.
 */
#include "game/data/HintBottle.h"

#include "engine/core/TiXmlExt.h"

#include "ProgressTestRig.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace
{
using Gamecore::HintBottle;

// Puts the content under the definition file's name so that the bottle finds it.
FileList gameFile(const std::string& content)
{
    return {{"mirewick.game", content}};
}
} // namespace

TEST(HintBottleTest, PriceAndSpeedComeFromTheGameDefinition)
{
    struct Case
    {
        const char* file;
        float cost;
        float rate;
    };
    // Cost is 1 / numHints and rate is 1 / fullRechargeSeconds: numHints 4 gives 0.25, and 120
    // seconds gives 1 / 120. The root element's name does not matter.
    const Case cases[] = {
        {"<game><hint_bottle numHints=\"4\" fullRechargeSeconds=\"120\"/></game>", 0.25f, 1.0f / 120.0f},
        {"<other><hint_bottle numHints=\"1\" fullRechargeSeconds=\"60\"/></other>", 1.0f, 1.0f / 60.0f},
        // No hint at all per bottle: a hint costs more than a full bottle.
        {"<game><hint_bottle numHints=\"0\" fullRechargeSeconds=\"120\"/></game>", 2.0f, 1.0f / 120.0f},
        // A refill "at once" would divide by zero: the usual speed stays.
        {"<game><hint_bottle numHints=\"4\" fullRechargeSeconds=\"0\"/></game>", 0.25f, 0.0083f},
        {"<game><zones/></game>", 1.0f, 0.0083f},
        {"<game><hint_bottle", 1.0f, 0.0083f},
        {"", 1.0f, 0.0083f},
    };
    for (const Case& c : cases)
    {
        DataFiles files(gameFile(c.file));
        HintBottle bottle;
        EXPECT_FLOAT_EQ(c.cost, bottle.costPerHint) << c.file;
        EXPECT_FLOAT_EQ(c.rate, bottle.rechargeRate) << c.file;
        EXPECT_EQ(1.0f, bottle.charge) << c.file;
    }
    // Without the definition file the defaults are used.
    DataFiles noFile(FileList{{"other.xml", "<o/>"}});
    EXPECT_EQ(1.0f, HintBottle().costPerHint);
    EXPECT_EQ(0.0083f, HintBottle().rechargeRate);
}

TEST(HintBottleTest, AMissingOrNegativeNumberStopsTheReading)
{
    struct Case
    {
        const char* file;
        bool conversion;
    };
    // A value that is present but negative or non-numeric throws ConversionException; a missing
    // attribute throws AttributeException.
    const Case cases[] = {
        {"<game><hint_bottle numHints=\"-1\" fullRechargeSeconds=\"120\"/></game>", true},
        {"<game><hint_bottle numHints=\"4\" fullRechargeSeconds=\"-120\"/></game>", true},
        {"<game><hint_bottle numHints=\"four\" fullRechargeSeconds=\"120\"/></game>", true},
        {"<game><hint_bottle fullRechargeSeconds=\"120\"/></game>", false},
        {"<game><hint_bottle numHints=\"4\"/></game>", false},
    };
    for (const Case& c : cases)
    {
        DataFiles files(gameFile(c.file));
        if (c.conversion)
            EXPECT_THROW(HintBottle(), TiXmlExt::ConversionException) << c.file;
        else
            EXPECT_THROW(HintBottle(), TiXmlExt::AttributeException) << c.file;
    }
}

TEST(HintBottleTest, OnlyTheChargeIsSaved)
{
    std::string saved;
    {
        DataFiles files(gameFile("<game><hint_bottle numHints=\"4\" fullRechargeSeconds=\"120\"/></game>"));
        HintBottle bottle;
        // Two hints at 0.25 each leave 1 - 0.5 = 0.5.
        bottle.charge -= 2 * bottle.costPerHint;
        saved = savedXml(bottle);
    }
    EXPECT_EQ(nested("<float value=\"0.5\" />"), saved);

    // The bottle is loaded under a definition with different numbers, so only the charge comes
    // from the save.
    DataFiles files(gameFile("<game><hint_bottle numHints=\"2\" fullRechargeSeconds=\"30\"/></game>"));
    HintBottle loaded;
    loadXml(loaded, saved);
    EXPECT_EQ(0.5f, loaded.charge);
    EXPECT_EQ(0.5f, loaded.costPerHint) << "the price of the current file";
    EXPECT_FLOAT_EQ(1.0f / 30.0f, loaded.rechargeRate);
    EXPECT_EQ(saved, savedXml(loaded));
}
