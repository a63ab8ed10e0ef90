/*
 * Drives a page with three tabs: two filter one quest list, the third shows a map covered by a
 * grid of occluders. SetScriptSpace reads the script's settings, finds the elements and opens the
 * first tab; tab actions, row clicks and showing the page then lead to SetTab, SelectQuest or
 * ClearSelectedQuest. The selection is held as a quest name and looked up afresh through
 * QuestManager. Rows and markers are thrown away and made again rather than updated. Moving
 * between list and map switches the panel layout, and the tab buttons follow from Update once that
 * switch is over.
 */
#include "Game/UI/Quest/QuestLogPage.h"

#include "Core/Assert.h"
#include "Core/Memory/MemoryManager.h"
#include "Core/String/StringUtilities.h"
#include "Game/Quest/Quest.h"
#include "Game/Quest/QuestManager.h"
#include "Game/UI/GamePageHost.h"
#include "Game/UI/Quest/MapIndicatorItem.h"
#include "Game/UI/Quest/QuestListEntry.h"
#include "Game/UI/Quest/QuestInventoryItem.h"
#include "Game/UI/Quest/QuestProgressItem.h"
#include "Game/World/GameWorld.h"
#include "Game/World/WorldMap.h"
#include "Lua/ScriptTableAccessor.h"
#include "UI/UIButton.h"
#include "UI/UIContainer.h"
#include "UI/UIImage.h"
#include "UI/UILabel.h"
#include "UI/UIManager.h"
#include "UI/UIScrollableList.h"

#include <algorithm>
#include <cwctype>

namespace
{
// A page's grid larger than this is a broken file, not a map.
const int64_t MaxGridCells = 1 << 16;

// Takes null so that callers can pass elements the page may not have.
void Show(UIElement* element, bool visible)
{
    if (element)
        element->SetVisible(visible);
}

std::wstring UpperCase(const std::wstring& text)
{
    std::wstring upper = text;
    // Letters are converted one for one under the current C locale, so the length never changes.
    for (wchar_t& c : upper)
        c = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c)));
    return upper;
}

// The name a map cell shows: its display name, else its area name.
const std::wstring& LandmarkName(const AreaInfo& cell)
{
    // The reference points into the cell and holds only as long as the cell does.
    return cell.displayName.empty() ? cell.areaName : cell.displayName;
}
} // namespace

QuestLogPage::QuestLogPage(ScriptTableAccessor& table) : PlayPage(table) {}

// The page goes into the table of page classes, the rows and the marker into that of element
// types. Without a manager nothing is registered.
void QuestLogPage::RegisterClasses(UIManager* manager)
{
    if (!manager)
        return;
    RegisterBlueprint(manager->GetPageClasses(), "QuestLogPage", &CreateBlueprint<UIPage, QuestLogPage>);
    RegisterBlueprint(manager->GetElementTypes(), "QuestListEntry", &CreateBlueprint<UIElement, QuestListEntry>);
    RegisterBlueprint(manager->GetElementTypes(), "QuestProgressItem",
                      &CreateBlueprint<UIElement, QuestProgressItem>);
    RegisterBlueprint(manager->GetElementTypes(), "QuestInventoryItem",
                      &CreateBlueprint<UIElement, QuestInventoryItem>);
    RegisterBlueprint(manager->GetElementTypes(), "MapIndicatorItem", &CreateBlueprint<UIElement, MapIndicatorItem>);
}

QuestLogPage::~QuestLogPage()
{
    // The markers belong to the elements that adopted them; the page deletes those.
    m_markers.clear();
    m_occluders.clear();
}

