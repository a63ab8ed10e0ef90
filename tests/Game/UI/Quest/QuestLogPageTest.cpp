// The quest log on the game's page file over quests of a test kind and the played world's
// map: the list's order and tabs, the active mark, the details panel with its rows, the tab
// buttons' trade of places with the map tab, the map's occluders and markers, the hover
// picture, and a page file that lacks the log's elements.

#include "FakePageHost.h"
#include "FrameCapture.h"
#include "../Hud/HudTestFixture.h"

#include "Core/Math/AABB.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/Quest/Quest.h"
#include "Game/Quest/QuestManager.h"
#include "Game/UI/Quest/MapIndicatorItem.h"
#include "Game/UI/Quest/QuestListEntry.h"
#include "Game/UI/Quest/QuestLogPage.h"
#include "Game/UI/Quest/QuestProgressItem.h"
#include "Game/World/WorldMap.h"
#include "Lua/GlobalScriptConfig.h"
#include "Lua/GlobalScriptSpace.h"
#include "Lua/ScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"
#include "Render/Renderer/Renderer.h"
#include "Render/TextRenderTextureObject.h"
#include "UI/UIButton.h"
#include "UI/UIContainer.h"
#include "UI/UIImage.h"
#include "Render/TextRenderTextureObject.h"
#include "UI/UILabel.h"
#include "UI/UIScrollableList.h"

#include <cmath>
#include <string>
#include <vector>

namespace
{
constexpr const char* PagePath = "../Data/UI/Pages/QuestLogPage.lua";

// A quest whose state, progress and objective rows the test sets.
class LogQuest : public Quest
{
public:
    explicit LogQuest(ScriptTableAccessor& table) : Quest(table) {}
    void RefreshState() override {}
    void GetProgressItems() override { m_progressEntries = rows; }
    float GetPercentProgress() override { return progress; }

    float progress = 0.0f;
    Vector<QuestProgressEntry> rows;
};

std::string Narrow(const std::wstring& text)
{
    return std::string(text.begin(), text.end());
}
} // namespace

class QuestLogPageTest : public HudTest
{
protected:
    void SetUp() override
    {
        HudTest::SetUp();
        if (HasFatalFailure())
            return;
        ownsConfig = !GlobalScriptConfig::Find();
        if (ownsConfig)
            GlobalScriptConfig::Create();
        ownsScriptSpace = !GlobalScriptSpace::Find();
        if (ownsScriptSpace)
            GlobalScriptSpace::Create();
        QuestManager::Create();
        quests = QuestManager::GetInstance();
        map = gameWorld->GetWorldMap();
        ASSERT_NE(nullptr, map);
        map->ResizeGrid(5, 3);
        host.player = player;
        host.world = gameWorld;
        page = Page<QuestLogPage>(PagePath);
        ASSERT_NE(nullptr, page);
        // The game's page file has every element and global the log uses (the sounds of
        // its buttons have no audio here).
        for (const std::string& message : ErrorLogMessages())
            EXPECT_NE(std::string::npos, message.find("guid string conversion")) << message;
        ClearErrorLog();
    }
    void TearDown() override
    {
        if (ui && page)
            ui->UnloadPage(PagePath);
        page = nullptr;
        if (QuestManager::Find())
            QuestManager::Destroy();
        if (ownsScriptSpace && GlobalScriptSpace::Find())
            GlobalScriptSpace::Destroy();
        if (ownsConfig && GlobalScriptConfig::Find())
            GlobalScriptConfig::Destroy();
        HudTest::TearDown();
    }

    // A quest of the test kind in the manager, in progress (or in the state given).
    LogQuest* AddQuest(const std::wstring& name, const std::string& title, bool side,
                       QuestState state = QuestState_InProgress, float progress = 0.0f)
    {
        ScriptSpace space;
        const std::string text = "Q = { visibleName = '" + title + "', description = 'About " + title +
                                 "', sideQuest = " + (side ? "true" : "false") + ", autoMakeActive = false }";
        EXPECT_EQ(0, space.RunString(text.c_str()));
        ScriptTableAccessor globals;
        globals.InitFromGlobals(space);
        ScriptTableAccessor table;
        EXPECT_TRUE(globals.GetTable("Q", table));
        LogQuest* quest = ENGINE_NEW LogQuest(table);
        quest->SetName(name);
        quest->SetKindName(L"LogQuest");
        quest->progress = progress;
        quests->AddQuest(quest);
        quest->SetState(state);
        return quest;
    }

