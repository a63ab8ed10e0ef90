/*
 * Runs an item tooltip as a small state machine over a stack of labels and the frame fitted round
 * it. ShowItem fills the texts, asks SetState to show, then measures the stack and lays out the
 * frame; Update carries the state through the delay and the fades, and ApplyFade writes the
 * current alpha to labels and frame. The alpha of m_textColour is the one fade value, and
 * m_shownItem decides whether texts are filled again or kept. The free functions at the end reach
 * the tooltip through its page.
 */
#include "Game/UI/Inventory/ToolTip.h"

#include "Core/Assert.h"
#include "Game/GameObject/Character/Character.h"
#include "Game/Items/Inventory.h"
#include "Game/Items/InventoryItem.h"
#include "Game/UI/GamePageHost.h"
#include "Game/UI/Inventory/UIInventoryItem.h"
#include "Render/TextRenderTextureObject.h"
#include "UI/UIImage.h"
#include "UI/UILabel.h"
#include "UI/UIPage.h"

#include <algorithm>

namespace
{
// The narrowest the content is laid out, and the line height without a font.
constexpr float MinContentWidth = 260.0f;
constexpr float DefaultLineHeight = 26.0f;
// What the frame adds around its middle, and the middle's least size.
constexpr float FrameWidth = 250.0f;
constexpr float FrameHeight = 50.0f;
constexpr float MinMiddle = 10.0f;
// The texts lie at the tooltip's own depth, in front of the frame pieces (the UI draws a
// larger z farther away and tests depth).
constexpr float ContentDepth = 0.0f;
// The frame is a little see-through.
constexpr float FrameAlpha = 0.9f;

const Vector4 NameColour(1.0f, 0.694f, 0.423f, 1.0f);
const Vector4 EquippedColour(167.0f / 255.0f, 222.0f / 255.0f, 252.0f / 255.0f, 1.0f);

void SetLabelColour(UILabel* label, const Vector4& colour)
{
    // A null label or one without a text object is skipped, so callers can pass the result of a
    // cast unchecked.
    if (label && label->GetTextObject())
        label->GetTextObject()->SetColor(colour);
}

float BoxWidth(const AABB& box)
{
    return box.max.x - box.min.x;
}

float BoxHeight(const AABB& box)
{
    return box.max.y - box.min.y;
}

// Whether the player holds item in a hand or wears it (helmet to feet).
bool PlayerHasEquipped(const InventoryItem* item)
{
    GamePageHost* host = GamePageHost::Get();
    Character* player = host ? host->GetPlayer() : nullptr;
    Inventory* inventory = player ? player->GetInventory() : nullptr;
    if (!inventory || !item)
        return false;
    // Items are compared by address, so a different item object of the same name does not count as
    // equipped.
    if (inventory->GetPrimaryItem() == item || inventory->GetSecondaryItem() == item)
        return true;
    for (int32_t location = 1; location <= 5; ++location)
        if (inventory->GetEquippedAt(location) == item)
            return true;
    return false;
}
} // namespace

ToolTip::ToolTip(ScriptTableAccessor& table) : UIToolTip(table)
{
    m_background = FindElementT<UIImage>(L"TipBackground", false);
    m_corners[CornerBL] = FindElementT<UIImage>(L"TipCornerBL", false);
    m_corners[CornerBR] = FindElementT<UIImage>(L"TipCornerBR", false);
    m_corners[CornerTL] = FindElementT<UIImage>(L"TipCornerTL", false);
    m_corners[CornerTR] = FindElementT<UIImage>(L"TipCornerTR", false);
    m_walls[WallTop] = FindElementT<UIImage>(L"TipWallTop", false);
    m_walls[WallBottom] = FindElementT<UIImage>(L"TipWallBottom", false);
    m_walls[WallLeft] = FindElementT<UIImage>(L"TipWallLeft", false);
    m_walls[WallRight] = FindElementT<UIImage>(L"TipWallRight", false);
    m_contentContainer = FindElement(L"TipContentContainer");
    // The tooltip itself does not count as its own container: MeasureContent moves the container,
    // which would then move the whole tooltip.
    if (m_contentContainer == this)
        m_contentContainer = nullptr;
    m_name = FindElementT<UILabel>(L"TipName", false);
    m_equippedLabel = FindElementT<UILabel>(L"TipEquippedLabel", false);
    m_description = FindElementT<UILabel>(L"TipDesc", false);
    m_extraInfo = FindElementT<UILabel>(L"TipExtraInfo", false);
    // ShowItem, Layout and ApplyFade return early without this flag and otherwise use the pieces
    // without null checks, so a newly required child has to be added here too.
    m_complete = m_background && m_contentContainer && m_name && m_equippedLabel && m_description && m_extraInfo;
    for (int32_t i = 0; i < 4; ++i)
        m_complete = m_complete && m_corners[i] && m_walls[i];
    ASSERT(m_complete, L"Missing things in tooltip");
    // The fade starts at 0, so this makes the texts and frame fully transparent before the first
    // show.
    if (m_complete)
        ApplyFade();
}

