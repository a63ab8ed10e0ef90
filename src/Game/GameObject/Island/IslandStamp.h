#pragma once
// A hand-painted piece of island. Its collision picture says where island blocks (red),
// background blocks (green) and loot spots (blue) go when the stamp is stamped into a
// grid.
//
// So far the stamp holds what stamping reads: its position, the size of its art (from the
// "sprite" table's width and height), whether it is flipped, and its collision picture
// (from "collisionTexture", a Targa file read with its pixels kept). Drawing its sprites
// comes with the island renderers.

#include "Core/Math/AABB.h"
#include "Core/Math/Vector3.h"
#include "Core/STL/STLTypes.h"
#include "Game/GameObject/SerializeObject.h"

class BlockGridObject;
class Image;
class SharedBlockInfo;

class IslandStamp : public SerializeObject
{
public:
    explicit IslandStamp(ScriptTableAccessor& table);
    explicit IslandStamp(const wchar_t* name) : SerializeObject(name) {}
    IslandStamp(const IslandStamp& other);
    ~IslandStamp() override;

    GameObject* Clone() const override;
    void AddToRenderQueue(const Frustum&, RenderQueue*) override {}
    void Initialize(GameObjectId id, GameWorld* world, const Vector3* position, float rotation) override;
    void Update(float) override {}
    Vector3 GetPosition() const override { return m_position; }
    void SetPosition(const Vector3& position) override { m_position = position; }
    float GetRotation() const override { return 0.0f; }
    // Logs "This function hasn't been implemented": stamps never turn.
    void SetRotation(float rotation) override;
    // The art's box around the position (the scale is not applied); the empty box without
    // art.
    AABB GetAABB() const override;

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

    Vector3 m_position;
    float m_width = 0.0f;
    float m_height = 0.0f;
    bool m_hasArt = false;
    bool m_flipped = false;
    std::wstring m_collisionFile;
    Image* m_collisionPicture = nullptr;
};
