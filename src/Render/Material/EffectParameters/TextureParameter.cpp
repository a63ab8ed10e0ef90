/*
 * Feeds one sampler uniform from a texture it holds a reference on. The description is the lasting
 * key: Reload turns it into a texture through the manager, and SetTexture overwrites it. Apply and
 * Finish both set a uniform, so the effect's program must be in use for either.
 */
#include "Render/Material/EffectParameters/TextureParameter.h"

#include "Core/Memory/MemoryManager.h"
#include "Core/RefObject.h"
#include "Lua/ScriptTableAccessor.h"
#include "Render/OpenGL.h"
#include "Render/Texture/Texture.h"
#include "Render/Texture/TextureManager.h"

TextureParameter::TextureParameter(ScriptTableAccessor& table) : EffectParameter(table), m_description(table)
{
    Reload();
}

TextureParameter::TextureParameter(const TextureParameter& other)
    : EffectParameter(other), m_description(other.m_description), m_texture(other.m_texture),
      m_textureUnit(other.m_textureUnit)
{
    if (m_texture)
        m_texture->AddReference();
}

TextureParameter::~TextureParameter()
{
    if (m_texture)
        m_texture->RemoveReference();
}

EffectParameter* TextureParameter::Clone() const
{
    return ENGINE_NEW TextureParameter(*this);
}

void TextureParameter::Apply()
{
    if (m_location == -1 || !m_texture)
        return;
    glUniform1i(m_location, m_textureUnit);
    // The sampler takes the plain index while GL wants the enum: unit 2 uploads 2 and activates
    // GL_TEXTURE0 + 2.
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(m_textureUnit));
    glBindTexture(GL_TEXTURE_2D, m_texture->GetGLName());
}

void TextureParameter::Finish()
{
    if (m_location == -1 || !m_texture)
        return;
    glUniform1i(m_location, m_textureUnit);
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(m_textureUnit));
    glBindTexture(GL_TEXTURE_2D, 0);
}

void TextureParameter::SetTexture(Texture* texture)
{
    ReplaceReference(m_texture, texture);
    // A null texture leaves the old description, so a later Reload asks for the former texture
    // again.
    if (m_texture)
        m_description = m_texture->GetDescription();
}

void TextureParameter::Reload()
{
    Texture* texture = nullptr;
    // Fetched before the old reference goes, so a texture that is found again is not freed in
    // between. The result is stored without AddReference, as it arrives with a reference this
    // parameter must release.
    if (TextureManager* manager = TextureManager::GetInstance())
        texture = manager->GetTexture(m_description);
    if (m_texture)
        m_texture->RemoveReference();
    m_texture = texture;
}
