#pragma once
// Everything that is shot as a moving point: bullets, shells, spit, shrapnel. It has no
// physics body: each frame it moves itself, casts a ray along the step and damages what the
// ray meets. It may pass through a number of distinct targets, may leave an explosion where
// it stops, and ends on a stopping hit, past its range or when its lifetime runs out; a
// trail (its particles) fades out before it leaves the world. Never saved.
//
// Spawning: Launch on a prototype, which clones it, gives the copy the world's next id,
// initialises it at the position and flight angle, sets what the shooter gives (velocity,
// damage, owner body and id, aim), hands its behaviour modifier the copy (SetProjectile) and
// adds it to the world, or discards it when the world refuses it. The launch itself is
// LaunchCopyOf (PrototypeLaunch.h), which the artillery's grenades share.
//
// A behaviour modifier steers it every frame; a collision modifier is asked before the
// projectile's own handling of a hit on a grid or a creature (ProjectileCollisionModifier).

#include "Core/Math/Vector2.h"
#include "Core/Math/Vector3.h"
#include "Game/DamageModelling/DamageDesc.h"
#include "Game/World/WorldProjectile.h"
#include "Game/GameObject/PickingInfo.h"
#include "Game/World/GameObjectId.h"

#include <cstdint>
#include <string>

class ClosestObjectRayCastCallback;
class PhysicsController;
class ProjectileBehaviourModifier;
class ProjectileCollisionModifier;
class PositionalGameEffect;
class Sprite;

class Projectile : public WorldProjectile
{
public:
    // Block-cell kinds a ray stops at: solid cells and see-through solid placeables, and
    // what each aim layer adds to them once the projectile is past the aimed distance.
    static constexpr uint8_t BaseRayMask = 0x11;
    static constexpr uint8_t FurnitureRayMask = 0x13;
    static constexpr uint8_t SupportRayMask = 0x15;
    static constexpr uint8_t PlatformRayMask = 0x19;
    // Aim layers: 0 furniture and ladders, 1 supports and background, 2 platforms, 3 none.
    static constexpr int32_t NoAimLayer = 3;

    // What a shooter gives the projectile it launches; what it leaves alone stays as a fresh
    // copy of the prototype has it.
    struct LaunchSettings
    {
        Vector3 position;
        float angle = 0.0f;
        Vector3 velocity;
        // Null: the prototype's damage.
        const DamageDesc* damage = nullptr;
        // The body the shot starts inside and passes through (the shooter's).
        PhysicsController* ownerBody = nullptr;
        GameObjectId ownerId = InvalidGameObjectId;
        // The aim of the shooter's controller: which layer the cursor picked, how far away
        // and what, and how far the shot has come from the shooter's centre.
        int32_t aimLayer = NoAimLayer;
        float aimDistance = 0.0f;
        PickingInfo aimTarget;
        float travelled = 0.0f;
    };

    // The GameObject keys, then "sprite", "particles", "damage", "gravity" (required),
    // "maxSpeed", "collisionWidth", "explosionFile", "maxRange", "behaviourModifier",
    // "collisionModifier" (tables built by ProjectileModifierRegistry), "numPassThroughs",
    // "collisionExtension", "lifeTime".
    explicit Projectile(ScriptTableAccessor& table);
    // The settings, sprite, particles and modifiers copied; every run-time field reset.
    Projectile(const Projectile& other);
    ~Projectile() override;

    void AddToRenderQueue(const Frustum& frustum, RenderQueue* queue) override;
    GameObject* Clone() const override;
    // Stores id, world, position and rotation; the particles are initialised (id -1) at the
    // same place and activated.
    void Initialize(GameObjectId id, GameWorld* world, const Vector3* position, float rotation) override;
    void Uninitialize() override {}
    void Activate() override {}
    void Deactivate() override {}
    void Update(float dt) override;
    Vector3 GetPosition() const override { return m_position; }
    void SetPosition(const Vector3& position) override { m_position = position; }
    float GetRotation() const override { return m_rotation; }
    void SetRotation(float rotation) override { m_rotation = rotation; }
    // A box of zero size at the position.
    AABB GetAABB() const override;

    const Vector3& GetVelocity() const override { return m_velocity; }
    void SetVelocity(const Vector3& velocity) override { m_velocity = velocity; }
    const DamageDesc& GetDamage() const { return m_damage; }
    void SetDamage(const DamageDesc& damage) { m_damage = damage; }
    GameObjectId GetOwnerId() const override { return m_ownerId; }
    void SetOwnerId(GameObjectId id) override { m_ownerId = id; }
    PhysicsController* GetOwnerBody() const { return m_ownerBody; }
    void SetOwnerBody(PhysicsController* body) { m_ownerBody = body; }
    int32_t GetAimLayer() const { return m_aimLayer; }
    void SetAimLayer(int32_t layer) { m_aimLayer = layer; }
    float GetAimDistance() const { return m_aimDistance; }
    void SetAimDistance(float distance) { m_aimDistance = distance; }
    const PickingInfo& GetAimTarget() const { return m_aimTarget; }
    void SetAimTarget(const PickingInfo& target) { m_aimTarget = target; }
    float GetTravelled() const { return m_travelled; }
    void SetTravelled(float travelled) { m_travelled = travelled; }

