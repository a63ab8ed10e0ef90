// The window, its message routing and the cursors, driven by system events (needs a
// display: the tests run under a virtual one).

#include "TestSupport.h"

#include "Core/Memory/MemoryManager.h"
#include "Engine/Cursor/CursorManager.h"
#include "Engine/Input/InputButtonState.h"
#include "Engine/Input/Keyboard/WindowsKeyboard.h"
#include "Engine/Input/Mouse/WindowsMouse.h"
#include "Engine/Window/ResizeListener.h"
#include "Engine/Window/Window.h"
#include "Engine/Window/WindowMessenger.h"
#include "Platform/PlatformCursor.h"
#include "Platform/PlatformKeys.h"
#include "Platform/PlatformTestHooks.h"
#include "Render/RenderTestHooks.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <set>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{
// Keeps the sizes in the order they arrive, so a test can check how often it was told as well as
// what.
struct SizeRecorder : ResizeListener
{
    void OnResize(int32_t width, int32_t height) override { sizes.push_back({width, height}); }
    std::vector<std::pair<int32_t, int32_t>> sizes;
};

// A display ":<n>" standing in front of the real one (DISPLAY): it drops its first
// connections before answering them, as a display server does while it resets itself after
// its last client left, and passes every later connection on to the real display.
class DroppingDisplay
{
public:
    ~DroppingDisplay()
    {
        // The serving thread polls m_listen, so it is stopped and joined before the socket is
        // closed. It notices the flag within one poll timeout of 20 ms. After a failed Start there
        // is no thread to join.
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        if (m_listen >= 0)
            close(m_listen);
    }

    // False without a local real display or a free display number.
    bool Start(int dropped)
    {
        const char* real = std::getenv("DISPLAY");
        // Only names of the form ":n" are local. atoi stops at the first non-digit, so ":99.0"
        // gives 99.
        if (!real || real[0] != ':')
            return false;
        m_realNumber = std::atoi(real + 1);
        // Written before the thread starts and used only by that thread afterwards, so it needs no
        // atomic type.
        m_dropsLeft = dropped;
        m_listen = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        // Starting from the process id keeps parallel test runs apart: id 12345 begins at 4345. A
        // number already in use makes bind fail and the next one is tried, up to 6999. If the
        // socket could not be made, the loop does not run and m_number stays -1.
        for (int number = 4000 + getpid() % 2000; m_listen >= 0 && number < 7000; ++number)
        {
            sockaddr_un address;
            socklen_t length = AbstractAddress(number, address);
            if (bind(m_listen, reinterpret_cast<sockaddr*>(&address), length) == 0)
            {
                m_number = number;
                break;
            }
        }
        if (m_number < 0 || listen(m_listen, 16) != 0)
            return false;
        // The socket is already listening, so a client that connects before the thread runs waits
        // in the queue.
        m_thread = std::thread([this] { Serve(); });
        return true;
    }

