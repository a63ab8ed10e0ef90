// What a character stands on: the test world's islands and bodies, the support check, the
// feet contacts and crouching, riding airships and remembering the ground object, and the
// surface under the feet.

#include "CharacterWorldFixture.h"
#include "WalkingTestCreature.h"

#include "Box2D/ContactReport.h"
#include "Game/GameObject/PhysicalObject.h"
#include "Game/GameObject/TriggerRegion.h"
#include "Game/Items/GrapplingHook/GrapplingHookItem.h"
#include "Game/Items/InventoryItem.h"
#include "Game/Items/ItemFactory.h"
#include "Game/Items/ItemPickupFactory.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace
{
class CharacterGroundTest : public CharacterWorldTest
{
protected:
    static bool Rides(const Airship* ship, GameObjectId id)
    {
        const Vector<GameObjectId>& riders = ship->GetRiders();
        return std::find(riders.begin(), riders.end(), id) != riders.end();
    }
};
} // namespace

TEST_F(CharacterGroundTest, TheTestWorldPutsIslandCellsAndTheCharacterWhereAsked)
{
    BlockGridObject* island = MakeIsland({"......", "##==##", "######"}, Vector3(-3.0f, -10.0f, 0.0f));
    ASSERT_NE(nullptr, island);
    EXPECT_EQ(6, island->GetWidth());
    EXPECT_EQ(3, island->GetHeight());
    EXPECT_EQ(WoodPlatformType, island->GetBlockInstance(IntVector2(2, 1)).GetForegroundType());
    EXPECT_EQ(StoneBrickType, island->GetBlockInstance(IntVector2(0, 0)).GetForegroundType());
    const Vector3 corner = CellCorner(island, 0, 0);
    EXPECT_NEAR(-3.0f, corner.x, 1e-4f);
    EXPECT_NEAR(-10.0f, corner.y, 1e-4f);
    EXPECT_NEAR(-8.0f, CellTop(island, 1, 1).y, 1e-4f);

    Character* character = SpawnCharacter(CellTop(island, 1, 1));
    ASSERT_NE(nullptr, character);
    ASSERT_NE(nullptr, InputOf(character));
    for (int id = 0; id <= 6; ++id)
        EXPECT_NE(nullptr, FixtureOf(character, id)) << id;
    Frames(10);
    EXPECT_NEAR(-8.0f, Feet(character), 0.05f);
    EXPECT_EQ(CharacterState_OnGround, character->GetMovementState());
    EXPECT_TRUE(ErrorLogEntries().empty()) << ReadErrorLog();
}

TEST_F(CharacterGroundTest, TheSupportCheckFallsDuringABoostWithoutContactsAndForADropThroughOnlyOnAPlatform)
{
    BlockGridObject* island = MakeIsland({"..........", "##==######", "##########"}, Vector3(-5.0f, -2.0f, 0.0f));
    ASSERT_NE(nullptr, island);
    Character* onPlatform = SpawnCharacter(CellTop(island, 2, 1) + Vector3(0.5f, 0.0f, 0.0f));
    Character* onSolid = SpawnCharacter(CellTop(island, 7, 1));
    ASSERT_NE(nullptr, onPlatform);
    ASSERT_NE(nullptr, onSolid);
    Frames(10);
    struct Case
    {
        const char* what;
        Character* character;
        bool solid;
    };
    for (const Case& c : {Case{"on a platform", onPlatform, false}, Case{"on solid ground", onSolid, true}})
    {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(CharacterState_OnGround, c.character->GetMovementState());
        EXPECT_EQ(c.solid, c.character->IsStandingOnSolid());
        EXPECT_FALSE(c.character->ShouldFall());
        InputOf(c.character)->SetDropThroughRequest(true);
        EXPECT_EQ(!c.solid, c.character->ShouldFall());
        InputOf(c.character)->SetDropThroughRequest(false);
    }
    // A jump's boost falls whatever is underneath; so does a body without ground contacts.
    InputOf(onSolid)->PressJump();
    InputOf(onSolid)->HoldJump(true);
    Frames(1);
    EXPECT_GT(onSolid->GetJumpBoostTime(), 0.0f);
    EXPECT_TRUE(onSolid->ShouldFall());
    Frames(5);
    EXPECT_TRUE(onSolid->GetGroundContacts().GetContacts().empty());
    EXPECT_TRUE(onSolid->ShouldFall());
}

