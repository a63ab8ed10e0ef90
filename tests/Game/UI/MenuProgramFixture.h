#pragma once
// The whole program started in a 1366 x 768 window, as the player starts it, with the
// menu state current and the main menu shown. Frames run one at a time; input is driven by
// pushed system events, in UI coordinates (origin at the window's centre, y up). Web pages
// are recorded instead of opened. A probe pass after the UI reads pixels of the frame and
// can save the whole frame.

#include "TestSupport.h"

#include "Core/Math/AABB.h"
#include "Core/Math/Matrix44.h"
#include "Core/Math/Vector4.h"
#include "Core/Memory/MemoryManager.h"
#include "Core/WideFormat.h"
#include "Engine/Engine.h"
#include "Engine/Timer/EngineTimer.h"
#include "Engine/Window/Window.h"
#include "FrameCapture.h"
#include "Game/GameMain.h"
#include "Game/GameObject/Character/PlayerCharacter.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/GameManager.h"
#include "Game/States/MainGameState.h"
#include "Game/States/MenuState.h"
#include "Game/UI/Clothing/PlayerCustomizationPage.h"
#include "Game/UI/Cutscene/Cutscene.h"
#include "Game/UI/Cutscene/CutscenePage.h"
#include "Game/UI/Saving/LoadPage.h"
#include "Game/UI/Saving/SaveEntry.h"
#include "Game/World/AreaTransitions.h"
#include "Game/World/GameWorld.h"
#include "Game/World/WorldMap.h"
#include "Lua/GlobalScriptSpace.h"
#include "Platform/PlatformClock.h"
#include "Platform/PlatformShell.h"
#include "Platform/PlatformTestHooks.h"
#include "Render/Camera.h"
#include "Render/RenderTask.h"
#include "Render/Renderer/Renderer.h"
#include "UI/UIContainer.h"
#include "UI/UIElement.h"
#include "UI/UIManager.h"
#include "UI/UIPage.h"
#include "UI/UIScrollableList.h"
#include "UI/UITextInput.h"

#include <cctype>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace MenuTest
{
// The hit points of every cell of a grid, row by row from the bottom: two readings are
// equal when no cell was hurt or lost in between.
inline std::vector<int> CellHitPoints(const BlockGridObject& grid)
{
    std::vector<int> points;
    for (int32_t y = 0; y < grid.GetHeight(); ++y)
        for (int32_t x = 0; x < grid.GetWidth(); ++x)
            points.push_back(grid.GetBlockInstanceOrEmpty(IntVector2(x, y)).GetHitPoints());
    return points;
}

// The platform's millisecond clock held at one reading for the holder's life (a reading of 0
// leaves it running); what is seeded from it, the new game's world among them, is the same
// every run.
class HeldMillisecondClock
{
public:
    explicit HeldMillisecondClock(uint32_t reading)
    {
        Reading() = reading;
        if (reading != 0)
            Platform::Test::SetMillisecondsOverride(&Read);
    }
    ~HeldMillisecondClock() { Platform::Test::SetMillisecondsOverride(nullptr); }
    HeldMillisecondClock(const HeldMillisecondClock&) = delete;
    HeldMillisecondClock& operator=(const HeldMillisecondClock&) = delete;

private:
    static uint32_t& Reading()
    {
        static uint32_t reading = 0;
        return reading;
    }
    static uint32_t Read() { return Reading(); }
};

// The addresses the pages asked the desktop to open.
inline std::vector<std::string>& OpenedAddresses()
{
    static std::vector<std::string> opened;
    return opened;
}

inline bool RecordOpen(const std::string& address)
{
    OpenedAddresses().push_back(address);
    return true;
}

// The program's clock in these tests: a counter that moves only when a frame runs, by one
// frame's time of an unloaded machine, so that a walk or a flight takes as many frames
// however busy the machine running the tests is.
inline int64_t& SteppedCount()
{
    static int64_t count = 1;
    return count;
}
constexpr int64_t SteppedFrequency = 1000000;
constexpr int64_t SteppedFrameCounts = SteppedFrequency / 48;
inline bool SteppedCounter(int64_t& value)
{
    value = SteppedCount();
    return true;
}
inline bool SteppedCounterFrequency(int64_t& value)
{
    value = SteppedFrequency;
    return true;
}

// Runs after the UI pass, before the buffers are swapped.
struct ProbeTask : RenderTask
{
    ProbeTask() : RenderTask(false) {}
    void BuildQueue() override {}
    void Render() override
    {
        pixels.clear();
        for (const std::pair<int, int>& point : points)
            pixels.push_back(TestSupport::ReadPixel(point.first, point.second));
        if (!savePath.empty())
        {
            TestSupport::SaveFrame(width, height, savePath);
            savePath.clear();
        }
    }
    std::vector<std::pair<int, int>> points;
    std::vector<std::vector<int>> pixels;
    std::string savePath;
    int width = 0;
    int height = 0;
};
} // namespace MenuTest

