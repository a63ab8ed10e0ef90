-- The start island's trader: using her opens her store (building materials, food,
-- medicine, clothing and arms), so a new player can trade before the first voyage.
dofile("../Data/Objects/Characters/TownsfolkBody.lua")
controller = "../Data/Objects/Characters/Controllers/ShopKeeperController.lua"
objectType = "ShopKeeperCharacter"
name = "StartIslandShopKeeper"
CharacterName = "Trader"
characterType = "FemaleAvatar"
torsoConfig = "../Data/Animations/Avatar/FemaleAvatar/Torso.lua"
legsConfig = "../Data/Animations/Avatar/FemaleAvatar/Legs.lua"
gaspingForAirSound = "AUDIO_EVENT_SOUND_CHARACTER_FEMALE_GASPING_FOR_AIR"
hairColour = {0.2, 0.15, 0.1, 1}

storeName = "Island Trader"
maxItemsToSelect = 12
itemsToExclude = { "Radio" }
essentialItems =
{
    { itemName = "Wood", count = 40 },
    { itemName = "Stone", count = 30 },
    { itemName = "Sulphur", count = 20 },
    { itemName = "FirstAidKit", count = 5 },
}
itemSelectInfo =
{
    { storeItemType = "Food", priceMin = 0, priceMax = 100, selectWeight = 2, quantityPriceMin = 20, quantityPriceMax = 80 },
    { storeItemType = "Medicine", priceMin = 0, priceMax = 200, selectWeight = 1, quantityPriceMin = 30, quantityPriceMax = 120 },
    { storeItemType = "Armour", priceMin = 0, priceMax = 200, selectWeight = 1, quantityPriceMin = 20, quantityPriceMax = 200 },
    { storeItemType = "Furniture", priceMin = 0, priceMax = 100, selectWeight = 1, quantityPriceMin = 20, quantityPriceMax = 100 },
}
