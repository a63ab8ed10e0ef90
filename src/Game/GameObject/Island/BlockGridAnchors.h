#pragma once
// The objects resting anchored on a block grid's cells (not owned): an object adds itself
// when it anchors (once) and removes itself when it comes loose (unordered removal). The
// grid owns one; callers reach it through BlockGridObject::GetAnchors.
//
//   grid->GetAnchors().Add(pickup);      // a second add of the same object changes nothing
//   grid->GetAnchors().Remove(pickup);

#include "Core/STL/STLTypes.h"

class RaycastCollisionObject;

class BlockGridAnchors
{
public:
    BlockGridAnchors() {}
    BlockGridAnchors(const BlockGridAnchors&) = delete;
    BlockGridAnchors& operator=(const BlockGridAnchors&) = delete;

    // Null is passed over; an object already anchored is not added again.
    void Add(RaycastCollisionObject* object);
    // The last entry takes the object's place; nothing for an object that is not anchored.
    void Remove(RaycastCollisionObject* object);
    const Vector<RaycastCollisionObject*>& GetObjects() const { return m_objects; }

private:
    Vector<RaycastCollisionObject*> m_objects;
};
