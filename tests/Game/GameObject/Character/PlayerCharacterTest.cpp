// The player character: its start in the air and its serialize id, the copy's fresh recipe
// book and copied stash, the quarter of impact damage it takes, pickups collected by
// touch, leaving the area over an edge (a transition, or a push back where the map ends)
// or as the narrative section says (a landmark, death), the game-over request while dead
// and the revival after it, and its saved record: the player's properties byte for byte
// before the character's, a save, load and save that gives the same bytes, a stash of two
// stacks of one name kept as two, and damaged records refused with their messages; the
// chosen name saved last in the record, kept by a save without it and refused when damaged;
// and the mask's breathing while the air lasts in gas.

#include "../../Audio/AudioTestSupport.h"
#include "LoopbackAudio.h"
#include "ArchiveBytes.h"
#include "CharacterWorldFixture.h"
#include "GameplayEventLog.h"

#include "Core/Archive/MemoryInputArchive.h"
#include "Core/Archive/MemoryOutputArchive.h"
#include "Game/Audio/Sound.h"
#include "Game/GameObject/Character/PlayerCharacter.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Game/GameObject/Pickups/Kinds/MoneyPickupObject.h"
#include "Game/GameObject/UnSerializeGameObject.h"
#include "Game/Items/Inventory.h"
#include "Game/Items/InventoryItem.h"
#include "Game/Items/ItemFactory.h"
#include "Game/Items/ItemPickupFactory.h"
#include "Game/Items/Crafting/RecipeBook.h"
#include "Game/Quest/QuestManager.h"
#include "Game/World/ActiveWorld.h"
#include "Game/World/AreaTransitionRequest.h"
#include "Game/World/PlayControl.h"
#include "Game/World/PlayStatistics.h"
#include "Game/World/WorldMap.h"
#include "Core/WideFormat.h"
#include "Lua/GlobalScriptSpace.h"

#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Counts the game-over requests.
class CountingPlayControl : public PlayControl
{
public:
    int gameOverRequests = 0;

protected:
    bool DoIsPlayPaused() const override { return false; }
    bool DoOpenCraftingScreen() override { return false; }
    bool DoRequestGameOver() override
    {
        ++gameOverRequests;
        return true;
    }
};

struct DeathRecord
{
    std::wstring type;
    std::wstring killer;
};

class RecordingStatistics : public PlayStatistics
{
public:
    bool RecordBlockMined(const wchar_t*) override { return true; }
    bool RecordItemPickup(const wchar_t*, int32_t) override { return true; }
    bool RecordCraft(const wchar_t*, int32_t) override { return true; }
    bool RecordPlayerHeal(float) override { return true; }
    bool RecordQuestTime(const wchar_t*, const wchar_t*, float) override { return true; }
    bool RecordQuestComplete(const wchar_t*, const wchar_t*) override { return true; }
    bool RecordPlayerDeath(const wchar_t* type, const wchar_t* killer, float, int32_t) override
    {
        deaths.push_back(DeathRecord{type, killer});
        return true;
    }
    bool RecordEnemyKill(const wchar_t*, const wchar_t*, const wchar_t*, float, float, int32_t) override
    {
        return true;
    }

    std::vector<DeathRecord> deaths;
};

DamageDesc PhysicalAttack(int32_t type, float damage)
{
    DamageDesc desc;
    desc.attackType = type;
    desc.physicalDamage = damage;
    return desc;
}

// The player's own properties as they are saved, in their order (16, 17, 18, 15).
struct PlayerParts
{
    Vector4 tint = Vector4(0.35f, 0.2f, 0.1f, 1.0f);
    std::vector<std::string> unlocked;
    std::vector<std::pair<std::string, int32_t>> stash;
    int16_t flags[4] = {0, 0, 0, 0};
    IntVector2 area = IntVector2(0, 0);
};

ArchiveBytes PlayerBytes(const PlayerParts& p)
{
    ArchiveBytes b;
    b.I32(16).F32(p.tint.x).F32(p.tint.y).F32(p.tint.z).F32(p.tint.w);
    b.I32(17).I32(static_cast<int32_t>(p.unlocked.size()));
    for (const std::string& name : p.unlocked)
        b.W(name);
    b.I32(18).I32(static_cast<int32_t>(p.stash.size()));
    for (const auto& item : p.stash)
        b.W(item.first).I32(item.second);
    b.I32(15);
    for (int16_t flag : p.flags)
        b.I16(flag);
    b.I32(p.area.x).I32(p.area.y);
    return b;
}
} // namespace

class PlayerCharacterTest : public CharacterWorldTest
{
protected:
    void SetUp() override
    {
        CharacterWorldTest::SetUp();
        if (HasFatalFailure())
            return;
        if (!GlobalScriptSpace::Find())
        {
            GlobalScriptSpace::Create();
            ownsScriptSpace = true;
        }
        RegisterBlueprint(gameWorld->GetFactory().GetObjectTypes(), "PlayerCharacter",
                          &CreateBlueprint<GameObject, PlayerCharacter>);
        WriteText("Player.lua", CharacterWorld::CharacterFile("deathEvent = 'deaths = deaths + 1'\n", "PlayerCharacter"));
        PlayControl::Register(&control);
        PlayStatistics::Register(&statistics);
        ActiveWorld::SetMain(gameWorld);
        ClearErrorLog();
    }

    void TearDown() override
    {
        ActiveWorld::ClearMain(gameWorld);
        PlayStatistics::Register(nullptr);
        PlayControl::Register(nullptr);
        if (gameWorld)
            gameWorld->SetCurrentArea(nullptr);
        delete area;
        area = nullptr;
        if (gameWorld)
            gameWorld->Clear();
        // Before the fixture takes the singletons down with the managers.
        if (ownsScriptSpace)
            GlobalScriptSpace::Destroy();
        CharacterWorldTest::TearDown();
    }

