// The game director: the scenario for where the player is, removal of what it spawned once
// out of view, culling at the active scenario's limits, which ships it may take away, and
// the scenarios' danger and ramp rules. The scenarios here spawn nothing (no spawn list).

#include "../../GameObject/Ship/ShipWorldFixture.h"

#include "GameObjectTestSupport.h"
#include "PlainCreature.h"

#include "Core/WideFormat.h"
#include "Game/AI/GameDirector/EnemySpawner.h"
#include "Game/AI/GameDirector/ExploringScenario.h"
#include "Game/AI/GameDirector/GameDirector.h"
#include "Game/AI/GameDirector/SpawnWhenAlarmedScenario.h"
#include "Game/Dock/DockManager.h"
#include "Game/GameObject/Creatures/CreatureEffectManager.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Game/GameObject/Ship/Components/ControlPanelShipComponent.h"
#include "Game/Generation/Descriptors/AreaDescriptor.h"
#include "Game/Quest/QuestManager.h"
#include "Game/World/AreaTransitionRequest.h"
#include "Game/World/WorldMap.h"

#include <cmath>
#include <filesystem>
#include <set>
#include <memory>
#include <string>
#include <vector>

namespace
{
// A creature whose view the test decides; it stays where it is put.
class DirectorBeast : public TestObjectOf<PlainCreature>
{
public:
    using TestObjectOf<PlainCreature>::TestObjectOf;
    // Copies through the copy constructor, so that a clone keeps this class and its inView value.
    GameObject* Clone() const override { return ENGINE_NEW DirectorBeast(*this); }
    bool IsInView() const override { return inView; }
    // Unseen by default: a beast counts as out of view from the start unless a test sets this,
    // which is what lets the removal and cull tests work without a camera.
    bool inView = false;
};

// A direction file with an exterior scenario that spawns nothing, its limits from the
// arguments, and the extra scenario tables.
std::string DirectionFile(int maxCreatures, int maxActiveShips = 5, int maxOtherObjects = 5, const std::string& extra = "")
{
    // One text serves as both the minimum and the maximum settings, so the blend by danger cannot
    // move the limits: between 10 and 10 it is 10 at every danger.
    const std::string settings = "{ maxDesiredDangerLevel = 10, dangerNoisePeriod = 8, maxCreatures = " +
                                 std::to_string(maxCreatures) + ", maxActiveShips = " + std::to_string(maxActiveShips) +
                                 ", maxOtherObjects = " + std::to_string(maxOtherObjects) + " }";
    // The extra text comes after the table, so it may add further scenarios or change fields of
    // the exterior one, which exists by then.
    return "onFootExteriorScenario = { objectType = 'ExploringScenario', name = 'Outside', maxActivateTime = 10,\n"
           "  minDangerSettings = " + settings + ", maxDangerSettings = " + settings + ", maxTotalShips = 10 }\n" + extra;
}
} // namespace

// A world with a director, a player and, on request, an area. Direct loads a direction file and
// makes its scenario active, Beast and BeastScoring put creatures in, Advance moves world and
// director on together. The tests read the results from the director's lists and through Alive.
class GameDirectorTest : public ShipWorldTest
{
protected:
    // The sides: a ship of the cultists has a captain.
    GameBringUp::Set BringUpSet() const override
    {
        return ShipWorldTest::BringUpSet().With(GameBringUp::Entry::FactionManager);
    }
    void SetUp() override
    {
        ShipWorldTest::SetUp();
        // A fatal failure in the base only leaves the base's SetUp, so it has to be asked for here
        // before gameWorld is used.
        if (HasFatalFailure())
            return;
        // A manager is created only if there is none yet, and the flag records it, so that
        // TearDown destroys just what this fixture made.
        if (!CreatureEffectManager::Find())
        {
            CreatureEffectManager::Create();
            ownsEffects = true;
        }
        if (!QuestManager::Find())
        {
            QuestManager::Create();
            ownsQuests = true;
        }
        // Ties the objectType name in Beast.lua to the class; without it CreateObjectOfType could
        // not build the beast from the file.
        RegisterBlueprint(gameWorld->GetFactory().GetObjectTypes(), "DirectorBeast",
                          &CreateBlueprint<GameObject, DirectorBeast>);
        RegisterBlueprint(gameWorld->GetFactory().GetObjectTypes(), "ShipControlPanel",
                          &CreateBlueprint<GameObject, ControlPanelShipComponent>);
        // The danger tests add up these two levels: 4 for an idle beast, 8 for an aggressive one.
        WriteText("Beast.lua", "objectType = 'DirectorBeast'\nname = 'Beast'\nCharacterName = 'Beast'\n"
                               "maxHealth = 100\nmaxAirSupply = 3\nidleDangerLevel = 4\naggressiveDangerLevel = 8\n");
        director.reset(ENGINE_NEW GameDirector(gameWorld));
        ASSERT_NE(nullptr, director);
        // Spawned once the director exists. The player is one of the director's creatures, so
        // every creature count in the tests is one higher than the number of beasts.
        pilot = SpawnPilot(Vector3(0.0f, 10.0f, 0.0f));
        ASSERT_NE(nullptr, pilot);
        // Drops whatever the set-up reported, so that the tests' error counts see only their own
        // messages.
        ClearErrorLog();
    }
    void TearDown() override
    {
        // The world must let go of the area before it is deleted, or it would keep a pointer to
        // freed memory.
        if (gameWorld)
            gameWorld->SetCurrentArea(nullptr);
        if (area)
        {
            area->Uninitialize();
            delete area;
            area = nullptr;
        }
        // The director works on gameWorld and goes first, while the world and its objects are
        // still there.
        director.reset();
        if (gameWorld)
            gameWorld->Clear();
        // The managers go after the world has been cleared, so an object that looks for one while
        // it is being destroyed can still find it.
        if (DockManager::Find() && ownsDocks)
            DockManager::Destroy();
        if (ownsQuests)
            QuestManager::Destroy();
        if (ownsEffects)
            CreatureEffectManager::Destroy();
        // The base comes last, since everything above still uses its world.
        ShipWorldTest::TearDown();
    }

    // Loads the text as the direction file and lets the director choose (the player stands
    // outside any area: the exterior scenario).
    void Direct(const std::string& text)
    {
        WriteText("Direction.lua", text);
        // The director settles on the world's current area first (it names no direction):
        // the file loaded here then stays.
        director->Update(0.0f);
        // Without an area record no danger percentage is given; the tests that need one pass an
        // AreaInfo themselves.
        director->LoadDirectionFile(WidePath("Direction.lua"), nullptr);
        // An update of 0 seconds activates the chosen scenario without adding to its ramp or to
        // any object's age.
        director->Update(0.0f);
    }

