#pragma once
// The render object of a world area. It owns the area's block scene objects (island
// blocks, built blocks, backgrounds, the crater stencil and rim marks), a sprite batch of
// the island stamps' background pictures, a batch of solid quads over fully revealed
// regions, and the baked foreground layer, and draws them in a fixed stencil order: the
// island shows as its painted stamps, and where the player has dug into it the picture
// is cut away and the island's blocks are drawn instead.
//
// The area calls UpdateVisibleCells once a frame with the camera of the main scene (the
// orthographic play camera) before it queues the object. A transparent-sort queue draws
// the object before everything else it holds.

#include "Core/Math/AABB.h"
#include "Core/Math/IntVector2.h"
#include "Core/RefObject.h"
#include "Render/RenderObject.h"
#include "Render/VertexTypes.h"

#include <cstdint>

class AreaBakedLayer;
class Camera;
class SpriteBatchSceneObject;
class WorldArea;
template <typename T>
class MaterialVertexBatcher;
template <typename VertexType>
class BlockGridSceneObject;

class AreaRenderObject : public RenderObject
{
public:
    // Quads every block batch of an area starts with; batches double when full.
    static constexpr int32_t InitialQuadCapacity = 256;
    static constexpr int32_t SolidRegionVertices = 4000;
    static constexpr int32_t StampBackgroundSortKey = 1000;

    explicit AreaRenderObject(WorldArea* area);
    ~AreaRenderObject() override;

    // Brings the batches up to date with the camera's view (the main scene's camera).
    void UpdateVisibleCells(const Camera* camera);
    // Empties the stamp backgrounds and takes the baked layer's task out of the renderer;
    // the area calls it before it releases the object when its stamps are reloaded.
    void DetachFromRenderer();
    // The camera the baked layer's pass and the culling use when no camera is handed in
    // (the main game state's orthographic camera; not owned).
    void SetCamera(Camera* camera);
    Camera* GetCamera() const { return m_camera; }

    // The stencil sequence; the effect is not used.
    void Render(GraphicsEffect* effect) override;
    Matrix44 GetWorldMatrix() override { return Matrix44(); }

    BlockGridSceneObject<PosTexColorVertex>* GetIslandForeground() const { return m_islandForeground; }
    BlockGridSceneObject<PosTexColorVertex>* GetBuiltForeground() const { return m_builtForeground; }
    BlockGridSceneObject<PosTexColorVertex>* GetBackground() const { return m_background; }
    BlockGridSceneObject<PosTexVertex>* GetCraterStencil() const { return m_craterStencil; }
    BlockGridSceneObject<PosTexVertex>* GetCraterRim() const { return m_craterRim; }
    SpriteBatchSceneObject* GetStampBackgrounds() const { return m_stampBackgrounds; }
    MaterialVertexBatcher<PosVertex>* GetSolidRegions() const { return m_solidRegions; }
    AreaBakedLayer* GetBakedLayer() const { return m_bakedLayer; }
    WorldArea* GetArea() const { return m_area; }

private:
    // Sets the five block scene objects' offset to the area's position.
    void PlaceSceneObjects();
    AreaRenderObject(const AreaRenderObject&) = delete;
    AreaRenderObject& operator=(const AreaRenderObject&) = delete;

    BlockGridSceneObject<PosTexColorVertex>* m_islandForeground = nullptr;
    BlockGridSceneObject<PosTexColorVertex>* m_builtForeground = nullptr;
    BlockGridSceneObject<PosTexColorVertex>* m_background = nullptr;
    BlockGridSceneObject<PosTexVertex>* m_craterStencil = nullptr;
    BlockGridSceneObject<PosTexVertex>* m_craterRim = nullptr;
    SpriteBatchSceneObject* m_stampBackgrounds = nullptr;
    MaterialVertexBatcher<PosVertex>* m_solidRegions = nullptr;
    AreaBakedLayer* m_bakedLayer = nullptr;
    WorldArea* m_area;
    Camera* m_camera = nullptr;
    // The hierarchy revision the crater and solid batches were built for.
    uint32_t m_holesRevision = 0;
    // The island foreground's built range they were drawn for.
    IntVector2 m_holesFirst;
    IntVector2 m_holesEnd;
    bool m_holesValid = false;
    // The view the stamp backgrounds' vertices were written for.
    AABB m_stampView;
    bool m_stampsValid = false;
};