// A trigger region's sensor is nothing to stand on: a character dropped in the air inside
// one falls to the floor instead of hanging there, and one that walks into it has only the
// floor under its feet.
TEST_F(CharacterGroundTest, ATriggerRegionIsNoGroundToStandOn)
{
    BlockGridObject* island =
        MakeIsland({"....................", "####################"}, Vector3(-10.0f, -1.0f, 0.0f));
    ASSERT_NE(nullptr, island);
    WriteText("Region.lua", "objectType = 'TriggerRegion'\nname = 'Region'\n"
                            "physics = { objectType = 'b2_staticBody', fixtures = { { shapeType = 'box', "
                            "halfExtentX = 4, halfExtentY = 8, sensor = true } } }\n");
    const Vector3 centre(0.0f, 4.0f, 0.0f);
    TriggerRegion* region = gameWorld->CreateObjectOfType<TriggerRegion>(WidePath("Region.lua"), &centre, 0.0f);
    ASSERT_NE(nullptr, region) << ReadErrorLog();
    ASSERT_TRUE(gameWorld->AddObject(region));

    Character* dropped = SpawnCharacter(Vector3(-2.0f, 5.0f, 0.0f));
    Character* walker = SpawnCharacter(Vector3(8.0f, 0.0f, 0.0f));
    ASSERT_NE(nullptr, dropped);
    ASSERT_NE(nullptr, walker);
    InputOf(walker)->HoldMove(Vector2(-1.0f, 0.0f));
    ASSERT_TRUE(FramesUntil(120, [&] { return walker->GetPosition().x < 2.0f; }));
    InputOf(walker)->HoldMove(Vector2());
    Frames(120);
    for (const Character* c : {dropped, walker})
    {
        SCOPED_TRACE(c == dropped ? "dropped in the air" : "walked in");
        EXPECT_EQ(CharacterState_OnGround, c->GetMovementState());
        EXPECT_NEAR(0.0f, Feet(c), 0.05f);
        ASSERT_EQ(1u, c->GetGroundContacts().GetContacts().size());
        EXPECT_EQ(island, c->GetGroundContacts().GetContacts()[0].other.object);
    }
}

// Pickups are walked through, so a chip lying under the feet, or one dug out from under
// them, holds nobody up: neither the feet's contacts nor the ground probe take it for
// ground, and the character stands on the island's floor.
TEST_F(CharacterGroundTest, APickupUnderTheFeetIsNoGroundToStandOn)
{
    BlockGridObject* island =
        MakeIsland({"....................", "####################"}, Vector3(-10.0f, -1.0f, 0.0f));
    ASSERT_NE(nullptr, island);
    Character* standing = SpawnCharacter(Vector3(-5.0f, 0.0f, 0.0f));
    Character* dropped = SpawnCharacter(Vector3(5.0f, 6.0f, 0.0f));
    ASSERT_NE(nullptr, standing);
    ASSERT_NE(nullptr, dropped);
    Frames(10);
    for (const float x : {-5.0f, 5.0f})
    {
        InventoryItem* item = gameWorld->GetItemFactory()->CreateItem(L"Dirt", 1);
        ASSERT_NE(nullptr, item) << ReadErrorLog();
        ASSERT_NE(nullptr, ItemPickupFactory::CreateItemPickup(gameWorld, item, Vector3(), Vector3(x, 0.4f, 0.0f)));
    }
    Frames(180);
    for (const Character* c : {standing, dropped})
    {
        SCOPED_TRACE(c == standing ? "a chip at the feet" : "dropped onto a chip");
        EXPECT_EQ(CharacterState_OnGround, c->GetMovementState());
        EXPECT_NEAR(0.0f, Feet(c), 0.05f);
        ASSERT_EQ(1u, c->GetGroundContacts().GetContacts().size());
        EXPECT_EQ(island, c->GetGroundContacts().GetContacts()[0].other.object);
        EXPECT_EQ(island->GetId(), c->GetGroundObjectId());
    }
}