    std::string Name() const { return ":" + std::to_string(m_number); }
    int Number() const { return m_number; }
    int Dropped() const { return m_dropped; }

private:
    // The name a local display listens on in the abstract socket namespace.
    static socklen_t AbstractAddress(int number, sockaddr_un& address)
    {
        // Clearing the structure leaves a zero first byte in sun_path, which on Linux marks an
        // abstract name; the text is therefore written from the second byte on.
        address = sockaddr_un();
        address.sun_family = AF_UNIX;
        int length = std::snprintf(address.sun_path + 1, sizeof(address.sun_path) - 1, "/tmp/.X11-unix/X%d", number);
        // In an abstract name every byte within the length counts, so the length covers the
        // leading zero and the text but no terminator. For number 4345 the text has 20 characters,
        // which makes 21 bytes after the family field.
        return static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + length);
    }

    // Returns a connected descriptor that the caller has to close, or -1. It tries the abstract
    // name first and then the socket file, since a display may offer just one of them.
    int ConnectToRealDisplay() const
    {
        int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address;
        socklen_t length = AbstractAddress(m_realNumber, address);
        if (fd >= 0 && connect(fd, reinterpret_cast<sockaddr*>(&address), length) == 0)
            return fd;
        // The same name as a file.
        std::memmove(address.sun_path, address.sun_path + 1, sizeof(address.sun_path) - 1);
        // Moving the path one byte to the left removed the leading zero, which turns it into an
        // ordinary file path. That form ends at its zero byte, so the whole structure size can be
        // passed.
        if (fd >= 0 && connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0)
            return fd;
        if (fd >= 0)
            close(fd);
        return -1;
    }

    // One thread copies the bytes of every passed-on connection in both directions.
    void Serve()
    {
        // Both descriptors of a pair are owned here and closed together, either when one side ends
        // or when the thread stops.
        std::vector<std::pair<int, int>> links; // client, real display
        while (!m_stop)
        {
            // The order of entries matters below: the listener is at 0, link i has its client at 1
            // + 2i and its real display at 2 + 2i, and the connection to drop comes last. With two
            // links the links fill 1 to 4 and the dropped connection is at 5.
            std::vector<pollfd> fds{{m_listen, POLLIN, 0}};
            for (const auto& link : links)
            {
                fds.push_back({link.first, POLLIN, 0});
                fds.push_back({link.second, POLLIN, 0});
            }
            // Added last so that fds.back() finds it after the poll, however many links there are.
            if (m_dropping >= 0)
                fds.push_back({m_dropping, POLLIN, 0});
            // The 20 ms limit lets the loop look at m_stop even when no traffic comes. A timeout
            // or an interrupted poll simply starts the next round.
            if (poll(fds.data(), fds.size(), 20) <= 0)
                continue;
            // Only the links that were polled have entries in fds; one accepted below waits
            // for the next round.
            const size_t polledLinks = links.size();
            // The connection to drop is closed once its setup request has come, unanswered.
            if (m_dropping >= 0 && (fds.back().revents & (POLLIN | POLLHUP | POLLERR)))
            {
                char request[4096];
                // The content does not matter; reading takes the client's request off the socket,
                // so the client has asked and then sees the connection end without a reply.
                ssize_t ignored = read(m_dropping, request, sizeof(request));
                (void)ignored;
                close(m_dropping);
                m_dropping = -1;
                // Counted in the same thread that later passes connections on, so a client that
                // gets through after its dropped attempts finds the count already complete.
                ++m_dropped;
            }
            if (fds[0].revents & POLLIN)
            {
                int client = accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC);
                // One connection at a time waits to be dropped. A client arriving meanwhile is
                // passed on, even if drops are left.
                if (client >= 0 && m_dropsLeft > 0 && m_dropping < 0)
                {
                    --m_dropsLeft;
                    m_dropping = client;
                }
                else if (client >= 0)
                {
                    int real = ConnectToRealDisplay();
                    if (real >= 0)
                        links.push_back({client, real});
                    else
                        close(client);
                }
            }
            for (size_t i = 0; i < polledLinks; ++i)
            {
                // The client's bytes go to the real display and the display's bytes to the client.
                // If the first direction has closed, the second is not tried and the pair is given
                // up.
                bool open = Forward(fds[1 + 2 * i], links[i].second) && Forward(fds[2 + 2 * i], links[i].first);
                if (!open)
                {
                    close(links[i].first);
                    close(links[i].second);
                    // Marked, not erased, because erasing inside the loop would shift the later
                    // links away from their entries in fds. The marked pairs are removed together
                    // after the loop.
                    links[i] = {-1, -1};
                }
            }
            links.erase(std::remove(links.begin(), links.end(), std::make_pair(-1, -1)), links.end());
        }
        // Closing what is still open on stop lets the remaining clients see the end of their
        // connections.
        for (const auto& link : links)
        {
            close(link.first);
            close(link.second);
        }
        if (m_dropping >= 0)
            close(m_dropping);
    }

    // Copies what the polled descriptor has to the other one; false once it has closed.
    static bool Forward(const pollfd& from, int to)
    {
        // Hang-ups and errors are let through as well, because the read that follows is what
        // reveals the closed connection.
        if (!(from.revents & (POLLIN | POLLHUP | POLLERR)))
            return true;
        char buffer[65536];
        ssize_t n = read(from.fd, buffer, sizeof(buffer));
        if (n <= 0)
            return false;
        // send may take only part of the data. If it takes 60 of 100 bytes, the next round sends
        // the remaining 40 from offset 60.
        for (ssize_t done = 0; done < n;)
        {
            // A side that has gone must not end the test by SIGPIPE.
            ssize_t written = send(to, buffer + done, static_cast<size_t>(n - done), MSG_NOSIGNAL);
            if (written <= 0)
                return false;
            done += written;
        }
        return true;
    }

    int m_listen = -1;
    int m_number = -1;
    int m_realNumber = -1;
    int m_dropsLeft = 0;
    // -1 means that no connection is waiting to be dropped.
    int m_dropping = -1;
    // Written by the serving thread and read by the test, hence atomic; m_stop is the same in the
    // other direction.
    std::atomic<int> m_dropped{0};
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

// The real display's cookie filed under another display's name, in a private authority
// file (a client sends the cookie of the display it names).
bool ShareAuthority(int number, const std::string& file)
{
    const char* authority = std::getenv("XAUTHORITY");
    const char* display = std::getenv("DISPLAY");
    if (!authority || !display)
        return true; // a display without cookies
    std::string command = std::string("xauth -f '") + authority + "' list '" + display + "'";
    FILE* list = popen(command.c_str(), "r");
    if (!list)
        return false;
    char name[512], protocol[128], cookie[512];
    // The line listed by xauth has the display name, the protocol and the cookie. Each width is
    // one less than its buffer to leave room for the terminator. No entry for this display gives
    // fewer than 3 fields, and the function fails.
    int fields = std::fscanf(list, "%511s %127s %511s", name, protocol, cookie);
    pclose(list);
    if (fields != 3)
        return false;
    // The private file is created empty first, so the add command below starts from an existing
    // file without entries.
    TestSupport::WriteFileBytes(file, "");
    command = "xauth -q -f '" + file + "' add :" + std::to_string(number) + " " + protocol + " " + cookie;
    return std::system(command.c_str()) == 0;
}

