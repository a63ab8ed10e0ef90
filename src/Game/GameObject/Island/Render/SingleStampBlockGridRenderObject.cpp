/*
 * Draws a ship as one painted stamp and uses the stencil buffer to cut holes in it, through which
 * the ship's own blocks show. CreateScenes builds five batched quad scenes over the owner's grid;
 * LoadStamp then creates the stamp, can paint its blocks into the grid, and passes its height map
 * and size to the scenes' materials. Each frame Update moves the parts to the owner,
 * UpdateVisibleBatches selects what the camera sees, and Render runs the stencil passes. The
 * scenes must exist before LoadStamp, because its material changes live in their batches.
 */
#include "Game/GameObject/Island/Render/SingleStampBlockGridRenderObject.h"

#include "Game/World/SavedFilePath.h"

#include "Core/Archive/InputArchive.h"
#include "Core/Archive/OutputArchive.h"
#include "Core/Assert.h"
#include "Core/IO/TextFile.h"
#include "Core/Memory/MemoryManager.h"
#include "Core/WideFormat.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/GameObject/Island/BlockInstance.h"
#include "Game/GameObject/Island/BlockType.h"
#include "Game/GameObject/Island/IslandStamp.h"
#include "Game/GameObject/Island/Render/BlockGridSceneObject.h"
#include "Game/GameObject/Island/SharedBlockInfo.h"
#include "Game/World/GameWorld.h"
#include "Lua/ScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"
#include "Render/Material/EffectParameters/TextureParameter.h"
#include "Render/Material/EffectParameters/ValueParameters.h"
#include "Render/Material/GraphicsEffect.h"
#include "Render/Material/GraphicsMaterial.h"
#include "Render/MaterialVertexBatcher.h"
#include "Render/Quad.h"
#include "Render/RenderState.h"
#include "Render/Renderer/Renderer.h"
#include "Render/SceneRenderTask.h"
#include "Render/Sprite.h"

#include <cstdio>

const wchar_t* const SingleStampBlockGridRenderObject::DefaultCraterMaterialFile =
    L"../Data/Materials/MeatHoleMaterial.lua";

