// Scroll lists and scroll bars: synchronisation (on every update and as the content is
// laid out), wheel, arrows, bar dragging, content dragging, empty lists, and the stencil
// clipping of their items on screen.

#include "UITestFixture.h"

#include "Lua/ScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"
#include "UI/StencilBufferRenderObject.h"
#include "UI/UIButton.h"
#include "UI/UIContainer.h"
#include "UI/UIScrollBar.h"
#include "UI/UIScrollableList.h"

namespace
{
// An item that counts the releases that reach it.
class ClickItem : public UIElement
{
public:
    explicit ClickItem(ScriptTableAccessor& table) : UIElement(table) {}
    AABB GetBoundingBox(bool includeChildren) override
    {
        AABB box = UICentredBox(GetWorldPosition(), 50.0f, 10.0f);
        if (includeChildren)
            MergeChildBoxes(box);
        return box;
    }
    void OnMouseReleased(const Vector3& point) override
    {
        ++clicks;
        UIElement::OnMouseReleased(point);
    }
    int clicks = 0;
};

bool Near(const std::vector<int>& pixel, int r, int g, int b)
{
    return std::abs(pixel[0] - r) <= 8 && std::abs(pixel[1] - g) <= 8 && std::abs(pixel[2] - b) <= 8;
}
} // namespace

class UIScrollListTest : public UITest
{
protected:
    void SetUp() override
    {
        UITest::SetUp();
        ui->ShowPage(ListPage);
        UIPage* page = ui->GetPage(ListPage);
        ASSERT_NE(nullptr, page);
        list = Find<UIScrollableList>(page, L"ItemList");
        ASSERT_NE(nullptr, list);
        bar = list->GetScrollBar();
        ASSERT_NE(nullptr, bar);
        ASSERT_NE(nullptr, list->GetContainer());
        Frame();
    }
    float ContainerY() const { return list->GetContainer()->GetLocalPosition().y; }

    UIScrollableList* list = nullptr;
    UIScrollBar* bar = nullptr;
};

TEST_F(UIScrollListTest, ThirtyItemsStartAtTheTopAndScrollByWheel)
{
    EXPECT_EQ(30u, list->GetContainer()->GetChildren().size());
    EXPECT_TRUE(bar->IsVisible());
    // Content 600 high in a view 200 high: position 0 puts the content's top at the top.
    EXPECT_FLOAT_EQ(-200.0f, ContainerY());
    MoveTo(-40.0f, 0.0f);
    Frame();
    Wheel(-1);
    Frame();
    // One notch moves one average item: (600 / 30) / (600 - 200).
    EXPECT_NEAR(0.05f, bar->GetTargetPosition(), 1e-5f);
    Frame();
    EXPECT_NEAR(-180.0f, ContainerY(), 1e-3f);
    Wheel(1);
    Frame();
    Wheel(1);
    Frame();
    EXPECT_EQ(0.0f, bar->GetTargetPosition()); // clamped at the top
    // The wheel away from the list scrolls nothing.
    MoveTo(150.0f, 0.0f);
    Frame();
    Wheel(-1);
    Frame();
    EXPECT_EQ(0.0f, bar->GetTargetPosition());
}

TEST_F(UIScrollListTest, HeldArrowStepsOnceThenScrollsContinuously)
{
    MoveTo(70.0f, -90.0f);
    Frame();
    Left(true);
    Frame(0.05f);
    UIButton* down = bar->GetDownButton();
    ASSERT_EQ(UIButton::State_Pressed, down->GetState());
    Frame(0.05f);
    EXPECT_NEAR(0.05f, bar->GetTargetPosition(), 1e-4f); // one item step at once
    Frames(3, 0.05f);
    EXPECT_NEAR(0.05f, bar->GetTargetPosition(), 1e-4f); // still inside the repeat delay
    Frames(10, 0.05f);
    EXPECT_GT(bar->GetTargetPosition(), 0.2f); // continuous, 1 position per second
    EXPECT_LT(bar->GetTargetPosition(), 0.6f);
    Frames(30, 0.05f);
    EXPECT_EQ(1.0f, bar->GetTargetPosition());
    Frame(0.05f);
    EXPECT_NEAR(200.0f, ContainerY(), 1e-3f); // the bottom of the content at the bottom
    Left(false);
    Frame();

    // The up arrow steps back by one item.
    MoveTo(70.0f, 90.0f);
    Frame();
    Left(true);
    Frame();
    Frame();
    Left(false);
    Frame();
    EXPECT_NEAR(0.95f, bar->GetTargetPosition(), 1e-4f);
}

