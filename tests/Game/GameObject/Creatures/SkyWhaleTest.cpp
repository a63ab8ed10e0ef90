// The sky whale on a fake world: where it turns (blocked ahead, the area's edges, now and
// then by chance), how hurt turns it on its attacker and how it calms down, the chase's
// brake and charge, the effect its blow shows, its death into a hulk, the tamed turn, and a
// tamed whale kept by a save.

#include "OnGroundCreatureFixture.h"

#include "Core/Archive/MemoryInputArchive.h"
#include "Core/Archive/MemoryOutputArchive.h"
#include "Core/Math/Random.h"
#include "Game/GameObject/Creatures/SkyWhale.h"
#include "Game/GameObject/Creatures/SkyWhaleDamageEffectQueryCallback.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Game/GameObject/Ship/Airship.h"
#include "Game/GameObject/UnSerializeGameObject.h"

#include <string>
#include <vector>

namespace
{
// A whale that counts the sounds it plays (the roar at a new attacker, the ram sound at a
// charge's start) instead of playing them.
class CountingWhale : public SkyWhale
{
public:
    using SkyWhale::SkyWhale;
    GameObject* Clone() const override { return ENGINE_NEW CountingWhale(*this); }

    mutable int sounds = 0;

protected:
    void PlaySound(const AudioGUID&) const override { ++sounds; }
};

class SkyWhaleTest : public OnGroundCreatureWorldTest
{
protected:
    void SetUp() override
    {
        OnGroundCreatureWorldTest::SetUp();
        if (HasFatalFailure())
            return;
        RegisterBlueprint(gameWorld->GetFactory().GetObjectTypes(), "CountingWhale",
                          &CreateBlueprint<GameObject, CountingWhale>);
        RegisterBlueprint(gameWorld->GetFactory().GetObjectTypes(), "Airship", &CreateBlueprint<GameObject, Airship>);
        WriteText("WhaleAnimations.lua", AnimationFile());
        // Hulks are made anew from their files each time: they lie where the game names them.
        const std::string hulks = DataSubfolder("Objects/AirShips/CorpseShips");
        TestSupport::WriteFileBytes(hulks + "/SkyWhaleLeftCorpseShip.lua", HulkFile("WhaleLeftHulk"));
        TestSupport::WriteFileBytes(hulks + "/SkyWhaleRightCorpseShip.lua", HulkFile("WhaleRightHulk"));
        ClearErrorLog();
    }

    void TearDown() override
    {
        if (gameWorld)
            gameWorld->SetCurrentArea(nullptr);
        OnGroundCreatureWorldTest::TearDown();
    }

    // Swimming and the brake loop; the turn and the death run 4 frames at 10 a second.
    static std::string AnimationFile()
    {
        std::string text = "Animations = {\n";
        for (int i : {1, 2, 3, 5, 6})
        {
            const bool once = i == 3 || i == 6;
            text += "[" + std::to_string(i) +
                    "] = { colorMap = { value = '../Data/Materials/Textures/Placeables/Placeable_crate.tga', "
                    "useMipmapping = false }, maxFramesInSheet = 4, startFrameInSheet = 0, numFrames = " +
                    (once ? "4" : "1") + ", framesPerSecond = 10, looping = " + (once ? "false" : "true") +
                    ", frameWidth = 8 },\n";
        }
        return text + "}\n";
    }

    static std::string HulkFile(const std::string& name)
    {
        return "objectType = 'Airship'\nname = '" + name +
               "'\nisCorpse = true\nmaxBlocksX = 4\nmaxBlocksY = 2\n"
               "physics = { objectType = 'b2_dynamicBody', fixtures = { { shapeType = 'raster', cellSize = 1, "
               "halfExtentX = 0, halfExtentY = 0, collisionCategory = 'Ship' } } }\n";
    }

