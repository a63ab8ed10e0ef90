/*
 * Each Update turns the holder's aim into a probe point, asks FindTargetGrid for the single grid
 * that takes the block there, and moves and colours the sprite that Render later draws. While the
 * item is in use, the same probe goes to PlaceBlock, so the previewed cell and the filled cell
 * agree. FindTargetGrid judges cells through CanPlaceInCell, which rests on the small cell tests
 * at the top. Equip has to run first, since it makes the sprite and chooses the offsets that
 * Update reads.
 */
#include "Game/Items/Building/PlacePickingBlockItem.h"

#include "Core/Assert.h"
#include "Core/Math/Matrix44.h"
#include "Core/Math/Random.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/Audio/AudioManager.h"
#include "Game/GameObject/Character/Character.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/GameObject/Island/BlockInstance.h"
#include "Game/GameObject/Island/BlockType.h"
#include "Game/GameObject/Island/BuildingManager.h"
#include "Game/GameObject/Island/SharedBlockInfo.h"
#include "Game/GameObject/Placeable/PlaceableObject.h"
#include "Game/World/GameWorld.h"
#include "Game/World/PlayerMessages.h"
#include "Render/Material/EffectParameters/ValueParameters.h"
#include "Render/Material/GraphicsEffect.h"
#include "Render/Material/GraphicsMaterial.h"
#include "Render/VertexColorSprite.h"

#include <cmath>

const Vector3 PlacePickingBlockItem::ForegroundSpriteSize(4.61f, 2.7f, 0.0f);
const Vector3 PlacePickingBlockItem::BackgroundSpriteSize(1.5f, 1.46f, 0.0f);
const Vector4 PlacePickingBlockItem::NoGridColour(1.0f, 1.0f, 1.0f, 0.8f);
const Vector4 PlacePickingBlockItem::AllowedColour(0.5f, 1.0f, 0.5f, 0.8f);
const Vector4 PlacePickingBlockItem::BlockedColour(1.0f, 0.5f, 0.5f, 0.8f);

namespace
{
// Where a foreground block's and a background block's sprite sits: the point added to the
// aim to choose the cell, the sprite's place off any grid (from the aim target) and on a
// grid (from the chosen cell's centre).
const Vector3 ForegroundProbeOffset(-1.5f, 0.5f, 0.0f);
const Vector3 ForegroundFreeOffset(-1.5f, 0.5f, 0.0f);
// With a cell centre at (10, 5) a foreground sprite is drawn at (7.35, 5.55).
const Vector3 ForegroundCellOffset(-2.65f, 0.55f, 0.0f);
const Vector3 BackgroundProbeOffset(1.5f, -0.5f, 0.0f);
const Vector3 BackgroundFreeOffset(0.0f, 0.0f, 0.0f);
const Vector3 BackgroundCellOffset(-4.0f, 1.0f, 0.0f);

// The neighbours a new block may hold on to, in the order they are asked.
const IntVector2 Neighbours[4] = {IntVector2(0, 1), IntVector2(0, -1), IntVector2(1, 0), IntVector2(-1, 0)};

// Placeable cells and the first reserved type: a background may go behind them.
bool IsPlaceableReference(uint8_t foreground)
{
    return foreground >= SolidPlaceableType && foreground <= ReservedPlaceableType;
}

bool IsOpenForForeground(BlockInstance cell)
{
    // A destroyed foreground still has a type in the cell, so it is tested separately and may be
    // built over.
    return !cell.HasForeground() || cell.IsForegroundDestroyed();
}

// A background fits behind nothing, a destroyed solid block or a placeable cell, and only where
// the background slot is empty or holds a girder.
bool IsOpenForBackground(BlockInstance cell)
{
    const uint8_t foreground = cell.GetForegroundType();
    const bool solidBlock = IsSolidBlockType(foreground) && !cell.IsForegroundDestroyed();
    if (solidBlock && !IsPlaceableReference(foreground))
        return false;
    // Unlike solid blocks, a platform refuses the background without its destroyed state being
    // asked.
    if (IsPlatformBlockType(foreground))
        return false;
    const uint8_t background = cell.GetBackgroundType();
    return background == BackgroundEmptyType || background == BackgroundGirderType;
}

// What a neighbour offers the new block.
bool HoldsBlock(BlockInstance neighbour, bool platform, bool isBackground)
{
    const uint8_t foreground = neighbour.GetForegroundType();
    const uint8_t background = neighbour.GetBackgroundType();
    // A type that can carry placeables holds every kind of block; the tests below only add weaker
    // supports for particular kinds.
    if (CanAttachPlaceableToBlockType(foreground))
        return true;
    if (isBackground)
        return IsPlatformBlockType(foreground) || background != BackgroundEmptyType;
    // A platform can continue another platform, but a back wall beside it does not hold it.
    if (platform)
        return IsPlatformBlockType(foreground);
    // A solid foreground block may hang on a neighbouring back wall, but not on a girder or a
    // broken wall.
    return background != BackgroundEmptyType && background != BackgroundGirderType &&
           background != BackgroundBrokenBlockType;
}

Matrix44 Translation(const Vector3& position)
{
    Matrix44 transform;
    transform.SetIdentity();
    // The translation lives in elements 12 to 14; the rest stays identity, so the sprite is
    // neither turned nor scaled.
    transform.m[12] = position.x;
    transform.m[13] = position.y;
    transform.m[14] = position.z;
    return transform;
}

// Multiplies per channel, alpha included: AllowedColour (0.5, 1, 0.5, 0.8) over a tint of (0.8,
// 0.8, 0.8, 1) gives (0.4, 0.8, 0.4, 0.8).
Vector4 Modulate(const Vector4& a, const Vector4& b)
{
    return Vector4(a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w);
}
} // namespace

