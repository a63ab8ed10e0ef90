// Projectile modifiers on a real grid: what a deposit, a bounce, a conducting bolt and a
// sticking shot do where they strike, built by name through the registry; the orbit whose
// centre goes; copies carrying their modifiers; a shot launched from a prototype.

#include "../Island/GridTestSupport.h"

#include "Core/Memory/MemoryManager.h"
#include "Game/GameObject/ClosestObjectRayCastCallback.h"
#include "Game/GameObject/Island/BlockType.h"
#include "Game/GameObject/Projectile/BounceCollisionModifier.h"
#include "Game/GameObject/Projectile/HomingBehaviourModifier.h"
#include "Game/GameObject/Projectile/MetalConductingCollisionModifier.h"
#include "Game/GameObject/Projectile/ObjectGravitationModifier.h"
#include "Game/GameObject/Projectile/Projectile.h"
#include "Game/GameObject/Projectile/ProjectileBehaviourModifier.h"
#include "Game/GameObject/Projectile/ProjectileCollisionModifier.h"
#include "Game/GameObject/Projectile/ProjectileModifierRegistry.h"
#include "Game/GameObject/Projectile/StickToGridCollisionModifier.h"
#include "GameObjectTestSupport.h"
#include "Lua/ScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>

#include <algorithm>
#include <string>
#include <typeinfo>
#include <vector>

namespace
{
// A projectile whose next ray reports the queued hit (nothing once the queue is empty).
class ScriptedProjectile : public Projectile
{
public:
    explicit ScriptedProjectile(ScriptTableAccessor& table) : Projectile(table) {}

    // Brace-initialised in this member order by Face, so reordering the members would break the
    // initialiser there.
    struct Report
    {
        b2Fixture* fixture;
        Vector3 point, normal;
    };
    // Taken from the front, one per cast. An update that casts twice uses up two entries, so a
    // test queues exactly the hits it wants.
    std::vector<Report> reports;
    int casts = 0;

protected:
    // Ignores the ray itself: start, end and mask play no part, so a shot can strike a grid it is
    // nowhere near. Only the queue decides what is hit.
    void CastRay(const Vector2&, const Vector2&, uint8_t, ClosestObjectRayCastCallback& callback) override
    {
        ++casts;
        // Without a report the callback keeps its initial state, which the projectile reads as a
        // step with no hit.
        if (reports.empty())
            return;
        // Copied by value because the erase below destroys the element that front() refers to.
        const Report report = reports.front();
        reports.erase(reports.begin());
        // The fraction is a fixed 0.5 and is not worked out from the point. Tests that care place
        // the shot so that the face lies halfway along its step.
        callback.ReportFixture(report.fixture, b2Vec2(report.point.x, report.point.y),
                               b2Vec2(report.normal.x, report.normal.y), 0.5f);
    }
};
} // namespace

// Each test writes a Lua script, builds a projectile from it through Make, queues a hit made by
// Face and calls Update on the shot directly. It then reads the outcome from the grid, the shot
// and the error log. The modifier registry works on the two maps held here, so it has to be filled
// before the first Make and cleared before the fixture goes.
class ProjectileModifierTest : public GridWorldTest
{
protected:
    void SetUp() override
    {
        GridWorldTest::SetUp();
        // Fill first, then register: the registry is handed the addresses of these members, and
        // the modifiers named in a script are looked up there while the projectile is constructed.
        ProjectileModifierRegistry::FillClasses(behaviours, collisions);
        ProjectileModifierRegistry::Register(&behaviours, &collisions);
    }
    void TearDown() override
    {
        // The registry outlives the fixture, so it must drop its pointers before the maps are
        // destroyed with this object.
        ProjectileModifierRegistry::Register(nullptr, nullptr);
        // These were never accepted by the world, so nobody else frees them. They go while the
        // base fixture is still up.
        for (Projectile* projectile : loose)
            delete projectile;
        loose.clear();
        GridWorldTest::TearDown();
    }