    std::string WhaleFile(const std::string& extra) const
    {
        return "objectType = 'CountingWhale'\nname = 'SkyWhale'\nCharacterName = 'SkyWhale'\nmaxHealth = 100\n"
               "maxAirSupply = 3\nidleDangerLevel = 1\naggressiveDangerLevel = 4\naffectedByGas = false\n"
               "faction = 'SkyWhales'\n"
               "sprites = { { name = 'Whale', material = '../Data/Materials/Sprite.lua', texture = { fileName = "
               "'../Data/Materials/Textures/Placeables/Placeable_crate.tga', paramName = 'uColorMap', "
               "useMipmapping = false }, animationConfig = '" +
               Path("WhaleAnimations.lua") +
               "', startAnimation = 1, width = 20, height = 6, alphaRef = 0.5 } }\n"
               "leftCorpseFile = '../Data/Objects/AirShips/CorpseShips/SkyWhaleLeftCorpseShip.lua'\n"
               "rightCorpseFile = '../Data/Objects/AirShips/CorpseShips/SkyWhaleRightCorpseShip.lua'\n"
               "angeredSound = 'AUDIO_EVENT_SOUND_CREATURES_SKY_WHALE_ANGERED'\n"
               "attackSound = 'AUDIO_EVENT_SOUND_CREATURES_SKY_WHALE_ATTACK'\n" + extra +
               "\nphysics = { objectType = 'b2_dynamicBody', fixtures = { { shapeType = 'box', halfExtentX = 10, "
               "halfExtentY = 3, density = 0.1, friction = 0, collisionCategory = 'Character' } } }\n";
    }

    CountingWhale* SpawnWhale(const Vector3& position, const std::string& extra = std::string())
    {
        const std::string file = "Whale" + std::to_string(m_whaleFiles++) + ".lua";
        WriteText(file, WhaleFile(extra));
        CountingWhale* whale = gameWorld->CreateObjectOfType<CountingWhale>(WidePath(file), &position, 0.0f);
        EXPECT_NE(nullptr, whale) << ReadErrorLog();
        if (whale)
        {
            EXPECT_TRUE(gameWorld->AddObject(whale));
        }
        return whale;
    }

    // An empty area of w x h cells with its corner at the origin, made the current one.
    WorldArea* MakeArea(int w, int h)
    {
        WorldArea* area = MakeGrid<WorldArea>(std::vector<std::string>(h, std::string(w, '.')), Vector3(), false);
        EXPECT_NE(nullptr, area);
        gameWorld->SetCurrentArea(area);
        return area;
    }

    static HitInfo From(const GameObject* attacker)
    {
        HitInfo hit;
        hit.attackerId = attacker ? attacker->GetId() : InvalidGameObjectId;
        return hit;
    }

    // Updates of the whale alone (no physics step), dt each.
    static void Updates(SkyWhale* whale, int count, float dt)
    {
        for (int i = 0; i < count && !whale->IsDestroyed(); ++i)
            whale->Update(dt);
    }

private:
    int m_whaleFiles = 0;
};
} // namespace

