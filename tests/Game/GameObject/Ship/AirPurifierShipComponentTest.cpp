// The air purifier of the game's data: it takes its share of gas out of the current area's
// gas cells under its picture, by the power its ship gives it, while it runs; using it
// switches it off and on, and a broken one stays as it is.

#include "ShipWorldFixture.h"

#include "Game/GameObject/Island/GasGrid.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Game/GameObject/Ship/Components/AirPurifierShipComponent.h"
#include "Platform/FileSystem.h"
#include "Render/MaterialAnimController.h"
#include "Render/Sprite.h"
#include "Render/SpriteCollection.h"

#include <fstream>
#include <sstream>
#include <string>

namespace
{
const char* const PurifierFile = "../Data/Objects/Placeable/Ships/AirPurifier.lua";

int AnimationOf(const PlaceableObject* object)
{
    SpriteCollection* sprites = object->GetCurrentSprites();
    Sprite* first = sprites ? sprites->GetFirstSprite() : nullptr;
    MaterialAnimController* animation = first ? first->GetAnimationController() : nullptr;
    return animation ? animation->GetCurrentIndex() : -1;
}
} // namespace

class AirPurifierTest : public ShipWorldTest
{
protected:
    void SetUp() override
    {
        ShipWorldTest::SetUp();
        if (HasFatalFailure())
            return;
        RegisterBlueprint(gameWorld->GetFactory().GetObjectTypes(), "AirPurifier",
                          &CreateBlueprint<GameObject, AirPurifierShipComponent>);
        // The game's purifier, removing 0.2 a second.
        std::ifstream in(PurifierFile);
        ASSERT_TRUE(in.good());
        std::stringstream text;
        text << in.rdbuf();
        std::string file = text.str();
        const std::string rate = "gasToRemovePerSec = 0.1";
        const size_t at = file.find(rate);
        ASSERT_NE(std::string::npos, at);
        file.replace(at, rate.size(), "gasToRemovePerSec = 0.2");
        WriteText("Purifier.lua", file);

        // A current area full of gas, and a ship in it with an engine of 5.
        area = ENGINE_NEW WorldArea(L"Cave");
        ASSERT_NE(nullptr, area);
        area->Resize(40, 40);
        area->CreateGasGrid(1.0f, GasType_Poison, 1.0f, 1.0f, 0.0f);
        area->GetGas().SetEnabled(true);
        gameWorld->SetCurrentArea(area);
        gas = area->GetGas().GetGrid();
        ASSERT_NE(nullptr, gas);
        FillGas(0.5f);
        ship = MakeShip({"....", "....", "....", "####"}, gas->GetWorldBox().min + Vector3(10.0f, 10.0f, 0.0f));
        ASSERT_NE(nullptr, ship);
        engine = MakeEngine(5.0f);
        ship->GetCluster()->AddPlaceable(engine);
        purifier = gameWorld->CreateObjectOfType<AirPurifierShipComponent>(WidePath("Purifier.lua"), nullptr, 0.0f);
        ASSERT_NE(nullptr, purifier) << ReadErrorLog();
        // Its item asks for 10.
        SharedPlaceableInfo info = purifier->GetSharedInfo();
        info.maxLoad = 10.0f;
        purifier->SetSharedInfo(L"AirPurifier", info);
        purifier->PlaceOnGrid(IntVector2(1, 0), Vector2(0.0f, 1.0f), ship, -0.5f, false);
        ASSERT_EQ(ship->GetCluster(), purifier->GetCluster());
        ClearErrorLog();
    }
    void TearDown() override
    {
        if (gameWorld)
            gameWorld->SetCurrentArea(nullptr);
        ShipWorldTest::TearDown();
        delete area;
        area = nullptr;
    }

    void FillGas(float amount)
    {
        for (int32_t y = 0; y < gas->GetHeight(); ++y)
            for (int32_t x = 0; x < gas->GetWidth(); ++x)
                gas->GetCells().Get(x, y).amount = amount;
    }
    // The gas at a point of the world.
    float GasAt(const Vector3& point) const
    {
        IntVector2 cell;
        EXPECT_TRUE(gas->GetCellCoords(cell, point));
        return gas->GetAmount(cell);
    }
    Vector3 Centre() const { return purifier->GetAABB().GetCentre(); }
    Vector3 Away() const { return Centre() + Vector3(8.0f, 0.0f, 0.0f); }

    WorldArea* area = nullptr;
    GasGrid* gas = nullptr;
    Airship* ship = nullptr;
    EngineShipComponent* engine = nullptr;
    AirPurifierShipComponent* purifier = nullptr;
};

