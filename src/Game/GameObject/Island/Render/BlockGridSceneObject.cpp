/*
 * Turns the cells of a block grid that lie in view into textured quads, one vertex batch per block
 * type. UpdateVisibleBatches decides whether the quads built last still serve; if not,
 * RebuildRange collects new ones for a wider range, UpdateBatching writes them to the vertex
 * buffers and SnapshotBuiltRange copies the cells and mask they came from. Later calls compare the
 * grid with that copy, so a write that changes nothing visible costs no rebuild. The batch type
 * chooses which cells give quads. Drawing goes either through AddToRenderQueue, which updates
 * first, or through Draw, which shows what was last written.
 */
#include "Game/GameObject/Island/Render/BlockGridSceneObject.h"

#include "Core/Assert.h"
#include "Core/Math/Frustum.h"
#include "Core/Math/MathUtils.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/GameObject/Island/SharedBlockInfo.h"
#include "Game/World/ActiveWorld.h"
#include "Game/World/GameView.h"
#include "Game/World/GameWorld.h"
#include "Game/World/WorldPlayer.h"
#include "Render/Material/EffectParameters/TextureParameter.h"
#include "Render/Material/GraphicsEffect.h"
#include "Render/Material/GraphicsMaterial.h"
#include "Render/MaterialVertexBatcher.h"
#include "Render/RenderQueue.h"
#include "Render/Renderer/Renderer.h"

#include <algorithm>
#include <cmath>
#include <climits>
#include <cstring>
#include <type_traits>

namespace
{
const char* const IslandHeightMapName = "uIslandHeightMap";

// The channel times 255, truncated toward zero; values beyond the int range saturate
// instead of being undefined.
uint32_t ChannelBits(float channel)
{
    const float scaled = channel * 255.0f;
    // Written as a negated comparison so that NaN also ends here and gives 0.
    if (!(scaled > 0.0f))
        return 0;
    // 4294967040 is the largest float below 2 to the power of 32, so a value that passes this test
    // fits the cast.
    if (scaled >= 4294967040.0f)
        return 0xFFFFFFFFu;
    return static_cast<uint32_t>(scaled);
}

// The colour word goes into the bytes as packed, without clamping; vertices without colour
// ignore it.
template <typename VertexType>
void SetVertex(VertexType& vertex, float x, float y, float z, float u, float v, uint32_t colour)
{
    vertex.x = x;
    vertex.y = y;
    vertex.z = z;
    vertex.w = 1.0f;
    vertex.u = VertexEncoding::EncodeTexCoord(u);
    vertex.v = VertexEncoding::EncodeTexCoord(v);
    if constexpr (std::is_same_v<VertexType, PosTexColorVertex>)
    {
        vertex.r = static_cast<uint8_t>(colour & 0xFFu);
        vertex.g = static_cast<uint8_t>((colour >> 8) & 0xFFu);
        vertex.b = static_cast<uint8_t>((colour >> 16) & 0xFFu);
        vertex.a = static_cast<uint8_t>((colour >> 24) & 0xFFu);
    }
    else
    {
        (void)colour;
    }
}

// The batches' world matrix: the translation to the grid's position, deepened by the scene
// object's depth. The quads themselves lie at depth 0, so that a queue which sorts its
// blended objects by where their world matrix puts them sorts the batches at the depth they
// are drawn at: a ship's back wall before the crew standing in front of it.
Matrix44 BatchWorldMatrix(const Vector3& position, float depth)
{
    Matrix44 world;
    world.m[12] = position.x;
    world.m[13] = position.y;
    world.m[14] = position.z + depth;
    return world;
}
} // namespace

// Widens the view by one cell on each side, since quads can be larger than their cell, and clamps
// the result to the grid. The end is exclusive: a view from cell 10 to cell 20 gives first 9 and
// end 22, so cells 9 to 21. The comparisons before the additions keep extreme coordinates from
// overflowing. False means the view and the grid share no cell.
bool GetBlockViewCellRange(const BlockGridObject& grid, const AABB& viewRect, IntVector2& first, IntVector2& end)
{
    IntVector2 low;
    IntVector2 high;
    grid.GetCellCoords(viewRect.min, low);
    grid.GetCellCoords(viewRect.max, high);
    first.x = std::max(low.x > INT32_MIN ? low.x - 1 : low.x, 0);
    first.y = std::max(low.y > INT32_MIN ? low.y - 1 : low.y, 0);
    end.x = std::min(high.x < INT32_MAX - 2 ? high.x + 2 : INT32_MAX, grid.GetWidth());
    end.y = std::min(high.y < INT32_MAX - 2 ? high.y + 2 : INT32_MAX, grid.GetHeight());
    return first.x < end.x && first.y < end.y;
}

