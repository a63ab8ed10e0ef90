#pragma once
// A block of rows x columns equal cells, each holding at most one content element (in
// practice an item icon). Contents are picked up with the mouse, dropped onto cells,
// centred and scaled to their cell; a drop on a taken cell swaps, and a content whose drag
// ends nowhere comes back. Row 0 is the bottom row, column 0 the left one; cells are
// addressed (row, column) as an IntVector2 (x = row, y = column), (-1, -1) being no cell.
//
// Keys: "rows", "columns", "cellWidth", "cellHeight" (required, at least 1 each; a grid
// with a smaller one, or with more than MaxCells cells, keeps no cells and refuses every
// cell operation), "cellImage" (a sprite table drawn under every cell),
// "draggableContents" (true), "contentScaleFactor" (0.2: the share of a cell left free
// around its content).
//
//   elements = { { objectType = "UISelectionGrid", name = "Bag", rows = 2, columns = 5,
//                  cellWidth = 64, cellHeight = 64, localPosition = { 0, -200 } } }
//
// Contents stay elements of the page (the page owns, updates and draws them); the grid
// only points at them. The grid's handlers run inside the page's event walk, so whatever
// they add or destroy goes through the page's deferred calls.

#include "Core/Math/IntVector2.h"
#include "Core/Math/Vector2.h"
#include "UI/UIElement.h"

class Character;
class Sprite;

class UISelectionGrid : public UIElement
{
public:
    // The most cells a grid keeps.
    static constexpr int32_t MaxCells = 4096;

    explicit UISelectionGrid(ScriptTableAccessor& table);
    ~UISelectionGrid() override;

    void AddSelfToRenderQueue(const Frustum& frustum, RenderQueue* queue) override;
    void Initialise(UIElement* parent, UIPage* page) override;
    void Update(float dt) override;
    // The cells' rectangle; contents are never included.
    AABB GetBoundingBox(bool includeChildren) override;
    void OnMousePressed(const Vector3& point) override;
    bool AcceptDragObject(UIElement* dragged, const Vector3& point, bool returning) override;
    void UpdateTransform() override;

    // Empties every cell without hooks; with deleteContents the contents are destroyed too.
    virtual void ClearGrid(bool deleteContents);
    // A hook before a drop chooses its cell.
    virtual void AdjustDropCell(UIElement* element, IntVector2& cell);
    virtual void OnContentPlaced(bool placed, UIElement* element, const IntVector2& cell);
    virtual bool CanAcceptContent(UIElement* element);
    virtual bool CanRemoveContent(UIElement* element);
    virtual void OnContentRemoving(UIElement* element, const IntVector2& cell);
    virtual void OnContentRemoved(bool removed, UIElement* element, const IntVector2& cell);
    // A drop lands on a cell holding displaced (null when it was empty).
    virtual void OnContentSwapped(UIElement* element, UIElement* displaced, const IntVector2& cell);

    // The cell under a point, clamped into the grid; (-1, -1) only for a grid without cells.
    IntVector2 GetGridLocation(const Vector3& point);
    // Whether the point (x and y) lies on the grid's rectangle, edges included.
    bool IsOverCells(const Vector3& point);
    // The centre of a cell, z = 1.
    Vector3 GetCellCentre(const IntVector2& cell) const;
    Vector2 GetCellSize() const;
    // Null for an empty or invalid cell.
    UIElement* GetCellContent(const IntVector2& cell) const;
    // Rows from 0 up, within a row columns from 0 up; (-1, -1) when every cell is full.
    IntVector2 FindFirstEmptyCell() const;
    // The cell holding the element; (-1, -1) when none does.
    IntVector2 FindContentCell(const UIElement* element) const;
    bool IsValidCell(const IntVector2& cell) const;
    // With the hooks: AdjustDropCell, CanAcceptContent, OnContentPlaced. A content already
    // in the cell is overwritten; callers empty the cell first.
    bool PlaceInCell(UIElement* element, IntVector2 cell);
    // The same placement without any hook; false for an invalid cell.
    bool SetCellContent(UIElement* element, const IntVector2& cell);
    // Takes the content out (scale back to 1) with the hooks.
    bool RemoveFromCell(const IntVector2& cell);
    // Empties a valid cell without hooks, the element's scale back to 1.
    bool ClearCell(UIElement* element, const IntVector2& cell);
    // Scales the element so that it fills the cell less the content scale factor's share.
    void FitContentToCell(UIElement* element);

    int32_t GetRows() const { return m_rows; }
    int32_t GetColumns() const { return m_columns; }
    bool HasCells() const { return !m_cells.empty(); }
    const IntVector2& GetDragOrigin() const { return m_dragOrigin; }
    void SetDragOrigin(const IntVector2& cell) { m_dragOrigin = cell; }
    bool AreContentsDraggable() const { return m_draggableContents; }
    float GetContentScaleFactor() const { return m_contentScaleFactor; }
    Sprite* GetCellImage(const IntVector2& cell) const;
    // Puts a content whose pick-up could not start back into its cell (with the hooks, so
    // that what the cell stood for is restored too).
    void PutBack(UIElement* element, const IntVector2& cell);

    static IntVector2 NoCell() { return IntVector2(-1, -1); }

protected:
    // The character whose inventory the grid's icons stand for: the character of the
    // inventory page the grid is on, else the player; null without one.
    Character* FindCharacter() const;
    // Destroys an element of the grid's page that a handler lets go of: after the page's
    // event walk, detached from wherever it is.
    void DiscardElement(UIElement* element);
    // Starts dragging a content that a drop took out of its cell.
    void DragDisplaced(UIElement* displaced, const IntVector2& cell);
    // A drop that ends here: the element stops being dragged elsewhere; a content of this
    // grid dropped on another of its cells leaves its old cell.
    void TakeOutOfOtherCell(UIElement* element, const IntVector2& target);

private:
    struct Cell
    {
        Sprite* image = nullptr;
        UIElement* content = nullptr;
    };

    // The grid's left and bottom edges: P - W/2, P - H/2 with integer halves.
    void GetEdges(float& left, float& bottom) const;
    void PlaceCellImages();
    Cell* At(const IntVector2& cell);
    const Cell* At(const IntVector2& cell) const;
    // Whether the element is still one of the page's top-level elements (or waiting to be).
    bool IsLivePageElement(const UIElement* element) const;

    Vector<Cell> m_cells;
    bool m_draggableContents = true;
    IntVector2 m_dragOrigin = IntVector2(-1, -1);
    int32_t m_rows = 0;
    int32_t m_columns = 0;
    int32_t m_cellWidth = 0;
    int32_t m_cellHeight = 0;
    float m_contentScaleFactor = 0.2f;
};
