-- The player's first ship, hanging in the valley at the start island's east end: a wooden
-- deck of 13 cells (row 2) over a driftstone keel (row 1, columns 3 to 11; row 0, columns 6
-- to 10) whose buoyancy carries it, and an engine at the stern (columns 9 and 10 of row 3).
-- Its deck lies one cell above the valley's west rim, level with the mound west of it, so
-- who walks east from the start steps up onto it. No hull cell touches the island, not even
-- at a corner: a cell of air is left under and beside the whole hull.
-- Its flying parts (the placeables below): a balloon behind the bow and one amidships, a
-- control panel, an air purifier, a rocket on the deck thrusting along it, and on a stern
-- post (column 12 of row 4) a propeller on its top pushing up and down and one on its east
-- face pushing east and west. The lifting propeller stands above the stern post, out of
-- the deck's walkway: its blades turn over the heads of whoever crosses the deck, the
-- pilot at the panel included. The grid reaches a column past the grinder over the east
-- propeller and a row over the top one, as a placeable needs a free row and column beyond
-- it.
-- Lift and weight: 14 driftstone cells lift 110 each (the deck's wood 0.2 each) and the
-- balloons 400 each, against a weight of 70 per unit of mass (deck 14 x 0.6, keel 14 x 0.8,
-- engine and the seven parts 1 each): lift 2342.8 against 1932, so the ship hangs. Its
-- engine's 100 feeds the propellers (10 each), the rocket (15) and the purifier (10).
-- Mined of ten driftstone cells (54 net lift each) it sinks. Its cannon (1 of mass) adds 70
-- to the weight and draws 10 of the engine's power.
-- Its guns and ram: the cannon under the stern post facing east, a minigun on the bow
-- facing west (0.8 of mass: 56 of weight, 5 of power), three columns from the panel so that
-- the interaction key at the panel takes the panel, and a grinder two cells square over the
-- east propeller's blades (1 of mass: 70 of weight, 10 of power), the ship's easternmost
-- solid part, which meets first what the ship is flown into. It stands in the cannon's
-- blind corner (the east propeller over the gun's barrel already stops its steeper shots),
-- and its sensor, half a cell round it, reaches neither the valley's east rim nor the mine
-- on it, nor whoever walks the deck and climbs the engine and the stern post (the top of
-- the post ends a column short of the grinder, and its sensor a little further). The grid
-- grew a column for it, and the start island's list puts the ship half a cell further
-- east so that its cells stay where they were. With both the ship weighs 2128 against its
-- lift of 2342.8, and draws 70 of its engine's 100.
-- The cells are made with the grid tool from tools/gridtool/art/StarterShip.tga and
-- tools/gridtool/art/StarterShipPalette.lua; the stern post, the ship's lines and the
-- placeables are written by hand.
maxDangerLevel = 0.000000

Faction = "Player"

gridWidth = 17
gridHeight = 8
localGridCenter = {0.000000, 0.000000, 0.000000}

Blocks2 =
{
  { foreground = "WoodType", background = "BackgroundEmptyType", isIsland = false, isRevealed = true, hitPoints = 50, coords = { 0, 2, 1, 2, 2, 2, 3, 2, 4, 2, 5, 2, 6, 2, 7, 2, 8, 2, 9, 2, 10, 2, 11, 2, 12, 2 } },
  -- The stern post the east propeller hangs from, a cell above the deck: level with the
-- deck it would rest on the valley's east rim and hold the ship there.
  { foreground = "WoodType", background = "BackgroundEmptyType", isIsland = false, isRevealed = true, hitPoints = 50, coords = { 12, 4 } },
  { foreground = "DriftstoneBlockType", background = "BackgroundEmptyType", isIsland = false, isRevealed = true, hitPoints = 80, coords = { 6, 0, 7, 0, 8, 0, 9, 0, 10, 0, 3, 1, 4, 1, 5, 1, 6, 1, 7, 1, 8, 1, 9, 1, 10, 1, 11, 1 } },
}

Placeables =
{
  { name = "ShipEngine", rightFacing = true, isPartOfRuin = false, coord = { 9, 3 }, normal = { 0.000000, 1.000000 }, depth = -0.500000 },
  -- Flying it: balloons behind the bow and amidships, a propeller on top of the stern post
  -- pushing up and down and one on its east face pushing east and west, and a rocket on
  -- the deck thrusting along it; the pilot's panel, and the air purifier.
  { name = "ShipBalloon", rightFacing = true, isPartOfRuin = false, coord = { 1, 2 }, normal = { 0.000000, 1.000000 }, depth = -0.500000 },
  { name = "ShipControlPanel", rightFacing = true, isPartOfRuin = false, coord = { 3, 2 }, normal = { 0.000000, 1.000000 }, depth = -0.500000 },
  { name = "AirPurifier", rightFacing = true, isPartOfRuin = false, coord = { 5, 2 }, normal = { 0.000000, 1.000000 }, depth = -0.500000 },
  { name = "ShipBalloon", rightFacing = true, isPartOfRuin = false, coord = { 7, 2 }, normal = { 0.000000, 1.000000 }, depth = -0.500000 },
  { name = "ShipRocket", rightFacing = true, isPartOfRuin = false, coord = { 11, 2 }, normal = { 0.000000, 1.000000 }, depth = -0.500000 },
  { name = "ShipPropeller", rightFacing = true, isPartOfRuin = false, coord = { 12, 4 }, normal = { 1.000000, 0.000000 }, depth = -0.500000 },
  { name = "ShipPropeller", rightFacing = true, isPartOfRuin = false, coord = { 12, 4 }, normal = { 0.000000, 1.000000 }, depth = -0.500000 },
  -- The ship's gun: a cannon facing east under the stern post, out of the deck's walkway
  -- and away from the panel (a minigun for it lies on the proving ground).
  { name = "ShipArtillery", rightFacing = true, isPartOfRuin = false, coord = { 12, 2 }, normal = { 0.000000, 1.000000 }, depth = -0.500000 },
  -- The minigun on the bow, facing west (its gunner stands east of it, on the deck), and
  -- the grinder over the east propeller's blades.
  { name = "ShipMinigun", rightFacing = false, isPartOfRuin = false, coord = { 0, 2 }, normal = { 0.000000, 1.000000 }, depth = -0.500000 },
  { name = "Grinder", rightFacing = true, isPartOfRuin = false, coord = { 14, 5 }, normal = { 0.000000, 1.000000 }, depth = -0.500000 },
}

RoomOccluders =
{
}
