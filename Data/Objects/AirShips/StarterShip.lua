-- The player's first ship, hanging in the valley at the start island's east end: a wooden
-- deck of 10 cells (row 2) over a driftstone keel (row 1, columns 3 to 11; row 0, columns 6
-- to 10) whose buoyancy carries it. Its deck lies one cell above the valley's west rim,
-- level with the mound west of it, so who walks east from the start steps up onto it. No
-- hull cell touches the island, not even at a corner: a cell of air is left under and beside
-- the whole hull.
-- From the stern (west) to the bow (east): the cannon facing west, a free cell where its
-- gunner stands (any placeable there would stand between the gunner and the gun), a
-- balloon, the control panel, a second balloon, a free cell and the engine (columns 9 and 10
-- of row 3), whose top is the last step of the walk along the deck. Over the
-- engine's east half stands the bow tower (column 10, rows 4 to 7): on its east face a
-- propeller pushing east and west, on its top a propeller pushing up and down, and on the
-- cell east of its top the minigun facing east. The two cells west of the tower's top roof
-- the engine's free half and the free cell before it, with room for a walker to stand under
-- them, and carry the air purifier: who jumps there bumps the roof, and who jumps on the
-- deck further west stays well west of the lifting propeller's blades. The east
-- propeller's blades and the minigun are beyond the tower, where nobody walks. The rocket
-- hangs under the deck's west end, where the keel leaves a cell free, and thrusts along it.
-- The grinder, two cells square, is the bow at deck height (columns 11 and 12 of rows 2 and
-- 3): the ship's easternmost solid part, which meets first what the ship is flown into. Its
-- sensor, half a cell round it, reaches neither the valley's east rim nor the mine on it,
-- nor whoever stands on the engine (the tower keeps walkers half a cell clear of it).
-- The guns' lines of fire are clear of the hull: the cannon's over the mound west of the
-- valley, the minigun's over the east propeller's blades and the grinder.
-- Lift and weight: 14 driftstone cells lift 110 each (the 17 wood cells 0.2 each) and the
-- balloons 400 each: 2343.4. The weight is 70 per unit of mass: the wood 17 x 0.6, the keel
-- 14 x 0.8, the engine and the seven flying parts 1 each, the cannon and the grinder 1 each
-- and the minigun 0.8: 2296, so the ship hangs. Mined of ten driftstone cells (54 net lift
-- each) it sinks. Its engine's 100 feeds the propellers (10 each), the rocket (15), the
-- purifier (10), the cannon (10), the minigun (5) and the grinder (10).
-- The grid is 17 x 12: a placeable needs a free row and column beyond it, and the lifting
-- propeller's top is row 9. The start island's list places the ship by the grid's middle,
-- so its cells stay where they were when the grid grew.
-- The cells are made with the grid tool from tools/gridtool/art/StarterShip.tga and
-- tools/gridtool/art/StarterShipPalette.lua; the tower, the ship's lines and the placeables
-- are written by hand.
maxDangerLevel = 0.000000

Faction = "Player"

gridWidth = 17
gridHeight = 12
localGridCenter = {0.000000, 0.000000, 0.000000}

Blocks2 =
{
  { foreground = "WoodType", background = "BackgroundEmptyType", isIsland = false, isRevealed = true, hitPoints = 50, coords = { 0, 2, 1, 2, 2, 2, 3, 2, 4, 2, 5, 2, 6, 2, 7, 2, 8, 2, 9, 2 } },
  -- The bow tower on the engine's east half, the cell east of its top that carries the
  -- minigun, and the two cells west of its top that roof the engine and carry the purifier.
  { foreground = "WoodType", background = "BackgroundEmptyType", isIsland = false, isRevealed = true, hitPoints = 50, coords = { 10, 4, 10, 5, 10, 6, 10, 7, 11, 7, 9, 7, 8, 7 } },
  { foreground = "DriftstoneBlockType", background = "BackgroundEmptyType", isIsland = false, isRevealed = true, hitPoints = 80, coords = { 6, 0, 7, 0, 8, 0, 9, 0, 10, 0, 3, 1, 4, 1, 5, 1, 6, 1, 7, 1, 8, 1, 9, 1, 10, 1, 11, 1 } },
}

Placeables =
{
  { name = "ShipEngine", rightFacing = true, isPartOfRuin = false, coord = { 9, 3 }, normal = { 0.000000, 1.000000 }, depth = -0.500000 },
  -- Flying it: balloons behind the stern and amidships and the pilot's panel between them
  -- on the deck, the air purifier on the engine's roof, the rocket under the deck's west end,
  -- and on the bow tower a propeller on its east face pushing east and west and one on its
  -- top pushing up and down.
  { name = "ShipBalloon", rightFacing = true, isPartOfRuin = false, coord = { 2, 2 }, normal = { 0.000000, 1.000000 }, depth = -0.500000 },
  { name = "ShipControlPanel", rightFacing = true, isPartOfRuin = false, coord = { 4, 2 }, normal = { 0.000000, 1.000000 }, depth = -0.500000 },
  { name = "ShipBalloon", rightFacing = true, isPartOfRuin = false, coord = { 6, 2 }, normal = { 0.000000, 1.000000 }, depth = -0.500000 },
  { name = "AirPurifier", rightFacing = true, isPartOfRuin = false, coord = { 8, 7 }, normal = { 0.000000, 1.000000 }, depth = -0.500000 },
  { name = "ShipRocket", rightFacing = true, isPartOfRuin = false, coord = { 2, 1 }, normal = { 0.000000, -1.000000 }, depth = -0.500000 },
  { name = "ShipPropeller", rightFacing = true, isPartOfRuin = false, coord = { 10, 6 }, normal = { 1.000000, 0.000000 }, depth = -0.500000 },
  { name = "ShipPropeller", rightFacing = true, isPartOfRuin = false, coord = { 10, 7 }, normal = { 0.000000, 1.000000 }, depth = -0.500000 },
  -- The guns: the cannon on the stern facing west (its gunner stands east of it, on a free
  -- cell of the deck, three columns from the panel so that the interaction key at the panel
  -- takes the panel), and the minigun on the bow tower facing east, fired from the panel.
  { name = "ShipArtillery", rightFacing = false, isPartOfRuin = false, coord = { 0, 2 }, normal = { 0.000000, 1.000000 }, depth = -0.500000 },
  { name = "ShipMinigun", rightFacing = true, isPartOfRuin = false, coord = { 11, 7 }, normal = { 0.000000, 1.000000 }, depth = -0.500000 },
  -- The grinder: the bow at deck height.
  { name = "Grinder", rightFacing = true, isPartOfRuin = false, coord = { 11, 2 }, normal = { 0.000000, 1.000000 }, depth = -0.500000 },
}

RoomOccluders =
{
}
