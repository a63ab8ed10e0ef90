// Pickups in a physics world with the game's data: falling onto a raster island and
// anchoring to its cells, riding a moving grid, coming loose when the cell empties or a
// force pushes them; merging of touching stacks; collecting by weight; a dropped pickup
// that waits for the player to step off; saving and loading.

#include "../../../Box2D/PhysicsTestSupport.h"
#include "DisplaysInWorld.h"
#include "GameObjectTestSupport.h"
#include "GameplayEventLog.h"

#include "Core/Archive/MemoryInputArchive.h"
#include "Core/Archive/MemoryOutputArchive.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/Generation/ContentWorldSetup.h"
#include "Game/Items/ItemPickupFactory.h"
#include "Game/GameEffects/GameEffectManager.h"
#include "Game/GameObject/Character/PlayerCharacter.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/GameObject/Island/BlockType.h"
#include "Game/GameObject/Pickups/Kinds/FloatingItemPickupObject.h"
#include "Game/GameObject/Pickups/Kinds/ItemPickupObject.h"
#include "Game/GameObject/Pickups/Kinds/MoneyPickupObject.h"
#include "Game/GameObject/Pickups/PickupContactModifier.h"
#include "Game/GameObject/Pickups/PickupType.h"
#include "Game/GameObject/Ship/Airship.h"
#include "Game/Items/Inventory.h"
#include "Game/Items/InventoryItem.h"
#include "Game/Items/ItemFactory.h"
#include "Game/World/ActiveWorld.h"
#include "Game/World/GameWorld.h"
#include "Game/GameEffects/PositionalGameEffect.h"
#include "Render/Sprite.h"

#include <box2d/b2_body.h>

#include <algorithm>

#include <cmath>
#include <string>
#include <vector>
#include <type_traits>

namespace
{
const float Dt = 1.0f / 60.0f;
const int KinematicBody = 1;
const int DynamicBody = 2;

typedef TestObjectOf<PlayerCharacter> TestPlayer;

class PickupTest : public PhysicsTest
{
protected:
    void SetUp() override
    {
        PhysicsTest::SetUp();
        if (HasFatalFailure())
            return;
        GameEffectManager::Create();
        manager->GetContactListener()->AddContactModifier(ENGINE_NEW PickupContactModifier());
        gameWorld = ENGINE_NEW GameWorld();
        ASSERT_NE(nullptr, gameWorld);
        gameWorld->RegisterObjectTypes();
        ContentWorldSetup::RegisterWith(*gameWorld);
        ClearErrorLog();
    }
    void TearDown() override
    {
        ActiveWorld::ClearMain(gameWorld);
        delete gameWorld;
        gameWorld = nullptr;
        delete player;
        player = nullptr;
        GameEffectManager::Destroy();
        PhysicsTest::TearDown();
    }

    // A grid of the game's grid file in the world, with a floor of dirt in row 0 of
    // columns 0..width-1, static unless told otherwise. Its cells' bodies (shifted by the
    // file's collision offset) are centred on the position.
    template <typename GridClass = BlockGridObject>
    GridClass* MakeIsland(int width, int height, const Vector3& position, int bodyType = 0)
    {
        ScriptSpace space;
        // A ship's file gives its size as well.
        EXPECT_TRUE(space.RunFile(std::is_base_of<Airship, GridClass>::value ? "../Data/Objects/Airship.lua"
                                                                     : "../Data/Objects/BlockGrid.lua"));
        ScriptTableAccessor globals;
        globals.InitFromGlobals(space);
        GridClass* grid = ENGINE_NEW GridClass(globals);
        const GameObjectId id = gameWorld->GetNextId();
        gameWorld->SetNextId(id + 1);
        const Vector3 placed = position - grid->GetCollisionOffset();
        grid->Initialize(id, gameWorld, &placed, 0.0f);
        grid->Resize(width, height);
        for (int x = 0; x < width; ++x)
            grid->SetBlockType(IntVector2(x, 0), DirtType, 0, true, false, false);
        grid->RebuildDerivedState();
        grid->GetController()->SetBodyType(bodyType);
        EXPECT_TRUE(gameWorld->AddObject(grid));
        return grid;
    }

