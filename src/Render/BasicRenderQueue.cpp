/*
 * Keeps a list of object and material pairs and draws them front to back. Add takes a reference on
 * the object, not on the material, and Clear gives it back, so Render can run repeatedly over the
 * same entries.
 */
#include "Render/BasicRenderQueue.h"

#include "Core/Assert.h"
#include "Render/RenderObject.h"

BasicRenderQueue::~BasicRenderQueue()
{
    Clear();
}

void BasicRenderQueue::Add(RenderObject* object, GraphicsMaterial* material)
{
    if (!object)
    {
        ASSERT(false, L"renderObject is NULL.  Ignoring...");
        return;
    }
    object->AddReference();
    Entry entry = {material, object};
    m_entries.push_back(entry);
}

void BasicRenderQueue::Render()
{
    for (size_t i = 0; i < m_entries.size(); ++i)
        RenderEntry(m_entries[i].object, m_entries[i].material, true);
}

void BasicRenderQueue::Clear()
{
    for (size_t i = 0; i < m_entries.size(); ++i)
        m_entries[i].object->RemoveReference();
    m_entries.clear();
}
