#include "GlDeviceTest.h"

#include "platform/gfx/Device.h"
#include "platform/gfx/EglContext.h"
#include "platform/gfx/Surface.h"

#include <GL/glx.h>

#include <cstdlib>
#include <filesystem>

namespace
{
// A thread may not have a GLX context and an EGL one current at once (EGL refuses with
// EGL_BAD_ACCESS). The render system keeps its window's GLX context current for the whole process, so
// a test that draws on its own EGL context sets that one aside and puts it back when done.
std::shared_ptr<void> setGlxContextAside()
{
    GLXContext context = glXGetCurrentContext();
    if (!context)
        return nullptr;
    Display* display = glXGetCurrentDisplay();
    const GLXDrawable draw = glXGetCurrentDrawable();
    const GLXDrawable read = glXGetCurrentReadDrawable();
    glXMakeContextCurrent(display, None, None, nullptr);
    return std::shared_ptr<void>(context, [display, draw, read](void* previous) {
        glXMakeContextCurrent(display, draw, read, static_cast<GLXContext>(previous));
    });
}
} // namespace

std::shared_ptr<Gfx::GlContext> GlDeviceTest::makeContext(std::string& whyNot)
{
    return Gfx::EglContext::create(whyNot);
}

Gfx::PresentParameters GlDeviceTest::parameters() const
{
    Gfx::PresentParameters pp;
    pp.backBufferWidth = width;
    pp.backBufferHeight = height;
    pp.backBufferCount = 1;
    pp.windowed = true;
    pp.presentationInterval = Gfx::PresentInterval::Immediate;
    return pp;
}

void GlDeviceTest::SetUp()
{
    setAside = setGlxContextAside();
    std::string whyNot;
    auto context = makeContext(whyNot);
    if (!context)
    {
        const char* ci = std::getenv("CI");
        if (ci && std::string(ci) == "true")
            FAIL() << "no headless GL context: " << whyNot;
        GTEST_SKIP() << "no headless GL context: " << whyNot;
    }
    const Gfx::Result result = Gfx::Device::create(context, Gfx::CreateFlags::HardwareVertexProcessing, parameters(), device);
    ASSERT_EQ(result, Gfx::resultOk);
    ASSERT_TRUE(device);
    device->setRenderState(Gfx::RenderState::Lighting, 0);
}

void GlDeviceTest::TearDown()
{
    device.reset();
    setAside.reset();
}

ReadbackFrame GlDeviceTest::readBack()
{
    std::shared_ptr<Gfx::Surface> target;
    device->getBackBuffer(0, 0, target);
    ReadbackFrame frame = ReadbackFrame::read(*device, target);
    EXPECT_EQ(frame.width, width);
    return frame;
}

void GlDeviceTest::keepOnFailure(const ReadbackFrame& frame) const
{
    if (!::testing::Test::HasFailure())
        return;
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string folder = std::string(MW_TEST_BUILD_DIR) + "/gl-failures";
    std::filesystem::create_directories(folder);
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    for (char& c : name)
        if (c == '/')
            c = '_';
    frame.savePng(folder + "/" + name + ".png");
}
