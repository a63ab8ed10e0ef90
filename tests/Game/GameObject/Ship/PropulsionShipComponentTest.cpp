// The propulsion components: the propeller's spin-up, look, wind and chop, the rocket's
// axis and flame, kept through a save and a load, and how the components read their files.

#include "../../Audio/AudioTestSupport.h"
#include "LoopbackAudio.h"
#include "ShipWorldFixture.h"

#include "Core/Archive/MemoryInputArchive.h"
#include "Core/Archive/MemoryOutputArchive.h"
#include "Game/Audio/AudioSystem.h"
#include "Game/Audio/Sound.h"
#include "Game/GameObject/Ship/Components/BalloonShipComponent.h"
#include "Game/GameObject/Ship/Components/PropellerShipComponent.h"
#include "Game/GameObject/Ship/Components/RocketShipComponent.h"
#include "Game/GameObject/UnSerializeGameObject.h"
#include "Render/MaterialAnimController.h"
#include "Render/MaterialAnimation.h"
#include "Render/Sprite.h"
#include "Render/SpriteCollection.h"

#include <box2d/b2_body.h>

#include <string>
#include <vector>

namespace
{
const char* const GamePropeller = "../Data/Objects/Placeable/Ships/ShipPropeller.lua";
const char* const GameRocket = "../Data/Objects/Placeable/Ships/ShipRocket.lua";

// A floor propeller of one cell over its support, its picture on that cell (the test's
// grids have no collision offset, so the picture sits straight over the cell); the extra
// keys set its wind and chop.
std::string PropellerFile(const std::string& keys)
{
    return "objectType = \"ShipPropeller\"\nname = \"TestPropeller\"\nnumCellsX = 1\nnumCellsY = 2\n"
           "placementMap = \"23\"\nisRotatable = false\nisBuildingObject = true\n"
           "sprites = { { name = \"P\", material = \"../Data/Materials/Placeable.lua\",\n"
           "  texture = { fileName = \"../Data/Materials/Textures/White.tga\", paramName = \"uColorMap\","
           " useMipmapping = false },\n"
           "  width = 1, height = 1, offset = { 0, 1, 0 }, alphaRef = 0.5 } }\n" +
           keys;
}

MaterialAnimController* SpinOf(const PlaceableObject* part)
{
    SpriteCollection* sprites = part->GetCurrentSprites();
    Sprite* first = sprites ? sprites->GetFirstSprite() : nullptr;
    return first ? first->GetAnimationController() : nullptr;
}

class PropulsionTest : public ShipWorldTest
{
protected:
    // A component of the file made by the world, as the game makes them; made from no
    // item, so a load keeps the file's record.
    template <typename Part>
    Part* Create(const std::wstring& file)
    {
        Part* part = gameWorld->CreateObjectOfType<Part>(file, nullptr, 0.0f);
        EXPECT_NE(nullptr, part) << ReadErrorLog();
        if (part)
            part->SetHasItemSetup(false);
        return part;
    }
    // Gives the component the force and responsiveness of an item, and all the power it
    // asks for.
    static void Power(PropulsionShipComponent* part, float maxForce, float responsiveness, float share = 1.0f)
    {
        PropulsionSetupInfo setup;
        setup.maxForce = maxForce;
        setup.responsiveness = responsiveness;
        part->SetSetupInfo(setup);
        part->SetPowerReceived(part->GetRequiredPower() * share);
    }

    // The grid's record as a save writes it (the test's grids come from no object file:
    // they are given the game's).
    static std::vector<uint8_t> Save(BlockGridObject& grid)
    {
        if (grid.GetObjectFile().empty())
            grid.SetObjectFile(L"../Data/Objects/BlockGrid.lua");
        MemoryOutputArchive archive(4096);
        grid.Serialize(archive, SaveKind_FullSave);
        return std::vector<uint8_t>(archive.GetBuffer(), archive.GetBuffer() + archive.Size());
    }
    static void Load(BlockGridObject& grid, const std::vector<uint8_t>& bytes)
    {
        MemoryInputArchive archive(bytes.data(), static_cast<int32_t>(bytes.size()));
        if (archive.ReadInt32() != 0)
            return;
        SerializedObjectHeader header;
        ReadSerializedObjectHeader(archive, header);
        grid.SetSerializeId(header.serializeId);
        grid.Unserialize(archive);
        grid.PostLoad();
    }
};
} // namespace