    PlayerCharacter* SpawnPlayer(const Vector3& feet = Vector3(2.0f, 3.0f, 0.0f))
    {
        return dynamic_cast<PlayerCharacter*>(SpawnCharacter(feet, "Player.lua"));
    }

    // A current area of w x h cells around the origin, on a map of mapWidth x mapHeight
    // whose current cell is (0, 0).
    void MakeArea(int32_t mapWidth, int32_t mapHeight)
    {
        area = ENGINE_NEW WorldArea(L"Field");
        ASSERT_NE(nullptr, area);
        area->Resize(20, 10);
        gameWorld->SetCurrentArea(area);
        WorldMap* map = gameWorld->GetWorldMap();
        ASSERT_NE(nullptr, map);
        map->ResizeGrid(mapWidth, mapHeight);
        map->SetCurrentArea(AreaCoords(0, 0));
    }

    static std::string Save(PlayerCharacter* player)
    {
        MemoryOutputArchive archive(2048);
        player->Serialize(archive, SaveKind_FullSave);
        return std::string(reinterpret_cast<const char*>(archive.GetBuffer()), static_cast<size_t>(archive.Size()));
    }

    PlayerCharacter* Load(const std::string& bytes)
    {
        MemoryInputArchive archive(bytes.data(), static_cast<int32_t>(bytes.size()));
        if (archive.ReadInt32() != 0)
            return nullptr;
        PlayerCharacter* player = UnSerializeGameObjectT<PlayerCharacter>(archive, gameWorld);
        if (player)
            player->PostLoad();
        return player;
    }

    static void Discard(GameObject* object)
    {
        if (!object)
            return;
        object->Uninitialize();
        delete object;
    }

    // The record's header: opening tag, id, serialize id, object file, name, item flag.
    std::string Header(const PlayerCharacter* player) const
    {
        ArchiveBytes b;
        b.I32(0).I32(player->GetId()).W("PlayerCharacter").W(WideToUtf8(player->GetObjectFile())).W("Walker").U8(0);
        return b.bytes;
    }

    // The header of a player record whose player (id 30) is gone again, for the tests that
    // follow it with a damaged tail; empty, with a failure, when no player could be made.
    std::string HeaderOfAGonePlayer()
    {
        gameWorld->SetNextId(30);
        PlayerCharacter* saved = SpawnPlayer();
        if (!saved)
        {
            ADD_FAILURE() << "no player to take a header from";
            return std::string();
        }
        const std::string header = Header(saved);
        gameWorld->DestroyObject(saved);
        gameWorld->Update(0.0f);
        return header;
    }

    InventoryItem* MakeItem(const wchar_t* name, int32_t count)
    {
        InventoryItem* item = gameWorld->GetItemFactory()->CreateItem(name, count);
        EXPECT_NE(nullptr, item) << ReadErrorLog();
        return item;
    }

    static int GlobalInt(const char* name)
    {
        ScriptTableAccessor globals;
        globals.InitFromGlobals(*GlobalScriptSpace::GetInstance());
        return globals.GetInt(name, 0, false);
    }

    CountingPlayControl control;
    RecordingStatistics statistics;
    WorldArea* area = nullptr;
    bool ownsScriptSpace = false;
};

TEST_F(PlayerCharacterTest, APlayerStartsFreeFlyingAsPlayerCharacterAndItsCopyKeepsTheStashNotTheUnlocks)
{
    PlayerCharacter* player = SpawnPlayer();
    ASSERT_NE(nullptr, player);
    EXPECT_EQ(L"PlayerCharacter", player->GetSerializeId());
    EXPECT_EQ(CharacterState_FreeFlying, player->GetMovementState());
    const Vector3 start = player->GetPosition();
    Frames(30);
    EXPECT_NEAR(start.y, player->GetPosition().y, 0.01f) << "free-flying, it does not fall";
    player->EnterFallingState();
    Frames(2);
    EXPECT_LT(player->GetPosition().y, start.y);

    ASSERT_NE(nullptr, player->GetRecipeBook());
    RecipeSet* set = ENGINE_NEW RecipeSet();
    ASSERT_NE(nullptr, set);
    set->baseName = L"Forge";
    set->locked = false;
    player->GetRecipeBook()->AddRecipeSet(set);
    player->GetStash().AddItem(MakeItem(L"Wood", 5));
    player->GetStash().AddItem(MakeItem(L"Wood", 7));
    player->SetAchievementFlag(1, true);
    player->SetCursorOverride(2);
    ASSERT_EQ(1u, player->GetStash().GetItems().size()) << "a stack joins the stack of its name";
    EXPECT_EQ(12, player->GetStash().GetItems()[0]->GetCount());

    PlayerCharacter* copy = dynamic_cast<PlayerCharacter*>(player->Clone());
    ASSERT_NE(nullptr, copy);
    ASSERT_NE(nullptr, copy->GetRecipeBook());
    EXPECT_EQ(nullptr, copy->GetRecipeBook()->FindRecipeSet(L"Forge")) << "a fresh book from the file";
    ASSERT_EQ(1u, copy->GetStash().GetItems().size());
    EXPECT_NE(player->GetStash().GetItems()[0], copy->GetStash().GetItems()[0]) << "cloned, not shared";
    EXPECT_EQ(L"Wood", copy->GetStash().GetItems()[0]->GetName());
    EXPECT_EQ(12, copy->GetStash().GetItems()[0]->GetCount());
    EXPECT_TRUE(copy->GetAchievementFlag(1));
    EXPECT_EQ(2, copy->GetCursorOverride());
    delete copy;
    EXPECT_EQ(std::string(), ReadErrorLog());
}