// The strip ahead of the front, a tenth of the body's length deep and half its height
// tall, is blocked by one solid, whole block (it covers 2 x 3 cells here); blocks behind the
// front, past the strip's end, or destroyed, do not count.
TEST_F(SkyWhaleTest, BlockedAheadLooksAtTheStripBeforeItsFront)
{
    BlockGridObject* grid = MakeIsland(std::vector<std::string>(12, std::string(40, '.')), Vector3());
    ASSERT_NE(nullptr, grid);
    CountingWhale* whale = SpawnWhale(Vector3(60.0f, 60.0f, 0.0f));
    ASSERT_NE(nullptr, whale);

    struct Case
    {
        const char* what;
        bool facingLeft;
        std::vector<IntVector2> solid;
        bool destroyed;
        bool blocked;
    };
    // Facing right (the body's centre at x 10.5) the front lies in the middle of column 20
    // and the strip covers columns 20 and 21, rows 4 to 6; facing left (the centre at 12.5)
    // the front lies in the middle of column 2 and the strip covers columns 0 and 1.
    const std::vector<Case> cases = {
        {"nothing", false, {}, false, false},
        {"one block ahead", false, {IntVector2(21, 5)}, false, true},
        {"one block at the front", false, {IntVector2(20, 4)}, false, true},
        {"behind the front", false, {IntVector2(19, 5)}, false, false},
        {"past the strip", false, {IntVector2(22, 5)}, false, false},
        {"above the strip", false, {IntVector2(21, 7)}, false, false},
        {"destroyed", false, {IntVector2(21, 5)}, true, false},
        {"ahead of a left-facing whale", true, {IntVector2(1, 5)}, false, true},
        {"behind a left-facing whale's front", true, {IntVector2(3, 5)}, false, false},
        {"behind a left-facing whale", true, {IntVector2(21, 5)}, false, false},
    };
    const Vector3 corner = CellCorner(grid, 0, 0);
    for (const Case& c : cases)
    {
        for (int y = 0; y < grid->GetHeight(); ++y)
            for (int x = 0; x < grid->GetWidth(); ++x)
                grid->SetBlockInstance(IntVector2(x, y), BlockInstance(0x81));
        for (const IntVector2& cell : c.solid)
        {
            BlockInstance block(0x81);
            block.SetForegroundType(IslandRock1Type);
            block.SetForegroundDestroyed(c.destroyed);
            grid->SetBlockInstance(cell, block);
        }
        // The body spans y 2.5 .. 8.5 past the grid's corner.
        whale->GetController()->SetPosition(corner + Vector3(c.facingLeft ? 12.5f : 10.5f, 5.5f, 0.0f));
        whale->SetFacingLeft(c.facingLeft);
        EXPECT_EQ(c.blocked, whale->IsBlockedAhead(grid)) << c.what;
    }
    EXPECT_FALSE(whale->IsBlockedAhead(nullptr));
}

// With its turn checks due, a wandering whale turns when it swims out past the side it
// swims towards, and only then.
TEST_F(SkyWhaleTest, AWanderingWhaleTurnsBackAtTheEdgeItSwimsTowards)
{
    WorldArea* area = MakeArea(40, 20);
    ASSERT_NE(nullptr, area);
    const AABB bounds = area->GetBoundsWithBorder();
    struct Case
    {
        const char* what;
        float x;
        bool facingLeft;
        bool turns;
    };
    const Case cases[] = {
        {"inside, swimming right", (bounds.min.x + bounds.max.x) * 0.5f, false, false},
        {"past the right edge, swimming right", bounds.max.x + 15.0f, false, true},
        {"past the right edge, swimming left", bounds.max.x + 15.0f, true, false},
        {"past the left edge, swimming left", bounds.min.x - 15.0f, true, true},
        {"past the left edge, swimming right", bounds.min.x - 15.0f, false, false},
    };
    for (const Case& c : cases)
    {
        RandomSeed(7);
        CountingWhale* whale = SpawnWhale(Vector3(c.x, bounds.max.y + 40.0f, 0.0f));
        ASSERT_NE(nullptr, whale);
        whale->SetFacingLeft(c.facingLeft);
        whale->SetState(SkyWhaleState_Wander);
        EXPECT_FLOAT_EQ(2.0f, whale->GetTurnCheckDelay());
        EXPECT_EQ(c.facingLeft ? -1.0f : 1.0f, whale->GetSwimDirection().x > 0.0f ? 1.0f : -1.0f) << c.what;
        // The checks wait for the delay.
        Updates(whale, 1, 1.0f);
        EXPECT_EQ(SkyWhaleState_Wander, whale->GetState()) << c.what;
        Updates(whale, 1, 1.0f);
        EXPECT_EQ(c.turns ? SkyWhaleState_Turn : SkyWhaleState_Wander, whale->GetState()) << c.what;
        EXPECT_EQ(SkyWhaleState_Wander, whale->GetStateAfterTurn()) << c.what;
        gameWorld->DestroyObject(whale);
    }
}