namespace
{
// The hole marks read the height map over the stamp, as the sliver shaders do: the
// area's stencil material reads it over the screen, which a moving ship cannot use.
const wchar_t* const CraterStencilMaterialFile = L"../Data/Materials/MeatHoleStencilMaterial.lua";
// A textured quad, as sprites are drawn; it passes everywhere.
const wchar_t* const ClearMaterialFile = L"../Data/Materials/Ships/StampClear.lua";
// LoadStamp puts this shader pair into the island scene's batches in place of the ones their
// materials came with.
const char* const SliverVertexShader = "../Data/Materials/Shaders/MovingIslandSliver.vert";
const char* const SliverFragmentShader = "../Data/Materials/Shaders/MovingIslandSliverSolid.frag";
// Searched for on the stamp's own material to find the height map texture; the flip switch below
// is set on the scenes' materials instead.
const char* const StampHeightMapName = "uHeightMap";
const char* const FlipHeightMapName = "uFlipHeightMapHorizontally";

const Vector2 IslandQuadSize(4.1f, 2.1f);
const Vector2 IslandQuadOffset(-2.5f, 0.5f);
const Vector2 BuiltQuadSize(4.61f, 2.7f);
const Vector2 BuiltQuadOffset(-2.65f, 0.55f);
const Vector2 BackgroundQuadSize(1.5f, 1.46f);
const Vector2 BackgroundQuadOffset(-4.0f, 1.0f);
const Vector2 CraterQuadSize(8.0f, 8.0f);
const float CraterRimDepth = 0.8f;
// The clearing sprite reaches this far past the stamp on every side.
const float ClearMargin = 8.0f;
// Depth written into the clearing sprite's transform by both LoadStamp and Update. Depth testing
// is off while that sprite is drawn, so this value does not decide which pixels are cleared.
const float ClearDepth = 0.35f;

// An absent or empty name gives the default, so a table may leave the key out; StringToBlockType
// sees non-empty names only.
uint8_t ReadBlockType(ScriptTableAccessor& table, const char* key, uint8_t defaultType)
{
    const std::string name = table.GetString(key, std::string(), false);
    return name.empty() ? defaultType : StringToBlockType(name.c_str());
}

// Visits one material per batch, not each effect in it. Null scenes, entries, batchers and
// materials are skipped, so callers need no checks of their own. The visitor must cast context
// back to the type that its caller passed in.
template <typename VertexType>
void ForEachEffect(BlockGridSceneObject<VertexType>* scene, void (*visit)(GraphicsMaterial&, void*), void* context)
{
    if (!scene)
        return;
    for (auto& entry : scene->GetBatches())
    {
        GraphicsMaterial* material = entry.second && entry.second->batcher ? entry.second->batcher->GetMaterial() : nullptr;
        if (material)
            visit(*material, context);
    }
}

// The context is a bool that is read during the call, so the address of a local will do.
void SetFlip(GraphicsMaterial& material, void* context)
{
    material.SetParameter<BoolParameter>(FlipHeightMapName, *static_cast<const bool*>(context), true);
}

// Replaces the parameter only in a material where some effect already has one of that name, in its
// shared or its per-object list. SetupStampMaterials can therefore offer the stamp size to every
// scene without knowing which shaders use it.
void ReplaceScreenSize(GraphicsMaterial& material, void* context)
{
    const EffectParameter* parameter = static_cast<const EffectParameter*>(context);
    bool has = false;
    for (GraphicsEffect* effect : material.GetEffects())
    {
        if (!effect)
            continue;
        for (const EffectParameter* own : effect->GetEffectParameters())
            has = has || (own && own->GetName() == parameter->GetName());
        for (const EffectParameter* own : effect->GetPerObjectParameters())
            has = has || (own && own->GetName() == parameter->GetName());
    }
    if (has)
        material.ReplaceParameter(*parameter);
}

// A per-object two-component parameter built from its table form.
Vec2Parameter* MakeVec2Parameter(const char* name, const Vector2& value)
{
    // Vec2Parameter is built from a script table, so the text is run in a temporary script space
    // and read back. A size of 20 by 12 for uScreenSize gives the value { 20.000000, 12.000000 }.
    // The buffer suits short names: snprintf would cut a longer text before its closing brace, and
    // the script would not parse.
    char text[160];
    std::snprintf(text, sizeof(text), "parameter = { name = \"%s\", const = false, value = { %.6f, %.6f } }", name,
                  static_cast<double>(value.x), static_cast<double>(value.y));
    ScriptSpace space;
    space.RunString(text);
    ScriptTableAccessor globals;
    globals.InitFromGlobals(space);
    ScriptTableAccessor table;
    // Null means the script gave no table; otherwise the caller owns the new parameter and has to
    // delete it.
    if (!globals.IsInitialized() || !globals.GetTable("parameter", table))
        return nullptr;
    return ENGINE_NEW Vec2Parameter(table);
}
} // namespace

// The delegated constructor has already set the default block types and crater material, so the
// optional reads can pass the current member as their fallback. CreateScenes comes last because
// the rim batch is built from m_craterMaterialFile.
SingleStampBlockGridRenderObject::SingleStampBlockGridRenderObject(ScriptTableAccessor& table, BlockGridObject* owner)
    : SingleStampBlockGridRenderObject(owner)
{
    m_path = table.GetWString("path", std::wstring(), true);
    m_flipHorizontally = table.GetBool("flipHorizontally", false, true);
    m_redBlockType = ReadBlockType(table, "redBlockType", m_redBlockType);
    m_greenBlockType = ReadBlockType(table, "greenBlockType", m_greenBlockType);
    m_craterMaterialFile = table.GetWString("craterMaterialFile", m_craterMaterialFile, false);
    CreateScenes();
}