TEST_F(UIScrollListTest, DraggingTheBarSetsThePosition)
{
    MoveTo(70.0f, 80.0f); // top end of the bar
    Frame();
    Left(true);
    Frame();
    EXPECT_EQ(UIScrollBar::Scroll_DraggingBar, bar->GetScrollState());
    EXPECT_NEAR(0.0f, bar->GetTargetPosition(), 1e-4f);
    MoveTo(70.0f, 0.0f);
    Frame();
    EXPECT_NEAR(0.5f, bar->GetTargetPosition(), 0.01f);
    MoveTo(70.0f, -80.0f);
    Frame();
    EXPECT_NEAR(1.0f, bar->GetTargetPosition(), 0.01f);
    MoveTo(70.0f, -140.0f); // past the end: clamped
    Frame();
    EXPECT_EQ(1.0f, bar->GetTargetPosition());
    MoveTo(70.0f, -80.0f); // released over the bar, which then hears the button go up
    Frame();
    Left(false);
    Frame();
    EXPECT_EQ(UIScrollBar::Scroll_Idle, bar->GetScrollState());
    Frame();
    // The position indicator follows: half span 80, position 1 puts it at -80.
    EXPECT_NEAR(-80.0f, bar->FindElement(L"PositionIndicateImage")->GetLocalPosition().y, 0.5f);
}

TEST_F(UIScrollListTest, EmptyListHasNothingToScroll)
{
    ui->ShowPage(EmptyListPage);
    UIScrollableList* empty = Find<UIScrollableList>(ui->GetPage(EmptyListPage), L"EmptyList");
    ASSERT_NE(nullptr, empty);
    Frame();
    EXPECT_FALSE(empty->GetScrollBar()->IsVisible());
    MoveTo(-100.0f, 0.0f);
    Frame();
    Wheel(-1);
    Frame();
    empty->WheelScroll(-1);
    empty->ScrollBy(25.0f);
    empty->ScrollBy(-25.0f);
    Frame();
    float target = empty->GetScrollBar()->GetTargetPosition();
    EXPECT_EQ(0.0f, target); // not NaN, not moved
    // No content: its (empty) top sits at the list's top, 50 above the centre.
    EXPECT_EQ(50.0f, empty->GetContainer()->GetWorldPosition().y - empty->GetWorldPosition().y);
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();

    // Clearing removes the items of a full list; it then behaves as an empty one.
    list->ClearElements();
    EXPECT_TRUE(list->GetContainer()->GetChildren().empty());
    const float before = bar->GetTargetPosition();
    list->WheelScroll(-1);
    EXPECT_EQ(before, bar->GetTargetPosition());
}

TEST_F(UIScrollListTest, ContentFilledAnewTakesItsPlaceBeforeTheNextUpdate)
{
    RegisterBlueprint(ui->GetElementTypes(), "ClickItem", &CreateBlueprint<UIElement, ClickItem>);
    ScriptSpace space;
    ASSERT_EQ(0, space.RunString("t = { objectType = 'ClickItem', name = 'Extra' }"));
    ScriptTableAccessor table;
    {
        ScriptTableAccessor globals;
        globals.InitFromGlobals(space);
        ASSERT_TRUE(globals.GetTable("t", table));
    }
    auto addItem = [&]() {
        UIElement* item = CreateFromBlueprint(ui->GetElementTypes(), table);
        ASSERT_NE(nullptr, item);
        item->Initialise(nullptr, nullptr);
        list->GetContainer()->AddChild(item);
    };
    // No update between filling and reading: content 620 high at position 0 keeps its top
    // at the list's top, the view 200 high.
    addItem();
    EXPECT_FLOAT_EQ(-210.0f, ContainerY());
    // Emptied and filled with less than fits: the content's top at the list's top.
    list->ClearElements();
    for (int i = 0; i < 3; ++i)
        addItem();
    EXPECT_FLOAT_EQ(70.0f, ContainerY());
    EXPECT_FALSE(bar->IsVisible());
    Frame();
    EXPECT_FLOAT_EQ(70.0f, ContainerY());
}

