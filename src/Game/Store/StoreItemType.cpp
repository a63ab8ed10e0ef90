/*
 * Turns the text of a store item type into its enum value by walking a constant table from top to
 * bottom. Two macros build the table's rows out of the enumerators themselves, so a row's text and
 * value can't drift apart. They are undefined again after the table, and text without a row falls
 * through to an error and a default.
 */
#include "Game/Store/StoreItemType.h"

#include "Core/Assert.h"

namespace
{
struct StoreItemTypeName
{
    const wchar_t* name;
    StoreItemType type;
};

// The # operator yields a narrow literal, so a second macro pastes the L in front:
// STORE_ITEM_TYPE(Food) becomes {L"Food", StoreItemType::Food}.
#define STORE_ITEM_TYPE_WIDE(text) L##text
#define STORE_ITEM_TYPE(name) {STORE_ITEM_TYPE_WIDE(#name), StoreItemType::name}

// A new enumerator needs a row here too, or its name is reported as unknown. Row order is free,
// since values come from the enum, gaps included. The markers RecipeBookStart and RecipeBookEnd
// resolve by name as well, although IsRecipeBookType excludes both.
const StoreItemTypeName StoreItemTypeNames[] = {
    STORE_ITEM_TYPE(NotForSale),
    STORE_ITEM_TYPE(CraftIngredient),
    STORE_ITEM_TYPE(ShipComponent),
    STORE_ITEM_TYPE(Weapon),
    STORE_ITEM_TYPE(Armour),
    STORE_ITEM_TYPE(Medicine),
    STORE_ITEM_TYPE(Chemical),
    STORE_ITEM_TYPE(Food),
    STORE_ITEM_TYPE(Block),
    STORE_ITEM_TYPE(Furniture),
    STORE_ITEM_TYPE(Quest),
    STORE_ITEM_TYPE(ResearchItem),
    STORE_ITEM_TYPE(BlackMarketItem),
    STORE_ITEM_TYPE(AncientArtifact),
    STORE_ITEM_TYPE(QualityNotForSale),
    STORE_ITEM_TYPE(QualityCraftIngredient),
    STORE_ITEM_TYPE(QualityShipComponent),
    STORE_ITEM_TYPE(QualityWeapon),
    STORE_ITEM_TYPE(QualityArmour),
    STORE_ITEM_TYPE(QualityMedicine),
    STORE_ITEM_TYPE(QualityChemical),
    STORE_ITEM_TYPE(QualityFood),
    STORE_ITEM_TYPE(QualityBlock),
    STORE_ITEM_TYPE(QualityFurniture),
    STORE_ITEM_TYPE(QualityQuest),
    STORE_ITEM_TYPE(QualityResearchItem),
    STORE_ITEM_TYPE(QualityBlackMarketItem),
    STORE_ITEM_TYPE(QualityAncientArtifact),
    STORE_ITEM_TYPE(MasterCraftNotForSale),
    STORE_ITEM_TYPE(MasterCraftCraftIngredient),
    STORE_ITEM_TYPE(MasterCraftShipComponent),
    STORE_ITEM_TYPE(MasterCraftWeapon),
    STORE_ITEM_TYPE(MasterCraftArmour),
    STORE_ITEM_TYPE(MasterCraftMedicine),
    STORE_ITEM_TYPE(MasterCraftChemical),
    STORE_ITEM_TYPE(MasterCraftFood),
    STORE_ITEM_TYPE(MasterCraftBlock),
    STORE_ITEM_TYPE(MasterCraftFurniture),
    STORE_ITEM_TYPE(MasterCraftQuest),
    STORE_ITEM_TYPE(MasterCraftResearchItem),
    STORE_ITEM_TYPE(MasterCraftBlackMarketItem),
    STORE_ITEM_TYPE(MasterCraftAncientArtifact),
    STORE_ITEM_TYPE(RecipeBookStart),
    STORE_ITEM_TYPE(NotForSaleRecipeBook),
    STORE_ITEM_TYPE(CraftIngredientRecipeBook),
    STORE_ITEM_TYPE(ShipComponentRecipeBook),
    STORE_ITEM_TYPE(WeaponRecipeBook),
    STORE_ITEM_TYPE(ArmourRecipeBook),
    STORE_ITEM_TYPE(MedicineRecipeBook),
    STORE_ITEM_TYPE(ChemicalRecipeBook),
    STORE_ITEM_TYPE(FoodRecipeBook),
    STORE_ITEM_TYPE(BlockRecipeBook),
    STORE_ITEM_TYPE(FurnitureRecipeBook),
    STORE_ITEM_TYPE(QuestRecipeBook),
    STORE_ITEM_TYPE(ResearchItemRecipeBook),
    STORE_ITEM_TYPE(BlackMarketItemRecipeBook),
    STORE_ITEM_TYPE(AncientArtifactRecipeBook),
    STORE_ITEM_TYPE(RecipeBookEnd),
};

#undef STORE_ITEM_TYPE
#undef STORE_ITEM_TYPE_WIDE
} // namespace

StoreItemType StoreItemTypeFromName(const std::wstring& name)
{
    for (const StoreItemTypeName& entry : StoreItemTypeNames)
        if (name == entry.name)
            return entry.type;
    // The result equals that of a genuine "NotForSale", so only the log tells the two apart.
    LogError(L"Type not found for: '%s'", name);
    return StoreItemType::NotForSale;
}