    ItemPickupObject* DropItem(const wchar_t* name, int count, const Vector3& position)
    {
        InventoryItem* item = gameWorld->GetItemFactory()->CreateItem(name, count);
        EXPECT_NE(nullptr, item) << ReadErrorLog();
        return ItemPickupFactory::CreateItemPickup(gameWorld, item, Vector3(0.0f, 0.0f, 0.0f), position);
    }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            manager->Update(Dt);
            gameWorld->Update(Dt);
        }
    }

    static int BodyType(const PhysicalObject* object) { return object->GetController()->GetBodyType(); }

    bool Alive(GameObject* object) const { return gameWorld->IsObjectAlive(object->GetId(), object); }

    TestPlayer* MakePlayer(float maxWeight)
    {
        player = ENGINE_NEW TestPlayer(L"Player");
        // Without the trait handler the limit set here holds instead of the pack capacity.
        player->GetTraitHandler().SetEnabled(false);
        player->SetMaxCarriedWeight(maxWeight);
        return player;
    }

    GameWorld* gameWorld = nullptr;
    TestPlayer* player = nullptr;
};

// The top of the bodies of row 0: the grid's minimum corner plus its collision offset, plus one.
float FloorTop(const BlockGridObject* grid)
{
    return grid->GetMinimumCorner().y + grid->GetCollisionOffset().y + 1.0f;
}
} // namespace

TEST_F(PickupTest, ItemAndMoneyPickupsFallAndAnchorOnSolidCells)
{
    BlockGridObject* island = MakeIsland(8, 4, Vector3(0.0f, 0.0f, 0.0f));
    ItemPickupObject* wood = DropItem(L"Wood", 3, Vector3(-1.5f, 4.0f, 0.0f));
    MoneyPickupObject* money = ItemPickupFactory::CreateMoneyPickup(gameWorld, 10, Vector3(0.0f, 0.0f, 0.0f), Vector3(1.5f, 6.0f, 0.0f));
    ASSERT_NE(nullptr, wood);
    ASSERT_NE(nullptr, money);
    EXPECT_EQ(DynamicBody, BodyType(wood));
    EXPECT_TRUE(wood->GetApplyGravity());

    // Money trails its glint only while it moves.
    ASSERT_NE(nullptr, money->GetTracerEffect());
    EXPECT_FALSE(money->GetShowTracerEffectWhenMoving());
    Frames(10);
    EXPECT_TRUE(money->IsTracerActive());
    EXPECT_TRUE(money->GetTracerEffect()->IsActive());

    Frames(110);
    EXPECT_FALSE(money->IsTracerActive());
    const float top = FloorTop(island);
    for (RaycastCollisionObject* pickup : std::vector<RaycastCollisionObject*>{wood, money})
    {
        EXPECT_EQ(island, pickup->GetAnchoredGrid()) << ReadErrorLog();
        EXPECT_EQ(KinematicBody, BodyType(pickup));
        EXPECT_FALSE(pickup->GetApplyGravity());
        EXPECT_EQ(0, pickup->GetAnchorCell().y);
        // The body rests on the cell's top, lifted by the file's resting offset.
        EXPECT_NEAR(top + pickup->GetRestingOffset().y, pickup->GetPosition().y, 0.01f);
    }
    EXPECT_EQ(2u, island->GetAnchors().GetObjects().size());
    EXPECT_TRUE(ErrorLogMessagesOutsideDrawing().empty()) << ReadErrorLog();
}

