// Aiming: the aim direction, the facing with its dead band near the vertical, the torso's
// choice by weapon and the legs' animation speed.

#include "../Ship/ArtilleryTestFiles.h"
#include "CharacterTestSupport.h"
#include "CharacterWorldFixture.h"
#include "ScriptedController.h"

#include "Game/GameObject/Character/CharacterModel.h"
#include "Game/Items/EquipInfo.h"
#include "Game/Items/GrapplingHook/GrapplingHookItem.h"
#include "Game/Items/InventorySetupInfo.h"
#include "Game/GameObject/Placeable/PlaceableObject.h"
#include "Game/GameObject/Ship/Airship.h"
#include "Game/GameObject/Ship/Components/ArtilleryShipComponent.h"
#include "Game/GameObject/Ship/Components/ControlPanelShipComponent.h"

#include <cmath>
#include <cwchar>
#include <memory>

namespace
{
// Checks how a character picks its aim, its facing and its torso animation, and how it takes and
// leaves ship stations. The aiming tests feed in a direction or a controller's target and read the
// result from the character or its model, after a direct call or an Update. Facing and action
// poses last from one call to the next, so the order of steps matters there. The station tests set
// panels and guns on a grid, start interactions directly and compare both sides of the link: the
// character's handle, state and collision, and whether the station can still be used.
class CharacterAimingTest : public PlayerFileWorldTest
{
};

TEST_F(CharacterAimingTest, TheAimDirectionTurnsAwayFromTheSideOffsetAndStaysANumberOnTheCharacter)
{
    // A character without model or body aims from the origin.
    Character character(L"Aimer");
    // The controller is the source of the aim: each case sets its target, and GetAimDirection
    // works from that.
    PassiveController* controller = ENGINE_NEW PassiveController();
    ASSERT_NE(nullptr, controller);
    character.SetController(controller);
    // The angle by which a side offset of 0.5 turns the line to a target 10 units away: the sine
    // is 0.5 / 10 = 0.05, so about 0.05 radians or 2.9 degrees.
    const float nudge = std::asin(0.05f);
    struct Case
    {
        Vector3 target;
        float sideOffset;
        float angle;
    };
    // The second target has a z of 3 and still expects a flat direction straight up, so depth
    // plays no part. The sixth case has a negative offset on the left, which reverses the turn:
    // 180 degrees less a quarter is straight up.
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
        // With a target 0.1 away and an offset of 0.5 the ratio is 5, and the arcsine of anything
        // above 1 is not a number. This assertion catches a ratio that was not limited first.
        ASSERT_TRUE(std::isfinite(direction.x) && std::isfinite(direction.y));
        // Comparing cosine and sine avoids trouble with angles that differ by a full turn, and it
        // checks the length of 1 as well.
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
        // The direction is passed in directly, so neither a controller's target nor an Update
        // takes part.
        player->UpdateLegAnimation(step.direction, false);
        EXPECT_EQ(step.facingLeft, player->IsFacingLeft()) << step.direction.x << ", " << step.direction.y;
    }

    // The kick turns the aim before the facing is chosen: aiming up, kicked a quarter turn
    // anticlockwise, points left.
    player->UpdateLegAnimation(Vector3(1.0f, 0.0f, 0.0f), false);
    // The last step left the body facing left, so it is first turned right. Straight up alone
    // would keep it there, which means that the change below can only come from the kick: 90
    // degrees plus 90 gives 180.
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
    // The target lies to the right and stays set for the whole test, while the hook is latched up
    // to the left. The two therefore ask for opposite facings, and the result shows which of them
    // was followed.
    player->GetController()->SetAimTarget(Vector3(30.0f, 20.0f, 0.0f));
    player->Update(1.0f / 60.0f);
    EXPECT_FALSE(player->IsFacingLeft());

