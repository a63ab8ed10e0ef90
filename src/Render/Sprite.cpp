/*
 * Builds a textured quad with its own material copy and hands both to a render queue or draws them
 * at once. Construction reads a Lua table or takes plain values, then texture, alpha reference,
 * animation, overrides, colour and blend mode act on the material in that order, so later settings
 * win over earlier ones. The quad holds the world matrix used for drawing, while the stored
 * position and radius form the sphere used for culling; SetTransform updates the matrix and the
 * position together. Colour and alpha changes may also switch the blend mode. A sprite without a
 * material or quad stays valid but draws nothing.
 */
#include "Render/Sprite.h"

#include "Core/Assert.h"
#include "Core/Math/Frustum.h"
#include "Core/Math/Matrix33.h"
#include "Core/Memory/MemoryManager.h"
#include "Lua/ScriptTableAccessor.h"
#include "Render/Material/EffectParameters/TextureParameter.h"
#include "Render/Material/EffectParameters/ValueParameters.h"
#include "Render/Material/MaterialManager.h"
#include "Render/MaterialAnimController.h"
#include "Render/MaterialAnimation.h"
#include "Render/Quad.h"
#include "Render/RenderQueue.h"
#include "Render/Renderer/BlendMode.h"
#include "Render/Renderer/Renderer.h"
#include "Render/Texture/Texture.h"
#include "Render/Texture/TextureManager.h"

#include <cmath>
#include <cstring>

namespace
{
// Half the diagonal, so a sphere around the quad's centre reaches all four corners whichever way
// it is turned. A 6 by 8 quad gives sqrt(9 + 16) = 5.
float RadiusOf(float width, float height)
{
    return std::sqrt((width / 2.0f) * (width / 2.0f) + (height / 2.0f) * (height / 2.0f));
}

// Sets the texture parameter of that name on every effect; effects without it are logged.
void SetTextureOnEffects(GraphicsMaterial* material, const std::string& name, Texture* texture)
{
    if (!material)
        return;
    const Vector<GraphicsEffect*>& effects = material->GetEffects();
    for (size_t i = 0; i < effects.size(); ++i)
    {
        // A null effect counts as one without the parameter, so it is logged and skipped too.
        TextureParameter* parameter = effects[i] ? effects[i]->GetParameter<TextureParameter>(name) : nullptr;
        if (!parameter)
        {
            LogError(L"Could not find texture param:  %S", name);
            continue;
        }
        // An effect that already holds this texture is left alone.
        if (parameter->GetTexture() != texture)
            parameter->SetTexture(texture);
    }
}

// Stores value in the effect's parameter of class T named name; false when the effect has
// no such parameter.
template <typename T, typename V>
bool SetOverride(GraphicsEffect* effect, const std::string& name, const V& value)
{
    // The type is part of the lookup, so T has to match the parameter's kind as well as its name.
    T* parameter = effect->GetParameter<T>(name);
    if (parameter)
        parameter->SetValue(value);
    return parameter != nullptr;
}

// Reads the "value" of an override entry into the effect's parameter of that kind; false
// when the effect has no such parameter.
bool ApplyOverride(GraphicsEffect* effect, const std::string& type, const std::string& name,
                   ScriptTableAccessor& entry, bool& unknownType)
{
    // The result alone can't tell the two failures apart: an unknown type also returns true, so
    // the caller has to test unknownType before it looks at the result.
    unknownType = false;
    if (type == "texture")
    {
        std::wstring file = entry.GetWString("value", std::wstring(), true);
        TextureParameter* parameter = effect->GetParameter<TextureParameter>(name);
        if (!parameter)
            return false;
        // The parameter's own description with the new file name, fetched anew.
        TextureDescription description = parameter->GetDescription();
        // Starting from the existing description keeps its filter and wrap settings; the override
        // replaces just the file name.
        description.fileName = file;
        TextureManager* manager = TextureManager::GetInstance();
        Texture* texture = manager ? manager->GetTexture(description) : nullptr;
        // When no texture comes back the parameter keeps its old one, and the result is still true
        // because the parameter itself exists.
        if (texture)
        {
            parameter->SetTexture(texture);
            // Gives back the reference that came with GetTexture, once the parameter has been set.
            texture->RemoveReference();
        }
        return true;
    }
    if (type == "float")
        return SetOverride<FloatParameter>(effect, name, entry.GetFloat("value", 0.0f, true));
    if (type == "bool")
        return SetOverride<BoolParameter>(effect, name, entry.GetBool("value", false, true));
    if (type == "vec2")
        return SetOverride<Vec2Parameter>(effect, name, entry.GetVector2("value", Vector2(), true));
    if (type == "vec4")
        return SetOverride<Vec4Parameter>(effect, name, entry.GetVector4("value", Vector4(), true));
    if (type == "matrix33")
    {
        Matrix33 value;
        entry.GetMatrix33("value", value, true);
        return SetOverride<Matrix33Parameter>(effect, name, value);
    }
    if (type == "matrix44")
        return SetOverride<Matrix44Parameter>(effect, name, entry.GetMatrix44("value", true));
    // No branch matched, so the effect is unchanged.
    unknownType = true;
    return true;
}
} // namespace

