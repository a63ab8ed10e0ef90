/*
 * Keeps a sprite on a physics body: the sprite is read from the object file or copied with the
 * object, owned until the destructor, and placed again from the body's transform after
 * initialising and on each update that is not paused. An object without a sprite is valid, so the
 * pointer is tested before each use.
 */
#include "Game/GameObject/VisiblePhysicalObject.h"

#include "Core/Memory/MemoryManager.h"
#include "Lua/ScriptTableAccessor.h"
#include "Render/Quad.h"
#include "Render/Sprite.h"

#include <cmath>

VisiblePhysicalObject::VisiblePhysicalObject(ScriptTableAccessor& table) : PhysicalObject(table)
{
    ScriptTableAccessor sprite;
    if (table.GetTable("sprite", sprite))
        m_sprite = ENGINE_NEW Sprite(sprite);
    m_positionZ = table.GetFloat("positionZ", 0.0f, false);
    // The object file gives degrees and the member holds radians: 90 becomes about 1.5708.
    m_spriteRotation = table.GetFloat("spriteRotation", 0.0f, false) * 3.1415927f / 180.0f;
}

VisiblePhysicalObject::VisiblePhysicalObject(const VisiblePhysicalObject& other)
    : PhysicalObject(other), m_positionZ(other.m_positionZ), m_spriteRotation(other.m_spriteRotation)
{
    if (other.m_sprite)
        m_sprite = ENGINE_NEW Sprite(*other.m_sprite);
}

VisiblePhysicalObject::~VisiblePhysicalObject()
{
    delete m_sprite;
    m_sprite = nullptr;
}

void VisiblePhysicalObject::AddToRenderQueue(const Frustum& frustum, RenderQueue* queue)
{
    if (m_sprite)
        m_sprite->AddToRenderQueue(frustum, queue);
}

GameObject* VisiblePhysicalObject::Clone() const
{
    return ENGINE_NEW VisiblePhysicalObject(*this);
}

void VisiblePhysicalObject::Initialize(GameObjectId id, GameWorld* world, const Vector3* position, float rotation)
{
    // The base class goes first, because the sprite is placed from the object's transform.
    PhysicalObject::Initialize(id, world, position, rotation);
    if (m_sprite)
        UpdateSpriteTransform();
}

void VisiblePhysicalObject::Update(float dt)
{
    PhysicalObject::Update(dt);
    // While the world is paused the sprite neither follows the body nor animates.
    if (IsWorldPaused() || !m_sprite)
        return;
    UpdateSpriteTransform();
    m_sprite->Update(dt);
}

void VisiblePhysicalObject::UpdateSpriteTransform()
{
    if (!m_sprite)
        return;
    Matrix44 transform = GetTransform();
    if (std::fabs(m_spriteRotation) >= 0.000001f)
    {
        // Row vectors: the sprite's own turn acts first, then the body's placement.
        Matrix44 turn;
        turn.SetRotation('z', m_spriteRotation);
        Matrix44::Multiply(transform, turn);
    }
    // Element 14 is the z translation. It is overwritten after the multiplication, so the depth
    // comes from positionZ alone.
    transform.m[14] = m_positionZ;
    m_sprite->SetTransform(transform);
    // Refreshed after the new transform is set; done earlier, the box would still describe the old
    // place.
    if (Quad* quad = m_sprite->GetQuad())
        quad->UpdateBoundingBox();
}