void QuestLogPage::SetScriptSpace(ScriptSpace* space)
{
    UIPage::SetScriptSpace(space);
    ScriptTableAccessor globals;
    // If the globals cannot be read, the layout and the members below keep the values they had,
    // and the page is still set up.
    if (ReadPageGlobals(space, globals))
    {
        m_layout.LoadLayout(globals);
        // These four are the places for the big layout only until the first trade: SwapTabButtons
        // then keeps the places of the layout not in use in them.
        m_mainQuestButtonBigPos = globals.GetVector2("mainQuestBtnBigPos", Vector2(0.0f, 0.0f), true);
        m_sideQuestButtonBigPos = globals.GetVector2("sideQuestBtnBigPos", Vector2(0.0f, 0.0f), true);
        m_worldMapButtonBigPos = globals.GetVector2("worldMapBtnBigPos", Vector2(0.0f, 0.0f), true);
        m_verticalIndicatorBigPos = globals.GetVector2("verticalIndicatorBigPos", Vector2(0.0f, 0.0f), true);
        m_gridDimensions = globals.GetIntVector2("gridDimensions", IntVector2(10, 10), true);
        m_questMarkerOffset = globals.GetVector3("questMarkerOffset", Vector3(0.0f, 0.0f, 0.0f), true);
        m_shipMarkerOffset = globals.GetVector3("shipMarkerOffset", Vector3(0.0f, 0.0f, 0.0f), true);
    }
    // Has to follow the reading of gridDimensions, because the occluders are looked up by grid
    // cell.
    FindElements();
    // No hands and pockets here, and so no strip behind them across the foot of the window.
    Show(m_layout.GetHudRightSection(), false);
    Show(m_layout.GetHudPanel(), false);
    RefreshQuestView();
    SetTab(Tab_MainQuests);
}

// Elements come first and OnShow last, since OnShow places the details panel. The panel's y is
// saved before that, because OnShow overwrites it with a scaled one.
void QuestLogPage::FindElements()
{
    m_layout.FindElements(this);
    FindOccluders();
    m_list = FindElementT<UIScrollableList>(L"ItemScrollList", true);
    m_listActiveLabel = FindElementT<UILabel>(L"QuestListActiveLabel", true);
    m_listProgressLabel = FindElementT<UILabel>(L"QuestListProgressLabel", true);
    m_verticalIndicator = FindElementT<UIImage>(L"VerticalIndicator", true);
    m_mainQuestButton = FindElementT<UIButton>(L"MainQuestButton", true);
    m_sideQuestButton = FindElementT<UIButton>(L"SideQuestButton", true);
    m_worldMapButton = FindElementT<UIButton>(L"WorldMapButton", true);
    m_detailsBackground = FindElementT<UIImage>(L"QuestDetailsBackground", true);
    Show(m_detailsBackground, false);
    if (m_detailsBackground)
        m_detailsBaseY = m_detailsBackground->GetLocalPosition().y;
    m_worldMap = FindElementT<UIImage>(L"WorldMap", true);
    Show(m_worldMap, false);
    m_detailsTitle = FindElementT<UILabel>(L"QuestDetailsTitle", true);
    m_detailsDescription = FindElementT<UILabel>(L"QuestDetailsDescription", true);
    // The map's hover picture and the active quest's mark, and the details panel's rows
    // and button, which a page may leave out.
    m_hoverImage = FindElementT<UIImage>(L"HoverImage", true);
    m_currentQuestIndicator = FindElementT<MapIndicatorItem>(L"CurrentQuestIndicator", true);
    m_progressRows = FindElement(L"QuestProgressRows", false);
    m_activeQuestButton = FindElementT<UIButton>(L"ActiveQuestButton", false);
    // Lays the page out for the frame's base size, so it has a valid arrangement before a real
    // window size arrives.
    const Vector2 base = m_layout.GetScreenBaseSize();
    OnShow(static_cast<int32_t>(base.x), static_cast<int32_t>(base.y));
}

void QuestLogPage::FindOccluders()
{
    m_occluders.clear();
    // Multiplied in 64 bits: a grid of 50000 by 50000 has 2.5 billion cells, more than an int32_t
    // holds.
    const int64_t cells = static_cast<int64_t>(m_gridDimensions.x) * m_gridDimensions.y;
    if (m_gridDimensions.x < 1 || m_gridDimensions.y < 1)
        return;
    if (cells > MaxGridCells)
    {
        LogError(L"World map ui grid dimensions (%d, %d) are too large; the map is left out.", m_gridDimensions.x,
                 m_gridDimensions.y);
        // With a size of 0 by 0 the loops over the grid do not run and GetOccluder answers null
        // everywhere, so the rest of the page works without a map.
        m_gridDimensions = IntVector2(0, 0);
        return;
    }
    m_occluders.resize(static_cast<size_t>(cells), nullptr);
    // Cells are stored row by row: in a grid 10 wide, "MapOccluder_3_2" lands at 2 * 10 + 3 = 23.
    // GetOccluder uses the same formula. An occluder that is not found stays null in its slot.
    for (int32_t y = 0; y < m_gridDimensions.y; ++y)
        for (int32_t x = 0; x < m_gridDimensions.x; ++x)
            m_occluders[static_cast<size_t>(y * m_gridDimensions.x + x)] =
                FindElement(FormatWString(L"MapOccluder_%d_%d", x, y), true);
}

