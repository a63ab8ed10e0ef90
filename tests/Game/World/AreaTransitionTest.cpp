// Areas and the travel between them: Lua area files with their lists, edge transitions a
// frame after they are asked for, wrapping, return from the area cache, teleports to a
// special area, the clean failure of a transition off the map, the widened border of an
// arrival that stands outside, and a full save made in the second area.

#include "../GameObject/Island/GridTestSupport.h"
#include "GameObjectTestSupport.h"
#include "PlainCreature.h"

#include "Core/Memory/MemoryManager.h"
#include "Core/WideFormat.h"
#include "Game/Dock/DockManager.h"
#include "Game/GameObject/Character/PlayerCharacter.h"
#include "Game/GameObject/Creatures/Creature.h"
#include "Game/GameObject/Island/BlockType.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Game/GameObject/Pickups/Kinds/MoneyPickupObject.h"
#include "Game/GameObject/Ship/Airship.h"
#include "Game/GameObject/Spawnpoint.h"
#include "Game/World/ActiveWorld.h"
#include "Game/World/AreaCacheManager.h"
#include "Game/World/AreaLoadListener.h"
#include "Game/World/GameView.h"
#include "Game/World/GameWorld.h"
#include "Game/World/WorldMap.h"
#include "Platform/FileSystem.h"
#include "Render/OrthoCamera.h"

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
// The world asks the player which ship it rides; the test names any object.
class TestPlayer : public TestObjectOf<PlayerCharacter>
{
public:
    explicit TestPlayer(ScriptTableAccessor& table) : TestObjectOf<PlayerCharacter>(table) {}
    TestPlayer(const TestPlayer& other) : TestObjectOf<PlayerCharacter>(other), ridden(other.ridden) {}

    GameObject* Clone() const override { return ENGINE_NEW TestPlayer(*this); }
    GameObjectId GetRiddenShipId() const override { return ridden; }
    BlockGridObject* GetControlledShip() const override { return steered; }
    bool IsStandingOn(GameObjectId id) const override { return id != InvalidGameObjectId && id == standingOn; }
    // The body, when it has one (body valid): that box about its position.
    AABB GetAABB() const override
    {
        if (!body.IsValid())
            return AABB();
        return AABB(GetPosition() + body.min, GetPosition() + body.max);
    }

    GameObjectId ridden = InvalidGameObjectId;
    BlockGridObject* steered = nullptr;
    GameObjectId standingOn = InvalidGameObjectId;
    AABB body;
};
typedef TestObjectOf<PlainCreature> TestCreature;

// A saved object with a box of half size 1 around its position, for the area's bounds.
class BoxedThing : public TestObject
{
public:
    explicit BoxedThing(ScriptTableAccessor& table) : TestObject(table) {}
    BoxedThing(const BoxedThing& other) : TestObject(other) {}
    GameObject* Clone() const override { return ENGINE_NEW BoxedThing(*this); }
    AABB GetAABB() const override
    {
        const Vector3 p = GetPosition();
        return AABB(Vector3(p.x - 1.0f, p.y - 1.0f, 0.0f), Vector3(p.x + 1.0f, p.y + 1.0f, 0.0f));
    }
};

// Every key a descriptor must give, for a hand-made area of w x h cells (one cell a tile).
std::string Descriptor(int width, int height, int border)
{
    return "seed = 7\nworldMaxTilesX = " + std::to_string(width) + "\nworldMaxTilesY = " + std::to_string(height) +
           "\ncellsPerTile = 1\nnumEmptyBorderTiles = 0\nislandPositionVariance = 0\ncaveTileSize = 5\n"
           "cavePositionVariance = 0\ncavePlacementCutoff = 1\ncaveTilePower = 1\nminCaveCutoutRadius = 0\n"
           "maxCaveCutoutRadius = 0\nmaxTunnelLength = 0\nmaxTunnels = 0\nminTunnels = 0\n"
           "volumeForMinTunnels = 16\nvolumeForMaxTunnels = 5000\nboundarySize = { " +
           std::to_string(border) + ", " + std::to_string(border) +
           " }\nsky = \"\"\nbackgroundObjectPlacement = \"\"\ndirtPlacement = \"\"\norePlacement = \"\"\n"
           "surfaceOrePlacement = \"\"\nnoiseDescriptor1 = { islandPlacementCutoffMin = 0, islandTilePower = 1, "
           "islandBlurAmountX = 0.3, islandBlurAmountY = 0.3 }\n";
}

class AreaTransitionTest : public GridWorldTest
{
protected:
    static constexpr int Width = 20;
    static constexpr int Height = 10;
    static constexpr int Border = 2;

    void SetUp() override
    {
        GridWorldTest::SetUp();
        if (HasFatalFailure())
            return;
        ObjectJournal::Current() = &journal;
        ActiveWorld::SetOverride(gameWorld);
        Register<TestObject>("TestObject");
        Register<TestPlayer>("TestPlayer");
        Register<TestCreature>("TestCreature");
        Register<BoxedThing>("BoxedThing");

        AreaCacheManager::Create();
        cache = AreaCacheManager::GetInstance();
        ASSERT_TRUE(Platform::CreateDirectoryRecursive(NarrowToWide(folder + "/AreaCache")));
        cache->SetCacheFolder(NarrowToWide(folder + "/AreaCache/"));
        DockManager::Create();
        docks = DockManager::GetInstance();
        docks->SetWorld(gameWorld);

        // The areas' descriptor lies where a save may name one: the descriptor folder.
        descriptorPath = DataSubfolder("Areas/Descriptors") + "/Transition.lua";
        TestSupport::WriteFileBytes(descriptorPath, Descriptor(Width, Height, Border));
        Write("Player.lua", "objectType = 'TestPlayer'\nname = 'Player'\nCharacterName = 'Player'\nmaxHealth = 100\nmaxAirSupply = 1\nidleDangerLevel = 0\naggressiveDangerLevel = 0\n");
        Write("Thing.lua", "objectType = 'TestObject'\nname = 'Thing'\n");
        Write("Boxed.lua", "objectType = 'BoxedThing'\nname = 'Boxed'\n");
        Write("Beast.lua", "objectType = 'TestCreature'\nname = 'Beast'\nCharacterName = 'Beast'\nmaxHealth = 100\nmaxAirSupply = 1\nidleDangerLevel = 0\naggressiveDangerLevel = 0\n");
        Write("Point.lua", "objectType = 'Spawnpoint'\nname = 'PlayerSpawnPoint'\nspawn = '" + Path("Player.lua") + "'\n");
        Write("A.lua", AreaFile("A", "Pickups = { { itemName = 'money', position = { 1, 2, 0 }, count = 25 } }\n"));
        Write("B.lua", AreaFile("B", ""));
        Write("C.lua", AreaFile("C", ""));
        Write("Up.lua", AreaFile("Up", ""));
        Write("Vault.lua", AreaFile("Vault", ""));

        // Three columns and two rows; the vault lies outside the grid.
        WorldMap* map = gameWorld->GetWorldMap();
        map->Reset();
        map->ResizeGrid(3, 2);
        const char* files[2][3] = {{"A.lua", "B.lua", "C.lua"}, {"Up.lua", "Up.lua", "Up.lua"}};
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x)
            {
                AreaInfo* info = map->GetAreaInfo(AreaCoords(x, y));
                info->areaName = MakeAreaName(AreaCoords(x, y));
                info->areaFile = NarrowToWide(Path(files[y][x]));
                info->areaType = 1;
                info->layerType = 1;
            }
        AreaInfo* vault = ENGINE_NEW AreaInfo();
        vault->areaName = L"Vault";
        vault->areaFile = NarrowToWide(Path("Vault.lua"));
        vault->areaType = 1;
        map->AddSpecialArea(vault);
        map->SetCurrentArea(AreaCoords(0, 0));
        ClearErrorLog();
    }

    // The world goes before the docks and the area cache; the base then finds no world left
    // and removes the folder and the physics.
    void TearDown() override
    {
        if (gameWorld)
        {
            gameWorld->Clear();
            delete gameWorld;
            gameWorld = nullptr;
        }
        ActiveWorld::SetOverride(nullptr);
        DockManager::Destroy();
        AreaCacheManager::Destroy();
        ObjectJournal::Current() = nullptr;
        GridWorldTest::TearDown();
    }

    template <typename T>
    void Register(const char* name)
    {
        RegisterBlueprint(gameWorld->GetFactory().GetObjectTypes(), name, &CreateBlueprint<GameObject, T>);
    }

    void Write(const std::string& name, const std::string& text) { WriteText(name, text); }

    // An area of the test's size: ground over the two lowest rows, a thing named after the
    // area as scenery, and the player's spawn point three cells above the ground's middle.
    std::string AreaFile(const std::string& name, const std::string& more) const
    {
        std::string ground;
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < Width; ++x)
                ground += std::to_string(x) + ", " + std::to_string(y) + ", ";
        return "Area = '../Data/Objects/WorldArea.lua'\nDescriptor = '" + descriptorPath +
               "'\nBlocks2 = { { foreground = 'IslandRock1Type', background = 'BackgroundEmptyType', "
               "isIsland = true, isRevealed = true, coords = { " + ground + "} } }\n"
               "SceneryObjects = { { file = '" + Path("Thing.lua") + "', position = { 0, 0, -5 }, rotation = 0, "
               "name = '" + name + "' } }\n"
               "SpawnPoints = { { file = '" + Path("Point.lua") + "', position = { 0, -2, 0 }, rotation = 0 } }\n" +
               more;
    }

    // The player, added to the world at the position.
    TestPlayer* AddPlayer(const Vector3& position)
    {
        GameObject* object = gameWorld->CreateObject(NarrowToWide(Path("Player.lua")), &position, 0.0f);
        EXPECT_NE(nullptr, object);
        if (!object)
            return nullptr;
        EXPECT_TRUE(gameWorld->AddObject(object));
        return dynamic_cast<TestPlayer*>(object);
    }

    // The object of that name, or null.
    GameObject* Named(const wchar_t* name) const { return gameWorld->FindAnyObjectByName(name); }

    int CountOf(const std::function<bool(GameObject*)>& test) const
    {
        int count = 0;
        for (const auto& entry : gameWorld->GetObjects())
            count += (entry.second && !entry.second->IsDestroyed() && test(entry.second)) ? 1 : 0;
        return count;
    }

    // Two frames: the one that flags the request and the one that carries it out.
    void RunTransitionFrames()
    {
        gameWorld->Update(0.0f);
        gameWorld->Update(0.0f);
    }

    std::string descriptorPath;
    AreaCacheManager* cache = nullptr;
    DockManager* docks = nullptr;
    ObjectJournal journal;
};
} // namespace

