/*
 * Builds, changes and judges single block cells packed into one 32-bit word. Types pass a storable
 * check on their way into the word, and fresh hit points come from the record of the type hit
 * first, so both types have to be set before the hit points. Records come from one installed
 * lookup shared by all cells, whose answers are remembered until it is replaced or removed. The
 * predicates answer from the types and flag bits, and ApplyDamage takes a hit off the stored
 * points and reports when they run out.
 */
#include "Game/GameObject/Island/BlockInstance.h"

#include "Box2D/b2RasterShape.h"
#include "Core/Assert.h"
#include "Game/DamageModelling/DamageDesc.h"
#include "Game/Events/GameplayEventChannel.h"
#include "Game/GameObject/Island/SharedBlockInfo.h"
#include "Game/World/GameWorld.h"
#include "Game/World/WorldPlayer.h"
#include "Lua/ScriptTableAccessor.h"

#include <cmath>

namespace
{
BlockInstance::InfoLookup s_lookup = nullptr;
void* s_lookupContext = nullptr;

// FindInfo's memory of the lookup's answers, per background flag and type.
struct InfoMemo
{
    const SharedBlockInfo* info;
    bool known;
};
// Static storage starts zeroed, so known is false for every type before the first lookup is
// installed.
InfoMemo s_memo[2][128];

void ForgetInfo()
{
    for (auto& row : s_memo)
        for (InfoMemo& memo : row)
            memo = InfoMemo{nullptr, false};
}

uint8_t CheckedForeground(uint8_t type)
{
    if (IsStorableBlockType(type))
        return type;
    LogError(L"Refused foreground block type without shared block information: %d", static_cast<int>(type));
    return ForegroundEmptyType;
}

uint8_t CheckedBackground(uint8_t type)
{
    if (IsStorableBackgroundBlockType(type))
        return type;
    LogError(L"Refused background block type without shared block information: %d", static_cast<int>(type));
    return BackgroundEmptyType;
}
} // namespace

void BlockInstance::SetInfoLookup(InfoLookup lookup, void* context)
{
    s_lookup = lookup;
    s_lookupContext = lookup ? context : nullptr;
    // The memo holds record pointers and null answers from the previous lookup, which must not
    // outlive it.
    ForgetInfo();
}

void BlockInstance::ClearInfoLookup(void* context)
{
    // An owner that clears late, after another has installed its own lookup, leaves the newer one
    // in place.
    if (s_lookupContext == context)
    {
        s_lookup = nullptr;
        s_lookupContext = nullptr;
        ForgetInfo();
    }
}

const SharedBlockInfo* BlockInstance::FindInfo(uint8_t type, bool background)
{
    // The memo has 128 entries per flag, matching the 7-bit foreground type; a larger value would
    // index past the row.
    if (type > 127)
        return nullptr;
    InfoMemo& memo = s_memo[background ? 1 : 0][type];
    if (!memo.known)
    {
        memo.info = s_lookup ? s_lookup(s_lookupContext, type, background) : nullptr;
        // A null answer is remembered as well, so a type asked for before a lookup is installed
        // stays unknown until SetInfoLookup forgets it.
        memo.known = true;
    }
    return memo.info;
}

const SharedBlockInfo* BlockInstance::LookUpInfo(uint8_t type, bool background)
{
    const SharedBlockInfo* info = FindInfo(type, background);
    if (!info)
        LogError(L"Couldn't get shared info for block type:  %d, background: %d", static_cast<int>(type),
                 background ? 1 : 0);
    return info;
}

BlockInstance::BlockInstance(uint8_t background, uint8_t foreground)
{
    ASSERT(IsStorableBackgroundBlockType(background),
           L"Initialized a blockInstance with an invalid background block value.");
    m_value = EmptyValue;
    SetForegroundType(foreground);
    SetBackgroundType(background);
    SetHitPointsFromInfo();
}

BlockInstance BlockInstance::LoadFromTable(ScriptTableAccessor& table, const char* name, BlockInstance fallback)
{
    ScriptTableAccessor cell;
    if (!table.GetTable(name, cell))
        return fallback;
    BlockInstance result;
    result.SetForegroundType(StringToBlockType(cell.GetString("foregroundBlockType", "", false).c_str()));
    result.SetBackgroundType(StringToBackgroundBlockType(cell.GetString("backgroundBlockType", "", false).c_str()));
    result.SetHitPointsFromInfo();
    return result;
}

