#include "Box2D/Box2DManager.h"

#include "Box2D/Box2DContactFilter.h"
#include "Box2D/Box2DContactListener.h"
#include "Box2D/Box2DDebugDraw.h"
#include "Box2D/Box2DDebugRenderTask.h"
#include "Box2D/Box2DDestructionListener.h"
#include "Core/Assert.h"
#include "Core/Memory/MemoryManager.h"
#include "Render/Renderer/Renderer.h"

#include <box2d/b2_body.h>
#include <box2d/b2_draw.h>
#include <box2d/b2_world.h>

#include <typeinfo>

Box2DManager::Box2DManager() {}

Box2DManager::~Box2DManager()
{
    if (m_world || m_contactListener || m_destructionListener || m_debugRenderTask)
        Shutdown();
}

b2World* Box2DManager::FindWorldForChanges()
{
    Box2DManager* manager = Box2DManager::Find();
    return manager ? manager->GetWorldForChanges() : nullptr;
}

b2World* Box2DManager::GetWorldForChanges()
{
    if (!m_world)
        return nullptr;
    if (!CHECK(GetMemoryManager().GetCurrentAllocator() != nullptr, L"No current allocator: the physics world cannot be changed"))
        return nullptr;
    if (!CHECK(!m_world->IsLocked(), L"The physics world cannot be changed during a step"))
        return nullptr;
    return m_world;
}

void Box2DManager::Init()
{
    if (!CHECK(m_world == nullptr, L"The physics world has already been created"))
        return;
    // The library cannot live with a failed allocation: never build a world without an
    // allocator to take its blocks from.
    if (!CHECK(GetMemoryManager().GetCurrentAllocator() != nullptr,
                L"No current allocator: the physics world is not created"))
        return;

    m_world = ENGINE_NEW b2World(b2Vec2(0.0f, 0.0f));
    m_contactListener = ENGINE_NEW Box2DContactListener();
    m_destructionListener = ENGINE_NEW Box2DDestructionListener(m_contactListener);
    if (!m_world || !m_contactListener || !m_destructionListener)
    {
        ASSERT(false, L"Out of memory creating the physics world");
        Shutdown();
        return;
    }

    m_world->SetAllowSleeping(true);
    m_world->SetWarmStarting(true);
    m_world->SetContinuousPhysics(true);
    m_world->SetAutoClearForces(false);
    m_world->SetContactListener(m_contactListener);
    m_world->SetDestructionListener(m_destructionListener);
    // The filter keeps no state: every world shares the one.
    static Box2DContactFilter contactFilter;
    m_world->SetContactFilter(&contactFilter);

    m_debugRenderTask = ENGINE_NEW Box2DDebugRenderTask(m_world);
    if (m_debugRenderTask)
        m_debugRenderTask->GetDebugDraw()->SetFlags(b2Draw::e_shapeBit | b2Draw::e_jointBit | b2Draw::e_aabbBit |
                                                    b2Draw::e_pairBit | b2Draw::e_centerOfMassBit);

    LoadCollisionFilters();
}

void Box2DManager::Shutdown()
{
    if (m_debugRenderTask)
    {
        if (Renderer* renderer = Renderer::Find())
            renderer->RemoveRenderTask(m_debugRenderTask);
        m_debugDrawVisible = false;
        // The task lets go of the world before the world goes.
        m_debugRenderTask->DetachWorld();
        m_debugRenderTask->RemoveReference();
        m_debugRenderTask = nullptr;
    }
    delete m_world;
    m_world = nullptr;
    delete m_contactListener;
    m_contactListener = nullptr;
    delete m_destructionListener;
    m_destructionListener = nullptr;
}

void Box2DManager::SetDebugDrawVisible(bool visible)
{
    Renderer* renderer = Renderer::Find();
    if (visible == m_debugDrawVisible || !m_debugRenderTask || !renderer)
        return;
    if (visible)
        renderer->AddRenderTask(m_debugRenderTask, DebugDrawPriority);
    else
        renderer->RemoveRenderTask(m_debugRenderTask);
    m_debugDrawVisible = visible;
}

void Box2DManager::Update(float dt)
{
    if (m_paused || !m_world)
        return;
    if (!CHECK(GetMemoryManager().GetCurrentAllocator() != nullptr, L"No current allocator: the physics world is not stepped"))
        return;

    // NaN and anything not below the cap become the cap.
    if (!(dt < MaxFrameTime))
        dt = MaxFrameTime;
    const float step = dt > 0.0833333358f ? dt / 10.0f : 0.008333334f;
    // What rounding leaves over a whole number of steps goes with the last one. Stepped on
    // its own, a few billionths of a second would be a step: the solver carries each
    // contact's impulse into the next step scaled by the ratio of the two steps' lengths,
    // and the first step of the next frame would multiply it a million times, throwing
    // whatever rests on another body (a rider on a beast's back) far into the air.
    const float leftOver = step * StepRoundingShare;

    if (step + leftOver < dt)
    {
        for (int i = 0; i < MaxStepsPerFrame - 1; ++i)
        {
            m_world->Step(step, VelocityIterations, PositionIterations);
            dt -= step;
            if (!(dt > step + leftOver))
                break;
        }
    }
    m_world->Step(dt, VelocityIterations, PositionIterations);

    // Forces and torques of every body back to zero, once per frame.
    m_world->ClearForces();

    m_contactListener->DispatchReports();
}

void Box2DManager::QueryAABB(const Vector2& lower, const Vector2& upper, b2QueryCallback* callback)
{
    ++m_queries;
    if (!m_world || !callback)
        return;
    b2AABB box;
    box.lowerBound.Set(lower.x, lower.y);
    box.upperBound.Set(upper.x, upper.y);
    m_world->QueryAABB(callback, box);
}

void Box2DManager::RayCast(const Vector2& point1, const Vector2& point2, b2RayCastCallback* callback,
                           uint8_t rasterMask, bool reportStartInside)
{
    ++m_rayCasts;
    if (!m_world || !callback)
        return;
    const Vector2 d = point2 - point1;
    if (d.x * d.x + d.y * d.y <= 1e-6f)
        return;
    m_world->RayCast(callback, b2Vec2(point1.x, point1.y), b2Vec2(point2.x, point2.y), rasterMask,
                     reportStartInside);
}

b2Filter Box2DManager::GetCollisionFilter(const std::string& name)
{
    return m_collisionFilters.GetCollisionFilter(name);
}

b2Filter Box2DManager::GetDefaultCollisionFilter()
{
    return m_collisionFilters.GetDefaultCollisionFilter();
}

uint16_t Box2DManager::GetCategoryMask(uint16_t categoryBits)
{
    return m_collisionFilters.GetMask(categoryBits);
}

void Box2DManager::LoadCollisionFilters(const char* path)
{
    m_collisionFilters.Load(path);
}