    // Makes a beast from Beast.lua and puts it in the world. With spawned false it stands for a
    // creature placed by the level, which the director may count but not remove. Returns null
    // after a reported failure.
    DirectorBeast* Beast(const Vector3& position, bool spawned = true)
    {
        DirectorBeast* beast = gameWorld->CreateObjectOfType<DirectorBeast>(WidePath("Beast.lua"), &position, 0.0f);
        // An EXPECT with a return by hand, because the ASSERT macros can only be used in functions
        // that return void.
        EXPECT_NE(nullptr, beast) << ReadErrorLog();
        if (!beast)
            return nullptr;
        // Marked before it joins the world, so it is never in there with the wrong origin.
        beast->SetDirectorSpawned(spawned);
        EXPECT_TRUE(gameWorld->AddObject(beast));
        return beast;
    }
    // A beast whose cull score is the given distance term (its age term is about 0).
    DirectorBeast* BeastScoring(float distanceScore)
    {
        // The distance term reaches 100 at CullDistance, so the score is turned back into a
        // distance along x: a score of 50 puts the beast half of CullDistance from the pilot, 120
        // puts it a fifth beyond it.
        return Beast(pilot->GetPosition() + Vector3(distanceScore / 100.0f * GameDirector::CullDistance, 0.0f, 0.0f));
    }
    // Found by address: a removed object is already deleted and must not be read.
    bool Alive(const GameObject* object) const
    {
        // Only the pointer values are compared, and the id comes from the world's own entry. An
        // object still listed but already given up for destruction is left to IsObjectAlive, so
        // the callers need not process the pending destruction first.
        for (const auto& entry : gameWorld->GetObjects())
            if (entry.second == object)
                return gameWorld->IsObjectAlive(entry.first, object);
        return false;
    }

    // The world advances by dt, then the director.
    void Advance(float dt)
    {
        // The order matters for the times in the tests: the director compares against the world
        // time that this call has just moved on.
        gameWorld->Update(dt);
        director->Update(dt);
    }

    // A 16 x 16 cell world area at the origin, the world's current area.
    void MakeArea(bool ruin)
    {
        // Runs the shared test descriptor first and then overrides its values. Two tiles each way
        // with no boundary give the 16 cells checked below, so a tile is 8 cells wide.
        WriteText("Area.lua", "dofile('../Data/Areas/Tests/TestIslandDescriptor.lua')\nworldMaxTilesX = 2\n"
                              "worldMaxTilesY = 2\nboundarySize = { 0, 0 }\nruinArea = " +
                                  std::string(ruin ? "true" : "false") + "\n");
        // Kept in the member from the start, so TearDown still frees it if one of the checks below
        // leaves early.
        area = ENGINE_NEW WorldArea(L"WorldArea");
        ASSERT_NE(nullptr, area);
        area->Initialize(gameWorld->GetNextId(), gameWorld, nullptr, 0.0f);
        // The area took the next id without using it up; moving the counter on keeps the next
        // object from getting the same one.
        gameWorld->SetNextId(gameWorld->GetNextId() + 1);
        area->InitFromDescriptor(AreaDescriptor(WidePath("Area.lua")));
        ASSERT_EQ(ruin, area->GetDescriptor().IsRuinArea());
        ASSERT_EQ(16, area->GetWidth());
        gameWorld->SetCurrentArea(area);
    }

    // Reset by hand in TearDown, because it has to go before the world is cleared.
    std::unique_ptr<GameDirector> director;
    // Belongs to the world. A test that destroys the player sets this to null or to the new one.
    TestPilot* pilot = nullptr;
    // Belongs to the fixture, not to the world; null while there is no area.
    WorldArea* area = nullptr;
    // The three flags are true only for managers created by this fixture or its test, and decide
    // what TearDown destroys.
    bool ownsEffects = false;
    bool ownsQuests = false;
    bool ownsDocks = false;
};

