-- The player's first ship, hanging in the valley at the start island's east end: a wooden
-- deck of 13 cells (row 2) over a driftstone keel (row 1, columns 3 to 11; row 0, columns 6
-- to 10) whose buoyancy carries it, and an engine at the stern (columns 9 and 10 of row 3).
-- Its deck lies one cell above the valley's west rim, level with the mound west of it, so
-- who walks east from the start steps up onto it. No hull cell touches the island, not even
-- at a corner: a cell of air is left under and beside the whole hull.
-- Lift and weight: 14 driftstone cells lift 110 each (the deck's wood 0.2 each) against a
-- weight of 70 per unit of mass (deck 13 x 0.6, keel 14 x 0.8, engine 1): lift 1542.6
-- against 1400, so the ship hangs; mined out, three driftstone cells (54 net lift each)
-- sink it.
-- Room for more parts: on the deck, columns 0 to 8 of rows 3 to 5 (the grid grows for
-- taller ones). The hull's sides and underside face the valley one cell away: parts hung
-- there would rest on the island. Every part adds 70 weight per unit of mass: more
-- driftstone under the deck, or lift of their own, keeps the ship up.
-- The cells are made with the grid tool from tools/gridtool/art/StarterShip.tga and
-- tools/gridtool/art/StarterShipPalette.lua; the ship's lines and the placeables are
-- written by hand.
maxDangerLevel = 0.000000

Faction = "Player"

gridWidth = 13
gridHeight = 6
localGridCenter = {0.000000, 0.000000, 0.000000}

Blocks2 =
{
  { foreground = "WoodType", background = "BackgroundEmptyType", isIsland = false, isRevealed = true, hitPoints = 50, coords = { 0, 2, 1, 2, 2, 2, 3, 2, 4, 2, 5, 2, 6, 2, 7, 2, 8, 2, 9, 2, 10, 2, 11, 2, 12, 2 } },
  { foreground = "DriftstoneBlockType", background = "BackgroundEmptyType", isIsland = false, isRevealed = true, hitPoints = 80, coords = { 6, 0, 7, 0, 8, 0, 9, 0, 10, 0, 3, 1, 4, 1, 5, 1, 6, 1, 7, 1, 8, 1, 9, 1, 10, 1, 11, 1 } },
}

Placeables =
{
  { name = "ShipEngine", rightFacing = true, isPartOfRuin = false, coord = { 9, 3 }, normal = { 0.000000, 1.000000 }, depth = -0.500000 },
}

RoomOccluders =
{
}
