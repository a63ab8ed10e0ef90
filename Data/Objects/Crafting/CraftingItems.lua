-- The item catalogue: one table per item in ItemList, each naming its item type in
-- "objectType" and its item in "name", with the keys of its type.
ItemList =
{
    {
        objectType = "CraftItem",
        name = "Wood",
        inventorySetupInfo =
        {
            pickupIconFile = "../Data/Materials/Textures/Pickups/Pickup_log.tga",
            inventoryIconFile = "../Data/Materials/Textures/Pickups/Pickup_log.tga", maxStackAmount = 999, buyPrice = 0, sellPrice = 0, ingredientName = "", storeItemType = "NotForSale", itemDescription = "", zoomLevel = 0.065,
            pickupType = "FullColorPickupType",
            iconPrimaryColor = "IconWood1",
            iconSecondaryColor = "IconWood2",
            weight = 1,
            itemDisplayName = "Wood",
            pickupSound = "AUDIO_EVENT_SOUND_BLOCKSANDOBJECTS_WOOD_PICKUP",
            pickupScript = "",
        },
    },
    {
        objectType = "CraftItem",
        name = "Stone",
        inventorySetupInfo =
        {
            pickupIconFile = "../Data/Materials/Textures/Pickups/Pickup_stone.tga",
            inventoryIconFile = "../Data/Materials/Textures/Pickups/Pickup_stone.tga", maxStackAmount = 999, buyPrice = 0, sellPrice = 0, ingredientName = "", storeItemType = "NotForSale", itemDescription = "", zoomLevel = 0.065,
            pickupType = "FullColorPickupType",
            iconPrimaryColor = "IconStone1",
            iconSecondaryColor = "IconStone2",
            weight = 2,
            itemDisplayName = "Stone",
            pickupSound = "AUDIO_EVENT_SOUND_BLOCKSANDOBJECTS_STONE_PICKUP",
            pickupScript = "",
        },
    },
    {
        objectType = "CraftItem",
        name = "Sulphur",
        inventorySetupInfo =
        {
            pickupIconFile = "../Data/Materials/Textures/Pickups/Pickup_orb.tga",
            inventoryIconFile = "../Data/Materials/Textures/Pickups/Pickup_orb.tga", maxStackAmount = 999, buyPrice = 0, sellPrice = 0, ingredientName = "", storeItemType = "NotForSale", itemDescription = "", zoomLevel = 0.065,
            pickupType = "TwoColorPickupType",
            iconPrimaryColor = "IconSulphur1",
            iconSecondaryColor = "IconSulphur2",
            weight = 0.5,
            itemDisplayName = "Sulphur",
            pickupSound = "AUDIO_EVENT_SOUND_BLOCKSANDOBJECTS_DIRT_PICKUP",
            pickupScript = "",
        },
    },
    {
        objectType = "CraftItem",
        name = "Lifestone Fragment",
        inventorySetupInfo =
        {
            pickupIconFile = "../Data/Materials/Textures/Pickups/Pickup_shard.tga",
            inventoryIconFile = "../Data/Materials/Textures/Pickups/Pickup_shard.tga", maxStackAmount = 999, buyPrice = 0, sellPrice = 0, ingredientName = "", storeItemType = "NotForSale", itemDescription = "", zoomLevel = 0.065,
            pickupType = "LifestoneFragmentPickupType",
            iconPrimaryColor = "IconHeartstone1",
            iconSecondaryColor = "IconHeartstone2",
            weight = 0,
            itemDisplayName = "Lifestone Fragment",
            pickupSound = "AUDIO_EVENT_SOUND_BLOCKSANDOBJECTS_METAL_PICKUP",
            pickupScript = "",
        },
    },
    {
        objectType = "PlaceObjectItem",
        name = "DreadnaughtTeleporterToExterior",
        inventorySetupInfo =
        {
            pickupIconFile = "../Data/Materials/Textures/Pickups/Pickup_shard.tga",
            inventoryIconFile = "../Data/Materials/Textures/Pickups/Pickup_shard.tga", maxStackAmount = 999, buyPrice = 0, sellPrice = 0, ingredientName = "", storeItemType = "NotForSale", itemDescription = "", zoomLevel = 0.065,
            pickupType = "FullColorPickupType",
            iconPrimaryColor = "IconHeartstone1",
            iconSecondaryColor = "IconHeartstone2",
            weight = 0,
            itemDisplayName = "Teleporter",
            pickupSound = "AUDIO_EVENT_SOUND_BLOCKSANDOBJECTS_METAL_PICKUP",
            pickupScript = "",
        },
        configFile = "../Data/Objects/Placeable/DreadnaughtTeleporterToExterior.lua",
        placeableSetupInfo =
        {
            mass = 0,
            hitPoints = 1000,
        },
    },
}