UIElement* QuestLogPage::GetOccluder(int32_t x, int32_t y) const
{
    // Any coordinates may be passed, such as those of the ship or of a quest's destination;
    // outside the grid the answer is null.
    if (x < 0 || y < 0 || x >= m_gridDimensions.x || y >= m_gridDimensions.y)
        return nullptr;
    const size_t index = static_cast<size_t>(y * m_gridDimensions.x + x);
    return index < m_occluders.size() ? m_occluders[index] : nullptr;
}

void QuestLogPage::Update(float dt)
{
    UIPage::Update(dt);
    m_layout.Update(dt);
    // The layout is updated first, so a panel switch that ends in this frame is followed by the
    // button trade in the same frame. If SetTab started no panel switch, the trade is made on the
    // next Update.
    if (m_tabSwapPending && !m_layout.IsSwitchPending())
    {
        m_tabSwapPending = false;
        SwapTabButtons();
    }
}

bool QuestLogPage::HandleAction(const std::string& action, const Vector<std::string>& params)
{
    // The layout sees each action first. One that it takes drops the selection, as the three tab
    // actions do.
    if (m_layout.HandleAction(action, params))
    {
        ClearSelectedQuest();
        return true;
    }
    if (action == "SwitchToMainQuests")
    {
        SetTab(Tab_MainQuests);
        ClearSelectedQuest();
        return true;
    }
    if (action == "SwitchToSideQuests")
    {
        SetTab(Tab_SideQuests);
        ClearSelectedQuest();
        return true;
    }
    if (action == "SwitchToWorldMap")
    {
        SetTab(Tab_WorldMap);
        ClearSelectedQuest();
        return true;
    }
    if (action == "ToggleActiveQuest")
    {
        // Without a selected quest there is nothing to make active (and the active quest
        // stays as it is).
        QuestManager* quests = QuestManager::Find();
        // GetSelectedQuest also fails for a name the manager no longer knows, so a stale name is
        // not toggled.
        if (quests && GetSelectedQuest())
            quests->ToggleActiveQuest(m_selectedQuestName);
        // Sent after the toggle, because each row compares itself with the manager's active quest
        // at that moment.
        if (m_list)
            m_list->SendActionToItems("ToggleActiveQuest", params);
        return true;
    }
    return UIPage::HandleAction(action, params);
}

void QuestLogPage::SetVisible(bool visible)
{
    UIPage::SetVisible(visible);
    GamePageHost* host = GamePageHost::Get();
    m_layout.UpdateCapacityAndMoney(host ? host->GetPlayer() : nullptr);
    if (visible)
    {
        RefreshQuestView();
        // Setting the same tab again rebuilds its content, on the map tab the markers and
        // occluders too, so changes made while the page was hidden appear. It cannot start a
        // button trade, as the tab does not change.
        SetTab(m_tab);
    }
}

void QuestLogPage::OnShow(int32_t width, int32_t height)
{
    m_layout.Layout(width, height);
    // The details panel stands beside the left panel, shrinking with a window lower than
    // the frame's base height as the left panel does.
    const Vector2 base = m_layout.GetScreenBaseSize();
    if (!m_detailsBackground || base.y <= 0.0f)
        return;
    // For a base height of 1000, a window 800 high gives 0.8, and one 1200 high stays at 1: the
    // panel shrinks but never grows.
    const float s = std::min(1.0f, static_cast<float>(height) / base.y);
    m_detailsBackground->SetLocalScale(Vector2(s, s));
    // The x is that of the panel's centre: the left panel's right edge, the scaled gap, then half
    // the scaled width.
    m_detailsBackground->SetLocalPosition(Vector3(
        m_layout.GetLeftPanelRightEdge() + DetailsGap * s + m_detailsBackground->GetQuadWidth() * s / 2.0f,
        m_detailsBaseY * s, 0.0f));
}