PlacePickingBlockItem::PlacePickingBlockItem(const std::wstring& name, const InventorySetupInfo& setupInfo,
                                             uint8_t blockType, bool isBackground, int32_t numVariations,
                                             const AudioGUID& placeSound)
    : UsableItem(name, setupInfo, ItemType_Usable), m_blockType(blockType), m_isBackground(isBackground),
      m_numVariations(numVariations), m_placeSound(placeSound)
{
    SetInventoryFilter(4);
}

PlacePickingBlockItem::PlacePickingBlockItem(const PlacePickingBlockItem& other)
    : UsableItem(other), m_blockType(other.m_blockType), m_isBackground(other.m_isBackground),
      m_numVariations(other.m_numVariations), m_placeSound(other.m_placeSound)
{
    // The base copy may bring the equipped flag along, while holder and sprite start from their
    // null defaults; clearing the flag keeps the three consistent.
    SetEquipped(false);
}

PlacePickingBlockItem::~PlacePickingBlockItem()
{
    delete m_sprite;
}

Vector3 PlacePickingBlockItem::GetCellProbeOffset(bool background)
{
    return background ? BackgroundProbeOffset : ForegroundProbeOffset;
}

void PlacePickingBlockItem::Equip(Character* character)
{
    GameWorld* world = character ? character->GetWorld() : nullptr;
    const SharedBlockInfo* info = world ? world->GetSharedBlockInfo(m_blockType, m_isBackground) : nullptr;
    // A missing character or world ends here too. Nothing has been changed yet, and the base Equip
    // is not reached.
    if (!info)
    {
        LogError(L"PlacePickingBlockItem::Equip - Cannot find shared block info: %d", static_cast<int>(m_blockType));
        return;
    }
    const bool background = info->IsBackground();
    const Vector3& size = background ? BackgroundSpriteSize : ForegroundSpriteSize;
    m_cellProbeOffset = background ? BackgroundProbeOffset : ForegroundProbeOffset;
    m_freeOffset = background ? BackgroundFreeOffset : ForegroundFreeOffset;
    m_cellOffset = background ? BackgroundCellOffset : ForegroundCellOffset;

    // Equipping again without an Unequip in between would otherwise leak the earlier sprite.
    delete m_sprite;
    const GraphicsMaterial* blockMaterial = info->GetMaterial();
    m_sprite = ENGINE_NEW VertexColorSprite(blockMaterial ? blockMaterial->GetName() : std::wstring(), size.x, size.y,
                                            1.0f, 1.0f);
    // Reset first, so that a material without a usable tint does not inherit the one from an
    // earlier Equip.
    m_tint = Vector4(1.0f, 1.0f, 1.0f, 1.0f);
    if (GraphicsMaterial* material = m_sprite ? m_sprite->GetMaterial() : nullptr)
    {
        // Only foreground types from GeneratedType upwards count as island blocks; every
        // background uses the constructed shader.
        const bool island = !background && m_blockType >= GeneratedType;
        material->ReplaceShader(island ? IslandSliverShader : ConstructedSliverShader,
                                island ? PreviewFragmentShader : nullptr);
        const Vector<GraphicsEffect*>& effects = material->GetEffects();
        // The effect list may be empty, its first entry null or the parameter absent; the tint
        // then stays at ones and Modulate changes nothing.
        if (!effects.empty() && effects[0])
            if (const Vec4Parameter* colour = effects[0]->GetParameter<Vec4Parameter>("uColor"))
                m_tint = colour->GetValue();
    }
    // Nothing is drawn until the first Update has found a position for the sprite.
    m_previewShown = false;
    m_holder = character;
    UsableItem::Equip(character);
}