    std::vector<QuestListEntry*> Entries() const
    {
        std::vector<QuestListEntry*> out;
        UIScrollableList* list = page->GetList();
        if (!list || !list->GetContainer())
            return out;
        for (UIElement* child : list->GetContainer()->GetChildren())
            if (QuestListEntry* entry = dynamic_cast<QuestListEntry*>(child))
                out.push_back(entry);
        return out;
    }
    std::vector<std::string> ListedTitles() const
    {
        std::vector<std::string> titles;
        for (QuestListEntry* entry : Entries())
            titles.push_back(Narrow(entry->GetNameLabel()->GetText()));
        return titles;
    }
    std::vector<std::string> MarkedQuests() const
    {
        std::vector<std::string> marked;
        for (QuestListEntry* entry : Entries())
            if (entry->GetActiveIndicator()->IsVisible())
                marked.push_back(Narrow(entry->GetQuestName()));
        return marked;
    }
    // The markers of the last map build made from the template.
    int CountMarkers(const wchar_t* templateName) const
    {
        int count = 0;
        for (MapIndicatorItem* marker : page->GetMarkers())
            count += marker->GetName() == templateName ? 1 : 0;
        return count;
    }
    MapIndicatorItem* FindMarker(const wchar_t* templateName) const
    {
        for (MapIndicatorItem* marker : page->GetMarkers())
            if (marker->GetName() == templateName)
                return marker;
        return nullptr;
    }
    // Runs page updates until the frame's panel switch and the tabs' trade have run.
    void Settle()
    {
        for (int i = 0; i < 3; ++i)
            page->Update(1.0f / 60.0f);
    }
    Vector3 Position(const wchar_t* name) { return page->FindElement(name, true)->GetLocalPosition(); }

    FakePageHost host;
    QuestManager* quests = nullptr;
    WorldMap* map = nullptr;
    QuestLogPage* page = nullptr;
    bool ownsConfig = false;
    bool ownsScriptSpace = false;
};

// Unfinished quests come first, the later taken first, completed ones after them in order;
// each tab keeps to its own kind of quest; the percentage is the progress held to 0..1.
TEST_F(QuestLogPageTest, ListsUnfinishedQuestsFirstOnTheirOwnTab)
{
    AddQuest(L"A", "First", false, QuestState_Completed, 1.0f);
    AddQuest(L"B", "Second", false, QuestState_InProgress, 0.5f);
    AddQuest(L"C", "Third", false, QuestState_ReadyToComplete, 1.2f);
    AddQuest(L"S", "Errand", true);
    ClearErrorLog();

    page->SetTab(QuestLogPage::Tab_MainQuests);
    EXPECT_EQ((std::vector<std::string>{"Third", "Second", "First"}), ListedTitles());
    const std::vector<QuestListEntry*> rows = Entries();
    ASSERT_EQ(3u, rows.size());
    EXPECT_EQ(L"100%", rows[0]->GetPercentageLabel()->GetText());
    EXPECT_EQ(L" 50%", rows[1]->GetPercentageLabel()->GetText());
    EXPECT_NE(std::string::npos, ReadErrorLog().find("was outside the 0 to 1 range")) << ReadErrorLog();

    page->SetTab(QuestLogPage::Tab_SideQuests);
    EXPECT_EQ((std::vector<std::string>{"Errand"}), ListedTitles());
    // The map tab hides the list.
    page->SetTab(QuestLogPage::Tab_WorldMap);
    EXPECT_FALSE(page->GetList()->IsVisible());
}

// Toggling marks exactly the new active quest's row, toggling again marks none; with no
// quest selected the active quest stays.
TEST_F(QuestLogPageTest, ToggleActiveQuestMarksOnlyTheActiveRow)
{
    AddQuest(L"B", "Second", false);
    AddQuest(L"C", "Third", false);
    quests->SetActiveQuest(L"C");
    page->SetTab(QuestLogPage::Tab_MainQuests);
    EXPECT_EQ((std::vector<std::string>{"C"}), MarkedQuests());

    const Vector<std::string> none;
    page->SelectQuest(L"B");
    EXPECT_TRUE(page->HandleAction("ToggleActiveQuest", none));
    EXPECT_EQ(L"B", quests->GetActiveQuestName());
    EXPECT_EQ((std::vector<std::string>{"B"}), MarkedQuests());

    EXPECT_TRUE(page->HandleAction("ToggleActiveQuest", none));
    EXPECT_TRUE(quests->GetActiveQuestName().empty());
    EXPECT_TRUE(MarkedQuests().empty());

    quests->SetActiveQuest(L"C");
    page->ClearSelectedQuest();
    page->HandleAction("ToggleActiveQuest", none);
    EXPECT_EQ(L"C", quests->GetActiveQuestName());
}