TEST_F(PickupTest, AnAnchoredPickupRidesItsGridAndFallsWhenItsCellEmpties)
{
    BlockGridObject* island = MakeIsland(8, 4, Vector3(0.0f, 0.0f, 0.0f), KinematicBody);
    // A second floor further down catches what falls through.
    BlockGridObject* below = MakeIsland(8, 1, Vector3(0.0f, -10.0f, 0.0f));
    ItemPickupObject* wood = DropItem(L"Wood", 1, Vector3(0.5f, 3.0f, 0.0f));
    ASSERT_NE(nullptr, wood);
    Frames(90);
    ASSERT_EQ(island, wood->GetAnchoredGrid());
    const Vector3 offset = wood->GetPosition() - island->GetPosition();
    const Vector3 start = island->GetPosition();

    // The island drifts up and sideways; the pickup keeps its place on the deck.
    island->GetController()->SetLinearVelocity(Vector3(3.0f, 2.0f, 0.0f));
    Frames(60);
    EXPECT_GT(island->GetPosition().x - start.x, 2.5f);
    EXPECT_EQ(island, wood->GetAnchoredGrid());
    const Vector3 riding = wood->GetPosition() - island->GetPosition();
    EXPECT_NEAR(offset.x, riding.x, 0.06f);
    EXPECT_NEAR(offset.y, riding.y, 0.06f);

    // The cell under it is emptied: the next update frees it and it falls to the floor below.
    island->GetController()->SetLinearVelocity(Vector3(0.0f, 0.0f, 0.0f));
    island->SetBlockType(wood->GetAnchorCell(), ForegroundEmptyType, 0, true, false, false);
    Frames(1);
    EXPECT_EQ(nullptr, wood->GetAnchoredGrid());
    EXPECT_EQ(DynamicBody, BodyType(wood));
    EXPECT_TRUE(wood->GetApplyGravity());
    EXPECT_TRUE(island->GetAnchors().GetObjects().empty());
    Frames(120);
    EXPECT_EQ(below, wood->GetAnchoredGrid());
    EXPECT_NEAR(FloorTop(below) + wood->GetRestingOffset().y, wood->GetPosition().y, 0.01f);
}

TEST_F(PickupTest, APickupFallsThroughBackgroundCellsAndStaysOnAPlatform)
{
    // Row 0 a titanium platform, row 1 only a stone-brick background wall.
    BlockGridObject* island = MakeIsland(8, 3, Vector3(0.0f, 0.0f, 0.0f));
    for (int x = 0; x < 8; ++x)
    {
        island->SetBlockType(IntVector2(x, 0), TitaniumPlatformType, 0, true, false, false);
        island->SetBlockType(IntVector2(x, 1), ForegroundEmptyType, BackgroundStoneBrickBlockType, true, false, false);
    }
    ItemPickupObject* wood = DropItem(L"Wood", 1, Vector3(0.5f, 3.0f, 0.0f));
    ASSERT_NE(nullptr, wood);
    Frames(90);
    const float top = FloorTop(island) + wood->GetRestingOffset().y;
    // Only solid cells hold an anchored pickup: every update it comes loose from the
    // platform and lands on it again, so it stays where it is.
    for (int i = 0; i < 30; ++i)
    {
        Frames(1);
        EXPECT_EQ(0, wood->GetAnchorCell().y);
        EXPECT_NEAR(top, wood->GetPosition().y, 0.01f);
    }
    EXPECT_TRUE(ErrorLogMessagesOutsideDrawing().empty()) << ReadErrorLog();
}

TEST_F(PickupTest, APushedPickupComesLooseAndWaitsBeforeAnchoringAgain)
{
    BlockGridObject* island = MakeIsland(8, 2, Vector3(0.0f, 0.0f, 0.0f));
    ItemPickupObject* wood = DropItem(L"Wood", 1, Vector3(0.5f, 2.0f, 0.0f));
    ASSERT_NE(nullptr, wood);
    Frames(60);
    ASSERT_EQ(island, wood->GetAnchoredGrid());

    wood->ApplyForce(Vector3(0.0f, 0.0f, 0.0f), wood->GetPosition());
    EXPECT_EQ(nullptr, wood->GetAnchoredGrid());
    EXPECT_EQ(DynamicBody, BodyType(wood));
    EXPECT_FLOAT_EQ(RaycastCollisionObject::PushedAnchorDelay, wood->GetAnchorDelay());
    // Lying on the floor it counts the delay down on every grid hit, and only then anchors.
    Frames(20);
    EXPECT_EQ(nullptr, wood->GetAnchoredGrid());
    Frames(30);
    EXPECT_LE(wood->GetAnchorDelay(), 0.0f);
    EXPECT_EQ(island, wood->GetAnchoredGrid());
}