class WindowTest : public SingletonTest
{
protected:
    void SetUp() override
    {
        SingletonTest::SetUp();
        // The messenger is created before the window and destroyed after it, because it delivers
        // events to windows that it finds by handle.
        WindowMessenger::Create();
        window = ENGINE_NEW Window(L"Torvellan", 800, 600, false);
        ASSERT_NE(0u, window->GetHandle()) << window->GetCreationError();
        // The fixture keeps the reference it gets from creating each device, and the window adds
        // its own on registration. TearDown therefore unregisters the device and then also removes
        // a reference.
        keyboard = ENGINE_NEW WindowsKeyboard();
        mouse = ENGINE_NEW WindowsMouse();
        window->RegisterKeyboard(keyboard);
        window->RegisterMouse(mouse);
        Pump(); // the desktop's own start-up events
    }
    void TearDown() override
    {
        // Unregistering comes before the window is released, since a window destroyed with devices
        // still registered logs an error for each.
        window->UnregisterKeyboard(keyboard);
        window->UnregisterMouse(mouse);
        keyboard->RemoveReference();
        mouse->RemoveReference();
        window->RemoveReference();
        WindowMessenger::Destroy();
        SingletonTest::TearDown();
    }
    void Pump() { WindowMessenger::GetInstance()->Update(0.0f); }
    // Pumps and applies one frame of input.
    void Frame()
    {
        // The pump only queues messages in the devices; their Update then turns the queue into
        // states. A test that wants to see the queued messages calls Pump alone.
        Pump();
        keyboard->Update();
        mouse->Update();
    }
    float KeyValue(int32_t key) const { return keyboard->GetState(key)->GetMagnitude(); }
    Vector2 Position() const
    {
        Vector2 value;
        mouse->GetState(MouseAction_Position)->GetValue(value);
        return value;
    }

    Window* window = nullptr;
    WindowsKeyboard* keyboard = nullptr;
    WindowsMouse* mouse = nullptr;
};
} // namespace

TEST_F(WindowTest, OpensWithTheRequestedClientSize)
{
    ASSERT_NE(0u, window->GetHandle());
    EXPECT_FALSE(window->ShouldQuit());
    EXPECT_FALSE(window->IsFullScreen());
    int32_t width = 0, height = 0;
    ASSERT_TRUE(Platform::GetClientSize(window->GetHandle(), width, height));
    EXPECT_EQ(800, width);
    EXPECT_EQ(600, height);
    // The messenger must know the window by its native handle, as events carry that handle and not
    // the object.
    EXPECT_EQ(window, WindowMessenger::GetInstance()->FindWindow(window->GetHandle()));
    EXPECT_TRUE(ErrorLogMessages().empty());
}

TEST_F(WindowTest, KeyEventsReachTheKeyboardWithTheirVirtualKeys)
{
    const Platform::WindowHandle h = window->GetHandle();
    // A shifted letter: two key messages with virtual keys, one typed character.
    ASSERT_TRUE(Platform::Test::PushKey(h, "Left Shift", true));
    ASSERT_TRUE(Platform::Test::PushKey(h, "A", true));
    ASSERT_TRUE(Platform::Test::PushText(h, "A"));
    Pump();
    // keyboard->Update has not run yet, so both messages are still in the queue.
    ASSERT_EQ(2u, keyboard->GetKeyMessages().size());
    EXPECT_EQ(Key_LeftShift, keyboard->GetKeyMessages()[0].key);
    // The virtual key does not tell left from right, while the key field does.
    EXPECT_EQ(VirtualKey::Shift, keyboard->GetKeyMessages()[0].character);
    EXPECT_EQ(Key_A, keyboard->GetKeyMessages()[1].key);
    EXPECT_EQ('A', keyboard->GetKeyMessages()[1].character);
    ASSERT_EQ(1u, keyboard->GetTypedCharacters().size());
    EXPECT_EQ(u'A', keyboard->GetTypedCharacters()[0]);
    keyboard->Update();
    EXPECT_EQ(1.0f, KeyValue(Key_LeftShift));
    EXPECT_EQ(1.0f, KeyValue(Key_A));

    struct Case
    {
        const char* name;
        Key key;
    };
    // Both Enter keys lead to the same key. CapsLock and the semicolon have no key of their own
    // and share Key_Unknown, which still goes down and up like the others.
    const Case cases[] = {{"Right Shift", Key_RightShift}, {"Right Ctrl", Key_RightControl},
                          {"Left Ctrl", Key_LeftControl},  {"Right Alt", Key_RightAlt},
                          {"Left Alt", Key_LeftAlt},       {"Escape", Key_Escape},
                          {"Backspace", Key_Backspace},    {"Return", Key_Enter},
                          {"Keypad Enter", Key_Enter},     {"Up", Key_Up},
                          {"PageDown", Key_PageDown},      {"F11", Key_F11},
                          {"7", Key_7},                    {"`", Key_Tilde},
                          {"=", Key_Plus},                 {"Keypad 3", Key_NumPad3},
                          {"Keypad *", Key_NumPadStar},    {"Pause", Key_Pause},
                          {"CapsLock", Key_Unknown},       {";", Key_Unknown}};
    for (const Case& c : cases)
    {
        ASSERT_TRUE(Platform::Test::PushKey(h, c.name, true)) << c.name;
        // Press and release are applied in separate frames so that the state in between can be
        // seen. Releasing before the next case also matters where two names share one key.
        Frame();
        EXPECT_EQ(1.0f, KeyValue(c.key)) << c.name;
        ASSERT_TRUE(Platform::Test::PushKey(h, c.name, false)) << c.name;
        Frame();
        EXPECT_EQ(0.0f, KeyValue(c.key)) << c.name;
    }

    // Text outside the basic plane arrives as a surrogate pair.
    keyboard->ClearTypedCharacters();
    ASSERT_TRUE(Platform::Test::PushText(h, "\xC3\xA9\xF0\x9F\x99\x82")); // e acute, a smiling face
    Pump();
    std::vector<uint16_t> typed(keyboard->GetTypedCharacters().begin(), keyboard->GetTypedCharacters().end());
    // The first character fits in one unit, 0xE9. The second is 0x1F642: less 0x10000 it is
    // 0xF642, whose upper ten bits 0x3D give 0xD83D and whose lower ten bits 0x242 give 0xDE42.
    EXPECT_EQ((std::vector<uint16_t>{0xE9, 0xD83D, 0xDE42}), typed);
    EXPECT_TRUE(ErrorLogMessages().empty());
}

