#pragma once
// The blocks of one grid drawn as textured quads, one quad per visible cell, in one vertex
// batch per block type (every type has a material of its own). One scene object builds one
// kind of quads: foreground blocks, background blocks, or the crater-hole stencil and rim
// marks of revealed island cells (these two are filled from outside, see
// RevealedGridHierarchy, and hold one batch keyed 1).
//
// Static terrain costs nothing while nothing changes: the quads are built for the cells of
// the camera view widened by a margin, and rebuilt only when the view leaves that range, a
// cell in it changes (its value or its reveal byte) or the repair-tool view toggles. While
// the grid's cell revision stays the same nothing is looked at; after a write anywhere in
// the grid the built range is compared with a copy kept from the last build, so writes out
// of view cost one comparison and no rebuild.
//
// Batches start small and double when full (ReserveBlockQuads).
//
// Quads are built relative to the grid (its cell centres less its position) and at depth 0;
// the batches' world matrix, set by SetOffset, puts them where the grid is and at the scene
// object's depth, where a queue that sorts by the world matrix finds them. Whoever owns the
// scene object sets the offset to the grid's position: once for a grid that stays, every
// update for one that moves. The cells in view are found from the grid's current position.

#include "Core/Containers/DynamicArray2D.h"
#include "Core/Math/AABB.h"
#include "Core/Math/IntVector2.h"
#include "Core/Math/Vector2.h"
#include "Core/Math/Vector3.h"
#include "Core/Math/Vector4.h"
#include "Core/STL/STLTypes.h"
#include "Game/GameObject/Island/BlockInstance.h"
#include "Render/SceneObject.h"
#include "Render/VertexTypes.h"

#include <cstdint>
#include <string>

class BlockGridObject;
class Camera;
class Texture;
template <typename T>
class MaterialVertexBatcher;

enum BlockGridBatchType : int32_t
{
    ForegroundBatch = 0,
    BackgroundBatch = 1,
    CraterStencilBatch = 2,
    CraterRimBatch = 3,
};

// One queued cell quad: its centre (z is carried; the batches' world matrix gives the scene
// object's depth) and its colour.
struct BlockQuad
{
    Vector3 position;
    Vector4 colour;
};

template <typename VertexType>
struct BlockTypeBatch
{
    int32_t blockType = 0;
    // Full hit points of the type; 0 disables damage darkening.
    float maxHitPoints = 0.0f;
    MaterialVertexBatcher<VertexType>* batcher = nullptr;
    Vector<BlockQuad> quads;
};

// Where an island block's quad sits relative to its cell centre (world units); crater kinds
// are always placed like island foreground blocks, and so is the broken-block mark of a
// background scene: it stands over the cell's body, where the block was, not where the
// background geometry (a cell and a half west and half a cell up) would put it, outside
// a ship's hull.
inline const Vector2 IslandBlockQuadOffset(-2.5f, 0.5f);

// The depth of the background blocks' quads: the back walls of rooms and caves lie behind the
// characters' pieces (0.40 to 0.41) and the placeables (0), and in front of the scenery set
// behind the island (0.5 and beyond). At depth 0 they kept every character standing in front
// of them out of the picture.
inline const float BackgroundBlockDepth = 0.45f;

// Packs a colour into a vertex colour word without clamping: each channel times 255,
// truncated, OR-ed in at 0, 8, 16 and 24 bits, so a channel above 1.0 spills its high
// bits into the next channel's byte.
uint32_t PackBlockColour(const Vector4& colour);

// The cells a view covers, widened by one cell below and left and two above and right
// (block quads are larger than their cells and shifted left and up), clamped to the grid;
// false when the range holds no cell.
bool GetBlockViewCellRange(const BlockGridObject& grid, const AABB& viewRect, IntVector2& first, IntVector2& end);

template <typename VertexType>
class BlockGridSceneObject : public SceneObject
{
public:
    static constexpr int32_t VerticesPerQuad = 6;
    // The extra cells built on every side of the view so that a slowly moving camera does
    // not rebuild every frame.
    static constexpr int32_t ViewMargin = 8;
    // The one batch key of the crater kinds.
    static constexpr uint8_t CraterBatchKey = 1;

    // Foreground and background blocks (PosTexColorVertex). revealMask (may be null, not
    // owned): one byte per cell; a foreground cell whose byte is 0 is not drawn.
    BlockGridSceneObject(const Vector2& quadOffset, BlockGridObject* grid, const Vector2& quadSize,
                         int32_t batchType, const DynamicArray2D<uint8_t>* revealMask, float depth);
    // Crater kinds (PosTexVertex): quad offset IslandBlockQuadOffset, no mask.
    BlockGridSceneObject(const Vector2& quadSize, BlockGridObject* grid, int32_t batchType, float depth);
    ~BlockGridSceneObject() override;

    // materialFile empty: the type's shared block information gives the material (the
    // background table for background batches). quadCapacity is the batch's first size.
    void AddBlockTypeBatch(uint8_t blockType, float maxHitPoints, int32_t quadCapacity,
                           const std::wstring& materialFile = std::wstring());
    // A batch for every type of firstType..lastType (foreground or background table, by
    // the batch type) whose shared information has a material; a type without shared
    // information is reported and gets none.
    void AddTypeBatches(int32_t firstType, int32_t lastType, int32_t quadCapacity);
    // Grows the type's mesh by doubling until it holds more than quadCount quads.
    void ReserveBlockQuads(uint8_t blockType, int32_t quadCount);
    // The world matrix of every batch: the translation to position, deepened by the depth.
    void SetOffset(const Vector3& position);
    // Hands the texture to the "uIslandHeightMap" parameter of every batch's effects; a null
    // texture is ignored (an area without baked layer).
    void SetIslandHeightMap(Texture* texture);