BlockInstance BlockInstance::FromStored(uint32_t value)
{
    BlockInstance result(value);
    const uint8_t foreground = result.GetForegroundType();
    const uint8_t background = result.GetBackgroundType();
    // The setter is given the type just read because it does the refusing: it logs the type and
    // stores the empty one.
    if (!IsStorableBlockType(foreground))
        result.SetForegroundType(foreground);
    if (!IsStorableBackgroundBlockType(background))
        result.SetBackgroundType(background);
    return result;
}

void BlockInstance::SetForegroundType(uint8_t type)
{
    m_value = (m_value & ~ForegroundMask) | CheckedForeground(type);
}

void BlockInstance::SetBackgroundType(uint8_t type)
{
    m_value = (m_value & ~BackgroundMask) | (static_cast<uint32_t>(CheckedBackground(type)) << BackgroundShift);
}

void BlockInstance::SetHitPoints(int16_t value)
{
    ASSERT(value <= MaxHitPoints, L"Hit points value is too large for a block: %d", static_cast<int>(value));
    // The mask keeps an oversized value from spilling into the destroyed bit at 23: 1030 is stored
    // as 6.
    const uint32_t stored = value < 0 ? 0u : (static_cast<uint32_t>(value) & 0x3FFu);
    m_value = (m_value & ~HitPointsMask) | (stored << HitPointsShift);
}

void BlockInstance::SetHitPointsFromInfo()
{
    // Foreground 7 counts as no foreground, so such a cell takes its background's points. When the
    // background is empty too, the method returns before LookUpInfo could log a missing record.
    const SharedBlockInfo* info = nullptr;
    if (HasForeground())
        info = LookUpInfo(GetForegroundType(), false);
    else if (GetBackgroundType() != BackgroundEmptyType)
        info = LookUpInfo(GetBackgroundType(), true);
    else
        return;
    if (info)
        SetHitPoints(info->GetHitPoints());
}

bool BlockInstance::IsSolid() const
{
    return IsSolidBlockType(GetForegroundType()) && !IsForegroundDestroyed();
}

bool BlockInstance::IsPlaceableCell() const
{
    const uint8_t foreground = GetForegroundType();
    return foreground >= 5 && foreground <= 11;
}

bool BlockInstance::IsPlaceableOrReservedCell() const
{
    const uint8_t foreground = GetForegroundType();
    return foreground >= 5 && foreground <= 12;
}

bool BlockInstance::HasMineableForeground() const
{
    const uint8_t foreground = GetForegroundType();
    return HasForeground() && !IsForegroundDestroyed() && !(foreground >= 5 && foreground <= 15);
}

bool BlockInstance::HasBackground() const
{
    const uint8_t background = GetBackgroundType();
    return !IsBackgroundDestroyed() && !(background >= 1 && background <= 3);
}

bool BlockInstance::IsOccupied() const
{
    const uint8_t foreground = GetForegroundType();
    // Foreground 7 occupies the cell here, although HasForeground treats it as empty; 1 and 12..15
    // leave the answer to the background.
    const bool foregroundOccupies =
        foreground != 1 && !(foreground >= 12 && foreground <= 15) && !IsForegroundDestroyed();
    return foregroundOccupies || HasBackground();
}

bool BlockInstance::IsRuin() const
{
    const uint8_t background = GetBackgroundType();
    return IsRuinBlockType(GetForegroundType()) || (background >= 13 && background <= 15);
}

bool BlockInstance::IsConstructed() const
{
    // Foreground 1 passes the test below 64, so an open cell with only a background, say 20,
    // counts as constructed unless IsRuin claims it.
    return !IsEmptyEmpty() && GetForegroundType() < 64 && !IsRuin();
}

bool BlockInstance::IsEmptyIslandCell() const
{
    // With foreground 1 and no ruin, IsConstructed is false only over background 1, so another
    // background type rules the cell out.
    return GetForegroundType() == 1 && IsIsland() && !IsRuin() && !IsConstructed();
}

bool BlockInstance::IsValidSpawnCell() const
{
    const uint8_t foreground = GetForegroundType();
    const uint8_t background = GetBackgroundType();
    if (IsRuinBlockType(foreground) || (background >= 13 && background <= 15))
        return false;
    // Foreground 64 and up qualifies whatever its destroyed bit says; the empty cell qualifies
    // only off the island.
    return (foreground == 1 && background == 1 && !IsIsland()) || foreground >= 64;
}