// At each change of swim direction a whale turns by a 5 % chance: over many seeds some
// turn and most do not. A turn ends, with its animation, facing the other way.
TEST_F(SkyWhaleTest, AWanderingWhaleSometimesTurnsByChanceAndTheTurnFlipsIt)
{
    CountingWhale* whale = SpawnWhale(Vector3(0.0f, 100.0f, 0.0f));
    ASSERT_NE(nullptr, whale);
    int turns = 0;
    const int seeds = 400;
    for (int seed = 1; seed <= seeds; ++seed)
    {
        whale->SetFacingLeft(false);
        whale->SetState(SkyWhaleState_Wander);
        RandomSeed(static_cast<uint32_t>(seed));
        // The swim-change timer runs out within 5 s.
        for (int i = 0; i < 51 && whale->GetState() == SkyWhaleState_Wander; ++i)
            whale->Update(0.1f);
        if (whale->GetState() == SkyWhaleState_Turn)
            ++turns;
    }
    EXPECT_GT(turns, seeds * 2 / 100);
    EXPECT_LT(turns, seeds * 10 / 100);

    whale->SetFacingLeft(false);
    whale->StartTurn(SkyWhaleState_Wander);
    Updates(whale, 60, 1.0f / 60.0f);
    EXPECT_EQ(SkyWhaleState_Wander, whale->GetState());
    EXPECT_TRUE(whale->IsFacingLeft());
    EXPECT_LT(whale->GetSwimDirection().x, 0.0f);
}

// A hit turns the whale on its attacker: the roar once per new attacker, hostile factions
// both ways, the chase. Ten seconds after the last hit it forgets and wanders again.
TEST_F(SkyWhaleTest, HurtItHuntsItsAttackerUntilTheGoBackTimeHasPassed)
{
    CountingWhale* whale = SpawnWhale(Vector3(0.0f, 100.0f, 0.0f));
    Character* first = SpawnCharacter(Vector3(-60.0f, 100.0f, 0.0f), "Character.lua");
    Character* second = SpawnCharacter(Vector3(60.0f, 100.0f, 0.0f), "Character.lua");
    ASSERT_TRUE(whale && first && second);
    EXPECT_FALSE(whale->IsAggressive());

    struct Step
    {
        Character* attacker;
        float damage;
        int roars;
    };
    const Step steps[] = {{first, 5.0f, 1}, {first, 5.0f, 1}, {second, 5.0f, 2}, {first, 0.0f, 2}, {first, 5.0f, 3}};
    for (const Step& s : steps)
    {
        whale->ApplyDamage(Damage(s.damage), From(s.attacker));
        EXPECT_EQ(s.roars, whale->sounds);
    }
    EXPECT_EQ(first->GetId(), whale->GetTarget());
    EXPECT_EQ(SkyWhaleState_Pursue, whale->GetState());
    EXPECT_TRUE(whale->IsAggressive());
    EXPECT_TRUE(whale->GetFaction().IsHostileTo(first->GetFaction().GetFactionId()));
    EXPECT_TRUE(first->GetFaction().IsHostileTo(whale->GetFaction().GetFactionId()));
    // An anonymous hit angers nobody but still restarts the timer.
    whale->ApplyDamage(Damage(1.0f), HitInfo());
    EXPECT_EQ(3, whale->sounds);

    Updates(whale, 9 * 10, 0.1f);
    EXPECT_TRUE(whale->IsAggressive());
    Updates(whale, 3 * 10, 0.1f);
    // A turn under way finishes first.
    Updates(whale, 10, 0.1f);
    EXPECT_EQ(SkyWhaleState_Wander, whale->GetState());
    EXPECT_FALSE(whale->IsAggressive());
}

