/*
 * Keeps a list of object pointers without duplicates, found by linear search.
 */
#include "Game/GameObject/Island/BlockGridAnchors.h"

#include <algorithm>

void BlockGridAnchors::Add(RaycastCollisionObject* object)
{
    if (!object)
        return;
    if (std::find(m_objects.begin(), m_objects.end(), object) == m_objects.end())
        m_objects.push_back(object);
}

// Removing A from [A, B, C] leaves [C, B].
void BlockGridAnchors::Remove(RaycastCollisionObject* object)
{
    auto found = std::find(m_objects.begin(), m_objects.end(), object);
    if (found == m_objects.end())
        return;
    *found = m_objects.back();
    m_objects.pop_back();
}