TEST_F(PropulsionTest, APropellersSpeedFollowsTheInputAtItsResponsivenessAndItsPower)
{
    PropellerShipComponent* propeller = Create<PropellerShipComponent>(NarrowToWide(GamePropeller));
    ASSERT_NE(nullptr, propeller);
    parts.emplace_back(propeller);
    ASSERT_FLOAT_EQ(1.0f, propeller->GetRequiredPower());

    // Responsiveness 2 at full power, input 1, steps of 0.1 s: 0.2 more a step.
    Power(propeller, 100.0f, 2.0f);
    const float expected[] = {0.2f, 0.4f, 0.6f, 0.8f, 1.0f, 1.0f};
    for (float speed : expected)
    {
        const float thrust = propeller->UpdateThrust(0.1f, Vector2(0.0f, 1.0f));
        EXPECT_NEAR(speed, propeller->GetSpeed(), 1e-5f);
        EXPECT_NEAR(100.0f * speed, thrust, 1e-3f);
    }
    // The steering on the other axis does not move a floor propeller; letting go brakes.
    propeller->UpdateThrust(0.1f, Vector2(1.0f, 0.0f));
    EXPECT_NEAR(0.8f, propeller->GetSpeed(), 1e-5f);

    // A gap below 0.1 closes at once, whatever the step.
    for (float dt : {0.001f, 10.0f})
    {
        propeller->SetSpeed(0.95f);
        propeller->UpdateThrust(dt, Vector2(0.0f, 1.0f));
        EXPECT_FLOAT_EQ(1.0f, propeller->GetSpeed());
    }
    // Reverse input spins it the other way.
    propeller->SetSpeed(0.0f);
    propeller->UpdateThrust(0.1f, Vector2(0.0f, -1.0f));
    EXPECT_NEAR(-0.2f, propeller->GetSpeed(), 1e-5f);

    // At half power the target is half: full input never gives more than half the force.
    Power(propeller, 100.0f, 2.0f, 0.5f);
    propeller->SetSpeed(0.0f);
    float thrust = 0.0f;
    for (int i = 0; i < 20; ++i)
        thrust = propeller->UpdateThrust(0.1f, Vector2(0.0f, 1.0f));
    EXPECT_FLOAT_EQ(0.5f, propeller->GetTargetSpeed());
    EXPECT_FLOAT_EQ(0.5f, propeller->GetSpeed());
    EXPECT_FLOAT_EQ(50.0f, thrust);

    // A quarter obstructed at full speed: three quarters of the force, and a warning.
    Power(propeller, 100.0f, 2.0f);
    propeller->SetSpeed(1.0f);
    propeller->SetObstruction(0.25f);
    EXPECT_FLOAT_EQ(75.0f, propeller->UpdateThrust(0.1f, Vector2(0.0f, 1.0f)));
    std::wstring text;
    propeller->AppendExamineText(text);
    EXPECT_NE(std::wstring::npos, text.find(L"Vertical Thrust:  75\n"));
    const std::wstring warning = L"\nWarning: \nPropeller is 25% obstructed.\n";
    ASSERT_GE(text.size(), warning.size());
    EXPECT_EQ(warning, text.substr(text.size() - warning.size()));

    // Broken: no force, no change of speed, no chop and no wind.
    propeller->SetHealthState(PlaceableObject::Broken);
    EXPECT_FLOAT_EQ(0.0f, propeller->GetAvailableForce());
    EXPECT_FLOAT_EQ(0.0f, propeller->UpdateThrust(0.1f, Vector2(0.0f, -1.0f)));
    EXPECT_FLOAT_EQ(1.0f, propeller->GetSpeed());
    EXPECT_FLOAT_EQ(0.0f, propeller->GetChopStrength());
    EXPECT_FLOAT_EQ(0.0f, propeller->GetForceFieldStrength());
    EXPECT_EQ(0, ErrorLogCount("")) << ReadErrorLog();
}

TEST_F(PropulsionTest, ThePropellersBladesChangeTheirLookOnlyAfterTheSpeedHasKeptItsSense)
{
    PropellerShipComponent* propeller = Create<PropellerShipComponent>(NarrowToWide(GamePropeller));
    ASSERT_NE(nullptr, propeller);
    parts.emplace_back(propeller);
    MaterialAnimController* spin = SpinOf(propeller);
    ASSERT_NE(nullptr, spin);
    const float dt = 0.05f;

    struct Step
    {
        const char* what;
        float speed;
        int updates;
        int mode;          // the look after the updates
        bool playing;
        bool reversed;
    };
    const Step steps[] = {
        // Rising from rest: the first update only notes the sense, then 0.1 s must pass.
        {"the speed starts rising", 0.3f, 2, 0, false, false},
        {"rising for 0.1 s: slow", 0.3f, 1, 1, true, false},
        {"rising on past 0.65: fast", 0.9f, 2, 2, true, false},
        {"turned the other way: still fast while the sense is new", -0.9f, 1, 2, true, false},
        {"falling for 0.1 s: fast, reversed", -0.9f, 2, 2, true, true},
        {"stopping: the sense changes first", 0.0f, 1, 2, true, true},
        {"stopped for 0.1 s: the blades stand still", 0.0f, 2, 0, false, true},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.what);
        propeller->SetSpeed(step.speed);
        for (int i = 0; i < step.updates; ++i)
            propeller->Update(dt);
        EXPECT_EQ(step.mode, propeller->GetAnimationMode());
        // Before its first change of look no animation has been chosen.
        MaterialAnimation* current = spin->GetCurrentAnimation();
        EXPECT_EQ(step.playing, current && current->playing);
        if (!current)
            continue;
        if (step.mode != 0)
        {
            EXPECT_EQ(step.mode, spin->GetCurrentIndex());
            EXPECT_EQ(step.reversed, current->reverse);
        }
    }
    EXPECT_EQ(0, ErrorLogCount("")) << ReadErrorLog();
}

