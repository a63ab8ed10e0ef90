// Selection grids without a game: the cells under points and their centres, grids of
// unusable sizes, picking up, dropping, swapping and taking back through the UI manager,
// pick-ups whose drag cannot start, the alias grid, and which icons pockets take.

#include "InventoryUITestSupport.h"

#include "Game/Items/ItemType.h"
#include "Game/UI/Inventory/DropSlot.h"
#include "Game/UI/Inventory/Pockets.h"
#include "Game/UI/Inventory/UIAliasGrid.h"
#include "Game/UI/Inventory/UIInventoryItem.h"
#include "Game/UI/Inventory/UISelectionGrid.h"
#include "Render/RenderTestHooks.h"
#include "UI/UIImage.h"
#include "UI/UILabel.h"

#include <algorithm>
#include <vector>

namespace
{
const char* const GridPage = "../Data/UI/Pages/UITestSelectionGridsPage.lua";

// A free spot of the grid page: on no grid.
const Vector3 Nowhere(40.0f, 40.0f, 0.0f);

std::string GridText(const std::string& keys)
{
    return "objectType = 'UIPage' name = 'Grids' elements = { { objectType = 'UISelectionGrid', name = 'Grid', " +
           keys + " } }";
}
} // namespace

class UISelectionGridTest : public InventoryUITest
{
protected:
    void TearDown() override
    {
        delete built;
        built = nullptr;
        if (ui)
            ui->UnloadPage(GridPage);
        for (InventoryItem* item : items)
            delete item;
        InventoryUITest::TearDown();
    }

    // A page of one grid "Grid" made from the keys given.
    UISelectionGrid* BuildGrid(const std::string& keys)
    {
        delete built;
        built = BuildPage(GridText(keys));
        return built ? built->FindElementT<UISelectionGrid>(L"Grid", false) : nullptr;
    }

    UIPage* ShowGridPage()
    {
        ui->ShowPage(GridPage);
        page = ui->GetPage(GridPage);
        return page;
    }
    template <typename T>
    T* Grid(const wchar_t* name)
    {
        return page ? page->FindElementT<T>(name, true) : nullptr;
    }
    InventoryItem* Item(const wchar_t* name, int32_t maxStack, int32_t count, ItemType type = ItemType_Consumable)
    {
        items.push_back(MakeItem(name, maxStack, count));
        items.back()->SetItemType(type);
        return items.back();
    }
    UIInventoryItem* Icon(InventoryItem* item)
    {
        UIInventoryItem* icon = page->CreateDynamicElementT<UIInventoryItem>("UIInventoryItem");
        EXPECT_NE(nullptr, icon);
        if (!icon)
            return nullptr;
        icon->SetItem(item);
        page->AddElement(icon);
        return icon;
    }
    bool OnPage(const UIElement* element) const
    {
        const Vector<UIElement*>& elements = page->GetElements();
        return std::find(elements.begin(), elements.end(), element) != elements.end();
    }
    static bool BadgeShown(UIInventoryItem* icon)
    {
        return icon->GetCountLabel()->IsVisible() && icon->GetCountBackground()->IsVisible();
    }
    // Presses over the point and lets go over another, a frame each, as the player drags.
    void Press(const Vector3& at)
    {
        MoveTo(at.x, at.y);
        Frame();
        Left(true);
        Frame();
    }
    void Release(const Vector3& at)
    {
        MoveTo(at.x, at.y);
        Frame();
        Left(false);
        Frame();
    }

    UIPage* built = nullptr;
    UIPage* page = nullptr;
    std::vector<InventoryItem*> items;
};