// Beside its target and facing it the whale brakes for half a second (held still), then
// charges at full speed with its ram sound; the charge ends, back to the chase, once the
// target is behind it, and back to wandering once the target is dead.
TEST_F(SkyWhaleTest, BrakeThenChargeAndWhereTheChargeEnds)
{
    struct Case
    {
        const char* what;
        bool facingLeft;
        float targetDx;
        bool killTarget;
        int after;
    };
    const Case cases[] = {
        {"target ahead", false, 30.0f, false, SkyWhaleState_Charge},
        {"target behind", false, -30.0f, false, SkyWhaleState_Pursue},
        {"target ahead on the left", true, -30.0f, false, SkyWhaleState_Charge},
        {"target behind on the left", true, 30.0f, false, SkyWhaleState_Pursue},
        {"target dead", false, 30.0f, true, SkyWhaleState_Wander},
    };
    for (const Case& c : cases)
    {
        CountingWhale* whale = SpawnWhale(Vector3(0.0f, 100.0f, 0.0f));
        Character* target = SpawnCharacter(Vector3(c.targetDx, 100.0f, 0.0f), "Character.lua");
        ASSERT_TRUE(whale && target);
        whale->SetFacingLeft(c.facingLeft);
        whale->ApplyDamage(Damage(5.0f), From(target));
        whale->GetController()->SetLinearVelocity(Vector3(7.0f, 3.0f, 0.0f));
        whale->SetState(SkyWhaleState_Brake);
        Updates(whale, 4, 0.1f);
        EXPECT_EQ(SkyWhaleState_Brake, whale->GetState()) << c.what;
        EXPECT_EQ(0.0f, whale->GetController()->GetLinearVelocity().Length()) << c.what;
        EXPECT_EQ(1, whale->sounds); // the roar
        Updates(whale, 1, 0.2f);
        ASSERT_EQ(SkyWhaleState_Charge, whale->GetState()) << c.what;
        EXPECT_EQ(2, whale->sounds); // and the ram
        EXPECT_FLOAT_EQ(c.facingLeft ? -100.0f : 100.0f, whale->GetController()->GetLinearVelocity().x);
        EXPECT_TRUE(whale->IsChargePushPending());
        if (c.killTarget)
            target->SetHealth(0.0f);
        Updates(whale, 1, 0.01f);
        EXPECT_EQ(c.after, whale->GetState()) << c.what;
        gameWorld->DestroyObject(whale);
        gameWorld->DestroyObject(target);
        gameWorld->ProcessPendingDestruction();
    }
}

// The blow of a charge: impact damage of a quarter of the impulse, at most 90; the struck
// creature shows its hit effect for the charge's first 0.03 s, its destroy effect when
// the blow killed it, and nothing in between. The charge ends 0.25 s after the blow.
TEST_F(SkyWhaleTest, AChargesBlowAndTheEffectItShows)
{
    CountingWhale* whale = SpawnWhale(Vector3(0.0f, 100.0f, 0.0f));
    Character* target = SpawnCharacter(Vector3(30.0f, 100.0f, 0.0f), "Character.lua");
    ASSERT_TRUE(whale && target);
    const_cast<DamageGameEffects&>(target->GetDamageGameEffects()).hitEffect = L"Hit.lua";
    const_cast<DamageGameEffects&>(target->GetDamageGameEffects()).destroyEffect = L"Destroy.lua";
    whale->ApplyDamage(Damage(5.0f), From(target));
    whale->SetState(SkyWhaleState_Charge);
    const SkyWhaleDamageEffectQueryCallback effect(whale, target);

    const float before = target->GetHealth();
    whale->OnCreatureCollision(target, 40.0f);
    EXPECT_TRUE(whale->HasChargeHit());
    const float dealt = before - target->GetHealth();
    EXPECT_GT(dealt, 0.0f);
    EXPECT_EQ(L"Hit.lua", effect.GetEffectFile(nullptr, false));
    Updates(whale, 1, 0.02f);
    EXPECT_EQ(L"Hit.lua", effect.GetEffectFile(nullptr, false));
    Updates(whale, 1, 0.02f);
    EXPECT_EQ(L"", effect.GetEffectFile(nullptr, false));
    Updates(whale, 9, 0.02f);
    EXPECT_EQ(SkyWhaleState_Charge, whale->GetState());
    Updates(whale, 2, 0.02f);
    EXPECT_EQ(SkyWhaleState_Pursue, whale->GetState());

    // A huge impulse does at most 90.
    whale->SetState(SkyWhaleState_Charge);
    target->SetMaxHealth(1000.0f);
    target->SetHealth(1000.0f);
    whale->OnCreatureCollision(target, 10000.0f);
    // 90 at most: nine times the blow of impulse 40.
    EXPECT_NEAR(1000.0f - 9.0f * dealt, target->GetHealth(), 0.05f);
    target->SetHealth(0.0f);
    EXPECT_EQ(L"Destroy.lua", effect.GetEffectFile(nullptr, true));

    // Pursuing, a bump turns it away to brake.
    whale->SetState(SkyWhaleState_Pursue);
    whale->OnCreatureCollision(target, 5.0f);
    EXPECT_EQ(SkyWhaleState_Turn, whale->GetState());
    EXPECT_EQ(SkyWhaleState_Brake, whale->GetStateAfterTurn());
}

