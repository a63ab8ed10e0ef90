/*
 * Stamps the shape of an island into a block grid from a collision picture, whose red, green and
 * blue pixels select foreground blocks, background blocks and loot spots. Position, scale and flip
 * are the stamp's state; each change of position or scale goes through PlaceSprites, which derives
 * the transforms of the island sprite and the background sprite. The main sprite's quad also gives
 * the box that SnapToGrid aligns and StampIntoGrid covers, so both need that sprite alive. The
 * picture is read only while stamping, and only the position is saved here.
 */
#include "Game/GameObject/Island/IslandStamp.h"

#include "Core/Assert.h"
#include "Core/Math/Random.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/GameObject/Island/SharedBlockInfo.h"
#include "Game/World/GameView.h"
#include "Game/World/WorldLoot.h"
#include "Core/Archive/InputArchive.h"
#include "Core/Archive/OutputArchive.h"
#include "Core/Math/Matrix44.h"
#include "Game/World/GameWorld.h"
#include "Lua/ScriptTableAccessor.h"
#include "Render/Quad.h"
#include "Render/Sprite.h"
#include "Render/Texture/TargaImage.h"

#include <algorithm>
#include <cmath>

namespace
{
// A filled sample: some colour (a channel above 0.3) and not transparent.
bool IsFilled(const Vector4& c)
{
    // The comparisons are strict, so a channel of exactly 0.3 does not count. StampIntoGrid picks
    // the kind of block with the same 0.3 limit, and the two must change together.
    return c.w > 0.0f && (c.x > 0.3f || c.y > 0.3f || c.z > 0.3f);
}

// The caller owns the returned picture. An empty name gives null silently, a failed load gives
// null with a log entry, and StampIntoGrid then places nothing.
Image* LoadPicture(const std::wstring& file)
{
    if (file.empty())
        return nullptr;
    TargaImage* image = ENGINE_NEW TargaImage();
    if (image && image->Load(file.c_str()))
        return image;
    LogError(L"Could not load island stamp collision picture: %s", file);
    delete image;
    return nullptr;
}
} // namespace

// A sprite that cannot be made is logged and stays null, so the rest of the class tests both
// pointers before use. PlaceSprites comes last because it needs the sprites to exist.
IslandStamp::IslandStamp(ScriptTableAccessor& table) : SerializeObject(table)
{
    {
        ScriptTableAccessor sprite;
        if (table.GetTable("sprite", sprite))
            m_sprite = ENGINE_NEW Sprite(sprite);
        if (!m_sprite)
            LogError(L"Could not create sprite.");
    }
    {
        ScriptTableAccessor sprite;
        if (table.GetTable("backgroundSprite", sprite))
            m_backgroundSprite = ENGINE_NEW Sprite(sprite);
        if (!m_backgroundSprite)
            LogError(L"Could not create background sprite.");
    }
    m_collisionFile = table.GetWString("collisionTexture", L"", false);
    m_collisionPicture = LoadPicture(m_collisionFile);
    PlaceSprites();
}

// Each stamp deletes its own sprites and picture, so a copy must not share pointers: the sprites
// are copied and the picture is loaded again from the stored file name.
IslandStamp::IslandStamp(const IslandStamp& other)
    : SerializeObject(other), m_position(other.m_position), m_scale(other.m_scale), m_flipped(other.m_flipped),
      m_collisionFile(other.m_collisionFile)
{
    if (other.m_sprite)
        m_sprite = ENGINE_NEW Sprite(*other.m_sprite);
    if (other.m_backgroundSprite)
        m_backgroundSprite = ENGINE_NEW Sprite(*other.m_backgroundSprite);
    m_collisionPicture = LoadPicture(m_collisionFile);
    PlaceSprites();
}

IslandStamp::~IslandStamp()
{
    delete m_collisionPicture;
    m_collisionPicture = nullptr;
    delete m_sprite;
    m_sprite = nullptr;
    delete m_backgroundSprite;
    m_backgroundSprite = nullptr;
}

GameObject* IslandStamp::Clone() const
{
    return ENGINE_NEW IslandStamp(*this);
}

void IslandStamp::Initialize(GameObjectId id, GameWorld* world, const Vector3* position, float rotation)
{
    SerializeObject::Initialize(id, world, position, rotation);
    // Without a position the stamp keeps the one it has; the sprites are placed either way.
    if (position)
        m_position = *position;
    PlaceSprites();
}

