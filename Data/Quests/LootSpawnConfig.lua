-- What loot sources drop, first matching pair wins. Each pair holds the criteria (the
-- source's object name, the stretch of the narrative and the area it applies to) and the
-- spawner that makes the pickups at the source. A source without a pair drops nothing.
--
-- criteria: sourceObject (required), startNarrtiveSection ("Begin"), endNarrtiveSection
-- ("End"), areaName (any area when empty).
-- spawner kinds: SingleLootSpawner (one item or "Money" in a random count),
-- RandomLootSpawner (one of its selections by weight), MultiLootSpawner (all of its
-- spawners), NullLootSpawner (nothing), TypeBasedSelectSpawner (a random catalogue item of
-- a store type and price range, worth a random value).
LootSpawnTable =
{
    -- A smashed storage crate: coins, wood, rounds, a first aid kit or a small stash, by
    -- chance.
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
                {
                    objectType = "TypeBasedSelectSpawner", weight = 1,
                    storeItemType = "Medicine", priceMin = 0, priceMax = 100,
                    quantityPriceMin = 30, quantityPriceMax = 60,
                    maxSpeedX = 4, minSpeedY = 8, maxSpeedY = 12,
                },
                {
                    objectType = "MultiLootSpawner", weight = 1,
                    spawners =
                    {
                        { objectType = "SingleLootSpawner", itemName = "Money", minCount = 10, maxCount = 25, maxSpeedX = 4, minSpeedY = 8, maxSpeedY = 12 },
                        { objectType = "SingleLootSpawner", itemName = "HandGunAmmo", minCount = 10, maxCount = 20, maxSpeedX = 4, minSpeedY = 8, maxSpeedY = 12 },
                    },
                },
            },
        },
    },

    -- A broken workbench: its planks and stones, and now and then a book of building
    -- recipes the player has not learnt yet.
    {
        criteria =
        {
            sourceObject = "Workbench",
        },
        spawner =
        {
            objectType = "MultiLootSpawner",
            spawners =
            {
                { objectType = "SingleLootSpawner", itemName = "Wood", minCount = 3, maxCount = 6, maxSpeedX = 4, minSpeedY = 8, maxSpeedY = 12, positionVariance = { 0.5, 0.5, 0 } },
                { objectType = "SingleLootSpawner", itemName = "Stone", minCount = 1, maxCount = 3, maxSpeedX = 4, minSpeedY = 8, maxSpeedY = 12, positionVariance = { 0.5, 0.5, 0 } },
                {
                    objectType = "RandomLootSpawner",
                    selections =
                    {
                        { objectType = "NullLootSpawner", weight = 2 },
                        {
                            objectType = "TypeBasedSelectSpawner", weight = 1,
                            storeItemType = "BlockRecipeBook", priceMin = 0, priceMax = 1000,
                            maxSpeedX = 2, minSpeedY = 10, maxSpeedY = 12,
                        },
                    },
                },
            },
        },
    },

    -- A broken lantern spills the sulphur it burnt.
    {
        criteria =
        {
            sourceObject = "Lantern",
        },
        spawner =
        {
            objectType = "SingleLootSpawner", itemName = "Sulphur", minCount = 1, maxCount = 2,
            maxSpeedX = 3, minSpeedY = 6, maxSpeedY = 10,
        },
    },

    -- Tables and ladders break into nothing worth picking up.
    {
        criteria = { sourceObject = "Table" },
        spawner = { objectType = "NullLootSpawner" },
    },
    {
        criteria = { sourceObject = "Ladder" },
        spawner = { objectType = "NullLootSpawner" },
    },

    -- Unstable ground that blows up throws out the sulphur it held.
    {
        criteria =
        {
            sourceObject = "ExplodingAreaExplosion",
        },
        spawner =
        {
            objectType = "SingleLootSpawner", itemName = "Sulphur", minCount = 1, maxCount = 3,
            maxSpeedX = 6, minSpeedY = 10, maxSpeedY = 16, positionVariance = { 0.5, 0.5, 0 },
        },
    },

    -- The harbour's people: what falls from a townsman or townswoman, the shopkeeper and
    -- the trainer when they die (the corpse drops it once).
    {
        criteria = { sourceObject = "Townsman" },
        spawner =
        {
            objectType = "MultiLootSpawner",
            spawners =
            {
                { objectType = "SingleLootSpawner", itemName = "Money", minCount = 5, maxCount = 20, maxSpeedX = 4, minSpeedY = 8, maxSpeedY = 12 },
                { objectType = "SingleLootSpawner", itemName = "Wood", minCount = 1, maxCount = 3, maxSpeedX = 4, minSpeedY = 8, maxSpeedY = 12 },
            },
        },
    },
    {
        criteria = { sourceObject = "Townswoman" },
        spawner = { objectType = "SingleLootSpawner", itemName = "Money", minCount = 5, maxCount = 20, maxSpeedX = 4, minSpeedY = 8, maxSpeedY = 12 },
    },
    {
        criteria = { sourceObject = "HarbourShopKeeper" },
        spawner = { objectType = "SingleLootSpawner", itemName = "Money", minCount = 40, maxCount = 80, maxSpeedX = 4, minSpeedY = 8, maxSpeedY = 12 },
    },
    {
        criteria = { sourceObject = "HarbourTrainer" },
        spawner = { objectType = "SingleLootSpawner", itemName = "Money", minCount = 20, maxCount = 40, maxSpeedX = 4, minSpeedY = 8, maxSpeedY = 12 },
    },
}