void PlacePickingBlockItem::Unequip(Character* character)
{
    m_holder = nullptr;
    m_previewShown = false;
    delete m_sprite;
    // Update and Render both test this pointer, so it must not outlive the deleted sprite.
    m_sprite = nullptr;
    UsableItem::Unequip(character);
}

void PlacePickingBlockItem::Render(const Frustum& frustum, RenderQueue* queue)
{
    if (m_previewShown && m_sprite)
        m_sprite->AddToRenderQueue(frustum, queue);
}

// Moves without showing: Update also calls this when the aim is out of reach and the sprite stays
// hidden.
void PlacePickingBlockItem::MovePreview(const Vector3& position)
{
    m_previewPosition = position;
    if (m_sprite)
        m_sprite->SetTransform(Translation(position));
}

void PlacePickingBlockItem::ShowPreview(const Vector3& position, const Vector4& colour)
{
    MovePreview(position);
    m_previewShown = true;
    // The untinted colour is what GetPreviewColour reports; only the sprite receives the tinted
    // product.
    m_previewColour = colour;
    if (m_sprite)
        m_sprite->SetColor(Modulate(colour, m_tint));
}

void PlacePickingBlockItem::Update(float dt)
{
    UsableItem::Update(dt);
    if (!m_holder || !m_sprite)
        return;
    GameWorld* world = m_holder->GetWorld();
    const Vector3 target = m_holder->GetAimTarget();
    const Vector3 aimPoint = m_holder->GetAimPoint();
    // The reach is a square, edges included: a target 16 away in both x and y passes although it
    // lies about 22.6 away in a straight line.
    const bool inReach = std::fabs(target.x - aimPoint.x) <= Reach && std::fabs(target.y - aimPoint.y) <= Reach;
    // Hidden by default each frame; only ShowPreview turns it on again, so an early return that
    // skips it leaves no stale sprite.
    m_previewShown = false;
    // Must be worked out before m_wasInUse is overwritten on the next line, or no press would ever
    // be seen to start.
    const bool pressStarted = IsInUse() && !m_wasInUse;
    m_wasInUse = IsInUse();

    // For a foreground block aimed at (10, 5) the probe is (8.5, 5.5).
    const Vector3 probe = target + m_cellProbeOffset;
    BlockGridObject* grid = FindTargetGrid(world, probe, m_blockType, m_isBackground);
    if (!grid)
    {
        MovePreview(target + m_freeOffset);
        if (inReach)
            ShowPreview(target + m_freeOffset, NoGridColour);
        RefuseOnPress(pressStarted, inReach ? NoGridMessage : OutOfReachMessage);
        return;
    }
    if (!inReach)
    {
        RefuseOnPress(pressStarted, OutOfReachMessage);
        return;
    }

    IntVector2 cell;
    // The result is not needed: FindTargetGrid has accepted this cell, which may still lie outside
    // a resizable grid.
    grid->GetCellCoords(probe, cell);
    const Vector3 position = grid->GetCellCentre(cell) + m_cellOffset;
    // Only foreground blocks can be obstructed by objects; a background goes in behind them.
    const bool blocked = !m_isBackground && world && world->IsPositionInsideAnyObject(position, grid);
    // While the button stays down over the cell just filled, an obstruction there is not coloured
    // as blocked. This affects the colour only; placement below still requires an unblocked
    // position.
    const bool repeat = IsInUse() && cell == m_lastPlacedCell;
    ShowPreview(position, blocked && !repeat ? BlockedColour : AllowedColour);
    if (!blocked && IsInUse() && GetCount() > 0)
        PlaceBlock(*grid, probe, position);
    else if (blocked)
        RefuseOnPress(pressStarted, BlockedMessage);
}