// The selected quest's title in capitals, its description and one row per objective with
// "current / required"; the button is off for a completed quest; an unknown name, a tab
// change and a removed quest clear the selection.
TEST_F(QuestLogPageTest, DetailsShowTheSelectedQuestAndItsRows)
{
    LogQuest* kill = AddQuest(L"Kill", "Clear the camp", false);
    QuestProgressEntry bandits;
    bandits.name = L"Bandit";
    bandits.current = 1;
    bandits.required = 2;
    QuestProgressEntry balloon;
    balloon.name = L"ZeppelinHydrogenBalloon";
    balloon.current = 50;
    balloon.required = 100;
    kill->rows = {bandits, balloon};
    AddQuest(L"Done", "Old news", false, QuestState_Completed, 1.0f);
    page->SetTab(QuestLogPage::Tab_MainQuests);

    page->SelectQuest(L"Kill");
    UIElement* background = page->FindElement(L"QuestDetailsBackground", true);
    EXPECT_TRUE(background->IsVisible());
    EXPECT_EQ(L"CLEAR THE CAMP", page->FindElementT<UILabel>(L"QuestDetailsTitle", true)->GetText());
    EXPECT_EQ(L"About Clear the camp", page->FindElementT<UILabel>(L"QuestDetailsDescription", true)->GetText());
    std::vector<std::string> rows;
    for (UIElement* child : page->FindElement(L"QuestProgressRows", true)->GetChildren())
        if (QuestProgressItem* row = dynamic_cast<QuestProgressItem*>(child))
            rows.push_back(Narrow(row->GetNameLabel()->GetText() + L" " + row->GetCountLabel()->GetText()));
    EXPECT_EQ((std::vector<std::string>{"Bandit 1 / 2", "ZeppelinHydrogenBalloon 50 / 100"}), rows);
    int selected = 0;
    for (QuestListEntry* entry : Entries())
        selected += entry->GetSelectedHighlight()->IsVisible() ? 1 : 0;
    EXPECT_EQ(1, selected);
    UIButton* track = page->FindElementT<UIButton>(L"ActiveQuestButton", true);
    EXPECT_TRUE(track->IsEnabled());

    // In a window lower than the design the panel shrinks and stands inside the window,
    // right of the list's panel.
    page->OnShow(Width, Height);
    const AABB box = background->GetBoundingBox(false);
    EXPECT_GE(box.min.x, page->GetLayout().GetLeftPanelRightEdge());
    EXPECT_LE(box.max.x, Width / 2.0f);
    EXPECT_LE(box.max.y, Height / 2.0f);
    EXPECT_GE(box.min.y, -Height / 2.0f);

    page->SelectQuest(L"Done");
    EXPECT_FALSE(track->IsEnabled());
    EXPECT_TRUE(page->FindElement(L"QuestProgressRows", true)->GetChildren().empty());

    page->SelectQuest(L"Nobody");
    EXPECT_TRUE(page->GetSelectedQuestName().empty());
    EXPECT_FALSE(background->IsVisible());
    EXPECT_TRUE(page->FindElementT<UILabel>(L"QuestDetailsTitle", true)->GetText().empty());

    page->SelectQuest(L"Kill");
    EXPECT_TRUE(page->HandleAction("SwitchToSideQuests", Vector<std::string>()));
    EXPECT_TRUE(page->GetSelectedQuestName().empty());
    page->SetTab(QuestLogPage::Tab_MainQuests);
    page->SelectQuest(L"Kill");
    quests->RemoveQuest(L"Kill");
    page->RebuildQuestList();
    EXPECT_TRUE(page->GetSelectedQuestName().empty());
}

