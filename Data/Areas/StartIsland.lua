-- The island a new game starts on, 64 x 40 cells centred on the origin. At its west end a
-- stone wall (column 2) holds up a ledge (row 21, columns 3 to 8); a doorway three cells
-- high at the wall's foot (rows 14 to 16) lets whoever walks west along the ground through,
-- off the west edge and into the proving ground next door; a ladder of three
-- segments (column 9) leads up beside the ledge, lanterns hang on both faces of the wall,
-- under the ledge and stand on it, wood and lifestone fragments lie on the ledge for whoever
-- climbs up, and a workbench, a table and a storage crate stand on the ground; the dock
-- master's sign stands on the ground in the east. At its east end the ground rises to row 13,
-- the height of the west end of the east island next door, so that whoever walks off either
-- edge arrives on the ground of the other island, not inside it. The player's first ship
-- hangs in the valley of the east end (the Ships list). On the valley's east rim a stair
-- of four steps (columns 62 to 59) climbs to the height of the roof over the ship's bow:
-- whoever comes west from the east island crosses the cell of air before the bow (column
-- 58) at the roof's height, a cell above the reach of the grinder under the roof, and
-- whoever leaves the roof eastward steps onto the stair. The stair's top step (column 59)
-- is a column of three wooden platforms over the rim's ground: whoever walks east along the
-- valley's floor while the ship is away (its face stands four cells over the floor beside
-- it, and the cell of air before the bow must stay clear of the hull) steps in under them
-- and hops up through them one cell at a time onto the top, and the ship's bow, flown
-- east, is held by them as by stone. Each placeable's coord is the bottom-left cell of its
-- map as mounted.
-- The blocks are made with the grid tool from tools/gridtool/art/StartIsland.tga and
-- tools/gridtool/art/Palette.lua; the lists below them are written by hand.
Area = "../Data/Objects/WorldArea.lua"
Descriptor = "../Data/Areas/Descriptors/StartIsland.lua"

gridWidth = 64
gridHeight = 40
localGridCenter = {0.000000, 0.000000, 0.000000}

IslandStamps =
{
  -- The island's rock art hangs below its ground: the sky over the island stays open, and
  -- the starter ship climbs out of its valley into it.
  { type = "IslandStamp", file = "../Data/Objects/IslandStamps/SmallIsland.lua", position = { 0.000000, -26.000000, 0.000000 } },
}

