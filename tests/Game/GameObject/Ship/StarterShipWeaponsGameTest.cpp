// The starter ship's guns and grinder in the running program: the player mans the cannon
// on the stern with the interaction key and fires a shell with the button, which uses one
// round of artillery ammunition; at the panel the pilot fires the bow roof's minigun with
// the primary button and the cannon with the secondary one, each at the cursor; each gun is
// taken from the place it gives for its use; and the grinder at the bow, powered by the
// engine, eats into an island block the ship's east end is pushed against and pushes the
// ship, which its hover brake otherwise holds in place, off a sentinel.

#include "../../UI/MenuProgramFixture.h"

#include "Box2D/PhysicsController.h"
#include "Game/AI/Ships/CrewAI.h"
#include "Game/AI/SimpleAIController.h"
#include "Game/GameObject/Character/CrewCharacter.h"
#include "Box2D/Box2DController.h"
#include "Game/GameObject/Creatures/OnGroundCreature.h"
#include "Game/GameObject/Island/BlockType.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Game/GameObject/Projectile/Grenade.h"
#include "Game/GameObject/Projectile/Projectile.h"
#include "Game/GameObject/Ship/Airship.h"
#include "Game/GameObject/Ship/Components/ArtilleryShipComponent.h"
#include "Game/GameObject/Ship/Components/ControlPanelShipComponent.h"
#include "Game/GameObject/Ship/Components/GrinderShipComponent.h"
#include "Game/GameObject/Ship/ConnectedComponentCluster.h"
#include "Game/Items/Inventory.h"
#include "Game/States/MainGameState.h"
#include "Game/World/GameWorld.h"

#include <cmath>

namespace
{
class StarterShipWeaponsGameTest : public NewGamePlayTest
{
protected:
    void SetUp() override
    {
        NewGamePlayTest::SetUp();
        if (HasFatalFailure())
            return;
        for (const auto& entry : world->GetObjects())
            if (entry.second && entry.second->GetNameString() == L"StarterShip")
                ship = dynamic_cast<Airship*>(entry.second);
        ASSERT_NE(nullptr, ship);
        panel = dynamic_cast<ControlPanelShipComponent*>(ship->GetPlaceableSlots().GetAt(IntVector2(4, 3)));
        cannon = dynamic_cast<ArtilleryShipComponent*>(ship->GetPlaceableSlots().GetAt(IntVector2(0, 3)));
        minigun = dynamic_cast<ArtilleryShipComponent*>(ship->GetPlaceableSlots().GetAt(IntVector2(12, 5)));
        grinder = dynamic_cast<GrinderShipComponent*>(ship->GetPlaceableSlots().GetAt(IntVector2(11, 2)));
        ASSERT_NE(nullptr, panel);
        ASSERT_NE(nullptr, cannon);
        ASSERT_NE(nullptr, minigun);
        ASSERT_NE(nullptr, grinder);
    }

    int Ammo(const wchar_t* name) const { return player->GetInventory()->GetItemCount(name); }

    // Shells and rounds in flight that the player shot.
    int Shots(bool shells) const
    {
        int count = 0;
        for (const auto& entry : world->GetObjects())
        {
            const GameObject* object = entry.second;
            if (shells ? dynamic_cast<const Grenade*>(object) != nullptr
                       : dynamic_cast<const Projectile*>(object) != nullptr)
                ++count;
        }
        return count;
    }

    // The mine on the stair's lowest step, which the grinder pushed through a wall would meet.
    void TakeAwayTheMine()
    {
        WorldArea* area = world->GetCurrentArea();
        ASSERT_NE(nullptr, area);
        PlaceableObject* mine = area->GetPlaceableSlots().GetAt(IntVector2(62, 15));
        ASSERT_NE(nullptr, mine);
        mine->Break(3);
    }

    // A mouse button (1 left, 3 right) where the mouse was last put.
    void Button(int button, bool down)
    {
        ASSERT_TRUE(Platform::Test::PushMouseButton(window->GetHandle(), button, down, PixelX(aimMouseX), PixelY(aimMouseY)));
    }