// A description longer than the panel is wide goes on over as many lines as it needs,
// inside the panel's width, instead of running on past its edge in one line.
TEST_F(QuestLogPageTest, ALongDescriptionWrapsInsideThePanel)
{
    const std::string words = "the guards of the old camp keep the vault under the hill down the ladder at its east foot";
    AddQuest(L"Camp", words + " and " + words, false);
    page->SetTab(QuestLogPage::Tab_MainQuests);
    page->SelectQuest(L"Camp");
    const UILabel* description = page->FindElementT<UILabel>(L"QuestDetailsDescription", true);
    ASSERT_NE(nullptr, description);
    ASSERT_TRUE(description->HasFont());
    const TextRenderTextureObject* text = description->GetTextObject();
    ASSERT_NE(nullptr, text);
    const auto& lines = text->GetLines();
    ASSERT_GE(lines.size(), 2u);
    // Every word is laid out: each line takes up where the last one stopped (past the space
    // it broke at), and the last one ends where the text does.
    for (size_t i = 0; i < lines.size(); ++i)
    {
        EXPECT_LE(lines[i].width, 580.0f) << "line " << i;
        if (i > 0)
        {
            EXPECT_LE(lines[i].first, lines[i - 1].end + 1) << "line " << i;
        }
    }
    EXPECT_EQ(static_cast<int32_t>(text->GetText().size()), lines.back().end);
}

// Into and out of the map the tab buttons trade places with their wide-layout places once
// the panels have switched; between the quest tabs nothing moves; the marker stands beside
// the current tab's button (lower on the map tab).
TEST_F(QuestLogPageTest, TabButtonsTradePlacesOnlyAcrossTheMapTab)
{
    page->SetTab(QuestLogPage::Tab_MainQuests);
    Settle();
    const Vector3 mainHome = Position(L"MainQuestButton");
    const Vector3 mapHome = Position(L"WorldMapButton");
    EXPECT_FLOAT_EQ(mainHome.y, Position(L"VerticalIndicator").y);

    page->SetTab(QuestLogPage::Tab_SideQuests);
    EXPECT_FALSE(page->IsTabSwapPending());
    EXPECT_FLOAT_EQ(Position(L"SideQuestButton").y, Position(L"VerticalIndicator").y);

    page->SetTab(QuestLogPage::Tab_WorldMap);
    EXPECT_TRUE(page->IsTabSwapPending());
    EXPECT_TRUE(page->GetLayout().IsBigLayout());
    Settle();
    EXPECT_FALSE(page->IsTabSwapPending());
    const Vector3 mainWide = Position(L"MainQuestButton");
    EXPECT_NE(mainHome.x, mainWide.x);
    EXPECT_FLOAT_EQ(Position(L"WorldMapButton").y - QuestLogPage::MapTabIndicatorDrop,
                    Position(L"VerticalIndicator").y);
    EXPECT_TRUE(page->FindElement(L"WorldMap", true)->IsVisible());
    EXPECT_EQ(UIButton::State_Pressed, page->FindElementT<UIButton>(L"WorldMapButton", true)->GetState());

    page->SetTab(QuestLogPage::Tab_MainQuests);
    Settle();
    EXPECT_FALSE(page->GetLayout().IsBigLayout());
    EXPECT_FLOAT_EQ(mainHome.x, Position(L"MainQuestButton").x);
    EXPECT_FLOAT_EQ(mapHome.y, Position(L"WorldMapButton").y);
    EXPECT_EQ(UIButton::State_Idle, page->FindElementT<UIButton>(L"WorldMapButton", true)->GetState());
    EXPECT_FALSE(page->FindElement(L"WorldMap", true)->IsVisible());

    // Into the map and straight out again before an update: no trade at all.
    page->SetTab(QuestLogPage::Tab_WorldMap);
    page->SetTab(QuestLogPage::Tab_SideQuests);
    EXPECT_FALSE(page->IsTabSwapPending());
}

// Opened on the map tab by its key, the log shows the map with nothing selected.
TEST_F(QuestLogPageTest, OpensOnTheTabItsKeyAsksFor)
{
    AddQuest(L"B", "Second", false);
    page->SetTab(QuestLogPage::Tab_MainQuests);
    page->SelectQuest(L"B");
    PlayPageEntry entry;
    entry.subState = MainGameSubState::QuestLogWorldMap;
    page->EnterPlayPage(entry);
    EXPECT_EQ(QuestLogPage::Tab_WorldMap, page->GetTab());
    EXPECT_TRUE(page->GetSelectedQuestName().empty());
    entry.subState = MainGameSubState::QuestLogMainQuests;
    page->EnterPlayPage(entry);
    EXPECT_EQ(QuestLogPage::Tab_MainQuests, page->GetTab());
    // No hands and pockets on this screen, and no empty strip for them across its foot.
    EXPECT_FALSE(page->FindElement(L"HudRightSection", true)->IsVisible());
    EXPECT_FALSE(page->FindElement(L"HudPanelBG", true)->IsVisible());
}

