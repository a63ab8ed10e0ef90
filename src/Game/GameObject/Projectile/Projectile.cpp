#include "Game/GameObject/Projectile/Projectile.h"

#include "Core/Memory/MemoryManager.h"
#include "Lua/ScriptTableAccessor.h"

Projectile::Projectile(ScriptTableAccessor& table) : VisiblePhysicalObject(table)
{
    ScriptTableAccessor damage;
    if (table.GetTable("damage", damage))
        m_damage.Load(damage);
}

GameObject* Projectile::Clone() const
{
    return ENGINE_NEW Projectile(*this);
}