// A contact begins once. One that the feet began against the side of what they then came
// to stand on (stepping up onto the top of a door) turns into a floor contact without
// beginning again: it counts as ground once the feet's report gives a floor normal, and
// never for a wall's normal or for a fixture other than the feet.
TEST_F(CharacterGroundTest, AFeetContactThatBeganAtASideCountsAsGroundOnceItHoldsTheFeetUp)
{
    BlockGridObject* island = MakeIsland({"..........", "##########"}, Vector3(-5.0f, -1.0f, 0.0f));
    ASSERT_NE(nullptr, island);
    Character* character = SpawnCharacter(Vector3(0.0f, 20.0f, 0.0f));
    ASSERT_NE(nullptr, character);
    ASSERT_TRUE(character->GetGroundContacts().GetContacts().empty());
    const auto bodyOf = [](const PhysicalObject* object) {
        Box2DController* controller = dynamic_cast<Box2DController*>(object->PhysicalObject::GetController());
        return controller ? controller->GetBody() : nullptr;
    };
    b2Body* body = bodyOf(character);
    b2Body* ground = bodyOf(island);
    ASSERT_NE(nullptr, body);
    ASSERT_NE(nullptr, ground);
    ASSERT_NE(nullptr, ground->GetFixtureList());
    const auto fixtureOf = [&](uintptr_t id) {
        for (b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext())
            if ((fixture->GetUserData().pointer & 0xFFFFu) == id)
                return fixture;
        return static_cast<b2Fixture*>(nullptr);
    };
    const auto report = [&](int32_t kind, uintptr_t fixture, const b2Vec2& normal) {
        ContactReport r;
        r.kind = kind;
        r.thisController = character->PhysicalObject::GetController();
        r.thisFixture = fixtureOf(fixture);
        r.otherController = island->PhysicalObject::GetController();
        r.otherFixture = ground->GetFixtureList();
        r.normal = normal;
        r.pointCount = 1;
        return r;
    };
    const b2Vec2 wall(1.0f, 0.0f);
    const b2Vec2 floor(0.0f, -1.0f);
    ASSERT_NE(nullptr, fixtureOf(Character::StandingFeetFixture));
    ASSERT_NE(nullptr, fixtureOf(0));

    const struct
    {
        const char* what;
        int32_t kind;
        uintptr_t fixture;
        b2Vec2 normal;
        bool ground;
    } steps[] = {
        {"the feet begin against the side", ContactBegin, Character::StandingFeetFixture, wall, false},
        {"still against the side", ContactPreSolve, Character::StandingFeetFixture, wall, false},
        {"the body over the top", ContactPreSolve, 0, floor, false},
        {"the feet on the top", ContactPreSolve, Character::StandingFeetFixture, floor, true},
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.what);
        const ContactReport r = report(step.kind, step.fixture, step.normal);
        if (step.kind == ContactBegin)
            character->OnContactBegin(r);
        else
            character->OnContactPreSolve(r);
        ASSERT_EQ(step.ground ? 1u : 0u, character->GetGroundContacts().GetContacts().size());
    }
    EXPECT_EQ(island, character->GetGroundContacts().GetContacts()[0].other.object);
    EXPECT_FALSE(character->ShouldFall());
}

