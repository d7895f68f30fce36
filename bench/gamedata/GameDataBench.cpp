// Builds the sample game's data as a new game does (definition, zones, inventory, books, hints, the
// hidden-object registry and the minigame records), then saves its progress into a player store and
// continues it from there, again and again, and prints the mean time of each: the wait a player has on
// the loading screen.
//
//   bench_gamedata [rounds]
//
// Without an argument it runs 20 rounds. Needs a display (or xvfb-run) for the device.

#include "engine/core/ProfileStore.h"
#include "engine/core/TiXmlExt.h"
#include "engine/render/RenderDeviceError.h"
#include "engine/render/RenderSystemDX.h"
#include "tests/support/UndrawnWindow.h"
#include "game/data/GameData.h"
#include "game/scripting/LuaFsmMan.h"
#include "bench/support/Stopwatch.h"

#include <boost/filesystem.hpp>
#include <physfs.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    const long rounds = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 20;
    if (rounds < 1)
    {
        std::fprintf(stderr, "usage: bench_gamedata [rounds >= 1]\n");
        return 2;
    }
    if (!PHYSFS_init(argv[0]) || !PHYSFS_mount(MW_SAMPLE_DIR "/resources", nullptr, 0) ||
        !PHYSFS_mount(MW_SAMPLE_DIR "/localization", nullptr, 0))
    {
        std::fprintf(stderr, "cannot mount %s\n", MW_SAMPLE_DIR);
        return 1;
    }
    try
    {
        RenderSystemDX::instance();
    }
    catch (const RenderDeviceError& error)
    {
        std::fprintf(stderr, "no graphics device: %s\n", error.what());
        return 1;
    }
    LuaFsmMan scripts;
    luaFsmMan = &scripts;
    boost::intrusive_ptr<UndrawnWindow> window(new UndrawnWindow);
    const boost::filesystem::path folder = boost::filesystem::temp_directory_path() / boost::filesystem::unique_path();
    boost::filesystem::create_directories(folder);
    int status = 0;
    {
        ProfileStore store(folder / "profiles.dat");
        store.selectProfile(static_cast<unsigned>(store.addProfile("bench")));

        double build = 0.0;
        double save = 0.0;
        double load = 0.0;
        for (long i = 0; i < rounds && status == 0; ++i)
        {
            try
            {
                Clock::time_point start = Clock::now();
                GameData::rebuild(*window);
                build += millisecondsSince(start);
                gameData->chapter = static_cast<unsigned>(i + 1);

                start = Clock::now();
                gameData->saveProgress(store);
                save += millisecondsSince(start);

                GameData::rebuild(*window);
                start = Clock::now();
                gameData->loadProgress(store);
                load += millisecondsSince(start);
                if (gameData->chapter != static_cast<unsigned>(i + 1))
                {
                    std::fprintf(stderr, "the progress did not load back\n");
                    status = 1;
                }
            }
            catch (const TiXmlExt::Exception&)
            {
                std::fprintf(stderr, "the sample game did not build: is %s/resources complete?\n", MW_SAMPLE_DIR);
                status = 1;
            }
        }
        if (status == 0)
        {
            const double n = static_cast<double>(rounds);
            std::printf("build the sample game (mean of %ld): %9.3f ms\n", rounds, build / n);
            std::printf("save its progress (mean, with the store file):  %9.3f ms\n", save / n);
            std::printf("load its progress (mean, onto a fresh build):   %9.3f ms\n", load / n);
        }
        delete gameData;
    }
    luaFsmMan = nullptr;
    boost::system::error_code ignored;
    boost::filesystem::remove_all(folder, ignored);
    PHYSFS_deinit();
    return status;
}
