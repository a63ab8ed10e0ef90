/*
 * Checks the random generator, the draws built on it, the weighted selector, the noise generator
 * and the Gaussian weights. All the random code shares one generator state, so a test sets the
 * seed first and can then count draws by comparing the next value with an expected one.
 * SeedForNextDraw goes further and picks the seed that yields a chosen draw, which reaches the
 * ends of a range directly. A selector needs UpdateProbabilities after its entries are added and
 * before its weights take effect.
 */
#include "Core/Math/GaussianWeights.h"
#include "Core/Math/NoiseOverTimeGenerator.h"
#include "Core/Math/Random.h"
#include "Core/Math/RandomSelector.h"
#include "MathTestHelpers.h"
#include "TestSupport.h"

#include <climits>
#include <cmath>
#include <string>
#include <vector>

namespace
{
// The seed after which the next draw is exactly value: the generator's step is inverted
// (214013 is odd, so it has an inverse modulo 2^32).
uint32_t SeedForNextDraw(int value)
{
    const uint32_t multiplier = 214013u;
    // An odd number is its own inverse modulo 8, so the start value is right in 3 bits. The step
    // below doubles the correct bits: 6, 12, 24 and then past 32, so five rounds are enough.
    uint32_t inverse = multiplier;
    for (int i = 0; i < 5; ++i)
        inverse *= 2u - multiplier * inverse;
    // A draw is read from bit 16 of the state upwards, so the wanted state is the value shifted
    // there, with the low bits left at 0.
    const uint32_t wanted = static_cast<uint32_t>(value) << 16;
    // Undoes the step state * 214013 + 2531011: the addition is taken back first, then the
    // multiplication. Unsigned arithmetic wraps modulo 2^32, as the generator does.
    return (wanted - 2531011u) * inverse;
}

std::vector<int> Draws(int count)
{
    // Moves the shared generator on by count draws; some tests call it just for that effect.
    std::vector<int> draws;
    for (int i = 0; i < count; ++i)
        draws.push_back(RandomNext());
    return draws;
}
} // namespace

using RandomTest = AppDataTest;

TEST_F(RandomTest, GeneratorFollowsItsCongruentialFormula)
{
    RandomSeed(1u);
    EXPECT_EQ(Draws(5), (std::vector<int>{41, 18467, 6334, 26500, 19169}));

    // A seed reproduces its sequence exactly, whatever was drawn in between.
    RandomSeed(987654321u);
    const std::vector<int> first = Draws(100);
    Draws(37);
    RandomSeed(987654321u);
    EXPECT_EQ(Draws(100), first);

    RandomSeed(SeedForNextDraw(12345));
    EXPECT_EQ(RandomNext(), 12345);
}

TEST_F(RandomTest, DrawsCoverExactlyZeroToRandomMax)
{
    RandomSeed(42u);
    int lowest = INT_MAX, highest = INT_MIN;
    // About a million draws over 32768 possible values give some 32 per value, enough to meet both
    // ends.
    for (int i = 0; i < (1 << 20); ++i)
    {
        const int r = RandomNext();
        lowest = std::min(lowest, r);
        highest = std::max(highest, r);
    }
    EXPECT_EQ(lowest, 0);
    EXPECT_EQ(highest, 32767);
    EXPECT_EQ(RandomMax, 32767);
}

TEST_F(RandomTest, RandomRangeReachesBothEnds)
{
    RandomSeed(SeedForNextDraw(0));
    // The draw is divided by 32767, not 32768, so the top draw lands exactly on the upper bound.
    EXPECT_EQ(RandomRange(-3.0f, 5.0f), -3.0f);
    RandomSeed(SeedForNextDraw(32767));
    EXPECT_EQ(RandomRange(-3.0f, 5.0f), 5.0f);
    RandomSeed(SeedForNextDraw(32767));
    // Reversed bounds are not refused: the range simply runs downwards, and the top draw gives the
    // second argument.
    EXPECT_EQ(RandomRange(2.0f, 1.0f), 1.0f);
}

