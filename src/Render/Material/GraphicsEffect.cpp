/*
 * Runs one pass of a material: it holds a shader reference and two lists of owned parameters, and
 * uploads them around draws. Loading binds each parameter to the shader and sorts it by its const
 * flag into the effect-wide or the per-object list. Begin must come first, because uniform uploads
 * go to the program in use; BeginObject and EndObject can then repeat for several objects before
 * End. Clones share the shader but own their parameters. For a shader change, either Reload reads
 * a table again, or ReleaseShader followed by Refresh copies from another effect.
 */
#include "Render/Material/GraphicsEffect.h"

#include "Core/Assert.h"
#include "Core/Containers/ContainerUtils.h"
#include "Core/Memory/MemoryManager.h"
#include "Lua/BlueprintMap.h"
#include "Render/Material/EffectParameters/EffectParameter.h"
#include "Render/Material/EffectParameters/TextureParameter.h"
#include "Render/Material/MaterialManager.h"
#include "Render/Material/Shader.h"
#include "Render/OpenGL.h"
#include "Render/Renderer/Renderer.h"

#include <cstddef>
#include <initializer_list>

namespace
{
// Every effect built from a table takes the next id; clones keep theirs.
int32_t s_nextEffectId = 0;

void ApplyAll(const Vector<EffectParameter*>& parameters)
{
    for (size_t i = 0; i < parameters.size(); ++i)
        parameters[i]->Apply();
}

void FinishAll(const Vector<EffectParameter*>& parameters)
{
    for (size_t i = 0; i < parameters.size(); ++i)
        parameters[i]->Finish();
}

void CloneAll(const Vector<EffectParameter*>& from, Vector<EffectParameter*>& to)
{
    // Every sprite made clones its material's effects: the list grows once.
    to.reserve(to.size() + from.size());
    for (size_t i = 0; i < from.size(); ++i)
    {
        // A copy brings its location, shader reference and texture unit along, so it needs no
        // Bind.
        if (EffectParameter* copy = from[i]->Clone())
            to.push_back(copy);
    }
}

// Replaces the parameter of each name the other list has (when this list has one) with a
// copy of the other's; names this list lacks are skipped.
void RefreshList(Vector<EffectParameter*>& list, const Vector<EffectParameter*>& other)
{
    for (size_t i = 0; i < other.size(); ++i)
    {
        for (size_t j = 0; j < list.size(); ++j)
        {
            if (list[j]->GetName() == other[i]->GetName())
            {
                // With list [a, b] and other [a], a is deleted and the new copy goes to the end,
                // giving [b, a]; b is untouched.
                delete list[j];
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(j));
                if (EffectParameter* copy = other[i]->Clone())
                    list.push_back(copy);
                // The erase shifted the indices, and going on would also meet the copy just added,
                // which has the same name.
                break;
            }
        }
    }
}
} // namespace

// Without a manager or a shader the effect still exists, but with empty parameter lists and its
// attribute locations at -1.
GraphicsEffect::GraphicsEffect(ScriptTableAccessor& table, int32_t kind) : m_id(s_nextEffectId++), m_kind(kind)
{
    std::string vertexFile = table.GetString("vertexShader", std::string(), true);
    std::string fragmentFile = table.GetString("fragmentShader", std::string(), true);
    m_blendMode = table.GetInt("blendMode", 1, true);
    if (MaterialManager* manager = MaterialManager::GetInstance())
        m_shader = manager->GetShader(vertexFile.c_str(), fragmentFile.c_str());
    LoadShaderSettings(table);
}

GraphicsEffect::GraphicsEffect(const GraphicsEffect& other)
    : m_id(other.m_id), m_kind(other.m_kind), m_shader(other.m_shader), m_blendMode(other.m_blendMode),
      m_positionAttribute(other.m_positionAttribute), m_texCoordAttribute(other.m_texCoordAttribute),
      m_colorAttribute(other.m_colorAttribute)
{
    if (m_shader)
        m_shader->AddReference();
    CloneAll(other.m_effectParameters, m_effectParameters);
    CloneAll(other.m_perObjectParameters, m_perObjectParameters);
}

GraphicsEffect::~GraphicsEffect()
{
    DeleteParameters();
    if (m_shader)
        m_shader->RemoveReference();
}

void GraphicsEffect::DeleteParameters()
{
    DeleteAllAndClear(m_effectParameters);
    DeleteAllAndClear(m_perObjectParameters);
}

// Lets the GetParameter template read a name in the header, where EffectParameter is only
// forward-declared.
const std::string& GraphicsEffect::GetParameterName(const EffectParameter* parameter)
{
    return parameter->GetName();
}

GraphicsEffect* GraphicsEffect::Clone() const
{
    return ENGINE_NEW GraphicsEffect(*this);
}

void GraphicsEffect::Begin()
{
    if (!m_shader)
        return;
    // Comes before the GL test, so the renderer learns the mode even without GL.
    if (Renderer* renderer = Renderer::GetInstance())
        renderer->SetBlendMode(m_blendMode);
    if (!RenderGL::IsGLAvailable())
        return;
    glUseProgram(m_shader->GetProgram());
    ApplyAll(m_effectParameters);
}

void GraphicsEffect::BeginObject()
{
    if (RenderGL::IsGLAvailable())
        ApplyAll(m_perObjectParameters);
}

void GraphicsEffect::EndObject()
{
    if (RenderGL::IsGLAvailable())
        FinishAll(m_perObjectParameters);
}

void GraphicsEffect::End()
{
    if (!m_shader || !RenderGL::IsGLAvailable())
        return;
    // Must run while the program is still in use, since a texture parameter's Finish sets its
    // sampler uniform again.
    FinishAll(m_effectParameters);
    glUseProgram(0);
}

