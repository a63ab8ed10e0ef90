/*
 * Hands out material prototypes and shared shaders by file name, building each on its first
 * request and finding it in a map afterwards. The constructor fills the two type registries, so
 * they are ready before a material is loaded. GetMaterial runs the file in a script space of its
 * own and builds the prototype from the resulting globals. Copies are listed but not owned:
 * Shutdown deletes the prototypes and drops the manager's shader references, yet leaves the copy
 * list alone.
 */
#include "Render/Material/MaterialManager.h"

#include "Core/Assert.h"
#include "Core/Containers/ContainerUtils.h"
#include "Core/Memory/MemoryManager.h"
#include "Lua/ScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"
#include "Render/AnimatedUVEffect.h"
#include "Render/Material/EffectParameters/DrawingStateParameters.h"
#include "Render/Material/EffectParameters/TextureParameter.h"
#include "Render/Material/EffectParameters/ValueParameters.h"
#include "Render/Material/GraphicsEffect.h"
#include "Render/Material/GraphicsMaterial.h"
#include "Render/Material/Shader.h"
#include "Render/Material/TextureType.h"
#include "Render/Particles/ParticleEffect.h"
#include "Render/Renderer/BlendMode.h"

namespace
{
const size_t MaxScriptPathLength = 256;

// Needs a function of its own because the constructor takes the kind beside the table.
GraphicsEffect* CreateNormalEffect(ScriptTableAccessor& table)
{
    return ENGINE_NEW GraphicsEffect(table, GraphicsEffect::NormalKind);
}

const char* BlendModeName(int value)
{
    return BlendModeToString(value);
}

const char* TextureTypeName(int value)
{
    return TextureTypeToString(value);
}
} // namespace

MaterialManager::MaterialManager()
{
    RegisterTypes();
}

MaterialManager::~MaterialManager()
{
    Shutdown();
}

void MaterialManager::RegisterTypes()
{
    RegisterBlueprint(m_effectKinds, "normal", &CreateNormalEffect);
    AnimatedUVEffect::Register(*this);
    ParticleEffect::Register(*this);

    RegisterBlueprint(m_parameterTypes, "texture", &CreateBlueprint<EffectParameter, TextureParameter>);
    RegisterBlueprint(m_parameterTypes, "vec2", &CreateBlueprint<EffectParameter, Vec2Parameter>);
    RegisterBlueprint(m_parameterTypes, "vec3", &CreateBlueprint<EffectParameter, Vec3Parameter>);
    RegisterBlueprint(m_parameterTypes, "vec4", &CreateBlueprint<EffectParameter, Vec4Parameter>);
    RegisterBlueprint(m_parameterTypes, "matrix33", &CreateBlueprint<EffectParameter, Matrix33Parameter>);
    RegisterBlueprint(m_parameterTypes, "matrix44", &CreateBlueprint<EffectParameter, Matrix44Parameter>);
    RegisterBlueprint(m_parameterTypes, "projectionMatrix", &CreateBlueprint<EffectParameter, ProjMatrixParameter>);
    RegisterBlueprint(m_parameterTypes, "projViewMatrix", &CreateBlueprint<EffectParameter, ProjViewMatrixParameter>);
    RegisterBlueprint(m_parameterTypes, "viewMatrix", &CreateBlueprint<EffectParameter, ViewMatrixParameter>);
    RegisterBlueprint(m_parameterTypes, "worldMatrix", &CreateBlueprint<EffectParameter, WorldMatrixParameter>);
    RegisterBlueprint(m_parameterTypes, "float", &CreateBlueprint<EffectParameter, FloatParameter>);
    RegisterBlueprint(m_parameterTypes, "bool", &CreateBlueprint<EffectParameter, BoolParameter>);
    RegisterBlueprint(m_parameterTypes, "screenSize", &CreateBlueprint<EffectParameter, ScreenSizeParameter>);
    RegisterBlueprint(m_parameterTypes, "farDist", &CreateBlueprint<EffectParameter, FarDistParameter>);
    RegisterBlueprint(m_parameterTypes, "dt", &CreateBlueprint<EffectParameter, DtParameter>);
}

