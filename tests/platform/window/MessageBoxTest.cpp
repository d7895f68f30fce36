#include "platform/window/MessageBox.h"

#include "support/DisplayTest.h"
#include "support/X11Windows.h"

#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace
{
// The game's window is 1024 pixels wide, the smallest it opens.
const int gameWindowWidth = 1024;
// The box is shown by a helper process of the toolkit, whose window names no process.
const long anyProcess = 0;

class MessageBoxTest : public DisplayTest
{
};
}

// The store's messages name files whose paths may be longer than the screen is wide; the box breaks them
// into lines, so that all of it can be read.
TEST_F(MessageBoxTest, NoBoxIsWiderThanTheGameWindowWhateverItsText)
{
    const std::string caption = "Message box width";
    const std::string folder = "/home/" + std::string(120, 'p') + "/.local/share/Mirewick Derezud";
    const std::string text = "The file \"" + folder + "/profiles.dat\" is damaged. It was kept as \"" + folder +
                             "/profiles.dat.bad\", and what could be read of it is used.";
    // The toolkit forks a helper to show the box. A thread of this process talking to the X server at that
    // moment would leave the helper a locked X library, so the box is watched from a process of its own,
    // forked before the box is asked for, while no other thread uses X.
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    const pid_t watcher = ::fork();
    ASSERT_GE(watcher, 0);
    if (watcher == 0)
    {
        ::close(pipeEnds[0]);
        int size[2] = {0, 0};
        if (X11Windows::waitForWindow(anyProcess, caption, 20.0) &&
            X11Windows::windowSize(anyProcess, caption, size[0], size[1]))
            X11Windows::requestClose(anyProcess, caption);
        const ssize_t written = ::write(pipeEnds[1], size, sizeof size);
        ::_exit(written == static_cast<ssize_t>(sizeof size) ? 0 : 1);
    }
    ::close(pipeEnds[1]);
    Platform::showMessageBox(caption, text);
    int size[2] = {0, 0};
    const ssize_t read = ::read(pipeEnds[0], size, sizeof size);
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(watcher, &status, 0);
    const bool measured = read == static_cast<ssize_t>(sizeof size) && size[0] > 0;
    const int width = size[0];
    const int height = size[1];
    ASSERT_TRUE(measured) << "the box was not shown";
    EXPECT_LE(width, gameWindowWidth);
    EXPECT_GT(height, 0);
}