// Tries each mode from BlendModeFirst up to, but not including, BlendModeEnd and compares its
// BlendModeToString text. The match is exact, including upper and lower case.
int32_t BlendModeFromName(const std::string& name)
{
    for (int mode = BlendModeFirst; mode < BlendModeEnd; ++mode)
    {
        if (name == BlendModeToString(mode))
            return mode;
    }
    LogError(L"Blend mode not found for: %S", name);
    return BlendDisable;
}

// Starts without an animation controller and leaves the blend mode as the cloned material has it.
Sprite::Sprite(const std::wstring& materialFile, const Vector3& position, float width, float height, float uMax,
               float vMax)
{
    m_material = MaterialManager::CloneMaterial(materialFile);
    m_quad = ENGINE_NEW Quad(position, width, height, 0.0f, 0.0f, uMax, vMax);
    m_boundingRadius = RadiusOf(width, height);
}

// Without a material name, everything that acts on a material is skipped, including the animation,
// but the quad and radius are still made. Such a sprite has a size and a bounding box, and
// AddToRenderQueue passes over it.
Sprite::Sprite(ScriptTableAccessor& table)
{
    // Read first because SetColor below consults this flag through ApplyBlendModeForAlpha.
    m_autoChangeBlendModeWithColor = table.GetBool("autoChangeBlendModeWithColor", true, false);
    std::wstring materialFile = table.GetWString("material", std::wstring(), false);
    if (!materialFile.empty())
    {
        // A clone, so the settings below change this sprite and not others made from the same
        // file.
        m_material = MaterialManager::CloneMaterial(materialFile);
        {
            ScriptTableAccessor texture;
            if (table.GetTable("texture", texture))
                ApplyTextureTable(texture);
        }
        SetAlphaRef(table.GetFloat("alphaRef", 0.0f, false));
        std::wstring animationConfig = table.GetWString("animationConfig", std::wstring(), false);
        if (!animationConfig.empty())
        {
            // The controller works on this sprite's clone, so the material has to exist before it.
            m_animationController = ENGINE_NEW MaterialAnimController(animationConfig, m_material);
            int32_t start = table.GetInt("startAnimation", 0, true);
            if (m_animationController)
                m_animationController->SetAnimation(start, true);
        }
        {
            ScriptTableAccessor overrides;
            // Applied after the texture table and the alpha reference, so an override that names
            // the same parameter replaces their value. A "color" entry below in turn replaces an
            // override of uColor.
            if (table.GetTable("parameterOverrides", overrides))
                ApplyParameterOverrides(overrides);
        }
        if (table.IsTable("color"))
            SetColor(table.GetVector4("color", Vector4(1.0f, 1.0f, 1.0f, 1.0f), true));
        // Set after the colour, so the named mode, or BlendAlphaRef when none is given, replaces
        // the one SetColor picked from the alpha. A colour with w 0.5 first selects BlendAlpha,
        // then this line's mode takes over. A later SetColor or SetAlpha chooses again while the
        // automatic flag is set.
        std::string blendMode = table.GetString("blendMode", "BlendAlphaRef", false);
        if (m_material)
            m_material->SetBlendMode(BlendModeFromName(blendMode));
    }
    const float width = table.GetFloat("width", 0.0f, true);
    const float height = table.GetFloat("height", 0.0f, true);
    const float uMax = table.GetFloat("uMax", 1.0f, false);
    const float vMax = table.GetFloat("vMax", 1.0f, false);
    m_quad = ENGINE_NEW Quad(width, height, uMax, vMax);
    m_boundingRadius = RadiusOf(width, height);
}