TEST_F(PropulsionTest, TheForceFieldCountsTheOwnHullAndPushesWhatIsInFrontAgainstTheSteering)
{
    WriteText("Propeller.lua", PropellerFile("numForceFieldRays = 4\nforceFieldLength = 6\nforceFieldWidth = 4\n"
                                             "forceFieldOffset = 0.55\n"));
    // The propeller stands on the deck at column 4; its four rays rise from columns 2 to 5.
    // Column 2 meets the own hull first, column 3 a loose crate before the hull, column 4
    // nothing and column 5 an island's block.
    Airship* ship = MakeFreeShip({"####....", "#.......", "###.....", "#.......", "#.......", "########"},
                                 Vector3(0.0f, 20.0f, 0.0f));
    ASSERT_NE(nullptr, ship);
    Airship* crate = MakeFreeShip({"#"}, CellCorner(ship, 3, 3));
    ASSERT_NE(nullptr, crate);
    BlockGridObject* island = MakeIsland({"#"}, CellCorner(ship, 5, 4));
    ASSERT_NE(nullptr, island);
    PropellerShipComponent* propeller = Create<PropellerShipComponent>(WidePath("Propeller.lua"));
    ASSERT_NE(nullptr, propeller);
    propeller->PlaceOnGrid(IntVector2(4, 0), Vector2(0.0f, 1.0f), ship, -0.5f, false);
    ASSERT_EQ(ship, propeller->GetGrid());

    const auto& rays = propeller->GetForceFieldRays();
    ASSERT_EQ(4u, rays.size());
    for (size_t i = 0; i < rays.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_NEAR(CellCorner(ship, 2 + static_cast<int>(i), 0).x + 0.5f, rays[i].origin.x, 1e-4f);
        EXPECT_NEAR(CellCorner(ship, 4, 2).y + 0.05f, rays[i].origin.y, 1e-4f);
        EXPECT_EQ(ship, rays[i].grid);
    }

    // Spinning forwards (the ship pushed up), the wind pulls the crate down.
    Power(propeller, 100.0f, 1.0f);
    propeller->SetSpeed(1.0f);
    const b2Vec2 before = BodyOf(crate)->GetLinearVelocity();
    propeller->Update(Dt);
    EXPECT_FLOAT_EQ(0.5f, propeller->GetObstruction());
    EXPECT_EQ(L"Obstructed", propeller->GetStatusName());
    const b2Vec2 after = BodyOf(crate)->GetLinearVelocity();
    EXPECT_FLOAT_EQ(before.x, after.x);
    EXPECT_LT(after.y, before.y - 1e-4f);

    // Spinning backwards pushes it up; the obstruction is the same either way.
    propeller->SetSpeed(-1.0f);
    propeller->Update(Dt);
    EXPECT_FLOAT_EQ(0.5f, propeller->GetObstruction());
    EXPECT_GT(BodyOf(crate)->GetLinearVelocity().y, after.y + 1e-4f);

    // The island's ray is clear, the hull's is not.
    ForceFieldRay clear = rays[3];
    EXPECT_TRUE(propeller->CastForceFieldRay(clear, -10.0f));
    ForceFieldRay hull = rays[0];
    EXPECT_FALSE(propeller->CastForceFieldRay(hull, -10.0f));

    // A ray without its grid is reported and counts as clear.
    ForceFieldRay unset = rays[2];
    unset.grid = nullptr;
    ClearErrorLog();
    EXPECT_TRUE(propeller->CastForceFieldRay(unset, -10.0f));
    EXPECT_EQ(1, ErrorLogCount("Force field ray hasn't been initialized.")) << ReadErrorLog();
}

// What the wind draws towards the own ship, the ship is pushed back by as much: a walker
// drawn up against the hull of a ship braking downwards must not lift it on a push from
// nowhere. What it blows away from the ship stays with the object: a crumb blown into the
// ground must not throw the ship up.
TEST_F(PropulsionTest, WhatTheWindDrawsTowardsTheShipPushesTheShipBackByAsMuch)
{
    WriteText("Propeller.lua", PropellerFile("numForceFieldRays = 4\nforceFieldLength = 6\nforceFieldWidth = 4\n"
                                             "forceFieldOffset = 0.55\n"));
    Airship* ship = MakeFreeShip({"#.......", "#.......", "#.......", "########"}, Vector3(0.0f, 20.0f, 0.0f));
    ASSERT_NE(nullptr, ship);
    Airship* crate = MakeFreeShip({"#"}, CellCorner(ship, 3, 3));
    ASSERT_NE(nullptr, crate);
    PropellerShipComponent* propeller = Create<PropellerShipComponent>(WidePath("Propeller.lua"));
    ASSERT_NE(nullptr, propeller);
    propeller->PlaceOnGrid(IntVector2(4, 0), Vector2(0.0f, 1.0f), ship, -0.5f, false);
    Power(propeller, 100.0f, 1.0f);
    // The propeller faces up into the crate: spinning forwards its wind pushes the crate down
    // towards the deck, backwards it blows the crate up and away.
    const struct
    {
        float speed;
        bool takenBack;
    } cases[] = {{1.0f, true}, {-1.0f, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.speed);
        propeller->SetSpeed(c.speed);
        const b2Vec2 crateBefore = BodyOf(crate)->GetLinearVelocity();
        const b2Vec2 shipBefore = BodyOf(ship)->GetLinearVelocity();
        propeller->Update(Dt);
        const float crateGain = BodyOf(crate)->GetMass() * (BodyOf(crate)->GetLinearVelocity().y - crateBefore.y);
        const float shipGain = BodyOf(ship)->GetMass() * (BodyOf(ship)->GetLinearVelocity().y - shipBefore.y);
        ASSERT_GT(std::fabs(crateGain), 1e-3f);
        EXPECT_NEAR(c.takenBack ? -crateGain : 0.0f, shipGain, 1e-3f * std::fabs(crateGain));
    }
}