void IslandStamp::Uninitialize()
{
    // Clearing the pointer lets the destructor delete it again harmlessly. From here on GetAABB
    // returns a default box, so stamping and snapping must come before this call.
    delete m_sprite;
    m_sprite = nullptr;
}

void IslandStamp::AddToRenderQueue(const Frustum& frustum, RenderQueue* queue)
{
    if (m_sprite)
        m_sprite->AddToRenderQueue(frustum, queue);
}

void IslandStamp::Update(float dt)
{
    GameWorld* world = GetWorld();
    // A paused world freezes both sprites; a stamp without a world keeps animating.
    if (world && world->IsPaused())
        return;
    if (m_sprite)
        m_sprite->Update(dt);
    if (m_backgroundSprite)
        m_backgroundSprite->Update(dt);
}

void IslandStamp::SetPosition(const Vector3& position)
{
    m_position = position;
    PlaceSprites();
}

void IslandStamp::SetScale(const Vector3& scale)
{
    m_scale = scale;
    PlaceSprites();
}

// Builds one matrix, with scale on the diagonal and position in elements 12 to 14, and hands it to
// both sprites. Each quad's bounding box is refreshed after its transform is set.
void IslandStamp::PlaceSprites()
{
    Matrix44 world;
    world.SetDiagonal(m_scale.x, m_scale.y, m_scale.z, 1.0f);
    world.m[12] = m_position.x;
    world.m[13] = m_position.y;
    world.m[14] = m_position.z;
    // The main sprite must be placed first, because the background step overwrites the depth in
    // the shared matrix.
    if (m_sprite)
    {
        m_sprite->SetTransform(world);
        if (Quad* quad = m_sprite->GetQuad())
            quad->UpdateBoundingBox();
    }
    if (m_backgroundSprite)
    {
        // The background lies behind the island art.
        world.m[14] = 1.0f;
        m_backgroundSprite->SetTransform(world);
        if (Quad* quad = m_backgroundSprite->GetQuad())
            quad->UpdateBoundingBox();
    }
}

// Moves the stamp in x and y so that its unit squares, counted from the box's lower corner, fall
// on grid cells. With box.min.x 10.3 and position.x 12.3, p.x is 10.3 + 2 + 0.5 = 12.8; if the
// cell found there has its centre at 12.5, the stamp moves by -0.3 and its box starts at 10.0.
void IslandStamp::SnapToGrid(const BlockGridObject& grid, IslandStamp& stamp)
{
    const AABB box = stamp.GetAABB();
    const Vector3 position = stamp.GetPosition();
    const Vector3 p(box.min.x + std::trunc(position.x - box.min.x) + 0.5f,
                    box.min.y + std::trunc(position.y - box.min.y) + 0.5f, position.z);
    // The cell whose plain square holds p: cell lookups go through the cells' bodies, which
    // the collision offset shifts away from the squares the stamp is aligned with.
    IntVector2 cell;
    grid.GetCellCoords(p + grid.GetCollisionOffset(), cell);
    const Vector3 centre = grid.GetCellCentre(cell);
    stamp.SetPosition(position + Vector3(centre.x - p.x, centre.y - p.y, 0.0f));
}

void IslandStamp::RegisterProperties()
{
    AddProperty(SerialProperty::Position);
}

void IslandStamp::SerializeProperty(SaveKind saveKind, OutputArchive& archive, SerialProperty property)
{
    switch (property)
    {
    case SerialProperty::Position:
        archive.WriteVector3(GetPosition());
        return;
    // Nothing is written for Basic and UnserializeProperty reads nothing for it; the two must stay
    // matched or later reads would be out of step.
    case SerialProperty::Basic:
        return;
    default:
        SerializeObject::SerializeProperty(saveKind, archive, property);
        return;
    }
}

void IslandStamp::UnserializeProperty(InputArchive& archive, SerialProperty property)
{
    switch (property)
    {
    case SerialProperty::Position:
    {
        Vector3 position;
        archive.ReadVector3(position);
        if (archive.GetStatus() != ArchiveOk)
            return;
        // The vector has already been read in full, so rejecting it keeps the old position without
        // disturbing the properties that follow.
        if (!position.IsFinite())
        {
            LogError(L"Invalid saved position of island stamp %s", GetNameString());
            return;
        }
        SetPosition(position);
        return;
    }
    case SerialProperty::Basic:
        return;
    default:
        SerializeObject::UnserializeProperty(archive, property);
        return;
    }
}

