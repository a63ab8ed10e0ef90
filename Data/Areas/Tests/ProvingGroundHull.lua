-- A small boat-shaped hull for the proving ground: an iron plate keel and bilge, a wooden
-- floor, wooden sides rising at bow and stern, and a wooden back wall between them. It
-- rests on the ground between the west shelf's column and the bronze plate wall, where
-- shells fired from the east end land around it. Read as a ship's blocks by the area's
-- "Ships" list; cell (0, 0) is the bottom-left cell.
gridWidth = 10
gridHeight = 4
localGridCenter = {0.000000, 0.000000, 0.000000}

Blocks2 =
{
  { foreground = "IronPlate1Type", background = "BackgroundEmptyType", isIsland = false, isRevealed = true, hitPoints = 100, coords = { 2, 0, 3, 0, 4, 0, 5, 0, 6, 0, 7, 0, 1, 1, 8, 1 } },
  { foreground = "WoodType", background = "BackgroundEmptyType", isIsland = false, isRevealed = true, hitPoints = 50, coords = { 2, 1, 3, 1, 4, 1, 5, 1, 6, 1, 7, 1, 0, 2, 9, 2, 0, 3, 9, 3 } },
  { foreground = "ForegroundEmptyType", background = "BackgroundWoodBlockType", isIsland = false, isRevealed = true, hitPoints = 50, coords = { 1, 2, 2, 2, 3, 2, 4, 2, 5, 2, 6, 2, 7, 2, 8, 2 } },
}
