/*
 * Keeps shortcuts to elements that live in other selection grids. A drop hands the element back to
 * the grid it was dragged from and leaves an alias here, with a record of the element, its grid
 * and its cell. A press on an alias runs the other way: the real element leaves its own grid and
 * is dragged with that grid as owner, while the alias goes and its record waits in m_pending. The
 * records in m_aliases and the alias elements in the base class's cells share the same cell as key
 * and have to change together.
 */
#include "Game/UI/Inventory/UIAliasGrid.h"

#include "Core/Memory/MemoryManager.h"
#include "Lua/ScriptTableAccessor.h"
#include "UI/UIManager.h"
#include "UI/UIPage.h"

UIAliasGrid::UIAliasGrid(ScriptTableAccessor& table) : UISelectionGrid(table)
{
    m_aliasElementName = table.GetString("aliasElement", std::string(), false);
}

UIAliasGrid::~UIAliasGrid()
{
    // Inside a destructor this reaches UIAliasGrid's own ClearGrid, so the records are freed here.
    // The base destructor's later call runs only the base version.
    ClearGrid(true);
}

void UIAliasGrid::OnMousePressed(const Vector3& point)
{
    if (!AreContentsDraggable())
        return;
    const IntVector2 cell = GetGridLocation(point);
    if (!GetCellContent(cell))
        return;
    Map<IntVector2, AliasRecord*, CellOrder>::iterator found = m_aliases.find(cell);
    if (found == m_aliases.end())
        return;
    AliasRecord* record = found->second;
    UISelectionGrid* source = record->source;
    // An alias picks up only what it stands for: a source cell that holds something else
    // by now gives nothing.
    UIElement* aliased = source ? source->GetCellContent(record->sourceCell) : nullptr;
    if (!aliased || aliased != record->aliased)
        return;
    if (!source->RemoveFromCell(record->sourceCell))
        return;
    UIManager* manager = UIManager::Find();
    if (!manager || !manager->BeginDrag(aliased, source))
    {
        // Another drag was asked for first: the element stays in its cell, the alias here.
        source->PutBack(aliased, record->sourceCell);
        return;
    }
    // Picked up as in its own grid: a drag that ends nowhere brings it back there.
    source->SetDragOrigin(record->sourceCell);
    SetDragOrigin(cell);
    // The alias goes only after the drag has begun, so a refused drag leaves both alias and record
    // as they were. RemoveAlias passes ownership of the record, which m_pending then holds.
    AliasRecord* taken = RemoveAlias(cell);
    delete m_pending;
    m_pending = taken;
}

bool UIAliasGrid::AcceptDragObject(UIElement* dragged, const Vector3& point, bool)
{
    // Only a drop over the cells is this grid's.
    if (!IsOverCells(point))
        return false;
    UIManager* manager = UIManager::Find();
    UIElement* owner = manager ? manager->GetDragOwner() : nullptr;
    UISelectionGrid* source = dynamic_cast<UISelectionGrid*>(owner);
    if (owner && !source)
        ASSERT(false, L"UIElement::GetWithType Could not convert element %s to specified type.", owner->GetName());
    // Only another grid takes the element back; this grid never keeps it.
    if (source == this)
        source = nullptr;
    IntVector2 cell = GetGridLocation(point);
    AdjustDropCell(dragged, cell);
    if (source && dragged && CanAcceptContent(dragged))
    {
        // A source without a drag origin gets the cell remembered at the press. The pointer
        // comparison keeps a record left from an earlier drag of another element from being used.
        if (source->GetDragOrigin() == NoCell() && m_pending && m_pending->aliased == dragged)
            source->SetDragOrigin(m_pending->sourceCell);
        delete m_pending;
        m_pending = nullptr;
        if (IsValidCell(cell))
        {
            // CreateAlias would replace the record but only overwrite the cell's pointer, so the
            // old alias element has to be discarded here first.
            if (m_aliases.count(cell))
                delete RemoveAlias(cell);
            // The alias is made before the source takes the element back, because a return to the
            // origin cell resets the source's drag origin to NoCell.
            CreateAlias(dragged, cell, source, source->GetDragOrigin());
            const bool accepted = source->AcceptDragObject(dragged, Vector3(0.0f, 0.0f, 0.0f), true);
            // An element its grid would not take back is in no cell: nothing to stand for.
            if (!accepted)
                delete RemoveAlias(cell);
            OnContentPlaced(accepted, dragged, cell);
            return accepted;
        }
    }
    OnContentPlaced(false, dragged, cell);
    return false;
}

void UIAliasGrid::ClearGrid(bool deleteContents)
{
    // Only the records are freed here; the elements they point at stay in their own grids.
    DeleteRecords();
    UISelectionGrid::ClearGrid(deleteContents);
}

void UIAliasGrid::InitialiseAlias(UIElement*, UIElement*) {}

bool UIAliasGrid::CreateAlias(UIElement* aliased, const IntVector2& cell, UISelectionGrid* source,
                              const IntVector2& sourceCell)
{
    UIPage* page = GetPage();
    if (!page || !IsValidCell(cell))
        return false;
    UIElement* alias = page->CreateDynamicElement(m_aliasElementName);
    if (!alias)
        return false;
    AliasRecord* record = ENGINE_NEW AliasRecord();
    if (!record)
    {
        page->DestroyElementLater(alias);
        return false;
    }
    record->aliased = aliased;
    record->source = source;
    record->sourceCell = sourceCell;
    page->AddElementLater(alias);
    InitialiseAlias(alias, aliased);
    // A cell without a record gets a new null slot, on which delete does nothing; an older record
    // is freed before its pointer is overwritten.
    AliasRecord*& slot = m_aliases[cell];
    delete slot;
    slot = record;
    // SetCellContent skips AdjustDropCell, CanAcceptContent and OnContentPlaced, since those judge
    // the dropped element and not its alias.
    SetCellContent(alias, cell);
    return true;
}

UIAliasGrid::AliasRecord* UIAliasGrid::RemoveAlias(const IntVector2& cell)
{
    UIElement* alias = GetCellContent(cell);
    if (alias && RemoveFromCell(cell))
        DiscardElement(alias);
    Map<IntVector2, AliasRecord*, CellOrder>::iterator found = m_aliases.find(cell);
    if (found == m_aliases.end())
        return nullptr;
    AliasRecord* record = found->second;
    m_aliases.erase(found);
    return record;
}

const UIAliasGrid::AliasRecord* UIAliasGrid::FindAlias(const IntVector2& cell) const
{
    Map<IntVector2, AliasRecord*, CellOrder>::const_iterator found = m_aliases.find(cell);
    return found == m_aliases.end() ? nullptr : found->second;
}

void UIAliasGrid::DeleteRecords()
{
    for (auto& entry : m_aliases)
        delete entry.second;
    m_aliases.clear();
    delete m_pending;
    m_pending = nullptr;
}
