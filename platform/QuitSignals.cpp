#include "platform/QuitSignals.h"

#include <atomic>
#include <cstddef>
#include <iterator>

namespace
{
const int endSignals[] = {SIGTERM, SIGHUP, SIGINT};

// The number of the first signal noted, 0 before. The handler may run on any of the process's threads:
// a lock-free atomic is safe both there and in a signal handler.
std::atomic<int> noted{0};
static_assert(ATOMIC_INT_LOCK_FREE == 2, "the quit note must be lock-free to be set in a signal handler");

// Only async-signal-safe calls here.
void noteQuitSignal(int signal)
{
    int first = 0;
    if (noted.compare_exchange_strong(first, signal))
        return;
    // A signal of another kind while quitting is the system going on with what it began (a logout or a
    // shutdown sends SIGTERM and SIGHUP at once): the save goes on. The same signal again is someone
    // asking again (a second Ctrl+C), who will not wait for the save. The raised signal is blocked
    // until this handler returns, then takes its default action.
    if (first != signal)
        return;
    struct sigaction defaultAction = {};
    defaultAction.sa_handler = SIG_DFL;
    sigemptyset(&defaultAction.sa_mask);
    sigaction(signal, &defaultAction, nullptr);
    raise(signal);
}
}

Platform::QuitSignals::QuitSignals()
{
    static_assert(sizeof(previous) / sizeof(previous[0]) == std::size(endSignals), "one kept action per signal");
    noted = 0;
    struct sigaction action = {};
    action.sa_handler = noteQuitSignal;
    sigemptyset(&action.sa_mask);
    // Calls that the signal interrupts go on as if it had not come: the frame loop reads the note.
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < std::size(endSignals); ++i)
    {
        sigaction(endSignals[i], nullptr, &previous[i]);
        // A signal ignored by whoever started the game stays ignored (nohup, a background job's Ctrl+C).
        const bool ignored = !(previous[i].sa_flags & SA_SIGINFO) && previous[i].sa_handler == SIG_IGN;
        if (!ignored)
            sigaction(endSignals[i], &action, nullptr);
    }
}

Platform::QuitSignals::~QuitSignals()
{
    for (std::size_t i = 0; i < std::size(endSignals); ++i)
        sigaction(endSignals[i], &previous[i], nullptr);
    noted = 0;
}

bool Platform::quitSignalReceived()
{
    return noted != 0;
}
