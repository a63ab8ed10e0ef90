/*
 * Keeps a placement and a particle emitter, and copies the one into the other at each unpaused
 * update. Changes made through the setters or read from an archive therefore reach the emitter at
 * the next such update. The object holds a reference to its emitter but may be without one, when
 * the data gave none or after Uninitialize; drawing and updating then do nothing.
 */
#include "Game/GameObject/ParticleEmitterObject.h"

#include "Core/Assert.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/GameObject/SceneryObject.h"
#include "Game/World/GameWorld.h"
#include "Lua/ScriptTableAccessor.h"
#include "Render/Particles/ParticleEmitter.h"

ParticleEmitterObject::ParticleEmitterObject(ScriptTableAccessor& table) : SerializeObject(table)
{
    ScriptTableAccessor emitter;
    if (table.GetTable("particleEmitter", emitter))
        m_emitter = ENGINE_NEW ParticleEmitter(emitter);
    else
        LogError(L"Could not get particle emitter table for emitter object.");
    m_origin = table.GetVector3("origin", Vector3(0.0f, 0.0f, 0.0f), false);
}

ParticleEmitterObject::ParticleEmitterObject(const ParticleEmitterObject& other)
    : SerializeObject(other), m_scale(other.m_scale), m_rotation(other.m_rotation), m_position(other.m_position),
      m_startColor(other.m_startColor), m_endColor(other.m_endColor), m_origin(other.m_origin)
{
    // Copied, not shared: each object writes its own transform into its emitter, and two objects
    // on one emitter would overwrite each other's.
    if (other.m_emitter)
        m_emitter = ENGINE_NEW ParticleEmitter(*other.m_emitter);
}

ParticleEmitterObject::~ParticleEmitterObject()
{
    if (m_emitter)
        m_emitter->RemoveReference();
    m_emitter = nullptr;
}

void ParticleEmitterObject::AddToRenderQueue(const Frustum& frustum, RenderQueue* queue)
{
    if (m_emitter)
        m_emitter->AddToRenderQueue(frustum, queue);
}

GameObject* ParticleEmitterObject::Clone() const
{
    return ENGINE_NEW ParticleEmitterObject(*this);
}

void ParticleEmitterObject::Initialize(GameObjectId id, GameWorld* world, const Vector3* position, float rotation)
{
    SerializeObject::Initialize(id, world, position, rotation);
    // Without a position the one already held stays, which for a clone is the one copied from its
    // source.
    if (position)
        m_position = *position;
    m_rotation = rotation;
}

void ParticleEmitterObject::Uninitialize()
{
    // The pointer is cleared with the reference dropped, so that the destructor, which makes the
    // same test, does not drop it again.
    if (m_emitter)
        m_emitter->RemoveReference();
    m_emitter = nullptr;
}

void ParticleEmitterObject::Update(float dt)
{
    GameWorld* world = GetWorld();
    if ((world && world->IsPaused()) || !m_emitter)
        return;
    m_emitter->SetTransform(BuildPlacedTransform(m_scale, m_rotation, m_position, m_origin));
    m_emitter->startColor = m_startColor;
    m_emitter->endColor = m_endColor;
    m_emitter->Update(dt);
}

AABB ParticleEmitterObject::GetAABB() const
{
    return AABB(m_position, m_position);
}

void ParticleEmitterObject::UnserializeProperty(InputArchive& archive, SerialProperty property)
{
    if (!ReadPlacedProperty(archive, property, PlacedFields{m_position, m_rotation, m_scale, m_origin}))
        SerializeObject::UnserializeProperty(archive, property);
}

void ParticleEmitterObject::SerializeProperty(SaveKind saveKind, OutputArchive& archive, SerialProperty property)
{
    if (!WritePlacedProperty(archive, property, PlacedFields{m_position, m_rotation, m_scale, m_origin}))
        SerializeObject::SerializeProperty(saveKind, archive, property);
}

void ParticleEmitterObject::RegisterProperties()
{
    // These four are the fields that PlacedFields carries above; the two colours are not
    // registered here.
    AddProperty(SerialProperty::Position);
    AddProperty(SerialProperty::Rotation);
    AddProperty(SerialProperty::Scale);
    AddProperty(SerialProperty::Origin);
    SerializeObject::RegisterProperties();
}