// Puts one cell value at a time under the player and asks SelectScenario for its choice, then does
// the same at a ship's controls, with an empty slot and without a player.
TEST_F(GameDirectorTest, TheScenarioFollowsTheCellUnderThePlayerAndTheShipsControls)
{
    // The same table serves all four slots. Each slot builds its own object from it, so comparing
    // pointers still tells which slot was chosen.
    const std::string scenario = "{ objectType = 'ExploringScenario', name = 'S', maxActivateTime = 5 }\n";
    Direct("onFootExteriorScenario = " + scenario + "onFootCaveScenario = " + scenario +
           "onFootRuinScenario = " + scenario + "flyingShipScenario = " + scenario);
    GameScenario* const exterior = director->GetScenario(GameDirector::Slot_OnFootExterior);
    GameScenario* const cave = director->GetScenario(GameDirector::Slot_OnFootCave);
    GameScenario* const ruin = director->GetScenario(GameDirector::Slot_OnFootRuin);
    GameScenario* const flying = director->GetScenario(GameDirector::Slot_FlyingShip);
    ASSERT_TRUE(exterior && cave && ruin && flying) << ReadErrorLog();
    EXPECT_EQ(exterior, director->SelectScenario()) << "no area: outside";

    // Cells: generated rock 64, ruin foreground 44, iron plate 28, cave background 2.
    BlockInstance caveCell(BlockInstance::EmptyValue);
    // No foreground is set: the island flag on an otherwise empty cell is what stands for a cave
    // here.
    caveCell.SetIsland(true);
    BlockInstance built(BlockInstance::EmptyValue);
    built.SetForegroundType(28);
    // Used with a ruin area below, to show that what the player built counts as outside even
    // there.
    built.SetPlayerBuilt(true);
    BlockInstance ruinCell(BlockInstance::EmptyValue);
    ruinCell.SetForegroundType(44);
    BlockInstance rock(BlockInstance::EmptyValue);
    rock.SetForegroundType(64);
    struct Case
    {
        const char* what;
        BlockInstance cell;
        bool ruinArea;
        // Puts the player above the grid; the cell value of such a case is then never written.
        bool outsideGrid;
        GameScenario* expected;
    };
    // The two ruin rows differ only in the area: the same cell gives the ruin scenario in a ruin
    // area and the cave scenario elsewhere. The last row names a cave cell to show that it has no
    // effect on a player outside the grid.
    const Case cases[] = {
        {"open air", BlockInstance(BlockInstance::EmptyValue), false, false, exterior},
        {"generated rock", rock, false, false, exterior},
        {"cave", caveCell, true, false, cave},
        {"player-built", built, true, false, exterior},
        {"ruin in a ruin area", ruinCell, true, false, ruin},
        {"ruin elsewhere", ruinCell, false, false, cave},
        {"outside the grid", caveCell, true, true, exterior},
    };
    for (const Case& c : cases)
    {
        // Each case needs an area of its own, because whether it is a ruin area is read from the
        // descriptor file.
        MakeArea(c.ruinArea);
        const Vector3 centre = area->GetCellCentre(IntVector2(8, 8)) + area->GetCollisionOffset();
        // The grid is 16 cells high and the player starts near its middle, so 40 units up is
        // outside; the check below makes sure of it.
        pilot->SetPosition(c.outsideGrid ? centre + Vector3(0.0f, 40.0f, 0.0f) : centre);
        // A frame runs after the move because the cell is looked up from the centre segment, not
        // from the position just set.
        Frames(1);
        IntVector2 cell;
        // The cell is asked for instead of taking (8, 8) for granted: the centre segment can lie
        // in another cell than the pilot's position.
        ASSERT_EQ(!c.outsideGrid, area->GetCellCoords(pilot->GetCenterSegmentPosition(), cell)) << c.what;
        if (!c.outsideGrid)
            area->SetBlockInstance(cell, c.cell);
        EXPECT_EQ(c.expected, director->SelectScenario()) << c.what;
        // The same order as in TearDown. Setting the member to null keeps TearDown from deleting
        // the area a second time.
        gameWorld->SetCurrentArea(nullptr);
        area->Uninitialize();
        delete area;
        area = nullptr;
    }

    // At a ship's controls the flying scenario, even in a cave.
    MakeArea(false);
    Airship* ship = MakeFreeShip({"......", "......", "......", "######"}, Vector3(2.0f, 2.0f, 0.0f));
    ASSERT_NE(nullptr, ship);
    ControlPanelShipComponent* panel = gameWorld->CreateObjectOfType<ControlPanelShipComponent>(
        L"../Data/Objects/Placeable/Ships/ShipControlPanel.lua", nullptr, 0.0f);
    ASSERT_NE(nullptr, panel) << ReadErrorLog();
    panel->PlaceOnGrid(IntVector2(0, 0), Vector2(0.0f, 1.0f), ship, -0.5f, false);
    // The old pilot is gone before the new one is spawned on the deck, so there is never a choice
    // between two players.
    gameWorld->DestroyObject(pilot);
    gameWorld->ProcessPendingDestruction();
    pilot = SpawnPilot(CellTop(ship, 0, 0));
    ASSERT_NE(nullptr, pilot);
    panel->StartInteraction(pilot);
    // Without this check, a failed interaction would show up only as a wrong scenario further
    // down.
    ASSERT_EQ(ship, pilot->GetControlledAirship());
    IntVector2 cell;
    ASSERT_TRUE(area->GetCellCoords(pilot->GetCenterSegmentPosition(), cell));
    // Written once the pilot is at the controls. On foot this cell would give the cave scenario,
    // so the result shows that the controls come before the cell.
    area->SetBlockInstance(cell, caveCell);
    EXPECT_EQ(flying, director->SelectScenario());
    // SelectScenario only names the choice; it is Update that deactivates the old scenario and
    // activates the new one. The exterior one had been active since Direct.
    director->Update(0.0f);
    EXPECT_EQ(flying, director->GetActiveScenario());
    EXPECT_TRUE(flying->IsActive());
    EXPECT_FALSE(exterior->IsActive()) << "the old one was deactivated";

    // A slot without a scenario gives none; without a player, none either.
    Direct(DirectionFile(10));
    // The pilot is still at the controls and the new file fills only the exterior slot: the
    // director does not fall back on another slot.
    EXPECT_EQ(nullptr, director->SelectScenario());
    gameWorld->DestroyObject(pilot);
    gameWorld->ProcessPendingDestruction();
    pilot = nullptr;
    EXPECT_EQ(nullptr, director->SelectScenario());
}

// Six creatures, each differing in one thing that decides whether the director may remove it,
// followed along one timeline.
TEST_F(GameDirectorTest, SpawnedCreaturesGoMoreThanFifteenSecondsAfterLeavingViewAndOthersStay)
{
    // A limit of 50 is far above the six creatures here, so no cull can interfere and only the
    // time out of view removes anything.
    Direct(DirectionFile(50));
    ASSERT_NE(nullptr, director->GetActiveScenario()) << ReadErrorLog();
    DirectorBeast* spawned = Beast(Vector3(30.0f, 0.0f, 0.0f));
    DirectorBeast* placed = Beast(Vector3(31.0f, 0.0f, 0.0f), false);
    DirectorBeast* kept = Beast(Vector3(32.0f, 0.0f, 0.0f));
    kept->SetDespawnable(false);
    DirectorBeast* tamed = Beast(Vector3(33.0f, 0.0f, 0.0f));
    // Taming clears the director's mark, and that alone keeps the beast: it is as far away and as
    // unseen as the one that goes.
    tamed->SetTamed(true);
    EXPECT_FALSE(tamed->IsDirectorSpawned()) << "the player's beast is no longer the director's";
    for (bool fullSave : {true, false})
    {
        EXPECT_FALSE(spawned->ShouldSerialize(fullSave)) << "what the director brought is not saved";
        // Compared with the placed beast instead of a fixed value, since the answer may depend on
        // the kind of save; the line after the loop settles it for a full save.
        EXPECT_EQ(placed->ShouldSerialize(fullSave), tamed->ShouldSerialize(fullSave)) << "a tamed one is";
    }
    EXPECT_TRUE(placed->ShouldSerialize(true));
    DirectorBeast* watched = Beast(Vector3(34.0f, 0.0f, 0.0f));
    watched->inView = true;
    ASSERT_TRUE(spawned && placed && kept && watched);

    // Counted from here, the spawned beast is unseen from 0 s and the watched one is last seen at
    // 5 s. At 15 s nothing goes, since the time must be above 15. At 15.25 s the first goes, and
    // at 20.25 s the watched one, then unseen for 15.25 s.
    Advance(5.0f);
    watched->inView = false;
    Advance(10.0f);
    EXPECT_TRUE(Alive(spawned)) << "out of view for 15.0 s exactly";
    Advance(0.25f);
    EXPECT_FALSE(Alive(spawned)) << "out of view for more than 15 s";
    EXPECT_TRUE(Alive(placed) && Alive(kept) && Alive(tamed));
    EXPECT_TRUE(Alive(watched)) << "last seen 10.25 s ago";
    Advance(5.0f);
    EXPECT_FALSE(Alive(watched));
    // Long enough to show that the other three are kept by their flags and not by a longer wait.
    Advance(300.0f);
    EXPECT_TRUE(Alive(placed) && Alive(kept) && Alive(tamed)) << "never removed";
    EXPECT_EQ(4u, director->GetCreatures().size()) << "the player and three beasts";
    EXPECT_EQ(0, ErrorLogCount("")) << ReadErrorLog();
}