Blocks2 =
{
  { foreground = "StoneBrickType", background = "BackgroundEmptyType", isIsland = false, isRevealed = true, hitPoints = 100, coords = { 60, 14, 61, 14, 62, 14, 60, 15, 61, 15, 60, 16, 2, 17, 2, 18, 2, 19, 2, 20, 2, 21, 3, 21, 4, 21, 5, 21, 6, 21, 7, 21, 8, 21 } },
  { foreground = "WoodPlatformType", background = "BackgroundEmptyType", isIsland = false, isRevealed = true, hitPoints = 40, coords = { 59, 14, 59, 15, 59, 16 } },
  { foreground = "IslandRock1Type", background = "BackgroundEmptyType", isIsland = true, isRevealed = false, hitPoints = 60, coords = { 0, 1, 1, 1, 2, 1, 3, 1, 4, 1, 5, 1, 6, 1, 7, 1, 8, 1, 9, 1, 10, 1, 11, 1, 12, 1, 13, 1, 15, 1, 16, 1, 17, 1, 18, 1, 19, 1, 20, 1, 21, 1, 22, 1, 23, 1, 24, 1, 25, 1, 26, 1, 27, 1, 28, 1, 29, 1, 30, 1, 31, 1, 32, 1, 33, 1, 34, 1, 35, 1, 36, 1, 37, 1, 38, 1, 39, 1, 40, 1, 41, 1, 42, 1, 43, 1, 44, 1, 45, 1, 46, 1, 47, 1, 48, 1, 49, 1, 50, 1, 52, 1, 53, 1, 54, 1, 55, 1, 56, 1, 57, 1, 58, 1, 59, 1, 60, 1, 61, 1, 62, 1, 63, 1, 0, 2, 1, 2, 2, 2, 3, 2, 4, 2, 5, 2, 6, 2, 7, 2, 8, 2, 9, 2, 10, 2, 11, 2, 12, 2, 13, 2, 14, 2, 15, 2, 16, 2, 17, 2, 18, 2, 19, 2, 20, 2, 21, 2, 22, 2, 23, 2, 24, 2, 25, 2, 26, 2, 27, 2, 29, 2, 30, 2, 31, 2, 32, 2, 33, 2, 34, 2, 35, 2, 36, 2, 37, 2, 38, 2, 39, 2, 40, 2, 41, 2, 42, 2, 43, 2, 44, 2, 45, 2, 46, 2, 47, 2, 48, 2, 49, 2, 50, 2, 51, 2, 52, 2, 53, 2, 54, 2, 55, 2, 56, 2, 57, 2, 58, 2, 59, 2, 60, 2, 61, 2, 62, 2, 63, 2, 0, 3, 1, 3, 2, 3, 3, 3, 4, 3, 6, 3, 7, 3, 8, 3, 9, 3, 10, 3, 11, 3, 12, 3, 13, 3, 14, 3, 15, 3, 16, 3, 17, 3, 18, 3, 19, 3, 20, 3, 21, 3, 22, 3, 23, 3, 24, 3, 25, 3, 26, 3, 27, 3, 28, 3, 29, 3, 30, 3, 31, 3, 32, 3, 33, 3, 34, 3, 35, 3, 36, 3, 37, 3, 38, 3, 39, 3, 40, 3, 41, 3, 43, 3, 44, 3, 45, 3, 46, 3, 47, 3, 48, 3, 49, 3, 50, 3, 51, 3, 52, 3, 53, 3, 54, 3, 55, 3, 56, 3, 57, 3, 58, 3, 59, 3, 60, 3, 61, 3, 62, 3, 63, 3, 0, 4, 1, 4, 2, 4, 3, 4, 4, 4, 5, 4, 6, 4, 7, 4, 8, 4, 9, 4, 10, 4, 11, 4, 12, 4, 13, 4, 14, 4, 15, 4, 16, 4, 17, 4, 18, 4, 20, 4, 21, 4, 22, 4, 23, 4, 24, 4, 25, 4, 26, 4, 27, 4, 28, 4, 29, 4, 30, 4, 31, 4, 32, 4, 33, 4, 34, 4, 35, 4, 36, 4, 37, 4, 38, 4, 39, 4, 40, 4, 41, 4, 42, 4, 43, 4, 44, 4, 45, 4, 46, 4, 47, 4, 48, 4, 49, 4, 50, 4, 51, 4, 52, 4, 53, 4, 54, 4, 55, 4, 57, 4, 58, 4, 59, 4, 60, 4, 61, 4, 62, 4, 63, 4, 0, 5, 1, 5, 2, 5, 3, 5, 4, 5, 5, 5, 6, 5, 7, 5, 8, 5, 9, 5, 10, 5, 11, 5, 12, 5, 13, 5, 14, 5, 15, 5, 16, 5, 17, 5, 18, 5, 19, 5, 20, 5, 21, 5, 22, 5, 23, 5, 24, 5, 25, 5, 26, 5, 27, 5, 28, 5, 29, 5, 30, 5, 31, 5, 32, 5, 34, 5, 35, 5, 36, 5, 37, 5, 38, 5, 39, 5, 40, 5, 41, 5, 42, 5, 43, 5, 44, 5, 45, 5, 46, 5, 47, 5, 48, 5, 49, 5, 50, 5, 51, 5, 52, 5, 53, 5, 54, 5, 55, 5, 56, 5, 57, 5, 58, 5, 59, 5, 60, 5, 61, 5, 62, 5, 63, 5, 0, 6, 1, 6, 2, 6, 3, 6, 4, 6, 5, 6, 6, 6, 7, 6, 8, 6, 9, 6, 11, 6, 12, 6, 13, 6, 14, 6, 15, 6, 16, 6, 17, 6, 18, 6, 19, 6, 20, 6, 21, 6, 22, 6, 23, 6, 24, 6, 25, 6, 26, 6, 27, 6, 28, 6, 29, 6, 30, 6, 31, 6, 32, 6, 33, 6, 34, 6, 35, 6, 36, 6, 37, 6, 38, 6, 39, 6, 40, 6, 41, 6, 42, 6, 43, 6, 44, 6, 45, 6, 46, 6, 48, 6, 49, 6, 50, 6, 51, 6, 52, 6, 53, 6, 54, 6, 55, 6, 56, 6, 57, 6, 58, 6, 59, 6, 60, 6, 61, 6, 62, 6, 63, 6, 0, 7, 1, 7, 2, 7, 3, 7, 4, 7, 5, 7, 6, 7, 7, 7, 8, 7, 9, 7, 10, 7, 11, 7, 12, 7, 13, 7, 14, 7, 15, 7, 16, 7, 17, 7, 18, 7, 19, 7, 20, 7, 21, 7, 22, 7, 23, 7, 25, 7, 26, 7, 27, 7, 28, 7, 29, 7, 30, 7, 31, 7, 32, 7, 33, 7, 34, 7, 35, 7, 36, 7, 37, 7, 38, 7, 39, 7, 40, 7, 41, 7, 42, 7, 43, 7, 44, 7, 45, 7, 46, 7, 47, 7, 48, 7, 49, 7, 50, 7, 51, 7, 52, 7, 53, 7, 54, 7, 55, 7, 56, 7, 57, 7, 58, 7, 59, 7, 60, 7, 62, 7, 63, 7, 0, 8, 2, 8, 3, 8, 4, 8, 5, 8, 6, 8, 7, 8, 8, 8, 9, 8, 10, 8, 11, 8, 12, 8, 13, 8, 14, 8, 15, 8, 16, 8, 17, 8, 18, 8, 19, 8, 20, 8, 21, 8, 22, 8, 23, 8, 24, 8, 25, 8, 26, 8, 27, 8, 28, 8, 29, 8, 30, 8, 31, 8, 32, 8, 33, 8, 34, 8, 35, 8, 36, 8, 37, 8, 39, 8, 40, 8, 41, 8, 42, 8, 43, 8, 44, 8, 45, 8, 46, 8, 47, 8, 48, 8, 49, 8, 57, 8, 58, 8, 59, 8, 60, 8, 61, 8, 62, 8, 63, 8, 0, 9, 1, 9, 2, 9, 3, 9, 4, 9, 5, 9, 6, 9, 7, 9, 8, 9, 9, 9, 10, 9, 11, 9, 12, 9, 13, 9, 14, 9, 16, 9, 17, 9, 18, 9, 19, 9, 26, 9, 27, 9, 28, 9, 29, 9, 30, 9, 31, 9, 32, 9, 33, 9, 34, 9, 35, 9, 36, 9, 37, 9, 38, 9, 39, 9, 40, 9, 41, 9, 42, 9, 43, 9, 44, 9, 45, 9, 46, 9, 61, 9, 62, 9, 63, 9, 2, 10, 3, 10, 4, 10, 5, 10, 6, 10, 7, 10, 8, 10, 9, 10, 10, 10, 11, 10, 12, 10, 13, 10, 14, 10, 15, 10, 30, 10, 31, 10, 32, 10, 33, 10, 34, 10, 35, 10, 36, 10, 37, 10, 38, 10, 39, 10, 40, 10, 41, 10, 42, 10, 43, 10, 5, 11, 7, 11, 8, 11, 9, 11, 10, 11, 11, 11, 34, 11, 35, 11, 36, 11, 37, 11, 38, 11, 39, 11, 40, 11 } },
  { foreground = "IslandDirt1Type", background = "BackgroundEmptyType", isIsland = true, isRevealed = true, hitPoints = 60, coords = { 50, 8, 51, 8, 52, 8, 53, 8, 54, 8, 55, 8, 56, 8, 20, 9, 21, 9, 22, 9, 23, 9, 24, 9, 25, 9, 47, 9, 48, 9, 49, 9, 50, 9, 51, 9, 52, 9, 53, 9, 54, 9, 55, 9, 56, 9, 57, 9, 58, 9, 59, 9, 60, 9, 0, 10, 1, 10, 16, 10, 17, 10, 18, 10, 19, 10, 20, 10, 21, 10, 22, 10, 23, 10, 24, 10, 25, 10, 26, 10, 27, 10, 28, 10, 29, 10, 44, 10, 45, 10, 46, 10, 47, 10, 48, 10, 49, 10, 50, 10, 51, 10, 52, 10, 53, 10, 54, 10, 55, 10, 56, 10, 57, 10, 58, 10, 59, 10, 60, 10, 61, 10, 62, 10, 63, 10, 0, 11, 1, 11, 2, 11, 3, 11, 4, 11, 12, 11, 13, 11, 14, 11, 15, 11, 16, 11, 17, 11, 18, 11, 19, 11, 20, 11, 21, 11, 22, 11, 23, 11, 24, 11, 25, 11, 26, 11, 27, 11, 28, 11, 29, 11, 30, 11, 31, 11, 32, 11, 33, 11, 41, 11, 42, 11, 43, 11, 44, 11, 45, 11, 46, 11, 47, 11, 48, 11, 49, 11, 57, 11, 58, 11, 59, 11, 60, 11, 61, 11, 62, 11, 63, 11, 0, 12, 1, 12, 2, 12, 3, 12, 4, 12, 5, 12, 6, 12, 7, 12, 8, 12, 9, 12, 10, 12, 11, 12, 12, 12, 13, 12, 14, 12, 15, 12, 16, 12, 17, 12, 18, 12, 19, 12, 26, 12, 27, 12, 28, 12, 29, 12, 30, 12, 31, 12, 32, 12, 33, 12, 34, 12, 35, 12, 36, 12, 37, 12, 38, 12, 39, 12, 40, 12, 41, 12, 42, 12, 43, 12, 44, 12, 45, 12, 46, 12, 58, 12, 59, 12, 60, 12, 61, 12, 62, 12, 63, 12, 2, 13, 3, 13, 4, 13, 5, 13, 6, 13, 7, 13, 8, 13, 9, 13, 10, 13, 11, 13, 12, 13, 13, 13, 14, 13, 15, 13, 30, 13, 31, 13, 32, 13, 33, 13, 34, 13, 35, 13, 36, 13, 37, 13, 38, 13, 39, 13, 40, 13, 41, 13, 42, 13, 43, 13, 59, 13, 60, 13, 61, 13, 62, 13, 63, 13, 5, 14, 6, 14, 7, 14, 8, 14, 9, 14, 10, 14, 11, 14, 34, 14, 35, 14, 36, 14, 37, 14, 38, 14, 39, 14, 40, 14 } },
  { foreground = "IslandCopper1Type", background = "BackgroundEmptyType", isIsland = true, isRevealed = false, hitPoints = 60, coords = { 14, 1, 51, 1, 28, 2, 5, 3, 42, 3, 19, 4, 56, 4, 33, 5, 10, 6, 47, 6, 24, 7, 61, 7, 1, 8, 38, 8, 15, 9, 6, 11 } },
}

