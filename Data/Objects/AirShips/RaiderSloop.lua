-- A raider sloop of the cultists, the wild's flying ship: two decks of reinforced wood over a
-- driftstone keel, crewed by four deckhands who serve its panel and its two guns.
-- The lower deck (row 3, columns 1 to 16) carries the cabin at the stern: a wall at column 1,
-- a door at column 8 (its support cell in the deck, the wall's cell above it), the upper deck
-- (row 8, columns 1 to 8) as its roof. The deckhands are made in the cabin and at the bow.
-- From the door the walk goes east along the lower deck to the ladder (column 11, three
-- segments from the deck up to row 12: a climber stops four cells above the upper deck and
-- steps off west onto it across the two free columns, which the walkers' tiles need beside a
-- ladder); on the upper deck stand the grenade gun at the stern facing west (its gunner on
-- the free cell east of it), the control panel and a balloon. The lower deck's bow carries the
-- second balloon and the minigun facing east, its gunner west of it.
-- Flying: the engine sits in the keel (columns 7 and 8 of row 2); the rocket hangs under the
-- deck's west end, where the keel leaves column 2 free, and pushes east and west; the lifting
-- propeller hangs under the deck at column 13, beyond the keel's east end, its blades at the
-- bottom row with nothing of the hull beside or below them.
-- Lift: the keel's 26 driftstone cells (rows 0 to 2) and two balloons carry the hull and its
-- parts; the deckhands' weight is flown by the lifting propeller.
-- The grid is 18 x 14: a placeable needs a free row and column beyond it.
maxDangerLevel = 4.000000

Faction = "Cultist"

Crew =
{
  { file = "../Data/Objects/Characters/Crew/RaiderDeckhand.lua", shipRelativePosition = { -5.500000, -2.800000, 0.000000 }, rotation = 0.000000 },
  { file = "../Data/Objects/Characters/Crew/RaiderDeckhand.lua", shipRelativePosition = { -4.000000, -2.800000, 0.000000 }, rotation = 0.000000 },
  { file = "../Data/Objects/Characters/Crew/RaiderDeckhand.lua", shipRelativePosition = { -2.500000, -2.800000, 0.000000 }, rotation = 0.000000 },
  { file = "../Data/Objects/Characters/Crew/RaiderDeckhand.lua", shipRelativePosition = { 6.000000, -2.800000, 0.000000 }, rotation = 0.000000 },
}

gridWidth = 18
gridHeight = 14
localGridCenter = {0.000000, 0.000000, 0.000000}

Blocks2 =
{
  { foreground = "DriftstoneBlockType", background = "BackgroundEmptyType", isIsland = false, isRevealed = true, hitPoints = 80, coords = { 4, 0, 5, 0, 6, 0, 7, 0, 8, 0, 9, 0, 10, 0, 11, 0, 3, 1, 4, 1, 5, 1, 6, 1, 7, 1, 8, 1, 9, 1, 10, 1, 11, 1, 12, 1, 3, 2, 4, 2, 5, 2, 6, 2, 9, 2, 10, 2, 11, 2, 12, 2 } },
  { foreground = "WoodReinforcedType", background = "BackgroundEmptyType", isIsland = false, isRevealed = true, hitPoints = 70, coords = { 1, 3, 2, 3, 3, 3, 4, 3, 5, 3, 6, 3, 7, 3, 8, 3, 9, 3, 10, 3, 11, 3, 12, 3, 13, 3, 14, 3, 15, 3, 16, 3, 1, 4, 1, 5, 1, 6, 1, 7, 8, 7, 1, 8, 2, 8, 3, 8, 4, 8, 5, 8, 6, 8, 7, 8, 8, 8 } },
}

Placeables =
{
  -- Flying it: the engine in the keel, the rocket and the lifting propeller under the deck,
  -- a balloon on each deck and the panel on the upper one.
  { name = "ShipEngine", rightFacing = true, isPartOfRuin = false, coord = { 7, 2 }, normal = { 0.000000, 1.000000 }, depth = -0.500000 },
  { name = "ShipRocket", rightFacing = true, isPartOfRuin = false, coord = { 2, 2 }, normal = { 0.000000, -1.000000 }, depth = -0.500000 },
  { name = "ShipPropeller", rightFacing = true, isPartOfRuin = false, coord = { 13, 2 }, normal = { 0.000000, -1.000000 }, depth = -0.500000 },
  { name = "ShipControlPanel", rightFacing = true, isPartOfRuin = false, coord = { 3, 8 }, normal = { 0.000000, 1.000000 }, depth = -0.500000 },
  { name = "ShipBalloon", rightFacing = true, isPartOfRuin = false, coord = { 6, 8 }, normal = { 0.000000, 1.000000 }, depth = -0.500000 },
  { name = "ShipBalloon", rightFacing = true, isPartOfRuin = false, coord = { 13, 3 }, normal = { 0.000000, 1.000000 }, depth = -0.500000 },
  -- The guns: the grenade gun at the upper deck's stern facing west, the minigun at the lower
  -- deck's bow facing east.
  { name = "ShipArtillery", rightFacing = false, isPartOfRuin = false, coord = { 1, 8 }, normal = { 0.000000, 1.000000 }, depth = -0.500000 },
  { name = "ShipMinigun", rightFacing = true, isPartOfRuin = false, coord = { 16, 3 }, normal = { 0.000000, 1.000000 }, depth = -0.500000 },
  -- The cabin's door and the ladder's three segments.
  { file = "../Data/Objects/Placeable/Mechanisms/Door.lua", coord = { 8, 3 }, normal = { 0.000000, 1.000000 }, depth = -0.500000 },
  { file = "../Data/Objects/Placeable/Ladder.lua", coord = { 11, 3 }, normal = { 0.000000, 1.000000 }, depth = -0.500000 },
  { file = "../Data/Objects/Placeable/Ladder.lua", coord = { 11, 6 }, normal = { 0.000000, 1.000000 }, depth = -0.500000 },
  { file = "../Data/Objects/Placeable/Ladder.lua", coord = { 11, 9 }, normal = { 0.000000, 1.000000 }, depth = -0.500000 },
}

RoomOccluders =
{
}