// Above the limit the highest score goes, however low it is; exactly at the limit it goes only
// from 100 up. All updates are 0 seconds long, so the scores come from distance alone.
TEST_F(GameDirectorTest, ACullTakesTheBestCandidateOverTheLimitAndAtTheLimitOnlyFromAHundred)
{
    // The player counts as one of the creatures: nine beasts fill a limit of ten.
    Direct(DirectionFile(10));
    std::vector<DirectorBeast*> beasts;
    // Scores 10 to 17, all below the 99 of the next beast. With it and the pilot this makes ten,
    // exactly the limit.
    for (int i = 0; i < 8; ++i)
        beasts.push_back(BeastScoring(10.0f + i));
    DirectorBeast* best = BeastScoring(99.0f);
    director->Update(0.0f);
    ASSERT_EQ(10u, director->GetCreatures().size());
    EXPECT_TRUE(Alive(best)) << "10 of 10, best score 99: kept";

    // One more: the best goes, whatever its score; one cull a frame.
    DirectorBeast* extra = BeastScoring(50.0f);
    director->Update(0.0f);
    gameWorld->ProcessPendingDestruction();
    EXPECT_FALSE(Alive(best));
    EXPECT_TRUE(Alive(extra));
    EXPECT_EQ(10u, director->GetCreatures().size());
    // The best score is now 50, below 100, so at ten of ten the list stays as it is.
    director->Update(0.0f);
    EXPECT_EQ(10u, director->GetCreatures().size()) << "at the limit again, all below 100";

    // Two equal best scores at 100 or more: the earlier entry goes.
    DirectorBeast* first = BeastScoring(100.0f);
    DirectorBeast* second = BeastScoring(100.0f);
    director->Update(0.0f);
    EXPECT_FALSE(Alive(first));
    EXPECT_TRUE(Alive(second));
    // One cull a frame: the second of the pair needs an update of its own to bring eleven back to
    // ten.
    director->Update(0.0f);
    EXPECT_FALSE(Alive(second));
    EXPECT_EQ(10u, director->GetCreatures().size());
}

// Tells age from spawn time by making one beast at the start and one at 400 s. The age term gives
// 100 for 400 s, just enough for a cull at the limit.
TEST_F(GameDirectorTest, TheCullsTimeTermIsTheAgeNotTheSpawnTime)
{
    // The pilot and two beasts fill a limit of three exactly, where only a score of 100 or more is
    // culled.
    Direct(DirectionFile(3));
    // An old beast kept in view until now, and a fresh one, both near the player.
    DirectorBeast* old = BeastScoring(0.0f);
    // In view during the long step, or the rule of 15 seconds out of view would take it before the
    // cull is tested.
    old->inView = true;
    Advance(400.0f);
    DirectorBeast* fresh = BeastScoring(0.0f);
    // It was last seen a moment ago, so its removal below can come only from the cull.
    old->inView = false;
    ASSERT_EQ(3u, director->GetCreatures().size());
    // At the limit: the fresh one (spawned at 400 s) scores about 0 and is kept; the old one
    // has been about for 400 s and scores 100.
    fresh->inView = true;
    director->Update(0.0f);
    EXPECT_TRUE(Alive(fresh));
    EXPECT_FALSE(Alive(old));

    DirectorBeast* newer = BeastScoring(0.0f);
    // Neither beast is in view now, so neither is kept for being watched. Scored by spawn time,
    // both would have 100 and one would go.
    fresh->inView = false;
    director->Update(0.0f);
    EXPECT_TRUE(Alive(fresh) && Alive(newer)) << "young beasts at the exact limit stay";
}

// Sets one reason at a time for keeping a ship, checks it and takes it back, so that each is shown
// to be enough by itself.
TEST_F(GameDirectorTest, ThePlayersShipsAreNeverRemovableAndOthersOutsideTheAreaAre)
{
    Direct(DirectionFile(50));
    MakeArea(false);
    const AABB bounds = area->GetBoundsWithBorder();
    // Placed from the area's own bounds: this ship is 20 units beyond the right edge, the next one
    // starts 2 units inside the left edge.
    Airship* far = MakeFreeShip({"####"}, Vector3(bounds.max.x + 20.0f, 4.0f, 0.0f));
    Airship* near = MakeFreeShip({"####"}, Vector3(bounds.min.x + 2.0f, 4.0f, 0.0f));
    ASSERT_TRUE(far && near);
    ASSERT_EQ(2u, director->GetShips().size());
    // Registered again, as a ship initialised again by every load is: one entry each, and
    // nothing reported.
    ClearErrorLog();
    director->RegisterShip(far);
    director->RegisterShip(near);
    EXPECT_EQ(2u, director->GetShips().size());
    EXPECT_EQ(0, ErrorLogCount("")) << ReadErrorLog();
    // Looks the entry up anew at each call, so the answer goes by the director's list as it is
    // now. A ship that is not listed fails the test instead of passing as not removable.
    auto removable = [this](const Airship* ship) {
        for (const DirectorEntry& entry : director->GetShips())
            if (entry.object == ship)
                return director->IsShipRemovable(entry);
        ADD_FAILURE() << "not listed";
        return false;
    };
    // A copy: setting its inView leaves the director's own entry alone. The far ship is first
    // because it was made first, and the check below holds the test to that.
    DirectorEntry inView = director->GetShips()[0];
    ASSERT_EQ(far, inView.object);
    inView.inView = true;
    EXPECT_TRUE(director->IsShipRemovable(inView)) << "outside the area: even in view and without crew";
    EXPECT_FALSE(removable(near)) << "inside, without crew or enemy AI";

    far->SetDespawnable(false);
    EXPECT_FALSE(removable(far)) << "its flag is cleared";
    far->SetDespawnable(true);
    far->AddRider(pilot->GetId());
    EXPECT_FALSE(removable(far)) << "the player rides it";
    far->RemoveRider(pilot->GetId());
    // Removable again, so the docks in the next step are the only thing that can change the
    // answer.
    EXPECT_TRUE(removable(far));

    DockManager::Create();
    // Set at once, so that TearDown destroys the manager even if a later check ends the test.
    ownsDocks = true;
    DockManager* docks = DockManager::GetInstance();
    docks->RegisterShip(far, true);
    EXPECT_FALSE(removable(far)) << "the docks keep its record";
    docks->SetActiveShip(far);
    EXPECT_TRUE(far->IsPlayerActiveShip());
    EXPECT_FALSE(removable(far)) << "the active ship";

    // Removal leaves the player's ship, and takes the other once unseen for 15 s.
    Airship* stray = MakeFreeShip({"####"}, Vector3(bounds.max.x + 40.0f, 4.0f, 0.0f));
    ASSERT_NE(nullptr, stray);
    // One second more than the 15 a ship has to be unseen. The near ship is as old and stays,
    // because inside the area it is not removable.
    Advance(16.0f);
    gameWorld->ProcessPendingDestruction();
    EXPECT_TRUE(Alive(far));
    EXPECT_FALSE(Alive(stray));
    EXPECT_TRUE(Alive(near));
}

