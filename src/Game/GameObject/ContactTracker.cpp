/*
 * Turns physics contact reports into a small unordered list holding one record per touching
 * object. Records are matched by object pointer alone, and a linear search serves adding, removing
 * and finding.
 */
#include "Game/GameObject/ContactTracker.h"

#include "Box2D/ContactReport.h"
#include "Box2D/PhysicsController.h"
#include "Game/GameObject/SerializeObject.h"
#include "Game/World/GameWorld.h"

TrackedContact ContactTracker::FromReport(const ContactReport& report)
{
    TrackedContact contact;
    GameObject* other = SerializeObject::OwnerOf(report.otherController);
    if (other)
        contact.other = ObjectReference(other->GetId(), other);
    contact.normal = Vector2(report.normal.x, report.normal.y);
    contact.point = Vector2(report.points[0].x, report.points[0].y);
    return contact;
}

void ContactTracker::AddContact(const TrackedContact& contact)
{
    if (!contact.other.object)
        return;
    for (TrackedContact& existing : m_contacts)
    {
        if (existing.other.object == contact.other.object)
        {
            existing = contact;
            return;
        }
    }
    // Reached when no record matched, which is what keeps each object listed once.
    m_contacts.push_back(contact);
}

void ContactTracker::RemoveContact(const GameObject* other)
{
    for (size_t i = 0; i < m_contacts.size(); ++i)
    {
        if (m_contacts[i].other.object == other)
        {
            // Overwriting with the last record and popping avoids shifting the rest; it also works
            // when this is the last record.
            m_contacts[i] = m_contacts.back();
            m_contacts.pop_back();
            return;
        }
    }
}

void ContactTracker::RemoveGone(const GameWorld& world)
{
    size_t i = 0;
    while (i < m_contacts.size())
    {
        if (world.IsObjectAlive(m_contacts[i].other))
        {
            ++i;
            continue;
        }
        // The index stays put here, because the record just moved into this slot has not been
        // checked yet.
        m_contacts[i] = m_contacts.back();
        m_contacts.pop_back();
    }
}

const TrackedContact* ContactTracker::FindContact(const GameObject* other) const
{
    for (const TrackedContact& contact : m_contacts)
        if (contact.other.object == other)
            return &contact;
    return nullptr;
}
