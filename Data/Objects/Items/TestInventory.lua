-- An inventory to load from Lua (the game's LoadInventoryFromLua, and the tests): the items
-- with their counts, then the worn clothes, the quick slots and the hands, each naming
-- items by their position in ItemList, counted from 0. Twelve quick slots are listed: the
-- action bar has ten, so the last two are not read.
ItemList =
{
    { itemName = "PumpActionShotgun", itemCount = 1 },
    { itemName = "GrapplingGun", itemCount = 1 },
    { itemName = "FirstAidKit", itemCount = 5 },
    { itemName = "FragGrenade", itemCount = 10 },
    { itemName = "RifleAmmo", itemCount = 200 },
    { itemName = "SuspenderShirt", itemCount = 1 },
    { itemName = "BlueParatrooperPants", itemCount = 1 },
    { itemName = "LeatherBoots", itemCount = 1 },
    { itemName = "WoodPlatform", itemCount = 50 },
    { itemName = "RepairTool", itemCount = 1 },
}

Clothes =
{
    { itemIndex = 5 },
    { itemIndex = 6 },
    { itemIndex = 7 },
}

QuickSlots = { 0, 1, 2, 3, 8, 9, -1, -1, -1, -1, 4, 5 }

EquipSlots =
{
    PrimarySlot = 0,
    SecondarySlot = 1,
    LastPrimarySlot = -1,
    LastSecondarySlot = -1,
}
