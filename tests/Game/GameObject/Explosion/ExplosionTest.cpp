// Explosions on a real raster: when a blast goes off (never on creation, once only), what it
// does to the objects in its box (seen or behind a wall), to the cells in its radius and to
// a placeable standing on several of them, how it pushes a grid, and the blasts that shells
// and the area's random explosions set off.

#include "../Island/GridTestSupport.h"

#include "../../../Support/GameObjectTestSupport.h"
#include "../../../Support/PlainCreature.h"
#include "Box2D/Box2DController.h"
#include "Box2D/Box2DManager.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/DamageModelling/DamageDesc.h"
#include "Game/GameObject/Explosion/DamageableObjectQuery.h"
#include "Game/GameObject/Explosion/Explosion.h"
#include "Game/GameObject/Island/BlockType.h"
#include "Game/GameObject/Island/Processors/ExplodingBlockProcessor.h"
#include "Game/GameObject/Placeable/PlaceableObject.h"
#include "Game/GameObject/Projectile/Projectile.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
const float Dt = 1.0f / 60.0f;

// A creature that keeps every blow it takes instead of losing health.
class Target : public TestObjectOf<PlainCreature>
{
public:
    using TestObjectOf<PlainCreature>::TestObjectOf;
    GameObject* Clone() const override { return ENGINE_NEW Target(*this); }
    using PlainCreature::ApplyDamage;
    void ApplyDamage(const DamageDesc& damage, const HitInfo& hit) override
    {
        blows.push_back(damage);
        hits.push_back(hit);
    }
    int BlastsTaken() const
    {
        int count = 0;
        for (const DamageDesc& blow : blows)
            count += blow.attackType == AttackType_Explosion ? 1 : 0;
        return count;
    }

    std::vector<DamageDesc> blows;
    std::vector<HitInfo> hits;
};

// A placeable that counts the hits it takes.
class CountingPlaceable : public TestObjectOf<PlaceableObject>
{
public:
    CountingPlaceable() : TestObjectOf<PlaceableObject>(L"Door") {}
    bool ApplyDamage(const DamageDesc& damage, const HitInfo& hit) override
    {
        ++hitCount;
        lastDamage = damage.physicalDamage;
        return PlaceableObject::ApplyDamage(damage, hit);
    }
    int hitCount = 0;
    float lastDamage = 0.0f;
};
} // namespace

class ExplosionTest : public GridWorldTest
{
protected:
    // A body grid whose cell (x, y) is the world square from offset + (x, y), full of the type.
    BlockGridObject* SolidGrid(int width, int height, const Vector3& offset, uint8_t type)
    {
        ScriptSpace space;
        EXPECT_TRUE(space.RunFile("../Data/Objects/BlockGrid.lua"));
        ScriptTableAccessor globals;
        globals.InitFromGlobals(space);
        BlockGridObject* grid = ENGINE_NEW BlockGridObject(globals);
        if (!grid)
            return nullptr;
        grids.push_back(grid);
        grid->Resize(width, height);
        const Vector3 position = offset + Vector3(width * 0.5f, height * 0.5f, 0.0f) - grid->GetCollisionOffset();
        grid->Initialize(nextId++, gameWorld, &position, 0.0f);
        grid->SetPosition(position);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (type != 0)
                    grid->SetBlockType(IntVector2(x, y), type, 0, true, false, false);
        return grid;
    }

    Target* MakeTarget(const Vector3& position)
    {
        RegisterBlueprint(gameWorld->GetFactory().GetObjectTypes(), "Target", &CreateBlueprint<GameObject, Target>);
        WriteText("Target.lua", "objectType = 'Target'\nname = 'Target'\nCharacterName = 'Target'\n"
                                "maxHealth = 100\nmaxAirSupply = 1\nidleDangerLevel = 0\naggressiveDangerLevel = 0\n"
                                "physics = { objectType = 'b2_staticBody', fixtures = { { shapeType = 'box', "
                                "halfExtentX = 0.4, halfExtentY = 0.4, density = 1 } } }\n");
        Target* target = gameWorld->CreateObjectOfType<Target>(WidePath("Target.lua"), &position, 0.0f);
        if (target && !gameWorld->AddObject(target))
        {
            GameWorld::DiscardObject(target);
            return nullptr;
        }
        return target;
    }

    // An explosion file of the keys, created through the world at the position (not yet
    // added to it, not yet set off).
    Explosion* MakeExplosion(const std::string& keys, const Vector3& position)
    {
        // A file of its own each time: the world keeps the first object of a path.
        const std::string name = "Blast" + std::to_string(++blastFiles) + ".lua";
        WriteText(name, "objectType = 'Explosion'\nname = 'Blast'\n" + keys);
        return gameWorld->CreateObjectOfType<Explosion>(WidePath(name), &position, 0.0f);
    }

