/*
 * Runs a list of controllers as one world object: it hands them its transform, steps and draws
 * those that are not finished, and can have the world destroy it once they all are. Initialize
 * places the controllers before it activates them, and while the effect is inactive nothing is
 * updated or drawn. The transform is the only record of position and rotation, and a later change
 * reaches the controllers at the next active Update. The effect owns its controllers; null ones
 * are kept out of the list, which the loops rely on.
 */
#include "Game/GameEffects/PositionalGameEffect.h"

#include "Core/Assert.h"
#include "Core/Containers/ContainerUtils.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/GameEffects/CameraShakeController.h"
#include "Game/GameEffects/ParticleController.h"
#include "Game/GameEffects/SoundController.h"
#include "Game/World/GameWorld.h"
#include "Lua/ScriptTableAccessor.h"

#include <cmath>

namespace
{
// One controller of type T per table of the list at key, in table order; "Error getting
// child config" for an entry that is not a table. A missing list adds nothing.
template <typename T>
void AddControllers(ScriptTableAccessor& table, const char* key, Vector<GameEffectController*>& controllers)
{
    ScriptTableAccessor list;
    if (!table.GetTable(key, list))
        return;
    list.ForEachTableEntry(
        [&controllers](ScriptTableAccessor& entry) {
            GameEffectController* controller = ENGINE_NEW T(entry);
            if (controller)
                controllers.push_back(controller);
        },
        [] { LogError(L"Error getting child config"); });
}
} // namespace

PositionalGameEffect::PositionalGameEffect(ScriptTableAccessor& table) : GameObject(table)
{
    m_looping = table.GetBool("looping", false, false);
    m_activateOnInit = table.GetBool("activateOnInit", true, false);
    AddControllers<ParticleController>(table, "particles", m_controllers);
    AddControllers<SoundController>(table, "sounds", m_controllers);
    AddControllers<CameraShakeController>(table, "cameraShakes", m_controllers);
}

PositionalGameEffect::PositionalGameEffect(const PositionalGameEffect& other)
    : GameObject(other), m_active(other.m_active), m_transform(other.m_transform), m_looping(other.m_looping),
      m_activateOnInit(other.m_activateOnInit), m_destroyWhenFinished(other.m_destroyWhenFinished)
{
    for (const GameEffectController* controller : other.m_controllers)
    {
        // Clone gives each effect its own controllers, as the destructor deletes them. A failed
        // clone is dropped rather than stored as null.
        GameEffectController* copy = controller ? controller->Clone() : nullptr;
        if (copy)
            m_controllers.push_back(copy);
    }
}

PositionalGameEffect::~PositionalGameEffect()
{
    DeleteAllAndClear(m_controllers);
}

void PositionalGameEffect::AddToRenderQueue(const Frustum& frustum, RenderQueue* queue)
{
    if (!m_active)
        return;
    for (GameEffectController* controller : m_controllers)
        if (!controller->IsFinished())
            controller->Render(frustum, queue);
}

GameObject* PositionalGameEffect::Clone() const
{
    return ENGINE_NEW PositionalGameEffect(*this);
}

void PositionalGameEffect::Initialize(GameObjectId id, GameWorld* world, const Vector3* position, float rotation)
{
    GameObject::Initialize(id, world, position, rotation);
    // The rotation is written before the translation; SetRotation below likewise puts the position
    // back after the same call.
    m_transform.SetRotation('z', rotation);
    if (position)
    {
        m_transform.m[12] = position->x;
        m_transform.m[13] = position->y;
        m_transform.m[14] = position->z;
    }
    // Controllers must have their place before Activate. For a particle controller the first
    // Update then passes the same transform again, so the emitter's previous position equals its
    // start position.
    for (GameEffectController* controller : m_controllers)
        controller->SetTransform(m_transform);
    if (m_activateOnInit)
        Activate();
}

void PositionalGameEffect::Activate()
{
    m_active = true;
    for (GameEffectController* controller : m_controllers)
        controller->SetActive(true);
}

// Clearing m_active also freezes what is already there: live particles are no longer stepped or
// drawn. Use StopControllers to let them run out.
void PositionalGameEffect::Deactivate()
{
    m_active = false;
    for (GameEffectController* controller : m_controllers)
        controller->SetActive(false);
}

void PositionalGameEffect::StopControllers()
{
    // As m_active stays set, Update goes on: a constant particle controller stops emitting, its
    // live particles die off, and the effect can then finish. Particle controllers with a duration
    // ignore the switch and run it to the end.
    for (GameEffectController* controller : m_controllers)
        controller->SetActive(false);
}

void PositionalGameEffect::Restart()
{
    for (GameEffectController* controller : m_controllers)
        controller->Restart();
}

void PositionalGameEffect::SetVariation(float t)
{
    for (GameEffectController* controller : m_controllers)
        controller->SetVariation(t);
}

bool PositionalGameEffect::IsFinished() const
{
    for (const GameEffectController* controller : m_controllers)
        if (!controller->IsFinished())
            return false;
    return true;
}

void PositionalGameEffect::Update(float dt)
{
    if (!m_active)
        return;
    for (GameEffectController* controller : m_controllers)
    {
        if (controller->IsFinished())
            continue;
        controller->SetTransform(m_transform);
        controller->Update(dt);
    }
    // Asked again after the step, so the effect goes in the same Update in which its last
    // controller finishes. An effect without controllers goes in its first active Update.
    const bool finished = IsFinished();
    if (finished && !m_looping && m_destroyWhenFinished)
    {
        if (GameWorld* world = GetWorld())
            world->DestroyObject(this);
        // Nothing of this object is touched once the world has been told to destroy it.
        return;
    }
    if (m_looping)
        Restart();
}

Vector3 PositionalGameEffect::GetPosition() const
{
    return Matrix44::GetTranslation(m_transform);
}

void PositionalGameEffect::SetPosition(const Vector3& position)
{
    m_transform.m[12] = position.x;
    m_transform.m[13] = position.y;
    m_transform.m[14] = position.z;
}

float PositionalGameEffect::GetRotation() const
{
    // The angle is read back from where the matrix takes the x axis: an axis at (0, 1) gives
    // atan2(1, 0), about 1.571 radians. The result lies between -pi and pi, so a larger angle
    // handed to SetRotation comes back wrapped.
    const Vector3 axis = Matrix44::TransformVector(m_transform, Vector3(1.0f, 0.0f, 0.0f));
    if (axis.x == 0.0f && axis.y == 0.0f)
        return 0.0f;
    return std::atan2(axis.y, axis.x);
}

void PositionalGameEffect::SetRotation(float rotation)
{
    // The position is saved first and written back, so that turning the effect cannot move it.
    const Vector3 position = GetPosition();
    m_transform.SetRotation('z', rotation);
    SetPosition(position);
}

AABB PositionalGameEffect::GetAABB() const
{
    const Vector3 position = GetPosition();
    return AABB(position, position);
}
