/*
 * Uploads values held in the parameters themselves, read from the table at construction and
 * changed later through SetValue. Apply sends the current value with the GL call that fits its
 * type; the call goes to the program in use, so that must be the effect's own. A location of -1,
 * from an unbound parameter or an absent uniform, skips the upload.
 */
#include "Render/Material/EffectParameters/ValueParameters.h"

#include "Core/Memory/MemoryManager.h"
#include "Lua/ScriptTableAccessor.h"
#include "Render/OpenGL.h"

Vec2Parameter::Vec2Parameter(ScriptTableAccessor& table)
    : EffectParameter(table), m_value(table.GetVector2("value", Vector2(0.0f, 0.0f), true))
{
}

// The copy runs the base copy constructor, so a clone of a bound parameter is bound too, with its
// own shader reference.
EffectParameter* Vec2Parameter::Clone() const
{
    return ENGINE_NEW Vec2Parameter(*this);
}

void Vec2Parameter::Apply()
{
    // GL reads two floats from the address of x, which relies on y following x directly in
    // Vector2.
    if (m_location != -1)
        glUniform2fv(m_location, 1, &m_value.x);
}

Vec3Parameter::Vec3Parameter(ScriptTableAccessor& table)
    : EffectParameter(table), m_value(table.GetVector3("value", Vector3(0.0f, 0.0f, 0.0f), true))
{
}

EffectParameter* Vec3Parameter::Clone() const
{
    return ENGINE_NEW Vec3Parameter(*this);
}

void Vec3Parameter::Apply()
{
    if (m_location != -1)
        glUniform3fv(m_location, 1, &m_value.x);
}

Vec4Parameter::Vec4Parameter(ScriptTableAccessor& table)
    : EffectParameter(table), m_value(table.GetVector4("value", Vector4(0.0f, 0.0f, 0.0f, 0.0f), true))
{
}

EffectParameter* Vec4Parameter::Clone() const
{
    return ENGINE_NEW Vec4Parameter(*this);
}

void Vec4Parameter::Apply()
{
    if (m_location != -1)
        glUniform4fv(m_location, 1, &m_value.x);
}

Matrix33Parameter::Matrix33Parameter(ScriptTableAccessor& table) : EffectParameter(table)
{
    // The last argument is false where the vector kinds pass true: a matrix table may leave
    // "value" out.
    table.GetMatrix33("value", m_value, false);
}

EffectParameter* Matrix33Parameter::Clone() const
{
    return ENGINE_NEW Matrix33Parameter(*this);
}

void Matrix33Parameter::Apply()
{
    // GL_FALSE means no transpose, so the nine floats of m must already stand column by column.
    if (m_location != -1)
        glUniformMatrix3fv(m_location, 1, GL_FALSE, m_value.m);
}

Matrix44Parameter::Matrix44Parameter(ScriptTableAccessor& table)
    : EffectParameter(table), m_value(table.GetMatrix44("value", false))
{
}

EffectParameter* Matrix44Parameter::Clone() const
{
    return ENGINE_NEW Matrix44Parameter(*this);
}

void Matrix44Parameter::Apply()
{
    if (m_location != -1)
        glUniformMatrix4fv(m_location, 1, GL_FALSE, m_value.m);
}

FloatParameter::FloatParameter(ScriptTableAccessor& table)
    : EffectParameter(table), m_value(table.GetFloat("value", 0.0f, true))
{
}

EffectParameter* FloatParameter::Clone() const
{
    return ENGINE_NEW FloatParameter(*this);
}

void FloatParameter::Apply()
{
    if (m_location != -1)
        glUniform1f(m_location, m_value);
}

BoolParameter::BoolParameter(ScriptTableAccessor& table)
    : EffectParameter(table), m_value(table.GetBool("value", false, true))
{
}

EffectParameter* BoolParameter::Clone() const
{
    return ENGINE_NEW BoolParameter(*this);
}

void BoolParameter::Apply()
{
    // GL has no boolean upload call; a bool uniform is set through the integer one.
    if (m_location != -1)
        glUniform1i(m_location, m_value ? 1 : 0);
}
