// The item tooltip: its state machine with the show delay and the fades, the wrapping of
// descriptions, the frame's layout and anchors, and a page's tooltip built from its part.

#include "InventoryUITestSupport.h"

#include "Game/UI/Inventory/ToolTip.h"
#include "UI/UIImage.h"
#include "UI/UILabel.h"

#include <memory>

namespace
{
// Drives one tooltip on a page built from the Lua part, without drawing anything. The fixture
// builds the page, takes the tooltip from it and makes two items. The tests then either send
// requests straight to SetState or go through ShowItemToolTip and HideItemToolTip as a page would.
// Time passes only through explicit Update calls, mostly made by Run, so delays and fades can be
// checked step by step. State, timer, fade, labels and positions are read back from the same
// tooltip, which belongs to the page and must not be used after the page is gone.
const char* const ToolTipPage = "dofile('../Data/UI/Parts/ToolTip.lua')"
                                " objectType = 'UIPage' name = 'Tips' elements = { PageToolTipElement() }";

struct PageDeleter
{
    void operator()(UIPage* page) const { delete page; }
};
using PagePtr = std::unique_ptr<UIPage, PageDeleter>;
struct ItemDeleter
{
    void operator()(InventoryItem* item) const { delete item; }
};
using ItemPtr = std::unique_ptr<InventoryItem, ItemDeleter>;
} // namespace

class ToolTipTest : public InventoryUITest
{
protected:
    void SetUp() override
    {
        InventoryUITest::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so it has to be asked
        // for here before the page is built.
        if (HasFatalFailure())
            return;
        page.reset(BuildPage(ToolTipPage));
        ASSERT_NE(nullptr, page);
        tip = GetItemToolTip(page.get());
        ASSERT_NE(nullptr, tip);
        // An incomplete tooltip stays hidden whatever it is asked, so the timing tests would fail
        // for the wrong reason if the part lacked a child.
        ASSERT_TRUE(tip->IsComplete());
        item.reset(MakeItem(L"Lamp Oil", 10, 3, L"Burns for a long time."));
        other.reset(MakeItem(L"Rope", 1, 1));
    }
    void TearDown() override
    {
        // The page goes first because its tooltip can still point at a shown item. Left to the
        // destructor, the members would go in reverse order, items before page.
        page.reset();
        item.reset();
        other.reset();
        InventoryUITest::TearDown();
    }
    // Runs the tooltip for seconds in steps of dt.
    void Run(float seconds, float dt = 0.01f)
    {
        // The slack of 1e-4 absorbs the rounding in t: after 30 steps of 0.01 the sum may lie just
        // below 0.3, and without the slack a 31st step would run.
        for (float t = 0.0f; t < seconds - 1e-4f; t += dt)
            tip->Update(dt);
    }

    PagePtr page;
    // Owned by the page, so it dangles once the page is reset.
    ToolTip* tip = nullptr;
    ItemPtr item, other;
};

TEST_F(ToolTipTest, RequestsMoveTheStateAsTheTableSays)
{
    // Request 1 (show) and 2 (fade in) with their value, 3 (hide, as pages hide it), 0 (set).
    struct Case
    {
        int32_t state, request, value, expected;
    };
    // States 0 to 4 are hidden, waiting, fading in, fading out and shown. For example {3, 1, 1,
    // 2}: a show request during a fade-out turns into a fade-in at once, while {0, 1, 1, 1} has to
    // wait first. The last two rows use request 4 with value 4: from a fade-in it ends in shown,
    // from waiting it ends in hidden.
    const Case cases[] = {
        {0, 1, 1, 1}, {1, 1, 1, 1}, {2, 1, 1, 2}, {3, 1, 1, 2}, {4, 1, 1, 4},
        {0, 2, 2, 2}, {1, 2, 2, 2}, {2, 2, 2, 2}, {3, 2, 2, 2}, {4, 2, 2, 4},
        {0, 3, 3, 0}, {1, 3, 3, 0}, {2, 3, 3, 3}, {3, 3, 3, 3}, {4, 3, 3, 3},
        {0, 0, 4, 4}, {4, 0, 0, 0}, {2, 4, 4, 4}, {1, 4, 4, 0},
    };
    for (const Case& c : cases)
    {
        // Request 0 sets the state outright, so each row starts from its own state and not from
        // the result of the row before.
        tip->SetState(0, c.state);
        tip->SetState(c.request, c.value);
        EXPECT_EQ(c.expected, tip->GetState()) << "state " << c.state << ", request " << c.request;
    }
    // A show request from anything but a fade-out restarts the delay; from a fade-out it
    // does not.
    tip->SetState(0, ToolTipState_Hidden);
    tip->SetState(1, 1);
    EXPECT_FLOAT_EQ(ToolTip::ShowDelay, tip->GetDelayTimer());
    Run(0.3f);
    // About 0.2 of the 0.5 second delay is left after the 0.3 run above. If the show request
    // restarted the delay, the timer would read 0.5 again.
    tip->SetState(0, ToolTipState_FadingOut);
    tip->SetState(1, 1);
    EXPECT_NEAR(0.2f, tip->GetDelayTimer(), 0.02f);
}