// Red takes the lowest byte and alpha the highest. Channels are not masked, so one above 1 reaches
// into its neighbour: a red of 2.0 gives 510, or 0x1FE, which leaves 0xFE in the red byte and sets
// the lowest bit of green.
uint32_t PackBlockColour(const Vector4& colour)
{
    return ChannelBits(colour.x) | (ChannelBits(colour.y) << 8) | (ChannelBits(colour.z) << 16) |
           (ChannelBits(colour.w) << 24);
}

template <typename VertexType>
BlockGridSceneObject<VertexType>::BlockGridSceneObject(const Vector2& quadOffset, BlockGridObject* grid,
                                                       const Vector2& quadSize, int32_t batchType,
                                                       const DynamicArray2D<uint8_t>* revealMask, float depth)
    : m_grid(grid), m_quadSize(quadSize), m_quadOffset(quadOffset), m_position(0.0f, 0.0f, 0.0f),
      m_batchType(batchType), m_halfSize(quadSize.x * 0.5f, quadSize.y * 0.5f),
      m_offset(quadOffset.x, quadOffset.y, 0.0f), m_depth(depth), m_revealMask(revealMask)
{
}

// For grids without a reveal mask; the quads take the offset of the island blocks.
template <typename VertexType>
BlockGridSceneObject<VertexType>::BlockGridSceneObject(const Vector2& quadSize, BlockGridObject* grid,
                                                       int32_t batchType, float depth)
    : BlockGridSceneObject(IslandBlockQuadOffset, grid, quadSize, batchType, nullptr, depth)
{
}

template <typename VertexType>
BlockGridSceneObject<VertexType>::~BlockGridSceneObject()
{
    for (auto& entry : m_batches)
    {
        if (!entry.second)
            continue;
        // The batcher belongs to its batch entry, so it goes first, while the entry still points
        // to it.
        delete entry.second->batcher;
        delete entry.second;
    }
    m_batches.clear();
}

// Without a material file the batch draws with a clone of the block type's own material, looked up
// among backgrounds or foregrounds according to the batch type. With a file, as the crater batches
// use, the block type is just a key. A type that is already present keeps its batch. A
// maxHitPoints of 0 turns off the darkening by damage in ComputeCellColour.
template <typename VertexType>
void BlockGridSceneObject<VertexType>::AddBlockTypeBatch(uint8_t blockType, float maxHitPoints, int32_t quadCapacity,
                                                         const std::wstring& materialFile)
{
    if (m_batches.count(blockType) != 0)
    {
        ASSERT(false, L"Block Type %d already added to batches", static_cast<int>(blockType));
        return;
    }
    const int32_t vertices = std::max(quadCapacity, 0) * VerticesPerQuad;
    MaterialVertexBatcher<VertexType>* batcher = nullptr;
    if (materialFile.empty())
    {
        const SharedBlockInfo* info = BlockInstance::FindInfo(blockType, m_batchType == BackgroundBatch);
        if (!info)
        {
            ASSERT(false, L"Block info not found.");
            return;
        }
        if (!info->GetMaterial())
        {
            ASSERT(false, L"Cannot render this type of block.");
            return;
        }
        GraphicsMaterial* material = info->GetMaterial()->Clone();
        if (!material)
            return;
        batcher = ENGINE_NEW MaterialVertexBatcher<VertexType>(material, vertices);
        // The clone is deleted here only when there is no batcher to take it over.
        if (!batcher)
            delete material;
    }
    else
    {
        batcher = ENGINE_NEW MaterialVertexBatcher<VertexType>(materialFile, vertices);
    }
    if (!batcher)
        return;
    BlockTypeBatch<VertexType>* batch = ENGINE_NEW BlockTypeBatch<VertexType>();
    if (!batch)
    {
        delete batcher;
        return;
    }
    batch->blockType = blockType;
    batch->maxHitPoints = maxHitPoints;
    batch->batcher = batcher;
    // SetOffset may have run before this batch existed, so the batch takes the current position
    // now.
    if (batcher->GetMesh())
        batcher->GetMesh()->SetWorldMatrix(BatchWorldMatrix(m_position, m_depth));
    m_batches[blockType] = batch;
    // Quads already built hold none of the new type, so the next update has to rebuild.
    m_valid = false;
}

