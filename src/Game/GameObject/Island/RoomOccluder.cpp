/*
 * Hides a room behind a cover sprite until its border is revealed, and casts the room's shadow
 * from a separate box mesh. The constructor turns the world bounds into a clamped cell range and
 * hides those cells. Update watches the border while the room is in view; once a border cell is
 * revealed it reveals the whole room and fades the cover, and until then it keeps the gas inside
 * from being shown. The same cell range drives revealing, gas hiding and the border test.
 */
#include "Game/GameObject/Island/RoomOccluder.h"

#include "Core/Assert.h"
#include "Core/Math/Matrix44.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/GameObject/Island/GasGrid.h"
#include "Game/World/GameView.h"
#include "Render/Material/EffectParameters/ValueParameters.h"
#include "Render/Material/GraphicsMaterial.h"
#include "Render/Material/MaterialManager.h"
#include "Render/Mesh.h"
#include "Render/Quad.h"
#include "Render/RenderQueue.h"
#include "Render/Sprite.h"
#include "Render/VertexTypes.h"

#include <algorithm>
#include <cmath>

const wchar_t* const RoomOccluder::DefaultMaterialFile = L"../Data/Materials/RuinRoomOccluderMaterial.lua";
const wchar_t* const RoomOccluder::ShadowCasterMaterialFile = L"../Data/Materials/ShadowCasterMaterial.lua";

namespace
{
// The texture repeats every this many world units over the cover.
const float CoverTextureRepeat = 5.0f;
// Four sides of two triangles with three vertices each.
const int ShadowVertexCount = 24;

// Two triangles of a quad a, b, c, d (counter-clockwise).
void AddQuad(PosVertex* vertices, int& count, const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d)
{
    // Both triangles share the diagonal from a to c and keep the winding of the corners.
    const Vector3 corners[6] = {a, b, c, a, c, d};
    for (const Vector3& corner : corners)
    {
        if (count >= ShadowVertexCount)
        {
            ASSERT(false, L"array overflow detected");
            return;
        }
        vertices[count++] = PosVertex{corner.x, corner.y, corner.z, 1.0f};
    }
}

// Casting a float outside the int32_t range is undefined, so the value is clamped first; the limit
// is the largest float below 2 to the power 31. Infinities and NaN give 0.
int32_t FloorToCell(float value)
{
    const float limit = 2147483520.0f;
    const float cell = std::floor(value);
    if (!std::isfinite(cell))
        return 0;
    return static_cast<int32_t>(std::fmax(-limit, std::fmin(limit, cell)));
}
} // namespace

RoomOccluder::RoomOccluder(BlockGridObject* grid, const AABB& bounds, const std::wstring& materialFile)
    : m_grid(grid), m_bounds(bounds), m_materialFile(materialFile)
{
    // The cover is not the same box as the room: it reaches 1.25 below it and stops 0.1 short of
    // its top. A room of 10 by 6 gets a cover of 10.6 by 7.15, and so a uMaxUVSize of 2.12 by
    // 1.43.
    m_coverBounds = AABB(bounds.min + Vector3(-0.1f, -1.25f, 0.0f), bounds.max + Vector3(0.5f, -0.1f, 0.0f));
    const Vector3 coverSize = m_coverBounds.GetSize();
    m_cover = ENGINE_NEW Sprite(materialFile.empty() ? std::wstring(DefaultMaterialFile) : materialFile,
                                Vector3(0.0f, 0.0f, 0.0f), coverSize.x, coverSize.y, 1.0f, 1.0f);
    if (m_cover)
    {
        Matrix44 world;
        const Vector3 centre = m_coverBounds.GetCentre();
        world.m[12] = centre.x;
        world.m[13] = centre.y;
        world.m[14] = centre.z;
        m_cover->SetTransform(world);
        if (m_cover->GetQuad())
            m_cover->GetQuad()->UpdateBoundingBox();
        Vec2Parameter* size = m_cover->GetMaterial() ? m_cover->GetParameter<Vec2Parameter>("uMaxUVSize") : nullptr;
        if (size)
            size->SetValue(Vector2(coverSize.x / CoverTextureRepeat, coverSize.y / CoverTextureRepeat));
        m_cover->SetColor(Vector4(1.0f, 1.0f, 1.0f, 1.0f));
    }
    BuildShadowMesh();
    m_shadowEffect = MaterialManager::CloneMaterial(ShadowCasterMaterialFile);

    if (m_grid)
    {
        const Vector3 origin = m_grid->GetWorldBounds().min;
        // One world unit is one cell, and m_cellMax is exclusive. With the grid's origin at 10, a
        // room from 12.3 to 20.7 covers cells 2 to 9, with m_cellMax at 10. A room outside the
        // grid ends up with an empty range, over which the cell loops do nothing.
        m_cellMin = IntVector2(std::max(FloorToCell(bounds.min.x - origin.x), 0),
                               std::max(FloorToCell(bounds.min.y - origin.y), 0));
        m_cellMax = IntVector2(std::min(FloorToCell(bounds.max.x - origin.x), m_grid->GetWidth()),
                               std::min(FloorToCell(bounds.max.y - origin.y), m_grid->GetHeight()));
    }
    SetRoomCellsRevealed(false);
}

