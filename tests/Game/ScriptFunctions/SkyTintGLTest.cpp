// The Lua "SetSkyTint" in the running game: the colour reaches every effect of the current
// area's sky-tint material and the tint is switched as asked; without an area, or before
// the area has its material, nothing changes.

#include "FrameCapture.h"
#include "RunningGameFixture.h"

#include "Game/GameObject/Island/WorldArea.h"
#include "Game/Generation/Descriptors/AreaDescriptor.h"
#include "Game/ScriptFunctions/GameScriptFunctions.h"
#include "Lua/GlobalScriptSpace.h"
#include "Render/Material/EffectParameters/ValueParameters.h"
#include "Render/Material/GraphicsEffect.h"
#include "Render/Material/GraphicsMaterial.h"

#include <string>

namespace
{
class SkyTintGLTest : public RunningGameTest
{
protected:
    const wchar_t* WindowTitle() const override { return L"SkyTintGLTest"; }

    void SetUp() override
    {
        RunningGameTest::SetUp();
        if (HasFatalFailure())
            return;
        // The program's global space holds the game functions from the game manager's
        // start; this fixture starts the manager without one.
        GlobalScriptSpace::Create();
        RegisterGameScriptFunctions(*GlobalScriptSpace::GetInstance());
        world = state->GetWorld();
    }
    void TearDown() override
    {
        if (world)
            world->SetCurrentArea(nullptr);
        if (area)
        {
            area->Uninitialize();
            delete area;
        }
        if (GlobalScriptSpace::Find())
            GlobalScriptSpace::Destroy();
        RunningGameTest::TearDown();
    }

    WorldArea* MakeCurrentArea()
    {
        const Vector3 origin;
        area = world->CreateObjectOfType<WorldArea>(WorldArea::ObjectFile, &origin, 0.0f);
        if (!area)
            return nullptr;
        AreaDescriptor descriptor;
        descriptor.m_cellsPerTile = 1;
        descriptor.m_worldMaxTilesX = 8;
        descriptor.m_worldMaxTilesY = 8;
        descriptor.m_skyTintMaterial = L"../Data/Materials/SkyTintMaterial.lua";
        area->InitFromDescriptor(descriptor);
        world->SetCurrentArea(area);
        return area;
    }

    void Run(const char* text) { EXPECT_EQ(0, GlobalScriptSpace::GetInstance()->RunString(text)) << text; }

    GameWorld* world = nullptr;
    WorldArea* area = nullptr;
};
} // namespace

TEST_F(SkyTintGLTest, TheColourReachesTheMaterialAndTheTintIsSwitchedAsAsked)
{
    // No area: nothing happens.
    Run("SetSkyTint({ 1, 0, 0, 1 }, true)");

    ASSERT_NE(nullptr, MakeCurrentArea());
    // Before the derived state is built the area has no tint material: nothing changes.
    Run("SetSkyTint({ 1, 0, 0, 1 }, true)");
    EXPECT_FALSE(area->IsSkyTintEnabled());

    area->RebuildDerivedState();
    GraphicsMaterial* material = area->GetSkyTintMaterial();
    ASSERT_NE(nullptr, material) << ReadErrorLog();
    Run("SetSkyTint({ 0.25, 0.5, 0.75, 0.6 }, true)");
    EXPECT_TRUE(area->IsSkyTintEnabled());
    int coloured = 0;
    for (GraphicsEffect* effect : material->GetEffects())
    {
        const Vec4Parameter* colour = effect ? effect->GetParameter<Vec4Parameter>("uColor") : nullptr;
        if (!colour)
            continue;
        ++coloured;
        EXPECT_FLOAT_EQ(0.25f, colour->GetValue().x);
        EXPECT_FLOAT_EQ(0.5f, colour->GetValue().y);
        EXPECT_FLOAT_EQ(0.75f, colour->GetValue().z);
        EXPECT_FLOAT_EQ(0.6f, colour->GetValue().w);
    }
    EXPECT_GT(coloured, 0);

    // The switch must be a boolean: without one it is reported and the tint goes off.
    Run("SetSkyTint({ 0, 0, 0, 0 })");
    EXPECT_FALSE(area->IsSkyTintEnabled());
    EXPECT_EQ(1, ErrorLogCount("Error getting bool")) << ReadErrorLog();
}
