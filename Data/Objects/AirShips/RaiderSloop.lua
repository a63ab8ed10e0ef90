-- A raider sloop of the cultists, the wild's flying ship: two decks of reinforced wood over a
-- driftstone keel, crewed by four deckhands who serve its panel and its two guns.
-- The lower deck (row 3, columns 1 to 24) carries the cabin at the bow (columns 18 to 23, a
-- door in its west wall at column 17, its east wall at column 24, its roof in row 8), where
-- the deckhands are made, standing on the deck clear of both walls (the entries are offsets
-- from the ship's position, where the cells' coordinates are; the walls stand where the
-- grid's collision offset puts the cells' bodies, 2.5 units west and 0.5 up). Out of the
-- door the walk goes west to the ladder (column 15, three segments from the deck up to row
-- 12: a climber stops at its top with his feet above the upper deck and steps off west onto
-- it across the two free columns the walkers' tiles need beside a ladder, or east across
-- column 16 onto the cabin's roof). The upper deck (row 8, columns 1 to 12) carries the
-- grenade gun at its stern facing west (its gunner on the free cell east of it: a gun with
-- its own deck before it shells that deck), the control panel beside it and a balloon
-- nearer the ladder. The minigun stands at the east end of the cabin's roof facing east,
-- its gunner west of it, so one gun faces each side: a gun aims only so far from its
-- facing. The panel and the grenade gun lie more than eight units from the cabin, the lower
-- deck east of the ladder and the ladder itself, and from where a climber lands off its
-- top, so their crew are seen to leave the cabin by its door and climb the ladder before
-- they take them; the minigun lies within reach of the cabin below it and is taken from
-- there, or walked to up the ladder and along the roof.
-- Flying: the engine sits in the keel (columns 9 and 10 of row 2); the rocket hangs under
-- the deck's west end, where the keel leaves column 2 free, and pushes east and west; the
-- lifting propeller hangs under the deck at column 23, beyond the keel's east end, its blades
-- at the bottom row with nothing of the hull beside or below them. The second balloon stands
-- on the cabin's roof.
-- Lift: the keel's 53 driftstone cells (rows 0 to 2) and the two balloons carry the hull and
-- its parts; the deckhands' weight is flown by the lifting propeller.
-- The grid is 26 x 14: a placeable needs a free row and column beyond it. The hull lies
-- from 14.5 units west of the ship's position to 9.5 east and 6.5 below to 6.5 above (the
-- director's room for it, centred there, is 30 x 16).
maxDangerLevel = 4.000000

Faction = "Cultist"

Crew =
{
  { file = "../Data/Objects/Characters/Crew/RaiderDeckhand.lua", shipRelativePosition = { 3.300000, -2.400000, 0.000000 }, rotation = 0.000000 },
  { file = "../Data/Objects/Characters/Crew/RaiderDeckhand.lua", shipRelativePosition = { 4.700000, -2.400000, 0.000000 }, rotation = 0.000000 },
  { file = "../Data/Objects/Characters/Crew/RaiderDeckhand.lua", shipRelativePosition = { 6.100000, -2.400000, 0.000000 }, rotation = 0.000000 },
  { file = "../Data/Objects/Characters/Crew/RaiderDeckhand.lua", shipRelativePosition = { 7.500000, -2.400000, 0.000000 }, rotation = 0.000000 },
}

gridWidth = 26
gridHeight = 14
localGridCenter = {0.000000, 0.000000, 0.000000}

Blocks2 =
{
  { foreground = "DriftstoneBlockType", background = "BackgroundEmptyType", isIsland = false, isRevealed = true, hitPoints = 80, coords = { 4, 0, 5, 0, 6, 0, 7, 0, 8, 0, 9, 0, 10, 0, 11, 0, 12, 0, 13, 0, 14, 0, 15, 0, 16, 0, 17, 0, 18, 0, 19, 0, 20, 0, 3, 1, 4, 1, 5, 1, 6, 1, 7, 1, 8, 1, 9, 1, 10, 1, 11, 1, 12, 1, 13, 1, 14, 1, 15, 1, 16, 1, 17, 1, 18, 1, 19, 1, 20, 1, 21, 1, 3, 2, 4, 2, 5, 2, 6, 2, 7, 2, 8, 2, 11, 2, 12, 2, 13, 2, 14, 2, 15, 2, 16, 2, 17, 2, 18, 2, 19, 2, 20, 2, 21, 2 } },
  { foreground = "WoodReinforcedType", background = "BackgroundEmptyType", isIsland = false, isRevealed = true, hitPoints = 70, coords = { 1, 3, 2, 3, 3, 3, 4, 3, 5, 3, 6, 3, 7, 3, 8, 3, 9, 3, 10, 3, 11, 3, 12, 3, 13, 3, 14, 3, 15, 3, 16, 3, 17, 3, 18, 3, 19, 3, 20, 3, 21, 3, 22, 3, 23, 3, 24, 3, 24, 4, 24, 5, 24, 6, 17, 7, 24, 7, 1, 8, 2, 8, 3, 8, 4, 8, 5, 8, 6, 8, 7, 8, 8, 8, 9, 8, 10, 8, 11, 8, 12, 8, 17, 8, 18, 8, 19, 8, 20, 8, 21, 8, 22, 8, 23, 8, 24, 8 } },
}

Placeables =
{
  -- Flying it: the engine in the keel, the rocket and the lifting propeller under the deck,
  -- the panel on the upper deck, a balloon nearer its ladder end and one on the cabin's roof.
  { name = "ShipEngine", rightFacing = true, isPartOfRuin = false, coord = { 9, 2 }, normal = { 0.000000, 1.000000 }, depth = -0.500000 },
  { name = "ShipRocket", rightFacing = true, isPartOfRuin = false, coord = { 2, 2 }, normal = { 0.000000, -1.000000 }, depth = -0.500000 },
  { name = "ShipPropeller", rightFacing = true, isPartOfRuin = false, coord = { 23, 1 }, normal = { 0.000000, -1.000000 }, depth = -0.500000 },
  { name = "ShipBalloon", rightFacing = true, isPartOfRuin = false, coord = { 8, 8 }, normal = { 0.000000, 1.000000 }, depth = -0.500000 },
  { name = "ShipControlPanel", rightFacing = true, isPartOfRuin = false, coord = { 4, 8 }, normal = { 0.000000, 1.000000 }, depth = -0.500000 },
  { name = "ShipBalloon", rightFacing = true, isPartOfRuin = false, coord = { 19, 8 }, normal = { 0.000000, 1.000000 }, depth = -0.500000 },
  -- The guns: the grenade gun at the upper deck's stern facing west and the minigun at the
  -- cabin roof's east end facing east, nothing of the hull before their muzzles.
  { name = "ShipArtillery", rightFacing = false, isPartOfRuin = false, coord = { 1, 8 }, normal = { 0.000000, 1.000000 }, depth = -0.500000 },
  { name = "ShipMinigun", rightFacing = true, isPartOfRuin = false, coord = { 24, 8 }, normal = { 0.000000, 1.000000 }, depth = -0.500000 },
  -- The cabin's door and the ladder's three segments.
  { file = "../Data/Objects/Placeable/Mechanisms/Door.lua", coord = { 17, 3 }, normal = { 0.000000, 1.000000 }, depth = -0.500000 },
  { file = "../Data/Objects/Placeable/Ladder.lua", coord = { 15, 3 }, normal = { 0.000000, 1.000000 }, depth = -0.500000 },
  { file = "../Data/Objects/Placeable/Ladder.lua", coord = { 15, 6 }, normal = { 0.000000, 1.000000 }, depth = -0.500000 },
  { file = "../Data/Objects/Placeable/Ladder.lua", coord = { 15, 9 }, normal = { 0.000000, 1.000000 }, depth = -0.500000 },
}

RoomOccluders =
{
}
