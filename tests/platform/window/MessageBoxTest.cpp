#include "platform/window/MessageBox.h"

#include "support/DisplayTest.h"
#include "support/X11Windows.h"

#include <string>
#include <thread>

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
    std::thread box([&] { Platform::showMessageBox(caption, text); });
    const bool shown = X11Windows::waitForWindow(anyProcess, caption, 20.0);
    int width = 0;
    int height = 0;
    const bool measured = shown && X11Windows::windowSize(anyProcess, caption, width, height);
    if (shown)
        X11Windows::requestClose(anyProcess, caption);
    box.join();
    ASSERT_TRUE(measured) << "the box was not shown";
    EXPECT_LE(width, gameWindowWidth);
    EXPECT_GT(height, 0);
}