TEST_F(AreaTransitionTest, LuaAreaFileLoadsItsAreaAndEveryList)
{
    Write("Listed.lua",
          AreaFile("Listed", "Creatures = { { file = '" + Path("Beast.lua") +
                                 "', position = { 3, 1, 0 }, rotation = 0, name = 'Growler' } }\n"
                                 "TriggerRegions = { { file = '" + Path("Thing.lua") +
                                 "', position = { 4, 0, 0 }, rotation = 0, name = 'Gate' } }\n"
                                 "Pickups = { { itemName = 'Money', position = { 1, 2, 0 }, count = 25 } }\n"
                                 "Ships = { { configFile = '" + Path("Thing.lua") +
                                 "', saveFile = 'none.lua', position = { 0, 5, 0 } } }\n"));
    ASSERT_TRUE(gameWorld->LoadArea(AreaFileKind::LuaText, NarrowToWide(Path("Listed.lua")), nullptr, AreaCoords(0, 0)));

    WorldArea* area = gameWorld->GetCurrentArea();
    ASSERT_NE(nullptr, area);
    EXPECT_EQ(Width, area->GetWidth());
    EXPECT_EQ(Height, area->GetHeight());
    EXPECT_EQ(NarrowToWide(Path("Listed.lua")), area->GetBlocksFilePath());
    EXPECT_TRUE(area->GetBlockInstance(IntVector2(5, 1)).HasForeground());
    EXPECT_FALSE(area->GetBlockInstance(IntVector2(5, 2)).HasForeground());
    EXPECT_NE(nullptr, Named(L"Listed"));
    EXPECT_NE(nullptr, dynamic_cast<Creature*>(Named(L"Growler")));
    EXPECT_NE(nullptr, Named(L"Gate"));
    EXPECT_NE(nullptr, gameWorld->FindPlayerSpawnPoint());
    EXPECT_EQ(1, CountOf([](GameObject* o) {
                  MoneyPickupObject* money = dynamic_cast<MoneyPickupObject*>(o);
                  return money && money->GetAmount() == 25;
              }));

    // A ship file that gives no airship: reported, and the object made from it was
    // uninitialised before it was deleted.
    EXPECT_EQ(1, ErrorLogCount("Could not create airship from file '" + Path("Thing.lua") + "'"));
    const std::vector<std::string> uninits = journal.Matching("uninit");
    const std::vector<std::string> deletes = journal.Matching("delete");
    ASSERT_EQ(1u, uninits.size());
    ASSERT_EQ(1u, deletes.size());
    EXPECT_EQ(uninits[0].substr(7), deletes[0].substr(7));
}

TEST_F(AreaTransitionTest, RightEdgeLeadsAfterOneFrameToTheMirroredPointOfTheNextArea)
{
    ASSERT_TRUE(gameWorld->LoadCurrentArea());
    WorldArea* first = gameWorld->GetCurrentArea();
    ASSERT_NE(nullptr, first);
    const AABB oldBounds = first->GetBoundsWithBorder();
    // 30 percent of the way up the area's side, just past its right edge.
    // Above the ground (a walker arriving inside it is stood on top of it).
    const float y = oldBounds.min.y + 0.6f * (oldBounds.max.y - oldBounds.min.y);
    TestPlayer* player = AddPlayer(Vector3(oldBounds.max.x + 0.5f, y, 4.0f));
    ASSERT_NE(nullptr, player);
    const GameObjectId playerId = player->GetId();

    gameWorld->StartAreaTransition(player, AreaTransition_Right, false, 0, 0);
    EXPECT_TRUE(gameWorld->GetTransitionRequest().IsPending());
    gameWorld->Update(0.0f);
    // The loading page has its frame: nothing has moved yet.
    EXPECT_TRUE(gameWorld->IsTransitionRunning());
    EXPECT_EQ(AreaCoords(0, 0), gameWorld->GetWorldMap()->GetCurrentCoords());
    EXPECT_NE(nullptr, Named(L"A"));
    gameWorld->Update(0.0f);

    EXPECT_FALSE(gameWorld->GetTransitionRequest().IsPending());
    EXPECT_FALSE(gameWorld->IsTransitionRunning());
    EXPECT_EQ(AreaCoords(1, 0), gameWorld->GetWorldMap()->GetCurrentCoords());
    EXPECT_EQ(nullptr, Named(L"A"));
    EXPECT_NE(nullptr, Named(L"B"));
    EXPECT_TRUE(cache->IsCached(AreaCoords(0, 0)));
    ASSERT_EQ(player, gameWorld->FindObjectById(playerId));
    const AABB newBounds = gameWorld->GetCurrentArea()->GetBoundsWithBorder();
    EXPECT_FLOAT_EQ(newBounds.min.x, player->GetPosition().x);
    EXPECT_NEAR(newBounds.min.y + 0.6f * (newBounds.max.y - newBounds.min.y), player->GetPosition().y, 1e-4f);
    EXPECT_FLOAT_EQ(4.0f, player->GetPosition().z);
}

