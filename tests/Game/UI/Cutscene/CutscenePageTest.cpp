// Cutscenes on the game's cutscene page, driven frame by frame with a stand-in for the skip
// input: events that pass at once, hold, hold for ever, fade, skip, finish; files that
// cannot play; the frame's layout; and every cutscene of the game played to its end.

#include "FakePageHost.h"
#include "../Inventory/InventoryUITestSupport.h"

#include "Game/UI/Cutscene/Cutscene.h"
#include "Game/UI/Cutscene/CutscenePage.h"
#include "Lua/GlobalScriptSpace.h"
#include "UI/UIImage.h"
#include "UI/UILabel.h"
#include "UI/UIManager.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

namespace
{
// The page with its skip input in the test's hand.
class SkippableCutscenePage : public CutscenePage
{
public:
    explicit SkippableCutscenePage(ScriptTableAccessor& table) : CutscenePage(table) {}
    bool skip = false;

protected:
    bool IsSkipRequested() const override { return skip; }
};

int g_returnsToGame = 0;
int IgnoreCall(lua_State*)
{
    return 0;
}

int CountReturnToGame(lua_State*)
{
    ++g_returnsToGame;
    return 0;
}

std::string Narrow(const std::wstring& text)
{
    return std::string(text.begin(), text.end());
}
} // namespace

class CutscenePageTest : public InventoryUITest
{
protected:
    void SetUp() override
    {
        InventoryUITest::SetUp();
        if (HasFatalFailure())
            return;
        GlobalScriptSpace::Create();
        RegisterBlueprint(ui->GetPageClasses(), "SkippableCutscenePage",
                          &CreateBlueprint<UIPage, SkippableCutscenePage>);
        folder = ::testing::TempDir() + "CutscenePageTest" + std::to_string(::getpid()) + "/";
        std::filesystem::create_directories(folder);
        page = dynamic_cast<SkippableCutscenePage*>(
            BuildPage("dofile('../Data/UI/Pages/CutscenePage.lua') objectType = 'SkippableCutscenePage'"));
        ASSERT_NE(nullptr, page);
        ASSERT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
    }
    void TearDown() override
    {
        delete page;
        page = nullptr;
        std::error_code error;
        std::filesystem::remove_all(folder, error);
        if (GlobalScriptSpace::Find())
            GlobalScriptSpace::Destroy();
        InventoryUITest::TearDown();
    }

    // A cutscene file of the events (Lua table entries) whose finishing chunk counts its runs.
    std::wstring Write(const std::string& events, bool finishing = true)
    {
        const std::string path = folder + "Test.lua";
        std::ofstream(path) << "name = 'Test'\nevents = {\n" << events << "\n}\n"
                            << (finishing ? "finishedCutsceneEvent = 'finished = (finished or 0) + 1'\n" : "");
        return std::wstring(path.begin(), path.end());
    }
    int Finished()
    {
        GlobalScriptSpace* space = GlobalScriptSpace::Find();
        space->RunString("finishedCount = finished or 0");
        ScriptTableAccessor globals;
        globals.InitFromGlobals(*space);
        return globals.GetInt("finishedCount", -1, false);
    }
    std::string Subtitle() { return Narrow(Find<UILabel>(page, L"CutsceneSubtitles")->GetText()); }
    static std::string Text(const char* text, float duration)
    {
        return "{ eventType = CutsceneEvent.SetText, eventString = '" + std::string(text) +
               "', duration = " + std::to_string(duration) + " },";
    }

    std::string folder;
    SkippableCutscenePage* page = nullptr;
};