TEST_F(WindowTest, MouseEventsGiveNormalisedPositionsButtonsAndWheel)
{
    const Platform::WindowHandle h = window->GetHandle();
    struct Case
    {
        int32_t x, y;
        float ex, ey;
    };
    // The client area of 800 by 600 is mapped to -1..1 with y pointing up. For (200, 450), x is
    // 200 / 800 * 2 - 1 = -0.5 and y is 1 - 450 / 600 * 2 = -0.5. Points outside are held at the
    // edge: x = 1000 would give 1.5 and becomes 1.
    const Case cases[] = {{0, 0, -1.0f, 1.0f}, {800, 600, 1.0f, -1.0f}, {200, 450, -0.5f, -0.5f},
                          {1000, 300, 1.0f, 0.0f}, {-20, -5, -1.0f, 1.0f}};
    for (const Case& c : cases)
    {
        ASSERT_TRUE(Platform::Test::PushMouseMotion(h, c.x, c.y));
        Frame();
        EXPECT_FLOAT_EQ(c.ex, Position().x) << c.x << "," << c.y;
        EXPECT_FLOAT_EQ(c.ey, Position().y) << c.x << "," << c.y;
    }

    ASSERT_TRUE(Platform::Test::PushMouseButton(h, 1, true, 10, 10));
    ASSERT_TRUE(Platform::Test::PushMouseButton(h, 2, true, 10, 10));
    ASSERT_TRUE(Platform::Test::PushMouseButton(h, 3, true, 10, 10));
    ASSERT_TRUE(Platform::Test::PushMouseWheel(h, 0, -2));
    Frame();
    // Relies on the three button actions having consecutive numbers, from left to right.
    for (int32_t action = MouseAction_LeftButton; action <= MouseAction_RightButton; ++action)
        EXPECT_EQ(1.0f, mouse->GetState(action)->GetMagnitude()) << action;
    EXPECT_FLOAT_EQ(-2.0f, mouse->GetState(MouseAction_Wheel)->GetMagnitude());

    ASSERT_TRUE(Platform::Test::PushMouseButton(h, 1, false, 10, 10));
    ASSERT_TRUE(Platform::Test::PushMouseWheel(h, 1, 0));
    Frame();
    EXPECT_EQ(0.0f, mouse->GetState(MouseAction_LeftButton)->GetMagnitude());
    // The vertical wheel reads 0 although it was -2 in the frame before: a wheel value lasts for
    // one frame, while a button stays down until its release. This frame's movement was horizontal
    // and goes to the other action.
    EXPECT_EQ(0.0f, mouse->GetState(MouseAction_Wheel)->GetMagnitude());
    EXPECT_FLOAT_EQ(1.0f, mouse->GetState(MouseAction_HorizontalWheel)->GetMagnitude());
    EXPECT_TRUE(ErrorLogMessages().empty());
}

TEST_F(WindowTest, InputWithoutDevicesIsDropped)
{
    const Platform::WindowHandle h = window->GetHandle();
    Frame(); // applies whatever the desktop sent so far
    window->UnregisterKeyboard(keyboard);
    window->UnregisterMouse(mouse);
    Platform::Test::PushKey(h, "B", true);
    Platform::Test::PushText(h, "b");
    Platform::Test::PushMouseButton(h, 1, true, 5, 5);
    Platform::Test::PushMouseWheel(h, 0, 1);
    Platform::Test::PushMouseMotion(h, 5, 5);
    // Pump is used without the devices' Update, so a message that had reached them would still be
    // in their queues.
    Pump();
    EXPECT_TRUE(keyboard->GetKeyMessages().empty());
    EXPECT_TRUE(keyboard->GetTypedCharacters().empty());
    EXPECT_TRUE(mouse->GetMouseMessages().empty());
    // TearDown unregisters both devices and expects to find them registered.
    window->RegisterKeyboard(keyboard);
    window->RegisterMouse(mouse);
    EXPECT_TRUE(ErrorLogMessages().empty());
}