-- A tree asks for its loot once for every cell it covers and once more for itself (a 2 x 3
-- tree seven times), so each ask gives little: a log now and then, now and then an apple.
table.insert(LootSpawnTable,
{
    criteria = { sourceObject = "Tree" },
    spawner =
    {
        objectType = "RandomLootSpawner",
        selections =
        {
            { objectType = "SingleLootSpawner", weight = 3, itemName = "Wood", minCount = 1, maxCount = 1, maxSpeedX = 3, minSpeedY = 4, maxSpeedY = 8 },
            { objectType = "SingleLootSpawner", weight = 1, itemName = "Apple", minCount = 1, maxCount = 1, maxSpeedX = 3, minSpeedY = 4, maxSpeedY = 8 },
            { objectType = "NullLootSpawner", weight = 2 },
        },
    },
})
-- An old chest, searched once: coins, and rounds or a first aid kit.
table.insert(LootSpawnTable,
{
    criteria = { sourceObject = "LootChest" },
    spawner =
    {
        objectType = "MultiLootSpawner",
        spawners =
        {
            { objectType = "SingleLootSpawner", itemName = "Money", minCount = 20, maxCount = 40, maxSpeedX = 3, minSpeedY = 8, maxSpeedY = 10 },
            {
                objectType = "RandomLootSpawner",
                selections =
                {
                    { objectType = "SingleLootSpawner", weight = 2, itemName = "RifleAmmo", minCount = 10, maxCount = 20, maxSpeedX = 3, minSpeedY = 8, maxSpeedY = 10 },
                    { objectType = "SingleLootSpawner", weight = 1, itemName = "HandGunAmmo", minCount = 10, maxCount = 20, maxSpeedX = 3, minSpeedY = 8, maxSpeedY = 10 },
                },
            },
        },
    },
})

-- A ruin's treasure chest, searched once: a heap of coins, and ingots or a grenade or two.
table.insert(LootSpawnTable,
{
    criteria = { sourceObject = "RuinsChest" },
    spawner =
    {
        objectType = "MultiLootSpawner",
        spawners =
        {
            { objectType = "SingleLootSpawner", itemName = "Money", minCount = 80, maxCount = 160, maxSpeedX = 3, minSpeedY = 8, maxSpeedY = 10 },
            {
                objectType = "RandomLootSpawner",
                selections =
                {
                    { objectType = "SingleLootSpawner", weight = 2, itemName = "RifleAmmo", minCount = 20, maxCount = 40, maxSpeedX = 3, minSpeedY = 8, maxSpeedY = 10 },
                    { objectType = "SingleLootSpawner", weight = 1, itemName = "FirestoneIngot", minCount = 1, maxCount = 2, maxSpeedX = 3, minSpeedY = 8, maxSpeedY = 10 },
                },
            },
        },
    },
})

