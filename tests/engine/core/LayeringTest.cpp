/*
 * Scans every .h and .cpp file under engine, game and app in the source tree, two levels above the
 * test data directory, for include lines that name a platform header. Each such line is listed
 * unless the file's stem ends in AL, DX or Win32. The test passes only if the list stays empty.
 */
#include <boost/filesystem.hpp>
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace fs = boost::filesystem;

// Headers of the platform (sound, graphics, window system) appear only under platform/ and in the files of
// classes bound to one of them by name.
TEST(Layering, PlatformHeadersOnlyInClassesNamedForThem)
{
    const fs::path root = fs::path(MW_TEST_DATA_DIR).parent_path().parent_path();
    const std::vector<std::string> platformHeaders = {"<AL/", "<GL/", "<EGL/", "<SDL", "<X11/", "<windows.h>", "<d3d"};
    const std::vector<std::string> boundSuffixes = {"AL", "DX", "Win32"};
    std::vector<std::string> misplaced;
    std::size_t files = 0;
    for (const char* layer : {"engine", "game", "app"})
    {
        for (fs::recursive_directory_iterator entry(root / layer), end; entry != end; ++entry)
        {
            const fs::path& path = entry->path();
            if (path.extension() != ".h" && path.extension() != ".cpp")
                continue;
            ++files;
            const std::string stem = path.stem().string();
            bool bound = false;
            for (const std::string& suffix : boundSuffixes)
                bound = bound || (stem.size() > suffix.size() && stem.compare(stem.size() - suffix.size(), suffix.size(), suffix) == 0);
            std::ifstream in(path.string());
            for (std::string line; std::getline(in, line);)
            {
                // Only lines that start with #include in the first column are checked. A match
                // anywhere in the line, such as <SDL within <SDL2/, counts.
                if (line.compare(0, 8, "#include") != 0)
                    continue;
                for (const std::string& header : platformHeaders)
                    if (line.find(header) != std::string::npos && !bound)
                        misplaced.push_back(fs::relative(path, root).string() + ": " + line);
            }
        }
    }
    // More than 100 files shows that the walk found the sources at all. An empty walk would pass
    // the main check with nothing scanned.
    EXPECT_GT(files, 100u);
    EXPECT_EQ(misplaced, std::vector<std::string>{});
}
