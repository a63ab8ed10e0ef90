// The east island's bandits in the running program: the two, driven by the behaviour their
// file names, keep their post at the west end of the ruin's vault, out of sight of whoever
// arrives on the island or walks over it, and shoot the player who comes down the shaft's
// ladder to them; woken, they fall back through the vault's wooden door and turn at its
// locked one. A new player who walks over from the start island stands at the arrival
// unharmed; the shaft's ladder takes a climber from the landing at its mouth down to the
// vault's floor, and from the vault's floor back up to the foot of the hill.

#include "MenuProgramFixture.h"

#include "Game/AI/Characters/RandomMoveEnemyAI.h"
#include "Game/AI/SimpleAIController.h"
#include "Game/GameObject/Character/NonPlayerCharacter.h"
#include "Game/GameObject/Character/PlayerCharacter.h"
#include "Game/DamageModelling/DamageDesc.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Game/GameObject/Placeable/Kinds/DoorObject.h"
#include "Game/Items/Inventory.h"
#include "Game/World/GameWorld.h"
#include "Game/World/WorldMap.h"
#include "Lua/GlobalScriptSpace.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace
{
class BanditCampPlayTest : public NewGamePlayTest
{
protected:
    // The player taken to the east island by the landmark teleport (its spawn point on the
    // hill); fails the test fatally when it does not arrive.
    void TeleportToTheEastIsland()
    {
        Frames(10);
        WorldMap* map = world->GetWorldMap();
        ASSERT_NE(nullptr, map);
        const AreaCoords east = map->GetLandmarkCoords(L"EastIsland");
        ASSERT_EQ(0, GlobalScriptSpace::GetInstance()->RunString("TeleportToLandmark('EastIsland')"));
        ASSERT_TRUE(RunUntil([&] { return InPlay() && world->GetWorldMap()->GetCurrentCoords() == east; }, 600));
        Frames(30);
        player = play->GetPlayerCharacter();
        ASSERT_NE(nullptr, player);
    }

    std::vector<RandomMoveEnemyAI*> Bandits() const
    {
        std::vector<RandomMoveEnemyAI*> found;
        for (const auto& entry : world->GetObjects())
        {
            auto* person = dynamic_cast<NonPlayerCharacter*>(entry.second);
            if (!person || person->IsDestroyed() || person->GetNameString() != L"Bandit")
                continue;
            auto* controller = dynamic_cast<SimpleAIController*>(person->GetController());
            if (auto* ai = controller ? dynamic_cast<RandomMoveEnemyAI*>(controller->GetAI()) : nullptr)
                found.push_back(ai);
        }
        return found;
    }
    bool ABanditIsAwake() const
    {
        for (RandomMoveEnemyAI* bandit : Bandits())
            if (bandit->IsAggressive())
                return true;
        return false;
    }
    std::string DescribeBandits() const
    {
        std::string text;
        for (RandomMoveEnemyAI* bandit : Bandits())
            if (Character* body = bandit->GetCharacter())
                text += " bandit in state " + std::to_string(int(bandit->GetState())) + " at " +
                        std::to_string(body->GetPosition().x) + ", " + std::to_string(body->GetPosition().y);
        return text;
    }
    // Standing on the block of the cell.
    Vector3 FeetOn(int x, int y) const
    {
        WorldArea* area = world->GetCurrentArea();
        return area->GetCellCentre(IntVector2(x, y)) + area->GetCollisionOffset() + Vector3(0.0f, 0.52f, 0.0f);
    }
    // The key held until done or the frames run out; the player's lowest health on the way
    // is kept in lowest.
    bool HoldKeyUntil(const char* key, const std::function<bool()>& done, int frames)
    {
        EXPECT_TRUE(Platform::Test::PushKey(window->GetHandle(), key, true));
        const bool reached = RunUntil([&] {
            if (PlayerCharacter* walker = play->GetPlayerCharacter())
                lowest = std::min(lowest, walker->GetHealth());
            return done();
        }, frames);
        EXPECT_TRUE(Platform::Test::PushKey(window->GetHandle(), key, false));
        player = play->GetPlayerCharacter();
        return reached;
    }
    float lowest = 0.0f;
};
} // namespace