-- A ruin's boss: a heap of coins and a firestone ingot. Named by its name and by its file.
for _, boss in ipairs({ "BossCultist", "../Data/Objects/Characters/Enemies/BossCultist.lua" }) do
    table.insert(LootSpawnTable,
    {
        criteria = { sourceObject = boss },
        spawner =
        {
            objectType = "MultiLootSpawner",
            spawners =
            {
                { objectType = "SingleLootSpawner", itemName = "Money", minCount = 150, maxCount = 250, maxSpeedX = 3, minSpeedY = 8, maxSpeedY = 10 },
                { objectType = "SingleLootSpawner", itemName = "FirestoneIngot", minCount = 1, maxCount = 1, maxSpeedX = 3, minSpeedY = 8, maxSpeedY = 10 },
            },
        },
    })
end

-- The wild creatures: a basilisk (and the wary kind) leaves meat to roast, and coins or
-- sulphur from its fire glands now and then; a bat a coin or two at most. Each is named
-- twice: by its name, and by its file, the name the generator gives what it places.
for _, basilisk in ipairs({ "Basilisk", "KitingBasilisk", "../Data/Objects/Creatures/Basilisk.lua",
                            "../Data/Objects/Creatures/KitingBasilisk.lua" }) do
    table.insert(LootSpawnTable,
    {
        criteria = { sourceObject = basilisk },
        spawner =
        {
            objectType = "MultiLootSpawner",
            spawners =
            {
                { objectType = "SingleLootSpawner", itemName = "RoastMeat", minCount = 1, maxCount = 2, maxSpeedX = 3, minSpeedY = 6, maxSpeedY = 10 },
                {
                    objectType = "RandomLootSpawner",
                    selections =
                    {
                        { objectType = "NullLootSpawner", weight = 2 },
                        { objectType = "SingleLootSpawner", weight = 2, itemName = "Money", minCount = 3, maxCount = 10, maxSpeedX = 3, minSpeedY = 6, maxSpeedY = 10 },
                        { objectType = "SingleLootSpawner", weight = 1, itemName = "Sulphur", minCount = 1, maxCount = 2, maxSpeedX = 3, minSpeedY = 6, maxSpeedY = 10 },
                    },
                },
            },
        },
    })
end
for _, bat in ipairs({ "Bat", "../Data/Objects/Creatures/Bat.lua" }) do
    table.insert(LootSpawnTable,
    {
        criteria = { sourceObject = bat },
        spawner =
        {
            objectType = "RandomLootSpawner",
            selections =
            {
                { objectType = "NullLootSpawner", weight = 2 },
                { objectType = "SingleLootSpawner", weight = 1, itemName = "Money", minCount = 1, maxCount = 3, maxSpeedX = 3, minSpeedY = 6, maxSpeedY = 10 },
            },
        },
    })
end
-- A mantis leaves a coin or two now and then, and sometimes a gland of its acid (sulphur);
-- the basilisk-mantis leaves a basilisk's meat as well.
for _, mantis in ipairs({ "Mantis", "BasiliskMantis", "../Data/Objects/Creatures/Mantis.lua",
                          "../Data/Objects/Creatures/BasiliskMantis.lua" }) do
    local spawners =
    {
        {
            objectType = "RandomLootSpawner",
            selections =
            {
                { objectType = "NullLootSpawner", weight = 2 },
                { objectType = "SingleLootSpawner", weight = 2, itemName = "Money", minCount = 2, maxCount = 6, maxSpeedX = 3, minSpeedY = 6, maxSpeedY = 10 },
                { objectType = "SingleLootSpawner", weight = 1, itemName = "Sulphur", minCount = 1, maxCount = 1, maxSpeedX = 3, minSpeedY = 6, maxSpeedY = 10 },
            },
        },
    }
    if string.find(mantis, "Basilisk") then
        table.insert(spawners, { objectType = "SingleLootSpawner", itemName = "RoastMeat", minCount = 1, maxCount = 2, maxSpeedX = 3, minSpeedY = 6, maxSpeedY = 10 })
    end
    table.insert(LootSpawnTable,
    {
        criteria = { sourceObject = mantis },
        spawner = { objectType = "MultiLootSpawner", spawners = spawners },
    })