SingleStampBlockGridRenderObject::SingleStampBlockGridRenderObject(BlockGridObject* owner)
    : m_owner(owner), m_craterMaterialFile(DefaultCraterMaterialFile), m_redBlockType(IslandMeatType),
      m_greenBlockType(IslandBlubberType)
{
    // Drawn with the area, before the objects that stand on the ship.
    SetRenderOrderType(RenderOrderFirst);
}

// The scenes, the clearing sprite and the stamp are all owned here. The stamp has to be
// uninitialized before it is deleted, as LoadStamp also does when it replaces one.
SingleStampBlockGridRenderObject::~SingleStampBlockGridRenderObject()
{
    ASSERT(GetReferenceCount() == 0, L"Deleting reference counted object with non-zero reference count");
    DeleteScenes();
    delete m_clearSprite;
    m_clearSprite = nullptr;
    if (m_stamp)
    {
        m_stamp->Uninitialize();
        delete m_stamp;
        m_stamp = nullptr;
    }
}

// Nulls the pointers as well, so CreateScenes can call this whether or not scenes exist already.
void SingleStampBlockGridRenderObject::DeleteScenes()
{
    delete m_islandScene;
    delete m_builtScene;
    delete m_backgroundScene;
    delete m_craterStencilScene;
    delete m_craterRimScene;
    m_islandScene = nullptr;
    m_builtScene = nullptr;
    m_backgroundScene = nullptr;
    m_craterStencilScene = nullptr;
    m_craterRimScene = nullptr;
}

// May run again on the same object, as Unserialize does. New scenes start with fresh materials, so
// the shaders, height map, flip and stamp size set by an earlier LoadStamp are gone until
// LoadStamp runs once more.
void SingleStampBlockGridRenderObject::CreateScenes()
{
    DeleteScenes();
    using ColourScene = BlockGridSceneObject<PosTexColorVertex>;
    using PlainScene = BlockGridSceneObject<PosTexVertex>;
    m_islandScene = ENGINE_NEW ColourScene(IslandQuadOffset, m_owner, IslandQuadSize, ForegroundBatch, nullptr, 0.0f);
    m_builtScene = ENGINE_NEW ColourScene(BuiltQuadOffset, m_owner, BuiltQuadSize, ForegroundBatch, nullptr, 0.0f);
    m_backgroundScene =
        ENGINE_NEW ColourScene(BackgroundQuadOffset, m_owner, BackgroundQuadSize, BackgroundBatch, nullptr,
                               BackgroundBlockDepth);
    m_craterStencilScene = ENGINE_NEW PlainScene(CraterQuadSize, m_owner, CraterStencilBatch, 0.0f);
    m_craterRimScene = ENGINE_NEW PlainScene(CraterQuadSize, m_owner, CraterRimBatch, CraterRimDepth);

    // The type ranges decide which blocks each colour scene has batches for. These batches start
    // with room for two quads, and ReserveBlockQuads raises that.
    if (m_builtScene)
        m_builtScene->AddTypeBatches(19, 62, InitialQuadCapacity);
    if (m_islandScene)
        m_islandScene->AddTypeBatches(65, 89, InitialQuadCapacity);
    if (m_backgroundScene)
        m_backgroundScene->AddTypeBatches(1, 28, InitialQuadCapacity);
    // Each crater scene has a single batch, registered under type 1, with room for 5000 quads from
    // the start; ReserveBlockQuads therefore leaves both out.
    if (m_craterStencilScene)
        m_craterStencilScene->AddBlockTypeBatch(1, 0.0f, CraterQuadCapacity, CraterStencilMaterialFile);
    if (m_craterRimScene)
        m_craterRimScene->AddBlockTypeBatch(1, 0.0f, CraterQuadCapacity, m_craterMaterialFile);
}