// The cover and the cloned shadow material belong to this object and are deleted; the mesh is
// reference counted, so only this object's reference is dropped.
RoomOccluder::~RoomOccluder()
{
    delete m_shadowEffect;
    m_shadowEffect = nullptr;
    delete m_cover;
    m_cover = nullptr;
    if (m_shadowMesh)
        m_shadowMesh->RemoveReference();
    m_shadowMesh = nullptr;
}

// Builds the four sides of a box without front or back, 0.1 inside the room's bounds and running
// from -0.5 to 0.5 in depth.
void RoomOccluder::BuildShadowMesh()
{
    const Vector3 lo = m_bounds.min + Vector3(0.1f, 0.1f, 0.0f);
    const Vector3 hi = m_bounds.max - Vector3(0.1f, 0.1f, 0.0f);
    const float back = -0.5f, front = 0.5f;
    PosVertex vertices[ShadowVertexCount] = {};
    int count = 0;
    // Bottom, right, top and left sides of the box.
    AddQuad(vertices, count, Vector3(lo.x, lo.y, back), Vector3(hi.x, lo.y, back), Vector3(hi.x, lo.y, front),
            Vector3(lo.x, lo.y, front));
    AddQuad(vertices, count, Vector3(hi.x, lo.y, back), Vector3(hi.x, hi.y, back), Vector3(hi.x, hi.y, front),
            Vector3(hi.x, lo.y, front));
    AddQuad(vertices, count, Vector3(hi.x, hi.y, back), Vector3(lo.x, hi.y, back), Vector3(lo.x, hi.y, front),
            Vector3(hi.x, hi.y, front));
    AddQuad(vertices, count, Vector3(lo.x, hi.y, back), Vector3(lo.x, lo.y, back), Vector3(lo.x, lo.y, front),
            Vector3(lo.x, hi.y, front));
    m_shadowMesh = ENGINE_NEW Mesh<PosVertex>(false, ShadowVertexCount, vertices);
}

// Queues this object under the shadow material, and Render supplies the mesh. The frustum is not
// consulted, so the shadow is queued even for a room out of view.
void RoomOccluder::AddToRenderQueue(const Frustum&, RenderQueue* queue)
{
    if (queue && m_shadowEffect)
        queue->Add(this, m_shadowEffect);
}

void RoomOccluder::AddCoverToRenderQueue(const Frustum& frustum, RenderQueue* queue)
{
    // A fully faded cover is no longer queued.
    if (m_cover && m_alpha > 0.0f)
        m_cover->AddToRenderQueue(frustum, queue);
}

void RoomOccluder::Render(GraphicsEffect* effect)
{
    if (m_shadowMesh)
        m_shadowMesh->Render(effect);
}

// Reads the outermost cells of the room, with hi inclusive here. The ring that
// SetRoomCellsRevealed keeps visible lies one cell further in and must not be tested, or a hidden
// room would count as found at once. Needs a grid and a non-empty range, which Update checks
// first.
bool RoomOccluder::IsBorderRevealed() const
{
    const IntVector2& lo = m_cellMin;
    const IntVector2 hi = m_cellMax - IntVector2(1, 1);
    for (int32_t x = lo.x; x <= hi.x; ++x)
        if (m_grid->GetBlockInstance(IntVector2(x, lo.y)).IsRevealed())
            return true;
    for (int32_t y = lo.y; y <= hi.y; ++y)
        if (m_grid->GetBlockInstance(IntVector2(lo.x, y)).IsRevealed())
            return true;
    for (int32_t y = lo.y; y <= hi.y; ++y)
        if (m_grid->GetBlockInstance(IntVector2(hi.x, y)).IsRevealed())
            return true;
    for (int32_t x = lo.x; x <= hi.x; ++x)
        if (m_grid->GetBlockInstance(IntVector2(x, hi.y)).IsRevealed())
            return true;
    return false;
}

