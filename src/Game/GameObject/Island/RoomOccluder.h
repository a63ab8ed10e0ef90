#pragma once
// One interior room of a ruin or dungeon. Until the player finds a way in, the room's
// cells stay hidden (its walls, one cell inside its border, stay visible), a cover
// picture of ruin wall art is drawn over it, gas inside it is not shown, and a box mesh
// around it can cast shadows. The first update that sees the room in view with a revealed
// cell on its border reveals the whole room at once, and the cover fades out over half a
// second. A revealed room never hides again.
//
// Grids hold their occluders by reference (BlockGridOccluders::Add).

#include "Core/Math/AABB.h"
#include "Core/Math/IntVector2.h"
#include "Render/RenderObject.h"
#include "Render/SceneObject.h"

#include <string>

class BlockGridObject;
class GraphicsMaterial;
class Sprite;
struct PosVertex;
template <typename T>
class Mesh;

class RoomOccluder : public SceneObject, public RenderObject
{
public:
    static const wchar_t* const DefaultMaterialFile;
    static const wchar_t* const ShadowCasterMaterialFile;

    // bounds: the room's box in the grid's world space; an empty materialFile means the
    // default cover material.
    RoomOccluder(BlockGridObject* grid, const AABB& bounds, const std::wstring& materialFile);
    ~RoomOccluder() override;

    // Queues the shadow-caster box.
    void AddToRenderQueue(const Frustum& frustum, RenderQueue* queue) override;
    // Queues the cover while it has not faded.
    virtual void AddCoverToRenderQueue(const Frustum& frustum, RenderQueue* queue);

    void Render(GraphicsEffect* effect) override;
    Matrix44 GetWorldMatrix() override { return Matrix44(); }
    AABB GetBoundingBox() override { return AABB::Unbounded(); }

    void Update(float dt);
    // For a room saved as revealed: its cells are revealed and the cover is opaque again
    // until the next update that sees it in view starts the fade.
    void RevealFromSave();
    void SetRoomCellsRevealed(bool reveal);

    const AABB& GetBounds() const { return m_bounds; }
    const AABB& GetCoverBounds() const { return m_coverBounds; }
    const IntVector2& GetCellMin() const { return m_cellMin; }
    const IntVector2& GetCellMax() const { return m_cellMax; }
    bool IsRevealed() const { return m_revealed; }
    // What the archive keeps: revealed, or restored as revealed and not yet seen since.
    // A room loaded open and saved again before it came into view stays open.
    bool IsSavedAsRevealed() const { return m_revealed || m_restoredRevealed; }
    bool IsFadeEnabled() const { return m_fadeEnabled; }
    void SetFadeEnabled(bool enabled) { m_fadeEnabled = enabled; }
    float GetAlpha() const { return m_alpha; }
    // The material file the cover was made from, as given (empty for the default).
    const std::wstring& GetMaterialFile() const { return m_materialFile; }
    Sprite* GetCover() const { return m_cover; }

private:
    RoomOccluder(const RoomOccluder&) = delete;
    RoomOccluder& operator=(const RoomOccluder&) = delete;

    // Whether any cell on the border rectangle of the room is revealed.
    bool IsBorderRevealed() const;
    void HideGasInRoom();
    void BuildShadowMesh();

    Sprite* m_cover = nullptr;
    Mesh<PosVertex>* m_shadowMesh = nullptr;
    GraphicsMaterial* m_shadowEffect = nullptr;
    BlockGridObject* m_grid = nullptr;
    AABB m_bounds;
    AABB m_coverBounds;
    IntVector2 m_cellMin;
    IntVector2 m_cellMax;
    bool m_revealed = false;
    bool m_restoredRevealed = false;
    bool m_fadeEnabled = true;
    float m_alpha = 0.5f;
    std::wstring m_materialFile;
};
