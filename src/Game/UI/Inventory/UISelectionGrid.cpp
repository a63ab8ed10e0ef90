/*
 * Lays out elements in a fixed grid of cells and moves them in and out by dragging. A press takes
 * the content out of its cell and starts a drag owned by this grid; a drop or a return comes in
 * through AcceptDragObject and ends in PlaceInCell. m_dragOrigin links the two, remembering the
 * cell to return to. In cell coordinates x is the row and y the column, and row 0 has the lowest y
 * position. Page elements are destroyed through the page, while the cell images belong to the
 * grid.
 */
#include "Game/UI/Inventory/UISelectionGrid.h"

#include "Core/Memory/MemoryManager.h"
#include "Game/GameObject/Character/Character.h"
#include "Game/UI/GamePageHost.h"
#include "Game/UI/Inventory/InventoryPage.h"
#include "Lua/ScriptTableAccessor.h"
#include "Render/Quad.h"
#include "Render/Sprite.h"
#include "UI/UIManager.h"
#include "UI/UIPage.h"

#include <algorithm>
#include <cmath>

UISelectionGrid::UISelectionGrid(ScriptTableAccessor& table) : UIElement(table)
{
    m_rows = table.GetInt("rows", 0, true);
    m_columns = table.GetInt("columns", 0, true);
    bool usable = true;
    if (m_rows < 1 || m_columns < 1)
    {
        ASSERT(false,
               L"UISelectionGrid invalid grid dimensions specified. Rows: %i Columns: %i. Grid must be at least 1x1.",
               m_rows, m_columns);
        usable = false;
    }
    m_cellWidth = table.GetInt("cellWidth", 0, true);
    m_cellHeight = table.GetInt("cellHeight", 0, true);
    if (m_cellWidth < 1 || m_cellHeight < 1)
    {
        ASSERT(false,
               L"UISelectionGrid invalid cell dimensions specified. Width: %i Height: %i. Cells must be at least 1x1",
               m_cellWidth, m_cellHeight);
        usable = false;
    }
    // The product is taken in 64 bits, so two large sizes cannot overflow before they are compared
    // with the limit.
    if (usable && static_cast<int64_t>(m_rows) * m_columns > MaxCells)
    {
        ASSERT(false, L"UISelectionGrid of %i x %i cells is too large: at most %i cells.", m_rows, m_columns,
               MaxCells);
        usable = false;
    }
    // A grid of unusable sizes keeps no cells: every cell operation then refuses, and no
    // cell is ever computed by dividing by a zero size.
    if (usable)
        m_cells.resize(static_cast<size_t>(m_rows) * static_cast<size_t>(m_columns));

    ScriptTableAccessor image;
    if (usable && table.GetTable("cellImage", image))
    {
        // Each cell gets a sprite of its own because PlaceCellImages gives each one a different
        // transform.
        for (Cell& cell : m_cells)
            cell.image = ENGINE_NEW Sprite(image);
    }
    m_draggableContents = table.GetBool("draggableContents", true, false);
    m_contentScaleFactor = table.GetFloat("contentScaleFactor", 0.2f, false);
    PlaceCellImages();
}

UISelectionGrid::~UISelectionGrid()
{
    // The contents are let go before the cells that point at them. In a destructor this call runs
    // this class's ClearGrid, not an override.
    ClearGrid(true);
    for (Cell& cell : m_cells)
    {
        delete cell.image;
        cell.image = nullptr;
    }
    m_cells.clear();
}

void UISelectionGrid::AddSelfToRenderQueue(const Frustum& frustum, RenderQueue* queue)
{
    if (!m_visible)
        return;
    for (Cell& cell : m_cells)
        if (cell.image)
            cell.image->AddToRenderQueue(frustum, queue);
}

void UISelectionGrid::Initialise(UIElement* parent, UIPage* page)
{
    UIElement::Initialise(parent, page);
    PlaceCellImages();
}

void UISelectionGrid::Update(float dt)
{
    UIElement::Update(dt);
    for (Cell& cell : m_cells)
        if (cell.image)
            cell.image->Update(dt);
    // The UI manager gives a content whose drop found no taker back to this grid but keeps
    // it as the dragged element. Once it sits in a cell again it is no longer dragged: the
    // drag ends here, outside the manager's own event pass.
    UIManager* manager = UIManager::Find();
    UIElement* dragged = manager ? manager->GetDraggedElement() : nullptr;
    // FindContentCell gives NoCell for an element held elsewhere, so a drag that has not come back
    // to this grid goes on.
    if (dragged && IsValidCell(FindContentCell(dragged)))
        manager->EndDrag();
}