// The ship limit counts the kind the director sends: crewed ships of a side hostile to the
// player. The player's own crewed ship is not one, nor a hostile hull without crew. A ship
// that arrives with the player from another area (the world calls EndTransition on every
// traveller after the new area's load has emptied the lists) is listed and counted as one
// made there.
TEST_F(GameDirectorTest, TheShipLimitCountsHostileCrewedShipsArrivedOrMadeHere)
{
    Direct(DirectionFile(50));
    Airship* own = MakeFreeShip({"####"}, Vector3(0.0f, 30.0f, 0.0f));
    Airship* raider = MakeFreeShip({"####"}, Vector3(10.0f, 30.0f, 0.0f));
    Airship* hull = MakeFreeShip({"####"}, Vector3(20.0f, 30.0f, 0.0f));
    ASSERT_TRUE(own && raider && hull);
    raider->SetFaction(FactionType::Cultist);
    hull->SetFaction(FactionType::Cultist);
    // Crew members by id: the count reads the crew list.
    own->GetCrew().AddMember(GameObjectId(9001));
    raider->GetCrew().AddMember(GameObjectId(9002));
    struct Case
    {
        const Airship* ship;
        bool counted;
    };
    // The first and third ships each lack one condition: the first has crew but no hostile side,
    // the third a hostile side but no crew.
    for (const Case& c : {Case{own, false}, Case{raider, true}, Case{hull, false}})
        EXPECT_EQ(c.counted, GameDirector::IsHostileCrewedShip(*c.ship)) << "ship " << c.ship->GetId();
    director->Update(0.0f);
    EXPECT_EQ(3u, director->GetShips().size());
    EXPECT_EQ(1, director->GetCrewedShipCount());

    // The new area's load empties the lists; the travellers arrive after it.
    director->ClearRegistrations();
    // An update does not look for ships in the world: the lists stay empty until the ships
    // register again.
    director->Update(0.0f);
    ASSERT_TRUE(director->GetShips().empty());
    // Moves the clock on so that arrival and spawn time differ; otherwise the lastSeen check below
    // could not tell one from the other.
    gameWorld->Update(2.0f);
    const float arrival = gameWorld->GetWorldTime();
    ASSERT_GT(arrival, raider->GetSpawnTime());
    // Only two of the three ships arrive. The hull is still in the world, but nothing registers
    // it, so two are listed.
    own->EndTransition(AreaTransition_Right);
    raider->EndTransition(AreaTransition_Right);
    director->Update(0.0f);
    ASSERT_EQ(2u, director->GetShips().size());
    EXPECT_EQ(1, director->GetCrewedShipCount());
    for (const DirectorEntry& entry : director->GetShips())
        EXPECT_FLOAT_EQ(arrival, entry.lastSeen) << "seen as it arrived, not when it was made";
    // Arriving again keeps one entry.
    raider->EndTransition(AreaTransition_Right);
    EXPECT_EQ(2u, director->GetShips().size());
}

// The same two rules as for creatures, on the list of other objects: the cull at its limit, here
// 2, and the removal of what is long out of view.
TEST_F(GameDirectorTest, OtherObjectsOutOfViewGoAndTheirListIsCulledAtItsLimit)
{
    Direct(DirectionFile(50, 5, 2));
    // Listed as other objects: the test's beasts stand in for mines.
    DirectorBeast* a = BeastScoring(10.0f);
    DirectorBeast* b = BeastScoring(120.0f);
    ASSERT_TRUE(a && b);
    director->AddDangerousObject(a->GetId(), a, false, gameWorld->GetWorldTime());
    director->AddDangerousObject(b->GetId(), b, false, gameWorld->GetWorldTime());
    // With the mark cleared, the creature rules leave both beasts alone, so whatever removes them
    // below comes from the other list.
    a->SetDirectorSpawned(false);
    b->SetDirectorSpawned(false);
    // At two of two a cull needs a score of at least 100: the beast placed at 120 qualifies, the
    // one at 10 does not.
    director->Update(0.0f);
    EXPECT_FALSE(Alive(b)) << "2 of 2, score 100: culled";
    EXPECT_TRUE(Alive(a));
    // Only one object is left under the limit of 2, so this time the cull is not involved.
    Advance(15.5f);
    EXPECT_FALSE(Alive(a)) << "out of view for more than 15 s";
    EXPECT_TRUE(director->GetDangerousObjects().empty());
}

// Checks the sums after each change of what is listed, then that they stand still when there is no
// scenario.
TEST_F(GameDirectorTest, DangerSumsCountEverythingListedAndThreatsBySide)
{
    Direct(DirectionFile(50));
    DirectorBeast* calm = Beast(Vector3(5.0f, 0.0f, 0.0f), false);
    DirectorBeast* angry = Beast(Vector3(6.0f, 0.0f, 0.0f), false);
    angry->SetAggressive(true);
    director->Update(0.0f);
    // The total is the pilot's own level plus 4 for the calm beast and 8 for the aggressive one.
    // Only the aggressive one is a creature threat, and the other threat sum stays 0 with no ship
    // about.
    EXPECT_EQ(pilot->GetDangerLevel() + 4.0f + 8.0f, director->GetDangerLevel());
    EXPECT_EQ(8.0f, director->GetCreatureThreatDanger());
    EXPECT_EQ(0.0f, director->GetThreatDanger());

    // Gone creatures are dropped; without an active scenario nothing is tracked.
    gameWorld->DestroyObject(calm);
    director->Update(0.0f);
    EXPECT_EQ(pilot->GetDangerLevel() + 8.0f, director->GetDangerLevel());
    EXPECT_EQ(2u, director->GetCreatures().size());
    // Without a player no scenario fits: the last tracking pass runs, then none.
    gameWorld->DestroyObject(pilot);
    pilot = nullptr;
    director->Update(0.0f);
    EXPECT_EQ(nullptr, director->GetActiveScenario());
    EXPECT_EQ(1u, director->GetCreatures().size());
    gameWorld->DestroyObject(angry);
    // Without an active scenario Update does no tracking: the beast destroyed above keeps its
    // place in the list, and the sums still hold its 8.
    director->Update(0.0f);
    EXPECT_EQ(1u, director->GetCreatures().size());
    EXPECT_EQ(8.0f, director->GetDangerLevel()) << "the sums keep their last values";
    EXPECT_EQ(8.0f, director->GetCreatureThreatDanger());
}