Placeables =
{
    { name = "Ladder", rightFacing = true, isPartOfRuin = false, coord = { 9, 14 }, normal = { 0, 1 }, depth = -0.5 },
    { name = "Ladder", rightFacing = true, isPartOfRuin = false, coord = { 9, 17 }, normal = { 0, 1 }, depth = -0.5 },
    { name = "Ladder", rightFacing = true, isPartOfRuin = false, coord = { 9, 20 }, normal = { 0, 1 }, depth = -0.5 },
    { name = "Workbench", rightFacing = true, isPartOfRuin = false, coord = { 5, 14 }, normal = { 0, 1 }, depth = -0.5 },
    { name = "Table", rightFacing = true, isPartOfRuin = false, coord = { 13, 13 }, normal = { 0, 1 }, depth = -0.5 },
    { name = "StorageCrate", rightFacing = true, isPartOfRuin = false, coord = { 16, 12 }, normal = { 0, 1 }, depth = -0.5 },
    { name = "Lantern", rightFacing = true, isPartOfRuin = false, coord = { 2, 17 }, normal = { 1, 0 }, depth = -0.5 },
    { name = "Lantern", rightFacing = true, isPartOfRuin = false, coord = { 1, 17 }, normal = { -1, 0 }, depth = -0.5 },
    { name = "Lantern", rightFacing = true, isPartOfRuin = false, coord = { 6, 20 }, normal = { 0, -1 }, depth = -0.5 },
    { name = "Lantern", rightFacing = true, isPartOfRuin = false, coord = { 4, 21 }, normal = { 0, 1 }, depth = -0.5 },
    -- A mine on the valley's east rim, on the stair's lowest step, four cells clear of the
    -- ship's bow: a ship flown east low over the rim sets it off.
    { name = "StandingExplosive", rightFacing = true, isPartOfRuin = false, coord = { 62, 14 }, normal = { 0, 1 }, depth = -0.5 },
    -- Two trees to cut down for wood, east of the crate, and an old chest to search.
    { name = "Tree", rightFacing = true, isPartOfRuin = false, coord = { 18, 12 }, normal = { 0, 1 }, depth = -0.5 },
    { name = "Tree", rightFacing = true, isPartOfRuin = false, coord = { 26, 12 }, normal = { 0, 1 }, depth = -0.5 },
    { name = "LootChest", rightFacing = true, isPartOfRuin = false, coord = { 28, 12 }, normal = { 0, 1 }, depth = -0.5 },
}

