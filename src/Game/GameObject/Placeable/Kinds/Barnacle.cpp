/*
 * Runs the barnacle's attack as a small state machine that Update steps: m_attackingTentacle at
 * NoTentacle means idle, and any other value is the tentacle now attacking. While idle, UpdateIdle
 * counts the cooldown down and then scans with ScanTentacle; a hit picks the tentacle and starts
 * its animation. From the next update on, UpdateAttack follows that animation, scans again at the
 * attack frame and hands a creature to StrikeCreature. Tentacle numbers passed between the methods
 * run from 1, while the arrays run from 0.
 */
#include "Game/GameObject/Placeable/Kinds/Barnacle.h"

#include "Box2D/Box2DManager.h"
#include "Core/Assert.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/GameObject/ClosestObjectRayCastCallback.h"
#include "Game/GameObject/Creatures/Creature.h"
#include "Game/GameObject/PhysicalObject.h"
#include "Lua/ScriptTableAccessor.h"
#include "Render/MaterialAnimController.h"
#include "Render/MaterialAnimation.h"
#include "Render/Sprite.h"
#include "Render/SpriteCollection.h"

#include <algorithm>

namespace
{
const char* const TentacleNames[Barnacle::TentacleCount] = {"Left", "Top", "Right"};

Vector3 Flat(const Vector2& v)
{
    return Vector3(v.x, v.y, 0.0f);
}
} // namespace

Barnacle::Barnacle(ScriptTableAccessor& table) : PlaceableObject(table)
{
    // Set ahead of the table, so the damage is still of the impact type when "tentacleDamageDesc"
    // is missing.
    m_tentacleDamageDesc.attackType = AttackType_Impact;
    ScriptTableAccessor tentacles;
    if (table.GetTable("tentacles", tentacles))
    {
        for (int32_t i = 0; i < TentacleCount; ++i)
        {
            ScriptTableAccessor entry;
            if (!tentacles.GetTable(TentacleNames[i], entry))
            {
                // One missing table costs only its own tentacle: present stays false and the loop
                // goes on to the next name.
                LogError(L"Could not load tentacle information for %S tentacle of barnacle.", TentacleNames[i]);
                continue;
            }
            Tentacle& tentacle = m_tentacles[i];
            tentacle.animationId = entry.GetInt("animationId", 0, true);
            tentacle.attackFrame = entry.GetInt("attackFrame", 0, true);
            tentacle.attackRange = entry.GetFloat("attackRange", 0.0f, true);
            tentacle.localPosition = Flat(entry.GetVector2("localPosition", Vector2(0.0f, 0.0f), true));
            tentacle.direction = Flat(entry.GetVector2("direction", Vector2(0.0f, 0.0f), true));
            tentacle.present = true;
        }
    }
    else
    {
        LogError(L"Could not load tentacles table from barnacle config file.");
    }
    ScriptTableAccessor damage;
    if (table.GetTable("tentacleDamageDesc", damage))
        m_tentacleDamageDesc.Load(damage);
    else
        LogError(L"Could not load tentacles damage description from barnacle config file.");
    m_attackCooldown = table.GetFloat("attackCooldown", 0.0f, true);
}

// The copy goes on with an attack under way; because m_hasStruck comes along, a copy made after
// the attack frame does not strike a second time.
Barnacle::Barnacle(const Barnacle& other)
    : PlaceableObject(other), m_attackCooldown(other.m_attackCooldown), m_cooldownTimer(other.m_cooldownTimer),
      m_attackingTentacle(other.m_attackingTentacle), m_tentacleDamageDesc(other.m_tentacleDamageDesc),
      m_isPlaced(other.m_isPlaced), m_hasStruck(other.m_hasStruck)
{
    std::copy(other.m_tentacles, other.m_tentacles + TentacleCount, m_tentacles);
}

GameObject* Barnacle::Clone() const
{
    return ENGINE_NEW Barnacle(*this);
}

const char* Barnacle::GetTentacleName(int32_t index)
{
    // Number 2 reads entry 1, "Top"; 0 and 4 give null.
    return index >= 1 && index <= TentacleCount ? TentacleNames[index - 1] : nullptr;
}

void Barnacle::PlaceOnGrid(const IntVector2& coords, const Vector2& normal, BlockGridObject* grid, float depth,
                           bool allowResize)
{
    PlaceableObject::PlaceOnGrid(coords, normal, grid, depth, allowResize);
    m_isPlaced = true;
}

bool Barnacle::RestoreOnGrid(BlockGridObject* grid)
{
    const bool restored = PlaceableObject::RestoreOnGrid(grid);
    // A failed restore leaves the flag as it was, so a barnacle that never got a place stays idle
    // in Update.
    if (restored)
        m_isPlaced = true;
    return restored;
}

void Barnacle::Update(float dt)
{
    PlaceableObject::Update(dt);
    // In a paused world the cooldown and the strike both stand still.
    if (!m_isPlaced || IsInPausedWorld())
        return;
    if (m_attackingTentacle == NoTentacle)
        UpdateIdle(dt);
    else
        UpdateAttack();
}

