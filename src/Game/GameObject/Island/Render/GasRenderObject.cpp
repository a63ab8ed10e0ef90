/*
 * Sets up an off-screen render task and fills its texture with the gas of the current area. The
 * constructor ties the pieces together: the task draws m_textureScene, which queues this object,
 * so the task ends up in Render. Render turns the camera's corners into a cell range, has
 * BatchHoles fill the vertex batch and draws it, then DrawPattern covers the result. The task has
 * to be taken off the renderer before the scene and the other members go, because it still reaches
 * them.
 */
#include "Game/GameObject/Island/Render/GasRenderObject.h"

#include "Core/Assert.h"
#include "Core/Math/MathUtils.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/GameObject/Island/GasGrid.h"
#include "Game/World/ActiveWorld.h"
#include "Game/World/GameView.h"
#include "Game/World/GameWorld.h"
#include "Render/BasicRenderQueue.h"
#include "Render/Camera.h"
#include "Render/Material/EffectParameters/ValueParameters.h"
#include "Render/Material/GraphicsEffect.h"
#include "Render/Material/GraphicsMaterial.h"
#include "Render/Material/MaterialManager.h"
#include "Render/MaterialVertexBatcher.h"
#include "Render/Quad.h"
#include "Render/RenderQueue.h"
#include "Render/RenderState.h"
#include "Render/RenderTarget/TextureRenderTarget.h"
#include "Render/Renderer/Renderer.h"
#include "Render/SceneRenderTask.h"
#include "Render/Texture/Texture.h"
#include "Render/Texture/TextureDescription.h"

namespace
{
const wchar_t* const HoleMaterialFile = L"..\\Data\\Materials\\GasHoleMaterial.lua";
const wchar_t* const GasTextureName = L"GasTexture";
const int32_t VerticesPerHole = 6;
// The batch starts with room for a screen of holes at the default window and zoom.
const int32_t InitialHoleCapacity = 1024;
} // namespace

// The frustum is ignored because the owner picks the visible cells itself, in BatchHoles.
void GasTextureSceneObject::AddToRenderQueue(const Frustum&, RenderQueue* queue)
{
    if (queue && m_owner)
        queue->Add(m_owner, nullptr);
}

// Each early return leaves m_task null, which DetachFromRenderer accepts, so an object made
// without a renderer or context can still count holes and be destroyed.
GasRenderObject::GasRenderObject(const std::wstring& gasMaterialFile)
{
    m_screenQuad = ENGINE_NEW Quad(2.0f, 2.0f, 0.0f, 0.0f, 1.0f, 1.0f);
    // The clone belongs to this object and is deleted in the destructor.
    m_gasMaterial = MaterialManager::CloneMaterial(gasMaterialFile);
    ASSERT(m_gasMaterial != nullptr, L"Could not load gas material: %s", gasMaterialFile);
    ReserveHoles(InitialHoleCapacity);

    m_gasTexture = ENGINE_NEW Texture(
        TextureDescription::ForRenderTarget(GasTextureName, TextureWidth, TextureHeight, TextureFormat::RGBA));

    m_textureScene = ENGINE_NEW GasTextureSceneObject(this);
    Renderer* renderer = Renderer::Find();
    // The texture and scene stay with the object even when no task can be made.
    if (!m_gasTexture || !m_textureScene || !renderer || !renderer->HasContext())
        return;
    TextureRenderTarget* target = ENGINE_NEW TextureRenderTarget(m_gasTexture, nullptr);
    if (!target)
        return;
    BasicRenderQueue* queue = ENGINE_NEW BasicRenderQueue();
    if (queue)
    {
        // A task that was made keeps the queue's reference; only when creation fails is the queue
        // released here. The target's local reference is dropped in both cases.
        m_task = ENGINE_NEW SceneRenderTask(target, SceneRenderTask::Clear_Color, false, queue, GameView::GetCamera(),
                                            m_textureScene);
        if (m_task)
        {
            m_task->SetClearColor(1.0f, 1.0f, 1.0f, 1.0f);
            renderer->AddRenderTask(m_task, TaskPriority);
        }
        else
        {
            queue->RemoveReference();
        }
    }
    target->RemoveReference();
}

GasRenderObject::~GasRenderObject()
{
    // Must come first: the task points to m_textureScene, which in turn points back to this
    // object. It does nothing if the area has already detached.
    DetachFromRenderer();
    if (m_screenQuad)
        m_screenQuad->RemoveReference();
    delete m_gasMaterial;
    delete m_holes;
    if (m_gasTexture)
        m_gasTexture->RemoveReference();
    delete m_textureScene;
}

