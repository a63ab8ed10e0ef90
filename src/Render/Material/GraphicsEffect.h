#pragma once
// One pass of a material: a shared shader, a blend mode, the locations of the vertex
// attributes it reads and the parameters that feed its uniforms. A render queue brackets
// every draw with Begin, BeginObject, EndObject and End.
//
// Keys of an effect table: "objectType" ("normal", "animatedUV", "particle"),
// "vertexShader", "fragmentShader", "blendMode" (required), "parameters" (an array of
// parameter tables), "positionAttrib", "texCoordAttrib", "colorAttrib".

#include "Core/STL/STLTypes.h"

#include <cstdint>
#include <string>

class EffectParameter;
class ScriptTableAccessor;
class Shader;

class GraphicsEffect
{
public:
    enum Kind
    {
        NormalKind = 0,
        AnimatedUVKind = 1,
        ParticleKind = 2,
    };

    GraphicsEffect(ScriptTableAccessor& table, int32_t kind);
    virtual ~GraphicsEffect();

    virtual GraphicsEffect* Clone() const;
    // Sets the blend mode, uses the program and applies the effect-wide parameters.
    virtual void Begin();
    // Finishes the effect-wide parameters and stops using the program.
    virtual void End();
    // Applies the per-object parameters.
    virtual void BeginObject();
    // Finishes the per-object parameters.
    virtual void EndObject();

    // The first per-object parameter of class T whose name is exactly name; null if none.
    template <typename T>
    T* GetParameter(const std::string& name) const
    {
        for (size_t i = 0; i < m_perObjectParameters.size(); ++i)
        {
            EffectParameter* parameter = m_perObjectParameters[i];
            if (GetParameterName(parameter) == name)
            {
                if (T* typed = dynamic_cast<T*>(parameter))
                    return typed;
            }
        }
        return nullptr;
    }

    // Puts the parameter (owned from now on) in place of the parameters of its name, bound
    // to this effect's shader and set per object; with none of that name it is added.
    void ReplaceParameter(EffectParameter* replacement);
    // Takes a new shader and reads the parameters and attributes of the table again.
    void Reload(Shader* shader, ScriptTableAccessor& table);
    // Brings a shader-less effect up to date with a freshly loaded one.
    void Refresh(const GraphicsEffect& other);

    int32_t GetId() const { return m_id; }
    int32_t GetKind() const { return m_kind; }
    Shader* GetShader() const { return m_shader; }
    int32_t GetBlendMode() const { return m_blendMode; }
    void SetBlendMode(int32_t mode) { m_blendMode = mode; }
    int32_t GetPositionAttribute() const { return m_positionAttribute; }
    int32_t GetTexCoordAttribute() const { return m_texCoordAttribute; }
    int32_t GetColorAttribute() const { return m_colorAttribute; }
    const Vector<EffectParameter*>& GetEffectParameters() const { return m_effectParameters; }
    const Vector<EffectParameter*>& GetPerObjectParameters() const { return m_perObjectParameters; }
    // Releases the shader and unbinds every parameter (the material's ReleaseShaders).
    void ReleaseShader();

protected:
    GraphicsEffect(const GraphicsEffect& other);

private:
    GraphicsEffect& operator=(const GraphicsEffect&) = delete;

    static const std::string& GetParameterName(const EffectParameter* parameter);
    void LoadParameters(ScriptTableAccessor& parameters);
    void ReadAttributes(ScriptTableAccessor& table);
    // With a shader: makes its program current and reads the table's parameters and
    // attribute names.
    void LoadShaderSettings(ScriptTableAccessor& table);
    void DeleteParameters();

    Vector<EffectParameter*> m_effectParameters;
    Vector<EffectParameter*> m_perObjectParameters;
    int32_t m_id;
    int32_t m_kind;
    Shader* m_shader = nullptr;
    int32_t m_blendMode = 1;
    int32_t m_positionAttribute = -1;
    int32_t m_texCoordAttribute = -1;
    int32_t m_colorAttribute = -1;
};