// A ship moving fast against its wind over a long frame: the wind still starts at the
// propeller, clear of the deck it stands on.
TEST_F(PropulsionTest, AShipMovingAgainstItsWindDoesNotFindItsOwnDeckInIt)
{
    WriteText("Propeller.lua", PropellerFile("numForceFieldRays = 4\nforceFieldLength = 6\nforceFieldWidth = 4\n"
                                             "forceFieldOffset = 0.55\n"));
    Airship* ship = MakeFreeShip({"#.......", "#.......", "#.......", "########"}, Vector3(0.0f, 20.0f, 0.0f));
    ASSERT_NE(nullptr, ship);
    PropellerShipComponent* propeller = Create<PropellerShipComponent>(WidePath("Propeller.lua"));
    ASSERT_NE(nullptr, propeller);
    propeller->PlaceOnGrid(IntVector2(4, 0), Vector2(0.0f, 1.0f), ship, -0.5f, false);
    ASSERT_EQ(ship, propeller->GetGrid());
    Power(propeller, 100.0f, 1.0f);
    propeller->SetSpeed(1.0f);
    propeller->Update(Dt);
    ASSERT_FLOAT_EQ(0.0f, propeller->GetObstruction());
    // Falling at 30 units a second over a tenth of a second: three cells in a frame.
    BodyOf(ship)->SetLinearVelocity(b2Vec2(0.0f, -30.0f));
    propeller->Update(0.1f);
    EXPECT_FLOAT_EQ(0.0f, propeller->GetObstruction());
}

TEST_F(PropulsionTest, APropellerWithoutRaysHasNoForceField)
{
    WriteText("Propeller.lua", PropellerFile(""));
    Airship* ship = MakeFreeShip({"#####..", "#......", "#####.."}, Vector3(0.0f, 20.0f, 0.0f));
    ASSERT_NE(nullptr, ship);
    PropellerShipComponent* propeller = Create<PropellerShipComponent>(WidePath("Propeller.lua"));
    ASSERT_NE(nullptr, propeller);
    propeller->PlaceOnGrid(IntVector2(2, 0), Vector2(0.0f, 1.0f), ship, -0.5f, false);
    Power(propeller, 100.0f, 1.0f);
    propeller->SetSpeed(1.0f);
    propeller->Update(Dt);
    EXPECT_TRUE(propeller->GetForceFieldRays().empty());
    EXPECT_FLOAT_EQ(0.0f, propeller->GetObstruction());
    EXPECT_EQ(0, ErrorLogCount("")) << ReadErrorLog();
}

TEST_F(PropulsionTest, ChopsComeAtTheDelayOfTheStrengthAndSpareTheOwnShipAndThePilot)
{
    WriteText("Propeller.lua",
              PropellerFile("applyChopDamage = true\ndamageSensorHalfExtent = { 1.45, 0.45 }\n"
                            "damageSensorOffset = 2\nminChopDelay = 0.1\nmaxChopDelay = 1.0\nknockBackImpulse = 4\n"
                            "damagePerChop = { attackType = \"Melee\", physicalDamage = 4 }\n"));
    // The chop box covers columns 1 to 3 of row 3: an own block, the empty middle where the
    // pilot and a bystander stand, and another ship's block.
    Airship* ship = MakeFreeShip({"##......", "#.......", "#.......", "########"}, Vector3(0.0f, 20.0f, 0.0f));
    ASSERT_NE(nullptr, ship);
    Airship* other = MakeFreeShip({"#"}, CellCorner(ship, 3, 3));
    ASSERT_NE(nullptr, other);
    PropellerShipComponent* propeller = Create<PropellerShipComponent>(WidePath("Propeller.lua"));
    ASSERT_NE(nullptr, propeller);
    propeller->PlaceOnGrid(IntVector2(2, 0), Vector2(0.0f, 1.0f), ship, -0.5f, false);
    ASSERT_EQ(ship->GetCluster(), propeller->GetCluster());
    TestPilot* pilot = SpawnPilot(CellTop(ship, 2, 1));
    Character* bystander = SpawnCharacter(CellTop(ship, 2, 1) + Vector3(0.2f, 0.0f, 0.0f));
    ASSERT_NE(nullptr, pilot);
    ASSERT_NE(nullptr, bystander);
    ship->GetCluster()->SetController(pilot);
    ASSERT_EQ(pilot, ship->GetCluster()->GetPilotObject());

    Vector3 centre;
    Vector2 half;
    propeller->GetChopBox(centre, half);
    EXPECT_NEAR(CellCorner(ship, 2, 3).x + 0.5f, centre.x, 1e-4f);
    EXPECT_NEAR(CellCorner(ship, 2, 3).y + 0.5f, centre.y, 1e-4f);
    EXPECT_FLOAT_EQ(1.45f, half.x);
    EXPECT_FLOAT_EQ(0.45f, half.y);
    const float ownBefore = ship->GetBlockHitPoints(IntVector2(1, 3));
    const float otherBefore = other->GetBlockHitPoints(IntVector2(0, 0));
    const float pilotBefore = pilot->GetHealth();
    const float bystanderBefore = bystander->GetHealth();

    // Half strength: 1.0 + 0.5 x (0.1 - 1.0) = 0.55 s between chops; steps of 0.05 s reach
    // it on the eleventh update (or the twelfth, as the sum of the steps rounds).
    Power(propeller, 100.0f, 1.0f);
    propeller->SetSpeed(0.5f);
    std::vector<int> chops;
    for (int update = 1; update <= 24; ++update)
    {
        propeller->Update(0.05f);
        if (propeller->ChoppedThisUpdate())
            chops.push_back(update);
    }
    ASSERT_EQ(2u, chops.size());
    EXPECT_TRUE(chops[0] == 11 || chops[0] == 12) << chops[0];
    EXPECT_TRUE(chops[1] - chops[0] == 11 || chops[1] - chops[0] == 12) << chops[1];

    EXPECT_FLOAT_EQ(ownBefore, ship->GetBlockHitPoints(IntVector2(1, 3)));
    EXPECT_FLOAT_EQ(pilotBefore, pilot->GetHealth());
    EXPECT_LT(bystander->GetHealth(), bystanderBefore);
    const float halfChops = otherBefore - other->GetBlockHitPoints(IntVector2(0, 0));
    EXPECT_GT(halfChops, 0.0f);

    // At full strength the same two chops take twice as much from the other ship's block.
    const float fullBefore = other->GetBlockHitPoints(IntVector2(0, 0));
    propeller->SetSpeed(1.0f);
    int fullChops = 0;
    for (int update = 0; update < 100 && fullChops < 2; ++update)
    {
        propeller->Update(0.01f);
        fullChops += propeller->ChoppedThisUpdate() ? 1 : 0;
    }
    ASSERT_EQ(2, fullChops);
    EXPECT_NEAR(2.0f * halfChops, fullBefore - other->GetBlockHitPoints(IntVector2(0, 0)), 1e-3f);
    EXPECT_FLOAT_EQ(pilotBefore, pilot->GetHealth());

    // Stopped blades do not chop at all.
    propeller->SetSpeed(0.0f);
    for (int update = 0; update < 200; ++update)
    {
        propeller->Update(0.05f);
        EXPECT_FALSE(propeller->ChoppedThisUpdate());
    }
}