TEST_F(AirPurifierTest, AtHalfPowerItTakesItsShareFromTheCellsUnderItAndSaysSo)
{
    EXPECT_EQ(0, ErrorLogCount("")) << ReadErrorLog();
    EXPECT_EQ(ShipComponent_AirPurifier, purifier->GetComponentType());
    EXPECT_FLOAT_EQ(0.2f, purifier->GetGasToRemovePerSec());
    EXPECT_EQ(AirPurifierShipComponent::Running, purifier->GetMode());
    EXPECT_EQ(AirPurifierShipComponent::Running, AnimationOf(purifier));

    // The ship's network gives it half of what it asks for.
    Frames(1);
    ASSERT_FLOAT_EQ(0.5f, purifier->GetPowerFraction());
    FillGas(0.5f);
    purifier->Update(0.1f);
    EXPECT_NEAR(0.49f, GasAt(Centre()), 1e-6f);
    EXPECT_NEAR(0.49f, GasAt(purifier->GetAABB().min + Vector3(0.1f, 0.1f, 0.0f)), 1e-6f);
    EXPECT_EQ(0.5f, GasAt(Away()));

    std::wstring text;
    purifier->AppendExamineText(text);
    EXPECT_EQ(L"Mass:  1.00\n\nPower Required:  10\nPower Received:  5\n\nGas removal efficiency: 50%\n", text);

    // Never below empty.
    FillGas(0.004f);
    purifier->Update(0.1f);
    EXPECT_EQ(0.0f, GasAt(Centre()));

    // Frame by frame in the world, the same share.
    FillGas(0.5f);
    Frames(10);
    EXPECT_NEAR(0.5f - 10 * 0.2f * 0.5f * Dt, GasAt(Centre()), 1e-5f);
    EXPECT_EQ(0.5f, GasAt(Away()));
    EXPECT_EQ(0, ErrorLogCount("")) << ReadErrorLog();
}

TEST_F(AirPurifierTest, UsingItSwitchesItOffAndOnButABrokenOneStaysAsItIs)
{
    Character* user = SpawnCharacter(CellTop(ship, 0, 0));
    ASSERT_NE(nullptr, user);
    Frames(1);
    ASSERT_TRUE(purifier->CanInteract());

    // Off: no gas goes, yet it still asks for power and pulses when short of it.
    purifier->StartInteraction(user);
    EXPECT_EQ(AirPurifierShipComponent::SwitchedOff, purifier->GetMode());
    EXPECT_EQ(AirPurifierShipComponent::SwitchedOff, AnimationOf(purifier));
    EXPECT_FALSE(purifier->GetInteractor().object); // nobody operates it
    FillGas(0.5f);
    const float phase = purifier->GetPulsePhase();
    Frames(5);
    EXPECT_EQ(0.5f, GasAt(Centre()));
    EXPECT_FLOAT_EQ(10.0f, ship->GetCluster()->GetRequiredPower());
    EXPECT_NE(phase, purifier->GetPulsePhase());

    // On again.
    purifier->StartInteraction(user);
    EXPECT_EQ(AirPurifierShipComponent::Running, purifier->GetMode());
    EXPECT_EQ(AirPurifierShipComponent::Running, AnimationOf(purifier));
    Frames(1);
    EXPECT_LT(GasAt(Centre()), 0.5f);

    // A paused world keeps its gas.
    FillGas(0.5f);
    gameWorld->SetPaused(true);
    purifier->Update(0.1f);
    EXPECT_EQ(0.5f, GasAt(Centre()));
    gameWorld->SetPaused(false);

    // Broken: using it changes nothing, and it takes no gas.
    purifier->Break(PlaceableObject::BreakDamage);
    ASSERT_EQ(PlaceableObject::Broken, purifier->GetHealthState());
    purifier->StartInteraction(user);
    EXPECT_EQ(AirPurifierShipComponent::Running, purifier->GetMode());
    purifier->Update(0.1f);
    EXPECT_EQ(0.5f, GasAt(Centre()));

    // Nor where the area has no gas.
    purifier->SetHealthState(PlaceableObject::Intact);
    area->GetGas().SetEnabled(false);
    purifier->Update(0.1f);
    EXPECT_EQ(0.5f, GasAt(Centre()));
}

TEST_F(AirPurifierTest, AFileWithoutItsRateIsReportedAndKeepsTheDefault)
{
    WriteText("NoRate.lua", "objectType = \"AirPurifier\"\n" + ShipStandIns::PartFile("NoRate"));
    ClearErrorLog();
    AirPurifierShipComponent* bare = MakePart<AirPurifierShipComponent>("NoRate.lua");
    ASSERT_NE(nullptr, bare);
    EXPECT_FLOAT_EQ(0.1f, bare->GetGasToRemovePerSec());
    EXPECT_EQ(1, ErrorLogCount("Error getting float")) << ReadErrorLog();
    // A copy keeps the rate and the switch.
    bare->StartInteraction(nullptr);
    AirPurifierShipComponent* copy = dynamic_cast<AirPurifierShipComponent*>(bare->Clone());
    ASSERT_NE(nullptr, copy);
    parts.emplace_back(copy);
    EXPECT_EQ(AirPurifierShipComponent::SwitchedOff, copy->GetMode());
    EXPECT_FLOAT_EQ(0.1f, copy->GetGasToRemovePerSec());
}