TEST_F(WindowTest, DeviceRegistrationsArePairedAndChecked)
{
    WindowsKeyboard* other = ENGINE_NEW WindowsKeyboard();
    // Unregistering a device that is not the registered one is reported and leaves the registered
    // one in place.
    window->UnregisterKeyboard(other);
    EXPECT_TRUE(ErrorLogHas("Keyboard has not been registered to this window."));
    EXPECT_EQ(keyboard, window->GetKeyboard());

    // A second registration is reported but still takes effect: the new keyboard replaces the old
    // one, whose reference the window gives back. The count of 1 below is the fixture's own
    // reference.
    window->RegisterKeyboard(other);
    EXPECT_TRUE(ErrorLogHas("Keyboard has already been registered.  Only a single keyboard is supported at this time."));
    EXPECT_EQ(other, window->GetKeyboard());
    EXPECT_EQ(1, keyboard->GetReferenceCount()); // the first one was released
    window->UnregisterKeyboard(other);
    window->RegisterKeyboard(keyboard);

    WindowsMouse* otherMouse = ENGINE_NEW WindowsMouse();
    window->RegisterMouse(otherMouse);
    EXPECT_TRUE(ErrorLogHas("Mouse has already been registered.  Only a single mouse is supported at this time."));
    // The first mouse was replaced by otherMouse, so unregistering it now is the mistake that gets
    // reported.
    window->UnregisterMouse(mouse);
    EXPECT_TRUE(ErrorLogHas("Mouse has not been registered to this window."));
    window->UnregisterMouse(otherMouse);
    window->RegisterMouse(mouse);

    // A window destroyed with its devices still registered reports both and releases them.
    Window* second = ENGINE_NEW Window(L"Second", 320, 200, false);
    second->RegisterKeyboard(other);
    second->RegisterMouse(otherMouse);
    // Removes the last reference, so the window is destroyed here with both devices still
    // registered.
    second->RemoveReference();
    EXPECT_TRUE(ErrorLogHas("Keyboard has not been unregistered from window"));
    EXPECT_TRUE(ErrorLogHas("Mouse has not been unregistered from window"));
    // Only the test's own reference is left, so the window has released the one it took on
    // registration.
    EXPECT_EQ(1, other->GetReferenceCount());
    EXPECT_EQ(1, otherMouse->GetReferenceCount());
    other->RemoveReference();
    otherMouse->RemoveReference();
}

TEST_F(WindowTest, ResizeTellsListenersInOrder)
{
    SizeRecorder first, second;
    window->AddResizeListener(&first);
    window->AddResizeListener(&second);
    ASSERT_TRUE(Platform::Test::PushResize(window->GetHandle(), 1024, 700));
    Pump();
    EXPECT_EQ(1024, window->GetWidth());
    EXPECT_EQ(700, window->GetHeight());
    // One resize event must give exactly one call to each listener; the assertion also guards the
    // access to the first element.
    ASSERT_EQ(1u, first.sizes.size());
    EXPECT_EQ(std::make_pair(1024, 700), first.sizes[0]);
    EXPECT_EQ(first.sizes, second.sizes);
}

TEST_F(WindowTest, ClosingTheWindowSetsQuitWithExitCodeZero)
{
    ASSERT_TRUE(Platform::Test::PushWindowClose(window->GetHandle()));
    Pump();
    EXPECT_TRUE(window->ShouldQuit());
    EXPECT_EQ(0, window->GetExitCode());
    // Closing destroys the native window, while the Window object lives on until its last
    // reference goes and can still be asked for its exit code.
    EXPECT_TRUE(Platform::IsNativeWindowDestroyed(window->GetHandle()));
    // The quit request of the desktop after that changes nothing.
    ASSERT_TRUE(Platform::Test::PushQuit());
    Pump();
    EXPECT_TRUE(window->ShouldQuit());
}

TEST_F(WindowTest, QuitRequestClosesEveryWindow)
{
    Window* second = ENGINE_NEW Window(L"Second", 320, 200, false);
    ASSERT_TRUE(Platform::Test::PushQuit());
    Pump();
    // The request is addressed to no particular window, so both windows open at this time have to
    // take it.
    EXPECT_TRUE(window->ShouldQuit());
    EXPECT_TRUE(second->ShouldQuit());
    second->RemoveReference();
}

