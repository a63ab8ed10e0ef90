#pragma once
// One named uniform of an effect's program and the value it is fed. A parameter is bound
// to its shader once (the uniform's location) and applied around every draw; a const
// parameter belongs to the effect-wide list (applied once per Begin), any other to the
// per-object list (applied in every BeginObject).
//
// Common keys of a parameter table: "objectType" (the type name), "name" (the uniform),
// "const" (required boolean), "optional" (may be missing from the program without a
// report).

#include <cstdint>
#include <string>

class ScriptTableAccessor;
class Vector3;
class Shader;

class EffectParameter
{
public:
    explicit EffectParameter(ScriptTableAccessor& table);
    virtual ~EffectParameter();

    // Holds a reference on the shader and looks the uniform up; a missing uniform is
    // reported unless the parameter is optional.
    virtual void Bind(Shader* shader);
    // Releases the shader; the location becomes -1.
    virtual void Unbind();
    virtual EffectParameter* Clone() const = 0;
    // Uploads the value; nothing while the location is -1.
    virtual void Apply() = 0;
    virtual void Finish() {}

    int32_t GetLocation() const { return m_location; }
    Shader* GetShader() const { return m_shader; }
    const std::string& GetName() const { return m_name; }
    bool IsConst() const { return m_const; }
    bool IsOptional() const { return m_optional; }

protected:
    // The copy holds one more reference on the same shader.
    EffectParameter(const EffectParameter& other);
    // For kinds whose value comes from above the renderer: uploads one three-component
    // vector to the bound uniform; nothing while the location is -1.
    void UploadVector3(const Vector3& value) const;

    int32_t m_location = -1;
    Shader* m_shader = nullptr;
    std::string m_name;
    bool m_const = false;
    bool m_optional = false;

private:
    EffectParameter& operator=(const EffectParameter&) = delete;
};
