-- The pilot's skiff as it lies after the squall threw it down on the proving ground: a
-- wooden deck of ten cells (row 1) over a keel of reinforced wood (row 0, columns 1 to 8),
-- its control panel near the stern (column 2). The crash tore away its balloon, its engine
-- and its propellers: it rests where it lies until a hydrogen balloon is built onto it again
-- ("Chapter2RepairSkiff") and it can fly ("Chapter2SkiffFlies"). The grid leaves room
-- above the deck for the balloon (four cells high) and an engine beside it.
maxDangerLevel = 0.000000

Faction = "Neutral"

gridWidth = 12
gridHeight = 8
localGridCenter = {0.000000, 0.000000, 0.000000}

Blocks2 =
{
  { foreground = "WoodType", background = "BackgroundEmptyType", isIsland = false, isRevealed = true, hitPoints = 50, coords = { 0, 1, 1, 1, 2, 1, 3, 1, 4, 1, 5, 1, 6, 1, 7, 1, 8, 1, 9, 1 } },
  { foreground = "WoodReinforcedType", background = "BackgroundEmptyType", isIsland = false, isRevealed = true, hitPoints = 70, coords = { 1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6, 0, 7, 0, 8, 0 } },
}

Placeables =
{
  { name = "ShipControlPanel", rightFacing = true, isPartOfRuin = false, coord = { 2, 1 }, normal = { 0.000000, 1.000000 }, depth = -0.500000 },
}

RoomOccluders =
{
}
