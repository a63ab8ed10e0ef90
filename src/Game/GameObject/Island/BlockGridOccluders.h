#pragma once
// The room occluders of a block grid (held by reference): the covers over its interior
// rooms, which hide the rooms' cells until the player finds a way in. Each occluder added
// takes the fade flag set at that moment (a grid whose occluders do not fade keeps its
// covers opaque once the rooms are revealed). The grid owns one, updates its occluders
// and queues their covers; callers reach it through BlockGridObject::GetOccluders.
//
//   grid->GetOccluders().Add(ENGINE_NEW RoomOccluder(grid, bounds, L""));   // the grid's reference
//   for (RoomOccluder* room : grid->GetOccluders().GetAll()) ...

#include "Core/STL/STLTypes.h"

class Frustum;
class RenderQueue;
class RoomOccluder;

class BlockGridOccluders
{
public:
    BlockGridOccluders() {}
    BlockGridOccluders(const BlockGridOccluders&) = delete;
    BlockGridOccluders& operator=(const BlockGridOccluders&) = delete;
    // Releases every occluder.
    ~BlockGridOccluders();

    // Takes over the caller's reference and gives the occluder the fade flag; null is
    // passed over.
    void Add(RoomOccluder* occluder);
    // Releases every occluder and empties the list.
    void Clear();
    const Vector<RoomOccluder*>& GetAll() const { return m_occluders; }
    // Whether occluders added from now on fade out once revealed (those held keep theirs).
    void SetFadeEnabled(bool enabled) { m_fadeEnabled = enabled; }
    bool IsFadeEnabled() const { return m_fadeEnabled; }

    void Update(float dt);
    // Queues each occluder's cover.
    void AddCoversToRenderQueue(const Frustum& frustum, RenderQueue* queue);

private:
    Vector<RoomOccluder*> m_occluders;
    bool m_fadeEnabled = true;
};
