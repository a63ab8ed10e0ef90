#pragma once
// A hostile growth on a block grid that lashes out with one of three tentacles ("Left",
// "Top", "Right", always tried in that order). Each tentacle looks along its own ray;
// when a ray meets anything (terrain included) the barnacle plays that tentacle's attack
// animation, casts the ray once more at the animation's attack frame and strikes the
// creature it then meets, if any, once; when the animation ends it rests for its
// cooldown. It does nothing until it has been placed on a grid.
//
// The rays start at the barnacle's position plus their local position and run along
// their direction unturned: barnacles stand on floors only, and each ray must start
// outside the barnacle's own cells and point away from them, or it would lash its own
// rock for ever. A tentacle whose table is missing is absent: never cast.

#include "Game/DamageModelling/DamageDesc.h"
#include "Game/GameObject/Placeable/PlaceableObject.h"
#include "Core/STL/STLTypes.h"

class Creature;
class MaterialAnimController;

class Barnacle : public PlaceableObject
{
public:
    enum TentacleIndex : int32_t
    {
        NoTentacle = 0,
        LeftTentacle = 1,
        TopTentacle = 2,
        RightTentacle = 3,
    };
    static constexpr int32_t TentacleCount = 3;
    // In-grid cells a ray stops at: solid and see-through solid.
    static constexpr uint8_t RayMask = 0x11;

    struct Tentacle
    {
        int32_t animationId = 0;
        int32_t attackFrame = 0;
        float attackRange = 0.0f;
        Vector3 localPosition;
        Vector3 direction;
        // Read from its table; an absent tentacle is never cast.
        bool present = false;
    };

    // The placeable's keys, then "tentacles" (with the tables "Left", "Top" and "Right":
    // "animationId", "attackFrame", "attackRange", "localPosition", "direction", all
    // required), "tentacleDamageDesc" and "attackCooldown" (required).
    explicit Barnacle(ScriptTableAccessor& table);
    // Every setting and the attack's progress; the creatures struck start empty.
    Barnacle(const Barnacle& other);
    ~Barnacle() override {}

    GameObject* Clone() const override;
    // The placeable's update; then, once placed, the idle scan or the attack.
    void Update(float dt) override;
    // The placeable's placement; from now on the barnacle scans.
    void PlaceOnGrid(const IntVector2& coords, const Vector2& normal, BlockGridObject* grid, float depth,
                     bool allowResize) override;

    // The cooldown counts down; once over, all three rays are cast and the first that hits
    // starts its attack.
    void UpdateIdle(float dt);
    // At the attack frame the tentacle strikes once; when the animation stops the barnacle
    // rests.
    void UpdateAttack();
    // The object the tentacle's ray meets first; null for none or an absent tentacle.
    GameObject* ScanTentacle(int32_t index);
    // Once per attack per creature: the tentacle's damage along its direction.
    void StrikeCreature(Creature* creature);

    // 0 for none; 1..3 for Left, Top, Right.
    static const char* GetTentacleName(int32_t index);
    const Tentacle& GetTentacle(int32_t index) const { return m_tentacles[ClampIndex(index)]; }
    // Where the ray of the tentacle starts and ends.
    Vector3 GetRayStart(int32_t index) const;
    Vector3 GetRayEnd(int32_t index) const;

    int32_t GetAttackingTentacle() const { return m_attackingTentacle; }
    float GetAttackCooldown() const { return m_attackCooldown; }
    float GetCooldownTimer() const { return m_cooldownTimer; }
    const DamageDesc& GetTentacleDamageDesc() const { return m_tentacleDamageDesc; }
    const Vector<GameObjectId>& GetStruckCreatureIds() const { return m_struckCreatureIds; }
    bool IsPlaced() const { return m_isPlaced; }
    bool HasStruck() const { return m_hasStruck; }

private:
    Barnacle& operator=(const Barnacle&) = delete;

    static int32_t ClampIndex(int32_t index) { return index >= 1 && index <= TentacleCount ? index - 1 : 0; }
    // The animation controller of the first sprite of the drawn set (asserted), or null.
    MaterialAnimController* GetAnimationController() const;

    float m_attackCooldown = 0.0f;
    float m_cooldownTimer = 0.0f;
    Tentacle m_tentacles[TentacleCount];
    int32_t m_attackingTentacle = NoTentacle;
    DamageDesc m_tentacleDamageDesc;
    Vector<GameObjectId> m_struckCreatureIds;
    bool m_isPlaced = false;
    bool m_hasStruck = false;
};
