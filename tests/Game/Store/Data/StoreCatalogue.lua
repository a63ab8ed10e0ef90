-- The item catalogue of the store and stash tests: plain goods in a price ladder, foods
-- whose store timelines open and close at different sections, recipe books of known,
-- unknown and missing sets, and weapons for the hands.

local function Setup(buyPrice, sellPrice, storeItemType, timelineStart, timelineEnd)
    return {
        ingredientName = "", inventoryIconFile = "Icon.tga", pickupIconFile = "Icon.tga",
        pickupType = "TwoColorPickupType", iconPrimaryColor = "White", iconSecondaryColor = "White",
        maxStackAmount = 99, buyPrice = buyPrice, sellPrice = sellPrice, weight = 1,
        storeItemType = storeItemType, InventoryFilter = 5, itemDisplayName = "Thing",
        itemDescription = "", pickupSound = "", pickupScript = "", zoomLevel = 0.065,
        storeTimelineStart = timelineStart or "Start", storeTimelineEnd = timelineEnd or "End",
    }
end

local function Goods(name, buyPrice, sellPrice, storeItemType, timelineStart, timelineEnd)
    return { objectType = "CraftItem", name = name,
             inventorySetupInfo = Setup(buyPrice, sellPrice, storeItemType, timelineStart, timelineEnd) }
end

local function Book(name, recipeName)
    return { objectType = "RecipeItem", name = name, inventorySetupInfo = Setup(50, 10, "BlockRecipeBook"),
             recipeItemSetupInfo = { recipeName = recipeName } }
end

local function Weapon(name, buyPrice, storeItemType)
    return { objectType = "MeleeWeapon", name = name, inventorySetupInfo = Setup(buyPrice, 1, storeItemType),
             configFile = "../Data/Objects/Items/HandWeapon.lua",
             meleeWeaponSetupInfo = { timeBetweenAttacks = 0.5, attackRange = 6 } }
end

ItemList = {
    Weapon("PunchItem", 0, "NotForSale"),
    Weapon("Knife", 40, "Weapon"),
    Weapon("Club", 15, "Weapon"),

    -- The ingredient ladder: a band of 10 up to 100 takes Wood, Stone and Iron.
    Goods("Pebble", 9, 1, "CraftIngredient"),
    Goods("Wood", 10, 5, "CraftIngredient"),
    Goods("Stone", 30, 15, "CraftIngredient"),
    Goods("Iron", 99, 50, "CraftIngredient"),
    Goods("Gold", 100, 60, "CraftIngredient"),
    Goods("Diamond", 200, 120, "CraftIngredient"),
    Goods("Free Sample", 0, 0, "QualityCraftIngredient"),

    -- Foods: always, from Chapter1 on, only until Default, and a section that does not exist.
    Goods("Bread", 5, 2, "Food"),
    Goods("Cake", 8, 4, "Food", "Chapter1", "End"),
    Goods("Old Map", 6, 3, "Food", "Start", "Default"),
    Goods("Lantern", 7, 3, "Food", "Nowhere", "End"),

    -- Chemicals for a second rule.
    Goods("Acid", 20, 10, "Chemical"),
    Goods("Salt", 25, 12, "Chemical"),

    Book("Blocks Book", "Blocks"),
    Book("Workshop Book", "Workshop"),
    Book("Mystery Book", "Mystery"),
}