TEST_F(UISelectionGridTest, CellsUnderPointsAreClampedIntoTheGrid)
{
    struct Case
    {
        const char* keys;
        float x, y;
        IntVector2 cell;
        bool reported;
    };
    const std::string wide = "rows = 2, columns = 3, cellWidth = 40, cellHeight = 30, localPosition = { 100, 50 }";
    // 1 x 3 cells of 5: W/2 truncates to 7, so the left edge is -7 while the box starts
    // at -7.5, and column 0 spans -7 to -2.
    const std::string odd = "rows = 1, columns = 3, cellWidth = 5, cellHeight = 5, localPosition = { 0, 0 }";
    const Case cases[] = {
        {wide.c_str(), 61.0f, 21.0f, IntVector2(0, 0), false},
        {wide.c_str(), 139.0f, 79.0f, IntVector2(1, 2), false},
        {wide.c_str(), 100.0f, 50.0f, IntVector2(1, 1), false},
        {wide.c_str(), 500.0f, 500.0f, IntVector2(1, 2), true},
        {wide.c_str(), -500.0f, -500.0f, IntVector2(0, 0), true},
        {odd.c_str(), -7.0f, 0.0f, IntVector2(0, 0), false},
        {odd.c_str(), -2.5f, 0.0f, IntVector2(0, 0), false},
        {odd.c_str(), -2.0f, 0.0f, IntVector2(0, 1), false},
        {odd.c_str(), -7.4f, 0.0f, IntVector2(0, 0), false},
        {odd.c_str(), 7.4f, 0.0f, IntVector2(0, 2), false},
        {odd.c_str(), 7.9f, 0.0f, IntVector2(0, 2), true},
    };
    for (const Case& c : cases)
    {
        UISelectionGrid* grid = BuildGrid(c.keys);
        ASSERT_NE(nullptr, grid) << c.keys;
        ClearErrorLog();
        const IntVector2 cell = grid->GetGridLocation(Vector3(c.x, c.y, 0.0f));
        EXPECT_EQ(c.cell, cell) << c.x << ", " << c.y << " in " << c.keys;
        EXPECT_EQ(c.reported ? 1 : 0, ErrorLogCountStartingWith("UISelectionGrid::GetGridLocation Mouse coordinates")) << c.x << ", " << c.y;
    }
    ClearErrorLog();
    UISelectionGrid* grid = BuildGrid(wide);
    ASSERT_NE(nullptr, grid);
    grid->GetGridLocation(Vector3(500.0f, 500.0f, 0.0f));
    EXPECT_TRUE(ErrorLogHas("UISelectionGrid::GetGridLocation Mouse coordinates (500.000000, 500.000000) out of "
                            "bounds of grid at (100.000000, 50.000000)"))
        << ReadErrorLog();

    // Centres (z = 1) and the box, which has no integer halving.
    const AABB box = grid->GetBoundingBox(true);
    EXPECT_FLOAT_EQ(40.0f, box.min.x);
    EXPECT_FLOAT_EQ(20.0f, box.min.y);
    EXPECT_FLOAT_EQ(160.0f, box.max.x);
    EXPECT_FLOAT_EQ(80.0f, box.max.y);
    const Vector3 first = grid->GetCellCentre(IntVector2(0, 0));
    const Vector3 last = grid->GetCellCentre(IntVector2(1, 2));
    EXPECT_FLOAT_EQ(60.0f, first.x);
    EXPECT_FLOAT_EQ(35.0f, first.y);
    EXPECT_FLOAT_EQ(1.0f, first.z);
    EXPECT_FLOAT_EQ(140.0f, last.x);
    EXPECT_FLOAT_EQ(65.0f, last.y);
    grid = BuildGrid(odd);
    ASSERT_NE(nullptr, grid);
    EXPECT_FLOAT_EQ(-5.0f, grid->GetCellCentre(IntVector2(0, 0)).x);
    EXPECT_FLOAT_EQ(5.0f, grid->GetCellCentre(IntVector2(0, 2)).x);
    EXPECT_FLOAT_EQ(-7.5f, grid->GetBoundingBox(false).min.x);
}

