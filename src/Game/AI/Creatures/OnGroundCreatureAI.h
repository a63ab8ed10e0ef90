#pragma once
// The behaviour of an OnGroundCreature, owned and driven by the creature each frame. It
// never moves the body itself: it writes the creature's wishes (move direction, jump
// request and direction, aim direction, weapon firing), which the creature carries out. Built by class name from the creature's "AI"
// table through the on-ground creature AI registry (CreatureBehaviourClasses).

class Frustum;
class GameObject;
class OnGroundCreature;
class RenderQueue;
class Vector3;

class OnGroundCreatureAI
{
public:
    OnGroundCreatureAI() {}
    virtual ~OnGroundCreatureAI() {}

    // A copy with the same settings and state, not yet owned; null when memory ran out.
    virtual OnGroundCreatureAI* Clone() const = 0;
    virtual void SetOwner(OnGroundCreature* owner) { m_owner = owner; }
    virtual void Render(const Frustum& frustum, RenderQueue* queue)
    {
        (void)frustum;
        (void)queue;
    }
    // Called when a behaviour that holds this one switches to it.
    virtual void Reset() = 0;
    virtual void Update(float dt) = 0;
    // Whether the object is the AI's current target.
    virtual bool IsTargeting(const GameObject* object) const = 0;
    virtual bool IsAggressive() const = 0;
    // A projectile struck the creature: the projectile's own handling goes on by default.
    virtual void OnProjectileHit(GameObject* projectile, const Vector3& position, const Vector3& normal,
                                 const Vector3& fixture, bool* continueDefault, bool* handled)
    {
        (void)projectile;
        (void)position;
        (void)normal;
        (void)fixture;
        if (continueDefault)
            *continueDefault = true;
        if (handled)
            *handled = false;
    }

    OnGroundCreature* GetOwner() const { return m_owner; }

protected:
    // The copy has no owner until it is given one.
    OnGroundCreatureAI(const OnGroundCreatureAI&) {}

private:
    OnGroundCreatureAI& operator=(const OnGroundCreatureAI&) = delete;

    OnGroundCreature* m_owner = nullptr;
};