// Makes a separate material, quad and controller, so the two sprites can be changed and destroyed
// independently. The copy starts with frustum culling on, whatever the source had, and the
// source's position and world matrix are not taken over; call SetTransform to place it.
Sprite::Sprite(const Sprite& other)
    : SceneObject(), m_frustumCull(true), m_autoChangeBlendModeWithColor(other.m_autoChangeBlendModeWithColor)
{
    m_material = other.m_material ? other.m_material->Clone() : nullptr;
    if (other.m_quad)
    {
        m_quad = ENGINE_NEW Quad(other.m_quad->GetWidth(), other.m_quad->GetHeight(), other.m_quad->GetUMax(),
                                 other.m_quad->GetVMax());
        m_boundingRadius = RadiusOf(other.m_quad->GetWidth(), other.m_quad->GetHeight());
    }
    if (other.m_animationController)
    {
        // Tied to the new material, so the copy's animation doesn't drive the source's picture. It
        // begins the animation the source has selected, not the source's progress through it.
        m_animationController = ENGINE_NEW MaterialAnimController(*other.m_animationController, m_material);
        if (m_animationController)
            m_animationController->SetAnimation(other.m_animationController->GetCurrentIndex(), true);
    }
}

Sprite::~Sprite()
{
    delete m_material;
    delete m_animationController;
    // The quad is reference counted, so the sprite drops its share instead of deleting it.
    if (m_quad)
        m_quad->RemoveReference();
}

// The flag is tested first, so a sprite with culling off skips the sphere test and is visible in
// any frustum.
bool Sprite::IsVisibleIn(const Frustum& frustum) const
{
    return !m_frustumCull || Frustum::IntersectsSphere(frustum, m_position, m_boundingRadius);
}

// Queues the quad and material as pointers that the sprite still owns.
void Sprite::AddToRenderQueue(const Frustum& frustum, RenderQueue* queue)
{
    if (!m_material || !m_quad || !queue)
        return;
    if (!IsVisibleIn(frustum))
        return;
    queue->Add(m_quad, m_material);
}

// Advances just the selected animation; a sprite without a controller or a selection stands still.
void Sprite::Update(float dt)
{
    if (m_animationController && m_animationController->GetCurrentAnimation())
        m_animationController->GetCurrentAnimation()->Update(dt);
}

// The sprite's own material must exist even when an override is given. No frustum test is made
// here, so the caller decides about visibility.
void Sprite::Render(Renderer* renderer, GraphicsMaterial* materialOverride)
{
    if (!m_material || !m_quad)
        return;
    // Assigns through the returned reference, so the renderer's world matrix is this quad's before
    // the draw below. Without a renderer that step is skipped and the draw still goes ahead.
    if (renderer)
        renderer->GetCurrentWorldMatrix() = m_quad->GetWorldMatrix();
    GraphicsMaterial* material = materialOverride ? materialOverride : m_material;
    RenderQueue::RenderWithEffects(m_quad, *material, true);
}

void Sprite::SetTransform(const Matrix44& transform)
{
    if (m_quad)
        m_quad->SetWorldMatrix(transform);
    // The culling sphere is centred here, so it has to follow the matrix; otherwise a moved sprite
    // would be tested at its old place.
    m_position = Matrix44::GetTranslation(transform);
}

// The box comes from the quad; without one the result is the empty box, so out is always written.
void Sprite::GetBoundingBox(AABB& out) const
{
    out = m_quad ? m_quad->GetBoundingBox() : AABB::Empty();
}

// Replaces all four components and then lets w pick the blend mode.
void Sprite::SetColor(const Vector4& color)
{
    if (!m_material)
        return;
    m_material->SetParameter<Vec4Parameter>("uColor", color, false);
    ApplyBlendModeForAlpha(color.w);
}

