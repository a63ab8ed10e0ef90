// Background objects in the running game: their materials' fog colours become the sky's
// two colours, objects placed without a sky keep their materials' own, and the far islands
// are drawn with their shader.

#include "FrameCapture.h"
#include "RunningGameFixture.h"

#include "Game/GameObject/Island/WorldArea.h"
#include "Game/GameObject/SceneryObject.h"
#include "Game/GameObject/SkyObject.h"
#include "Game/Generation/Descriptors/AreaDescriptor.h"
#include "Game/Generation/Placers/BackgroundObjectPlacer.h"
#include "Game/Generation/WorldGenerator.h"
#include "Game/States/MainGameState.h"
#include "Game/World/GameWorld.h"
#include "Render/Material/EffectParameters/ValueParameters.h"
#include "Render/Material/GraphicsMaterial.h"
#include "Render/Sprite.h"

#include <vector>

namespace
{
// Runs the placer inside the started game, where real materials and effects exist, and reads the
// results back through two helpers. Background picks the placed objects out of the world's scenery
// and FogColours reads the colours from each one's effects. The same placer then fills the same
// area twice, first with a sky and then without one, so the sky is the only thing that differs
// between the two sets.
class BackgroundObjectPlacerGLTest : public RunningGameTest
{
protected:
    const wchar_t* WindowTitle() const override { return L"Background objects test"; }

    // The two fog colours of every effect of the object's material that has them.
    static std::vector<Vector4> FogColours(const SceneryObject& object)
    {
        // An object without a sprite or material gives an empty list, and an effect with only one
        // of the two parameters is skipped. Colours come in pairs, first then second, so a size of
        // 2 means exactly one effect carries fog.
        std::vector<Vector4> colours;
        const GraphicsMaterial* material = object.GetSprite() ? object.GetSprite()->GetMaterial() : nullptr;
        if (!material)
            return colours;
        for (GraphicsEffect* effect : material->GetEffects())
        {
            const Vec4Parameter* first = effect->GetParameter<Vec4Parameter>("uFogColor1");
            const Vec4Parameter* second = effect->GetParameter<Vec4Parameter>("uFogColor2");
            if (first && second)
            {
                colours.push_back(first->GetValue());
                colours.push_back(second->GetValue());
            }
        }
        return colours;
    }

    std::vector<SceneryObject*> Background(GameWorld& world) const
    {
        std::vector<SceneryObject*> found;
        for (GameObject* object : world.GetScenery())
        {
            // Scenery is held as plain GameObject pointers, so the cast comes before the
            // background flag can be asked for.
            SceneryObject* scenery = dynamic_cast<SceneryObject*>(object);
            if (scenery && scenery->IsBackground())
                found.push_back(scenery);
        }
        return found;
    }
};

void ExpectColour(const Vector4& expected, const Vector4& actual)
{
    EXPECT_FLOAT_EQ(expected.x, actual.x);
    EXPECT_FLOAT_EQ(expected.y, actual.y);
    EXPECT_FLOAT_EQ(expected.z, actual.z);
    EXPECT_FLOAT_EQ(expected.w, actual.w);
}
} // namespace

TEST_F(BackgroundObjectPlacerGLTest, FogColoursComeFromTheSkyOrStayTheMaterials)
{
    GameWorld* world = state->GetWorld();
    ASSERT_NE(nullptr, world);
    // The reddish colours are far from the bluish ones the material file gives, so neither half of
    // the test can pass with the other half's colours.
    WriteRootFile("Data/Objects/RedSky.lua", "objectType = \"SkyObject\"\nname = \"RedSky\"\n"
                                             "skyColor1 = { 0.9, 0.2, 0.1, 1 }\nskyColor2 = { 0.3, 0.1, 0.05, 1 }\n"
                                             "skyTexture = \"../Data/Materials/Textures/Sky.tga\"\n");
    WriteRootFile("Data/Areas/FarIslands.lua",
                  "objectDensity = 0.01\nObjects =\n{\n"
                  "    { objectFile = \"../Data/Objects/Scenery/FarIsland.lua\", placementWeight = 1, minZ = -200, "
                  "maxZ = -100 },\n}\n");
    AreaDescriptor descriptor;
    descriptor.m_worldMaxTilesX = 4;
    descriptor.m_worldMaxTilesY = 4;
    descriptor.m_cellsPerTile = 8;
    WorldArea* area = WorldGenerator().CreateWorldArea(world, descriptor);
    ASSERT_NE(nullptr, area);
    world->SetCurrentArea(area);
    const Vector3 origin;
    SkyObject* sky = world->CreateObjectOfType<SkyObject>(L"../Data/Objects/RedSky.lua", &origin, 0.0f);
    ASSERT_NE(nullptr, sky);

    BackgroundObjectPlacer placer(L"../Data/Areas/FarIslands.lua");
    placer.Place(world, area, sky);
    const std::vector<SceneryObject*> tinted = Background(*world);
    // Without this the loop below would pass on an empty list and prove nothing.
    ASSERT_FALSE(tinted.empty());
    for (const SceneryObject* object : tinted)
    {
        const std::vector<Vector4> colours = FogColours(*object);
        ASSERT_EQ(2u, colours.size());
        ExpectColour(sky->GetSkyColor1(), colours[0]);
        ExpectColour(sky->GetSkyColor2(), colours[1]);
    }

    // Without a sky the materials keep the fog colours their file gives.
    world->ClearSceneryList();
    // Placing without a sky second matters: if the first pass had written its tint into something
    // both placements share, the red would show up here. From here on only the size of the earlier
    // list is used, not its pointers, because the scenery list has been cleared.
    placer.Place(world, area, nullptr);
    const std::vector<SceneryObject*> plain = Background(*world);
    // The number of objects follows from area and density, so leaving out the sky must not change
    // it.
    ASSERT_EQ(tinted.size(), plain.size());
    for (const SceneryObject* object : plain)
    {
        const std::vector<Vector4> colours = FogColours(*object);
        ASSERT_EQ(2u, colours.size());
        ExpectColour(Vector4(0.70f, 0.84f, 0.93f, 1.0f), colours[0]);
        ExpectColour(Vector4(0.14f, 0.35f, 0.67f, 1.0f), colours[1]);
    }
    // The colour checks are done with the sky by now; the frames below draw the second, untinted
    // set.
    GameWorld::DiscardObject(sky);

    // Drawn through the background camera: the shader builds and nothing is reported.
    Frames(3);
    world->SetCurrentArea(nullptr);
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}
