/*
 * Defines parameter classes that differ in the type of m_value and the GL call behind it. The
 * table constructor fills the value, SetValue replaces it in memory, and Apply sends it to the
 * bound uniform. The copy constructors are private, so outside code duplicates a parameter through
 * Clone, which carries the shader binding along.
 */
#pragma once
// Parameters that carry their own value from the parameter table ("value").

#include "Core/Math/Matrix33.h"
#include "Core/Math/Matrix44.h"
#include "Core/Math/Vector2.h"
#include "Core/Math/Vector3.h"
#include "Core/Math/Vector4.h"
#include "Render/Material/EffectParameters/EffectParameter.h"

// "vec2": glUniform2fv.
class Vec2Parameter : public EffectParameter
{
public:
    explicit Vec2Parameter(ScriptTableAccessor& table);
    EffectParameter* Clone() const override;
    void Apply() override;
    const Vector2& GetValue() const { return m_value; }
    // Changes only the stored value; the uniform follows at the next Apply, which is the next
    // BeginObject for a per-object parameter and the next Begin for an effect-wide one.
    void SetValue(const Vector2& value) { m_value = value; }

private:
    // The default is enough because the base copy constructor adds the shader reference.
    Vec2Parameter(const Vec2Parameter&) = default;
    Vector2 m_value;
};

// "vec3": glUniform3fv.
class Vec3Parameter : public EffectParameter
{
public:
    explicit Vec3Parameter(ScriptTableAccessor& table);
    EffectParameter* Clone() const override;
    void Apply() override;
    const Vector3& GetValue() const { return m_value; }
    void SetValue(const Vector3& value) { m_value = value; }

private:
    Vec3Parameter(const Vec3Parameter&) = default;
    // Handed to GL by the address of x, so x, y and z must lie next to each other.
    Vector3 m_value;
};

// "vec4": glUniform4fv. Colours ("uColor") are set through it.
class Vec4Parameter : public EffectParameter
{
public:
    explicit Vec4Parameter(ScriptTableAccessor& table);
    EffectParameter* Clone() const override;
    void Apply() override;
    const Vector4& GetValue() const { return m_value; }
    // A clone has its own m_value, so setting a colour on one copy of an effect leaves the others
    // alone.
    void SetValue(const Vector4& value) { m_value = value; }

private:
    Vec4Parameter(const Vec4Parameter&) = default;
    Vector4 m_value;
};

// "matrix33": a table of rotation (degrees), position and scale; glUniformMatrix3fv.
class Matrix33Parameter : public EffectParameter
{
public:
    explicit Matrix33Parameter(ScriptTableAccessor& table);
    EffectParameter* Clone() const override;
    void Apply() override;
    const Matrix33& GetValue() const { return m_value; }
    // Takes a finished matrix; the form with rotation, position and scale belongs to the table
    // only.
    void SetValue(const Matrix33& value) { m_value = value; }

private:
    Matrix33Parameter(const Matrix33Parameter&) = default;
    Matrix33 m_value;
};

// "matrix44": a table of scale, rotationXYZ (degrees) and position; glUniformMatrix4fv.
class Matrix44Parameter : public EffectParameter
{
public:
    explicit Matrix44Parameter(ScriptTableAccessor& table);
    EffectParameter* Clone() const override;
    void Apply() override;
    const Matrix44& GetValue() const { return m_value; }
    void SetValue(const Matrix44& value) { m_value = value; }

private:
    Matrix44Parameter(const Matrix44Parameter&) = default;
    // Uploaded without a transpose, so GL takes elements 0 to 3 of m as the first column.
    Matrix44 m_value;
};

// "float": glUniform1f.
class FloatParameter : public EffectParameter
{
public:
    explicit FloatParameter(ScriptTableAccessor& table);
    EffectParameter* Clone() const override;
    void Apply() override;
    float GetValue() const { return m_value; }
    void SetValue(float value) { m_value = value; }

private:
    FloatParameter(const FloatParameter&) = default;
    float m_value = 0.0f;
};

// "bool": glUniform1i with 1 or 0.
class BoolParameter : public EffectParameter
{
public:
    explicit BoolParameter(ScriptTableAccessor& table);
    EffectParameter* Clone() const override;
    void Apply() override;
    bool GetValue() const { return m_value; }
    void SetValue(bool value) { m_value = value; }

private:
    BoolParameter(const BoolParameter&) = default;
    bool m_value = false;
};
