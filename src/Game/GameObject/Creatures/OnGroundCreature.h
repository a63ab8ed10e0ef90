#pragma once
// A beast that acts under a behaviour object (its "AI"): the AI aims and fires the
// creature's weapons, the creature carries it out and shows its "Default" sprite. This is
// the standing part of it: the body keeps upright, the weapons of the "Weapons" list fire
// from their offsets on the body, and the AI is updated every frame.
//
//   objectType = "OnGroundCreature"  name = "Sentinel"  maxHealth = 200 ...
//   physics = { objectType = "b2_staticBody", fixtures = { ... } }
//   sprites = { { name = "Default", ... } }
//   Weapons = { { weapon = { objectType = "ProjectileCreatureWeapon", ... },
//                 weaponFireOffset = { 1.5, 0.5, 0 } } }
//   AI = { objectType = "BasiliskAI", maxFireDist = 40, firingPattern = { ... }, ... }

#include "Core/Math/Vector3.h"
#include "Core/STL/STLTypes.h"
#include "Game/GameObject/Creatures/Creature.h"

#include <cstdint>

class CreatureWeapon;
class OnGroundCreatureAI;
class Sprite;
class SpriteCollection;

class OnGroundCreature : public Creature
{
public:
    struct WeaponEntry
    {
        CreatureWeapon* weapon = nullptr;
        // In the body's space.
        Vector3 fireOffset;
        int32_t onGroundAnimationIndex = 7;
        int32_t inAirAnimationIndex = 6;
    };

    explicit OnGroundCreature(ScriptTableAccessor& table);
    // Settings, sprites, AI (owned by the copy) and weapons cloned.
    OnGroundCreature(const OnGroundCreature& other);
    // Deletes the sprites, the AI and the weapons.
    ~OnGroundCreature() override;

    GameObject* Clone() const override;
    void AddToRenderQueue(const Frustum& frustum, RenderQueue* queue) override;
    // The creature's part, then the body's rotation locked.
    void Initialize(GameObjectId id, GameWorld* world, const Vector3* position, float rotation) override;
    // The creature's part; then, while the world runs and the creature lives, the weapons
    // and the AI; the sprites follow the body.
    void Update(float dt) override;
    void OnProjectileHit(GameObject* projectile, const Vector3& a, const Vector3& b, const Vector3& c,
                         bool* continueDefault, bool* result) override;
    bool IsGrounded() const override { return true; }
    bool IsAggressive() const override;

    // The entry's fire offset carried by the body; the zero vector for an index outside the
    // list.
    virtual void GetWeaponFirePosition(Vector3& out, int32_t index) const;
    // The entry's weapon asked to fire from its fire position along the aim direction;
    // nothing for an index outside the list.
    void FireWeapon(int32_t index);
    bool IsAnyWeaponActive() const;

    const Vector3& GetAimDirection() const { return m_aimDirection; }
    void SetAimDirection(const Vector3& direction) { m_aimDirection = direction; }
    OnGroundCreatureAI* GetAI() const { return m_ai; }
    const Vector<WeaponEntry>& GetWeapons() const { return m_weapons; }
    int32_t GetCurrentWeaponIndex() const { return m_currentWeaponIndex; }
    SpriteCollection* GetSprites() const { return m_sprites; }
    Sprite* GetBodySprite() const { return m_bodySprite; }

private:
    OnGroundCreature& operator=(const OnGroundCreature&) = delete;

    SpriteCollection* m_sprites = nullptr;
    Sprite* m_bodySprite = nullptr;
    OnGroundCreatureAI* m_ai = nullptr;
    Vector3 m_aimDirection = Vector3(1.0f, 0.0f, 0.0f);
    Vector<WeaponEntry> m_weapons;
    int32_t m_currentWeaponIndex = 0;
};
