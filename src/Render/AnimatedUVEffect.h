#pragma once
// The effect kind ("animatedUV") of sprite-sheet animation: it caches the parameters the
// animations write, the UV transform, the colour, colourise and height maps and the
// vertex scale.

#include "Render/Material/GraphicsEffect.h"

class Matrix33Parameter;
class MaterialManager;
class TextureParameter;
class Vec2Parameter;

class AnimatedUVEffect : public GraphicsEffect
{
public:
    explicit AnimatedUVEffect(ScriptTableAccessor& table);
    ~AnimatedUVEffect() override {}

    GraphicsEffect* Clone() const override;

    Matrix33Parameter* GetUVTransformParameter() const { return m_uvTransform; }
    TextureParameter* GetColorMapParameter() const { return m_colorMapParameter; }
    TextureParameter* GetColorizeMapParameter() const { return m_colorizeMapParameter; }
    TextureParameter* GetHeightMapParameter() const { return m_heightMapParameter; }
    Vec2Parameter* GetVertexScaleParameter() const { return m_vertexScaleParameter; }

    // Registers "animatedUV" with the material manager's effect kinds.
    static void Register(MaterialManager& manager);

private:
    AnimatedUVEffect(const AnimatedUVEffect& other);
    void CacheParameters();

    Matrix33Parameter* m_uvTransform = nullptr;
    TextureParameter* m_colorMapParameter = nullptr;
    TextureParameter* m_colorizeMapParameter = nullptr;
    TextureParameter* m_heightMapParameter = nullptr;
    Vec2Parameter* m_vertexScaleParameter = nullptr;
};