// The blades of a ship waiting at its dock with nobody at its controls (its hover spinning
// them) still chop another grid's blocks in their box but hurt nobody of the ship's own side
// standing there; with a pilot at its controls, or on a ship that is not waiting at a dock,
// they chop him.
TEST_F(PropulsionTest, BladesOfAShipAtItsDockNobodySteersHurtNobodyOfItsSideInTheirBox)
{
    WriteText("Propeller.lua",
              PropellerFile("applyChopDamage = true\ndamageSensorHalfExtent = { 1.45, 0.45 }\n"
                            "damageSensorOffset = 2\nminChopDelay = 0.1\nmaxChopDelay = 1.0\nknockBackImpulse = 4\n"
                            "damagePerChop = { attackType = \"Melee\", physicalDamage = 4 }\n"));
    struct Case
    {
        bool docked;
        bool piloted;
        bool hurt;
    };
    const Case cases[] = {{true, false, false}, {true, true, true}, {false, false, true}};
    float west = 0.0f;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.docked ? "docked" : "free") + (c.piloted ? ", piloted" : ""));
        west += 40.0f;
        Airship* ship = MakeFreeShip({"##......", "#.......", "#.......", "########"}, Vector3(west, 20.0f, 0.0f));
        ASSERT_NE(nullptr, ship);
        ship->GetDockWait().SetWaiting(c.docked);
        Airship* other = MakeFreeShip({"#"}, CellCorner(ship, 3, 3));
        ASSERT_NE(nullptr, other);
        PropellerShipComponent* propeller = Create<PropellerShipComponent>(WidePath("Propeller.lua"));
        ASSERT_NE(nullptr, propeller);
        propeller->PlaceOnGrid(IntVector2(2, 0), Vector2(0.0f, 1.0f), ship, -0.5f, false);
        Character* bystander = SpawnCharacter(CellTop(ship, 2, 1) + Vector3(0.2f, 0.0f, 0.0f));
        ASSERT_NE(nullptr, bystander);
        if (c.piloted)
        {
            TestPilot* pilot = SpawnPilot(CellTop(ship, 1, 1));
            ASSERT_NE(nullptr, pilot);
            ship->GetCluster()->SetController(pilot);
        }
        const float bystanderBefore = bystander->GetHealth();
        const float otherBefore = other->GetBlockHitPoints(IntVector2(0, 0));

        Power(propeller, 100.0f, 1.0f);
        propeller->SetSpeed(1.0f);
        int chops = 0;
        for (int update = 0; update < 20; ++update)
        {
            propeller->Update(0.05f);
            chops += propeller->ChoppedThisUpdate() ? 1 : 0;
        }
        EXPECT_GT(chops, 5);
        EXPECT_LT(other->GetBlockHitPoints(IntVector2(0, 0)), otherBefore);
        EXPECT_EQ(c.hurt, bystander->GetHealth() < bystanderBefore);
    }
}

// The blades reach what is in their box and nothing beside it: a body standing a few
// hundredths above the box, inside the margin by which the physics enlarges every body's
// bounds, keeps its health while another ship's block in the box is chopped.
TEST_F(PropulsionTest, ABodyJustOutsideTheChopBoxIsNotChopped)
{
    WriteText("Propeller.lua",
              PropellerFile("applyChopDamage = true\ndamageSensorHalfExtent = { 1.45, 0.45 }\n"
                            "damageSensorOffset = 2\nminChopDelay = 0.1\nmaxChopDelay = 1.0\nknockBackImpulse = 4\n"
                            "damagePerChop = { attackType = \"Melee\", physicalDamage = 4 }\n"));
    Airship* ship = MakeFreeShip({"##......", "#.......", "#.......", "########"}, Vector3(0.0f, 20.0f, 0.0f));
    ASSERT_NE(nullptr, ship);
    Airship* other = MakeFreeShip({"#"}, CellCorner(ship, 3, 3));
    ASSERT_NE(nullptr, other);
    PropellerShipComponent* propeller = Create<PropellerShipComponent>(WidePath("Propeller.lua"));
    ASSERT_NE(nullptr, propeller);
    propeller->PlaceOnGrid(IntVector2(2, 0), Vector2(0.0f, 1.0f), ship, -0.5f, false);
    Vector3 centre;
    Vector2 half;
    propeller->GetChopBox(centre, half);
    Character* above = SpawnCharacter(Vector3(centre.x, centre.y + half.y + 0.03f, 0.0f));
    ASSERT_NE(nullptr, above);
    ASSERT_GT(above->GetAABB().min.y, centre.y + half.y);
    const float healthBefore = above->GetHealth();
    const float otherBefore = other->GetBlockHitPoints(IntVector2(0, 0));

    Power(propeller, 100.0f, 1.0f);
    propeller->SetSpeed(1.0f);
    int chops = 0;
    for (int update = 0; update < 100 && chops < 2; ++update)
    {
        propeller->Update(0.01f);
        chops += propeller->ChoppedThisUpdate() ? 1 : 0;
    }
    ASSERT_EQ(2, chops);
    EXPECT_LT(other->GetBlockHitPoints(IntVector2(0, 0)), otherBefore);
    EXPECT_FLOAT_EQ(healthBefore, above->GetHealth());
}