// A size below 1 (or a grid past the cap) keeps no cells: it is reported, nothing is
// divided by zero and every cell operation refuses.
TEST_F(UISelectionGridTest, GridsOfUnusableSizesKeepNoCellsAndRefuseEverything)
{
    struct Case
    {
        const char* keys;
        const char* message;
    };
    const Case cases[] = {
        {"rows = 0, columns = 3, cellWidth = 10, cellHeight = 10",
         "UISelectionGrid invalid grid dimensions specified. Rows: 0 Columns: 3. Grid must be at least 1x1."},
        {"rows = 2, columns = -1, cellWidth = 10, cellHeight = 10",
         "UISelectionGrid invalid grid dimensions specified. Rows: 2 Columns: -1. Grid must be at least 1x1."},
        {"rows = 2, columns = 2, cellWidth = 0, cellHeight = 10",
         "UISelectionGrid invalid cell dimensions specified. Width: 0 Height: 10. Cells must be at least 1x1"},
        {"rows = 2, columns = 2, cellWidth = 10, cellHeight = -4",
         "UISelectionGrid invalid cell dimensions specified. Width: 10 Height: -4. Cells must be at least 1x1"},
        {"columns = 2, cellWidth = 10, cellHeight = 10", "Error getting int"},
        {"rows = 100000, columns = 100000, cellWidth = 10, cellHeight = 10",
         "UISelectionGrid of 100000 x 100000 cells is too large: at most 4096 cells."},
    };
    for (const Case& c : cases)
    {
        ClearErrorLog();
        UISelectionGrid* grid = BuildGrid(c.keys);
        ASSERT_NE(nullptr, grid) << c.keys;
        EXPECT_TRUE(ErrorLogHas(c.message)) << c.keys << "\n" << ReadErrorLog();
        EXPECT_FALSE(grid->HasCells()) << c.keys;
        UIElement element;
        const Vector3 point = grid->GetWorldPosition();
        EXPECT_EQ(UISelectionGrid::NoCell(), grid->GetGridLocation(point)) << c.keys;
        EXPECT_EQ(UISelectionGrid::NoCell(), grid->FindFirstEmptyCell()) << c.keys;
        EXPECT_FALSE(grid->IsValidCell(IntVector2(0, 0))) << c.keys;
        EXPECT_FALSE(grid->PlaceInCell(&element, IntVector2(0, 0))) << c.keys;
        EXPECT_FALSE(grid->SetCellContent(&element, IntVector2(0, 0))) << c.keys;
        EXPECT_FALSE(grid->RemoveFromCell(IntVector2(0, 0))) << c.keys;
        EXPECT_FALSE(grid->ClearCell(&element, IntVector2(0, 0))) << c.keys;
        EXPECT_EQ(nullptr, grid->GetCellContent(IntVector2(0, 0))) << c.keys;
        EXPECT_FALSE(grid->AcceptDragObject(&element, point, false)) << c.keys;
        EXPECT_FALSE(grid->AcceptDragObject(&element, point, true)) << c.keys;
        grid->OnMousePressed(point);
        grid->Update(0.1f);
        EXPECT_EQ(nullptr, ui->GetDraggedElement());
    }
}