TEST_F(UIScrollListTest, DraggedContentCoastsAndAReleaseAfterMovementIsNoClick)
{
    RegisterBlueprint(ui->GetElementTypes(), "ClickItem", &CreateBlueprint<UIElement, ClickItem>);
    ScriptSpace space;
    ASSERT_EQ(0, space.RunString("items = {} for i = 1, 10 do items[i] = { objectType = 'ClickItem', name = 'I' .. i } end\n"
                                 "t = { objectType = 'UIScroll', name = 'DragList', allowDrag = true,"
                                 " bgSprite = { sprite = { width = 100, height = 100 } },"
                                 " elements = { { objectType = 'UIContainer', dimensions = { 100, 0 },"
                                 " elementOffset = 0, elements = items } } }"));
    UIScrollableList* dragList = nullptr;
    {
        ScriptTableAccessor globals;
        globals.InitFromGlobals(space);
        ScriptTableAccessor table;
        ASSERT_TRUE(globals.GetTable("t", table));
        dragList = dynamic_cast<UIScrollableList*>(CreateFromBlueprint(ui->GetElementTypes(), table));
    }
    ASSERT_NE(nullptr, dragList);
    dragList->Initialise(nullptr, nullptr);
    ClickItem* item5 = dragList->FindElementT<ClickItem>(L"I5", true);
    ASSERT_NE(nullptr, item5);
    // Content 200 high centred on the view 100 high: item 5 sits at y 10.
    EXPECT_FLOAT_EQ(10.0f, item5->GetWorldPosition().y);

    // A click without movement reaches the item.
    const Vector3 p(0.0f, 10.0f, 0.0f);
    dragList->OnMouseDown(p);
    dragList->OnMousePressed(p);
    dragList->OnMouseUp(p);
    dragList->OnMouseReleased(p);
    EXPECT_EQ(1, item5->clicks);

    // Drag the content up by 30 and release: the item under the cursor gets no click.
    dragList->OnMouseDown(p);
    EXPECT_TRUE(dragList->IsDragging());
    dragList->OnMouseOver(Vector3(0.0f, 40.0f, 0.0f));
    EXPECT_FLOAT_EQ(30.0f, dragList->GetVelocity());
    dragList->Update(0.05f);
    EXPECT_FLOAT_EQ(40.0f, item5->GetWorldPosition().y);
    dragList->OnMouseUp(Vector3(0.0f, 40.0f, 0.0f));
    dragList->OnMouseReleased(Vector3(0.0f, 40.0f, 0.0f));
    EXPECT_EQ(1, item5->clicks);
    // It coasts, slows down and stops at the content's bottom edge at most.
    for (int i = 0; i < 40; ++i)
        dragList->Update(0.05f);
    EXPECT_EQ(0.0f, dragList->GetVelocity());
    AABB content = dragList->GetContainer()->GetBoundingBox(false);
    EXPECT_GE(content.min.y, -50.0f - 1e-3f);
    EXPECT_LE(content.min.y, -50.0f + 1e-3f);
    delete dragList;
}

TEST_F(UIScrollListTest, ItemsAreClippedToTheListOnScreen)
{
    // Clip objects: enable, write 1 where the background draws, test equal to 1, disable.
    EXPECT_EQ(StencilBufferRenderObject::Mode_Enable, list->GetStencilObject(0)->GetMode());
    EXPECT_EQ(RenderState::StencilOp_Replace, list->GetStencilObject(1)->GetPassOperation());
    EXPECT_EQ(RenderState::Stencil_Equal, list->GetStencilObject(2)->GetFunction());
    EXPECT_EQ(StencilBufferRenderObject::Mode_Disable, list->GetStencilObject(3)->GetMode());

    bar->SetTargetPosition(0.5f);
    Frame();
    Frame();
    ASSERT_NEAR(0.0f, ContainerY(), 1e-3f);
    Draw();
    // Item 11 (blue) lies inside the view at y 85; item 10 (red) lies above the view at y
    // 120 and must not show; the background shows in the view's margin at x 55.
    EXPECT_TRUE(Near(ReadPixel(-40.0f, 85.0f), 0, 0, 255));
    EXPECT_TRUE(Near(ReadPixel(-40.0f, 75.0f), 255, 0, 0));
    std::vector<int> above = ReadPixel(-40.0f, 120.0f);
    EXPECT_FALSE(Near(above, 255, 0, 0)) << above[0] << " " << above[1] << " " << above[2];
    EXPECT_TRUE(Near(ReadPixel(55.0f, 0.0f), 26, 26, 26));
    // The scroll bar is drawn unclipped beside the list.
    EXPECT_TRUE(Near(ReadPixel(70.0f, 40.0f), 51, 51, 51));
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}