class MenuProgramTest : public SingletonTest
{
protected:
    static constexpr int32_t Width = 1366;
    static constexpr int32_t Height = 768;

    void SetUp() override
    {
        SingletonTest::SetUp();
        MenuTest::OpenedAddresses().clear();
        m_previousOpener = Platform::SetWebPageOpener(&MenuTest::RecordOpen);
        Platform::Test::SetPerformanceCounterOverride(&MenuTest::SteppedCounter, &MenuTest::SteppedCounterFrequency);
        Vector<std::wstring> arguments;
        arguments.push_back(L"Torvellan");
        arguments.push_back(L"-windowed");
        program = ENGINE_NEW GameProgram();
        ASSERT_NE(nullptr, program);
        program->StartUp(arguments);
        window = program->GetWindow();
        ASSERT_NE(nullptr, window);
        ASSERT_EQ(Width, window->GetWidth());
        ASSERT_EQ(Height, window->GetHeight());
        game = GameManager::GetInstance();
        ui = UIManager::GetInstance();
        probe = ENGINE_NEW MenuTest::ProbeTask();
        ASSERT_NE(nullptr, probe);
        probe->width = Width;
        probe->height = Height;
        Renderer::GetInstance()->AddRenderTask(probe, 100);
    }

    void TearDown() override
    {
        if (probe)
        {
            if (Renderer* renderer = Renderer::Find())
                renderer->RemoveRenderTask(probe);
            probe->RemoveReference();
        }
        if (program)
        {
            program->ShutDown();
            delete program;
        }
        Platform::SetWebPageOpener(m_previousOpener);
        Platform::Test::SetPerformanceCounterOverride(nullptr, nullptr);
        SingletonTest::TearDown();
    }

