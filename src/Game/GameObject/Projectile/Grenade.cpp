/*
 * Runs a thrown grenade from its first update to its removal. Update follows the flight or the
 * object the grenade is stuck to and counts down the fuse, while OnContactBegin applies the
 * setup's impact rules: damage, stick, explode or bounce with a sound. Both paths end in Explode
 * or Vanish, which clear m_active first, so the grenade is destroyed only once. m_direction is
 * kept current on the way because the explosion takes it as its source direction.
 */
#include "Game/GameObject/Projectile/Grenade.h"

#include "Box2D/ContactReport.h"
#include "Box2D/PhysicsController.h"
#include "Core/Math/IntVector2.h"
#include "Core/Math/MathUtils.h"
#include "Core/Math/Vector2.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/Audio/AudioGUIDs.h"
#include "Game/Audio/AudioManager.h"
#include "Game/GameObject/Creatures/Creature.h"
#include "Game/GameObject/Explosion/Explosion.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/World/GameWorld.h"

#include <box2d/b2_fixture.h>

Grenade::Grenade(ScriptTableAccessor& table) : VisiblePhysicalObject(table)
{
    // Thrown things fall by their own force of gravity.
    SetApplyGravity(true);
}

Grenade::Grenade(const Grenade& other)
    : VisiblePhysicalObject(other), m_timeLeft(other.m_timeLeft), m_direction(other.m_direction),
      m_throwerId(other.m_throwerId), m_setup(other.m_setup)
{
}

GameObject* Grenade::Clone() const
{
    return ENGINE_NEW Grenade(*this);
}

bool Grenade::ShouldSerialize(bool fullSave)
{
    (void)fullSave;
    return false;
}

void Grenade::Update(float dt)
{
    VisiblePhysicalObject::Update(dt);
    if (IsWorldPaused())
        return;
    GameWorld* world = GetWorld();
    const Vector3 velocity = GetVelocity();
    if (m_setup.alignWithMovement)
        SetRotation(SafeAtan2(velocity.x, velocity.y));
    if (m_active)
    {
        if (m_stuckObjectId == InvalidGameObjectId)
        {
            Vector3 direction = velocity;
            // A grenade at rest has no direction of its own, so the last one is kept for the
            // explosion.
            if (direction.Normalise() > 0.0f)
                m_direction = direction;
        }
        else
        {
            GameObject* stuck = world ? world->FindObjectById(m_stuckObjectId) : nullptr;
            // Once the object is gone the id is cleared, and from the next update the direction is
            // again taken from the velocity.
            if (stuck)
            {
                // The offset is added unrotated: the grenade follows the object's movement, not
                // its turning.
                SetPosition(stuck->GetPosition() + m_stickOffset);
                UpdateSpriteTransform();
            }
            else
                m_stuckObjectId = InvalidGameObjectId;
        }
    }

    // Read before the flag is set, so the branch for a fuse that never ran can be taken in one
    // update only. Paused updates return earlier and do not use it up.
    const bool firstUpdate = !m_firstUpdateDone;
    m_firstUpdateDone = true;
    if (m_timeLeft > 0.0f)
    {
        m_timeLeft -= dt;
        if (m_timeLeft <= 0.0f)
            Explode();
    }
    else if (firstUpdate && m_active && !m_setup.explodeOnImpact && !m_setup.damageOnImpact)
    {
        // A fuse that never ran and no impact that could end it: the grenade would stay in
        // the world for good.
        Explode();
    }
}

DamageDesc Grenade::ImpactDamage() const
{
    // The thrower is looked up at the moment of impact and may be gone by then, or not be a
    // creature; the damage is then left at a multiplier of 1.
    GameWorld* world = GetWorld();
    const Creature* thrower = world ? dynamic_cast<const Creature*>(world->FindObjectById(m_throwerId)) : nullptr;
    return ScaleDamageDesc(m_setup.damageDesc, thrower ? thrower->GetProjectileSpeedMultiplier() : 1.0f);
}

