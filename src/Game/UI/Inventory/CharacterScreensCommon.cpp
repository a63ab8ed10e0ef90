/*
 * Keeps the frame that several screens share in place. LoadLayout reads base sizes and positions
 * from the script globals, FindElements stores pointers to the page's elements, and Layout scales
 * those elements for a given window size, so both must have run before Layout can place anything
 * by the page's own values. A change of left panel is only noted by a flag; the next Update
 * carries it out in SwitchPanels, which trades the tab positions, moves the children to the other
 * panel and calls Layout again. HandleAction turns the tab actions into page requests, which it
 * passes on only while the host is in play.
 */
#include "Game/UI/Inventory/CharacterScreensCommon.h"

#include "Core/Assert.h"
#include "Core/String/StringUtilities.h"
#include "Engine/Window/Window.h"
#include "Game/GameObject/Character/Character.h"
#include "Game/Items/Inventory.h"
#include "Game/UI/GamePageHost.h"
#include "Lua/ScriptTableAccessor.h"
#include "Render/Renderer/Renderer.h"
#include "UI/UIButton.h"
#include "UI/UILabel.h"
#include "UI/UIPage.h"

namespace
{
const char* const TabKeys[CharacterScreensCommon::Tab_Count] = {"inventoryTabBigPos", "craftingTabBigPos",
                                                                 "questTabBigPos", "statsTabBigPos"};
const wchar_t* const TabNames[CharacterScreensCommon::Tab_Count] = {L"InventoryTabButton", L"CraftingTabButton",
                                                                    L"QuestTabButton", L"StatsTabButton"};

// The page host while the main game state is the current state; null otherwise.
GamePageHost* HostInPlay()
{
    GamePageHost* host = GamePageHost::Get();
    return host && host->IsInPlay() ? host : nullptr;
}

// Position and scale are both set before the single transform update, so that one update covers
// the two.
void PlaceAt(UIElement* element, const Vector3& position, const Vector2& scale)
{
    element->SetWorldPosition(position);
    element->SetLocalScale(scale);
    element->UpdateTransform();
}
} // namespace

void CharacterScreensCommon::LoadLayout(ScriptTableAccessor& globals)
{
    m_screenBaseSize = globals.GetVector2("screenBaseSize", m_screenBaseSize, true);
    m_leftPanelBaseSize = globals.GetVector2("leftPanelBaseSize", m_leftPanelBaseSize, true);
    m_leftPanelBasePos = globals.GetVector2("leftPanelBasePos", m_leftPanelBasePos, true);
    m_leftPanelBigBaseSize = globals.GetVector2("leftPanelBigBaseSize", m_leftPanelBigBaseSize, false);
    m_leftPanelBigBasePos = globals.GetVector2("leftPanelBigBasePos", m_leftPanelBigBasePos, false);
    for (int32_t tab = 0; tab < Tab_Count; ++tab)
        m_tabAlternatePos[tab] = globals.GetVector2(TabKeys[tab], m_tabAlternatePos[tab], false);
    m_hudPanelBaseSize = globals.GetVector2("hudPanelBaseSize", m_hudPanelBaseSize, true);
    m_hudPanelBasePos = globals.GetVector2("hudPanelBasePos", m_hudPanelBasePos, true);
    m_hudRightSectionBaseSize = globals.GetVector2("hudRightSectionBaseSize", m_hudRightSectionBaseSize, true);
    m_hudRightSectionBasePos = globals.GetVector2("hudRightSectionBasePos", m_hudRightSectionBasePos, true);
}