// A content picked up, dropped on a taken cell (the former content is dragged on from
// that cell), dropped nowhere (back into the first free cell, as its origin is taken), and
// a content that comes back to its origin once: the drags end, the badges show again.
TEST_F(UISelectionGridTest, PickUpSwapAndTakeBackThroughTheMouse)
{
    ASSERT_NE(nullptr, ShowGridPage());
    UISelectionGrid* bag = Grid<UISelectionGrid>(L"Bag");
    ASSERT_NE(nullptr, bag);
    UIInventoryItem* nails = Icon(Item(L"Nails", 99, 7));
    UIInventoryItem* rope = Icon(Item(L"Rope", 1, 1));
    ASSERT_TRUE(nails && rope);
    ASSERT_TRUE(bag->PlaceInCell(nails, IntVector2(0, 0)));
    ASSERT_TRUE(bag->PlaceInCell(rope, IntVector2(0, 1)));
    const Vector3 first = bag->GetCellCentre(IntVector2(0, 0));
    const Vector3 second = bag->GetCellCentre(IntVector2(0, 1));
    // Fitted: 80 % of a 56 cell for a 64 icon, centred on the cell.
    EXPECT_NEAR(0.7f, nails->GetLocalScale().x, 1e-4f);
    EXPECT_NEAR(0.7f, nails->GetLocalScale().y, 1e-4f);
    EXPECT_NEAR(first.x, nails->GetWorldPosition().x, 1e-3f);
    EXPECT_NEAR(first.y, nails->GetWorldPosition().y, 1e-3f);
    Frame();
    ASSERT_TRUE(BadgeShown(nails));

    Press(first);
    EXPECT_EQ(nails, ui->GetDraggedElement());
    EXPECT_EQ(bag, ui->GetDragOwner());
    EXPECT_EQ(IntVector2(0, 0), bag->GetDragOrigin());
    EXPECT_EQ(nullptr, bag->GetCellContent(IntVector2(0, 0)));
    EXPECT_FLOAT_EQ(1.0f, nails->GetLocalScale().x);
    EXPECT_FALSE(BadgeShown(nails));

    // Onto the rope: the nails take its cell and the rope is dragged on from there.
    Release(second);
    EXPECT_EQ(nails, bag->GetCellContent(IntVector2(0, 1)));
    EXPECT_TRUE(BadgeShown(nails));
    EXPECT_EQ(rope, ui->GetDraggedElement());
    EXPECT_EQ(bag, ui->GetDragOwner());
    EXPECT_EQ(IntVector2(0, 1), bag->GetDragOrigin());

    // Clicked down nowhere: its origin is taken, so it goes to the first free cell.
    MoveTo(Nowhere.x, Nowhere.y);
    Frame();
    Left(true);
    Frame();
    Left(false);
    Frame();
    EXPECT_EQ(rope, bag->GetCellContent(IntVector2(0, 0)));
    EXPECT_EQ(IntVector2(0, 1), bag->GetDragOrigin());
    Frame();
    EXPECT_EQ(nullptr, ui->GetDraggedElement()) << "a content back in its cell is dragged no more";
    MoveTo(-50.0f, -120.0f);
    Frame();
    EXPECT_NEAR(first.x, rope->GetWorldPosition().x, 1e-3f);

    // The nails out and back: into their origin, which is then forgotten.
    Press(second);
    ASSERT_EQ(nails, ui->GetDraggedElement());
    Release(Nowhere);
    EXPECT_EQ(nails, bag->GetCellContent(IntVector2(0, 1)));
    EXPECT_EQ(UISelectionGrid::NoCell(), bag->GetDragOrigin());
    EXPECT_TRUE(BadgeShown(nails)) << "the count shows again after the take-back";
    Frame();
    EXPECT_EQ(nullptr, ui->GetDraggedElement());
    EXPECT_NEAR(second.x, nails->GetWorldPosition().x, 1e-3f);
    // A second return without a new pick-up is refused.
    EXPECT_FALSE(bag->AcceptDragObject(nails, Nowhere, true));
    EXPECT_TRUE(ErrorLogMessagesOutsideDrawing().empty()) << ReadErrorLog();
}

// A pick-up whose drag cannot start (another drag was asked for first) leaves the
// content in its cell, in the plain grid and through an alias alike.
TEST_F(UISelectionGridTest, APickUpWhoseDragIsRefusedLeavesTheContentInItsCell)
{
    ASSERT_NE(nullptr, ShowGridPage());
    UISelectionGrid* bag = Grid<UISelectionGrid>(L"Bag");
    UIAliasGrid* favourites = Grid<UIAliasGrid>(L"Favourites");
    ASSERT_TRUE(bag && favourites);
    UIInventoryItem* nails = Icon(Item(L"Nails", 99, 7));
    UIInventoryItem* other = Icon(Item(L"Rope", 1, 1));
    ASSERT_TRUE(nails && other);
    ASSERT_TRUE(bag->PlaceInCell(nails, IntVector2(0, 2)));
    bag->SetDragOrigin(IntVector2(0, 2));
    ASSERT_TRUE(favourites->CreateAlias(nails, IntVector2(0, 0), bag, IntVector2(0, 2)));
    Frame();

    ASSERT_TRUE(ui->BeginDrag(other, other));
    bag->OnMousePressed(bag->GetCellCentre(IntVector2(0, 2)));
    favourites->OnMousePressed(favourites->GetCellCentre(IntVector2(0, 0)));
    EXPECT_EQ(nails, bag->GetCellContent(IntVector2(0, 2)));
    EXPECT_NEAR(0.7f, nails->GetLocalScale().x, 1e-4f);
    EXPECT_NE(nullptr, favourites->FindAlias(IntVector2(0, 0)));
    EXPECT_EQ(nullptr, favourites->GetPendingAlias());
    Frame();
    EXPECT_EQ(other, ui->GetDraggedElement());
}

