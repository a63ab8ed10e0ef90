#pragma once
// A short-lived world object made of controllers (particle emitters, sound events, camera
// shakes) that start, run and end on their own timers at one place: hit sparks, bursts,
// muzzle flashes, trails. Built from an effect file like any game object; while active the
// world updates and draws it.

#include "Core/Math/Matrix44.h"
#include "Core/STL/STLTypes.h"
#include "Game/GameObject/GameObject.h"

class GameEffectController;

class PositionalGameEffect : public GameObject
{
public:
    // The GameObject keys, "looping" and "activateOnInit", then one controller per table of
    // the lists "particles", "sounds" and "cameraShakes", in that order ("Error getting
    // child config" for any other entry).
    explicit PositionalGameEffect(ScriptTableAccessor& table);
    // Every controller cloned in order; active, transform and the flags copied.
    PositionalGameEffect(const PositionalGameEffect& other);
    ~PositionalGameEffect() override;

    void AddToRenderQueue(const Frustum& frustum, RenderQueue* queue) override;
    GameObject* Clone() const override;
    // Id and world, the transform from position and rotation, handed to every controller;
    // then Activate when activateOnInit is set.
    void Initialize(GameObjectId id, GameWorld* world, const Vector3* position, float rotation) override;
    void Uninitialize() override {}
    void Activate() override;
    void Deactivate() override;
    // While active: the controllers that are not finished get the transform and dt; a
    // finished, non-looping effect that destroys itself leaves the world; a looping one
    // restarts its controllers.
    void Update(float dt) override;
    Vector3 GetPosition() const override;
    void SetPosition(const Vector3& position) override;
    float GetRotation() const override;
    void SetRotation(float rotation) override;
    // A box of zero size at the position.
    AABB GetAABB() const override;

    // Where the cause of the effect came from (the direction it travelled, the object);
    // nothing here, effects that push or hurt what is around them use it.
    virtual void SetSource(const Vector3& direction, GameObjectId source)
    {
        (void)direction;
        (void)source;
    }
    // Every controller switched off; active unchanged.
    virtual void StopControllers();
    virtual void Restart();
    virtual void SetVariation(float t);
    // True when every controller is finished (and without controllers).
    virtual bool IsFinished() const;

    bool IsActive() const { return m_active; }
    bool IsLooping() const { return m_looping; }
    // Clearing the flag lets a looping effect (a trail) run its controllers out and finish
    // like any other.
    void SetLooping(bool looping) { m_looping = looping; }
    // Whether Initialize starts the effect ("activateOnInit").
    bool GetActivateOnInit() const { return m_activateOnInit; }
    void SetActivateOnInit(bool activate) { m_activateOnInit = activate; }
    bool GetDestroyWhenFinished() const { return m_destroyWhenFinished; }
    void SetDestroyWhenFinished(bool destroy) { m_destroyWhenFinished = destroy; }
    const Vector<GameEffectController*>& GetControllers() const { return m_controllers; }
    const Matrix44& GetTransform() const { return m_transform; }

private:
    PositionalGameEffect& operator=(const PositionalGameEffect&) = delete;

    bool m_active = false;
    Vector<GameEffectController*> m_controllers;
    Matrix44 m_transform;
    bool m_looping = false;
    bool m_activateOnInit = true;
    bool m_destroyWhenFinished = true;
};