    // One frame of the main loop: the timer (a frame's time on), every component (the
    // renderer draws). A new
    // game opens the new-character page; unless a test takes it over (makeCharacter false)
    // the character is named and approved as soon as the page shows.
    void Frame()
    {
        MenuTest::SteppedCount() += MenuTest::SteppedFrameCounts;
        EngineTimer::GetInstance()->Update();
        // Drawing minutes of play through the software renderer is nearly all of a play
        // test's time: a frame is drawn only when the probe reads it, when drawEveryFrame is
        // set, or as one frame in drawnFrameInterval, which keeps the drawing code running in
        // play. What the game reads from drawing (what the cursor is over) runs every frame.
        const bool probed = probe && (!probe->points.empty() || !probe->savePath.empty());
        ++m_frameNumber;
        if (!probed && !drawEveryFrame && m_frameNumber % drawnFrameInterval != 0)
            if (Renderer* renderer = Renderer::Find())
                renderer->SkipDrawingNextFrame();
        program->GetEngine()->Update();
        // The probe's points are read once; the pixels stay until the next drawn frame.
        if (probed)
            probe->points.clear();
        if (makeCharacter)
            if (PlayerCustomizationPage* page = CustomizationPage())
                if (page->IsVisible() && !page->IsApproved() && page->GetNameInput())
                {
                    page->GetNameInput()->SetText(L"Tester");
                    page->HandleAction("CharacterApprove", Vector<std::string>());
                }
        // The story's cutscenes (the intro after the new character, the harbour's arrival)
        // are skipped through, an event a frame, as a player in a hurry would; what was
        // shown is kept in skippedCutscenes.
        if (skipCutscenes)
        {
            CutscenePage* shown = ui && ui->GetPageMap().count(CutscenePage::PagePath)
                                      ? dynamic_cast<CutscenePage*>(ui->GetPage(CutscenePage::PagePath))
                                      : nullptr;
            if (shown && shown->IsVisible() && shown->GetCutscene() && !shown->GetCutscene()->IsFinished())
            {
                if (skippedCutscenes.empty() || skippedCutscenes.back() != shown->GetCutscene()->GetName())
                    skippedCutscenes.push_back(shown->GetCutscene()->GetName());
                shown->GetCutscene()->Skip();
            }
        }
    }
    // The new-character page while it is loaded, or null.
    PlayerCustomizationPage* CustomizationPage() const
    {
        const char* path = MainGameSubStates::PlayerCustomizationPagePath;
        return ui && ui->GetPageMap().count(path) ? dynamic_cast<PlayerCustomizationPage*>(ui->GetPage(path))
                                                  : nullptr;
    }
    // Draws a frame without updating anything else.
    void Draw() { Renderer::GetInstance()->Update(0.0f); }
    // The main game state is current, in the sub-state, with no change of sub-state waiting.
    bool InPlay(MainGameSubState subState = MainGameSubState::Play) const
    {
        MainGameState* state = game ? game->GetMainGameState() : nullptr;
        // The new-character page holds a new game until the character is made.
        PlayerCustomizationPage* customization = CustomizationPage();
        if (customization && customization->IsVisible() && subState != MainGameSubState::PlayerCustomization)
            return false;
        return state && game->GetCurrentState() == state && state->GetSubState() == subState &&
               state->GetRequestedSubState() == MainGameSubState::None;
    }
    // A key goes down in one frame and up in the next.
    void Press(const char* key)
    {
        ASSERT_TRUE(Platform::Test::PushKey(window->GetHandle(), key, true));
        Frame();
        ASSERT_TRUE(Platform::Test::PushKey(window->GetHandle(), key, false));
        Frame();
    }
    // The named element of a loaded page, or null.
    UIElement* Element(const char* page, const wchar_t* name)
    {
        UIPage* loaded = Page(page);
        return loaded ? loaded->FindElement(name, true) : nullptr;
    }
    // Frames until the condition holds; false when it did not within the frames.
    bool RunUntil(const std::function<bool()>& condition, int maxFrames = 60)
    {
        for (int i = 0; i < maxFrames; ++i)
        {
            if (condition())
                return true;
            Frame();
        }
        return condition();
    }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            Frame();
    }
    // One frame whose time is that of the rate (frames a second): the tests of what depends
    // on the frame time play at the rates players get.
    void FrameAt(int framesPerSecond)
    {
        MenuTest::SteppedCount() += MenuTest::SteppedFrequency / framesPerSecond - MenuTest::SteppedFrameCounts;
        Frame();
    }
    // Where a world point shows, in the fixture's UI points (the window's centre is 0, 0);
    // false when it is off screen.
    static bool OnScreen(const Camera& camera, const Vector3& point, std::pair<float, float>& shown)
    {
        const Vector4 clip = Matrix44::Transform(camera.GetViewProjection(), Vector4(point.x, point.y, point.z, 1.0f));
        shown = std::make_pair(clip.x / clip.w * Width * 0.5f, clip.y / clip.w * Height * 0.5f);
        return shown.first > -Width * 0.5f + 2.0f && shown.first < Width * 0.5f - 2.0f &&
               shown.second > -Height * 0.5f + 2.0f && shown.second < Height * 0.5f - 2.0f;
    }

    static int32_t PixelX(float x) { return static_cast<int32_t>(std::lround(x + Width / 2)); }
    static int32_t PixelY(float y) { return static_cast<int32_t>(std::lround(Height / 2 - y)); }

    void MoveTo(float x, float y)
    {
        m_x = x;
        m_y = y;
        ASSERT_TRUE(Platform::Test::PushMouseMotion(window->GetHandle(), PixelX(x), PixelY(y)));
    }
    void Left(bool down)
    {
        ASSERT_TRUE(Platform::Test::PushMouseButton(window->GetHandle(), 1, down, PixelX(m_x), PixelY(m_y)));
    }
    // Typed text, as the keyboard delivers it: each letter or digit is a key that goes down
    // with its character in one frame and comes up in the next, so that a slow frame never
    // takes a character for a held key. Other characters arrive as text alone.
    void Type(const char* text)
    {
        for (const char* c = text; *c; ++c)
        {
            const unsigned char byte = static_cast<unsigned char>(*c);
            const char typed[2] = {*c, '\0'};
            const char key[2] = {static_cast<char>(std::toupper(byte)), '\0'};
            const bool isKey = byte < 0x80 && std::isalnum(byte);
            if (isKey)
            {
                ASSERT_TRUE(Platform::Test::PushKey(window->GetHandle(), key, true));
            }
            ASSERT_TRUE(Platform::Test::PushText(window->GetHandle(), typed));
            Frame();
            if (isKey)
            {
                ASSERT_TRUE(Platform::Test::PushKey(window->GetHandle(), key, false));
            }
            Frame();
        }
    }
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
    // The centre of an element in UI coordinates.
    static Vector3 CentreOf(UIElement* element)
    {
        const AABB box = element->GetBoundingBox(false);
        return Vector3((box.min.x + box.max.x) * 0.5f, (box.min.y + box.max.y) * 0.5f, 0.0f);
    }
    void ClickOn(UIElement* element)
    {
        ASSERT_NE(nullptr, element);
        const Vector3 centre = CentreOf(element);
        ClickAt(centre.x, centre.y);
    }

    // The RGBA pixels at UI points, read from the next drawn frame.
    std::vector<std::vector<int>> PixelsAt(const std::vector<std::pair<float, float>>& points)
    {
        probe->points.clear();
        for (const std::pair<float, float>& point : points)
            probe->points.push_back(
                std::make_pair(PixelX(point.first), static_cast<int>(std::lround(Height / 2 + point.second))));
        Frame();
        return probe->pixels;
    }

    // Loads the page when it is not loaded yet.
    UIPage* Page(const char* path) { return ui->GetPage(path); }
    // The row of the named save in the list of a save or load page, or null.
    SaveEntry* Row(const char* page, const std::wstring& name)
    {
        SaveLoadCommonPage* list = dynamic_cast<SaveLoadCommonPage*>(Page(page));
        if (!list || !list->GetSaveList())
            return nullptr;
        for (UIElement* row : list->GetSaveList()->GetContainer()->GetChildren())
        {
            SaveEntry* entry = dynamic_cast<SaveEntry*>(row);
            if (entry && entry->GetSaveName() == name)
                return entry;
        }
        return nullptr;
    }
    // The row of the named save in the load page's list, or null.
    SaveEntry* Row(const std::wstring& name) { return Row(MainGameSubStates::LoadPagePath, name); }
    // Clicks the middle of an element and everything below it (a row is a bare element
    // whose children give it its size).
    void ClickOnWhole(UIElement* element)
    {
        ASSERT_NE(nullptr, element);
        const AABB box = element->GetBoundingBox(true);
        ClickAt((box.min.x + box.max.x) * 0.5f, (box.min.y + box.max.y) * 0.5f);
    }
    // The names of the visible pages among the loaded ones, in draw order.
    std::vector<std::string> VisiblePages() const
    {
        std::vector<std::string> shown;
        for (UIPage* page : ui->GetPageList())
            if (page->IsVisible())
                shown.push_back(WideToUtf8(page->GetName()));
        return shown;
    }

    // The pages play shows around the scene.
    static std::vector<std::string> PlayPages() { return {"HurtEffectPage", "HUDPage"}; }

    GameProgram* program = nullptr;
    Window* window = nullptr;
    GameManager* game = nullptr;
    UIManager* ui = nullptr;
    // Whether Frame makes the new character of a new game by itself.
    bool makeCharacter = true;
    // Whether Frame skips through the cutscenes that play, and the ones it skipped.
    bool skipCutscenes = true;
    std::vector<std::wstring> skippedCutscenes;
    // Whether every frame is drawn (a test reading pixels outside the probe sets it).
    bool drawEveryFrame = false;
    // Otherwise one frame in this many is drawn, counted from the test's start or from
    // the last RestartDrawnFrames.
    int drawnFrameInterval = 64;
    // Counts the frames from zero again: the next one drawn is the drawnFrameInterval-th.
    void RestartDrawnFrames() { m_frameNumber = 0; }
    MenuTest::ProbeTask* probe = nullptr;