ToolTip::~ToolTip() {}

void ToolTip::ShowItem(InventoryItem* item, float x, float y, float z, int32_t anchor)
{
    if (!item || !m_complete)
        return;
    const float s = m_scalePair.y;
    // The item it shows, laid out as asked before: only the place changes.
    if (item == m_shownItem && m_layoutValid && anchor == m_anchor && s == m_layoutScale)
    {
        SetLocalPosition(Vector3(x, y, z) + m_anchorOffset);
        return;
    }
    m_anchor = anchor;
    // When only the anchor or the scale changed, the texts and the state stay and just the layout
    // below is redone.
    if (item != m_shownItem)
    {
        m_shownItem = item;
        m_name->SetText(item->GetSetupInfo().itemDisplayName);
        m_description->SetText(WrapText(item->GetSetupInfo().itemDescription));
        m_equippedLabel->SetVisible(PlayerHasEquipped(item));
        std::wstring extra;
        item->AppendTooltip(extra);
        m_extraInfo->SetText(extra);
        // From hidden or waiting this starts the full delay. A tooltip already shown or fading in
        // keeps its state, so the new texts appear without another wait.
        SetState(1, 1);
    }
    // Measured after the texts and the visibility of the equipped note are set, since both change
    // the height. The width of -1 makes Layout take it from the container's box.
    const float height = MeasureContent();
    Layout(x, y, z, -1.0f, height);
    SetLocalScale(Vector2(s, s));
    m_anchorOffset = GetLocalPosition() - Vector3(x, y, z);
    m_layoutScale = s;
    // Set after Layout, which clears the flag.
    m_layoutValid = true;
}

void ToolTip::ShowItem(UIElement* source, const Vector3& position)
{
    m_source = source;
    UIInventoryItem* icon = dynamic_cast<UIInventoryItem*>(source);
    if (icon && icon->GetItem())
        ShowItem(icon->GetItem(), position.x, position.y, position.z, ToolTipAnchor_Centre);
}

void ToolTip::SetSource(UIElement* source)
{
    m_source = source;
    if (!source)
        m_shownItem = nullptr;
}

void ToolTip::HideItem(const InventoryItem* item)
{
    if (item && item != m_shownItem)
        return;
    // Only the three states with something on screen fade out; a tooltip still waiting goes
    // straight to hidden.
    SetState(3, m_state == ToolTipState_FadingIn || m_state == ToolTipState_FadingOut || m_state == ToolTipState_Shown
                    ? ToolTipState_FadingOut
                    : ToolTipState_Hidden);
    // With the item forgotten, showing it again takes the full path and asks to show once more.
    // The fade-out needs only the texts already in the labels, not the item.
    m_shownItem = nullptr;
    m_source = nullptr;
}

void ToolTip::SetState(int32_t request, int32_t value)
{
    switch (request)
    {
    case 0:
        m_state = value;
        return;
    case 1:
        if (m_state == ToolTipState_FadingOut)
        {
            // The alpha is left as it is, so the fade turns round where it stood: hidden at 0.4,
            // it climbs again from 0.4 with no delay.
            m_state = ToolTipState_FadingIn;
            return;
        }
        m_delayTimer = ShowDelay;
        // Shares the test below: the value, ToolTipState_Waiting when ShowItem asks, is taken only
        // if the tooltip is not already shown or fading in.
        [[fallthrough]];
    case 2:
        if (m_state != ToolTipState_Shown && m_state != ToolTipState_FadingIn)
            m_state = value;
        return;
    default:
        // Update also comes through here with ToolTipState_Shown to end a fade-in, so the value is
        // not necessarily a hiding state.
        if (m_state == ToolTipState_FadingIn || m_state == ToolTipState_FadingOut || m_state == ToolTipState_Shown)
            m_state = value;
        else
            m_state = ToolTipState_Hidden;
        return;
    }
}

