#pragma once
// A window with a renderer, the render managers, an input system over the window's keyboard
// and mouse, and the UI manager bound to it (the bring-up's UI part, or what a test puts in
// `managers` before SetUp). Input is driven by pushed system events;
// Frame() pumps them and runs one UI update. UI coordinates: the window is 400 x 300, so
// x runs from -200 to 200 and y from -150 (bottom) to 150 (top).

#include "FrameCapture.h"
#include "TestSupport.h"

#include "Core/IO/GameFileSystem.h"
#include "Core/Memory/MemoryManager.h"
#include "Engine/Input/InputSystem.h"
#include "Engine/Input/Keyboard/WindowsKeyboard.h"
#include "Engine/Input/Mouse/WindowsMouse.h"
#include "Engine/Window/Window.h"
#include "Engine/Window/WindowMessenger.h"
#include "Game/Audio/AudioManager.h"
#include "Core/WideFormat.h"
#include "Game/UI/GameUIClasses.h"
#include "Game/UI/GameUISoundPlayer.h"
#include "Lua/GlobalScriptConfig.h"
#include "Platform/PlatformTestHooks.h"
#include "Platform/PlatformWindow.h"
#include "Render/AnimatedUVEffect.h"
#include "Render/Font/FontManager.h"
#include "Render/GLAvailability.h"
#include "Render/Material/MaterialManager.h"
#include "Render/Renderer/Renderer.h"
#include "Render/Texture/TextureManager.h"
#include "UI/UIElement.h"
#include "UI/UIManager.h"
#include "UI/UIPage.h"

#include <cmath>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

// Records the actions that reach it through the manager's action map.
class RecordingAction : public UIAction
{
public:
    explicit RecordingAction(std::vector<std::vector<std::string>>* log) : m_log(log) {}
    void Execute(const Vector<std::string>& params) override
    {
        m_log->push_back(std::vector<std::string>(params.begin(), params.end()));
    }

private:
    std::vector<std::vector<std::string>>* m_log;
};

// Audio event names become GUIDs whose first bytes are the name.
inline AudioGUID TestAudioGuid(const std::wstring& name)
{
    AudioGUID out;
    for (size_t i = 0; i < name.size() && i < 16; ++i)
        out.bytes[i] = static_cast<uint8_t>(name[i]);
    return out;
}

inline AudioGUID TestGuidOf(const char* name)
{
    return TestAudioGuid(NarrowToWide(name));
}

// The game's sound player, noting every sound it is asked to play before handing it on
// to the audio manager.
class RecordingSoundPlayer : public GameUISoundPlayer
{
public:
    void PlayOneShot(const UISoundId& sound) override
    {
        AudioGUID guid;
        std::memcpy(guid.bytes, sound.bytes, sizeof(guid.bytes));
        played.push_back(guid);
        GameUISoundPlayer::PlayOneShot(sound);
    }
    std::vector<AudioGUID> played;
};

class UITest : public SingletonTest
{
protected:
    static constexpr int32_t Width = 400;
    static constexpr int32_t Height = 300;

    void SetUp() override
    {
        SingletonTest::SetUp();
        bringUp.Create(managers);
        if (AudioManager* audio = AudioManager::Find())
            audio->SetGuidConversionFunction(&TestAudioGuid);
        window = bringUp.OpenWindow(L"UI test", Width, Height);
        ASSERT_NE(nullptr, window);
        ASSERT_NE(0u, window->GetHandle());
        keyboard = ENGINE_NEW WindowsKeyboard();
        mouse = ENGINE_NEW WindowsMouse();
        window->RegisterKeyboard(keyboard);
        window->RegisterMouse(mouse);
        bringUp.Init();
        renderer = Renderer::GetInstance();
        ASSERT_TRUE(RenderGL::IsGLAvailable());
        ui = UIManager::GetInstance();
        // As the program does at start-up: the game's classes and sounds.
        if (registerGameUI)
        {
            RegisterGameUIClasses(ui);
            ui->SetSoundPlayer(&sounds);
        }
        input = ENGINE_NEW InputSystem();
        input->RegisterDevice(keyboard);
        input->RegisterDevice(mouse);
        ui->SetInputSystem(input);
        ui->RegisterInputEvents();
        WindowMessenger::GetInstance()->Update(0.0f); // the desktop's own start-up events
        MoveTo(190.0f, -140.0f);
        Frame();
        ClearErrorLog();
    }

