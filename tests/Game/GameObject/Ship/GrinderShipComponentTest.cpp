// The grinder: it grinds other grids and creatures in its sensor by its power, never its own
// ship's blocks, pushes its ship off the creatures it grinds, spins with power and does
// nothing while the world is paused.

#include "ShipWorldFixture.h"

#include "Box2D/Box2DController.h"
#include "Core/WideFormat.h"
#include "Game/AI/CreatureBehaviourClasses.h"
#include "Game/AI/Creatures/OnGroundCreatureAI.h"
#include "Game/AI/Firing/FiringPattern.h"
#include "Game/GameObject/Creatures/OnGroundCreature.h"
#include "Game/GameObject/Creatures/Weapons/CreatureWeapon.h"
#include "Game/GameObject/Ship/Components/GrinderShipComponent.h"
#include "Game/Items/Building/PlaceSetupInfoItem.h"
#include "Game/Items/ItemFactory.h"
#include "Lua/GlobalScriptSpace.h"
#include "Render/MaterialAnimController.h"
#include "Render/MaterialAnimation.h"
#include "Render/Sprite.h"
#include "Render/SpriteCollection.h"

#include <string>

namespace
{
// A floor grinder two cells square; its picture's middle is the middle of its four cells
// (the test's grids have no collision offset) and its sensor reaches half a cell past them.
std::string GrinderFile(bool withSensor, const std::string& spinFile)
{
    std::string file =
        "objectType = \"GrinderShipComponent\"\nname = \"TestGrinder\"\nnumCellsX = 2\nnumCellsY = 2\n"
        "placementMap = \"1111\"\nisRotatable = false\nisBuildingObject = true\n"
        "sprites = { { name = \"G\", material = \"../Data/Materials/Placeable.lua\",\n"
        "  texture = { fileName = \"../Data/Materials/Textures/White.tga\", paramName = \"uColorMap\","
        " useMipmapping = false },\n"
        "  animationConfig = \"" + spinFile + "\", startAnimation = 1,\n"
        "  width = 2, height = 2, offset = { 0.5, 0.5, 0 }, alphaRef = 0.5 } }\n";
    if (withSensor)
        file += "damageSensor = { objectType = \"b2_dynamicBody\", allowSleep = false, fixtures = {\n"
                "  { shapeType = \"box\", halfExtentX = 1.5, halfExtentY = 1.5, sensor = true,"
                " collisionCategory = \"World\" } } }\n";
    return file;
}

const char* const SpinFile =
    "Animations = { [1] = { colorMap = { value = \"../Data/Materials/Textures/White.tga\","
    " useMipmapping = false }, maxFramesInSheet = 4, startFrameInSheet = 0, numFrames = 4,"
    " framesPerSecond = 8, looping = true, frameWidth = 1 } }\n";

// An island that adds up the grinding attacks it takes, and the boxes they cover.
class RecordingGrid : public BlockGridObject
{
public:
    using BlockGridObject::BlockGridObject;
    void DamageBlocksInArea(const AABB& box, const DamageDesc& damage, const HitInfo& hit,
                            const DamageFalloff* falloff) override
    {
        if (damage.attackType == AttackType_Grinder)
        {
            physical += damage.physicalDamage;
            lastBox = box;
            ++attacks;
        }
        BlockGridObject::DamageBlocksInArea(box, damage, hit, falloff);
    }
    float physical = 0.0f;
    int attacks = 0;
    AABB lastBox;
};

MaterialAnimation* SpinOf(const PlaceableObject* part)
{
    SpriteCollection* sprites = part->GetCurrentSprites();
    Sprite* first = sprites ? sprites->GetFirstSprite() : nullptr;
    MaterialAnimController* controller = first ? first->GetAnimationController() : nullptr;
    return controller ? controller->GetCurrentAnimation() : nullptr;
}

class GrinderTest : public ShipWorldTest
{
protected:
    void SetUp() override
    {
        ShipWorldTest::SetUp();
        if (HasFatalFailure())
            return;
        WriteText("Spin.lua", SpinFile);
        WriteText("Grinder.lua", GrinderFile(true, Path("Spin.lua")));
        WriteText("SensorlessGrinder.lua", GrinderFile(false, Path("Spin.lua")));
        ClearErrorLog();
    }

