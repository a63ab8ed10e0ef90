// The placeable itself: its construction from an object file, the health states under
// damage and repair, breaking (kept wrecks, removal, deferred destruction, loot once, the
// delayed break), and the faults of a missing sprite set and of an empty player list.

#include "PlaceableTestSupport.h"
#include "../../../Support/GameObjectTestSupport.h"
#include "Game/GameObject/Character/PlayerCharacter.h"

#include "Core/Math/Frustum.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/GameObject/Placeable/Kinds/CraftingTool.h"
#include "Lua/ScriptTableAccessor.h"
#include "Render/SpriteCollection.h"

#include <cfloat>
#include <memory>

namespace
{
// The subclass adds no state of its own and gives these tests their own suite name. GoogleTest
// builds a fresh fixture object for each test, so nothing kept in fixture members carries over to
// the next one.
class PlaceableObjectTest : public PlaceableTest
{
};

// The player, holding a repair item or not.
class RepairingPlayer : public TestObjectOf<PlayerCharacter>
{
public:
    RepairingPlayer() : TestObjectOf<PlayerCharacter>(L"Player") {}
    // Counts each query as well as answering it, so a test can prove that no question was asked
    // and not merely that the answer made no difference.
    bool IsHoldingRepairTool() const override
    {
        ++asked;
        return holding;
    }
    bool holding = false;
    // Mutable because the overridden query is const and still has to count.
    mutable int asked = 0;
};
} // namespace

// Runs in two halves: a record loaded straight from an empty table, then a whole object built from
// a file. The log is checked in both, so it has to be cleared between them.
TEST_F(PlaceableObjectTest, TheItemsRecordDefaultsAndTheObjectFileKeys)
{
    // An empty record: every required key is reported once and the defaults stay.
    {
        // The table itself exists but holds no keys, so fetching it succeeds and the errors
        // counted below come from reading the record.
        WriteText("Setup.lua", "setup = {}\n");
        // Declared before both accessors so that it outlives them, since locals are destroyed in
        // reverse order.
        ScriptSpace space;
        ScriptTableAccessor globals;
        ASSERT_TRUE(globals.InitFromFile(space, Path("Setup.lua")));
        ScriptTableAccessor setup;
        ASSERT_TRUE(globals.GetTable("setup", setup));
        SharedPlaceableInfo info;
        info.LoadFromLua(L"Lamp", setup);
        EXPECT_EQ(L"Lamp", info.itemName);
        EXPECT_FLOAT_EQ(1.0f, info.mass);
        EXPECT_FLOAT_EQ(0.0f, info.buoyancy);
        EXPECT_FLOAT_EQ(1.0f, info.hitPoints);
        EXPECT_FLOAT_EQ(200.0f, info.brokenHitPoints);
        EXPECT_FLOAT_EQ(1.0f, info.maxLoad);
        EXPECT_EQ(29, info.primaryColour);
        EXPECT_EQ(29, info.secondaryColour);
        EXPECT_EQ(AudioGUID().Data1(), info.placeSound.Data1());
        // Both counts are exact, so making another float or string key required, or giving one a
        // silent default, means changing them here.
        EXPECT_EQ(4, ErrorLogCount("Error getting float"));
        EXPECT_EQ(3, ErrorLogCount("Error getting string"));
    }
    // The errors provoked on purpose above would otherwise fail the check for an empty log below.
    ClearErrorLog();

    // onBrokenCreateObj falls back on onDestroyCreateObj; keys of the object file are read.
    PlaceableObject* lamp = Make(WriteObject("Lamp.lua", "31", 2, 1, true,
                                             "onDestroyCreateObj = \"Smoke.lua\"\ninteractive = true\n"
                                             "isRepairable = false\nplacementRange = 9\nisLadder = true\n"));
    ASSERT_NE(nullptr, lamp);
    // This object is not placed on a grid, and the test deletes it through this pointer, even when
    // a later assertion ends the test early.
    std::unique_ptr<GameObject> owner(lamp);
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
    // The file sets only onDestroyCreateObj, so this value can only have come through the
    // fallback.
    EXPECT_EQ(L"Smoke.lua", lamp->GetOnBrokenCreateObj());
    EXPECT_EQ(L"Smoke.lua", lamp->GetOnDestroyCreateObj());
    EXPECT_TRUE(lamp->IsInteractive());
    EXPECT_FALSE(lamp->IsRepairable());
    EXPECT_TRUE(lamp->IsLadder());
    EXPECT_FLOAT_EQ(9.0f, lamp->GetPlacementRange());
    // The map string is read one character per cell: in "31" on a 2 x 1 object, '3' makes cell (0,
    // 0) furniture and '1' makes cell (1, 0) solid.
    EXPECT_EQ(PlaceableObject::CellFurniture, lamp->GetPlacementMap().Get(0, 0));
    EXPECT_EQ(PlaceableObject::CellSolid, lamp->GetPlacementMap().Get(1, 0));
    EXPECT_TRUE(lamp->CanInteract());
    // Called by hand while the object is still alive, because the owning pointer only runs the
    // destructor at the end of the scope.
    lamp->Uninitialize();
}