private:
    Platform::WebPageOpener m_previousOpener = nullptr;
    int64_t m_frameNumber = 0;
    float m_x = 0.0f;
    float m_y = 0.0f;
};

// A new game started from the main menu, in play, with its state, world and player at hand.
class NewGamePlayTest : public MenuProgramTest
{
protected:
    void SetUp() override
    {
        MenuProgramTest::SetUp();
        if (HasFatalFailure())
            return;
        play = game->GetMainGameState();
        ASSERT_NE(nullptr, play);
        world = play->GetWorld();
        ASSERT_NE(nullptr, world);
        // The new game's world is seeded from the millisecond clock: held, it is the same
        // world every run.
        MenuTest::HeldMillisecondClock held(newGameClock);
        ClickOn(Element(MenuState::MainMenuPagePath, L"NewGameButton"));
        ASSERT_TRUE(RunUntil([&] { return InPlay(); }));
        player = play->GetPlayerCharacter();
        ASSERT_NE(nullptr, player);
    }

    // The mouse over a world point: the aim the mouse gives is measured at two places and the
    // mouse moved by the proportion, then corrected while the camera, which leans toward the
    // cursor, settles. The aim must end within the tolerance of the point; the mouse's place
    // and the proportion are kept in aimMouseX/Y and aimScaleX/Y, the aim reached in aimed.
    void AimAt(const Vector3& point, float tolerance = 0.3f)
    {
        MoveTo(0.0f, 0.0f);
        Frames(2);
        const Vector3 w0 = player->GetAimTarget();
        MoveTo(200.0f, 200.0f);
        Frames(2);
        const Vector3 w1 = player->GetAimTarget();
        const float sx = (w1.x - w0.x) / 200.0f, sy = (w1.y - w0.y) / 200.0f;
        ASSERT_GT(std::fabs(sx), 1e-4f) << "sub-state " << int(play->GetSubState());
        ASSERT_GT(std::fabs(sy), 1e-4f);
        float x = (point.x - w0.x) / sx, y = (point.y - w0.y) / sy;
        for (int step = 0; step < 12; ++step)
        {
            MoveTo(x, y);
            Frames(8);
            const Vector3 w = player->GetAimTarget();
            if (std::fabs(point.x - w.x) < 0.05f && std::fabs(point.y - w.y) < 0.05f)
                break;
            x += (point.x - w.x) / sx;
            y += (point.y - w.y) / sy;
        }
        aimScaleX = sx;
        aimScaleY = sy;
        aimMouseX = x;
        aimMouseY = y;
        aimed = player->GetAimTarget();
        EXPECT_NEAR(point.x, aimed.x, tolerance);
        EXPECT_NEAR(point.y, aimed.y, tolerance);
    }