    // A grinder of the file drawing 2 power, with 40 damage a second and a push of 100,
    // placed on the ship's floor at the cell (the ship owns it then); an engine of the energy in the ship's network
    // feeds it.
    GrinderShipComponent* PlaceGrinder(Airship* ship, const IntVector2& cell, float energy,
                                       const char* file = "Grinder.lua")
    {
        // The fixture's grids report keys the test's files leave out.
        ClearErrorLog();
        GrinderShipComponent* grinder = gameWorld->CreateObjectOfType<GrinderShipComponent>(WidePath(file), nullptr, 0.0f);
        EXPECT_NE(nullptr, grinder) << ReadErrorLog();
        if (!grinder)
            return nullptr;
        grinder->SetHasItemSetup(false);
        SharedPlaceableInfo info;
        info.maxLoad = 2.0f;
        info.hitPoints = 100.0f;
        grinder->SetSharedInfo(L"TestGrinder", info);
        GrinderSetupInfo setup;
        setup.damagePerSec = 40.0f;
        setup.forceAmount = 100.0f;
        grinder->SetSetupInfo(setup);
        grinder->PlaceOnGrid(cell, Vector2(0.0f, 1.0f), ship, -0.5f, false);
        EXPECT_EQ(ship->GetCluster(), grinder->GetCluster());
        EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
        if (energy > 0.0f && ship->GetCluster())
            ship->GetCluster()->AddPlaceable(MakeEngine(energy));
        // The stand-in engine's file lacks what a drawn part has.
        ClearErrorLog();
        return grinder;
    }
};
} // namespace

