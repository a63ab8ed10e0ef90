/*
 * Owns one optional effect and switches it with a flag that the placeable passes on each update.
 * Constructors build or clone the effect idle, Initialize hands it to the world, and Update then
 * moves it and acts only when the flag changes. Without an effect these calls do nothing.
 */
#include "Game/GameObject/Placeable/Kinds/PlaceableGlow.h"

#include "Core/Memory/MemoryManager.h"
#include "Game/GameEffects/PositionalGameEffect.h"
#include "Lua/ScriptTableAccessor.h"

namespace
{
void KeepIdle(PositionalGameEffect* effect)
{
    // Both constructors pass their result straight in, so a failed allocation ends here.
    if (!effect)
        return;
    effect->SetActivateOnInit(false);
    effect->SetDestroyWhenFinished(false);
}
} // namespace

PlaceableGlow::PlaceableGlow(ScriptTableAccessor& table)
{
    if (!table.IsTable("particles"))
        return;
    m_effect = ENGINE_NEW PositionalGameEffect(table);
    KeepIdle(m_effect);
}

PlaceableGlow::PlaceableGlow(const PlaceableGlow& other) : m_active(other.m_active)
{
    if (!other.m_effect)
        return;
    m_effect = static_cast<PositionalGameEffect*>(other.m_effect->Clone());
    KeepIdle(m_effect);
}

PlaceableGlow::~PlaceableGlow()
{
    delete m_effect;
    m_effect = nullptr;
}

void PlaceableGlow::Initialize(GameWorld* world, const Vector3* position, float rotation)
{
    if (m_effect)
        m_effect->Initialize(InvalidGameObjectId, world, position, rotation);
}

void PlaceableGlow::Update(const Vector3& point, bool active, float dt)
{
    if (!m_effect)
        return;
    m_effect->SetPosition(point);
    m_effect->Update(dt);
    // With flags false, true, true, false over four updates, Activate runs on the second and
    // StopControllers on the fourth.
    if (active && !m_active)
    {
        m_effect->Activate();
        m_active = true;
    }
    else if (!active && m_active)
    {
        m_effect->StopControllers();
        m_active = false;
    }
}

void PlaceableGlow::AddToRenderQueue(const Frustum& frustum, RenderQueue* queue)
{
    if (m_effect)
        m_effect->AddToRenderQueue(frustum, queue);
}