void CharacterScreensCommon::FindElements(UIPage* page)
{
    // Without a page the pointers from an earlier call stay as they are.
    if (!page)
        return;
    m_leftPanel = page->FindElement(L"LeftPanelBG", true);
    m_leftPanelBig = page->FindElement(L"LeftPanelBigBG", true);
    // The normal panel is the one shown first, in step with m_bigLayout, which starts out false.
    if (m_leftPanelBig)
        m_leftPanelBig->SetVisible(false);
    for (int32_t tab = 0; tab < Tab_Count; ++tab)
    {
        // A missing button is named by the plain lookup, then by the typed one, which also
        // names a button of another type.
        UIElement* plain = page->FindElement(TabNames[tab], true);
        m_tabs[tab] = page->FindElementT<UIButton>(TabNames[tab], true);
        if (!plain)
            ASSERT(false, L"Could not convert element: %s to specified type.", std::wstring(TabNames[tab]));
    }
    m_hudPanel = page->FindElement(L"HudPanelBG", true);
    m_hudRightSection = page->FindElement(L"HudRightSection", true);
    m_capacityLabel = page->FindElementT<UILabel>(L"PackCapacityValueLabel", false);
    m_moneyLabel = page->FindElementT<UILabel>(L"MoneyValueLabel", false);
}

void CharacterScreensCommon::Update(float)
{
    // The switch runs here rather than inside SetBigLayout, so the children do not change parents
    // in the middle of the requester's work.
    if (m_switchPending)
        SwitchPanels();
}

void CharacterScreensCommon::Layout(int32_t width, int32_t height)
{
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    // One factor for each axis: with a base of 1280 x 720, a window of 1920 x 1080 gives 1.5 for
    // both, and one of 1920 x 720 gives 1.5 and 1.
    const float sx = w / m_screenBaseSize.x;
    const float sy = h / m_screenBaseSize.y;
    // The panels shrink with the window's height but never grow past their base size.
    const float s = sy > 1.0f ? 1.0f : sy;

    UIElement* left = nullptr;
    Vector2 baseSize, basePos;
    if (m_bigLayout && m_leftPanelBig)
    {
        // The big panel is used only if the page has one; otherwise the normal panel is placed
        // even in the big layout.
        left = m_leftPanelBig;
        baseSize = m_leftPanelBigBaseSize;
        basePos = m_leftPanelBigBasePos;
    }
    else if (m_leftPanel)
    {
        left = m_leftPanel;
        baseSize = m_leftPanelBaseSize;
        basePos = m_leftPanelBasePos;
    }
    if (left)
    {
        const Vector2 size(baseSize.x * s, baseSize.y * s);
        // Positions count from the window's centre, so the left border is at -w / 2 and half the
        // panel's width sets it flush against it. With w = 1280 and a panel 400 wide, x is 200 -
        // 640 = -440 and the right edge comes to -240.
        const float x = size.x / 2.0f - w / 2.0f;
        PlaceAt(left, Vector3(x, basePos.y * s, 0.0f), Vector2(s, s));
        m_leftPanelRightEdge = x + size.x / 2.0f;
    }
    if (m_hudPanel)
    {
        // This panel stretches with the window on each axis separately, without the limit of 1.
        // Half its height above -h / 2 rests it on the bottom border: 100 high in a window of 720
        // gives y = 50 - 360 = -310.
        const Vector2 size(m_hudPanelBaseSize.x * sx, m_hudPanelBaseSize.y * sy);
        PlaceAt(m_hudPanel, Vector3(m_hudPanelBasePos.x * sx, size.y / 2.0f - h / 2.0f, 0.0f), Vector2(sx, sy));
    }
    if (m_hudRightSection)
    {
        // Scaled evenly like the left panel, and set into the lower right corner by half its own
        // size from each border.
        const Vector2 size(m_hudRightSectionBaseSize.x * s, m_hudRightSectionBaseSize.y * s);
        PlaceAt(m_hudRightSection, Vector3(w / 2.0f - size.x / 2.0f, size.y / 2.0f - h / 2.0f, 0.0f), Vector2(s, s));
    }
}