    // Rebuilds the quads of the cells in view when something they show changed; true when
    // it rebuilt.
    bool UpdateVisibleBatches(const Camera* camera);
    bool UpdateVisibleBatches(const AABB& viewRect);
    // Builds the quads of a cell range unconditionally.
    void RebuildRange(const IntVector2& first, const IntVector2& end);
    void ResetBatches();
    // Writes every batch's quads into its vertex buffer.
    void UpdateBatching();
    // Makes the next UpdateVisibleBatches rebuild.
    void Invalidate() { m_valid = false; }
    // Makes the next UpdateVisibleBatches compare its range with the grid and the reveal
    // mask even when no cell was written (the mask changes apart from the cells).
    void RequestCompare() { m_compareRequested = true; }

    // Each batch with quads, in ascending type order.
    void AddToRenderQueue(const Frustum& frustum, RenderQueue* queue) override;
    // Draws every non-empty batch once per effect of its material.
    void Draw();

    static Vector4 ComputeCellColour(float maxHitPoints, BlockInstance cell);
    // The repair-tool view: the first player holds a repair item.
    static bool IsPlayerHoldingRepairTool();

    BlockTypeBatch<VertexType>* FindBatch(uint8_t blockType) const;
    const Map<uint8_t, BlockTypeBatch<VertexType>*>& GetBatches() const { return m_batches; }
    BlockGridObject* GetGrid() const { return m_grid; }
    int32_t GetBatchType() const { return m_batchType; }
    const Vector2& GetQuadSize() const { return m_quadSize; }
    const Vector2& GetQuadOffset() const { return m_quadOffset; }
    const Vector3& GetOffset() const { return m_offset; }
    // The last position given to SetOffset.
    const Vector3& GetWorldOffset() const { return m_position; }
    float GetDepth() const { return m_depth; }
    // In vertices; 0 without a batch or mesh.
    int32_t GetBatchCapacity(uint8_t blockType) const;
    bool HasBatch(uint8_t blockType) const { return FindBatch(blockType) != nullptr; }
    // The range of the last build (empty before the first).
    // Whether the last look at the built range (a rebuild or a comparison) found a cell
    // that became or stopped being a revealed island cell, which the holes show.
    bool DidHoleCellsChange() const { return m_holeCellsChanged; }
    const IntVector2& GetBuiltFirst() const { return m_builtFirst; }
    const IntVector2& GetBuiltEnd() const { return m_builtEnd; }
    // Counters of the last UpdateBatching (vertex bytes written) and of the quads built.
    uint64_t GetLastUploadBytes() const { return m_lastUploadBytes; }
    void ClearUploadCounter() { m_lastUploadBytes = 0; }
    int32_t GetQuadCount() const;

    // Appends a white quad at the cell to the one crater batch.
    void AddCraterQuad(const IntVector2& cell);

private:
    BlockGridSceneObject(const BlockGridSceneObject&) = delete;
    BlockGridSceneObject& operator=(const BlockGridSceneObject&) = delete;

    void AddQuad(BlockTypeBatch<VertexType>& batch, const IntVector2& cell, const Vector4& colour);
    // The same at another offset from the cell centre than the scene object's.
    void AddQuad(BlockTypeBatch<VertexType>& batch, const IntVector2& cell, const Vector4& colour,
                 const Vector3& offset);
    void BuildForeground(const IntVector2& first, const IntVector2& end);
    void BuildBackground(const IntVector2& first, const IntVector2& end);
    void BuildCraters(const IntVector2& first, const IntVector2& end);
    BlockTypeBatch<VertexType>* GetCraterBatch() const;
    // Whether the cells (and reveal bytes) of the built range differ from the copy in
    // anything this scene draws. Changes it does not draw (the mark of a cell another scene
    // draws, say) are taken into the copy.
    bool HasBuiltRangeChanged();
    // Whether a cell's change from old to now alters this scene's quads.
    bool ChangeShows(BlockInstance old, BlockInstance now) const;
    // Whether the background scene draws a quad for the cell.
    bool DrawsBackground(BlockInstance cell) const;
    void SnapshotBuiltRange();

    BlockGridObject* m_grid;
    Map<uint8_t, BlockTypeBatch<VertexType>*> m_batches;
    Vector2 m_quadSize;
    Vector2 m_quadOffset;
    Vector3 m_position;
    int32_t m_batchType;
    Vector2 m_halfSize;
    Vector3 m_offset;
    float m_depth;
    const DynamicArray2D<uint8_t>* m_revealMask;

    bool m_valid = false;
    bool m_builtRepairView = false;
    IntVector2 m_builtFirst;
    IntVector2 m_builtEnd;
    Vector<uint32_t> m_builtCells;
    bool m_holeCellsChanged = false;
    Vector<uint8_t> m_builtMask;
    uint32_t m_seenRevision = 0;
    bool m_compareRequested = false;
    uint64_t m_lastUploadBytes = 0;
};

extern template class BlockGridSceneObject<PosTexColorVertex>;
extern template class BlockGridSceneObject<PosTexVertex>;
