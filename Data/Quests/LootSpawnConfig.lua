-- What loot sources drop, first matching pair wins. Each pair holds the criteria (the
-- source's object name, the stretch of the narrative and the area it applies to) and the
-- spawner that makes the pickups at the source.
LootSpawnTable =
{
    -- A smashed storage crate: some coins, a bundle of wood or a few rounds, by chance.
    {
        criteria =
        {
            sourceObject = "StorageCrate",
        },
        spawner =
        {
            objectType = "RandomLootSpawner",
            selections =
            {
                { objectType = "SingleLootSpawner", weight = 3, itemName = "Money", minCount = 5, maxCount = 15, maxSpeedX = 4, minSpeedY = 8, maxSpeedY = 12 },
                { objectType = "SingleLootSpawner", weight = 2, itemName = "Wood", minCount = 2, maxCount = 5, maxSpeedX = 4, minSpeedY = 8, maxSpeedY = 12 },
                { objectType = "SingleLootSpawner", weight = 1, itemName = "RifleAmmo", minCount = 10, maxCount = 20, maxSpeedX = 4, minSpeedY = 8, maxSpeedY = 12 },
            },
        },
    },
}
