-- The player's first ship, hanging in the valley at the start island's east end: a wooden
-- deck (row 2, columns 0 to 8; its cells under the engine's east end and the raised deck,
-- columns 7 and 8, of driftstone) over a driftstone keel (row 1, columns 3 to 8; row 0,
-- columns 6 to 8) whose buoyancy carries it. Its deck lies one cell above the valley's west
-- rim, level with the mound west of it, so who walks east from the start steps up onto it.
-- No hull cell touches the island, not even at a corner: a cell of air is left under and
-- beside the whole hull.
-- The walk from the stern (west) to the bow (east) runs over everything the ship carries,
-- and the whole hull lies under it: the cannon facing west, a free cell where its gunner
-- stands (any placeable there would stand between the gunner and the gun), a balloon, the
-- control panel, then up onto the engine (columns 6 and 7 of row 3), on along the raised
-- deck beyond it (columns 8 to 10 of row 3, carrying the air purifier) and up again onto the
-- bow's roof (row 4, columns 10 to 12), which carries the second balloon and the minigun
-- facing east; past the roof's east end the walker drops onto the valley's east rim and
-- walks on to the next island. Every step is one cell high.
-- The grinder, two cells square, is the bow at deck height under the roof (columns 11 and 12
-- of rows 2 and 3): with the roof's end the ship's easternmost part, and its sensor, half a
-- cell beyond its sides and as high as the wheel, meets first what the ship is flown into.
-- Walkers stay out of the sensor: who stands on the roof is a cell above its reach, who
-- steps up onto the roof dips its feet into the corner of the roof's west cell half a cell
-- above it, who stands on the raised deck is half a cell west of it, and who steps off the
-- roof's end falls past it onto the rim. The sensor reaches neither the valley's east rim
-- nor the mine on it.
-- A propeller chops what comes into the cell beyond its blades, so none stands over the
-- walk: the two lifting propellers hang side by side from the raised deck (columns 9 and
-- 10), under it where the deck and the keel end, and push down and up, the cells beyond
-- their blades (row 0) over the cells of air under the keel, where nobody walks and nothing
-- of the island lies even when the ship sinks by a cell. The keel ends at column 8, west of
-- them, so that their wind meets none of the hull. The rocket hangs under the deck's west
-- end, where the keel leaves a cell free, and thrusts along it: the ship's push east and
-- west.
-- Its deckhand, of the player's side, stands on the deck's free cell between the balloon
-- and the panel, off the gunner's cell and the panel's; the pilot's orders at the panel send
-- him about the ship.
-- The guns' lines of fire are clear of the hull: the cannon's over the mound west of the
-- valley, the minigun's east over nothing but the grinder below it.
-- Lift and weight: 11 driftstone cells lift 110 each (the 13 wood cells 0.2 each) and the
-- balloons 400 each: 2012.6. The weight is 70 per unit of mass: the wood 13 x 0.6, the
-- driftstone 11 x 0.8, the engine and the seven flying parts 1 each, the cannon and the
-- grinder 1 each and the minigun 0.8: 1918, so the ship hangs. Mined of two driftstone
-- cells (54 net lift each) its lift no longer carries it. Who stands aboard is carried by
-- the propellers, 400 each: with a deckhand and its pilot aboard it climbs out of its valley
-- in about nine seconds and over the start island's top edge into the upper sky in about
-- 47, and with the keys let go it holds its height. Its engine's 100 feeds the propellers (10
-- each), the rocket (15), the purifier (10), the cannon (10), the minigun (5) and the grinder
-- (10).
-- The grid is 17 x 12: a placeable needs a free row and column beyond it. The start island's
-- list places the ship by the grid's middle, so its cells stay where they were when the
-- grid grew.
-- The deck and the keel are made with the grid tool from tools/gridtool/art/StarterShip.tga
-- and tools/gridtool/art/StarterShipPalette.lua; the raised deck, the bow's roof, the
-- ship's lines and the placeables are written by hand.
maxDangerLevel = 0.000000

Faction = "Player"

