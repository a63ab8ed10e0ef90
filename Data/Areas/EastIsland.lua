-- The island east of the start, 64 x 40 cells centred on the origin. Its valley east of
-- the middle (cells 44 to 52) is a hazard corner: iron spikes, a firestone patch in the
-- floor, and two wooden platforms over it, the right one under a stone slab. The ruin of
-- an old camp covers the west end and the valley after it (columns 0 to 21). The ruin's
-- old vault runs under the hill (floor row 9, columns 25 to 42, three cells high) under a
-- roof of stone bricks (row 13, columns 25 to 39), which holds the hill's loose rock up; a
-- ladder in the shaft at its east end (columns 41 and 42, two cells wide for a person's
-- shoulders) leads down into it from the foot of the hill. The roof ends a cell short of
-- the shaft; in its place a wooden landing (column 40, row 12), level with the ground east
-- of the shaft, lies beside the ladder's top: who comes down the hill steps onto it and
-- takes the ladder from there. The climber in the shaft passes beside it, and who walks in
-- the vault passes under it (a platform holds only from above). The vault's old locked
-- door stands in its west wall (column 24).
-- The blocks are made with the grid tool from tools/gridtool/art/EastIsland.tga and
-- tools/gridtool/art/Palette.lua; the lists below them are written by hand.
Area = "../Data/Objects/WorldArea.lua"
Descriptor = "../Data/Areas/Descriptors/EastIsland.lua"

gridWidth = 64
gridHeight = 40
localGridCenter = {0.000000, 0.000000, 0.000000}

IslandStamps =
{
  -- The island's rock art hangs below its ground, as the start island's does: a ship flown
  -- in from there arrives in open sky.
  { type = "IslandStamp", file = "../Data/Objects/IslandStamps/SmallIsland.lua", position = { 0.000000, -26.000000, 0.000000 } },
}