    float GetGravity() const { return m_gravity; }
    float GetMaxSpeed() const { return m_maxSpeed; }
    float GetCollisionWidth() const { return m_collisionWidth; }
    float GetMaxRange() const { return m_maxRange; }
    void SetMaxRange(float range) { m_maxRange = range; }
    float GetCollisionExtension() const { return m_collisionExtension; }
    float GetLifeTime() const { return m_lifeTime; }
    float GetTimeLeft() const { return m_timeLeft; }
    int32_t GetNumPassThroughs() const { return m_numPassThroughs; }
    const std::wstring& GetExplosionFile() const { return m_explosionFile; }
    uint16_t GetIgnoredCategories() const { return m_ignoredCategories; }
    bool IsFinished() const { return m_finished; }
    PositionalGameEffect* GetParticles() const { return m_particles; }
    Sprite* GetSprite() const { return m_sprite; }
    ProjectileBehaviourModifier* GetBehaviourModifier() const { return m_behaviourModifier; }
    ProjectileCollisionModifier* GetCollisionModifier() const { return m_collisionModifier; }
    // Takes the modifier (owned from then on; the one before is deleted) and hands it this
    // projectile.
    void SetBehaviourModifier(ProjectileBehaviourModifier* modifier);
    // Takes the modifier (owned from then on; the one before is deleted).
    void SetCollisionModifier(ProjectileCollisionModifier* modifier);

    // A copy of this prototype in flight in the world, as the settings say; null when it
    // could not be made or the world refused it (the copy discarded).
    Projectile* Launch(GameWorld& world, const LaunchSettings& settings) const;

    // The explosion of the explosion file at point + normal × 0.1, set off by the owner;
    // nothing without a file.
    void SpawnExplosion(const Vector3& point, const Vector3& normal);

    // Ends the flight: gone from the world at once without a trail (or with a finished
    // one); otherwise the trail's emitters stop, it no longer loops, and the projectile
    // waits for it to die away.
    void Finish();

protected:
    // One world ray cast (the physics manager's); tests put a stand-in here.
    virtual void CastRay(const Vector2& from, const Vector2& to, uint8_t rasterMask,
                         ClosestObjectRayCastCallback& callback);

private:
    Projectile& operator=(const Projectile&) = delete;

    // The ray from start to end (length apart in x and y) by the aim rules; true when
    // something stopped the projectile (its point and normal returned).
    bool HitTest(const Vector3& start, const Vector3& end, float length, Vector3& point, Vector3& normal);
    // One cast with the mask; the hit handled when there is one. hit: whether anything was
    // met; the result: whether that stopped the projectile.
    bool CastAndHandle(const Vector2& from, const Vector2& to, uint8_t mask, bool& hit, Vector3& point,
                       Vector3& normal);
    // What a hit does to the object of the fixture; true when the projectile stops.
    bool HandleHit(ClosestObjectRayCastCallback& callback, const Vector3& point, const Vector3& normal);
    // Uses up a pass-through when the target differs from the last one.
    void CountTarget(GameObjectId id, int32_t cellX, int32_t cellY);
    uint8_t LayerMask() const;
    // The object under the cursor when fired (a grid's placeable when the record names
    // one); null when it is gone.
    GameObject* FindAimTarget() const;

    Sprite* m_sprite = nullptr;
    PositionalGameEffect* m_particles = nullptr;
    float m_gravity = 0.0f;
    float m_maxSpeed = 3.402823466e+38f;
    float m_collisionWidth = 0.0f;
    DamageDesc m_damage;
    PhysicsController* m_ownerBody = nullptr;
    Vector3 m_position;
    float m_rotation = 0.0f;
    Vector3 m_velocity;
    GameObjectId m_ownerId = InvalidGameObjectId;
    int32_t m_aimLayer = NoAimLayer;
    float m_aimDistance = 0.0f;
    PickingInfo m_aimTarget;
    float m_travelled = 0.0f;
    bool m_finished = false;
    std::wstring m_explosionFile;
    uint16_t m_ignoredCategories = 0;
    float m_maxRange = 400.0f;
    float m_collisionExtension = 0.0f;
    ProjectileBehaviourModifier* m_behaviourModifier = nullptr;
    ProjectileCollisionModifier* m_collisionModifier = nullptr;
    int32_t m_numPassThroughs = 0;
    GameObjectId m_lastHitId = InvalidGameObjectId;
    int32_t m_lastHitX = -1;
    int32_t m_lastHitY = -1;
    float m_lifeTime = 60.0f;
    float m_timeLeft = 60.0f;
};