    // Made, told its source, set off and handed to the world, as spawners do.
    Explosion* SetOff(const std::string& keys, const Vector3& position, GameObjectId source = 77)
    {
        Explosion* blast = MakeExplosion(keys, position);
        if (!blast)
            return nullptr;
        blast->SetSource(Vector3(0.0f, 1.0f, 0.0f), source);
        blast->Activate();
        if (!gameWorld->AddObject(blast))
        {
            GameWorld::DiscardObject(blast);
            return nullptr;
        }
        return blast;
    }

    static std::string Keys(float radius, float damage, float knockback = 0.0f, const char* type = "Falling")
    {
        return "splashRadius = " + std::to_string(radius) + "\ndamage = { attackType = '" + type +
               "', physicalDamage = " + std::to_string(damage) +
               ", knockbackMagnitude = " + std::to_string(knockback) + " }\n";
    }

    int blastFiles = 0;

    static int Hp(BlockGridObject* grid, int x, int y) { return grid->GetBlockInstance(IntVector2(x, y)).GetHitPoints(); }
};

TEST_F(ExplosionTest, CreatingItNeverSetsItOffAndItGoesOffOnceOnActivationOrOnItsFirstActiveUpdate)
{
    Target* target = MakeTarget(Vector3(2.0f, 0.5f, 0.0f));
    ASSERT_NE(nullptr, target);
    struct Case
    {
        const char* name;
        std::string extraKeys;
        bool delayed;
    };
    const Case cases[] = {
        {"on activation, though the file asks to start when initialised", "activateOnInit = true\n", false},
        {"on the first update", "delayExplosionUntilUpdate = true\n", true},
    };
    for (const Case& c : cases)
    {
        target->blows.clear();
        Explosion* blast = MakeExplosion(Keys(3.0f, 10.0f, 0.0f, "Explosion") + c.extraKeys, Vector3(0.0f, 0.5f, 0.0f));
        ASSERT_NE(nullptr, blast) << c.name << ReadErrorLog();
        EXPECT_FALSE(blast->IsActive()) << c.name;
        EXPECT_FALSE(blast->HasExploded()) << c.name;
        EXPECT_EQ(0, target->BlastsTaken()) << c.name;
        blast->SetSource(Vector3(1.0f, 0.0f, 0.0f), 42);
        blast->Activate();
        const GameObjectId id = blast->GetId();
        ASSERT_TRUE(gameWorld->AddObject(blast));
        EXPECT_EQ(c.delayed ? 0 : 1, target->BlastsTaken()) << c.name;
        for (int i = 0; i < 3; ++i)
        {
            // Set off again while it lasts (an effect without controllers ends at once).
            if (gameWorld->FindObjectById(id) == blast)
            {
                blast->Explode();
                blast->Activate();
            }
            gameWorld->Update(Dt);
        }
        ASSERT_EQ(1, target->BlastsTaken()) << c.name;
        EXPECT_EQ(42, target->hits.back().attackerId) << c.name;
        EXPECT_FLOAT_EQ(10.0f, target->blows.back().physicalDamage) << c.name;
    }

    // A delayed blast that is never updated while active never goes off.
    target->blows.clear();
    Explosion* idle = MakeExplosion(Keys(3.0f, 10.0f) + "delayExplosionUntilUpdate = true\n", Vector3(0.0f, 0.5f, 0.0f));
    ASSERT_NE(nullptr, idle);
    idle->Update(Dt);
    EXPECT_FALSE(idle->HasExploded());
    EXPECT_EQ(0, static_cast<int>(target->blows.size()));
    GameWorld::DiscardObject(idle);
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(ExplosionTest, TheQueryKeepsEachGridAndEachObjectOnceWithTheFixtureMetFirst)
{
    // Two grids and two creatures, each pair of one class; the first creature has a second
    // fixture, whose id is stored as a negative 16-bit number.
    BlockGridObject* first = SolidGrid(2, 2, Vector3(0.0f, 0.0f, 0.0f), DirtType);
    BlockGridObject* second = SolidGrid(2, 2, Vector3(4.0f, 0.0f, 0.0f), DirtType);
    ASSERT_NE(nullptr, first);
    ASSERT_NE(nullptr, second);
    Target* one = MakeTarget(Vector3(1.0f, 5.0f, 0.0f));
    Target* two = MakeTarget(Vector3(3.0f, 5.0f, 0.0f));
    ASSERT_NE(nullptr, one);
    ASSERT_NE(nullptr, two);
    gameWorld->Update(Dt);
    auto body = [](PhysicalObject* object) { return static_cast<Box2DController*>(object->GetController())->GetBody(); };
    b2PolygonShape square;
    square.SetAsBox(0.2f, 0.2f);
    b2FixtureDef extra;
    extra.shape = &square;
    extra.userData.pointer = 0xFFFEu;
    b2Fixture* oneSecond = body(one)->CreateFixture(&extra);
    b2Fixture* oneFirst = body(one)->GetFixtureList()->GetNext();
    ASSERT_NE(nullptr, oneFirst);
    b2Fixture* firstGrid = body(first)->GetFixtureList();
    b2Fixture* secondGrid = body(second)->GetFixtureList();
    b2Fixture* twoFixture = body(two)->GetFixtureList();
    ASSERT_NE(nullptr, firstGrid);
    ASSERT_NE(nullptr, secondGrid);
    ASSERT_NE(nullptr, twoFixture);

    DamageableObjectQuery query;
    for (b2Fixture* fixture : {oneSecond, firstGrid, oneFirst, twoFixture, secondGrid, firstGrid, oneSecond})
        EXPECT_TRUE(query.ReportFixture(fixture));
    EXPECT_TRUE(query.ReportFixture(nullptr));

    ASSERT_EQ(2u, query.GetGrids().size());
    EXPECT_EQ(first, query.GetGrids()[0].grid);
    EXPECT_EQ(second, query.GetGrids()[1].grid);
    ASSERT_EQ(2u, query.GetObjects().size());
    EXPECT_EQ(one, query.GetObjects()[0].object);
    EXPECT_EQ(oneSecond, query.GetObjects()[0].fixture);
    EXPECT_EQ(-2, query.GetObjects()[0].fixtureId);
    EXPECT_EQ(two, query.GetObjects()[1].object);
    EXPECT_EQ(twoFixture, query.GetObjects()[1].fixture);
}

TEST_F(ExplosionTest, ObjectsInTheOpenTakeTheFullBlowAnywhereInTheBoxAndBehindAWallNothing)
{
    // A wall column at x = 4 (world squares 4..5), rows 0..5.
    BlockGridObject* wall = SolidGrid(1, 6, Vector3(4.0f, 0.0f, 0.0f), StoneBrickType);
    ASSERT_NE(nullptr, wall);
    gameWorld->Update(Dt);
    struct Case
    {
        const char* name;
        Vector3 at;
        float damage, knockback;
    };
    const Vector3 blast(3.0f, 3.0f, 0.0f);
    const Case cases[] = {
        {"close, in the open", Vector3(2.0f, 3.0f, 0.0f), 40.0f, 12.0f},
        {"in the box's corner, beyond the radius", Vector3(0.3f, 0.3f, 0.0f), 40.0f, 12.0f},
        {"behind the wall, close", Vector3(5.7f, 3.0f, 0.0f), 0.0f, 0.0f},
    };
    for (const Case& c : cases)
    {
        Target* target = MakeTarget(c.at);
        ASSERT_NE(nullptr, target) << c.name;
        gameWorld->Update(Dt);
        ASSERT_NE(nullptr, SetOff(Keys(3.0f, 40.0f, 12.0f, "Explosion") +
                                      "damage.creatureEffect = 'BurningEffect'\ndamage.dismantleOnDestroy = true\n",
                                  blast))
            << c.name;
        ASSERT_EQ(1u, target->blows.size()) << c.name;
        const DamageDesc& blow = target->blows[0];
        EXPECT_FLOAT_EQ(c.damage, blow.physicalDamage) << c.name;
        EXPECT_FLOAT_EQ(c.knockback, blow.knockbackMagnitude) << c.name;
        EXPECT_EQ(NoEffect, blow.creatureEffect) << c.name;
        EXPECT_FALSE(blow.dismantleOnDestroy) << c.name;
        // Pushed away from the blast, towards the object (whose box, drawn from a picture it
        // does not have here, is not known: its position stands in).
        const HitInfo& hit = target->hits[0];
        EXPECT_NEAR(c.at.x - blast.x, hit.impactVelocity.x, 1e-3f) << c.name;
        EXPECT_NEAR(c.at.y - blast.y, hit.impactVelocity.y, 1e-3f) << c.name;
        EXPECT_EQ(77, hit.attackerId) << c.name;
        gameWorld->DestroyObject(target);
        gameWorld->Update(Dt);
    }
}

TEST_F(ExplosionTest, CellsFallOffWithDistanceInARoundCraterAndARadiusOfNoughtHitsTheCellUnderIt)
{
    // Steel plate has 100 hit points; a falling attack of 100 takes 100 x fall-off.
    BlockGridObject* grid = SolidGrid(9, 9, Vector3(0.0f, 0.0f, 0.0f), SteelPlateType);
    ASSERT_NE(nullptr, grid);
    // The blast at the centre of cell (4, 4), radius 4.
    ASSERT_NE(nullptr, SetOff(Keys(4.0f, 100.0f), Vector3(4.5f, 4.5f, 0.0f)));
    EXPECT_TRUE(grid->GetBlockInstance(IntVector2(4, 4)).IsForegroundDestroyed());
    EXPECT_EQ(75, Hp(grid, 7, 4)) << "3 cells away: a quarter of the blow";
    EXPECT_EQ(75, Hp(grid, 4, 1));
    EXPECT_EQ(100, Hp(grid, 8, 4)) << "exactly at the radius: nothing";
    EXPECT_EQ(100, Hp(grid, 7, 7)) << "the box's corner lies beyond the radius";
    EXPECT_EQ(100, Hp(grid, 0, 0));
    // The far rows and columns of the box are visited like the near ones.
    EXPECT_EQ(Hp(grid, 1, 4), Hp(grid, 7, 4));
    EXPECT_EQ(Hp(grid, 4, 1), Hp(grid, 4, 7));

    // Radius 0 on a cell's centre hits that cell alone, fully.
    BlockGridObject* other = SolidGrid(3, 3, Vector3(20.0f, 0.0f, 0.0f), SteelPlateType);
    ASSERT_NE(nullptr, other);
    ASSERT_NE(nullptr, SetOff(Keys(0.0f, 40.0f), Vector3(21.5f, 1.5f, 0.0f)));
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(x == 1 && y == 1 ? 60 : 100, Hp(other, x, y)) << x << ", " << y;

    // A blast a hundred rows tall falls off alike above and below its centre.
    BlockGridObject* column = SolidGrid(1, 101, Vector3(40.0f, 0.0f, 0.0f), SteelPlateType);
    ASSERT_NE(nullptr, column);
    ASSERT_NE(nullptr, SetOff(Keys(50.0f, 100.0f), Vector3(40.5f, 50.5f, 0.0f)));
    EXPECT_EQ(50, Hp(column, 0, 75));
    EXPECT_EQ(100, Hp(column, 0, 100));
    for (int k = 1; k <= 50; ++k)
        EXPECT_EQ(Hp(column, 0, 50 - k), Hp(column, 0, 50 + k)) << k;
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(ExplosionTest, APlaceableOnFourCellsIsHitOnceAtTheirAverageFallOff)
{
    BlockGridObject* grid = SolidGrid(6, 4, Vector3(0.0f, 0.0f, 0.0f), SteelPlateType);
    ASSERT_NE(nullptr, grid);
    CountingPlaceable door;
    door.SetMaxHitPoints(500.0f);
    door.SetHitPoints(500.0f);
    const uint16_t slot = grid->AddPlaceable(&door, -1);
    for (int y = 1; y <= 2; ++y)
    {
        for (int x = 2; x <= 3; ++x)
        {
            grid->SetBlockType(IntVector2(x, y), SolidPlaceableType, 0, true, false, false);
            grid->GetPlaceableSlots().SetIndex(IntVector2(x, y), slot);
        }
    }
    // The blast 4 left of the door's left column: its cells lie 4.5 .. 5.5 + a little away.
    const Vector3 at(-2.0f, 2.0f, 0.0f);
    const float r = 10.0f;
    float sum = 0.0f;
    for (int y = 1; y <= 2; ++y)
        for (int x = 2; x <= 3; ++x)
            sum += 1.0f - std::hypot(x + 0.5f - at.x, y + 0.5f - at.y) / r;
    ASSERT_NE(nullptr, SetOff(Keys(r, 100.0f), at));
    EXPECT_EQ(1, door.hitCount);
    EXPECT_NEAR(100.0f * sum / 4.0f, door.lastDamage, 1e-3f);
    grid->RemovePlaceable(&door);
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(ExplosionTest, AHurtGridIsPushedFromTheBlastTowardsTheCentroidOfItsCells)
{
    struct Case
    {
        const char* name;
        Vector3 blast;
        float signX, signY;
    };
    const Case cases[] = {
        {"blast on the left", Vector3(-1.0f, 1.0f, 0.0f), 1.0f, 0.0f},
        {"blast below", Vector3(1.0f, -1.0f, 0.0f), 0.0f, 1.0f},
    };
    float x = 0.0f;
    for (const Case& c : cases)
    {
        const Vector3 offset(x, 0.0f, 0.0f);
        BlockGridObject* hull = SolidGrid(2, 2, offset, SteelPlateType);
        ASSERT_NE(nullptr, hull) << c.name;
        ASSERT_NE(nullptr, SetOff(Keys(3.0f, 1.0f, 500.0f), c.blast + offset)) << c.name;
        manager->Update(Dt);
        const Vector3 v = hull->GetVelocity();
        EXPECT_GT(v.x * c.signX + v.y * c.signY, 0.0f) << c.name;
        x += 30.0f;
    }
}

TEST_F(ExplosionTest, AShellStoppedByAWallExplodesOnceThrowsShrapnelAndCratersTheWall)
{
    BlockGridObject* wall = SolidGrid(3, 8, Vector3(10.0f, 0.0f, 0.0f), StoneBrickType);
    ASSERT_NE(nullptr, wall);
    Target* target = MakeTarget(Vector3(8.0f, 4.0f, 0.0f));
    ASSERT_NE(nullptr, target);
    // Fired from just past the target towards the wall's face at x = 10.
    const Vector3 from(9.0f, 4.5f, 0.0f);
    Projectile* shell = gameWorld->CreateObjectOfType<Projectile>(L"../Data/Objects/Projectiles/Shell.lua", &from, 0.0f);
    ASSERT_NE(nullptr, shell) << ReadErrorLog();
    shell->SetVelocity(Vector3(60.0f, 0.0f, 0.0f));
    shell->SetAimLayer(3);
    const GameObjectId shellId = shell->GetId();
    ASSERT_TRUE(gameWorld->AddObject(shell));
    int frames = 0;
    for (; frames < 60 && gameWorld->FindObjectById(shellId); ++frames)
        gameWorld->Update(Dt);
    ASSERT_EQ(nullptr, gameWorld->FindObjectById(shellId)) << "the shell never stopped";
    int shrapnel = 0;
    for (const auto& entry : gameWorld->GetObjects())
        shrapnel += std::wstring(entry.second->GetName()) == L"Shrapnel" ? 1 : 0;
    EXPECT_GT(shrapnel, 0);
    for (int i = 0; i < 30; ++i)
        gameWorld->Update(Dt);
    EXPECT_EQ(1, target->BlastsTaken());
    // The wall's face is torn away.
    EXPECT_TRUE(wall->GetBlockInstance(IntVector2(0, 4)).IsForegroundDestroyed());
    // The shrapnel it threw hit the target too (or flew past), but as projectiles.
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();

    Explosion* data = gameWorld->CreateObjectOfType<Explosion>(L"../Data/GameEffects/ShellExplosion.lua", &from, 0.0f);
    ASSERT_NE(nullptr, data);
    EXPECT_FLOAT_EQ(6.0f, data->GetSplashRadius());
    EXPECT_EQ(L"../Data/Objects/Projectiles/Shrapnel.lua", data->GetExplodeProjectile());
    EXPECT_GT(data->GetExplodeNumProjectiles(), 0);
    EXPECT_EQ(AttackType_Explosion, data->GetDamage().attackType);
    GameWorld::DiscardObject(data);
}

TEST_F(ExplosionTest, TheAreasRandomBlastGoesOffOnceAndCratersAroundItsCell)
{
    BlockGridObject* ground = SolidGrid(12, 6, Vector3(0.0f, 0.0f, 0.0f), DirtType);
    ASSERT_NE(nullptr, ground);
    Target* target = MakeTarget(Vector3(6.5f, 7.0f, 0.0f));
    ASSERT_NE(nullptr, target);
    ExplodingBlockProcessor exploding;
    bool went = false;
    for (int i = 0; i < 400000 && !went; ++i)
        went = exploding.ProcessCell(*ground, IntVector2(6, 5));
    ASSERT_TRUE(went);
    const Explosion* blast = dynamic_cast<const Explosion*>(gameWorld->FindAnyObjectByName(L"ExplodingAreaExplosion"));
    ASSERT_NE(nullptr, blast);
    EXPECT_TRUE(blast->HasExploded());
    for (int i = 0; i < 10; ++i)
        gameWorld->Update(Dt);
    EXPECT_EQ(1, target->BlastsTaken());
    EXPECT_LT(ground->GetBlockHitPoints(IntVector2(6, 5)), ground->GetBlockHitPoints(IntVector2(0, 0)));
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}