TEST_F(PlayerCharacterTest, ThePlayerTakesAQuarterOfTheImpactDamageACreatureTakes)
{
    PlayerCharacter* player = SpawnPlayer();
    ASSERT_NE(nullptr, player);
    Character* walker = SpawnCharacter(Vector3(8.0f, 3.0f, 0.0f));
    ASSERT_NE(nullptr, walker);
    const struct
    {
        float horizontal, vertical, player, creature;
    } cases[] = {
        {40.0f, 0.0f, 10.0f, 40.0f},
        {40.0f, 8.0f, 12.0f, 48.0f},
        {0.0f, 20.0f, 5.0f, 20.0f},
        {40.0f, -8.0f, 10.0f, 32.0f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.horizontal) + ", " + std::to_string(c.vertical));
        EXPECT_FLOAT_EQ(c.player, player->CombineCrushDamage(c.horizontal, c.vertical));
        EXPECT_FLOAT_EQ(c.creature, walker->CombineCrushDamage(c.horizontal, c.vertical));
    }
}

TEST_F(PlayerCharacterTest, TouchingAPickupCollectsIt)
{
    PlayerCharacter* player = SpawnPlayer();
    ASSERT_NE(nullptr, player);
    MoneyPickupObject* coins = ItemPickupFactory::CreateMoneyPickup(gameWorld, 40, Vector3(), Vector3(20.0f, 3.0f, 0.0f));
    ASSERT_NE(nullptr, coins) << ReadErrorLog();
    const int32_t before = player->GetInventory()->GetMoney();

    ContactReport report;
    report.thisController = player->PhysicalObject::GetController();
    report.otherController = coins->GetController();
    player->OnContactBegin(report);
    EXPECT_EQ(before + 40, player->GetInventory()->GetMoney());
    EXPECT_TRUE(coins->IsDestroyed());

    // Touching anything else takes nothing.
    Character* walker = SpawnCharacter(Vector3(8.0f, 3.0f, 0.0f));
    ASSERT_NE(nullptr, walker);
    report.otherController = walker->PhysicalObject::GetController();
    player->OnContactBegin(report);
    EXPECT_EQ(before + 40, player->GetInventory()->GetMoney());
}

TEST_F(PlayerCharacterTest, LeavingOverAnEdgeGoesToTheNeighbourOrIsPushedBackWhereTheMapEnds)
{
    MakeArea(2, 1);
    PlayerCharacter* player = SpawnPlayer();
    ASSERT_NE(nullptr, player);
    const AABB box = area->GetBoundsWithBorder();

    // Right and left lead to the neighbour (the columns wrap round).
    const struct
    {
        Vector3 position;
        int32_t kind;
    } edges[] = {
        {Vector3(box.max.x + 3.0f, box.GetCentre().y, 0.0f), AreaTransition_Right},
        {Vector3(box.min.x - 3.0f, box.GetCentre().y, 0.0f), AreaTransition_Left},
    };
    for (const auto& edge : edges)
    {
        SCOPED_TRACE(edge.kind);
        gameWorld->GetAreaTransitions().CancelRequest();
        player->SetPosition(edge.position);
        player->OnOutsideCurrentArea();
        const AreaTransitionRequest& request = gameWorld->GetTransitionRequest();
        ASSERT_TRUE(request.IsPending());
        EXPECT_EQ(edge.kind, request.kind);
        EXPECT_EQ(player->GetId(), request.travellers[0].object.id);
    }
    gameWorld->GetAreaTransitions().CancelRequest();

    // There is no row above the map's first: a push down instead, for the next step.
    player->SetPosition(Vector3(box.GetCentre().x, box.max.y + 3.0f, 0.0f));
    player->PhysicalObject::GetController()->SetLinearVelocity(Vector3());
    player->OnOutsideCurrentArea();
    EXPECT_FALSE(gameWorld->GetTransitionRequest().IsPending());
    manager->Update(Dt);
    EXPECT_LT(player->PhysicalObject::GetController()->GetLinearVelocity().y, -50.0f);

    // Inside all four edges nothing can be done.
    player->SetPosition(box.GetCentre());
    player->StartEdgeTransition();
    EXPECT_EQ(1, ErrorLogCount("Invalid transition attempt.")) << ReadErrorLog();
    EXPECT_FALSE(gameWorld->GetTransitionRequest().IsPending());
}

// An arrival that left a traveller hanging outside the area (a parked ship that came along
// with its owner) widens the area on that side. That keeps a creature out there in the area,
// but the player still leaves by the area's own edge: walking off the ground towards the
// ship, it would otherwise fall out of the bottom before reaching the widened edge.
TEST_F(PlayerCharacterTest, ThePlayerLeavesByTheAreasOwnEdgeWhereAnArrivalWidenedIt)
{
    MakeArea(2, 1);
    PlayerCharacter* player = SpawnPlayer();
    ASSERT_NE(nullptr, player);
    Character* walker = SpawnCharacter(Vector3(8.0f, 3.0f, 0.0f));
    ASSERT_NE(nullptr, walker);
    const AABB own = area->GetOwnBoundsWithBorder();
    area->SetOverhangBounds(AABB(Vector3(own.max.x, own.min.y, 0.0f), Vector3(own.max.x + 20.0f, own.max.y, 0.0f)));
    ASSERT_FLOAT_EQ(own.max.x + 20.0f, area->GetBoundsWithBorder().max.x);

    const Vector3 beyond(own.max.x + 4.0f, own.GetCentre().y, 0.0f);
    walker->SetPosition(beyond);
    walker->Update(Dt);
    EXPECT_FALSE(walker->IsDestroyed() || walker->IsDyingOrDead());
    EXPECT_FALSE(gameWorld->GetTransitionRequest().IsPending());

    player->SetPosition(beyond);
    player->Update(Dt);
    const AreaTransitionRequest& request = gameWorld->GetTransitionRequest();
    ASSERT_TRUE(request.IsPending());
    EXPECT_EQ(AreaTransition_Right, request.kind);
    EXPECT_EQ(player->GetId(), request.travellers[0].object.id);
    gameWorld->GetAreaTransitions().CancelRequest();
}

