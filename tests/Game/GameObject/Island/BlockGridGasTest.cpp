// The gas of a block grid: a step only while the gas is on and play runs, a new gas grid
// in place of the old one, and deleting it without turning the gas off.

#include "GridTestSupport.h"

#include "Game/GameObject/Island/GasGrid.h"
#include "Game/World/PlayControl.h"

namespace
{
const float GasTestDt = 1.0f / 60.0f;

class PausedPlayControl : public PlayControl
{
protected:
    bool DoIsPlayPaused() const override { return true; }
    bool DoOpenCraftingScreen() override { return false; }
    bool DoRequestGameOver() override { return false; }
};

class BlockGridGasTest : public GridWorldTest
{
protected:
    void TearDown() override
    {
        PlayControl::Register(nullptr);
        GridWorldTest::TearDown();
    }
};

TEST_F(BlockGridGasTest, TheGridsUpdateStepsItsGasOnlyWhileItIsOnAndPlayRuns)
{
    // One open cell under the sky, holding 0.4 below an ambient level of 1: a step takes
    // it to the mean of itself, the ambient level and its two open borders.
    struct Case
    {
        const char* what;
        bool enabled;
        bool paused;
        float expected;
    };
    const Case cases[] = {
        {"on, in play", true, false, 0.7f},
        {"off", false, false, 0.4f},
        {"on, paused", true, true, 0.4f},
    };
    PausedPlayControl paused;
    for (const Case& c : cases)
    {
        BlockGridObject* grid = MakeBareGrid(1, 1, false);
        ASSERT_NE(nullptr, grid);
        grid->CreateGasGrid(1.0f, GasType_Poison, 0.4f, 1.0f, 0.0f);
        GasGrid* gas = grid->GetGas().GetGrid();
        ASSERT_NE(nullptr, gas) << c.what;
        gas->SetLevel(1.0f);
        grid->GetGas().SetEnabled(c.enabled);
        PlayControl::Register(c.paused ? &paused : nullptr);
        grid->Update(GasTestDt);
        EXPECT_NEAR(c.expected, gas->GetAmount(IntVector2(0, 0)), 1e-6f) << c.what;
        PlayControl::Register(nullptr);
    }
}

TEST_F(BlockGridGasTest, ANewGasGridReplacesTheOldAndDeletingLeavesTheGasOn)
{
    BlockGridObject* grid = MakeBareGrid(4, 3, false);
    ASSERT_NE(nullptr, grid);
    EXPECT_EQ(nullptr, grid->GetGas().GetGrid());
    EXPECT_FALSE(grid->GetGas().IsEnabled());

    grid->CreateGasGrid(0.5f, GasType_Poison, 0.25f, 0.75f, 0.1f);
    grid->GetGas().SetEnabled(true);
    grid->CreateGasGrid(2.0f, GasType_Mist, 0.3f, 0.5f, 0.2f);
    const GasGrid* gas = grid->GetGas().GetGrid();
    ASSERT_NE(nullptr, gas);
    EXPECT_EQ(grid, gas->GetOwner());
    EXPECT_EQ(GasType_Mist, gas->GetGasType());
    EXPECT_FLOAT_EQ(1.0f, gas->GetStrength()) << "clamped to 0..1";
    EXPECT_FLOAT_EQ(0.3f, gas->GetLevel());
    EXPECT_FLOAT_EQ(0.5f, gas->GetTargetLevel());
    EXPECT_FLOAT_EQ(0.3f, gas->GetAmount(IntVector2(3, 2))) << "filled at the initial level";

    grid->GetGas().Delete();
    EXPECT_EQ(nullptr, grid->GetGas().GetGrid());
    EXPECT_TRUE(grid->GetGas().IsEnabled());
    // An update with the gas on and no gas grid does nothing.
    grid->Update(GasTestDt);
    EXPECT_EQ(nullptr, grid->GetGas().GetGrid());
}
} // namespace