TEST_F(GrinderTest, AtHalfPowerTheGroundCellsLoseTenOverHalfASecondAndTheOwnBlocksNothing)
{
    // The ship's floor runs under the grinder (cells 2 and 3 of row 1, on row 0); an island
    // stands against its bow, its first column inside the sensor's reach.
    Airship* ship = MakeShip({"....", "....", "####"}, Vector3(0.0f, 20.0f, 0.0f));
    ASSERT_NE(nullptr, ship);
    RecordingGrid* island = MakeGrid<RecordingGrid>({"###", "###", "###"}, CellCorner(ship, 4, 0), false);
    ASSERT_NE(nullptr, island);
    GrinderShipComponent* grinder = PlaceGrinder(ship, IntVector2(2, 1), 1.0f);
    ASSERT_NE(nullptr, grinder);
    ASSERT_NE(nullptr, grinder->GetDamageSensor());

    std::vector<float> ownBefore;
    for (int x = 0; x < 4; ++x)
        ownBefore.push_back(ship->GetBlockHitPoints(IntVector2(x, 0)));
    const float beyond = island->GetBlockHitPoints(IntVector2(1, 1));
    const float edge = island->GetBlockHitPoints(IntVector2(0, 1));

    // The sensor's box is the wheel's cells and half a cell around them.
    Frames(1);
    const AABB box = grinder->GetDamageSensor()->GetBoundingBox();
    EXPECT_NEAR(CellCorner(ship, 2, 1).x - 0.5f, box.min.x, 0.05f);
    EXPECT_NEAR(CellCorner(ship, 4, 1).x + 0.5f, box.max.x, 0.05f);
    EXPECT_FLOAT_EQ(0.5f, grinder->GetPowerFraction());
    ASSERT_NE(nullptr, grinder->GetContacts().FindContact(island)) << ReadErrorLog();
    EXPECT_NE(nullptr, grinder->GetContacts().FindContact(ship));

    // 0.5 s more, in updates of 1/60 s: half of 40 a second for half a second is 10, over
    // the box of the sensor (the ships keep no collision offset).
    island->physical = 0.0f;
    island->attacks = 0;
    Frames(30);
    EXPECT_TRUE(grinder->IsGrinding());
    EXPECT_EQ(30, island->attacks);
    EXPECT_NEAR(10.0f, island->physical, 1e-3f);
    EXPECT_NEAR(box.min.x, island->lastBox.min.x, 0.05f);
    EXPECT_NEAR(box.max.y, island->lastBox.max.y, 0.05f);
    EXPECT_LT(island->GetBlockHitPoints(IntVector2(0, 1)), edge);
    EXPECT_FLOAT_EQ(beyond, island->GetBlockHitPoints(IntVector2(1, 1)));
    for (int x = 0; x < 4; ++x)
        EXPECT_FLOAT_EQ(ownBefore[x], ship->GetBlockHitPoints(IntVector2(x, 0))) << x;
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(GrinderTest, ACreatureIsHurtAndPushesTheShipAwayWithTheForceOfThePower)
{
    Airship* ship = MakeFreeShip({"....", "....", "####"}, Vector3(0.0f, 20.0f, 0.0f));
    ASSERT_NE(nullptr, ship);
    GrinderShipComponent* grinder = PlaceGrinder(ship, IntVector2(2, 1), 2.0f);
    ASSERT_NE(nullptr, grinder);
    Frames(1);
    Character* victim = SpawnCharacter(CellTop(ship, 3, 0) + Vector3(0.9f, 0.0f, 0.0f));
    ASSERT_NE(nullptr, victim);
    ASSERT_FLOAT_EQ(1.0f, grinder->GetPowerFraction());

    // Through the physics contacts.
    const float health = victim->GetHealth();
    Frames(2);
    EXPECT_LT(victim->GetHealth(), health);

    // Right of the grinder: the ship gets the push away from the creature, to the left.
    const float before = victim->GetHealth();
    const Vector3 shipVelocity = ship->GetVelocity();
    grinder->GrindCreature(0.1f, victim);
    EXPECT_TRUE(grinder->IsGrinding());
    EXPECT_LT(victim->GetHealth(), before);
    manager->Update(Dt);
    EXPECT_LT(ship->GetVelocity().x, shipVelocity.x - 1e-4f);
}

// The grinder of a ship waiting at its dock with nobody at its controls grinds nobody of the
// ship's own side who touches it, and so takes no push from him: a walker under a docked ship's bow was ground,
// and the push back drove the ship on with him and up and away. A pilot at the controls
// makes it a ram again.
TEST_F(GrinderTest, AShipAtItsDockNobodySteersGrindsNobodyOfItsSideAndIsNotPushed)
{
    Airship* ship = MakeFreeShip({"....", "....", "####"}, Vector3(0.0f, 20.0f, 0.0f));
    ASSERT_NE(nullptr, ship);
    ship->GetDockWait().SetWaiting(true);
    GrinderShipComponent* grinder = PlaceGrinder(ship, IntVector2(2, 1), 2.0f);
    ASSERT_NE(nullptr, grinder);
    Frames(1);
    Character* walker = SpawnCharacter(CellTop(ship, 3, 0) + Vector3(0.9f, 0.0f, 0.0f));
    ASSERT_NE(nullptr, walker);
    ASSERT_FLOAT_EQ(1.0f, grinder->GetPowerFraction());

    const float health = walker->GetHealth();
    const Vector3 shipVelocity = ship->GetVelocity();
    Frames(2);
    grinder->GrindCreature(0.1f, walker);
    manager->Update(Dt);
    EXPECT_FLOAT_EQ(health, walker->GetHealth());
    EXPECT_FALSE(grinder->IsGrinding());
    EXPECT_NEAR(shipVelocity.x, ship->GetVelocity().x, 1e-4f);

    Character* pilot = SpawnCharacter(CellTop(ship, 0, 0));
    ASSERT_NE(nullptr, pilot);
    ship->GetCluster()->SetController(pilot);
    grinder->GrindCreature(0.1f, walker);
    EXPECT_TRUE(grinder->IsGrinding());
    EXPECT_LT(walker->GetHealth(), health);
}

TEST_F(GrinderTest, WithoutPowerOrWhilePausedNothingIsGroundAndTheWheelStandsStillOnlyWithoutPower)
{
    Airship* ship = MakeShip({"....", "....", "####"}, Vector3(0.0f, 20.0f, 0.0f));
    ASSERT_NE(nullptr, ship);
    BlockGridObject* island = MakeIsland({"###", "###", "###"}, CellCorner(ship, 4, 0));
    ASSERT_NE(nullptr, island);
    GrinderShipComponent* grinder = PlaceGrinder(ship, IntVector2(2, 1), 0.0f);
    ASSERT_NE(nullptr, grinder);
    const float before = island->GetBlockHitPoints(IntVector2(0, 1));

    // No engine: no damage, the wheel stands, the examine line shows no force.
    Frames(10);
    EXPECT_FLOAT_EQ(0.0f, grinder->GetPowerFraction());
    EXPECT_FALSE(grinder->IsGrinding());
    EXPECT_FLOAT_EQ(before, island->GetBlockHitPoints(IntVector2(0, 1)));
    MaterialAnimation* spin = SpinOf(grinder);
    EXPECT_TRUE(spin == nullptr || !spin->playing);
    std::wstring text;
    grinder->AppendExamineText(text);
    EXPECT_NE(std::wstring::npos, text.find(L"Grinding Force:  0\n")) << WideToUtf8(text);

    // Powered, the wheel turns at four times its power share and the examine line shows it.
    ship->GetCluster()->AddPlaceable(MakeEngine(2.0f));
    gameWorld->SetPaused(true);
    Frames(10);
    // A paused world: the wheel still follows its power, but nothing is ground.
    EXPECT_FLOAT_EQ(before, island->GetBlockHitPoints(IntVector2(0, 1)));
    gameWorld->SetPaused(false);
    // The ship's network hands out the power after its parts' update: one frame late.
    Frames(2);
    ASSERT_FLOAT_EQ(1.0f, grinder->GetPowerFraction());
    spin = SpinOf(grinder);
    ASSERT_NE(nullptr, spin) << ReadErrorLog();
    EXPECT_TRUE(spin->playing);
    EXPECT_FLOAT_EQ(4.0f, spin->speed);
    text.clear();
    grinder->AppendExamineText(text);
    EXPECT_NE(std::wstring::npos, text.find(L"Grinding Force:  100\n")) << WideToUtf8(text);
    EXPECT_LT(island->GetBlockHitPoints(IntVector2(0, 1)), before);
}

TEST_F(GrinderTest, WithoutASensorTheGrinderNeverGrinds)
{
    Airship* ship = MakeShip({"....", "....", "####"}, Vector3(0.0f, 20.0f, 0.0f));
    ASSERT_NE(nullptr, ship);
    BlockGridObject* island = MakeIsland({"###"}, CellCorner(ship, 4, 1));
    ASSERT_NE(nullptr, island);
    GrinderShipComponent* grinder = PlaceGrinder(ship, IntVector2(2, 1), 2.0f, "SensorlessGrinder.lua");
    ASSERT_NE(nullptr, grinder);
    EXPECT_EQ(nullptr, grinder->GetDamageSensor());
    const float before = island->GetBlockHitPoints(IntVector2(0, 0));
    Frames(10);
    EXPECT_FALSE(grinder->IsGrinding());
    EXPECT_FLOAT_EQ(before, island->GetBlockHitPoints(IntVector2(0, 0)));
    // Asked to grind all the same, it reports the missing sensor.
    grinder->GrindBlockGrid(0.1f, island);
    EXPECT_EQ(1, ErrorLogCount("The damage sensor shouldn't be NULL here."));
}

// Through the physics contacts alone: a free ship whose grinder reaches a creature grinds
// it and is pushed away from it, west, until the sensor no longer reaches it and the
// grinding stops; the creature keeps its place. Both a character standing on an island
// beside the ship and a sentinel of the proving ground (a static body hanging in the air,
// of the game's own file) are ground so.
namespace
{
// The grinder's world with the creature classes, for creatures of the game's own files.
class GrinderCreatureTest : public GrinderTest
{
protected:
    void SetUp() override
    {
        GrinderTest::SetUp();
        if (HasFatalFailure())
            return;
        if (!GlobalScriptSpace::Find())
        {
            GlobalScriptSpace::Create();
            m_ownsScriptSpace = true;
        }
        RegisterBlueprint(gameWorld->GetFactory().GetObjectTypes(), "OnGroundCreature",
                          &CreateBlueprint<GameObject, OnGroundCreature>);
        CreatureBehaviourClasses::RegisterClasses(weapons, patterns, ais);
        CreatureBehaviourClasses::Install(&weapons, &patterns, &ais);
        ClearErrorLog();
    }
    void TearDown() override
    {
        if (gameWorld)
            gameWorld->Clear();
        CreatureBehaviourClasses::Install(nullptr, nullptr, nullptr);
        if (m_ownsScriptSpace)
            GlobalScriptSpace::Destroy();
        GrinderTest::TearDown();
    }

    BlueprintMap<CreatureWeapon> weapons;
    BlueprintMap<FiringPattern> patterns;
    BlueprintMap<OnGroundCreatureAI> ais;

private:
    bool m_ownsScriptSpace = false;
};
} // namespace

TEST_F(GrinderCreatureTest, AFreeShipIsPushedOffTheCreatureItGrindsUntilItNoLongerReachesIt)
{
    for (const bool sentinel : {false, true})
    {
        SCOPED_TRACE(sentinel ? "sentinel" : "character");
        const float west = sentinel ? 60.0f : 0.0f;
        Airship* ship = MakeFreeShip({"....", "....", "####"}, Vector3(west, 20.0f, 0.0f));
        ASSERT_NE(nullptr, ship);
        GrinderShipComponent* grinder = PlaceGrinder(ship, IntVector2(2, 1), 2.0f);
        ASSERT_NE(nullptr, grinder);
        Frames(1);
        const AABB box = grinder->GetDamageSensor()->GetBoundingBox();
        Creature* victim = nullptr;
        if (sentinel)
        {
            // Its body (1.2 units either side of its middle) a tenth inside the sensor's reach,
            // level with the wheel.
            const Vector3 at(box.max.x + 1.1f, box.GetCentre().y, 0.0f);
            victim = gameWorld->CreateObjectOfType<OnGroundCreature>(
                L"../Data/Objects/Creatures/Sentinels/Charger.lua", &at, 0.0f);
            ASSERT_NE(nullptr, victim) << ReadErrorLog();
            ASSERT_TRUE(gameWorld->AddObject(victim));
        }
        else
        {
            // On a ledge a fifth of a cell east of the ship's floor, level with it, its body's
            // west side a few hundredths inside the sensor's reach.
            BlockGridObject* ledge = MakeIsland({"####"}, CellCorner(ship, 4, 0) + Vector3(0.2f, 0.0f, 0.0f));
            ASSERT_NE(nullptr, ledge);
            victim = SpawnCharacter(Vector3(box.max.x + 0.55f, CellTop(ledge, 0, 0).y, 0.0f));
            ASSERT_NE(nullptr, victim);
        }
        const float health = victim->GetHealth();
        const float shipX = ship->GetPosition().x;
        const float victimX = victim->GetPosition().x;

        bool ground = false;
        for (int frame = 0; frame < 6 && !ground; ++frame)
        {
            Frames(1);
            ground = grinder->IsGrinding();
        }
        ASSERT_TRUE(ground);
        EXPECT_NE(nullptr, grinder->GetContacts().FindContact(victim));
        EXPECT_LT(victim->GetHealth(), health);
        // Pushed off: moving west, then out of reach, and the grinding stops.
        bool off = false;
        for (int frame = 0; frame < 60 && !off; ++frame)
        {
            Frames(1);
            off = !grinder->IsGrinding() && ship->GetVelocity().x < 0.0f;
        }
        EXPECT_TRUE(off);
        EXPECT_LT(ship->GetPosition().x, shipX - 0.05f);
        const float hurt = victim->GetHealth();
        Frames(10);
        EXPECT_FALSE(grinder->IsGrinding());
        EXPECT_FLOAT_EQ(hurt, victim->GetHealth());
        EXPECT_NEAR(victimX, victim->GetPosition().x, 0.05f);
    }
}