// Walked over the edge from the start island's east end, the new player stands at the
// arrival on the east island's flat west end for ten seconds, unharmed and unseen by the
// bandits. (They used to sleep on that flat end and shot him dead within three seconds.)
TEST_F(BanditCampPlayTest, AWalkerFromTheStartIslandStandsUnharmedAtTheArrival)
{
    Frames(60);
    WorldMap* map = world->GetWorldMap();
    ASSERT_NE(nullptr, map);
    const AreaCoords east = map->GetLandmarkCoords(L"EastIsland");
    ASSERT_NE(east, map->GetCurrentCoords());
    WorldArea* start = world->GetCurrentArea();
    ASSERT_NE(nullptr, start);
    player->SetPosition(start->GetCellCentre(IntVector2(63, 14)) + start->GetCollisionOffset() + Vector3(0.0f, -0.4f, 0.0f));
    Frames(20);
    lowest = player->GetHealth();
    ASSERT_TRUE(HoldKeyUntil("d", [&] { return map->GetCurrentCoords() == east; }, 600))
        << "the player at " << player->GetPosition().x << ", " << player->GetPosition().y;
    ASSERT_NE(nullptr, player);
    const float health = player->GetMaxHealth();
    EXPECT_FLOAT_EQ(health, lowest);
    WorldArea* area = world->GetCurrentArea();
    ASSERT_NE(nullptr, area);
    const float westEdge = area->GetOwnBoundsWithBorder().min.x;
    EXPECT_NEAR(westEdge, player->GetPosition().x, 3.0f);
    ASSERT_EQ(2u, Bandits().size()) << ReadErrorLog();

    bool awake = false;
    for (int frame = 0; frame < 600 && !player->IsDyingOrDead(); ++frame)
    {
        Frame();
        lowest = std::min(lowest, player->GetHealth());
        awake = awake || ABanditIsAwake();
    }
    EXPECT_FALSE(player->IsDyingOrDead());
    EXPECT_FLOAT_EQ(health, lowest) << DescribeBandits();
    EXPECT_FALSE(awake) << DescribeBandits();
    EXPECT_NEAR(westEdge, player->GetPosition().x, 3.0f);
}

// Teleported to the hill, the player is out of the bandits' sight: they keep their post in
// the vault, and walking over the hill past the shaft's mouth does not wake them. Climbing
// down the shaft's ladder to them, he is seen, attacked and hit.
TEST_F(BanditCampPlayTest, TheCampsBanditsSeeThePlayerArriveCloseInAndShootHim)
{
    ASSERT_NO_FATAL_FAILURE(TeleportToTheEastIsland());
    ASSERT_EQ(2u, Bandits().size()) << ReadErrorLog();
    std::vector<Vector3> posts;
    for (RandomMoveEnemyAI* bandit : Bandits())
        posts.push_back(bandit->GetCharacter()->GetPosition());
    Frames(120);
    EXPECT_FALSE(ABanditIsAwake()) << DescribeBandits();
    const std::vector<RandomMoveEnemyAI*> guards = Bandits();
    ASSERT_EQ(posts.size(), guards.size());
    for (size_t i = 0; i < guards.size(); ++i)
        EXPECT_NEAR(posts[i].x, guards[i]->GetCharacter()->GetPosition().x, 1.0f) << "a guard keeps his post";

    // Walking west from the valley east of the hill over the shaft's mouth and the hill, the
    // player is not seen either.
    player->SetInvulnerable(true);
    player->SetPosition(FeetOn(46, 15));
    Frames(10);
    bool woken = false;
    HoldKeyUntil("a", [&] {
        woken = woken || ABanditIsAwake();
        return player->GetPosition().x < FeetOn(24, 12).x;
    }, 240);
    EXPECT_FALSE(woken) << DescribeBandits();
    player->SetInvulnerable(false);

    // At the shaft's mouth, on the foot of the hill east of it, and down the ladder.
    player->SetPosition(FeetOn(43, 12));
    Frames(10);
    const float health = player->GetHealth();
    lowest = health;
    ASSERT_TRUE(HoldKeyUntil("s", [&] {
        for (RandomMoveEnemyAI* bandit : Bandits())
            if (bandit->GetState() == EnemyState_Attack)
                return true;
        return false;
    }, 600)) << "a bandit attacks; the player at " << player->GetPosition().x << ", " << player->GetPosition().y
             << DescribeBandits();
    EXPECT_TRUE(RunUntil([&] { return player->GetHealth() < health; }, 1200)) << "the player is hit";
}

