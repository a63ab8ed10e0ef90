#pragma once
// The effects active on one creature, a member of the creature. Effects are added by kind
// (cloned from the creature effect manager's prototypes), updated every frame and deleted
// once finished; the creature draws them and saves them under its CreatureEffects property.
//
//   m_effects.SetOwner(this);               // on construction, and after a load:
//   m_effects.RelinkEffects(this);          // (PostLoad) every loaded effect gets its owner
//   m_effects.AddEffect(damage.creatureEffect);
//   m_effects.Update(dt);
//
// The saved record: uint32 count, then for each effect in list order int32 type and the
// effect's own data (float32 elapsed time for the damage kinds 0..2, nothing for 3..4).

#include "Core/STL/STLTypes.h"
#include "Game/DamageModelling/DamageDesc.h"

class Creature;
class CreatureEffect;
class Frustum;
class InputArchive;
class OutputArchive;
class RenderQueue;

class CreatureEffectHandler
{
public:
    CreatureEffectHandler() {}
    // Deletes every effect.
    virtual ~CreatureEffectHandler();

    void SetOwner(Creature* owner) { m_owner = owner; }
    Creature* GetOwner() const { return m_owner; }

    // NoEffect does nothing. A value that is not one of the five kinds, or a kind whose
    // prototype was never loaded, is reported ("CreatureEffectType not initialized: %d")
    // and adds nothing. A kind that does not stack and is already present is refreshed;
    // otherwise the prototype's clone joins the list with this handler's owner.
    void AddEffect(CreatureEffectType type);
    void AddEffect(int32_t type) { AddEffect(static_cast<CreatureEffectType>(type)); }
    // Deletes the finished effects (before they get another update; the last effect takes
    // a deleted one's place) and updates the others.
    void Update(float dt);
    // Draws every effect, in list order.
    void Render(const Frustum& frustum, RenderQueue* queue);

    void Serialize(OutputArchive& archive) const;
    // Replaces the effects with the record's. A record whose kind has no prototype is
    // reported ("CreatureEffectType not initialized: %d") and passed over with its data.
    // False, with the effects left as they were, when the record is damaged: a value that
    // is no kind, a count the bytes left cannot hold, or a record cut short. The caller
    // then refuses the whole object record (SkipRestOfArchive). The loaded effects have no
    // owner until RelinkEffects.
    bool Unserialize(InputArchive& archive);
    // Gives the handler and every effect the owner (after a load).
    void RelinkEffects(Creature* owner);

    // Deletes every effect.
    void Clear();
    const Vector<CreatureEffect*>& GetEffects() const { return m_effects; }
    bool IsEmpty() const { return m_effects.empty(); }

private:
    // A copied creature starts without effects: it makes its own handler.
    CreatureEffectHandler(const CreatureEffectHandler&) = delete;
    CreatureEffectHandler& operator=(const CreatureEffectHandler&) = delete;

    Creature* m_owner = nullptr;
    Vector<CreatureEffect*> m_effects;
};