void IslandStamp::SetRotation(float)
{
    LogError(L"This function hasn't been implemented");
}

// The box is centred on the position and flat in z: a quad 4 wide at x = 10 spans 8 to 12.
AABB IslandStamp::GetAABB() const
{
    const Quad* quad = m_sprite ? m_sprite->GetQuad() : nullptr;
    if (!quad)
        return AABB();
    const Vector3 half(quad->GetWidth() * 0.5f, quad->GetHeight() * 0.5f, 0.0f);
    return AABB(m_position - half, m_position + half);
}

SharedBlockInfo* IslandStamp::PickRandomBlockInfo(const Vector<SharedBlockInfo*>& infos)
{
    if (infos.empty())
        return nullptr;
    // A single entry is returned without drawing a random number.
    if (infos.size() == 1)
        return infos[0];
    // The modulo needs the non-empty list ensured above. A random value of 7 with 3 entries gives
    // index 1, and an entry listed twice is picked more often.
    return infos[static_cast<size_t>(RandomNext()) % infos.size()];
}

// Returns false and leaves colour untouched when there is no pixel to read. The range test is
// written as a negation so that NaN coordinates are refused too.
bool IslandStamp::SamplePicture(float u, float v, Vector4& colour) const
{
    // Points beyond the picture's edges sample nothing rather than a neighbouring pixel.
    if (!m_collisionPicture || !(u >= 0.0f && u <= 1.0f && v >= 0.0f && v <= 1.0f))
        return false;
    const uint32_t width = m_collisionPicture->GetWidth(), height = m_collisionPicture->GetHeight();
    if (width == 0 || height == 0)
        return false;
    // A coordinate of exactly 1 would land one past the end: with width 64, u = 1 gives 64 and is
    // held to 63, while u = 0.5 gives 32.
    const uint32_t x = std::min(static_cast<uint32_t>(u * static_cast<float>(width)), width - 1);
    const uint32_t y = std::min(static_cast<uint32_t>(v * static_cast<float>(height)), height - 1);
    colour = m_collisionPicture->GetPixel(x, y);
    return true;
}