TEST_F(RandomTest, RandomInt)
{
    // Equal bounds: no draw is taken.
    RandomSeed(77u);
    const int expectedNext = RandomNext();
    RandomSeed(77u);
    EXPECT_EQ(RandomInt(5, 5), 5);
    EXPECT_EQ(RandomNext(), expectedNext);

    RandomSeed(SeedForNextDraw(32767));
    EXPECT_EQ(RandomInt(0, 9), 7); // 32767 mod 10
    RandomSeed(SeedForNextDraw(32767));
    // Both bounds are included, so the span is 4 - (-4) + 1 = 9, and 32767 % 9 = 7 gives 3.
    EXPECT_EQ(RandomInt(-4, 4), -4 + 32767 % 9);

    RandomSeed(5u);
    for (int i = 0; i < 1000; ++i)
    {
        const int r = RandomInt(-2, 3);
        ASSERT_GE(r, -2);
        ASSERT_LE(r, 3);
    }
    // The full span, 2^32, does not fit in 32 bits. One draw adds at most 32767 to the minimum, so
    // the result stays at the low end.
    const int wide = RandomInt(INT_MIN, INT_MAX);
    EXPECT_GE(wide, INT_MIN);
    EXPECT_LE(wide, INT_MIN + 32767);
    EXPECT_TRUE(ErrorLogMessages().empty());
}

TEST_F(RandomTest, RandomIntWithTheBoundsReversedReportsAndGivesTheMinimum)
{
    // max = min - 1 would make the span zero: a division by zero.
    RandomSeed(9u);
    const int expectedNext = RandomNext();
    RandomSeed(9u);
    EXPECT_EQ(RandomInt(5, 4), 5);
    EXPECT_EQ(RandomInt(5, -20), 5);
    // The two refused calls must not have taken a draw.
    EXPECT_EQ(RandomNext(), expectedNext);
    EXPECT_EQ(ErrorLogMessages().size(), 2u);
}

TEST_F(RandomTest, RandomCentredFloatIsBellShapedInMinusOneToOne)
{
    RandomSeed(2024u);
    const int count = 20000;
    double sum = 0.0, sumSquares = 0.0;
    for (int i = 0; i < count; ++i)
    {
        const float r = RandomCentredFloat();
        ASSERT_GE(r, -1.0f);
        ASSERT_LE(r, 1.0f);
        sum += r;
        sumSquares += r * r;
    }
    const double mean = sum / count;
    const double variance = sumSquares / count - mean * mean;
    // With 20000 values the standard error of the mean is about 0.002, so 0.02 leaves ample room.
    EXPECT_NEAR(mean, 0.0, 0.02);
    // The mean of four uniform draws on [-1, 1] has variance 1/12 (one draw alone: 1/3).
    EXPECT_NEAR(variance, 1.0 / 12.0, 0.01);

    // Four draws per value.
    RandomSeed(3u);
    RandomCentredFloat();
    const int after = RandomNext();
    RandomSeed(3u);
    Draws(4);
    EXPECT_EQ(RandomNext(), after);
}

TEST_F(RandomTest, RandomUnitVector2)
{
    RandomSeed(SeedForNextDraw(0));
    EXPECT_TRUE(Near(RandomUnitVector2(), Vector2(1, 0)));
    RandomSeed(SeedForNextDraw(16384));
    // No draw gives exactly half a turn: 16384 / 32767 overshoots it by about 1e-4 radians, more
    // than the default tolerance.
    EXPECT_TRUE(Near(RandomUnitVector2(), Vector2(-1, 0), 1e-3f));
    RandomSeed(11u);
    for (int i = 0; i < 100; ++i)
        ASSERT_NEAR(RandomUnitVector2().Length(), 1.0f, 1e-5f);
}

TEST_F(RandomTest, SelectorWithoutEntriesReportsAndGivesADefault)
{
    RandomSelector<std::wstring> selector;
    EXPECT_EQ(selector.Select(), std::wstring());
    EXPECT_TRUE(ErrorLogHas("\nNo selections to choose"));
}

