#pragma once
// A creature with a real body for the tests of the contact rules and the benchmark: it
// walks at a steady speed the test sets, stands on whatever pushes it up, and can be told
// to crouch, to drop through platforms or to keep out of the block grids. It writes down
// the creature collisions and crouch requests it is told of.
//
// Its object file comes from WalkingTestCreatureFile: a box body of fixture id 1 (the one
// the step and platform rules are for), optionally with a headroom sensor (id 6) above it.
// Gas does not touch it (the hazard test area is full of gas).

#include "PlainCreature.h"

#include "Box2D/ContactReport.h"
#include "Core/Memory/MemoryManager.h"
#include "Lua/ScriptTableAccessor.h"

#include <string>
#include <vector>

class WalkingTestCreature : public PlainCreature
{
public:
    struct Collision
    {
        Creature* other;
        float impulse;
    };

    explicit WalkingTestCreature(ScriptTableAccessor& table) : PlainCreature(table)
    {
        walkSpeed = table.GetFloat("walkSpeed", 0.0f, false);
        SetApplyGravity(true);
    }
    explicit WalkingTestCreature(const wchar_t* name) : PlainCreature(name) {}
    WalkingTestCreature(const WalkingTestCreature& other) : PlainCreature(other), walkSpeed(other.walkSpeed) {}

    GameObject* Clone() const override { return ENGINE_NEW WalkingTestCreature(*this); }

    void Update(float dt) override
    {
        PlainCreature::Update(dt);
        // Grounded: something pushed the body up during the last frame's steps.
        SetGrounded(m_pushedUp);
        m_pushedUp = false;
        // Like the on-ground creatures, a platform carries it only while it touches one.
        SetOnPlatform(false);
        if (walkSpeed != 0.0f)
        {
            Vector3 velocity = GetVelocity();
            velocity.x = walkSpeed;
            SetVelocity(velocity);
        }
    }

    void OnContactPostSolve(const ContactReport& report) override
    {
        PlainCreature::OnContactPostSolve(report);
        // The report's normal points from this creature to the other body.
        if (report.pointCount > 0 && report.normal.y < -0.5f && report.impulses[0] > 0.0f)
            m_pushedUp = true;
    }

    void OnCreatureCollision(Creature* other, float impulse) override
    {
        PlainCreature::OnCreatureCollision(other, impulse);
        collisions.push_back({other, impulse});
    }

    bool CollidesWithGrid(BlockGridObject* grid) const override
    {
        return collidesWithGrids && PlainCreature::CollidesWithGrid(grid);
    }
    bool IsCrouching() const override { return crouching; }
    void SetCrouchRequest(bool free) override
    {
        PlainCreature::SetCrouchRequest(free);
        crouchRequests.push_back(free);
    }
    bool WantsToDropThroughPlatforms() const override { return dropThrough; }

    float walkSpeed = 0.0f;
    bool collidesWithGrids = true;
    bool crouching = false;
    bool dropThrough = false;
    std::vector<Collision> collisions;
    std::vector<bool> crouchRequests;

private:
    bool m_pushedUp = false;
};

// The object file of a walking creature: a box of the half extents in the collision
// category (fixture id 1), gravity 70 down, walking at walkSpeed; with headroom set, a
// sensor of fixture id 6 (it reports contacts and never pushes) of half extents 0.5 x
// headroom whose centre lies headroomOffset above the body's.
inline std::string WalkingTestCreatureFile(float halfX, float halfY, float walkSpeed,
                                           const char* category = "Character", float headroom = 0.0f,
                                           float headroomOffset = 0.0f)
{
    std::string fixtures = "{ shapeType = \"box\", halfExtentX = " + std::to_string(halfX) +
                           ", halfExtentY = " + std::to_string(halfY) +
                           ", density = 1, friction = 0.4, restitution = 0, fixtureId = 1, collisionCategory = \"" +
                           category + "\" }";
    if (headroom > 0.0f)
        fixtures += ", { shapeType = \"box\", halfExtentX = 0.5, halfExtentY = " + std::to_string(headroom) +
                    ", localPosition = { 0, " + std::to_string(headroomOffset) +
                    " }, density = 0, fixtureId = 6, disableCollisionResponse = true, collisionCategory = \"" +
                    category + "\" }";
    return "objectType = \"WalkingTestCreature\"\nname = \"Walker\"\nCharacterName = \"Walker\"\nmaxHealth = 100\n"
           "maxAirSupply = 3\naffectedByGas = false\nidleDangerLevel = 1\naggressiveDangerLevel = 2\n"
           "walkSpeed = " +
           std::to_string(walkSpeed) +
           "\nphysics = { objectType = \"b2_dynamicBody\", allowRotation = false, forceOfGravity = -70, "
           "fixtures = { " +
           fixtures + " } }\n";
}
