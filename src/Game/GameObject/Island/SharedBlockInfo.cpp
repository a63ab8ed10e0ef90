/*
 * Builds the record that all blocks of one type share and stamps out fresh cells from it. The
 * constructor names the record after its type, and that name is the key under which Load finds its
 * script entry. Hit points and variation counts pass through clamping setters, so
 * MakeBlockInstance can later write them into a cell without checks of its own.
 */
#include "Game/GameObject/Island/SharedBlockInfo.h"

#include "Core/Assert.h"
#include "Core/Math/Random.h"
#include "Lua/ScriptTableAccessor.h"
#include "Render/Material/GraphicsMaterial.h"
#include "Render/Material/MaterialManager.h"

SharedBlockInfo::SharedBlockInfo(uint8_t type, bool isBackground)
    : m_name(isBackground ? BackgroundBlockTypeToString(type) : BlockTypeToString(type)), m_type(type),
      m_isBackground(isBackground)
{
}

SharedBlockInfo::SharedBlockInfo(uint8_t type, bool isBackground, ScriptTableAccessor& table)
    : SharedBlockInfo(type, isBackground)
{
    // The special cells and the empty background are never read: no mass, no hit points.
    const bool special = isBackground ? type == BackgroundEmptyType : type <= 15;
    if (!special)
        Load(table);
}

SharedBlockInfo::~SharedBlockInfo()
{
    // The record owns its material, which is a clone made in Load, so deleting it leaves other
    // records' materials alone.
    delete m_material;
    m_material = nullptr;
}

void SharedBlockInfo::Load(ScriptTableAccessor& table)
{
    // Type names are ASCII; the key is at most 260 characters.
    std::string key;
    for (size_t i = 0; i < m_name.size() && i < 260; ++i)
        key.push_back(static_cast<char>(m_name[i]));
    ScriptTableAccessor entry;
    // A missing entry is logged and leaves every field at its default, so the record stays usable.
    if (key.empty() || !table.GetTable(key.c_str(), entry))
    {
        LogError(L"Error getting shared block info for: %s", m_name);
        return;
    }
    m_mass = entry.GetFloat("mass", 0.0f, true);
    m_buoyancy = entry.GetFloat("buoyancy", 0.0f, true);
    SetHitPoints(entry.GetInt("hitPoints", 0, true));
    m_chanceToCrumble = entry.GetFloat("chanceToCrumble", 0.0f, true);
    m_crumbleObject = entry.GetWString("crumbleObject", L"", true);
    const std::wstring materialName = entry.GetWString("materialName", L"", true);
    m_itemToDrop = entry.GetWString("itemToDrop", L"", true);
    SetNumVariations(entry.GetInt("numVariations", 0, true));
    ScriptTableAccessor armour;
    if (entry.GetTable("armourDesc", armour))
        m_armour.Load(armour);
    ScriptTableAccessor effects;
    if (entry.GetTable("damageGameEffects", effects))
        m_damageGameEffects.Load(effects);

    // Without a material manager (a world run without drawing) blocks have no material.
    if (MaterialManager::Find())
    {
        m_material = MaterialManager::CloneMaterial(materialName);
        ASSERT(m_material != nullptr, L"Couldn't create block material: %s", materialName);
    }
}

int SharedBlockInfo::LastTypeOfRange() const
{
    // Foreground types 16 to 18 have no record, so anything past 15 can be treated as part of the
    // range ending at 62.
    if (m_isBackground)
        return 28;
    if (m_type <= 15)
        return 15;
    if (m_type <= 62)
        return 62;
    return 89;
}

void SharedBlockInfo::SetHitPoints(int value)
{
    if (value > BlockInstance::MaxHitPoints)
    {
        LogError(L"Hit points of %s clamped from %d to %d", m_name, value, BlockInstance::MaxHitPoints);
        value = BlockInstance::MaxHitPoints;
    }
    // Negative values become 0 without a log line. After both clamps the value fits the 16-bit
    // field.
    if (value < 0)
        value = 0;
    m_hitPoints = static_cast<int16_t>(value);
}

void SharedBlockInfo::SetNumVariations(int32_t count)
{
    // Type 60 gives 62 - 60 + 1 = 3, for types 60, 61 and 62, so a count of 5 becomes 3. Counts of
    // 0 or less are stored as they are.
    const int32_t limit = LastTypeOfRange() - static_cast<int32_t>(m_type) + 1;
    if (count > limit)
    {
        LogError(L"Variations of %s clamped from %d to %d", m_name, count, limit);
        count = limit;
    }
    m_numVariations = count;
}

uint8_t SharedBlockInfo::GetTypeVariation() const
{
    // This also keeps a count of 0 from reaching the modulo below.
    if (m_numVariations < 2)
        return m_type;
    // Type 19 with 4 variations and a draw of 10 gives 19 + 10 % 4 = 21.
    return static_cast<uint8_t>(m_type + RandomNext() % m_numVariations);
}

BlockInstance SharedBlockInfo::MakeBlockInstance(bool randomVariation) const
{
    BlockInstance cell;
    const uint8_t type = randomVariation ? GetTypeVariation() : m_type;
    if (m_isBackground)
        cell.SetBackgroundType(type);
    else
        cell.SetForegroundType(type);
    cell.SetHitPoints(m_hitPoints);
    // Type 62 leaves the bit clear and type 65 sets it. A variation cannot change the outcome,
    // since it stays inside its type's range.
    cell.SetIsland(cell.GetForegroundType() >= 64);
    return cell;
}
