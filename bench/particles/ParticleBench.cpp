// Steps a particle system read from a layout file at 60 steps per second and prints, ten times
// over the run, how many particles live and what a step and a particle cost on average.
//
//   bench_particles [layout file [steps]]
//
// Without arguments it runs bench/data/fountain.psysl for 1200 steps.

#include "engine/core/TiXmlExt.h"
#include "engine/particles/ParticleCompileContext.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/particles/ParticleLayout.h"

#include <tinyxml.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>

namespace
{
// Each failure prints the reason to stderr and returns null: an unreadable file, a layout that
// does not parse, or one whose block graph fails its check. Exceptions other than
// TiXmlExt::Exception are left to the caller.
std::unique_ptr<ParticleEmitter> loadEmitter(const std::string& path)
{
    TiXmlDocument document;
    if (!document.LoadFile(path.c_str()))
    {
        std::fprintf(stderr, "%s: %s\n", path.c_str(), document.ErrorDesc());
        return nullptr;
    }
    ParticleLayout layout;
    try
    {
        layout.read(document);
    }
    catch (const TiXmlExt::Exception&)
    {
        std::fprintf(stderr, "%s: not a valid particle layout\n", path.c_str());
        return nullptr;
    }
    if (!layout.check())
    {
        std::fprintf(stderr, "%s: the block graph is incomplete\n", path.c_str());
        return nullptr;
    }
    return compileParticleLayout(layout)->takeEmitter();
}
}

int main(int argc, char** argv)
{
    const std::string path = argc > 1 ? argv[1] : MW_BENCH_DATA_DIR "/fountain.psysl";
    const long steps = argc > 2 ? std::strtol(argv[2], nullptr, 10) : 1200;
    if (steps <= 0)
    {
        std::fprintf(stderr, "usage: bench_particles [layout file [steps > 0]]\n");
        return 2;
    }

    std::unique_ptr<ParticleEmitter> emitter;
    try
    {
        // Anything else thrown while loading is printed here; the emitter stays null, so the
        // program exits with 1.
        emitter = loadEmitter(path);
    }
    catch (const std::exception& e)
    {
        std::fprintf(stderr, "%s: %s\n", path.c_str(), e.what());
    }
    if (!emitter)
        return 1;

    using Clock = std::chrono::steady_clock;
    const double dt = 1.0 / 60.0;
    // Gives ten reports over the run, e.g. 1200 steps report every 120; fewer than ten steps
    // report after every step.
    const long reportEvery = steps >= 10 ? steps / 10 : 1;
    std::printf("%8s %8s %8s %12s %14s\n", "step", "live", "slots", "us/step", "ns/particle");

    Clock::duration spent{};
    unsigned long long particleSteps = 0;
    long stepsSinceReport = 0;
    for (long step = 1; step <= steps; ++step)
    {
        // Only the step itself is timed; reading the live count and printing stay outside the
        // measured span.
        const auto start = Clock::now();
        emitter->step(dt);
        spent += Clock::now() - start;
        // The live count after each step is summed, so the per-particle cost divides by
        // particle-steps rather than by particles.
        particleSteps += emitter->liveCount();
        ++stepsSinceReport;
        // The last step always reports, so a remainder is not lost: with 25 steps, reports come
        // every 2 steps and again at 25, for one step.
        if (step % reportEvery == 0 || step == steps)
        {
            const double ns = static_cast<double>(std::chrono::duration_cast<std::chrono::nanoseconds>(spent).count());
            std::printf("%8ld %8u %8zu %12.2f %14.1f\n", step, emitter->liveCount(), emitter->capacity(),
                        ns / 1000.0 / static_cast<double>(stepsSinceReport),
                        particleSteps ? ns / static_cast<double>(particleSteps) : 0.0);
            // Resetting makes each line average only the steps since the previous report.
            spent = {};
            particleSteps = 0;
            stepsSinceReport = 0;
        }
    }
    return 0;
}