// Each malformed map must give one message and still leave a usable object. The second half does
// the same for a file without sprites and then calls the methods that would use them.
TEST_F(PlaceableObjectTest, BadPlacementStringsAndAMissingSpriteSetAreReportedAndTolerated)
{
    struct Case
    {
        const char* map;
        int width, height;
        const char* message;
        // The size the object ends up with. It equals the requested size unless that size is
        // rejected.
        int cellsX, cellsY;
    };
    // The first case asks for 2 x 2 = 4 cells but gives one character, and keeps its size. The
    // second has the right length with an unknown character. The third has an unacceptable width,
    // so the object falls back to 1 x 1.
    const Case cases[] = {
        {"1", 2, 2, "Placeable object num cells (4) does not match the string length (1).", 2, 2},
        {"1x", 2, 1, "Invalid cell string: x", 2, 1},
        {"11", 100000, 1, "Invalid placement map size (100000 x 1) on placeable Thing", 1, 1},
    };
    int file = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.map);
        ClearErrorLog();
        // Object files are cached by name: one file per case.
        const std::string name = "Odd" + std::to_string(++file) + ".lua";
        std::unique_ptr<GameObject> owner(Make(WriteObject(name, c.map, c.width, c.height, false)));
        // The cast gives null both for a failed creation and for an object of another type, so the
        // one assertion below covers both.
        PlaceableObject* odd = dynamic_cast<PlaceableObject*>(owner.get());
        ASSERT_NE(nullptr, odd);
        EXPECT_EQ(1, ErrorLogCount(c.message)) << ReadErrorLog();
        EXPECT_EQ(c.cellsX, odd->GetNumCellsX());
        EXPECT_EQ(c.cellsY, odd->GetNumCellsY());
        // Cells the string does not reach, and unknown characters, are not part of it.
        EXPECT_EQ(PlaceableObject::CellSolid, odd->GetPlacementMap().Get(0, 0));
        // The rejected size leaves a single cell, so there is no cell (1, 0) to look at in that
        // case.
        if (c.cellsX > 1)
        {
            EXPECT_EQ(PlaceableObject::CellNone, odd->GetPlacementMap().Get(1, 0));
        }
        odd->Uninitialize();
    }

    // No "sprites" table: reported, and every user of the drawn set copes without one.
    ClearErrorLog();
    WriteText("Bare.lua", "objectType = \"PlaceableObject\"\nname = \"Bare\"\nnumCellsX = 1\nnumCellsY = 1\n"
                          "placementMap = \"1\"\nisRotatable = false\nisBuildingObject = true\n");
    BlockGridObject* grid = MakeBareGrid(8, 8, false);
    PlaceableObject* bare = MakePlaced(*grid, Path("Bare.lua"), IntVector2(2, 2));
    ASSERT_NE(nullptr, bare);
    EXPECT_EQ(1, ErrorLogCount("Sprites not specified for placeable object: Bare"));
    // Logged by the time the object is placed. The same count is checked again at the end, after
    // the calls that would each have a reason to report it.
    EXPECT_EQ(1, ErrorLogCount("m_CurrentSprites should never be NULL"));
    EXPECT_EQ(nullptr, bare->GetCurrentSprites());
    bare->Update(0.1f);
    const AABB box = bare->GetAABB();
    // With no sprite to enclose, the box stays inverted, its minimum at the largest float and its
    // maximum at the lowest. Code that uses this box must not take it for a real extent.
    EXPECT_EQ(FLT_MAX, box.min.x);
    EXPECT_EQ(-FLT_MAX, box.max.x);
    // Without sprites there is no drawn centre to compute, so the object's world centre stands in
    // for it.
    EXPECT_FLOAT_EQ(bare->GetWorldCenter().x, bare->GetSpriteCentre().x);
    bare->SetSpritesColour(Vector4(1.0f, 0.0f, 0.0f, 1.0f));
    bare->SetHighlighted(true);
    // There is nothing to draw, so the call has to return without needing its null second
    // argument.
    bare->AddToRenderQueue(Frustum(), nullptr);
    // A lethal hit also changes the drawn set, so the state change has to cope with having none.
    EXPECT_TRUE(bare->ApplyDamage(Hit(500.0f), HitInfo()));
    EXPECT_EQ(1, ErrorLogCount("m_CurrentSprites should never be NULL")) << "reported once per object";
}

