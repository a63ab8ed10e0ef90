#pragma once
// One cell of a block grid: one 32-bit word, saved raw and shared with Lua text, so the
// bit layout is fixed:
//   bits 0-6   foreground block type        bit 25     revealed
//   bits 7-12  background block type        bit 26     marked
//   bits 13-22 hit points (0..1023)         bits 27-28 shade level (0..3)
//   bit 23     foreground destroyed         bit 29     player-built
//   bit 24     background destroyed         bit 30     island cell
//                                           bit 31     room mark
// The empty cell is 129 (foreground 1 over background 1, every other bit clear).
//
// Fresh cells take their hit points from the shared information of the type hit first
// (the foreground when the cell has one, else the background). That lookup goes through
// a hook that the world installs while it holds its records, so cells can be made and
// tested without a world.

#include "Game/GameObject/Island/BlockType.h"

#include <cstdint>

class DamageDesc;
class GameWorld;
class ScriptTableAccessor;
class SharedBlockInfo;
struct HitInfo;

class BlockInstance
{
public:
    static constexpr uint32_t EmptyValue = 129;
    static constexpr uint32_t ForegroundMask = 0x7Fu;
    static constexpr uint32_t BackgroundShift = 7;
    static constexpr uint32_t BackgroundMask = 0x3Fu << BackgroundShift;
    static constexpr uint32_t HitPointsShift = 13;
    static constexpr uint32_t HitPointsMask = 0x3FFu << HitPointsShift;
    static constexpr uint32_t ForegroundDestroyedBit = 1u << 23;
    static constexpr uint32_t BackgroundDestroyedBit = 1u << 24;
    static constexpr uint32_t RevealedBit = 1u << 25;
    static constexpr uint32_t MarkedBit = 1u << 26;
    static constexpr uint32_t ShadeShift = 27;
    static constexpr uint32_t ShadeMask = 3u << ShadeShift;
    static constexpr uint32_t PlayerBuiltBit = 1u << 29;
    static constexpr uint32_t IslandBit = 1u << 30;
    static constexpr uint32_t RoomMarkBit = 1u << 31;
    static constexpr int MaxHitPoints = 1023;
    // An attack is capped at this before it is taken off a block's hit points.
    static constexpr float MaxDamage = 32767.0f;

    // Finds the shared record of a type (null when there is none).
    typedef const SharedBlockInfo* (*InfoLookup)(void* context, uint8_t type, bool background);
    // Installs the lookup fresh cells take their hit points from; null removes it.
    static void SetInfoLookup(InfoLookup lookup, void* context);
    // Removes the lookup when it was installed with this context.
    static void ClearInfoLookup(void* context);
    // The installed lookup's record, or null (logging the missing record).
    static const SharedBlockInfo* LookUpInfo(uint8_t type, bool background);
    // The same without a log line, remembered per type until the lookup is installed or
    // removed again (the records must be complete when the lookup is installed). Used on
    // every cell write.
    static const SharedBlockInfo* FindInfo(uint8_t type, bool background);

    BlockInstance() {}
    explicit BlockInstance(uint32_t value) : m_value(value) {}
    // A fresh cell of the two types with the hit points of its shared information. A
    // background outside 1..28 asserts "Initialized a blockInstance with an invalid
    // background block value."; a type without shared information is refused (logged) and
    // the empty type is used instead.
    BlockInstance(uint8_t background, uint8_t foreground);

    // The cell of the sub-table name of table ("foregroundBlockType" and
    // "backgroundBlockType" by name), or fallback when table has no such sub-table.
    static BlockInstance LoadFromTable(ScriptTableAccessor& table, const char* name, BlockInstance fallback);
    // A raw cell from outside (a file, an archive): a type without shared information is
    // reported and replaced by the empty type. Other bits are kept.
    static BlockInstance FromStored(uint32_t value);

    uint32_t GetValue() const { return m_value; }
    bool operator==(const BlockInstance& other) const { return m_value == other.m_value; }
    bool operator!=(const BlockInstance& other) const { return m_value != other.m_value; }

    uint8_t GetForegroundType() const { return static_cast<uint8_t>(m_value & ForegroundMask); }
    uint8_t GetBackgroundType() const { return static_cast<uint8_t>((m_value & BackgroundMask) >> BackgroundShift); }
    // A type without shared information is refused with a log line and stored as empty.
    void SetForegroundType(uint8_t type);
    void SetBackgroundType(uint8_t type);

