#include "Game/GameObject/Island/Render/AreaRenderObject.h"

#include "Core/Assert.h"
#include "Core/Math/Frustum.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/GameObject/Island/Render/AreaBakedLayer.h"
#include "Game/GameObject/Island/Render/BlockGridSceneObject.h"
#include "Game/GameObject/Island/IslandStamp.h"
#include "Game/GameObject/Island/Render/RevealedGridHierarchy.h"
#include "Game/GameObject/Island/SharedBlockInfo.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Game/World/GameView.h"
#include "Engine/Window/Window.h"
#include "Render/Camera.h"
#include "Render/MaterialVertexBatcher.h"
#include "Render/RenderState.h"
#include "Render/SceneRenderTask.h"
#include "Render/Renderer/Renderer.h"
#include "Render/SpriteBatchSceneObject.h"

namespace
{
const wchar_t* const CraterStencilMaterialFile = L"..\\Data\\Materials\\DepthBlockCircularHoleStencilMaterial.lua";
const wchar_t* const CraterRimMaterialFile = L"..\\Data\\Materials\\DirtHoleMaterial.lua";
const wchar_t* const SolidColorMaterialFile = L"../Data/Materials/SolidColorMaterial.lua";

// Quad geometry of the area's scene objects (world units).
const Vector2 IslandQuadSize(4.1f, 2.1f);
const Vector2 BuiltQuadSize(4.61f, 2.7f);
const Vector2 BuiltQuadOffset(-2.65f, 0.55f);
const Vector2 BackgroundQuadSize(1.5f, 1.46f);
const Vector2 BackgroundQuadOffset(-4.0f, 1.0f);
const Vector2 CraterQuadSize(9.0f, 9.0f);
const float CraterRimDepth = 0.8f;

} // namespace

AreaRenderObject::AreaRenderObject(WorldArea* area) : m_area(area)
{
    // The area is the backdrop of the scene: it is drawn before the other objects whatever
    // their order in the world (after an area transition the travellers come before the new
    // area). An object drawn after it blends its soft edges with the island, and the depth
    // it writes where it is transparent no longer keeps the island's pictures out.
    SetRenderOrderType(RenderOrderFirst);
    DynamicArray2D<uint8_t>* reveal = area ? &area->GetRevealState() : nullptr;
    m_islandForeground = ENGINE_NEW BlockGridSceneObject<PosTexColorVertex>(IslandBlockQuadOffset, area, IslandQuadSize,
                                                                           ForegroundBatch, reveal, 0.0f);
    m_builtForeground = ENGINE_NEW BlockGridSceneObject<PosTexColorVertex>(BuiltQuadOffset, area, BuiltQuadSize,
                                                                          ForegroundBatch, reveal, 0.0f);
    m_background = ENGINE_NEW BlockGridSceneObject<PosTexColorVertex>(BackgroundQuadOffset, area,
                                                                     BackgroundQuadSize, BackgroundBatch, nullptr,
                                                                     BackgroundBlockDepth);
    m_craterStencil = ENGINE_NEW BlockGridSceneObject<PosTexVertex>(CraterQuadSize, area, CraterStencilBatch, 0.0f);
    m_craterRim = ENGINE_NEW BlockGridSceneObject<PosTexVertex>(CraterQuadSize, area, CraterRimBatch, CraterRimDepth);

    if (m_builtForeground)
        m_builtForeground->AddTypeBatches(19, 62, InitialQuadCapacity);
    if (m_islandForeground)
        m_islandForeground->AddTypeBatches(65, 89, InitialQuadCapacity);
    if (m_background)
        m_background->AddTypeBatches(1, 28, InitialQuadCapacity);
    if (m_craterStencil)
        m_craterStencil->AddBlockTypeBatch(1, 0.0f, InitialQuadCapacity, CraterStencilMaterialFile);
    if (m_craterRim)
        m_craterRim->AddBlockTypeBatch(1, 0.0f, InitialQuadCapacity, CraterRimMaterialFile);

    m_stampBackgrounds = ENGINE_NEW SpriteBatchSceneObject();
    if (m_stampBackgrounds && area)
    {
        const int32_t capacity = static_cast<int32_t>(area->GetIslandStamps().size());
        for (IslandStamp* stamp : area->GetIslandStamps())
            if (stamp && stamp->GetBackgroundSprite())
                m_stampBackgrounds->AddObject(stamp->GetBackgroundSprite(), capacity);
    }

    Renderer* renderer = Renderer::Find();
    Window* window = renderer ? renderer->GetWindow() : nullptr;
    m_bakedLayer = ENGINE_NEW AreaBakedLayer(area, window ? window->GetWidth() : 0, window ? window->GetHeight() : 0);
    m_solidRegions = ENGINE_NEW MaterialVertexBatcher<PosVertex>(SolidColorMaterialFile, SolidRegionVertices);

    PlaceSceneObjects();

    Texture* heightMap = m_bakedLayer ? m_bakedLayer->GetDepthTexture() : nullptr;
    if (m_islandForeground)
        m_islandForeground->SetIslandHeightMap(heightMap);
    if (m_craterStencil)
        m_craterStencil->SetIslandHeightMap(heightMap);
    if (m_craterRim)
        m_craterRim->SetIslandHeightMap(heightMap);
}