// The box covers the cells alone, centred on the grid's world position, and ignores its argument.
// Contents that reach beyond their cells do not widen it.
AABB UISelectionGrid::GetBoundingBox(bool)
{
    const Vector3 p = GetWorldPosition();
    const float w = static_cast<float>(static_cast<int64_t>(m_columns) * m_cellWidth);
    const float h = static_cast<float>(static_cast<int64_t>(m_rows) * m_cellHeight);
    AABB box;
    box.min = Vector3(p.x - w * 0.5f, p.y - h * 0.5f, 0.0f);
    box.max = Vector3(p.x + w * 0.5f, p.y + h * 0.5f, 0.0f);
    return box;
}

void UISelectionGrid::OnMousePressed(const Vector3& point)
{
    if (!m_draggableContents)
        return;
    const IntVector2 cell = GetGridLocation(point);
    UIElement* content = GetCellContent(cell);
    // The content leaves its cell before BeginDrag, so a refused drag has to put it back. The
    // origin is recorded only once the drag has begun.
    if (!content || !RemoveFromCell(cell))
        return;
    UIManager* manager = UIManager::Find();
    if (!manager || !manager->BeginDrag(content, this))
    {
        // Another drag was asked for first: the content stays where it was.
        PutBack(content, cell);
        return;
    }
    m_dragOrigin = cell;
}

// Handles two cases. With returning false it is a drop by the user, which must lie over the cells
// and may push out what is there. With returning true the point is ignored and the element goes to
// its origin cell, or to the first empty one when the origin is occupied.
bool UISelectionGrid::AcceptDragObject(UIElement* dragged, const Vector3& point, bool returning)
{
    if (!dragged)
        return false;
    if (!returning)
    {
        // The page offers a drop to each of its elements in turn: only a drop over the
        // cells is this grid's (the cell under a point off the grid is clamped to an edge).
        if (!IsOverCells(point))
            return false;
        const IntVector2 cell = GetGridLocation(point);
        // Acceptance is asked before anything moves, so a refused drop leaves the grid unchanged.
        // PlaceInCell asks again later.
        if (!IsValidCell(cell) || !CanAcceptContent(dragged))
            return false;
        // An element still held by another cell of this grid is taken out first, or two cells
        // would point at it.
        TakeOutOfOtherCell(dragged, cell);
        UIElement* displaced = GetCellContent(cell);
        // Dropped on the cell that already holds it, the element displaces nothing and is simply
        // placed again.
        if (displaced == dragged)
            displaced = nullptr;
        // The swap has to come before PlaceInCell, which overwrites the cell's pointer without
        // looking at the old content.
        OnContentSwapped(dragged, displaced, cell);
        // The displaced element counts as picked up from this cell. If its drag ends nowhere while
        // the new content is still here, it goes to the first empty cell instead.
        if (displaced)
            m_dragOrigin = cell;
        const bool placed = PlaceInCell(dragged, cell);
        ASSERT(placed, L"UISelectionGrid::AcceptDragObject. Object was not inserted into the grid. There is a bug in "
                       L"the logic if this is the case.");
        return placed;
    }
    // Back from a drag that ended nowhere.
    bool placed = false;
    if (m_dragOrigin == NoCell() || !GetCellContent(m_dragOrigin))
    {
        // With no origin set, PlaceInCell refuses the cell unless AdjustDropCell turns it into a
        // valid one.
        placed = PlaceInCell(dragged, m_dragOrigin);
        if (placed)
            m_dragOrigin = NoCell();
    }
    else
    {
        const IntVector2 cell = FindFirstEmptyCell();
        placed = IsValidCell(cell) && PlaceInCell(dragged, cell);
    }
    // The manager tells an element that a drop took it, not that it came back: a content
    // back in its cell is dropped all the same (an item icon shows its count again).
    if (placed)
        dragged->OnDropped();
    return placed;
}

void UISelectionGrid::UpdateTransform()
{
    UIElement::UpdateTransform();
    PlaceCellImages();
}