namespace
{
// The raster flags of an intact foreground, by type; 0 where the background decides.
uint8_t IntactRasterFlags(uint8_t foreground)
{
    // The order decides for a type that meets several tests: the first match wins.
    if (foreground == SeeThroughSolidPlaceableType)
        return RasterCellSeeThroughSolid;
    if (IsSolidBlockType(foreground) || foreground == IronSpikesType)
        return RasterCellSolid;
    if (IsPlatformBlockType(foreground))
        return RasterCellPlatform;
    if (foreground == FurnitureLayerPlaceableType || foreground == LadderPlaceableType)
        return RasterCellFurnitureOrLadder;
    if (IsSupportBlockType(foreground))
        return RasterCellBackground;
    return 0;
}
} // namespace

uint8_t BlockInstance::GetRasterCellFlags() const
{
    // Asked for every cell written: the answer per type is worked out once.
    static const struct Table
    {
        uint8_t flags[256];
        Table()
        {
            for (int type = 0; type < 256; ++type)
                flags[type] = IntactRasterFlags(static_cast<uint8_t>(type));
        }
    } table;
    if (!IsForegroundDestroyed())
    {
        if (const uint8_t flags = table.flags[GetForegroundType()])
            return flags;
    }
    return HasBackground() ? RasterCellBackground : 0;
}

namespace
{
bool IsNaturalBackground(uint8_t background)
{
    switch (background)
    {
    case 1:
    case 2:
    case 13:
    case 14:
    case 15:
    case 25:
    case 26:
    case 27:
        return true;
    default:
        return false;
    }
}
} // namespace

bool BlockInstance::IsConstructedCell() const
{
    // The destroyed bits are not read, so a broken constructed block still counts.
    if (IsConstructedBlockType(GetForegroundType()))
        return true;
    return !IsNaturalBackground(GetBackgroundType());
}

bool BlockInstance::IsCraterHole() const
{
    const uint8_t foreground = GetForegroundType();
    const uint8_t background = GetBackgroundType();
    // This is IsConstructedCell negated: without a constructed foreground or background the cell
    // cannot be a crater.
    if (!IsConstructedBlockType(foreground) && IsNaturalBackground(background))
        return false;
    // Foregrounds that pass this test must be broken and have nothing intact behind them: a
    // destroyed constructed foreground over an intact background 5 is no hole, over the empty
    // background it is. Foregrounds 1, 7, 10 and 12..15 leave the decision to the background.
    if (HasForeground() && foreground != 10 && !(foreground >= 12 && foreground <= 15))
    {
        if (!IsForegroundDestroyed())
            return false;
        return background == BackgroundEmptyType || IsBackgroundDestroyed();
    }
    return background != BackgroundEmptyType && IsBackgroundDestroyed();
}

bool BlockInstance::ApplyDamage(BlockInstance& cell, const DamageDesc& damage, const HitInfo& hit,
                                const GameWorld* world)
{
    // Picks the record by the same rule as SetHitPointsFromInfo, so the armour belongs to the type
    // that gave a fresh cell its points.
    const bool foreground = cell.HasForeground();
    const SharedBlockInfo* info =
        LookUpInfo(foreground ? cell.GetForegroundType() : cell.GetBackgroundType(), !foreground);
    if (!info)
        return false;
    const int32_t kind = cell.HasMineableForeground() ? AttackTarget_Placeable : AttackTarget_Block;
    float amount = CalculateDamage(damage, info->GetArmour(), kind);
    // The negated test also catches NaN, which fails both comparisons and becomes 0.
    if (!(amount < MaxDamage))
        amount = amount >= MaxDamage ? MaxDamage : 0.0f;
    // Worked in 16 bits, as the hit points are stored; a negative amount (a heal from an
    // armour with a negative reduction) never raises them past what they were.
    const int32_t taken = amount > 0.0f ? static_cast<int32_t>(std::ceil(amount)) : 0;
    // The lowest result is 0 - 32767, which still fits 16 bits. With 40 points and an amount of
    // 12.3, 13 are taken and 27 remain.
    const int16_t remaining = static_cast<int16_t>(cell.GetHitPoints() - taken);
    cell.SetHitPoints(remaining);
    if (remaining > 0)
        return false;

    // Reached only when the points have run out; the destroyed bits stay as they were, and the
    // caller learns of it from the result.
    if (world && hit.attackerId != InvalidGameObjectId && !world->GetPlayers().empty())
    {
        const GameObject* player = world->GetPlayers().front()->GetPlayerObject();
        if (world->FindObjectById(hit.attackerId) == player)
        {
            GameplayEvent mined(GameplayEventType::BlockMined, nullptr, info->GetName().c_str());
            mined.other = player;
            mined.world = world;
            GameplayEventChannel::RaiseInGame(mined);
        }
    }
    return true;
}