TEST_F(AreaTransitionTest, LeftFromColumnZeroWrapsToTheLastColumn)
{
    ASSERT_TRUE(gameWorld->LoadCurrentArea());
    const AABB bounds = gameWorld->GetCurrentArea()->GetBoundsWithBorder();
    TestPlayer* player = AddPlayer(Vector3(bounds.min.x - 0.5f, bounds.GetCentre().y, 0.0f));
    gameWorld->StartAreaTransition(player, AreaTransition_Left, false, 0, 0);
    RunTransitionFrames();
    EXPECT_EQ(AreaCoords(2, 0), gameWorld->GetWorldMap()->GetCurrentCoords());
    EXPECT_NE(nullptr, Named(L"C"));
    // The collision offset leaves the ground short of the right edge: the walker steps in
    // over the last column, where the cells' bodies are.
    WorldArea* area = gameWorld->GetCurrentArea();
    const float lastColumn = area->GetWorldBounds().max.x + area->GetCollisionOffset().x - 0.5f;
    ASSERT_LT(lastColumn + 0.5f, area->GetBoundsWithBorder().max.x);
    EXPECT_FLOAT_EQ(lastColumn, player->GetPosition().x);
}

TEST_F(AreaTransitionTest, ComingBackRestoresTheAreaFromTheCacheWithPickedUpItemsGone)
{
    ASSERT_TRUE(gameWorld->LoadCurrentArea());
    auto isMoney = [](GameObject* o) { return dynamic_cast<MoneyPickupObject*>(o) != nullptr; };
    ASSERT_EQ(1, CountOf(isMoney));
    TestPlayer* player = AddPlayer(Vector3(0.0f, 0.0f, 0.0f));
    // The player picks the money up, and digs a hole.
    for (const auto& entry : gameWorld->GetObjects())
        if (isMoney(entry.second))
            gameWorld->DestroyObject(entry.second);
    gameWorld->GetCurrentArea()->SetBlockInstance(IntVector2(3, 1), BlockInstance(BlockInstance::EmptyValue));
    gameWorld->Update(0.0f);

    gameWorld->StartAreaTransition(player, AreaTransition_Right, false, 0, 0);
    RunTransitionFrames();
    ASSERT_EQ(AreaCoords(1, 0), gameWorld->GetWorldMap()->GetCurrentCoords());
    gameWorld->StartAreaTransition(player, AreaTransition_Left, false, 0, 0);
    RunTransitionFrames();

    ASSERT_EQ(AreaCoords(0, 0), gameWorld->GetWorldMap()->GetCurrentCoords());
    ASSERT_NE(nullptr, gameWorld->GetCurrentArea());
    EXPECT_NE(nullptr, Named(L"A"));
    EXPECT_EQ(0, CountOf(isMoney));
    EXPECT_FALSE(gameWorld->GetCurrentArea()->GetBlockInstance(IntVector2(3, 1)).HasForeground());
    EXPECT_TRUE(gameWorld->GetCurrentArea()->GetBlockInstance(IntVector2(4, 1)).HasForeground());
    EXPECT_EQ(1u, gameWorld->GetPlayers().size());
}

// A cache file that was never written is not listed, and one that cannot be read is
// replaced by the area's own file: either way the player arrives in a real area.
TEST_F(AreaTransitionTest, ACacheThatCannotBeWrittenOrReadStillLeadsIntoTheArea)
{
    ASSERT_TRUE(gameWorld->LoadCurrentArea());
    TestPlayer* player = AddPlayer(Vector3(0.0f, 0.0f, 0.0f));
    ASSERT_NE(nullptr, player);

    // The cache folder is a plain file: writing the area left fails.
    Write("NotAFolder", "x");
    cache->SetCacheFolder(NarrowToWide(Path("NotAFolder") + "/"));
    gameWorld->StartAreaTransition(player, AreaTransition_Right, false, 0, 0);
    RunTransitionFrames();
    ASSERT_EQ(AreaCoords(1, 0), gameWorld->GetWorldMap()->GetCurrentCoords());
    EXPECT_FALSE(cache->IsCached(AreaCoords(0, 0)));
    EXPECT_NE(nullptr, Named(L"B"));

    // Back to a working folder; B is cached on the way out, then damaged.
    cache->SetCacheFolder(NarrowToWide(folder + "/AreaCache/"));
    ClearErrorLog();
    gameWorld->StartAreaTransition(player, AreaTransition_Left, false, 0, 0);
    RunTransitionFrames();
    ASSERT_EQ(AreaCoords(0, 0), gameWorld->GetWorldMap()->GetCurrentCoords());
    EXPECT_NE(nullptr, Named(L"A")) << "A comes from its own file";
    const std::wstring* cachedB = cache->GetCachePath(AreaCoords(1, 0));
    ASSERT_NE(nullptr, cachedB);
    TestSupport::WriteFileBytes(WideToUtf8(*cachedB), "not an archive");

    gameWorld->StartAreaTransition(player, AreaTransition_Right, false, 0, 0);
    RunTransitionFrames();
    ASSERT_EQ(AreaCoords(1, 0), gameWorld->GetWorldMap()->GetCurrentCoords());
    ASSERT_NE(nullptr, gameWorld->GetCurrentArea());
    EXPECT_NE(nullptr, Named(L"B")) << "B is made again from its file";
    EXPECT_EQ(1u, gameWorld->GetPlayers().size());
    EXPECT_NE(std::string::npos, ReadErrorLog().find("could not be read")) << ReadErrorLog();
    ClearErrorLog();
}

TEST_F(AreaTransitionTest, TeleportReachesTheSpecialAreaAtItsSpawnPointAtRest)
{
    ASSERT_TRUE(gameWorld->LoadCurrentArea());
    TestPlayer* player = AddPlayer(Vector3(5.0f, 5.0f, 1.0f));
    gameWorld->StartObjectTeleport(player, L"Vault");
    EXPECT_EQ(SpecialAreaCoords, gameWorld->GetTransitionRequest().target);
    RunTransitionFrames();

    WorldMap* map = gameWorld->GetWorldMap();
    EXPECT_EQ(L"Vault", map->GetCurrentSpecialArea());
    EXPECT_EQ(SpecialAreaCoords, map->GetCurrentCoords());
    EXPECT_TRUE(map->GetSpecialArea(L"Vault")->visited);
    EXPECT_NE(nullptr, Named(L"Vault"));
    EXPECT_TRUE(cache->IsCached(AreaCoords(0, 0)));
    const Spawnpoint* point = gameWorld->FindPlayerSpawnPoint();
    ASSERT_NE(nullptr, point);
    EXPECT_FLOAT_EQ(point->GetPosition().x, player->GetPosition().x);
    EXPECT_FLOAT_EQ(point->GetPosition().y, player->GetPosition().y);
    EXPECT_FLOAT_EQ(1.0f, player->GetPosition().z);

    // Leaving the special area caches nothing for it.
    const size_t cached = cache->GetIndex().size();
    gameWorld->StartAreaTransition(player, AreaTransition_ToCoords, false, 1, 0);
    RunTransitionFrames();
    EXPECT_EQ(AreaCoords(1, 0), map->GetCurrentCoords());
    EXPECT_TRUE(map->GetCurrentSpecialArea().empty());
    EXPECT_EQ(cached, cache->GetIndex().size());
}

