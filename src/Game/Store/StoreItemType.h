#pragma once
// The store item types: how an item is sold. An item definition names its type in the
// "storeItemType" key of its setup record; stores pick their stock by type, and loot tables
// ask for types too. Each kind of goods comes in a plain, a quality and a master-craft
// type; the types between RecipeBookStart and RecipeBookEnd are recipe books.

#include <cstdint>
#include <string>

enum class StoreItemType : int32_t
{
    NotForSale = 0,
    CraftIngredient = 1,
    ShipComponent = 2,
    Weapon = 3,
    Armour = 4,
    Medicine = 5,
    Chemical = 6,
    Food = 7,
    Block = 8,
    Furniture = 9,
    Quest = 10,
    ResearchItem = 11,
    BlackMarketItem = 12,
    AncientArtifact = 13,

    QualityNotForSale = 15,
    QualityCraftIngredient = 16,
    QualityShipComponent = 17,
    QualityWeapon = 18,
    QualityArmour = 19,
    QualityMedicine = 20,
    QualityChemical = 21,
    QualityFood = 22,
    QualityBlock = 23,
    QualityFurniture = 24,
    QualityQuest = 25,
    QualityResearchItem = 26,
    QualityBlackMarketItem = 27,
    QualityAncientArtifact = 28,

    MasterCraftNotForSale = 30,
    MasterCraftCraftIngredient = 31,
    MasterCraftShipComponent = 32,
    MasterCraftWeapon = 33,
    MasterCraftArmour = 34,
    MasterCraftMedicine = 35,
    MasterCraftChemical = 36,
    MasterCraftFood = 37,
    MasterCraftBlock = 38,
    MasterCraftFurniture = 39,
    MasterCraftQuest = 40,
    MasterCraftResearchItem = 41,
    MasterCraftBlackMarketItem = 42,
    MasterCraftAncientArtifact = 43,

    RecipeBookStart = 45,
    NotForSaleRecipeBook = 46,
    CraftIngredientRecipeBook = 47,
    ShipComponentRecipeBook = 48,
    WeaponRecipeBook = 49,
    ArmourRecipeBook = 50,
    MedicineRecipeBook = 51,
    ChemicalRecipeBook = 52,
    FoodRecipeBook = 53,
    BlockRecipeBook = 54,
    FurnitureRecipeBook = 55,
    QuestRecipeBook = 56,
    ResearchItemRecipeBook = 57,
    BlackMarketItemRecipeBook = 58,
    AncientArtifactRecipeBook = 59,
    RecipeBookEnd = 61,
};

// Whether the type is one of the recipe books' (strictly between RecipeBookStart and
// RecipeBookEnd).
inline bool IsRecipeBookType(StoreItemType type)
{
    return type > StoreItemType::RecipeBookStart && type < StoreItemType::RecipeBookEnd;
}

// The type of a name, compared exactly and with case; any other text logs
// "Type not found for: '%s'" and gives NotForSale.
StoreItemType StoreItemTypeFromName(const std::wstring& name);
