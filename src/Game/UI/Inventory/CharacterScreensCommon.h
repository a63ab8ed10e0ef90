#pragma once
// The frame the character screens share (the inventory family, the character statistics
// and the quest log): a left panel with the page's own content and a bigger alternative to
// it, four tab buttons between the screens, the HUD panel along the bottom and its right
// section, and the carried-weight and money labels. A page owns one as a member: from its
// script-space hook it calls LoadLayout on its globals and FindElements, its OnShow
// forwards to Layout, its Update to Update and its HandleAction asks HandleAction first.
//
// Page globals (Vector2 tables): "screenBaseSize", "leftPanelBaseSize", "leftPanelBasePos",
// "leftPanelBigBaseSize", "leftPanelBigBasePos", "inventoryTabBigPos", "craftingTabBigPos",
// "questTabBigPos", "statsTabBigPos", "hudPanelBaseSize", "hudPanelBasePos",
// "hudRightSectionBaseSize", "hudRightSectionBasePos". Elements: "LeftPanelBG",
// "LeftPanelBigBG", "InventoryTabButton", "CraftingTabButton", "QuestTabButton",
// "StatsTabButton", "HudPanelBG", "HudRightSection", and the optional labels
// "PackCapacityValueLabel" and "MoneyValueLabel".
//
//   common.SetBigLayout(true);   // the big left panel from the next Update on

#include "Core/Math/Vector2.h"
#include "Core/STL/STLTypes.h"

#include <cstdint>
#include <string>

class Character;
class ScriptTableAccessor;
class UIButton;
class UIElement;
class UILabel;
class UIPage;

class CharacterScreensCommon
{
public:
    // The tab buttons, in the order of their alternate positions.
    enum Tab : int32_t { Tab_Inventory = 0, Tab_Crafting = 1, Tab_Quest = 2, Tab_Stats = 3, Tab_Count = 4 };

    CharacterScreensCommon() {}
    virtual ~CharacterScreensCommon() {}

    virtual void LoadLayout(ScriptTableAccessor& globals);
    virtual void FindElements(UIPage* page);
    // Runs a requested panel switch.
    virtual void Update(float dt);
    // Places the panels for a window of width x height.
    virtual void Layout(int32_t width, int32_t height);
    // The four tab actions; false for any other.
    virtual bool HandleAction(const std::string& action, const Vector<std::string>& params);

    // "%d / %d" carried weight and pack capacity, "$%d" money; nothing without a character.
    void UpdateCapacityAndMoney(Character* character);
    Vector2 GetScreenBaseSize() const { return m_screenBaseSize; }
    // Helmet, shirt, pants, hands and feet (1 to 5).
    static bool IsClothingLocation(int32_t location);

    // Asks for the big (or the normal) left panel at the next Update.
    void SetBigLayout(bool big)
    {
        m_bigLayout = big;
        m_switchPending = true;
    }
    bool IsBigLayout() const { return m_bigLayout; }
    bool IsSwitchPending() const { return m_switchPending; }
    float GetLeftPanelRightEdge() const { return m_leftPanelRightEdge; }

    UIElement* GetLeftPanel() const { return m_leftPanel; }
    UIElement* GetLeftPanelBig() const { return m_leftPanelBig; }
    UIButton* GetTabButton(int32_t tab) const { return tab >= 0 && tab < Tab_Count ? m_tabs[tab] : nullptr; }
    UIElement* GetHudPanel() const { return m_hudPanel; }
    UIElement* GetHudRightSection() const { return m_hudRightSection; }
    UILabel* GetCapacityLabel() const { return m_capacityLabel; }
    UILabel* GetMoneyLabel() const { return m_moneyLabel; }

private:
    CharacterScreensCommon(const CharacterScreensCommon&) = delete;
    CharacterScreensCommon& operator=(const CharacterScreensCommon&) = delete;

    void SwitchPanels();

    Vector2 m_screenBaseSize = Vector2(1.0f, 1.0f);
    Vector2 m_leftPanelBaseSize = Vector2(1.0f, 1.0f);
    Vector2 m_leftPanelBasePos = Vector2(0.0f, 0.0f);
    Vector2 m_leftPanelBigBaseSize = Vector2(0.0f, 0.0f);
    Vector2 m_leftPanelBigBasePos = Vector2(0.0f, 0.0f);
    // Where the tab buttons go at the next switch (they swap with the current places).
    Vector2 m_tabAlternatePos[Tab_Count];
    Vector2 m_hudPanelBaseSize = Vector2(1.0f, 1.0f);
    Vector2 m_hudPanelBasePos = Vector2(0.0f, 0.0f);
    Vector2 m_hudRightSectionBaseSize = Vector2(1.0f, 1.0f);
    Vector2 m_hudRightSectionBasePos = Vector2(0.0f, 0.0f);
    float m_leftPanelRightEdge = 0.0f;
    bool m_bigLayout = false;
    bool m_switchPending = false;
    // A page without both panels and all four tabs cannot switch: said once.
    bool m_switchRefusalReported = false;
    UIElement* m_leftPanel = nullptr;
    UIButton* m_tabs[Tab_Count] = {nullptr, nullptr, nullptr, nullptr};
    UIElement* m_leftPanelBig = nullptr;
    UIElement* m_hudPanel = nullptr;
    UIElement* m_hudRightSection = nullptr;
    UILabel* m_capacityLabel = nullptr;
    UILabel* m_moneyLabel = nullptr;
};