    // handOver: the shooter gives the behaviour modifier its projectile, as the protocol asks.
    ScriptedProjectile* Make(const std::string& keys, const Vector3& position, const Vector3& velocity,
                             bool handOver = true)
    {
        // The keys come after the defaults, and in Lua the later assignment wins. A caller passing
        // "gravity = 10" therefore overrides the 0 written here.
        WriteText("Shot.lua", "objectType = 'Projectile'\nname = 'Shot'\ngravity = 0\n" + keys);
        ScriptSpace space;
        EXPECT_TRUE(space.RunFile(Path("Shot.lua")));
        ScriptTableAccessor globals;
        globals.InitFromGlobals(space);
        ScriptedProjectile* projectile = ENGINE_NEW ScriptedProjectile(globals);
        if (!projectile)
            return nullptr;
        // Ids come from the fixture's counter, which moves on even when the world later refuses
        // the object.
        projectile->Initialize(nextId++, gameWorld, &position, 0.0f);
        projectile->SetVelocity(velocity);
        // The modifier needs its projectile before the first Update. Projectile::Launch does this
        // step itself, but a shot built by hand has to have it done here.
        if (handOver && projectile->GetBehaviourModifier())
            projectile->GetBehaviourModifier()->SetProjectile(projectile);
        // On success the world owns the projectile. On refusal ownership goes to loose, and the
        // null result makes the caller's assertion fail.
        if (!gameWorld->AddObject(projectile))
        {
            loose.push_back(projectile);
            return nullptr;
        }
        return projectile;
    }

    // Gives the first fixture in the body's list, or null when the controller is not a Box2D one
    // or has no body.
    static b2Fixture* FixtureOf(PhysicalObject* object)
    {
        Box2DController* controller = dynamic_cast<Box2DController*>(object->GetController());
        return controller && controller->GetBody() ? controller->GetBody()->GetFixtureList() : nullptr;
    }

    // The face of the cell that the normal points out of.
    static ScriptedProjectile::Report Face(BlockGridObject* grid, const IntVector2& cell, const Vector3& normal)
    {
        // The collision offset shifts the grid's cell centres to where its collision shape lies.
        // Half a unit along the normal then reaches the face, since a cell is one unit wide:
        // normal (-1, 0, 0) gives the point 0.5 to the left of the centre. The normal must have
        // unit length and lie along an axis.
        const Vector3 centre = grid->GetCellCentre(cell) + grid->GetCollisionOffset();
        return {FixtureOf(grid), centre + normal * 0.5f, normal};
    }

    // A 10 x 6 body grid with the cells of the type.
    BlockGridObject* GridWith(const std::vector<IntVector2>& cells, uint8_t type)
    {
        // The grid stays with the fixture's own list. A test that adds it to the world has to take
        // it off that list as well.
        BlockGridObject* grid = MakeBodyGrid(10, 6, false);
        if (!grid)
            return nullptr;
        for (const IntVector2& cell : cells)
            grid->SetBlockType(cell, type, 0, true, false, false);
        return grid;
    }

    // Asks by id and not by pointer, because an update may end the shot. Where that can happen,
    // the tests read the id before the update.
    bool Alive(GameObjectId id) { return gameWorld->FindObjectById(id) != nullptr; }

    BlueprintMap<ProjectileBehaviourModifier> behaviours;
    BlueprintMap<ProjectileCollisionModifier> collisions;
    // Projectiles the test must delete itself: those the world refused, and a prototype that is
    // never added to it.
    std::vector<Projectile*> loose;
};