// Crossing an edge, the player counts as standing on what its feet touch: the ground it
// left a moment ago, still remembered and within the grace after a step off an edge, does
// not carry it along as a passenger.
TEST_F(PlayerCharacterTest, ThePlayerStandsOnlyOnWhatItsFeetTouch)
{
    Airship* ship = MakeShip({"..........", "##########"}, Vector3(-5.0f, -1.0f, 0.0f));
    ASSERT_NE(nullptr, ship);
    PlayerCharacter* player = SpawnPlayer(CellTop(ship, 5, 0));
    ASSERT_NE(nullptr, player);
    player->EnterFallingState();
    ASSERT_TRUE(FramesUntil(60, [&] { return player->IsStandingOn(ship->GetId()); })) << "landed on the deck";
    EXPECT_FALSE(player->IsStandingOn(InvalidGameObjectId));

    // Off the bow into the air: the deck is still its ground object and it is still grounded
    // for a moment, but it no longer stands on the ship.
    player->SetPosition(CellTop(ship, 9, 0) + Vector3(4.0f, 2.0f, 0.0f));
    Frames(2);
    ASSERT_EQ(ship->GetId(), player->GetGroundObjectId());
    ASSERT_TRUE(player->IsGrounded()) << "within the grace after leaving the ground";
    EXPECT_FALSE(player->IsStandingOn(ship->GetId()));

    // Back on the deck, it stands on it again.
    player->SetPosition(CellTop(ship, 3, 0) + Vector3(0.0f, 0.02f, 0.0f));
    EXPECT_TRUE(FramesUntil(60, [&] { return player->IsStandingOn(ship->GetId()); }));
}

TEST_F(PlayerCharacterTest, TheNarrativeSectionDecidesBetweenALandmarkTheEdgeAndDeath)
{
    bool ownsQuests = false;
    if (!QuestManager::Find())
    {
        QuestManager::Create();
        ownsQuests = true;
    }
    WriteText("Timeline.lua",
              "NarrativeTimeline = {\n"
              "{ name = 'Vault', shouldRestartToTown = false, allowFallingOutOfArea = true, isInTutorial = false,"
              " overrideTransitionLandmark = 'VaultLandmark' },\n"
              "{ name = 'Lost', shouldRestartToTown = false, allowFallingOutOfArea = true, isInTutorial = false,"
              " overrideTransitionLandmark = 'Nowhere' },\n"
              "{ name = 'Walled', shouldRestartToTown = false, allowFallingOutOfArea = false, isInTutorial = false },\n"
              "{ name = 'Open', shouldRestartToTown = false, allowFallingOutOfArea = true, isInTutorial = false },\n"
              "}\n");
    QuestManager* quests = QuestManager::GetInstance();
    quests->LoadNarrativeTimeline(WidePath("Timeline.lua").c_str());
    MakeArea(3, 1);
    gameWorld->GetWorldMap()->SetLandmark(L"VaultLandmark", AreaCoords(2, 0));
    const Vector3 beyondRight(area->GetBoundsWithBorder().max.x + 3.0f, area->GetBoundsWithBorder().GetCentre().y, 0.0f);

    const struct
    {
        const wchar_t* section;
        int32_t kind; // -1: no transition
        bool dies;
        const char* message;
    } cases[] = {
        {L"Vault", AreaTransition_Teleport, false, nullptr},
        {L"Lost", -1, true, "Could not find location for landmark: 'Nowhere'"},
        {L"Walled", -1, true, nullptr},
        {L"Open", AreaTransition_Right, false, nullptr},
    };
    float x = 2.0f;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(WideToUtf8(c.section));
        ClearErrorLog();
        gameWorld->GetAreaTransitions().CancelRequest();
        quests->StartNarrativeSection(c.section);
        ASSERT_NE(nullptr, quests->GetCurrentNarrativeSection());
        PlayerCharacter* player = SpawnPlayer(Vector3(x, 3.0f, 0.0f));
        x += 6.0f;
        ASSERT_NE(nullptr, player);
        player->SetPosition(beyondRight);
        player->OnOutsideCurrentArea();
        const AreaTransitionRequest& request = gameWorld->GetTransitionRequest();
        EXPECT_EQ(c.kind >= 0, request.IsPending());
        if (c.kind >= 0 && request.IsPending())
        {
            EXPECT_EQ(c.kind, request.kind);
            if (c.kind == AreaTransition_Teleport)
            {
                EXPECT_EQ(IntVector2(2, 0), request.target);
            }
        }
        EXPECT_EQ(c.dies, player->IsDyingOrDead());
        if (c.message)
            EXPECT_EQ(1, ErrorLogCount(c.message)) << ReadErrorLog();
        else
            EXPECT_EQ(std::string(), ReadErrorLog());
        // Outside again while dying: nothing more happens.
        player->OnOutsideCurrentArea();
        EXPECT_EQ(c.dies, player->IsDyingOrDead());
    }
    gameWorld->GetAreaTransitions().CancelRequest();
    if (ownsQuests)
        QuestManager::Destroy();
}