// One chair is taken down through all three states and back up, so each step starts from the hit
// points the previous one left. Full values are 100 intact, 50 broken and 1 destroyed.
TEST_F(PlaceableObjectTest, TheHealthStateTableUnderDamageAndRepair)
{
    BlockGridObject* grid = MakeBareGrid(10, 10, false);
    PlaceableObject* chair = MakePlaced(*grid, WriteObject("Chair.lua", "1", 1, 1, true), IntVector2(3, 3));
    ASSERT_NE(nullptr, chair);
    EXPECT_FLOAT_EQ(100.0f, chair->GetHitPoints());
    EXPECT_EQ(chair->GetActiveSprites(), chair->GetCurrentSprites());

    // Damage whose amounts are all 0 or negative changes nothing.
    EXPECT_FALSE(chair->ApplyDamage(Hit(0.0f), HitInfo()));
    EXPECT_FALSE(chair->ApplyDamage(Hit(-5.0f), HitInfo()));
    EXPECT_FLOAT_EQ(100.0f, chair->GetHitPoints());

    // Lethal ordinary damage (no object to leave behind): broken at once, the broken set
    // drawn with the full broken hit points, loot dropped once; hits within 0.2 s ignored.
    EXPECT_FALSE(chair->ApplyDamage(Hit(40.0f), HitInfo()));
    // 100 - 40 leaves 60, and the call returned false because the object survived. The next hit of
    // 60 brings it to 0 and returns true.
    EXPECT_FLOAT_EQ(60.0f, chair->GetHitPoints());
    EXPECT_TRUE(chair->ApplyDamage(Hit(60.0f), HitInfo()));
    EXPECT_EQ(PlaceableObject::Broken, chair->GetHealthState());
    EXPECT_EQ(chair->GetActiveBrokenSprites(), chair->GetCurrentSprites());
    EXPECT_FLOAT_EQ(50.0f, chair->GetHitPoints());
    EXPECT_EQ(1, loot.calls);
    // Breaking does not free the cell: the object keeps its slot and goes on blocking it.
    EXPECT_EQ(chair, grid->GetPlaceableSlots().GetAt(IntVector2(3, 3)));
    EXPECT_FALSE(chair->ApplyDamage(Hit(10.0f), HitInfo()));
    EXPECT_FLOAT_EQ(50.0f, chair->GetHitPoints()) << "a hit within 0.2 s of the change is ignored";
    // Moves the object's own clock past the 0.2 s window, so that the next hit counts.
    chair->Update(0.25f);

    // Broken to destroyed: a dark wreck that stays on its grid with 1 hit point, its cell
    // marked destroyed; no more loot.
    EXPECT_TRUE(chair->ApplyDamage(Hit(80.0f), HitInfo()));
    EXPECT_EQ(PlaceableObject::Destroyed, chair->GetHealthState());
    EXPECT_FLOAT_EQ(1.0f, chair->GetHitPoints());
    EXPECT_TRUE(grid->GetBlockInstance(IntVector2(3, 3)).IsForegroundDestroyed());
    // The loot fell at the first break, so going on to destroyed must not add a second call.
    EXPECT_EQ(1, loot.calls);
    EXPECT_FLOAT_EQ(0.0f, chair->GetRequiredPower());
    EXPECT_FALSE(chair->CanInteract());
    // Lets the 0.2 s window pass first, so that the refusal below is due to the destroyed state
    // and not to the recent change.
    chair->Update(0.25f);
    EXPECT_FALSE(chair->ApplyDamage(Hit(80.0f), HitInfo())) << "a destroyed object takes no damage";

    // Two full repairs: destroyed (full at 1 hit point) -> broken with 1 hit point ->
    // intact with 1 hit point.
    chair->Repair(0.5f);
    // A wreck is already at its maximum of 1, so even half a point lifts it to the next state. The
    // surplus is dropped and broken starts at 1, not 1.5.
    EXPECT_EQ(PlaceableObject::Broken, chair->GetHealthState());
    EXPECT_FLOAT_EQ(1.0f, chair->GetHitPoints());
    // Repair has to clear the mark on the grid cell as well as the object's state, or the two
    // would disagree.
    EXPECT_FALSE(grid->GetBlockInstance(IntVector2(3, 3)).IsForegroundDestroyed());
    // 1 + 20 = 21 is below the broken maximum of 50, so the state stays.
    chair->Repair(20.0f);
    EXPECT_EQ(PlaceableObject::Broken, chair->GetHealthState());
    EXPECT_FLOAT_EQ(21.0f, chair->GetHitPoints());
    // 21 + 100 passes 50, so the chair becomes intact. The excess is not carried over, which is
    // why a single large repair cannot restore full health.
    chair->Repair(100.0f);
    EXPECT_EQ(PlaceableObject::Intact, chair->GetHealthState());
    EXPECT_FLOAT_EQ(1.0f, chair->GetHitPoints()) << "repaired from broken: intact with 1 hit point";
    EXPECT_EQ(chair->GetActiveSprites(), chair->GetCurrentSprites());
    // Intact has no state above it, so here the surplus is cut off at 100 instead of causing a
    // change.
    chair->Repair(1000.0f);
    EXPECT_FLOAT_EQ(100.0f, chair->GetHitPoints()) << "clamped to the intact maximum";
    EXPECT_FLOAT_EQ(1.0f, chair->GetRequiredPower());

    // Without a broken look: intact straight to destroyed, and one repair straight back.
    PlaceableObject* crate = MakePlaced(*grid, WriteObject("Plain.lua", "1", 1, 1, false), IntVector2(6, 3));
    ASSERT_NE(nullptr, crate);
    EXPECT_TRUE(crate->ApplyDamage(Hit(500.0f), HitInfo()));
    EXPECT_EQ(PlaceableObject::Destroyed, crate->GetHealthState());
    // There is no broken state to pass through on the way up either, so one point is enough to
    // make it intact.
    crate->Repair(1.0f);
    EXPECT_EQ(PlaceableObject::Intact, crate->GetHealthState());
    EXPECT_FLOAT_EQ(1.0f, crate->GetHitPoints());
}

