-- The recipe sets of the crafting screen, read in this order: the player's recipe book keeps
-- it, and so does the list of unlocked sets in a save. A set is locked until the player
-- learns it from a recipe book, a script, or because "startLocked" is false.
--
-- Each recipe makes one of three products, chosen by the player's crafting quality (normal,
-- quality, master-craft), "craftQuantity" at a time. Ingredients name catalogue items (or an
-- item's ingredientName); the options offered for each ingredient position are those of the
-- set's recipes at that position, and the first recipe decides how many positions there are:
-- every recipe of a set needs at least that many ingredients, or the book reports it each
-- time a player is made.

RecipeSets =
{
    {
        baseName = "Basics",
        displayName = "Basic Crafting",
        iconTextureName = "../Data/Materials/Textures/Icons/Icon_ladder.tga",
        craftTools = { "ToolKit" },
        Recipes =
        {
            {
                normalProduct = "Ladder", qualityProduct = "Ladder", masterCraftProduct = "Ladder",
                craftQuantity = 2,
                Ingredients = { { ingredient = "Wood", quantity = 3 }, { ingredient = "Stone", quantity = 1 } },
            },
            {
                normalProduct = "Table", qualityProduct = "Table", masterCraftProduct = "Table",
                craftQuantity = 1,
                Ingredients = { { ingredient = "Wood", quantity = 5 }, { ingredient = "Stone", quantity = 2 } },
            },
            {
                normalProduct = "StorageCrate", qualityProduct = "StorageCrate", masterCraftProduct = "StorageCrate",
                craftQuantity = 1,
                Ingredients = { { ingredient = "Wood", quantity = 8 }, { ingredient = "Stone", quantity = 2 } },
            },
            {
                normalProduct = "Lantern", qualityProduct = "Lantern", masterCraftProduct = "Lantern",
                craftQuantity = 1,
                Ingredients = { { ingredient = "Wood", quantity = 1 }, { ingredient = "Sulphur", quantity = 2 } },
            },
        },
        startLocked = false,
    },
    {
        baseName = "Blocks",
        displayName = "Blocks",
        iconTextureName = "../Data/Materials/Textures/Icons/Icon_block.tga",
        craftTools = {},
        Recipes =
        {
            {
                normalProduct = "StoneBrick", qualityProduct = "StoneBrick", masterCraftProduct = "StoneBrick",
                craftQuantity = 4,
                Ingredients = { { ingredient = "Stone", quantity = 2 }, { ingredient = "Sand", quantity = 1 } },
            },
            {
                normalProduct = "StoneSupports", qualityProduct = "StoneSupports", masterCraftProduct = "StoneSupports",
                craftQuantity = 4,
                Ingredients = { { ingredient = "Stone", quantity = 3 }, { ingredient = "Gravel", quantity = 1 } },
            },
            {
                normalProduct = "WoodSupports", qualityProduct = "WoodSupports", masterCraftProduct = "WoodSupports",
                craftQuantity = 4,
                Ingredients = { { ingredient = "Wood", quantity = 3 }, { ingredient = "Gravel", quantity = 1 } },
            },
            {
                -- Better plates from a better craftsman.
                normalProduct = "IronPlate1", qualityProduct = "IronPlate2", masterCraftProduct = "IronPlate3",
                craftQuantity = 2,
                Ingredients = { { ingredient = "Gravel", quantity = 4 }, { ingredient = "Sulphur", quantity = 1 } },
            },
        },
        startLocked = true,
    },
    {
        baseName = "Workshop",
        displayName = "Workshop",
        iconTextureName = "../Data/Materials/Textures/Icons/Icon_grenade.tga",
        -- Crafted only at a workbench.
        craftTools = { "Workbench" },
        Recipes =
        {
            {
                normalProduct = "FragGrenade", qualityProduct = "FragGrenade", masterCraftProduct = "FragGrenade",
                craftQuantity = 2,
                Ingredients =
                {
                    { ingredient = "Sulphur", quantity = 3 },
                    { ingredient = "Stone", quantity = 1 },
                    { ingredient = "Lifestone Fragment", quantity = 1 },
                },
            },
            {
                normalProduct = "HandGunAmmo", qualityProduct = "HandGunAmmo", masterCraftProduct = "HandGunAmmo",
                craftQuantity = 20,
                Ingredients =
                {
                    { ingredient = "Sulphur", quantity = 1 },
                    { ingredient = "Stone", quantity = 2 },
                    { ingredient = "Wood", quantity = 1 },
                },
            },
            {
                normalProduct = "FirstAidKit", qualityProduct = "FirstAidKit", masterCraftProduct = "FirstAidKit",
                craftQuantity = 1,
                Ingredients =
                {
                    { ingredient = "Lifestone Fragment", quantity = 2 },
                    { ingredient = "Wood", quantity = 1 },
                    { ingredient = "Sulphur", quantity = 1 },
                },
            },
        },
        startLocked = true,
    },
    {
        baseName = "Ammunition",
        displayName = "Ammunition",
        iconTextureName = "../Data/Materials/Textures/Icons/Icon_ammo.tga",
        craftTools = {},
        Recipes =
        {
            {
                normalProduct = "RifleAmmo", qualityProduct = "RifleAmmo", masterCraftProduct = "RifleAmmo",
                craftQuantity = 10,
                Ingredients = { { ingredient = "Sulphur", quantity = 2 }, { ingredient = "Stone", quantity = 2 } },
            },
            {
                normalProduct = "MinigunAmmo", qualityProduct = "MinigunAmmo", masterCraftProduct = "MinigunAmmo",
                craftQuantity = 30,
                Ingredients = { { ingredient = "Sulphur", quantity = 4 }, { ingredient = "Stone", quantity = 2 } },
            },
        },
        startLocked = true,
    },
    -- The sets of the crafting screen's own use: one made anywhere with the tool kit whose
    -- first ingredient is a choice of four, one made only at a workbench, and one that
    -- stays locked until a recipe book teaches it.
    {
        baseName = "Fieldcraft",
        displayName = "Fieldcraft",
        iconTextureName = "../Data/Materials/Textures/Icons/Icon_lantern.tga",
        craftTools = { "ToolKit" },
        Recipes =
        {
            {
                normalProduct = "Lantern", qualityProduct = "Lantern", masterCraftProduct = "Lantern",
                craftQuantity = 1,
                Ingredients = { { ingredient = "Wood", quantity = 2 }, { ingredient = "Sulphur", quantity = 1 } },
            },
            {
                normalProduct = "Lantern", qualityProduct = "Lantern", masterCraftProduct = "Lantern",
                craftQuantity = 1,
                Ingredients = { { ingredient = "Stone", quantity = 2 }, { ingredient = "Sulphur", quantity = 1 } },
            },
            {
                normalProduct = "Lantern", qualityProduct = "Lantern", masterCraftProduct = "Lantern",
                craftQuantity = 1,
                Ingredients = { { ingredient = "Sand", quantity = 3 }, { ingredient = "Sulphur", quantity = 1 } },
            },
            {
                normalProduct = "Lantern", qualityProduct = "Lantern", masterCraftProduct = "Lantern",
                craftQuantity = 1,
                Ingredients = { { ingredient = "Gravel", quantity = 3 }, { ingredient = "Sulphur", quantity = 1 } },
            },
        },
        startLocked = false,
    },
    {
        baseName = "Carpentry",
        displayName = "Carpentry",
        iconTextureName = "../Data/Materials/Textures/Icons/Icon_crate.tga",
        craftTools = { "Workbench" },
        Recipes =
        {
            {
                normalProduct = "WoodPlatform", qualityProduct = "WoodPlatform", masterCraftProduct = "WoodPlatform",
                craftQuantity = 4,
                Ingredients = { { ingredient = "Wood", quantity = 2 } },
            },
            {
                normalProduct = "StorageCrate", qualityProduct = "StorageCrate", masterCraftProduct = "StorageCrate",
                craftQuantity = 1,
                Ingredients = { { ingredient = "Wood", quantity = 6 } },
            },
        },
        startLocked = false,
    },
    {
        baseName = "Secrets",
        displayName = "Secrets of the Sky",
        iconTextureName = "../Data/Materials/Textures/Icons/Icon_grenade.tga",
        craftTools = { "ToolKit" },
        Recipes =
        {
            {
                normalProduct = "FragGrenade", qualityProduct = "FragGrenade", masterCraftProduct = "FragGrenade",
                craftQuantity = 1,
                Ingredients = { { ingredient = "Sulphur", quantity = 5 }, { ingredient = "Stone", quantity = 1 } },
            },
        },
        startLocked = true,
    },
}