TEST_F(PropulsionTest, ARocketThrustsAcrossItsMountingWithAFlameByLevelAndKeepsItAfterALoad)
{
    // A wide grid: the rockets' cells need no support here.
    BlockGridObject* grid = MakeIsland({"..........", "..........", "..........", "..........", "##########"},
                                       Vector3(0.0f, 20.0f, 0.0f), true);
    ASSERT_NE(nullptr, grid);
    struct Mounting
    {
        const char* what;
        IntVector2 cell;
        Vector2 normal;
        Vector2 axis;
        Vector2 control;
        int animation;
        Vector2 flame;
        Vector2 offset; // the game file's offset for the mounting and the flame
        float thrust;
    };
    const Mounting mountings[] = {
        {"on a wall to its left", {1, 1}, {1, 0}, {0, 1}, {0.0f, -0.5f}, 2, {0, 1}, {-1.5f, 2.0f}, 300.0f},
        {"on a wall to its right", {3, 1}, {-1, 0}, {0, 1}, {0.0f, 1.0f}, 3, {0, -1}, {-2.5f, -1.0f}, 600.0f},
        {"on a floor", {5, 0}, {0, 1}, {1, 0}, {0.2f, 0.0f}, 1, {-1, 0}, {-4.0f, 1.5f}, 120.0f},
        {"under a ceiling", {7, 2}, {0, -1}, {1, 0}, {-1.0f, 0.0f}, 3, {1, 0}, {-1.0f, 0.5f}, 600.0f},
    };
    auto check = [&](const std::vector<RocketShipComponent*>& rockets) {
        for (size_t i = 0; i < rockets.size(); ++i)
        {
            const Mounting& m = mountings[i];
            SCOPED_TRACE(m.what);
            RocketShipComponent* rocket = rockets[i];
            ASSERT_NE(nullptr, rocket);
            EXPECT_FLOAT_EQ(m.axis.x, rocket->GetAxis().x);
            EXPECT_FLOAT_EQ(m.axis.y, rocket->GetAxis().y);
            // No wind: never obstructed, whatever stands around it.
            EXPECT_TRUE(rocket->GetForceFieldRays().empty());
            Power(rocket, 600.0f, 1.0f);
            EXPECT_FLOAT_EQ(m.thrust, rocket->UpdateThrust(Dt, m.control));
            rocket->Update(Dt);
            EXPECT_FLOAT_EQ(0.0f, rocket->GetObstruction());
            EXPECT_TRUE(rocket->IsFiring());
            EXPECT_EQ(m.animation, rocket->GetFlameAnimation());
            EXPECT_FLOAT_EQ(m.flame.x, rocket->GetFlameDirection().x);
            EXPECT_FLOAT_EQ(m.flame.y, rocket->GetFlameDirection().y);
            EXPECT_FLOAT_EQ(m.offset.x, rocket->GetFlameOffset().x);
            EXPECT_FLOAT_EQ(m.offset.y, rocket->GetFlameOffset().y);
            const Sprite* flame = rocket->GetFlameSprite();
            ASSERT_NE(nullptr, flame);
            EXPECT_NEAR(rocket->GetPosition().x + m.offset.x, flame->GetPosition().x, 1e-4f);
            EXPECT_NEAR(rocket->GetPosition().y + m.offset.y, flame->GetPosition().y, 1e-4f);
            MaterialAnimController* animation = flame->GetAnimationController();
            ASSERT_NE(nullptr, animation);
            EXPECT_EQ(m.animation, animation->GetCurrentIndex());
            // No input, no flame; the flame's size is kept for the next firing.
            EXPECT_FLOAT_EQ(0.0f, rocket->UpdateThrust(Dt, Vector2()));
            EXPECT_FALSE(rocket->IsFiring());
            EXPECT_EQ(m.animation, rocket->GetFlameAnimation());
        }
    };

    // The game's rocket, given a force field as well: a rocket builds none, on placing or
    // on loading, so walls around it never count as obstruction.
    const std::string rocketText = TestSupport::ReadFileBytes(GameRocket);
    ASSERT_FALSE(rocketText.empty());
    WriteText("Rocket.lua", rocketText + "numForceFieldRays = 4\nforceFieldLength = 5\nforceFieldWidth = 2\n");
    std::vector<RocketShipComponent*> rockets;
    for (const Mounting& m : mountings)
    {
        RocketShipComponent* rocket = Create<RocketShipComponent>(WidePath("Rocket.lua"));
        ASSERT_NE(nullptr, rocket);
        EXPECT_EQ(RocketShipComponent::NoFlameAnimation, rocket->GetFlameAnimation());
        rocket->PlaceOnGrid(m.cell, m.normal, grid, -0.5f, false);
        rockets.push_back(rocket);
    }
    EXPECT_EQ(0, ErrorLogCount("")) << ReadErrorLog();
    check(rockets);

    // Saved and loaded into another grid, the rockets fly as they did.
    ASSERT_EQ(4u, grid->GetPlaceableSlots().GetSlots().size());
    const std::vector<uint8_t> saved = Save(*grid);
    EXPECT_EQ(0, ErrorLogCount("")) << ReadErrorLog();
    BlockGridObject* copy = MakeIsland({"..........", "..........", "..........", "..........", "##########"},
                                       Vector3(0.0f, 40.0f, 0.0f), true);
    ASSERT_NE(nullptr, copy);
    ClearErrorLog();
    Load(*copy, saved);
    EXPECT_EQ(0, ErrorLogCount("")) << ReadErrorLog();
    std::vector<RocketShipComponent*> loaded;
    for (PlaceableObject* placeable : copy->GetPlaceableSlots().GetSlots())
        loaded.push_back(dynamic_cast<RocketShipComponent*>(placeable));
    ASSERT_EQ(rockets.size(), loaded.size());
    check(loaded);

    // A slanted normal is reported and leaves the axis as it was.
    RocketShipComponent* slanted = Create<RocketShipComponent>(NarrowToWide(GameRocket));
    ASSERT_NE(nullptr, slanted);
    parts.emplace_back(slanted);
    slanted->SetAxis(Vector2(0.0f, 1.0f));
    slanted->SetNormal(Vector2(0.6f, 0.8f));
    ClearErrorLog();
    slanted->RestoreOnGrid(nullptr);
    EXPECT_EQ(1, ErrorLogCount("Invalid normal for rocket: (0.600000, 0.800000)")) << ReadErrorLog();
    EXPECT_FLOAT_EQ(0.0f, slanted->GetAxis().x);
    EXPECT_FLOAT_EQ(1.0f, slanted->GetAxis().y);
}