// Covers the break that waits: the lethal hit only marks the object, and a later Update carries
// the break out, creates the debris and drops the loot.
TEST_F(PlaceableObjectTest, ALethalHitWithAnObjectToLeaveBreaksAfterTheDelayAndDropsLootOnce)
{
    WriteText("Debris.lua", "objectType = \"PlaceableObject\"\nname = \"Debris\"\nnumCellsX = 1\nnumCellsY = 1\n"
                            "placementMap = \"0\"\nisRotatable = false\nisBuildingObject = true\nsprites = {}\n");
    BlockGridObject* grid = MakeBareGrid(10, 10, false);
    PlaceableObject* barrel =
        MakePlaced(*grid, WriteObject("Barrel.lua", "1", 1, 1, true,
                                      "onBrokenCreateObj = \"" + Path("Debris.lua") + "\"\n"),
                   IntVector2(4, 2));
    ASSERT_NE(nullptr, barrel);
    // Counted after the barrel exists, so any growth from here on is the debris.
    const size_t objects = gameWorld->GetObjects().size();

    barrel->Update(0.0f);
    // Taken before the break, because the heights of the loot and the debris are both measured
    // from it.
    const Vector3 centre = barrel->GetSpriteCentre();
    EXPECT_TRUE(barrel->ApplyDamage(Hit(500.0f), HitInfo()));
    // The hit returned true although the state is still intact, so callers cannot read that result
    // as a state change that has already happened.
    EXPECT_TRUE(barrel->IsBreakPending());
    EXPECT_EQ(PlaceableObject::Intact, barrel->GetHealthState());
    EXPECT_FALSE(barrel->ApplyDamage(Hit(500.0f), HitInfo())) << "further damage is ignored meanwhile";
    // Half the wait: after 0.1 s nothing has changed, and the second step, 0.2 s in total,
    // completes the break.
    barrel->Update(0.1f);
    EXPECT_EQ(PlaceableObject::Intact, barrel->GetHealthState());
    barrel->Update(0.1f);
    EXPECT_EQ(PlaceableObject::Broken, barrel->GetHealthState());
    EXPECT_FALSE(barrel->IsBreakPending());
    EXPECT_EQ(1, loot.calls);
    // The debris appears 2 units above the sprite centre.
    ASSERT_EQ(objects + 1, gameWorld->GetObjects().size());
    EXPECT_FLOAT_EQ(centre.y + 2.0f, loot.lastPosition.y);
    GameObject* debris = nullptr;
    // The break creates the debris inside the world and hands back no pointer, so it is looked up
    // by name.
    for (const auto& entry : gameWorld->GetObjects())
        if (entry.second->GetNameString() == L"Debris")
            debris = entry.second;
    ASSERT_NE(nullptr, debris);
    EXPECT_FLOAT_EQ(centre.y + 2.0f, debris->GetPosition().y);

    // The next break leaves nothing (no destroy object) and drops no loot again.
    barrel->Update(0.3f);
    // The barrel is broken now and the 0.3 s step has passed the window in which hits are ignored.
    // With nothing to leave behind, this break happens within the call and does not wait for an
    // Update.
    EXPECT_TRUE(barrel->ApplyDamage(Hit(500.0f), HitInfo()));
    EXPECT_EQ(PlaceableObject::Destroyed, barrel->GetHealthState());
    EXPECT_EQ(1, loot.calls);
    EXPECT_EQ(objects + 1, gameWorld->GetObjects().size());
}