Blocks2 =
{
  { foreground = "ForegroundEmptyType", background = "BackgroundRuinBlockBType", isIsland = true, isRevealed = false, hitPoints = 40, coords = { 24, 10, 25, 10, 26, 10, 27, 10, 28, 10, 29, 10, 30, 10, 31, 10, 32, 10, 33, 10, 34, 10, 35, 10, 36, 10, 37, 10, 38, 10, 39, 10, 40, 10, 41, 10, 42, 10, 24, 11, 25, 11, 26, 11, 27, 11, 28, 11, 29, 11, 30, 11, 31, 11, 32, 11, 33, 11, 34, 11, 35, 11, 36, 11, 37, 11, 38, 11, 39, 11, 40, 11, 41, 11, 42, 11, 24, 12, 25, 12, 26, 12, 27, 12, 28, 12, 29, 12, 30, 12, 31, 12, 32, 12, 33, 12, 34, 12, 35, 12, 36, 12, 37, 12, 38, 12, 39, 12, 41, 12, 42, 12 } },
  { foreground = "FirestoneBlockType", background = "BackgroundEmptyType", isIsland = false, isRevealed = true, hitPoints = 100, coords = { 49, 11, 50, 11, 51, 11 } },
  { foreground = "StoneBrickType", background = "BackgroundEmptyType", isIsland = false, isRevealed = true, hitPoints = 100, coords = { 50, 16, 51, 16, 52, 16 } },
  { foreground = "StoneBrickType", background = "BackgroundRuinBlockAType", isIsland = true, isRevealed = false, hitPoints = 100, coords = { 25, 13, 26, 13, 27, 13, 28, 13, 29, 13, 30, 13, 31, 13, 32, 13, 33, 13, 34, 13, 35, 13, 36, 13, 37, 13, 38, 13, 39, 13 } },
  { foreground = "WoodPlatformType", background = "BackgroundEmptyType", isIsland = false, isRevealed = true, hitPoints = 40, coords = { 40, 12, 44, 15, 45, 15, 46, 15, 47, 15, 50, 15, 51, 15, 52, 15 } },
  { foreground = "IronSpikesType", background = "BackgroundEmptyType", isIsland = false, isRevealed = true, hitPoints = 100, coords = { 45, 12, 46, 12, 47, 12 } },
  { foreground = "IslandRock1Type", background = "BackgroundEmptyType", isIsland = true, isRevealed = false, hitPoints = 60, coords = { 0, 1, 1, 1, 2, 1, 3, 1, 4, 1, 5, 1, 6, 1, 7, 1, 9, 1, 10, 1, 11, 1, 12, 1, 13, 1, 14, 1, 15, 1, 16, 1, 17, 1, 18, 1, 19, 1, 20, 1, 21, 1, 22, 1, 23, 1, 24, 1, 25, 1, 26, 1, 27, 1, 28, 1, 29, 1, 30, 1, 31, 1, 32, 1, 33, 1, 34, 1, 35, 1, 36, 1, 37, 1, 38, 1, 39, 1, 40, 1, 41, 1, 42, 1, 43, 1, 44, 1, 46, 1, 47, 1, 48, 1, 49, 1, 50, 1, 51, 1, 52, 1, 53, 1, 54, 1, 55, 1, 56, 1, 57, 1, 58, 1, 59, 1, 60, 1, 61, 1, 62, 1, 63, 1, 0, 2, 1, 2, 2, 2, 3, 2, 4, 2, 5, 2, 6, 2, 7, 2, 8, 2, 9, 2, 10, 2, 11, 2, 12, 2, 13, 2, 14, 2, 15, 2, 16, 2, 17, 2, 18, 2, 19, 2, 20, 2, 21, 2, 23, 2, 24, 2, 25, 2, 26, 2, 27, 2, 28, 2, 29, 2, 30, 2, 31, 2, 32, 2, 33, 2, 34, 2, 35, 2, 36, 2, 37, 2, 38, 2, 39, 2, 40, 2, 41, 2, 42, 2, 43, 2, 44, 2, 45, 2, 46, 2, 47, 2, 48, 2, 49, 2, 50, 2, 51, 2, 52, 2, 53, 2, 54, 2, 55, 2, 56, 2, 57, 2, 58, 2, 60, 2, 61, 2, 62, 2, 63, 2, 0, 3, 1, 3, 2, 3, 3, 3, 4, 3, 5, 3, 6, 3, 7, 3, 8, 3, 9, 3, 10, 3, 11, 3, 12, 3, 13, 3, 14, 3, 15, 3, 16, 3, 17, 3, 18, 3, 19, 3, 20, 3, 21, 3, 22, 3, 23, 3, 24, 3, 25, 3, 26, 3, 27, 3, 28, 3, 29, 3, 30, 3, 31, 3, 32, 3, 33, 3, 34, 3, 35, 3, 37, 3, 38, 3, 39, 3, 40, 3, 41, 3, 42, 3, 43, 3, 44, 3, 45, 3, 46, 3, 47, 3, 48, 3, 49, 3, 50, 3, 51, 3, 52, 3, 53, 3, 54, 3, 55, 3, 56, 3, 57, 3, 58, 3, 59, 3, 60, 3, 61, 3, 62, 3, 63, 3, 0, 4, 1, 4, 2, 4, 3, 4, 4, 4, 5, 4, 6, 4, 7, 4, 8, 4, 9, 4, 10, 4, 11, 4, 12, 4, 14, 4, 15, 4, 16, 4, 17, 4, 18, 4, 19, 4, 20, 4, 21, 4, 22, 4, 23, 4, 24, 4, 25, 4, 26, 4, 27, 4, 28, 4, 29, 4, 30, 4, 31, 4, 32, 4, 33, 4, 34, 4, 35, 4, 36, 4, 37, 4, 38, 4, 39, 4, 40, 4, 41, 4, 42, 4, 43, 4, 44, 4, 45, 4, 46, 4, 47, 4, 48, 4, 49, 4, 51, 4, 52, 4, 53, 4, 54, 4, 55, 4, 56, 4, 57, 4, 58, 4, 59, 4, 60, 4, 61, 4, 62, 4, 63, 4, 0, 5, 1, 5, 2, 5, 3, 5, 4, 5, 5, 5, 6, 5, 7, 5, 8, 5, 9, 5, 10, 5, 11, 5, 12, 5, 13, 5, 14, 5, 15, 5, 16, 5, 17, 5, 18, 5, 19, 5, 20, 5, 21, 5, 22, 5, 23, 5, 24, 5, 25, 5, 26, 5, 28, 5, 29, 5, 30, 5, 31, 5, 32, 5, 33, 5, 34, 5, 35, 5, 36, 5, 37, 5, 38, 5, 39, 5, 40, 5, 41, 5, 42, 5, 43, 5, 44, 5, 45, 5, 46, 5, 47, 5, 48, 5, 49, 5, 50, 5, 51, 5, 52, 5, 53, 5, 54, 5, 55, 5, 56, 5, 57, 5, 58, 5, 59, 5, 60, 5, 61, 5, 62, 5, 63, 5, 0, 6, 1, 6, 2, 6, 3, 6, 5, 6, 6, 6, 7, 6, 8, 6, 9, 6, 10, 6, 11, 6, 12, 6, 13, 6, 14, 6, 15, 6, 16, 6, 17, 6, 18, 6, 19, 6, 20, 6, 21, 6, 22, 6, 23, 6, 24, 6, 25, 6, 26, 6, 27, 6, 28, 6, 29, 6, 30, 6, 31, 6, 32, 6, 33, 6, 34, 6, 35, 6, 36, 6, 37, 6, 38, 6, 39, 6, 40, 6, 42, 6, 43, 6, 44, 6, 45, 6, 46, 6, 47, 6, 48, 6, 49, 6, 50, 6, 51, 6, 52, 6, 53, 6, 54, 6, 55, 6, 56, 6, 57, 6, 58, 6, 59, 6, 60, 6, 61, 6, 62, 6, 63, 6, 0, 7, 1, 7, 2, 7, 3, 7, 4, 7, 5, 7, 6, 7, 7, 7, 8, 7, 9, 7, 10, 7, 11, 7, 12, 7, 13, 7, 14, 7, 15, 7, 19, 7, 20, 7, 21, 7, 22, 7, 23, 7, 24, 7, 25, 7, 26, 7, 27, 7, 28, 7, 29, 7, 30, 7, 31, 7, 32, 7, 33, 7, 34, 7, 35, 7, 36, 7, 37, 7, 38, 7, 39, 7, 40, 7, 41, 7, 42, 7, 43, 7, 44, 7, 45, 7, 46, 7, 47, 7, 48, 7, 49, 7, 50, 7, 51, 7, 52, 7, 53, 7, 54, 7, 56, 7, 57, 7, 58, 7, 59, 7, 60, 7, 61, 7, 62, 7, 63, 7, 0, 8, 1, 8, 2, 8, 3, 8, 4, 8, 5, 8, 6, 8, 7, 8, 8, 8, 9, 8, 10, 8, 11, 8, 22, 8, 23, 8, 24, 8, 25, 8, 26, 8, 27, 8, 28, 8, 29, 8, 30, 8, 31, 8, 33, 8, 34, 8, 35, 8, 36, 8, 37, 8, 38, 8, 39, 8, 40, 8, 41, 8, 42, 8, 43, 8, 44, 8, 45, 8, 46, 8, 47, 8, 48, 8, 49, 8, 50, 8, 51, 8, 52, 8, 53, 8, 54, 8, 55, 8, 56, 8, 57, 8, 58, 8, 59, 8, 60, 8, 61, 8, 62, 8, 63, 8, 0, 9, 1, 9, 2, 9, 3, 9, 4, 9, 5, 9, 6, 9, 7, 9, 8, 9, 24, 9, 25, 9, 26, 9, 27, 9, 28, 9, 29, 9, 30, 9, 31, 9, 32, 9, 33, 9, 34, 9, 35, 9, 36, 9, 37, 9, 38, 9, 39, 9, 40, 9, 41, 9, 42, 9, 43, 9, 53, 9, 54, 9, 55, 9, 56, 9, 57, 9, 58, 9, 59, 9, 60, 9, 61, 9, 62, 9, 63, 9, 0, 10, 1, 10, 2, 10, 3, 10, 4, 10, 5, 10, 6, 10, 7, 10, 55, 10, 56, 10, 57, 10, 58, 10, 59, 10, 61, 10, 62, 10, 63, 10, 57, 11, 58, 11, 59, 11, 60, 11, 61, 11, 62, 11, 63, 11, 61, 12, 62, 12 } },
  { foreground = "IslandDirt1Type", background = "BackgroundEmptyType", isIsland = true, isRevealed = true, hitPoints = 60, coords = { 16, 7, 17, 7, 18, 7, 12, 8, 13, 8, 14, 8, 15, 8, 16, 8, 17, 8, 18, 8, 19, 8, 20, 8, 21, 8, 10, 9, 11, 9, 12, 9, 13, 9, 14, 9, 15, 9, 16, 9, 17, 9, 18, 9, 19, 9, 20, 9, 21, 9, 22, 9, 23, 9, 44, 9, 45, 9, 46, 9, 47, 9, 48, 9, 49, 9, 50, 9, 51, 9, 52, 9, 8, 10, 9, 10, 10, 10, 11, 10, 12, 10, 13, 10, 14, 10, 15, 10, 19, 10, 20, 10, 21, 10, 22, 10, 23, 10, 43, 10, 44, 10, 45, 10, 46, 10, 47, 10, 48, 10, 49, 10, 50, 10, 51, 10, 52, 10, 53, 10, 54, 10, 0, 11, 1, 11, 2, 11, 3, 11, 4, 11, 5, 11, 6, 11, 7, 11, 8, 11, 9, 11, 10, 11, 11, 11, 22, 11, 23, 11, 43, 11, 44, 11, 45, 11, 46, 11, 47, 11, 48, 11, 52, 11, 53, 11, 54, 11, 55, 11, 56, 11, 0, 12, 1, 12, 2, 12, 3, 12, 4, 12, 5, 12, 6, 12, 7, 12, 8, 12, 9, 12, 43, 12, 53, 12, 54, 12, 55, 12, 56, 12, 57, 12, 58, 12, 59, 12, 60, 12, 63, 12, 0, 13, 1, 13, 2, 13, 3, 13, 4, 13, 5, 13, 6, 13, 7, 13, 55, 13, 56, 13, 57, 13, 58, 13, 59, 13, 60, 13, 61, 13, 62, 13, 63, 13, 27, 14, 28, 14, 29, 14, 30, 14, 31, 14, 32, 14, 33, 14, 34, 14, 35, 14, 36, 14, 37, 14, 38, 14, 39, 14, 57, 14, 58, 14, 59, 14, 60, 14, 61, 14, 62, 14, 63, 14, 29, 15, 30, 15, 31, 15, 32, 15, 33, 15, 34, 15, 35, 15, 36, 15, 37, 15, 61, 15, 62, 15, 32, 16, 33, 16 } },
  { foreground = "IslandCopper1Type", background = "BackgroundEmptyType", isIsland = true, isRevealed = false, hitPoints = 60, coords = { 8, 1, 45, 1, 22, 2, 59, 2, 36, 3, 13, 4, 50, 4, 27, 5, 4, 6, 41, 6, 55, 7, 32, 8, 9, 9, 60, 10 } },
}

