#pragma once
// The effect kind ("particle") emitters draw with: its shader turns the per-particle
// position, previous position, scale, colour and angle into a screen-facing sprite.

#include "Render/Material/GraphicsEffect.h"

class FloatParameter;
class MaterialManager;
class Vec3Parameter;
class Vec4Parameter;

class ParticleEffect : public GraphicsEffect
{
public:
    explicit ParticleEffect(ScriptTableAccessor& table);
    ~ParticleEffect() override {}

    GraphicsEffect* Clone() const override;

    Vec3Parameter* GetPositionParameter() const { return m_position; }
    Vec3Parameter* GetPrevPositionParameter() const { return m_prevPosition; }
    Vec3Parameter* GetScaleParameter() const { return m_scale; }
    Vec4Parameter* GetColorParameter() const { return m_color; }
    FloatParameter* GetAngleParameter() const { return m_angle; }

    // Registers "particle" with the material manager's effect kinds.
    static void Register(MaterialManager& manager);

private:
    ParticleEffect(const ParticleEffect& other);
    void CacheParameters();

    Vec3Parameter* m_position = nullptr;
    Vec3Parameter* m_prevPosition = nullptr;
    Vec3Parameter* m_scale = nullptr;
    Vec4Parameter* m_color = nullptr;
    FloatParameter* m_angle = nullptr;
};
