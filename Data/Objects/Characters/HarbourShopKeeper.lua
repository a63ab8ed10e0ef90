-- The harbour's shopkeeper: using him opens his store (food, medicine, building blocks and
-- ammunition).
dofile("../Data/Objects/Characters/TownsfolkBody.lua")
controller = "../Data/Objects/Characters/Controllers/ShopKeeperController.lua"
objectType = "ShopKeeperCharacter"
name = "HarbourShopKeeper"
CharacterName = "Shopkeeper"
hairColour = {0.5, 0.5, 0.5, 1}

storeName = "Harbour Goods"
maxItemsToSelect = 10
itemsToExclude = { "Radio" }
essentialItems =
{
    { itemName = "RifleAmmo", count = 50 },
    -- For the beasts of the upper sky.
    { itemName = "SkyTamerHelmet", count = 1 },
}
itemSelectInfo =
{
    { storeItemType = "Food", priceMin = 0, priceMax = 100, selectWeight = 2, quantityPriceMin = 20, quantityPriceMax = 80 },
    { storeItemType = "Medicine", priceMin = 0, priceMax = 200, selectWeight = 2, quantityPriceMin = 30, quantityPriceMax = 120 },
    { storeItemType = "Block", priceMin = 0, priceMax = 50, selectWeight = 1, quantityPriceMin = 40, quantityPriceMax = 150 },
}