TEST_F(PickupTest, APickupOnAShipRidesAmongItsRidersUntilItComesLoose)
{
    Airship* ship = MakeIsland<Airship>(6, 2, Vector3(0.0f, 0.0f, 0.0f));
    ItemPickupObject* wood = DropItem(L"Wood", 1, Vector3(0.5f, 2.0f, 0.0f));
    ASSERT_NE(nullptr, wood);
    Frames(60);
    ASSERT_EQ(ship, wood->GetAnchoredGrid());
    ASSERT_EQ(1u, ship->GetRiders().size());
    EXPECT_EQ(wood->GetId(), ship->GetRiders()[0]);
    wood->ClearAnchor();
    EXPECT_TRUE(ship->GetRiders().empty());
    EXPECT_TRUE(ErrorLogMessagesOutsideDrawing().empty()) << ReadErrorLog();
}

// A pickup resting on a ship's deck is a kinematic body: were it solved against the deck,
// the ship could never lift it and would hang pinned under it.
TEST_F(PickupTest, AShipLiftsThePickupsAnchoredOnItsDeck)
{
    Airship* ship = MakeIsland<Airship>(6, 2, Vector3(0.0f, 0.0f, 0.0f));
    ItemPickupObject* wood = DropItem(L"Wood", 1, Vector3(0.5f, 2.0f, 0.0f));
    ASSERT_NE(nullptr, wood);
    Frames(60);
    ASSERT_EQ(ship, wood->GetAnchoredGrid());
    ship->GetController()->SetBodyType(DynamicBody);
    const Vector3 start = ship->GetPosition();
    const Vector3 woodStart = wood->GetPosition();
    for (int i = 0; i < 30; ++i)
    {
        ship->GetController()->ApplyForce(Vector3(0.0f, ship->GetController()->GetMass() * 100.0f, 0.0f),
                                          ship->GetPosition());
        Frames(1);
    }
    const float risen = ship->GetPosition().y - start.y;
    EXPECT_GT(risen, 1.0f);
    // The pickups ride up with it.
    EXPECT_NEAR(risen, wood->GetPosition().y - woodStart.y, 0.2f);
    EXPECT_EQ(ship, wood->GetAnchoredGrid());
}

TEST_F(PickupTest, APickupForgetsAGridThatLeftTheWorld)
{
    BlockGridObject* island = MakeIsland(8, 2, Vector3(0.0f, 0.0f, 0.0f));
    ItemPickupObject* wood = DropItem(L"Wood", 1, Vector3(0.5f, 2.0f, 0.0f));
    ASSERT_NE(nullptr, wood);
    Frames(60);
    ASSERT_EQ(island, wood->GetAnchoredGrid());
    gameWorld->DestroyObject(island);
    Frames(2);
    EXPECT_EQ(nullptr, wood->GetAnchoredGrid());
    EXPECT_EQ(DynamicBody, BodyType(wood));
    EXPECT_TRUE(wood->GetApplyGravity());
}

TEST_F(PickupTest, AFloatingPickupsPictureDriftsAroundItsRestingBody)
{
    MakeIsland(8, 2, Vector3(0.0f, 0.0f, 0.0f));
    FloatingItemPickupObject* tablet = gameWorld->CreateObjectOfType<FloatingItemPickupObject>(
        L"../Data/Objects/Pickups/AncientTabletPickup.lua", nullptr, 0.0f);
    ASSERT_NE(nullptr, tablet);
    tablet->SetPosition(Vector3(0.5f, 3.0f, 0.0f));
    tablet->SetItem(gameWorld->GetItemFactory()->CreateItem(L"Sulphur", 1));
    ASSERT_TRUE(gameWorld->AddObject(tablet));
    float largest = 0.0f;
    for (int i = 0; i < 240; ++i)
    {
        Frames(1);
        const Vector3 offset = tablet->GetSprite()->GetPosition() - tablet->GetPosition();
        EXPECT_LE(std::fabs(offset.x), 0.75f);
        EXPECT_LE(std::fabs(offset.y), 1.5f);
        EXPECT_NEAR(tablet->GetFloatOffset().x, offset.x, 1e-4f);
        largest = std::max(largest, std::fabs(offset.x) + std::fabs(offset.y));
    }
    EXPECT_GT(largest, 0.05f);
    EXPECT_TRUE(tablet->IsAnchored());
}