TEST_F(ToolTipTest, ShowsAfterTheDelayFadesInAndOutAndComesBackWithoutADelay)
{
    ASSERT_TRUE(ShowItemToolTip(page.get(), item.get(), Vector3(10.0f, 20.0f, 0.0f), ToolTipAnchor_Centre));
    EXPECT_EQ(ToolTipState_Waiting, tip->GetState());
    // The item and its texts are in place as soon as the delay starts, not when the tooltip
    // becomes visible.
    EXPECT_EQ(item.get(), tip->GetShownItem());
    EXPECT_EQ(L"Lamp Oil", tip->GetNameLabel()->GetText());
    // 48 steps stay just short of the 0.5 second delay; the next 0.04 take the time past it.
    Run(0.48f);
    EXPECT_EQ(ToolTipState_Waiting, tip->GetState());
    EXPECT_FLOAT_EQ(0.0f, tip->GetFade());
    Run(0.04f);
    Run(0.1f);
    EXPECT_EQ(ToolTipState_FadingIn, tip->GetState());
    // The fade moves 0.05 per 0.01 second step, so a full fade takes 0.2 seconds. After 0.1 it is
    // near one half, and the wide bounds allow for the steps in which the delay ended.
    EXPECT_GT(tip->GetFade(), 0.3f);
    EXPECT_LT(tip->GetFade(), 0.7f);
    Run(0.15f);
    EXPECT_EQ(ToolTipState_Shown, tip->GetState());
    EXPECT_FLOAT_EQ(1.0f, tip->GetFade());

    // Hidden, it fades out; asked again halfway it fades back in from there, no delay.
    HideItemToolTip(page.get(), item.get());
    EXPECT_EQ(ToolTipState_FadingOut, tip->GetState());
    // The item is let go when the fade-out starts, while the tooltip is still partly visible.
    EXPECT_EQ(nullptr, tip->GetShownItem());
    Run(0.1f);
    const float halfway = tip->GetFade();
    EXPECT_NEAR(0.5f, halfway, 0.06f);
    ShowItemToolTip(page.get(), item.get(), Vector3(10.0f, 20.0f, 0.0f), ToolTipAnchor_Centre);
    EXPECT_EQ(ToolTipState_FadingIn, tip->GetState());
    tip->Update(0.01f);
    // One step adds 0.05 to the value the fade-out had reached; a fade restarted from 0 would read
    // 0.05 here.
    EXPECT_NEAR(halfway + 0.05f, tip->GetFade(), 1e-4f);
    Run(0.2f);
    EXPECT_EQ(ToolTipState_Shown, tip->GetState());

    // Hiding another item leaves it; hiding any (null) fades it out, then it is hidden.
    HideItemToolTip(page.get(), other.get());
    EXPECT_EQ(ToolTipState_Shown, tip->GetState());
    HideItemToolTip(page.get(), nullptr);
    Run(0.25f);
    EXPECT_EQ(ToolTipState_Hidden, tip->GetState());
    EXPECT_FLOAT_EQ(0.0f, tip->GetFade());
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(ToolTipTest, LeftWithinTheDelayItNeverShows)
{
    ShowItemToolTip(page.get(), item.get(), Vector3(0.0f, 0.0f, 0.0f), ToolTipAnchor_Centre);
    Run(0.3f);
    // Hiding during the delay goes straight to hidden, with no fade-out, as in the row {1, 3, 3,
    // 0} of the state table.
    HideItemToolTip(page.get(), item.get());
    EXPECT_EQ(ToolTipState_Hidden, tip->GetState());
    // One second is longer than delay and fade-in together, so a delay still running after the
    // hide would show up here.
    Run(1.0f);
    EXPECT_EQ(ToolTipState_Hidden, tip->GetState());
    EXPECT_FLOAT_EQ(0.0f, tip->GetFade());
}

TEST_F(ToolTipTest, TheSameItemOnlyMovesWhileTheTooltipsOffFlagShowsNothing)
{
    ShowItemToolTip(page.get(), item.get(), Vector3(0.0f, 0.0f, 0.0f), ToolTipAnchor_Centre);
    Run(1.0f);
    ASSERT_EQ(ToolTipState_Shown, tip->GetState());
    // The label is changed behind the tooltip's back: if the second show built the texts again,
    // "Lamp Oil" would replace the marker.
    tip->GetNameLabel()->SetText(L"marker");
    ShowItemToolTip(page.get(), item.get(), Vector3(40.0f, -30.0f, 0.0f), ToolTipAnchor_Centre);
    EXPECT_EQ(ToolTipState_Shown, tip->GetState());
    EXPECT_EQ(L"marker", tip->GetNameLabel()->GetText()) << "the texts are not built again";
    EXPECT_FLOAT_EQ(40.0f, tip->GetLocalPosition().x);
    EXPECT_FLOAT_EQ(-30.0f, tip->GetLocalPosition().y);

    // While a button is held the page allows no tooltip: nothing changes.
    Vector<UIEvent> held;
    held.push_back(UIEvent(UIEvent_MouseDown, 0));
    // The page works out its tooltip flag from the events it processes, so a mouse press is fed to
    // it instead of setting the flag.
    page->ProcessEvents(held, Vector3(0.0f, 0.0f, 0.0f));
    ASSERT_FALSE(page->IsToolTipAllowed());
    EXPECT_FALSE(ShowItemToolTip(page.get(), other.get(), Vector3(0.0f, 0.0f, 0.0f), ToolTipAnchor_Centre));
    EXPECT_NE(other.get(), tip->GetShownItem());
    // Nor without a page or an item.
    EXPECT_FALSE(ShowItemToolTip(nullptr, item.get(), Vector3(0.0f, 0.0f, 0.0f), ToolTipAnchor_Centre));
    EXPECT_FALSE(ShowItemToolTip(page.get(), nullptr, Vector3(0.0f, 0.0f, 0.0f), ToolTipAnchor_Centre));
}

TEST(ToolTipWrapTest, BreaksAtTheFirstSpaceAfterTheLimitAndNeverInsideAWord)
{
    const std::wstring forty(40, L'a');
    struct Case
    {
        std::wstring text, expected;
    };
    // The count starts again after each break. In the fourth row both 41-letter words pass the
    // limit of 40, so the space after each becomes a line break; in the third, "c d" is short and
    // keeps its space. The 100 letters have no space and stay whole.
    const Case cases[] = {
        {L"short words stay on one line", L"short words stay on one line"},
        // 40 characters then a space: not yet above the limit.
        {forty + L" b", forty + L" b"},
        {forty + L"b c d", forty + L"b\nc d"},
        {forty + L"b " + forty + L"c d", forty + L"b\n" + forty + L"c\nd"},
        {std::wstring(100, L'x'), std::wstring(100, L'x')},
        {L"", L""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, ToolTip::WrapText(c.text)) << std::string(c.text.begin(), c.text.end());
}

TEST_F(ToolTipTest, LayoutFitsTheFrameAroundTheMiddleAndMovesByTheAnchor)
{
    struct Size
    {
        float width, height, bw, bh;
    };
    // The first size loses 250 in width and 50 in height to the frame. The second has less than
    // that to give (200 and 40), and the middle stays at 10 x 10 instead of turning negative.
    for (const Size& s : {Size{300.0f, 120.0f, 50.0f, 70.0f}, Size{200.0f, 40.0f, 10.0f, 10.0f}})
    {
        tip->Layout(0.0f, 0.0f, 0.0f, s.width, s.height);
        EXPECT_FLOAT_EQ(s.bw, tip->GetBackground()->GetLocalScale().x) << s.width;
        EXPECT_FLOAT_EQ(s.bh, tip->GetBackground()->GetLocalScale().y) << s.height;
    }
    // 300 x 120: the middle is 50 x 70, the corners 141 x 33 and the walls as deep.
    tip->Layout(0.0f, 0.0f, 0.0f, 300.0f, 120.0f);
    // A corner's centre lies half the middle plus half a corner from the origin: 25 + 70.5 = 95.5
    // sideways and 35 + 16.5 = 51.5 up or down.
    const Vector3 tl = tip->GetCorner(ToolTip::CornerTL)->GetLocalPosition();
    const Vector3 br = tip->GetCorner(ToolTip::CornerBR)->GetLocalPosition();
    EXPECT_FLOAT_EQ(-95.5f, tl.x);
    EXPECT_FLOAT_EQ(51.5f, tl.y);
    EXPECT_FLOAT_EQ(95.5f, br.x);
    EXPECT_FLOAT_EQ(-51.5f, br.y);
    EXPECT_FLOAT_EQ(51.5f, tip->GetWall(ToolTip::WallTop)->GetLocalPosition().y);
    EXPECT_FLOAT_EQ(50.0f, tip->GetWall(ToolTip::WallTop)->GetLocalScale().x);
    EXPECT_FLOAT_EQ(-95.5f, tip->GetWall(ToolTip::WallLeft)->GetLocalPosition().x);
    EXPECT_FLOAT_EQ(70.0f, tip->GetWall(ToolTip::WallLeft)->GetLocalScale().y);

    // Anchored at (100, 50) with the page's height ratio 0.5: half (35) of the middle plus a
    // corner (33) up or down, half (25) plus a corner (141) sideways, all scaled.
    tip->SetScalePair(Vector2(0.8f, 0.5f));
    struct Anchor
    {
        int32_t anchor;
        float x, y;
    };
    // Below: (35 + 33) * 0.5 = 34, so y is 50 - 34 = 16. Right: (25 + 141) * 0.5 = 83, so x is
    // 183. The diagonal anchors combine both shifts.
    const Anchor anchors[] = {
        {ToolTipAnchor_Centre, 100.0f, 50.0f},      {ToolTipAnchor_Below, 100.0f, 16.0f},
        {ToolTipAnchor_Above, 100.0f, 84.0f},       {ToolTipAnchor_Right, 183.0f, 50.0f},
        {ToolTipAnchor_Left, 17.0f, 50.0f},         {ToolTipAnchor_BelowRight, 183.0f, 16.0f},
        {ToolTipAnchor_BelowLeft, 17.0f, 16.0f},    {ToolTipAnchor_AboveRight, 183.0f, 84.0f},
        {ToolTipAnchor_AboveLeft, 17.0f, 84.0f},
    };
    for (const Anchor& a : anchors)
    {
        tip->SetState(0, ToolTipState_Hidden);
        tip->ShowItem(item.get(), 100.0f, 50.0f, 0.0f, a.anchor);
        // Laid out again at a fixed size, so the expected positions do not depend on how large the
        // item's texts are.
        tip->Layout(100.0f, 50.0f, 0.0f, 300.0f, 120.0f);
        EXPECT_FLOAT_EQ(a.x, tip->GetLocalPosition().x) << "anchor " << a.anchor;
        EXPECT_FLOAT_EQ(a.y, tip->GetLocalPosition().y) << "anchor " << a.anchor;
    }
    // Both axes take the pair's second value, the height ratio; the 0.8 must not stretch the
    // frame.
    EXPECT_FLOAT_EQ(0.5f, tip->GetLocalScale().x);
    EXPECT_FLOAT_EQ(0.5f, tip->GetLocalScale().y);
}

TEST_F(ToolTipTest, ContentStacksDownwardsFromTheTopAlignedOnTheLeft)
{
    tip->ShowItem(item.get(), 0.0f, 0.0f, 0.0f, ToolTipAnchor_Centre);
    // Not held by the player (there is none): no equipped line.
    EXPECT_FALSE(tip->GetEquippedLabel()->IsVisible());
    EXPECT_EQ(L"Burns for a long time.", tip->GetDescriptionLabel()->GetText());
    // The expected text is asked of the item itself, so the test holds whatever lines the item
    // adds.
    std::wstring extra;
    item->AppendTooltip(extra);
    EXPECT_EQ(extra, tip->GetExtraInfoLabel()->GetText());
    const float total = tip->MeasureContent();
    // The huge starting values let the first visible line pass both comparisons.
    float sum = 0.0f, left = 1e9f, previousTop = 1e9f;
    for (UIElement* child : tip->GetContentContainer()->GetChildren())
    {
        // Hidden lines take no room: the measured total has to match the sum of the visible ones
        // alone.
        if (!child->IsVisible())
            continue;
        const AABB box = child->GetBoundingBox(true);
        sum += box.max.y - box.min.y;
        EXPECT_LE(box.max.y, previousTop + 0.01f) << "each line below the one before";
        previousTop = box.min.y;
        left = std::min(left, box.min.x);
        EXPECT_NEAR(box.min.x, left, 0.01f) << "left edges line up";
    }
    EXPECT_FLOAT_EQ(sum, total);
    EXPECT_GT(total, 0.0f);
}

TEST_F(ToolTipTest, ATooltipMissingAChildSaysSoOnceAndNeverShows)
{
    // Emptied first, so the count below covers this page alone.
    ClearErrorLog();
    PagePtr broken(BuildPage("objectType = 'UIPage' name = 'Bare' elements = {"
                                   " { objectType = 'ToolTip', name = 'PageToolTip',"
                                   "   elements = { { objectType = 'UIElement', name = 'TipContentContainer' } } } }"));
    ASSERT_NE(nullptr, broken);
    ToolTip* incomplete = GetItemToolTip(broken.get());
    ASSERT_NE(nullptr, incomplete);
    EXPECT_FALSE(incomplete->IsComplete());
    EXPECT_EQ(1, ErrorLogCount("Missing things in tooltip"));
    ShowItemToolTip(broken.get(), item.get(), Vector3(0.0f, 0.0f, 0.0f), ToolTipAnchor_Centre);
    // A single step longer than the delay would start the fade if the show request had been taken.
    incomplete->Update(1.0f);
    EXPECT_EQ(ToolTipState_Hidden, incomplete->GetState());
    EXPECT_EQ(nullptr, incomplete->GetShownItem());
}