TEST_F(PropulsionTest, TheComponentsReadTheirFilesAndTheirItems)
{
    // applyChopDamage must be a real boolean: anything else is reported and counts as off.
    const struct
    {
        const char* value;
        bool chops;
        int reports;
    } values[] = {{"true", true, 0}, {"false", false, 0}, {"nil", false, 0}, {"1", false, 1}, {"\"true\"", false, 1}};
    for (const auto& v : values)
    {
        SCOPED_TRACE(v.value);
        WriteText("Propeller.lua", PropellerFile(std::string("applyChopDamage = ") + v.value + "\n"));
        ClearErrorLog();
        PropellerShipComponent* propeller = MakePart<PropellerShipComponent>("Propeller.lua");
        ASSERT_NE(nullptr, propeller);
        EXPECT_EQ(v.reports, ErrorLogCount("Error getting bool")) << ReadErrorLog();
        // A chopping propeller counts its timer once placed.
        Airship* ship = MakeFreeShip({"###"}, Vector3(0.0f, 20.0f + 10.0f * static_cast<float>(parts.size()), 0.0f));
        ASSERT_NE(nullptr, ship);
        propeller->PlaceOnGrid(IntVector2(1, 0), Vector2(0.0f, 1.0f), ship, -0.5f, false);
        propeller->Update(0.25f);
        EXPECT_FLOAT_EQ(v.chops ? 0.25f : 0.0f, propeller->GetChopTimer());
        propeller->RemoveFromGrid();
    }

    // The game's files load without a report; a balloon's axis is up whatever its mounting.
    for (const char* file : {GamePropeller, GameRocket, "../Data/Objects/Placeable/Ships/ShipBalloon.lua"})
    {
        SCOPED_TRACE(file);
        ClearErrorLog();
        PlaceableObject* part = gameWorld->CreateObjectOfType<PlaceableObject>(NarrowToWide(file), nullptr, 0.0f);
        ASSERT_NE(nullptr, part);
        parts.emplace_back(part);
        EXPECT_EQ(0, ErrorLogCount("")) << ReadErrorLog();
        // A copy, as the factory makes one from its prototype, has no rays until placed.
        PropulsionShipComponent* propulsion = dynamic_cast<PropulsionShipComponent*>(part);
        ASSERT_NE(nullptr, propulsion);
        EXPECT_TRUE(propulsion->GetForceFieldRays().empty());
    }

    // A component whose name is no propulsion item of the catalogue keeps its values.
    ItemFactory* factory = gameWorld->GetItemFactory();
    if (factory)
    {
        PropellerShipComponent* propeller = Create<PropellerShipComponent>(NarrowToWide(GamePropeller));
        ASSERT_NE(nullptr, propeller);
        parts.emplace_back(propeller);
        propeller->SetName(L"ShipEngine");
        ClearErrorLog();
        propeller->ApplyItemSetupInfo();
        EXPECT_EQ(1, ErrorLogCount("Could not convert the item: 'ShipEngine' to the proper type")) << ReadErrorLog();
        EXPECT_FLOAT_EQ(1.0f, propeller->GetMaxForce());
    }
}