// Walks the cells under the box and writes those the picture marks, leaving cells that already
// have a foreground block alone. Without notify, cells are written directly instead of through
// SetBlockInstance. With skipVisible, cells in view bypass the picture and are always written
// directly.
void IslandStamp::StampIntoGrid(BlockGridObject& grid, const Vector<SharedBlockInfo*>& foregroundInfos,
                                const Vector<SharedBlockInfo*>& backgroundInfos, const wchar_t* lootName, bool notify,
                                bool skipVisible) const
{
    if (!m_collisionPicture)
        return;
    const AABB box = GetAABB();
    // Picture coordinates are measured from a box moved 2 units right. With box.min.x = 10, a
    // point at x = 11.5 gives a negative u and samples nothing, and one at x = 12 reads the
    // picture's left edge.
    const AABB sampling(box.min + Vector3(2.0f, 0.0f, 0.0f), box.max + Vector3(2.0f, 0.0f, 0.0f));
    const Vector3 corner = grid.GetWorldBounds().min;
    IntVector2 min(static_cast<int32_t>(box.min.x - corner.x), static_cast<int32_t>(box.min.y - corner.y));
    IntVector2 max(static_cast<int32_t>(box.max.x - corner.x), static_cast<int32_t>(box.max.y - corner.y));
    if (grid.IsResizable())
    {
        // The request is one cell wider on each side, which also covers the truncation toward zero
        // above: -2.5 becomes -2, and the extra cell reaches -3. The returned shift is taken off
        // both ends so that they index the grown grid.
        const IntVector2 shift = grid.ExpandToInclude(min - IntVector2(1, 1), max + IntVector2(1, 1));
        min -= shift;
        max -= shift;
    }
    // Read after the expansion, which may have changed the size.
    const int32_t width = grid.GetWidth(), height = grid.GetHeight();
    const bool inside = min.x >= 0 && min.x <= width && max.x >= 0 && max.x <= width && min.y >= 0 &&
                        min.y <= height && max.y >= 0 && max.y <= height;
    ASSERT(inside, L"Invalid cell index");
    // The range is inclusive: a maximum on the grid's far edge would be one past the last
    // cell, so both ends are held inside the grid.
    min.x = std::max(min.x, 0);
    min.y = std::max(min.y, 0);
    max.x = std::min(max.x, width - 1);
    max.y = std::min(max.y, height - 1);

    const float boxWidth = sampling.max.x - sampling.min.x;
    const float boxHeight = sampling.max.y - sampling.min.y;
    Vector3 lootSum;
    int lootCount = 0;
    bool missingRecord = false;
    for (int32_t x = min.x; x <= max.x; ++x)
    {
        for (int32_t y = min.y; y <= max.y; ++y)
        {
            const IntVector2 coords(x, y);
            if (grid.GetBlockInstance(coords).GetForegroundType() != ForegroundEmptyType)
                continue;
            const Vector3 centre = grid.GetCellCentre(coords);

            // Stays default-constructed for cells in view and for loot cells; only red and green
            // pixels replace it with a block from the lists.
            BlockInstance cell;
            bool write = false;
            bool direct = !notify;
            // A 2-wide square against an axis-aligned view is the circle of radius 1 in it.
            if (skipVisible && GameView::IsSphereInView(centre + grid.GetCollisionOffset(), 1.0f))
            {
                write = true;
                direct = true;
            }
            else
            {
                Vector4 samples[5];
                // The centre and the four corners of the cell. One unfilled corner rejects the
                // whole cell, so cells only partly covered by the shape are left out.
                const Vector3 points[5] = {centre,
                                           centre + Vector3(-0.5f, -0.5f, 0.0f),
                                           centre + Vector3(0.5f, -0.5f, 0.0f),
                                           centre + Vector3(-0.5f, 0.5f, 0.0f),
                                           centre + Vector3(0.5f, 0.5f, 0.0f)};
                bool filled = true;
                for (int i = 0; i < 5 && filled; ++i)
                {
                    float u = boxWidth > 0.0f ? (points[i].x - sampling.min.x) / boxWidth : 0.0f;
                    // Mirroring keeps points outside the picture outside: u = -0.1 becomes 1.1,
                    // which SamplePicture still refuses.
                    if (m_flipped)
                        u = 1.0f - u;
                    const float v = boxHeight > 0.0f ? (points[i].y - sampling.min.y) / boxHeight : 0.0f;
                    if (!SamplePicture(u, v, samples[i]))
                        samples[i] = Vector4(0.0f, 0.0f, 0.0f, 0.0f);
                    // The centre is exempt here because its channels are tested one by one below;
                    // a centre with no sample is all zeros and ends in the final else.
                    filled = i == 0 || IsFilled(samples[i]);
                }
                if (!filled)
                    continue;
                const Vector4& c = samples[0];
                const SharedBlockInfo* info = nullptr;
                // Red wins over green and green over blue, so a centre of (0.9, 0.5, 0) takes a
                // foreground block.
                if (c.x > 0.3f)
                    info = PickRandomBlockInfo(foregroundInfos);
                else if (c.y > 0.3f)
                    info = PickRandomBlockInfo(backgroundInfos);
                else if (c.z > 0.3f)
                {
                    // Loot cells only add to a sum here; the cell itself is still written, without
                    // a block from either list.
                    lootSum = lootSum + centre;
                    ++lootCount;
                    write = true;
                }
                else
                    continue;
                if (!write)
                {
                    // Red or green with nothing to choose from: the cell stays as it is.
                    if (!info)
                    {
                        // Remembered rather than logged at once, so a stamp reports the problem a
                        // single time however many cells it affects.
                        missingRecord = true;
                        continue;
                    }
                    cell = info->MakeBlockInstance(false);
                    write = true;
                }
            }
            if (!write)
                continue;
            // Set after MakeBlockInstance, whose result replaces the whole cell and would discard
            // flags set earlier.
            cell.SetIsland(true);
            cell.SetRevealed(false);
            if (direct)
                grid.WriteCellDirectly(coords, cell);
            else
                grid.SetBlockInstance(coords, cell, false);
        }
    }
    if (missingRecord)
        LogError(L"Island stamp has block pixels but no block records to place: %s", GetNameString());
    // All loot pixels together give one spawn at their average: centres at x = 10.5 and 12.5 put
    // it at 11.5. The count test also prevents a division by zero, and a null name spawns nothing.
    if (lootCount > 0 && lootName)
        SpawnLoot(lootName, lootSum * (1.0f / static_cast<float>(lootCount)));
}