// Each modifier is built from a script table, then the shot is cloned. The copy must hold a
// modifier of the same dynamic type at a different address, or deleting one shot would pull the
// modifier from under the other.
TEST_F(ProjectileModifierTest, TheRegistryBuildsEachModifierByNameAndACopyCarriesItsOwn)
{
    struct Case
    {
        const char* table;
        const char* key;
        // Holding a reference is fine here, as type_info objects live until the program ends.
        const std::type_info& type;
    };
    const Case cases[] = {
        {"{ objectType = 'HomingBehaviourModifier', accelAmount = 5, maxSpeed = 5 }", "behaviourModifier",
         typeid(HomingBehaviourModifier)},
        {"{ objectType = 'BounceCollisionModifier', applyDamageToBlocks = false, restitution = 1, friction = 0 }",
         "collisionModifier", typeid(BounceCollisionModifier)},
        {"{ objectType = 'MetalConductingCollisionModifier', conductionSpeed = 20 }", "collisionModifier",
         typeid(MetalConductingCollisionModifier)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.table);
        ScriptedProjectile* shot = Make(std::string(c.key) + " = " + c.table + "\n", Vector3(), Vector3());
        ASSERT_NE(nullptr, shot);
        const bool behaviour = std::string(c.key) == "behaviourModifier";
        // The two modifier kinds are different types, so both are reduced to void*. The result is
        // only compared for null and identity, never converted back.
        void* own = behaviour ? static_cast<void*>(shot->GetBehaviourModifier())
                              : static_cast<void*>(shot->GetCollisionModifier());
        ASSERT_NE(nullptr, own);
        // ScriptedProjectile does not override Clone, so the copy may only be treated as a plain
        // Projectile.
        Projectile* copy = static_cast<Projectile*>(shot->Clone());
        ASSERT_NE(nullptr, copy);
        void* copied = behaviour ? static_cast<void*>(copy->GetBehaviourModifier())
                                 : static_cast<void*>(copy->GetCollisionModifier());
        EXPECT_NE(nullptr, copied);
        EXPECT_NE(own, copied) << "the copy owns a modifier of its own";
        if (behaviour)
        {
            // typeid applied to a reference to a polymorphic object gives its dynamic type.
            // Applied to the pointer it would give the declared pointer type, whichever modifier
            // was built.
            const auto& modifier = *copy->GetBehaviourModifier();
            EXPECT_EQ(c.type, typeid(modifier));
        }
        else
        {
            const auto& modifier = *copy->GetCollisionModifier();
            EXPECT_EQ(c.type, typeid(modifier));
        }
        // The copy never entered the world, so the test owns it.
        delete copy;
    }
    // Has to come before the unknown name below, which writes an error on purpose.
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();

    // An unknown name is reported and the projectile flies without a modifier.
    ScriptedProjectile* plain = Make("collisionModifier = { objectType = 'NoSuchModifier' }\n", Vector3(), Vector3());
    ASSERT_NE(nullptr, plain);
    EXPECT_EQ(nullptr, plain->GetCollisionModifier());
    EXPECT_TRUE(ErrorLogHas("Blueprint for type: NoSuchModifier not found")) << ReadErrorLog();
}