// Both ends are included, and the range is cut to 0 to 255 because a block type is one byte. A
// type without shared info is reported and skipped, while one without a material is skipped
// silently, as it has nothing to draw.
template <typename VertexType>
void BlockGridSceneObject<VertexType>::AddTypeBatches(int32_t firstType, int32_t lastType, int32_t quadCapacity)
{
    const bool background = m_batchType == BackgroundBatch;
    for (int32_t type = std::max(firstType, 0); type <= std::min(lastType, 255); ++type)
    {
        const SharedBlockInfo* info = BlockInstance::FindInfo(static_cast<uint8_t>(type), background);
        if (!info)
        {
            LogError(L"Couldn't get shared info for block type:  %d, background: %d", type, background ? 1 : 0);
            ASSERT(false, L"Block info not found.");
            continue;
        }
        if (!info->GetMaterial())
            continue;
        AddBlockTypeBatch(static_cast<uint8_t>(type), static_cast<float>(info->GetHitPoints()), quadCapacity);
    }
}

// Grows by doubling until the capacity is strictly greater than the need; a need equal to the
// capacity grows too. With six vertices a quad, 256 quads need 1536, so a capacity of 1536 becomes
// 3072. The sum is done in 64 bits so that neither the product nor the doubling overflows.
template <typename VertexType>
void BlockGridSceneObject<VertexType>::ReserveBlockQuads(uint8_t blockType, int32_t quadCount)
{
    BlockTypeBatch<VertexType>* batch = FindBatch(blockType);
    if (!batch || !batch->batcher || !batch->batcher->GetMesh())
        return;
    const int64_t need = static_cast<int64_t>(std::max(quadCount, 0)) * VerticesPerQuad;
    int64_t capacity = batch->batcher->GetMesh()->GetCapacity();
    if (need < capacity)
        return;
    // Doubling zero would never end, so an empty mesh starts from one quad.
    if (capacity <= 0)
        capacity = VerticesPerQuad;
    while (capacity <= need)
        capacity *= 2;
    batch->batcher->ResizeMesh(static_cast<int32_t>(std::min<int64_t>(capacity, INT32_MAX)));
    // The new buffer holds nothing: the next frame writes the quads again.
    m_valid = false;
}

// Moves what is already built by changing just the world matrices, which makes it cheap enough for
// AreaRenderObject to call each frame.
template <typename VertexType>
void BlockGridSceneObject<VertexType>::SetOffset(const Vector3& position)
{
    m_position = position;
    const Matrix44 world = BatchWorldMatrix(position, m_depth);
    for (auto& entry : m_batches)
        if (entry.second && entry.second->batcher && entry.second->batcher->GetMesh())
            entry.second->batcher->GetMesh()->SetWorldMatrix(world);
}

// Reaches the batches that exist at the time of the call; one added afterwards does not get the
// texture. That is why AreaRenderObject adds its batches first.
template <typename VertexType>
void BlockGridSceneObject<VertexType>::SetIslandHeightMap(Texture* texture)
{
    // An area without a baked layer has no texture to hand out; the shaders keep theirs.
    if (!texture)
        return;
    for (auto& entry : m_batches)
    {
        GraphicsMaterial* material = entry.second && entry.second->batcher ? entry.second->batcher->GetMaterial() : nullptr;
        if (!material)
            continue;
        for (GraphicsEffect* effect : material->GetEffects())
        {
            if (!effect)
            {
                ASSERT(false, L"Effect from material is NULL");
                continue;
            }
            TextureParameter* parameter = effect->template GetParameter<TextureParameter>(IslandHeightMapName);
            if (!parameter)
            {
                LogError(L"Could not find texture parameter: %S", IslandHeightMapName);
                // The other effects of the material still get the texture.
                continue;
            }
            parameter->SetTexture(texture);
        }
    }
}

template <typename VertexType>
BlockTypeBatch<VertexType>* BlockGridSceneObject<VertexType>::FindBatch(uint8_t blockType) const
{
    auto found = m_batches.find(blockType);
    return found == m_batches.end() ? nullptr : found->second;
}

template <typename VertexType>
int32_t BlockGridSceneObject<VertexType>::GetBatchCapacity(uint8_t blockType) const
{
    BlockTypeBatch<VertexType>* batch = FindBatch(blockType);
    if (!batch || !batch->batcher || !batch->batcher->GetMesh())
        return 0;
    return batch->batcher->GetMesh()->GetCapacity();
}

template <typename VertexType>
int32_t BlockGridSceneObject<VertexType>::GetQuadCount() const
{
    int32_t count = 0;
    for (const auto& entry : m_batches)
        if (entry.second)
            count += static_cast<int32_t>(entry.second->quads.size());
    return count;
}