AreaRenderObject::~AreaRenderObject()
{
    ASSERT(GetReferenceCount() == 0, L"Deleting reference counted object with non-zero reference count");
    delete m_islandForeground;
    delete m_builtForeground;
    delete m_background;
    delete m_craterStencil;
    delete m_craterRim;
    delete m_stampBackgrounds;
    delete m_bakedLayer;
    delete m_solidRegions;
}

void AreaRenderObject::PlaceSceneObjects()
{
    // The block quads are relative to the area; areas stay where they are put, but the
    // position is taken again each frame so that one placed after this object was made is
    // drawn there too.
    const Vector3 position = m_area ? m_area->GetPosition() : Vector3(0.0f, 0.0f, 0.0f);
    if (m_islandForeground)
        m_islandForeground->SetOffset(position);
    if (m_builtForeground)
        m_builtForeground->SetOffset(position);
    if (m_background)
        m_background->SetOffset(position);
    if (m_craterStencil)
        m_craterStencil->SetOffset(position);
    if (m_craterRim)
        m_craterRim->SetOffset(position);
}

void AreaRenderObject::UpdateVisibleCells(const Camera* camera)
{
    PlaceSceneObjects();
    if (!camera)
        camera = m_camera ? m_camera : GameView::GetCamera();
    AABB view;
    if (!GameView::GetCameraViewRect(camera, view))
        return;

    // A newly revealed cell changes the reveal bytes of its neighbourhood as well as the
    // cell: the foregrounds compare their ranges again.
    RevealedGridHierarchy* hierarchy = m_area ? &m_area->GetRevealHierarchy() : nullptr;
    const uint32_t revision = hierarchy ? hierarchy->GetRevision() : 0;
    if (revision != m_holesRevision)
    {
        if (m_islandForeground)
            m_islandForeground->RequestCompare();
        if (m_builtForeground)
            m_builtForeground->RequestCompare();
    }

    if (m_builtForeground)
        m_builtForeground->UpdateVisibleBatches(view);
    if (m_background)
        m_background->UpdateVisibleBatches(view);
    const bool islandRebuilt = m_islandForeground && m_islandForeground->UpdateVisibleBatches(view);

    // The stamps' background pictures only move with the view.
    const bool viewMoved = !m_stampsValid || view.min.x != m_stampView.min.x || view.min.y != m_stampView.min.y ||
                           view.max.x != m_stampView.max.x || view.max.y != m_stampView.max.y;
    if (m_stampBackgrounds && viewMoved)
    {
        Frustum frustum;
        frustum.SetFromMatrix(camera->GetViewProjection());
        m_stampBackgrounds->UpdateVertexBuffers(frustum);
        m_stampView = view;
        m_stampsValid = true;
    }

    // The holes follow the island foreground's built range: they are redone when that was
    // rebuilt for another range or for a cell that became or stopped being a revealed island
    // cell, or when a cell was revealed anywhere (the counts of regions reaching into the
    // view may have changed). A rebuild for a cell that only looks different (a marked or
    // damaged block) leaves them.
    if (!m_islandForeground || !m_craterStencil || !m_craterRim || !hierarchy)
        return;
    const IntVector2& first = m_islandForeground->GetBuiltFirst();
    const IntVector2& end = m_islandForeground->GetBuiltEnd();
    const bool rangeMoved = first != m_holesFirst || end != m_holesEnd;
    const bool holesChanged = islandRebuilt && (rangeMoved || m_islandForeground->DidHoleCellsChange());
    if (!holesChanged && m_holesValid && revision == m_holesRevision)
        return;
    m_holesValid = true;
    m_holesRevision = revision;
    m_holesFirst = first;
    m_holesEnd = end;
    m_craterStencil->ResetBatches();
    m_craterRim->ResetBatches();
    hierarchy->DrawHolesInRange(m_islandForeground->GetBuiltFirst(), m_islandForeground->GetBuiltEnd(),
                                m_solidRegions, m_craterStencil, m_craterRim);
    m_craterStencil->UpdateBatching();
    m_craterRim->UpdateBatching();
}

