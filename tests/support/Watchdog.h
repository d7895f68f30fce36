#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

// Ends the test program with a message when its scope has not ended within the seconds given: a test of
// something that must end (a runaway script) fails there, instead of hanging until the program's time
// limit.
class Watchdog
{
public:
    Watchdog(double seconds, std::string what);
    ~Watchdog();
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

private:
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
    std::thread thread;
};