    GrapplingHookItem hook(L"Hook", InventorySetupInfo());
    const Vector3 hookPosition(-8.0f, 26.0f, 0.0f);
    // The hook is latched directly at a point, without a throw, and has to report itself latched
    // before the player is given it.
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

TEST_F(CharacterAimingTest, TheTorsoAnimationFollowsTheWeaponThePoseAndTheLegs)
{
    std::unique_ptr<PlayerCharacter> player(BuildPlayer());
    ASSERT_NE(nullptr, player);
    ASSERT_NE(nullptr, player->GetModel());
    const Vector3 ahead(1.0f, 0.0f, 0.0f);
    struct Case
    {
        int32_t weapon;
        bool pose;
        const wchar_t* legs;
        Vector3 direction;
        const wchar_t* name;
        bool wholeBody;
    };
    // The sign of x does not matter for the strike's name, only the steepness does. For example
    // -1, -0.2 is about 11 degrees down and still forward, 1, 0.7 is about 35 degrees up and
    // diagonal, and -0.3, -1 is about 73 degrees down and counts as down.
    const Case cases[] = {
        {WeaponType_None, false, L"Run", ahead, L"Run", true},
        {WeaponType_None, true, L"Idle", ahead, L"Idle", true},
        {WeaponType_MeleePunch, false, L"Run", ahead, L"Run", true},
        {WeaponType_MeleePunch, false, L"Idle", ahead, L"Idle", true},
        // While the legs run, only the torso strikes; standing, the whole body does.
        {WeaponType_MeleePunch, true, L"Run", ahead, L"Punch_attack_forward", false},
        {WeaponType_MeleePunch, true, L"Run", Vector3(-1.0f, 1.0f, 0.0f), L"Punch_attack_diag_up", false},
        {WeaponType_MeleePunch, true, L"Run", Vector3(0.0f, 1.0f, 0.0f), L"Punch_attack_up", false},
        {WeaponType_MeleePunch, true, L"Run", Vector3(1.0f, -1.0f, 0.0f), L"Punch_attack_diag_down", false},
        {WeaponType_MeleePunch, true, L"Idle", Vector3(0.1f, -1.0f, 0.0f), L"Punch_attack_down", true},
        // A blade held still is shown ready; running, the arms go with the legs.
        {WeaponType_MeleeWeapon, false, L"Idle", ahead, L"Knife_Aiming", false},
        {WeaponType_MeleeWeapon, false, L"Run", ahead, L"Run", true},
        {WeaponType_MeleeWeapon, true, L"Run", Vector3(-1.0f, -0.2f, 0.0f), L"Slash_forward", false},
        {WeaponType_MeleeWeapon, true, L"Idle", Vector3(0.0f, 1.0f, 0.0f), L"Slash_up", true},
        {WeaponType_Grenade, false, L"Idle", ahead, L"Idle", true},
        {WeaponType_Grenade, true, L"Run", Vector3(1.0f, 0.7f, 0.0f), L"Slash_diag_up", false},
        {WeaponType_Grenade, true, L"Run", Vector3(-0.3f, -1.0f, 0.0f), L"Slash_down", false},
        // Guns aim with the torso alone and recoil while the pose runs.
        {WeaponType_Pistol, false, L"Run", ahead, L"Pistol_Aiming", false},
        {WeaponType_Pistol, true, L"Idle", ahead, L"Pistol_Recoil", false},
        {WeaponType_Rifle, false, L"Idle", ahead, L"Rifle_Aiming", false},
        {WeaponType_Rifle, true, L"Run", ahead, L"Rifle_Recoil", false},
        {WeaponType_Heavy, false, L"Run", ahead, L"Heavy_Aiming", false},
        {WeaponType_Heavy, true, L"Idle", ahead, L"Heavy_Recoil", false},
        {9, false, L"Run", ahead, L"Knife_Aiming", false},
    };
    for (const Case& c : cases)
    {
        // A frame ends the last pose; the new weapon's pose starts after it.
        player->SetMovementState(CharacterState_OnGround);
        // One second is longer than the 0.5 second pose a case may start, so no pose carries over
        // into the next case. The legs and the weapon are set after this frame, so that it cannot
        // change what the case asks for.
        player->Update(1.0f);
        ASSERT_FALSE(player->IsActionPoseActive());
        player->GetModel()->PlayLegsAnimation(c.legs, 0, true, 0.0f, 1.0f, false);
        player->SetWeaponType(c.weapon);
        if (c.pose)
            player->SetLegAnimationOverride(ahead, 0.5f, false);
        std::wstring name;
        // Starts as the opposite of the expected value, so a GetAimAnimation that leaves the flag
        // unwritten fails the case.
        bool wholeBody = !c.wholeBody;
        player->GetAimAnimation(c.direction, name, wholeBody);
        SCOPED_TRACE(std::to_string(c.weapon) + (c.pose ? " posing" : "") + " legs " +
                     std::string(c.legs, c.legs + std::wcslen(c.legs)));
        EXPECT_EQ(std::wstring(c.name), name);
        EXPECT_EQ(c.wholeBody, wholeBody);
    }
    // Only the last case uses type 9 and it asks once, so exactly one message is expected; the
    // fallback is the knife's aim on the torso alone.
    EXPECT_EQ(1, ErrorLogCount("Unknown weapon type [9].")) << ReadErrorLog();
}

TEST_F(CharacterAimingTest, APistolShowsItsRecoilWhileThePoseRunsAndAimsAgainAfter)
{
    PlayerCharacter* player = AddPlayer(Vector3(0.0f, 20.0f, 0.0f));
    ASSERT_NE(nullptr, player);
    ASSERT_NE(nullptr, player->GetModel());
    player->GetController()->SetAimTarget(Vector3(30.0f, 20.0f, 0.0f));
    player->SetWeaponType(WeaponType_Pistol);
    player->Update(1.0f / 60.0f);
    EXPECT_EQ(L"Pistol_Aiming", player->GetModel()->GetTorsoAnimation());
    // The recoil has to show at once: the next check comes before another Update.
    player->SetLegAnimationOverride(Vector3(1.0f, 0.0f, 0.0f), 0.1f, false);
    EXPECT_EQ(L"Pistol_Recoil", player->GetModel()->GetTorsoAnimation());
    EXPECT_FALSE(player->GetModel()->IsWholeBody());
    // Twelve frames of 1/60 second are 0.2 seconds, twice the length of the pose.
    for (int i = 0; i < 12; ++i)
        player->Update(1.0f / 60.0f);
    EXPECT_FALSE(player->IsActionPoseActive());
    EXPECT_EQ(L"Pistol_Aiming", player->GetModel()->GetTorsoAnimation());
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
        // No Update follows, so the velocity is still exactly the one set when the animation speed
        // is read.
        player->SetVelocity(Vector3(c.speedX, 0.0f, 0.0f));
        player->SetCrouching(c.crouching, true);
        EXPECT_NEAR(c.expected, player->GetMoveAnimationSpeed(), 1e-5f) << c.changes << " at " << c.speedX;
        // Each case builds a new player with its own changes at the same place, so the old one is
        // removed first.
        world->DestroyObject(player);
    }
}
} // namespace