TEST_F(WindowTest, FullScreenFallsBackToAWindowWhenTheModeIsMissing)
{
    // The test counts on no display offering a mode of 1234 by 567. The window must then open at
    // the requested size, just not full screen.
    Window* full = ENGINE_NEW Window(L"Full", 1234, 567, true);
    EXPECT_EQ(1, ErrorLogCount("Error switching to fullscreen mode. Using windowed instead."));
    EXPECT_FALSE(full->IsFullScreen());
    int32_t width = 0, height = 0;
    ASSERT_TRUE(Platform::GetClientSize(full->GetHandle(), width, height));
    EXPECT_EQ(1234, width);
    EXPECT_EQ(567, height);
    full->RemoveReference();

    // The screen's current size is a mode that surely exists, so this switch is expected to work.
    int32_t screenWidth = 0, screenHeight = 0;
    ASSERT_TRUE(Platform::GetPrimaryScreenSize(screenWidth, screenHeight));
    Window* screen = ENGINE_NEW Window(L"Screen", screenWidth, screenHeight, true);
    EXPECT_TRUE(screen->IsFullScreen());
    // The count is still the 1 from the first window, so the second one logged no fallback.
    EXPECT_EQ(1, ErrorLogCount("Error switching to fullscreen mode. Using windowed instead."));
    screen->SetDisplayMode(640, 480, false);
    EXPECT_FALSE(screen->IsFullScreen());
    screen->RemoveReference();
}

TEST_F(WindowTest, GLContextHasAStencilBuffer)
{
    Platform::GLContext context = Platform::CreateGLContext(window->GetHandle());
    ASSERT_NE(nullptr, context);
    // The queries and drawing below act on the current context, so it has to be made current
    // first.
    ASSERT_TRUE(Platform::MakeGLContextCurrent(window->GetHandle(), context));
    EXPECT_EQ(8, RenderGL::Test::GetStencilBits());
    const char* version = RenderGL::Test::GetVersion();
    ASSERT_NE(nullptr, version);
    // The version text starts with the major number, so "2.1" gives '2' - '0' = 2.
    const int major = version[0] - '0';
    EXPECT_GE(major, 2);

    RenderGL::Test::Clear(0.0f, 1.0f, 0.0f, 1.0f);
    unsigned char pixel[4] = {};
    // Reads one pixel near the middle of the window before the buffers are swapped, because the
    // back buffer's content is undefined after a swap.
    RenderGL::Test::ReadPixels(400, 300, 1, 1, TextureFormat::RGBA, pixel);
    EXPECT_EQ(0, pixel[0]);
    EXPECT_EQ(255, pixel[1]);
    Platform::SwapWindowBuffers(window->GetHandle());
    // The context is released from the window before it is deleted, so no deleted context stays
    // current for a later test.
    Platform::MakeGLContextCurrent(window->GetHandle(), nullptr);
    Platform::DeleteGLContext(context);
}

// Frames of a window nobody can see are not shown, and the pump waits for events instead
// of letting the frame loop spin. Without a window manager a real minimise changes
// nothing, so the desktop's event is sent; hiding is real.
TEST_F(WindowTest, HiddenOrMinimisedWindowsSwapNothingWhileThePumpWaits)
{
    const Platform::WindowHandle h = window->GetHandle();
    Platform::GLContext context = Platform::CreateGLContext(h);
    ASSERT_NE(nullptr, context);
    ASSERT_TRUE(Platform::MakeGLContextCurrent(h, context));
    EXPECT_TRUE(Platform::IsNativeWindowVisible(h));
    Platform::SwapWindowBuffers(h);
    // The expected counts below build on this first swap, so the test stops here if it was not
    // counted.
    ASSERT_EQ(1u, Platform::Test::GetSwapCount(h));

    struct Case
    {
        const char* name;
        // The lambdas in the table capture nothing, which is what lets them convert to plain
        // function pointers.
        bool (*hide)(Platform::WindowHandle);
        bool (*show)(Platform::WindowHandle);
    };
    const Case cases[] = {
        {"minimised", [](Platform::WindowHandle w) { return Platform::Test::PushWindowMinimized(w, true); },
         [](Platform::WindowHandle w) { return Platform::Test::PushWindowMinimized(w, false); }},
        {"hidden", [](Platform::WindowHandle w) { return Platform::Test::SetWindowShown(w, false); },
         [](Platform::WindowHandle w) { return Platform::Test::SetWindowShown(w, true); }},
    };
    uint32_t swaps = 1;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.hide(h));
        // The new state takes effect once its event has been pumped, so this has to come before
        // the visibility check.
        Pump();
        EXPECT_FALSE(Platform::IsNativeWindowVisible(h));
        Platform::SwapWindowBuffers(h);
        // The swap call is accepted but not carried out, so the count stays where the last visible
        // swap left it.
        EXPECT_EQ(swaps, Platform::Test::GetSwapCount(h));

        // Each pump waits (how long depends on the events other windows of the display
        // cause, so only the waits are counted).
        uint32_t waits = Platform::Test::GetEventWaitCount();
        Pump();
        Pump();
        EXPECT_EQ(waits + 2, Platform::Test::GetEventWaitCount());

        ASSERT_TRUE(c.show(h));
        // This pump takes in the event that shows the window. It may still have waited itself, so
        // the wait count is read again only after it.
        Pump();
        EXPECT_TRUE(Platform::IsNativeWindowVisible(h));
        waits = Platform::Test::GetEventWaitCount();
        Pump();
        EXPECT_EQ(waits, Platform::Test::GetEventWaitCount());
        Platform::SwapWindowBuffers(h);
        // One swap is counted for each return to view: 2 after the minimised case and 3 after the
        // hidden one.
        EXPECT_EQ(++swaps, Platform::Test::GetSwapCount(h));
    }
    EXPECT_FALSE(Platform::IsMinimized(h));
    Platform::MakeGLContextCurrent(h, nullptr);
    Platform::DeleteGLContext(context);
    EXPECT_TRUE(ErrorLogMessages().empty());
}