// Reads each effect's uColor back and changes w alone, so effects with different tints keep them.
// With alpha 0.5, (1, 0, 0, 1) becomes (1, 0, 0, 0.5).
void Sprite::SetAlpha(float alpha)
{
    if (!m_material)
        return;
    const Vector<GraphicsEffect*>& effects = m_material->GetEffects();
    for (size_t i = 0; i < effects.size(); ++i)
    {
        Vec4Parameter* parameter = effects[i] ? effects[i]->GetParameter<Vec4Parameter>("uColor") : nullptr;
        if (!parameter)
            continue;
        Vector4 color = parameter->GetValue();
        color.w = alpha;
        parameter->SetValue(color);
    }
    ApplyBlendModeForAlpha(alpha);
}

// Alpha 1 or more selects BlendAlphaRef and anything below, such as 0.99, selects BlendAlpha. With
// the automatic flag off, the mode set earlier stays.
void Sprite::ApplyBlendModeForAlpha(float alpha)
{
    if (!m_autoChangeBlendModeWithColor || !m_material)
        return;
    m_material->SetBlendMode(alpha >= 1.0f ? BlendAlphaRef : BlendAlpha);
}

void Sprite::SetAlphaRef(float alphaRef)
{
    if (m_material)
        m_material->SetParameter<FloatParameter>("uAlphaRef", alphaRef, false);
}

void Sprite::SetTextureParameter(const std::string& name, Texture* texture)
{
    SetTextureOnEffects(m_material, name, texture);
}

// A texture that can't be had leaves the current colour map in place.
void Sprite::SetColorMap(const TextureDescription& description)
{
    TextureManager* manager = TextureManager::GetInstance();
    Texture* texture = manager ? manager->GetTexture(description) : nullptr;
    if (!texture)
        return;
    SetTextureParameter("uColorMap", texture);
    // Released after the effects have been given the texture, to balance the GetTexture above.
    texture->RemoveReference();
}

void Sprite::ApplyTextureTable(ScriptTableAccessor& table)
{
    TextureDescription description;
    description.fileName = table.GetWString("fileName", std::wstring(), true);
    std::string paramName = table.GetString("paramName", std::string(), true);
    const bool wrapS = table.GetBool("wrapS", false, false);
    const bool wrapT = table.GetBool("wrapT", false, false);
    description.useMipmapping = table.GetBool("useMipmapping", true, false);
    // The mipmap filter is chosen only together with mipmaps, since it samples between their
    // levels; without them plain linear filtering is used.
    description.minFilter = description.useMipmapping ? TextureFilter::LinearMipmapLinear : TextureFilter::Linear;
    // Each axis is set on its own, and an axis the table leaves out clamps to the edge.
    description.wrapS = wrapS ? TextureWrap::Repeat : TextureWrap::ClampToEdge;
    description.wrapT = wrapT ? TextureWrap::Repeat : TextureWrap::ClampToEdge;
    // Without a file name (already reported by the read) there is nothing to load.
    if (description.fileName.empty())
        return;
    // Where nothing is drawn (no texture manager) the sprite goes without its picture.
    TextureManager* manager = TextureManager::Find();
    Texture* texture = manager ? manager->GetTexture(description) : nullptr;
    if (!texture)
        return;
    SetTextureOnEffects(m_material, paramName, texture);
    texture->RemoveReference();
}

// Offers every entry to every effect of the material. An entry found in one of two effects is
// therefore applied once and logged once as missing.
void Sprite::ApplyParameterOverrides(ScriptTableAccessor& overrides)
{
    ScriptSpace* space = overrides.GetSpace();
    if (!space || !m_material)
        return;
    const Vector<GraphicsEffect*>& effects = m_material->GetEffects();
    ScriptTableIterator step(overrides);
    while (step.Next())
    {
        for (size_t i = 0; i < effects.size(); ++i)
        {
            // Tested inside the effect loop, so a bad entry is logged once per effect.
            if (!step.IsTable())
            {
                LogError(L"Error getting override parameter table");
                continue;
            }
            if (!effects[i])
                continue;
            ScriptTableAccessor entry;
            step.GetTable(entry);
            std::string type = entry.GetString("objectType", std::string(), true);
            std::string name = entry.GetString("name", std::string(), true);
            bool unknownType = false;
            bool found = ApplyOverride(effects[i], type, name, entry, unknownType);
            // Checked before found, because ApplyOverride reports found for an unknown type as
            // well.
            if (unknownType)
                LogError(L"Unknown override paramter type");
            else if (!found)
                LogError(L"Non-existant override parameter");
        }
    }
}