void UISelectionGrid::ClearGrid(bool deleteContents)
{
    for (Cell& cell : m_cells)
    {
        UIElement* content = cell.content;
        if (!content)
            continue;
        // The pointer is cleared before the element is touched, so the cell is already empty when
        // the element is discarded.
        cell.content = nullptr;
        // What the page has deleted already (the grid going with its page) is no longer
        // among its elements and is not touched; the rest goes after the page's event walk
        // (or with the page, which deletes every element it still has).
        if (deleteContents)
        {
            if (IsLivePageElement(content))
                DiscardElement(content);
            continue;
        }
        // Contents that are kept lose the scale FitContentToCell gave them, as they do in
        // RemoveFromCell.
        content->SetLocalScale(Vector2(1.0f, 1.0f));
    }
}

// The default hooks change nothing and the two Can queries allow everything. CanRemoveContent and
// OnContentRemoving can be called with null, because RemoveFromCell runs them for an empty cell
// too.
void UISelectionGrid::AdjustDropCell(UIElement*, IntVector2&) {}

void UISelectionGrid::OnContentPlaced(bool, UIElement*, const IntVector2&) {}

bool UISelectionGrid::CanAcceptContent(UIElement*)
{
    return true;
}

bool UISelectionGrid::CanRemoveContent(UIElement*)
{
    return true;
}

void UISelectionGrid::OnContentRemoving(UIElement*, const IntVector2&) {}

void UISelectionGrid::OnContentRemoved(bool, UIElement*, const IntVector2&) {}

void UISelectionGrid::OnContentSwapped(UIElement*, UIElement* displaced, const IntVector2& cell)
{
    if (!displaced || !RemoveFromCell(cell))
        return;
    DragDisplaced(displaced, cell);
}

// Expects the displaced element to be out of its cell already. That cell is kept for the incoming
// element, so it is not used as the free one.
void UISelectionGrid::DragDisplaced(UIElement* displaced, const IntVector2& cell)
{
    UIManager* manager = UIManager::Find();
    // The user now drags what was in the cell; when that cannot start it goes to the
    // first free cell, or stays out of the grid when none is free (the page still has it).
    if (!manager || !manager->BeginDrag(displaced, this))
    {
        const IntVector2 free = FindFirstEmptyCell();
        if (IsValidCell(free) && free != cell)
            PutBack(displaced, free);
    }
}

// Turns a world point into (row, column). With one row of four 64 x 64 cells centred at (100, 50),
// the left edge is -28 and the bottom 18, so (132, 50) gives column floor(160 / 64) = 2 and row
// floor(32 / 64) = 0. The right edge, x = 228, gives 4 and is clamped to column 3.
IntVector2 UISelectionGrid::GetGridLocation(const Vector3& point)
{
    if (m_cells.empty())
        return NoCell();
    const Vector3 p = GetWorldPosition();
    if (!IsOverCells(point))
        ASSERT(false, L"UISelectionGrid::GetGridLocation Mouse coordinates (%f, %f) out of bounds of grid at (%f, %f)",
               point.x, point.y, p.x, p.y);
    float left = 0.0f, bottom = 0.0f;
    GetEdges(left, bottom);
    const float column = std::floor((point.x - left) / static_cast<float>(m_cellWidth));
    const float row = std::floor((point.y - bottom) / static_cast<float>(m_cellHeight));
    // Clamped in floats first: a point far off the grid must not overflow the integers.
    const float lastColumn = static_cast<float>(m_columns - 1);
    const float lastRow = static_cast<float>(m_rows - 1);
    // NaN is caught separately, because converting it to an integer is undefined.
    const float c = std::isnan(column) ? 0.0f : std::min(std::max(column, 0.0f), lastColumn);
    const float r = std::isnan(row) ? 0.0f : std::min(std::max(row, 0.0f), lastRow);
    return IntVector2(static_cast<int32_t>(r), static_cast<int32_t>(c));
}

bool UISelectionGrid::IsOverCells(const Vector3& point)
{
    const AABB box = GetBoundingBox(false);
    return point.x >= box.min.x && point.x <= box.max.x && point.y >= box.min.y && point.y <= box.max.y;
}

// The reverse of GetGridLocation: in a row of four 64 x 64 cells centred at (100, 50), cell (0, 2)
// gives x = 2 * 64 + 32 - 28 = 132 and y = 32 + 18 = 50. The cell is not checked, so callers pass
// a valid one.
Vector3 UISelectionGrid::GetCellCentre(const IntVector2& cell) const
{
    float left = 0.0f, bottom = 0.0f;
    GetEdges(left, bottom);
    const int64_t x = static_cast<int64_t>(cell.y) * m_cellWidth + m_cellWidth / 2;
    const int64_t y = static_cast<int64_t>(cell.x) * m_cellHeight + m_cellHeight / 2;
    return Vector3(static_cast<float>(x) + left, static_cast<float>(y) + bottom, 1.0f);
}

