#pragma once
// What an object needs to go off when something touches it: a sensor body of its own
// (read from "explosiveSensor"), and, once a suitable object has touched the sensor, an
// Explosion at the blast point. The owning class (a placeable or a physical object) derives
// from this too, answers GetOwner, and consumes the triggered flag in its update:
//
//   UpdateSensorTransform();
//   if (IsTriggered()) { Explode(); SetTriggered(false); }
//
// Keys: "explosiveSensor" (a physics table; without it there is no sensor),
// "explosiveFixtureId" (required with a sensor: the fixture whose box centre is the blast
// point), "explosiveEffect" (required: the explosion's object file), "splashRadius"
// (required) and "damage" (a damage table, attack type Explosion by default).

#include "Box2D/ContactReport.h"
#include "Core/Math/Vector3.h"
#include "Game/DamageModelling/DamageDesc.h"

#include <string>

class Box2DController;
class GameObject;
class PhysicsOwner;
class ScriptTableAccessor;

class ContactExplosive : public ObjectContactListener
{
public:
    // physicsOwner is the owning object: contacts with the sensor lead back to it.
    ContactExplosive(ScriptTableAccessor& table, PhysicsOwner* physicsOwner);
    // The settings, and a sensor of its own copied from the source's.
    ContactExplosive(const ContactExplosive& other, PhysicsOwner* physicsOwner);
    ~ContactExplosive() override;

    // A touching object that is not the owner nor the world's current area, and that
    // CanExplodeOn accepts, sets the triggered flag.
    void OnContactBegin(const ContactReport& report) override;
    void OnContactEnd(const ContactReport&) override {}
    void OnContactPreSolve(const ContactReport&) override {}
    void OnContactPostSolve(const ContactReport&) override {}

    // The object this explosive is part of.
    virtual GameObject* GetOwner() const = 0;
    virtual bool CanExplodeOn(GameObject* object) const
    {
        (void)object;
        return true;
    }
    // The centre of the sensor's blast fixture at the owner's depth; zero without a sensor.
    virtual Vector3 GetExplosionPosition() const;
    virtual void OnBeforeExplode() {}
    virtual void OnAfterExplode() {}
    // Where the sensor's body goes: the owner's position unless the owner's body lies
    // elsewhere.
    virtual Vector3 GetSensorPosition() const;

    // The hooks around an Explosion made at the blast point (none without an effect file).
    void Explode();
    // The sensor follows the owner (GetSensorPosition) and its rotation.
    void UpdateSensorTransform();

    // The sensor enters the physics world, placed at the owner.
    void ActivateSensor();
    // The sensor stays but notices nothing more.
    void DeactivateSensor();
    // The sensor's body ends (the owner leaves the world).
    void DetachSensor();

    bool IsTriggered() const { return m_triggered; }
    void SetTriggered(bool triggered) { m_triggered = triggered; }
    Box2DController* GetSensor() const { return m_sensor; }
    int32_t GetExplosiveFixtureId() const { return m_explosiveFixtureId; }
    const std::wstring& GetExplosiveEffect() const { return m_explosiveEffect; }
    float GetSplashRadius() const { return m_splashRadius; }
    const DamageDesc& GetExplosiveDamage() const { return m_damage; }

private:
    ContactExplosive& operator=(const ContactExplosive&) = delete;

    // Owned.
    Box2DController* m_sensor = nullptr;
    int32_t m_explosiveFixtureId = 0;
    bool m_triggered = false;
    std::wstring m_explosiveEffect;
    float m_splashRadius = 0.0f;
    DamageDesc m_damage;
};
