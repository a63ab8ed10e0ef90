#pragma once
// A saved, non-physical object that carries a particle emitter (smoke, sparks, drips),
// placed like a scenery object. Its start and end colours come from no data: they stay
// zero and replace the emitter's own at every update, so the emitter's material decides
// how a zero colour shows.

#include "Core/Math/Vector4.h"
#include "Game/GameObject/SerializeObject.h"

class ParticleEmitter;

class ParticleEmitterObject : public SerializeObject
{
public:
    // An emitter from the sub-table "particleEmitter" ("Could not get particle emitter
    // table for emitter object." without one); "origin" (default zero).
    explicit ParticleEmitterObject(ScriptTableAccessor& table);
    // Every field, and an emitter of its own copied from the source's.
    ParticleEmitterObject(const ParticleEmitterObject& other);
    ~ParticleEmitterObject() override;

    void AddToRenderQueue(const Frustum& frustum, RenderQueue* queue) override;
    GameObject* Clone() const override;
    void Initialize(GameObjectId id, GameWorld* world, const Vector3* position, float rotation) override;
    void Uninitialize() override;
    // Places the emitter as a scenery object places its sprite, hands it the two colours
    // and steps it. Nothing while the world is paused.
    void Update(float dt) override;
    Vector3 GetPosition() const override { return m_position; }
    void SetPosition(const Vector3& position) override { m_position = position; }
    float GetRotation() const override { return m_rotation; }
    void SetRotation(float rotation) override { m_rotation = rotation; }
    // A box of zero size at the position.
    AABB GetAABB() const override;

    void UnserializeProperty(InputArchive& archive, SerialProperty property) override;
    void SerializeProperty(SaveKind saveKind, OutputArchive& archive, SerialProperty property) override;
    // Position, Rotation, Scale, Origin, Basic.
    void RegisterProperties() override;

    ParticleEmitter* GetEmitter() const { return m_emitter; }
    const Vector3& GetScale() const { return m_scale; }
    void SetScale(const Vector3& scale) { m_scale = scale; }
    const Vector3& GetOrigin() const { return m_origin; }

private:
    ParticleEmitterObject& operator=(const ParticleEmitterObject&) = delete;

    ParticleEmitter* m_emitter = nullptr;
    Vector3 m_scale = Vector3(1.0f, 1.0f, 1.0f);
    float m_rotation = 0.0f;
    Vector3 m_position;
    Vector4 m_startColor = Vector4(0.0f, 0.0f, 0.0f, 0.0f);
    Vector4 m_endColor = Vector4(0.0f, 0.0f, 0.0f, 0.0f);
    Vector3 m_origin;
};
