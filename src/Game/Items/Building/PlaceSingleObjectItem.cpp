/*
 * Keeps one placeable in the world as the item's preview and turns that same object into the
 * placed one. UpdatePreview and Place both get the preview from GetPreview and pass it to
 * Evaluate, which works out the cursor and the placement result for the holder's aim. Place then
 * gives the object to the grid and puts a new hidden one in its stead. The preview is kept as a
 * pointer with its id, because the world may drop the object between calls.
 */
#include "Game/Items/Building/PlaceSingleObjectItem.h"

#include "Game/Audio/AudioManager.h"
#include "Game/GameObject/Character/Character.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/GameObject/Placeable/PlaceableObject.h"
#include "Game/World/GameWorld.h"

PlaceSingleObjectItem::PlaceSingleObjectItem(const std::wstring& name, const InventorySetupInfo& setupInfo,
                                             const std::wstring& objectFile, const SharedPlaceableInfo& placeableInfo)
    : PlaceObjectItem(name, setupInfo, objectFile, placeableInfo)
{
}

PlaceSingleObjectItem::PlaceSingleObjectItem(const PlaceSingleObjectItem& other) : PlaceObjectItem(other)
{
}

PlaceSingleObjectItem::~PlaceSingleObjectItem()
{
    RemovePreviewObject(GetPreviewWorld(), m_preview, m_previewId);
    m_shown = nullptr;
}

void PlaceSingleObjectItem::CreatePreview(GameWorld* world)
{
    // An earlier preview goes first, so a repeated call does not leave a second one in the world.
    RemovePreviewObject(world, m_preview, m_previewId);
    m_shown = nullptr;
    PlaceableObject* preview = CreatePlaceable(world, true);
    if (!preview)
        return;
    // Hidden before it is added, so it is not seen where it was created before UpdatePreview has
    // moved it.
    preview->SetVisible(false);
    if (!world->AddObject(preview))
    {
        GameWorld::DiscardObject(preview);
        return;
    }
    // Recorded only after the world has taken the object; a refused one is discarded above and
    // never becomes the preview.
    m_preview = preview;
    m_previewId = preview->GetId();
}

void PlaceSingleObjectItem::DestroyPreview(GameWorld* world)
{
    RemovePreviewObject(world, m_preview, m_previewId);
    m_shown = nullptr;
}

bool PlaceSingleObjectItem::IsFacingRight(const Character& holder)
{
    // Aiming straight up or down counts as facing right.
    return holder.GetAimTarget().x - holder.GetAimPoint().x >= 0.0f;
}

// The pointer is used only after the id check, and a dead preview is forgotten here. The facing
// does not matter to this class, but callers pass it because an override may keep one preview for
// each side.
PlaceableObject* PlaceSingleObjectItem::GetPreview(bool rightFacing)
{
    (void)rightFacing;
    if (!IsPreviewAlive(m_preview, m_previewId))
    {
        m_preview = nullptr;
        m_previewId = -1;
    }
    return m_preview;
}

// The cursor is also a result: UpdatePreview puts the preview there when no grid is found, and
// Place plays the sound there. Without a preview the aim target is used with no offset.
PlaceObjectItem::PlacementResult PlaceSingleObjectItem::Evaluate(PlaceableObject* preview, BlockGridObject*& grid,
                                                                 IntVector2& cell, Vector2& normal, Vector3& cursor,
                                                                 Vector3& placedPosition, bool& needsResize) const
{
    Character* holder = GetHolder();
    cursor = holder ? holder->GetAimTarget() : Vector3();
    if (preview)
        cursor = cursor + preview->GetCursorOffset();
    return EvaluatePlacement(preview, cursor, grid, cell, normal, placedPosition, needsResize);
}

