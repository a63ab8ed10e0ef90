#pragma once
// Ships of a side hostile to the player with guns, a control panel and crew members, for
// the tests of the captain and the crew: the guns are straight (speed 10, one second of
// trace), the panel and the guns stand on the deck row given.

#include "../../GameObject/Ship/ArtilleryTestFiles.h"
#include "../../GameObject/Ship/ShipWorldFixture.h"

#include "Game/AI/Ships/CaptainAI.h"
#include "Game/GameObject/Character/CrewCharacter.h"
#include "Game/GameObject/Ship/Airship.h"
#include "Game/GameObject/Ship/Components/ArtilleryShipComponent.h"
#include "Game/GameObject/Ship/Components/ControlPanelShipComponent.h"
#include "Game/World/ActiveWorld.h"

#include <string>

class ShipCrewTest : public ShipWorldTest
{
protected:
    void SetUp() override
    {
        ShipWorldTest::SetUp();
        if (HasFatalFailure())
            return;
        BlueprintMap<GameObject>& types = gameWorld->GetFactory().GetObjectTypes();
        RegisterBlueprint(types, "ShipArtillery", &CreateBlueprint<GameObject, ArtilleryShipComponent>);
        RegisterBlueprint(types, "ShipControlPanel", &CreateBlueprint<GameObject, ControlPanelShipComponent>);
        WriteText("Indicator.lua", "sprite = { width = 0.5, height = 0.5 }\n");
        WriteText("Crew.lua", CharacterWorld::CharacterFile("informationIndicator = \"" + Path("Indicator.lua") +
                                                                "\"\nshipOwnerName = \"Captain Harrow\"\n",
                                                            "CrewCharacter"));
        WriteText("Gun.lua", "objectType = \"ShipArtillery\"\nname = \"Gun\"\nnumCellsX = 1\nnumCellsY = 2\n"
                             "placementMap = \"21\"\nisRotatable = false\nisBuildingObject = true\n"
                             "anchorPosition = { 0, 1, 0 }\nbaseAnimationPath = \"\"\nsegmentAnimationPath = \"\"\n" +
                                 ArtilleryTestFiles::GunKeys(-90.0f, 90.0f));
        WriteText("Panel.lua", "objectType = \"ShipControlPanel\"\n" + ShipStandIns::PartFile("Panel") +
                                   "anchorPosition = {0, 0, 0}\nbaseAnimationPath = \"\"\nsegmentAnimationPath = \"\"\n");
        // The captains and the crew find the player through the played world.
        m_previousWorld = ActiveWorld::GetMain();
        ActiveWorld::SetMain(gameWorld);
        ClearErrorLog();
    }
    void TearDown() override
    {
        ActiveWorld::SetMain(m_previousWorld);
        ShipWorldTest::TearDown();
    }
    GameBringUp::Set BringUpSet() const override
    {
        return ShipWorldTest::BringUpSet().With(GameBringUp::Entry::FactionManager);
    }

    // A ship of the rows on the side of the cultists (hostile to the player): it has a
    // captain. Its body is kinematic: it stays where it is put, crewed or not.
    Airship* MakeRaider(const std::vector<std::string>& rows, const Vector3& corner)
    {
        Airship* ship = MakeShip(rows, corner);
        if (ship)
            ship->SetFaction(FactionType::Cultist);
        return ship;
    }
    // A straight gun standing on the cell (column, row) of the ship.
    ArtilleryShipComponent* PlaceGun(Airship* ship, int column, int row)
    {
        ArtilleryShipComponent* gun =
            gameWorld->CreateObjectOfType<ArtilleryShipComponent>(WidePath("Gun.lua"), nullptr, 0.0f);
        EXPECT_NE(nullptr, gun) << ReadErrorLog();
        if (!gun)
            return nullptr;
        gun->SetHasItemSetup(false);
        SharedPlaceableInfo info;
        info.hitPoints = 100.0f;
        ArtillerySetupInfo setup;
        setup.projectileFile = L"../Data/Objects/Projectiles/Bullet.lua";
        setup.minTimeBetweenShots = 0.2f;
        setup.maxTimeBetweenShots = 1.0f;
        gun->SetSetupInfo(L"Gun", info, setup);
        gun->PlaceOnGrid(IntVector2(column, row), Vector2(0.0f, 1.0f), ship, -0.5f, false);
        EXPECT_EQ(ship, gun->GetGrid());
        return gun;
    }
    ControlPanelShipComponent* PlacePanel(Airship* ship, int column, int row)
    {
        ControlPanelShipComponent* panel =
            gameWorld->CreateObjectOfType<ControlPanelShipComponent>(WidePath("Panel.lua"), nullptr, 0.0f);
        EXPECT_NE(nullptr, panel) << ReadErrorLog();
        if (!panel)
            return nullptr;
        panel->PlaceOnGrid(IntVector2(column, row), Vector2(0.0f, 1.0f), ship, -0.5f, false);
        EXPECT_EQ(ship, panel->GetGrid());
        return panel;
    }
    // A crew member standing on the cell's top, joined to the ship.
    CrewCharacter* AddCrew(Airship* ship, int column, int row, const std::string& file = "Crew.lua")
    {
        CrewCharacter* member = dynamic_cast<CrewCharacter*>(SpawnCharacter(CellTop(ship, column, row), file));
        EXPECT_NE(nullptr, member);
        if (member)
            member->AssignToShip(ship);
        return member;
    }

    static const CrewAssignment* FindAssignment(const CaptainAI& captain, int32_t kind, GameObjectId crew = -1,
                                                const PlaceableObject* placeable = nullptr)
    {
        for (const CrewAssignment& assignment : captain.GetAssignments())
            if (assignment.kind == kind && (crew == -1 || assignment.crewId == crew) &&
                (!placeable || assignment.placeable.placeable == placeable))
                return &assignment;
        return nullptr;
    }

private:
    GameWorld* m_previousWorld = nullptr;
};