// Combines mark, damage and shade into one tint. Damage scales the colour from 1.0 at full hit
// points down to 0.6 at none, and shade from 1.0 at level 0 down to 0.6 at level 3 and above. An
// unmarked cell with 50 of 100 hit points at shade level 3 gets 0.8 times 0.6, or 0.48, in each
// colour channel.
template <typename VertexType>
Vector4 BlockGridSceneObject<VertexType>::ComputeCellColour(float maxHitPoints, BlockInstance cell)
{
    Vector4 colour(1.0f, 1.0f, 1.0f, 1.0f);
    float finalAlpha = 1.0f;
    if (cell.IsMarked())
    {
        // Channels above 1 are intended here and pass through PackBlockColour unclamped.
        colour = Vector4(2.0f, 1.8f, 1.6f, 1.0f);
        finalAlpha = cell.IsCraterHole() ? 0.6f : 1.0f;
    }
    if (maxHitPoints > 0.0f)
    {
        const float f = Clamp(static_cast<float>(cell.GetHitPoints()) / maxHitPoints, 0.0f, 1.0f) * 0.4f + 0.6f;
        colour = Vector4(colour.x * f, colour.y * f, colour.z * f, colour.w * f);
    }
    const float g = 1.0f - Clamp(static_cast<float>(cell.GetShadeLevel()) / 3.0f, 0.0f, 1.0f) * 0.4f;
    colour.x *= g;
    colour.y *= g;
    colour.z *= g;
    // Alpha is set last, which discards the damage factor applied to it above: only a marked
    // crater hole is translucent, at 0.6.
    colour.w = finalAlpha;
    return colour;
}

// Looks at the first player in the world's list alone; without a world or a player the answer is
// no.
template <typename VertexType>
bool BlockGridSceneObject<VertexType>::IsPlayerHoldingRepairTool()
{
    GameWorld* world = ActiveWorld::Get();
    if (!world || world->GetPlayers().empty())
        return false;
    const WorldPlayer* player = world->GetPlayers()[0];
    return player && player->IsHoldingRepairTool();
}

template <typename VertexType>
bool BlockGridSceneObject<VertexType>::UpdateVisibleBatches(const Camera* camera)
{
    AABB view;
    if (!GameView::GetCameraViewRect(camera, view))
        return false;
    return UpdateVisibleBatches(view);
}

// Returns true only when the quads were rebuilt, and callers use that to refresh what depends on
// them. The hole flag describes the latest call alone, and it stays false when the rebuild came
// from a moved range, so AreaRenderObject compares the built range as well.
template <typename VertexType>
bool BlockGridSceneObject<VertexType>::UpdateVisibleBatches(const AABB& viewRect)
{
    IntVector2 first;
    IntVector2 end;
    m_holeCellsChanged = false;
    // A view that does not overlap the grid keeps the previous quads.
    if (!m_grid || !GetBlockViewCellRange(*m_grid, viewRect, first, end))
        return false;
    // Holding the repair tool changes which destroyed blocks are drawn, so switching it forces a
    // rebuild even when no cell has changed.
    const bool repairView = m_batchType == ForegroundBatch && IsPlayerHoldingRepairTool();
    const bool inside = m_valid && first.x >= m_builtFirst.x && first.y >= m_builtFirst.y && end.x <= m_builtEnd.x &&
                        end.y <= m_builtEnd.y;
    if (inside && repairView == m_builtRepairView)
    {
        // Nothing written anywhere in the grid since the last look: nothing to compare.
        if (m_grid->GetCellRevision() == m_seenRevision && !m_compareRequested)
            return false;
        // Noted before the comparison: if the changes turn out not to show, the same revision is
        // not compared again.
        m_compareRequested = false;
        m_seenRevision = m_grid->GetCellRevision();
        if (!HasBuiltRangeChanged())
            return false;
    }

    // Build the view with a margin around it, so that a moving camera rebuilds only when
    // it leaves the built range.
    first.x = std::max(first.x - ViewMargin, 0);
    first.y = std::max(first.y - ViewMargin, 0);
    end.x = std::min(end.x + ViewMargin, m_grid->GetWidth());
    end.y = std::min(end.y + ViewMargin, m_grid->GetHeight());
    // Must be stored before RebuildRange, because BuildForeground reads it from the member.
    m_builtRepairView = repairView;
    RebuildRange(first, end);
    return true;
}

// The order matters: old quads are cleared, new ones collected, then uploaded, and the snapshot
// comes after the built range is stored because it copies exactly that range.
template <typename VertexType>
void BlockGridSceneObject<VertexType>::RebuildRange(const IntVector2& first, const IntVector2& end)
{
    ResetBatches();
    switch (m_batchType)
    {
    case ForegroundBatch:
        BuildForeground(first, end);
        break;
    case BackgroundBatch:
        BuildBackground(first, end);
        break;
    case CraterStencilBatch:
    case CraterRimBatch:
        BuildCraters(first, end);
        break;
    default:
        LogError(L"Invalid batch type: %d", m_batchType);
        break;
    }
    UpdateBatching();
    m_builtFirst = first;
    m_builtEnd = end;
    SnapshotBuiltRange();
    // Set last, because a batch that grows during UpdateBatching clears the flag, although its
    // quads have just been written.
    m_valid = true;
}

