/*
 * Loads a sprite from a Lua file and keeps it placed above an owner object. UpdateOffset works out
 * the height from the body and sprite sizes, and Update adds that offset to the owner's position,
 * so a new offset shows only after the next Update. Without a sprite, updating and drawing do
 * nothing.
 */
#include "Game/GameObject/InformationIndicator.h"

#include "Box2D/PhysicsController.h"
#include "Core/Math/Matrix44.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/GameObject/PhysicalObject.h"
#include "Lua/ScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"
#include "Render/Quad.h"
#include "Render/Sprite.h"

InformationIndicator::InformationIndicator(GameObject* owner, const std::wstring& file) : m_owner(owner)
{
    ScriptSpace space;
    space.RunFile(file);
    ScriptTableAccessor globals;
    globals.InitFromGlobals(space);
    ScriptTableAccessor sprite;
    if (globals.GetTable("sprite", sprite))
        m_sprite = ENGINE_NEW Sprite(sprite);
}

InformationIndicator::InformationIndicator(const InformationIndicator& source, GameObject* owner)
    : SceneObject(), m_owner(owner), m_offset(source.m_offset)
{
    if (source.m_sprite)
        m_sprite = ENGINE_NEW Sprite(*source.m_sprite);
}

InformationIndicator::~InformationIndicator()
{
    delete m_sprite;
}

void InformationIndicator::AddToRenderQueue(const Frustum& frustum, RenderQueue* queue)
{
    if (m_sprite)
        m_sprite->AddToRenderQueue(frustum, queue);
}

void InformationIndicator::Update()
{
    if (!m_sprite || !m_owner)
        return;
    const Vector3 point = m_owner->GetPosition() + m_offset;
    Matrix44 transform;
    transform.SetIdentity();
    transform.m[12] = point.x;
    transform.m[13] = point.y;
    transform.m[14] = point.z;
    m_sprite->SetTransform(transform);
    if (Quad* quad = m_sprite->GetQuad())
        quad->UpdateBoundingBox();
}

void InformationIndicator::UpdateOffset()
{
    // The cast gives null for a null owner as well as for one that is not a PhysicalObject; the
    // offset then keeps its old value.
    PhysicalObject* body = dynamic_cast<PhysicalObject*>(m_owner);
    if (!body || !m_sprite)
        return;
    PhysicsController* controller = body->GetController();
    const float bodyHeight = controller ? controller->GetBoundingBox().GetSize().y : 0.0f;
    const float spriteHeight = m_sprite->GetQuad() ? m_sprite->GetQuad()->GetHeight() : 0.0f;
    // A body 2 high with a sprite 0.5 high gives (0, 2.5, 0); a missing controller or quad counts
    // as 0.
    m_offset = Vector3(0.0f, bodyHeight + spriteHeight, 0.0f);
}
