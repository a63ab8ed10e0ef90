#pragma once
// A physics world with ships, characters and stand-in ship components (ShipComponentStandIns.h),
// and a pilot that counts as the world's player. Parts made with MakePart belong to the
// test and are deleted before the world goes.

#include "CharacterWorldFixture.h"
#include "ShipComponentStandIns.h"

#include "Game/GameObject/Ship/Components/EngineShipComponent.h"
#include "Game/GameObject/Ship/ConnectedComponentCluster.h"
#include "Game/World/WorldPlayer.h"

#include <memory>
#include <string>
#include <vector>

// A character that is the world's player.
class TestPilot : public Character, public WorldPlayer
{
public:
    explicit TestPilot(ScriptTableAccessor& table) : Character(table) {}
    TestPilot(const TestPilot& other) : Character(other), WorldPlayer() {}
    GameObject* Clone() const override { return ENGINE_NEW TestPilot(*this); }

    GameObject* GetPlayerObject() override { return this; }
    const GameObject* GetPlayerObject() const override { return this; }
    bool IsHoldingRepairTool() const override { return false; }
    BlockGridObject* GetControlledShip() const override { return nullptr; }
    bool IsStandingOn(GameObjectId) const override { return false; }
    GameObjectId GetRiddenShipId() const override { return InvalidGameObjectId; }
    int32_t GetMovementState() const override { return Character::GetMovementState(); }
    bool IsTrackingAchievement() const override { return false; }
    void SetTrackingAchievement(bool) override {}
    const IntVector2& GetRememberedAreaCoords() const override { return m_coords; }
    void SetRememberedAreaCoords(const IntVector2& coords) override { m_coords = coords; }

private:
    IntVector2 m_coords;
};

class ShipWorldTest : public CharacterWorldTest
{
protected:
    void SetUp() override
    {
        CharacterWorldTest::SetUp();
        if (HasFatalFailure())
            return;
        RegisterBlueprint(gameWorld->GetFactory().GetObjectTypes(), "TestPilot",
                          &CreateBlueprint<GameObject, TestPilot>);
        WriteText("Pilot.lua", CharacterWorld::CharacterFile(std::string(), "TestPilot"));
        WriteText("Part.lua", ShipStandIns::PartFile("Part"));
        WriteText("Engine.lua", ShipStandIns::PartFile("Engine") + "availableEnergy = 1\n");
        ClearErrorLog();
    }
    void TearDown() override
    {
        // The ships' networks may still list the parts: the ships go first.
        if (gameWorld)
            gameWorld->Clear();
        parts.clear();
        CharacterWorldTest::TearDown();
    }

    // A part of the class from the file's table, owned by the test.
    template <typename Part, typename... Args>
    Part* MakePart(const char* file, Args... args)
    {
        ScriptSpace space;
        EXPECT_TRUE(space.RunFile(WidePath(file).c_str()));
        ScriptTableAccessor table;
        table.InitFromGlobals(space);
        Part* part = ENGINE_NEW Part(table, args...);
        EXPECT_NE(nullptr, part);
        parts.emplace_back(part);
        return part;
    }
    EngineShipComponent* MakeEngine(float energy, int32_t state = PlaceableObject::Intact)
    {
        EngineShipComponent* engine = MakePart<EngineShipComponent>("Engine.lua");
        EngineSetupInfo setup;
        setup.availableEnergy = energy;
        engine->SetSetupInfo(setup);
        if (state != PlaceableObject::Intact)
            engine->SetHealthState(state);
        return engine;
    }

    // A ship of the rows whose body is dynamic.
    Airship* MakeFreeShip(const std::vector<std::string>& rows, const Vector3& corner)
    {
        Airship* ship = MakeShip(rows, corner);
        if (!ship)
            return nullptr;
        ship->SetAnchored(true);
        ship->SetAnchored(false);
        return ship;
    }

    // The player character, added to the world.
    TestPilot* SpawnPilot(const Vector3& feet)
    {
        return dynamic_cast<TestPilot*>(SpawnCharacter(feet, "Pilot.lua"));
    }

    std::vector<std::unique_ptr<PlaceableObject>> parts;
};
