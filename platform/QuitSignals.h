#pragma once

#include <signal.h>

namespace Platform
{
// Turns the signals that ask a program to end (SIGTERM from a logout, a shutdown or `kill`, SIGHUP when
// its terminal closes, SIGINT for Ctrl+C) into a quit request that the game reads between frames, so that
// it ends as when its window closes, its progress and settings saved. While an object lives, the first
// such signal is only noted; the same signal again, while the game is still quitting, ends the process
// at once by its default action, and a signal of another kind changes nothing. One object at a time.
class QuitSignals
{
public:
    QuitSignals();
    // Puts back the actions found and forgets a noted signal.
    ~QuitSignals();
    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;

private:
    struct sigaction previous[3];
};

// Whether one of those signals has arrived since the live QuitSignals was made.
bool quitSignalReceived();
}