Placeables =
{
    -- What is left of an old camp on the flat west end (columns 0 to 7): part of the ruin.
    { name = "Table", rightFacing = true, isPartOfRuin = true, coord = { 1, 13 }, normal = { 0, 1 }, depth = -0.5 },
    { name = "StorageCrate", rightFacing = true, isPartOfRuin = true, coord = { 5, 13 }, normal = { 0, 1 }, depth = -0.5 },
    { name = "Lantern", rightFacing = true, isPartOfRuin = true, coord = { 7, 13 }, normal = { 0, 1 }, depth = -0.5 },
    -- Further east the ruin's mechanisms. Who comes over from the start island lands on the
    -- hill east of them and meets, walking west: the vault door with its lever in front of
    -- it, a hole trap in the valley floor, a door across the way and a pressure plate. The
    -- ruin's old locked door stands at the west edge.
    { name = "LockedDoor", rightFacing = true, isPartOfRuin = true, coord = { 0, 13 }, normal = { 0, 1 }, depth = -0.5 },
    { name = "PressurePlate", rightFacing = true, isPartOfRuin = true, coord = { 9, 12 }, normal = { 0, 1 }, depth = -0.5 },
    { name = "Door", rightFacing = true, isPartOfRuin = true, coord = { 11, 11 }, normal = { 0, 1 }, depth = -0.5 },
    { name = "HoleTrap", rightFacing = true, isPartOfRuin = true, coord = { 14, 10 }, normal = { 0, 1 }, depth = -0.5 },
    { name = "VaultSwitch", rightFacing = true, isPartOfRuin = true, coord = { 22, 11 }, normal = { 0, 1 }, depth = -0.5 },
    { name = "VaultDoor", rightFacing = true, isPartOfRuin = true, coord = { 20, 10 }, normal = { 0, 1 }, depth = -0.5 },
    -- The ruin's shrine on the island's east end, past the hazard corner and out of reach of
    -- whoever looks at the tree on the hill: the display of its magnum opus, the old
    -- teleporter, the meat-ring monument and a lever whose hidden drawer holds the
    -- firestone ingot the monument waits for. In the vault under the hill, two barnacles
    -- five cells apart, out of each other's reach and of the walls'. At the vault's west end
    -- its old locked door in the wall and a wooden door in front of it, which the bandits
    -- posted east of it open and pass when they fall back, and turn at the locked one.
    { name = "MagnumOpus", rightFacing = true, isPartOfRuin = true, coord = { 55, 13 }, normal = { 0, 1 }, depth = -0.5 },
    { name = "DreadnaughtTeleporter", rightFacing = true, isPartOfRuin = true, coord = { 57, 14 }, normal = { 0, 1 }, depth = -0.5 },
    { name = "MeatRingMonument", rightFacing = true, isPartOfRuin = true, coord = { 59, 14 }, normal = { 0, 1 }, depth = -0.5 },
    { name = "RuinLever", rightFacing = true, isPartOfRuin = true, coord = { 61, 15 }, normal = { 0, 1 }, depth = -0.5 },
    -- The shaft's ladder: two segments stacked from the vault's floor up past the foot of
    -- the hill (row 12), so a climber's feet, which stop two cells under its highest cell,
    -- rise over the ground beside the shaft; one segment left them at the vault's floor.
    { name = "Ladder", rightFacing = true, isPartOfRuin = true, coord = { 42, 9 }, normal = { 0, 1 }, depth = -0.5 },
    { name = "Ladder", rightFacing = true, isPartOfRuin = true, coord = { 42, 12 }, normal = { 0, 1 }, depth = -0.5 },
    { name = "LockedDoor", rightFacing = true, isPartOfRuin = true, coord = { 24, 9 }, normal = { 0, 1 }, depth = -0.5 },
    { name = "Door", rightFacing = true, isPartOfRuin = true, coord = { 25, 9 }, normal = { 0, 1 }, depth = -0.5 },
    { name = "Barnacle", rightFacing = true, isPartOfRuin = true, coord = { 31, 9 }, normal = { 0, 1 }, depth = -0.5 },
    { name = "Barnacle", rightFacing = true, isPartOfRuin = true, coord = { 36, 9 }, normal = { 0, 1 }, depth = -0.5 },
    -- What was taken from the newcomer lies piled in the vault, past the barnacles, under
    -- the ladder's shaft: using the pile gives it back.
    { name = "GearPile", rightFacing = true, isPartOfRuin = true, coord = { 38, 9 }, normal = { 0, 1 }, depth = -0.5 },
    -- The shrine's guard: an auto turret at the shrine's west end, on the floor beside the
    -- hazard corner's slab, its gun head high over the corner, watching the corner's
    -- platforms and the shrine east. The hill and the foot of it beside the shaft, the way
    -- from the arrival to the vault's ladder, lie beyond its reach.
    { name = "AutoTurret", rightFacing = false, isPartOfRuin = true, coord = { 53, 12 }, normal = { 0, 1 }, depth = -0.5 },
}