// A killed whale plays its death, then leaves its hulk (left or right by its facing) with
// its velocity. Its go-back time running out while it dies does not bring it back, hits
// while dying are ignored, and a whale dead without the dying (as one saved while dying
// comes back) dies all the same.
TEST_F(SkyWhaleTest, ADeadWhaleLeavesTheHulkOfItsSideWithItsVelocity)
{
    ASSERT_NE(nullptr, MakeArea(40, 20));
    Character* hunter = SpawnCharacter(Vector3(-60.0f, 100.0f, 0.0f), "Character.lua");
    ASSERT_NE(nullptr, hunter);
    struct Case
    {
        const char* what;
        bool facingLeft;
        bool killedByHit;
        const wchar_t* hulk;
    };
    const Case cases[] = {
        {"facing right", false, true, L"SkyWhaleRightCorpseShip"},
        {"facing left", true, true, L"SkyWhaleLeftCorpseShip"},
        {"dead without the dying", false, false, L"SkyWhaleRightCorpseShip"},
    };
    for (const Case& c : cases)
    {
        CountingWhale* whale = SpawnWhale(Vector3(10.0f, 10.0f, 0.0f), "goBackToIdleMaxTime = 0.05");
        ASSERT_NE(nullptr, whale);
        whale->SetFacingLeft(c.facingLeft);
        if (c.killedByHit)
        {
            whale->ApplyDamage(Damage(60.0f), From(hunter));
            whale->ApplyDamage(Damage(60.0f), From(hunter));
            EXPECT_EQ(SkyWhaleState_Dying, whale->GetState()) << c.what;
        }
        else
        {
            whale->SetHealth(0.0f);
            Updates(whale, 1, 0.01f);
            EXPECT_EQ(SkyWhaleState_Dying, whale->GetState()) << c.what;
        }
        EXPECT_TRUE(whale->IsDead());
        const Vector3 velocity(3.0f, -2.0f, 0.0f);
        for (int i = 0; i < 20 && whale->GetState() == SkyWhaleState_Dying; ++i)
        {
            whale->GetController()->SetLinearVelocity(velocity);
            gameWorld->Update(0.05f);
            whale->ApplyDamage(Damage(5.0f), From(hunter));
            EXPECT_NE(SkyWhaleState_Wander, whale->GetState()) << c.what;
        }
        EXPECT_EQ(SkyWhaleState_Dead, whale->GetState()) << c.what;
        const GameObjectId id = whale->GetId();
        gameWorld->Update(0.05f);
        EXPECT_EQ(nullptr, gameWorld->FindObjectById(id)) << c.what;
        ASSERT_EQ(1u, gameWorld->GetAirships().size()) << c.what << ReadErrorLog();
        Airship* hulk = dynamic_cast<Airship*>(gameWorld->GetAirships()[0]);
        ASSERT_NE(nullptr, hulk);
        EXPECT_EQ(std::wstring(c.hulk), hulk->GetNameString()) << c.what;
        EXPECT_TRUE(hulk->IsCorpse());
        EXPECT_NEAR(velocity.x, hulk->GetVelocity().x, 0.01f) << c.what;
        EXPECT_NEAR(velocity.y, hulk->GetVelocity().y, 0.01f) << c.what;
        gameWorld->DestroyObject(hulk);
        gameWorld->ProcessPendingDestruction();
    }
}