TEST_F(CharacterGroundTest, CrouchingMovesTheFeetToFixtureFiveAndKeepsTheContactsOfFixtureOne)
{
    BlockGridObject* island = MakeIsland({"..........", "##########"}, Vector3(-5.0f, -1.0f, 0.0f));
    ASSERT_NE(nullptr, island);
    Character* character = SpawnCharacter(Vector3(0.0f, 0.0f, 0.0f));
    ASSERT_NE(nullptr, character);
    Frames(10);
    ASSERT_EQ(1u, character->GetGroundContacts().GetContacts().size());
    const struct
    {
        int id;
        bool standing;
        bool crouching;
    } expected[] = {{0, false, true}, {1, false, true}, {2, true, true}, {3, true, true},
                    {4, true, false}, {5, true, false}, {6, true, true}};
    for (const auto& e : expected)
        EXPECT_EQ(e.standing, IsFixtureDisabled(character, e.id)) << "standing, fixture " << e.id;

    InputOf(character)->HoldMove(Vector2(0.0f, -1.0f));
    Frames(1);
    ASSERT_TRUE(character->IsCrouching());
    for (const auto& e : expected)
        EXPECT_EQ(e.crouching, IsFixtureDisabled(character, e.id)) << "crouching, fixture " << e.id;
    // The island is still under the feet: fixture 1's contact stays until it ends.
    Frames(30);
    EXPECT_EQ(1u, character->GetGroundContacts().GetContacts().size());
    EXPECT_EQ(CharacterState_OnGround, character->GetMovementState());
    EXPECT_NEAR(0.0f, Feet(character), 0.05f);

    // Crouched, a jump's landing is recorded by fixture 5.
    InputOf(character)->PressJump();
    Frames(2);
    EXPECT_EQ(CharacterState_Jumping, character->GetMovementState());
    EXPECT_TRUE(character->GetGroundContacts().GetContacts().empty());
    ASSERT_TRUE(FramesUntil(120, [&] { return character->GetMovementState() == CharacterState_OnGround; }));
    EXPECT_TRUE(character->IsCrouching());
    EXPECT_EQ(1u, character->GetGroundContacts().GetContacts().size());
    Frames(10);
    EXPECT_NEAR(0.0f, Feet(character), 0.05f);

    // Standing up again.
    InputOf(character)->HoldMove(Vector2());
    Frames(2);
    EXPECT_FALSE(character->IsCrouching());
    EXPECT_TRUE(IsFixtureDisabled(character, 5));
    EXPECT_FALSE(IsFixtureDisabled(character, 1));

    // A character without a body of the physics library keeps its fixtures' story to itself.
    Character bodiless(L"Bodiless");
    ClearErrorLog();
    bodiless.SetCrouching(true, false);
    EXPECT_TRUE(bodiless.IsCrouching());
    EXPECT_EQ(1, ErrorLogCount("character actor must be a Box2DController"));
}

TEST_F(CharacterGroundTest, ARiderStaysOnTheShipUntilBothFarAwayAndFiveSecondsOff)
{
    Airship* ship = MakeShip({"..........", "##########"}, Vector3(-5.0f, -1.0f, 0.0f));
    BlockGridObject* near = MakeIsland({"..........", "##########"}, Vector3(20.0f, -1.0f, 0.0f));
    BlockGridObject* far = MakeIsland({"..........", "##########"}, Vector3(200.0f, -1.0f, 0.0f));
    ASSERT_NE(nullptr, ship);
    ASSERT_NE(nullptr, near);
    ASSERT_NE(nullptr, far);
    Character* character = SpawnCharacter(Vector3(0.0f, 0.0f, 0.0f));
    ASSERT_NE(nullptr, character);
    ship->SetVelocity(Vector3(1.0f, 0.0f, 0.0f));
    Frames(30);
    ASSERT_EQ(ship->GetId(), character->GetRidingShipId());
    EXPECT_TRUE(Rides(ship, character->GetId()));
    EXPECT_EQ(1u, ship->GetRiders().size());
    EXPECT_FLOAT_EQ(0.0f, character->GetTimeAwayFromShip());
    EXPECT_EQ(ship->GetId(), character->GetGroundObjectId());
    EXPECT_FLOAT_EQ(0.0f, character->GetTimeAwayFromGroundObject());
    ship->SetVelocity(Vector3());

    // Off the ship but near it: a rider however long.
    character->SetPosition(CellTop(near, 5, 0) + Vector3(0.0f, 0.02f, 0.0f));
    Frames(7 * 60);
    EXPECT_EQ(ship->GetId(), character->GetRidingShipId());
    EXPECT_TRUE(Rides(ship, character->GetId()));
    EXPECT_NEAR(7.0f, character->GetTimeAwayFromShip(), 0.05f);
    EXPECT_EQ(near->GetId(), character->GetGroundObjectId());

    // Far away once the time is up: no longer.
    character->SetPosition(CellTop(far, 5, 0) + Vector3(0.0f, 0.02f, 0.0f));
    Frames(2);
    EXPECT_EQ(InvalidGameObjectId, character->GetRidingShipId());
    EXPECT_FALSE(Rides(ship, character->GetId()));

    // Far away at once: a rider until the five seconds are over.
    character->SetPosition(CellTop(ship, 5, 0) + Vector3(0.0f, 0.02f, 0.0f));
    Frames(5);
    ASSERT_EQ(ship->GetId(), character->GetRidingShipId());
    character->SetPosition(CellTop(far, 5, 0) + Vector3(0.0f, 0.02f, 0.0f));
    Frames(4 * 60);
    EXPECT_EQ(ship->GetId(), character->GetRidingShipId());
    Frames(70);
    EXPECT_EQ(InvalidGameObjectId, character->GetRidingShipId());
    EXPECT_TRUE(ship->GetRiders().empty());
}