// Every case is one queued hit and one Update. The grid then shows harm and deposits, and the shot
// shows whether it ended and how fast it flies on.
TEST_F(ProjectileModifierTest, WhatEachCollisionModifierDoesWhereItStrikesAGrid)
{
    // Away from the border of the 10 x 6 grid, so the cell in front of each struck face, (5, 3),
    // (5, 1) or (4, 2), exists too.
    const IntVector2 cell(5, 2);
    struct Case
    {
        const char* what;
        const char* modifier;
        Vector3 normal;        // of the face struck
        Vector3 velocity;      // of the shot
        bool damaged;          // the struck cell lost hit points
        bool deposited;        // a dirt block stands in front of the face
        bool stops;            // the shot ends
        Vector3 velocityAfter; // checked unless stops
    };
    // Shared by two cases that differ in the face struck. Only the one whose normal points up may
    // leave a block.
    const char* const deposit = "{ objectType = 'BlockDepositCollisionModifier', normalBlockToCreateOnCollision = "
                                "'DirtType', onlyDepositOnUpwardsSurfaces = true, allowDepositOnSpikes = true }";
    // The bounce splits the velocity along the normal. With (10, -4) against a face at (-1, 0),
    // restitution 1 turns 10 into -10, and friction decides what is left of the -4: all of it at
    // 0, none at 1. Restitution 0.5 turns 10 into -5.
    const Case cases[] = {
        {"a deposit on top of a block leaves a block and stops without harm", deposit, Vector3(0, 1, 0),
         Vector3(0, -10, 0), false, true, true, Vector3()},
        {"a deposit on an underside hits like a plain shot", deposit, Vector3(0, -1, 0), Vector3(0, 10, 0), true, false,
         true, Vector3()},
        {"a bounce with restitution 1 reflects without harm and flies on",
         "{ objectType = 'BounceCollisionModifier', applyDamageToBlocks = false, restitution = 1, friction = 0 }",
         Vector3(-1, 0, 0), Vector3(10, -4, 0), false, false, false, Vector3(-10, -4, 0)},
        {"a bounce with friction 1 keeps no sideways speed of its own",
         "{ objectType = 'BounceCollisionModifier', applyDamageToBlocks = false, restitution = 1, friction = 1 }",
         Vector3(-1, 0, 0), Vector3(10, -4, 0), false, false, false, Vector3(-10, 0, 0)},
        {"a bounce that damages blocks still never stops on them",
         "{ objectType = 'BounceCollisionModifier', applyDamageToBlocks = true, restitution = 0.5, friction = 0 }",
         Vector3(-1, 0, 0), Vector3(10, 0, 0), true, false, false, Vector3(-5, 0, 0)},
        {"a sticking shot holds on without harm",
         "{ objectType = 'StickToGridCollisionModifier', followOffset = 0.25 }", Vector3(-1, 0, 0), Vector3(10, 0, 0),
         false, false, false, Vector3()},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A fresh grid per case, so damage or a deposited block from one case cannot show up in
        // the next.
        BlockGridObject* grid = GridWith({cell}, StoneBrickType);
        ASSERT_NE(nullptr, grid);
        const float full = grid->GetBlockHitPoints(cell);
        ScriptedProjectile::Report face = Face(grid, cell, c.normal);
        // Starts half a step before the face: 0.05 s of flight against an update of 0.1 s. With
        // velocity (10, -4) that is 0.5 to the left and 0.2 above. Every shot carries damage, so
        // an unharmed cell is the modifier's doing.
        ScriptedProjectile* shot = Make(std::string("damage = { physicalDamage = 10 }\ncollisionModifier = ") +
                                            c.modifier + "\n",
                                        face.point - c.velocity * 0.05f, c.velocity);
        ASSERT_NE(nullptr, shot);
        const GameObjectId id = shot->GetId();
        shot->reports.push_back(face);
        shot->Update(0.1f);
        // Checks both ways: a case not marked as damaged requires the hit points to be unchanged.
        EXPECT_EQ(c.damaged, grid->GetBlockHitPoints(cell) < full);
        IntVector2 front;
        // The face is 0.5 from the struck cell's centre, so another 0.5 along the normal lands on
        // the centre of the neighbouring cell.
        ASSERT_TRUE(grid->GetCellCoords(face.point + c.normal * 0.5f, front));
        EXPECT_EQ(c.deposited ? DirtType : ForegroundEmptyType, grid->GetBlockInstance(front).GetForegroundType());
        EXPECT_EQ(c.stops, !Alive(id));
        // The shot is touched only when it is still alive. A survivor is destroyed here so that it
        // does not stay in the world for the next case.
        if (!c.stops)
        {
            EXPECT_NEAR(c.velocityAfter.x, shot->GetVelocity().x, 1e-4f);
            EXPECT_NEAR(c.velocityAfter.y, shot->GetVelocity().y, 1e-4f);
            gameWorld->DestroyObject(shot);
        }
        gameWorld->ProcessPendingDestruction();
    }
}

