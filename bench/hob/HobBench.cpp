// Builds the sample's hidden-object round "hobs/square/scene.xml" "round1" from the sample tree again
// and again, as opening the scene in the game does, and prints how long the first build took (every
// picture still to be decoded and uploaded) and the mean of the builds after it (pictures cached):
// the wait a player has when a scene opens.
//
//   bench_hob [builds]
//
// Without an argument it builds the round 50 times. Needs a display (or xvfb-run) for the device.

#include "engine/render/RenderDeviceError.h"
#include "engine/render/RenderSystemDX.h"
#include "tests/support/UndrawnWindow.h"
#include "engine/render/TextureMan.h"
#include "engine/render/TextureMaskMan.h"
#include "game/data/Hob.h"

#include <physfs.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace
{
// One build in milliseconds; the round is deleted with its scene before the clock stops, as
// leaving and reopening a finished round would.
double buildOnce(RenderWnd& window, unsigned seed)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    {
        boost::intrusive_ptr<Gamecore::Hob> hob = Gamecore::Hob::load(seed, "hobs/square/scene.xml", "round1", window);
        if (hob->groups[0].isEmpty())
        {
            std::fprintf(stderr, "the round did not read: is %s/resources complete?\n", MW_SAMPLE_DIR);
            std::exit(1);
        }
    }
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}
}

int main(int argc, char** argv)
{
    const long builds = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 50;
    if (builds < 2)
    {
        std::fprintf(stderr, "usage: bench_hob [builds >= 2]\n");
        return 2;
    }
    if (!PHYSFS_init(argv[0]) || !PHYSFS_mount(MW_SAMPLE_DIR "/resources", nullptr, 0))
    {
        std::fprintf(stderr, "cannot mount %s/resources\n", MW_SAMPLE_DIR);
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
    // As the game does: every decoded picture gets its hit mask, which is part of the cost.
    textureMan->imageLoadListeners.connect(&TextureMaskMan::instance());

    boost::intrusive_ptr<UndrawnWindow> window(new UndrawnWindow);
    const double first = buildOnce(*window, 1);
    double rest = 0.0;
    for (long i = 1; i < builds; ++i)
        rest += buildOnce(*window, static_cast<unsigned>(i + 1));
    std::printf("first build (cold texture cache): %9.3f ms\n", first);
    std::printf("mean of the %ld builds after it:  %9.3f ms\n", builds - 1, rest / static_cast<double>(builds - 1));

    TextureMaskMan::instance().disconnectAll();
    PHYSFS_deinit();
    return 0;
}