// The order matters: flip and position are set before SnapToGrid and StampIntoGrid, so the blocks
// are taken from the picture as it is placed, and the materials are set once the stamp exists. A
// second call replaces the old stamp and clearing sprite.
void SingleStampBlockGridRenderObject::LoadStamp(GameWorld* world, const Vector3& position, bool stampBlocks)
{
    // Done before the world is tested, so the island batches get these shaders even when no stamp
    // is loaded.
    if (m_islandScene)
    {
        for (auto& entry : m_islandScene->GetBatches())
        {
            GraphicsMaterial* material =
                entry.second && entry.second->batcher ? entry.second->batcher->GetMaterial() : nullptr;
            if (material)
                material->ReplaceShader(SliverVertexShader, SliverFragmentShader);
        }
    }

    if (m_stamp)
    {
        m_stamp->Uninitialize();
        delete m_stamp;
        m_stamp = nullptr;
    }
    delete m_clearSprite;
    m_clearSprite = nullptr;
    // With no world, or no stamp for the path, m_stamp and m_clearSprite both stay null and Render
    // falls back to the block scenes.
    if (!world)
        return;
    const Vector3 origin(0.0f, 0.0f, 0.0f);
    m_stamp = world->CreateObjectOfType<IslandStamp>(m_path, &origin, 0.0f);
    if (!m_stamp)
        return;

    // The x scale is negated only when the stamp's state differs from the wanted one. An unflipped
    // stamp of scale 1 that should be flipped gets scale.x = -1; negating a stamp that is already
    // flipped would turn it back.
    if (m_flipHorizontally != m_stamp->IsFlipped())
    {
        Vector3 scale = m_stamp->GetScale();
        scale.x = -scale.x;
        m_stamp->SetScale(scale);
        m_stamp->SetFlipped(m_flipHorizontally);
    }
    m_stamp->SetPosition(position);
    if (m_owner)
        IslandStamp::SnapToGrid(*m_owner, *m_stamp);

    if (stampBlocks && m_owner)
    {
        // The variations of the two block types, offered to StampIntoGrid for the red and green
        // pixels of the collision picture.
        Vector<SharedBlockInfo*> red;
        Vector<SharedBlockInfo*> green;
        world->GetSharedBlockInfoVariations(m_redBlockType, false, red);
        world->GetSharedBlockInfoVariations(m_greenBlockType, false, green);
        const std::wstring& name = m_owner->GetNameString();
        // Every cell is stamped, also those in view: a ship is made whole wherever it is
        // built, never with the on-screen part of it left empty.
        m_stamp->StampIntoGrid(*m_owner, red, green, name.empty() ? nullptr : name.c_str(), false, false);
        // Stamping changes many cells at once, so the state derived from them is rebuilt once,
        // after the last one.
        m_owner->RebuildDerivedState();
    }

    SetupStampMaterials();

    // A stamp without a foreground quad gets no clearing sprite, and Render then skips its first
    // pass.
    const Quad* quad = m_stamp->GetSprite() ? m_stamp->GetSprite()->GetQuad() : nullptr;
    if (quad)
    {
        m_clearSprite = ENGINE_NEW Sprite(ClearMaterialFile, Vector3(0.0f, 0.0f, 0.0f),
                                          quad->GetWidth() + ClearMargin, quad->GetHeight() + ClearMargin, 1.0f, 1.0f);
        if (m_clearSprite)
        {
            Matrix44 placed;
            // Elements 12 to 14 hold the translation; Update rewrites the same three from the
            // owner's position.
            placed.m[12] = position.x;
            placed.m[13] = position.y;
            placed.m[14] = ClearDepth;
            m_clearSprite->SetTransform(placed);
        }
    }
}

