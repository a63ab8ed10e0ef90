-- Shopkeepers' store tables for the store tests, one global table per store.

-- One rule over the ingredient ladder: 10 <= price < 100; a budget of exactly 100 per stack.
PriceBand = {
    storeName = "Quarry",
    maxItemsToSelect = 10,
    itemSelectInfo = {
        { storeItemType = "CraftIngredient", priceMin = 10, priceMax = 100, selectWeight = 1,
          quantityPriceMin = 100, quantityPriceMax = 100 },
    },
}

-- The same rule with Stone excluded, and a second band whose items cost more than the budget.
Excluding = {
    storeName = "Picky Quarry",
    maxItemsToSelect = 10,
    itemsToExclude = { "Stone", "", "Nothing Such" },
    itemSelectInfo = {
        { storeItemType = "CraftIngredient", priceMin = 10, priceMax = 100, selectWeight = 1,
          quantityPriceMin = 100, quantityPriceMax = 100 },
        { storeItemType = "CraftIngredient", priceMin = 150, priceMax = 1000, selectWeight = 1,
          quantityPriceMin = 100, quantityPriceMax = 100 },
        { storeItemType = "QualityCraftIngredient", priceMin = 0, priceMax = 1, selectWeight = 1,
          quantityPriceMin = 100, quantityPriceMax = 100 },
    },
}

-- The price band's rule beside essential Wood: the Wood it draws joins the essential stack.
Crossroads = {
    storeName = "Crossroads",
    maxItemsToSelect = 10,
    essentialItems = { { itemName = "Wood", count = 4 } },
    itemSelectInfo = {
        { storeItemType = "CraftIngredient", priceMin = 10, priceMax = 100, selectWeight = 1,
          quantityPriceMin = 100, quantityPriceMax = 100 },
    },
}

-- Essential goods: four with a stock limit of 2 (one not on sale yet and one no longer at
-- the start, one never), an unknown item and an entry without a name.
Bakery = {
    storeName = "Bakery",
    maxItemsToSelect = 2,
    essentialItems = {
        { itemName = "Bread", count = 5 },
        { itemName = "Cake", count = 2 },
        { itemName = "Old Map", count = 1 },
        { itemName = "Lantern", count = 1 },
        { itemName = "Nothing Such", count = 3 },
        { itemName = "", count = 4 },
        { itemName = "Wood", count = 7 },
    },
    itemSelectInfo = {
        { storeItemType = "CraftIngredient", priceMin = 0, priceMax = 1000, selectWeight = 1,
          quantityPriceMin = 10, quantityPriceMax = 10 },
    },
}

-- No room for random goods: the essential item alone.
Closed = {
    storeName = "Closed",
    maxItemsToSelect = 0,
    essentialItems = { { itemName = "Bread", count = 1 } },
    itemSelectInfo = {
        { storeItemType = "CraftIngredient", priceMin = 0, priceMax = 1000, selectWeight = 1,
          quantityPriceMin = 10, quantityPriceMax = 10 },
    },
}

-- A store of ten rules, two of which offer something, and faulty entries.
TenRules = {
    storeName = "General Goods",
    maxItemsToSelect = 6,
    essentialItems = { { itemName = "Bread", count = 3 } },
    itemSelectInfo = {
        { storeItemType = "CraftIngredient", priceMin = 0, priceMax = 1000, selectWeight = 3,
          quantityPriceMin = 20, quantityPriceMax = 400 },
        { storeItemType = "Chemical", priceMin = 0, priceMax = 1000, selectWeight = 1,
          quantityPriceMin = 20, quantityPriceMax = 400 },
        { storeItemType = "Food", priceMin = 0, priceMax = 0, selectWeight = 1,
          quantityPriceMin = 0, quantityPriceMax = 0 },
        { storeItemType = "Weapon", priceMin = 0, priceMax = 10, selectWeight = 1,
          quantityPriceMin = 0, quantityPriceMax = 0 },
        { storeItemType = "Armour", priceMin = 0, priceMax = 1000, selectWeight = 1,
          quantityPriceMin = 0, quantityPriceMax = 0 },
        { storeItemType = "Medicine", priceMin = 0, priceMax = 1000, selectWeight = 1,
          quantityPriceMin = 0, quantityPriceMax = 0 },
        { storeItemType = "Block", priceMin = 0, priceMax = 1000, selectWeight = 1,
          quantityPriceMin = 0, quantityPriceMax = 0 },
        { storeItemType = "Furniture", priceMin = 0, priceMax = 1000, selectWeight = 1,
          quantityPriceMin = 0, quantityPriceMax = 0 },
        { storeItemType = "Quest", priceMin = 0, priceMax = 1000, selectWeight = 1,
          quantityPriceMin = 0, quantityPriceMax = 0 },
        { storeItemType = "AncientArtifact", priceMin = 0, priceMax = 1000, selectWeight = 1,
          quantityPriceMin = 0, quantityPriceMax = 0 },
    },
}

-- Entries the reader refuses: a rule that is not a table and a type that does not exist.
Faulty = {
    storeName = "Faulty",
    maxItemsToSelect = 5,
    itemSelectInfo = {
        "CraftIngredient",
        { storeItemType = "Foood", priceMin = 0, priceMax = 1000, selectWeight = 1,
          quantityPriceMin = 0, quantityPriceMax = 0 },
    },
}

-- Recipe books of the player's sets.
Library = {
    storeName = "Library",
    maxItemsToSelect = 5,
    itemSelectInfo = {
        { storeItemType = "BlockRecipeBook", priceMin = 0, priceMax = 1000, selectWeight = 1,
          quantityPriceMin = 0, quantityPriceMax = 0 },
    },
}

-- Weighted rules: the second never comes up while the first has candidates.
Weighted = {
    storeName = "Weighted",
    maxItemsToSelect = 3,
    itemSelectInfo = {
        { storeItemType = "CraftIngredient", priceMin = 0, priceMax = 1000, selectWeight = 1,
          quantityPriceMin = 0, quantityPriceMax = 0 },
        { storeItemType = "Chemical", priceMin = 0, priceMax = 1000, selectWeight = 0,
          quantityPriceMin = 0, quantityPriceMax = 0 },
    },
}

-- A rule of weight 0 never stocks anything, even once the others have run out.
WeightedRunsOut = {
    storeName = "WeightedRunsOut",
    maxItemsToSelect = 50,
    itemSelectInfo = {
        { storeItemType = "CraftIngredient", priceMin = 0, priceMax = 1000, selectWeight = 1,
          quantityPriceMin = 0, quantityPriceMax = 0 },
        { storeItemType = "Chemical", priceMin = 0, priceMax = 1000, selectWeight = 0,
          quantityPriceMin = 0, quantityPriceMax = 0 },
    },
}
