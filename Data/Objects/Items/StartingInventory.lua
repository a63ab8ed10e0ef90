-- What a new character starts with (the customization page loads it; the home town's
-- clothing is added after it): the tools and arms of the action bar, some ammunition and
-- the radio. Items are named by their position in ItemList, counted from 0.
ItemList =
{
    { itemName = "PumpActionShotgun", itemCount = 1 },
    { itemName = "DiamondDrill", itemCount = 1 },
    { itemName = "MachineGun", itemCount = 1 },
    { itemName = "RepairTool", itemCount = 1 },
    { itemName = "GrapplingGun", itemCount = 1 },
    { itemName = "FirstAidKit", itemCount = 10 },
    { itemName = "DeadlyPoisonSteelCombatKnife", itemCount = 1 },
    { itemName = "FragGrenade", itemCount = 25 },
    { itemName = "Radio", itemCount = 1 },
    { itemName = "HandGunAmmo", itemCount = 200 },
    { itemName = "RifleAmmo", itemCount = 200 },
    { itemName = "MinigunAmmo", itemCount = 500 },
    { itemName = "Wood", itemCount = 20 },
    { itemName = "Stone", itemCount = 10 },
}

QuickSlots = { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9 }

EquipSlots =
{
    PrimarySlot = 0,
    SecondarySlot = 4,
    LastPrimarySlot = -1,
    LastSecondarySlot = -1,
}
