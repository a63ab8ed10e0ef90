/*
 * Builds and maintains a material as a list of effects in which null marks an empty slot. A
 * material is read from a script table or cloned; a clone owns clones of the effects and is
 * registered with the manager until it is destroyed. For a shader reload, ReleaseShaders runs
 * first and Refresh then copies from the material the manager returns for the same name. Later
 * changes to effects or parameters raise m_layoutGeneration, a sign that pointers taken from the
 * material earlier may be stale.
 */
#include "Render/Material/GraphicsMaterial.h"
#include "Render/Material/EffectParameters/EffectParameter.h"

#include "Core/Containers/ContainerUtils.h"
#include "Core/Memory/MemoryManager.h"
#include "Lua/BlueprintMap.h"
#include "Render/Material/MaterialManager.h"
#include "Render/Material/Shader.h"

namespace
{
// A material has a handful of passes; a larger key is a broken file, not a reason to fill
// memory with empty slots.
const int MaxEffects = 256;
} // namespace

GraphicsMaterial::GraphicsMaterial(ScriptTableAccessor& globals)
{
    MaterialManager* manager = MaterialManager::GetInstance();
    ScriptSpace* space = globals.GetSpace();
    ScriptTableAccessor effects;
    if (!manager || !space || !globals.GetTable("effects", effects))
        return;
    ScriptTableIterator step(effects);
    while (step.Next())
    {
        if (!step.IsTable())
        {
            LogError(L"Error getting effect table");
            continue;
        }
        // With keys 1 then 3, the second effect finds a size of 1: one null is added, since 2 > 1,
        // and the effect lands at index 2.
        int key = step.GetKeyInt(0, true);
        if (key > MaxEffects)
        {
            LogError(L"Error getting effect table");
            continue;
        }
        // Keys the file skips hold nulls, so that effect k sits at index k - 1.
        while (key - 1 > static_cast<int>(m_effects.size()))
            m_effects.push_back(nullptr);
        ScriptTableAccessor entry;
        step.GetTable(entry);
        // A null result is pushed as well, which keeps the place of the effects after it.
        m_effects.push_back(CreateFromBlueprint(manager->GetEffectKinds(), entry));
    }
}

GraphicsMaterial::GraphicsMaterial(const GraphicsMaterial& other)
    : m_name(other.m_name), m_id(other.m_id), m_prototype(false)
{
    // Null slots are copied as nulls, so that an effect has the same index in both materials.
    for (size_t i = 0; i < other.m_effects.size(); ++i)
        m_effects.push_back(other.m_effects[i] ? other.m_effects[i]->Clone() : nullptr);
    if (MaterialManager* manager = MaterialManager::GetInstance())
        manager->AddCopy(this);
}

GraphicsMaterial::~GraphicsMaterial()
{
    ClearEffects();
    // Copies registered themselves through AddCopy in the copy constructor, so they alone are
    // taken off again.
    if (!m_prototype)
    {
        if (MaterialManager* manager = MaterialManager::GetInstance())
            manager->RemoveCopy(this);
    }
}

GraphicsMaterial* GraphicsMaterial::Clone() const
{
    return ENGINE_NEW GraphicsMaterial(*this);
}

void GraphicsMaterial::ReleaseShaders()
{
    for (size_t i = 0; i < m_effects.size(); ++i)
    {
        if (m_effects[i])
            m_effects[i]->ReleaseShader();
    }
}

void GraphicsMaterial::Refresh()
{
    // Raised before the early return, so the count can grow although nothing changed.
    ++m_layoutGeneration;
    MaterialManager* manager = MaterialManager::GetInstance();
    GraphicsMaterial* prototype = manager ? manager->GetMaterial(m_name) : nullptr;
    if (!prototype || prototype == this)
        return;
    const Vector<GraphicsEffect*>& source = prototype->GetEffects();
    for (size_t i = 0; i < source.size(); ++i)
    {
        // An empty slot in the prototype empties ours but keeps it, leaving the later indices in
        // place.
        if (!source[i])
        {
            if (i < m_effects.size())
            {
                delete m_effects[i];
                m_effects[i] = nullptr;
            }
        }
        else if (i < m_effects.size() && m_effects[i])
        {
            // Updated in place, so pointers to the effect itself stay valid while its matching
            // parameters are deleted and cloned anew. The effect must have released its shader
            // before this.
            m_effects[i]->Refresh(*source[i]);
        }
        else
        {
            m_effects.push_back(source[i]->Clone());
        }
    }
}

void GraphicsMaterial::ClearEffects()
{
    ++m_layoutGeneration;
    DeleteAllAndClear(m_effects);
}

// The effects and parameters remain the same objects, so the layout generation is not raised.
void GraphicsMaterial::SetBlendMode(int32_t mode)
{
    for (size_t i = 0; i < m_effects.size(); ++i)
    {
        if (m_effects[i])
            m_effects[i]->SetBlendMode(mode);
    }
}

void GraphicsMaterial::ReplaceShader(const char* vertexFile, const char* fragmentFile)
{
    ++m_layoutGeneration;
    MaterialManager* manager = MaterialManager::GetInstance();
    if (!manager || m_effects.empty() || !m_effects[0])
        return;
    GraphicsEffect* effect = m_effects[0];
    ScriptSpace space;
    // The script is loaded again because the effect does not keep its table. Parameter values set
    // at run time therefore fall back to those of the script, while the blend mode stays.
    manager->LoadMaterialScript(m_name, space);
    ScriptTableAccessor globals;
    globals.InitFromGlobals(space);
    ScriptTableAccessor effects;
    if (!globals.GetTable("effects", effects))
        return;
    ScriptTableIterator step(effects);
    while (step.Next())
    {
        if (step.GetKeyInt(0, false) != 1)
            continue;
        if (!step.IsTable())
        {
            LogError(L"Error getting effect table");
            continue;
        }
        // A null file name keeps the current shader's file for that stage, so one stage can be
        // swapped alone.
        std::string vertex = vertexFile ? vertexFile : (effect->GetShader() ? effect->GetShader()->GetVertexFile() : "");
        std::string fragment =
            fragmentFile ? fragmentFile : (effect->GetShader() ? effect->GetShader()->GetFragmentFile() : "");
        Shader* shader = manager->GetShader(vertex.c_str(), fragment.c_str());
        {
            ScriptTableAccessor entry;
            step.GetTable(entry);
            effect->Reload(shader, entry);
        }
        // Reload took a reference of its own, so the one that came from GetShader is given back.
        if (shader)
            shader->RemoveReference();
    }
}

void GraphicsMaterial::ReplaceParameter(const EffectParameter& parameter)
{
    ++m_layoutGeneration;
    // An effect owns and later deletes what it is given, hence a clone for each. The argument must
    // outlive the loop, so it cannot be a parameter owned by one of these effects.
    for (GraphicsEffect* effect : m_effects)
        if (effect)
            effect->ReplaceParameter(parameter.Clone());
}
