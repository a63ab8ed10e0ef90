#pragma once
// A timed condition on a creature: poison, burning, the glow of a picked-up item or a
// drunk potion. The creature effect manager keeps one prototype of each kind; a creature's
// effect handler clones the prototype when the effect is laid on it and deletes the effect
// once it is finished.

#include "Game/DamageModelling/DamageDesc.h"

class Creature;
class Frustum;
class InputArchive;
class OutputArchive;
class RenderQueue;

class CreatureEffect
{
public:
    explicit CreatureEffect(CreatureEffectType type) : m_type(type) {}
    virtual ~CreatureEffect() {}

    // A new effect of the same kind and settings, with no owner; null when it cannot be made.
    virtual CreatureEffect* Clone() const = 0;
    // The creature the effect acts on (not owned).
    virtual void SetOwner(Creature* owner) { m_owner = owner; }
    // The same effect laid on again while it runs (the kinds that do not stack).
    virtual void Refresh() = 0;
    virtual void Render(const Frustum& frustum, RenderQueue* queue) = 0;
    virtual void Update(float dt) = 0;
    // True once the effect is over: its handler deletes it rather than updating it again.
    virtual bool IsFinished() const = 0;
    // Stackable effects of one kind run side by side; others are refreshed.
    virtual bool IsStackable() const = 0;
    // The effect's own part of its saved record; nothing by default. How many bytes a kind
    // writes is fixed by the kind (SavedDataSize), so that a record can be passed over
    // without the effect that wrote it.
    virtual void Serialize(OutputArchive& archive) const { (void)archive; }
    virtual void Unserialize(InputArchive& archive) { (void)archive; }

    // The bytes an effect of the kind writes after its type: the damage kinds (0..2) their
    // elapsed time, the others nothing; -1 for a value that is no kind.
    static int32_t SavedDataSize(int32_t type);

    CreatureEffectType GetType() const { return m_type; }
    Creature* GetOwner() const { return m_owner; }

protected:
    // A copy has no owner until it is given one.
    CreatureEffect(const CreatureEffect& other) : m_type(other.m_type) {}

private:
    CreatureEffect& operator=(const CreatureEffect&) = delete;

    Creature* m_owner = nullptr;
    CreatureEffectType m_type = NoEffect;
};
