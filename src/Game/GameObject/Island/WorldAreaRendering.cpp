#include "Game/GameObject/Island/WorldAreaRendering.h"

#include "Core/Memory/MemoryManager.h"
#include "Game/GameObject/Island/Render/AreaRenderObject.h"
#include "Game/GameObject/Island/Render/GasRenderObject.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Render/Material/EffectParameters/TextureParameter.h"
#include "Render/Material/EffectParameters/ValueParameters.h"
#include "Render/Material/GraphicsMaterial.h"
#include "Render/Material/MaterialManager.h"
#include "Render/Quad.h"

namespace
{
Quad* MakeScreenQuad()
{
    return ENGINE_NEW Quad(2.0f, 2.0f, 0.0f, 0.0f, 1.0f, 1.0f);
}

// A private copy of a material file's prototype; null for no file, or without a material
// manager (no renderer).
GraphicsMaterial* CopyMaterial(const std::wstring& file)
{
    if (file.empty() || !MaterialManager::Find())
        return nullptr;
    return MaterialManager::CloneMaterial(file);
}

void ReleaseQuad(Quad*& quad)
{
    if (quad)
        quad->RemoveReference();
    quad = nullptr;
}

// Takes a render object off the renderer and drops the area's reference to it.
template <typename T>
void DetachAndRelease(T*& object)
{
    if (!object)
        return;
    object->DetachFromRenderer();
    object->RemoveReference();
    object = nullptr;
}
} // namespace

void WorldAreaRendering::CreateGasRenderObjects()
{
    ReleaseGas();

    // The pieces that draw the gas need the renderer's materials; an area without them
    // (a headless tool or test) simulates its gas all the same.
    if (!MaterialManager::Find() || m_area.m_descriptor.GetGasRenderMaterial().empty())
        return;
    m_area.m_gasRenderObject = ENGINE_NEW GasRenderObject(m_area.m_descriptor.GetGasRenderMaterial());
    m_area.m_gasQuad = MakeScreenQuad();
    m_area.m_gasDisplayMaterial = CopyMaterial(m_area.m_descriptor.GetGasDisplayMaterial());
    if (!m_area.m_gasDisplayMaterial)
        return;
    Texture* texture = m_area.m_gasRenderObject ? m_area.m_gasRenderObject->GetTexture() : nullptr;
    for (GraphicsEffect* effect : m_area.m_gasDisplayMaterial->GetEffects())
    {
        if (!effect)
            continue;
        if (TextureParameter* colourMap = effect->GetParameter<TextureParameter>("uColorMap"))
            if (texture)
                colourMap->SetTexture(texture);
        if (FloatParameter* depth = effect->GetParameter<FloatParameter>("uDepth"))
            depth->SetValue(-1.0f);
    }
}

void WorldAreaRendering::CreateAreaRenderObjects()
{
    m_area.m_rendering.ReleaseAreaRenderObject();
    m_area.m_areaRenderObject = ENGINE_NEW AreaRenderObject(&m_area);
    // A loaded area lost its gas drawing with its stamps: the gas is drawn again.
    if (m_area.GetGas().GetGrid() && !m_area.m_gasRenderObject)
        CreateGasRenderObjects();
    ReleaseSkyTint();
    m_area.m_skyTintQuad = MakeScreenQuad();
    m_area.m_skyTintMaterial = CopyMaterial(m_area.m_descriptor.GetSkyTintMaterial());
}

void WorldAreaRendering::ReleaseAreaRenderObject()
{
    DetachAndRelease(m_area.m_areaRenderObject);
}

void WorldAreaRendering::ReleaseGasRenderObject()
{
    DetachAndRelease(m_area.m_gasRenderObject);
}

void WorldAreaRendering::ReleaseGas()
{
    m_area.m_rendering.ReleaseGasRenderObject();
    ReleaseQuad(m_area.m_gasQuad);
    delete m_area.m_gasDisplayMaterial;
    m_area.m_gasDisplayMaterial = nullptr;
}

void WorldAreaRendering::ReleaseSkyTint()
{
    ReleaseQuad(m_area.m_skyTintQuad);
    delete m_area.m_skyTintMaterial;
    m_area.m_skyTintMaterial = nullptr;
}

void WorldAreaRendering::SetSkyTint(const Vector4& colour, bool enabled)
{
    if (!m_area.m_skyTintMaterial)
        return;
    m_area.m_skyTintMaterial->SetParameter<Vec4Parameter>("uColor", colour, false);
    m_area.m_skyTintEnabled = enabled;
}
