#pragma once
// The mouse cursors of the game, kept by a small id, each loaded once; one of them is
// the active cursor, shown over the window's client area.

#include "Core/STL/STLTypes.h"
#include "Core/Singleton/Singleton.h"

#include <cstdint>

class Cursor
{
public:
    explicit Cursor(void* handle) : m_handle(handle) {}
    virtual ~Cursor();

    void* GetHandle() const { return m_handle; }

private:
    Cursor(const Cursor&) = delete;
    Cursor& operator=(const Cursor&) = delete;

    void* m_handle;
};

class CursorManager : public Singleton<CursorManager>
{
public:
    // The desktop's arrow, the only system cursor the game uses.
    static constexpr int32_t SystemArrow = 32512;

    CursorManager() {}
    ~CursorManager() override;

    // A system cursor (the arrow) under id.
    void CreateSystemCursor(int32_t id, int32_t systemCursorName);
    // One of the program's cursor images under id.
    void CreateCursor(int32_t id, int32_t resourceId);
    // Makes the cursor active and shows it at once.
    void ActivateCursor(int32_t id);
    // Shows the active cursor again (the window asks for it when the pointer enters it).
    void ShowActiveCursor() const;

    Cursor* GetActiveCursor() const { return m_activeCursor; }
    Cursor* FindCursor(int32_t id) const;

private:
    // Keeps the loaded cursor handle under id; frees it when the cursor cannot be created.
    void AddCursor(int32_t id, void* handle);

    Map<int32_t, Cursor*> m_cursors;
    Cursor* m_activeCursor = nullptr;
};
