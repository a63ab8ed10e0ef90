-- The harbour pilot's tug, moored on the ground beside the jetty's steps: a wooden deck of
-- seven cells (row 1) over a keel of reinforced wood (row 0, columns 1 to 5), with the
-- control panel in the middle of the deck (column 3). It has no engine and nothing that
-- lifts it: it rests where it is put until it is mended. It belongs to no side. While his
-- job is under way the pilot waits at its panel.
maxDangerLevel = 0.000000

Faction = "Neutral"

gridWidth = 8
gridHeight = 6
localGridCenter = {0.000000, 0.000000, 0.000000}

Blocks2 =
{
  { foreground = "WoodType", background = "BackgroundEmptyType", isIsland = false, isRevealed = true, hitPoints = 50, coords = { 0, 1, 1, 1, 2, 1, 3, 1, 4, 1, 5, 1, 6, 1 } },
  { foreground = "WoodReinforcedType", background = "BackgroundEmptyType", isIsland = false, isRevealed = true, hitPoints = 70, coords = { 1, 0, 2, 0, 3, 0, 4, 0, 5, 0 } },
}

Placeables =
{
  { name = "ShipControlPanel", rightFacing = true, isPartOfRuin = false, coord = { 3, 1 }, normal = { 0.000000, 1.000000 }, depth = -0.500000 },
}

RoomOccluders =
{
}
