#pragma once
// A saved, non-physical decoration: one sprite drawn at a position, turn and scale (trees,
// rocks, signs, background pieces placed by area files and by generation). The sprite's
// own point "origin" is the one placed at the position.

#include "Core/Math/Matrix44.h"
#include "Game/GameObject/SerializeObject.h"

class Sprite;

// Where a placed decoration's drawable goes: scaled first, then turned about z, then
// moved so that its own point origin lands on position.
Matrix44 BuildPlacedTransform(const Vector3& scale, float rotation, const Vector3& position, const Vector3& origin);

// The fields that scenery and emitter objects save.
struct PlacedFields
{
    Vector3& position;
    float& rotation;
    Vector3& scale;
    Vector3& origin;
};

// Reads or writes Position, Rotation, Scale or Origin; false for any other tag, which the
// caller hands to its base.
bool ReadPlacedProperty(InputArchive& archive, SerialProperty property, const PlacedFields& fields);
bool WritePlacedProperty(OutputArchive& archive, SerialProperty property, const PlacedFields& fields);

class SceneryObject : public SerializeObject
{
public:
    // A sprite from the sub-table "sprite" when there is one; "origin" (default zero).
    explicit SceneryObject(ScriptTableAccessor& table);
    // Every field, and a sprite of its own copied from the source's.
    SceneryObject(const SceneryObject& other);
    ~SceneryObject() override;

    void AddToRenderQueue(const Frustum& frustum, RenderQueue* queue) override;
    GameObject* Clone() const override;
    void Initialize(GameObjectId id, GameWorld* world, const Vector3* position, float rotation) override;
    void Uninitialize() override;
    // Places the sprite: scaled, then turned, then moved so that origin lands on the
    // position. Nothing while the world is paused.
    void Update(float dt) override;
    Vector3 GetPosition() const override { return m_position; }
    void SetPosition(const Vector3& position) override { m_position = position; }
    float GetRotation() const override { return m_rotation; }
    void SetRotation(float rotation) override { m_rotation = rotation; }
    // The sprite's box; the empty box without a sprite.
    AABB GetAABB() const override;

    void UnserializeProperty(InputArchive& archive, SerialProperty property) override;
    void SerializeProperty(SaveKind saveKind, OutputArchive& archive, SerialProperty property) override;
    // Position, Rotation, Scale, Origin, Basic.
    void RegisterProperties() override;

    Sprite* GetSprite() const { return m_sprite; }
    const Vector3& GetScale() const { return m_scale; }
    void SetScale(const Vector3& scale) { m_scale = scale; }
    const Vector3& GetOrigin() const { return m_origin; }
    // Distant scenery that an area's population puts behind it (far islands, clouds); it
    // is made again on every visit.
    bool IsBackground() const { return m_background; }
    void SetBackground(bool background) { m_background = background; }

private:
    SceneryObject& operator=(const SceneryObject&) = delete;

    Sprite* m_sprite = nullptr;
    Vector3 m_scale = Vector3(1.0f, 1.0f, 1.0f);
    float m_rotation = 0.0f;
    Vector3 m_position;
    Vector3 m_origin;
    bool m_background = false;
};
