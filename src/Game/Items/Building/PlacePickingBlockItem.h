#pragma once
// The held item that builds with blocks: "PlaceBlockItem" in the catalogue. It places its
// block type, foreground or background, one cell at a time.
//
//   { objectType = "PlaceBlockItem", name = "Wood Plate", inventorySetupInfo = {...},
//     isBackground = false, numVariations = 0, blockType = "WoodBlockType",
//     placeSound = "AUDIO_EVENT_SOUND_BLOCKSANDOBJECTS_WOOD_PLACE" }
//
// While equipped, a translucent sprite of the block follows the holder's aim and snaps to
// the cell the block would go into: white when no grid takes the block there, green when
// the block may go in, red when an object stands in the way. While the use button is held
// every frame places one block into the cell under the aim when that cell takes it, spends
// one of the stack and plays the place sound; sweeping the aim lays a line. A cell just
// outside a resizable grid (an airship) takes a block too, and the grid grows to hold it.

#include "Core/Math/IntVector2.h"
#include "Core/Math/Vector3.h"
#include "Core/Math/Vector4.h"
#include "Game/Audio/AudioGUID.h"
#include "Game/Items/UsableItem.h"

#include <cstdint>

class BlockGridObject;
class VertexColorSprite;

class PlacePickingBlockItem : public UsableItem
{
public:
    // How far (in x and in y) the aim target may lie from the holder's aim point.
    static constexpr float Reach = 16.0f;
    // The sprites of a foreground block and of a background block (world units).
    static const Vector3 ForegroundSpriteSize;
    static const Vector3 BackgroundSpriteSize;
    static const Vector4 NoGridColour;
    static const Vector4 AllowedColour;
    static const Vector4 BlockedColour;
    static constexpr const char* IslandSliverShader = "../Data/Materials/Shaders/ObjectIslandSliver.vert";
    static constexpr const char* ConstructedSliverShader = "../Data/Materials/Shaders/ObjectConstructedSliver.vert";
    // The preview of an island block does not read the area's island depth.
    static constexpr const char* PreviewFragmentShader = "../Data/Materials/Shaders/Block.frag";

    // A usable item listed under the building filter. blockType is a background block type
    // when isBackground is set, else a foreground one; a number of variations of 2 or
    // more places one of the types from blockType on.
    PlacePickingBlockItem(const std::wstring& name, const InventorySetupInfo& setupInfo, uint8_t blockType,
                          bool isBackground, int32_t numVariations, const AudioGUID& placeSound);
    // A copy that is held by nobody and has no sprite.
    PlacePickingBlockItem(const PlacePickingBlockItem& other);
    ~PlacePickingBlockItem() override;

    // With a holder and a sprite: moves, colours and shows the sprite and, while in use,
    // places one block (see the class comment).
    void Update(float dt) override;
    // The sprite, when it is shown this frame.
    void Render(const Frustum& frustum, RenderQueue* queue) override;
    // Makes the sprite from the block type's material ("PlacePickingBlockItem::Equip -
    // Cannot find shared block info: %d" when the world has no record of the type: the
    // item then stays unequipped), then equips as any item and remembers the holder.
    void Equip(Character* character) override;
    // Forgets the holder and deletes the sprite.
    void Unequip(Character* character) override;

    // Whether the grid's cell (which may lie outside a resizable grid) takes a block of the
    // kind: a free cell next to something the block can hold on to (see the .cpp).
    static bool CanPlaceInCell(const BlockGridObject& grid, const IntVector2& cell, uint8_t blockType,
                               bool isBackground);
    // The one grid of the world whose cell under the position takes the block; null when
    // none does, when several do, or when a point half a cell away on either axis falls
    // into a cell of another grid that would take it (where two grids meet).
    static BlockGridObject* FindTargetGrid(const GameWorld* world, const Vector3& position, uint8_t blockType,
                                           bool isBackground);
    // Puts one block into the grid's cell under the probe position, growing a resizable
    // grid that does not hold the cell yet; spends one of the stack and plays the place
    // sound at soundPosition. True when a block went in. A grid that may not grow reports
    // "Trying to resize a block grid that shouldn't be resized.", a cell still outside
    // after growing "New coords after resize aren't valid: (%d, %d)": nothing is placed.
    bool PlaceBlock(BlockGridObject& grid, const Vector3& probe, const Vector3& soundPosition);

    // What the player is told when a press of the use button places no block: out of
    // reach, no grid whose cell there takes the block, or something in the way.
    static constexpr const wchar_t* OutOfReachMessage = L"Too far away to build here.";
    static constexpr const wchar_t* NoGridMessage = L"Nothing here to build on: a block needs a free cell beside "
                                                    L"another block.";
    static constexpr const wchar_t* BlockedMessage = L"Something is in the way.";
    static constexpr float RefusalMessageSeconds = 3.0f;

    // The point added to the aim target to choose the cell, by kind of block.
    static Vector3 GetCellProbeOffset(bool background);

    uint8_t GetBlockType() const { return m_blockType; }
    bool IsBackground() const { return m_isBackground; }
    int32_t GetNumVariations() const { return m_numVariations; }
    const AudioGUID& GetPlaceSound() const { return m_placeSound; }
    Character* GetHolder() const { return m_holder; }
    VertexColorSprite* GetSprite() const { return m_sprite; }
    bool IsPreviewShown() const { return m_previewShown; }
    const Vector4& GetPreviewColour() const { return m_previewColour; }
    const Vector3& GetPreviewPosition() const { return m_previewPosition; }
    const IntVector2& GetLastPlacedCell() const { return m_lastPlacedCell; }

private:
    PlacePickingBlockItem& operator=(const PlacePickingBlockItem&) = delete;

    void ShowPreview(const Vector3& position, const Vector4& colour);
    // On the first update of a press only: the refusal's message.
    void RefuseOnPress(bool pressStarted, const wchar_t* message) const;
    void MovePreview(const Vector3& position);

    uint8_t m_blockType;
    bool m_isBackground;
    int32_t m_numVariations;
    bool m_previewShown = false;
    Character* m_holder = nullptr;
    // Owned.
    VertexColorSprite* m_sprite = nullptr;
    Vector3 m_cellProbeOffset;
    Vector3 m_freeOffset;
    Vector3 m_cellOffset;
    IntVector2 m_lastPlacedCell = IntVector2(-1, -1);
    // Whether the item was in use in the last update (a press starts when it was not).
    bool m_wasInUse = false;
    AudioGUID m_placeSound;
    // The block's own tint from its material, which the preview colours multiply.
    Vector4 m_tint = Vector4(1.0f, 1.0f, 1.0f, 1.0f);
    Vector4 m_previewColour = Vector4(1.0f, 1.0f, 1.0f, 1.0f);
    Vector3 m_previewPosition;
};
