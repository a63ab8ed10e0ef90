// The store page's arithmetic: unit prices in single precision, the most a purchase can
// take, and the quantity buttons stepping round.

#include <gtest/gtest.h>

#include "Game/UI/Store/StorePage.h"

TEST(StorePriceTest, UnitPricesAreTheCeilingOfTheFactorTimesThePriceInSinglePrecision)
{
    const struct
    {
        int32_t price;
        float factor;
        int32_t unit;
    } cases[] = {
        {30, 1.1f, 33}, // 1.1f x 30 widened to double would give 34
        {7, 0.5f, 4},   {30, 1.0f, 30}, {0, 1.25f, 0}, {1, 0.75f, 1}, {100, 0.75f, 75},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.unit, StorePage::UnitPrice(c.price, c.factor)) << c.price << " x " << c.factor;
}

TEST(StorePriceTest, APurchaseTakesAtMostWhatTheMoneyPaysForAndTheButtonsWrap)
{
    // 100 money at 33 each buys 3 of a stack of 10; a sale is bounded by the stack alone.
    EXPECT_EQ(3, StorePage::MaxQuantity(10, true, 100, 33));
    EXPECT_EQ(10, StorePage::MaxQuantity(10, false, 100, 33));
    EXPECT_EQ(2, StorePage::MaxQuantity(2, true, 100, 33));
    EXPECT_EQ(0, StorePage::MaxQuantity(10, true, 20, 33));
    // A free item is bounded by the stack.
    EXPECT_EQ(10, StorePage::MaxQuantity(10, true, 0, 0));

    const struct
    {
        int32_t quantity, step, most, next;
    } steps[] = {
        {1, 1, 3, 2}, {2, 1, 3, 3}, {3, 1, 3, 1}, // up wraps from the most to 1
        {3, -1, 3, 2}, {1, -1, 3, 3},             // down wraps from 1 to the most
        {1, 1, 1, 1}, {1, -1, 1, 1},
    };
    for (const auto& s : steps)
        EXPECT_EQ(s.next, StorePage::StepQuantity(s.quantity, s.step, s.most))
            << s.quantity << " " << s.step << " of " << s.most;
}
