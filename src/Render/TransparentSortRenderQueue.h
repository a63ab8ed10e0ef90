#pragma once
// Draws the objects marked to come first, then the opaque ones in the order added, then
// the blended ones sorted by view-space depth with depth writes off.

#include "Core/STL/STLTypes.h"
#include "Render/RenderQueue.h"

class TransparentSortRenderQueue : public RenderQueue
{
public:
    struct Entry
    {
        GraphicsMaterial* material;
        RenderObject* object;
        float depth;
    };

    TransparentSortRenderQueue() {}
    ~TransparentSortRenderQueue() override;

    // Files the object by its render order type and its material's first blend mode.
    void Add(RenderObject* object, GraphicsMaterial* material) override;
    void Render() override;
    void Clear() override;

    // false (the default): farthest first; true: nearest first.
    bool GetSortDirection() const { return m_sortDirection; }
    void SetSortDirection(bool nearestFirst) { m_sortDirection = nearestFirst; }

    const Vector<Entry>& GetBlendedEntries() const { return m_blended; }
    const Vector<Entry>& GetOpaqueEntries() const { return m_opaque; }
    const Vector<Entry>& GetFirstEntries() const { return m_first; }

private:
    static void ReleaseAll(Vector<Entry>& entries);

    Vector<Entry> m_blended;
    Vector<Entry> m_opaque;
    Vector<Entry> m_first;
    bool m_sortDirection = false;
};
