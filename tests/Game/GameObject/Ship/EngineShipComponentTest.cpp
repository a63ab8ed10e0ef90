// The ship engine of the game's data: it makes its energy while intact, nothing broken,
// and its running animation plays on every look.

#include "ShipWorldFixture.h"

#include "Render/MaterialAnimController.h"
#include "Render/MaterialAnimation.h"
#include "Render/Sprite.h"
#include "Render/SpriteCollection.h"

namespace
{
// Each link may be missing, so the result is null when there are no current sprites, no first
// sprite or no controller. It follows the sprites current at the call, so fetch it again after a
// change of health state.
MaterialAnimController* RunningAnimationOf(const PlaceableObject* engine)
{
    SpriteCollection* sprites = engine->GetCurrentSprites();
    Sprite* first = sprites ? sprites->GetFirstSprite() : nullptr;
    return first ? first->GetAnimationController() : nullptr;
}
} // namespace

TEST_F(ShipWorldTest, TheGamesEngineRunsOnEveryLookAndPowersOnlyWhileIntact)
{
    ScriptSpace space;
    ASSERT_TRUE(space.RunFile("../Data/Objects/Placeable/ShipEngine.lua"));
    ScriptTableAccessor table;
    // Reads the globals the script left in the space, so the file has to run first.
    table.InitFromGlobals(space);
    EngineShipComponent* engine = ENGINE_NEW EngineShipComponent(table);
    ASSERT_NE(nullptr, engine);
    parts.emplace_back(engine);
    EXPECT_EQ(0, ErrorLogCount("")) << ReadErrorLog();
    EXPECT_EQ(ShipComponent_Engine, engine->GetComponentType());
    EXPECT_FLOAT_EQ(100.0f, engine->GetAvailableEnergy());

    ConnectedComponentCluster cluster(nullptr);
    cluster.AddPlaceable(engine);
    // Intact stands at both ends: the last row checks that an engine back from Destroyed makes its
    // full 100 again.
    const struct
    {
        int32_t state;
        float produced;
    } looks[] = {{PlaceableObject::Intact, 100.0f}, {PlaceableObject::Broken, 0.0f},
                 {PlaceableObject::Destroyed, 0.0f}, {PlaceableObject::Intact, 100.0f}};
    for (const auto& look : looks)
    {
        SCOPED_TRACE(look.state);
        engine->SetHealthState(look.state);
        MaterialAnimController* animation = RunningAnimationOf(engine);
        ASSERT_NE(nullptr, animation);
        EXPECT_EQ(EngineShipComponent::RunningAnimation, animation->GetCurrentIndex());
        EXPECT_TRUE(animation->GetCurrentAnimation() && animation->GetCurrentAnimation()->playing);
        // The cluster's produced power is read only after an update in the new state. It is not
        // scaled by the step: 100 is expected after 1/60 s, not 100/60.
        cluster.Update(1.0f / 60.0f);
        EXPECT_FLOAT_EQ(look.produced, cluster.GetProducedPower());
    }
    // Broken and intact looks differ.
    engine->SetHealthState(PlaceableObject::Broken);
    // The loop ended on Intact, hence the state set just before.
    EXPECT_EQ(engine->GetActiveBrokenSprites(), engine->GetCurrentSprites());
    EXPECT_EQ(0, ErrorLogCount("")) << ReadErrorLog();
}
