#pragma once
// A sampler uniform and the texture it samples: the texture is bound to the parameter's own
// unit, which the effect hands out (0, 1, 2... in the order it builds its textures).
// Keys: "value" (the file name), "wrapS", "wrapT", "useMipmapping".

#include "Render/Material/EffectParameters/EffectParameter.h"
#include "Render/Texture/TextureDescription.h"

class Texture;

class TextureParameter : public EffectParameter
{
public:
    explicit TextureParameter(ScriptTableAccessor& table);
    ~TextureParameter() override;

    EffectParameter* Clone() const override;
    // Sets the sampler to the unit, then binds the texture there.
    void Apply() override;
    // Unbinds the texture from the unit.
    void Finish() override;

    // Holds the new texture and takes over its description.
    void SetTexture(Texture* texture);
    void SetValue(Texture* texture) { SetTexture(texture); }
    // Asks the texture manager again for the texture of the description.
    void Reload();

    Texture* GetTexture() const { return m_texture; }
    const TextureDescription& GetDescription() const { return m_description; }
    int32_t GetTextureUnit() const { return m_textureUnit; }
    void SetTextureUnit(int32_t unit) { m_textureUnit = unit; }

private:
    TextureParameter(const TextureParameter& other);

    TextureDescription m_description;
    Texture* m_texture = nullptr;
    int32_t m_textureUnit = 0;
};