void PlaceSingleObjectItem::UpdatePreview()
{
    Character* holder = GetHolder();
    if (!holder)
        return;
    const bool rightFacing = IsFacingRight(*holder);
    PlaceableObject* preview = GetPreview(rightFacing);
    // The preview shown last may be gone with the world's objects: it is forgotten unless
    // it is still one of the item's previews.
    if (m_shown && m_shown != preview && m_shown != GetPreview(!rightFacing))
        m_shown = nullptr;
    // With a single preview, an old m_shown has already been forgotten above. Hiding it here
    // matters for an override with two previews, where turning round must leave only one visible.
    if (preview != m_shown)
    {
        if (m_shown)
            m_shown->SetVisible(false);
        m_shown = preview;
    }
    if (!preview)
        return;

    BlockGridObject* grid = nullptr;
    IntVector2 cell;
    Vector2 normal;
    Vector3 cursor, placedPosition;
    bool needsResize = false;
    m_lastResult = Evaluate(preview, grid, cell, normal, cursor, placedPosition, needsResize);
    if (m_lastResult == OutOfReach || holder->IsPlacementBlocked())
    {
        preview->SetVisible(false);
        return;
    }
    preview->SetVisible(true);
    // In reach but with no grid, the preview follows the cursor; with a grid it takes the
    // evaluated position instead.
    if (m_lastResult == NoGrid)
    {
        preview->SetPosition(cursor);
        preview->SetSpritesColour(CursorColour);
        return;
    }
    preview->SetSpritesColour(m_lastResult == Valid ? ValidColour : InvalidColour);
    preview->SetPosition(placedPosition);
    preview->SetMountingNormal(normal);
}

bool PlaceSingleObjectItem::Place(GameWorld* world)
{
    Character* holder = GetHolder();
    if (!holder || !world)
        return false;
    const bool rightFacing = IsFacingRight(*holder);
    PlaceableObject* preview = GetPreview(rightFacing);
    BlockGridObject* grid = nullptr;
    IntVector2 cell;
    Vector2 normal;
    Vector3 cursor, placedPosition;
    bool needsResize = false;
    // Evaluated afresh instead of reading m_lastResult, so the aim at the moment of the press
    // decides.
    const PlacementResult result = Evaluate(preview, grid, cell, normal, cursor, placedPosition, needsResize);
    if (result != Valid || !grid)
    {
        // A press that places nothing says why.
        ShowRefusal(result == Valid ? Invalid : result);
        return false;
    }

    // The player built it: its cells carry the player-built bit.
    preview->SetOwnedByPlayer(true);
    preview->PlaceOnGrid(cell, normal, grid, preview->GetPosition().z, needsResize && grid->IsResizable());
    preview->SetSpritesColour(PlacedColour);
    // The grid holds it now: it stays alive but leaves the world's lists.
    world->UnregisterObject(preview);
    // The placed object must be forgotten here, or the next DestroyPreview would act on something
    // the grid now holds. The comparison is needed because an override's GetPreview may return an
    // object other than m_preview.
    if (preview == m_preview)
    {
        m_preview = nullptr;
        m_previewId = -1;
    }
    if (preview == m_shown)
        m_shown = nullptr;

    // The successor is made for the same facing and stays hidden until the next UpdatePreview.
    PlaceableObject* next = CreatePlaceable(world, rightFacing);
    if (next)
    {
        next->SetVisible(false);
        if (!world->AddObject(next))
        {
            // A kind that keeps its candidates has stored it: it forgets it with its previews.
            DestroyPreview(world);
            GameWorld::DiscardObject(next);
            next = nullptr;
        }
        else if (!m_preview && GetPreview(rightFacing) != next)
        {
            m_preview = next;
            m_previewId = next->GetId();
        }
    }
    // One is spent even if no successor could be made, since the placement itself has succeeded.
    SetCount(GetCount() - 1);
    if (AudioManager* audio = AudioManager::Find())
        audio->PlayOneShotAtPosition(cursor, Vector3(0.0f, 0.0f, 0.0f), 1.0f, preview->GetSharedInfo().placeSound);
    return true;
}