// Any other sub-state leaves both the tab and the selection as they were.
void QuestLogPage::EnterPlayPage(const PlayPageEntry& entry)
{
    if (entry.subState == MainGameSubState::QuestLogWorldMap)
        SetTab(Tab_WorldMap);
    else if (entry.subState == MainGameSubState::QuestLogMainQuests)
        SetTab(Tab_MainQuests);
    else
        return;
    ClearSelectedQuest();
}

UIButton* QuestLogPage::GetTabButton(int32_t tab) const
{
    switch (tab)
    {
    case Tab_MainQuests: return m_mainQuestButton;
    case Tab_SideQuests: return m_sideQuestButton;
    case Tab_WorldMap: return m_worldMapButton;
    default: return nullptr;
    }
}

// Makes a tab current and brings the whole page in line with it. From quests to map
// m_tabSwapPending turns true; going back before Update has made the trade turns it false again,
// and the buttons stay where they are. Between the two quest tabs it is not touched. A number
// outside the three tabs opens the main quests.
void QuestLogPage::SetTab(int32_t tab)
{
    if (tab < Tab_MainQuests || tab > Tab_WorldMap)
        tab = Tab_MainQuests;
    // Into or out of the map the panels change: the buttons trade places once the panel
    // switch has run. Going in and out again before that cancels the trade.
    if ((m_tab == Tab_WorldMap) != (tab == Tab_WorldMap))
        m_tabSwapPending = !m_tabSwapPending;

    // The old button is released before the new one is pressed, so choosing the current tab again
    // leaves its button pressed.
    UIButton* old = GetTabButton(m_tab);
    if (old && old->GetState() == UIButton::State_Pressed)
        old->SetState(UIButton::State_Idle);
    m_tab = tab;
    UIButton* button = GetTabButton(tab);
    if (button && (button->GetState() == UIButton::State_Idle || button->GetState() == UIButton::State_Disabled))
        button->SetState(UIButton::State_Pressed);

    Vector3 buttonPosition = button ? button->GetLocalPosition() : Vector3(0.0f, 0.0f, 0.0f);
    // Needs the new m_tab, which RebuildQuestList filters by.
    RefreshQuestView();

    if (tab == Tab_WorldMap)
    {
        buttonPosition.y -= MapTabIndicatorDrop;
        if (!m_layout.IsBigLayout() && m_layout.GetLeftPanelBig())
            m_layout.SetBigLayout(true);
        Show(m_worldMap, true);
        Show(m_list, false);
        Show(m_listActiveLabel, false);
        Show(m_listProgressLabel, false);
        // Covers every cell inside both sizes; BuildWorldMap then uncovers the visited ones. In
        // the other order the visited cells would end up covered.
        SetMapVisible(true);
        Show(m_detailsBackground, false);
        BuildWorldMap();
    }
    else
    {
        if (m_layout.IsBigLayout())
            m_layout.SetBigLayout(false);
        Show(m_worldMap, false);
        Show(m_list, true);
        Show(m_listActiveLabel, true);
        Show(m_listProgressLabel, true);
        SetMapVisible(false);
        Show(m_currentQuestIndicator, false);
    }

    // While a trade is pending the buttons still stand in their old places, so the indicator is
    // left to SwapTabButtons.
    if (!m_tabSwapPending && m_verticalIndicator)
    {
        const Vector3 indicator = m_verticalIndicator->GetLocalPosition();
        m_verticalIndicator->SetLocalPosition(Vector3(indicator.x, buttonPosition.y, indicator.z));
    }
}

// Exchanges each element's position with the stored one, so the same code serves both directions.
// A button at (10, 200) with (60, 40) stored moves to (60, 40) and leaves (10, 200) stored; the
// next call takes it back. An absent element keeps its stored place.
void QuestLogPage::SwapTabButtons()
{
    UIElement* const elements[] = {m_mainQuestButton, m_sideQuestButton, m_worldMapButton, m_verticalIndicator};
    Vector2* const places[] = {&m_mainQuestButtonBigPos, &m_sideQuestButtonBigPos, &m_worldMapButtonBigPos,
                               &m_verticalIndicatorBigPos};
    for (size_t i = 0; i < 4; ++i)
    {
        if (!elements[i])
            continue;
        const Vector3 current = elements[i]->GetLocalPosition();
        elements[i]->SetLocalPosition(Vector3(places[i]->x, places[i]->y, 0.0f));
        *places[i] = Vector2(current.x, current.y);
    }
    // The y just traded in belongs to no particular tab, so the indicator is lined up again with
    // the button of the tab now open, lower by the drop on the map tab. Its x stays as traded.
    UIButton* button = GetTabButton(m_tab);
    if (m_verticalIndicator && button)
    {
        const Vector3 indicator = m_verticalIndicator->GetLocalPosition();
        const float drop = m_tab == Tab_WorldMap ? MapTabIndicatorDrop : 0.0f;
        m_verticalIndicator->SetLocalPosition(
            Vector3(indicator.x, button->GetLocalPosition().y - drop, indicator.z));
    }
}