    // The player put at a control panel's anchor presses "e" and takes the ship's controls
    // (within ten seconds).
    void TakeTheControlsAt(const Vector3& anchor)
    {
        player->SetPosition(anchor);
        Frames(5);
        Press("e");
        ASSERT_TRUE(RunUntil([&] { return player->GetMovementState() == CharacterState_AtControlPanel; }, 10));
    }

    // For fixtures whose every test plays in one landmark's area: the new game, then that
    // area, as a fixture's own SetUp.
    void SetUpAtLandmark(const std::wstring& landmark)
    {
        NewGamePlayTest::SetUp();
        if (HasFatalFailure())
            return;
        Frames(10);
        TravelToLandmark(landmark);
    }

    // The script function takes the player to the landmark's area, as a travel there would:
    // back in play there, with the player the game has now.
    void TravelToLandmark(const std::wstring& landmark)
    {
        const AreaCoords coords = world->GetWorldMap()->GetLandmarkCoords(landmark);
        ASSERT_EQ(0, GlobalScriptSpace::GetInstance()->RunString(("TeleportToLandmark('" + WideToUtf8(landmark) + "')").c_str()));
        ASSERT_TRUE(RunUntil([&] { return InPlay() && world->GetWorldMap()->GetCurrentCoords() == coords; }, 600));
        player = play->GetPlayerCharacter();
        ASSERT_NE(nullptr, player);
    }

public:
    // The two layouts a new game's seed picks from for the generated area east of the east
    // island.
    static constexpr const wchar_t* WildRocksLayout = L"../Data/Areas/Descriptors/WildRocksArea.lua";
    static constexpr const wchar_t* WildGrassLayout = L"../Data/Areas/Descriptors/WildArea.lua";

