#include "Platform/PlatformTestHooks.h"
#include "Platform/PlatformWindow.h"

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

// A window with its frame fits in the usable desktop: too large a size shrinks keeping its
// shape, a size that fits stays, an unknown desktop changes nothing.
TEST(PlatformWindowTest, AWindowAndItsFrameFitInTheUsableDesktop)
{
    struct Case
    {
        int32_t width, height;             // asked for
        int32_t usableWidth, usableHeight; // the desktop without its panels
        int32_t fitWidth, fitHeight;
    };
    const Case cases[] = {
        // The default size on desktops that hold it.
        {1366, 768, 1600, 1000, 1366, 768},
        {1366, 768, 1920, 1050, 1366, 768},
        // The screen's own size (a laptop at 1366 x 768 with a 32-pixel panel): the height
        // limits, the shape stays 16:9.
        {1366, 768, 1366, 736, 1223, 688},
        // Full HD with panels top and bottom.
        {1920, 1080, 1920, 1016, 1720, 968},
        // Exactly the room there is: unchanged.
        {1904, 1032, 1920, 1080, 1904, 1032},
        // A very wide window on a square desktop: the width limits.
        {3000, 1000, 1200, 1200, 1184, 394},
        // Both just over: the tighter one decides.
        {1000, 1000, 1010, 1040, 992, 992},
        // Unknown or empty desktop: nothing changes.
        {1366, 768, 0, 0, 1366, 768},
        {1366, 768, -5, 900, 1366, 768},
        // A desktop smaller than the frame still leaves a window of at least one pixel.
        {800, 600, 10, 40, 1, 1},
    };
    for (const Case& c : cases)
    {
        int32_t width = c.width, height = c.height;
        Platform::FitWindowInsideUsableArea(width, height, c.usableWidth, c.usableHeight);
        EXPECT_EQ(c.fitWidth, width) << c.width << "x" << c.height << " in " << c.usableWidth << "x" << c.usableHeight;
        EXPECT_EQ(c.fitHeight, height) << c.width << "x" << c.height << " in " << c.usableWidth << "x"
                                       << c.usableHeight;
        if (c.usableWidth > Platform::WindowFrameWidth && c.usableHeight > Platform::WindowFrameHeight)
        {
            EXPECT_LE(width + Platform::WindowFrameWidth, c.usableWidth);
            EXPECT_LE(height + Platform::WindowFrameHeight, c.usableHeight);
        }
    }
}

namespace
{
std::vector<Platform::MessageType> s_received;

int32_t RecordingProcedure(const Platform::WindowMessage& message)
{
    s_received.push_back(message.type);
    return Platform::DefaultWindowProcedure(message);
}

bool Received(Platform::MessageType type)
{
    for (Platform::MessageType received : s_received)
        if (received == type)
            return true;
    return false;
}
} // namespace

// A window the desktop destroys (no close request first) ends as a closed one: a close,
// then the window's destruction, and the display's errors about the dead window (drawing
// to it, destroying it again) neither stop the program nor reach the terminal.
TEST(PlatformWindowTest, AWindowTheDesktopDestroysClosesInOrder)
{
    ASSERT_TRUE(Platform::RegisterWindowClass(&RecordingProcedure));
    s_received.clear();
    const Platform::WindowHandle window = Platform::CreateNativeWindow("lost", 320, 240, false);
    ASSERT_NE(0u, window);
    Platform::GLContext context = Platform::CreateGLContext(window);
    ASSERT_NE(nullptr, context);
    ASSERT_TRUE(Platform::MakeGLContextCurrent(window, context));
    Platform::PumpMessages();
    Platform::SwapWindowBuffers(window);
    s_received.clear();

    ASSERT_TRUE(Platform::Test::DestroyFromDesktop(window));
    // Drawing goes on until the loss is seen; its failures are the display's, not ours.
    Platform::SwapWindowBuffers(window);
    for (int i = 0; i < 20 && !Platform::IsNativeWindowDestroyed(window); ++i)
    {
        Platform::PumpMessages();
        Platform::SwapWindowBuffers(window);
    }
    EXPECT_TRUE(Received(Platform::MessageType::Close));
    EXPECT_TRUE(Received(Platform::MessageType::Destroy));
    EXPECT_TRUE(Platform::IsNativeWindowDestroyed(window));
    // Reported once.
    const size_t closes = std::count(s_received.begin(), s_received.end(), Platform::MessageType::Close);
    Platform::PumpMessages();
    EXPECT_EQ(closes, static_cast<size_t>(std::count(s_received.begin(), s_received.end(), Platform::MessageType::Close)));
    Platform::MakeGLContextCurrent(0, nullptr);
    Platform::DeleteGLContext(context);
    Platform::ReleaseNativeWindow(window);
    Platform::ShutdownVideo();
    // A fresh window afterwards works as ever.
    const Platform::WindowHandle next = Platform::CreateNativeWindow("next", 320, 240, false);
    EXPECT_NE(0u, next);
    Platform::DestroyNativeWindow(next);
    Platform::ReleaseNativeWindow(next);
    Platform::ShutdownVideo();
}