TEST_F(PickupTest, TouchingStacksOfOneItemAndTouchingMoneyMerge)
{
    MakeIsland(10, 2, Vector3(0.0f, 0.0f, 0.0f));
    ItemPickupObject* five = DropItem(L"Wood", 5, Vector3(-3.0f, 3.0f, 0.0f));
    ItemPickupObject* seven = DropItem(L"Wood", 7, Vector3(-2.9f, 3.1f, 0.0f));
    ItemPickupObject* stone = DropItem(L"Stone", 4, Vector3(-3.0f, 3.2f, 0.0f));
    MoneyPickupObject* ten = ItemPickupFactory::CreateMoneyPickup(gameWorld, 10, Vector3(), Vector3(3.0f, 3.0f, 0.0f));
    MoneyPickupObject* fifteen = ItemPickupFactory::CreateMoneyPickup(gameWorld, 15, Vector3(), Vector3(3.1f, 3.1f, 0.0f));
    ASSERT_TRUE(five && seven && stone && ten && fifteen);
    const GameObjectId fiveId = five->GetId();
    const GameObjectId sevenId = seven->GetId();
    const GameObjectId tenId = ten->GetId();
    const GameObjectId fifteenId = fifteen->GetId();
    Frames(30);

    // One stack of each kind is left; it holds both counts.
    ItemPickupObject* wood = gameWorld->GetObjectAs<ItemPickupObject>(fiveId, true);
    if (!wood)
        wood = gameWorld->GetObjectAs<ItemPickupObject>(sevenId, true);
    ASSERT_NE(nullptr, wood);
    EXPECT_EQ(nullptr, gameWorld->FindObjectById(wood->GetId() == fiveId ? sevenId : fiveId));
    EXPECT_EQ(12, wood->GetItem()->GetCount());
    EXPECT_EQ(L"Wood (12)", wood->GetDisplayName());
    // Wood and stone only stop colliding.
    ASSERT_TRUE(Alive(stone));
    EXPECT_EQ(4, stone->GetItem()->GetCount());

    MoneyPickupObject* money = gameWorld->GetObjectAs<MoneyPickupObject>(tenId, true);
    if (!money)
        money = gameWorld->GetObjectAs<MoneyPickupObject>(fifteenId, true);
    ASSERT_NE(nullptr, money);
    EXPECT_EQ(nullptr, gameWorld->FindObjectById(money->GetId() == tenId ? fifteenId : tenId));
    EXPECT_EQ(25, money->GetAmount());
    EXPECT_EQ(L"$25", money->GetDisplayName());
    EXPECT_TRUE(ErrorLogMessagesOutsideDrawing().empty()) << ReadErrorLog();
}

TEST_F(PickupTest, WalkingOverAStackTakesWhatTheCharacterCanCarryRoundedUp)
{
    ItemPickupObject* wood = DropItem(L"Wood", 10, Vector3(0.0f, 5.0f, 0.0f));
    ASSERT_NE(nullptr, wood);
    ASSERT_FLOAT_EQ(1.0f, wood->GetItem()->GetWeight());
    TestPlayer* walker = MakePlayer(3.2f);
    walker->SetPosition(Vector3(7.0f, 8.0f, 0.0f));
    // The part taken is a copy made by the main world's catalogue.
    ActiveWorld::SetMain(gameWorld);
    DisplaysInWorld displays(gameWorld);

    PickupObject::TryPickUp(wood, walker, false);
    EXPECT_EQ(4, walker->GetInventory()->GetItemCount(L"Wood"));
    ASSERT_TRUE(Alive(wood));
    EXPECT_EQ(6, wood->GetItem()->GetCount());
    EXPECT_EQ(PickupStateNormal, wood->GetState());
    // The rest moves to where the character aims from.
    EXPECT_NEAR(7.0f, wood->GetPosition().x, 1e-4f);
    EXPECT_NEAR(8.0f, wood->GetPosition().y, 1e-4f);
    ItemDisplayEffect* shown = GameEffectManager::GetInstance()->GetItemDisplay();
    ASSERT_NE(nullptr, shown);
    ASSERT_EQ(1u, shown->GetLines().size());
    EXPECT_EQ(4, shown->GetLines().begin()->second->count);

    // Over the limit, walking over it takes nothing; using it takes the whole stack.
    PickupObject::TryPickUp(wood, walker, false);
    EXPECT_EQ(6, wood->GetItem()->GetCount());
    PickupObject::TryPickUp(wood, walker, true);
    EXPECT_EQ(10, walker->GetInventory()->GetItemCount(L"Wood"));
    EXPECT_EQ(PickupStateCollected, wood->GetState());
    EXPECT_TRUE(wood->IsDestroyed());
    EXPECT_EQ(nullptr, wood->GetItem());

    // A weightless item is collected whole even at the limit.
    ItemPickupObject* fragments = DropItem(L"Lifestone Fragment", 3, Vector3(0.0f, 5.0f, 0.0f));
    ASSERT_NE(nullptr, fragments);
    PickupObject::TryPickUp(fragments, walker, false);
    EXPECT_EQ(3, walker->GetInventory()->GetItemCount(L"Lifestone Fragment"));
    EXPECT_EQ(PickupStateCollected, fragments->GetState());

    // Money is always collected whole.
    MoneyPickupObject* coins = ItemPickupFactory::CreateMoneyPickup(gameWorld, 40, Vector3(), Vector3());
    ASSERT_NE(nullptr, coins);
    PickupObject::TryPickUp(coins, walker, false);
    EXPECT_EQ(40, walker->GetInventory()->GetMoney());
    EXPECT_TRUE(coins->IsDestroyed());
    EXPECT_TRUE(ErrorLogMessagesOutsideDrawing().empty()) << ReadErrorLog();
}

