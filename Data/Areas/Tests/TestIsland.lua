-- The test island, 64 x 32 cells centred on the origin, for trying out how characters move:
-- flat stone ground in rows 0 to 3 (its top at cell height 4) between two walls, and on it,
-- from left to right:
--   a one-block ledge (columns 10 to 13) and a three-block ledge (columns 18 to 21, rows 4
--   to 6);
--   wooden platforms, one-way from below: columns 25 to 29 of row 7 (three free rows under
--   it) and columns 31 to 34 of row 10;
--   a stack of ladder segments in column 40 (each segment is a support cell and three ladder
--   cells above it): ladder cells in rows 4 to 9 (two segments, the second standing on the
--   first), a one-cell gap (row 10), rows 11 to 13, a three-cell gap (rows 14 to 16) and
--   rows 17 to 19, with a platform (columns 41 to 44 of row 19) beside the top;
--   a low ceiling (columns 48 to 55 of row 6) with two free rows under it, room for a
--   crouching character only.
-- A cell's world position is the grid's cell centre plus its collision offset
-- (BlockGridObject::GetCellCentre + GetCollisionOffset). The moving grid that goes with the
-- island is TestIslandRaft.lua, a grid text of its own (see there).
Area = "../Data/Objects/WorldArea.lua"
Descriptor = "../Data/Areas/Tests/TestIslandDescriptor.lua"