void QuestLogPage::RefreshQuestView()
{
    RebuildQuestList();
    ShowQuestDetails();
    Show(m_hoverImage, false);
}

// Looks the quest up on every call, so no pointer outlives the quest. Null means no selection, no
// manager or a name no longer known.
Quest* QuestLogPage::GetSelectedQuest() const
{
    QuestManager* quests = QuestManager::Find();
    return quests && !m_selectedQuestName.empty() ? quests->FindQuest(m_selectedQuestName) : nullptr;
}

// Reached from a click on a list row. An empty or unknown name clears the selection instead.
void QuestLogPage::SelectQuest(const std::wstring& name)
{
    QuestManager* quests = QuestManager::Find();
    Quest* quest = quests && !name.empty() ? quests->FindQuest(name) : nullptr;
    if (!quest)
    {
        ClearSelectedQuest();
        return;
    }
    // Stored before the rows are told, since each row asks the page for the selected quest while
    // it handles the action.
    m_selectedQuestName = quest->GetName();
    if (m_list)
        m_list->SendActionToItems("SetSelectedQuest", Vector<std::string>());
    Show(m_detailsBackground, true);
    ShowQuestDetails();
}

void QuestLogPage::ClearSelectedQuest()
{
    // Emptied first for the same reason: the rows then find no selected quest and put out their
    // highlights.
    m_selectedQuestName.clear();
    if (m_list)
        m_list->SendActionToItems("SetSelectedQuest", Vector<std::string>());
    Show(m_detailsBackground, false);
    ShowQuestDetails();
}

// With no quest selected this hides the panel, blanks both texts and removes the progress rows, so
// nothing of the last quest is left behind.
void QuestLogPage::ShowQuestDetails()
{
    Quest* quest = GetSelectedQuest();
    Show(m_detailsBackground, quest != nullptr);
    if (m_detailsTitle)
        m_detailsTitle->SetText(quest ? UpperCase(quest->GetVisibleName()) : std::wstring());
    if (m_detailsDescription)
        m_detailsDescription->SetText(quest ? quest->GetDescription() : std::wstring());
    // A completed quest cannot be made active from here. Without a quest the button keeps its last
    // state.
    if (quest && m_activeQuestButton)
        m_activeQuestButton->SetEnabled(quest->GetState() != QuestState_Completed);
    RebuildProgressRows(quest);
}

void QuestLogPage::RebuildProgressRows(Quest* quest)
{
    if (!m_progressRows)
        return;
    // A copy, so that the loop does not depend on the list of children while its rows are being
    // destroyed.
    const Vector<UIElement*> rows = m_progressRows->GetChildren();
    for (UIElement* row : rows)
        DestroyElement(row);
    if (!quest)
        return;
    quest->GetProgressItems();
    for (const QuestProgressEntry& entry : quest->GetProgressEntries())
    {
        QuestProgressItem* row = CreateDynamicElementT<QuestProgressItem>("QuestProgressItem");
        // The rows made so far stay; the remaining entries are not tried.
        if (!row)
            return;
        row->SetObjective(entry.name, entry.icon, entry.current, entry.required);
        m_progressRows->AddChild(row);
    }
}