template <typename VertexType>
void BlockGridSceneObject<VertexType>::ResetBatches()
{
    for (auto& entry : m_batches)
    {
        BlockTypeBatch<VertexType>* batch = entry.second;
        if (!batch)
            continue;
        if (batch->batcher)
        {
            ASSERT(batch->batcher->GetNumToRender() >= 0, L"Invalid numToRender");
            // The count is zeroed here because UpdateBatching skips batches without quads;
            // otherwise a type that has left the range would go on drawing its old vertices.
            batch->batcher->SetNumToRender(0);
        }
        batch->quads.clear();
    }
}

template <typename VertexType>
void BlockGridSceneObject<VertexType>::AddQuad(BlockTypeBatch<VertexType>& batch, const IntVector2& cell,
                                               const Vector4& colour)
{
    AddQuad(batch, cell, colour, m_offset);
}

template <typename VertexType>
void BlockGridSceneObject<VertexType>::AddQuad(BlockTypeBatch<VertexType>& batch, const IntVector2& cell,
                                               const Vector4& colour, const Vector3& offset)
{
    // Relative to the grid: the batches' world matrix (SetOffset) carries the grid's
    // position, so a grid that moves needs no new quads.
    const Vector3 corner = m_grid->GetLocalGridCenter() - m_grid->GetHalfExtents();
    // Cells are one unit wide and a quad is centred on its cell before the offset is added. With
    // the corner at (-8, -8), cell (3, 2) gives (-4.5, -5.5) plus the offset.
    BlockQuad quad;
    quad.position = Vector3(corner.x + static_cast<float>(cell.x) + 0.5f, corner.y + static_cast<float>(cell.y) + 0.5f,
                            0.0f) +
                    offset;
    quad.colour = colour;
    batch.quads.push_back(quad);
}

// Adds a quad for each revealed cell whose foreground type has a batch here. A destroyed
// constructed block is left out, unless it is marked and the repair view is on, so that the player
// sees what can be repaired.
template <typename VertexType>
void BlockGridSceneObject<VertexType>::BuildForeground(const IntVector2& first, const IntVector2& end)
{
    // Without a mask no cell counts as hidden.
    const StaticArray2D<uint8_t>* mask = nullptr;
    if (m_revealMask && m_revealMask->IsInitialized())
        mask = m_revealMask->GetArray();
    const bool repairView = m_builtRepairView;
    for (int32_t y = first.y; y < end.y; ++y)
    {
        for (int32_t x = first.x; x < end.x; ++x)
        {
            if (mask)
            {
                // Cells the mask does not cover count as hidden.
                if (x >= mask->GetWidth() || y >= mask->GetHeight() ||
                    mask->GetData()[static_cast<size_t>(y) * static_cast<size_t>(mask->GetWidth()) +
                                    static_cast<size_t>(x)] == 0)
                    continue;
            }
            const BlockInstance cell = m_grid->GetBlockInstanceOrEmpty(IntVector2(x, y));
            const uint8_t foreground = cell.GetForegroundType();
            if (foreground == ForegroundEmptyType)
                continue;
            if (IsConstructedBlockType(foreground) && cell.IsForegroundDestroyed() && !(repairView && cell.IsMarked()))
                continue;
            // Types without a batch are passed over, which lets two objects share one grid:
            // AreaRenderObject gives types 19 to 62 to the built foreground and 65 to 89 to the
            // island foreground.
            BlockTypeBatch<VertexType>* batch = FindBatch(foreground);
            if (!batch)
                continue;
            AddQuad(*batch, IntVector2(x, y), ComputeCellColour(batch->maxHitPoints, cell));
        }
    }
}