    Airship* ship = nullptr;
    ControlPanelShipComponent* panel = nullptr;
    ArtilleryShipComponent* cannon = nullptr;
    ArtilleryShipComponent* minigun = nullptr;
    GrinderShipComponent* grinder = nullptr;
};

// The ship as it comes: both guns and the grinder on the engine's network, powered, and the
// ship still carried by its lift.
TEST_F(StarterShipWeaponsGameTest, ItsGunsAndGrinderArePoweredAndItStillHangs)
{
    Frames(60);
    ConnectedComponentCluster* cluster = ship->GetCluster();
    ASSERT_NE(nullptr, cluster);
    EXPECT_TRUE(cluster->ContainsComponent(cannon));
    EXPECT_TRUE(cluster->ContainsComponent(minigun));
    EXPECT_TRUE(cluster->ContainsComponent(grinder));
    EXPECT_TRUE(cannon->UsesGrenades());
    EXPECT_FALSE(minigun->UsesGrenades());
    EXPECT_TRUE(minigun->IsRightFacing());
    EXPECT_FALSE(cannon->IsRightFacing());
    EXPECT_FLOAT_EQ(1.0f, minigun->GetPowerFraction());
    EXPECT_FLOAT_EQ(1.0f, cannon->GetPowerFraction());
    EXPECT_FLOAT_EQ(1.0f, grinder->GetPowerFraction());
    EXPECT_GT(cluster->GetLift(), cluster->GetWeight());
    // Hanging in the valley, the grinder touches nothing it would grind.
    EXPECT_FALSE(grinder->IsGrinding());
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

// At the cannon, the interaction key mans it; the button fires one shell, which costs one
// round of artillery ammunition; the key again leaves it.
TEST_F(StarterShipWeaponsGameTest, ThePlayerMansTheCannonAndFiresAShell)
{
    Frames(60);
    const int shellsCarried = Ammo(L"ArtilleryAmmo");
    ASSERT_GT(shellsCarried, 1);
    // On the free cell of the deck east of the gun, where its gunner stands.
    const Vector3 deck = ship->GetCellCentre(IntVector2(1, 2)) + ship->GetCollisionOffset();
    player->SetPosition(Vector3(deck.x, deck.y + 0.52f, 0.0f));
    Frames(5);

    Press("e");
    ASSERT_TRUE(RunUntil([&] { return player->GetMovementState() == CharacterState_AtArtillery; }, 10))
        << "the player at " << player->GetPosition().x << ", " << player->GetPosition().y;
    EXPECT_EQ(cannon, player->GetArtilleryHandle().placeable);

    // West over the mound beyond the valley's west rim.
    AimAt(cannon->GetProjectileSpawnPosition() + Vector3(-14.0f, 1.5f, 0.0f));
    const int shells = Shots(true);
    const int32_t fired = cannon->GetShotsFired();
    Button(1, true);
    ASSERT_TRUE(RunUntil([&] { return cannon->GetShotsFired() > fired; }, 30));
    // The shell is in the world from the frame of the shot.
    const int shellsAfterShot = Shots(true);
    Button(1, false);
    Frames(2);
    EXPECT_EQ(fired + 1, cannon->GetShotsFired());
    EXPECT_EQ(shellsCarried - 1, Ammo(L"ArtilleryAmmo"));
    EXPECT_EQ(shells + 1, shellsAfterShot);

    Press("e");
    ASSERT_TRUE(RunUntil([&] { return player->GetMovementState() != CharacterState_AtArtillery; }, 10));
    EXPECT_TRUE(cannon->CanInteract());
}

// At the panel the pilot aims every gun at the cursor: the primary button fires the bow
// tower's minigun at a point east of and over the bow, the secondary the cannon at a point
// west of the stern.
TEST_F(StarterShipWeaponsGameTest, ThePilotFiresTheMinigunWithThePrimaryAndTheCannonWithTheSecondary)
{
    Frames(60);
    const int shellsCarried = Ammo(L"ArtilleryAmmo");
    const int roundsCarried = Ammo(L"MinigunAmmo");
    ASSERT_GT(shellsCarried, 1);
    ASSERT_GT(roundsCarried, 10);
    ASSERT_NO_FATAL_FAILURE(TakeTheControlsAt(panel->GetAnchorPosition()));
    ASSERT_EQ(player, ship->GetCluster()->GetPilot());
    Frames(40);

    // East and up of the bow: the minigun turns to it and fires while the button is held;
    // the cannon, facing west, does not answer the primary button.
    AimAt(minigun->GetProjectileSpawnPosition() + Vector3(8.0f, 5.0f, 0.0f));
    const int32_t cannonShots = cannon->GetShotsFired();
    const int32_t minigunShots = minigun->GetShotsFired();
    Button(1, true);
    ASSERT_TRUE(RunUntil([&] { return minigun->GetShotsFired() >= minigunShots + 2; }, 60));
    Button(1, false);
    Frames(2);
    const int32_t rounds = minigun->GetShotsFired() - minigunShots;
    EXPECT_EQ(roundsCarried - rounds, Ammo(L"MinigunAmmo"));
    EXPECT_EQ(cannonShots, cannon->GetShotsFired());
    EXPECT_EQ(shellsCarried, Ammo(L"ArtilleryAmmo"));

    // West of the stern, low over the mound: the secondary button fires the cannon, not the
    // minigun.
    AimAt(cannon->GetProjectileSpawnPosition() + Vector3(-14.0f, -1.0f, 0.0f));
    const int32_t minigunAfter = minigun->GetShotsFired();
    const int shells = Shots(true);
    Button(3, true);
    ASSERT_TRUE(RunUntil([&] { return cannon->GetShotsFired() > cannonShots; }, 60));
    const int shellsAfterShot = Shots(true);
    Button(3, false);
    Frames(2);
    EXPECT_EQ(cannonShots + 1, cannon->GetShotsFired());
    EXPECT_EQ(shellsCarried - 1, Ammo(L"ArtilleryAmmo"));
    EXPECT_EQ(shells + 1, shellsAfterShot);
    EXPECT_EQ(minigunAfter, minigun->GetShotsFired());
    // The pilot is still at the panel.
    EXPECT_EQ(CharacterState_AtControlPanel, player->GetMovementState());
}

// Pushed east against a wall of island blocks raised on the valley's east rim, the grinder
// at the bow eats through it.
TEST_F(StarterShipWeaponsGameTest, TheGrinderEatsIntoAnIslandItIsPushedAgainst)
{
    Frames(30);
    WorldArea* area = world->GetCurrentArea();
    ASSERT_NE(nullptr, area);
    // A wall of the rim's dirt, two cells high and level with the wheel, a cell east of the
    // grinder (whose sensor reaches half a cell past it): out of its reach until the ship
    // moves. The mine behind it goes first.
    TakeAwayTheMine();
    IntVector2 grinderEast;
    ASSERT_TRUE(area->GetCellCoords(ship->GetCellCentre(IntVector2(13, 2)) + area->GetCollisionOffset(), grinderEast));
    const IntVector2 wall(grinderEast.x + 1, grinderEast.y);
    const BlockInstance dirt = area->GetBlockInstanceOrEmpty(IntVector2(wall.x, 13));
    ASSERT_GT(dirt.GetForegroundType(), ForegroundEmptyType);
    for (int32_t y = wall.y; y <= wall.y + 1; ++y)
        area->SetBlockInstance(IntVector2(wall.x, y), dirt);
    Frames(2);
    EXPECT_FALSE(grinder->IsGrinding());

    // The ship's east end pushed into the wall until the grinder meets it and grinds it away.
    const auto wallStands = [&] {
        for (int32_t y = wall.y; y <= wall.y + 1; ++y)
            if (area->GetBlockInstanceOrEmpty(IntVector2(wall.x, y)).GetForegroundType() > ForegroundEmptyType)
                return true;
        return false;
    };
    bool ground = false;
    const bool through = RunUntil([&] {
        if (PhysicsController* body = ship->GetController())
            body->ApplyForce(Vector3(300.0f, 0.0f, 0.0f), ship->GetPosition());
        ground = ground || grinder->IsGrinding();
        return !wallStands();
    }, 900);
    EXPECT_TRUE(ground);
    EXPECT_TRUE(through);
    EXPECT_TRUE(grinder->GetHealthState() == PlaceableObject::Intact);
}

// Each gun is taken with the interaction key from the place it gives for its use, the free
// cell on the side away from its barrel: the cannon facing west on the stern and the
// minigun facing east on the bow's roof; the key again leaves it there.
TEST_F(StarterShipWeaponsGameTest, EachGunIsMannedFromItsInteractionPlace)
{
    Frames(60);
    for (ArtilleryShipComponent* gun : {cannon, minigun})
    {
        SCOPED_TRACE(gun == cannon ? "cannon" : "minigun");
        const Vector3 place = gun->GetInteractionPosition();
        EXPECT_EQ(gun == cannon, place.x > gun->GetWorldCenter().x);
        player->SetPosition(place);
        Frames(5);
        Press("e");
        ASSERT_TRUE(RunUntil([&] { return player->GetMovementState() == CharacterState_AtArtillery; }, 10))
            << "the player at " << player->GetPosition().x << ", " << player->GetPosition().y << " for "
            << place.x << ", " << place.y;
        EXPECT_EQ(gun, player->GetArtilleryHandle().placeable);
        Press("e");
        ASSERT_TRUE(RunUntil([&] { return player->GetMovementState() != CharacterState_AtArtillery; }, 10));
        Frames(10);
        EXPECT_NEAR(place.x, player->GetPosition().x, 0.5f);
    }
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

// Raised clear of the valley, the ship hangs free, held in place by its hover brake while
// nobody steers it; a sentinel of the proving ground (the charger, a body fixed in the air)
// put a tenth of a unit inside the bow grinder's reach is ground, and the grinder's push
// takes the ship west off it until the grinder no longer reaches it.
TEST_F(StarterShipWeaponsGameTest, TheGrinderPushesTheShipOffASentinel)
{
    Frames(10);
    ship->SetPosition(ship->GetPosition() + Vector3(0.0f, 3.0f, 0.0f));
    ship->SetVelocity(Vector3());
    Frames(2);
    const AABB reach = grinder->GetDamageSensor()->GetBoundingBox();
    const Vector3 at(reach.max.x + 1.1f, reach.GetCentre().y, 0.0f);
    GameObject* object = world->CreateObject(L"../Data/Objects/Creatures/Sentinels/Charger.lua", &at, 0.0f);
    ASSERT_NE(nullptr, object);
    ASSERT_TRUE(world->AddObject(object));
    OnGroundCreature* sentinel = dynamic_cast<OnGroundCreature*>(object);
    ASSERT_NE(nullptr, sentinel);
    const float health = sentinel->GetHealth();
    const float shipX = ship->GetPosition().x;

    ASSERT_TRUE(RunUntil([&] { return grinder->IsGrinding(); }, 10));
    bool off = false;
    for (int frame = 0; frame < 144 && !off; ++frame)
    {
        Frames(1);
        off = !grinder->IsGrinding() && ship->GetVelocity().x < 0.0f;
    }
    EXPECT_TRUE(off) << "the ship at " << ship->GetPosition().x << " from " << shipX;
    EXPECT_LT(ship->GetPosition().x, shipX - 0.1f);
    EXPECT_LT(sentinel->GetHealth(), health);
    EXPECT_NEAR(at.x, sentinel->GetPosition().x, 0.01f);
}
// The ship's deckhand, of the player's side, standing on the deck between the balloon and
// the panel, takes the pilot's orders at the panel by the mouse: a click on him selects
// him, a click over the engine sends him up there, and a click on the cannon sends him back
// to man it; there he fires on a raider that comes within reach.
TEST_F(StarterShipWeaponsGameTest, TheDeckhandTakesThePilotsOrdersFromThePanel)
{
    Frames(30);
    const Vector<CrewCharacter*> crew = ship->GetCrew().GetMembers();
    ASSERT_EQ(1u, crew.size()) << "the ship's file carries one deckhand";
    CrewCharacter* deckhand = crew.front();
    ASSERT_NE(nullptr, deckhand);
    EXPECT_EQ(L"../Data/Objects/Characters/Crew/Deckhand.lua", deckhand->GetObjectFile());
    EXPECT_EQ(FactionType::Player, deckhand->GetFaction().GetFactionId());
    const SimpleAIController* behaviour = dynamic_cast<const SimpleAIController*>(deckhand->GetController());
    ASSERT_NE(nullptr, behaviour) << "the deckhand's controller file";
    const CrewAI* crewAI = dynamic_cast<const CrewAI*>(behaviour->GetAI());
    ASSERT_NE(nullptr, crewAI);
    Frames(30);
    // He stands on the deck.
    EXPECT_EQ(CharacterState_OnGround, deckhand->GetMovementState());
    EXPECT_EQ(ship->GetId(), deckhand->GetGroundObjectId());

    ASSERT_NO_FATAL_FAILURE(TakeTheControlsAt(panel->GetAnchorPosition()));
    Frames(40);
    const auto click = [&](const Vector3& at) {
        AimAt(at);
        Button(1, true);
        Frames(3);
        Button(1, false);
        Frames(3);
    };

    click(deckhand->GetAABB().GetCentre());
    ASSERT_TRUE(deckhand->IsSelected()) << "the deckhand at " << deckhand->GetAABB().GetCentre().x << ", "
                                        << deckhand->GetAABB().GetCentre().y;
    EXPECT_TRUE(deckhand->GetOrder().IsEmpty());

    // Past the balloon and the panel and up onto the engine: the click is in the air over
    // its east end, where nothing stands.
    const Vector3 deck = ship->GetCellCentre(IntVector2(7, 4)) + ship->GetCollisionOffset();
    click(deck);
    EXPECT_EQ(CrewOrderKind_MoveTo, deckhand->GetOrder().kind);
    EXPECT_TRUE(deckhand->GetOrder().playerIssued);
    ASSERT_TRUE(RunUntil([&] { return std::fabs(deckhand->GetPosition().x - deck.x) < 1.0f; }, 900))
        << "the deckhand at " << deckhand->GetPosition().x << ", " << deckhand->GetPosition().y << " for " << deck.x
        << ", " << deck.y;
    EXPECT_TRUE(deckhand->IsSelected()) << "an order keeps him selected";

    click(cannon->GetWorldCenter());
    EXPECT_EQ(CrewOrderKind_OperatePlaceable, deckhand->GetOrder().kind);
    EXPECT_EQ(cannon, deckhand->GetOrder().placeable.placeable);
    ASSERT_TRUE(RunUntil([&] { return deckhand->GetMovementState() == CharacterState_AtArtillery; }, 900))
        << "the deckhand at " << deckhand->GetPosition().x - cannon->GetInteractionPosition().x << ", "
        << deckhand->GetPosition().y - cannon->GetInteractionPosition().y << " from the cannon's place";
    EXPECT_EQ(cannon, deckhand->GetArtilleryHandle().placeable);
    EXPECT_FALSE(cannon->CanInteract());
    EXPECT_EQ(CharacterState_AtControlPanel, player->GetMovementState());

    // A raider sloop held west of the stern, within the cannon's reach.
    const Vector3 west = ship->GetWorldAABB().GetCentre() + Vector3(-36.0f, 4.0f, 0.0f);
    Airship* sloop = world->CreateObjectOfType<Airship>(L"../Data/Objects/Airship.lua", &west, 0.0f);
    ASSERT_NE(nullptr, sloop);
    ASSERT_TRUE(world->AddObject(sloop));
    ASSERT_TRUE(sloop->GetLuaText().LoadFromLuaFile(L"../Data/Objects/AirShips/RaiderSloop.lua")) << ReadErrorLog();
    sloop->SetAnchored(true);
    const int32_t fired = cannon->GetShotsFired();
    EXPECT_TRUE(RunUntil([&] { return cannon->GetShotsFired() > fired; }, 600)) << "no shell in 10 s: the deckhand's state " << crewAI->GetState() << ", firing " << crewAI->IsFiring();
    EXPECT_EQ(CharacterState_AtArtillery, deckhand->GetMovementState());
    EXPECT_EQ(ship, deckhand->GetShip());
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}
} // namespace
