#pragma once
// An object placed in the cells of a block grid: doors, switches, traps, turrets,
// containers and the rest. The grid keeps its placeables in a list of slots and adds
// their mass and buoyancy to its body.
//
// So far the class holds what the grid reads of it: its mass and buoyancy, its hit points
// and health state (0 intact, 1 broken, 2 destroyed), the building tools' mark and
// whether it can be repaired, and the grid cell of its bottom-left corner. It stays abstract until the placeables come.

#include "Core/Math/IntVector2.h"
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
          m_bottomLeftCoords(other.m_bottomLeftCoords)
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

private:
    PlaceableObject& operator=(const PlaceableObject&) = delete;

    float m_mass = 0.0f;
    float m_buoyancy = 0.0f;
    float m_hitPoints = 0.0f;
    int32_t m_healthState = Intact;
    bool m_highlighted = false;
    bool m_repairable = false;
    IntVector2 m_bottomLeftCoords;
};
