#pragma once
// Draws its objects in the order they were added.

#include "Core/STL/STLTypes.h"
#include "Render/RenderQueue.h"

class BasicRenderQueue : public RenderQueue
{
public:
    struct Entry
    {
        GraphicsMaterial* material;
        RenderObject* object;
    };

    BasicRenderQueue() {}
    ~BasicRenderQueue() override;

    // A null object is reported and ignored.
    void Add(RenderObject* object, GraphicsMaterial* material) override;
    void Render() override;
    void Clear() override;

    const Vector<Entry>& GetEntries() const { return m_entries; }

private:
    Vector<Entry> m_entries;
};
