#pragma once
// The objects that currently touch an object, kept from its physics contact reports: its
// owner adds a contact from OnContactPreSolve and removes it from OnContactEnd. Each other
// object appears once, with the normal and first point of its latest contact.
//
// An entry is a reference, not a pointer to follow: check it with GameWorld::IsObjectAlive
// (or drop the gone ones with RemoveGone) before using the object.

#include "Core/Math/Vector2.h"
#include "Core/STL/STLTypes.h"
#include "Game/World/GameObjectId.h"

struct ContactReport;
class GameWorld;

struct TrackedContact
{
    ObjectReference other;
    Vector2 normal;
    Vector2 point;
};

class ContactTracker
{
public:
    ContactTracker() {}
    virtual ~ContactTracker() {}

    // The record of the report's other side (the owner of the other controller); an empty
    // reference when the other side has no owner.
    static TrackedContact FromReport(const ContactReport& report);

    // Replaces the whole record of the same other object, or appends it. A record without
    // an object is not kept.
    void AddContact(const TrackedContact& contact);
    // The record of that object is replaced by the last one (order is not kept); nothing
    // when it is not listed.
    void RemoveContact(const GameObject* other);
    // Drops the records whose object is no longer alive in the world.
    void RemoveGone(const GameWorld& world);
    void Clear() { m_contacts.clear(); }

    const Vector<TrackedContact>& GetContacts() const { return m_contacts; }
    const TrackedContact* FindContact(const GameObject* other) const;

private:
    Vector<TrackedContact> m_contacts;
};