// A crater hole gets the broken-block mark whatever its background is. Any other cell shows its
// background only where the foreground leaves it open. DrawsBackground repeats these conditions
// for change detection, so a new case here has to be added there too.
template <typename VertexType>
void BlockGridSceneObject<VertexType>::BuildBackground(const IntVector2& first, const IntVector2& end)
{
    for (int32_t y = first.y; y < end.y; ++y)
    {
        for (int32_t x = first.x; x < end.x; ++x)
        {
            const BlockInstance cell = m_grid->GetBlockInstanceOrEmpty(IntVector2(x, y));
            uint8_t type = BackgroundBrokenBlockType;
            const bool broken = cell.IsCraterHole();
            if (!broken)
            {
                const uint8_t background = cell.GetBackgroundType();
                const uint8_t foreground = cell.GetForegroundType();
                if (background == BackgroundEmptyType)
                    continue;
                // An empty foreground, one of types 5 to 15 or a destroyed one does not hide the
                // background.
                if (!(foreground == ForegroundEmptyType || (foreground >= 5 && foreground <= 15) ||
                      cell.IsForegroundDestroyed()))
                    continue;
                // A destroyed background disappears, except for the girder type, which is still
                // drawn.
                if (cell.IsBackgroundDestroyed() && background != BackgroundGirderType)
                    continue;
                type = background;
            }
            BlockTypeBatch<VertexType>* batch = FindBatch(type);
            if (!batch)
                continue;
            // A broken block's mark stands where the block stood.
            const Vector3 offset = broken ? Vector3(IslandBlockQuadOffset.x, IslandBlockQuadOffset.y, 0.0f) : m_offset;
            AddQuad(*batch, IntVector2(x, y), ComputeCellColour(batch->maxHitPoints, cell), offset);
        }
    }
}

// The crater types expect exactly one batch, so the block type of a cell plays no part in choosing
// it. None, or more than one, gives null, and the callers then add nothing.
template <typename VertexType>
BlockTypeBatch<VertexType>* BlockGridSceneObject<VertexType>::GetCraterBatch() const
{
    if (m_batches.size() != 1)
    {
        ASSERT(false, L"Only expecting one block type for the crater hole batch type");
        return nullptr;
    }
    return m_batches.begin()->second;
}

template <typename VertexType>
void BlockGridSceneObject<VertexType>::BuildCraters(const IntVector2& first, const IntVector2& end)
{
    BlockTypeBatch<VertexType>* batch = GetCraterBatch();
    if (!batch)
        return;
    for (int32_t y = first.y; y < end.y; ++y)
    {
        // Both even or both odd: a checkerboard.
        int32_t x = first.x + (((first.x ^ y) & 1) != 0 ? 1 : 0);
        for (; x < end.x; x += 2)
        {
            const BlockInstance cell = m_grid->GetBlockInstanceOrEmpty(IntVector2(x, y));
            if (cell.IsRevealed() && cell.IsIsland())
                AddQuad(*batch, IntVector2(x, y), Vector4(1.0f, 1.0f, 1.0f, 1.0f));
        }
    }
}

// Adds to the quad list only. Nothing new is drawn until UpdateBatching runs, which is why
// AreaRenderObject calls ResetBatches, lets the hierarchy add the holes, and then calls
// UpdateBatching.
template <typename VertexType>
void BlockGridSceneObject<VertexType>::AddCraterQuad(const IntVector2& cell)
{
    BlockTypeBatch<VertexType>* batch = GetCraterBatch();
    if (batch && m_grid)
        AddQuad(*batch, cell, Vector4(1.0f, 1.0f, 1.0f, 1.0f));
}

// Writes the collected quads of each batch into its vertex buffer as two triangles apiece. Batches
// without quads are passed over and rely on ResetBatches having set their count to zero.
template <typename VertexType>
void BlockGridSceneObject<VertexType>::UpdateBatching()
{
    m_lastUploadBytes = 0;
    for (auto& entry : m_batches)
    {
        BlockTypeBatch<VertexType>* batch = entry.second;
        if (!batch || !batch->batcher || batch->quads.empty())
            continue;
        // Batches start small and double when a frame needs more room.
        ReserveBlockQuads(static_cast<uint8_t>(entry.first), static_cast<int32_t>(batch->quads.size()));
        MaterialVertexBatcher<VertexType>* batcher = batch->batcher;
        // Writing restarts from the first vertex; room was made above, before the buffer is
        // mapped, because growing replaces the buffer.
        batcher->SetNumToRender(0);
        batcher->VertexAddBegin();
        // If mapping failed the count stays at zero, so this batch draws nothing until a later
        // rebuild.
        if (!batcher->IsMapped())
            continue;
        const float hx = m_halfSize.x;
        const float hy = m_halfSize.y;
        for (const BlockQuad& quad : batch->quads)
        {
            const uint32_t colour = PackBlockColour(quad.colour);
            const float cx = quad.position.x;
            const float cy = quad.position.y;
            VertexType topLeft;
            VertexType bottomLeft;
            VertexType topRight;
            VertexType bottomRight;
            SetVertex(topLeft, cx - hx, cy + hy, 0.0f, 0.0f, 1.0f, colour);
            SetVertex(bottomLeft, cx - hx, cy - hy, 0.0f, 0.0f, 0.0f, colour);
            SetVertex(topRight, cx + hx, cy + hy, 0.0f, 1.0f, 1.0f, colour);
            SetVertex(bottomRight, cx + hx, cy - hy, 0.0f, 1.0f, 0.0f, colour);
            // Both triangles run counter-clockwise with y pointing up and share the edge from
            // bottom left to top right. Changing the order of one alone would give the halves
            // opposite facings.
            batcher->VertexAdd(topLeft);
            batcher->VertexAdd(bottomLeft);
            batcher->VertexAdd(topRight);
            batcher->VertexAdd(bottomLeft);
            batcher->VertexAdd(bottomRight);
            batcher->VertexAdd(topRight);
        }
        m_lastUploadBytes += static_cast<uint64_t>(batcher->GetNumToRender()) * sizeof(VertexType);
        batcher->VertexAddEnd();
    }
    Renderer::CheckGLError(L"BlockGridSceneObject<VertexType>::UpdateBatching");
}

