#pragma once
// The base of the components that move a ship (propellers, balloons, rockets): a powered
// component with a thrust axis, taken from how it is mounted, and the force it delivers
// for the power it receives. The ship's network sums the force of all of them into its
// vertical and horizontal capacity, adds their lift and asks each for its thrust along
// the steering direction every update.
//
// In front of the component a fan of rays along the axis (its force field) pushes loose
// objects away and finds the own ship's blocks, which obstruct it; optionally a box in
// front of it chops what comes in: other grids' blocks and objects, pushing the own ship
// back. Keys of the object file (all optional):
//
//   numForceFieldRays = 4            -- 0: no force field
//   forceFieldLength = 3             -- length of each ray
//   forceFieldWidth = 1              -- width of the fan across the axis
//   forceFieldOffset = 1             -- start of the rays along the axis from the picture
//   forceFieldMaxForce = 0           -- kept for the data; nothing uses it
//   applyChopDamage = true           -- a real boolean
//   damageSensorHalfExtent = { 1, 1 }  -- half size of the chop box: across, along
//   damageSensorOffset = 1           -- centre of the box along the axis from the picture
//   damagePerChop = { ... }          -- the damage of one chop
//   knockBackImpulse = 10            -- knockback at full chop strength
//   minChopDelay = 0.0667            -- time between chops at full strength
//   maxChopDelay = 1                 -- time between chops at no strength
//
// "The picture" is the translation of the first sprite of the drawn set. The item
// ("PlacePropulsionObjectItem") gives the force and the responsiveness.

#include "Core/Math/Vector2.h"
#include "Core/Math/Vector3.h"
#include "Game/DamageModelling/DamageDesc.h"
#include "Game/GameObject/Ship/Components/PoweredShipComponent.h"
#include "Game/Items/CreateInfos/PropulsionObjectItemCreateInfo.h"

#include <box2d/b2_world_callbacks.h>

#include <cfloat>
#include "Core/STL/STLTypes.h"

class BlockGridObject;
class PhysicalObject;
class AABB;

// One ray of a force field, in world space once the component is placed.
struct ForceFieldRay
{
    Vector2 origin;
    Vector2 direction;
    // x across the axis, y along it, from the picture's translation.
    Vector2 localOffset;
    float length = 0.0f;
    BlockGridObject* grid = nullptr;
};

class PropulsionShipComponent;

// Every cell a chop reaches is damaged by the component's chop strength.
class PropulsionFalloffFunction : public DamageFalloff
{
public:
    explicit PropulsionFalloffFunction(const PropulsionShipComponent& component) : m_component(component) {}
    float GetWeight(const Vector3& position) const override;

private:
    const PropulsionShipComponent& m_component;
};

// Sees every fixture along a force-field ray: notes whether the own grid is among them
// and keeps the nearest non-sensor one.
class ForceFieldRayCastCallback : public b2RayCastCallback
{
public:
    explicit ForceFieldRayCastCallback(const BlockGridObject* ownGrid) : grid(ownGrid) {}
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override;

    const BlockGridObject* grid;
    bool touchedOwnGrid = false;
    b2Fixture* hitFixture = nullptr;
    Vector2 hitPoint;
    Vector2 hitNormal;
    float closestFraction = FLT_MAX;
};

// The game objects with a fixture in a box, each once, but for the own grid.
class OverlappingObjectsQueryCallback : public b2QueryCallback
{
public:
    explicit OverlappingObjectsQueryCallback(const BlockGridObject* ownGrid) : grid(ownGrid) {}
    bool ReportFixture(b2Fixture* fixture) override;

    const BlockGridObject* grid;
    Vector<GameObject*> objects;
};

class PropulsionShipComponent : public PoweredShipComponent
{
public:
    ~PropulsionShipComponent() override;

    // Refreshes the ray origins.
    void Activate() override;
    // The powered update, then the chop and the force field (while the world runs).
    void Update(float dt) override;
    void SetPosition(const Vector3& position) override;
    void SetRotation(float rotation) override;
    // The item of the component's name gives its record, force and responsiveness; an
    // item of another kind reports "Could not convert the item: '%s' to the proper type".
    void ApplyItemSetupInfo() override;
    // Mounting sets the thrust axis: the normal it is placed with, or the stored one;
    // then the force field is built.
    void PlaceOnGrid(const IntVector2& coords, const Vector2& normal, BlockGridObject* grid, float depth,
                     bool allowResize) override;
    bool RestoreOnGrid(BlockGridObject* grid) override;
    float GetObstruction() const override { return m_obstruction; }