// Visited cells are clear with their icons and destination marks, unvisited ones clouded
// with nothing on them, the ship stands in the current area, the active quest's mark says
// the place and the title; a rebuild leaves nothing of the one before.
TEST_F(QuestLogPageTest, MapShowsVisitedCellsTheirMarkersAndTheShip)
{
    struct Cell
    {
        AreaCoords coords;
        bool visited;
        bool destination;
        int32_t landmark;
        const wchar_t* name;
    };
    const Cell cells[] = {
        {AreaCoords(4, 1), true, true, TownLandmark, L"Harbour"},
        {AreaCoords(0, 1), true, false, QuestLandmark, L"Proving Ground"},
        {AreaCoords(2, 1), true, false, RuinLandmark, L"Old Temple"},
        {AreaCoords(3, 1), false, true, TownLandmark, L"Hidden Town"},
        {AreaCoords(1, 0), true, false, NoLandmark, L""},
    };
    for (const Cell& c : cells)
    {
        AreaInfo* info = map->GetAreaInfo(c.coords);
        ASSERT_NE(nullptr, info);
        info->visited = c.visited;
        info->isQuestDestination = c.destination;
        info->landmarkType = c.landmark;
        info->displayName = c.name;
    }
    map->SetCurrentArea(AreaCoords(1, 0));
    LogQuest* quest = AddQuest(L"Go", "Reach the harbour", false);
    quest->SetInProgressMapLocation(IntVector2(4, 1));
    quests->SetActiveQuest(L"Go");

    for (int build = 0; build < 2; ++build)
    {
        SCOPED_TRACE(build);
        page->SetTab(build == 0 ? QuestLogPage::Tab_WorldMap : QuestLogPage::Tab_MainQuests);
        if (build == 1)
            page->SetTab(QuestLogPage::Tab_WorldMap);
        EXPECT_EQ(1, CountMarkers(L"QuestDestinationMarker"));
        EXPECT_EQ(1, CountMarkers(L"TownIcon"));
        EXPECT_EQ(2, CountMarkers(L"RuinsIcon"));
        EXPECT_EQ(1, CountMarkers(L"ShipIcon"));
        EXPECT_EQ(5u, page->GetMarkers().size());
    }
    for (const Cell& c : cells)
        EXPECT_EQ(!c.visited, page->GetOccluder(c.coords.x, c.coords.y)->IsVisible()) << Narrow(c.name);
    EXPECT_TRUE(page->GetOccluder(0, 0)->IsVisible());

    MapIndicatorItem* ship = FindMarker(L"ShipIcon");
    ASSERT_NE(nullptr, ship);
    EXPECT_FALSE(ship->HasHoverText());
    MapIndicatorItem* mark = page->GetCurrentQuestIndicator();
    ASSERT_NE(nullptr, mark);
    EXPECT_TRUE(mark->IsVisible());
    EXPECT_EQ(L"Harbour\nReach the harbour", mark->GetHoverText());
    const Vector3 target = page->GetOccluder(4, 1)->GetWorldPosition();
    EXPECT_NEAR(target.x, mark->GetWorldPosition().x, 0.01f);
    EXPECT_NEAR(target.y, mark->GetWorldPosition().y, 0.01f);

    // A destination without a landmark: the title alone; none at all: no mark.
    quest->SetInProgressMapLocation(IntVector2(1, 0));
    page->BuildWorldMap();
    EXPECT_EQ(L"Reach the harbour", mark->GetHoverText());
    quest->SetInProgressMapLocation(IntVector2(-1, -1));
    page->BuildWorldMap();
    EXPECT_FALSE(mark->IsVisible());

    // A landmark type the map does not know is reported and drawn without an icon.
    map->GetAreaInfo(AreaCoords(2, 1))->landmarkType = 7;
    ClearErrorLog();
    page->BuildWorldMap();
    EXPECT_NE(std::string::npos, ReadErrorLog().find("Invalid landmark type: 7")) << ReadErrorLog();
    EXPECT_EQ(1, CountMarkers(L"RuinsIcon"));
}

