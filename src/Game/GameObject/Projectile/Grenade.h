#pragma once
// A thrown (or fired) grenade: a physics body that bounces, may damage what it first hits,
// may stick to what it hits and ride along, and explodes when its fuse runs out or on
// impact. Its behaviour is the GrenadeSetupInfo its thrower copies in; the object file only
// gives the body and the sprite:
//
//   objectType = "Grenade"
//   physics = { ... a box or polygon body in the "Grenade" category ... }
//   sprite = { ... }
//
// Spawning: create it from the file (GameWorld::CreateObjectOfType<Grenade>), set its setup,
// fuse (SetTimeLeft), thrower and velocity, then add it to the world.
//
// A grenade in flight is never saved: its setup comes from its thrower.

#include "Core/Math/Vector3.h"
#include "Game/GameObject/Projectile/GrenadeSetupInfo.h"
#include "Game/GameObject/VisiblePhysicalObject.h"
#include "Game/World/GameObjectId.h"

class Grenade : public VisiblePhysicalObject
{
public:
    // The visible physical object's keys; the grenade reads none of its own.
    explicit Grenade(ScriptTableAccessor& table);
    // The fuse, direction, thrower and setup; the rest starts afresh.
    Grenade(const Grenade& other);
    ~Grenade() override {}

    GameObject* Clone() const override;
    void Update(float dt) override;
    void OnContactBegin(const ContactReport& report) override;
    bool ShouldSerialize(bool fullSave) override;

    // Spawns the explosion (when the setup names one) and leaves the world; nothing once
    // inactive.
    void Explode();

    const GrenadeSetupInfo& GetSetup() const { return m_setup; }
    void SetSetup(const GrenadeSetupInfo& setup) { m_setup = setup; }
    float GetTimeLeft() const { return m_timeLeft; }
    void SetTimeLeft(float time) { m_timeLeft = time; }
    GameObjectId GetThrowerId() const { return m_throwerId; }
    void SetThrowerId(GameObjectId id) { m_throwerId = id; }
    bool IsActive() const { return m_active; }
    bool IsImpactDone() const { return m_impactDone; }
    GameObjectId GetStuckObjectId() const { return m_stuckObjectId; }
    const Vector3& GetStickOffset() const { return m_stickOffset; }
    const Vector3& GetDirection() const { return m_direction; }

private:
    Grenade& operator=(const Grenade&) = delete;

    // Rides along with the other object from now on; the body leaves the physics world.
    void StickTo(GameObject* object);
    // Leaves the world without exploding.
    void Vanish();
    // The impact damage scaled by the thrower's projectile-speed multiplier.
    DamageDesc ImpactDamage() const;

    float m_timeLeft = 1.0f;
    bool m_active = true;
    bool m_impactDone = false;
    GameObjectId m_stuckObjectId = InvalidGameObjectId;
    Vector3 m_stickOffset;
    Vector3 m_direction = Vector3(0.0f, 1.0f, 0.0f);
    GameObjectId m_throwerId = InvalidGameObjectId;
    GrenadeSetupInfo m_setup;
    // Whether the fuse has been looked at once: a fuse that starts at 0 or below ends the
    // grenade at its first update unless an impact rule can end it.
    bool m_firstUpdateDone = false;
};