// Pickups made while another event is delivered are heard afterwards with the item's name:
// a part taken, and the rest whose stack joins the taker's and is gone by then.
TEST_F(PickupTest, PickupsDuringADeliveryAreHeardWithTheirItemsName)
{
    ItemPickupObject* wood = DropItem(L"Wood", 10, Vector3(0.0f, 5.0f, 0.0f));
    ASSERT_NE(nullptr, wood);
    TestPlayer* walker = MakePlayer(3.2f);
    ActiveWorld::SetMain(gameWorld);
    DisplaysInWorld displays(gameWorld);
    GameplayEventLog events;
    events.DuringADelivery([&] {
        PickupObject::TryPickUp(wood, walker, false);
        PickupObject::TryPickUp(wood, walker, true);
    });
    EXPECT_EQ(10, walker->GetInventory()->GetItemCount(L"Wood"));
    const std::vector<GameplayEventLog::Entry> picked = events.Of(GameplayEventType::ItemPickedUp);
    ASSERT_EQ(2u, picked.size());
    EXPECT_EQ(L"Wood", picked[0].name);
    EXPECT_EQ(4, picked[0].count);
    EXPECT_EQ(L"Wood", picked[1].name);
    EXPECT_EQ(6, picked[1].count);
    EXPECT_EQ(walker, picked[1].other);
}

TEST_F(PickupTest, APlayerWithTraitsCollectsWhatItsPackHoldsBeyondTheDefaultLimit)
{
    player = ENGINE_NEW TestPlayer(L"Player");
    // As a new character's statistics are made.
    player->GetTraitHandler().RecalculateStats();
    ActiveWorld::SetMain(gameWorld);
    DisplaysInWorld displays(gameWorld);
    const float capacity = player->GetPackCapacity();
    ASSERT_GT(capacity, Character::DefaultMaxCarriedWeight);

    // A kit heavier than the default limit and lighter than the pack: a dug block walked
    // over goes into the pack.
    ItemPickupObject* kit = DropItem(L"Dirt", static_cast<int>(Character::DefaultMaxCarriedWeight) + 72,
                                     Vector3(0.0f, 5.0f, 0.0f));
    ASSERT_NE(nullptr, kit);
    ASSERT_FLOAT_EQ(1.0f, kit->GetItem()->GetWeight());
    PickupObject::TryPickUp(kit, player, true);
    ASSERT_FLOAT_EQ(172.0f, player->GetInventory()->GetCarriedWeight());
    ItemPickupObject* wood = DropItem(L"Wood", 3, Vector3(0.0f, 5.0f, 0.0f));
    ASSERT_NE(nullptr, wood);
    PickupObject::TryPickUp(wood, player, false);
    EXPECT_EQ(3, player->GetInventory()->GetItemCount(L"Wood"));
    EXPECT_TRUE(wood->IsDestroyed());

    // At the pack's capacity walking over an item takes nothing.
    ItemPickupObject* more = DropItem(L"Dirt", static_cast<int>(capacity) - 175, Vector3(0.0f, 5.0f, 0.0f));
    ASSERT_NE(nullptr, more);
    PickupObject::TryPickUp(more, player, true);
    ASSERT_FLOAT_EQ(capacity, player->GetInventory()->GetCarriedWeight());
    ItemPickupObject* last = DropItem(L"Wood", 1, Vector3(0.0f, 5.0f, 0.0f));
    ASSERT_NE(nullptr, last);
    PickupObject::TryPickUp(last, player, false);
    EXPECT_FALSE(last->IsDestroyed());
    EXPECT_EQ(3, player->GetInventory()->GetItemCount(L"Wood"));
    EXPECT_TRUE(ErrorLogMessagesOutsideDrawing().empty()) << ReadErrorLog();
}