// An icon dropped on the alias grid goes back to its own cell and leaves an alias; pressing
// the alias drags the icon itself from its own grid, and the alias goes.
TEST_F(UISelectionGridTest, TheAliasGridShowsAliasesAndPicksUpTheRealIcon)
{
    ASSERT_NE(nullptr, ShowGridPage());
    UISelectionGrid* bag = Grid<UISelectionGrid>(L"Bag");
    UIAliasGrid* favourites = Grid<UIAliasGrid>(L"Favourites");
    ASSERT_TRUE(bag && favourites);
    UIInventoryItem* nails = Icon(Item(L"Nails", 99, 7));
    ASSERT_NE(nullptr, nails);
    ASSERT_TRUE(bag->PlaceInCell(nails, IntVector2(0, 1)));
    const size_t before = page->GetElements().size();
    const Vector3 target = favourites->GetCellCentre(IntVector2(0, 1));

    Press(bag->GetCellCentre(IntVector2(0, 1)));
    ASSERT_EQ(nails, ui->GetDraggedElement());
    Release(target);
    EXPECT_EQ(nullptr, ui->GetDraggedElement());
    EXPECT_EQ(nails, bag->GetCellContent(IntVector2(0, 1))) << "back in its own cell";
    EXPECT_EQ(UISelectionGrid::NoCell(), bag->GetDragOrigin());
    EXPECT_TRUE(BadgeShown(nails));
    const UIAliasGrid::AliasRecord* record = favourites->FindAlias(IntVector2(0, 1));
    ASSERT_NE(nullptr, record);
    EXPECT_EQ(nails, record->aliased);
    EXPECT_EQ(bag, record->source);
    EXPECT_EQ(IntVector2(0, 1), record->sourceCell);
    UIElement* alias = favourites->GetCellContent(IntVector2(0, 1));
    ASSERT_NE(nullptr, alias);
    EXPECT_EQ(L"FavouriteMark", alias->GetName());
    EXPECT_TRUE(OnPage(alias));
    EXPECT_EQ(before + 1, page->GetElements().size());

    // Pressing the alias drags the icon from the bag.
    Press(target);
    EXPECT_EQ(nails, ui->GetDraggedElement());
    EXPECT_EQ(bag, ui->GetDragOwner());
    EXPECT_EQ(nullptr, bag->GetCellContent(IntVector2(0, 1)));
    EXPECT_EQ(nullptr, favourites->FindAlias(IntVector2(0, 1)));
    EXPECT_EQ(nullptr, favourites->GetCellContent(IntVector2(0, 1)));
    ASSERT_NE(nullptr, favourites->GetPendingAlias());
    EXPECT_EQ(nails, favourites->GetPendingAlias()->aliased);
    EXPECT_EQ(before, page->GetElements().size()) << "the alias is destroyed";
    // Let go nowhere: back to its own cell.
    Release(Nowhere);
    EXPECT_EQ(nails, bag->GetCellContent(IntVector2(0, 1)));
    Frame();
    EXPECT_EQ(nullptr, ui->GetDraggedElement());

    // Dropped on the alias grid again, straight from the alias: an alias once more.
    Press(bag->GetCellContent(IntVector2(0, 1))->GetWorldPosition());
    Release(favourites->GetCellCentre(IntVector2(0, 0)));
    EXPECT_EQ(nails, bag->GetCellContent(IntVector2(0, 1)));
    ASSERT_NE(nullptr, favourites->FindAlias(IntVector2(0, 0)));
    EXPECT_EQ(nullptr, favourites->GetPendingAlias());
    // A drop whose owner is not a grid is refused and named.
    ClearErrorLog();
    UIInventoryItem* loose = Icon(Item(L"Rope", 1, 1));
    ASSERT_NE(nullptr, loose);
    ASSERT_TRUE(ui->SetObjectBeingDragged(loose, loose));
    EXPECT_FALSE(favourites->AcceptDragObject(loose, target, false));
    EXPECT_TRUE(ErrorLogHas("UIElement::GetWithType Could not convert element UIInventoryItem to specified type."))
        << ReadErrorLog();
    ui->EndDrag();
    EXPECT_EQ(1u, favourites->GetAliasCount());
}