TEST_F(AreaTransitionTest, FailedTransitionsLeaveEverythingAsItWas)
{
    struct Case
    {
        const char* what;
        int32_t kind;
        std::wstring special;
        bool losePlayer;
        const char* message;
    };
    const Case cases[] = {
        {"down from row 0", AreaTransition_Down, L"", false, "Invalid area coords:  (0, -1)"},
        {"unknown special area", AreaTransition_Teleport, L"Nowhere", false, "areaInfo is NULL"},
        {"unknown kind", 9, L"", false, "Unknown transition type sent to WorldMap. No transition performed."},
        {"player gone", AreaTransition_Right, L"", true, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        gameWorld->GetWorldMap()->SetCurrentArea(AreaCoords(0, 0));
        ASSERT_TRUE(gameWorld->LoadCurrentArea());
        cache->ClearCache();
        TestPlayer* player = AddPlayer(Vector3(2.0f, 3.0f, 0.0f));
        ParkedShipInfo parked;
        parked.areaCoords = AreaCoords(2, 1);
        parked.dockId = 4;
        docks->SetParkedShip(parked);
        WorldArea* area = gameWorld->GetCurrentArea();
        const size_t objects = gameWorld->GetObjects().size();
        ClearErrorLog();

        if (c.special.empty())
            gameWorld->StartAreaTransition(player, c.kind, false, 0, 0);
        else
            gameWorld->StartObjectTeleport(player, c.special);
        gameWorld->Update(0.0f);
        journal.events.clear();
        if (c.losePlayer)
        {
            gameWorld->DestroyObject(player);
            player = nullptr;
        }
        gameWorld->Update(0.0f);

        EXPECT_EQ(AreaCoords(0, 0), gameWorld->GetWorldMap()->GetCurrentCoords());
        EXPECT_TRUE(gameWorld->GetWorldMap()->GetCurrentSpecialArea().empty());
        EXPECT_EQ(area, gameWorld->GetCurrentArea());
        EXPECT_TRUE(cache->GetIndex().empty());
        EXPECT_EQ(AreaCoords(2, 1), docks->GetParkedShip().areaCoords);
        EXPECT_EQ(4, docks->GetParkedShip().dockId);
        EXPECT_FALSE(gameWorld->GetTransitionRequest().IsPending());
        EXPECT_FALSE(gameWorld->IsTransitionRunning());
        if (player)
        {
            EXPECT_EQ(objects, gameWorld->GetObjects().size());
            EXPECT_FLOAT_EQ(2.0f, player->GetPosition().x);
            EXPECT_FLOAT_EQ(3.0f, player->GetPosition().y);
        }
        if (c.message)
        {
            EXPECT_EQ(1, ErrorLogCount(c.message));
        }
        // Nothing else of the area was destroyed.
        EXPECT_EQ(c.losePlayer ? 1 : 0, journal.CountStartingWith("delete"));
        if (player)
            gameWorld->DestroyObject(player);
        gameWorld->Update(0.0f);
    }
}

TEST_F(AreaTransitionTest, ArrivalsOutsideTheAreaWidenItsBorderUntilTheyAreBackInside)
{
    ASSERT_TRUE(gameWorld->LoadCurrentArea());
    const AABB bounds = gameWorld->GetCurrentArea()->GetBoundsWithBorder();
    TestPlayer* player = AddPlayer(Vector3(bounds.max.x + 0.5f, bounds.GetCentre().y, 0.0f));
    // A boxed rider 6 units behind the player: it arrives 6 units left of the next area's
    // bounds, outside its border of 2.
    GameObject* rider = gameWorld->CreateObject(NarrowToWide(Path("Boxed.lua")), nullptr, 0.0f);
    ASSERT_NE(nullptr, rider);
    rider->SetPosition(player->GetPosition() - Vector3(6.0f, 0.0f, 0.0f));
    ASSERT_TRUE(gameWorld->AddObject(rider));
    player->ridden = rider->GetId();

    gameWorld->StartAreaTransition(player, AreaTransition_Right, true, 0, 0);
    ASSERT_EQ(2u, gameWorld->GetTransitionRequest().travellers.size());
    gameWorld->Update(0.0f);
    gameWorld->Update(0.0f);
    // The overhang check of that same frame may not end it: the rider is still outside.
    ASSERT_EQ(AreaCoords(1, 0), gameWorld->GetWorldMap()->GetCurrentCoords());
    WorldArea* area = gameWorld->GetCurrentArea();
    const AreaOverhang& overhang = gameWorld->GetAreaOverhang();
    ASSERT_TRUE(overhang.active);
    ASSERT_EQ(1u, overhang.objects.size());
    EXPECT_EQ(rider->GetId(), overhang.objects[0]);
    // The bounds before the widening are the grid's box grown by the area's border
    // allowance, and the widening leaves that allowance as it was.
    const AABB saved = area->GetOwnBoundsWithBorder();
    const AABB grid = area->GetWorldBounds();
    EXPECT_FLOAT_EQ(grid.min.x - Border, saved.min.x);
    EXPECT_FLOAT_EQ(grid.max.x + Border, saved.max.x);
    EXPECT_FLOAT_EQ(grid.min.y - Border, saved.min.y);
    EXPECT_FLOAT_EQ(grid.max.y + Border, saved.max.y);
    EXPECT_EQ(IntVector2(Border, Border), area->GetBoundarySize());
    // The area now reaches the rider's box on its side, rounded out to whole cells. Its far
    // side and its top and bottom stay where they were: who walks off the ground over there
    // still leaves on that side.
    const float riderLeft = rider->GetPosition().x - 1.0f;
    const AABB widened = area->GetBoundsWithBorder();
    EXPECT_FLOAT_EQ(saved.min.x - std::ceil(saved.min.x - riderLeft), widened.min.x);
    EXPECT_FLOAT_EQ(saved.max.x, widened.max.x);
    EXPECT_FLOAT_EQ(saved.min.y, widened.min.y);
    EXPECT_FLOAT_EQ(saved.max.y, widened.max.y);
    EXPECT_TRUE(widened.Contains(rider->GetPosition()));

    // Back inside the area's own bounds: the area's edges come back, with the same border
    // allowance.
    rider->SetPosition(area->GetWorldBounds().GetCentre());
    gameWorld->Update(0.0f);
    EXPECT_FALSE(gameWorld->GetAreaOverhang().active);
    EXPECT_EQ(IntVector2(Border, Border), area->GetBoundarySize());
    const AABB restored = area->GetBoundsWithBorder();
    EXPECT_FLOAT_EQ(saved.min.x, restored.min.x);
    EXPECT_FLOAT_EQ(saved.max.x, restored.max.x);
    EXPECT_FLOAT_EQ(saved.min.y, restored.min.y);
    EXPECT_FLOAT_EQ(saved.max.y, restored.max.y);
}

// What comes along with a walker keeps its place against the edge: the walker's way past
// the edge (longer the longer the frame) and its own steps onto the ground do not move it,
// so a walk over the edge and back, past it by different amounts each way, brings it back
// to where it was.
TEST_F(AreaTransitionTest, WhatComesAlongWithAWalkerIsBackInItsPlaceAfterAWalkOverTheEdgeAndBack)
{
    ASSERT_TRUE(gameWorld->LoadCurrentArea());
    const AABB first = gameWorld->GetCurrentArea()->GetBoundsWithBorder();
    // The walker's feet a little in the ground: its arrival is lifted onto it.
    const float ground = gameWorld->GetCurrentArea()->GetWorldBounds().min.y +
                         gameWorld->GetCurrentArea()->GetCollisionOffset().y + 2.0f;
    TestPlayer* player = AddPlayer(Vector3(first.max.x + 0.5f, ground - 0.4f, 0.0f));
    ASSERT_NE(nullptr, player);
    GameObject* rider = gameWorld->CreateObject(NarrowToWide(Path("Boxed.lua")), nullptr, 0.0f);
    ASSERT_NE(nullptr, rider);
    const Vector3 left = player->GetPosition() + Vector3(-6.0f, 5.0f, 0.0f);
    rider->SetPosition(left);
    ASSERT_TRUE(gameWorld->AddObject(rider));
    player->ridden = rider->GetId();

    gameWorld->StartAreaTransition(player, AreaTransition_Right, true, 0, 0);
    RunTransitionFrames();
    ASSERT_EQ(AreaCoords(1, 0), gameWorld->GetWorldMap()->GetCurrentCoords());
    const AABB second = gameWorld->GetCurrentArea()->GetOwnBoundsWithBorder();
    // Moved as the edge was, half a unit past it included.
    const Vector3 across = left + Vector3(second.min.x - first.max.x, second.min.y - first.min.y, 0.0f);
    EXPECT_NEAR(across.x, rider->GetPosition().x, 1e-3f);
    EXPECT_NEAR(across.y, rider->GetPosition().y, 1e-3f);

    // Back over the same edge, three units past it.
    player->SetPosition(Vector3(second.min.x - 3.0f, rider->GetPosition().y - 5.0f, 0.0f));
    gameWorld->StartAreaTransition(player, AreaTransition_Left, true, 0, 0);
    RunTransitionFrames();
    ASSERT_EQ(AreaCoords(0, 0), gameWorld->GetWorldMap()->GetCurrentCoords());
    EXPECT_NEAR(left.x, rider->GetPosition().x, 1e-3f);
    EXPECT_NEAR(left.y, rider->GetPosition().y, 1e-3f);
}

// A small area seen whole: the camera's view is wider and taller than the area and can
// never lie inside it. With its centre inside, the widening ends once the travellers are
// back; with its centre outside, it stays.
TEST_F(AreaTransitionTest, AViewLargerThanTheAreaEndsTheOverhangWhenItIsCentredOverIt)
{
    ASSERT_TRUE(gameWorld->LoadCurrentArea());
    const AABB bounds = gameWorld->GetCurrentArea()->GetBoundsWithBorder();
    TestPlayer* player = AddPlayer(Vector3(bounds.max.x + 0.5f, bounds.GetCentre().y, 0.0f));
    GameObject* rider = gameWorld->CreateObject(NarrowToWide(Path("Boxed.lua")), nullptr, 0.0f);
    ASSERT_NE(nullptr, rider);
    rider->SetPosition(player->GetPosition() - Vector3(6.0f, 0.0f, 0.0f));
    ASSERT_TRUE(gameWorld->AddObject(rider));
    player->ridden = rider->GetId();
    gameWorld->StartAreaTransition(player, AreaTransition_Right, true, 0, 0);
    RunTransitionFrames();
    ASSERT_TRUE(gameWorld->GetAreaOverhang().active);
    WorldArea* area = gameWorld->GetCurrentArea();
    const AABB saved = area->GetOwnBoundsWithBorder();

    std::unique_ptr<OrthoCamera> camera(ENGINE_NEW OrthoCamera(100000.0f, 100000.0f));
    ASSERT_NE(nullptr, camera);
    GameView::SetCameraOverride(camera.get());
    AABB view;
    ASSERT_TRUE(GameView::GetCameraViewRect(camera.get(), view));
    ASSERT_GT(view.max.x - view.min.x, saved.max.x - saved.min.x);
    ASSERT_GT(view.max.y - view.min.y, saved.max.y - saved.min.y);
    rider->SetPosition(area->GetWorldBounds().GetCentre());

    struct Case
    {
        const char* name;
        Vector3 cameraAt;
        bool ends;
    };
    const Vector3 outside(saved.max.x + 10.0f, saved.GetCentre().y, 0.0f);
    for (const Case& c : {Case{"centred outside", outside, false}, Case{"centred over the area", saved.GetCentre(), true}})
    {
        SCOPED_TRACE(c.name);
        Matrix44 placement;
        placement.m[12] = c.cameraAt.x;
        placement.m[13] = c.cameraAt.y;
        camera->SetTransform(placement);
        gameWorld->Update(0.0f);
        EXPECT_EQ(!c.ends, gameWorld->GetAreaOverhang().active);
    }
    EXPECT_EQ(IntVector2(Border, Border), area->GetBoundarySize());
    GameView::SetCameraOverride(nullptr);
}

// A walker who left a little low (it dropped before crossing) stands on the next area's
// ground, not inside it.
TEST_F(AreaTransitionTest, AWalkerArrivingWithItsFeetInTheGroundStandsOnIt)
{
    ASSERT_TRUE(gameWorld->LoadCurrentArea());
    WorldArea* first = gameWorld->GetCurrentArea();
    // The ground is rows 0 and 1; its top is two cells above the grid's bottom.
    const float top = first->GetWorldBounds().min.y + first->GetCollisionOffset().y + 2.0f;
    const AABB bounds = first->GetBoundsWithBorder();
    TestPlayer* player = AddPlayer(Vector3(bounds.max.x + 0.5f, top - 0.7f, 0.0f));
    gameWorld->StartAreaTransition(player, AreaTransition_Right, false, 0, 0);
    RunTransitionFrames();
    ASSERT_EQ(AreaCoords(1, 0), gameWorld->GetWorldMap()->GetCurrentCoords());
    EXPECT_NEAR(top, player->GetPosition().y, 1e-3f);
}

// Who crosses an edge arrives with the body inside the new area's own bounds, so that the
// next frame does not find it outside and send it on: dropping out of the bottom it lands
// below the top edge, not standing on it; leaving a side edge with its feet below the bottom
// line (sinking along the floor of the area left) it comes up into the area; over a side
// edge it stays astride that edge. The ship it rides moves with it; what travels with a
// walker stays where the edge put it.
TEST_F(AreaTransitionTest, AnArrivalOverAnEdgeHasTheBodyInsideTheNewArea)
{
    // A body as a person's: a unit wide, two high, from the feet up.
    const AABB person(Vector3(-0.5f, 0.0f, 0.0f), Vector3(0.5f, 2.0f, 0.0f));
    struct Case
    {
        const char* what;
        AreaCoords from;
        int32_t kind;
        Vector3 past;   // from the edge crossed (x for side edges, y for top and bottom ones)
        bool withShip;  // a boxed ship six units west, ridden (stood on) or coming along
        bool riding;
        AreaCoords to;
        Vector3 moved;  // the player's from the mirrored point of the crossing
    };
    const Case cases[] = {
        {"down out of the bottom", AreaCoords(0, 1), AreaTransition_Down, Vector3(0.0f, -2.5f, 0.0f), false, false,
         AreaCoords(0, 0), Vector3(0.0f, -2.0f, 0.0f)},
        {"down out of the bottom, riding a ship", AreaCoords(0, 1), AreaTransition_Down,
         Vector3(0.0f, -2.5f, 0.0f), true, true, AreaCoords(0, 0), Vector3(0.0f, -2.0f, 0.0f)},
        {"down out of the bottom, the ship coming along", AreaCoords(0, 1), AreaTransition_Down,
         Vector3(0.0f, -2.5f, 0.0f), true, false, AreaCoords(0, 0), Vector3(0.0f, -2.0f, 0.0f)},
        {"up out of the top", AreaCoords(0, 0), AreaTransition_Up, Vector3(0.0f, 0.5f, 0.0f), false, false,
         AreaCoords(0, 1), Vector3()},
        {"west with the feet below the bottom line, riding a ship", AreaCoords(1, 1), AreaTransition_Left,
         Vector3(-0.5f, -0.8f, 0.0f), true, true, AreaCoords(0, 1), Vector3(0.0f, 0.8f, 0.0f)},
        {"east astride the edge, riding a ship", AreaCoords(0, 1), AreaTransition_Right, Vector3(0.2f, 2.0f, 0.0f),
         true, true, AreaCoords(1, 1), Vector3()},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        gameWorld->Clear();
        cache->ClearCache();
        gameWorld->GetWorldMap()->SetCurrentArea(c.from);
        ASSERT_TRUE(gameWorld->LoadCurrentArea());
        const AABB left = gameWorld->GetCurrentArea()->GetOwnBoundsWithBorder();
        Vector3 at = left.GetCentre() + c.past;
        if (c.kind == AreaTransition_Down)
            at.y = left.min.y + c.past.y;
        if (c.kind == AreaTransition_Up)
            at.y = left.max.y + c.past.y;
        if (c.kind == AreaTransition_Left)
            at = Vector3(left.min.x + c.past.x, left.min.y + c.past.y, 0.0f);
        if (c.kind == AreaTransition_Right)
            at.x = left.max.x + c.past.x;
        TestPlayer* player = AddPlayer(at);
        ASSERT_NE(nullptr, player);
        player->body = person;
        GameObject* ship = nullptr;
        if (c.withShip)
        {
            ship = gameWorld->CreateObject(NarrowToWide(Path("Boxed.lua")), nullptr, 0.0f);
            ASSERT_NE(nullptr, ship);
            ship->SetPosition(at + Vector3(-6.0f, 0.0f, 0.0f));
            ASSERT_TRUE(gameWorld->AddObject(ship));
            player->ridden = ship->GetId();
        }
        // A boxed thing stands in for the ship (not a grid, so that no ground is looked for
        // under it).
        if (c.riding && ship)
            player->standingOn = ship->GetId();
        const Vector3 shipFromPlayer = ship ? ship->GetPosition() - at : Vector3();

        gameWorld->StartAreaTransition(player, c.kind, c.withShip, 0, 0);
        RunTransitionFrames();
        ASSERT_EQ(c.to, gameWorld->GetWorldMap()->GetCurrentCoords());
        const AABB bounds = gameWorld->GetCurrentArea()->GetOwnBoundsWithBorder();
        const Vector3 crossing = gameWorld->ComputeArrivalPosition(at, c.kind, left, bounds);
        EXPECT_NEAR(crossing.x + c.moved.x, player->GetPosition().x, 1e-3f);
        EXPECT_NEAR(crossing.y + c.moved.y, player->GetPosition().y, 1e-3f);
        const AABB box = player->GetAABB();
        EXPECT_TRUE(box.min.y >= bounds.min.y - 1e-3f && box.max.y <= bounds.max.y + 1e-3f)
            << "the body at " << box.min.y << ".." << box.max.y << " in " << bounds.min.y << ".." << bounds.max.y;
        EXPECT_TRUE(box.max.x >= bounds.min.x && box.min.x <= bounds.max.x);
        if (ship && c.riding)
        {
            EXPECT_NEAR(shipFromPlayer.x, ship->GetPosition().x - player->GetPosition().x, 1e-3f);
            EXPECT_NEAR(shipFromPlayer.y, ship->GetPosition().y - player->GetPosition().y, 1e-3f);
        }
        // Carried along by a walker, it keeps its place against the edge crossed.
        if (ship && !c.riding)
        {
            EXPECT_NEAR(crossing.y + shipFromPlayer.y + c.past.y, ship->GetPosition().y, 1e-3f);
        }
    }
}

// A ship flown over an edge arrives with its pilot where the crossing puts them, but where
// its cells would stand in the new area's ground (in which it could never move again) both
// move along the edge clear of it: up a side edge, over the rock even where the sky under it
// is nearer, unless the hull only grazes the rock's underside; across a bottom one to the
// nearest place. Where the edge has no such place they keep the crossing's place.
TEST_F(AreaTransitionTest, AShipFlownOverAnEdgeArrivesClearOfTheGround)
{
    // The upper row's areas: ground over their left twelve columns only, so that a ship
    // coming up from below finds open sky to the right along the bottom edge.
    std::string whole, left;
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < Width; ++x)
        {
            const std::string cell = std::to_string(x) + ", " + std::to_string(y) + ", ";
            whole += cell;
            left += x < 12 ? cell : std::string();
        }
    std::string upper = AreaFile("Up", "");
    ASSERT_NE(std::string::npos, upper.find(whole));
    upper.replace(upper.find(whole), whole.size(), left);
    Write("Up.lua", upper);
    // The third column's area: an island's rock over rows 3 to 7, open sky above and below.
    std::string rock;
    for (int y = 3; y < 8; ++y)
        for (int x = 0; x < Width; ++x)
            rock += std::to_string(x) + ", " + std::to_string(y) + ", ";
    std::string island = AreaFile("C", "");
    island.replace(island.find(whole), whole.size(), rock);
    Write("C.lua", island);

    struct Case
    {
        const char* what;
        AreaCoords from;
        int32_t kind;
        float height;  // the pilot's height over the ground's top, in the area left
        Vector3 ahead; // the ship's minimum corner from the pilot
        AreaCoords to;
        Vector3 shift; // from the crossing's place
        bool partUnder = false; // a row of a part's cells (not solid) under the hull
        float bodyBelow = 0.0f; // how far the pilot's body reaches under its position
    };
    const Case cases[] = {
        {"east at the ground's height, bow ahead", AreaCoords(0, 0), AreaTransition_Right, -1.5f,
         Vector3(-1.0f, 0.0f, 0.0f), AreaCoords(1, 0), Vector3(0.0f, 2.0f, 0.0f)},
        {"west, bow ahead, its keel a cell in", AreaCoords(1, 0), AreaTransition_Left, -1.0f,
         Vector3(-5.0f, 0.0f, 0.0f), AreaCoords(0, 0), Vector3(0.0f, 1.0f, 0.0f)},
        {"east over the ground", AreaCoords(0, 0), AreaTransition_Right, 3.0f, Vector3(-1.0f, 0.0f, 0.0f),
         AreaCoords(1, 0), Vector3()},
        {"east with the hull over the ground and a part hanging into it", AreaCoords(0, 0), AreaTransition_Right,
         -0.5f, Vector3(-1.0f, 0.0f, 0.0f), AreaCoords(1, 0), Vector3(0.0f, 1.0f, 0.0f), true},
        {"up into the ground's left end", AreaCoords(0, 0), AreaTransition_Up, 0.0f, Vector3(-3.0f, 3.0f, 0.0f),
         AreaCoords(0, 1), Vector3(7.0f, 0.0f, 0.0f)},
        // Clear of the ground where it crosses, but lifted in with its pilot, whose body
        // hangs under the bottom edge, it would come up into the ground.
        {"up under the ground's left end, its pilot's body under the edge", AreaCoords(0, 0), AreaTransition_Up,
         0.0f, Vector3(-3.0f, 0.0f, 0.0f), AreaCoords(0, 1), Vector3(7.0f, 3.0f, 0.0f), false, 3.0f},
        {"down onto ground that leaves no place along the edge", AreaCoords(0, 1), AreaTransition_Down, 0.0f,
         Vector3(-5.0f, -12.0f, 0.0f), AreaCoords(0, 0), Vector3()},
        // Level with the middle of an island's rock, the sky under it is nearer than the sky
        // over it: the ship still arrives above the island.
        {"east, level with the middle of an island's rock", AreaCoords(1, 0), AreaTransition_Right, 2.0f,
         Vector3(-1.0f, 0.0f, 0.0f), AreaCoords(2, 0), Vector3(0.0f, 4.0f, 0.0f)},
        // Come up against the rock's underside, with its keel still under it: it stays below.
        {"east, its deck against the rock's underside", AreaCoords(1, 0), AreaTransition_Right, 0.0f,
         Vector3(-1.0f, 0.0f, 0.0f), AreaCoords(2, 0), Vector3(0.0f, -1.0f, 0.0f)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        gameWorld->Clear();
        cache->ClearCache();
        gameWorld->GetWorldMap()->SetCurrentArea(c.from);
        ASSERT_TRUE(gameWorld->LoadCurrentArea());
        const WorldArea* first = gameWorld->GetCurrentArea();
        const AABB left = first->GetBoundsWithBorder();
        const float groundTop = first->GetWorldBounds().min.y + first->GetCollisionOffset().y + 2.0f;
        // Past the edge crossed: beside it at the height asked, or a little over or under the
        // middle of the top or bottom edge.
        Vector3 at(left.max.x + 0.5f, groundTop + c.height, 0.0f);
        if (c.kind == AreaTransition_Left)
            at.x = left.min.x - 0.5f;
        if (c.kind == AreaTransition_Up)
            at = Vector3(-4.0f, left.max.y + 0.5f, 0.0f);
        if (c.kind == AreaTransition_Down)
            at = Vector3(-4.0f, left.min.y - 0.5f, 0.0f);
        TestPlayer* player = AddPlayer(at);
        ASSERT_NE(nullptr, player);
        if (c.bodyBelow > 0.0f)
            player->body = AABB(Vector3(-0.5f, -c.bodyBelow, 0.0f), Vector3(0.5f, 0.0f, 0.0f));
        // A ship of six by two solid cells: a grid of the game's grid file (with a body),
        // or one whose bottom row is a part's cells under a hull of two rows.
        ScriptSpace space;
        ASSERT_TRUE(space.RunFile("../Data/Objects/BlockGrid.lua"));
        ScriptTableAccessor globals;
        globals.InitFromGlobals(space);
        BlockGridObject* ship = ENGINE_NEW BlockGridObject(globals);
        ASSERT_NE(nullptr, ship);
        ship->Initialize(gameWorld->GetNextId(), gameWorld, &at, 0.0f);
        gameWorld->SetNextId(gameWorld->GetNextId() + 1);
        const int hullRow = c.partUnder ? 1 : 0;
        ship->Resize(6, 2 + hullRow);
        for (int y = hullRow; y < 2 + hullRow; ++y)
            for (int x = 0; x < 6; ++x)
                ship->SetBlockType(IntVector2(x, y), StoneBrickType, 0, true, false, false);
        for (int x = 0; x < 6 && c.partUnder; ++x)
            ship->GetPlaceableSlots().SetIndex(IntVector2(x, 0), 0);
        ASSERT_TRUE(gameWorld->AddObject(ship));
        auto corner = [&] { return ship->GetWorldBounds().min + ship->GetCollisionOffset(); };
        ship->SetPosition(ship->GetPosition() + (at + c.ahead - corner()));
        player->steered = ship;
        player->ridden = ship->GetId();
        const Vector3 pilotToShip = ship->GetPosition() - player->GetPosition();

        gameWorld->StartAreaTransition(player, c.kind, true, 0, 0);
        ASSERT_EQ(2u, gameWorld->GetTransitionRequest().travellers.size());
        RunTransitionFrames();
        ASSERT_EQ(c.to, gameWorld->GetWorldMap()->GetCurrentCoords());
        const WorldArea* area = gameWorld->GetCurrentArea();
        const Vector3 crossing = gameWorld->ComputeArrivalPosition(at, c.kind, left, area->GetOwnBoundsWithBorder());
        EXPECT_NEAR(crossing.x + c.shift.x, player->GetPosition().x, 1e-3f);
        EXPECT_NEAR(crossing.y + c.shift.y, player->GetPosition().y, 1e-3f);
        // The ship keeps its place against its pilot.
        EXPECT_NEAR(pilotToShip.x, ship->GetPosition().x - player->GetPosition().x, 1e-3f);
        EXPECT_NEAR(pilotToShip.y, ship->GetPosition().y - player->GetPosition().y, 1e-3f);
        // Clear of the ground, unless the case leaves it no place: a solid cell of the area
        // under the middle of each of the ship's cells.
        int inGround = 0;
        for (int y = 0; y < 2 + hullRow; ++y)
            for (int x = 0; x < 6; ++x)
            {
                IntVector2 cell;
                if (area->GetCellCoords(corner() + Vector3(x + 0.5f, y + 0.5f, 0.0f), cell) &&
                    area->GetBlockInstance(cell).IsSolid())
                    ++inGround;
            }
        EXPECT_EQ(c.kind == AreaTransition_Down ? 12 : 0, inGround);
        gameWorld->DestroyObject(ship);
        gameWorld->DestroyObject(player);
        gameWorld->Update(0.0f);
    }
}

TEST_F(AreaTransitionTest, OverhangEndsWhenItsObjectGoesAway)
{
    ASSERT_TRUE(gameWorld->LoadCurrentArea());
    const AABB bounds = gameWorld->GetCurrentArea()->GetBoundsWithBorder();
    TestPlayer* player = AddPlayer(Vector3(bounds.max.x + 0.5f, bounds.GetCentre().y, 0.0f));
    GameObject* rider = gameWorld->CreateObject(NarrowToWide(Path("Boxed.lua")), nullptr, 0.0f);
    rider->SetPosition(player->GetPosition() - Vector3(6.0f, 0.0f, 0.0f));
    ASSERT_TRUE(gameWorld->AddObject(rider));
    player->ridden = rider->GetId();
    gameWorld->StartAreaTransition(player, AreaTransition_Right, true, 0, 0);
    RunTransitionFrames();
    ASSERT_TRUE(gameWorld->GetAreaOverhang().active);
    gameWorld->DestroyObject(rider);
    gameWorld->Update(0.0f);
    EXPECT_FALSE(gameWorld->GetAreaOverhang().active);
    EXPECT_EQ(IntVector2(Border, Border), gameWorld->GetCurrentArea()->GetBoundarySize());
}

TEST_F(AreaTransitionTest, FullSaveInTheSecondAreaReloadsThereWithTheFirstStillCached)
{
    ASSERT_TRUE(gameWorld->LoadCurrentArea());
    TestPlayer* player = AddPlayer(Vector3(0.0f, 0.0f, 0.0f));
    const GameObjectId playerId = player->GetId();
    gameWorld->StartAreaTransition(player, AreaTransition_Right, false, 0, 0);
    RunTransitionFrames();
    ASSERT_EQ(AreaCoords(1, 0), gameWorld->GetWorldMap()->GetCurrentCoords());
    const std::wstring save = NarrowToWide(Path("Save.bin"));
    ASSERT_TRUE(gameWorld->Save(save, true));

    // Another game in between: the map moves on and the cache empties.
    cache->ClearCache();
    gameWorld->GetWorldMap()->SetCurrentArea(AreaCoords(2, 1));
    ASSERT_TRUE(gameWorld->LoadCurrentArea());
    ASSERT_FALSE(cache->IsCached(AreaCoords(0, 0)));

    ASSERT_TRUE(gameWorld->LoadArea(AreaFileKind::Archive, save, nullptr, InvalidAreaCoords));
    EXPECT_EQ(AreaCoords(1, 0), gameWorld->GetWorldMap()->GetCurrentCoords());
    EXPECT_NE(nullptr, Named(L"B"));
    EXPECT_EQ(nullptr, Named(L"Up"));
    ASSERT_NE(nullptr, gameWorld->GetCurrentArea());
    EXPECT_NE(nullptr, dynamic_cast<PlayerCharacter*>(gameWorld->FindObjectById(playerId)));
    EXPECT_TRUE(cache->IsCached(AreaCoords(0, 0)));

    // And the cached area is what comes back on the way left.
    gameWorld->StartAreaTransition(gameWorld->FindObjectById(playerId), AreaTransition_Left, false, 0, 0);
    RunTransitionFrames();
    EXPECT_EQ(AreaCoords(0, 0), gameWorld->GetWorldMap()->GetCurrentCoords());
    EXPECT_NE(nullptr, Named(L"A"));
}

TEST_F(AreaTransitionTest, ArrivalMirrorsTheEdgeAndGuardsAreasWithoutSize)
{
    const AABB old(Vector3(0.0f, 0.0f, 0.0f), Vector3(100.0f, 50.0f, 0.0f));
    const AABB next(Vector3(-20.0f, -10.0f, 0.0f), Vector3(20.0f, 10.0f, 0.0f));
    const AABB flat(Vector3(5.0f, 5.0f, 0.0f), Vector3(5.0f, 5.0f, 0.0f));
    struct Case
    {
        const char* what;
        Vector3 from;
        int32_t kind;
        AABB oldBounds;
        Vector3 expected;
    };
    const Case cases[] = {
        {"up at 30 percent", Vector3(30.0f, 50.0f, 3.0f), AreaTransition_Up, old, Vector3(-8.0f, -10.0f, 3.0f)},
        {"down at 75 percent", Vector3(75.0f, 0.0f, 0.0f), AreaTransition_Down, old, Vector3(10.0f, 10.0f, 0.0f)},
        {"left at 20 percent", Vector3(0.0f, 10.0f, 0.0f), AreaTransition_Left, old, Vector3(20.0f, -6.0f, 0.0f)},
        {"right at 90 percent", Vector3(100.0f, 45.0f, 0.0f), AreaTransition_Right, old, Vector3(-20.0f, 8.0f, 0.0f)},
        {"old area without size", Vector3(5.0f, 5.0f, 0.0f), AreaTransition_Up, flat, Vector3(0.0f, -10.0f, 0.0f)},
        {"teleport", Vector3(7.0f, 7.0f, 2.0f), AreaTransition_Teleport, old, Vector3(0.0f, 0.0f, 2.0f)},
        {"unknown kind", Vector3(7.0f, 7.0f, 2.0f), 6, old, Vector3(0.0f, 0.0f, 2.0f)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const Vector3 q = gameWorld->ComputeArrivalPosition(c.from, c.kind, c.oldBounds, next);
        EXPECT_NEAR(c.expected.x, q.x, 1e-4f);
        EXPECT_NEAR(c.expected.y, q.y, 1e-4f);
        EXPECT_FLOAT_EQ(c.expected.z, q.z);
    }
    EXPECT_EQ(1, ErrorLogCount("Invalid transition type sent to GameWorld TransitionBetweenAreas."));
}

TEST_F(AreaTransitionTest, ActiveShipLeftBehindIsRecordedAsParkedInTheAreaLeft)
{
    ASSERT_TRUE(gameWorld->LoadCurrentArea());
    TestPlayer* player = AddPlayer(Vector3(0.0f, 0.0f, 0.0f));
    // The ship is a plain grid here: the parking is what is at stake.
    Airship* ship = ENGINE_NEW Airship(L"Ship");
    ASSERT_NE(nullptr, ship);
    const Vector3 at(3.0f, 4.0f, 0.0f);
    ship->Initialize(gameWorld->GetNextId(), gameWorld, &at, 0.0f);
    gameWorld->SetNextId(gameWorld->GetNextId() + 1);
    ASSERT_TRUE(gameWorld->AddObject(ship));
    ASSERT_EQ(0, docks->RegisterShip(ship, true));
    docks->SetActiveShip(ship);
    ASSERT_EQ(ship, docks->GetActiveShip());
    const Vector3 parkedAt = ship->GetPosition();
    const int32_t dockId = ship->GetDockId();
    EXPECT_LE(0, dockId);

    // The player goes on alone: the ship stays (and goes with the area it was left in).
    gameWorld->StartAreaTransition(player, AreaTransition_Right, false, 0, 0);
    RunTransitionFrames();
    EXPECT_EQ(nullptr, docks->GetActiveShip());
    EXPECT_EQ(-1, docks->GetActiveShipId());
    EXPECT_EQ(AreaCoords(0, 0), docks->GetParkedShip().areaCoords);
    EXPECT_EQ(dockId, docks->GetParkedShip().dockId);
    EXPECT_FLOAT_EQ(parkedAt.x, docks->GetParkedShip().position.x);
    EXPECT_FLOAT_EQ(parkedAt.y, docks->GetParkedShip().position.y);
}

TEST_F(AreaTransitionTest, DocksRefuseShipsTheyCannotMakeActive)
{
    docks->SetActiveShip(nullptr);
    EXPECT_EQ(1, ErrorLogCount("Trying to set a NULL active ship."));
    Airship ship(L"Ship");
    docks->SetActiveShip(&ship);
    EXPECT_EQ(1, ErrorLogCount("Can't make an unregistered ship active."));
    EXPECT_EQ(-1, docks->GetActiveShipId());
}

TEST_F(AreaTransitionTest, GeneratedAreasMixTheirCellIntoTheSeedAndBadFilesAreReported)
{
    std::string seeded = Descriptor(Width, Height, Border);
    seeded.replace(seeded.find("seed = 7"), 8, "seed = 100");
    Write("Seeded.lua", seeded);
    const std::wstring file = NarrowToWide(Path("Seeded.lua"));
    struct Case
    {
        IntVector2 coords;
        int32_t seed;
    };
    for (const Case& c : {Case{IntVector2(3, 5), 100 ^ 3 ^ 5}, Case{InvalidAreaCoords, 100}})
    {
        ASSERT_TRUE(gameWorld->LoadArea(AreaFileKind::Generated, file, nullptr, c.coords));
        WorldArea* area = gameWorld->GetCurrentArea();
        ASSERT_NE(nullptr, area);
        EXPECT_EQ(c.seed, area->GetDescriptor().GetSeed());
        EXPECT_EQ(Width, area->GetWidth());
        // Generated through to the finishing of its grid.
        EXPECT_TRUE(area->IsGenerationFinished());
    }

    ClearErrorLog();
    EXPECT_FALSE(gameWorld->LoadArea(static_cast<AreaFileKind>(7), file, nullptr, AreaCoords(0, 0)));
    EXPECT_EQ(1, ErrorLogCount("Invalid file type 7"));
    EXPECT_EQ(nullptr, gameWorld->GetCurrentArea());

    // A Lua area whose "Area" is not a world area.
    Write("NotAnArea.lua", "Area = '" + Path("Thing.lua") + "'\n");
    EXPECT_FALSE(gameWorld->LoadArea(AreaFileKind::LuaText, NarrowToWide(Path("NotAnArea.lua")), nullptr, AreaCoords(0, 0)));
    EXPECT_EQ(1, ErrorLogCount("World area could not be created/added to the game world."));
    EXPECT_EQ(nullptr, gameWorld->GetCurrentArea());
    EXPECT_TRUE(gameWorld->GetObjects().empty());
}

TEST_F(AreaTransitionTest, DriftingSceneryComesBackInFromTheOtherSide)
{
    ASSERT_TRUE(gameWorld->LoadCurrentArea());
    const AABB bounds = gameWorld->GetCurrentArea()->GetBoundsWithBorder();
    GameObject* cloud = gameWorld->CreateObject(NarrowToWide(Path("Thing.lua")), nullptr, 0.0f);
    ASSERT_NE(nullptr, cloud);
    ASSERT_TRUE(gameWorld->AddSceneryObject(cloud));
    const float middle = bounds.GetCentre().y;
    cloud->SetPosition(Vector3(bounds.max.x - 1.0f, middle, -3.0f));
    gameWorld->SetSceneryDrift(true, Vector3(4.0f, 0.0f, 0.0f));

    // Half a unit in a frame of an eighth of a second.
    gameWorld->Update(0.125f);
    EXPECT_FLOAT_EQ(bounds.max.x - 0.5f, cloud->GetPosition().x);
    // Out over the right edge: back by the area's diagonal, held inside the bounds.
    gameWorld->Update(0.25f);
    EXPECT_FLOAT_EQ(bounds.min.x, cloud->GetPosition().x);
    EXPECT_FLOAT_EQ(middle, cloud->GetPosition().y);
    EXPECT_FLOAT_EQ(-3.0f, cloud->GetPosition().z);

    // Loading another area stops the drift.
    gameWorld->LoadCurrentArea();
    EXPECT_FALSE(gameWorld->IsSceneryDriftEnabled());
    EXPECT_TRUE(gameWorld->GetScenery().empty());
}

namespace
{
// Writes what the world tells it, with whether the world had an area at the time.
class AreaLoadJournal : public AreaLoadListener
{
public:
    explicit AreaLoadJournal(GameWorld* world) : world(world) {}
    void OnAreaUnloaded() override { Note("unloaded"); }
    void OnAreaLoading() override { Note("loading"); }
    void OnAreaLoaded() override { Note("loaded"); }
    void Note(const std::string& what)
    {
        heard.push_back(what + (world->GetCurrentArea() ? " with area" : ""));
        objectsLeft.push_back(world->GetObjects().size());
    }

    GameWorld* world;
    std::vector<std::string> heard;
    std::vector<size_t> objectsLeft;
};
} // namespace

TEST_F(AreaTransitionTest, TheAreaLoadListenerHearsEachStepOfAnAreaChangeUntilItLeaves)
{
    AreaLoadJournal journalOfLoads(gameWorld);
    gameWorld->SetAreaLoadListener(&journalOfLoads);
    ASSERT_TRUE(gameWorld->LoadCurrentArea());
    const std::vector<std::string> firstLoad = {"unloaded", "loading", "loaded with area"};
    EXPECT_EQ(firstLoad, journalOfLoads.heard);

    // A transition keeps the player: the old area is gone when the listener hears of it.
    TestPlayer* player = AddPlayer(Vector3(0.0f, 0.0f, 0.0f));
    ASSERT_NE(nullptr, player);
    journalOfLoads.heard.clear();
    journalOfLoads.objectsLeft.clear();
    gameWorld->StartAreaTransition(player, AreaTransition_Right, false, 0, 0);
    RunTransitionFrames();
    ASSERT_EQ(AreaCoords(1, 0), gameWorld->GetWorldMap()->GetCurrentCoords());
    EXPECT_EQ(firstLoad, journalOfLoads.heard);
    ASSERT_EQ(3u, journalOfLoads.objectsLeft.size());
    EXPECT_EQ(1u, journalOfLoads.objectsLeft[0]);

    gameWorld->SetAreaLoadListener(nullptr);
    journalOfLoads.heard.clear();
    ASSERT_TRUE(gameWorld->LoadCurrentArea());
    EXPECT_TRUE(journalOfLoads.heard.empty());
}