// Three stages with the same bolt script: a lone metal cell, a pair of metal cells, and a cell
// that does not conduct. Conduction shows as the speed changing from the shot's own 10 to the
// script's 50.
TEST_F(ProjectileModifierTest, ABoltWithoutAMetalNeighbourFliesOnAndLaterStepsBackOntoMarkedCells)
{
    // One lone steel cell: nothing to conduct to on the first hit.
    const IntVector2 lone(2, 2);
    BlockGridObject* grid = GridWith({lone}, SteelPlateType);
    ASSERT_NE(nullptr, grid);
    const char* const bolt = "collisionModifier = { objectType = 'MetalConductingCollisionModifier', conductionSpeed = 50 }\n";
    ScriptedProjectile::Report face = Face(grid, lone, Vector3(-1, 0, 0));
    // Half a unit before the face, and the step covers 10 x 0.1 = 1 unit, so the face lies halfway
    // along it.
    ScriptedProjectile* shot = Make(bolt, face.point - Vector3(0.5f, 0, 0), Vector3(10, 0, 0));
    ASSERT_NE(nullptr, shot);
    shot->reports.push_back(face);
    shot->Update(0.1f);
    ASSERT_TRUE(Alive(shot->GetId())) << "flies on";
    EXPECT_NEAR(10.0f, shot->GetVelocity().x, 1e-4f);
    const MetalConductingCollisionModifier* conducting =
        dynamic_cast<const MetalConductingCollisionModifier*>(shot->GetCollisionModifier());
    ASSERT_NE(nullptr, conducting);
    // Striking the lone cell marks it, yet the bolt still counts as not having had its first hit,
    // because nothing was conducted.
    EXPECT_TRUE(conducting->IsFirstHit());
    EXPECT_TRUE(grid->GetBlockInstance(lone).IsMarked());

    // A line of iron: the bolt moves to the fresh neighbour, then may step back onto the
    // cell it marked once it has no fresh one.
    BlockGridObject* line = GridWith({IntVector2(2, 4), IntVector2(3, 4)}, IronPlate1Type);
    ASSERT_NE(nullptr, line);
    // Starts at the origin, not near the line. The hit is scripted, and the position checked below
    // comes from the cell the bolt is moved to.
    ScriptedProjectile* runner = Make(bolt, Vector3(), Vector3(10, 0, 0));
    ASSERT_NE(nullptr, runner);
    runner->reports.push_back(Face(line, IntVector2(2, 4), Vector3(-1, 0, 0)));
    runner->Update(0.01f);
    EXPECT_NEAR(50.0f, runner->GetVelocity().x, 1e-3f) << "to the right neighbour";
    // The tolerance of 0.6 leaves room for one step at conduction speed, 50 x 0.01 = 0.5.
    EXPECT_NEAR((line->GetCellCentre(IntVector2(3, 4)) + line->GetCollisionOffset()).x, runner->GetPosition().x, 0.6f);
    // Cell (3, 4) has a single metal neighbour, (2, 4), which the bolt has already marked. The way
    // back is the only way, so the velocity turns to -50.
    runner->reports.push_back(Face(line, IntVector2(3, 4), Vector3(-1, 0, 0)));
    runner->Update(0.01f);
    EXPECT_NEAR(-50.0f, runner->GetVelocity().x, 1e-3f) << "back onto the marked cell";

    // A cell that does not conduct stops the bolt.
    BlockGridObject* dirt = GridWith({IntVector2(6, 1)}, DirtType);
    ScriptedProjectile* stopped = Make(bolt, Vector3(), Vector3(10, 0, 0));
    ASSERT_TRUE(dirt && stopped);
    const GameObjectId stoppedId = stopped->GetId();
    stopped->reports.push_back(Face(dirt, IntVector2(6, 1), Vector3(-1, 0, 0)));
    stopped->Update(0.01f);
    EXPECT_FALSE(Alive(stoppedId));
}

TEST_F(ProjectileModifierTest, AStuckShotRidesItsCellAndFliesOnOnceTheCellIsGone)
{
    const IntVector2 cell(5, 2);
    BlockGridObject* grid = GridWith({cell}, StoneBrickType);
    ASSERT_NE(nullptr, grid);
    // The shot holds on to grids of its world only.
    ASSERT_TRUE(gameWorld->AddObject(grid));
    // The world owns the grid now. Left in the fixture's list it would be freed twice.
    grids.erase(std::find(grids.begin(), grids.end(), grid));
    ScriptedProjectile::Report face = Face(grid, cell, Vector3(-1, 0, 0));
    // This gravity replaces the 0 that Make writes. It does not matter while the shot is stuck,
    // but the fall at the end depends on it.
    ScriptedProjectile* shot = Make("gravity = 10\ncollisionModifier = { objectType = 'StickToGridCollisionModifier', "
                                    "followOffset = 0.25 }\n",
                                    face.point - Vector3(0.5f, 0, 0), Vector3(10, 0, 0));
    ASSERT_NE(nullptr, shot);
    shot->reports.push_back(face);
    // The first update takes the hit and sticks; the next one is the first to follow the cell.
    shot->Update(0.1f);
    const StickToGridCollisionModifier* stick =
        dynamic_cast<const StickToGridCollisionModifier*>(shot->GetCollisionModifier());
    ASSERT_NE(nullptr, stick);
    EXPECT_EQ(grid, stick->GetStuckGrid(shot));
    // Following: at the cell centre, out along the normal.
    shot->Update(0.1f);
    // followOffset 0.25 along the normal (-1, 0, 0) puts the shot 0.25 to the left of the cell's
    // centre.
    const Vector3 held = grid->GetCellCentre(cell) + grid->GetCollisionOffset() + Vector3(-0.25f, 0, 0);
    EXPECT_NEAR(held.x, shot->GetPosition().x, 0.05f);
    // Wider than the tolerance for x: one step of gravity is worth 10 x 0.1 x 0.1 = 0.1 units.
    EXPECT_NEAR(held.y, shot->GetPosition().y, 0.15f);

    // The cell is destroyed: the shot lets go and falls from there.
    grid->DestroyBlock(cell, false, false);
    // Read while the shot is still held. The next update only lets go, so the fall is measured
    // after the one that follows.
    const float y = shot->GetPosition().y;
    shot->Update(0.1f);
    EXPECT_EQ(nullptr, stick->GetStuckGrid(shot));
    shot->Update(0.1f);
    EXPECT_LT(shot->GetPosition().y, y);
}