TEST_F(CutscenePageTest, EventsPassAtOnceHoldForTheirTimeOrUntilSkipped)
{
    // All at once: every event applied in one step, the finishing script run.
    ASSERT_TRUE(page->PlayCutscene(Write(Text("one", 0) + Text("two", 0))));
    EXPECT_EQ("two", Subtitle());
    EXPECT_TRUE(page->GetCutscene()->IsFinished());
    EXPECT_EQ(1, Finished());

    // Held for a second, then held for ever until the skip; a skip on the last event
    // finishes.
    ASSERT_TRUE(page->PlayCutscene(Write(Text("held", 1.0f) + Text("forever", -1) + Text("last", 5))));
    EXPECT_EQ("held", Subtitle());
    page->Update(0.5f);
    EXPECT_EQ("held", Subtitle());
    page->Update(0.6f);
    EXPECT_EQ("forever", Subtitle());
    for (int i = 0; i < 10; ++i)
        page->Update(10.0f);
    EXPECT_EQ("forever", Subtitle());
    page->skip = true;
    page->Update(0.01f);
    EXPECT_EQ("last", Subtitle());
    EXPECT_EQ(1, Finished());
    page->Update(0.01f);
    EXPECT_TRUE(page->GetCutscene()->IsFinished());
    EXPECT_EQ(2, Finished());
    page->skip = false;
    page->Update(10.0f);
    EXPECT_EQ(2, Finished()) << "a finished cutscene finishes once";

    // Without a finishing script the last event ends silently; an unknown type is logged
    // and still holds.
    ClearErrorLog();
    ASSERT_TRUE(page->PlayCutscene(
        Write("{ eventType = 9, eventString = '', duration = 1 }," + Text("after", 1), false)));
    EXPECT_EQ(1, ErrorLogCount("Unknown cutscene event type at frame 0 of current cutscene"));
    EXPECT_EQ(0, page->GetCutscene()->GetEventIndex());
    page->Update(1.0f);
    EXPECT_EQ("after", Subtitle());
    page->Update(1.0f);
    EXPECT_TRUE(page->GetCutscene()->IsFinished());
    EXPECT_EQ(2, Finished());
}

TEST_F(CutscenePageTest, FadesMoveTheImagesAlphaAndAZeroFadeIsImmediate)
{
    ASSERT_TRUE(page->PlayCutscene(Write("{ eventType = CutsceneEvent.FadeOut, eventString = '', duration = 0 },"
                                         "{ eventType = CutsceneEvent.FadeIn, eventString = '', duration = 2 },"
                                         "{ eventType = CutsceneEvent.FadeIn, eventString = '', duration = 0 },"
                                         "{ eventType = CutsceneEvent.FadeOut, eventString = '', duration = 4 },")));
    UIImage* image = Find<UIImage>(page, L"CutsceneImage");
    EXPECT_FLOAT_EQ(0.0f, page->GetImageAlpha());
    page->Update(1.0f);
    EXPECT_NEAR(0.5f, page->GetImageAlpha(), 1e-5f);
    EXPECT_NEAR(0.5f, image->GetColor().w, 1e-5f);
    // The fade in ends, the instant one sets the image fully opaque and the fade out
    // takes its first step in the same frame.
    page->Update(1.0f);
    EXPECT_NEAR(0.75f, page->GetImageAlpha(), 1e-5f);
    page->Update(1.0f);
    EXPECT_NEAR(0.5f, page->GetImageAlpha(), 1e-5f);
    for (int i = 0; i < 5; ++i)
        page->Update(1.0f);
    EXPECT_FLOAT_EQ(0.0f, image->GetColor().w) << "never below 0";
}