// Removal has two stages: the object leaves its grid at once, while its deletion waits in the
// world's queue. Code still holding the pointer can therefore use it until that queue is
// processed.
TEST_F(PlaceableObjectTest, NotRepairableGoesAtOnceButOnlyAtTheEndOfTheFrame)
{
    BlockGridObject* grid = MakeBareGrid(10, 10, false);
    PlaceableObject* crate =
        MakePlaced(*grid, WriteObject("Crate.lua", "11", 2, 1, true, "isRepairable = false\n"), IntVector2(2, 2));
    ASSERT_NE(nullptr, crate);
    // Saved beforehand, because the slot has to be checked after the crate has left the grid.
    const int16_t slot = crate->GetBlockgridIndex();

    EXPECT_TRUE(crate->ApplyDamage(Hit(500.0f), HitInfo()));
    // Off the grid, cells cleared, queued for deletion, and still safe to touch this frame.
    EXPECT_EQ(nullptr, crate->GetGrid());
    EXPECT_EQ(nullptr, grid->GetPlaceableSlots().Get(slot));
    EXPECT_EQ(ForegroundEmptyType, grid->GetBlockInstance(IntVector2(2, 2)).GetForegroundType());
    EXPECT_TRUE(crate->IsDestroyed());
    EXPECT_EQ(1u, gameWorld->GetPendingDestruction().size());
    // The hit, the break and the update that follow all reach an object already in the queue. None
    // of them may queue it again, as that would delete it twice, or drop more loot.
    EXPECT_FALSE(crate->ApplyDamage(Hit(500.0f), HitInfo()));
    crate->Break(PlaceableObject::BreakRemove);
    crate->Update(0.1f);
    EXPECT_EQ(1u, gameWorld->GetPendingDestruction().size()) << "queued once";
    EXPECT_EQ(1, loot.calls);
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
    // Ends the crate's life, so the pointer must not be used below this call.
    gameWorld->ProcessPendingDestruction();
    EXPECT_TRUE(gameWorld->GetPendingDestruction().empty());
}