void GasRenderObject::DetachFromRenderer()
{
    if (!m_task)
        return;
    if (Renderer* renderer = Renderer::Find())
        renderer->RemoveRenderTask(m_task);
    // Drops the reference held since the constructor, even when the renderer is already gone.
    // Clearing the pointer afterwards makes a second call harmless.
    m_task->RemoveReference();
    m_task = nullptr;
}

GraphicsMaterial* GasRenderObject::GetHoleMaterial() const
{
    return m_holes ? m_holes->GetMaterial() : nullptr;
}

// Capacity grows by doubling, so a slowly widening view does not resize the mesh every frame. For
// 3000 holes it goes 1024, 2048, 4096, which is 24576 vertices.
void GasRenderObject::ReserveHoles(int32_t holes)
{
    if (holes <= m_holeCapacity && m_holes)
        return;
    int32_t capacity = m_holeCapacity > 0 ? m_holeCapacity : InitialHoleCapacity;
    // The limit of 1 << 24 keeps capacity * VerticesPerHole, about 100 million, within int32_t.
    while (capacity < holes && capacity < (1 << 24))
        capacity *= 2;
    if (!m_holes)
    {
        m_holes = ENGINE_NEW MaterialVertexBatcher<PosTexColorVertex>(HoleMaterialFile, capacity * VerticesPerHole);
        // m_holeCapacity is left unchanged here, so the next call tries to make the batch again.
        if (!m_holes)
            return;
        ASSERT(m_holes->GetMaterial() != nullptr, L"Could not load gas material: %s", HoleMaterialFile);
    }
    else
    {
        m_holes->ResizeMesh(capacity * VerticesPerHole);
    }
    m_holeCapacity = capacity;
}

// With scale 1 half is 1.875, so a hole centred at x = 10 runs from 8.125 to 11.875.
void GasRenderObject::MakeHoleVertices(const Vector3& centre, float scale, float gasAmount,
                                       PosTexColorVertex out[6])
{
    // The corners in the order of the engine's quads: two triangles, v up.
    const float half = HoleSize * 0.5f * scale;
    // The same index in all four arrays describes one corner: index 2 is the top right, with u = 1
    // and v = 1. Reordering one array means reordering the others.
    const float xs[6] = {-half, -half, half, -half, half, half};
    const float ys[6] = {half, -half, half, -half, -half, half};
    const float us[6] = {0.0f, 0.0f, 1.0f, 0.0f, 1.0f, 1.0f};
    const float vs[6] = {1.0f, 0.0f, 1.0f, 0.0f, 0.0f, 1.0f};
    const uint8_t amount = VertexEncoding::EncodeColor(gasAmount);
    for (int i = 0; i < 6; ++i)
    {
        PosTexColorVertex& vertex = out[i];
        vertex.x = centre.x + xs[i];
        vertex.y = centre.y + ys[i];
        vertex.z = centre.z;
        vertex.w = 1.0f;
        vertex.u = VertexEncoding::EncodeTexCoord(us[i]);
        vertex.v = VertexEncoding::EncodeTexCoord(vs[i]);
        vertex.r = amount;
        vertex.g = amount;
        vertex.b = amount;
        vertex.a = amount;
    }
}