Blocks2 =
{
  -- The ground: rows 0 to 3, its top at cell height 4.
  { foreground = "StoneBrickType", background = "BackgroundEmptyType", isIsland = false, isRevealed = true, coords = { 0, 0, 1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6, 0, 7, 0, 8, 0, 9, 0, 10, 0, 11, 0, 12, 0, 13, 0, 14, 0, 15, 0, 16, 0, 17, 0, 18, 0, 19, 0, 20, 0, 21, 0, 22, 0, 23, 0, 24, 0, 25, 0, 26, 0, 27, 0, 28, 0, 29, 0, 30, 0, 31, 0, 32, 0, 33, 0, 34, 0, 35, 0, 36, 0, 37, 0, 38, 0, 39, 0, 40, 0, 41, 0, 42, 0, 43, 0, 44, 0, 45, 0, 46, 0, 47, 0, 48, 0, 49, 0, 50, 0, 51, 0, 52, 0, 53, 0, 54, 0, 55, 0, 56, 0, 57, 0, 58, 0, 59, 0, 60, 0, 61, 0, 62, 0, 63, 0, 0, 1, 1, 1, 2, 1, 3, 1, 4, 1, 5, 1, 6, 1, 7, 1, 8, 1, 9, 1, 10, 1, 11, 1, 12, 1, 13, 1, 14, 1, 15, 1, 16, 1, 17, 1, 18, 1, 19, 1, 20, 1, 21, 1, 22, 1, 23, 1, 24, 1, 25, 1, 26, 1, 27, 1, 28, 1, 29, 1, 30, 1, 31, 1, 32, 1, 33, 1, 34, 1, 35, 1, 36, 1, 37, 1, 38, 1, 39, 1, 40, 1, 41, 1, 42, 1, 43, 1, 44, 1, 45, 1, 46, 1, 47, 1, 48, 1, 49, 1, 50, 1, 51, 1, 52, 1, 53, 1, 54, 1, 55, 1, 56, 1, 57, 1, 58, 1, 59, 1, 60, 1, 61, 1, 62, 1, 63, 1, 0, 2, 1, 2, 2, 2, 3, 2, 4, 2, 5, 2, 6, 2, 7, 2, 8, 2, 9, 2, 10, 2, 11, 2, 12, 2, 13, 2, 14, 2, 15, 2, 16, 2, 17, 2, 18, 2, 19, 2, 20, 2, 21, 2, 22, 2, 23, 2, 24, 2, 25, 2, 26, 2, 27, 2, 28, 2, 29, 2, 30, 2, 31, 2, 32, 2, 33, 2, 34, 2, 35, 2, 36, 2, 37, 2, 38, 2, 39, 2, 40, 2, 41, 2, 42, 2, 43, 2, 44, 2, 45, 2, 46, 2, 47, 2, 48, 2, 49, 2, 50, 2, 51, 2, 52, 2, 53, 2, 54, 2, 55, 2, 56, 2, 57, 2, 58, 2, 59, 2, 60, 2, 61, 2, 62, 2, 63, 2, 0, 3, 1, 3, 2, 3, 3, 3, 4, 3, 5, 3, 6, 3, 7, 3, 8, 3, 9, 3, 10, 3, 11, 3, 12, 3, 13, 3, 14, 3, 15, 3, 16, 3, 17, 3, 18, 3, 19, 3, 20, 3, 21, 3, 22, 3, 23, 3, 24, 3, 25, 3, 26, 3, 27, 3, 28, 3, 29, 3, 30, 3, 31, 3, 32, 3, 33, 3, 34, 3, 35, 3, 36, 3, 37, 3, 38, 3, 39, 3, 40, 3, 41, 3, 42, 3, 43, 3, 44, 3, 45, 3, 46, 3, 47, 3, 48, 3, 49, 3, 50, 3, 51, 3, 52, 3, 53, 3, 54, 3, 55, 3, 56, 3, 57, 3, 58, 3, 59, 3, 60, 3, 61, 3, 62, 3, 63, 3 } },
  -- Walls at both ends: columns 0 and 63, rows 4 to 11.
  { foreground = "StoneBrickType", background = "BackgroundEmptyType", isIsland = false, isRevealed = true, coords = { 0, 4, 63, 4, 0, 5, 63, 5, 0, 6, 63, 6, 0, 7, 63, 7, 0, 8, 63, 8, 0, 9, 63, 9, 0, 10, 63, 10, 0, 11, 63, 11 } },
  -- The one-block ledge: columns 10 to 13 of row 4.
  { foreground = "StoneBrickType", background = "BackgroundEmptyType", isIsland = false, isRevealed = true, coords = { 10, 4, 11, 4, 12, 4, 13, 4 } },
  -- The three-block ledge: columns 18 to 21 of rows 4 to 6.
  { foreground = "StoneBrickType", background = "BackgroundEmptyType", isIsland = false, isRevealed = true, coords = { 18, 4, 19, 4, 20, 4, 21, 4, 18, 5, 19, 5, 20, 5, 21, 5, 18, 6, 19, 6, 20, 6, 21, 6 } },
  -- The low ceiling: columns 48 to 55 of row 6, two free rows under it.
  { foreground = "StoneBrickType", background = "BackgroundEmptyType", isIsland = false, isRevealed = true, coords = { 48, 6, 49, 6, 50, 6, 51, 6, 52, 6, 53, 6, 54, 6, 55, 6 } },
  -- The platforms: columns 25 to 29 of row 7, 31 to 34 of row 10, and 41 to 44 of row 19 beside the top of the ladders.
  { foreground = "WoodPlatformType", background = "BackgroundEmptyType", isIsland = false, isRevealed = true, coords = { 25, 7, 26, 7, 27, 7, 28, 7, 29, 7, 31, 10, 32, 10, 33, 10, 34, 10, 41, 19, 42, 19, 43, 19, 44, 19 } },
}

Placeables =
{
    { file = "../Data/Objects/Placeable/Ladder.lua", rightFacing = true, isPartOfRuin = false, coord = { 40, 3 }, normal = { 0, 1 }, depth = -0.5 },
    { file = "../Data/Objects/Placeable/Ladder.lua", rightFacing = true, isPartOfRuin = false, coord = { 40, 6 }, normal = { 0, 1 }, depth = -0.5 },
    { file = "../Data/Objects/Placeable/Ladder.lua", rightFacing = true, isPartOfRuin = false, coord = { 40, 10 }, normal = { 0, 1 }, depth = -0.5 },
    { file = "../Data/Objects/Placeable/Ladder.lua", rightFacing = true, isPartOfRuin = false, coord = { 40, 16 }, normal = { 0, 1 }, depth = -0.5 },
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
    { file = "../Data/Objects/Spawnpoint.lua", position = { -29, -10, 0 }, rotation = 0 },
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