void RoomOccluder::Update(float dt)
{
    // A room that clamps to no cells has no border to watch.
    const bool hasCells = m_grid && m_cellMin.x < m_cellMax.x && m_cellMin.y < m_cellMax.y;
    if (!m_revealed && hasCells)
    {
        const Vector3 centre = m_bounds.GetCentre();
        // The full diagonal is twice the radius that would enclose the room, so the test already
        // passes a little before the room comes into view.
        const float radius = m_bounds.GetSize().Length();
        if (GameView::IsSphereInView(centre, radius))
        {
            // Once this is true the border is no longer polled and the gas is no longer hidden.
            m_revealed = IsBorderRevealed();
            if (m_revealed)
                SetRoomCellsRevealed(true);
            else
                HideGasInRoom();
        }
    }
    if (m_fadeEnabled && m_revealed && m_alpha > 0.0f)
    {
        // The colour's alpha is twice m_alpha, so the cover is opaque down to 0.5 and fades below
        // it. From 0.5, a dt of 0.1 gives 0.4 and a colour alpha of 0.8.
        m_alpha = std::max(m_alpha - dt, 0.0f);
        if (m_cover)
            m_cover->SetColor(Vector4(1.0f, 1.0f, 1.0f, 2.0f * m_alpha));
    }
}

// Clears only the display flag, so the gas itself is unchanged. The display array has a margin
// around the grid: with a margin of (4, 4), grid cell (2, 3) is display cell (6, 7).
void RoomOccluder::HideGasInRoom()
{
    GasGrid* gas = m_grid->GetGas().GetGrid();
    if (!gas)
        return;
    StaticArray2D<GasDisplayCell>& display = gas->GetDisplay();
    const IntVector2& margin = gas->GetMargin();
    for (int32_t y = m_cellMin.y; y < m_cellMax.y; ++y)
    {
        for (int32_t x = m_cellMin.x; x < m_cellMax.x; ++x)
        {
            const IntVector2 cell(x + margin.x, y + margin.y);
            if (display.IsInBounds(cell))
                display.Get(cell).visible = false;
        }
    }
}

// Opens the cells at once but starts the cover at the brink of fading. m_revealed stays false on
// purpose: the next Update with the room in view finds the border revealed, sets the flag and lets
// the fade begin, if fading is enabled.
void RoomOccluder::RevealFromSave()
{
    m_alpha = 0.5f;
    if (m_cover)
        m_cover->SetColor(Vector4(1.0f, 1.0f, 1.0f, 1.0f));
    m_revealed = false;
    m_restoredRevealed = true;
    SetRoomCellsRevealed(true);
}

// Sets every cell of the range to the given state and marks it as belonging to a room, whether the
// room is being hidden or shown.
void RoomOccluder::SetRoomCellsRevealed(bool reveal)
{
    if (!m_grid)
        return;
    for (int32_t y = m_cellMin.y; y < m_cellMax.y; ++y)
    {
        for (int32_t x = m_cellMin.x; x < m_cellMax.x; ++x)
        {
            const IntVector2 cell(x, y);
            m_grid->SetCellRevealed(reveal, cell);
            m_grid->GetMarks().SetRoomMark(cell);
        }
    }

    // The walls one cell inside the room stay visible while it is hidden.
    IntVector2 lo = m_cellMin + IntVector2(1, 1);
    // Since m_cellMax is exclusive, subtracting 2 gives the cell just inside the last one. A room
    // over cells 2 to 9 gets its ring between 3 and 8, leaving the border cells hidden for
    // IsBorderRevealed to watch.
    IntVector2 hi = m_cellMax - IntVector2(2, 2);
    if (!m_grid->ClampCellRange(lo, hi))
        return;
    // Passes true whatever reveal is, so these cells are opened again after the loop above has
    // hidden them; the order of the two steps matters.
    const auto ring = [this](int32_t x, int32_t y) {
        const IntVector2 cell(x, y);
        m_grid->GetMarks().SetRoomMark(cell);
        m_grid->SetCellRevealed(true, cell);
    };
    for (int32_t x = lo.x; x < hi.x; ++x)
        ring(x, lo.y);
    for (int32_t y = lo.y; y < hi.y; ++y)
        ring(lo.x, y);
    for (int32_t y = lo.y; y < hi.y; ++y)
        ring(hi.x, y);
    for (int32_t x = lo.x; x < hi.x; ++x)
        ring(x, hi.y);
}
