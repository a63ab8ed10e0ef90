#pragma once
// A blast: a positional game effect (fire, sound, shake) that, once, deals splash damage
// around its position to every physical object it can see in its box and to every block
// cell of every grid within its radius (placeables through their cells, once each), pushes
// the grids it hurt, and may throw a burst of projectiles.
//
// Spawners create it through the world (which initialises it), then call SetSource (and
// may set the radius and damage), then Activate it: initialising never sets it off, and it
// goes off at most once.

#include "Core/Math/Vector3.h"
#include "Game/DamageModelling/DamageDesc.h"
#include "Game/GameEffects/PositionalGameEffect.h"

class BlockGridObject;
class PhysicalObject;

class Explosion : public PositionalGameEffect
{
public:
    // The effect's keys, then "splashRadius", "delayExplosionUntilUpdate", "damage",
    // "dropLoot", "explodeProjectile", "explodeNumProjectiles", "explodeProjectileSpeed",
    // "explodeProjectileSpeedVariance", "explodeProjectileAccuracyDegs" and
    // "explodeProjectileDamageDesc".
    explicit Explosion(ScriptTableAccessor& table);
    // Everything but the source, which the copy has yet to be given; a copy has not gone off.
    Explosion(const Explosion& other);
    ~Explosion() override;

    GameObject* Clone() const override;
    // Stores the position; never activates (whatever "activateOnInit" says).
    void Initialize(GameObjectId id, GameWorld* world, const Vector3* position, float rotation) override;
    // Starts the effect and, unless delayed to the first update, explodes.
    void Activate() override;
    void Deactivate() override;
    // A delayed explosion goes off on its first update while active.
    void Update(float dt) override;
    void SetSource(const Vector3& direction, GameObjectId source) override;

    // The damage; a second call does nothing.
    void Explode();

    bool HasExploded() const { return m_exploded; }
    GameObjectId GetSourceId() const { return m_sourceId; }
    float GetSplashRadius() const { return m_splashRadius; }
    void SetSplashRadius(float radius) { m_splashRadius = radius; }
    const DamageDesc& GetDamage() const { return m_damage; }
    void SetDamage(const DamageDesc& damage) { m_damage = damage; }
    bool IsDelayedUntilUpdate() const { return m_delayExplosionUntilUpdate; }
    const std::wstring& GetExplodeProjectile() const { return m_explodeProjectile; }
    int32_t GetExplodeNumProjectiles() const { return m_explodeNumProjectiles; }

private:
    Explosion& operator=(const Explosion&) = delete;

    void DamageObject(PhysicalObject* object, int32_t fixtureId, uint16_t pickupBits);
    void DamageGrid(BlockGridObject* grid);
    void ThrowBurst();

    Vector3 m_position;
    bool m_delayExplosionUntilUpdate = false;
    GameObjectId m_sourceId = InvalidGameObjectId;
    float m_splashRadius = 1.0f;
    Vector3 m_direction = Vector3(0.0f, 1.0f, 0.0f);
    DamageDesc m_damage;
    bool m_dropLoot = false;
    std::wstring m_explodeProjectile;
    int32_t m_explodeNumProjectiles = 0;
    float m_explodeProjectileSpeed = 0.0f;
    float m_explodeProjectileSpeedVariance = 0.0f;
    float m_explodeProjectileAccuracy = 0.0f;
    DamageDesc m_explodeProjectileDamageDesc;
    bool m_exploded = false;
};