// Carries the height map, the flip and the picture size from the stamp's foreground sprite to the
// scenes. It reaches materials through the batches, so a batch added later would miss these
// settings.
void SingleStampBlockGridRenderObject::SetupStampMaterials()
{
    if (!m_stamp || !m_stamp->GetSprite())
        return;
    // Without the renderer's materials (a world without drawing) there is nothing to set.
    GraphicsMaterial* stampMaterial = m_stamp->GetSprite()->GetMaterial();
    if (!stampMaterial)
        return;
    TextureParameter* heightParameter = nullptr;
    // The first effect that has the parameter supplies it; later effects are not asked.
    for (GraphicsEffect* effect : stampMaterial->GetEffects())
    {
        if (effect && !heightParameter)
            heightParameter = effect->GetParameter<TextureParameter>(StampHeightMapName);
    }
    if (!heightParameter)
    {
        // Leaving here skips the stamp size below as well, so the scenes keep the uScreenSize they
        // had.
        LogError(L"Could not find param:  %S", StampHeightMapName);
        return;
    }
    if (Texture* heightMap = heightParameter->GetTexture())
    {
        // Only the island and crater scenes take the height map. Built blocks and backgrounds are
        // drawn after the stencil test is switched off and do not follow the art's outline.
        if (m_islandScene)
            m_islandScene->SetIslandHeightMap(heightMap);
        if (m_craterStencilScene)
            m_craterStencilScene->SetIslandHeightMap(heightMap);
        if (m_craterRimScene)
            m_craterRimScene->SetIslandHeightMap(heightMap);
        bool flip = m_flipHorizontally;
        ForEachEffect(m_islandScene, &SetFlip, &flip);
        ForEachEffect(m_craterStencilScene, &SetFlip, &flip);
        ForEachEffect(m_craterRimScene, &SetFlip, &flip);
    }

    // These shaders read the height map over the stamp, not over the screen.
    const Quad* quad = m_stamp->GetSprite()->GetQuad();
    // A sprite without a quad is given a size of one by one, which keeps the value non-zero.
    const Vector2 size = quad ? Vector2(quad->GetWidth(), quad->GetHeight()) : Vector2(1.0f, 1.0f);
    // One parameter serves the five scenes in turn and is deleted after the last. If it cannot be
    // made, their materials keep their old size.
    Vec2Parameter* stampSize = MakeVec2Parameter("uScreenSize", size);
    if (!stampSize)
        return;
    ForEachEffect(m_islandScene, &ReplaceScreenSize, stampSize);
    ForEachEffect(m_builtScene, &ReplaceScreenSize, stampSize);
    ForEachEffect(m_backgroundScene, &ReplaceScreenSize, stampSize);
    ForEachEffect(m_craterStencilScene, &ReplaceScreenSize, stampSize);
    ForEachEffect(m_craterRimScene, &ReplaceScreenSize, stampSize);
    delete stampSize;
}

// Every part takes the single position read at the top. If one were left out, the holes would
// slide against the art as the ship moves.
void SingleStampBlockGridRenderObject::Update()
{
    if (!m_owner)
        return;
    const Vector3 position = m_owner->GetPosition();
    if (m_clearSprite)
    {
        Matrix44 placed;
        placed.m[12] = position.x;
        placed.m[13] = position.y;
        placed.m[14] = ClearDepth;
        m_clearSprite->SetTransform(placed);
    }
    if (m_stamp)
        m_stamp->SetPosition(position);
    if (m_islandScene)
        m_islandScene->SetOffset(position);
    if (m_builtScene)
        m_builtScene->SetOffset(position);
    if (m_backgroundScene)
        m_backgroundScene->SetOffset(position);
    if (m_craterStencilScene)
        m_craterStencilScene->SetOffset(position);
    if (m_craterRimScene)
        m_craterRimScene->SetOffset(position);
}

void SingleStampBlockGridRenderObject::UpdateVisibleBatches(const Camera* camera)
{
    if (m_islandScene)
        m_islandScene->UpdateVisibleBatches(camera);
    if (m_builtScene)
        m_builtScene->UpdateVisibleBatches(camera);
    if (m_backgroundScene)
        m_backgroundScene->UpdateVisibleBatches(camera);
    if (m_craterStencilScene)
        m_craterStencilScene->UpdateVisibleBatches(camera);
    if (m_craterRimScene)
        m_craterRimScene->UpdateVisibleBatches(camera);
}

// The scenes' own method takes the type first and the count second, the reverse of this one. Both
// are integers, so a swapped call could compile without an error.
void SingleStampBlockGridRenderObject::ReserveBlockQuads(int32_t quadCount, uint8_t blockType)
{
    if (m_islandScene)
        m_islandScene->ReserveBlockQuads(blockType, quadCount);
    if (m_builtScene)
        m_builtScene->ReserveBlockQuads(blockType, quadCount);
    if (m_backgroundScene)
        m_backgroundScene->ReserveBlockQuads(blockType, quadCount);
}

