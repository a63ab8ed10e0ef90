// The names of the store item types: exact names of every value, the gaps between the
// three grades, and an unknown name.

#include "TestSupport.h"

#include "Game/Store/StoreItemType.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using StoreItemTypeTest = AppDataTest;
} // namespace

TEST_F(StoreItemTypeTest, EveryNameGivesItsValue)
{
    // Each grade starts 15 above the one before, so AncientArtifact is 13, 28 and 43. Recipe books
    // follow the same order from 46, which puts theirs at 46 + 13 = 59. The start and end markers,
    // 45 and 61, can be looked up by name as well.
    const struct
    {
        const wchar_t* name;
        int32_t value;
    } cases[] = {
        {L"NotForSale", 0},
        {L"CraftIngredient", 1},
        {L"Block", 8},
        {L"AncientArtifact", 13},
        {L"QualityNotForSale", 15},
        {L"QualityWeapon", 18},
        {L"QualityAncientArtifact", 28},
        {L"MasterCraftNotForSale", 30},
        {L"MasterCraftFood", 37},
        {L"MasterCraftAncientArtifact", 43},
        {L"RecipeBookStart", 45},
        {L"NotForSaleRecipeBook", 46},
        {L"FurnitureRecipeBook", 55},
        {L"AncientArtifactRecipeBook", 59},
        {L"RecipeBookEnd", 61},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.value, static_cast<int32_t>(StoreItemTypeFromName(c.name))) << c.value;
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(StoreItemTypeTest, AnyOtherTextIsReportedAndNotForSale)
{
    // Matching is exact: case and a trailing space count, and digits are not read as a value.
    for (const wchar_t* name : {L"Material", L"weapon", L"Weapon ", L"", L"14"})
        EXPECT_EQ(StoreItemType::NotForSale, StoreItemTypeFromName(name));
    const std::vector<std::string> expected = {
        "Type not found for: 'Material'", "Type not found for: 'weapon'", "Type not found for: 'Weapon '",
        "Type not found for: ''",         "Type not found for: '14'",
    };
    // Comparing the whole list requires one message per name, in call order, even for the empty
    // name.
    EXPECT_EQ(expected, ErrorLogMessages());
}
