// The world area's drawing pieces on a GL context: the sky tint made from the
// descriptor's material tints the whole view by its colour's alpha, and an area with gas
// gets the gas texture's render object, its full-screen quad and a display material that
// shows that texture, also after a load read the area's stamps (which lets the drawing
// pieces go) and rebuilt the area.

#include "AreaGLTestSupport.h"

#include "Game/GameObject/Island/GasGrid.h"
#include "Game/GameObject/Island/Render/GasRenderObject.h"
#include "Core/Archive/MemoryInputArchive.h"
#include "Game/GameObject/SerialProperty.h"
#include "Render/Material/EffectParameters/TextureParameter.h"
#include "Render/Material/GraphicsEffect.h"
#include "Render/Material/GraphicsMaterial.h"
#include "Render/Quad.h"
#include "Render/RenderQueue.h"
#include "Render/RenderTestHooks.h"

#include <cstdlib>

namespace
{
bool Near(const std::vector<int>& pixel, int r, int g, int b)
{
    return std::abs(pixel[0] - r) <= 3 && std::abs(pixel[1] - g) <= 3 && std::abs(pixel[2] - b) <= 3;
}

class WorldAreaGLTest : public AreaWorldGLTest
{
protected:
    // The area's render object gives every block type a batch, so the block catalogue of
    // a game world must be there.
    void SetUp() override
    {
        const std::string repoRoot = TestSupport::RepoRoot();
        RenderManagersTest::SetUp();
        if (HasFatalFailure())
            return;
        const std::string copy = "cp -r '" + repoRoot + "/Data/Objects' '" + repoRoot + "/Data/Areas' '" + repoRoot +
                                 "/Data/Physics' '" + Root() + "/Data/'";
        ASSERT_EQ(0, std::system(copy.c_str()));
        StartAreaWorld();
        if (HasFatalFailure())
            return;
        // The world's own start-up reads files this test has no use for.
        ClearErrorLog();
    }
    void TearDown() override
    {
        EndAreaWorld();
        for (const std::string& message : ErrorLogMessages())
            ADD_FAILURE() << message;
        RenderManagersTest::TearDown();
    }
};

TEST_F(WorldAreaGLTest, TheSkyTintCoversTheViewAndGasGetsItsDrawingPieces)
{
    AreaDescriptor descriptor;
    descriptor.m_cellsPerTile = 1;
    descriptor.m_worldMaxTilesX = 8;
    descriptor.m_worldMaxTilesY = 8;
    descriptor.m_gasType = GasType_Mist;
    descriptor.m_gasDisplayMaterial = AreaDescriptor::DefaultGasDisplayMaterial;
    descriptor.m_gasRenderMaterial = AreaDescriptor::DefaultGasRenderMaterial;
    descriptor.m_skyTintMaterial = AreaDescriptor::DefaultSkyTintMaterial;
    area = ENGINE_NEW WorldArea(L"Area");
    ASSERT_NE(nullptr, area);
    area->InitFromDescriptor(descriptor);

    // The gas texture is what the display material shows.
    ASSERT_NE(nullptr, area->GetGas().GetGrid());
    ASSERT_NE(nullptr, area->GetGasRenderObject());
    ASSERT_NE(nullptr, area->GetGasQuad());
    ASSERT_NE(nullptr, area->GetGasDisplayMaterial());
    ASSERT_FALSE(area->GetGasDisplayMaterial()->GetEffects().empty());
    TextureParameter* colourMap =
        area->GetGasDisplayMaterial()->GetEffects()[0]->GetParameter<TextureParameter>("uColorMap");
    ASSERT_NE(nullptr, colourMap);
    EXPECT_EQ(area->GetGasRenderObject()->GetTexture(), colourMap->GetTexture());

    // The sky tint exists from the rebuild on and is off until it is set.
    area->RebuildDerivedState();
    ASSERT_NE(nullptr, area->GetSkyTintQuad());
    ASSERT_NE(nullptr, area->GetSkyTintMaterial());
    EXPECT_FALSE(area->IsSkyTintEnabled());
    area->SetSkyTint(Vector4(1.0f, 0.0f, 0.0f, 0.5f), true);
    EXPECT_TRUE(area->IsSkyTintEnabled());

    RenderGL::Test::BindFramebuffer(0);
    RenderGL::Test::SetViewport(0, 0, WindowSize, WindowSize);
    RenderGL::Test::Clear(0.0f, 0.0f, 1.0f, 1.0f, true);
    RenderQueue::RenderWithEffects(area->GetSkyTintQuad(), *area->GetSkyTintMaterial(), true);
    RenderGL::Test::ReadFromBackBuffer();
    for (int at : {1, WindowSize / 2, WindowSize - 2})
        EXPECT_TRUE(Near(ReadPixel(at, at), 128, 0, 128)) << "half red over blue at " << at;

    // Switched off, the colour stays for the next time.
    area->SetSkyTint(Vector4(0.0f, 1.0f, 0.0f, 1.0f), false);
    EXPECT_FALSE(area->IsSkyTintEnabled());
}

TEST_F(WorldAreaGLTest, AnAreaWithGasDrawsItsGasAgainAfterItsStampsAreRead)
{
    AreaDescriptor descriptor;
    descriptor.m_cellsPerTile = 1;
    descriptor.m_worldMaxTilesX = 8;
    descriptor.m_worldMaxTilesY = 8;
    descriptor.m_gasType = GasType_Mist;
    descriptor.m_gasDisplayMaterial = AreaDescriptor::DefaultGasDisplayMaterial;
    descriptor.m_gasRenderMaterial = AreaDescriptor::DefaultGasRenderMaterial;
    area = ENGINE_NEW WorldArea(L"Area");
    ASSERT_NE(nullptr, area);
    area->InitFromDescriptor(descriptor);
    ASSERT_NE(nullptr, area->GetGasRenderObject());

    // A save's stamp list (none here), read as a load reads it, then the rebuild that ends
    // every load.
    const int32_t noStamps = 0;
    MemoryInputArchive archive(&noStamps, sizeof(noStamps));
    area->UnserializeProperty(archive, SerialProperty::IslandStamps);
    area->RebuildDerivedState();

    ASSERT_NE(nullptr, area->GetAreaRenderObject());
    ASSERT_NE(nullptr, area->GetGasRenderObject()) << "the gas is drawn again";
    ASSERT_NE(nullptr, area->GetGasDisplayMaterial());
    TextureParameter* colourMap =
        area->GetGasDisplayMaterial()->GetEffects()[0]->GetParameter<TextureParameter>("uColorMap");
    ASSERT_NE(nullptr, colourMap);
    EXPECT_EQ(area->GetGasRenderObject()->GetTexture(), colourMap->GetTexture()) << "the new gas texture is shown";
}
} // namespace