TEST_F(PlayerCharacterTest, ADeadPlayerAsksForGameOverAndIsRevivedToDieAgain)
{
    GlobalScriptSpace::GetInstance()->RunString("deaths = 0");
    PlayerCharacter* player = SpawnPlayer();
    ASSERT_NE(nullptr, player);
    player->EnterFallingState();
    Frames(2);

    HitInfo hit;
    hit.attackerId = -1;
    player->ApplyDamage(PhysicalAttack(AttackType_Melee, 500.0f), hit);
    EXPECT_EQ(CharacterState_Dying, player->GetMovementState());
    EXPECT_EQ(1, player->GetDeathState());
    EXPECT_EQ(1, GlobalInt("deaths"));
    ASSERT_EQ(1u, statistics.deaths.size());
    EXPECT_EQ(L"Melee", statistics.deaths[0].type);
    EXPECT_EQ(L"Unknown", statistics.deaths[0].killer);
    // Further hits on the dying body are no further deaths.
    player->ApplyDamage(PhysicalAttack(AttackType_Melee, 500.0f), hit);
    EXPECT_EQ(1u, statistics.deaths.size());

    ASSERT_TRUE(FramesUntil(600, [&] { return player->GetMovementState() == CharacterState_Dead; }));
    const int requests = control.gameOverRequests;
    EXPECT_GE(requests, 1);
    Frames(1);
    EXPECT_EQ(requests + 1, control.gameOverRequests) << "every frame while dead";

    player->Revive();
    EXPECT_EQ(CharacterState_Jumping, player->GetMovementState());
    EXPECT_EQ(player->GetMaxHealth(), player->GetHealth());
    EXPECT_EQ(0, player->GetDeathState());
    EXPECT_FALSE(player->IsDead());
    Frames(1);
    EXPECT_EQ(requests + 1, control.gameOverRequests);

    // The second death is a death like the first: its event runs again.
    Character* killer = SpawnCharacter(Vector3(8.0f, 3.0f, 0.0f));
    ASSERT_NE(nullptr, killer);
    hit.attackerId = killer->GetId();
    player->ApplyDamage(PhysicalAttack(AttackType_Impact, 500.0f), hit);
    EXPECT_EQ(CharacterState_Dying, player->GetMovementState());
    EXPECT_EQ(1, player->GetDeathState());
    EXPECT_EQ(2, GlobalInt("deaths"));
    ASSERT_EQ(2u, statistics.deaths.size());
    EXPECT_EQ(L"Impact", statistics.deaths[1].type);
    EXPECT_EQ(L"Walker", statistics.deaths[1].killer);

    // A living player is not revived.
    PlayerCharacter* other = SpawnPlayer(Vector3(14.0f, 3.0f, 0.0f));
    ASSERT_NE(nullptr, other);
    other->SetHealth(40.0f);
    other->Revive();
    EXPECT_EQ(40.0f, other->GetHealth());
    EXPECT_EQ(CharacterState_FreeFlying, other->GetMovementState());
}

// The player's death raised while another event is delivered keeps the kind of the attack
// that brought it, though the hit is over before the event is heard.
TEST_F(PlayerCharacterTest, ADeathRaisedDuringADeliveryCarriesItsOwnAttackKind)
{
    PlayerCharacter* player = SpawnPlayer();
    ASSERT_NE(nullptr, player);
    player->EnterFallingState();
    Frames(2);
    GameplayEventLog events;
    HitInfo hit;
    hit.attackerId = -1;
    events.DuringADelivery([&] { player->ApplyDamage(PhysicalAttack(AttackType_Explosion, 500.0f), hit); });
    const std::vector<GameplayEventLog::Entry> deaths = events.Of(GameplayEventType::PlayerKilled);
    ASSERT_EQ(1u, deaths.size());
    EXPECT_EQ(player, deaths[0].subject);
    EXPECT_EQ(L"Explosion", deaths[0].detail);
    ASSERT_EQ(1u, statistics.deaths.size());
    EXPECT_EQ(L"Explosion", statistics.deaths[0].type);
}