Vector2 UISelectionGrid::GetCellSize() const
{
    return Vector2(static_cast<float>(m_cellWidth), static_cast<float>(m_cellHeight));
}

UIElement* UISelectionGrid::GetCellContent(const IntVector2& cell) const
{
    const Cell* found = At(cell);
    return found ? found->content : nullptr;
}

IntVector2 UISelectionGrid::FindFirstEmptyCell() const
{
    // The test for empty m_cells matters: a grid with unusable sizes can still have positive rows
    // and columns, and At would then return null.
    for (int32_t row = 0; row < m_rows && !m_cells.empty(); ++row)
        for (int32_t column = 0; column < m_columns; ++column)
            if (!At(IntVector2(row, column))->content)
                return IntVector2(row, column);
    return NoCell();
}

IntVector2 UISelectionGrid::FindContentCell(const UIElement* element) const
{
    if (!element)
        return NoCell();
    for (size_t i = 0; i < m_cells.size(); ++i)
        if (m_cells[i].content == element)
            return IntVector2(static_cast<int32_t>(i) / m_columns, static_cast<int32_t>(i) % m_columns);
    return NoCell();
}

bool UISelectionGrid::IsValidCell(const IntVector2& cell) const
{
    return !m_cells.empty() && cell.x >= 0 && cell.x < m_rows && cell.y >= 0 && cell.y < m_columns;
}

// The cell is passed by value because AdjustDropCell may change it; the checks and the hook then
// use the changed cell. OnContentPlaced reports success and failure alike. An occupant is
// overwritten without being told, so callers empty the cell first.
bool UISelectionGrid::PlaceInCell(UIElement* element, IntVector2 cell)
{
    AdjustDropCell(element, cell);
    if (element && IsValidCell(cell) && CanAcceptContent(element))
    {
        element->SetWorldPosition(GetCellCentre(cell));
        FitContentToCell(element);
        At(cell)->content = element;
        OnContentPlaced(true, element, cell);
        return true;
    }
    OnContentPlaced(false, element, cell);
    return false;
}

// Places without asking or telling any hook, for callers that have already decided. Like
// PlaceInCell, it overwrites what the cell held.
bool UISelectionGrid::SetCellContent(UIElement* element, const IntVector2& cell)
{
    if (!element || !IsValidCell(cell))
        return false;
    element->SetWorldPosition(GetCellCentre(cell));
    FitContentToCell(element);
    At(cell)->content = element;
    return true;
}

// Asks CanRemoveContent, announces the removal, then empties the cell and reports the result. The
// element is not destroyed: the caller has to place, drag or discard it. An empty cell counts as a
// failure and is reported with a null element.
bool UISelectionGrid::RemoveFromCell(const IntVector2& cell)
{
    UIElement* content = GetCellContent(cell);
    if (IsValidCell(cell) && CanRemoveContent(content))
    {
        OnContentRemoving(content, cell);
        // A hook may have emptied the cell meanwhile.
        content = GetCellContent(cell);
        if (content)
        {
            content->SetLocalScale(Vector2(1.0f, 1.0f));
            At(cell)->content = nullptr;
            OnContentRemoved(true, content, cell);
            return true;
        }
    }
    OnContentRemoved(false, nullptr, cell);
    return false;
}

// Empties the cell without any hook. The element only has its scale reset and is not compared with
// what the cell holds.
bool UISelectionGrid::ClearCell(UIElement* element, const IntVector2& cell)
{
    if (!IsValidCell(cell))
        return false;
    if (element)
        element->SetLocalScale(Vector2(1.0f, 1.0f));
    At(cell)->content = nullptr;
    return true;
}

// Scales width and height separately, so proportions are not kept. With a 64 x 64 cell and a
// factor of 0.2 the target is 64 - 12.8 = 51.2, and a 128 x 64 box gets the scale (0.4, 0.8).
void UISelectionGrid::FitContentToCell(UIElement* element)
{
    if (!element)
        return;
    const AABB box = element->GetBoundingBox(true);
    const float width = box.max.x - box.min.x;
    const float height = box.max.y - box.min.y;
    // An element without extent (no picture) cannot be fitted: its scale stays.
    if (!(width > 0.0f) || !(height > 0.0f))
        return;
    const float cellWidth = static_cast<float>(m_cellWidth);
    const float cellHeight = static_cast<float>(m_cellHeight);
    const float targetWidth = cellWidth - cellWidth * m_contentScaleFactor;
    const float targetHeight = cellHeight - cellHeight * m_contentScaleFactor;
    element->SetLocalScale(Vector2(targetWidth / width, targetHeight / height));
}

