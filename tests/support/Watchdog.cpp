/*
 * A background thread waits on the condition variable until the destructor sets done; if the
 * seconds pass first, it prints what overran and ends the whole program with status 1.
 */
#include "support/Watchdog.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

Watchdog::Watchdog(double seconds, std::string what)
{
    thread = std::thread([this, seconds, what = std::move(what)] {
        std::unique_lock<std::mutex> lock(mutex);
        if (!ended.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return done; }))
        {
            std::fprintf(stderr, "Watchdog: %s did not end within %.0f s\n", what.c_str(), seconds);
            // _Exit skips destructors and exit handlers, so a hung test cannot stall the ending.
            std::_Exit(1);
        }
    });
}

Watchdog::~Watchdog()
{
    {
        const std::lock_guard<std::mutex> lock(mutex);
        done = true;
    }
    ended.notify_one();
    thread.join();
}
