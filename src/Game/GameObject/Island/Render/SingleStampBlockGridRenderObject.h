#pragma once
// Draws a ship that is one painted creature (meat and blubber) instead of block quads: the
// stamp's art, with the ship's own blocks showing through rimmed holes wherever the ship
// has been shot or mined, the way an area shows dug-out island, but for one stamp that
// moves with its ship.
//
// It also stamps the ship's blocks from the stamp's collision picture when the ship is
// first built (red pixels become redBlockType, green ones a variation of greenBlockType
// as background), and writes its record into the ship's Lua text and archive.
//
// The five scene objects hold their quads relative to the ship; Update moves them, the
// stamp and the clearing sprite to the ship's position every frame, so a ship that moves
// without changing a cell uploads nothing.

#include "Core/Math/Vector3.h"
#include "Render/RenderObject.h"
#include "Render/VertexTypes.h"

#include <cstdint>
#include <string>

class BlockGridObject;
class Camera;
class GameWorld;
class InputArchive;
class IslandStamp;
class OutputArchive;
class ScriptTableAccessor;
class Sprite;
class TextFile;
template <typename VertexType>
class BlockGridSceneObject;

class SingleStampBlockGridRenderObject : public RenderObject
{
public:
    static const wchar_t* const DefaultCraterMaterialFile;
    // The quads every batch starts with (the ship reserves more for its census).
    static constexpr int32_t InitialQuadCapacity = 2;
    static constexpr int32_t CraterQuadCapacity = 5000;

    // From the ship's stamp table: "path" (required), "flipHorizontally" (required bool),
    // "redBlockType", "greenBlockType" (block-type names) and "craterMaterialFile"
    // (optional); then the scene objects.
    SingleStampBlockGridRenderObject(ScriptTableAccessor& table, BlockGridObject* owner);
    // Defaults only and no scene objects: Unserialize follows.
    explicit SingleStampBlockGridRenderObject(BlockGridObject* owner);
    ~SingleStampBlockGridRenderObject() override;

    // Creates the stamp at the position and snaps it to the ship's cells; stampBlocks
    // paints the collision picture into every cell of the ship (a ship built in view is
    // stamped whole). A path that gives no stamp is logged and only the blocks are drawn.
    void LoadStamp(GameWorld* world, const Vector3& position, bool stampBlocks);
    // Follows the owner's position.
    void Update();
    // The visible batches of the five scene objects for the camera's view.
    void UpdateVisibleBatches(const Camera* camera);
    void ReserveBlockQuads(int32_t quadCount, uint8_t blockType);

    void WriteLua(TextFile& writer) const;
    void Serialize(OutputArchive& archive) const;
    // Reads what Serialize writes and builds the scenes. False (logged, nothing built, the
    // stamp's file never read) when the record is cut or its path is not one of the data
    // set's island stamps (SavedFilePath, SavedFileKind::IslandStamp). A refused path,
    // read whole, is given in refusedPath when asked for; it stays empty for a cut record.
    bool Unserialize(InputArchive& archive, std::wstring* refusedPath = nullptr);

    // The stencil sequence; without a stamp only the block scenes are drawn, stencil off.
    void Render(GraphicsEffect* effect) override;
    Matrix44 GetWorldMatrix() override { return Matrix44(); }

    const std::wstring& GetPath() const { return m_path; }
    bool IsFlippedHorizontally() const { return m_flipHorizontally; }
    IslandStamp* GetStamp() const { return m_stamp; }
    Sprite* GetClearSprite() const { return m_clearSprite; }
    uint8_t GetRedBlockType() const { return m_redBlockType; }
    uint8_t GetGreenBlockType() const { return m_greenBlockType; }
    const std::wstring& GetCraterMaterialFile() const { return m_craterMaterialFile; }
    BlockGridSceneObject<PosTexColorVertex>* GetIslandScene() const { return m_islandScene; }
    BlockGridSceneObject<PosTexColorVertex>* GetBuiltScene() const { return m_builtScene; }
    BlockGridSceneObject<PosTexColorVertex>* GetBackgroundScene() const { return m_backgroundScene; }
    BlockGridSceneObject<PosTexVertex>* GetCraterStencilScene() const { return m_craterStencilScene; }
    BlockGridSceneObject<PosTexVertex>* GetCraterRimScene() const { return m_craterRimScene; }

private:
    SingleStampBlockGridRenderObject(const SingleStampBlockGridRenderObject&) = delete;
    SingleStampBlockGridRenderObject& operator=(const SingleStampBlockGridRenderObject&) = delete;

    void CreateScenes();
    void DeleteScenes();
    void SetupStampMaterials();
    void DrawBlockScenes();

    std::wstring m_path;
    bool m_flipHorizontally = false;
    BlockGridObject* m_owner;
    IslandStamp* m_stamp = nullptr;
    BlockGridSceneObject<PosTexColorVertex>* m_islandScene = nullptr;
    BlockGridSceneObject<PosTexColorVertex>* m_builtScene = nullptr;
    BlockGridSceneObject<PosTexColorVertex>* m_backgroundScene = nullptr;
    BlockGridSceneObject<PosTexVertex>* m_craterStencilScene = nullptr;
    BlockGridSceneObject<PosTexVertex>* m_craterRimScene = nullptr;
    Sprite* m_clearSprite = nullptr;
    std::wstring m_craterMaterialFile;
    uint8_t m_redBlockType;
    uint8_t m_greenBlockType;
};