    // 0 when not intact; the full force when nothing is required; else the force scaled
    // by the share of the required power received.
    virtual float GetAvailableForce() const;
    virtual float GetMaxForce() const { return m_setupInfo.maxForce; }
    // What the component carries without thrust.
    virtual float GetLift() const { return 0.0f; }
    // Moves the component's own state towards the steering input (x horizontal, y
    // vertical, each in [-1, 1]) and answers the thrust it delivers now (>= 0).
    virtual float UpdateThrust(float dt, const Vector2& control) = 0;
    // 0..1: how hard and how often it chops.
    virtual float GetChopStrength() const = 0;
    // The signed factor of the force-field push.
    virtual float GetForceFieldStrength() const = 0;
    // Damages the cells of another grid in the area by the chop.
    virtual void ChopBlockGrid(BlockGridObject* grid, const AABB& area, const Vector3& centre);
    // Hits an object in the chop box, pushing the own ship back; never the pilot.
    virtual void ChopObject(PhysicalObject* object, const Vector3& centre);

    const Vector2& GetAxis() const { return m_axis; }
    void SetAxis(const Vector2& axis) { m_axis = axis; }
    const PropulsionSetupInfo& GetSetupInfo() const { return m_setupInfo; }
    void SetSetupInfo(const PropulsionSetupInfo& setupInfo) { m_setupInfo = setupInfo; }
    void SetMaxForce(float maxForce) { m_setupInfo.maxForce = maxForce; }
    void SetObstruction(float obstruction) { m_obstruction = obstruction; }
    const Vector<ForceFieldRay>& GetForceFieldRays() const { return m_forceFieldRays; }
    bool HasForceField() const { return m_hasForceField; }
    bool ChoppedThisUpdate() const { return m_choppedThisUpdate; }
    float GetChopTimer() const { return m_chopTimer; }
    // The chop box's centre and half size in the world (see UpdateChop).
    void GetChopBox(Vector3& centre, Vector2& halfSize) const;

    // One force-field ray cast; true when the ray is clear of the own ship. Pushes the
    // nearest physical object that is not the own grid.
    bool CastForceFieldRay(const ForceFieldRay& ray, float force);

protected:
    PropulsionShipComponent(ScriptTableAccessor& table, int32_t componentType);
    PropulsionShipComponent(const wchar_t* name, int32_t componentType) : PoweredShipComponent(name, componentType) {}
    // Every field but the rays, which the copy builds when it is placed.
    PropulsionShipComponent(const PropulsionShipComponent& other);

    // The fan of rays along the axis; replaces any there was.
    void BuildForceFieldRays();
    void UpdateRayOrigins();
    void UpdateForceField();
    void UpdateChop(float dt);
    // The translation of the drawn set's first sprite; the zero vector without one.
    Vector3 GetPictureOrigin() const;

private:
    PropulsionShipComponent& operator=(const PropulsionShipComponent&) = delete;

    Vector2 m_axis = Vector2(0.0f, 1.0f);
    PropulsionSetupInfo m_setupInfo;
    float m_obstruction = 0.0f;
    bool m_applyChopDamage = false;
    Vector2 m_damageSensorHalfExtent = Vector2(1.0f, 1.0f);
    float m_damageSensorOffset = 0.0f;
    DamageDesc m_damagePerChop;
    float m_knockBackImpulse = 0.0f;
    float m_minChopDelay = 1.0f / 15.0f;
    float m_maxChopDelay = 1.0f;
    float m_chopTimer = 0.0f;
    Vector<ForceFieldRay> m_forceFieldRays;
    bool m_hasForceField = false;
    int32_t m_numForceFieldRays = 0;
    float m_forceFieldLength = 0.1f;
    float m_forceFieldWidth = 0.1f;
    float m_forceFieldOffset = 0.1f;
    float m_forceFieldMaxForce = 0.0f;
    bool m_choppedThisUpdate = false;
};
