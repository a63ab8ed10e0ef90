#pragma once
// Builds a physics controller from the "physics" table of an object file (what
// Box2DController::Load does): the main body, inactive until the owner adds it to the world;
// its fixtures ("fixtures", each shape checked before the library sees it); the relative
// bodies and their revolute joints ("joints"); "allowRotation", "allowSleep" and
// "massOverride". Problems in the table are reported; a fixture or joint the library could
// not take is left out and the rest of the table still loads.

#include "Core/Math/Vector2.h"

#include <cstdint>
#include <string>

class b2Shape;
class Box2DController;
class ScriptTableAccessor;

class Box2DPhysicsTableLoader
{
public:
    explicit Box2DPhysicsTableLoader(Box2DController& controller) : m_controller(controller) {}

    Box2DPhysicsTableLoader(const Box2DPhysicsTableLoader&) = delete;
    Box2DPhysicsTableLoader& operator=(const Box2DPhysicsTableLoader&) = delete;

    // Needs the physics world and a controller without a body.
    void Load(ScriptTableAccessor& table, const Vector2& position, float angle);

private:
    void LoadFixtures(ScriptTableAccessor& fixtures);
    void LoadJoints(ScriptTableAccessor& joints, const Vector2& position);
    static b2Shape* MakeShape(ScriptTableAccessor& entry, const std::string& shapeType, const Vector2& localPosition,
                              bool collideWithPlatforms, bool collideWithBackground);
    void ApplyMassOverride(float mass);
    // The controller as the user data of its bodies and joints.
    uintptr_t ControllerUserData() const;

    Box2DController& m_controller;
};
