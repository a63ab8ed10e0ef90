#pragma once
// The ordered list of effects a drawable piece is drawn with, one pass per effect. The
// material manager loads each material file once into a prototype; drawables Clone it so
// that they can change parameter values such as their colour.
//
// A material file is a Lua file whose global table "effects" holds effect tables at the
// keys 1, 2, 3...

#include "Core/Assert.h"
#include "Core/STL/STLTypes.h"
#include "Render/Material/GraphicsEffect.h"

#include <cstdint>
#include <string>

class ScriptTableAccessor;

class GraphicsMaterial
{
public:
    // A prototype built from the globals of its material file.
    explicit GraphicsMaterial(ScriptTableAccessor& globals);
    virtual ~GraphicsMaterial();

    // A copy with cloned effects, known to the manager until it is deleted.
    virtual GraphicsMaterial* Clone() const;
    // Releases every effect's shader and unbinds its parameters.
    virtual void ReleaseShaders();
    // Brings the effects up to date with the prototype of the same name.
    virtual void Refresh();
    virtual void ClearEffects();

    // Stores the mode in every effect.
    void SetBlendMode(int32_t mode);
    // Rebuilds the first effect with another shader; a null file keeps the current one.
    void ReplaceShader(const char* vertexFile, const char* fragmentFile);

    // Stores value in the first per-object parameter of class T named name of every effect;
    // an effect without one is reported when reportMissing is set.
    template <typename T, typename V>
    void SetParameter(const std::string& name, const V& value, bool reportMissing)
    {
        for (size_t i = 0; i < m_effects.size(); ++i)
        {
            T* parameter = m_effects[i] ? m_effects[i]->template GetParameter<T>(name) : nullptr;
            if (parameter)
                parameter->SetValue(value);
            else if (reportMissing)
                ASSERT(false, L"Could not find parameter: %S, on effect: %d", name, static_cast<int>(i));
        }
    }

    // Each effect takes its own copy of the parameter in place of those of its name; the
    // parameter stays the caller's.
    void ReplaceParameter(const EffectParameter& parameter);

    const std::wstring& GetName() const { return m_name; }
    void SetName(const std::wstring& name) { m_name = name; }
    int32_t GetId() const { return m_id; }
    void SetId(int32_t id) { m_id = id; }
    bool IsPrototype() const { return m_prototype; }
    const Vector<GraphicsEffect*>& GetEffects() const { return m_effects; }
    // Changes whenever effects or their parameters may have been replaced: whoever keeps
    // pointers to parameters looks them up again when it differs.
    uint32_t GetLayoutGeneration() const { return m_layoutGeneration; }
    // Where the manager keeps this copy in its list (NoCopySlot: not listed), so that a
    // copy leaves the list without a search.
    static constexpr size_t NoCopySlot = static_cast<size_t>(-1);
    size_t GetCopySlot() const { return m_copySlot; }
    void SetCopySlot(size_t slot) { m_copySlot = slot; }

protected:
    GraphicsMaterial(const GraphicsMaterial& other);

private:
    GraphicsMaterial& operator=(const GraphicsMaterial&) = delete;

    std::wstring m_name;
    int32_t m_id = -1;
    bool m_prototype = true;
    Vector<GraphicsEffect*> m_effects;
    uint32_t m_layoutGeneration = 0;
    size_t m_copySlot = NoCopySlot;
};