void GraphicsEffect::LoadParameters(ScriptTableAccessor& parameters)
{
    MaterialManager* manager = MaterialManager::GetInstance();
    ScriptSpace* space = parameters.GetSpace();
    if (!manager || !space)
        return;
    // Counts textures across both lists, so that an effect-wide and a per-object texture get
    // different units: the entries texture, float, texture give units 0 and 1.
    int32_t nextTextureUnit = 0;
    ScriptTableIterator step(parameters);
    while (step.Next())
    {
        if (!step.IsTable())
        {
            LogError(L"Error getting effect parameter table");
            continue;
        }
        EffectParameter* parameter = nullptr;
        {
            ScriptTableAccessor entry;
            step.GetTable(entry);
            parameter = CreateFromBlueprint(manager->GetParameterTypes(), entry);
        }
        if (!parameter)
        {
            LogError(L"Error creating parameter");
            continue;
        }
        // m_shader is set by now, as LoadShaderSettings returns early without one.
        parameter->Bind(m_shader);
        if (TextureParameter* texture = dynamic_cast<TextureParameter*>(parameter))
            texture->SetTextureUnit(nextTextureUnit++);
        if (parameter->IsConst())
            m_effectParameters.push_back(parameter);
        else
            m_perObjectParameters.push_back(parameter);
    }
}

void GraphicsEffect::ReadAttributes(ScriptTableAccessor& table)
{
    std::string position = table.GetString("positionAttrib", std::string(), false);
    std::string texCoord = table.GetString("texCoordAttrib", std::string(), false);
    std::string color = table.GetString("colorAttrib", std::string(), false);
    if (!m_shader || !RenderGL::IsGLAvailable() || m_shader->GetProgram() == 0)
        return;
    GLuint program = m_shader->GetProgram();
    // A name left out keeps the location at -1, and a name the program lacks ends there too, as GL
    // answers -1 for it.
    if (!position.empty())
        m_positionAttribute = glGetAttribLocation(program, position.c_str());
    if (!texCoord.empty())
        m_texCoordAttribute = glGetAttribLocation(program, texCoord.c_str());
    if (!color.empty())
        m_colorAttribute = glGetAttribLocation(program, color.c_str());
}

void GraphicsEffect::ReleaseShader()
{
    if (m_shader)
    {
        m_shader->RemoveReference();
        m_shader = nullptr;
    }
    // Parameters hold references of their own, so dropping only the effect's would keep the shader
    // alive. They stay in the lists with their names and values, which lets Refresh match them
    // later.
    for (size_t i = 0; i < m_effectParameters.size(); ++i)
        m_effectParameters[i]->Unbind();
    for (size_t i = 0; i < m_perObjectParameters.size(); ++i)
        m_perObjectParameters[i]->Unbind();
}

void GraphicsEffect::LoadShaderSettings(ScriptTableAccessor& table)
{
    if (!m_shader)
        return;
    if (RenderGL::IsGLAvailable())
        glUseProgram(m_shader->GetProgram());
    {
        ScriptTableAccessor parameters;
        if (table.GetTable("parameters", parameters))
            LoadParameters(parameters);
    }
    ReadAttributes(table);
}

// The table is read only for parameters and attributes; blend mode, id and kind stay as they were.
void GraphicsEffect::Reload(Shader* shader, ScriptTableAccessor& table)
{
    // Taken before ReleaseShader, because the new shader may be the one already held and could
    // otherwise lose its last reference. The caller's own reference is left to the caller.
    if (shader)
        shader->AddReference();
    ReleaseShader();
    DeleteParameters();
    m_shader = shader;
    m_positionAttribute = -1;
    m_texCoordAttribute = -1;
    m_colorAttribute = -1;
    LoadShaderSettings(table);
}

void GraphicsEffect::Refresh(const GraphicsEffect& other)
{
    ASSERT(m_shader == nullptr, L"Overwriting a shader during an effect refresh");
    m_id = other.m_id;
    m_kind = other.m_kind;
    m_blendMode = other.m_blendMode;
    // Added before the release below, for the case that both effects hold the same shader.
    if (other.m_shader)
        other.m_shader->AddReference();
    if (m_shader)
        m_shader->RemoveReference();
    m_shader = other.m_shader;
    m_positionAttribute = other.m_positionAttribute;
    m_texCoordAttribute = other.m_texCoordAttribute;
    m_colorAttribute = other.m_colorAttribute;
    // Only names found in both effects are renewed. A parameter that other lacks stays as it is,
    // which means unbound after ReleaseShader.
    RefreshList(m_effectParameters, other.m_effectParameters);
    RefreshList(m_perObjectParameters, other.m_perObjectParameters);
}

// The replacement must not already sit in either list, since the loop deletes the parameters of
// its name before Bind is called. Even a const one ends up in the per-object list, the one
// GetParameter searches.
void GraphicsEffect::ReplaceParameter(EffectParameter* replacement)
{
    if (!replacement)
        return;
    const std::string name = replacement->GetName();
    for (Vector<EffectParameter*>* list : {&m_effectParameters, &m_perObjectParameters})
    {
        for (size_t i = 0; i < list->size();)
        {
            if ((*list)[i] && (*list)[i]->GetName() == name)
            {
                delete (*list)[i];
                list->erase(list->begin() + static_cast<std::ptrdiff_t>(i));
                // The next parameter has slid into index i, so i must not advance.
                continue;
            }
            ++i;
        }
    }
    replacement->Bind(m_shader);
    m_perObjectParameters.push_back(replacement);
}
