-- A raider ship of the cultists: a wooden deck of 9 cells (row 1) over a keel of 8
-- driftstone cells (row 0, columns 1 to 8) whose lift carries the empty hull (881.8 against
-- a weight of 826) but not its three deckhands: crewed, it rests where it is put. Hostile
-- to the player: its danger falls as its crew dies.
maxDangerLevel = 3.000000

Faction = "Cultist"

Crew =
{
  { file = "../Data/Objects/Characters/Crew/RaiderDeckhand.lua", shipRelativePosition = { -2.500000, 1.500000, 0.000000 }, rotation = 0.000000 },
  { file = "../Data/Objects/Characters/Crew/RaiderDeckhand.lua", shipRelativePosition = { 0.000000, 1.500000, 0.000000 }, rotation = 0.000000 },
  { file = "../Data/Objects/Characters/Crew/RaiderDeckhand.lua", shipRelativePosition = { 2.500000, 1.500000, 0.000000 }, rotation = 0.000000 },
}

gridWidth = 9
gridHeight = 5
localGridCenter = {0.000000, 0.000000, 0.000000}

Blocks2 =
{
  { foreground = "WoodType", background = "BackgroundEmptyType", isIsland = false, isRevealed = true, hitPoints = 50, coords = { 0, 1, 1, 1, 2, 1, 3, 1, 4, 1, 5, 1, 6, 1, 7, 1, 8, 1 } },
  { foreground = "DriftstoneBlockType", background = "BackgroundEmptyType", isIsland = false, isRevealed = true, hitPoints = 80, coords = { 1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6, 0, 7, 0, 8, 0 } },
}

Placeables =
{
}

RoomOccluders =
{
}