    // The test copy of a generated area's descriptor ("../Data/Areas/Descriptors/X.lua" has
    // "../Data/Areas/Tests/CreatureScenes/XDescriptor.lua", a name a save accepts): the same
    // islands from the same seed and the same creatures, without the people the area places,
    // so that the creature tests' scenes do not move when people join the wild.
    static std::wstring CreatureScene(const std::wstring& descriptor)
    {
        const std::wstring folder = L"../Data/Areas/Descriptors/";
        const std::wstring lua = L".lua";
        if (descriptor.size() <= folder.size() + lua.size() || descriptor.compare(0, folder.size(), folder) != 0)
            return descriptor;
        return L"../Data/Areas/Tests/CreatureScenes/" +
               descriptor.substr(folder.size(), descriptor.size() - folder.size() - lua.size()) + L"Descriptor.lua";
    }

protected:

    // From the new game's start into the generated area east of the east island (its spawn
    // point), the player made unhurtable; then `settleFrames` more frames (for the placed
    // creatures to land and settle). The area is the layout's creature scene (its islands
    // and creatures, no people). Fails the test (fatally) when the area is not reached
    // within 600 frames. Call it under ASSERT_NO_FATAL_FAILURE.
    void EnterTheWildArea(int settleFrames = 0, const wchar_t* layout = WildRocksLayout)
    {
        WorldMap* map = world->GetWorldMap();
        ASSERT_NE(nullptr, map);
        const AreaCoords east = map->GetLandmarkCoords(L"EastIsland");
        // A new game's seed picks which wild area lies there; the tests name the one they
        // take (the rocky one unless told).
        AreaInfo* wild = map->GetAreaInfo(AreaCoords(east.x + 1, east.y));
        ASSERT_NE(nullptr, wild);
        wild->areaFile = CreatureScene(layout);
        Frames(60);
        world->StartAreaTransition(player, AreaTransition_ToCoords, false, east.x + 1, east.y);
        ASSERT_TRUE(RunUntil(
            [&] { return InPlay() && map->GetCurrentCoords().x == east.x + 1 && map->GetCurrentCoords().y == east.y; },
            600));
        player = play->GetPlayerCharacter();
        ASSERT_NE(nullptr, player);
        player->SetInvulnerable(true);
        Frames(settleFrames);
    }

