-- The hazard test area, 48 x 24 cells centred on the origin: ground in rows 0 to 3 (its
-- top at y = -8) and, from left to right on it, a one-block ledge (cells 8 to 11), a wall
-- three blocks high (15 and 16), a row of iron spikes (19 to 22), a firestone patch in the
-- ground's top row (25 to 28), a wooden platform four cells above the ground (31 to 34),
-- a wooden platform under a stone slab (37 to 39, row 8) and a sealed gas pocket with iron
-- walls behind it (inside: cells 43 to 45, rows 4 to 9). The area has poison gas.
-- The blocks are made with the grid tool from tools/gridtool/art/HazardTestArea.tga and
-- tools/gridtool/art/Palette.lua; the lists below them are written by hand.
Area = "../Data/Objects/WorldArea.lua"
Descriptor = "../Data/Areas/Tests/HazardTestAreaDescriptor.lua"

gridWidth = 48
gridHeight = 24
localGridCenter = {0.000000, 0.000000, 0.000000}

Blocks2 =
{
  { foreground = "ForegroundEmptyType", background = "BackgroundIronBlockType", isIsland = false, isRevealed = true, hitPoints = 40, coords = { 43, 4, 44, 4, 45, 4, 43, 5, 44, 5, 45, 5, 43, 6, 44, 6, 45, 6, 43, 7, 44, 7, 45, 7, 43, 8, 44, 8, 45, 8, 43, 9, 44, 9, 45, 9 } },
  { foreground = "FirestoneBlockType", background = "BackgroundEmptyType", isIsland = false, isRevealed = true, hitPoints = 100, coords = { 25, 3, 26, 3, 27, 3, 28, 3 } },
  { foreground = "StoneBrickType", background = "BackgroundEmptyType", isIsland = false, isRevealed = true, hitPoints = 100, coords = { 8, 4, 9, 4, 10, 4, 11, 4, 15, 4, 16, 4, 42, 4, 46, 4, 15, 5, 16, 5, 42, 5, 46, 5, 15, 6, 16, 6, 42, 6, 46, 6, 42, 7, 46, 7, 42, 8, 46, 8, 37, 9, 38, 9, 39, 9, 42, 9, 46, 9, 42, 10, 43, 10, 44, 10, 45, 10, 46, 10 } },
  { foreground = "WoodPlatformType", background = "BackgroundEmptyType", isIsland = false, isRevealed = true, hitPoints = 40, coords = { 31, 8, 32, 8, 33, 8, 34, 8, 37, 8, 38, 8, 39, 8 } },
  { foreground = "IronSpikesType", background = "BackgroundEmptyType", isIsland = false, isRevealed = true, hitPoints = 100, coords = { 19, 4, 20, 4, 21, 4, 22, 4 } },
  { foreground = "IslandRock1Type", background = "BackgroundEmptyType", isIsland = true, isRevealed = false, hitPoints = 60, coords = { 0, 0, 1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6, 0, 7, 0, 8, 0, 9, 0, 10, 0, 11, 0, 12, 0, 13, 0, 14, 0, 15, 0, 16, 0, 17, 0, 18, 0, 19, 0, 20, 0, 21, 0, 22, 0, 23, 0, 24, 0, 25, 0, 26, 0, 27, 0, 28, 0, 29, 0, 30, 0, 31, 0, 32, 0, 33, 0, 34, 0, 35, 0, 36, 0, 37, 0, 38, 0, 39, 0, 40, 0, 41, 0, 42, 0, 43, 0, 44, 0, 45, 0, 46, 0, 47, 0, 0, 1, 1, 1, 2, 1, 3, 1, 4, 1, 5, 1, 6, 1, 7, 1, 8, 1, 9, 1, 10, 1, 11, 1, 12, 1, 13, 1, 14, 1, 15, 1, 16, 1, 17, 1, 18, 1, 19, 1, 20, 1, 21, 1, 22, 1, 23, 1, 24, 1, 25, 1, 26, 1, 27, 1, 28, 1, 29, 1, 30, 1, 31, 1, 32, 1, 33, 1, 34, 1, 35, 1, 36, 1, 37, 1, 38, 1, 39, 1, 40, 1, 41, 1, 42, 1, 43, 1, 44, 1, 45, 1, 46, 1, 47, 1, 0, 2, 1, 2, 2, 2, 3, 2, 4, 2, 5, 2, 6, 2, 7, 2, 8, 2, 9, 2, 10, 2, 11, 2, 12, 2, 13, 2, 14, 2, 15, 2, 16, 2, 17, 2, 18, 2, 19, 2, 20, 2, 21, 2, 22, 2, 23, 2, 24, 2, 25, 2, 26, 2, 27, 2, 28, 2, 29, 2, 30, 2, 31, 2, 32, 2, 33, 2, 34, 2, 35, 2, 36, 2, 37, 2, 38, 2, 39, 2, 40, 2, 41, 2, 42, 2, 43, 2, 44, 2, 45, 2, 46, 2, 47, 2 } },
  { foreground = "IslandDirt1Type", background = "BackgroundEmptyType", isIsland = true, isRevealed = true, hitPoints = 60, coords = { 0, 3, 1, 3, 2, 3, 3, 3, 4, 3, 5, 3, 6, 3, 7, 3, 8, 3, 9, 3, 10, 3, 11, 3, 12, 3, 13, 3, 14, 3, 15, 3, 16, 3, 17, 3, 18, 3, 19, 3, 20, 3, 21, 3, 22, 3, 23, 3, 24, 3, 29, 3, 30, 3, 31, 3, 32, 3, 33, 3, 34, 3, 35, 3, 36, 3, 37, 3, 38, 3, 39, 3, 40, 3, 41, 3, 42, 3, 43, 3, 44, 3, 45, 3, 46, 3, 47, 3 } },
}

Placeables =
{
}

RoomOccluders =
{
}


SceneryObjects =
{
}

Creatures =
{
}

SpawnPoints =
{
    { file = "../Data/Objects/Spawnpoint.lua", position = { -20, -6, 0 }, rotation = 0 },
}

TriggerRegions =
{
}

Pickups =
{
}

Ships =
{
}