// Whether the driver waits for the display or the program does after a few swaps that
// came too fast, a run of swaps takes at least a refresh period each.
TEST_F(WindowTest, SwapsComeNoFasterThanTheDisplayRefreshes)
{
    const Platform::WindowHandle h = window->GetHandle();
    Platform::GLContext context = Platform::CreateGLContext(h);
    ASSERT_NE(nullptr, context);
    ASSERT_TRUE(Platform::MakeGLContextCurrent(h, context));
    const int32_t rate = Platform::GetDisplayRefreshRate(h);
    ASSERT_GT(rate, 0);
    // The length of one refresh in seconds; a rate of 60 gives about 0.0167.
    const auto period = std::chrono::duration<double>(1.0 / rate);

    const int swaps = 24;
    // A steady clock is used because a change of the calendar time during the run would falsify
    // the measurement.
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < swaps; ++i)
        Platform::SwapWindowBuffers(h);
    auto elapsed = std::chrono::steady_clock::now() - start;
    // The first swap and the ones that reveal a driver without pacing are not waited for.
    EXPECT_GE(std::chrono::duration<double>(elapsed).count(), (swaps - 10) * period.count());
    // Pacing must delay swaps, not leave them out.
    EXPECT_EQ(static_cast<uint32_t>(swaps), Platform::Test::GetSwapCount(h));
    Platform::MakeGLContextCurrent(h, nullptr);
    Platform::DeleteGLContext(context);
}

TEST_F(SingletonTest, WindowThatCannotBeCreatedEndsTheRunAsAFailure)
{
    WindowMessenger::Create();
    Platform::Test::SimulateNoDisplay(true);
    Window* window = ENGINE_NEW Window(L"Torvellan", 800, 600, true);
    // Switched back right after the constructor, so the simulated failure cannot reach later tests
    // even if a check below ends this one.
    Platform::Test::SimulateNoDisplay(false);
    EXPECT_EQ(0u, window->GetHandle());
    EXPECT_TRUE(window->ShouldQuit());
    // A failed start ends with 1, whereas a window closed by the user ends with 0.
    EXPECT_EQ(1, window->GetExitCode());
    // The windowing library's own words follow the check that failed; with no video
    // system there is no full-screen fallback to report.
    const std::string cause = "the video system could not start: no-such-driver not available";
    // rfind with position 0 can match only at the very start, so this tests for a prefix; the text
    // after it may vary.
    EXPECT_EQ(window->GetCreationError().rfind(cause, 0), 0u) << window->GetCreationError();
    std::vector<std::string> messages = ErrorLogMessages();
    // Stops the test if the number differs, since the next lines index the three messages. Their
    // order is checked too: the setup error, its cause, then the failed window.
    ASSERT_EQ(3u, messages.size()) << ReadErrorLog();
    EXPECT_EQ("Could not register window class structure", messages[0]);
    EXPECT_EQ("Window system error: " + window->GetCreationError(), messages[1]);
    EXPECT_EQ("Could not create window", messages[2]);
    window->RemoveReference();
    WindowMessenger::Destroy();
}