void PlacePickingBlockItem::RefuseOnPress(bool pressStarted, const wchar_t* message) const
{
    // Without the press test a held button would repeat the message every frame. An empty stack
    // gives no message at all.
    if (pressStarted && GetCount() > 0)
        PlayerMessages::ShowInformation(message, RefusalMessageSeconds);
}

bool PlacePickingBlockItem::PlaceBlock(BlockGridObject& grid, const Vector3& probe, const Vector3& soundPosition)
{
    IntVector2 cell;
    // A false result still leaves usable coordinates in cell, which the growing below relies on.
    if (!grid.GetCellCoords(probe, cell))
    {
        if (!grid.IsResizable())
        {
            ASSERT(false, L"Trying to resize a block grid that shouldn't be resized.");
            return false;
        }
        // The range runs from the cell to one past it: for cell (-1, 3) it is (-1, 3) to (0, 4).
        grid.ExpandToInclude(cell, cell + IntVector2(1, 1));
        // Growing can renumber the cells, so the old coordinates must not be used for the
        // placement.
        if (!grid.GetCellCoords(probe, cell))
        {
            ASSERT(false, L"New coords after resize aren't valid: (%d, %d)", cell.x, cell.y);
            return false;
        }
    }

    uint8_t placed = m_blockType;
    // Type 20 with 3 variations gives 20, 21 or 22; counts of 0 and 1 keep the type itself. The
    // highest sum has to fit in 8 bits, because the cast wraps.
    if (m_numVariations >= 2)
        placed = static_cast<uint8_t>(m_blockType + RandomNext() % m_numVariations);

    const BlockInstance current = grid.GetBlockInstance(cell);
    if (current.IsPlaceableCell())
    {
        // A block goes over a placeable's cell only while the placeable stands whole there.
        PlaceableObject* placeable = grid.GetPlaceableSlots().GetAt(cell);
        const bool intact = placeable && placeable->GetHealthState() == PlaceableObject::Intact;
        // The condition binds foreground blocks only; a background goes in whatever the
        // placeable's state. A missing placeable counts as not intact.
        if (!intact && !m_isBackground)
            return false;
    }

    if (m_isBackground)
        grid.SetBlockType(cell, 0, placed, true, true, true);
    else
        grid.SetBlockType(cell, placed, 0, true, true, true);

    if (AudioManager* audio = AudioManager::Find())
        audio->PlayOneShotAtPosition(soundPosition, Vector3(0.0f, 0.0f, 0.0f), 1.0f, m_placeSound);
    m_lastPlacedCell = cell;
    // Spent last, after every refusal has returned, so a placement that fails costs nothing.
    SetCount(GetCount() - 1);
    return true;
}

