/*
 * Keeps a preview of the scaffolding block at the holder's aim and, on use, starts a new airship
 * with such a block as its first. UpdatePreview moves the preview and leaves its verdict in
 * m_inReach and m_obstructed, which Use reads right after refreshing them. StartAirship then
 * builds the ship and its block and undoes its work if a step fails. The preview lives in
 * m_previewWorld, which is remembered across an area transition so that the preview can be made
 * again.
 */
#include "Game/Items/Building/PlaceShipScaffoldingItem.h"

#include "Box2D/Box2DManager.h"
#include "Core/Assert.h"
#include "Game/Audio/AudioManager.h"
#include "Game/GameObject/Character/Character.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/GameObject/PhysicalObject.h"
#include "Game/GameObject/Placeable/PlaceableObject.h"
#include "Game/GameObject/Ship/Airship.h"
#include "Game/Items/Building/PlaceObjectItem.h"
#include "Game/World/GameWorld.h"

#include <box2d/b2_fixture.h>
#include <box2d/b2_world_callbacks.h>

#include <algorithm>
#include <cmath>

namespace
{
// Stops at the first thing in the box: a fixture of a body that is not a block grid, or an
// overlapped cell of a grid that is not empty over empty.
class ObstacleQuery : public b2QueryCallback
{
public:
    explicit ObstacleQuery(const AABB& box) : m_box(box) {}

    // Box2D goes on with the query while this returns true and ends it on false. Fixtures that
    // belong to no object are passed over.
    bool ReportFixture(b2Fixture* fixture) override
    {
        GameObject* object = PhysicalObject::GetObjectOfFixture(fixture);
        if (!object)
            return true;
        const BlockGridObject* grid = dynamic_cast<const BlockGridObject*>(object);
        if (!grid || GridBlocks(*grid))
        {
            found = true;
            return false;
        }
        return true;
    }

    bool found = false;

private:
    // A grid's fixture may be reported although its cells inside the box are empty, so the cells
    // themselves decide.
    bool GridBlocks(const BlockGridObject& grid) const
    {
        IntVector2 first, last;
        grid.GetCellCoords(m_box.min, first);
        grid.GetCellCoords(m_box.max, last);
        // The end is exclusive: corners in cells (3, 5) and (6, 7) give an end of (7, 8), and 4 by
        // 3 cells are looked at.
        IntVector2 end(last.x + 1, last.y + 1);
        if (!grid.ClampCellRange(first, end))
            return false;
        for (int32_t y = first.y; y < end.y; ++y)
            for (int32_t x = first.x; x < end.x; ++x)
                if (!grid.GetBlockInstance(IntVector2(x, y)).IsEmptyEmpty())
                    return true;
        return false;
    }

    AABB m_box;
};

bool IsNotEmpty(BlockInstance cell)
{
    return !cell.IsEmptyEmpty();
}
} // namespace

PlaceShipScaffoldingItem::PlaceShipScaffoldingItem(const std::wstring& name, const InventorySetupInfo& setupInfo,
                                                   const SharedPlaceableInfo& placeableInfo)
    : UsableItem(name, setupInfo, ItemType_Usable), m_placeableInfo(placeableInfo)
{
    SetInventoryFilter(4);
}

PlaceShipScaffoldingItem::PlaceShipScaffoldingItem(const PlaceShipScaffoldingItem& other)
    : UsableItem(other), m_placeableInfo(other.m_placeableInfo), m_airshipFile(other.m_airshipFile),
      m_scaffoldingFile(other.m_scaffoldingFile)
{
    // The preview and the holder are not taken from the other item, so the copy must not count as
    // equipped either.
    SetEquipped(false);
}

PlaceShipScaffoldingItem::~PlaceShipScaffoldingItem()
{
    DestroyPreview();
}

// Serves both the preview and the real block. The result is not yet in the world, so the caller
// has to add, place or discard it.
PlaceableObject* PlaceShipScaffoldingItem::CreateScaffolding(GameWorld* world) const
{
    return PlaceObjectItem::CreatePlaceableFromFile(world, m_scaffoldingFile, GetName(), m_placeableInfo);
}

void PlaceShipScaffoldingItem::CreatePreview(GameWorld* world)
{
    // Has to come before m_previewWorld changes, because the old preview is removed from the world
    // it was added to.
    DestroyPreview();
    m_previewWorld = world;
    PlaceableObject* preview = CreateScaffolding(world);
    if (!preview)
        return;
    // Hidden until UpdatePreview has moved it; it is made at the origin and would show there for a
    // moment.
    preview->SetVisible(false);
    if (!world->AddObject(preview))
    {
        GameWorld::DiscardObject(preview);
        return;
    }
    m_preview = preview;
    // The id is kept beside the pointer because the world may delete the object, and the pair is
    // what IsObjectAlive checks.
    m_previewId = preview->GetId();
}

void PlaceShipScaffoldingItem::DestroyPreview()
{
    PlaceObjectItem::RemovePreviewObject(m_previewWorld, m_preview, m_previewId);
    m_previewId = -1;
}

void PlaceShipScaffoldingItem::Equip(Character* character)
{
    UsableItem::Equip(character);
    GameWorld* world = character ? character->GetWorld() : nullptr;
    if (world)
        CreatePreview(world);
    else
        DestroyPreview();
    m_holder = character;
}

void PlaceShipScaffoldingItem::Unequip(Character* character)
{
    // Needs m_previewWorld, so it runs before that is cleared. Clearing it keeps OnTransitionEnd
    // from making a preview for an item nobody holds.
    DestroyPreview();
    m_previewWorld = nullptr;
    m_holder = nullptr;
    UsableItem::Unequip(character);
}