    int GetHitPoints() const { return static_cast<int>((m_value & HitPointsMask) >> HitPointsShift); }
    // 1024 or more asserts "Hit points value is too large for a block: %d" and the value is
    // masked into 10 bits; a negative value is stored as 0.
    void SetHitPoints(int16_t value);
    // Hit points from the shared record of the type hit first; unchanged when there is none.
    void SetHitPointsFromInfo();

    bool IsForegroundDestroyed() const { return (m_value & ForegroundDestroyedBit) != 0; }
    bool IsBackgroundDestroyed() const { return (m_value & BackgroundDestroyedBit) != 0; }
    void SetForegroundDestroyed(bool destroyed) { SetBit(ForegroundDestroyedBit, destroyed); }
    void SetBackgroundDestroyed(bool destroyed) { SetBit(BackgroundDestroyedBit, destroyed); }
    bool IsRevealed() const { return (m_value & RevealedBit) != 0; }
    void SetRevealed(bool revealed) { SetBit(RevealedBit, revealed); }
    bool IsMarked() const { return (m_value & MarkedBit) != 0; }
    void SetMarked(bool marked) { SetBit(MarkedBit, marked); }
    int GetShadeLevel() const { return static_cast<int>((m_value & ShadeMask) >> ShadeShift); }
    void SetShadeLevel(int level) { m_value = (m_value & ~ShadeMask) | ((static_cast<uint32_t>(level) & 3u) << ShadeShift); }
    bool IsPlayerBuilt() const { return (m_value & PlayerBuiltBit) != 0; }
    void SetPlayerBuilt(bool built) { SetBit(PlayerBuiltBit, built); }
    bool IsIsland() const { return (m_value & IslandBit) != 0; }
    void SetIsland(bool island) { SetBit(IslandBit, island); }
    bool HasRoomMark() const { return (m_value & RoomMarkBit) != 0; }
    void SetRoomMark(bool mark) { SetBit(RoomMarkBit, mark); }

    bool IsSolid() const;
    bool IsPlatform() const { return IsPlatformBlockType(GetForegroundType()); }
    bool IsSupport() const { return IsSupportBlockType(GetForegroundType()); }
    // Foreground 5..11: the cells a placeable object occupies.
    bool IsPlaceableCell() const;
    // Foreground 5..12: placeable cells and the first reserved cell, which the grid's mass,
    // shading and hit-point rules treat alike.
    bool IsPlaceableOrReservedCell() const;
    // False for the two empty foreground types (1 and 7); the destroyed bit is not tested.
    bool HasForeground() const
    {
        uint8_t foreground = GetForegroundType();
        return foreground != 1 && foreground != 7;
    }
    bool HasMineableForeground() const;
    bool HasBackground() const;
    bool IsOccupied() const;
    bool IsRuin() const;
    bool IsConstructed() const;
    bool IsEmptyIslandCell() const;
    bool IsValidSpawnCell() const;
    // Foreground 1 over background 1, whatever the other bits.
    bool IsEmptyEmpty() const { return (m_value & (ForegroundMask | BackgroundMask)) == EmptyValue; }
    // A block someone built: a constructed foreground type, or (without one) a background
    // that is not one of the natural backgrounds {1, 2, 13, 14, 15, 25, 26, 27}.
    bool IsConstructedCell() const;
    // Whether the cell shows a broken block (a crater).
    bool IsCraterHole() const;
    // The byte of the grid's raster physics shape for this cell (a RasterCellFlags value
    // or 0).
    uint8_t GetRasterCellFlags() const;

    // Takes the attack off the hit points of the cell's type hit first (the foreground when
    // it has one, else the background), after its armour; the amount is capped at 32767 and
    // rounded up. True when the hit points ran out. A block the world's first player mined
    // (world may be null) is counted in the statistics. A cell whose type has no shared
    // information is left as it is (false).
    static bool ApplyDamage(BlockInstance& cell, const DamageDesc& damage, const HitInfo& hit,
                            const GameWorld* world);

private:
    void SetBit(uint32_t bit, bool on) { m_value = on ? (m_value | bit) : (m_value & ~bit); }

    uint32_t m_value = EmptyValue;
};