    // From the new game's start: landed, put on the ledge at the start island's west end (the
    // way west is over the wall that holds the ledge up), then walking west with "a" held
    // until the proving ground is the current area, within 600 frames. "a" stays held.
    // Whether it arrived.
    bool WalkWestIntoTheProvingGround()
    {
        WorldMap* map = world->GetWorldMap();
        if (!map)
            return false;
        const AreaCoords proving = map->GetLandmarkCoords(L"ProvingGround");
        Frames(120);
        player->SetPosition(Vector3(-29.0f, 2.7f, 0.0f));
        Frames(30);
        if (!Platform::Test::PushKey(window->GetHandle(), "a", true))
            return false;
        return RunUntil([&] { return InPlay() && map->GetCurrentCoords() == proving; }, 600);
    }

    // Escape, the pause menu's load button, the save's row (the quicksave's unless told) and
    // the load page's load button: back in play in the loaded game.
    void LoadTheQuicksaveFromThePauseMenu(const std::wstring& save = L"Quicksave.bin")
    {
        Press("Escape");
        ASSERT_TRUE(RunUntil([&] { return InPlay(MainGameSubState::PauseMenu); }));
        ClickOn(Element(MainGameSubStates::PausePagePath, L"LoadButton"));
        ASSERT_TRUE(RunUntil([&] { return InPlay(MainGameSubState::Load); }));
        ASSERT_NE(nullptr, Row(save)) << WideToUtf8(save);
        ClickOnWhole(Row(save));
        ClickOn(Element(MainGameSubStates::LoadPagePath, L"LoadButton"));
        ASSERT_TRUE(RunUntil([&] { return InPlay(); }));
    }

    // Escape, the pause menu's save button, a new save under the name, then out to the main
    // menu and the save loaded from its load page: back in play in the loaded game (the
    // fixture's world and player are the loaded game's).
    void SaveUnderANameAndLoadItFromTheMainMenu(const char* name)
    {
        Press("Escape");
        ASSERT_TRUE(RunUntil([&] { return InPlay(MainGameSubState::PauseMenu); }));
        ClickOn(Element(MainGameSubStates::PausePagePath, L"SaveButton"));
        ASSERT_TRUE(RunUntil([&] { return InPlay(MainGameSubState::Save); }));
        ClickOn(Element(MainGameSubStates::SavePagePath, L"NewSaveButton"));
        ClickOn(Element(MainGameSubStates::SavePagePath, L"SaveGameNameInput"));
        Type(name);
        ClickOn(Element(MainGameSubStates::SavePagePath, L"CreateNewSaveButton"));
        ASSERT_TRUE(RunUntil([&] { return InPlay(); }));
        Press("Escape");
        ASSERT_TRUE(RunUntil([&] { return InPlay(MainGameSubState::PauseMenu); }));
        ClickOn(Element(MainGameSubStates::PausePagePath, L"ExitButton"));
        ASSERT_TRUE(RunUntil([&] { return game->GetCurrentState() == game->GetMenuState(); }));
        Frames(5);
        ClickOn(Element(MenuState::MainMenuPagePath, L"LoadGameButton"));
        const std::wstring file = NarrowToWide(std::string(name) + ".bin");
        ASSERT_TRUE(RunUntil([&] { return Row(file) != nullptr; }));
        ClickOnWhole(Row(file));
        ClickOn(Element(MainGameSubStates::LoadPagePath, L"LoadButton"));
        ASSERT_TRUE(RunUntil([&] { return InPlay(); }, 600));
        world = play->GetWorld();
        player = play->GetPlayerCharacter();
    }

    // When not 0, what the millisecond clock reads while the new game starts (set before
    // SetUp): the world it seeds is the same every run.
    uint32_t newGameClock = 0;
    MainGameState* play = nullptr;
    GameWorld* world = nullptr;
    PlayerCharacter* player = nullptr;
    float aimScaleX = 1.0f, aimScaleY = 1.0f, aimMouseX = 0.0f, aimMouseY = 0.0f;
    Vector3 aimed;
};