TEST_F(PlayerCharacterTest, TheRecordHoldsThePlayersPropertiesBeforeTheCharactersAndComesBackWhole)
{
    gameWorld->SetNextId(30);
    PlayerCharacter* saved = SpawnPlayer();
    ASSERT_NE(nullptr, saved);
    // A loaded player starts in the air whatever its saved state: saved falling, the
    // second save has the same state.
    saved->EnterFallingState();
    saved->GetStash().AddItem(MakeItem(L"Wood", 5));
    saved->SetAchievementFlag(0, true);
    saved->SetTrackingAchievement(true);
    saved->SetRememberedAreaCoords(IntVector2(3, -2));
    saved->SetModelTint(0.5f, 0.25f, 0.125f, 1.0f);
    // The game's recipe file starts "Basics", "Fieldcraft" and "Carpentry" unlocked;
    // "Workshop" is learned. The names follow the book's order.
    ASSERT_NE(nullptr, saved->GetRecipeBook()->FindRecipeSet(L"Workshop"));
    saved->GetRecipeBook()->FindRecipeSet(L"Workshop")->locked = false;

    PlayerParts parts;
    parts.unlocked = {"Basics", "Workshop", "Fieldcraft", "Carpentry"};
    parts.tint = Vector4(0.5f, 0.25f, 0.125f, 1.0f);
    parts.stash.push_back({"Wood", 5});
    parts.flags[0] = 1;
    parts.flags[2] = 1;
    parts.area = IntVector2(3, -2);
    const std::string first = Save(saved);
    const std::string header = Header(saved);
    const std::string own = PlayerBytes(parts).bytes;
    ASSERT_GT(first.size(), header.size() + own.size() + 4);
    EXPECT_TRUE(first.compare(0, header.size(), header) == 0) << "the header differs";
    EXPECT_TRUE(first.compare(header.size(), own.size(), own) == 0) << "the player's properties differ";
    ArchiveBytes stateTag;
    stateTag.I32(9);
    EXPECT_EQ(stateTag.bytes, first.substr(header.size() + own.size(), 4)) << "the character's follow";
    EXPECT_EQ(std::string(), ReadErrorLog());
    gameWorld->DestroyObject(saved);
    gameWorld->Update(0.0f);

    PlayerCharacter* loaded = Load(first);
    ASSERT_NE(nullptr, loaded) << ReadErrorLog();
    EXPECT_EQ(L"PlayerCharacter", loaded->GetSerializeId());
    ASSERT_NE(nullptr, loaded->GetRecipeBook()->FindRecipeSet(L"Blocks"));
    EXPECT_FALSE(loaded->GetRecipeBook()->FindRecipeSet(L"Workshop")->locked);
    EXPECT_TRUE(loaded->GetRecipeBook()->FindRecipeSet(L"Blocks")->locked);
    EXPECT_EQ(4, loaded->GetRecipeBook()->CountUnlockedRecipeSets());
    ASSERT_EQ(1u, loaded->GetStash().GetItems().size());
    EXPECT_EQ(5, loaded->GetStash().GetItems()[0]->GetCount());
    EXPECT_TRUE(loaded->GetAchievementFlag(0));
    EXPECT_TRUE(loaded->IsTrackingAchievement());
    EXPECT_EQ(IntVector2(3, -2), loaded->GetRememberedAreaCoords());
    EXPECT_EQ(0.25f, loaded->GetModelTint().y);
    const std::string second = Save(loaded);
    size_t at = 0;
    while (at < first.size() && at < second.size() && first[at] == second[at])
        ++at;
    EXPECT_TRUE(first == second) << "save, load, save gives the same bytes; they part at " << at << " of "
                                 << first.size() << " and " << second.size();
    EXPECT_EQ(std::string(), ReadErrorLog());
    Discard(loaded);
}

// Two stashed stacks of one name (as a save may hold them: loading never joins stacks)
// are written as two records and read back as two.
TEST_F(PlayerCharacterTest, AStashOfTwoStacksOfOneNameIsSavedAndLoadedAsTwo)
{
    PlayerCharacter* saved = SpawnPlayer();
    ASSERT_NE(nullptr, saved);
    // A loaded player starts in the air: so does this one, for the second save.
    saved->EnterFallingState();
    const std::string chunk = ArchiveBytes().I32(2).W("Wood").I32(4).W("Wood").I32(6).bytes;
    MemoryInputArchive in(chunk.data(), static_cast<int32_t>(chunk.size()));
    ASSERT_TRUE(saved->GetStash().Load(in));
    ASSERT_EQ(2u, saved->GetStash().GetItems().size());

    PlayerParts parts;
    parts.unlocked = {"Basics", "Fieldcraft", "Carpentry"};
    parts.stash = {{"Wood", 4}, {"Wood", 6}};
    const std::string first = Save(saved);
    const std::string header = Header(saved);
    const std::string own = PlayerBytes(parts).bytes;
    ASSERT_GT(first.size(), header.size() + own.size());
    EXPECT_TRUE(first.compare(0, header.size(), header) == 0) << "the header differs";
    EXPECT_TRUE(first.compare(header.size(), own.size(), own) == 0) << "the player's properties differ";
    gameWorld->DestroyObject(saved);
    gameWorld->Update(0.0f);

    PlayerCharacter* loaded = Load(first);
    ASSERT_NE(nullptr, loaded) << ReadErrorLog();
    ASSERT_EQ(2u, loaded->GetStash().GetItems().size());
    EXPECT_EQ(L"Wood", loaded->GetStash().GetItems()[0]->GetName());
    EXPECT_EQ(4, loaded->GetStash().GetItems()[0]->GetCount());
    EXPECT_EQ(L"Wood", loaded->GetStash().GetItems()[1]->GetName());
    EXPECT_EQ(6, loaded->GetStash().GetItems()[1]->GetCount());
    EXPECT_TRUE(Save(loaded) == first) << "save, load, save gives the same bytes";
    EXPECT_EQ(std::string(), ReadErrorLog());
    Discard(loaded);
}