TEST_F(ProjectileModifierTest, ALaunchedShotCarriesWhatItsShooterGaveAndHomesFromItsFirstStep)
{
    BlockGridObject* target = MakeBodyGrid(2, 2, false);
    ASSERT_NE(nullptr, target);
    // The script's homingObject finds its target by this name.
    target->SetName(L"Quarry");
    ASSERT_TRUE(gameWorld->AddObject(target));
    grids.erase(std::find(grids.begin(), grids.end(), target));
    // Level with the target and 10 units to its left, so the pull of the first step is purely
    // horizontal.
    const Vector3 start = target->GetAABB().GetCentre() + Vector3(-10.0f, 0.0f, 0.0f);
    WriteText("Shot.lua", "objectType = 'Projectile'\nname = 'Shot'\ngravity = 0\n"
                          "damage = { physicalDamage = 3 }\n"
                          "behaviourModifier = { objectType = 'HomingBehaviourModifier', "
                          "homingObject = 'Quarry', accelAmount = 10, maxSpeed = 20 }\n");
    ScriptSpace space;
    ASSERT_TRUE(space.RunFile(Path("Shot.lua")));
    ScriptTableAccessor globals;
    globals.InitFromGlobals(space);
    // A plain Projectile that never joins the world. It serves only as the source of copies, and
    // loose deletes it.
    Projectile* prototype = ENGINE_NEW Projectile(globals);
    ASSERT_NE(nullptr, prototype);
    loose.push_back(prototype);

    DamageDesc damage;
    damage.elementalDamage = 7.0f;
    Projectile::LaunchSettings launch;
    launch.position = Vector3(start.x, start.y, 0.0f);
    launch.angle = 0.5f;
    launch.velocity = Vector3(0.0f, 5.0f, 0.0f);
    // Only the address is passed, so damage must stay alive for both launches that use these
    // settings.
    launch.damage = &damage;
    launch.ownerBody = target->GetController();
    launch.ownerId = 77;
    launch.aimLayer = 1;
    launch.aimDistance = 4.0f;
    launch.aimTarget.objectId = target->GetId();
    launch.travelled = 2.0f;
    // Read beforehand because Launch takes the world's next id for the copy and moves the counter
    // on by one.
    const GameObjectId id = gameWorld->GetNextId();
    Projectile* shot = prototype->Launch(*gameWorld, launch);
    ASSERT_NE(nullptr, shot);
    ASSERT_NE(prototype, shot);
    EXPECT_EQ(id, shot->GetId());
    EXPECT_EQ(id + 1, gameWorld->GetNextId());
    EXPECT_EQ(shot, gameWorld->FindObjectById(id));
    EXPECT_FLOAT_EQ(start.x, shot->GetPosition().x);
    EXPECT_FLOAT_EQ(start.y, shot->GetPosition().y);
    EXPECT_FLOAT_EQ(0.5f, shot->GetRotation());
    EXPECT_FLOAT_EQ(7.0f, shot->GetDamage().elementalDamage);
    // The launch damage replaces the prototype's as a whole: the script's physical 3 is gone and
    // not added to the elemental 7.
    EXPECT_FLOAT_EQ(0.0f, shot->GetDamage().physicalDamage);
    EXPECT_EQ(target->GetController(), shot->GetOwnerBody());
    EXPECT_EQ(77, shot->GetOwnerId());
    EXPECT_EQ(1, shot->GetAimLayer());
    EXPECT_FLOAT_EQ(4.0f, shot->GetAimDistance());
    EXPECT_EQ(target->GetId(), shot->GetAimTarget().objectId);
    EXPECT_FLOAT_EQ(2.0f, shot->GetTravelled());
    // The copy's modifier steers the copy; the prototype's steers nothing.
    ASSERT_NE(nullptr, shot->GetBehaviourModifier());
    EXPECT_EQ(shot, shot->GetBehaviourModifier()->GetProjectile());
    EXPECT_EQ(nullptr, prototype->GetBehaviourModifier()->GetProjectile());
    shot->Update(0.1f);
    // Drawn toward the quarry on its right: one step of the pull, its speed up from none.
    EXPECT_NEAR(1.0f, shot->GetVelocity().x, 1e-3f);
    EXPECT_NEAR(5.0f, shot->GetVelocity().y, 1e-3f);
    EXPECT_FALSE(ErrorLogHas("HomingBehaviourModifier not initialized.")) << ReadErrorLog();
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();

    // Without settings of its own the copy keeps the prototype's damage and has no owner.
    Projectile* plain = prototype->Launch(*gameWorld, Projectile::LaunchSettings());
    ASSERT_NE(nullptr, plain);
    EXPECT_FLOAT_EQ(3.0f, plain->GetDamage().physicalDamage);
    EXPECT_EQ(InvalidGameObjectId, plain->GetOwnerId());
    EXPECT_EQ(nullptr, plain->GetOwnerBody());
    EXPECT_EQ(Projectile::NoAimLayer, plain->GetAimLayer());

    // A world that refuses the copy (its id taken) gets nothing, and the copy is discarded.
    gameWorld->SetNextId(id);
    EXPECT_EQ(nullptr, prototype->Launch(*gameWorld, launch));
    EXPECT_EQ(shot, gameWorld->FindObjectById(id));
    EXPECT_EQ(1, ErrorLogCount("Duplicate game object id detected.")) << ReadErrorLog();
}

