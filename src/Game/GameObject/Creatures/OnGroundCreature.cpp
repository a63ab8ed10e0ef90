#include "Game/GameObject/Creatures/OnGroundCreature.h"

#include "Box2D/PhysicsController.h"
#include "Core/Assert.h"
#include "Core/Math/Matrix44.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/AI/CreatureBehaviourClasses.h"
#include "Game/AI/Creatures/OnGroundCreatureAI.h"
#include "Game/GameObject/Creatures/Weapons/CreatureWeapon.h"
#include "Game/World/GameWorld.h"
#include "Lua/ScriptTableAccessor.h"
#include "Render/SpriteCollection.h"

OnGroundCreature::OnGroundCreature(ScriptTableAccessor& table) : Creature(table)
{
    ScriptTableAccessor sprites;
    if (table.GetTable("sprites", sprites))
    {
        m_sprites = ENGINE_NEW SpriteCollection(sprites);
        if (m_sprites)
            m_bodySprite = m_sprites->FindSprite(L"Default");
    }
    ScriptTableAccessor weapons;
    if (table.GetTable("Weapons", weapons))
    {
        weapons.ForEachTableEntry(
            [this](ScriptTableAccessor& entryTable) {
                WeaponEntry entry;
                ScriptTableAccessor weapon;
                if (entryTable.GetTable("weapon", weapon))
                    entry.weapon = CreatureBehaviourClasses::CreateWeapon(weapon);
                if (!entry.weapon)
                    LogError(L"Error creating creature weapon.");
                entry.fireOffset = entryTable.GetVector3("weaponFireOffset", Vector3(), false);
                entry.onGroundAnimationIndex = entryTable.GetInt("onGroundAnimationIndex", 7, false);
                entry.inAirAnimationIndex = entryTable.GetInt("inAirAnimationIndex", 6, false);
                m_weapons.push_back(entry);
            },
            []() {});
    }
    ScriptTableAccessor ai;
    if (table.GetTable("AI", ai))
        m_ai = CreatureBehaviourClasses::CreateOnGroundCreatureAI(ai);
    else
        LogError(L"OnGroundCreature AI not defined.");
    if (m_ai)
        m_ai->SetOwner(this);
}

OnGroundCreature::OnGroundCreature(const OnGroundCreature& other)
    : Creature(other), m_aimDirection(other.m_aimDirection), m_currentWeaponIndex(other.m_currentWeaponIndex)
{
    if (other.m_sprites)
    {
        m_sprites = ENGINE_NEW SpriteCollection(*other.m_sprites);
        if (m_sprites)
            m_bodySprite = m_sprites->FindSprite(L"Default");
    }
    if (other.m_ai)
    {
        m_ai = other.m_ai->Clone();
        if (m_ai)
            m_ai->SetOwner(this);
    }
    for (const WeaponEntry& source : other.m_weapons)
    {
        WeaponEntry entry = source;
        entry.weapon = source.weapon ? source.weapon->Clone() : nullptr;
        m_weapons.push_back(entry);
    }
}

OnGroundCreature::~OnGroundCreature()
{
    delete m_sprites;
    delete m_ai;
    for (WeaponEntry& entry : m_weapons)
        delete entry.weapon;
}

GameObject* OnGroundCreature::Clone() const
{
    return ENGINE_NEW OnGroundCreature(*this);
}

void OnGroundCreature::Initialize(GameObjectId id, GameWorld* world, const Vector3* position, float rotation)
{
    Creature::Initialize(id, world, position, rotation);
    if (PhysicsController* controller = GetController())
        controller->SetAllowRotation(false);
    if (m_sprites)
        m_sprites->transform = GetTransform();
}

void OnGroundCreature::AddToRenderQueue(const Frustum& frustum, RenderQueue* queue)
{
    Creature::AddToRenderQueue(frustum, queue);
    if (m_sprites)
        m_sprites->AddToRenderQueue(frustum, queue);
    if (m_ai)
        m_ai->Render(frustum, queue);
    for (WeaponEntry& entry : m_weapons)
        if (entry.weapon)
            entry.weapon->Render(frustum, queue);
}

void OnGroundCreature::Update(float dt)
{
    Creature::Update(dt);
    GameWorld* world = GetWorld();
    if (!GetController() || (world && world->IsPaused()))
        return;
    if (!IsDead())
    {
        for (WeaponEntry& entry : m_weapons)
            if (entry.weapon)
                entry.weapon->Update(dt);
        if (m_ai)
            m_ai->Update(dt);
    }
    if (m_sprites)
    {
        m_sprites->transform = GetTransform();
        m_sprites->SetColor(GetDamageFlasher().GetCurrentTint());
        m_sprites->Update(dt);
    }
}

void OnGroundCreature::OnProjectileHit(GameObject* projectile, const Vector3& a, const Vector3& b, const Vector3& c,
                                       bool* continueDefault, bool* result)
{
    if (m_ai)
        m_ai->OnProjectileHit(projectile, a, b, c, continueDefault, result);
}

bool OnGroundCreature::IsAggressive() const
{
    return m_ai && m_ai->IsAggressive();
}

void OnGroundCreature::GetWeaponFirePosition(Vector3& out, int32_t index) const
{
    if (index < 0 || static_cast<size_t>(index) >= m_weapons.size())
    {
        out = Vector3();
        return;
    }
    out = Matrix44::TransformPoint(GetTransform(), m_weapons[static_cast<size_t>(index)].fireOffset);
}

void OnGroundCreature::FireWeapon(int32_t index)
{
    if (index < 0 || static_cast<size_t>(index) >= m_weapons.size())
        return;
    m_currentWeaponIndex = index;
    WeaponEntry& entry = m_weapons[static_cast<size_t>(index)];
    if (!entry.weapon)
        return;
    Vector3 position;
    GetWeaponFirePosition(position, index);
    entry.weapon->Fire(this, position, m_aimDirection);
}

bool OnGroundCreature::IsAnyWeaponActive() const
{
    for (const WeaponEntry& entry : m_weapons)
        if (entry.weapon && entry.weapon->IsActive())
            return true;
    return false;
}