TEST_F(CutscenePageTest, AFileThatCannotPlayIsRefusedAndReported)
{
    struct Case
    {
        const char* what;
        std::string text;
    };
    const Case cases[] = {
        {"broken Lua", "name = 'Broken' events = {"},
        {"no events", "name = 'Empty' events = {}"},
        {"events that are not tables", "name = 'Odd' events = { 1, 'two' }"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::string path = folder + "Bad.lua";
        std::ofstream(path) << c.text;
        ClearErrorLog();
        EXPECT_FALSE(page->PlayCutscene(std::wstring(path.begin(), path.end())));
        EXPECT_EQ(nullptr, page->GetCutscene());
        EXPECT_EQ(1, ErrorLogCount("Cutscene could not be played: " + path));
    }
    ClearErrorLog();
    EXPECT_FALSE(page->PlayCutscene(L"../Data/Cutscenes/NoSuchCutscene.lua"));
    EXPECT_EQ(1, ErrorLogCount("Cutscene could not be played: ../Data/Cutscenes/NoSuchCutscene.lua"));
    EXPECT_EQ(L"../Data/Cutscenes/Intro.lua", CutscenePage::ResolvePath("Intro.lua"));
    EXPECT_EQ(L"../Data/Other/Intro.lua", CutscenePage::ResolvePath("../Data/Other/Intro.lua"));
}

TEST_F(CutscenePageTest, TheFrameFitsTheWindowAndTheGroundFillsIt)
{
    struct Case
    {
        int32_t width, height;
        float frame;
    };
    // The ground's texture is 64 x 36 (16:9).
    const Case cases[] = {{1920, 1080, 30.0f}, {3840, 1080, 30.0f}, {1280, 1024, 20.0f}};
    UIElement* container = page->FindElement(L"CutsceneContainer", true);
    UIImage* ground = Find<UIImage>(page, L"BackgroundColor");
    UILabel* subtitle = Find<UILabel>(page, L"CutsceneSubtitles");
    page->SetSubtitle(L"Above the clouds, the islands drift on the wind.");
    for (const Case& c : cases)
    {
        page->OnShow(c.width, c.height);
        page->Update(0.0f);
        EXPECT_FLOAT_EQ(c.frame, container->GetLocalScale().x) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(c.width / 64.0f, ground->GetLocalScale().x);
        EXPECT_FLOAT_EQ(c.height / 36.0f, ground->GetLocalScale().y);
        // The subtitle keeps the window's units: the frame's scale would put it far below
        // the window and its letters many times their size.
        const AABB box = subtitle->GetBoundingBox(false);
        EXPECT_LT(std::fabs(subtitle->GetWorldPosition().y), c.height / 2.0f) << c.width << "x" << c.height;
        EXPECT_LT(box.max.y - box.min.y, c.height / 4.0f) << c.width << "x" << c.height;
    }
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();

    // A ground without a texture or size: reported, everything at scale 1.
    UIPage* bare = BuildPage("objectType = 'CutscenePage' name = 'Bare' elements = {"
                             " { objectType = 'UIImage', name = 'BackgroundColor' },"
                             " { objectType = 'UIElement', name = 'CutsceneContainer' },"
                             " { objectType = 'UIImage', name = 'CutsceneImage' } }");
    ASSERT_NE(nullptr, bare);
    ClearErrorLog();
    bare->OnShow(1920, 1080);
    EXPECT_EQ(1, ErrorLogCount("BackgroundColor has no texture to take the cutscene's proportions from"));
    EXPECT_FLOAT_EQ(1.0f, bare->FindElement(L"CutsceneContainer", true)->GetLocalScale().x);
    delete bare;
}

TEST_F(CutscenePageTest, EveryCutsceneOfTheGamePlaysToItsEndWithItsImages)
{
    // The game's function that leaves the cutscene screen, counted; what the finishing
    // scripts tell the story and the credits is not this page's.
    GlobalScriptSpace::Find()->RegisterFunction("ReturnToGame", &CountReturnToGame);
    GlobalScriptSpace::Find()->RegisterFunction("StartNarrativeSection", &IgnoreCall);
    GlobalScriptSpace::Find()->RegisterFunction("ShowCredits", &IgnoreCall);
    GlobalScriptSpace::Find()->RegisterFunction("GetScriptPercentProgress", &IgnoreCall);
    GlobalScriptSpace::Find()->RegisterFunction("CompleteQuest", &IgnoreCall);
    int played = 0;
    for (const auto& entry : std::filesystem::directory_iterator("../Data/Cutscenes"))
    {
        const std::string path = entry.path().string();
        if (entry.path().filename() == "ReturnToPlay.lua")
            continue;
        SCOPED_TRACE(path);
        ClearErrorLog();
        g_returnsToGame = 0;
        ASSERT_TRUE(page->PlayCutscene(std::wstring(path.begin(), path.end())));
        for (int i = 0; i < 2000 && !page->GetCutscene()->IsFinished(); ++i)
            page->Update(0.1f);
        EXPECT_TRUE(page->GetCutscene()->IsFinished());
        for (const CutsceneEventRecord& event : page->GetCutscene()->GetEvents())
        {
            EXPECT_GE(event.eventType, CutsceneEvent_SetImage);
            EXPECT_LE(event.eventType, CutsceneEvent_FadeOut);
            EXPECT_NE(-1.0f, event.duration) << "the game's cutscenes never wait for ever";
            if (event.eventType == CutsceneEvent_SetImage)
            {
                EXPECT_TRUE(std::filesystem::exists(Narrow(event.eventString))) << Narrow(event.eventString);
            }
        }
        EXPECT_EQ(1, g_returnsToGame) << "its end returns to play";
        EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
        ++played;
    }
    EXPECT_GE(played, 1);
}