// Writes the two keys that the table constructor requires. The block types and the crater material
// are not written, so an object built from this text alone has the defaults for them.
void SingleStampBlockGridRenderObject::WriteLua(TextFile& writer) const
{
    if (!writer.IsOpen())
        return;
    writer.WriteLine(L"SingleStampBlockGridRenderObject =");
    writer.WriteLine(L"{");
    writer.WriteFormattedLine(L"    path = \"%s\",", m_path);
    writer.WriteFormattedLine(L"    flipHorizontally = %s,", m_flipHorizontally ? L"true" : L"false");
    writer.WriteLine(L"}");
    writer.WriteLine(L"");
}

// Unserialize reads the path and then the one-byte flag in this same order, so the two methods
// have to change together.
void SingleStampBlockGridRenderObject::Serialize(OutputArchive& archive) const
{
    archive.WriteWString(m_path);
    archive.WriteInt8(m_flipHorizontally ? 1 : 0);
}

// Reads into locals and assigns the members after both checks, so a cut or refused record leaves
// the object as it was. Block types and crater material are not in the record and keep their
// present values. LoadStamp has to follow before there is a stamp for the new path.
bool SingleStampBlockGridRenderObject::Unserialize(InputArchive& archive, std::wstring* refusedPath)
{
    std::wstring path;
    archive.ReadWString(path);
    const bool flip = archive.ReadInt8() != 0;
    // Tested before the path is judged, so a half-read string never reaches Accepts.
    if (archive.GetStatus() != ArchiveOk)
        return false;
    // A stamp the data no longer has is read as no stamp: nothing of it can run.
    std::wstring reason;
    // Tells a path whose file is gone from one that is refused: the first is kept in m_path and
    // loading goes on, the second ends the read.
    bool missing = false;
    if (!SavedFilePath::Accepts(path, SavedFileKind::IslandStamp, reason, &missing) && !missing)
    {
        LogError(L"Refused the island stamp '%s' of a saved ship: %s.", path, reason);
        if (refusedPath)
            *refusedPath = path;
        return false;
    }
    m_path = path;
    m_flipHorizontally = flip;
    CreateScenes();
    return true;
}

// Both ways through Render end here. It leaves the depth function at LessEqual, not at whatever
// was set before, so later drawing must not count on another setting surviving.
void SingleStampBlockGridRenderObject::DrawBlockScenes()
{
    if (m_builtScene)
        m_builtScene->Draw();
    // The backgrounds are painted over the built blocks' edges whatever depth lies there, and
    // leave their own, behind the crew drawn after the grid.
    if (m_backgroundScene)
    {
        RenderState::SetDepthFunction(DepthFunction::Always);
        m_backgroundScene->Draw();
        RenderState::SetDepthFunction(DepthFunction::LessEqual);
    }
}