bool PlacePickingBlockItem::CanPlaceInCell(const BlockGridObject& grid, const IntVector2& cell, uint8_t blockType,
                                           bool isBackground)
{
    // Outside the grid only a grid that grows takes a block, and only next to one of its own.
    if (!grid.IsValidCellCoords(cell) && !grid.IsResizable())
        return false;
    // The cell may lie outside a resizable grid, hence the lookup that tolerates such coordinates;
    // the neighbours below need it too.
    const BlockInstance here = grid.GetBlockInstanceOrEmpty(cell);
    const bool platform = !isBackground && IsPlatformBlockType(blockType);
    if (isBackground)
    {
        if (!IsOpenForBackground(here))
            return false;
        // Replacing a girder needs no neighbour, as the cell already belongs to the structure.
        if (here.GetBackgroundType() == BackgroundGirderType)
            return true;
    }
    else
    {
        if (!IsOpenForForeground(here))
            return false;
        // Any background in the cell itself, even a girder, carries a foreground block or platform
        // without help from the neighbours.
        if (here.GetBackgroundType() != BackgroundEmptyType)
            return true;
    }
    // Diagonals do not count: cell (4, 7) asks (4, 8), (4, 6), (5, 7) and (3, 7), and the first
    // that holds decides.
    for (const IntVector2& step : Neighbours)
        if (HoldsBlock(grid.GetBlockInstanceOrEmpty(cell + step), platform, isBackground))
            return true;
    return false;
}

BlockGridObject* PlacePickingBlockItem::FindTargetGrid(const GameWorld* world, const Vector3& position,
                                                       uint8_t blockType, bool isBackground)
{
    if (!world)
        return nullptr;
    // Only a cell in the grid or next to it can take a block: grids farther away are passed
    // over before their cells are read.
    auto takesBlockAt = [&](const BlockGridObject& grid, const Vector3& point) {
        const Vector3 corner = grid.GetMinimumCorner() + grid.GetCollisionOffset();
        const float x = point.x - corner.x, y = point.y - corner.y;
        // A margin of one cell is left on each side: a grid 10 wide passes x from -1 up to but not
        // including 11. The negated form also turns away NaN.
        if (!(x >= -1.0f && y >= -1.0f && x < static_cast<float>(grid.GetWidth()) + 1.0f &&
              y < static_cast<float>(grid.GetHeight()) + 1.0f))
            return false;
        IntVector2 cell;
        grid.GetCellCoords(point, cell);
        return CanPlaceInCell(grid, cell, blockType, isBackground);
    };
    const Vector3 probes[4] = {Vector3(0.0f, -0.5f, 0.0f), Vector3(0.0f, 0.5f, 0.0f), Vector3(-0.5f, 0.0f, 0.0f),
                               Vector3(0.5f, 0.0f, 0.0f)};

    BlockGridObject* target = nullptr;
    for (const auto& entry : world->GetObjects())
    {
        BlockGridObject* grid = dynamic_cast<BlockGridObject*>(entry.second);
        if (!grid || grid->IsDestroyed() || !takesBlockAt(*grid, position))
            continue;
        // A second grid that takes the block makes the choice ambiguous, so neither is used.
        if (target)
            return nullptr;
        target = grid;
    }
    if (!target)
        return nullptr;
    // Where two grids meet, the other one would take a block half a cell away.
    for (const auto& entry : world->GetObjects())
    {
        BlockGridObject* grid = dynamic_cast<BlockGridObject*>(entry.second);
        // The second pass needs the target known, since half a cell away the target itself would
        // often accept the block too.
        if (!grid || grid == target || grid->IsDestroyed())
            continue;
        for (const Vector3& probe : probes)
            if (takesBlockAt(*grid, position + probe))
                return nullptr;
    }
    return target;
}