void PlaceShipScaffoldingItem::OnTransitionBegin()
{
    // m_previewWorld is kept on purpose: OnTransitionEnd makes the new preview from it.
    DestroyPreview();
}

void PlaceShipScaffoldingItem::OnTransitionEnd()
{
    if (m_previewWorld)
        CreatePreview(m_previewWorld);
}

void PlaceShipScaffoldingItem::Update(float dt)
{
    UsableItem::Update(dt);
    if (m_holder)
        UpdatePreview();
}

void PlaceShipScaffoldingItem::UpdatePreview()
{
    // Both flags start afresh, so every early return below reads as out of reach and Use places
    // nothing.
    m_inReach = false;
    m_obstructed = false;
    // The world may have destroyed the preview on its own: it is forgotten then.
    if (m_preview && !(m_previewWorld && m_previewWorld->IsObjectAlive(m_previewId, m_preview)))
    {
        m_preview = nullptr;
        m_previewId = -1;
    }
    if (!m_preview || !m_holder)
        return;
    const Vector3 position = m_holder->GetAimTarget() + m_preview->GetCursorOffset();
    m_preview->SetPosition(position);
    const Vector3 aimPoint = m_holder->GetAimPoint();
    const float range = m_preview->GetPlacementRange();
    // Measured from the preview's position, cursor offset included, and separately in x and y, so
    // the range is a square.
    m_inReach = std::fabs(aimPoint.x - position.x) <= range && std::fabs(aimPoint.y - position.y) <= range;
    m_preview->SetVisible(m_inReach);
    if (!m_inReach)
        return;
    // The box of the picture where it will stand.
    m_preview->Update(0.0f);
    // The box is only current because the zero-length update above followed SetPosition.
    m_obstructed = IsAreaObstructed(m_holder->GetWorld(), m_preview->GetAABB());
    m_preview->SetSpritesColour(m_obstructed ? PlaceObjectItem::InvalidColour : PlaceObjectItem::ValidColour);
}

void PlaceShipScaffoldingItem::Use(Character* user, GameWorld* world)
{
    if (IsInUse())
        return;
    // Marks the press as used even if nothing can be placed, so a held button does not try again.
    UsableItem::Use(user, world);
    if (GetCount() < 1 || !m_holder)
        return;
    // The aim or the surroundings may have changed since the last Update, so the verdict is taken
    // anew.
    UpdatePreview();
    if (!m_preview || !m_inReach || m_obstructed)
        return;
    GameWorld* target = m_holder->GetWorld() ? m_holder->GetWorld() : world;
    if (StartAirship(target, m_preview->GetPosition()))
        SetCount(GetCount() - 1);
}

bool PlaceShipScaffoldingItem::IsAreaObstructed(const GameWorld* world, const AABB& box)
{
    // A box with its minimum above its maximum, or with NaN in it, covers nothing and counts as
    // free; the negated comparisons catch both.
    if (!(box.min.x <= box.max.x) || !(box.min.y <= box.max.y))
        return false;
    if (Box2DManager* physics = Box2DManager::Find())
    {
        ObstacleQuery query(box);
        physics->QueryAABB(Vector2(box.min.x, box.min.y), Vector2(box.max.x, box.max.y), &query);
        if (query.found)
            return true;
    }
    // A grid's body covers its solid cells only: a back wall alone is found in its cells.
    Vector<BlockGridObject*> grids;
    FindBlockGridsInRect(world, box.min, box.max, &IsNotEmpty, grids);
    return !grids.empty();
}

// Returns null on any failure, and Use then spends nothing. Until AddObject succeeds both objects
// belong to this method, which must discard them itself.
Airship* PlaceShipScaffoldingItem::StartAirship(GameWorld* world, const Vector3& position)
{
    if (!world)
        return nullptr;
    GameObject* object = world->CreateObject(m_airshipFile, &position, 0.0f);
    Airship* ship = dynamic_cast<Airship*>(object);
    if (!ship)
    {
        // Made and initialised, possibly with a body: it goes the way of any refused object.
        GameWorld::DiscardObject(object);
        return nullptr;
    }
    // Made before the ship enters the world, so that a failure here leaves nothing to take out
    // again.
    PlaceableObject* block = CreateScaffolding(world);
    if (!block)
    {
        GameWorld::DiscardObject(ship);
        return nullptr;
    }
    if (!world->AddObject(ship))
    {
        GameWorld::DiscardObject(block);
        GameWorld::DiscardObject(ship);
        return nullptr;
    }

    // The block goes into the cell under the position, the grid growing round it; then the
    // ship moves so that the block stands exactly there.
    IntVector2 cell;
    ship->GetCellCoords(position + ship->GetCollisionOffset(), cell);
    block->SetOwnedByPlayer(true);
    block->PlaceOnGrid(cell, Vector2(1.0f, 0.0f), ship, 0.0f, true);
    // Having no grid means the block was not placed. The ship is in the world by now and must be
    // unregistered before it is discarded.
    if (!block->GetGrid())
    {
        GameWorld::DiscardObject(block);
        world->UnregisterObject(ship);
        GameWorld::DiscardObject(ship);
        return nullptr;
    }
    // If the position is (10.3, 4.7) and the block landed at (10, 5), the ship moves by (0.3,
    // -0.3). Its depth is left alone.
    const Vector3 shift = position - block->GetPosition();
    ship->SetPosition(ship->GetPosition() + Vector3(shift.x, shift.y, 0.0f));
    // Worked out again from the moved ship, so that block and grid stay aligned.
    block->SetPosition(ship->GetPosition() + block->GetOffsetFromGrid());
    if (AudioManager* audio = AudioManager::Find())
        audio->PlayOneShotAtPosition(position, Vector3(0.0f, 0.0f, 0.0f), 1.0f, m_placeableInfo.placeSound);
    return ship;
}