RoomOccluders =
{
}


SceneryObjects =
{
    -- Trees stand at depth 0.5: behind the characters and placeables, in front of the
    -- island's backdrop. The game camera shows depths from 0 (nearest) up to 1.
    { file = "../Data/Objects/Scenery/Tree.lua", position = { -4, -5, 0.5 }, rotation = 0, name = "EastTree" },
}

Creatures =
{
    -- A merchant of clouds keeps its station high in the sky over the ruin, where who comes
    -- over from the start island sees it, west of the wreck above the hill and over the way
    -- a ship flies in from there: a ship climbed eleven units out of the start island's
    -- valley, to pass under the wreck, reaches 11.6 here with its top, and the merchant's
    -- body starts two units higher. Lower down it stood in the way and a ship flying by
    -- rammed it.
    { file = "../Data/Objects/Creatures/MerchantOfClouds.lua", position = { -20, 14, 0 }, rotation = 0 },
    -- Two bandits guard the vault at their post at its west end, east of its doors and
    -- beyond the barnacles' reach: out of sight of whoever arrives on the island, by land or
    -- by air, of the ruin's turret, and of the shaft's mouth on the way over the hill. Who
    -- climbs down the shaft's ladder meets them; they keep their post until they see him or
    -- are shot.
    { file = "../Data/Objects/Characters/BanditGuard.lua", position = { -7.9, -9.5, 0 }, rotation = 0 },
    { file = "../Data/Objects/Characters/BanditGuard.lua", position = { -7.6, -9.5, 0 }, rotation = 0 },
    -- Two miners work the hill east of the ruin, either side of the tree.
    { file = "../Data/Objects/Characters/Miner.lua", position = { -7, -4, 0 }, rotation = 0 },
    { file = "../Data/Objects/Characters/Miner.lua", position = { 2, -3, 0 }, rotation = 0 },
}