// A wreck stays on a protected grid only if it is unowned, repairable and not removed outright.
// Each of the last three cases breaks one of these conditions.
TEST_F(PlaceableObjectTest, AProtectedGridKeepsUnownedRepairableWrecks)
{
    struct Case
    {
        const char* name;
        bool owned;
        bool repairable;
        int32_t mode;
        bool kept;
    };
    const Case cases[] = {
        {"unowned repairable, dismantled", false, true, PlaceableObject::BreakDismantle, true},
        {"unowned repairable, displaced", false, true, PlaceableObject::BreakDisplaced, true},
        {"unowned repairable, removed outright", false, true, PlaceableObject::BreakRemove, false},
        {"owned repairable, dismantled", true, true, PlaceableObject::BreakDismantle, false},
        {"unowned not repairable, broken by damage", false, false, PlaceableObject::BreakDamage, false},
    };
    int file = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new grid per case keeps cell (3, 3) free, since some cases leave their wreck standing
        // there.
        BlockGridObject* grid = MakeBareGrid(8, 8, false);
        grid->SetProtected(true);
        // The cases differ in what the file says, so each needs a name of its own; a cached file
        // would hand one case's settings to another.
        const std::string name = "Table" + std::to_string(++file) + ".lua";
        PlaceableObject* table = Make(WriteObject(name, "1", 1, 1, true,
                                                  c.repairable ? "" : "isRepairable = false\n"));
        ASSERT_NE(nullptr, table);
        table->SetOwnedByPlayer(c.owned);
        table->PlaceOnGrid(IntVector2(3, 3), Vector2(0.0f, 1.0f), grid, 0.0f, false);
        // The loot counter runs on through the loop, so each case compares with its value just
        // before the break.
        const int before = loot.calls;
        table->Break(c.mode);
        if (c.kept)
        {
            EXPECT_EQ(table, grid->GetPlaceableSlots().GetAt(IntVector2(3, 3)));
            EXPECT_EQ(PlaceableObject::Destroyed, table->GetHealthState());
            EXPECT_FALSE(table->IsDestroyed());
        }
        else
        {
            EXPECT_EQ(nullptr, grid->GetPlaceableSlots().GetAt(IntVector2(3, 3)));
            EXPECT_TRUE(table->IsDestroyed());
        }
        // The player's own objects drop no loot when kept; everything else drops once.
        EXPECT_EQ(before + 1, loot.calls);
    }
    // Deletes the removed tables together, once no case needs their pointers.
    gameWorld->ProcessPendingDestruction();
}

