// SetCrashMode from Lua: the crash flag reaches a ship flying by faked movement, and the
// other ships and names are reported.

#include "../GameObject/Ship/ShipWorldFixture.h"

#include "Game/Controllers/FakeMovementShipController.h"
#include "Game/ScriptFunctions/WorldObjectScriptFunctions.h"
#include "Game/World/ActiveWorld.h"
#include "Lua/ScriptSpace.h"

namespace
{
// Calls SetCrashMode from Lua on ships found by name and checks what reaches their controllers.
// MakeNamedShip writes the ship's file and builds the ship from it, with its steering faked or
// real, and SetCrashMode runs one call in a script space of its own. The flag is then judged by
// the move direction after an Update, and refusals by the error log.
class CrashModeScriptTest : public ShipWorldTest
{
protected:
    void SetUp() override
    {
        ShipWorldTest::SetUp();
        if (HasFatalFailure())
            return;
        // The world exists only once the base SetUp has run, and the script function looks for its
        // ship in the active world.
        ActiveWorld::SetOverride(gameWorld);
    }
    void TearDown() override
    {
        ActiveWorld::SetOverride(nullptr);
        ShipWorldTest::TearDown();
    }
    // A two-cell ship of the name, its steering faked or real.
    Airship* MakeNamedShip(const std::string& name, bool faked)
    {
        // Each call overwrites the same file, so a ship has to be made straight after its own text
        // is written.
        WriteText("MovingIsland.lua",
                  "objectType = \"BlockGridObject\"\nname = \"" + name + "\"\nsimulateFakeMovement = " +
                      (faked ? "true\nfakeMovementDirection = {0, 0}\n" : "false\n") +
                      "physics = { objectType = \"b2_kinematicBody\", fixtures = { { shapeType = \"raster\", "
                      "cellSize = 1, halfExtentX = 0, halfExtentY = 0 } } }\n");
        // The two kinds stand 40 units apart in x, so they don't overlap.
        return MakeShip({"##"}, Vector3(faked ? 0.0f : 40.0f, 20.0f, 0.0f));
    }
    void SetCrashMode(const char* arguments)
    {
        // Nothing in Lua carries over from one call to the next; what lasts between calls is the
        // state of the ship.
        ScriptSpace space;
        space.RegisterFunction("SetCrashMode", &ScriptSetCrashMode);
        EXPECT_EQ(0, space.RunString((std::string("SetCrashMode(") + arguments + ")").c_str()));
    }
};

TEST_F(CrashModeScriptTest, TheFlagReachesAFakeFlightAndOnlyThat)
{
    Airship* faked = MakeNamedShip("Faked", true);
    ASSERT_NE(nullptr, MakeNamedShip("Real", false));
    ASSERT_NE(nullptr, faked);
    auto* fake = dynamic_cast<FakeMovementShipController*>(faked->GetCluster()->GetShipController());
    ASSERT_NE(nullptr, fake);

    // Unpiloted and not falling, the ship holds its file's direction; falling, it drops.
    SetCrashMode("\"Faked\", true");
    EXPECT_EQ(0, ErrorLogCount("Can't set crash mode on a non FakeMovementShipController")) << ReadErrorLog();
    // The direction is read after an Update, in which the controller works it out from the flag.
    // Falling shows as a negative y.
    fake->Update(Dt);
    EXPECT_LT(fake->GetMoveDirection().y, 0.0f);
    SetCrashMode("\"Faked\", false");
    fake->Update(Dt);
    EXPECT_FLOAT_EQ(0.35f, fake->GetMoveDirection().y);

    ClearErrorLog();
    SetCrashMode("\"Real\", true");
    // The two refusals have separate messages: the real ship gives one and the unknown name the
    // other, so each count is exactly one.
    SetCrashMode("\"Nothing\", true");
    EXPECT_EQ(1, ErrorLogCount("Can't set crash mode on a non FakeMovementShipController")) << ReadErrorLog();
    EXPECT_EQ(1, ErrorLogCount("Can't find specified ship:  Nothing")) << ReadErrorLog();
}
} // namespace
