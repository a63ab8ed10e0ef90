/*
 * Applies a steady force to the physical objects in contact with a body. Contact begin adds an
 * entry, contact end removes one, and each unpaused Update walks the list, dropping entries whose
 * object is no longer alive and pushing the rest.
 */
#include "Game/GameObject/Explosion/ForceField.h"

#include "Box2D/ContactReport.h"
#include "Box2D/PhysicsController.h"
#include "Core/Math/Matrix44.h"
#include "Core/Math/Vector2.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/GameObject/SerializeObject.h"
#include "Game/World/GameWorld.h"
#include "Lua/ScriptTableAccessor.h"

#include <algorithm>

ForceField::ForceField(ScriptTableAccessor& table) : PhysicalObject(table)
{
    const Vector2 force = table.GetVector2("relativeForce", Vector2(0.0f, 0.0f), true);
    m_relativeForce = Vector3(force.x, force.y, 0.0f);
}

ForceField::ForceField(const ForceField& other)
    : PhysicalObject(other), m_relativeForce(other.m_relativeForce), m_touching(other.m_touching)
{
}

GameObject* ForceField::Clone() const
{
    return ENGINE_NEW ForceField(*this);
}

void ForceField::Uninitialize()
{
    PhysicalObject::Uninitialize();
    m_touching.clear();
}

Vector3 ForceField::GetWorldForce() const
{
    PhysicsController* controller = GetController();
    if (!controller)
        return m_relativeForce;
    // Turned as a vector: with the body a quarter turn anticlockwise, (0, 2500) becomes (-2500,
    // 0). Without a controller the force is returned unturned.
    return Matrix44::TransformVector(controller->GetWorldMatrix(), m_relativeForce);
}

void ForceField::Update(float dt)
{
    PhysicalObject::Update(dt);
    if (IsWorldPaused())
        return;
    GameWorld* world = GetWorld();
    const Vector3 force = GetWorldForce();
    size_t i = 0;
    while (i < m_touching.size())
    {
        const ObjectReference& entry = m_touching[i];
        // This test must come before the pointer is used, as a listed object may already be
        // deleted.
        if (!world || !world->IsObjectAlive(entry))
        {
            // Gone while it touched: its contact end may never come.
            m_touching[i] = m_touching.back();
            // The last entry has filled the gap, so i stays put to test it next: [A, B, C] without
            // A becomes [C, B]. Order is not kept.
            m_touching.pop_back();
            continue;
        }
        // The cast holds because OnContactBegin lists only what passed its dynamic_cast to
        // PhysicalObject.
        PhysicalObject* object = static_cast<PhysicalObject*>(entry.object);
        object->ApplyForce(force, object->GetPosition());
        ++i;
    }
}

void ForceField::OnContactBegin(const ContactReport& report)
{
    PhysicalObject* other = dynamic_cast<PhysicalObject*>(SerializeObject::OwnerOf(report.otherController));
    if (!other || other == this)
        return;
    // Duplicates are kept on purpose of the count: two touching pairs make two entries, a double
    // push, and need two contact ends.
    m_touching.push_back(ObjectReference(other->GetId(), other));
}

void ForceField::OnContactEnd(const ContactReport& report)
{
    GameObject* other = SerializeObject::OwnerOf(report.otherController);
    if (!other)
        return;
    for (size_t i = 0; i < m_touching.size(); ++i)
    {
        if (m_touching[i].object == other && m_touching[i].id == other->GetId())
        {
            m_touching[i] = m_touching.back();
            m_touching.pop_back();
            // Stops after one entry, so other pairs still touching keep theirs.
            return;
        }
    }
}
