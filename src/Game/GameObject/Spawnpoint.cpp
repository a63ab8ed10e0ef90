/*
 * Keeps one position and turn that serve two purposes: Update places the sprite there, and
 * SpawnObject creates the new object there. They come from initialization, the setters or a loaded
 * archive, and the sprite follows at the next unpaused update. The sprite is owned here and may be
 * absent, which each use allows for.
 */
#include "Game/GameObject/Spawnpoint.h"

#include "Core/Archive/InputArchive.h"
#include "Core/Archive/OutputArchive.h"
#include "Core/Math/Matrix44.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/World/GameWorld.h"
#include "Lua/ScriptTableAccessor.h"
#include "Render/Quad.h"
#include "Render/Sprite.h"

Spawnpoint::Spawnpoint(ScriptTableAccessor& table) : SerializeObject(table)
{
    ScriptTableAccessor sprite;
    if (table.GetTable("sprite", sprite))
        m_sprite = ENGINE_NEW Sprite(sprite);
    m_spawn = table.GetWString("spawn", std::wstring(), true);
}

Spawnpoint::Spawnpoint(const Spawnpoint& other)
    : SerializeObject(other), m_position(other.m_position), m_rotation(other.m_rotation), m_spawn(other.m_spawn)
{
    if (other.m_sprite)
        m_sprite = ENGINE_NEW Sprite(*other.m_sprite);
}

Spawnpoint::~Spawnpoint()
{
    delete m_sprite;
}

void Spawnpoint::AddToRenderQueue(const Frustum& frustum, RenderQueue* queue)
{
    if (m_sprite)
        m_sprite->AddToRenderQueue(frustum, queue);
}

GameObject* Spawnpoint::Clone() const
{
    return ENGINE_NEW Spawnpoint(*this);
}

void Spawnpoint::Initialize(GameObjectId id, GameWorld* world, const Vector3* position, float rotation)
{
    SerializeObject::Initialize(id, world, position, rotation);
    // A null position keeps the one already held, but the turn is overwritten in either case.
    if (position)
        m_position = *position;
    m_rotation = rotation;
}

void Spawnpoint::Uninitialize()
{
    // Clearing the pointer keeps the destructor from deleting the sprite twice, and makes later
    // drawing and updates skip it.
    delete m_sprite;
    m_sprite = nullptr;
}

void Spawnpoint::Update(float dt)
{
    GameWorld* world = GetWorld();
    // A paused world also holds back the transform, so a point moved during the pause shows its
    // sprite at the old place until the pause ends.
    if ((world && world->IsPaused()) || !m_sprite)
        return;
    Matrix44 transform;
    transform.SetIdentity();
    // The turn goes in before the translation elements are written, so the sprite turns in place:
    // a point at (10, 5, 0) keeps its sprite there at any angle.
    transform.SetRotation('z', m_rotation);
    transform.m[12] = m_position.x;
    transform.m[13] = m_position.y;
    transform.m[14] = m_position.z;
    m_sprite->SetTransform(transform);
    if (Quad* quad = m_sprite->GetQuad())
        quad->UpdateBoundingBox();
    m_sprite->Update(dt);
}

AABB Spawnpoint::GetAABB() const
{
    return AABB(m_position, m_position);
}

void Spawnpoint::UnserializeProperty(InputArchive& archive, SerialProperty property)
{
    if (property != SerialProperty::SpawnPoint)
    {
        SerializeObject::UnserializeProperty(archive, property);
        return;
    }
    // Position first, then turn: the same order as in SerializeProperty. Changing one side alone
    // would misread the saved data.
    archive.ReadVector3(m_position);
    m_rotation = archive.ReadFloat();
}

void Spawnpoint::SerializeProperty(SaveKind saveKind, OutputArchive& archive, SerialProperty property)
{
    if (property != SerialProperty::SpawnPoint)
    {
        SerializeObject::SerializeProperty(saveKind, archive, property);
        return;
    }
    archive.WriteVector3(m_position);
    archive.WriteFloat(m_rotation);
}

void Spawnpoint::RegisterProperties()
{
    AddProperty(SerialProperty::SpawnPoint);
    SerializeObject::RegisterProperties();
}

GameObject* Spawnpoint::SpawnObject()
{
    GameWorld* world = GetWorld();
    if (!world)
        return nullptr;
    // The world gets the address of the member, so the object appears where the point stands at
    // the time of the call.
    return world->CreateObject(m_spawn, &m_position, m_rotation);
}
