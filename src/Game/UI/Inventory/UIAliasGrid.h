#pragma once
// A selection grid that keeps no dropped element of its own: a drop leaves an alias in the
// cell (an element built from the page's dynamic element named by "aliasElement") while
// the dropped element goes back into the grid it came from. Pressing an alias picks up the
// element it stands for from its own grid, as if it had been picked up there, and the
// alias goes.
//
//   { objectType = "UIAliasGrid", name = "Favourites", rows = 1, columns = 4,
//     cellWidth = 64, cellHeight = 64, aliasElement = "FavouriteMark" }
//
// Only drags whose owner is a selection grid are taken.

#include "Core/STL/STLTypes.h"
#include "Game/UI/Inventory/UISelectionGrid.h"
#include "UI/UIDragListener.h"

#include <string>

class UIAliasGrid : public UISelectionGrid, public UIDragListener
{
public:
    // What an alias stands for: an element in a cell of another grid.
    struct AliasRecord
    {
        UIElement* aliased = nullptr;
        UISelectionGrid* source = nullptr;
        IntVector2 sourceCell = IntVector2(-1, -1);
    };

    explicit UIAliasGrid(ScriptTableAccessor& table);
    ~UIAliasGrid() override;

    void OnMousePressed(const Vector3& point) override;
    bool AcceptDragObject(UIElement* dragged, const Vector3& point, bool returning) override;
    void ClearGrid(bool deleteContents) override;
    // Dresses a new alias for what it stands for; nothing here.
    virtual void InitialiseAlias(UIElement* alias, UIElement* aliased);

    // Builds an alias of aliased into the cell; false when none could be made.
    bool CreateAlias(UIElement* aliased, const IntVector2& cell, UISelectionGrid* source,
                     const IntVector2& sourceCell);
    // Takes the cell's alias out and destroys it (after the page's event walk); the cell's
    // record is returned to the caller, who owns it (null when the cell had none).
    AliasRecord* RemoveAlias(const IntVector2& cell);

    // Null when the cell shows no alias.
    const AliasRecord* FindAlias(const IntVector2& cell) const;
    size_t GetAliasCount() const { return m_aliases.size(); }
    const AliasRecord* GetPendingAlias() const { return m_pending; }
    const std::string& GetAliasElementName() const { return m_aliasElementName; }

private:
    // Row first, then column.
    struct CellOrder
    {
        bool operator()(const IntVector2& a, const IntVector2& b) const
        {
            return a.x != b.x ? a.x < b.x : a.y < b.y;
        }
    };

    void DeleteRecords();

    Map<IntVector2, AliasRecord*, CellOrder> m_aliases;
    std::string m_aliasElementName;
    AliasRecord* m_pending = nullptr;
};
