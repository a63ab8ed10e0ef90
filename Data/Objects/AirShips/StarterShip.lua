-- The player's first ship, hanging beside the start island's ledge: a wooden deck of 18
-- cells (row 2) over a driftstone keel (rows 0 and 1, columns 7 to 17) whose buoyancy
-- carries it, and an engine at the stern (columns 15 and 16 of row 3). Its west end (column
-- 0) lies beside the top of the island's ladder, level with the ledge, so who climbs the
-- ladder steps onto the deck.
-- Lift and weight: 21 driftstone cells lift 100 each against a weight of 70 per unit of
-- mass (deck 18 x 0.6, keel 21 x 0.8, engine 1): lift 2103.6 against 2002, so the ship
-- hangs; mined out, three driftstone cells (44 net lift each) sink it.
-- Room for more parts: the deck's columns 0 to 14 of rows 3 to 5 are free, the stern's
-- side (column 17, facing east) and the keel's underside (row 0, columns 8 to 17) too.
-- The cells are made with the grid tool from tools/gridtool/art/StarterShip.tga and
-- tools/gridtool/art/StarterShipPalette.lua; the ship's lines and the placeables are
-- written by hand.
maxDangerLevel = 0.000000

Faction = "Player"

gridWidth = 18
gridHeight = 6
localGridCenter = {0.000000, 0.000000, 0.000000}

Blocks2 =
{
  { foreground = "WoodType", background = "BackgroundEmptyType", isIsland = false, isRevealed = true, hitPoints = 50, coords = { 0, 2, 1, 2, 2, 2, 3, 2, 4, 2, 5, 2, 6, 2, 7, 2, 8, 2, 9, 2, 10, 2, 11, 2, 12, 2, 13, 2, 14, 2, 15, 2, 16, 2, 17, 2 } },
  { foreground = "DriftstoneBlockType", background = "BackgroundEmptyType", isIsland = false, isRevealed = true, hitPoints = 80, coords = { 8, 0, 9, 0, 10, 0, 11, 0, 12, 0, 13, 0, 14, 0, 15, 0, 16, 0, 17, 0, 7, 1, 8, 1, 9, 1, 10, 1, 11, 1, 12, 1, 13, 1, 14, 1, 15, 1, 16, 1, 17, 1 } },
}

Placeables =
{
  { name = "ShipEngine", rightFacing = true, isPartOfRuin = false, coord = { 15, 3 }, normal = { 0.000000, 1.000000 }, depth = -0.500000 },
}

RoomOccluders =
{
}