// The game's own map at the start of a game: the start island is a plain visited island
// with the ship on it, no ruins or town picture of its own; the harbour has its town icon,
// and a ruin shows its icon once visited.
TEST_F(QuestLogPageTest, TheShippedMapShowsTheStartIslandAsAPlainVisitedIslandWithTheShip)
{
    map->Generate(NarrowToWide(TestSupport::RepoRoot() + "/Data/Areas/WorldMap.lua").c_str());
    ASSERT_EQ(5, map->GetWidth());
    ASSERT_EQ(3, map->GetHeight());
    const AreaCoords start = map->GetLandmarkCoords(L"StartIsland");
    const AreaCoords east = map->GetLandmarkCoords(L"EastIsland");
    ASSERT_EQ(start, map->GetCurrentCoords());
    ASSERT_EQ(L"../Data/Areas/StartIsland.lua", map->GetCurrentAreaInfo()->areaFile);
    ClearErrorLog();
    // The icons drawn on a cell, by template name.
    auto iconsAt = [this](const AreaCoords& cell) {
        std::vector<std::string> names;
        const Vector3 at = page->GetOccluder(cell.x, cell.y)->GetLocalPosition();
        for (MapIndicatorItem* marker : page->GetMarkers())
            if (marker->GetName() != L"ShipIcon" && marker->GetName() != L"QuestDestinationMarker" &&
                std::fabs(marker->GetLocalPosition().x - at.x) < 0.01f &&
                std::fabs(marker->GetLocalPosition().y - at.y) < 0.01f)
                names.push_back(Narrow(marker->GetName()));
        return names;
    };
    page->SetTab(QuestLogPage::Tab_WorldMap);
    EXPECT_FALSE(page->GetOccluder(start.x, start.y)->IsVisible());
    EXPECT_TRUE(iconsAt(start).empty());
    EXPECT_EQ(1, CountMarkers(L"ShipIcon"));
    EXPECT_EQ(std::vector<std::string>({"TownIcon"}), iconsAt(map->GetLandmarkCoords(L"Harbour")));
    EXPECT_EQ(0, CountMarkers(L"RuinsIcon"));

    map->SetCurrentArea(east);
    page->BuildWorldMap();
    EXPECT_TRUE(iconsAt(start).empty());
    EXPECT_EQ(std::vector<std::string>({"RuinsIcon"}), iconsAt(east));
    EXPECT_EQ(1, CountMarkers(L"RuinsIcon"));
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

// The mouse over a ruins icon raises the hover picture 50 units above it with the place's
// name; leaving hides it; the ship has no hover picture.
TEST_F(QuestLogPageTest, HoverPictureNamesThePlaceUnderTheMouse)
{
    AreaInfo* ruins = map->GetAreaInfo(AreaCoords(2, 1));
    ruins->visited = true;
    ruins->landmarkType = RuinLandmark;
    ruins->displayName = L"Old Temple";
    map->SetCurrentArea(AreaCoords(0, 0));
    page->SetTab(QuestLogPage::Tab_WorldMap);
    UIImage* hover = page->GetHoverImage();
    ASSERT_NE(nullptr, hover);
    EXPECT_FALSE(hover->IsVisible());

    MapIndicatorItem* icon = FindMarker(L"RuinsIcon");
    ASSERT_NE(nullptr, icon);
    icon->OnMouseOver(icon->GetWorldPosition());
    EXPECT_TRUE(hover->IsVisible());
    EXPECT_NEAR(icon->GetWorldPosition().y + MapIndicatorItem::HoverRise, hover->GetWorldPosition().y, 0.01f);
    EXPECT_NEAR(icon->GetWorldPosition().x, hover->GetWorldPosition().x, 0.01f);
    EXPECT_EQ(L"Old Temple", hover->FindElementT<UILabel>(L"HoverText", true)->GetText());
    icon->OnMouseLeave(icon->GetWorldPosition());
    EXPECT_FALSE(hover->IsVisible());

    MapIndicatorItem* ship = FindMarker(L"ShipIcon");
    ASSERT_NE(nullptr, ship);
    ship->OnMouseOver(ship->GetWorldPosition());
    EXPECT_FALSE(hover->IsVisible());
}

// A map of another size than the page's grid is reported and only the common part drawn.
TEST_F(QuestLogPageTest, GridOfAnotherSizeIsReportedAndDrawnAsFarAsItFits)
{
    map->ResizeGrid(3, 2);
    map->GetAreaInfo(AreaCoords(2, 1))->visited = true;
    ClearErrorLog();
    page->SetTab(QuestLogPage::Tab_WorldMap);
    EXPECT_NE(std::string::npos, ReadErrorLog().find("(5, 3) vs (3, 2)")) << ReadErrorLog();
    EXPECT_FALSE(page->GetOccluder(2, 1)->IsVisible());
    EXPECT_TRUE(page->GetOccluder(1, 1)->IsVisible());
    EXPECT_FALSE(page->GetOccluder(4, 2)->IsVisible());
}

// A page file without the log's elements is reported when it loads and then works without
// them: every tab, action and build runs.
TEST_F(QuestLogPageTest, PageWithoutItsElementsReportsAndCarriesOn)
{
    const std::string path = TempRoot() + "/BareQuestLog.lua";
    TestSupport::WriteFileBytes(path, "objectType = 'QuestLogPage'\nname = 'BareQuestLog'\n"
                                      "gridDimensions = { 5, 3 }\nelements = {}\n");
    AddQuest(L"B", "Second", false);
    quests->SetActiveQuest(L"B");
    map->GetAreaInfo(AreaCoords(1, 1))->visited = true;
    ClearErrorLog();
    QuestLogPage* bare = dynamic_cast<QuestLogPage*>(ui->GetPage(path.c_str()));
    ASSERT_NE(nullptr, bare);
    EXPECT_NE(std::string::npos, ReadErrorLog().find("MapOccluder_4_2")) << ReadErrorLog();
    EXPECT_NE(std::string::npos, ReadErrorLog().find("ItemScrollList")) << ReadErrorLog();
    for (int32_t tab : {QuestLogPage::Tab_WorldMap, QuestLogPage::Tab_MainQuests, QuestLogPage::Tab_SideQuests})
    {
        bare->SetTab(tab);
        bare->Update(1.0f / 60.0f);
    }
    bare->SelectQuest(L"B");
    EXPECT_TRUE(bare->HandleAction("ToggleActiveQuest", Vector<std::string>()));
    EXPECT_TRUE(bare->HandleAction("SwitchToWorldMap", Vector<std::string>()));
    bare->BuildWorldMap();
    EXPECT_TRUE(bare->GetMarkers().empty());
    ui->UnloadPage(path.c_str());
}

// Drawn in a window: a visited cell shows its ground, an unvisited one the cloud over it.
TEST_F(QuestLogPageTest, MapDrawsCloudsOverCellsNotVisited)
{
    map->SetCurrentArea(AreaCoords(1, 1));
    AreaInfo* town = map->GetAreaInfo(AreaCoords(4, 1));
    town->visited = true;
    town->landmarkType = TownLandmark;
    town->displayName = L"Harbour";
    AddQuest(L"B", "Second", false, QuestState_InProgress, 0.5f);
    ui->ShowPage(PagePath);
    page->OnShow(Width, Height);
    page->SetTab(QuestLogPage::Tab_WorldMap);
    for (int i = 0; i < 3; ++i)
        ui->Update(1.0f / 60.0f);
    Renderer::GetInstance()->Update(0.0f);
    TestSupport::SaveFrame(Width, Height, TestSupport::BuildDir() + "/Testing/QuestLogMap.png");

    // A cell's pixel a quarter cell off its middle (clear of the markers).
    auto pixelOf = [&](int32_t x, int32_t y) {
        UIElement* occluder = page->GetOccluder(x, y);
        const AABB box = occluder->GetBoundingBox(false);
        const float px = (box.min.x + box.max.x) / 2.0f + (box.max.x - box.min.x) / 4.0f;
        const float py = (box.min.y + box.max.y) / 2.0f - (box.max.y - box.min.y) / 4.0f;
        return TestSupport::ReadPixel(static_cast<int>(px + Width / 2.0f), static_cast<int>(py + Height / 2.0f));
    };
    const std::vector<int> visited = pixelOf(1, 1);
    const std::vector<int> clouded = pixelOf(2, 1);
    ASSERT_EQ(4u, visited.size());
    ASSERT_EQ(4u, clouded.size());
    // The wild layer's ground is green; the cloud is pale grey.
    EXPECT_GT(visited[1], visited[0] + 20);
    EXPECT_GT(clouded[0] + clouded[1] + clouded[2], 600);
}