end

-- A merchant of clouds spills its purse, and now and then some of its wares: medicine or a
-- box of rounds.
for _, merchant in ipairs({ "MerchantOfClouds", "../Data/Objects/Creatures/MerchantOfClouds.lua" }) do
    table.insert(LootSpawnTable,
    {
        criteria = { sourceObject = merchant },
        spawner =
        {
            objectType = "MultiLootSpawner",
            spawners =
            {
                { objectType = "SingleLootSpawner", itemName = "Money", minCount = 15, maxCount = 40, maxSpeedX = 3, minSpeedY = 6, maxSpeedY = 10 },
                {
                    objectType = "RandomLootSpawner",
                    selections =
                    {
                        { objectType = "NullLootSpawner", weight = 2 },
                        {
                            objectType = "TypeBasedSelectSpawner", weight = 1,
                            storeItemType = "Medicine", priceMin = 0, priceMax = 100,
                            quantityPriceMin = 30, quantityPriceMax = 60,
                            maxSpeedX = 3, minSpeedY = 6, maxSpeedY = 10,
                        },
                        { objectType = "SingleLootSpawner", weight = 1, itemName = "RifleAmmo", minCount = 10, maxCount = 20, maxSpeedX = 3, minSpeedY = 6, maxSpeedY = 10 },
                    },
                },
            },
        },
    })
end

-- A glider leaves meat to roast, and now and then a few coins it had swallowed.
for _, glider in ipairs({ "Glider", "../Data/Objects/Creatures/Glider.lua" }) do
    table.insert(LootSpawnTable,
    {
        criteria = { sourceObject = glider },
        spawner =
        {
            objectType = "MultiLootSpawner",
            spawners =
            {
                { objectType = "SingleLootSpawner", itemName = "RoastMeat", minCount = 1, maxCount = 2, maxSpeedX = 3, minSpeedY = 6, maxSpeedY = 10 },
                {
                    objectType = "RandomLootSpawner",
                    selections =
                    {
                        { objectType = "NullLootSpawner", weight = 3 },
                        { objectType = "SingleLootSpawner", weight = 1, itemName = "Money", minCount = 2, maxCount = 6, maxSpeedX = 3, minSpeedY = 6, maxSpeedY = 10 },
                    },
                },
            },
        },
    })
end

-- A bandit drops what he took from others: coins, and now and then shells for his gun or a
-- first aid kit.
for _, bandit in ipairs({ "Bandit", "../Data/Objects/Characters/Bandit.lua" }) do
    table.insert(LootSpawnTable,
    {
        criteria = { sourceObject = bandit },
        spawner =
        {
            objectType = "MultiLootSpawner",
            spawners =
            {
                { objectType = "SingleLootSpawner", itemName = "Money", minCount = 10, maxCount = 30, maxSpeedX = 4, minSpeedY = 8, maxSpeedY = 12 },
                {
                    objectType = "RandomLootSpawner",
                    selections =
                    {
                        { objectType = "NullLootSpawner", weight = 2 },
                        { objectType = "SingleLootSpawner", weight = 2, itemName = "RifleAmmo", minCount = 5, maxCount = 15, maxSpeedX = 4, minSpeedY = 8, maxSpeedY = 12 },
                        {
                            objectType = "TypeBasedSelectSpawner", weight = 1,
                            storeItemType = "Medicine", priceMin = 0, priceMax = 100,
                            quantityPriceMin = 30, quantityPriceMax = 60,
                            maxSpeedX = 4, minSpeedY = 8, maxSpeedY = 12,
                        },
                    },
                },
            },
        },
    })
end