TEST_F(RandomTest, SelectorFollowsTheWeights)
{
    RandomSelector<int> selector;
    selector.AddSelection(10, 1.0f);
    selector.AddSelection(20, 0.0f);
    selector.AddSelection(30, 1.0f);
    selector.AddSelection(40, -5.0f);
    selector.AddSelection(50, 2.0f);
    // The positive weights add up to 4, so the running totals are 1/4, 2/4 and 4/4. Entries with a
    // zero or negative weight take no share and are marked with -1.
    selector.UpdateProbabilities();

    const auto& entries = selector.GetSelections();
    EXPECT_FLOAT_EQ(entries[0].cumulativeProbability, 0.25f);
    EXPECT_EQ(entries[1].cumulativeProbability, -1.0f);
    EXPECT_FLOAT_EQ(entries[2].cumulativeProbability, 0.5f);
    EXPECT_EQ(entries[3].cumulativeProbability, -1.0f);
    EXPECT_FLOAT_EQ(entries[4].cumulativeProbability, 1.0f);

    RandomSeed(31337u);
    int counts[6] = {};
    const int total = 40000;
    for (int i = 0; i < total; ++i)
        ++counts[selector.Select() / 10];
    EXPECT_EQ(counts[2], 0);
    EXPECT_EQ(counts[4], 0);
    EXPECT_NEAR(counts[1] / double(total), 0.25, 0.02);
    EXPECT_NEAR(counts[3] / double(total), 0.25, 0.02);
    EXPECT_NEAR(counts[5] / double(total), 0.5, 0.02);

    // Both ends of the generator's range.
    RandomSeed(SeedForNextDraw(0));
    EXPECT_EQ(selector.Select(), 10);
    RandomSeed(SeedForNextDraw(32767));
    EXPECT_EQ(selector.Select(), 50);
}

TEST_F(RandomTest, SelectorWithoutPositiveWeightsGivesTheLastEntry)
{
    RandomSelector<int> selector;
    selector.AddSelection(1, 0.0f);
    selector.AddSelection(2, -1.0f);
    selector.AddSelection(3, 0.0f);
    selector.UpdateProbabilities();
    RandomSeed(8u);
    // With no total to reach, Select falls through to the last entry and reports nothing.
    for (int i = 0; i < 50; ++i)
        ASSERT_EQ(selector.Select(), 3);
    EXPECT_TRUE(ErrorLogMessages().empty());
}

TEST_F(RandomTest, SelectorBeforeUpdateProbabilitiesGivesTheFirstEntry)
{
    RandomSelector<int> selector;
    selector.AddSelection(1, 0.0f);
    selector.AddSelection(2, 5.0f);
    RandomSeed(8u);
    // The first entry comes back even though its weight is 0, because the weights have not been
    // turned into totals yet.
    for (int i = 0; i < 50; ++i)
        ASSERT_EQ(selector.Select(), 1);
}

TEST_F(RandomTest, SelectorNeverGivesAWeightlessLastEntryForTheTopDraw)
{
    // Seven weights of 0.1 add up, in floats, to a running total a hair below 1.
    RandomSelector<int> selector;
    for (int i = 0; i < 7; ++i)
        selector.AddSelection(i, 0.1f);
    selector.AddSelection(99, 0.0f);
    selector.UpdateProbabilities();
    // Entry 6 is the last with a weight, so its total must reach 1. If it stayed just below, the
    // top draw would pass it and fall through to 99.
    EXPECT_GE(selector.GetSelections()[6].cumulativeProbability, 1.0f);

    RandomSeed(SeedForNextDraw(32767));
    EXPECT_EQ(selector.Select(), 6);
}

TEST_F(RandomTest, NoiseStartsSilentAndInterpolatesTowardsItsTargets)
{
    NoiseOverTimeGenerator silent;
    RandomSeed(1u);
    for (int i = 0; i < 10; ++i)
        silent.Update(0.3f);
    EXPECT_EQ(silent.GetValue(), 0.0f);

    // Periods 8, 4 ... 0.0625. After 0.1 s only the shortest octave has run out: it draws
    // its first target and starts from 0 towards it. After 0.05 s more the next octave runs
    // out (it starts at 0 too), and the shortest is 0.8 of the way to its target, which
    // weighs 1/256.
    RandomSeed(SeedForNextDraw(24575)); // target 24575 / 32767 * 2 - 1 = 0.49998...
    // The amplitude 256 cancels the 1/256 weight of the shortest octave, so the value can be
    // compared directly with 0.8 of its target.
    NoiseOverTimeGenerator noise(8.0f, 256.0f);
    noise.Update(0.1f);
    EXPECT_EQ(noise.GetValue(), 0.0f);
    noise.Update(0.05f);
    const float target = 24575.0f / 32767.0f * 2.0f - 1.0f;
    EXPECT_NEAR(noise.GetValue(), target * 0.8f, 1e-4f);
}