namespace
{
// The propulsion world with the audio manager on a loopback output and a bank holding the
// balloon's two events.
class BalloonTest : public PropulsionTest
{
protected:
    void SetUp() override
    {
        PropulsionTest::SetUp();
        if (HasFatalFailure())
            return;
        audio = LoopbackAudio::Start(bringUp);
        ASSERT_NE(nullptr, audio);
        WriteText("tone.wav", AudioTestSupport::ToneWav(8.0f, 0.5f));
        WriteText("Balloon.bank",
                  LoopbackAudio::BankText({{L"AUDIO_EVENT_SOUND_SHIPSANDBUILDINGS_BALLOON_POP", "POP", ""},
                                           {L"AUDIO_EVENT_SOUND_SHIPSANDBUILDINGS_BALLOON_DEFLATE", "DEFLATE", "loop=1"}}));
        ASSERT_TRUE(LoopbackAudio::LoadBank(audio, Path("Balloon.bank")));
        ClearErrorLog();
    }
    void TearDown() override
    {
        PropulsionTest::TearDown();
        LoopbackAudio::Stop();
    }

    int32_t Live() { return audio->GetSystem().GetLiveInstanceCount(); }
    bool Deflating(const BalloonShipComponent* balloon) const
    {
        return balloon->GetDeflateSound() && balloon->GetDeflateSound()->IsPlaying();
    }

    AudioManager* audio = nullptr;
};
} // namespace

TEST_F(BalloonTest, APoppedBalloonDeflatesOnceAndOneLoadedBrokenKeepsItsLeftoverLiftSilently)
{
    const std::vector<std::string> rows = {".....", ".....", ".....", ".....", ".....", "#####"};
    Airship* ship = MakeFreeShip(rows, Vector3(0.0f, 20.0f, 0.0f));
    ASSERT_NE(nullptr, ship);
    BalloonShipComponent* balloon =
        Create<BalloonShipComponent>(L"../Data/Objects/Placeable/Ships/ShipBalloon.lua");
    ASSERT_NE(nullptr, balloon);
    balloon->PlaceOnGrid(IntVector2(1, 0), Vector2(0.0f, 1.0f), ship, -0.5f, false);
    Power(balloon, 10.0f, 1.0f, 0.0f);
    EXPECT_FLOAT_EQ(0.0f, balloon->GetPowerReceived());

    // Intact: the full force, with or without power.
    balloon->Update(0.1f);
    EXPECT_FLOAT_EQ(10.0f, balloon->GetLift());
    EXPECT_FLOAT_EQ(0.0f, balloon->UpdateThrust(0.1f, Vector2(1.0f, 1.0f)));

    // Popped: one pop, and the hiss while the lift falls to the leftover in 5 s.
    const int32_t before = Live();
    balloon->SetHealthState(PlaceableObject::Broken);
    EXPECT_EQ(before + 1, Live());
    for (int i = 0; i < 25; ++i)
        balloon->Update(0.1f);
    EXPECT_NEAR(5.125f, balloon->GetLift(), 1e-3f);
    EXPECT_TRUE(Deflating(balloon));
    for (int i = 0; i < 30; ++i)
        balloon->Update(0.1f);
    EXPECT_FLOAT_EQ(BalloonShipComponent::LeftoverLift, balloon->GetLift());
    EXPECT_FALSE(Deflating(balloon));
    EXPECT_LE(Live(), before + 1);

    // Broken again, or destroyed, it does not pop again.
    const int32_t after = Live();
    balloon->SetHealthState(PlaceableObject::Broken);
    balloon->Update(0.1f);
    EXPECT_FLOAT_EQ(0.25f, balloon->GetLift());
    EXPECT_FLOAT_EQ(0.0f, balloon->GetDeflateTimer());
    EXPECT_EQ(after, Live());

    // Saved broken and loaded: at once the leftover lift, without a pop or a hiss.
    ClearErrorLog();
    const std::vector<uint8_t> saved = Save(*ship);
    EXPECT_EQ(0, ErrorLogCount("")) << ReadErrorLog();
    Airship* copy = MakeFreeShip(rows, Vector3(0.0f, 40.0f, 0.0f));
    ASSERT_NE(nullptr, copy);
    const int32_t beforeLoad = Live();
    ClearErrorLog();
    Load(*copy, saved);
    EXPECT_EQ(0, ErrorLogCount("")) << ReadErrorLog();
    ASSERT_EQ(1u, copy->GetPlaceableSlots().GetSlots().size());
    BalloonShipComponent* loaded = dynamic_cast<BalloonShipComponent*>(copy->GetPlaceableSlots().Get(0));
    ASSERT_NE(nullptr, loaded);
    EXPECT_EQ(PlaceableObject::Broken, loaded->GetHealthState());
    EXPECT_FLOAT_EQ(BalloonShipComponent::LeftoverLift, loaded->GetLift());
    EXPECT_FLOAT_EQ(0.0f, loaded->GetDeflateTimer());
    // The loaded balloon brings its own (silent) hiss; nothing else starts.
    EXPECT_LE(Live(), beforeLoad + 1);
    loaded->Update(0.1f);
    EXPECT_FLOAT_EQ(BalloonShipComponent::LeftoverLift, loaded->GetLift());
    EXPECT_FALSE(Deflating(loaded));

    // Destroyed: no lift; repaired: the full lift again.
    balloon->SetHealthState(PlaceableObject::Destroyed);
    balloon->Update(0.1f);
    EXPECT_FLOAT_EQ(0.0f, balloon->GetLift());
    balloon->SetHealthState(PlaceableObject::Intact);
    balloon->Update(0.1f);
    EXPECT_FLOAT_EQ(10.0f, balloon->GetLift());
}