RoomOccluders =
{
}


SceneryObjects =
{
    -- Trees stand at depth 0.5: behind the characters and placeables, in front of the
    -- island's backdrop. The game camera shows depths from 0 (nearest) up to 1.
    { file = "../Data/Objects/Scenery/Tree.lua", position = { 3, -6, 0.5 }, rotation = 0 },
    { file = "../Data/Objects/Scenery/Tree.lua", position = { 9, -6, 0.5 }, rotation = 0 },
}

Creatures =
{
}

SpawnPoints =
{
    { file = "../Data/Objects/Spawnpoint.lua", position = { -20, -2, 0 }, rotation = 0 },
}

TriggerRegions =
{
    { file = "../Data/Objects/Triggers/IslandEastShore.lua", position = { 26, -4, 0 }, rotation = 0 },
}

Pickups =
{
    -- None lies over the ship's deck in the east valley (x 10.5 to 23.5): a pickup that came
    -- to rest on it would push it down.
    { itemName = "Money", position = { -12, -4, 0 }, count = 25 },
    { itemName = "Money", position = { 26, -4, 0 }, count = 10 },
    { itemName = "SuspenderShirt", position = { -14, -4, 0 }, count = 1 },
    { itemName = "LeatherBoots", position = { -8, -4, 0 }, count = 1 },
    { itemName = "RifleAmmo", position = { 2, -4, 0 }, count = 50 },
    { itemName = "WoodPlatform", position = { 6, -4, 0 }, count = 20 },
    -- On the ledge the ladder reaches (its top at y = 2).
    { itemName = "Wood", position = { -26, 4, 0 }, count = 10 },
    { itemName = "Lifestone Fragment", position = { -28, 4, 0 }, count = 2 },
    -- What a first hut is built of, west of the mound, clear of the trader and of the
    -- trees' trunks: bricks, scaffolding girders, a small engine and two air purifiers for
    -- it to power (it carries one at full power).
    { itemName = "StoneBrick", position = { -3.5, -4, 0 }, count = 40 },
    { itemName = "BackgroundGirder", position = { -2, -4, 0 }, count = 20 },
    { itemName = "SmallEngine", position = { 0, -4, 0 }, count = 1 },
    { itemName = "AirPurifier", position = { 5.5, -4, 0 }, count = 2 },
}

Ships =
{
    -- The player's first ship, hanging in the valley at the east end with its deck one cell
    -- above the valley's west rim (its cell (0, 2) on the island's cell (45, 14)); see its
    -- file.
    { configFile = "../Data/Objects/Airship.lua", saveFile = "../Data/Objects/AirShips/StarterShip.lua", name = "StarterShip", position = { 21.5, -2, 0 }, isPlayerActiveShip = true },
}

-- The island's trader and the player's stash chest: the trader stands
-- on the ground east of the crate, the chest at home, in the house's west corner.
Placeables[#Placeables + 1] =
    { name = "StashChest", rightFacing = true, isPartOfRuin = false, coord = { 3, 13 }, normal = { 0, 1 }, depth = -0.5 }
Creatures[#Creatures + 1] =
    { file = "../Data/Objects/Characters/StartIslandShopKeeper.lua", position = { -6, -4, 0 }, rotation = 0 }