TEST_F(RandomTest, NoiseDrawsOneTargetPerOctaveHoweverLongTheStep)
{
    NoiseOverTimeGenerator noise(1.0f, 1.0f);
    RandomSeed(55u);
    const std::vector<int> expected = Draws(9);
    RandomSeed(55u);
    noise.Update(1000.0f);
    // Eight octaves use up expected[0] to expected[7], so the ninth draw comes next. Periods
    // skipped during the long step are not made up for.
    EXPECT_EQ(RandomNext(), expected[8]);
    // Every octave restarts at its previous target (0), so the value is still 0.
    EXPECT_EQ(noise.GetValue(), 0.0f);
}

TEST_F(RandomTest, NoiseStaysWithinTheAmplitude)
{
    RandomSeed(4u);
    NoiseOverTimeGenerator noise(0.5f, 3.0f);
    float previous = 0.0f, largestStep = 0.0f, largest = 0.0f;
    for (int i = 0; i < 20000; ++i)
    {
        noise.Update(0.001f);
        const float value = noise.GetValue();
        // The octave weights 1/2, 1/4 ... 1/256 add up to 255/256 = 0.99609375.
        ASSERT_LE(std::fabs(value), 3.0f * 0.99609375f);
        largest = std::max(largest, std::fabs(value));
        largestStep = std::max(largestStep, std::fabs(value - previous));
        previous = value;
    }
    // Without this check, noise stuck at 0 would pass the other two.
    EXPECT_GT(largest, 0.3f);
    // Smooth: no octave ever jumps, so one millisecond moves the value only a little.
    EXPECT_LT(largestStep, 0.3f);
}

TEST_F(RandomTest, GaussianWeightsAreNormalisedAndCentredOnTheMean)
{
    float weights[GaussianWeightCount];
    // The arguments are scale, mean and spread. Nine taps run from x = -1 to 1 in steps of 0.25,
    // with tap 4 at 0.
    ComputeGaussianWeights(weights, 1.0f, 0.0f, 0.5f);
    float sum = 0.0f;
    for (float w : weights)
        sum += w;
    EXPECT_NEAR(sum, 1.0f, 1e-6f);
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_FLOAT_EQ(weights[i], weights[8 - i]);
        EXPECT_LT(weights[i], weights[i + 1]);
    }
    // Tap 0 sits at x = -1: exp(-1 / (2 * 0.25)) of the centre tap.
    EXPECT_NEAR(weights[0] / weights[4], std::exp(-2.0f), 1e-5f);

    // The scale cancels out.
    float scaled[GaussianWeightCount];
    ComputeGaussianWeights(scaled, 7.0f, 0.0f, 0.5f);
    for (int i = 0; i < GaussianWeightCount; ++i)
        EXPECT_NEAR(scaled[i], weights[i], 1e-6f);

    // A mean of 0.5 puts the peak on tap 6.
    ComputeGaussianWeights(weights, 1.0f, 0.5f, 0.3f);
    // Tap 6 sits at -1 + 6 * 0.25 = 0.5, right on the mean.
    for (int i = 0; i < GaussianWeightCount; ++i)
    {
        if (i != 6)
        {
            EXPECT_LT(weights[i], weights[6]);
        }
    }
    EXPECT_TRUE(ErrorLogMessages().empty());
}

TEST_F(RandomTest, GaussianWeightsWithoutASpreadReportAndKeepTheCentreTap)
{
    float weights[GaussianWeightCount];
    ComputeGaussianWeights(weights, 1.0f, 0.0f, 0.0f);
    // A zero spread would divide by zero in the exponent. The result keeps all the weight on tap
    // 4, so the sum is still 1.
    for (int i = 0; i < GaussianWeightCount; ++i)
        EXPECT_EQ(weights[i], i == 4 ? 1.0f : 0.0f);
    EXPECT_EQ(ErrorLogMessages().size(), 1u);
}
