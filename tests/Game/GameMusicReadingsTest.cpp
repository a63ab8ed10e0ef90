// What the music reads of the running game's screens: the name of the cutscene shown, read
// from the page the UI manager holds under the cutscene screen's path.

#include "UI/Hud/HudTestFixture.h"

#include "Game/GameMusicReadings.h"
#include "Game/States/MainGameSubStates.h"
#include "Game/UI/Cutscene/Cutscene.h"
#include "Game/UI/Cutscene/CutscenePage.h"
#include "Game/UI/PlayPage.h"
#include "Lua/BlueprintMap.h"
#include "Lua/GlobalScriptSpace.h"

#include <string>

namespace
{
// A play page that plays no cutscenes.
class MusicReadingsOtherPlayPage : public PlayPage
{
public:
    explicit MusicReadingsOtherPlayPage(ScriptTableAccessor& table) : PlayPage(table) {}
    void EnterPlayPage(const PlayPageEntry&) override {}
};

class GameMusicReadingsTest : public HudTest
{
protected:
    void SetUp() override
    {
        HudTest::SetUp();
        if (HasFatalFailure())
            return;
        ownsScriptSpace = !GlobalScriptSpace::Find();
        if (ownsScriptSpace)
            GlobalScriptSpace::Create();
    }
    void TearDown() override
    {
        // The cutscene goes before the script space it ran in.
        if (ui && ui->GetPageMap().count(CutscenePage::PagePath))
            ui->UnloadPage(CutscenePage::PagePath);
        if (ownsScriptSpace && GlobalScriptSpace::Find())
            GlobalScriptSpace::Destroy();
        HudTest::TearDown();
    }

    bool ownsScriptSpace = false;
};
} // namespace

TEST_F(GameMusicReadingsTest, TheCutsceneIsNamedWhileItsPageShowsAndAnotherPageThereIsReported)
{
    const GameMusicReadings& readings = GameMusicReadings::Instance();
    const MainGameSubStates::Row* row = MainGameSubStates::Find(MainGameSubState::Cutscene);
    ASSERT_NE(nullptr, row);
    ASSERT_EQ(std::string(CutscenePage::PagePath), row->page);
    EXPECT_EQ(nullptr, readings.GetShownCutsceneName()) << "no page loaded";

    CutscenePage* page = Page<CutscenePage>(CutscenePage::PagePath);
    ASSERT_NE(nullptr, page);
    page->SetVisible(true);
    EXPECT_EQ(nullptr, readings.GetShownCutsceneName()) << "nothing played";
    ASSERT_TRUE(page->PlayCutscene(CutscenePage::ResolvePath("Intro.lua"))) << ReadErrorLog();
    const std::wstring* name = readings.GetShownCutsceneName();
    ASSERT_NE(nullptr, name);
    EXPECT_EQ(L"Intro", *name);
    page->SetVisible(false);
    EXPECT_EQ(nullptr, readings.GetShownCutsceneName()) << "hidden";
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();

    // Another kind of page under the path names nothing and is reported at every reading.
    struct Case
    {
        const char* what;
        BlueprintCreator<UIPage> creator;
    };
    const Case cases[] = {
        {"a page", &CreateBlueprint<UIPage, UIPage>},
        {"a play page of another kind", &CreateBlueprint<UIPage, MusicReadingsOtherPlayPage>},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ui->UnloadPage(CutscenePage::PagePath);
        RegisterBlueprint(ui->GetPageClasses(), "CutscenePage", c.creator);
        UIPage* other = ui->GetPage(CutscenePage::PagePath);
        ASSERT_NE(nullptr, other) << ReadErrorLog();
        other->SetVisible(true);
        ClearErrorLog();
        EXPECT_EQ(nullptr, readings.GetShownCutsceneName());
        EXPECT_EQ(nullptr, readings.GetShownCutsceneName());
        EXPECT_EQ(2, ErrorLogCount("Cutscene page isn't the proper type.")) << ReadErrorLog();
    }
}
