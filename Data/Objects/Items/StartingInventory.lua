-- What a new character starts with (the customization page loads it; the home town's
-- clothing is added and worn after it): the tools and arms of the action bar, the radio on
-- its last key, clothes to put on at the head and hands, ammunition, and blocks and
-- platforms to build with. Items are named by their position in ItemList, counted from 0.
-- The kit weighs under half of a new character's pack (300): what the start island lays out
-- on the ground on the way east (the first hut's bricks, girders, engine and purifiers,
-- platforms, clothes, ammunition), the ledge's wood and the first quest's lanterns all fit
-- in beside it. The artillery's shells weigh ten times a bullet: a full stack of them would
-- be a third of the pack, so the kit carries 999.
ItemList =
{
    { itemName = "PumpActionShotgun", itemCount = 1 },
    { itemName = "DiamondDrill", itemCount = 1 },
    { itemName = "MachineGun", itemCount = 1 },
    { itemName = "RepairTool", itemCount = 1 },
    { itemName = "GrapplingGun", itemCount = 1 },
    { itemName = "FirstAidKit", itemCount = 10 },
    { itemName = "DeadlyPoisonSteelCombatKnife", itemCount = 1 },
    { itemName = "TripleCloudstonePoisonThrowingKnife", itemCount = 25 },
    { itemName = "FragGrenade", itemCount = 25 },
    { itemName = "Radio", itemCount = 1 },
    { itemName = "PilotHelmet", itemCount = 1 },
    { itemName = "LeatherGloves", itemCount = 1 },
    { itemName = "HandGunAmmo", itemCount = 9999 },
    { itemName = "RifleAmmo", itemCount = 9999 },
    { itemName = "MinigunAmmo", itemCount = 9999 },
    { itemName = "ArtilleryAmmo", itemCount = 999 },
    { itemName = "StoneBrick", itemCount = 30 },
    { itemName = "WoodPlatform", itemCount = 20 },
}

QuickSlots = { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9 }

EquipSlots =
{
    PrimarySlot = 0,
    SecondarySlot = 4,
    LastPrimarySlot = -1,
    LastSecondarySlot = -1,
}