void Grenade::OnContactBegin(const ContactReport& report)
{
    if (!m_active)
        return;
    GameObject* other = report.otherFixture ? PhysicalObject::GetObjectOfFixture(report.otherFixture) : nullptr;
    if (!other || other == this)
        return;
    // The report's normal points from this grenade toward the other body.
    const Vector3 normal(-report.normal.x, -report.normal.y, 0.0f);
    // A report without contact points falls back to the grenade's own position.
    const Vector3 point =
        report.pointCount > 0 ? Vector3(report.points[0].x, report.points[0].y, 0.0f) : GetPosition();
    // Points into the surface that was hit. The bounce speed below is measured along it, and
    // Explode passes it on.
    m_direction = -normal;
    // The low 16 bits of the fixture's user data, read as signed: 0xFFFF becomes -1.
    const int16_t fixtureId = static_cast<int16_t>(report.otherFixture->GetUserData().pointer & 0xFFFFu);

    if (BlockGridObject* grid = dynamic_cast<BlockGridObject*>(other))
    {
        if (m_setup.damageOnImpact && !m_impactDone)
        {
            // Set before the cell lookup, so the one impact is used up even when no cell is found.
            m_impactDone = true;
            IntVector2 cell;
            // Half a unit against the normal lies inside the struck block: a hit at (10, 4) with
            // normal (0, 1) looks up (10, 3.5).
            if (grid->GetCellCoords(point - normal * 0.5f, cell))
            {
                HitInfo hit;
                hit.hitPosition = point;
                hit.hitNormal = normal;
                hit.hitFixtureId = fixtureId;
                hit.attackerId = m_throwerId;
                grid->DamageBlock(cell, ImpactDamage(), hit);
            }
            if (!m_setup.explodeOnImpact && !m_setup.stickOnImpact)
            {
                Vanish();
                return;
            }
        }
        // Comes before the explodeOnImpact test, so a grenade with both flags sticks first and
        // then explodes in the same contact.
        if (m_setup.stickOnImpact && m_stuckObjectId == InvalidGameObjectId)
            StickTo(grid);
    }
    else if (Creature* creature = dynamic_cast<Creature*>(other))
    {
        if (m_setup.damageOnImpact && !m_impactDone)
        {
            m_impactDone = true;
            HitInfo hit;
            hit.impactVelocity = GetVelocity();
            hit.hitPosition = point;
            hit.hitNormal = normal;
            hit.hitFixtureId = fixtureId;
            hit.attackerId = m_throwerId;
            creature->ApplyDamage(ImpactDamage(), hit);
            // A damaging hit on a creature ends the grenade at once, even with stickOnImpact set;
            // only grids are stuck to.
            if (m_setup.explodeOnImpact)
                Explode();
            else
                Vanish();
            return;
        }
    }

    if (m_setup.explodeOnImpact)
    {
        Explode();
        return;
    }
    const float s = Vector3::Dot(m_direction, GetVelocity());
    if (s >= 0.5f && !m_setup.stickOnImpact)
    {
        // Speed into the surface mapped to loudness: 0.5 gives 0, 5.25 gives 0.5, 10 and above
        // give 1. Up to 0.1, a speed of 1.45, nothing is played.
        const float volume = Clamp((s - 0.5f) / (10.0f - 0.5f), 0.0f, 1.0f);
        AudioManager* audio = AudioManager::Find();
        if (volume > 0.1f && audio)
            audio->PlayOneShotAtPosition(GetPosition(), Vector3(), volume,
                                         AUDIO_EVENT_SOUND_WEAPONSANDITEMS_GRENADE_BOUNCE);
    }
}

void Grenade::StickTo(GameObject* object)
{
    m_stuckObjectId = object->GetId();
    m_stickOffset = GetPosition() - object->GetPosition();
    if (PhysicsController* controller = GetController())
        controller->RemoveFromWorld();
}

void Grenade::Vanish()
{
    if (!m_active)
        return;
    m_active = false;
    if (GameWorld* world = GetWorld())
        world->DestroyObject(this);
}

void Grenade::Explode()
{
    if (!m_active)
        return;
    m_active = false;
    GameWorld* world = GetWorld();
    if (!world)
        return;
    if (!m_setup.explosionFile.empty())
    {
        const Vector3 at = GetPosition();
        if (Explosion* explosion = world->CreateObjectOfType<Explosion>(m_setup.explosionFile, &at, 0.0f))
        {
            // With damageOnImpact the harm is left to the direct hit, so the explosion gets no
            // splash radius and a fresh damage description. This holds for an explosion by fuse
            // too.
            if (m_setup.damageOnImpact)
            {
                DamageDesc none;
                none.attackType = AttackType_Projectile;
                explosion->SetSplashRadius(0.0f);
                explosion->SetDamage(none);
            }
            else
            {
                explosion->SetSplashRadius(m_setup.splashRadius);
                explosion->SetDamage(m_setup.damageDesc);
            }
            explosion->SetSource(m_direction, m_throwerId);
            explosion->Activate();
            // An explosion the world does not accept has to be discarded here.
            if (!world->AddObject(explosion))
                GameWorld::DiscardObject(explosion);
        }
    }
    // Reached whether or not an explosion was made, so an empty file name still removes the
    // grenade.
    world->DestroyObject(this);
}