void ToolTip::Update(float dt)
{
    switch (m_state)
    {
    case ToolTipState_Waiting:
        // The timer is tested before it is reduced, so the fade-in begins on the call after it
        // runs out. With dt 0.25 it goes 0.5, 0.25, 0, and the third call changes the state.
        if (m_delayTimer > 0.0f)
            m_delayTimer -= dt;
        else
        {
            m_delayTimer = 0.0f;
            SetState(2, ToolTipState_FadingIn);
        }
        break;
    case ToolTipState_FadingIn:
        m_textColour.w += dt / FadeTime;
        // Only passing 1 ends the fade. With dt 0.1 each call adds 0.5, so the alpha reaches 1 on
        // the second call and the state becomes shown on the third.
        if (m_textColour.w > 1.0f)
        {
            m_textColour.w = 1.0f;
            SetState(4, ToolTipState_Shown);
        }
        ApplyFade();
        break;
    case ToolTipState_FadingOut:
        m_textColour.w -= dt / FadeTime;
        if (m_textColour.w < 0.0f)
        {
            m_textColour.w = 0.0f;
            SetState(0, ToolTipState_Hidden);
        }
        ApplyFade();
        break;
    default:
        break;
    }
}

std::wstring ToolTip::WrapText(const std::wstring& text, size_t limit)
{
    std::wstring out;
    out.reserve(text.size());
    size_t count = 0;
    for (wchar_t c : text)
    {
        // The break comes at the first space past the limit, so lines may run longer than it. With
        // limit 3, "ab cdef gh" keeps its first space (count 2) and breaks at the second (count
        // 7).
        if (c == L' ' && count > limit)
        {
            out.push_back(L'\n');
            count = 0;
            continue;
        }
        out.push_back(c);
        ++count;
    }
    return out;
}

float ToolTip::MeasureContent()
{
    if (!m_contentContainer)
        return 0.0f;
    // The first child sets the line height even when hidden; if it is not a label, the default
    // stays.
    const Vector<UIElement*>& children = m_contentContainer->GetChildren();
    float lineHeight = DefaultLineHeight;
    if (!children.empty())
        if (UILabel* first = dynamic_cast<UILabel*>(children.front()))
            lineHeight = static_cast<float>(first->GetFontLineHeight());
    // The widest visible child must be known before any is placed, hence a separate pass.
    float width = MinContentWidth;
    for (UIElement* child : children)
        if (child->IsVisible())
            width = std::max(width, BoxWidth(child->GetBoundingBox(true)));
    float total = 0.0f;
    for (UIElement* child : children)
    {
        if (!child->IsVisible())
            continue;
        const AABB box = child->GetBoundingBox(true);
        const float h = BoxHeight(box);
        const float w = BoxWidth(box);
        // Positions are taken as box centres. At width 260 a label 100 wide goes to x -80 and
        // spans -130 to -30, so all left edges meet at -130. Heights 30 and 50 give y -15 and -55.
        child->SetLocalPosition(Vector3(-(width - w) / 2.0f, -(total + h / 2.0f), ContentDepth));
        total += h;
    }
    // The stack hangs down from the container's origin, so the container is raised by half of it,
    // less half a line: a total of 80 with line height 26 gives y 27.
    m_contentContainer->SetLocalPosition(Vector3(0.0f, total / 2.0f - lineHeight / 2.0f, ContentDepth));
    return total;
}