GraphicsMaterial* MaterialManager::GetMaterial(const std::wstring& fileName)
{
    Map<std::wstring, GraphicsMaterial*>::iterator found = m_prototypes.find(fileName);
    if (found != m_prototypes.end())
        return found->second;

    GraphicsMaterial* material = nullptr;
    {
        // The block ends the script space as soon as the prototype is built; globals is declared
        // after space, so it is destroyed first.
        ScriptSpace space;
        LoadMaterialScript(fileName, space);
        ScriptTableAccessor globals;
        globals.InitFromGlobals(space);
        material = ENGINE_NEW GraphicsMaterial(globals);
    }
    if (!material)
        return nullptr;
    material->SetId(m_nextMaterialId++);
    material->SetName(fileName);
    m_prototypes[fileName] = material;
    return material;
}

GraphicsMaterial* MaterialManager::CloneMaterial(const std::wstring& fileName)
{
    MaterialManager* manager = Find();
    GraphicsMaterial* prototype = manager ? manager->GetMaterial(fileName) : nullptr;
    return prototype ? prototype->Clone() : nullptr;
}

bool MaterialManager::LoadMaterialScript(const std::wstring& fileName, ScriptSpace& space)
{
    // The enumerations go in before the file runs, since its top-level code may already use them.
    // The end value is one past the last: TextureTypeEnd is 5 where CubeMapType is 4.
    space.ExportEnum("BlendMode", &BlendModeName, BlendModeFirst, BlendModeEnd);
    space.ExportEnum("TextureType", &TextureTypeName, TextureTypeFirst, TextureTypeEnd);
    std::string path = WideToUtf8(fileName);
    if (path.size() > MaxScriptPathLength)
        path.resize(MaxScriptPathLength);
    return space.RunFile(path.c_str());
}

// A shader whose build failed is stored like any other, so later calls for the pair share it and
// do not compile again.
Shader* MaterialManager::GetShader(const char* vertexFile, const char* fragmentFile)
{
    std::string vertex = vertexFile ? vertexFile : "";
    std::string fragment = fragmentFile ? fragmentFile : "";
    std::string key = vertex + fragment;
    Map<std::string, Shader*>::iterator found = m_shaders.find(key);
    if (found != m_shaders.end())
    {
        found->second->AddReference();
        return found->second;
    }
    Shader* shader = ENGINE_NEW Shader(vertex.c_str(), fragment.c_str());
    if (!shader)
        return nullptr;
    // This reference is the caller's; the map's own is the last one, which Shutdown expects to
    // find.
    shader->AddReference();
    m_shaders[key] = shader;
    return shader;
}

void MaterialManager::AddCopy(GraphicsMaterial* material)
{
    if (!material)
        return;
    material->SetCopySlot(m_copies.size());
    m_copies.push_back(material);
}

void MaterialManager::RemoveCopy(GraphicsMaterial* material)
{
    // A copy listed by another manager (one that has since gone) is not in this list.
    const size_t slot = material ? material->GetCopySlot() : GraphicsMaterial::NoCopySlot;
    // NoCopySlot is the largest size_t, so unlisted and null materials fail the range test, which
    // also has to come before the indexing.
    if (slot >= m_copies.size() || m_copies[slot] != material)
        return;
    // The last copy fills the gap, so the order is not kept: taking B out of A, B, C, D leaves A,
    // D, C, with D's slot now 1.
    GraphicsMaterial* last = m_copies.back();
    m_copies[slot] = last;
    last->SetCopySlot(slot);
    m_copies.pop_back();
    // Must stay last: when the copy removed is itself the last one, the SetCopySlot above has just
    // written its old slot back.
    material->SetCopySlot(GraphicsMaterial::NoCopySlot);
}

// The prototypes go first, as a reference held by one of their effects would otherwise show up in
// the counts checked below. A second call finds both maps empty, so the destructor can follow an
// explicit Shutdown.
void MaterialManager::Shutdown()
{
    DeleteAllAndClear(m_prototypes);
    m_nextMaterialId = 0;
    for (Map<std::string, Shader*>::iterator it = m_shaders.begin(); it != m_shaders.end(); ++it)
    {
        int32_t count = it->second->GetReferenceCount();
        ASSERT(count == 1, L"%d shader references remaining while material manager is deleted:  %S", count, it->first);
        it->second->RemoveReference();
    }
    m_shaders.clear();
}