// Mirrors the conditions of BuildBackground but leaves out its test for a destroyed background. It
// can therefore say yes for a cell that gives no quad, which costs a needless rebuild but never
// misses a needed one.
template <typename VertexType>
bool BlockGridSceneObject<VertexType>::DrawsBackground(BlockInstance cell) const
{
    if (cell.IsCraterHole())
        return HasBatch(BackgroundBrokenBlockType);
    const uint8_t background = cell.GetBackgroundType();
    const uint8_t foreground = cell.GetForegroundType();
    const bool open = foreground == ForegroundEmptyType || (foreground >= 5 && foreground <= 15) ||
                      cell.IsForegroundDestroyed();
    return background != BackgroundEmptyType && open && HasBatch(background);
}

// Looks at the old cell as well as the new one: a quad may have to disappear as well as appear.
// For the foreground, a write to a cell whose type has a batch counts even if the type stays the
// same, since hit points, shade or marks may have altered its colour.
template <typename VertexType>
bool BlockGridSceneObject<VertexType>::ChangeShows(BlockInstance old, BlockInstance now) const
{
    const bool holeChanged = (old.IsRevealed() && old.IsIsland()) != (now.IsRevealed() && now.IsIsland());
    switch (m_batchType)
    {
    case ForegroundBatch:
        // The holes follow the foreground's range: a change of a hole shows too.
        return holeChanged || HasBatch(old.GetForegroundType()) || HasBatch(now.GetForegroundType());
    case BackgroundBatch:
        return DrawsBackground(old) || DrawsBackground(now);
    case CraterStencilBatch:
    case CraterRimBatch:
        return holeChanged;
    default:
        // An unknown batch type counts each change as visible.
        return true;
    }
}

// Compares the built range with its snapshot, first the cells and then the reveal mask. Whole rows
// are compared at once, and only a row that differs is looked at cell by cell. The function also
// sets m_holeCellsChanged, and for that it goes through all the cells instead of stopping at the
// first visible change.
template <typename VertexType>
bool BlockGridSceneObject<VertexType>::HasBuiltRangeChanged()
{
    if (!m_grid)
        return false;
    const int32_t width = m_builtEnd.x - m_builtFirst.x;
    const int32_t height = m_builtEnd.y - m_builtFirst.y;
    if (width <= 0 || height <= 0)
        return false;
    // The grid may have been resized since the build.
    if (m_builtEnd.x > m_grid->GetWidth() || m_builtEnd.y > m_grid->GetHeight() ||
        m_builtCells.size() != static_cast<size_t>(width) * static_cast<size_t>(height))
    {
        // The old cells can no longer be matched with the new ones, so the holes are taken as
        // changed too.
        m_holeCellsChanged = true;
        return true;
    }
    const BlockInstance* cells = m_grid->GetCellData();
    const size_t gridWidth = static_cast<size_t>(m_grid->GetWidth());
    bool shows = false;
    for (int32_t y = 0; y < height; ++y)
    {
        // The grid is stored row by row, and the snapshot holds just the built part. In a grid 100
        // cells wide with the range starting at (6, 4), row 0 of the snapshot matches the grid
        // from index 406.
        const BlockInstance* row = cells + static_cast<size_t>(m_builtFirst.y + y) * gridWidth + m_builtFirst.x;
        uint32_t* built = m_builtCells.data() + static_cast<size_t>(y) * width;
        if (std::memcmp(row, built, static_cast<size_t>(width) * sizeof(uint32_t)) == 0)
            continue;
        for (int32_t x = 0; x < width; ++x)
        {
            if (row[x].GetValue() == built[x])
                continue;
            const BlockInstance old(built[x]);
            if (ChangeShows(old, row[x]))
            {
                m_holeCellsChanged = m_holeCellsChanged || ((old.IsRevealed() && old.IsIsland()) !=
                                                            (row[x].IsRevealed() && row[x].IsIsland()));
                shows = true;
                continue;
            }
            // A change that does not show is taken into the snapshot, so it is not examined again.
            // One that shows is left, because the rebuild that follows takes a fresh snapshot.
            built[x] = row[x].GetValue();
        }
    }
    if (shows)
        return true;
    const StaticArray2D<uint8_t>* mask =
        m_revealMask && m_revealMask->IsInitialized() ? m_revealMask->GetArray() : nullptr;
    // A mask that was there at the build and is now gone reveals the whole range, so this counts
    // as a change.
    if (!mask)
        return !m_builtMask.empty();
    // A different size also covers the opposite case, a mask that has appeared since a build
    // without one.
    if (m_builtMask.size() != m_builtCells.size() || m_builtEnd.x > mask->GetWidth() ||
        m_builtEnd.y > mask->GetHeight())
        return true;
    for (int32_t y = 0; y < height; ++y)
    {
        const uint8_t* row =
            mask->GetData() + static_cast<size_t>(m_builtFirst.y + y) * mask->GetWidth() + m_builtFirst.x;
        if (std::memcmp(row, m_builtMask.data() + static_cast<size_t>(y) * width, static_cast<size_t>(width)) != 0)
            return true;
    }
    return false;
}