// Makes the rows anew for the current tab, then restores the selection highlight. Without a
// manager the list ends up empty.
void QuestLogPage::RebuildQuestList()
{
    if (!m_list)
        return;
    m_list->ClearElements();
    UIContainer* container = m_list->GetContainer();
    if (!container)
        return;

    QuestManager* quests = QuestManager::Find();
    Vector<Quest*> all;
    if (quests)
        quests->GetAllQuests(all);
    Quest* active = quests ? quests->GetActiveQuest() : nullptr;

    // Unfinished quests first, each put in front as it is taken; completed ones after them
    // in order.
    Vector<Quest*> unfinished, completed;
    // On the map tab neither filter applies and the hidden list takes all quests. For A, B, C, D
    // in the manager's order with B and D completed, unfinished holds A, C and completed holds B,
    // D; the rows come out as C, A, B, D.
    for (Quest* quest : all)
    {
        if (m_tab == Tab_MainQuests && quest->IsSideQuest())
            continue;
        if (m_tab == Tab_SideQuests && !quest->IsSideQuest())
            continue;
        (quest->GetState() == QuestState_Completed ? completed : unfinished).push_back(quest);
    }
    std::reverse(unfinished.begin(), unfinished.end());
    unfinished.insert(unfinished.end(), completed.begin(), completed.end());

    for (Quest* quest : unfinished)
    {
        QuestListEntry* entry = CreateDynamicElementT<QuestListEntry>("QuestListEntry");
        if (!entry)
            continue;
        if (UILabel* name = entry->GetNameLabel())
            name->SetText(quest->GetVisibleName());
        entry->SetQuestName(quest->GetName());
        entry->SetProgress(quest->GetPercentProgress());
        entry->SetVisible(true);
        // The row's constructor hid the mark and showing the row did not change that, so turning
        // its state round shows it.
        if (active && CaseInsensitiveEqual(active->GetName(), quest->GetName()))
            if (UIImage* mark = entry->GetActiveIndicator())
                mark->SetVisible(!mark->IsVisible());
        // Names UIElement's AddChild outright, so any version in UIContainer is passed over; the
        // one Layout call after the loop arranges the rows together.
        container->UIElement::AddChild(entry);
    }
    container->Layout();

    // A selected quest that has gone is forgotten here. The new rows start with their highlight
    // off, so they must be told of the selection even when it has not changed.
    if (!GetSelectedQuest())
        m_selectedQuestName.clear();
    m_list->SendActionToItems("SetSelectedQuest", Vector<std::string>());
}

WorldMap* QuestLogPage::FindWorldMap() const
{
    GamePageHost* host = GamePageHost::Get();
    GameWorld* world = host ? host->GetWorld() : nullptr;
    return world ? world->GetWorldMap() : nullptr;
}

void QuestLogPage::SetMapVisible(bool visible)
{
    WorldMap* map = FindWorldMap();
    const int32_t mapWidth = map ? map->GetWidth() : 0;
    const int32_t mapHeight = map ? map->GetHeight() : 0;
    // Said when the map is shown; a world without a map yet has nothing to compare.
    if (visible)
        ReportGridMismatch(mapWidth, mapHeight);
    for (MapIndicatorItem* marker : m_markers)
        marker->SetVisible(visible);
    // Hidden, every occluder goes (a map not yet known covers nothing); shown, those inside
    // both sizes.
    for (int32_t y = 0; y < m_gridDimensions.y; ++y)
        for (int32_t x = 0; x < m_gridDimensions.x; ++x)
            if (UIElement* occluder = GetOccluder(x, y))
                occluder->SetVisible(visible && x < mapWidth && y < mapHeight);
}

void QuestLogPage::ReportGridMismatch(int32_t mapWidth, int32_t mapHeight) const
{
    // An empty map says nothing. A 12 by 10 map with a 10 by 10 grid is reported, and only the 10
    // by 10 cells they share are drawn.
    if (mapWidth * mapHeight > 0 && (mapWidth != m_gridDimensions.x || mapHeight != m_gridDimensions.y))
        LogError(L"World map ui grid dimensions do not match actual world map.  (%d, %d) vs (%d, %d)",
                 m_gridDimensions.x, m_gridDimensions.y, mapWidth, mapHeight);
}

// The list is emptied along with the markers, so SetMapVisible never meets a destroyed one.
void QuestLogPage::DeleteMarkers()
{
    for (MapIndicatorItem* marker : m_markers)
        DestroyElement(marker);
    m_markers.clear();
}

