#pragma once
// The quest log of play ("QuestLogPage"), three tabs in the character screens' frame: the
// main quests, the side quests and the world map. The quest tabs list the quests (unfinished
// ones first) with their progress and the active quest's mark, and a details panel for the
// selected quest with its objective rows; "ToggleActiveQuest" makes the selected quest the
// active one (or none). The map tab widens the left panel and shows the world map: one
// occluder per cell ("MapOccluder_x_y", x then y) hides the areas not yet visited, visited
// towns and ruins get their icons, quest destinations a marker, the player's area the ship
// and the active quest's destination "CurrentQuestIndicator".
//
// Page globals: the frame's (CharacterScreensCommon), the tab buttons' and the indicator's
// places in the wide layout ("mainQuestBtnBigPos", "sideQuestBtnBigPos", "worldMapBtnBigPos",
// "verticalIndicatorBigPos"), "gridDimensions" (cells across and down) and the markers'
// offsets from their cell ("questMarkerOffset", "shipMarkerOffset"). Dynamic elements:
// "QuestListEntry", "QuestProgressItem", "QuestDestinationMarker", "TownIcon", "RuinsIcon",
// "ShipIcon". A page file that lacks an element is reported once and the feature that needs
// it is left out.

#include "Core/Math/IntVector2.h"
#include "Core/Math/Vector2.h"
#include "Core/Math/Vector3.h"
#include "Game/UI/Inventory/CharacterScreensCommon.h"
#include "Game/UI/PlayPage.h"
#include "UI/UIPage.h"

#include <string>

struct AreaInfo;
class MapIndicatorItem;
class Quest;
class UIButton;
class UIImage;
class UILabel;
class UIManager;
class UIScrollableList;
class WorldMap;

class QuestLogPage : public PlayPage
{
public:
    enum Tab : int32_t
    {
        Tab_None = 0,
        Tab_MainQuests = 1,
        Tab_SideQuests = 2,
        Tab_WorldMap = 3,
    };
    // How far the indicator stands below the map tab's button.
    static constexpr float MapTabIndicatorDrop = 20.0f;
    // The space between the left panel and the details panel at the frame's base size.
    static constexpr float DetailsGap = 20.0f;

    explicit QuestLogPage(ScriptTableAccessor& table);
    // The page class and its element classes ("QuestListEntry", "QuestProgressItem",
    // "QuestInventoryItem", "MapIndicatorItem").
    static void RegisterClasses(UIManager* manager);
    ~QuestLogPage() override;

    void SetScriptSpace(ScriptSpace* space) override;
    void Update(float dt) override;
    bool HandleAction(const std::string& action, const Vector<std::string>& params) override;
    void SetVisible(bool visible) override;
    void OnShow(int32_t width, int32_t height) override;
    // Opened on the quest tab or the map tab: that tab, no quest selected.
    void EnterPlayPage(const PlayPageEntry& entry) override;

    void SetTab(int32_t tab);
    // Selects the quest of that name; a name no quest has clears the selection.
    void SelectQuest(const std::wstring& name);
    void ClearSelectedQuest();
    void ShowQuestDetails();
    void RebuildQuestList();

    // The map tab's view.
    void SetMapVisible(bool visible);
    void BuildWorldMap();

    int32_t GetTab() const { return m_tab; }
    const std::wstring& GetSelectedQuestName() const { return m_selectedQuestName; }
    // The quest of the selected name, or null.
    Quest* GetSelectedQuest() const;
    bool IsTabSwapPending() const { return m_tabSwapPending; }
    const IntVector2& GetGridDimensions() const { return m_gridDimensions; }
    // The occluder of the cell, or null (outside the grid, or missing from the page).
    UIElement* GetOccluder(int32_t x, int32_t y) const;
    MapIndicatorItem* GetCurrentQuestIndicator() const { return m_currentQuestIndicator; }
    UIImage* GetHoverImage() const { return m_hoverImage; }
    const Vector<MapIndicatorItem*>& GetMarkers() const { return m_markers; }
    UIScrollableList* GetList() const { return m_list; }
    CharacterScreensCommon& GetLayout() { return m_layout; }

private:
    // Rebuilds the list, shows the details and hides the hover picture.
    void RefreshQuestView();
    // The tab buttons and the indicator trade places with their wide-layout places.
    void SwapTabButtons();
    UIButton* GetTabButton(int32_t tab) const;
    void FindElements();
    void FindOccluders();
    // The objective rows of the selected quest in the details panel.
    void RebuildProgressRows(Quest* quest);
    // A marker of the template beside the occluder, adopted by the occluder's parent.
    MapIndicatorItem* CreateMapMarker(const AreaInfo* cell, const std::string& templateName,
                                      UIElement* occluder, const Vector3& offset);
    void DeleteMarkers();
    // Says that the page's grid and the world's map differ in size (a map of no cells is
    // none yet).
    void ReportGridMismatch(int32_t mapWidth, int32_t mapHeight) const;
    // The played world's map, or null.
    WorldMap* FindWorldMap() const;

    std::wstring m_selectedQuestName;
    UIScrollableList* m_list = nullptr;
    UILabel* m_listActiveLabel = nullptr;
    UILabel* m_listProgressLabel = nullptr;
    Vector2 m_mainQuestButtonBigPos;
    Vector2 m_sideQuestButtonBigPos;
    Vector2 m_worldMapButtonBigPos;
    Vector2 m_verticalIndicatorBigPos;
    int32_t m_tab = Tab_None;
    UILabel* m_detailsTitle = nullptr;
    UILabel* m_detailsDescription = nullptr;
    UIImage* m_verticalIndicator = nullptr;
    UIButton* m_mainQuestButton = nullptr;
    UIButton* m_sideQuestButton = nullptr;
    UIButton* m_worldMapButton = nullptr;
    UIImage* m_detailsBackground = nullptr;
    // The details panel's height on the page at the frame's base size.
    float m_detailsBaseY = 0.0f;
    UIImage* m_worldMap = nullptr;
    UIImage* m_hoverImage = nullptr;
    MapIndicatorItem* m_currentQuestIndicator = nullptr;
    // The details panel's objective rows and its active-quest button (both optional).
    UIElement* m_progressRows = nullptr;
    UIButton* m_activeQuestButton = nullptr;
    bool m_tabSwapPending = false;

    Vector<UIElement*> m_occluders;
    Vector<MapIndicatorItem*> m_markers;
    IntVector2 m_gridDimensions = IntVector2(10, 10);
    Vector3 m_questMarkerOffset;
    Vector3 m_shipMarkerOffset;

    CharacterScreensCommon m_layout;
};
