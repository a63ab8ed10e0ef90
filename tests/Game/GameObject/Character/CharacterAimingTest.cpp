// Aiming: the aim direction, the facing with its dead band near the vertical, the torso's
// choice by weapon and the legs' animation speed.

#include "CharacterTestSupport.h"
#include "CharacterWorldFixture.h"
#include "ScriptedController.h"

#include "Game/GameObject/Character/CharacterModel.h"
#include "Game/Items/EquipInfo.h"
#include "Game/Items/GrapplingHook/GrapplingHookItem.h"
#include "Game/Items/InventorySetupInfo.h"
#include "Game/GameObject/Placeable/PlaceableObject.h"
#include "Game/GameObject/Ship/Airship.h"

#include <cmath>
#include <memory>

namespace
{
class CharacterAimingTest : public PlayerFileWorldTest
{
};

TEST_F(CharacterAimingTest, TheAimDirectionTurnsAwayFromTheSideOffsetAndStaysANumberOnTheCharacter)
{
    // A character without model or body aims from the origin.
    Character character(L"Aimer");
    PassiveController* controller = ENGINE_NEW PassiveController();
    ASSERT_NE(nullptr, controller);
    character.SetController(controller);
    const float nudge = std::asin(0.05f);
    struct Case
    {
        Vector3 target;
        float sideOffset;
        float angle;
    };
    const Case cases[] = {
        {Vector3(10.0f, 0.0f, 0.0f), 0.0f, 0.0f},
        {Vector3(0.0f, 10.0f, 3.0f), 0.0f, 1.5707963f},
        // To the right the line turns clockwise, to the left anticlockwise.
        {Vector3(10.0f, 0.0f, 0.0f), 0.5f, -nudge},
        {Vector3(-10.0f, 0.0f, 0.0f), 0.5f, 3.14159265f + nudge},
        // A target nearer than the offset (the cursor on the character) turns a quarter.
        {Vector3(0.1f, 0.0f, 0.0f), 0.5f, -1.5707963f},
        {Vector3(-0.1f, 0.0f, 0.0f), -0.5f, 3.14159265f - 1.5707963f},
        // No distance: straight ahead.
        {Vector3(0.0f, 0.0f, 0.0f), 0.5f, 0.0f},
    };
    for (const Case& c : cases)
    {
        controller->SetAimTarget(c.target);
        character.SetAimSideOffset(c.sideOffset);
        const Vector3 direction = character.GetAimDirection();
        SCOPED_TRACE(std::to_string(c.target.x) + ", " + std::to_string(c.target.y) + " offset " +
                     std::to_string(c.sideOffset));
        ASSERT_TRUE(std::isfinite(direction.x) && std::isfinite(direction.y));
        EXPECT_NEAR(std::cos(c.angle), direction.x, 1e-5f);
        EXPECT_NEAR(std::sin(c.angle), direction.y, 1e-5f);
        EXPECT_EQ(0.0f, direction.z);
    }
}

TEST_F(CharacterAimingTest, AimingNearlyStraightUpOrDownNeverTurnsTheBody)
{
    std::unique_ptr<PlayerCharacter> player(BuildPlayer());
    ASSERT_NE(nullptr, player);
    struct Step
    {
        Vector3 direction;
        bool facingLeft;
    };
    // 0.1 off the vertical is within the 10 degree band; 0.2 is outside it.
    const Step steps[] = {
        {Vector3(-0.1f, 1.0f, 0.0f), false}, {Vector3(-0.1f, -1.0f, 0.0f), false},
        {Vector3(-1.0f, 0.2f, 0.0f), true},  {Vector3(0.1f, 1.0f, 0.0f), true},
        {Vector3(0.1f, -1.0f, 0.0f), true},  {Vector3(0.2f, 1.0f, 0.0f), false},
        {Vector3(-0.2f, -1.0f, 0.0f), true},
    };
    for (const Step& step : steps)
    {
        player->UpdateLegAnimation(step.direction, false);
        EXPECT_EQ(step.facingLeft, player->IsFacingLeft()) << step.direction.x << ", " << step.direction.y;
    }

    // The kick turns the aim before the facing is chosen: aiming up, kicked a quarter turn
    // anticlockwise, points left.
    player->UpdateLegAnimation(Vector3(1.0f, 0.0f, 0.0f), false);
    ASSERT_FALSE(player->IsFacingLeft());
    player->SetAimKickAngle(1.5707963f);
    player->UpdateLegAnimation(Vector3(0.0f, 1.0f, 0.0f), false);
    EXPECT_TRUE(player->IsFacingLeft());
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(CharacterAimingTest, HangingOnTheHookTheBodyTurnsToTheHookAndTheModelAimsAtIt)
{
    PlayerCharacter* player = AddPlayer(Vector3(0.0f, 20.0f, 0.0f));
    ASSERT_NE(nullptr, player);
    player->GetController()->SetAimTarget(Vector3(30.0f, 20.0f, 0.0f));
    player->Update(1.0f / 60.0f);
    EXPECT_FALSE(player->IsFacingLeft());

    GrapplingHookItem hook(L"Hook", InventorySetupInfo());
    const Vector3 hookPosition(-8.0f, 26.0f, 0.0f);
    hook.Latch(hookPosition, nullptr, InvalidGameObjectId, player);
    ASSERT_TRUE(hook.IsLatched());
    player->SetGrapplingHook(&hook);
    player->Update(1.0f / 60.0f);
    EXPECT_TRUE(player->IsFacingLeft());
    EXPECT_NEAR(hookPosition.x, player->GetModel()->GetAimPoint().x, 1e-4f);
    EXPECT_NEAR(hookPosition.y, player->GetModel()->GetAimPoint().y, 1e-4f);

    // Let go, the cursor rules again.
    player->SetGrapplingHook(nullptr);
    player->Update(1.0f / 60.0f);
    EXPECT_FALSE(player->IsFacingLeft());
    EXPECT_NEAR(30.0f, player->GetModel()->GetAimPoint().x, 1e-4f);
}

TEST_F(CharacterAimingTest, TheTorsoFollowsTheLegsOrPunchesByWeaponAndAnUnknownWeaponIsReported)
{
    std::unique_ptr<PlayerCharacter> player(BuildPlayer());
    ASSERT_NE(nullptr, player);
    ASSERT_NE(nullptr, player->GetModel());
    player->GetModel()->PlayLegsAnimation(L"Run", 0, true, 0.0f, 1.0f, false);
    struct Case
    {
        int32_t weapon;
        bool pose;
        Vector3 direction;
        const wchar_t* name;
        bool wholeBody;
    };
    const Case cases[] = {
        {WeaponType_None, false, Vector3(1.0f, 0.0f, 0.0f), L"Run", true},
        {WeaponType_None, true, Vector3(1.0f, 0.0f, 0.0f), L"Run", true},
        {WeaponType_MeleePunch, false, Vector3(1.0f, 0.0f, 0.0f), L"Run", true},
        // While the legs run, only the torso punches.
        {WeaponType_MeleePunch, true, Vector3(1.0f, 0.0f, 0.0f), L"Punch_attack_forward", false},
        {WeaponType_MeleePunch, true, Vector3(-1.0f, 1.0f, 0.0f), L"Punch_attack_diag_up", false},
        {WeaponType_MeleePunch, true, Vector3(0.0f, 1.0f, 0.0f), L"Punch_attack_up", false},
        {WeaponType_MeleePunch, true, Vector3(1.0f, -1.0f, 0.0f), L"Punch_attack_diag_down", false},
        {WeaponType_MeleePunch, true, Vector3(0.1f, -1.0f, 0.0f), L"Punch_attack_down", false},
        {9, false, Vector3(1.0f, 0.0f, 0.0f), L"Knife_Aiming", false},
    };
    for (const Case& c : cases)
    {
        // A frame ends the last pose; the new weapon's pose starts after it.
        player->SetMovementState(CharacterState_OnGround);
        player->Update(1.0f);
        ASSERT_FALSE(player->IsActionPoseActive());
        player->SetWeaponType(c.weapon);
        if (c.pose)
            player->SetLegAnimationOverride(Vector3(1.0f, 0.0f, 0.0f), 0.5f, false);
        std::wstring name;
        bool wholeBody = !c.wholeBody;
        player->GetAimAnimation(c.direction, name, wholeBody);
        EXPECT_EQ(std::wstring(c.name), name) << c.weapon << (c.pose ? " posing" : "");
        EXPECT_EQ(c.wholeBody, wholeBody) << c.weapon << (c.pose ? " posing" : "");
    }
    EXPECT_EQ(1, ErrorLogCount("Unknown weapon type [9].")) << ReadErrorLog();
}

TEST_F(CharacterAimingTest, TheLegsRunFasterWithTheBodyAndCrawlAtTheirOwnSpeed)
{
    struct Case
    {
        const char* changes;
        float speedX;
        bool crouching;
        float expected;
    };
    // The player's run animation goes from 0.4 at rest to 1.2 at 25 units a second, and on.
    const Case cases[] = {
        {"", 0.0f, false, 0.4f},
        {"", 12.5f, false, 0.8f},
        {"", -25.0f, false, 1.2f},
        {"", 50.0f, false, 2.0f},
        {"runAnimMaxSpeed = 0", 20.0f, false, 0.4f},
        {"crouchAnimMaxSpeed = 0.7", 20.0f, true, 0.7f},
    };
    for (const Case& c : cases)
    {
        PlayerCharacter* player = AddPlayer(Vector3(0.0f, 50.0f, 0.0f), c.changes);
        ASSERT_NE(nullptr, player) << ReadErrorLog();
        player->SetVelocity(Vector3(c.speedX, 0.0f, 0.0f));
        player->SetCrouching(c.crouching, true);
        EXPECT_NEAR(c.expected, player->GetMoveAnimationSpeed(), 1e-5f) << c.changes << " at " << c.speedX;
        world->DestroyObject(player);
    }
}
} // namespace

namespace
{
// Ship stations: placeables on grids that a character stands at.
class ShipStationTest : public CharacterWorldTest
{
protected:
    void SetUp() override
    {
        CharacterWorldTest::SetUp();
        if (HasFatalFailure())
            return;
        WriteText("Station.lua", "objectType = \"PlaceableObject\"\nname = \"Station\"\nnumCellsX = 1\nnumCellsY = 1\n"
                                 "placementMap = \"1\"\nisRotatable = false\nisBuildingObject = true\nsprites = {}\n");
        WriteText("Character.lua", CharacterWorld::CharacterFile());
    }

