#pragma once
// Draws the gas of the current area into the off-screen texture "GasTexture" once a frame,
// before the main scene, through a render task of its own: the texture is cleared to
// white, a hole is drawn with minimum blending over every gas cell on screen whose display
// amount is below full (the holes lower the texture where gas is thin or absent), and then
// the area's gas material is drawn over the whole texture with the usual additive blend
// equation to lay the animated pattern on. The world area shows the texture with its gas
// display material. After drawing, the gas grid restarts its cell classification.
//
// The holes of one frame go into one vertex batch and are drawn with one call; each hole's
// gas amount travels in its vertices' colour, which the hole material reads.

#include "Core/Math/Vector3.h"
#include "Render/RenderObject.h"
#include "Render/SceneObject.h"
#include "Render/VertexTypes.h"

#include <cstdint>
#include <string>

class GasGrid;
class GasRenderObject;
class GraphicsMaterial;
class Quad;
class SceneRenderTask;
class Texture;
template <typename T>
class MaterialVertexBatcher;

// The scene of the gas task: the gas render object, queued with no material.
class GasTextureSceneObject : public SceneObject
{
public:
    explicit GasTextureSceneObject(GasRenderObject* owner) : m_owner(owner) {}
    ~GasTextureSceneObject() override {}
    void AddToRenderQueue(const Frustum& frustum, RenderQueue* queue) override;

private:
    GasRenderObject* m_owner;
};

class GasRenderObject : public RenderObject
{
public:
    static constexpr int32_t TextureWidth = 1024;
    static constexpr int32_t TextureHeight = 768;
    // A hole is a square this wide (times the cell's hole scale), centred this far from its
    // gas cell's centre: island blocks are drawn shifted left and up over their cells.
    static constexpr float HoleSize = 3.75f;
    static constexpr float HoleOffsetX = -2.0f;
    static constexpr float HoleOffsetY = 0.5f;
    // Cells at or above this display amount are full of gas and get no hole.
    static constexpr float FullGasAmount = 0.999999f;
    // Priority of the task: before the main scene.
    static constexpr int32_t TaskPriority = -2;

    // gasMaterialFile: the animated pattern (an area's gas render material). The task is
    // added to the renderer (when there is one) and draws through the main game camera.
    explicit GasRenderObject(const std::wstring& gasMaterialFile);
    ~GasRenderObject() override;

    // Removes the task from the renderer and releases it; the area calls this before it
    // releases the object.
    void DetachFromRenderer();

    // Draws the holes and the pattern of the current area's gas grid into the texture, then
    // resets the grid's kinds. Without a gas grid (between areas) nothing is drawn.
    void Render(GraphicsEffect* effect) override;
    Matrix44 GetWorldMatrix() override { return Matrix44(); }

    // Seconds of gas animation, advanced by the area.
    float GetTime() const { return m_time; }
    void SetTime(float time) { m_time = time; }
    void AddTime(float dt) { m_time += dt; }

    // The texture the gas is drawn into (the object's reference).
    Texture* GetTexture() const { return m_gasTexture; }
    SceneRenderTask* GetTask() const { return m_task; }
    GraphicsMaterial* GetGasMaterial() const { return m_gasMaterial; }
    GraphicsMaterial* GetHoleMaterial() const;
    // How many holes the last drawing put in the batch.
    int32_t GetHoleCount() const { return m_holeCount; }

    // Fills the batch with the holes of the display cells in view of the box from
    // bottomLeft to topRight (one extra column on the left, since holes are shifted left);
    // returns how many holes it holds. Needs GL for the buffer; counts without it.
    int32_t BatchHoles(const GasGrid& gas, const Vector3& bottomLeft, const Vector3& topRight);
    // The six vertices of one hole, two triangles, world coordinates.
    static void MakeHoleVertices(const Vector3& centre, float scale, float gasAmount, PosTexColorVertex out[6]);

private:
    GasRenderObject(const GasRenderObject&) = delete;
    GasRenderObject& operator=(const GasRenderObject&) = delete;

    // Grows the batch to hold at least that many holes.
    void ReserveHoles(int32_t holes);
    void DrawPattern(const Vector3& bottomLeft, const Vector3& topRight);

    Quad* m_screenQuad = nullptr;
    GraphicsMaterial* m_gasMaterial = nullptr;
    MaterialVertexBatcher<PosTexColorVertex>* m_holes = nullptr;
    int32_t m_holeCapacity = 0;
    int32_t m_holeCount = 0;
    float m_time = 0.0f;
    Texture* m_gasTexture = nullptr;
    GasTextureSceneObject* m_textureScene = nullptr;
    SceneRenderTask* m_task = nullptr;
};
