/*
 * Ties a uniform name from a script table to its location in one shader's program. The constructor
 * reads only the table, so the location stays -1 until Bind looks it up, and Unbind sets it back.
 * While bound, a parameter owns one shader reference, as does each copy, and Unbind or the
 * destructor gives it up.
 */
#include "Render/Material/EffectParameters/EffectParameter.h"

#include "Core/Assert.h"
#include "Core/Math/Vector3.h"
#include "Core/RefObject.h"
#include "Lua/ScriptTableAccessor.h"
#include "Render/Material/Shader.h"
#include "Render/OpenGL.h"

EffectParameter::EffectParameter(ScriptTableAccessor& table)
{
    m_name = table.GetString("name", std::string(), true);
    m_const = table.GetBool("const", false, true);
    m_optional = table.GetBool("optional", false, false);
}

EffectParameter::EffectParameter(const EffectParameter& other)
    : m_location(other.m_location), m_shader(other.m_shader), m_name(other.m_name), m_const(other.m_const),
      m_optional(other.m_optional)
{
    if (m_shader)
        m_shader->AddReference();
}

EffectParameter::~EffectParameter()
{
    if (m_shader)
        m_shader->RemoveReference();
}

void EffectParameter::Bind(Shader* shader)
{
    if (!CHECK(shader != nullptr, L"shader cannot be NULL"))
        return;
    ReplaceReference(m_shader, shader);
    // Cleared first, so that without GL or a program no location of the earlier shader survives.
    m_location = -1;
    if (RenderGL::IsGLAvailable() && shader->GetProgram() != 0)
        m_location = glGetUniformLocation(shader->GetProgram(), m_name.c_str());
    ASSERT(m_location != -1 || m_optional, L"Could not find parameter: %S", m_name);
}

void EffectParameter::Unbind()
{
    if (m_shader)
    {
        m_shader->RemoveReference();
        // Nulled so that the destructor, or a second Unbind, does not release the same reference
        // again.
        m_shader = nullptr;
    }
    m_location = -1;
}

void EffectParameter::UploadVector3(const Vector3& value) const
{
    if (m_location != -1)
        glUniform3fv(m_location, 1, &value.x);
}
