#pragma once
// The item tooltip of a page (its element "PageToolTip"): a frame of nine images around a
// container of labels with the item's name, an "equipped" note, its description and its
// extra lines (prices, weight). Asked to show an item it waits 0.5 s, fades in over 0.2 s
// and stays; asked to hide it fades out over 0.2 s. Showing the item it already shows only
// moves it. The children, all required ("Missing things in tooltip" otherwise, and the
// tooltip never shows): TipBackground, TipCornerBL, TipCornerBR, TipCornerTL, TipCornerTR,
// TipWallTop, TipWallBottom, TipWallLeft, TipWallRight, TipContentContainer, TipName,
// TipEquippedLabel, TipDesc, TipExtraInfo (Data/UI/Parts/ToolTip.lua builds them).
//
// Game elements show and hide it through ShowItemToolTip / HideItemToolTip, which honour
// the page's tooltips-on flag; the UI's own form (a source element and a position) shows
// the source's item, centred on the position.

#include "Core/Math/Vector2.h"
#include "Core/Math/Vector4.h"
#include "UI/UIToolTip.h"

#include <cstdint>
#include <string>

class InventoryItem;
class UIImage;
class UILabel;
class UIPage;

enum ToolTipState : int32_t
{
    ToolTipState_Hidden = 0,
    ToolTipState_Waiting = 1,
    ToolTipState_FadingIn = 2,
    ToolTipState_FadingOut = 3,
    ToolTipState_Shown = 4,
};

// Where the frame sits against the point it is shown at (y grows upwards).
enum ToolTipAnchor : int32_t
{
    ToolTipAnchor_Centre = 0,
    ToolTipAnchor_Below = 1,
    ToolTipAnchor_Above = 2,
    ToolTipAnchor_Right = 3,
    ToolTipAnchor_Left = 4,
    ToolTipAnchor_BelowRight = 5,
    ToolTipAnchor_BelowLeft = 6,
    ToolTipAnchor_AboveRight = 7,
    ToolTipAnchor_AboveLeft = 8,
};

class ToolTip : public UIToolTip
{
public:
    static constexpr float ShowDelay = 0.5f;
    static constexpr float FadeTime = 0.2f;
    static constexpr size_t DescriptionWrap = 40;

    explicit ToolTip(ScriptTableAccessor& table);
    ~ToolTip() override;

    // Fills the texts when the item is not the one shown (and asks to be shown), then
    // measures and places the frame at (x, y, z) by the anchor. The item it shows with the
    // same anchor and scale is only moved: its frame and content stay as they are.
    void ShowItem(InventoryItem* item, float x, float y, float z, int32_t anchor);
    // Request 0 sets the state; 1 asks to show (after the delay, or at once back into a
    // fade-in from a fade-out); 2 starts fading in unless fading in or shown; any other
    // request hides: a visible tooltip fades out, any other is hidden at once.
    void SetState(int32_t request, int32_t value);
    void Update(float dt) override;

    // Copies text, replacing the first space after more than limit characters of a line by
    // a line break. Words are never cut.
    static std::wstring WrapText(const std::wstring& text, size_t limit = DescriptionWrap);
    // Stacks the visible labels of the content container from its top, left-aligned, and
    // centres the container; returns the height of the stack.
    float MeasureContent();
    // Fits the frame around the content (width, height when positive, else the content's
    // box) and puts the tooltip at (x, y, z) moved by the anchor.
    void Layout(float x, float y, float z, float width, float height);
    // The texts and frame in the current fade.
    void ApplyFade();

    // The UI's form: the source's item (an item icon's) at position, centred.
    void ShowItem(UIElement* source, const Vector3& position) override;
    int32_t GetState() const override { return m_state; }
    void SetState(int32_t state) override { SetState(0, state); }
    UIElement* GetSource() const override { return m_source; }
    // A null source is the tooltip being hidden: it forgets its item as well.
    void SetSource(UIElement* source) override;

    // Hides the tooltip when it shows item, or whatever it shows when item is null: a
    // visible one fades out, any other is hidden at once.
    void HideItem(const InventoryItem* item);

    bool IsComplete() const { return m_complete; }
    InventoryItem* GetShownItem() const { return m_shownItem; }
    int32_t GetAnchor() const { return m_anchor; }
    float GetFade() const { return m_textColour.w; }
    float GetDelayTimer() const { return m_delayTimer; }
    // The pages' window ratios (width, height); the height ratio scales the tooltip.
    void SetScalePair(const Vector2& scale) { m_scalePair = scale; }
    const Vector2& GetScalePair() const { return m_scalePair; }

    UIImage* GetBackground() const { return m_background; }
    UIImage* GetCorner(int32_t index) const { return m_corners[index]; }
    UIImage* GetWall(int32_t index) const { return m_walls[index]; }
    UIElement* GetContentContainer() const { return m_contentContainer; }
    UILabel* GetNameLabel() const { return m_name; }
    UILabel* GetEquippedLabel() const { return m_equippedLabel; }
    UILabel* GetDescriptionLabel() const { return m_description; }
    UILabel* GetExtraInfoLabel() const { return m_extraInfo; }

    // Corner and wall indices.
    enum Corner : int32_t { CornerBL = 0, CornerBR = 1, CornerTL = 2, CornerTR = 3 };
    enum Wall : int32_t { WallTop = 0, WallBottom = 1, WallLeft = 2, WallRight = 3 };

private:
    int32_t m_state = ToolTipState_Hidden;
    Vector4 m_textColour = Vector4(1.0f, 1.0f, 1.0f, 0.0f);
    Vector2 m_scalePair = Vector2(1.0f, 1.0f);
    float m_delayTimer = 0.0f;
    UIImage* m_background = nullptr;
    UIImage* m_corners[4] = {nullptr, nullptr, nullptr, nullptr};
    UIImage* m_walls[4] = {nullptr, nullptr, nullptr, nullptr};
    UIElement* m_contentContainer = nullptr;
    UILabel* m_name = nullptr;
    UILabel* m_equippedLabel = nullptr;
    UILabel* m_description = nullptr;
    UILabel* m_extraInfo = nullptr;
    InventoryItem* m_shownItem = nullptr;
    int32_t m_anchor = ToolTipAnchor_Centre;
    bool m_complete = true;
    UIElement* m_source = nullptr;
    // What the last ShowItem laid out: the anchor's offset from the point at the scale of
    // then. A move of the same item only adds the offset to the new point.
    Vector3 m_anchorOffset;
    float m_layoutScale = 1.0f;
    bool m_layoutValid = false;
};

// The page's item tooltip when it has one; null otherwise.
ToolTip* GetItemToolTip(UIPage* page);
// Shows item in the page's tooltip while the page allows tooltips (not while a button is
// held or something is dragged); false when nothing was shown.
bool ShowItemToolTip(UIPage* page, InventoryItem* item, const Vector3& position, int32_t anchor);
// Hides the page's tooltip when it shows item (any item when null).
void HideItemToolTip(UIPage* page, const InventoryItem* item);