// Drawing a wreck depends on who is looking, so the test changes one condition at a time: no
// player, a player with empty hands, a player holding the item, and finally a wreck that cannot be
// repaired.
TEST_F(PlaceableObjectTest, AWreckIsDrawnOnlyForAPlayerHoldingARepairItem)
{
    BlockGridObject* grid = MakeBareGrid(8, 8, false);
    PlaceableObject* chair = MakePlaced(*grid, WriteObject("Chair.lua", "1", 1, 1, true), IntVector2(3, 3));
    ASSERT_NE(nullptr, chair);
    chair->Break(PlaceableObject::BreakDismantle);
    ASSERT_EQ(PlaceableObject::Destroyed, chair->GetHealthState());

    // No player at all (the menu, a stored ship, before the spawn): not drawn, and
    // drawing asks nobody.
    ASSERT_TRUE(gameWorld->GetPlayers().empty());
    EXPECT_FALSE(chair->IsDrawnInState());
    chair->AddToRenderQueue(Frustum(), nullptr);

    RepairingPlayer* player = ENGINE_NEW RepairingPlayer();
    ASSERT_NE(nullptr, player);
    const Vector3 origin;
    player->Initialize(50, gameWorld, &origin, 0.0f);
    ASSERT_TRUE(gameWorld->AddObject(player));
    // A player being present is not enough; the answer turns only when the item is held.
    EXPECT_FALSE(chair->IsDrawnInState());
    player->holding = true;
    EXPECT_TRUE(chair->IsDrawnInState());
    // Intact or broken objects are drawn without asking.
    const int asked = player->asked;
    chair->Repair(1.0f);
    EXPECT_EQ(PlaceableObject::Broken, chair->GetHealthState());
    player->holding = false;
    EXPECT_TRUE(chair->IsDrawnInState());
    // The unchanged count shows that a broken object is drawn without the player being queried,
    // and not just that the answer was ignored.
    EXPECT_EQ(asked, player->asked);
    // A wreck that cannot be repaired is never drawn.
    chair->SetRepairable(false);
    chair->Break(PlaceableObject::BreakDisplaced);
    // The item is held again, so the refusal below can only come from the object not being
    // repairable.
    player->holding = true;
    EXPECT_FALSE(chair->IsDrawnInState());
}

TEST_F(PlaceableObjectTest, TheInteractionMixInAndCopies)
{
    PlaceableObject* lever = Make(WriteObject("Lever.lua", "3", 1, 1, true, "interactive = true\n"));
    ASSERT_NE(nullptr, lever);
    std::unique_ptr<GameObject> owner(lever);
    // The calls go through the mix-in's type, as code that knows only interactive objects would
    // make them.
    InteractiveObject* usable = lever;
    EXPECT_TRUE(usable->CanInteract());
    EXPECT_EQ(L"Press 'E' to use", usable->GetInteractionText());
    // The object is still marked interactive, but only an intact one can be used.
    lever->SetHealthState(PlaceableObject::Broken);
    EXPECT_FALSE(usable->CanInteract());

    // A copy stands on no grid, has sprite sets of its own and starts intact.
    std::unique_ptr<GameObject> copyOwner(lever->Clone());
    PlaceableObject* copy = dynamic_cast<PlaceableObject*>(copyOwner.get());
    ASSERT_NE(nullptr, copy);
    // The lever was set to broken before it was copied, so an intact copy shows that the health
    // state is not carried over.
    EXPECT_EQ(PlaceableObject::Intact, copy->GetHealthState());
    EXPECT_NE(nullptr, copy->GetSprites());
    EXPECT_NE(lever->GetSprites(), copy->GetSprites());
    // The drawn set must point into the copy's own sets. A pointer taken over from the lever would
    // dangle once the lever is deleted.
    EXPECT_EQ(copy->GetSprites(), copy->GetCurrentSprites());
    EXPECT_EQ(nullptr, copy->GetGrid());
    EXPECT_EQ(-1, copy->GetPickingRecord().objectId);
    // Both objects are shut down here, before their owning pointers delete them at the end of the
    // test.
    copy->Uninitialize();
    lever->Uninitialize();
}