// Puts a marker made from the named template beside an occluder, which must not be null. A null
// cell gives a marker without hover text, as for the ship. Returns null if the marker could not be
// made or placed.
MapIndicatorItem* QuestLogPage::CreateMapMarker(const AreaInfo* cell, const std::string& templateName,
                                                UIElement* occluder, const Vector3& offset)
{
    MapIndicatorItem* marker = CreateDynamicElementT<MapIndicatorItem>(templateName);
    if (!marker)
        return nullptr;
    // A local position carries over only under the same parent, which is why the marker is added
    // to the occluder's parent below.
    marker->SetLocalPosition(occluder->GetLocalPosition() + offset);
    if (cell)
        marker->SetHoverText(LandmarkName(*cell));
    UIElement* parent = occluder->GetParent();
    if (!parent)
    {
        LogError(L"parent not found on indicator element");
        // Not yet in m_markers or under any parent, so it has to be deleted here or nothing would
        // hold it.
        DeleteElement(marker);
        return nullptr;
    }
    parent->AddChild(marker);
    m_markers.push_back(marker);
    return marker;
}

// Replaces all markers and sets each shared cell's cover from the state of the world map. Visited
// cells are uncovered and may get two markers, one as a quest destination and one for their
// landmark; unvisited cells stay covered and get neither.
void QuestLogPage::BuildWorldMap()
{
    DeleteMarkers();
    WorldMap* map = FindWorldMap();
    const int32_t mapWidth = map ? map->GetWidth() : 0;
    const int32_t mapHeight = map ? map->GetHeight() : 0;
    ReportGridMismatch(mapWidth, mapHeight);

    const int32_t width = std::min(mapWidth, m_gridDimensions.x);
    const int32_t height = std::min(mapHeight, m_gridDimensions.y);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
        {
            UIElement* occluder = GetOccluder(x, y);
            // The map cannot be null here: without one both sizes are 0 and the loops do not run.
            AreaInfo* cell = occluder ? map->GetAreaInfo(AreaCoords(x, y)) : nullptr;
            if (!cell)
                continue;
            if (!cell->visited)
            {
                occluder->SetVisible(true);
                continue;
            }
            occluder->SetVisible(false);
            if (cell->isQuestDestination)
                CreateMapMarker(cell, "QuestDestinationMarker", occluder, m_questMarkerOffset);
            switch (cell->landmarkType)
            {
            case RuinLandmark:
            case QuestLandmark: CreateMapMarker(cell, "RuinsIcon", occluder, Vector3(0.0f, 0.0f, 0.0f)); break;
            case TownLandmark:
            case AbandonedTownLandmark:
                CreateMapMarker(cell, "TownIcon", occluder, Vector3(0.0f, 0.0f, 0.0f));
                break;
            case NoLandmark: break;
            default: LogError(L"Invalid landmark type: %d", cell->landmarkType); break;
            }
        }

    if (map)
    {
        const AreaCoords& here = map->GetCurrentCoords();
        // The ship is placed whether or not its cell was visited, but not when it stands outside
        // the page's grid.
        if (UIElement* occluder = GetOccluder(here.x, here.y))
            CreateMapMarker(nullptr, "ShipIcon", occluder, m_shipMarkerOffset);
    }

    if (m_currentQuestIndicator)
    {
        m_currentQuestIndicator->SetVisible(false);
        QuestManager* quests = QuestManager::Find();
        Quest* active = quests ? quests->GetActiveQuest() : nullptr;
        const IntVector2 target = active ? active->GetDestinationCoords() : IntVector2(-1, -1);
        // (-1, -1) stands for no destination. One outside the grid gives no occluder either, and
        // the indicator stays hidden.
        UIElement* occluder = target == IntVector2(-1, -1) ? nullptr : GetOccluder(target.x, target.y);
        if (active && occluder)
        {
            m_currentQuestIndicator->SetVisible(true);
            // The indicator is the page's own element, not a child of the occluder's parent, so it
            // is placed by world position. Unlike the other markers it is reused, not made again.
            m_currentQuestIndicator->SetWorldPosition(occluder->GetWorldPosition());
            std::wstring text = active->GetVisibleName();
            AreaInfo* cell = map ? map->GetAreaInfo(target) : nullptr;
            // At a landmark the text has two lines, the place above the quest: "Harbor" and "Find
            // the Key" give "Harbor\nFind the Key".
            if (cell && cell->landmarkType != NoLandmark)
                text = LandmarkName(*cell) + L"\n" + text;
            m_currentQuestIndicator->SetHoverText(text);
        }
    }

    // New markers have just joined the page, so the drawing order is worked out again, the hover
    // picture's included.
    if (m_hoverImage)
    {
        MarkNeedsSort();
        m_hoverImage->MarkDrawOrderDirty();
        m_hoverImage->UpdateDrawOrder();
    }
}