namespace
{
// Ship stations: the control panel and the gun a character stands at.
class ShipStationTest : public CharacterWorldTest
{
protected:
    void SetUp() override
    {
        CharacterWorldTest::SetUp();
        // An assertion that failed in the base set-up ends only that function, so it has to be
        // checked here before the world is used.
        if (HasFatalFailure())
            return;
        // The names registered here are the objectType values in the files written below; the
        // factory needs them before a station is created.
        BlueprintMap<GameObject>& types = gameWorld->GetFactory().GetObjectTypes();
        RegisterBlueprint(types, "ShipControlPanel", &CreateBlueprint<GameObject, ControlPanelShipComponent>);
        RegisterBlueprint(types, "ShipArtillery", &CreateBlueprint<GameObject, ArtilleryShipComponent>);
        // Both stations share these keys. The anchor of 0.25, 0.75 is what the tests add to a
        // station's position to find where its user must stand.
        const std::string placeable = "numCellsX = 1\nnumCellsY = 1\nplacementMap = \"1\"\nisRotatable = false\n"
                                      "isBuildingObject = true\nsprites = {}\nanchorPosition = {0.25, 0.75, 0}\nbaseAnimationPath = \"\"\nsegmentAnimationPath = \"\"\n";
        WriteText("Panel.lua", "objectType = \"ShipControlPanel\"\nname = \"Panel\"\n" + placeable);
        WriteText("Gun.lua", "objectType = \"ShipArtillery\"\nname = \"Gun\"\n" + placeable + ArtilleryTestFiles::GunKeys());
        WriteText("Character.lua", CharacterWorld::CharacterFile());
    }

    // A station standing on the cell of the grid.
    template <typename T> T* PlaceStation(const char* file, BlockGridObject* grid, int x, int y)
    {
        const Vector3 origin;
        // The station is created at the origin and only gets its place on the grid from
        // PlaceOnGrid below. A file that makes another type gives null through the cast.
        T* station = dynamic_cast<T*>(gameWorld->CreateObject(WidePath(file), &origin, 0.0f));
        // An ASSERT cannot be used in a function that returns a value, so the failure is recorded
        // here, null is returned and the caller asserts on it.
        EXPECT_NE(nullptr, station) << ReadErrorLog();
        if (!station)
            return nullptr;
        // The shared info with its hit points is set before the station goes onto the grid.
        SharedPlaceableInfo info;
        info.hitPoints = 100.0f;
        station->SetSharedInfo(L"Station", info);
        station->PlaceOnGrid(IntVector2(x, y), Vector2(0.0f, 1.0f), grid, 0.0f, false);
        return station;
    }

