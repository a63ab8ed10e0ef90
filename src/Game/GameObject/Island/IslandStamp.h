#pragma once
// A hand-painted piece of island. Its collision picture says where island blocks (red),
// background blocks (green) and loot spots (blue) go when the stamp is stamped into a
// grid.
//
// The stamp draws its foreground sprite (the island art) itself; its background sprite
// (the art behind dug-out holes) lies at depth 1 and is drawn by the area's sprite batch.
// Both take the stamp's position and scale (x negated for a flipped stamp). The
// collision picture ("collisionTexture", a Targa file) is read with its pixels kept. A
// stamp is saved as its position only.

#include "Core/Math/AABB.h"
#include "Core/Math/Vector3.h"
#include "Core/STL/STLTypes.h"
#include "Game/GameObject/SerializeObject.h"

class BlockGridObject;
class Image;
class SharedBlockInfo;
class Sprite;

class IslandStamp : public SerializeObject
{
public:
    explicit IslandStamp(ScriptTableAccessor& table);
    explicit IslandStamp(const wchar_t* name) : SerializeObject(name) {}
    IslandStamp(const IslandStamp& other);
    ~IslandStamp() override;

    GameObject* Clone() const override;
    // Queues the foreground sprite only.
    void AddToRenderQueue(const Frustum& frustum, RenderQueue* queue) override;
    // The rotation is ignored.
    void Initialize(GameObjectId id, GameWorld* world, const Vector3* position, float rotation) override;
    // Deletes the foreground sprite; the background stays drawable until destruction.
    void Uninitialize() override;
    // Animates both sprites while the world runs.
    void Update(float dt) override;
    Vector3 GetPosition() const override { return m_position; }
    void SetPosition(const Vector3& position) override;
    float GetRotation() const override { return 0.0f; }
    // Logs "This function hasn't been implemented": stamps never turn.
    void SetRotation(float rotation) override;
    // The art's box around the position (the scale is not applied); the empty box without
    // art.
    AABB GetAABB() const override;

    // Only the position is saved.
    void RegisterProperties() override;
    void SerializeProperty(SaveKind saveKind, OutputArchive& archive, SerialProperty property) override;
    void UnserializeProperty(InputArchive& archive, SerialProperty property) override;

    const Vector3& GetScale() const { return m_scale; }
    virtual void SetScale(const Vector3& scale);
    Sprite* GetSprite() const { return m_sprite; }
    Sprite* GetBackgroundSprite() const { return m_backgroundSprite; }

    // Moves the stamp by less than a cell so that the lower-left corner of its box lies on
    // a cell corner of the grid.
    static void SnapToGrid(const BlockGridObject& grid, IslandStamp& stamp);

    bool IsFlipped() const { return m_flipped; }
    void SetFlipped(bool flipped) { m_flipped = flipped; }
    // The picture's width and height; false without one.
    bool HasCollisionPicture() const { return m_collisionPicture != nullptr; }

    // Paints the picture into the grid's empty-foreground cells under the stamp: red picks
    // a foreground record, green a background record (one of each list at random), blue
    // leaves the cell empty as a loot spot; the loot of lootName (may be null) spawns at
    // the loot spots' average centre. notify writes through the grid's SetBlockInstance;
    // skipVisible turns cells in the camera's view into empty island cells instead.
    void StampIntoGrid(BlockGridObject& grid, const Vector<SharedBlockInfo*>& foregroundInfos,
                       const Vector<SharedBlockInfo*>& backgroundInfos, const wchar_t* lootName, bool notify,
                       bool skipVisible) const;

    // One record of the list at random; null for an empty list.
    static SharedBlockInfo* PickRandomBlockInfo(const Vector<SharedBlockInfo*>& infos);

private:
    IslandStamp& operator=(const IslandStamp&) = delete;

    // The picture's colour at (u, v) in 0..1, false outside it or without one.
    bool SamplePicture(float u, float v, Vector4& colour) const;
    // Both sprites' world matrices from the position and the scale.
    void PlaceSprites();

    Sprite* m_sprite = nullptr;
    Sprite* m_backgroundSprite = nullptr;
    Vector3 m_position;
    Vector3 m_scale = Vector3(1.0f, 1.0f, 1.0f);
    bool m_flipped = false;
    std::wstring m_collisionFile;
    Image* m_collisionPicture = nullptr;
};
