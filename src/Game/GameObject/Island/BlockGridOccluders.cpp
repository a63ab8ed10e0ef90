/*
 * Holds a block grid's room occluders by counted reference and passes the frame's update and draw
 * calls on to each of them in the order they were added.
 */
#include "Game/GameObject/Island/BlockGridOccluders.h"

#include "Game/GameObject/Island/RoomOccluder.h"

BlockGridOccluders::~BlockGridOccluders()
{
    Clear();
}

void BlockGridOccluders::Add(RoomOccluder* occluder)
{
    if (!occluder)
        return;
    occluder->SetFadeEnabled(m_fadeEnabled);
    m_occluders.push_back(occluder);
}

void BlockGridOccluders::Clear()
{
    for (RoomOccluder* occluder : m_occluders)
        if (occluder)
            occluder->RemoveReference();
    m_occluders.clear();
}

void BlockGridOccluders::Update(float dt)
{
    // Add keeps null out of the list, so the frame loops need no check.
    for (RoomOccluder* occluder : m_occluders)
        occluder->Update(dt);
}

void BlockGridOccluders::AddCoversToRenderQueue(const Frustum& frustum, RenderQueue* queue)
{
    for (RoomOccluder* occluder : m_occluders)
        occluder->AddCoverToRenderQueue(frustum, queue);
}