SpawnPoints =
{
    { file = "../Data/Objects/Spawnpoint.lua", position = { 0, -1, 0 }, rotation = 0 },
}

TriggerRegions =
{
    -- Over the flat west end, where who walks over from the start island arrives.
    { file = "../Data/Objects/Triggers/EastIslandArrival.lua", position = { -25, -2, 0 }, rotation = 0 },
    -- Over the top of the vault's shaft (column 42, row 13), where who climbs out arrives
    -- (x = 7.5 is the middle of that column as the area lays out its cells).
    { file = "../Data/Objects/Triggers/EastIslandVaultExit.lua", position = { 7.5, -5, 0 }, rotation = 0 },
}

Pickups =
{
    { itemName = "Money", position = { 13.5, -2.5, 0 }, count = 40 },
    -- The ruin's two tablets: the jade steel one in the vault under the hill, at its west
    -- end where the bandits keep their post (column 26); the cloudstone one in the shrine
    -- on the island's east end, past the lever (column 62), under the turret's watch.
    { itemName = "JadeSteelTablet", position = { -8.0, -8.5, 0 }, count = 1 },
    { itemName = "CloudstoneTablet", position = { 27.5, -3.5, 0 }, count = 1 },
}

Ships =
{
    -- A dead squid hanging high over the island, drawn from its stamp: its flesh (its cells
    -- 3 to 20 from the bottom) starts twelve units over the middle, above the turret's mast
    -- and the hill, so a ship climbed eleven units out of the start island's valley flies
    -- east under it and over them.
    { configFile = "../Data/Objects/AirShips/CorpseShips/SquidShip.lua", saveFile = "../Data/Objects/AirShips/CorpseShips/SquidShipBlocks.lua", position = { 6, 21, 0 } },
}
