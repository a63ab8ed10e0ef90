// The lightning squid's mind on a fake world: it hunts as the hunter does, and shoots its
// first weapon at its target only while the pattern fires and the target lies strictly
// inside the lightning range, aiming somewhere on the target's box.

#include "GiantSquidFixture.h"

#include "Game/AI/Creatures/MammonAI.h"
#include "Game/GameObject/Creatures/Weapons/ProjectileCreatureWeapon.h"

#include <cmath>

namespace
{
class MammonAITest : public GiantSquidWorldTest
{
protected:
    // A squid of the fixture's shape with a MammonAI (range 60, a pattern that always fires
    // when allowed) and one weapon firing from its centre.
    GiantSquid* SpawnMammon(const Vector3& position)
    {
        WriteText("Mammon.lua",
                  SquidFile("AI.objectType = 'MammonAI'\nAI.maxLightningRange = 60\n"
                            "AI.firingPattern = { objectType = 'ConstantFiringPattern' }\n"
                            "Weapons = { { weaponFireOffset = { 0, 0, 0 }, weapon = { timeBetweenProjectiles = 0.1, "
                            "timeBetweenBursts = 0, numProjectilesPerBurst = 1, projectileSpeed = 60, "
                            "projectileSpeedVariance = 0, accuracyDegs = 0, projectileFile = '' } } }\n"));
        GiantSquid* squid = gameWorld->CreateObjectOfType<GiantSquid>(WidePath("Mammon.lua"), &position, 0.0f);
        EXPECT_NE(nullptr, squid) << ReadErrorLog();
        if (squid)
        {
            EXPECT_TRUE(gameWorld->AddObject(squid));
        }
        return squid;
    }

    static ProjectileCreatureWeapon* WeaponOf(const GiantSquid* squid)
    {
        return squid->GetWeapons().empty() ? nullptr
                                           : dynamic_cast<ProjectileCreatureWeapon*>(squid->GetWeapons()[0].weapon);
    }
};
} // namespace

// With the target box's centre exactly 60 from the fire position the squid holds its fire; a
// unit nearer, it shoots.
TEST_F(MammonAITest, LightningAtExactlyItsRangeIsNotFired)
{
    GiantSquid* squid = SpawnMammon(Vector3(0.0f, 50.0f, 0.0f));
    // Out of the lightning's range while the squid's first update places its fire position.
    Character* player = SpawnCharacter(Vector3(100.0f, 50.0f, 0.0f), "Character.lua");
    ASSERT_TRUE(squid && player);
    MammonAI* ai = dynamic_cast<MammonAI*>(squid->GetAI());
    ASSERT_NE(nullptr, ai);
    ASSERT_NE(nullptr, ai->GetFiringPattern());
    ASSERT_NE(nullptr, WeaponOf(squid));
    EXPECT_EQ(60.0f, ai->GetMaxLightningRange());
    ai->OnDamaged(From(player));
    squid->Update(0.0f);
    const Vector3 origin = squid->GetFirePosition();
    ai->RefreshTarget();

    struct Case
    {
        float distance;
        bool fired;
    };
    const Case cases[] = {{60.0f, false}, {61.0f, false}, {59.0f, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.distance);
        // The player moved so that its box's centre lies the distance right of the origin,
        // at the origin's height: whole numbers, so the distance is exact.
        ai->RefreshTarget();
        const AABB box = ai->GetTargetBox();
        const Vector3 centre = (box.min + box.max) * 0.5f;
        player->SetPosition(player->GetPosition() + Vector3(origin.x + c.distance - centre.x, origin.y - centre.y, 0.0f));
        ai->RefreshTarget();
        const AABB moved = ai->GetTargetBox();
        const Vector3 target = (moved.min + moved.max) * 0.5f;
        ASSERT_EQ(c.distance * c.distance, (target - origin).LengthSquared());

        // A shot asked for sets the weapon going at its next update.
        ProjectileCreatureWeapon* weapon = WeaponOf(squid);
        ASSERT_FALSE(weapon->IsActive());
        ai->Update(0.01f);
        EXPECT_EQ(SquidBehaviorState_Attacking, ai->GetState());
        weapon->Update(0.01f);
        EXPECT_EQ(c.fired, weapon->IsActive());
    }
}