// From the vault's floor up the shaft's ladder to its top, level with the foot of the hill
// beside the shaft, and off it with a jump east onto that ground.
TEST_F(BanditCampPlayTest, TheVaultsLadderTakesAClimberUpToTheFootOfTheHill)
{
    ASSERT_NO_FATAL_FAILURE(TeleportToTheEastIsland());
    player->SetInvulnerable(true);
    const Vector3 ground = FeetOn(43, 12);
    player->SetPosition(FeetOn(41, 9));
    Frames(20);
    float highest = player->GetPosition().y;
    bool climbed = false;
    HoldKeyUntil("w", [&] {
        climbed = climbed || player->GetMovementState() == CharacterState_Climbing;
        if (player->GetMovementState() != CharacterState_Climbing)
            return false;
        highest = std::max(highest, player->GetPosition().y);
        return highest >= ground.y - 0.6f;
    }, 240);
    EXPECT_TRUE(climbed);
    EXPECT_GE(highest, ground.y - 0.6f) << "the climber's feet stop under the foot of the hill";

    EXPECT_TRUE(Platform::Test::PushKey(window->GetHandle(), "d", true));
    Press("Space");
    EXPECT_TRUE(RunUntil([&] {
        return player->GetMovementState() == CharacterState_OnGround && player->GetPosition().x > ground.x - 0.6f;
    }, 120)) << "the player at " << player->GetPosition().x << ", " << player->GetPosition().y;
    EXPECT_TRUE(Platform::Test::PushKey(window->GetHandle(), "d", false));
    EXPECT_GE(player->GetPosition().y, ground.y - 0.2f);
}

// Stepped down from the hill onto the wooden landing over the shaft's west half, the
// player has the ladder's top at his feet: "s" takes him onto the ladder and down it to the
// vault's floor, where he stands. The ladder stays two segments high, under the hill's crest.
TEST_F(BanditCampPlayTest, FromTheLandingAtTheShaftsMouthSTakesThePlayerDownToTheVaultsFloor)
{
    ASSERT_NO_FATAL_FAILURE(TeleportToTheEastIsland());
    player->SetInvulnerable(true);
    const Vector3 floor = FeetOn(41, 9);
    const Vector3 landing = FeetOn(40, 12) + Vector3(0.3f, 0.0f, 0.0f);
    const auto at = [&] {
        return "the player in state " + std::to_string(int(player->GetMovementState())) + " at " +
               std::to_string(player->GetPosition().x) + ", " + std::to_string(player->GetPosition().y);
    };
    const auto standing = [&] { return player->GetMovementState() == CharacterState_OnGround; };
    player->SetPosition(landing);
    ASSERT_TRUE(RunUntil(standing, 60)) << at();
    Frames(10);
    ASSERT_TRUE(standing()) << at();
    EXPECT_NEAR(landing.y, player->GetPosition().y, 0.1f) << "on the landing, level with the ground east of the shaft";

    bool climbed = false;
    float highest = player->GetPosition().y;
    EXPECT_TRUE(HoldKeyUntil("s", [&] {
        climbed = climbed || player->GetMovementState() == CharacterState_Climbing;
        highest = std::max(highest, player->GetPosition().y);
        return climbed && standing() && player->GetPosition().y < floor.y + 0.2f;
    }, 300)) << at();
    EXPECT_TRUE(climbed) << "\"s\" takes the ladder from the landing";
    EXPECT_LT(highest, landing.y + 0.1f) << "straight down, " << at();
    Frames(20);
    EXPECT_TRUE(standing()) << at();
    EXPECT_NEAR(floor.y, player->GetPosition().y, 0.2f) << at();

    // Its highest cell lies under the hill's crest (row 16), where a ship flown low passes.
    WorldArea* area = world->GetCurrentArea();
    ASSERT_NE(nullptr, area);
    int highestLadderCell = -1;
    for (PlaceableObject* placeable : area->GetPlaceableSlots().GetSlots())
        if (placeable && placeable->GetNameString() == L"Ladder")
            highestLadderCell = std::max(highestLadderCell, placeable->GetBottomLeftCoords().y + placeable->GetCoordExtent().y - 1);
    EXPECT_EQ(15, highestLadderCell);
}