TEST_F(CharacterGroundTest, TheGroundObjectIsForgottenFarAwayAfterFiveSecondsOrWhenItGoes)
{
    BlockGridObject* island = MakeIsland({"..........", "##########"}, Vector3(-5.0f, -1.0f, 0.0f));
    ASSERT_NE(nullptr, island);
    Character* character = SpawnCharacter(Vector3(0.0f, 0.0f, 0.0f));
    ASSERT_NE(nullptr, character);
    Frames(20);
    ASSERT_EQ(island->GetId(), character->GetGroundObjectId());
    EXPECT_FLOAT_EQ(0.0f, character->GetTimeAwayFromGroundObject());

    // Flying far off: remembered for five seconds.
    character->EnterFreeFlyingState();
    character->SetPosition(Vector3(0.0f, 300.0f, 0.0f));
    Frames(4 * 60);
    EXPECT_EQ(island->GetId(), character->GetGroundObjectId());
    EXPECT_NEAR(4.0f, character->GetTimeAwayFromGroundObject(), 0.05f);
    Frames(70);
    EXPECT_EQ(InvalidGameObjectId, character->GetGroundObjectId());

    // Back on it, then the island goes: forgotten at once.
    character->SetPosition(Vector3(0.0f, 0.02f, 0.0f));
    character->EnterFallingState();
    Frames(10);
    ASSERT_EQ(island->GetId(), character->GetGroundObjectId());
    character->EnterFreeFlyingState();
    island->MarkDestroyed();
    Frames(1);
    EXPECT_EQ(InvalidGameObjectId, character->GetGroundObjectId());
}

TEST_F(CharacterGroundTest, TheSurfaceUnderTheFeetFollowsTheBlock)
{
    struct Case
    {
        char block;
        int32_t surface;
    };
    const Case cases[] = {{'#', Surface_Stone}, {'d', Surface_Dirt}, {'g', Surface_Grass}, {'m', Surface_Metal},
                          {'w', Surface_Wood},  {'b', Surface_Meat}};
    float x = -100.0f;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string("block ") + c.block);
        BlockGridObject* island = MakeIsland({"....", std::string(4, c.block), "####"}, Vector3(x, 0.0f, 0.0f));
        ASSERT_NE(nullptr, island);
        Character* character = SpawnCharacter(CellTop(island, 2, 1));
        ASSERT_NE(nullptr, character);
        EXPECT_EQ(0, character->UpdateSurfaceType()) << "no contact yet";
        Frames(10);
        EXPECT_EQ(c.surface, character->UpdateSurfaceType());
        EXPECT_EQ(c.surface, character->GetSurfaceType());
        x += 20.0f;
    }
}

