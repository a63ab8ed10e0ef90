/*
 * Turns the physics world's drawing callbacks into render objects, one for each outline, fill or
 * line. BeginDraw has to run first: it turns away unsuitable cameras, obtains the material and
 * sets the frustum that IsVisible tests against. The drawing callbacks here end in AddPolygon or
 * AddLine, circles by way of AddCircle, and these two fill an object and put it in the queue with
 * the shared material. Without a queue the object is still built, then let go.
 */
#include "Box2D/Box2DDebugDraw.h"

#include "Box2D/Box2DDebugRenderObject.h"
#include "Core/Assert.h"
#include "Core/Math/MathUtils.h"
#include "Core/Memory/MemoryManager.h"
#include "Core/Singleton/SingletonManager.h"
#include "Render/Material/MaterialManager.h"
#include "Render/OrthoCamera.h"
#include "Render/RenderQueue.h"

#include <cmath>
#include <typeinfo>

const wchar_t* const Box2DDebugDraw::MaterialFile = L"..\\Data\\Materials\\VertexColorMaterial.lua";

namespace
{
// Must not exceed Box2DDebugRenderObject::MaxVertices, also 16, or AddPolygon would report each
// circle and cut it short.
const int CircleSegments = 16;
const float CircleStep = TwoPi / CircleSegments;
const float AxisLength = 0.4f;
} // namespace

Box2DDebugDraw::Box2DDebugDraw(RenderQueue* queue) : m_queue(queue) {}

bool Box2DDebugDraw::BeginDraw(const Camera* camera)
{
    // A null camera fails this cast as well, so it gives false before the camera is used below.
    if (!dynamic_cast<const OrthoCamera*>(camera))
        return false;
    if (!m_materialRequested)
    {
        // While there is no material manager the flag stays clear and the next call tries again.
        // Once asked, the manager is not asked a second time, even if it gave null.
        if (MaterialManager* materials = MaterialManager::Find())
        {
            m_materialRequested = true;
            m_material = materials->GetMaterial(MaterialFile);
        }
    }
    m_frustum.SetFromMatrix(camera->GetViewProjection());
    return true;
}

bool Box2DDebugDraw::IsVisible(const b2Vec2& centre, float radius) const
{
    return Frustum::IntersectsSphere(m_frustum, Vector3(centre.x, centre.y, 0.0f), radius);
}

void Box2DDebugDraw::AddPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& color, float alpha,
                                VertexColorBuffer::Primitive mode)
{
    if (!CHECK(vertexCount >= 1 && vertexCount <= Box2DDebugRenderObject::MaxVertices, L"Invalid number of vertices"))
    {
        if (vertexCount < 1)
            return;
        vertexCount = Box2DDebugRenderObject::MaxVertices;
    }
    Box2DDebugRenderObject* object = ENGINE_NEW Box2DDebugRenderObject(mode);
    if (!object)
        return;
    const uint32_t colour = Box2DDebugRenderObject::SetVertexColour(color.r, color.g, color.b, alpha);
    for (int32 i = 0; i < vertexCount; ++i)
        object->SetVertex(i, vertices[i].x, vertices[i].y, colour);
    object->SetVertexCount(vertexCount);
    // Sends only as many vertices as the count says, so the vertices and the count must be set
    // before it.
    object->Upload();
    if (m_queue)
        m_queue->Add(object, m_material);
    // Gives up the reference held since creation; the object must not be used here afterwards.
    object->RemoveReference();
}

void Box2DDebugDraw::AddCircle(const b2Vec2& center, float radius, const b2Color& color, float alpha,
                               VertexColorBuffer::Primitive mode)
{
    b2Vec2 points[CircleSegments];
    for (int i = 0; i < CircleSegments; ++i)
    {
        // Step i lies at i times 22.5 degrees: with centre (1, 0) and radius 2, i = 4 is 90
        // degrees and gives about (1, 2). The last point is at 337.5 degrees, and the line loop or
        // fan closes the gap.
        const float angle = i * CircleStep;
        points[i] = center + radius * b2Vec2(std::cos(angle), std::sin(angle));
    }
    AddPolygon(points, CircleSegments, color, alpha, mode);
}

void Box2DDebugDraw::AddLine(const b2Vec2& p1, const b2Vec2& p2, uint32_t colour)
{
    Box2DDebugRenderObject* object = ENGINE_NEW Box2DDebugRenderObject(VertexColorBuffer::Primitive_Lines);
    if (!object)
        return;
    object->SetVertex(0, p1.x, p1.y, colour);
    object->SetVertex(1, p2.x, p2.y, colour);
    object->SetVertexCount(2);
    object->Upload();
    if (m_queue)
        m_queue->Add(object, m_material);
    object->RemoveReference();
}

void Box2DDebugDraw::DrawPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& color)
{
    AddPolygon(vertices, vertexCount, color, 1.0f, VertexColorBuffer::Primitive_LineLoop);
}

void Box2DDebugDraw::DrawSolidPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& color, float alpha)
{
    AddPolygon(vertices, vertexCount, color, alpha, VertexColorBuffer::Primitive_TriangleFan);
}

void Box2DDebugDraw::DrawCircle(const b2Vec2& center, float radius, const b2Color& color)
{
    AddCircle(center, radius, color, 1.0f, VertexColorBuffer::Primitive_LineLoop);
}

void Box2DDebugDraw::DrawSolidCircle(const b2Vec2& center, float radius, const b2Vec2& axis, const b2Color& color,
                                     float alpha)
{
    AddCircle(center, radius, color, alpha, VertexColorBuffer::Primitive_TriangleFan);
    AddCircle(center, radius, color, alpha, VertexColorBuffer::Primitive_LineLoop);
    // Shows how the circle is turned: a unit axis scaled by the radius ends on the rim.
    AddLine(center, center + radius * axis, Box2DDebugRenderObject::SetVertexColour(color.r, color.g, color.b, alpha));
}

void Box2DDebugDraw::DrawSegment(const b2Vec2& p1, const b2Vec2& p2, const b2Color& color)
{
    AddLine(p1, p2, Box2DDebugRenderObject::SetVertexColour(color.r, color.g, color.b, 1.0f));
}

void Box2DDebugDraw::DrawTransform(const b2Transform& xf)
{
    // Red is the local x axis and green the local y axis, both 0.4 long. A body turned by 90
    // degrees gets its red line from p to p + (0, 0.4).
    AddLine(xf.p, xf.p + AxisLength * xf.q.GetXAxis(), Box2DDebugRenderObject::SetVertexColour(1.0f, 0.0f, 0.0f, 1.0f));
    AddLine(xf.p, xf.p + AxisLength * xf.q.GetYAxis(), Box2DDebugRenderObject::SetVertexColour(0.0f, 1.0f, 0.0f, 1.0f));
}
