#pragma once
// What every block of one type shares. The world keeps one record per foreground type and
// one per background type, built when it registers its object types, and the damage,
// drop and island-stamp code reads them.
//
// So far a record holds its type and the two values the world reads; the other per-type
// values (mass, hit points, material, armour, crumbling) and their reading from the
// type's entry of "..\Data\Objects\SharedBlockInfo.lua" come with the block types'
// names and the block grid.

#include <cstdint>
#include <string>

class ScriptTableAccessor;

class SharedBlockInfo
{
public:
    SharedBlockInfo(uint8_t type, bool isBackground, ScriptTableAccessor& table);
    virtual ~SharedBlockInfo() {}

    uint8_t GetType() const { return m_type; }
    bool IsBackground() const { return m_isBackground; }
    // How many consecutive types, starting at this one, are visual variations of it.
    int32_t GetNumVariations() const { return m_numVariations; }
    void SetNumVariations(int32_t count) { m_numVariations = count; }
    // The item a destroyed block of this type drops; empty for none.
    const std::wstring& GetItemToDrop() const { return m_itemToDrop; }
    void SetItemToDrop(const std::wstring& item) { m_itemToDrop = item; }

private:
    uint8_t m_type;
    bool m_isBackground;
    int32_t m_numVariations = 1;
    std::wstring m_itemToDrop;
};