MaterialAnimController* Barnacle::GetAnimationController() const
{
    SpriteCollection* sprites = GetCurrentSprites();
    if (!sprites)
        return nullptr;
    // Reports an empty set.
    Sprite* sprite = sprites->GetSprite(0);
    return sprite ? sprite->GetAnimationController() : nullptr;
}

Vector3 Barnacle::GetRayStart(int32_t index) const
{
    return GetPosition() + GetTentacle(index).localPosition;
}

Vector3 Barnacle::GetRayEnd(int32_t index) const
{
    const Tentacle& tentacle = GetTentacle(index);
    // The direction is not normalised, so the reach is its length times attackRange. At position
    // (10, 5) with local position (0, 1), direction (0, 1) and range 3, the ray runs from (10, 6)
    // to (10, 9).
    return GetRayStart(index) + tentacle.direction * tentacle.attackRange;
}

GameObject* Barnacle::ScanTentacle(int32_t index)
{
    // The range check has to come before GetTentacle, which turns a bad number into the first
    // entry: without it a scan for NoTentacle would cast the left ray.
    if (index < 1 || index > TentacleCount || !m_tentacles[index - 1].present)
        return nullptr;
    Box2DManager* physics = Box2DManager::Find();
    if (!physics)
        return nullptr;
    const Vector3 start = GetRayStart(index);
    const Vector3 end = GetRayEnd(index);
    // No owner and no category mask: only sensors are passed over.
    ClosestObjectRayCastCallback callback;
    physics->RayCast(Vector2(start.x, start.y), Vector2(end.x, end.y), &callback, RayMask, false);
    return callback.hitFixture ? PhysicalObject::GetObjectOfFixture(callback.hitFixture) : nullptr;
}

void Barnacle::UpdateIdle(float dt)
{
    // With a cooldown of 2 and steps of 0.5 the timer reads 1.5, 1, 0.5 and 0, so the fourth
    // update scans. It starts at 0, so a new barnacle scans on its first update, and it keeps
    // falling below 0 until an attack ends.
    m_cooldownTimer -= dt;
    if (m_cooldownTimer > 0.0f)
        return;
    // Every ray is cast every frame; the first in order that hits attacks.
    GameObject* hits[TentacleCount];
    for (int32_t i = 0; i < TentacleCount; ++i)
        hits[i] = ScanTentacle(i + 1);
    for (int32_t i = 0; i < TentacleCount; ++i)
    {
        if (!hits[i])
            continue;
        if (MaterialAnimController* animation = GetAnimationController())
            animation->SetAnimation(m_tentacles[i].animationId, true);
        // If the top and right rays both hit, i is 1 here and tentacle 2 attacks; the right one
        // has to wait for a later scan.
        m_attackingTentacle = i + 1;
        return;
    }
}

void Barnacle::UpdateAttack()
{
    MaterialAnimController* animation = GetAnimationController();
    MaterialAnimation* current = animation ? animation->GetCurrentAnimation() : nullptr;
    // Without an animation the frame is -1, which is below any attack frame from 0 up: nothing is
    // struck, and the attack ends further down in this same call.
    const int32_t frame = current ? current->currentFrame : -1;
    const Tentacle& tentacle = GetTentacle(m_attackingTentacle);
    if (!m_hasStruck && frame >= tentacle.attackFrame)
    {
        // Set before the scan, so a miss uses up the attack too. The target is whatever the ray
        // meets now, not what set the attack off; terrain or an empty ray makes the cast null.
        m_hasStruck = true;
        if (Creature* creature = dynamic_cast<Creature*>(ScanTentacle(m_attackingTentacle)))
            StrikeCreature(creature);
    }
    if (!current || !current->playing)
    {
        // The rest is counted from the end of the animation, not from the strike. The attacking
        // tentacle may be cleared only here, after the strike, because StrikeCreature reads it.
        m_cooldownTimer = m_attackCooldown;
        m_struckCreatureIds.clear();
        m_attackingTentacle = NoTentacle;
        m_hasStruck = false;
    }
}

void Barnacle::StrikeCreature(Creature* creature)
{
    if (!creature)
        return;
    const GameObjectId id = creature->GetId();
    // The list holds the creatures of the current attack and is emptied when it ends, so a
    // repeated call cannot hurt the same creature twice.
    if (std::find(m_struckCreatureIds.begin(), m_struckCreatureIds.end(), id) != m_struckCreatureIds.end())
        return;
    const Tentacle& tentacle = GetTentacle(m_attackingTentacle);
    HitInfo hit;
    // The bare direction serves as the velocity, without attackRange; the normal is its opposite
    // and points back along the ray.
    hit.impactVelocity = tentacle.direction;
    hit.hitPosition = creature->GetPosition();
    hit.hitNormal = -tentacle.direction;
    hit.attackerId = GetId();
    creature->ApplyDamage(m_tentacleDamageDesc, hit);
    m_struckCreatureIds.push_back(id);
}
