/*
 * Draws a sprite at a saved position, rotation and scale, and provides the transform and the save
 * helpers that other placed objects can share. The setters, Initialize and loading change only the
 * plain fields; Update builds the matrix from them and passes it to the sprite, so a change shows
 * after the next update that is not paused. The object owns its sprite, and the methods that use
 * it accept a null one, which is the state after Uninitialize or when the table had no sprite.
 */
#include "Game/GameObject/SceneryObject.h"

#include "Core/Archive/InputArchive.h"
#include "Core/Archive/OutputArchive.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/World/GameWorld.h"
#include "Lua/ScriptTableAccessor.h"
#include "Render/Quad.h"
#include "Render/Sprite.h"

Matrix44 BuildPlacedTransform(const Vector3& scale, float rotation, const Vector3& position, const Vector3& origin)
{
    Matrix44 scaling;
    scaling.SetDiagonal(scale.x, scale.y, scale.z, 1.0f);
    Matrix44 transform;
    transform.SetIdentity();
    transform.SetRotation('z', rotation);
    // Row vectors: the scaling acts first, then the turn.
    Matrix44::Multiply(transform, scaling);
    // Written into the last row after the multiplication, so neither scale nor rotation alters it:
    // position (10, 5, 0) with origin (1, 2, 0) gives (9, 3, 0).
    const Vector3 translation = position - origin;
    transform.m[12] = translation.x;
    transform.m[13] = translation.y;
    transform.m[14] = translation.z;
    return transform;
}

// PlacedFields holds references, so the values read go straight into the caller's members although
// the struct itself is const. For a tag it does not handle it reads nothing, which leaves the
// archive in place for the base class.
bool ReadPlacedProperty(InputArchive& archive, SerialProperty property, const PlacedFields& fields)
{
    switch (property)
    {
    case SerialProperty::Position:
        archive.ReadVector3(fields.position);
        return true;
    case SerialProperty::Rotation:
        fields.rotation = archive.ReadFloat();
        return true;
    case SerialProperty::Scale:
        archive.ReadVector3(fields.scale);
        return true;
    case SerialProperty::Origin:
        archive.ReadVector3(fields.origin);
        return true;
    default:
        return false;
    }
}

// Must write each value in the same form ReadPlacedProperty reads it, since the records hold no
// lengths to recover by.
bool WritePlacedProperty(OutputArchive& archive, SerialProperty property, const PlacedFields& fields)
{
    switch (property)
    {
    case SerialProperty::Position:
        archive.WriteVector3(fields.position);
        return true;
    case SerialProperty::Rotation:
        archive.WriteFloat(fields.rotation);
        return true;
    case SerialProperty::Scale:
        archive.WriteVector3(fields.scale);
        return true;
    case SerialProperty::Origin:
        archive.WriteVector3(fields.origin);
        return true;
    default:
        return false;
    }
}

SceneryObject::SceneryObject(ScriptTableAccessor& table) : SerializeObject(table)
{
    ScriptTableAccessor sprite;
    if (table.GetTable("sprite", sprite))
        m_sprite = ENGINE_NEW Sprite(sprite);
    m_origin = table.GetVector3("origin", Vector3(0.0f, 0.0f, 0.0f), false);
}

SceneryObject::SceneryObject(const SceneryObject& other)
    : SerializeObject(other), m_scale(other.m_scale), m_rotation(other.m_rotation), m_position(other.m_position),
      m_origin(other.m_origin), m_background(other.m_background)
{
    // Each copy needs its own sprite because the destructor deletes it; sharing the pointer would
    // delete it twice.
    if (other.m_sprite)
        m_sprite = ENGINE_NEW Sprite(*other.m_sprite);
}

SceneryObject::~SceneryObject()
{
    delete m_sprite;
}

void SceneryObject::AddToRenderQueue(const Frustum& frustum, RenderQueue* queue)
{
    if (m_sprite)
        m_sprite->AddToRenderQueue(frustum, queue);
}

GameObject* SceneryObject::Clone() const
{
    return ENGINE_NEW SceneryObject(*this);
}

// A null position keeps the one copied from the prototype, while the rotation is replaced in every
// case. Scale and origin are left as they were.
void SceneryObject::Initialize(GameObjectId id, GameWorld* world, const Vector3* position, float rotation)
{
    SerializeObject::Initialize(id, world, position, rotation);
    if (position)
        m_position = *position;
    m_rotation = rotation;
}

void SceneryObject::Uninitialize()
{
    delete m_sprite;
    // Null keeps the destructor from deleting the sprite a second time.
    m_sprite = nullptr;
}

void SceneryObject::Update(float dt)
{
    GameWorld* world = GetWorld();
    // A pause also holds back the transform, so a SetPosition made meanwhile moves the sprite only
    // after the pause ends.
    if ((world && world->IsPaused()) || !m_sprite)
        return;
    const Matrix44 transform = BuildPlacedTransform(m_scale, m_rotation, m_position, m_origin);
    m_sprite->SetTransform(transform);
    // The box depends on the transform, so it is refreshed after SetTransform; GetAABB would
    // otherwise report the earlier place.
    if (Quad* quad = m_sprite->GetQuad())
        quad->UpdateBoundingBox();
    m_sprite->Update(dt);
}

AABB SceneryObject::GetAABB() const
{
    AABB box = AABB::Empty();
    if (m_sprite)
        m_sprite->GetBoundingBox(box);
    return box;
}

void SceneryObject::UnserializeProperty(InputArchive& archive, SerialProperty property)
{
    if (!ReadPlacedProperty(archive, property, PlacedFields{m_position, m_rotation, m_scale, m_origin}))
        SerializeObject::UnserializeProperty(archive, property);
}

void SceneryObject::SerializeProperty(SaveKind saveKind, OutputArchive& archive, SerialProperty property)
{
    if (!WritePlacedProperty(archive, property, PlacedFields{m_position, m_rotation, m_scale, m_origin}))
        SerializeObject::SerializeProperty(saveKind, archive, property);
}

// This is the order in which the values are saved. Loading goes by tag and does not depend on it.
// The background flag is not among them, so a loaded object keeps the flag it was built with.
void SceneryObject::RegisterProperties()
{
    AddProperty(SerialProperty::Position);
    AddProperty(SerialProperty::Rotation);
    AddProperty(SerialProperty::Scale);
    AddProperty(SerialProperty::Origin);
    SerializeObject::RegisterProperties();
}