// Three ways for a load to end without scenarios. In each the old ones are gone, so the director
// must not be left pointing at the one that was active.
TEST_F(GameDirectorTest, DeletedScenariosLeaveNoActiveScenarioBehind)
{
    struct Case
    {
        const char* what;
        std::string file;
    };
    const Case cases[] = {
        {"a file without scenarios", "x = 1\n"},
        {"a file that fails", "this is not lua\n"},
        {"an unknown class", "onFootExteriorScenario = { objectType = 'NoSuchScenario' }\n"},
    };
    for (const Case& c : cases)
    {
        // Each case starts with an active scenario again, so there is something that could be left
        // behind.
        Direct(DirectionFile(10));
        GameScenario* active = director->GetActiveScenario();
        ASSERT_NE(nullptr, active) << c.what;
        WriteText("Other.lua", c.file);
        // Loaded directly and not through Direct, whose update would choose anew before the active
        // scenario could be checked.
        director->LoadDirectionFile(WidePath("Other.lua"), nullptr);
        EXPECT_EQ(nullptr, director->GetActiveScenario()) << c.what;
        EXPECT_EQ(nullptr, director->GetScenario(GameDirector::Slot_OnFootExterior)) << c.what;
        // An update right after the load shows that the director runs on with no scenario in the
        // slot.
        director->Update(1.0f);
        EXPECT_EQ(nullptr, director->GetActiveScenario()) << c.what;
    }
    // The log runs through all three cases, so this also shows that the other two report nothing
    // of the kind.
    EXPECT_EQ(1, ErrorLogCount("Blueprint for type: NoSuchScenario not found")) << ReadErrorLog();
}

TEST_F(GameDirectorTest, UnusableScenarioValuesAreReportedWithFileAndKey)
{
    // A ramp time of 0: the scenario is built but never wants any danger (no 0 / 0).
    Direct("onFootExteriorScenario = { objectType = 'ExploringScenario', name = 'Flat', maxActivateTime = 0,\n"
           "  minDangerSettings = { maxDesiredDangerLevel = 10, dangerNoisePeriod = 2 } }\n");
    ExploringScenario* flat =
        dynamic_cast<ExploringScenario*>(director->GetScenario(GameDirector::Slot_OnFootExterior));
    ASSERT_NE(nullptr, flat);
    // 100 steps of 0.05 s, 5 s in all: time passes, and the ramp of length 0 still gives no
    // danger.
    for (int i = 0; i < 100; ++i)
        director->Update(0.05f);
    EXPECT_EQ(0.0f, flat->GetDesiredDanger());
    EXPECT_FALSE(std::isnan(flat->GetDesiredDanger()));
    const std::string file = Path("Direction.lua");
    // Exactly one message after 100 updates: it is reported once and not again in every frame.
    EXPECT_EQ(1, ErrorLogCount(file + ": \"maxActivateTime\" of scenario 'Flat' is not above 0: the scenario never spawns"))
        << ReadErrorLog();

    // A noise period of 0 or less: the scenario is not built.
    for (const char* period : {"0", "-3"})
    {
        // The log is cleared in each round, so that the message is counted once for each period.
        ClearErrorLog();
        // Both ends get the same period, so no blend between them could make it positive.
        Direct(std::string("onFootExteriorScenario = { objectType = 'ExploringScenario', name = 'Jumpy', maxActivateTime = 5,\n"
                           "  minDangerSettings = { maxDesiredDangerLevel = 10, dangerNoisePeriod = ") +
               period + " }, maxDangerSettings = { maxDesiredDangerLevel = 10, dangerNoisePeriod = " + period + " } }\n");
        EXPECT_EQ(nullptr, director->GetScenario(GameDirector::Slot_OnFootExterior)) << period;
        EXPECT_EQ(nullptr, director->GetActiveScenario()) << period;
        EXPECT_EQ(1, ErrorLogCount(file + ": \"dangerNoisePeriod\" of scenario 'Jumpy' is not above 0: the scenario is not used"))
            << ReadErrorLog();
    }
}

// Loads scenarios straight from a table text and steps them by hand, without a director choosing
// them.
class ExploringScenarioTest : public GameDirectorTest
{
protected:
    // A scenario of the table text, loaded for the area record.
    bool Load(ExploringScenario& scenario, const std::string& table, const AreaInfo* info = nullptr,
              GameDirector* owner = nullptr)
    {
        WriteText("Scenario.lua", "s = " + table + "\n");
        // The script space ends with this function, so a scenario must have taken all it needs
        // from the table by the time its Load returns.
        ScriptSpace space;
        EXPECT_TRUE(space.RunFile(WidePath("Scenario.lua").c_str()));
        ScriptTableAccessor globals;
        globals.InitFromGlobals(space);
        ScriptTableAccessor s;
        EXPECT_TRUE(globals.GetTable("s", s));
        return scenario.Load(s, info, gameWorld, owner);
    }
};

// Drives the scenario by hand through 30 s active, 10 s inactive and 50 s active.
TEST_F(ExploringScenarioTest, TheRampResumesPartWayAfterAShortBreakAndSettingsBlendByDanger)
{
    ExploringScenario scenario;
    AreaInfo half;
    // Half way between the two settings: danger 2 and 6 give 4, the periods 10 and 30 give 20, and
    // 3 and 6 creatures give 4.5, cut to 4.
    half.dangerPercent = 0.5f;
    ASSERT_TRUE(Load(scenario,
                     "{ name = 'Ramp', maxActivateTime = 60, maxTotalShips = 4,"
                     "  minDangerSettings = { maxDesiredDangerLevel = 2, dangerNoisePeriod = 10, maxCreatures = 3,"
                     "    maxActiveShips = 1, maxOtherObjects = 0 },"
                     "  maxDangerSettings = { maxDesiredDangerLevel = 6, dangerNoisePeriod = 30, maxCreatures = 6,"
                     "    maxActiveShips = 2, maxOtherObjects = 3 } }",
                     &half));
    EXPECT_EQ(4, scenario.GetMaxCreatures()) << "4.5 truncated";
    EXPECT_EQ(1, scenario.GetMaxActiveShips()) << "1.5 truncated";
    EXPECT_EQ(1, scenario.GetMaxOtherObjects()) << "1.5 truncated";
    // Stands outside the two settings tables and is not blended.
    EXPECT_EQ(4, scenario.GetMaxTotalShips());
    EXPECT_FLOAT_EQ(4.0f, scenario.GetSettings().maxDesiredDangerLevel);
    EXPECT_FLOAT_EQ(20.0f, scenario.GetSettings().dangerNoisePeriod);
    EXPECT_EQ(2.0f, scenario.GetDangerDecreaseSpeed()) << "the default";

    scenario.Activate();
    for (int i = 0; i < 30; ++i)
        scenario.Update(1.0f);
    EXPECT_FLOAT_EQ(30.0f, scenario.GetActivationTime());
    scenario.Deactivate();
    // The ramp falls by the time passed while inactive, from 30 to 20, so the scenario has to be
    // updated even when it is not the chosen one.
    for (int i = 0; i < 10; ++i)
        scenario.Update(1.0f);
    EXPECT_FLOAT_EQ(20.0f, scenario.GetActivationTime());
    scenario.Activate();
    // 20 plus 50 would be 70; the ramp stops at its length of 60.
    for (int i = 0; i < 50; ++i)
        scenario.Update(1.0f);
    EXPECT_FLOAT_EQ(60.0f, scenario.GetActivationTime()) << "never beyond the ramp";
    // The absolute value is taken because the noise may go either way; the bound is the blended
    // level of 4.
    EXPECT_LE(std::fabs(scenario.GetDesiredDanger()), 4.0f) << "the full amplitude at most";
}