// The vault's west end: a wooden door with the vault's old locked door in the wall behind
// it, the guards' post east of them. A guard shot while the player stands on the hill over
// the post falls back west: he opens the wooden door, passes it, and turns at the locked
// one, which stays shut.
TEST_F(BanditCampPlayTest, AGuardFallingBackOpensTheVaultsDoorAndTurnsAtItsLockedDoor)
{
    ASSERT_NO_FATAL_FAILURE(TeleportToTheEastIsland());
    player->SetInvulnerable(true);
    WorldArea* area = world->GetCurrentArea();
    ASSERT_NE(nullptr, area);
    DoorObject* door = nullptr;
    DoorObject* locked = nullptr;
    for (PlaceableObject* placeable : area->GetPlaceableSlots().GetSlots())
    {
        auto* found = dynamic_cast<DoorObject*>(placeable);
        if (found && placeable->GetNameString() == L"Door" && placeable->GetBottomLeftCoords().y == 9)
            door = found;
        if (found && placeable->GetNameString() == L"LockedDoor" && placeable->GetBottomLeftCoords().y == 9)
            locked = found;
    }
    ASSERT_NE(nullptr, door) << "a door on the vault's floor";
    ASSERT_NE(nullptr, locked) << "a locked door on the vault's floor";
    ASSERT_EQ(door->GetBottomLeftCoords().x, locked->GetBottomLeftCoords().x + 1) << "the wooden door in front of the locked one";
    EXPECT_EQ(DoorObject::Closed, door->GetCurrentState());
    const std::vector<RandomMoveEnemyAI*> guards = Bandits();
    ASSERT_EQ(2u, guards.size()) << ReadErrorLog();
    for (RandomMoveEnemyAI* guard : guards)
        EXPECT_GT(guard->GetCharacter()->GetPosition().x, FeetOn(door->GetBottomLeftCoords().x, 9).x + 0.5f)
            << "the post lies east of the doors";
    // The locked door's east face.
    const float lockedFace = FeetOn(locked->GetBottomLeftCoords().x, 9).x + 0.5f;

    player->SetPosition(FeetOn(28, 14));
    Frames(20);
    bool opened = false, turned = false, passed = false;
    std::vector<float> lastMove(guards.size(), 0.0f);
    RunUntil([&] {
        for (size_t i = 0; i < guards.size(); ++i)
        {
            RandomMoveEnemyAI* guard = guards[i];
            if (guard->GetState() == EnemyState_Dead)
                continue;
            // Shot again whenever he settles back at his post.
            if (guard->IsIdle())
                guard->OnDamaged(HitInfo());
            const float x = guard->GetCharacter()->GetPosition().x;
            const float move = guard->GetMoveDirection().x;
            passed = passed || x < lockedFace;
            opened = opened || door->GetCurrentState() == DoorObject::Open;
            turned = turned || (opened && lastMove[i] < 0.0f && move >= 0.0f && x < lockedFace + 1.2f);
            lastMove[i] = move;
        }
        return opened && turned;
    }, 1800);
    EXPECT_TRUE(opened) << DescribeBandits();
    EXPECT_TRUE(turned) << DescribeBandits();
    EXPECT_FALSE(passed) << DescribeBandits();
    EXPECT_EQ(DoorObject::Closed, locked->GetCurrentState());
}

// At the foot of the shaft's ladder the player fights the guards with the gun he starts
// with (its pellets spread: at the length of the vault few of a shot's eight hit), aimed at
// the nearer one with the mouse and fired with its button held down, a shot at the gun's
// pace: both go down.
TEST_F(BanditCampPlayTest, ThePlayersGunKillsTheGuardsFromTheFootOfTheLadder)
{
    ASSERT_NO_FATAL_FAILURE(TeleportToTheEastIsland());
    player->SetInvulnerable(true);
    player->SetPosition(FeetOn(41, 9));
    Frames(30);
    std::vector<GameObjectId> ids;
    for (RandomMoveEnemyAI* guard : Bandits())
        ids.push_back(guard->GetCharacter()->GetId());
    ASSERT_EQ(2u, ids.size());
    // The living guard nearest the player, or null.
    const auto living = [&] {
        Character* nearest = nullptr;
        for (GameObjectId id : ids)
        {
            Character* body = world->GetObjectAs<Character>(id, true);
            if (body && !body->IsDestroyed() && !body->IsDyingOrDead() &&
                (!nearest || std::fabs(body->GetPosition().x - player->GetPosition().x) <
                                 std::fabs(nearest->GetPosition().x - player->GetPosition().x)))
                nearest = body;
        }
        return nearest;
    };
    Inventory* inventory = player->GetInventory();
    ASSERT_NE(nullptr, inventory);
    const int32_t ammo = inventory->GetItemCount(L"RifleAmmo");
    std::string story;
    for (int volley = 0; volley < 16 && living(); ++volley)
    {
        Character* target = living();
        ASSERT_NO_FATAL_FAILURE(AimAt(target->GetCenterSegmentPosition(), 2.0f));
        // Held for two shots' time: two shots.
        const int32_t before = inventory->GetItemCount(L"RifleAmmo");
        Left(true);
        Frames(60);
        Left(false);
        Frames(2);
        EXPECT_EQ(before - 2, inventory->GetItemCount(L"RifleAmmo")) << "volley " << volley;
        story += "volley " + std::to_string(volley) + ":";
        for (GameObjectId id : ids)
            if (Character* body = world->GetObjectAs<Character>(id, true))
                story += " a guard of " + std::to_string(body->GetHealth()) + " at " +
                         std::to_string(body->GetPosition().x);
        story += "\n";
    }
    EXPECT_EQ(nullptr, living()) << story;
    EXPECT_GT(ammo, inventory->GetItemCount(L"RifleAmmo"));
}