TEST_F(UISelectionGridTest, PocketsTakeOnlyWhatCanBeUsedFromAPocket)
{
    ASSERT_NE(nullptr, ShowGridPage());
    Pockets* pockets = Grid<Pockets>(L"Pockets");
    ASSERT_NE(nullptr, pockets);
    struct Case
    {
        ItemType type;
        bool taken;
    };
    const Case cases[] = {{ItemType_Weapon, true},      {ItemType_Usable, true},     {ItemType_Consumable, true},
                          {ItemType_Radio, true},       {ItemType_Clothing, false},  {ItemType_Ingredient, false},
                          {ItemType_Ammunition, false}, {ItemType_QuestItem, false}, {ItemType_Invalid, false}};
    for (const Case& c : cases)
    {
        UIInventoryItem* icon = Icon(Item(L"Thing", 1, 1, c.type));
        ASSERT_NE(nullptr, icon);
        EXPECT_EQ(c.taken, pockets->CanAcceptContent(icon)) << c.type;
        const IntVector2 cell(1, 3);
        EXPECT_EQ(c.taken, pockets->AcceptDragObject(icon, pockets->GetCellCentre(cell), false)) << c.type;
        if (c.taken)
        {
            EXPECT_EQ(icon, pockets->GetCellContent(cell));
            EXPECT_TRUE(pockets->RemoveFromCell(cell));
        }
    }
    // An icon without an item and an element that is no icon are refused; the latter is named.
    UIInventoryItem* empty = page->CreateDynamicElementT<UIInventoryItem>("UIInventoryItem");
    ASSERT_NE(nullptr, empty);
    page->AddElement(empty);
    EXPECT_FALSE(pockets->CanAcceptContent(empty));
    ClearErrorLog();
    UIElement* mark = page->CreateDynamicElement("FavouriteMark");
    ASSERT_NE(nullptr, mark);
    page->AddElement(mark);
    EXPECT_FALSE(pockets->CanAcceptContent(mark));
    EXPECT_TRUE(ErrorLogHas("UIElement::GetWithType Could not convert element FavouriteMark to specified type."));
}

// A drop is a grid's only over its cells (the cell under a point off the grid would be an
// edge cell), and a content dropped within its own grid moves instead of being copied.
TEST_F(UISelectionGridTest, DropsLandOnlyOverCellsAndMoveWithinTheGrid)
{
    ASSERT_NE(nullptr, ShowGridPage());
    UISelectionGrid* bag = Grid<UISelectionGrid>(L"Bag");
    DropSlot* slot = Grid<DropSlot>(L"DropSlot");
    Pockets* pockets = Grid<Pockets>(L"Pockets");
    ASSERT_TRUE(bag && slot && pockets);
    UIInventoryItem* nails = Icon(Item(L"Nails", 99, 7));
    ASSERT_NE(nullptr, nails);
    for (UISelectionGrid* grid : {bag, static_cast<UISelectionGrid*>(slot), static_cast<UISelectionGrid*>(pockets)})
    {
        EXPECT_FALSE(grid->AcceptDragObject(nails, Nowhere, false));
        EXPECT_EQ(UISelectionGrid::NoCell(), grid->FindContentCell(nails));
    }
    EXPECT_TRUE(OnPage(nails));

    ASSERT_TRUE(bag->PlaceInCell(nails, IntVector2(0, 0)));
    // Onto its own cell: it stays, and nothing is dragged in its place.
    EXPECT_TRUE(bag->AcceptDragObject(nails, bag->GetCellCentre(IntVector2(0, 0)), false));
    EXPECT_EQ(nails, bag->GetCellContent(IntVector2(0, 0)));
    // Onto another cell: it leaves the first.
    EXPECT_TRUE(bag->AcceptDragObject(nails, bag->GetCellCentre(IntVector2(0, 2)), false));
    EXPECT_EQ(nails, bag->GetCellContent(IntVector2(0, 2)));
    EXPECT_EQ(nullptr, bag->GetCellContent(IntVector2(0, 0)));
    Frame();
    EXPECT_EQ(nullptr, ui->GetDraggedElement());
}

// A drop slot never keeps what it is given; without a game nothing goes into a world.
TEST_F(UISelectionGridTest, ADropSlotStaysEmptyAndLetsTheIconGo)
{
    ASSERT_NE(nullptr, ShowGridPage());
    DropSlot* slot = Grid<DropSlot>(L"DropSlot");
    ASSERT_NE(nullptr, slot);
    InventoryItem* item = Item(L"Rope", 1, 1);
    UIInventoryItem* rope = Icon(item);
    ASSERT_NE(nullptr, rope);
    EXPECT_TRUE(slot->AcceptDragObject(rope, slot->GetCellCentre(IntVector2(0, 0)), false));
    EXPECT_EQ(nullptr, slot->GetCellContent(IntVector2(0, 0)));
    EXPECT_EQ(item, rope->GetItem()) << "no world: the item stays with its icon until the icon goes";
    Frame();
    EXPECT_FALSE(OnPage(rope));
    EXPECT_EQ(UISelectionGrid::NoCell(), slot->FindContentCell(rope));
}

