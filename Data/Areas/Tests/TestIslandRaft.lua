-- The moving grid of the test island: a raft 12 x 6 cells, a free grid of its own that tests
-- load into a grid made from "../Data/Objects/BlockGrid.lua" (a dynamic body), made
-- resizable so that it takes its size from the lines below, with
-- BlockGridObject::LoadFromLuaFile, put where they want it and move. A wooden deck (row 0),
-- a rail at each end (columns 0 and 11 of row 1), a wooden platform (columns 3 to 6 of row 3)
-- and a ladder segment on the deck in column 9 (ladder cells in rows 1 to 3).
gridWidth = 12
gridHeight = 6
localGridCenter = {0.000000, 0.000000, 0.000000}

Blocks2 =
{
  -- The deck: row 0.
  { foreground = "WoodType", background = "BackgroundEmptyType", isIsland = false, isRevealed = true, coords = { 0, 0, 1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6, 0, 7, 0, 8, 0, 9, 0, 10, 0, 11, 0 } },
  -- The rails: columns 0 and 11 of row 1.
  { foreground = "WoodType", background = "BackgroundEmptyType", isIsland = false, isRevealed = true, coords = { 0, 1, 11, 1 } },
  -- The platform: columns 3 to 6 of row 3.
  { foreground = "WoodPlatformType", background = "BackgroundEmptyType", isIsland = false, isRevealed = true, coords = { 3, 3, 4, 3, 5, 3, 6, 3 } },
}

Placeables =
{
    { file = "../Data/Objects/Placeable/Ladder.lua", rightFacing = true, isPartOfRuin = false, coord = { 9, 0 }, normal = { 0, 1 }, depth = -0.5 },
}

RoomOccluders =
{
}