// Records what the quads were built from and marks the current grid revision as seen. The row
// copies need the built range to lie inside the grid, which UpdateVisibleBatches ensures by
// clamping. With no grid or an empty range both copies stay empty.
template <typename VertexType>
void BlockGridSceneObject<VertexType>::SnapshotBuiltRange()
{
    // The row copies and comparisons treat cells as raw words and depend on this size.
    static_assert(sizeof(BlockInstance) == sizeof(uint32_t), "a cell is one 32-bit word");
    m_builtCells.clear();
    m_builtMask.clear();
    m_seenRevision = m_grid ? m_grid->GetCellRevision() : 0;
    m_compareRequested = false;
    if (!m_grid)
        return;
    const int32_t width = m_builtEnd.x - m_builtFirst.x;
    const int32_t height = m_builtEnd.y - m_builtFirst.y;
    if (width <= 0 || height <= 0)
        return;
    m_builtCells.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    const BlockInstance* cells = m_grid->GetCellData();
    const size_t gridWidth = static_cast<size_t>(m_grid->GetWidth());
    for (int32_t y = 0; y < height; ++y)
        std::memcpy(m_builtCells.data() + static_cast<size_t>(y) * width,
                    cells + static_cast<size_t>(m_builtFirst.y + y) * gridWidth + m_builtFirst.x,
                    static_cast<size_t>(width) * sizeof(uint32_t));
    const StaticArray2D<uint8_t>* mask =
        m_revealMask && m_revealMask->IsInitialized() ? m_revealMask->GetArray() : nullptr;
    if (!mask)
        return;
    // Starts at 0, so cells beyond the mask are recorded as hidden, just as BuildForeground treats
    // them.
    m_builtMask.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
        {
            const int32_t mx = m_builtFirst.x + x;
            const int32_t my = m_builtFirst.y + y;
            if (mx < mask->GetWidth() && my < mask->GetHeight())
                m_builtMask[static_cast<size_t>(y) * width + x] =
                    mask->GetData()[static_cast<size_t>(my) * mask->GetWidth() + mx];
        }
}

// The route for scenes drawn through a queue: the view rectangle is derived from the frustum's
// planes and the batches are brought up to date before they are queued.
template <typename VertexType>
void BlockGridSceneObject<VertexType>::AddToRenderQueue(const Frustum& frustum, RenderQueue* queue)
{
    AABB view;
    GameView::ViewRectFromClippingPlanes(frustum.planes, view);
    UpdateVisibleBatches(view);
    for (auto& entry : m_batches)
        if (entry.second && entry.second->batcher)
            entry.second->batcher->AddToRenderQueue(frustum, queue);
}

// Renders at once with whatever stencil, depth and colour state the caller has set, as the
// sequence in AreaRenderObject needs. It does not update the quads, so UpdateVisibleBatches or
// UpdateBatching has to run first.
template <typename VertexType>
void BlockGridSceneObject<VertexType>::Draw()
{
    Renderer* renderer = Renderer::Find();
    for (auto& entry : m_batches)
    {
        BlockTypeBatch<VertexType>* batch = entry.second;
        if (batch && batch->batcher && batch->batcher->GetNumToRender() > 0)
            batch->batcher->Render(renderer);
    }
}

// The member definitions are in this source file, so each vertex type in use must be instantiated
// here; another type would compile elsewhere but fail to link.
template class BlockGridSceneObject<PosTexColorVertex>;
template class BlockGridSceneObject<PosTexVertex>;