TEST_F(ProjectileModifierTest, AnOrbitWhoseCentreIsGoneSendsTheShotStraightUp)
{
    BlockGridObject* centre = MakeBodyGrid(4, 4, false);
    ASSERT_NE(nullptr, centre);
    centre->SetName(L"Orbited");
    ASSERT_TRUE(gameWorld->AddObject(centre));
    grids.erase(std::find(grids.begin(), grids.end(), centre));
    // Starts at rest 8 units to the right of the centre. Make hands the shot to the modifier,
    // which is why the offset of 8 is already known before any update.
    ScriptedProjectile* shot = Make("behaviourModifier = { objectType = 'ObjectGravitationModifier', "
                                    "gravitateAroundOwner = false, gravitateObjName = 'Orbited', ellipseExtension = 2, "
                                    "minSpeed = 10, maxSpeed = 10, distForNormalDir = 5, maxAngDegsToFireAtPlayer = 5 }\n",
                                    centre->GetPosition() + Vector3(8, 0, 0), Vector3());
    ASSERT_NE(nullptr, shot);
    const ObjectGravitationModifier* orbit =
        dynamic_cast<const ObjectGravitationModifier*>(shot->GetBehaviourModifier());
    ASSERT_NE(nullptr, orbit);
    EXPECT_NEAR(8.0f, orbit->GetOffset().x, 1e-4f);
    shot->Update(0.1f);
    EXPECT_TRUE(orbit->IsOrbiting());

    // Pending destruction is not processed here, so the orbit has to notice the loss on the very
    // next update.
    gameWorld->DestroyObject(centre);
    shot->Update(0.1f);
    EXPECT_FLOAT_EQ(0.0f, shot->GetVelocity().x);
    // The speed of 25 is above the script's maxSpeed of 10, so that limit does not apply once the
    // centre is gone. With gravity 0 nothing bends the path.
    EXPECT_FLOAT_EQ(25.0f, shot->GetVelocity().y);
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}