// Follows the perceived danger against the director's total, up and down, with a decrease speed of
// 2 a second.
TEST_F(ExploringScenarioTest, PerceivedDangerFallsAtItsSpeedAndRisesAtOnce)
{
    // The beasts' danger: 4 each idle, 8 aggressive; the pilot's own counts too.
    Direct(DirectionFile(50) + "onFootExteriorScenario.dangerLevelDecreaseSpeed = 2\n");
    ExploringScenario* scenario =
        dynamic_cast<ExploringScenario*>(director->GetScenario(GameDirector::Slot_OnFootExterior));
    ASSERT_NE(nullptr, scenario);
    const float base = pilot->GetDangerLevel();
    std::vector<DirectorBeast*> beasts{Beast(Vector3(3, 0, 0), false), Beast(Vector3(4, 0, 0), false),
                                       Beast(Vector3(5, 0, 0), false)};
    // Two aggressive beasts and one idle make 8 + 8 + 4 = 20 on top of the pilot's level, taken
    // over even in an update of 0 seconds.
    beasts[0]->SetAggressive(true);
    beasts[1]->SetAggressive(true);
    director->Update(0.0f);
    EXPECT_FLOAT_EQ(base + 20.0f, scenario->GetPerceivedDanger());

    // The total drops from 20 to 12 at once; the perceived danger follows at 2 a second, 18 after
    // the first second and 12 after the fourth.
    beasts[0]->SetAggressive(false);
    beasts[1]->SetAggressive(false);
    director->Update(1.0f);
    EXPECT_FLOAT_EQ(base + 18.0f, scenario->GetPerceivedDanger());
    for (int i = 0; i < 3; ++i)
        director->Update(1.0f);
    EXPECT_FLOAT_EQ(base + 12.0f, scenario->GetPerceivedDanger()) << "8 down at 2 a second: 4 s";
    director->Update(1.0f);
    EXPECT_FLOAT_EQ(base + 12.0f, scenario->GetPerceivedDanger()) << "not below the total";

    for (DirectorBeast* beast : beasts)
        beast->SetAggressive(true);
    // From 12 to 24 in a tenth of a second: the speed limits the fall only.
    director->Update(0.1f);
    EXPECT_FLOAT_EQ(base + 24.0f, scenario->GetPerceivedDanger()) << "a jump is taken at once";
}

// The alarmed scenario passes its time on to an inner one only while it is both active and
// alarmed; both conditions are switched here one after the other.
TEST_F(ExploringScenarioTest, AnAlarmedScenarioRampsOnlyWhileSomethingAggressiveIsAbout)
{
    // The director needs an active scenario of its own, or it would not track the beast that
    // raises the alarm. The scenario tested here is separate and is updated by hand.
    Direct(DirectionFile(50));
    SpawnWhenAlarmedScenario scenario;
    WriteText("Scenario.lua", "s = { name = 'Ruin', maxActivateTime = 10 }\n");
    ScriptSpace space;
    ASSERT_TRUE(space.RunFile(WidePath("Scenario.lua").c_str()));
    ScriptTableAccessor globals;
    globals.InitFromGlobals(space);
    ScriptTableAccessor table;
    ASSERT_TRUE(globals.GetTable("s", table));
    // The director is handed over as the owner, so the scenario can learn from it whether anything
    // aggressive is about.
    ASSERT_TRUE(scenario.Load(table, nullptr, gameWorld, director.get()));

    scenario.Activate();
    // Active but not alarmed: five seconds pass and the inner ramp stays at 0.
    for (int i = 0; i < 5; ++i)
        scenario.Update(1.0f);
    EXPECT_FALSE(scenario.IsAlarmed());
    EXPECT_FALSE(scenario.GetInner().IsActive());
    EXPECT_EQ(0.0f, scenario.GetInner().GetActivationTime());

    DirectorBeast* angry = Beast(Vector3(3, 0, 0), false);
    angry->SetAggressive(true);
    // The director goes first, so that its threat sums already contain the aggressive beast when
    // the scenario is updated.
    director->Update(0.0f);
    scenario.Update(2.0f);
    EXPECT_TRUE(scenario.IsAlarmed());
    EXPECT_TRUE(scenario.GetInner().IsActive());
    EXPECT_FLOAT_EQ(2.0f, scenario.GetInner().GetActivationTime());

    scenario.Deactivate();
    // The beast is still aggressive, but the scenario is no longer active: the inner ramp falls by
    // one second, from 2 to 1.
    scenario.Update(1.0f);
    EXPECT_FALSE(scenario.GetInner().IsActive()) << "alarmed, but not the director's choice";
    EXPECT_FLOAT_EQ(1.0f, scenario.GetInner().GetActivationTime());
}