// A virtual display shared by many short programs resets itself whenever its last client
// leaves, and drops the connections that arrive meanwhile: a window made at that moment
// must not fail to start.
TEST_F(SingletonTest, DisplayThatDropsItsFirstConnectionsIsAskedAgain)
{
    DroppingDisplay display;
    ASSERT_TRUE(display.Start(3));
    const std::string authority = TempRoot() + "/Xauthority";
    ASSERT_TRUE(ShareAuthority(display.Number(), authority));
    // Copied into strings, because the pointers from getenv may not stay valid once setenv changes
    // the variables. realAuthority is later tested only for null.
    const std::string realDisplay = std::getenv("DISPLAY");
    const char* realAuthority = std::getenv("XAUTHORITY");
    const std::string savedAuthority = realAuthority ? realAuthority : "";

    // A video system that is already running would keep its connection to the real display.
    // Shutting it down makes the next window connect anew, under the changed name.
    Platform::ShutdownVideo();
    setenv("DISPLAY", display.Name().c_str(), 1);
    if (realAuthority)
        setenv("XAUTHORITY", authority.c_str(), 1);
    WindowMessenger::Create();
    Window* window = ENGINE_NEW Window(L"Torvellan", 320, 200, false);
    EXPECT_NE(0u, window->GetHandle()) << window->GetCreationError();
    window->RemoveReference();
    WindowMessenger::Destroy();
    // The connection through the dropping display has to end before the variables are restored, so
    // that the next test connects to the real display.
    Platform::ShutdownVideo();
    setenv("DISPLAY", realDisplay.c_str(), 1);
    if (realAuthority)
        setenv("XAUTHORITY", savedAuthority.c_str(), 1);

    // All three drops were used up before the window opened, and the repeated attempts left no
    // trace in the error log.
    EXPECT_EQ(3, display.Dropped());
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

// A quit request from a signal handler waits for a window to receive it, then closes the
// open windows once: the program ends as when the desktop closes it.
TEST_F(SingletonTest, QuitRequestClosesTheWindowsAtTheNextPump)
{
    WindowMessenger::Create();
    Platform::RequestQuit();
    // There is no window yet, so this pump must keep the request instead of using it up.
    Platform::PumpMessages();
    Window* window = ENGINE_NEW Window(L"Torvellan", 320, 200, false);
    ASSERT_NE(0u, window->GetHandle()) << window->GetCreationError();
    // Creating the window does not deliver the request either; only the next pump does.
    EXPECT_FALSE(window->ShouldQuit());
    WindowMessenger::GetInstance()->Update(0.0f);
    EXPECT_TRUE(window->ShouldQuit());
    EXPECT_EQ(0, window->GetExitCode());

    Window* later = ENGINE_NEW Window(L"Torvellan", 320, 200, false);
    WindowMessenger::GetInstance()->Update(0.0f);
    // The request was spent on the first window, so one opened afterwards stays open.
    EXPECT_FALSE(later->ShouldQuit());
    later->RemoveReference();
    window->RemoveReference();
    WindowMessenger::Destroy();
    EXPECT_TRUE(ErrorLogMessages().empty());
}

// ---------------------------------------------------------------------------
// Cursors

TEST(CursorImageTest, TheProgramHoldsSixDistinctCursors)
{
    // Identical images would merge in the set, so its size at the end is the number of distinct
    // cursors.
    std::set<std::vector<uint32_t>> images;
    for (int32_t id = Platform::FirstCursorResource; id <= Platform::LastCursorResource; ++id)
    {
        Platform::CursorImage image;
        ASSERT_TRUE(Platform::BuildCursorImage(id, image)) << id;
        int opaque = 0;
        // The top byte of a pixel is its alpha, and only fully opaque pixels are counted. The
        // bounds rule out an almost empty image and one that fills half of its 1024 pixels or
        // more.
        for (uint32_t pixel : image.pixels)
            opaque += (pixel >> 24) == 0xFF;
        EXPECT_GT(opaque, 40) << id;
        EXPECT_LT(opaque, 32 * 32 / 2) << id;
        ASSERT_GE(image.hotX, 0);
        ASSERT_LT(image.hotX, 32);
        images.insert(std::vector<uint32_t>(image.pixels, image.pixels + 32 * 32));
    }
    EXPECT_EQ(6u, images.size());
    Platform::CursorImage image;
    // Numbers on either side of the cursor range must be refused rather than give some image.
    EXPECT_FALSE(Platform::BuildCursorImage(112, image));
    EXPECT_FALSE(Platform::BuildCursorImage(119, image));
}

TEST_F(SingletonTest, CursorManagerCreatesActivatesAndRejects)
{
    CursorManager::Create();
    CursorManager* cursors = CursorManager::GetInstance();
    cursors->CreateSystemCursor(0, CursorManager::SystemArrow);
    // Paired by position with the resources below, so id 3 gets 118 and id 7 gets 116. Id 6 is
    // left out on purpose for the failing calls further down.
    const int32_t ids[] = {1, 2, 3, 4, 5, 7};
    const int32_t resources[] = {113, 114, 118, 117, 115, 116};
    for (int i = 0; i < 6; ++i)
        cursors->CreateCursor(ids[i], resources[i]);
    EXPECT_TRUE(ErrorLogMessages().empty());

    Cursor* first = cursors->FindCursor(1);
    ASSERT_NE(nullptr, first);
    cursors->CreateCursor(1, 114);
    EXPECT_EQ(1, ErrorLogCount("Cursor with id: 1 was already created.  Ignoring new create."));
    // The same pointer shows that the duplicate request neither replaced nor rebuilt the first
    // cursor.
    EXPECT_EQ(first, cursors->FindCursor(1));

    cursors->ActivateCursor(2);
    ASSERT_NE(nullptr, cursors->GetActiveCursor());
    EXPECT_EQ(cursors->FindCursor(2), cursors->GetActiveCursor());
    // Activating a cursor must also show it on the platform side, not just note it in the manager.
    EXPECT_EQ(cursors->GetActiveCursor()->GetHandle(), Platform::GetShownCursor());

    cursors->ActivateCursor(6);
    EXPECT_TRUE(ErrorLogHas("Cursor with id: 6 doesn't exist.  Cant Activate."));
    // A failed activation leaves the previous cursor active.
    EXPECT_EQ(cursors->FindCursor(2), cursors->GetActiveCursor());

    cursors->CreateCursor(6, 200);
    EXPECT_TRUE(ErrorLogHas("Error loading cursor with id: 200"));
    // A cursor whose resource cannot be loaded must not be left behind under its id, or the retry
    // below would be refused as a duplicate.
    EXPECT_EQ(nullptr, cursors->FindCursor(6));
    cursors->CreateCursor(6, 113); // the id stayed free
    EXPECT_NE(nullptr, cursors->FindCursor(6));

    cursors->CreateSystemCursor(8, 12345);
    EXPECT_TRUE(ErrorLogHas("Error loading cursor with id: 8, name:'12345'"));
    CursorManager::Destroy();
}
