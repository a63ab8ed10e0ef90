// The control panel of the game's data: one pilot at a time, nobody at a broken panel, a pilot's death or
// removal frees it for the next character, and it never takes the ship's power.

#include "ShipWorldFixture.h"

#include "Game/Controllers/ShipController.h"
#include "Game/GameObject/Ship/Components/ControlPanelShipComponent.h"

#include <functional>

class ControlPanelTest : public ShipWorldTest
{
protected:
    void SetUp() override
    {
        ShipWorldTest::SetUp();
        if (HasFatalFailure())
            return;
        RegisterBlueprint(gameWorld->GetFactory().GetObjectTypes(), "ShipControlPanel",
                          &CreateBlueprint<GameObject, ControlPanelShipComponent>);
        ship = MakeFreeShip({"......", "......", "......", "######"}, Vector3(0.0f, 20.0f, 0.0f));
        ASSERT_NE(nullptr, ship);
        panel = PlacePanel(0);
        ASSERT_NE(nullptr, panel);
        ClearErrorLog();
    }

    // A panel standing on the deck at the cell; load is what its record asks for.
    ControlPanelShipComponent* PlacePanel(int cell, float load = 0.0f)
    {
        ControlPanelShipComponent* made =
            gameWorld->CreateObjectOfType<ControlPanelShipComponent>(NarrowToWide(PanelFile), nullptr, 0.0f);
        EXPECT_NE(nullptr, made) << ReadErrorLog();
        if (!made)
            return nullptr;
        SharedPlaceableInfo info = made->GetSharedInfo();
        info.maxLoad = load;
        made->SetSharedInfo(L"ShipControlPanel", info);
        made->PlaceOnGrid(IntVector2(cell, 0), Vector2(0.0f, 1.0f), ship, -0.5f, false);
        EXPECT_EQ(ship->GetCluster(), made->GetCluster());
        return made;
    }
    Character* Walker(int cell) { return SpawnCharacter(CellTop(ship, cell, 0)); }

    static constexpr const char* PanelFile = "../Data/Objects/Placeable/Ships/ShipControlPanel.lua";

    Airship* ship = nullptr;
    ControlPanelShipComponent* panel = nullptr;
};

TEST_F(ControlPanelTest, AnOccupiedPanelTakesNobodyElseAndABrokenOneNobodyAtAll)
{
    Character* pilot = Walker(0);
    Character* other = Walker(5);
    ASSERT_TRUE(pilot && other);
    ASSERT_TRUE(panel->CanInteract());
    panel->StartInteraction(pilot);
    ASSERT_EQ(pilot, ship->GetCluster()->GetPilot());

    // Taken: the other one is refused, also when it forces its way.
    EXPECT_FALSE(panel->CanInteract());
    panel->StartInteraction(other);
    EXPECT_EQ(pilot, ship->GetCluster()->GetPilot());
    EXPECT_EQ(pilot, panel->GetOperator());
    EXPECT_NE(CharacterState_AtControlPanel, other->GetMovementState());
    EXPECT_EQ(CharacterState_AtControlPanel, pilot->GetMovementState());

    // Broken under the pilot: the pilot falls off, and nobody takes a broken panel.
    panel->Break(PlaceableObject::BreakDamage);
    ASSERT_EQ(PlaceableObject::Broken, panel->GetHealthState());
    EXPECT_TRUE(panel->CanInteract());
    EXPECT_NE(CharacterState_AtControlPanel, pilot->GetMovementState());
    EXPECT_EQ(nullptr, ship->GetCluster()->GetPilot());
    panel->StartInteraction(other);
    EXPECT_NE(CharacterState_AtControlPanel, other->GetMovementState());
    EXPECT_EQ(nullptr, ship->GetCluster()->GetPilot());
    EXPECT_EQ(nullptr, other->GetControlledAirship());
    EXPECT_EQ(0, ErrorLogCount("")) << ReadErrorLog();
}

TEST_F(ControlPanelTest, APilotThatDiesOrLeavesTheWorldFreesThePanelForTheNext)
{
    struct Case
    {
        const char* what;
        std::function<void(Character*)> end;
    };
    const Case cases[] = {
        {"dies", [](Character* pilot) { pilot->Die(); }},
        {"is removed", [this](Character* pilot) { gameWorld->DestroyObject(pilot); }},
    };
    for (const Case& c : cases)
    {
        Character* pilot = Walker(0);
        ASSERT_NE(nullptr, pilot);
        panel->StartInteraction(pilot);
        ASSERT_EQ(pilot, ship->GetCluster()->GetPilot()) << c.what;

        c.end(pilot);
        Frames(2);
        EXPECT_TRUE(panel->CanInteract()) << c.what;
        EXPECT_EQ(nullptr, panel->GetOperator()) << c.what;
        EXPECT_EQ(nullptr, ship->GetCluster()->GetPilot()) << c.what;
        EXPECT_EQ(nullptr, ship->GetCluster()->GetShipController()->GetPilot()) << c.what;

        // The next character takes the controls.
        Character* next = Walker(5);
        ASSERT_NE(nullptr, next);
        panel->StartInteraction(next);
        EXPECT_EQ(CharacterState_AtControlPanel, next->GetMovementState()) << c.what;
        EXPECT_EQ(next, ship->GetCluster()->GetPilot()) << c.what;
        EXPECT_EQ(ship, next->GetControlledAirship()) << c.what;
        EXPECT_FALSE(panel->CanInteract()) << c.what;

        panel->StopInteraction();
        EXPECT_EQ(nullptr, ship->GetCluster()->GetPilot()) << c.what;
        EXPECT_TRUE(panel->CanInteract()) << c.what;
        gameWorld->DestroyObject(next);
        Frames(1);
    }
    EXPECT_EQ(0, ErrorLogCount("")) << ReadErrorLog();
}

TEST_F(ControlPanelTest, ThePanelTakesNoPowerAndOnlyALoadedOneStarves)
{
    EngineShipComponent* engine = MakeEngine(10.0f);
    ship->GetCluster()->AddPlaceable(engine);
    StandInConsumer* gun = MakePart<StandInConsumer>("Part.lua", 4.0f, ShipComponent_Artillery);
    ship->GetCluster()->AddPlaceable(gun);
    Frames(1);
    // The gun gets all it asks for; the panel is no consumer and keeps nothing granted.
    EXPECT_FLOAT_EQ(4.0f, ship->GetCluster()->GetRequiredPower());
    EXPECT_FLOAT_EQ(4.0f, gun->GetPowerReceived());
    panel->SetPowerReceived(5.0f);
    EXPECT_EQ(0.0f, panel->GetPowerReceived());
    EXPECT_EQ(0.0f, panel->GetObstruction());
    EXPECT_EQ(1.0f, panel->GetPowerFraction());
    EXPECT_EQ(L"", panel->GetStatusName());

    // A panel whose record asks for a load would never get it.
    ControlPanelShipComponent* loaded = PlacePanel(3, 3.0f);
    ASSERT_NE(nullptr, loaded);
    Frames(1);
    EXPECT_EQ(0.0f, loaded->GetPowerFraction());
    EXPECT_EQ(L"No Power", loaded->GetStatusName());
}