    // A station standing on the cell of the grid.
    PlaceableObject* PlaceStation(BlockGridObject* grid, int x, int y)
    {
        const Vector3 origin;
        PlaceableObject* station =
            dynamic_cast<PlaceableObject*>(gameWorld->CreateObject(WidePath("Station.lua"), &origin, 0.0f));
        EXPECT_NE(nullptr, station) << ReadErrorLog();
        if (!station)
            return nullptr;
        SharedPlaceableInfo info;
        info.hitPoints = 100.0f;
        station->SetSharedInfo(L"Station", info);
        station->PlaceOnGrid(IntVector2(x, y), Vector2(0.0f, 1.0f), grid, 0.0f, false);
        return station;
    }

    static uint16_t CategoryBits(const Character* character)
    {
        const b2Fixture* fixture = FixtureOf(character, 1);
        return fixture ? fixture->GetFilterData().categoryBits : 0;
    }
    uint16_t CategoryOf(const char* name) const
    {
        return Box2DManager::GetInstance()->GetCollisionFilter(name).categoryBits;
    }
};

TEST_F(ShipStationTest, AnArtilleryOperatorStopsCollidingWithCharactersOnceAndTheReleaseRestoresIt)
{
    BlockGridObject* island = MakeIsland({"........", "########"}, Vector3(0.0f, 0.0f, 0.0f));
    ASSERT_NE(nullptr, island);
    PlaceableObject* gun = PlaceStation(island, 2, 1);
    ASSERT_NE(nullptr, gun);
    ASSERT_EQ(gun, island->GetPlaceable(gun->GetBlockgridIndex()));
    Character* gunner = SpawnCharacter(CellTop(island, 6, 0));
    ASSERT_NE(nullptr, gunner);
    Frames(2);
    ASSERT_TRUE(gunner->CollidesWithCharacters());
    EXPECT_EQ(CategoryOf("Player"), CategoryBits(gunner));

    gunner->UseArtillery(gun);
    EXPECT_EQ(CharacterState_AtArtillery, gunner->GetMovementState());
    EXPECT_TRUE(gunner->GetArtilleryHandle().IsValid(gameWorld));
    EXPECT_FALSE(gunner->CollidesWithCharacters());
    EXPECT_EQ(CategoryOf("CharacterNonCollide"), CategoryBits(gunner));
    // Taking the seat again does not toggle the collision back.
    gunner->UseArtillery(gun);
    EXPECT_FALSE(gunner->CollidesWithCharacters());

    // The operator stands at the gun, faces right whatever it aims at and is not hurt.
    InputOf(gunner)->SetAimTarget(Vector3(-30.0f, 5.0f, 0.0f));
    Frames(3);
    EXPECT_NEAR(gun->GetInteractionPosition().x, gunner->GetPosition().x, 1e-3f);
    EXPECT_NEAR(gun->GetInteractionPosition().y, gunner->GetPosition().y, 1e-3f);
    EXPECT_FALSE(gunner->IsFacingLeft());

    // Colliding again, a character that is not the player is in the characters' category.
    gunner->ReleaseArtillery(true);
    EXPECT_TRUE(gunner->GetArtilleryHandle().IsEmpty());
    EXPECT_TRUE(gunner->CollidesWithCharacters());
    EXPECT_EQ(CategoryOf("Character"), CategoryBits(gunner));
    // A second release finds no gun and changes nothing.
    gunner->ReleaseArtillery(true);
    EXPECT_TRUE(gunner->CollidesWithCharacters());
}

TEST_F(ShipStationTest, AtAControlPanelTheCharacterHangsOnThePanelsGridAndPilotsItsShip)
{
    Airship* ship = MakeShip({"......", "######"}, Vector3(0.0f, 0.0f, 0.0f));
    BlockGridObject* island = MakeIsland({"......", "######"}, Vector3(20.0f, 0.0f, 0.0f));
    ASSERT_NE(nullptr, ship);
    ASSERT_NE(nullptr, island);
    PlaceableObject* panel = PlaceStation(ship, 2, 1);
    ASSERT_NE(nullptr, panel);
    Character* pilot = SpawnCharacter(CellTop(ship, 4, 0));
    ASSERT_NE(nullptr, pilot);
    Frames(2);
    EXPECT_TRUE(pilot->IsIndependentOfGrid(ship));
    EXPECT_EQ(nullptr, pilot->GetControlledAirship());

    pilot->UseControlPanel(panel);
    EXPECT_EQ(CharacterState_AtControlPanel, pilot->GetMovementState());
    ASSERT_NE(nullptr, pilot->GetModel());
    EXPECT_EQ(L"ControlPanel_Use", pilot->GetModel()->GetTorsoAnimation());
    EXPECT_TRUE(pilot->GetModel()->IsWholeBody());
    EXPECT_FALSE(pilot->IsIndependentOfGrid(ship));
    EXPECT_TRUE(pilot->IsIndependentOfGrid(island));
    EXPECT_EQ(ship, pilot->GetControlledAirship());
    EXPECT_TRUE(pilot->GetGroundContacts().GetContacts().empty());
    Frames(3);
    EXPECT_NEAR(panel->GetInteractionPosition().x, pilot->GetPosition().x, 1e-3f);
    EXPECT_EQ(ship->GetId(), pilot->GetRidingShipId());

    pilot->ReleaseControlPanel();
    EXPECT_TRUE(pilot->GetControlPanelHandle().IsEmpty());
    EXPECT_TRUE(pilot->IsIndependentOfGrid(ship));
    EXPECT_EQ(nullptr, pilot->GetControlledAirship());
}
} // namespace