// Grids are destroyed with their page whatever order the page destroys its elements in;
// clearing with deletion destroys the contents, without it leaves them on the page.
TEST_F(UISelectionGridTest, ClearingAndDestroyingGridsWithTheirContents)
{
    ASSERT_NE(nullptr, ShowGridPage());
    UISelectionGrid* bag = Grid<UISelectionGrid>(L"Bag");
    ASSERT_NE(nullptr, bag);
    UIInventoryItem* kept = Icon(Item(L"Nails", 99, 2));
    UIInventoryItem* gone = Icon(Item(L"Rope", 1, 1));
    ASSERT_TRUE(kept && gone);
    ASSERT_TRUE(bag->PlaceInCell(kept, IntVector2(0, 0)));
    bag->ClearGrid(false);
    EXPECT_EQ(nullptr, bag->GetCellContent(IntVector2(0, 0)));
    EXPECT_TRUE(OnPage(kept));
    EXPECT_FLOAT_EQ(1.0f, kept->GetLocalScale().x);
    ASSERT_TRUE(bag->PlaceInCell(gone, IntVector2(0, 1)));
    bag->ClearGrid(true);
    EXPECT_EQ(nullptr, bag->GetCellContent(IntVector2(0, 1)));
    Frame();
    EXPECT_FALSE(OnPage(gone));
    EXPECT_TRUE(OnPage(kept));

    // Icons drawn below the grids come first in the page's list once it is drawn: the page
    // destroys them before the grid that points at them.
    ASSERT_TRUE(bag->PlaceInCell(kept, IntVector2(0, 2)));
    kept->SetLocalDrawOrder(-10.0f);
    kept->MarkDrawOrderDirty();
    kept->UpdateDrawOrder();
    page->MarkNeedsSort();
    Draw();
    ASSERT_LT(std::find(page->GetElements().begin(), page->GetElements().end(), kept),
              std::find(page->GetElements().begin(), page->GetElements().end(), bag));
    ui->UnloadPage(GridPage);
    page = nullptr;
    EXPECT_EQ(nullptr, ui->GetPageMap().count(GridPage) ? ui->GetPageMap().at(GridPage) : nullptr);
}

// Every cell draws its own frame, stretched over the cell: the frames' light rims lie just
// inside each cell's edges and nothing is drawn beside the grid.
TEST_F(UISelectionGridTest, EachCellDrawsItsFrameOverTheCell)
{
    ASSERT_NE(nullptr, ShowGridPage());
    UISelectionGrid* bag = Grid<UISelectionGrid>(L"Bag");
    ASSERT_NE(nullptr, bag);
    ASSERT_NE(nullptr, bag->GetCellImage(IntVector2(0, 2)));
    Frame();
    RenderGL::Test::Clear(0.0f, 0.0f, 0.0f, 0.0f);
    Draw();
    const AABB box = bag->GetBoundingBox(false);
    const float y = bag->GetCellCentre(IntVector2(0, 0)).y;
    auto rim = [](const std::vector<int>& pixel) { return pixel[2] > 120 && pixel[0] > 80; };
    for (float x : {box.min.x + 2.0f, box.min.x + 54.0f, box.min.x + 58.0f, box.max.x - 2.0f})
        EXPECT_TRUE(rim(ReadPixel(x, y))) << x;
    // The middle of a frame is dark, and beside the grid there is nothing.
    EXPECT_FALSE(rim(ReadPixel(bag->GetCellCentre(IntVector2(0, 1)).x, y)));
    for (float x : {box.min.x - 4.0f, box.max.x + 4.0f})
        EXPECT_EQ(0, ReadPixel(x, y)[2]) << x;
    EXPECT_EQ(0, ReadPixel(bag->GetCellCentre(IntVector2(0, 1)).x, box.max.y + 4.0f)[2]);
}