void AreaRenderObject::DetachFromRenderer()
{
    if (m_stampBackgrounds)
        m_stampBackgrounds->Clear();
    m_stampsValid = false;
    if (m_bakedLayer)
        m_bakedLayer->DetachFromRenderer();
}

void AreaRenderObject::SetCamera(Camera* camera)
{
    m_camera = camera;
    if (m_bakedLayer)
        m_bakedLayer->SetCamera(camera);
}

void AreaRenderObject::Render(GraphicsEffect*)
{
    Renderer* renderer = Renderer::Find();
    // 1. The stamps' background pictures set the stencil to 1.
    RenderState::SetStencilTest(true);
    RenderState::SetStencilFunction(RenderState::Stencil_Always, 1, 0xFFFFFFFFu);
    RenderState::SetStencilOperations(RenderState::StencilOp_Keep, RenderState::StencilOp_Keep,
                                      RenderState::StencilOp_Replace);
    if (m_stampBackgrounds)
        m_stampBackgrounds->Render(renderer);

    // 2. Dug-out holes raise it to 2, without colour.
    RenderState::SetStencilFunction(RenderState::Stencil_Equal, 1, 0xFFFFFFFFu);
    RenderState::SetStencilOperations(RenderState::StencilOp_Keep, RenderState::StencilOp_Keep,
                                      RenderState::StencilOp_Increment);
    RenderState::SetColorMask(false, false, false, false);
    RenderState::SetDepthTest(false);
    if (m_solidRegions && m_solidRegions->GetNumToRender() > 0)
        m_solidRegions->Render(renderer);
    if (m_craterStencil)
        m_craterStencil->Draw();

    // 3. Island blocks only inside the holes.
    RenderState::SetColorMask(true, true, true, true);
    RenderState::SetDepthTest(true);
    RenderState::SetStencilOperations(RenderState::StencilOp_Keep, RenderState::StencilOp_Keep,
                                      RenderState::StencilOp_Keep);
    RenderState::SetStencilFunction(RenderState::Stencil_Equal, 2, 0xFFFFFFFFu);
    if (m_islandForeground)
        m_islandForeground->Draw();

    // 4. The baked stamp foreground everywhere else on the stamps.
    RenderState::SetStencilFunction(RenderState::Stencil_Equal, 1, 0xFFFFFFFFu);
    if (m_bakedLayer)
        m_bakedLayer->RenderScreenSprite();

    // 5. Rims around the holes, each pixel painted at most once.
    RenderState::SetStencilOperations(RenderState::StencilOp_Keep, RenderState::StencilOp_Keep,
                                      RenderState::StencilOp_Increment);
    RenderState::SetStencilFunction(RenderState::Stencil_Equal, 1, 0xFFFFFFFFu);
    RenderState::SetDepthTest(false);
    if (m_craterRim)
        m_craterRim->Draw();
    RenderState::SetDepthTest(true);

    // 6. Built blocks and backgrounds over everything. The backgrounds pass whatever depth
    // the area wrote before them (they are painted over the built blocks' edges as before),
    // and leave their own, behind the characters drawn after the area.
    RenderState::SetStencilTest(false);
    if (m_builtForeground)
        m_builtForeground->Draw();
    if (m_background)
    {
        RenderState::SetDepthFunction(DepthFunction::Always);
        m_background->Draw();
        RenderState::SetDepthFunction(DepthFunction::LessEqual);
    }
}
