#pragma once
// One textured rectangle (two triangles, six PosTexVertex vertices in a static GL buffer)
// with its own world matrix and bounding box. Sprites and interface images draw as quads.

#include "Core/Math/AABB.h"
#include "Core/Math/Matrix44.h"
#include "Core/Math/Vector3.h"
#include "Render/RenderObject.h"
#include "Render/VertexTypes.h"

#include <cstdint>

class GraphicsEffect;

class Quad : public RenderObject
{
public:
    // Centred on the origin, texture rectangle (0, 0) to (uMax, vMax).
    Quad(float width, float height, float uMax, float vMax);
    Quad(float width, float height, float uMin, float vMin, float uMax, float vMax);
    Quad(const Vector3& centre, float width, float height, float uMin, float vMin, float uMax, float vMax);
    // Same size, vertices and world matrix in a buffer of its own; the bounding box starts
    // empty and the render order is the normal one.
    Quad(const Quad& other);
    ~Quad() override;

    void SetVertices(const Vector3& centre, float width, float height, float uMin, float vMin, float uMax, float vMax);
    // The bounding box follows on the next GetBoundingBox: a quad moved many times between
    // two reads of its box (a moving UI image, whose box nobody reads) computes it once.
    void SetWorldMatrix(const Matrix44& world);
    void UpdateBoundingBox();

    void Render(GraphicsEffect* effect) override;
    Matrix44 GetWorldMatrix() override { return m_worldMatrix; }
    AABB GetBoundingBox() override
    {
        if (m_boundingBoxStale)
            UpdateBoundingBox();
        return m_boundingBox;
    }

    // The largest u and v over the six vertices.
    float GetUMax() const;
    float GetVMax() const;
    float GetWidth() const { return m_width; }
    float GetHeight() const { return m_height; }
    const PosTexVertex* GetVertices() const { return m_vertices; }
    const Matrix44& GetWorldMatrixRef() const { return m_worldMatrix; }
    uint32_t GetVertexBuffer() const { return m_vertexBuffer; }

    // The pieces of Render that particle emitters share: bind the buffer and attributes
    // for the effect, and unbind them again after the draws.
    void BindForEffect(GraphicsEffect* effect);
    void FinishRender(GraphicsEffect* effect);

private:
    Quad& operator=(const Quad&) = delete;
    void CreateBuffer();
    void Upload();

    float m_width;
    float m_height;
    PosTexVertex m_vertices[6];
    uint32_t m_vertexBuffer = 0;
    Matrix44 m_worldMatrix;
    AABB m_boundingBox;
    bool m_boundingBoxStale = false;
};