TEST_F(CharacterGroundTest, StandingOnAHookedBeastForFiveSecondsTamesIt)
{
    RegisterBlueprint(gameWorld->GetFactory().GetObjectTypes(), "WalkingTestCreature",
                      &CreateBlueprint<GameObject, WalkingTestCreature>);
    WriteText("Beast.lua", WalkingTestCreatureFile(3.0f, 0.5f, 0.0f));
    BlockGridObject* island = MakeIsland({"....................", "####################"}, Vector3(-10.0f, -1.0f, 0.0f));
    ASSERT_NE(nullptr, island);
    const Vector3 at(-4.0f, 0.6f, 0.0f);
    WalkingTestCreature* beast = gameWorld->CreateObjectOfType<WalkingTestCreature>(WidePath("Beast.lua"), &at, 0.0f);
    ASSERT_NE(nullptr, beast);
    ASSERT_TRUE(gameWorld->AddObject(beast));
    beast->SetTameSize(SmallToMediumBeastTaming);
    Character* character = SpawnCharacter(Vector3(-4.0f, 1.2f, 0.0f));
    ASSERT_NE(nullptr, character);
    character->SetBeastTamingLevel(SmallToMediumBeastTaming);
    Frames(20);
    // (Without a pull down of its own on the ground, a character on a body that is not a
    // grid bobs between standing and falling; the taming clock runs while it stands.)
    ASSERT_EQ(beast->GetId(), character->GetGroundObjectId());

    // Standing on it without the hook tames nothing.
    Frames(60);
    EXPECT_FLOAT_EQ(Character::TameTime, character->GetTameTimer());

    GrapplingHookItem hook(L"GrapplingHook", InventorySetupInfo());
    character->SetGrapplingHook(&hook);
    hook.Latch(beast->GetPosition(), beast, beast->GetId(), character);
    Frames(2 * 60);
    EXPECT_LT(character->GetTameTimer(), Character::TameTime - 0.5f);
    EXPECT_FALSE(beast->IsTamed());
    // Stepping off starts the five seconds again.
    character->SetPosition(Vector3(5.0f, 0.02f, 0.0f));
    Frames(20);
    EXPECT_EQ(island->GetId(), character->GetGroundObjectId());
    EXPECT_FLOAT_EQ(Character::TameTime, character->GetTameTimer());
    character->SetPosition(Vector3(-4.0f, 1.2f, 0.0f));
    int frames = 0;
    while (!beast->IsTamed() && frames < 20 * 60)
    {
        Frames(1);
        ++frames;
    }
    EXPECT_TRUE(beast->IsTamed());
    EXPECT_GE(frames, 5 * 60);

    // A character without the skill for the beast's size tames nothing.
    beast->SetTamed(false);
    beast->SetTameSize(LargeBeastTaming);
    Frames(6 * 60);
    EXPECT_FALSE(beast->IsTamed());
    character->SetGrapplingHook(nullptr);
}

// A ship destroyed under a rider's feet stands until the world deletes it at the frame's
// end; the rider's ground probe meets it once more and must not list itself on it again.
TEST_F(CharacterGroundTest, ARiderOnAShipThatIsDestroyedDoesNotJoinItAgain)
{
    Airship* ship = MakeShip({"..........", "##########"}, Vector3(-5.0f, -1.0f, 0.0f));
    ASSERT_NE(nullptr, ship);
    Character* character = SpawnCharacter(Vector3(0.0f, 0.0f, 0.0f));
    ASSERT_NE(nullptr, character);
    Frames(30);
    ASSERT_EQ(ship->GetId(), character->GetRidingShipId());
    ClearErrorLog();

    // The ground probe's call, between the destruction and the deletion.
    gameWorld->DestroyObject(ship);
    character->SetRidingShip(ship);
    EXPECT_EQ(0, ErrorLogCountStartingWith("Object: ")) << ReadErrorLog();
    Frames(2);
    EXPECT_EQ(0, ErrorLogCount("")) << ReadErrorLog();
}
