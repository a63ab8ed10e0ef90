/*
 * Loads cursor images, wraps each handle in a Cursor that frees it, and keeps them in a map by id.
 * Activation looks a cursor up and remembers a borrowed pointer to it, so it can be shown again
 * later without the id.
 */
#include "Engine/Cursor/CursorManager.h"

#include "Core/Containers/ContainerUtils.h"
#include "Core/Memory/MemoryManager.h"
#include "Platform/PlatformCursor.h"

Cursor::~Cursor()
{
    Platform::FreeCursor(m_handle);
    m_handle = nullptr;
}

CursorManager::~CursorManager()
{
    // Only borrowed from the map, so it is cleared before the cursors are deleted.
    m_activeCursor = nullptr;
    DeleteAllAndClear(m_cursors);
}

void CursorManager::CreateSystemCursor(int32_t id, int32_t systemCursorName)
{
    // Checked before loading: overwriting an entry would lose the old Cursor, which may be the
    // active one.
    if (m_cursors.count(id))
    {
        LogError(L"Cursor with id: %d was already created.  Ignoring new create.", id);
        return;
    }
    // Any name other than SystemArrow gives null and ends in the error below.
    Platform::CursorHandle handle = systemCursorName == SystemArrow ? Platform::LoadArrowCursor() : nullptr;
    if (!handle)
    {
        LogError(L"Error loading cursor with id: %d, name:'%s'", id, std::to_wstring(systemCursorName));
        return;
    }
    AddCursor(id, handle);
}

void CursorManager::CreateCursor(int32_t id, int32_t resourceId)
{
    if (m_cursors.count(id))
    {
        LogError(L"Cursor with id: %d was already created.  Ignoring new create.", id);
        return;
    }
    Platform::CursorHandle handle = Platform::LoadCursorResource(resourceId);
    if (!handle)
    {
        LogError(L"Error loading cursor with id: %d", resourceId);
        return;
    }
    AddCursor(id, handle);
}

// Takes over the handle: from here either the new Cursor or the failure branch frees it, never the
// caller.
void CursorManager::AddCursor(int32_t id, void* handle)
{
    Cursor* cursor = ENGINE_NEW Cursor(handle);
    if (!cursor)
    {
        Platform::FreeCursor(handle);
        return;
    }
    m_cursors[id] = cursor;
}

void CursorManager::ActivateCursor(int32_t id)
{
    // An unknown id leaves the previous cursor active.
    Cursor* cursor = FindCursor(id);
    if (!cursor)
    {
        LogError(L"Cursor with id: %d doesn't exist.  Cant Activate.", id);
        return;
    }
    m_activeCursor = cursor;
    Platform::ShowCursorImage(cursor->GetHandle());
}

void CursorManager::ShowActiveCursor() const
{
    if (m_activeCursor)
        Platform::ShowCursorImage(m_activeCursor->GetHandle());
}

Cursor* CursorManager::FindCursor(int32_t id) const
{
    // Uses find rather than operator[], which would insert a null entry and make the id look taken
    // to the create methods.
    auto it = m_cursors.find(id);
    return it == m_cursors.end() ? nullptr : it->second;
}