// The count and the batch are zeroed before any return, so an empty grid or view cannot leave last
// frame's holes to be drawn.
int32_t GasRenderObject::BatchHoles(const GasGrid& gas, const Vector3& bottomLeft, const Vector3& topRight)
{
    m_holeCount = 0;
    const StaticArray2D<GasDisplayCell>& display = gas.GetDisplay();
    const int32_t width = display.GetWidth();
    const int32_t height = display.GetHeight();
    if (m_holes)
        m_holes->SetNumToRender(0);
    if (width <= 0 || height <= 0)
        return 0;
    IntVector2 low;
    IntVector2 high;
    gas.GetCellCoords(low, bottomLeft);
    gas.GetCellCoords(high, topRight);
    // One more column on the left: holes are drawn shifted left of their cells.
    const int32_t x0 = Clamp(low.x > INT32_MIN ? low.x - 1 : low.x, 0, width - 1);
    // The ends are exclusive, hence the clamp to width and not width - 1. With width 100, low.x =
    // 20 and high.x = 60, columns 19 to 59 are visited; a view wholly left of the grid gives x1 =
    // 0 and an empty range.
    const int32_t x1 = Clamp(high.x, 0, width);
    const int32_t y0 = Clamp(low.y, 0, height - 1);
    const int32_t y1 = Clamp(high.y, 0, height);
    if (x0 >= x1 || y0 >= y1)
        return 0;

    // Reserves for the worst case, a hole in every cell of the range, since the batch is not
    // resized once adding has begun.
    ReserveHoles((x1 - x0) * (y1 - y0));
    if (!m_holes)
        return 0;
    m_holes->VertexAddBegin();
    const bool mapped = m_holes->IsMapped();
    PosTexColorVertex vertices[VerticesPerHole];
    for (int32_t y = y0; y < y1; ++y)
    {
        for (int32_t x = x0; x < x1; ++x)
        {
            const GasDisplayCell& cell = display.Get(x, y);
            // Written as a negated comparison so that a NaN amount also gets no hole.
            if (!(cell.displayAmount < FullGasAmount))
                continue;
            Vector3 centre = gas.GetCellCentre(IntVector2(x, y));
            centre.x += HoleOffsetX;
            centre.y += HoleOffsetY;
            // Counted before the mapping check, so the result does not depend on having a buffer.
            ++m_holeCount;
            if (!mapped)
                continue;
            MakeHoleVertices(centre, cell.holeScale, cell.displayAmount, vertices);
            for (const PosTexColorVertex& vertex : vertices)
                m_holes->VertexAdd(vertex);
        }
    }
    m_holes->VertexAddEnd();
    return m_holeCount;
}

void GasRenderObject::DrawPattern(const Vector3& bottomLeft, const Vector3& topRight)
{
    if (!m_gasMaterial || !m_screenQuad)
        return;
    Renderer* renderer = Renderer::Find();
    const Vector<GraphicsEffect*>& effects = m_gasMaterial->GetEffects();
    for (GraphicsEffect* effect : effects)
    {
        if (!effect)
        {
            ASSERT(false, L"Effect from material is NULL");
            continue;
        }
        effect->Begin();
        // Written through the returned reference before BeginObject, so the quad is not drawn with
        // the matrix of whatever was rendered earlier.
        if (renderer)
            renderer->GetCurrentWorldMatrix() = GetWorldMatrix();
        // The parameters are optional: an effect that lacks them is still drawn. The two corners
        // are set only as a pair.
        if (FloatParameter* time = effect->GetParameter<FloatParameter>("uTime"))
            time->SetValue(m_time);
        Vec2Parameter* topLeft = effect->GetParameter<Vec2Parameter>("uTopLeft");
        Vec2Parameter* bottomRight = effect->GetParameter<Vec2Parameter>("uBottomRight");
        if (topLeft && bottomRight)
        {
            topLeft->SetValue(Vector2(bottomLeft.x, bottomLeft.y));
            bottomRight->SetValue(Vector2(topRight.x, topRight.y));
        }
        effect->BeginObject();
        m_screenQuad->Render(effect);
        effect->EndObject();
        effect->End();
    }
}

// The effect passed in is unused; the hole batch and the pattern bring their own materials.
void GasRenderObject::Render(GraphicsEffect*)
{
    GameWorld* world = ActiveWorld::Get();
    GasGrid* gas = world ? world->GetCurrentAreaGasGrid() : nullptr;
    if (!gas)
        return;
    Renderer* renderer = Renderer::Find();
    Camera* camera = GameView::GetCamera();
    if (!camera && renderer)
        camera = renderer->GetCurrentCamera();
    if (camera)
    {
        RenderState::SetDepthTest(false);
        const Vector3 bottomLeft = camera->ScreenToWorld(-1.0f, -1.0f);
        const Vector3 topRight = camera->ScreenToWorld(1.0f, 1.0f);

        // Minimum blending keeps the lower value, so overlapping holes do not add up: 0.3 over the
        // white clear gives 0.3, and a later 0.6 leaves it at 0.3.
        RenderState::SetBlendEquation(RenderState::BlendEquation_Min);
        if (BatchHoles(*gas, bottomLeft, topRight) > 0 && m_holes)
            m_holes->Render(renderer);
        // Has to be restored before the pattern is drawn, and it is also the state left for later
        // drawing.
        RenderState::SetBlendEquation(RenderState::BlendEquation_Add);
        DrawPattern(bottomLeft, topRight);
        RenderState::SetDepthTest(true);
    }
    // Comes after BatchHoles has read the display cells, and also runs when no camera was found.
    gas->ResetKinds();
}
