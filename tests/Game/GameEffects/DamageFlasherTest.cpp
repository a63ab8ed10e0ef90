// The hit flash: its colour by the kind of damage and its pulse back to the base tint.

#include "Game/DamageModelling/DamageDesc.h"
#include "Game/GameEffects/DamageFlasher.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// Compares tints component by component to within 1e-5 and drives a DamageFlasher through two
// tests with that check. The first starts one flash on a new flasher for each mix of damage and
// reads back the colour and the timer. The second keeps a single flasher through idle, flash,
// restart and run-out, so its steps depend on their order.
void ExpectTint(const Vector4& expected, const Vector4& actual, const char* what)
{
    EXPECT_NEAR(expected.x, actual.x, 1e-5f) << what;
    EXPECT_NEAR(expected.y, actual.y, 1e-5f) << what;
    EXPECT_NEAR(expected.z, actual.z, 1e-5f) << what;
    EXPECT_NEAR(expected.w, actual.w, 1e-5f) << what;
}

TEST(DamageFlasherTest, TheFlashColourTellsTheKindOfDamageChemicalFirst)
{
    struct Case
    {
        const char* what;
        float physical, elemental, chemical;
        Vector4 colour;
    };
    // The first row has more elemental (3) than chemical (2) damage and still expects the chemical
    // colour, so the order of kinds decides, not the amount. The physical colour is also the
    // fallback when all three amounts are zero.
    const Case cases[] = {
        {"chemical and elemental", 0.0f, 3.0f, 2.0f, Vector4(0.8f, 1.6f, 0.4f, 1.0f)},
        {"chemical", 5.0f, 0.0f, 1.0f, Vector4(0.8f, 1.6f, 0.4f, 1.0f)},
        {"elemental", 5.0f, 1.0f, 0.0f, Vector4(1.6f, 0.8f, 0.4f, 1.0f)},
        {"physical", 5.0f, 0.0f, 0.0f, Vector4(0.8f, 0.0f, 0.0f, 1.0f)},
        {"nothing", 0.0f, 0.0f, 0.0f, Vector4(0.8f, 0.0f, 0.0f, 1.0f)},
    };
    for (const Case& c : cases)
    {
        DamageFlasher flasher;
        DamageDesc damage;
        damage.physicalDamage = c.physical;
        damage.elementalDamage = c.elemental;
        damage.chemicalDamage = c.chemical;
        flasher.StartFlash(damage);
        ExpectTint(c.colour, flasher.GetFlashColour(), c.what);
        EXPECT_FLOAT_EQ(DamageFlasher::FlashTime, flasher.GetFlashTimer()) << c.what;
    }
}

TEST(DamageFlasherTest, TheTintPulsesBetweenFlashAndBaseForATenthOfASecondAndASecondHitRestartsIt)
{
    DamageFlasher flasher;
    const Vector4 base(0.5f, 0.6f, 0.7f, 0.9f);
    flasher.SetBaseTint(base);
    flasher.Update(0.02f);
    ExpectTint(base, flasher.GetCurrentTint(), "no flash");

    DamageDesc physical;
    physical.physicalDamage = 1.0f;
    flasher.StartFlash(physical);
    const Vector4 red(0.8f, 0.0f, 0.0f, 1.0f);
    for (float left : {0.08f, 0.05f, 0.03f})
    {
        // The step is the timer's present value less the time wanted, so the timer lands on left;
        // the list must descend to keep each step positive.
        flasher.Update(flasher.GetFlashTimer() - left);
        // A t of 0 is the flash colour and 1 the base tint: with 0.08 left, sin(4) is about -0.757
        // and t about 0.12, mostly red; with 0.03 left, t is about 0.999.
        const float t = (std::sin(left * 50.0f) + 1.0f) * 0.5f;
        const Vector4 expected(red.x + (base.x - red.x) * t, red.y + (base.y - red.y) * t,
                               red.z + (base.z - red.z) * t, red.w + (base.w - red.w) * t);
        ExpectTint(expected, flasher.GetCurrentTint(), "pulse");
    }

    // Another hit in the flash starts it again in its own colour.
    DamageDesc chemical;
    chemical.chemicalDamage = 1.0f;
    flasher.StartFlash(chemical);
    EXPECT_FLOAT_EQ(DamageFlasher::FlashTime, flasher.GetFlashTimer());
    ExpectTint(Vector4(0.8f, 1.6f, 0.4f, 1.0f), flasher.GetFlashColour(), "second hit");

    // The frame that runs the time out still pulses; the next shows the base tint.
    flasher.Update(0.15f);
    EXPECT_LE(flasher.GetFlashTimer(), 0.0f);
    flasher.Update(0.01f);
    ExpectTint(base, flasher.GetCurrentTint(), "after the flash");
}
} // namespace