TEST_F(PlayerCharacterTest, UnlockedRecipeSetsAreUnlockedAgainAndUnknownNamesReported)
{
    PlayerCharacter* saved = SpawnPlayer();
    PlayerCharacter* loaded = SpawnPlayer(Vector3(10.0f, 3.0f, 0.0f));
    ASSERT_NE(nullptr, saved);
    ASSERT_NE(nullptr, loaded);
    // Only the sets of the test count: the game file's are locked.
    for (PlayerCharacter* player : {saved, loaded})
        for (RecipeSet* set : player->GetRecipeBook()->GetRecipeSets())
            set->locked = true;
    const struct
    {
        const wchar_t* name;
        bool savedLocked;
        bool known;
    } sets[] = {{L"Basics", false, true}, {L"Forge", true, true}, {L"Lost", false, false}, {L"Tools", false, true}};
    for (const auto& s : sets)
    {
        RecipeSet* mine = ENGINE_NEW RecipeSet();
        ASSERT_NE(nullptr, mine);
        mine->baseName = s.name;
        mine->locked = s.savedLocked;
        saved->GetRecipeBook()->AddRecipeSet(mine);
        if (!s.known)
            continue;
        RecipeSet* theirs = ENGINE_NEW RecipeSet();
        ASSERT_NE(nullptr, theirs);
        theirs->baseName = s.name;
        loaded->GetRecipeBook()->AddRecipeSet(theirs);
    }
    MemoryOutputArchive out(256);
    saved->SerializeProperty(SaveKind_FullSave, out, SerialProperty::PlayerRecipeBook);
    ArchiveBytes expected;
    expected.I32(3).W("Basics").W("Lost").W("Tools");
    EXPECT_EQ(expected.bytes, std::string(reinterpret_cast<const char*>(out.GetBuffer()), out.Size()));

    MemoryInputArchive in(out.GetBuffer(), out.Size());
    loaded->UnserializeProperty(in, SerialProperty::PlayerRecipeBook);
    EXPECT_EQ(ArchiveOk, in.GetStatus());
    EXPECT_FALSE(loaded->GetRecipeBook()->FindRecipeSet(L"Basics")->locked);
    EXPECT_TRUE(loaded->GetRecipeBook()->FindRecipeSet(L"Forge")->locked);
    EXPECT_FALSE(loaded->GetRecipeBook()->FindRecipeSet(L"Tools")->locked);
    EXPECT_EQ(2, loaded->GetRecipeBook()->CountUnlockedRecipeSets());
    EXPECT_EQ(1, ErrorLogCount("Error finding recipe set: 'Lost'")) << ReadErrorLog();
}

TEST_F(PlayerCharacterTest, DamagedPlayerRecordsAreRefusedWithTheirMessages)
{
    const std::string header = HeaderOfAGonePlayer();
    ASSERT_FALSE(header.empty());

    struct Case
    {
        const char* what;
        std::string bytes;
        const char* message;
    };
    const auto cut = [&header](const ArchiveBytes& tail) { return header + tail.bytes; };
    std::vector<Case> cases;
    cases.push_back({"cut in its tint", cut(ArchiveBytes().I32(16).F32(1.0f).F32(1.0f)),
                     "The saved character Walker ends inside its Customization property"});
    cases.push_back({"a recipe count beyond the record", cut(ArchiveBytes().I32(16).V3(Vector3()).F32(1.0f).I32(17).I32(-1)),
                     "The saved character Walker ends inside its PlayerRecipeBook property"});
    cases.push_back({"a negative stash count",
                     cut(ArchiveBytes().I32(16).V3(Vector3()).F32(1.0f).I32(17).I32(0).I32(18).I32(-3).I32(0)),
                     "Invalid saved stash item count -3"});
    cases.push_back({"cut in its stash",
                     cut(ArchiveBytes().I32(16).V3(Vector3()).F32(1.0f).I32(17).I32(0).I32(18).I32(2).W("Wood").I32(1)),
                     "The saved stash ends early"});
    cases.push_back({"cut in its achievements",
                     cut(ArchiveBytes().I32(16).V3(Vector3()).F32(1.0f).I32(17).I32(0).I32(18).I32(0).I32(15).I16(1).I16(0)),
                     "The saved character Walker ends inside its Achievements property"});
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ClearErrorLog();
        PlayerCharacter* loaded = Load(c.bytes);
        EXPECT_EQ(nullptr, loaded);
        EXPECT_EQ(1, ErrorLogCount(c.message)) << ReadErrorLog();
        Discard(loaded);
    }

    // A tint that is not a number is reported and the model keeps its own.
    ClearErrorLog();
    PlayerCharacter* player = SpawnPlayer();
    ASSERT_NE(nullptr, player);
    const Vector4 before = player->GetModelTint();
    ArchiveBytes tint;
    tint.F32(std::numeric_limits<float>::quiet_NaN()).F32(0.0f).F32(0.0f).F32(1.0f);
    MemoryInputArchive in(tint.bytes.data(), static_cast<int32_t>(tint.bytes.size()));
    player->UnserializeProperty(in, SerialProperty::Customization);
    EXPECT_EQ(before.x, player->GetModelTint().x);
    EXPECT_EQ(1, ErrorLogCount("Invalid saved tint of player Walker: a value is not a number")) << ReadErrorLog();
}

