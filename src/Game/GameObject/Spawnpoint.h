#pragma once
// A saved marker placed in an area: a position, a turn, an optional sprite and the object
// file of the thing it creates. It does nothing by itself; its owner asks it to create its
// object (the main game state spawns the player at "PlayerSpawnPoint" this way).
//
//   if (GameObject* player = point->SpawnObject())
//       if (!world->AddObject(player)) { player->Uninitialize(); delete player; }

#include "Game/GameObject/SerializeObject.h"

#include <string>

class Sprite;

class Spawnpoint : public SerializeObject
{
public:
    // A sprite from the sub-table "sprite" when there is one; "spawn" (required).
    explicit Spawnpoint(ScriptTableAccessor& table);
    // Position, turn and spawn file; a sprite of its own copied from the source's.
    Spawnpoint(const Spawnpoint& other);
    ~Spawnpoint() override;

    void AddToRenderQueue(const Frustum& frustum, RenderQueue* queue) override;
    GameObject* Clone() const override;
    void Initialize(GameObjectId id, GameWorld* world, const Vector3* position, float rotation) override;
    void Uninitialize() override;
    void Update(float dt) override;
    Vector3 GetPosition() const override { return m_position; }
    void SetPosition(const Vector3& position) override { m_position = position; }
    float GetRotation() const override { return m_rotation; }
    void SetRotation(float rotation) override { m_rotation = rotation; }
    // Both corners at the position.
    AABB GetAABB() const override;
    bool IsInView() const override { return true; }

    void UnserializeProperty(InputArchive& archive, SerialProperty property) override;
    void SerializeProperty(SaveKind saveKind, OutputArchive& archive, SerialProperty property) override;
    // SpawnPoint, then Basic.
    void RegisterProperties() override;

    // A new object of the spawn file from the world, with the world's next id, placed at
    // this point's position and turn, its object file recorded; not yet added to the world
    // (the caller adds it). Null, with the id counter untouched, when the file yields none.
    GameObject* SpawnObject();

    const std::wstring& GetSpawnFile() const { return m_spawn; }
    Sprite* GetSprite() const { return m_sprite; }

private:
    Spawnpoint& operator=(const Spawnpoint&) = delete;

    Sprite* m_sprite = nullptr;
    Vector3 m_position;
    float m_rotation = 0.0f;
    std::wstring m_spawn;
};
