#pragma once
// A creature effect that shows a particle effect following its creature (the glow of a
// picked-up item or a potion). It lasts as long as its particles: without a particle
// controller it is finished at once.
//
// Its table (an effect file's globals): "stackable" (bool, false) and "particleController"
// (the table of a particle controller; absent, no particles).

#include "Game/GameObject/Creatures/CreatureEffect.h"

class GameEffectController;
class ScriptTableAccessor;

class ParticleCreatureEffect : public CreatureEffect
{
public:
    ParticleCreatureEffect(CreatureEffectType type, ScriptTableAccessor& table);
    // Deletes the particle controller.
    ~ParticleCreatureEffect() override;

    CreatureEffect* Clone() const override;
    // Starts the particles again.
    void Refresh() override;
    void Render(const Frustum& frustum, RenderQueue* queue) override;
    // Moves the particles to the owner and runs them.
    void Update(float dt) override;
    // The particles' end; true without particles.
    bool IsFinished() const override;
    bool IsStackable() const override { return m_stackable; }

    GameEffectController* GetParticleController() const { return m_particleController; }

protected:
    // The same kind and stackable flag, a clone of the particles and no owner.
    ParticleCreatureEffect(const ParticleCreatureEffect& other);

private:
    ParticleCreatureEffect& operator=(const ParticleCreatureEffect&) = delete;

    GameEffectController* m_particleController = nullptr;
    bool m_stackable = false;
};
