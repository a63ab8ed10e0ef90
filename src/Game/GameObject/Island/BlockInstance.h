#pragma once
// One cell of a block grid, 32 bits: the foreground block type in bits 0-6, the
// background block type in bits 7-12, the rest the cell's state.

#include <cstdint>

class BlockInstance
{
public:
    // Foreground 1 and background 1, both empty.
    static constexpr uint32_t EmptyValue = 129;

    BlockInstance() {}
    explicit BlockInstance(uint32_t value) : m_value(value) {}

    uint32_t GetValue() const { return m_value; }
    uint8_t GetForegroundType() const { return static_cast<uint8_t>(m_value & 0x7Fu); }
    uint8_t GetBackgroundType() const { return static_cast<uint8_t>((m_value >> 7) & 0x3Fu); }
    // False for the two empty foreground types (1 and 7); the destroyed bit is not tested.
    bool HasForeground() const
    {
        uint8_t foreground = GetForegroundType();
        return foreground != 1 && foreground != 7;
    }

private:
    uint32_t m_value = EmptyValue;
};
