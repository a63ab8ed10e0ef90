#pragma once
// An object placed in the cells of a block grid: doors, switches, traps, turrets,
// containers and the rest. The grid keeps its placeables in a list of slots and adds
// their mass and buoyancy to its body.
//
// So far the class holds what the grid reads of it: its mass and buoyancy, its hit points
// and health state (0 intact, 1 broken, 2 destroyed), the building tools' mark and
// whether it can be repaired, the grid cell of its bottom-left corner, and the damage it
// takes. It stays abstract until the placeables come.

#include "Core/Assert.h"
#include "Core/Math/IntVector2.h"
#include "Game/DamageModelling/DamageDesc.h"
#include "Game/GameEffects/DamageGameEffects.h"
#include "Game/GameObject/SerializeObject.h"

class PlaceableObject : public SerializeObject
{
public:
    enum HealthState : int32_t
    {
        Intact = 0,
        Broken = 1,
        Destroyed = 2,
    };

    explicit PlaceableObject(ScriptTableAccessor& table) : SerializeObject(table) {}
    explicit PlaceableObject(const wchar_t* name) : SerializeObject(name) {}
    PlaceableObject(const PlaceableObject& other)
        : SerializeObject(other), m_mass(other.m_mass), m_buoyancy(other.m_buoyancy), m_hitPoints(other.m_hitPoints),
          m_healthState(other.m_healthState), m_repairable(other.m_repairable),
          m_bottomLeftCoords(other.m_bottomLeftCoords), m_maxHitPoints(other.m_maxHitPoints),
          m_brokenHitPoints(other.m_brokenHitPoints), m_armour(other.m_armour),
          m_damageGameEffects(other.m_damageGameEffects)
    {
    }
    ~PlaceableObject() override {}

    float GetMass() const { return m_mass; }
    float GetBuoyancy() const { return m_buoyancy; }
    void SetMassAndBuoyancy(float mass, float buoyancy)
    {
        m_mass = mass;
        m_buoyancy = buoyancy;
    }
    float GetHitPoints() const { return m_hitPoints; }
    void SetHitPoints(float hitPoints) { m_hitPoints = hitPoints; }
    int32_t GetHealthState() const { return m_healthState; }
    void SetHealthState(int32_t state) { m_healthState = state; }
    // Marked by a building tool over the placeable's cells.
    bool IsHighlighted() const { return m_highlighted; }
    void SetHighlighted(bool highlighted) { m_highlighted = highlighted; }
    bool IsRepairable() const { return m_repairable; }
    void SetRepairable(bool repairable) { m_repairable = repairable; }
    // The grid cell of the placeable's bottom-left corner.
    const IntVector2& GetBottomLeftCoords() const { return m_bottomLeftCoords; }
    void SetBottomLeftCoords(const IntVector2& coords) { m_bottomLeftCoords = coords; }

    // Damage. The full hit points of the intact and broken states and the armour come from
    // the placeable's shared information.
    float GetMaxHitPoints() const { return m_maxHitPoints; }
    void SetMaxHitPoints(float hitPoints) { m_maxHitPoints = hitPoints; }
    float GetBrokenHitPoints() const { return m_brokenHitPoints; }
    void SetBrokenHitPoints(float hitPoints) { m_brokenHitPoints = hitPoints; }
    const ArmourDesc& GetArmour() const { return m_armour; }
    void SetArmour(const ArmourDesc& armour) { m_armour = armour; }
    const DamageGameEffects& GetDamageGameEffects() const { return m_damageGameEffects; }
    DamageGameEffects& GetDamageGameEffects() { return m_damageGameEffects; }
    // The full hit points of a health state: intact the maximum, broken the broken hit
    // points, destroyed 1; any other value reports "Invalid health state: %d" and gives 1.
    float GetHealthStateHitPoints(int32_t state) const
    {
        switch (state)
        {
        case Intact:
            return m_maxHitPoints;
        case Broken:
            return m_brokenHitPoints;
        case Destroyed:
            return 1.0f;
        default:
            LogError(L"Invalid health state: %d", state);
            return 1.0f;
        }
    }
    // Whether an object of the world stands in one of the placeable's cells (such a
    // placeable cannot be restored). A placeable without cells of its own is never blocked.
    virtual bool IsBlockedByObject() const { return false; }
    // Takes the attack (after the armour, as a placeable) off the hit points; ignored while
    // destroyed and when no damage part is above 0. When the hit points run out the
    // placeable is destroyed and the call reports true.
    virtual bool ApplyDamage(const DamageDesc& damage, const HitInfo& hit)
    {
        (void)hit;
        if (m_healthState == Destroyed)
            return false;
        if (!(damage.physicalDamage > 0.0f || damage.elementalDamage > 0.0f || damage.chemicalDamage > 0.0f ||
              damage.fallingDamage > 0.0f))
            return false;
        m_hitPoints -= CalculateDamage(damage, m_armour, AttackTarget_Placeable);
        if (m_hitPoints > 0.0f)
            return false;
        SetHealthState(Destroyed);
        return true;
    }

private:
    PlaceableObject& operator=(const PlaceableObject&) = delete;

    float m_mass = 0.0f;
    float m_buoyancy = 0.0f;
    float m_hitPoints = 0.0f;
    int32_t m_healthState = Intact;
    bool m_highlighted = false;
    bool m_repairable = false;
    IntVector2 m_bottomLeftCoords;
    float m_maxHitPoints = 0.0f;
    float m_brokenHitPoints = 200.0f;
    ArmourDesc m_armour;
    DamageGameEffects m_damageGameEffects;
};