TEST_F(PickupTest, ADroppedPickupWaitsForThePlayerToStepOff)
{
    ItemPickupObject* wood = DropItem(L"Wood", 2, Vector3(0.0f, 0.0f, 0.0f));
    ASSERT_NE(nullptr, wood);
    wood->SetDroppedByPlayer();
    EXPECT_EQ(PickupStateDropped, wood->GetState());

    TestPlayer* walker = MakePlayer(100.0f);
    Box2DController* body = Adopt(ENGINE_NEW Box2DController(nullptr, walker));
    {
        ScriptSpace space;
        ASSERT_EQ(0, space.RunString("physics = { objectType = 'b2_kinematicBody', fixtures = { { shapeType = 'box', "
                                     "halfExtentX = 0.5, halfExtentY = 1, sensor = true, collisionCategory = 'Player' } } }"));
        ScriptTableAccessor globals;
        globals.InitFromGlobals(space);
        ScriptTableAccessor physics;
        ASSERT_TRUE(globals.GetTable("physics", physics));
        body->Load(physics, Vector2(0.0f, 0.0f), 0.0f);
        body->AddToWorld();
    }

    // Only the physics steps: the pickup stays where it is while the body moves.
    auto steps = [this](int count) {
        for (int i = 0; i < count; ++i)
            manager->Update(Dt);
    };
    // Standing on it: touched, but not collected.
    PickupObject::TryPickUp(wood, walker, false);
    steps(2);
    EXPECT_EQ(PickupStateDroppedTouched, wood->GetState());
    PickupObject::TryPickUp(wood, walker, true);
    EXPECT_TRUE(Alive(wood));
    EXPECT_EQ(0, walker->GetInventory()->GetItemCount(L"Wood"));

    // Stepping off releases it; touching it again collects it.
    body->SetPosition(Vector3(5.0f, 0.0f, 0.0f));
    steps(2);
    EXPECT_EQ(PickupStateDroppedReleased, wood->GetState());
    PickupObject::TryPickUp(wood, walker, false);
    EXPECT_EQ(2, walker->GetInventory()->GetItemCount(L"Wood"));
    EXPECT_EQ(PickupStateCollected, wood->GetState());
    body->Detach();
}