Crew =
{
  { file = "../Data/Objects/Characters/Crew/Deckhand.lua", shipRelativePosition = { -7.500000, -2.480000, 0.000000 }, rotation = 0.000000 },
}

gridWidth = 17
gridHeight = 12
localGridCenter = {0.000000, 0.000000, 0.000000}

Blocks2 =
{
  -- The deck, ending under the engine: its cells at columns 7 and 8 are of driftstone.
  { foreground = "WoodType", background = "BackgroundEmptyType", isIsland = false, isRevealed = true, hitPoints = 50, coords = { 0, 2, 1, 2, 2, 2, 3, 2, 4, 2, 5, 2, 6, 2 } },
  -- The raised deck east of the engine, which the lifting propellers hang from, and the
  -- bow's roof over the grinder.
  { foreground = "WoodType", background = "BackgroundEmptyType", isIsland = false, isRevealed = true, hitPoints = 50, coords = { 8, 3, 9, 3, 10, 3, 10, 4, 11, 4, 12, 4 } },
  -- The keel, ending at column 8 west of the lifting propellers, and the deck's cells under
  -- the engine's east end and the raised deck's west end.
  { foreground = "DriftstoneBlockType", background = "BackgroundEmptyType", isIsland = false, isRevealed = true, hitPoints = 80, coords = { 6, 0, 7, 0, 8, 0, 3, 1, 4, 1, 5, 1, 6, 1, 7, 1, 8, 1, 7, 2, 8, 2 } },
}

Placeables =
{
  { name = "ShipEngine", rightFacing = true, isPartOfRuin = false, coord = { 6, 3 }, normal = { 0.000000, 1.000000 }, depth = -0.500000 },
  -- Flying it: a balloon behind the stern and one on the bow's roof, the pilot's panel on
  -- the deck, the air purifier on the raised deck, the rocket under the deck's west end,
  -- and the two lifting propellers hanging from the raised deck east of the keel.
  { name = "ShipBalloon", rightFacing = true, isPartOfRuin = false, coord = { 2, 2 }, normal = { 0.000000, 1.000000 }, depth = -0.500000 },
  { name = "ShipControlPanel", rightFacing = true, isPartOfRuin = false, coord = { 4, 2 }, normal = { 0.000000, 1.000000 }, depth = -0.500000 },
  { name = "AirPurifier", rightFacing = true, isPartOfRuin = false, coord = { 8, 3 }, normal = { 0.000000, 1.000000 }, depth = -0.500000 },
  { name = "ShipBalloon", rightFacing = true, isPartOfRuin = false, coord = { 10, 4 }, normal = { 0.000000, 1.000000 }, depth = -0.500000 },
  { name = "ShipRocket", rightFacing = true, isPartOfRuin = false, coord = { 2, 1 }, normal = { 0.000000, -1.000000 }, depth = -0.500000 },
  { name = "ShipPropeller", rightFacing = true, isPartOfRuin = false, coord = { 9, 1 }, normal = { 0.000000, -1.000000 }, depth = -0.500000 },
  { name = "ShipPropeller", rightFacing = true, isPartOfRuin = false, coord = { 10, 1 }, normal = { 0.000000, -1.000000 }, depth = -0.500000 },
  -- The guns: the cannon on the stern facing west (its gunner stands east of it, on a free
  -- cell of the deck, three columns from the panel so that the interaction key at the panel
  -- takes the panel), and the minigun on the bow's roof facing east, fired from the panel.
  { name = "ShipArtillery", rightFacing = false, isPartOfRuin = false, coord = { 0, 2 }, normal = { 0.000000, 1.000000 }, depth = -0.500000 },
  { name = "ShipMinigun", rightFacing = true, isPartOfRuin = false, coord = { 12, 4 }, normal = { 0.000000, 1.000000 }, depth = -0.500000 },
  -- The grinder: the bow at deck height, under the roof.
  { name = "Grinder", rightFacing = true, isPartOfRuin = false, coord = { 11, 2 }, normal = { 0.000000, 1.000000 }, depth = -0.500000 },
}

RoomOccluders =
{
}
