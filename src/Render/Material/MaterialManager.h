#pragma once
// Loads each material file once into a prototype and hands it out; owns the shared
// shaders, the registry of effect kinds and the registry of effect-parameter types, and
// exports "BlendMode" and "TextureType" to every material file.

#include "Core/STL/STLTypes.h"
#include "Core/Singleton/Singleton.h"
#include "Lua/BlueprintMap.h"

#include <cstdint>
#include <string>

class EffectParameter;
class GraphicsEffect;
class GraphicsMaterial;
class ScriptSpace;
class Shader;

class MaterialManager : public Singleton<MaterialManager>
{
public:
    MaterialManager();
    ~MaterialManager() override;

    // Registers the effect kinds and the parameter types (a name registered again gets
    // the new creator).
    void RegisterTypes();
    // The prototype of the file, loaded on first use. Callers that change values Clone it.
    GraphicsMaterial* GetMaterial(const std::wstring& fileName);
    // A copy of the file's prototype for a drawable of its own; null without a manager or
    // a loaded prototype.
    static GraphicsMaterial* CloneMaterial(const std::wstring& fileName);
    // The shared shader of the pair, built on first use; the caller gets a reference of
    // its own.
    Shader* GetShader(const char* vertexFile, const char* fragmentFile);
    // Exports the enumerations into the space and runs the file.
    bool LoadMaterialScript(const std::wstring& fileName, ScriptSpace& space);

    // The copies are listed with their place stored in them: adding and removing one
    // takes the same time however many there are (a list page frees thousands at once).
    void AddCopy(GraphicsMaterial* material);
    void RemoveCopy(GraphicsMaterial* material);
    // Deletes the prototypes and releases the shaders, reporting any shader still held.
    void Shutdown();

    BlueprintMap<GraphicsEffect>& GetEffectKinds() { return m_effectKinds; }
    BlueprintMap<EffectParameter>& GetParameterTypes() { return m_parameterTypes; }
    size_t GetShaderCount() const { return m_shaders.size(); }
    size_t GetPrototypeCount() const { return m_prototypes.size(); }
    const Vector<GraphicsMaterial*>& GetCopies() const { return m_copies; }

private:
    Map<std::string, Shader*> m_shaders;
    Map<std::wstring, GraphicsMaterial*> m_prototypes;
    int32_t m_nextMaterialId = 0;
    Vector<GraphicsMaterial*> m_copies;
    BlueprintMap<GraphicsEffect> m_effectKinds;
    BlueprintMap<EffectParameter> m_parameterTypes;
};