Sprite* UISelectionGrid::GetCellImage(const IntVector2& cell) const
{
    const Cell* found = At(cell);
    return found ? found->image : nullptr;
}

// On an inventory page the character is the page's own, which need not be the player; elsewhere it
// is the player, or null without a host.
Character* UISelectionGrid::FindCharacter() const
{
    if (InventoryPage* inventoryPage = dynamic_cast<InventoryPage*>(m_page))
        return inventoryPage->GetCharacter();
    GamePageHost* host = GamePageHost::Get();
    return host ? host->GetPlayer() : nullptr;
}

void UISelectionGrid::DiscardElement(UIElement* element)
{
    if (!element)
        return;
    // With a page, deletion waits until the page carries it out. Without one the element is
    // deleted at once, but only when it has no parent that still refers to it.
    if (m_page)
        m_page->DestroyElementLater(element);
    else if (!element->GetParent())
        delete element;
}

void UISelectionGrid::PutBack(UIElement* element, const IntVector2& cell)
{
    // The normal way runs the hooks; if they refuse, the element is still put into the cell, so a
    // failed drag does not leave it without one.
    if (!PlaceInCell(element, cell))
        SetCellContent(element, cell);
}

void UISelectionGrid::TakeOutOfOtherCell(UIElement* element, const IntVector2& target)
{
    const IntVector2 old = FindContentCell(element);
    if (IsValidCell(old) && old != target)
        RemoveFromCell(old);
}

// The halves are whole numbers: a total width of 99 puts the left edge 49 from the centre, while
// GetBoundingBox uses 49.5. GetGridLocation clamps a point in that gap to the first column.
void UISelectionGrid::GetEdges(float& left, float& bottom) const
{
    const Vector3 p = GetWorldPosition();
    const int64_t w = static_cast<int64_t>(m_columns) * m_cellWidth;
    const int64_t h = static_cast<int64_t>(m_rows) * m_cellHeight;
    left = p.x - static_cast<float>(w / 2);
    bottom = p.y - static_cast<float>(h / 2);
}

// Stretches each image over its cell: a quad 32 wide in a cell 64 wide is scaled by 2, and one
// without extent keeps 1. The positions are in world space, so this has to run again whenever the
// grid's transform changes.
void UISelectionGrid::PlaceCellImages()
{
    for (int32_t row = 0; row < m_rows && !m_cells.empty(); ++row)
    {
        for (int32_t column = 0; column < m_columns; ++column)
        {
            const IntVector2 cell(row, column);
            Sprite* image = At(cell)->image;
            Quad* quad = image ? image->GetQuad() : nullptr;
            if (!quad)
                continue;
            const float width = quad->GetWidth();
            const float height = quad->GetHeight();
            Matrix44 transform;
            transform.m[0] = width > 0.0f ? static_cast<float>(m_cellWidth) / width : 1.0f;
            transform.m[5] = height > 0.0f ? static_cast<float>(m_cellHeight) / height : 1.0f;
            Vector3 centre = GetCellCentre(cell);
            transform.m[12] = centre.x;
            transform.m[13] = centre.y;
            transform.m[14] = 0.0f;
            image->SetTransform(transform);
        }
    }
}

// Cells are stored row by row: with four columns, cell (1, 2) is index 1 * 4 + 2 = 6. An invalid
// cell gives null, so callers check either the cell or the result.
UISelectionGrid::Cell* UISelectionGrid::At(const IntVector2& cell)
{
    if (!IsValidCell(cell))
        return nullptr;
    return &m_cells[static_cast<size_t>(cell.x) * static_cast<size_t>(m_columns) + static_cast<size_t>(cell.y)];
}

const UISelectionGrid::Cell* UISelectionGrid::At(const IntVector2& cell) const
{
    if (!IsValidCell(cell))
        return nullptr;
    return &m_cells[static_cast<size_t>(cell.x) * static_cast<size_t>(m_columns) + static_cast<size_t>(cell.y)];
}

// Compares pointers only and never reads the element, so it can be asked about one that has been
// deleted already.
bool UISelectionGrid::IsLivePageElement(const UIElement* element) const
{
    if (!m_page || !element)
        return false;
    const Vector<UIElement*>& elements = m_page->GetElements();
    return std::find(elements.begin(), elements.end(), element) != elements.end();
}
