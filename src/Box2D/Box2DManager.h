#pragma once
// Owns the physics world of the game and advances it once per frame as an engine component.
// Contact callbacks of the world are queued by the contact listener and delivered after the
// frame's last step, so no game code runs inside a step. Also offers world ray casts, box
// queries and the collision filters of "../Data/Physics/CollisionFilters.lua".
//
// The world's allocations go through the memory manager's current allocator, which must be
// set while the manager has a world (Init refuses to build one without it).

#include "Box2D/CollisionFilters.h"
#include "Core/Math/Vector2.h"
#include "Core/Singleton/Singleton.h"
#include "Engine/Component.h"

#include <box2d/b2_collision.h>
#include <box2d/b2_fixture.h>

#include <cstdint>
#include <string>

class b2World;
class b2QueryCallback;
class b2RayCastCallback;
class Box2DContactListener;
class Box2DDestructionListener;
class Box2DDebugRenderTask;

class Box2DManager : public Component, public Singleton<Box2DManager>
{
public:
    static constexpr int VelocityIterations = 6;
    static constexpr int PositionIterations = 2;
    // Frame times are capped at this before they are split into steps.
    static constexpr float MaxFrameTime = 0.2f;
    static constexpr int MaxStepsPerFrame = 10;
    // A frame's time beyond its whole steps, up to this share of a step, lengthens the last
    // step instead of making one more.
    static constexpr float StepRoundingShare = 0.001f;

    Box2DManager();
    ~Box2DManager() override;

    // Creates the world (no gravity, sleeping, warm starting and continuous physics on, forces
    // kept between steps), the listeners and the debug render task, and loads the filters.
    void Init() override;
    // Frees the world and the listeners and lets the debug render task go.
    void Shutdown() override;
    // Steps the world for the frame time (at most ten steps), clears the forces once and
    // delivers the frame's contact reports and collision events. Nothing while paused.
    void Update(float dt) override;

    // The manager when it exists; null otherwise (no report).

    // The world's box query over (lower, upper).
    void QueryAABB(const Vector2& lower, const Vector2& upper, b2QueryCallback* callback);
    // The world ray cast from point1 to point2, stopping at the raster cells of rasterMask.
    // A fixture holding point1 is reported at fraction 0 when reportStartInside is set. Points
    // closer than 0.001 do nothing.
    void RayCast(const Vector2& point1, const Vector2& point2, b2RayCastCallback* callback, uint8_t rasterMask,
                 bool reportStartInside);
    // The ray casts asked of the manager so far (for measurement).
    uint64_t GetRayCastCount() const { return m_rayCasts; }
    // The box queries asked of the manager so far (for measurement).
    uint64_t GetQueryCount() const { return m_queries; }

    // The filter of a category name (see CollisionFilters).
    b2Filter GetCollisionFilter(const std::string& name);
    b2Filter GetDefaultCollisionFilter();
    // The mask of a category bit (0 for a bit without one).
    uint16_t GetCategoryMask(uint16_t categoryBits);
    // Reads the collision filters; run once by Init.
    void LoadCollisionFilters(const char* path = CollisionFilters::DefaultPath);

    b2World* GetWorld() const { return m_world; }
    // The world when bodies and joints may be made or destroyed in it: null (with a report)
    // inside a step or without a current allocator to take the library's blocks from.
    b2World* GetWorldForChanges();
    // GetWorldForChanges of the manager there is; null without one.
    static b2World* FindWorldForChanges();
    Box2DContactListener* GetContactListener() const { return m_contactListener; }
    Box2DDestructionListener* GetDestructionListener() const { return m_destructionListener; }
    Box2DDebugRenderTask* GetDebugRenderTask() const { return m_debugRenderTask; }
    CollisionFilters& GetCollisionFilters() { return m_collisionFilters; }

    // Shows or hides the debug overlay: its render task joins the renderer's tasks (after the
    // game's passes, before the user interface) or leaves them. It draws while it has a camera.
    void SetDebugDrawVisible(bool visible);
    bool IsDebugDrawVisible() const { return m_debugDrawVisible; }
    static constexpr int32_t DebugDrawPriority = 6;

    bool IsPaused() const { return m_paused; }
    void SetPaused(bool paused) { m_paused = paused; }

private:
    Box2DManager(const Box2DManager&) = delete;
    Box2DManager& operator=(const Box2DManager&) = delete;

    b2World* m_world = nullptr;
    Box2DContactListener* m_contactListener = nullptr;
    uint64_t m_rayCasts = 0;
    uint64_t m_queries = 0;
    Box2DDestructionListener* m_destructionListener = nullptr;
    Box2DDebugRenderTask* m_debugRenderTask = nullptr;
    CollisionFilters m_collisionFilters;
    bool m_paused = false;
    bool m_debugDrawVisible = false;
};