// Every direction file of the game loads whole: each scenario table names a known class, ramps
// up over a positive time with a positive noise period, and names spawn files that exist
// (the cave's mantis may still be missing); the director builds every scenario it names.
TEST_F(GameDirectorTest, EveryDirectionFileInTheDataPassesTheLoadChecks)
{
    // In the order of the director's scenario slots, since the same index is used for the key and
    // for GetScenario.
    const char* const keys[] = {"onFootExteriorScenario", "onFootCaveScenario", "onFootRuinScenario",
                                "flyingShipScenario"};
    const std::set<std::string> mayBeMissing = {"../Data/Objects/Creatures/Mantis.lua"};
    int files = 0;
    for (const auto& item : std::filesystem::directory_iterator("../Data/GameDirection"))
    {
        const std::string name = item.path().filename().string();
        if (item.path().extension() != ".lua")
            continue;
        ++files;
        const std::string path = "../Data/GameDirection/" + name;
        ScriptSpace space;
        // Has to be there before the file runs, so that its spawn lists can use the names of the
        // spawn types.
        space.ExportEnum("SpawnType", &SpawnTypeToName, 1, 5);
        ScriptTableAccessor globals;
        ASSERT_TRUE(globals.InitFromFile(space, path.c_str())) << name << ReadErrorLog();
        bool present[GameDirector::Slot_Count] = {};
        for (int slot = 0; slot < GameDirector::Slot_Count; ++slot)
        {
            ScriptTableAccessor scenario;
            // A file may leave a slot out. Which ones are there is kept for the comparison with
            // the director; only the exterior scenario is required.
            if (!globals.GetTable(keys[slot], scenario))
                continue;
            present[slot] = true;
            const std::string what = name + " " + keys[slot];
            const std::string type = scenario.GetString("objectType", "", true);
            EXPECT_TRUE(type == "ExploringScenario" || type == "SpawnWhenAlarmedScenario") << what;
            // The default is itself a failing value, here and in the checks below, so a missing
            // key fails in the same way as a wrong one.
            EXPECT_GT(scenario.GetFloat("maxActivateTime", 0.0f, true), 0.0f) << what;
            for (const char* settingsKey : {"minDangerSettings", "maxDangerSettings"})
            {
                ScriptTableAccessor settings;
                ASSERT_TRUE(scenario.GetTable(settingsKey, settings)) << what << " " << settingsKey;
                EXPECT_GT(settings.GetFloat("dangerNoisePeriod", 0.0f, true), 0.0f) << what;
                EXPECT_GT(settings.GetFloat("maxDesiredDangerLevel", 0.0f, true), 0.0f) << what;
                EXPECT_GT(settings.GetInt("maxCreatures", 0, true), 0) << what;
            }
            ScriptTableAccessor list;
            ASSERT_TRUE(scenario.GetTable("spawnList", list)) << what;
            int entries = 0;
            list.ForEachTableEntry([&](ScriptTableAccessor& entry) {
                ++entries;
                const std::string file = entry.GetString("spawnFile", "", true);
                const int type = entry.GetInt("spawnType", 0, true);
                EXPECT_TRUE(type >= 1 && type <= 4) << what << " " << file;
                if (!mayBeMissing.count(file)) {
                    EXPECT_TRUE(std::filesystem::exists(file)) << what << " " << file;
                }
                // An entry needs at least one of the three ways to be placed; with none it would
                // sit in the list without effect.
                EXPECT_TRUE(entry.GetBool("allowOnGround", false, false) || entry.GetBool("allowInAir", false, false) ||
                            entry.GetBool("alwaysSpawnFromAreaBottom", false, false))
                    << what << " " << file << ": never placed";
            }, [&]() { ADD_FAILURE() << what << ": an entry that is not a table"; });
            // The checks above run once for each entry, so an empty list would pass them all
            // unnoticed.
            EXPECT_GT(entries, 0) << what;
        }
        EXPECT_TRUE(present[GameDirector::Slot_OnFootExterior]) << name;

        // Leaves out what the reading above may have logged, so the counts at the end are about
        // the director's own load.
        ClearErrorLog();
        // Both ends of the danger range, as the loaded values depend on it.
        for (float danger : {0.0f, 1.0f})
        {
            AreaInfo info;
            info.dangerPercent = danger;
            director->LoadDirectionFile(NarrowToWide(path), &info);
            for (int slot = 0; slot < GameDirector::Slot_Count; ++slot)
                EXPECT_EQ(present[slot], director->GetScenario(static_cast<GameDirector::ScenarioSlot>(slot)) != nullptr)
                    << name << " " << keys[slot];
        }
        EXPECT_EQ(0, ErrorLogCountStartingWith("Error getting")) << name << ReadErrorLog();
        EXPECT_EQ(0, ErrorLogCountStartingWith("Blueprint for type")) << name << ReadErrorLog();
    }
    // Keeps the test from passing with nothing checked when the folder holds no direction file.
    EXPECT_GE(files, 1);
}

// At a ship's controls in the wild and the upper sky (whose file runs the wild's), one raider
// at a time at every danger (the blend of the limit rounds down, so both ends must say so),
// and the raider sloop's entry is kept from a fifth of the way out from a town on (no area of
// the world map is more than three quarters of the way).
TEST_F(GameDirectorTest, TheWildsFlyingScenarioLetsASloopComeAwayFromTheTown)
{
    // The spawn entries are kept only for a narrative section on the game's timeline.
    QuestManager* quests = QuestManager::GetInstance();
    // A negative index means the section is not known yet, so the timeline is loaded only when it
    // is needed.
    if (quests->GetNarrativeSectionIndex(L"Begin") < 0)
        quests->LoadNarrativeTimeline();
    quests->StartNarrativeSection(L"Default");
    ASSERT_TRUE(quests->IsCurrentNarrativeSectionBetween(L"Begin", L"End")) << ReadErrorLog();

    const std::wstring sloop = L"../Data/Objects/AirShips/RaiderSloop.lua";
    for (const wchar_t* file : {L"../Data/GameDirection/WildDirection.lua", L"../Data/GameDirection/StormDirection.lua"})
        for (float danger : {0.0f, 0.1f, 0.2f, 0.5f, 0.75f, 1.0f})
        {
            const std::string what = WideToUtf8(file) + " at danger " + std::to_string(danger);
            AreaInfo info;
            info.dangerPercent = danger;
            director->LoadDirectionFile(file, &info);
            auto* flying = dynamic_cast<ExploringScenario*>(director->GetScenario(GameDirector::Slot_FlyingShip));
            // Null both for an empty slot and for a scenario of another class; either way there is
            // no selection to look at.
            ASSERT_NE(nullptr, flying) << what << ReadErrorLog();
            EXPECT_EQ(1, flying->GetMaxActiveShips()) << what << ": one raider at a time";
            EXPECT_GE(flying->GetMaxTotalShips(), 2) << what;

            // Points into the scenario's own selection, so it is used only until the next load
            // replaces the scenario.
            const SpawnListEntry* raider = nullptr;
            for (const auto& selection : flying->GetSpawner().GetSelector().GetSelections())
                if (selection.value->spawnFile == sloop)
                    raider = selection.value;
            // Checks both directions: the sloop must be absent at 0 and 0.1 and present from 0.2
            // up.
            EXPECT_EQ(danger >= 0.2f, raider != nullptr) << what;
            if (raider)
            {
                EXPECT_EQ(SpawnType::Ship, raider->spawnType) << what;
                // Being in the list is not enough: an entry of weight 0 would never be drawn.
                EXPECT_GT(raider->GetWeight(0.0f), 0.0f) << what << ": it can be picked";
                EXPECT_TRUE(raider->allowInAir) << what;
            }
        }
    // Checked once for all twelve loads, two files at six dangers each.
    EXPECT_EQ(0, ErrorLogCountStartingWith("Error getting")) << ReadErrorLog();
}