// Steered against its facing, a tamed whale keeps drifting backwards and only turns once
// its velocity has reached 9.375 that way.
TEST_F(SkyWhaleTest, ATamedWhaleTurnsOnceItDriftsBackwardsFastEnough)
{
    CountingWhale* whale = SpawnWhale(Vector3(0.0f, 100.0f, 0.0f));
    ASSERT_NE(nullptr, whale);
    whale->SetTamed(true);
    struct Case
    {
        bool facingLeft;
        float steerX;
        float velocityX;
        bool turns;
    };
    const Case cases[] = {
        {false, -1.0f, -9.3f, false}, {false, -1.0f, -9.375f, true}, {false, 1.0f, -20.0f, false},
        {true, 1.0f, 9.3f, false},    {true, 1.0f, 9.375f, true},    {true, -1.0f, 20.0f, false},
    };
    for (const Case& c : cases)
    {
        whale->SetFacingLeft(c.facingLeft);
        whale->SetState(SkyWhaleState_Wander);
        whale->GetController()->SetLinearVelocity(Vector3(c.velocityX, 0.0f, 0.0f));
        whale->SteerTowards(Vector3(c.steerX, 0.0f, 0.0f), 1.0f / 60.0f);
        EXPECT_EQ(c.turns ? SkyWhaleState_Turn : SkyWhaleState_Wander, whale->GetState())
            << c.facingLeft << " " << c.velocityX;
        EXPECT_EQ(0.0f, whale->GetSwimChangeTimer());
    }
    // Tamed, it ignores who hurts it.
    Character* hunter = SpawnCharacter(Vector3(-60.0f, 100.0f, 0.0f), "Character.lua");
    ASSERT_NE(nullptr, hunter);
    whale->SetState(SkyWhaleState_Wander);
    whale->ApplyDamage(Damage(5.0f), From(hunter));
    EXPECT_EQ(InvalidGameObjectId, whale->GetTarget());
    EXPECT_EQ(0, whale->sounds);
}

// A whale's record is the creature's: a tamed whale saved and loaded is still tamed, with its
// health, and still ignores who hurts it; an angry one loads calm (its chase is not kept).
TEST_F(SkyWhaleTest, ASavedWhaleKeepsItsTamingAndHealth)
{
    Character* hunter = SpawnCharacter(Vector3(-60.0f, 100.0f, 0.0f), "Character.lua");
    ASSERT_NE(nullptr, hunter);
    for (const bool tamed : {true, false})
    {
        SCOPED_TRACE(tamed ? "tamed" : "angry");
        CountingWhale* whale = SpawnWhale(Vector3(0.0f, 100.0f, 0.0f));
        ASSERT_NE(nullptr, whale);
        whale->ApplyDamage(Damage(12.0f), From(hunter));
        whale->SetTamed(tamed);

        MemoryOutputArchive out(4096);
        whale->Serialize(out, SaveKind_FullSave);
        const std::string bytes(reinterpret_cast<const char*>(out.GetBuffer()), static_cast<size_t>(out.Size()));
        gameWorld->DestroyObject(whale);
        gameWorld->ProcessPendingDestruction();
        MemoryInputArchive in(bytes.data(), static_cast<int32_t>(bytes.size()));
        ASSERT_EQ(in.ReadInt32(), 0);
        CountingWhale* loaded = UnSerializeGameObjectT<CountingWhale>(in, gameWorld);
        ASSERT_NE(nullptr, loaded) << ReadErrorLog();
        ASSERT_TRUE(gameWorld->AddObject(loaded));
        loaded->PostLoad();
        EXPECT_EQ(tamed, loaded->IsTamed());
        EXPECT_FLOAT_EQ(88.0f, loaded->GetHealth());
        EXPECT_EQ(InvalidGameObjectId, loaded->GetTarget());
        Updates(loaded, 5, 0.1f);
        loaded->ApplyDamage(Damage(5.0f), From(hunter));
        EXPECT_EQ(tamed ? InvalidGameObjectId : hunter->GetId(), loaded->GetTarget());
        gameWorld->DestroyObject(loaded);
        gameWorld->ProcessPendingDestruction();
    }
}