    // The managers shut down first, the input goes, then the window and the managers.
    void TearDown() override
    {
        bringUp.Shutdown();
        if (input)
        {
            input->ClearEvents();
            input->ClearDevices();
            delete input;
        }
        if (window)
        {
            if (keyboard)
                window->UnregisterKeyboard(keyboard);
            if (mouse)
                window->UnregisterMouse(mouse);
        }
        if (keyboard)
            keyboard->RemoveReference();
        if (mouse)
            mouse->RemoveReference();
        bringUp.TakeDown();
        SingletonTest::TearDown();
    }

    // One frame: pump the pushed events, apply them to the devices, update the UI.
    void Frame(float dt = 1.0f / 60.0f)
    {
        WindowMessenger::GetInstance()->Update(dt);
        keyboard->Update();
        mouse->Update();
        ui->Update(dt);
    }
    void Frames(int count, float dt = 1.0f / 60.0f)
    {
        for (int i = 0; i < count; ++i)
            Frame(dt);
    }
    // Draws one frame through the renderer (the UI pass included).
    void Draw() { renderer->Update(0.0f); }

    static int32_t PixelX(float x) { return static_cast<int32_t>(std::lround(x + Width / 2)); }
    static int32_t PixelY(float y) { return static_cast<int32_t>(std::lround(Height / 2 - y)); }
    Platform::WindowHandle Handle() const { return window->GetHandle(); }

    void MoveTo(float x, float y)
    {
        m_x = x;
        m_y = y;
        ASSERT_TRUE(Platform::Test::PushMouseMotion(Handle(), PixelX(x), PixelY(y)));
    }
    void Left(bool down) { ASSERT_TRUE(Platform::Test::PushMouseButton(Handle(), 1, down, PixelX(m_x), PixelY(m_y))); }
    void Right(bool down) { ASSERT_TRUE(Platform::Test::PushMouseButton(Handle(), 3, down, PixelX(m_x), PixelY(m_y))); }
    void Wheel(int notches) { ASSERT_TRUE(Platform::Test::PushMouseWheel(Handle(), 0, notches)); }
    void Key(const char* name, bool down, bool repeat = false)
    {
        ASSERT_TRUE(Platform::Test::PushKey(Handle(), name, down, repeat));
    }
    void Type(const char* text) { ASSERT_TRUE(Platform::Test::PushText(Handle(), text)); }

    // Moves there (one frame), presses (one frame) and releases (one frame).
    void ClickAt(float x, float y)
    {
        MoveTo(x, y);
        Frame();
        Left(true);
        Frame();
        Left(false);
        Frame();
    }

    bool HasEvent(int32_t code) const
    {
        for (const UIEvent& event : ui->GetLastEvents())
            if (event.GetCode() == code)
                return true;
        return false;
    }
    int CountEvents(int32_t code) const
    {
        int count = 0;
        for (const UIEvent& event : ui->GetLastEvents())
            count += event.GetCode() == code ? 1 : 0;
        return count;
    }

    // Registers a recorder under an action name; returns its log.
    std::vector<std::vector<std::string>>& Record(const std::string& action)
    {
        m_logs.push_back(std::vector<std::vector<std::string>>());
        ui->AddAction(action, ENGINE_NEW RecordingAction(&m_logs.back()));
        return m_logs.back();
    }

    template <typename T>
    T* Find(UIPage* page, const wchar_t* name)
    {
        return page ? page->FindElementT<T>(name, true) : nullptr;
    }

    // The RGBA bytes of one back-buffer pixel, x and y in UI coordinates.
    std::vector<int> ReadPixel(float x, float y) { return TestSupport::ReadPixel(PixelX(x), Height - 1 - PixelY(y)); }

    // Set before SetUp to run the UI without the game's side.
    bool registerGameUI = true;
    // The managers brought up; a test adds to them before SetUp.
    GameBringUp::Set managers = GameBringUp::UI();
    RecordingSoundPlayer sounds;
    Window* window = nullptr;
    WindowsKeyboard* keyboard = nullptr;
    WindowsMouse* mouse = nullptr;
    Renderer* renderer = nullptr;
    InputSystem* input = nullptr;
    UIManager* ui = nullptr;
    float m_x = 0.0f, m_y = 0.0f;
    std::deque<std::vector<std::vector<std::string>>> m_logs;
};

static const char* const TestPage = "../Data/UI/Pages/UITestPage.lua";
static const char* const OverlayPage = "../Data/UI/Pages/UITestOverlayPage.lua";
static const char* const SharedPage = "../Data/UI/Pages/UITestSharedPage.lua";
static const char* const ListPage = "../Data/UI/Pages/UITestListPage.lua";
static const char* const EmptyListPage = "../Data/UI/Pages/UITestEmptyListPage.lua";
static const char* const BrokenPage = "../Data/UI/Pages/UITestBrokenPage.lua";