void ToolTip::Layout(float x, float y, float z, float width, float height)
{
    if (!m_complete)
        return;
    // Laid out from outside: the next ShowItem lays out again.
    m_layoutValid = false;
    for (int32_t i = 0; i < 4; ++i)
    {
        m_corners[i]->SetLocalPosition(Vector3(0.0f, 0.0f, 0.0f));
        m_walls[i]->SetLocalPosition(Vector3(0.0f, 0.0f, 0.0f));
    }
    m_background->SetLocalScale(Vector2(1.0f, 1.0f));
    const AABB box = m_contentContainer->GetBoundingBox(true);
    const float w = width > 0.0f ? width : BoxWidth(box);
    const float h = height > 0.0f ? height : BoxHeight(box);
    // The frame's own share is taken off the content size: 400 wide leaves a middle of 150, and
    // the minimum content width of 260 leaves exactly 10. The result serves as both scale and
    // size, which relies on a background quad of 1 by 1.
    const float bw = std::max(w - FrameWidth, MinMiddle);
    const float bh = std::max(h - FrameHeight, MinMiddle);
    m_background->SetLocalScale(Vector2(bw, bh));
    const float hw = bw / 2.0f, hh = bh / 2.0f;
    auto place = [](UIImage* piece, float px, float py) { piece->SetLocalPosition(Vector3(px, py, 1.0f)); };
    auto sw = [](UIImage* piece) { return piece->GetQuadWidth(); };
    auto sh = [](UIImage* piece) { return piece->GetQuadHeight(); };
    UIImage* tl = m_corners[CornerTL];
    UIImage* tr = m_corners[CornerTR];
    UIImage* bl = m_corners[CornerBL];
    UIImage* br = m_corners[CornerBR];
    // Each corner is moved out by half its own size so that its inner corner touches the middle's.
    // With hw 75 and a corner 100 wide, the left ones sit at x -125.
    place(tl, -hw - sw(tl) / 2.0f, hh + sh(tl) / 2.0f);
    place(tr, hw + sw(tr) / 2.0f, hh + sh(tr) / 2.0f);
    place(bl, -hw - sw(bl) / 2.0f, -hh - sh(bl) / 2.0f);
    place(br, hw + sw(br) / 2.0f, -hh - sh(br) / 2.0f);
    UIImage* top = m_walls[WallTop];
    UIImage* bottom = m_walls[WallBottom];
    UIImage* left = m_walls[WallLeft];
    UIImage* right = m_walls[WallRight];
    place(top, 0.0f, hh + sh(top) / 2.0f);
    // Walls stretch only along their side of the middle and keep their thickness.
    top->SetLocalScale(Vector2(bw, 1.0f));
    place(bottom, 0.0f, -hh - sh(bottom) / 2.0f);
    bottom->SetLocalScale(Vector2(bw, 1.0f));
    place(left, -hw - sw(left) / 2.0f, 0.0f);
    left->SetLocalScale(Vector2(1.0f, bh));
    place(right, hw + sw(right) / 2.0f, 0.0f);
    right->SetLocalScale(Vector2(1.0f, bh));

    const float s = m_scalePair.y;
    Vector3 position(x, y, z);
    // A diagonal anchor passes one vertical and one horizontal test, the centre none. Each shift
    // is half the middle plus a corner, scaled, so the frame's edge lands on the point: below,
    // with hh 35, a corner 20 high and scale 1, y drops by 55.
    if (m_anchor == ToolTipAnchor_Below || m_anchor == ToolTipAnchor_BelowRight || m_anchor == ToolTipAnchor_BelowLeft)
        position.y -= s * (hh + sh(tl));
    if (m_anchor == ToolTipAnchor_Above || m_anchor == ToolTipAnchor_AboveRight || m_anchor == ToolTipAnchor_AboveLeft)
        position.y += s * (hh + sh(bl));
    if (m_anchor == ToolTipAnchor_Left || m_anchor == ToolTipAnchor_BelowLeft || m_anchor == ToolTipAnchor_AboveLeft)
        position.x -= s * (hw + sw(tr));
    if (m_anchor == ToolTipAnchor_Right || m_anchor == ToolTipAnchor_BelowRight || m_anchor == ToolTipAnchor_AboveRight)
        position.x += s * (hw + sw(tl));
    SetLocalPosition(position);
}

void ToolTip::ApplyFade()
{
    if (!m_complete)
        return;
    const float fade = m_textColour.w;
    // The general colour goes first; the name and the equipped note then get their own colours
    // over it. Children that are not labels are passed over.
    for (UIElement* child : m_contentContainer->GetChildren())
        SetLabelColour(dynamic_cast<UILabel*>(child), m_textColour);
    SetLabelColour(m_name, Vector4(NameColour.x, NameColour.y, NameColour.z, fade));
    SetLabelColour(m_description, m_textColour);
    SetLabelColour(m_equippedLabel, Vector4(EquippedColour.x, EquippedColour.y, EquippedColour.z, fade));
    const Vector4 frame(m_textColour.x, m_textColour.y, m_textColour.z, fade * FrameAlpha);
    m_background->SetColor(frame);
    for (int32_t i = 0; i < 4; ++i)
    {
        m_corners[i]->SetColor(frame);
        m_walls[i]->SetColor(frame);
    }
}

ToolTip* GetItemToolTip(UIPage* page)
{
    return page ? dynamic_cast<ToolTip*>(page->GetToolTip()) : nullptr;
}

bool ShowItemToolTip(UIPage* page, InventoryItem* item, const Vector3& position, int32_t anchor)
{
    ToolTip* tip = GetItemToolTip(page);
    // A tooltip is found only for a non-null page, so the page can be asked after that test.
    if (!tip || !item || !page->IsToolTipAllowed())
        return false;
    tip->ShowItem(item, position.x, position.y, position.z, anchor);
    return true;
}

void HideItemToolTip(UIPage* page, const InventoryItem* item)
{
    // Unlike showing, hiding does not ask whether the page allows tooltips, so one already visible
    // can still be taken away.
    if (ToolTip* tip = GetItemToolTip(page))
        tip->HideItem(item);
}
