#pragma once
// One reference-counted drawable piece that a render queue draws with the effects of a
// material (quads, meshes, text, particle emitters).

#include "Core/Math/AABB.h"
#include "Core/Math/Matrix44.h"
#include "Core/RefObject.h"

#include <cstdint>

class GraphicsEffect;

class RenderObject : public RefObject
{
public:
    enum RenderOrderType
    {
        // Filed by the blend mode of its material in a transparent-sort queue.
        RenderOrderNormal = 0,
        // Drawn before everything else in a transparent-sort queue.
        RenderOrderFirst = 1,
    };

    RenderObject() {}
    // The copy starts with one reference, no owner data and the source's render order.
    RenderObject(const RenderObject& other) : RefObject(), m_renderOrderType(other.m_renderOrderType) {}
    ~RenderObject() override {}

    // Issues the draw calls for one effect that is already applied; null when the queued
    // material has no effects.
    virtual void Render(GraphicsEffect* effect) = 0;
    virtual Matrix44 GetWorldMatrix() = 0;
    // Unbounded unless overridden, so such an object is never culled.
    virtual AABB GetBoundingBox() { return AABB::Unbounded(); }

    void* GetRenderObjectData() const { return m_renderObjectData; }
    void SetRenderObjectData(void* data) { m_renderObjectData = data; }
    int32_t GetRenderOrderType() const { return m_renderOrderType; }
    void SetRenderOrderType(int32_t type) { m_renderOrderType = type; }

private:
    RenderObject& operator=(const RenderObject&) = delete;

    // The game object record this piece belongs to (not owned), for picking.
    void* m_renderObjectData = nullptr;
    int32_t m_renderOrderType = RenderOrderNormal;
};