void CharacterScreensCommon::SwitchPanels()
{
    // Cleared before the check, so a page that cannot switch does not try again at every Update.
    m_switchPending = false;
    bool complete = m_leftPanel && m_leftPanelBig;
    for (int32_t tab = 0; tab < Tab_Count; ++tab)
        complete = complete && m_tabs[tab];
    if (!complete)
    {
        if (!m_switchRefusalReported)
            LogError(L"The left panels cannot be switched: the page lacks a left panel or a tab button.");
        m_switchRefusalReported = true;
        return;
    }
    // Each tab's present place becomes its alternate for the next switch, so a second switch
    // brings it back. A tab at (10, 20) with the alternate (30, 40) is to go to (30, 40) and
    // remembers (10, 20).
    Vector2 next[Tab_Count];
    for (int32_t tab = 0; tab < Tab_Count; ++tab)
    {
        next[tab] = m_tabAlternatePos[tab];
        const Vector3 current = m_tabs[tab]->GetLocalPosition();
        m_tabAlternatePos[tab] = Vector2(current.x, current.y);
    }
    // m_bigLayout already holds the layout asked for, so the children come from the panel of the
    // opposite one.
    UIElement* from = m_bigLayout ? m_leftPanel : m_leftPanelBig;
    UIElement* to = m_bigLayout ? m_leftPanelBig : m_leftPanel;
    // The list is copied, since handing a child to another parent may change the one being walked.
    const Vector<UIElement*> children = from->GetChildren();
    for (UIElement* child : children)
        to->AddChild(child);
    // Set after the children have moved, so that the noted places are what counts in the new
    // panel.
    for (int32_t tab = 0; tab < Tab_Count; ++tab)
        m_tabs[tab]->SetLocalPosition(Vector3(next[tab].x, next[tab].y, 0.0f));
    int32_t width = 0, height = 0;
    if (Renderer* renderer = Renderer::Find())
        if (Window* window = renderer->GetWindow())
        {
            width = window->GetWidth();
            height = window->GetHeight();
        }
    Layout(width, height);
    m_leftPanel->SetVisible(!m_bigLayout);
    m_leftPanelBig->SetVisible(m_bigLayout);
}

bool CharacterScreensCommon::HandleAction(const std::string& action, const Vector<std::string>&)
{
    // Handled apart from the table below because the player's crafting station has to be named
    // before the page is opened. Out of play the action is still reported as handled, so the
    // caller looks no further.
    if (CaseInsensitiveEqual(action, "OpenCraftingPage"))
    {
        GamePageHost* host = HostInPlay();
        if (!host)
        {
            LogError(L"Current state must be the main game state to start crafting.");
            return true;
        }
        if (Character* player = host->GetPlayer())
            player->SetCraftingStationName(L"ToolKit");
        host->OpenPage(PageRequest(MainGameSubState::Crafting));
        return true;
    }
    struct TabAction
    {
        const char* name;
        MainGameSubState subState;
        const wchar_t* outsidePlay;
    };
    static const TabAction tabActions[] = {
        {"OpenQuestPage", MainGameSubState::QuestLog,
         L"Current state must be the main game state to the Quest and Map screen."},
        {"OpenInventoryPage", MainGameSubState::Clothing, L"Current state must be the main game state to start inventory."},
        {"OpenCharacterStatsPage", MainGameSubState::CharacterStats,
         L"Current state must be the main game state to start inventory."},
    };
    for (const TabAction& tab : tabActions)
    {
        if (!CaseInsensitiveEqual(action, tab.name))
            continue;
        if (GamePageHost* host = HostInPlay())
            host->OpenPage(PageRequest(tab.subState));
        else
            LogError(tab.outsidePlay);
        // True also when the request was refused, since the action was recognised either way.
        return true;
    }
    return false;
}

void CharacterScreensCommon::UpdateCapacityAndMoney(Character* character)
{
    if (!character)
        return;
    Inventory* inventory = character->GetInventory();
    if (m_capacityLabel)
    {
        // The casts cut off any fraction instead of rounding, so 12.9 carried out of 30 reads "12
        // / 30". A character without an inventory shows 0.
        const int32_t carried = inventory ? static_cast<int32_t>(inventory->GetCarriedWeight()) : 0;
        const int32_t capacity = static_cast<int32_t>(character->GetPackCapacity());
        m_capacityLabel->SetText(std::to_wstring(carried) + L" / " + std::to_wstring(capacity));
    }
    if (m_moneyLabel)
        m_moneyLabel->SetText(L"$" + std::to_wstring(inventory ? inventory->GetMoney() : 0));
}

bool CharacterScreensCommon::IsClothingLocation(int32_t location)
{
    return location >= 1 && location <= 5;
}
