#include "rig/FuzzTarget.h"

#include <gtest/gtest.h>

#include <boost/filesystem.hpp>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = boost::filesystem;

namespace
{
const fs::path foundFolder = fs::path(MW_TEST_DATA_DIR) / "fuzz-found";
}

// Every input that ever made a reader crash, hang or run out of memory, kept in a folder named after its
// fuzz target, goes through that target again: the sanitizers fail the test if the fault is back.
TEST(FuzzFound, EveryInputOnceFoundPassesItsReaderAgain)
{
    ASSERT_TRUE(fs::is_directory(foundFolder));
    unsigned replayed = 0;
    for (const fs::directory_entry& folder : fs::directory_iterator(foundFolder))
    {
        const std::string target = folder.path().filename().string();
        const auto found = fuzzTargets().find(target);
        ASSERT_NE(found, fuzzTargets().end()) << "no fuzz target for the folder " << folder.path();
        for (const fs::directory_entry& file : fs::directory_iterator(folder.path()))
        {
            SCOPED_TRACE(file.path().string());
            std::ifstream in(file.path().string(), std::ios::binary);
            const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            found->second(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
            ++replayed;
        }
    }
    EXPECT_GT(replayed, 0u);
}

// Every target's reader also takes an empty input.
TEST(FuzzFound, EveryTargetTakesAnEmptyInput)
{
    EXPECT_GE(fuzzTargets().size(), 20u);
    for (const auto& target : fuzzTargets())
    {
        SCOPED_TRACE(target.first);
        target.second(nullptr, 0);
    }
}