// The name the player chose is the record's last property, after the character's: the
// bytes before it are those of a save that did not know it, and such a save loads with
// the object file's name.
TEST_F(PlayerCharacterTest, TheChosenNameIsSavedLastAndASaveWithoutItKeepsTheFilesName)
{
    gameWorld->SetNextId(30);
    PlayerCharacter* saved = SpawnPlayer();
    ASSERT_NE(nullptr, saved);
    saved->EnterFallingState();
    const std::wstring fileName = saved->GetCreatureName();
    ASSERT_NE(L"Mira Vale", fileName);
    saved->SetCreatureName(L"Mira Vale");
    const std::string first = Save(saved);
    const std::string nameAndEnd = ArchiveBytes().I32(56).W("Mira Vale").I32(1).bytes;
    ASSERT_GT(first.size(), nameAndEnd.size());
    EXPECT_EQ(nameAndEnd, first.substr(first.size() - nameAndEnd.size())) << "the name and the end tag close the record";
    const std::string withoutName = first.substr(0, first.size() - nameAndEnd.size()) + ArchiveBytes().I32(1).bytes;
    gameWorld->DestroyObject(saved);
    gameWorld->Update(0.0f);

    PlayerCharacter* loaded = Load(first);
    ASSERT_NE(nullptr, loaded) << ReadErrorLog();
    EXPECT_EQ(L"Mira Vale", loaded->GetCreatureName());
    EXPECT_EQ(std::wstring(L"Mira Vale"), loaded->GetName());
    EXPECT_TRUE(Save(loaded) == first) << "save, load, save gives the same bytes";
    Discard(loaded);

    // A save from before the name was kept, and one with an empty name: the file's name.
    for (const std::string& bytes : {withoutName, first.substr(0, first.size() - nameAndEnd.size()) +
                                                      ArchiveBytes().I32(56).I32(0).I32(1).bytes})
    {
        PlayerCharacter* old = Load(bytes);
        ASSERT_NE(nullptr, old) << ReadErrorLog();
        EXPECT_EQ(fileName, old->GetCreatureName());
        Discard(old);
    }

    // The longest name a save may hold comes back whole.
    const std::string longest(PlayerCharacter::MaxSavedNameLength, 'n');
    PlayerCharacter* named = Load(withoutName.substr(0, withoutName.size() - 4) + ArchiveBytes().I32(56).W(longest).I32(1).bytes);
    ASSERT_NE(nullptr, named) << ReadErrorLog();
    EXPECT_EQ(std::wstring(longest.begin(), longest.end()), named->GetCreatureName());
    Discard(named);
    EXPECT_EQ(std::string(), ReadErrorLog());
}

TEST_F(PlayerCharacterTest, DamagedSavedNamesRefuseTheRecord)
{
    const std::string header = HeaderOfAGonePlayer();
    ASSERT_FALSE(header.empty());

    const struct
    {
        const char* what;
        std::string tail;
        const char* message;
    } cases[] = {
        {"cut inside the name", ArchiveBytes().I32(56).I32(9).I16('M').I16('i').bytes,
         "The saved character Walker ends inside its PlayerName property"},
        {"cut before the name's length", ArchiveBytes().I32(56).I16(3).bytes,
         "The saved character Walker ends inside its PlayerName property"},
        {"an absurd length", ArchiveBytes().I32(56).I32(0x7FFFFFFF).I32(1).bytes,
         "Archive string of 2147483647 characters is longer than the 4 bytes left."},
        {"a name over the cap", ArchiveBytes().I32(56).W(std::string(PlayerCharacter::MaxSavedNameLength + 1, 'n')).I32(1).bytes,
         "The saved name of player Walker has 65 characters, more than 64"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        ClearErrorLog();
        PlayerCharacter* loaded = Load(header + c.tail);
        EXPECT_EQ(nullptr, loaded);
        EXPECT_EQ(1, ErrorLogCount(c.message)) << ReadErrorLog();
        Discard(loaded);
    }
}

namespace
{
// The player's world with the audio manager on a loopback output and a bank that holds the
// mask's breathing and the gasping for air.
class PlayerBreathingTest : public PlayerCharacterTest
{
protected:
    void SetUp() override
    {
        PlayerCharacterTest::SetUp();
        if (HasFatalFailure())
            return;
        audio = LoopbackAudio::Start(bringUp);
        ASSERT_NE(nullptr, audio);
        WriteText("tone.wav", AudioTestSupport::ToneWav(5.0f, 0.5f));
        WriteText("Player.bank",
                  LoopbackAudio::BankText({{L"AUDIO_EVENT_SOUND_CHARACTER_MALE_BREATHING_WITH_GAS_MASK", "LOOP", "loop=1"},
                                           {L"AUDIO_EVENT_SOUND_CHARACTER_MALE_GASPING_FOR_AIR", "LOOP", "loop=1"}}));
        ASSERT_TRUE(LoopbackAudio::LoadBank(audio, Path("Player.bank")));
        WriteText("Player.lua", CharacterWorld::CharacterFile(
                                    "gaspingForAirSound = \"AUDIO_EVENT_SOUND_CHARACTER_MALE_GASPING_FOR_AIR\"\n",
                                    "PlayerCharacter"));
        ClearErrorLog();
    }
    void TearDown() override
    {
        PlayerCharacterTest::TearDown();
        LoopbackAudio::Stop();
    }

    AudioManager* audio = nullptr;
};
} // namespace

TEST_F(PlayerBreathingTest, TheMaskBreathesWhileTheAirLastsAndTheGaspingTakesOver)
{
    PlayerCharacter* player = SpawnPlayer();
    ASSERT_NE(nullptr, player);
    Sound* breathing = player->GetBreathingSound();
    Sound* gasping = player->GetGaspingSound();
    ASSERT_NE(nullptr, breathing);
    ASSERT_NE(nullptr, gasping);
    EXPECT_FALSE(breathing->IsPlaying());

    for (int i = 0; i < 3; ++i)
    {
        player->ApplyGasExposure(Dt, true);
        audio->Update(Dt);
        EXPECT_TRUE(breathing->IsPlaying());
        EXPECT_FALSE(gasping->IsPlaying());
    }
    player->ApplyGasExposure(Dt, false);
    audio->Update(Dt);
    EXPECT_FALSE(breathing->IsPlaying());
    EXPECT_TRUE(gasping->IsPlaying());

    // The copy breathes on its own.
    std::unique_ptr<PlayerCharacter> copy(dynamic_cast<PlayerCharacter*>(player->Clone()));
    ASSERT_NE(nullptr, copy);
    ASSERT_NE(nullptr, copy->GetBreathingSound());
    EXPECT_NE(breathing, copy->GetBreathingSound());
    EXPECT_TRUE(ErrorLogEntries().empty()) << ReadErrorLog();
}
