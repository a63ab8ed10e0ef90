// Which effect a hit shows: an override first, the destroy effect when the hit destroyed,
// the hit effect only for the attacks that leave a mark.

#include "Game/DamageModelling/DamageDesc.h"
#include "Game/GameEffects/DamageEffectInfo.h"
#include "Game/GameEffects/DamageGameEffects.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Runs a table of hits through ChooseDamageGameEffect and compares the file name it returns. The
// override answers with a different name for a destroying hit, so a result shows both that it was
// asked and which flag reached it. Its names also differ from those in the effects, which keeps
// the two sources apart.
class Override : public DamageGameEffectQueryCallback
{
public:
    std::wstring GetEffectFile(const DamageDesc*, bool destroyed) const override
    {
        return destroyed ? L"OverrideDestroy.lua" : L"OverrideHit.lua";
    }
};

TEST(DamageGameEffectsTest, TheHitPicksItsEffect)
{
    DamageGameEffects effects;
    effects.hitEffect = L"Hit.lua";
    effects.destroyEffect = L"Destroy.lua";
    const Override override;

    struct Case
    {
        int32_t attackType;
        bool destroyed;
        bool overridden;
        const wchar_t* expected;
    };
    // An explosion that does not destroy expects an empty name, but Destroy.lua once it destroys
    // and OverrideHit.lua with an override, so the attack type limits only the plain hit effect.
    const Case cases[] = {
        {AttackType_Melee, false, false, L"Hit.lua"},
        {AttackType_Projectile, false, false, L"Hit.lua"},
        {AttackType_Mining, false, false, L"Hit.lua"},
        {AttackType_Impact, false, false, L"Hit.lua"},
        {AttackType_Falling, false, false, L"Hit.lua"},
        {AttackType_Explosion, false, false, L""},
        {AttackType_HeavyProjectile, false, false, L""},
        {AttackType_PoisonGas, false, false, L""},
        {AttackType_Explosion, true, false, L"Destroy.lua"},
        {AttackType_Melee, true, true, L"OverrideDestroy.lua"},
        {AttackType_Explosion, false, true, L"OverrideHit.lua"},
    };
    for (const Case& c : cases)
    {
        DamageDesc damage;
        damage.attackType = c.attackType;
        DamageEffectInfo info;
        info.damage = &damage;
        info.destroyed = c.destroyed;
        // With null here the choice falls to the two names set in effects.
        info.effectOverride = c.overridden ? &override : nullptr;
        EXPECT_EQ(std::wstring(c.expected), ChooseDamageGameEffect(info, effects))
            << c.attackType << " " << c.destroyed << " " << c.overridden;
    }
}
} // namespace