    static uint16_t CategoryBits(const Character* character)
    {
        // Reads the character's fixture at index 1; when there is none, the bits are reported as
        // 0.
        const b2Fixture* fixture = FixtureOf(character, 1);
        return fixture ? fixture->GetFilterData().categoryBits : 0;
    }
    uint16_t CategoryOf(const char* name) const
    {
        // Looks the category up by its name, so the tests do not depend on the bit values.
        return Box2DManager::GetInstance()->GetCollisionFilter(name).categoryBits;
    }
};

TEST_F(ShipStationTest, AGunnerStopsCollidingWithCharactersOnceStandsAtTheAnchorAndTheReleaseRestoresIt)
{
    BlockGridObject* island = MakeIsland({"........", "########"}, Vector3(0.0f, 0.0f, 0.0f));
    ASSERT_NE(nullptr, island);
    ArtilleryShipComponent* gun = PlaceStation<ArtilleryShipComponent>("Gun.lua", island, 2, 1);
    ASSERT_NE(nullptr, gun);
    // The grid has to find the gun under the gun's own index, which shows that PlaceOnGrid entered
    // it in the slots.
    ASSERT_EQ(gun, island->GetPlaceableSlots().Get(gun->GetBlockgridIndex()));
    Character* gunner = SpawnCharacter(CellTop(island, 6, 0));
    Character* other = SpawnCharacter(CellTop(island, 4, 0));
    ASSERT_NE(nullptr, gunner);
    ASSERT_NE(nullptr, other);
    Frames(2);
    ASSERT_TRUE(gunner->CollidesWithCharacters());
    // A fresh character starts in the Player category. After the release below it is in Character
    // instead, so the category is chosen anew and the first one is not put back.
    EXPECT_EQ(CategoryOf("Player"), CategoryBits(gunner));

    ASSERT_TRUE(gun->CanInteract());
    // StartInteraction links both sides: the character gets the state and the handle, and the gun
    // stops being free. The gunner is still several cells away, as distance is not checked here.
    gun->StartInteraction(gunner);
    EXPECT_EQ(CharacterState_AtArtillery, gunner->GetMovementState());
    EXPECT_TRUE(gunner->GetArtilleryHandle().IsValid(gameWorld));
    EXPECT_FALSE(gunner->CollidesWithCharacters());
    EXPECT_EQ(CategoryOf("CharacterNonCollide"), CategoryBits(gunner));
    // Taking the seat again does not toggle the collision back, and a manned gun takes
    // nobody else.
    gunner->UseArtillery(gun);
    EXPECT_FALSE(gunner->CollidesWithCharacters());
    EXPECT_FALSE(gun->CanInteract());
    // Called although CanInteract is false, so the refusal has to come from the use itself and not
    // only from a caller who asks first.
    gun->StartInteraction(other);
    EXPECT_NE(CharacterState_AtArtillery, other->GetMovementState());
    EXPECT_TRUE(other->CollidesWithCharacters());

    // The gunner stands at the anchor, faces right whatever it aims at, and the front
    // turret's aim plays on the torso.
    InputOf(gunner)->SetAimTarget(Vector3(-30.0f, 5.0f, 0.0f));
    Frames(3);
    // The gunner started at column 6 and the gun is at column 2, so a match with the anchor means
    // that he was moved there.
    EXPECT_NEAR(gun->GetPosition().x + 0.25f, gunner->GetPosition().x, 1e-3f);
    EXPECT_NEAR(gun->GetPosition().y + 0.75f, gunner->GetPosition().y, 1e-3f);
    EXPECT_FALSE(gunner->IsFacingLeft());
    ASSERT_NE(nullptr, gunner->GetModel());
    EXPECT_EQ(L"Front_turret_aiming", gunner->GetModel()->GetTorsoAnimation());

    // Colliding again, a character that is not the player is in the characters' category;
    // the gun is free again.
    gunner->ReleaseArtillery(true);
    EXPECT_TRUE(gunner->GetArtilleryHandle().IsEmpty());
    EXPECT_TRUE(gunner->CollidesWithCharacters());
    EXPECT_EQ(CategoryOf("Character"), CategoryBits(gunner));
    EXPECT_TRUE(gun->CanInteract());
    // A second release finds no gun and changes nothing.
    gunner->ReleaseArtillery(true);
    EXPECT_TRUE(gunner->CollidesWithCharacters());
}

TEST_F(ShipStationTest, AtAControlPanelTheCharacterIsAnchoredOnThePanelsShipUntilReleased)
{
    Airship* ship = MakeShip({"......", "######"}, Vector3(0.0f, 0.0f, 0.0f));
    BlockGridObject* island = MakeIsland({"......", "######"}, Vector3(20.0f, 0.0f, 0.0f));
    ASSERT_NE(nullptr, ship);
    ASSERT_NE(nullptr, island);
    ControlPanelShipComponent* panel = PlaceStation<ControlPanelShipComponent>("Panel.lua", ship, 2, 1);
    ASSERT_NE(nullptr, panel);
    Character* pilot = SpawnCharacter(CellTop(ship, 4, 0));
    Character* other = SpawnCharacter(CellTop(ship, 0, 0));
    ASSERT_NE(nullptr, pilot);
    ASSERT_NE(nullptr, other);
    Frames(2);
    // Free on foot, the pilot is independent of the ship's grid. Using the panel ends that for
    // this ship alone, as the island checked below stays independent, and the release brings it
    // back.
    EXPECT_TRUE(pilot->IsIndependentOfGrid(ship));
    EXPECT_EQ(nullptr, pilot->GetControlledAirship());

    ASSERT_TRUE(panel->CanInteract());
    // Unlike a gun, the panel plays one animation on the whole body and leaves the collision with
    // characters on.
    panel->StartInteraction(pilot);
    EXPECT_EQ(CharacterState_AtControlPanel, pilot->GetMovementState());
    EXPECT_EQ(pilot, panel->GetLivingInteractor());
    ASSERT_NE(nullptr, pilot->GetModel());
    EXPECT_EQ(L"ControlPanel_Use", pilot->GetModel()->GetTorsoAnimation());
    EXPECT_TRUE(pilot->GetModel()->IsWholeBody());
    EXPECT_FALSE(pilot->IsIndependentOfGrid(ship));
    EXPECT_TRUE(pilot->IsIndependentOfGrid(island));
    EXPECT_EQ(ship, pilot->GetControlledAirship());
    // The ground contacts are emptied as the panel is taken: from here on the anchor holds the
    // pilot, not the ground.
    EXPECT_TRUE(pilot->GetGroundContacts().GetContacts().empty());
    // The panel is taken; a forced use changes nothing. The pilot's collision is untouched.
    EXPECT_FALSE(panel->CanInteract());
    panel->StartInteraction(other);
    EXPECT_NE(CharacterState_AtControlPanel, other->GetMovementState());
    EXPECT_TRUE(pilot->CollidesWithCharacters());

    // Pushed about, the pilot stays at the anchor and rides the ship.
    pilot->SetVelocity(Vector3(20.0f, 10.0f, 0.0f));
    Frames(3);
    const Vector3 anchor = panel->GetAnchorPosition();
    EXPECT_NEAR(panel->GetPosition().x + 0.25f, anchor.x, 1e-5f);
    EXPECT_NEAR(anchor.x, pilot->GetPosition().x, 1e-3f);
    EXPECT_NEAR(anchor.y, pilot->GetPosition().y, 1e-3f);
    EXPECT_EQ(ship->GetId(), pilot->GetRidingShipId());

    // Release undoes the link on both sides: the handle is emptied, the ship is no longer
    // controlled and the panel can be used again.
    pilot->ReleaseControlPanel();
    EXPECT_TRUE(pilot->GetControlPanelHandle().IsEmpty());
    EXPECT_TRUE(pilot->IsIndependentOfGrid(ship));
    EXPECT_EQ(nullptr, pilot->GetControlledAirship());
    EXPECT_TRUE(panel->CanInteract());
    EXPECT_TRUE(pilot->CollidesWithCharacters());
}

// Stepping from one station straight to another of its kind frees the first: it would
// otherwise keep the character as its operator and take nobody else.
TEST_F(ShipStationTest, MovingOnToAnotherStationFreesTheFirst)
{
    Airship* ship = MakeShip({"..........", "##########"}, Vector3(0.0f, 0.0f, 0.0f));
    ASSERT_NE(nullptr, ship);
    // The stations stand two columns apart and the pilot on the last column, so each has a cell of
    // its own.
    ControlPanelShipComponent* first = PlaceStation<ControlPanelShipComponent>("Panel.lua", ship, 1, 1);
    ControlPanelShipComponent* second = PlaceStation<ControlPanelShipComponent>("Panel.lua", ship, 3, 1);
    ArtilleryShipComponent* gunA = PlaceStation<ArtilleryShipComponent>("Gun.lua", ship, 5, 1);
    ArtilleryShipComponent* gunB = PlaceStation<ArtilleryShipComponent>("Gun.lua", ship, 7, 1);
    ASSERT_TRUE(first && second && gunA && gunB);
    Character* pilot = SpawnCharacter(CellTop(ship, 9, 0));
    ASSERT_NE(nullptr, pilot);
    Frames(2);

    first->StartInteraction(pilot);
    // There is no release in between; taking the second panel has to let go of the first by
    // itself.
    second->StartInteraction(pilot);
    EXPECT_EQ(CharacterState_AtControlPanel, pilot->GetMovementState());
    // The handle has to name the second panel, since the state alone is the same at either one.
    EXPECT_EQ(second, pilot->GetControlPanelHandle().placeable);
    EXPECT_TRUE(first->CanInteract());
    EXPECT_FALSE(second->CanInteract());

    // Going from a panel to a gun frees the panel as well, so the rule also holds between the two
    // kinds.
    gunA->StartInteraction(pilot);
    EXPECT_TRUE(second->CanInteract());
    // Gun to gun is the delicate move for the collision: leaving the first may turn it on, but
    // taking the second has to leave it off, as the last check shows.
    gunB->StartInteraction(pilot);
    EXPECT_EQ(gunB, pilot->GetArtilleryHandle().placeable);
    EXPECT_TRUE(gunA->CanInteract());
    EXPECT_FALSE(gunB->CanInteract());
    // Still an operator: the collision stays off.
    EXPECT_FALSE(pilot->CollidesWithCharacters());
}

TEST_F(ShipStationTest, ABrokenPanelTakesNobody)
{
    BlockGridObject* island = MakeIsland({"......", "######"}, Vector3(0.0f, 0.0f, 0.0f));
    ASSERT_NE(nullptr, island);
    ControlPanelShipComponent* panel = PlaceStation<ControlPanelShipComponent>("Panel.lua", island, 2, 1);
    ASSERT_NE(nullptr, panel);
    Character* pilot = SpawnCharacter(CellTop(island, 4, 0));
    ASSERT_NE(nullptr, pilot);
    Frames(2);
    // The panel is broken through its health state alone, before anybody has used it.
    panel->SetHealthState(PlaceableObject::Broken);
    // CanInteract is not asked first, so the use itself has to turn the pilot away and leave his
    // handle empty.
    panel->StartInteraction(pilot);
    EXPECT_NE(CharacterState_AtControlPanel, pilot->GetMovementState());
    EXPECT_TRUE(pilot->GetControlPanelHandle().IsEmpty());
}

// A dying character takes neither a panel nor a gun: either would stand him up again, and
// the station stays free for the living.
TEST_F(ShipStationTest, ADyingCharacterTakesNoStation)
{
    Airship* ship = MakeShip({"........", "########"}, Vector3(0.0f, 0.0f, 0.0f));
    ASSERT_NE(nullptr, ship);
    ControlPanelShipComponent* panel = PlaceStation<ControlPanelShipComponent>("Panel.lua", ship, 1, 1);
    ArtilleryShipComponent* gun = PlaceStation<ArtilleryShipComponent>("Gun.lua", ship, 4, 1);
    ASSERT_TRUE(panel && gun);
    Character* dying = SpawnCharacter(CellTop(ship, 6, 0));
    ASSERT_NE(nullptr, dying);
    Frames(2);
    dying->Die();
    // Taken after Die, so the test does not say which state dying is, only that neither station
    // changes it.
    const int32_t state = dying->GetMovementState();
    ASSERT_TRUE(dying->IsDyingOrDead());
    panel->StartInteraction(dying);
    gun->StartInteraction(dying);
    EXPECT_EQ(state, dying->GetMovementState());
    EXPECT_TRUE(dying->GetControlPanelHandle().IsEmpty());
    EXPECT_TRUE(dying->GetArtilleryHandle().IsEmpty());
    // Both sides are checked: a station that kept the dying character as its user would refuse
    // everybody else.
    EXPECT_TRUE(panel->CanInteract());
    EXPECT_TRUE(gun->CanInteract());
}
} // namespace
