/*
 * Builds a list of weapons from a table and passes calls on to them in list order. Nested lists
 * are read by recursion through the weapon factory, and a counter shared by all compound weapons
 * ends it. The list owns its weapons and holds no null, which lets the forwarding methods call
 * them unchecked.
 */
#include "Game/GameObject/Creatures/Weapons/CompoundCreatureWeapon.h"

#include "Core/Assert.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/AI/CreatureBehaviourClasses.h"
#include "Lua/ScriptTableAccessor.h"

namespace
{
// How many compound weapons are being read, one inside the other (one game thread).
int32_t g_nesting = 0;
} // namespace

CompoundCreatureWeapon::CompoundCreatureWeapon(ScriptTableAccessor& table)
{
    // Counts this weapon while its list is read. The outermost reads its entries at 1 and the
    // eighth level at 8, where compound entries are skipped but other weapons still load. The
    // decrement at the end must be reached, or later weapons would start too deep.
    ++g_nesting;
    ScriptTableAccessor list;
    if (table.GetTable("weapons", list))
    {
        // One flag for each list, so several skipped entries in it give a single report.
        bool reported = false;
        list.ForEachTableEntry(
            [this, &table, &reported](ScriptTableAccessor& entry) {
                // A compound weapon inside one MaxNesting levels deep is left out.
                if (g_nesting >= MaxNesting &&
                    entry.GetString("objectType", std::string(), false) == "CompoundCreatureWeapon")
                {
                    if (!reported)
                        LogError(L"%S: \"weapons\" nests compound creature weapons deeper than %d levels; the "
                                 L"deeper ones are left out",
                                 CreatureBehaviourClasses::SourceNameOf(table), MaxNesting);
                    reported = true;
                    return;
                }
                CreatureWeapon* weapon = CreatureBehaviourClasses::CreateWeapon(entry);
                if (weapon)
                    m_weapons.push_back(weapon);
            },
            []() {});
    }
    --g_nesting;
}

CompoundCreatureWeapon::CompoundCreatureWeapon(const CompoundCreatureWeapon& other) : CreatureWeapon(other)
{
    for (CreatureWeapon* weapon : other.m_weapons)
    {
        // A deep copy, since both weapons delete their lists; a null clone is dropped to keep the
        // list free of nulls.
        CreatureWeapon* copy = weapon ? weapon->Clone() : nullptr;
        if (copy)
            m_weapons.push_back(copy);
    }
}

CompoundCreatureWeapon::~CompoundCreatureWeapon()
{
    for (CreatureWeapon* weapon : m_weapons)
        delete weapon;
}

CreatureWeapon* CompoundCreatureWeapon::Clone() const
{
    return ENGINE_NEW CompoundCreatureWeapon(*this);
}

void CompoundCreatureWeapon::Render(const Frustum& frustum, RenderQueue* queue)
{
    for (CreatureWeapon* weapon : m_weapons)
        weapon->Render(frustum, queue);
}

void CompoundCreatureWeapon::Update(float dt)
{
    for (CreatureWeapon* weapon : m_weapons)
        weapon->Update(dt);
}

void CompoundCreatureWeapon::Fire(Creature* owner, const Vector3& position, const Vector3& target)
{
    for (CreatureWeapon* weapon : m_weapons)
        weapon->Fire(owner, position, target);
}

bool CompoundCreatureWeapon::IsActive() const
{
    for (const CreatureWeapon* weapon : m_weapons)
        if (weapon->IsActive())
            return true;
    return false;
}