TEST_F(PickupTest, PickupsKeepTheirContentsThroughAWorldArchive)
{
    ItemPickupObject* wood = DropItem(L"Wood", 9, Vector3(1.0f, 2.0f, 0.0f));
    MoneyPickupObject* coins = ItemPickupFactory::CreateMoneyPickup(gameWorld, 33, Vector3(), Vector3(-1.0f, 2.0f, 0.0f));
    FloatingItemPickupObject* tablet = gameWorld->CreateObjectOfType<FloatingItemPickupObject>(
        L"../Data/Objects/Pickups/AncientTabletPickup.lua", nullptr, 0.0f);
    ASSERT_TRUE(wood && coins && tablet);
    tablet->SetItem(gameWorld->GetItemFactory()->CreateItem(L"Sulphur", 2));
    ASSERT_TRUE(gameWorld->AddObject(tablet));
    ItemPickupObject* empty = gameWorld->CreateObjectOfType<ItemPickupObject>(
        L"../Data/Objects/Pickups/BoxPickup.lua", nullptr, 0.0f);
    ASSERT_NE(nullptr, empty);
    ASSERT_TRUE(gameWorld->AddObject(empty));

    MemoryOutputArchive out(1024);
    gameWorld->WriteArchive(out, false);
    const GameObjectId ids[4] = {wood->GetId(), coins->GetId(), tablet->GetId(), empty->GetId()};

    GameWorld* loaded = ENGINE_NEW GameWorld();
    loaded->RegisterObjectTypes();
    ContentWorldSetup::RegisterWith(*loaded);
    MemoryInputArchive in(out.GetBuffer(), out.Size());
    ASSERT_TRUE(loaded->LoadFromArchive(in, L"pickups")) << ReadErrorLog();
    ItemPickupObject* wood2 = loaded->GetObjectAs<ItemPickupObject>(ids[0]);
    MoneyPickupObject* coins2 = loaded->GetObjectAs<MoneyPickupObject>(ids[1]);
    FloatingItemPickupObject* tablet2 = loaded->GetObjectAs<FloatingItemPickupObject>(ids[2]);
    ItemPickupObject* empty2 = loaded->GetObjectAs<ItemPickupObject>(ids[3]);
    ASSERT_TRUE(wood2 && coins2 && tablet2 && empty2);
    ASSERT_NE(nullptr, wood2->GetItem());
    EXPECT_EQ(L"Wood", wood2->GetItem()->GetName());
    EXPECT_EQ(9, wood2->GetItem()->GetCount());
    EXPECT_NEAR(1.0f, wood2->GetPosition().x, 1e-6f);
    EXPECT_NEAR(2.0f, wood2->GetLastPosition().y, 1e-6f);
    EXPECT_EQ(33, coins2->GetAmount());
    ASSERT_NE(nullptr, tablet2->GetItem());
    EXPECT_EQ(2, tablet2->GetItem()->GetCount());
    EXPECT_EQ(nullptr, empty2->GetItem());
    EXPECT_TRUE(ErrorLogMessagesOutsideDrawing().empty()) << ReadErrorLog();

    // The same object records again (the header names each world's own current area).
    MemoryOutputArchive again(1024);
    loaded->WriteArchive(again, false);
    ASSERT_GT(out.Size(), 16);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(out.GetBuffer()) + 16, out.Size() - 16),
              std::string(reinterpret_cast<const char*>(again.GetBuffer()) + 16, again.Size() - 16));
    delete loaded;
}

TEST_F(PickupTest, BadPickupRequestsAreRefusedWithTheirMessages)
{
    // A pickup type without a file.
    InventoryItem* item = gameWorld->GetItemFactory()->CreateItem(L"Wood", 1);
    ASSERT_NE(nullptr, item);
    InventorySetupInfo oddSetup;
    oddSetup.pickupType = 11;
    InventoryItem* odd = ENGINE_NEW InventoryItem(L"Odd", oddSetup);
    EXPECT_EQ(nullptr, ItemPickupFactory::CreateItemPickup(gameWorld, odd, Vector3(), Vector3()));
    EXPECT_EQ(1, ErrorLogCount("Invalid pickup type: 11"));
    EXPECT_EQ(nullptr, ItemPickupFactory::CreateItemPickup(gameWorld, nullptr, Vector3(), Vector3()));
    EXPECT_EQ(1, ErrorLogCount("Pickup item is NULL"));

    // Negative money holds nothing.
    MoneyPickupObject* money = ItemPickupFactory::CreateMoneyPickup(gameWorld, -5, Vector3(), Vector3());
    ASSERT_NE(nullptr, money);
    EXPECT_EQ(0, money->GetAmount());

    // A second item replaces the first.
    ItemPickupObject* pickup = ItemPickupFactory::CreateItemPickup(gameWorld, item, Vector3(), Vector3());
    ASSERT_NE(nullptr, pickup);
    pickup->SetItem(gameWorld->GetItemFactory()->CreateItem(L"Stone", 2));
    EXPECT_EQ(1, ErrorLogCount("Pickup is already assigned an item"));
    EXPECT_EQ(L"Stone", pickup->GetItem()->GetName());

    // Unknown type names.
    EXPECT_EQ(BoxPickupType, PickupTypeFromName(L"BoxPickupType"));
    EXPECT_EQ(TwoColorPickupType, PickupTypeFromName(L"boxpickuptype"));
    EXPECT_EQ(1, ErrorLogCount("Type not found for: boxpickuptype"));
}