// The stencil value says what a pixel is: 0 is outside the picture, 1 is art, 2 is a hole. A hole
// pixel goes 0, 1, 2, lets the island blocks through in pass 4 and drops to 0 in pass 5, so no rim
// covers it. A plain art pixel stays at 1, shows the art and can still take a rim. Each pass
// relies on the values left by the one before, so they cannot be reordered.
void SingleStampBlockGridRenderObject::Render(GraphicsEffect*)
{
    Sprite* foreground = m_stamp ? m_stamp->GetSprite() : nullptr;
    Sprite* background = m_stamp ? m_stamp->GetBackgroundSprite() : nullptr;
    // Without a stamp there is nothing to cut holes in: only the blocks, with the stencil
    // left as it was found (off).
    if (!foreground && !background)
    {
        DrawBlockScenes();
        return;
    }

    Renderer* renderer = Renderer::Find();
    RenderState::SetStencilTest(true);
    // 1. The stencil is 0 over the stamp and its margin.
    if (m_clearSprite)
    {
        // This pass changes the stencil without touching colour. With depth testing off and Zero
        // for every outcome, nothing drawn earlier can keep a pixel from being cleared.
        RenderState::SetColorMask(false, false, false, false);
        RenderState::SetDepthTest(false);
        RenderState::SetStencilFunction(RenderState::Stencil_Always, 0, 0xFFFFFFFFu);
        RenderState::SetStencilOperations(RenderState::StencilOp_Zero, RenderState::StencilOp_Zero,
                                          RenderState::StencilOp_Zero);
        m_clearSprite->Render(renderer, nullptr);
        RenderState::SetColorMask(true, true, true, true);
        RenderState::SetDepthTest(true);
    }

    // 2. 1 under the background picture.
    RenderState::SetStencilFunction(RenderState::Stencil_Always, 1, 0xFFFFFFFFu);
    // The three operations are for a failed stencil test, a failed depth test and a pass.
    // Replacing on a depth failure too marks the whole picture, even where something nearer covers
    // it.
    RenderState::SetStencilOperations(RenderState::StencilOp_Keep, RenderState::StencilOp_Replace,
                                      RenderState::StencilOp_Replace);
    if (background)
        background->Render(renderer, nullptr);

    // 3. The holes raise it to 2, without colour.
    RenderState::SetStencilFunction(RenderState::Stencil_Equal, 1, 0xFFFFFFFFu);
    // Overlapping holes cannot count past 2: the first raises 1 to 2, and the second fails the
    // Equal 1 test and keeps it. A hole that reaches past the picture finds 0 there and marks
    // nothing.
    RenderState::SetStencilOperations(RenderState::StencilOp_Keep, RenderState::StencilOp_Keep,
                                      RenderState::StencilOp_Increment);
    RenderState::SetColorMask(false, false, false, false);
    RenderState::SetDepthTest(false);
    if (m_craterStencilScene)
        m_craterStencilScene->Draw();

    // 4. The ship's island blocks inside the holes.
    RenderState::SetColorMask(true, true, true, true);
    RenderState::SetDepthTest(true);
    // Overlapping island quads must leave the 2 in place, because the next pass uses it to keep
    // the art out of the holes.
    RenderState::SetStencilOperations(RenderState::StencilOp_Keep, RenderState::StencilOp_Keep,
                                      RenderState::StencilOp_Keep);
    RenderState::SetStencilFunction(RenderState::Stencil_Equal, 2, 0xFFFFFFFFu);
    if (m_islandScene)
        m_islandScene->Draw();

    // 5. The art outside the holes; inside them the stencil becomes 0.
    RenderState::SetStencilFunction(RenderState::Stencil_NotEqual, 2, 0xFFFFFFFFu);
    // A pixel holding 2 fails the test and is zeroed unpainted. One that loses the depth test is
    // zeroed as well, so no rim is painted where the art is hidden.
    RenderState::SetStencilOperations(RenderState::StencilOp_Zero, RenderState::StencilOp_Zero,
                                      RenderState::StencilOp_Keep);
    if (foreground)
        foreground->Render(renderer, nullptr);

    // 6. Rims around the holes, each pixel painted at most once.
    RenderState::SetStencilOperations(RenderState::StencilOp_Keep, RenderState::StencilOp_Keep,
                                      RenderState::StencilOp_Increment);
    // Painting a rim turns 1 into 2, which makes the next overlapping rim quad fail this test.
    RenderState::SetStencilFunction(RenderState::Stencil_Equal, 1, 0xFFFFFFFFu);
    RenderState::SetDepthTest(false);
    if (m_craterRimScene)
        m_craterRimScene->Draw();
    // Colour writes and depth testing are on again at this point and the stencil test goes off
    // next. The stencil function and operations keep their last values, so later stencil users
    // have to set their own.
    RenderState::SetDepthTest(true);

    // 7. Built blocks and backgrounds over everything.
    RenderState::SetStencilTest(false);
    DrawBlockScenes();
}
