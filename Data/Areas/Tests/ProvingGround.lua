-- The proving ground, 64 x 40 cells centred on the origin (widened to the west at the end of
-- this file for the ring boss), west of the start island: a flat
-- built ground (stone brick under three rows of dirt) whose top row (12) is the height of
-- the start island's west end, so that whoever walks off the start island's west edge
-- arrives on it. From the east, where the player
-- comes in, stand walls to shoot at: wood reinforced (columns 54 and 55, two high), wood
-- (50, 51), dirt (44, 45), stone brick (38, 39), steel plate (32, 33), iron plate (26, 27)
-- and bronze plate (20, 21); in the west a stone brick shelf (row 20, columns 7 to 15) on a
-- column, and a stone brick backstop at the west edge (columns 0 and 1). Crates and tables
-- stand between the walls and on the shelf, and ammunition for the guns lies at the east
-- end. Each placeable's coord is the bottom-left cell of its map as mounted.
-- The blocks are made with the grid tool from tools/gridtool/art/ProvingGround.tga and
-- tools/gridtool/art/ProvingGroundPalette.lua; the lists below them are written by hand.
Area = "../Data/Objects/WorldArea.lua"
Descriptor = "../Data/Areas/Descriptors/ProvingGround.lua"

gridWidth = 64
gridHeight = 40
localGridCenter = {0.000000, 0.000000, 0.000000}

Blocks2 =
{
  { foreground = "DirtType", background = "BackgroundEmptyType", isIsland = false, isRevealed = true, hitPoints = 100, coords = { 0, 10, 1, 10, 2, 10, 3, 10, 4, 10, 5, 10, 6, 10, 7, 10, 8, 10, 9, 10, 10, 10, 11, 10, 12, 10, 13, 10, 14, 10, 15, 10, 16, 10, 17, 10, 18, 10, 19, 10, 20, 10, 21, 10, 22, 10, 23, 10, 24, 10, 25, 10, 26, 10, 27, 10, 28, 10, 29, 10, 30, 10, 31, 10, 32, 10, 33, 10, 34, 10, 35, 10, 36, 10, 37, 10, 38, 10, 39, 10, 40, 10, 41, 10, 42, 10, 43, 10, 44, 10, 45, 10, 46, 10, 47, 10, 48, 10, 49, 10, 50, 10, 51, 10, 52, 10, 53, 10, 54, 10, 55, 10, 56, 10, 57, 10, 58, 10, 59, 10, 60, 10, 61, 10, 62, 10, 63, 10, 0, 11, 1, 11, 2, 11, 3, 11, 4, 11, 5, 11, 6, 11, 7, 11, 8, 11, 9, 11, 10, 11, 11, 11, 12, 11, 13, 11, 14, 11, 15, 11, 16, 11, 17, 11, 18, 11, 19, 11, 20, 11, 21, 11, 22, 11, 23, 11, 24, 11, 25, 11, 26, 11, 27, 11, 28, 11, 29, 11, 30, 11, 31, 11, 32, 11, 33, 11, 34, 11, 35, 11, 36, 11, 37, 11, 38, 11, 39, 11, 40, 11, 41, 11, 42, 11, 43, 11, 44, 11, 45, 11, 46, 11, 47, 11, 48, 11, 49, 11, 50, 11, 51, 11, 52, 11, 53, 11, 54, 11, 55, 11, 56, 11, 57, 11, 58, 11, 59, 11, 60, 11, 61, 11, 62, 11, 63, 11, 0, 12, 1, 12, 2, 12, 3, 12, 4, 12, 5, 12, 6, 12, 7, 12, 8, 12, 9, 12, 10, 12, 11, 12, 12, 12, 13, 12, 14, 12, 15, 12, 16, 12, 17, 12, 18, 12, 19, 12, 20, 12, 21, 12, 22, 12, 23, 12, 24, 12, 25, 12, 26, 12, 27, 12, 28, 12, 29, 12, 30, 12, 31, 12, 32, 12, 33, 12, 34, 12, 35, 12, 36, 12, 37, 12, 38, 12, 39, 12, 40, 12, 41, 12, 42, 12, 43, 12, 44, 12, 45, 12, 46, 12, 47, 12, 48, 12, 49, 12, 50, 12, 51, 12, 52, 12, 53, 12, 54, 12, 55, 12, 56, 12, 57, 12, 58, 12, 59, 12, 60, 12, 61, 12, 62, 12, 63, 12, 44, 13, 45, 13, 44, 14, 45, 14, 44, 15, 45, 15, 44, 16, 45, 16, 44, 17, 45, 17, 44, 18, 45, 18 } },
  { foreground = "StoneBrickType", background = "BackgroundEmptyType", isIsland = false, isRevealed = true, hitPoints = 100, coords = { 0, 1, 1, 1, 2, 1, 3, 1, 4, 1, 5, 1, 6, 1, 7, 1, 8, 1, 9, 1, 10, 1, 11, 1, 12, 1, 13, 1, 14, 1, 15, 1, 16, 1, 17, 1, 18, 1, 19, 1, 20, 1, 21, 1, 22, 1, 23, 1, 24, 1, 25, 1, 26, 1, 27, 1, 28, 1, 29, 1, 30, 1, 31, 1, 32, 1, 33, 1, 34, 1, 35, 1, 36, 1, 37, 1, 38, 1, 39, 1, 40, 1, 41, 1, 42, 1, 43, 1, 44, 1, 45, 1, 46, 1, 47, 1, 48, 1, 49, 1, 50, 1, 51, 1, 52, 1, 53, 1, 54, 1, 55, 1, 56, 1, 57, 1, 58, 1, 59, 1, 60, 1, 61, 1, 62, 1, 63, 1, 0, 2, 1, 2, 2, 2, 3, 2, 4, 2, 5, 2, 6, 2, 7, 2, 8, 2, 9, 2, 10, 2, 11, 2, 12, 2, 13, 2, 14, 2, 15, 2, 16, 2, 17, 2, 18, 2, 19, 2, 20, 2, 21, 2, 22, 2, 23, 2, 24, 2, 25, 2, 26, 2, 27, 2, 28, 2, 29, 2, 30, 2, 31, 2, 32, 2, 33, 2, 34, 2, 35, 2, 36, 2, 37, 2, 38, 2, 39, 2, 40, 2, 41, 2, 42, 2, 43, 2, 44, 2, 45, 2, 46, 2, 47, 2, 48, 2, 49, 2, 50, 2, 51, 2, 52, 2, 53, 2, 54, 2, 55, 2, 56, 2, 57, 2, 58, 2, 59, 2, 60, 2, 61, 2, 62, 2, 63, 2, 0, 3, 1, 3, 2, 3, 3, 3, 4, 3, 5, 3, 6, 3, 7, 3, 8, 3, 9, 3, 10, 3, 11, 3, 12, 3, 13, 3, 14, 3, 15, 3, 16, 3, 17, 3, 18, 3, 19, 3, 20, 3, 21, 3, 22, 3, 23, 3, 24, 3, 25, 3, 26, 3, 27, 3, 28, 3, 29, 3, 30, 3, 31, 3, 32, 3, 33, 3, 34, 3, 35, 3, 36, 3, 37, 3, 38, 3, 39, 3, 40, 3, 41, 3, 42, 3, 43, 3, 44, 3, 45, 3, 46, 3, 47, 3, 48, 3, 49, 3, 50, 3, 51, 3, 52, 3, 53, 3, 54, 3, 55, 3, 56, 3, 57, 3, 58, 3, 59, 3, 60, 3, 61, 3, 62, 3, 63, 3, 0, 4, 1, 4, 2, 4, 3, 4, 4, 4, 5, 4, 6, 4, 7, 4, 8, 4, 9, 4, 10, 4, 11, 4, 12, 4, 13, 4, 14, 4, 15, 4, 16, 4, 17, 4, 18, 4, 19, 4, 20, 4, 21, 4, 22, 4, 23, 4, 24, 4, 25, 4, 26, 4, 27, 4, 28, 4, 29, 4, 30, 4, 31, 4, 32, 4, 33, 4, 34, 4, 35, 4, 36, 4, 37, 4, 38, 4, 39, 4, 40, 4, 41, 4, 42, 4, 43, 4, 44, 4, 45, 4, 46, 4, 47, 4, 48, 4, 49, 4, 50, 4, 51, 4, 52, 4, 53, 4, 54, 4, 55, 4, 56, 4, 57, 4, 58, 4, 59, 4, 60, 4, 61, 4, 62, 4, 63, 4, 0, 5, 1, 5, 2, 5, 3, 5, 4, 5, 5, 5, 6, 5, 7, 5, 8, 5, 9, 5, 10, 5, 11, 5, 12, 5, 13, 5, 14, 5, 15, 5, 16, 5, 17, 5, 18, 5, 19, 5, 20, 5, 21, 5, 22, 5, 23, 5, 24, 5, 25, 5, 26, 5, 27, 5, 28, 5, 29, 5, 30, 5, 31, 5, 32, 5, 33, 5, 34, 5, 35, 5, 36, 5, 37, 5, 38, 5, 39, 5, 40, 5, 41, 5, 42, 5, 43, 5, 44, 5, 45, 5, 46, 5, 47, 5, 48, 5, 49, 5, 50, 5, 51, 5, 52, 5, 53, 5, 54, 5, 55, 5, 56, 5, 57, 5, 58, 5, 59, 5, 60, 5, 61, 5, 62, 5, 63, 5, 0, 6, 1, 6, 2, 6, 3, 6, 4, 6, 5, 6, 6, 6, 7, 6, 8, 6, 9, 6, 10, 6, 11, 6, 12, 6, 13, 6, 14, 6, 15, 6, 16, 6, 17, 6, 18, 6, 19, 6, 20, 6, 21, 6, 22, 6, 23, 6, 24, 6, 25, 6, 26, 6, 27, 6, 28, 6, 29, 6, 30, 6, 31, 6, 32, 6, 33, 6, 34, 6, 35, 6, 36, 6, 37, 6, 38, 6, 39, 6, 40, 6, 41, 6, 42, 6, 43, 6, 44, 6, 45, 6, 46, 6, 47, 6, 48, 6, 49, 6, 50, 6, 51, 6, 52, 6, 53, 6, 54, 6, 55, 6, 56, 6, 57, 6, 58, 6, 59, 6, 60, 6, 61, 6, 62, 6, 63, 6, 0, 7, 1, 7, 2, 7, 3, 7, 4, 7, 5, 7, 6, 7, 7, 7, 8, 7, 9, 7, 10, 7, 11, 7, 12, 7, 13, 7, 14, 7, 15, 7, 16, 7, 17, 7, 18, 7, 19, 7, 20, 7, 21, 7, 22, 7, 23, 7, 24, 7, 25, 7, 26, 7, 27, 7, 28, 7, 29, 7, 30, 7, 31, 7, 32, 7, 33, 7, 34, 7, 35, 7, 36, 7, 37, 7, 38, 7, 39, 7, 40, 7, 41, 7, 42, 7, 43, 7, 44, 7, 45, 7, 46, 7, 47, 7, 48, 7, 49, 7, 50, 7, 51, 7, 52, 7, 53, 7, 54, 7, 55, 7, 56, 7, 57, 7, 58, 7, 59, 7, 60, 7, 61, 7, 62, 7, 63, 7, 0, 8, 1, 8, 2, 8, 3, 8, 4, 8, 5, 8, 6, 8, 7, 8, 8, 8, 9, 8, 10, 8, 11, 8, 12, 8, 13, 8, 14, 8, 15, 8, 16, 8, 17, 8, 18, 8, 19, 8, 20, 8, 21, 8, 22, 8, 23, 8, 24, 8, 25, 8, 26, 8, 27, 8, 28, 8, 29, 8, 30, 8, 31, 8, 32, 8, 33, 8, 34, 8, 35, 8, 36, 8, 37, 8, 38, 8, 39, 8, 40, 8, 41, 8, 42, 8, 43, 8, 44, 8, 45, 8, 46, 8, 47, 8, 48, 8, 49, 8, 50, 8, 51, 8, 52, 8, 53, 8, 54, 8, 55, 8, 56, 8, 57, 8, 58, 8, 59, 8, 60, 8, 61, 8, 62, 8, 63, 8, 0, 9, 1, 9, 2, 9, 3, 9, 4, 9, 5, 9, 6, 9, 7, 9, 8, 9, 9, 9, 10, 9, 11, 9, 12, 9, 13, 9, 14, 9, 15, 9, 16, 9, 17, 9, 18, 9, 19, 9, 20, 9, 21, 9, 22, 9, 23, 9, 24, 9, 25, 9, 26, 9, 27, 9, 28, 9, 29, 9, 30, 9, 31, 9, 32, 9, 33, 9, 34, 9, 35, 9, 36, 9, 37, 9, 38, 9, 39, 9, 40, 9, 41, 9, 42, 9, 43, 9, 44, 9, 45, 9, 46, 9, 47, 9, 48, 9, 49, 9, 50, 9, 51, 9, 52, 9, 53, 9, 54, 9, 55, 9, 56, 9, 57, 9, 58, 9, 59, 9, 60, 9, 61, 9, 62, 9, 63, 9, 0, 13, 1, 13, 7, 13, 38, 13, 39, 13, 0, 14, 1, 14, 7, 14, 38, 14, 39, 14, 0, 15, 1, 15, 7, 15, 38, 15, 39, 15, 0, 16, 1, 16, 7, 16, 38, 16, 39, 16, 0, 17, 1, 17, 7, 17, 38, 17, 39, 17, 0, 18, 1, 18, 7, 18, 38, 18, 39, 18, 0, 19, 1, 19, 7, 19, 38, 19, 39, 19, 0, 20, 1, 20, 7, 20, 8, 20, 9, 20, 10, 20, 11, 20, 12, 20, 13, 20, 14, 20, 15, 20, 0, 21, 1, 21, 0, 22, 1, 22, 0, 23, 1, 23, 0, 24, 1, 24, 0, 25, 1, 25, 0, 26, 1, 26, 0, 27, 1, 27 } },
  { foreground = "BronzePlateType", background = "BackgroundEmptyType", isIsland = false, isRevealed = true, hitPoints = 100, coords = { 20, 13, 21, 13, 20, 14, 21, 14, 20, 15, 21, 15, 20, 16, 21, 16, 20, 17, 21, 17, 20, 18, 21, 18 } },
  { foreground = "IronPlate1Type", background = "BackgroundEmptyType", isIsland = false, isRevealed = true, hitPoints = 100, coords = { 26, 13, 27, 13, 26, 14, 27, 14, 26, 15, 27, 15, 26, 16, 27, 16, 26, 17, 27, 17, 26, 18, 27, 18, 26, 19, 27, 19, 26, 20, 27, 20 } },
  { foreground = "SteelPlateType", background = "BackgroundEmptyType", isIsland = false, isRevealed = true, hitPoints = 100, coords = { 32, 13, 33, 13, 32, 14, 33, 14, 32, 15, 33, 15, 32, 16, 33, 16, 32, 17, 33, 17, 32, 18, 33, 18, 32, 19, 33, 19, 32, 20, 33, 20 } },
  { foreground = "WoodType", background = "BackgroundEmptyType", isIsland = false, isRevealed = true, hitPoints = 50, coords = { 50, 13, 51, 13, 50, 14, 51, 14, 50, 15, 51, 15, 50, 16, 51, 16, 50, 17, 51, 17 } },
  { foreground = "WoodReinforcedType", background = "BackgroundEmptyType", isIsland = false, isRevealed = true, hitPoints = 50, coords = { 54, 13, 55, 13, 54, 14, 55, 14 } },
}

Placeables =
{
    { name = "StorageCrate", rightFacing = true, isPartOfRuin = false, coord = { 47, 12 }, normal = { 0, 1 }, depth = -0.5 },
    { name = "Table", rightFacing = true, isPartOfRuin = false, coord = { 40, 13 }, normal = { 0, 1 }, depth = -0.5 },
    { name = "Table", rightFacing = true, isPartOfRuin = false, coord = { 28, 13 }, normal = { 0, 1 }, depth = -0.5 },
    { name = "StorageCrate", rightFacing = true, isPartOfRuin = false, coord = { 23, 12 }, normal = { 0, 1 }, depth = -0.5 },
    { name = "StorageCrate", rightFacing = true, isPartOfRuin = false, coord = { 10, 20 }, normal = { 0, 1 }, depth = -0.5 },
    { name = "Table", rightFacing = true, isPartOfRuin = false, coord = { 3, 13 }, normal = { 0, 1 }, depth = -0.5 },
}

RoomOccluders =
{
}

SceneryObjects =
{
    -- Crystals that glow as the player comes near: at the east edge and between the two
    -- wood walls.
    { file = "../Data/Objects/Scenery/GlowCrystal.lua", position = { 28.7, -7, 0 }, rotation = 0 },
    { file = "../Data/Objects/Scenery/GlowCrystal.lua", position = { 19.2, -7, 0 }, rotation = 0 },
}

Creatures =
{
}

SpawnPoints =
{
    { file = "../Data/Objects/Spawnpoint.lua", position = { 24, -2, 0 }, rotation = 0 },
}

TriggerRegions =
{
}

Pickups =
{
    { itemName = "RifleAmmo", position = { 26, -4, 0 }, count = 40 },
    { itemName = "MinigunAmmo", position = { 28, -4, 0 }, count = 200 },
    -- The hand mortar and its shells.
    { itemName = "HandMortar", position = { 27, -4, 0 }, count = 1 },
    { itemName = "ArtilleryAmmo", position = { 25, -4, 0 }, count = 12 },
    { itemName = "DismantleTool", position = { 24, -4, 0 }, count = 1 },
    -- Building, in the gaps between the walls (the east end holds the guns' pickups, and
    -- pickups lying on one another are pushed off the ground): scaffolding to start a ship,
    -- blocks to build with, things to place.
    { itemName = "ShipScaffolding", position = { 2.5, -4, 0 }, count = 5 },
    { itemName = "IronPlate1", position = { 3.5, -4, 0 }, count = 40 },
    { itemName = "WoodPlatform", position = { 4.5, -4, 0 }, count = 20 },
    { itemName = "BackgroundWoodBlock", position = { 5.5, -4, 0 }, count = 20 },
    { itemName = "Lantern", position = { 10, -4, 0 }, count = 3 },
    { itemName = "ShipArtillery", position = { 11, -4, 0 }, count = 1 },
    -- The ship weapons to fit to a ship built here: a minigun and a grinder.
    { itemName = "ShipMinigun", position = { 12, -4, 0 }, count = 1 },
    { itemName = "Grinder", position = { 13, -4, 0 }, count = 1 },
}

Ships =
{
    -- Cells 9 to 18 of rows 13 to 16, a tenth of a unit above the ground.
    { configFile = "../Data/Objects/Airship.lua", saveFile = "../Data/Areas/Tests/ProvingGroundHull.lua", position = { -18, -4.9, 0 } },
    -- A crewed raider hostile to the player, resting its keel on the high steel beam (cells
    -- 26 to 34 of rows 31 to 35, a tenth of a unit above the beam, whose columns 20 to 44
    -- reach past it on both sides; the ship's top is 3.9 units under the area's): a target
    -- whose danger falls as its crew dies. Its deckhands shoot any creature of a hostile side
    -- they see, and no place in the area is out of their range, so they stand where they
    -- cannot see the two mantises hanging under the beam: every straight line from the deck
    -- to anything under the beam, between its ends, crosses it.
    { configFile = "../Data/Objects/Airship.lua", saveFile = "../Data/Objects/AirShips/RaiderShip.lua", position = { -1.5, 13.6, 0 } },
}

-- The thrown weapons' and the grappling hook's course. A steel beam high over the middle
-- (row 30, columns 20 to 44) and a shorter one in the east (row 26, columns 49 to 57, on a
-- post down to row 22) give the hook overhangs whose corners the rope wraps around; with the
-- shelf in the west they make gaps to swing across. The hull in the west hangs on nothing
-- but its keel and may be pulled along. Floating mines drift high over the west, rising
-- away from the ranges (a ship or a shot sets them off, the island does not), and a force
-- field between the bronze and the iron walls lifts whoever walks into it (its top, at
-- y = 5, lies more than a person's height under the high beam's underside at y = 10:
-- reaching higher, it held whoever it lifted pressed against the beam, unable to move).
-- Grenades, knives
-- and sticky grenades lie between the dirt and the wood walls; the two guns whose shots
-- bounce or stick and burst, and a spare hook, lie between the iron and the steel walls,
-- under the raider on the beam (away from the pickups by the spawn point, which they would
-- push off the ground).
table.insert(Blocks2,
  { foreground = "SteelPlateType", background = "BackgroundEmptyType", isIsland = false, isRevealed = true, hitPoints = 100, coords = { 20, 30, 21, 30, 22, 30, 23, 30, 24, 30, 25, 30, 26, 30, 27, 30, 28, 30, 29, 30, 30, 30, 31, 30, 32, 30, 33, 30, 34, 30, 35, 30, 36, 30, 37, 30, 38, 30, 39, 30, 40, 30, 41, 30, 42, 30, 43, 30, 44, 30, 49, 26, 50, 26, 51, 26, 52, 26, 53, 26, 54, 26, 55, 26, 56, 26, 57, 26, 57, 22, 57, 23, 57, 24, 57, 25 } })
for _, mine in ipairs({ { -28, 14 }, { -20, 16 }, { -24, 9 } }) do
    table.insert(SceneryObjects, { file = "../Data/Objects/Explosives/FloatingMine.lua", position = { mine[1], mine[2], 0 }, rotation = 0 })
end
table.insert(SceneryObjects, { file = "../Data/Objects/Explosives/ForceFieldLift.lua", position = { -10.5, -5, 0 }, rotation = 0 })
for _, pickup in ipairs({
    { "FragGrenade", 12.2, 30 },
    { "TripleCloudstonePoisonThrowingKnife", 13.2, 60 },
    { "StickyGrenade", 14.2, 20 },
    { "BouncingGun", -3.5, 1 },
    { "StickyBombGun", -2.5, 1 },
    { "GrapplingGun", -1.5, 1 },
}) do
    table.insert(Pickups, { itemName = pickup[1], position = { pickup[2], -4, 0 }, count = pickup[3] })
end

-- The sentinels: creatures that stand where they are put and fight with the creature
-- weapons, each only at a player who comes near (so the range's east end, where the player
-- comes in, stays quiet). The charger hovers over the stone brick wall and fires charged
-- bursts at whoever stands on the walls near it, until a wall hides them; the absorber sits
-- in a rock hanging over the dirt wall (cells 43 to 47 of rows 23 to 27, its underside and
-- flanks dreadnaught) and hurls the rock's blocks; the shield bearer, over the short steel
-- beam in the east, raises a shield that turns the player's shots back on the player; at
-- the far west end, by the backstop, the ring boss walls in whoever comes close.
table.insert(Blocks2,
  { foreground = "StoneBrickType", background = "BackgroundEmptyType", isIsland = false, isRevealed = true, hitPoints = 100, coords = { 44, 24, 44, 25, 44, 26, 44, 27, 45, 24, 45, 25, 45, 26, 45, 27, 46, 24, 46, 25, 46, 26, 46, 27 } })
table.insert(Blocks2,
  { foreground = "IslandDreadnaughtType", background = "BackgroundEmptyType", isIsland = false, isRevealed = true, hitPoints = 100, coords = { 43, 23, 43, 24, 43, 25, 43, 26, 43, 27, 44, 23, 45, 23, 46, 23, 47, 23, 47, 24, 47, 25, 47, 26, 47, 27 } })
for _, sentinel in ipairs({
    { "Charger", 5.5, 2.5 },
    { "Absorber", 11, 5.5 },
    { "ShieldBearer", 16.5, 10 },
    { "RingBoss", -30, 1.5 },
}) do
    table.insert(Creatures, { file = "../Data/Objects/Creatures/Sentinels/" .. sentinel[1] .. ".lua", position = { sentinel[2], sentinel[3], 0 }, rotation = 0 })
end

-- Two hanging mantises under the high steel beam (its underside at y = 10), between the
-- bronze and the iron walls and between the steel and the stone brick walls: they spin
-- their threads up to it at once and hang there until the player walks under them. The
-- raider's deckhands on top of the beam never see them through it.
for _, x in ipairs({ -9.5, 2.5 }) do
    table.insert(Creatures, { file = "../Data/Objects/Creatures/HangingMantis.lua", position = { x, 9.2, 0 }, rotation = 0 })
end

-- The beast master's helmet by the spawn point: worn, it lets the player tame a basilisk
-- (hook it, then stand on its back).
table.insert(Pickups, { itemName = "BeastMasterHelmet", position = { 23, -4, 0 }, count = 1 })
-- The ring boss's ground: the range goes on 64 columns further west (the descriptor makes
-- the area 128 cells wide), so that the ring boss, by the backstop at the new west edge,
-- stands more than a screen's width from the other sentinels (1366 pixels at the default
-- zoom of 0.065 units a pixel: 88.8 units; the charger, the nearest, is 97.5 units away),
-- and its rings never reach them. The area is centred on the origin, so the range above
-- lies 32 units further east than its lists say: the lists above count columns from the
-- old west edge (the grid tool's picture draws those 64 columns) and place things in the
-- 64-cell range's frame; both are moved here, the cells 64 columns east and the things 32
-- units east. The old backstop gives way to the new one; the new ground is the old one's
-- stone brick under three rows of dirt.
local westExtension = 64
gridWidth = gridWidth + westExtension
for _, entry in ipairs(Blocks2) do
    local kept = {}
    for i = 1, #entry.coords, 2 do
        local x, y = entry.coords[i], entry.coords[i + 1]
        local oldBackstop = entry.foreground == "StoneBrickType" and x <= 1 and y >= 13 and y <= 27
        if not oldBackstop then
            table.insert(kept, x + westExtension)
            table.insert(kept, y)
        end
    end
    entry.coords = kept
end
for _, placeable in ipairs(Placeables) do
    placeable.coord[1] = placeable.coord[1] + westExtension
end
for _, list in ipairs({ SceneryObjects, Creatures, SpawnPoints, TriggerRegions, Pickups, Ships }) do
    for _, thing in ipairs(list) do
        thing.position[1] = thing.position[1] + westExtension / 2
    end
end
-- The ring boss itself stands on the new ground, by the new backstop.
for _, creature in ipairs(Creatures) do
    if creature.file == "../Data/Objects/Creatures/Sentinels/RingBoss.lua" then
        creature.position = { -60, 1.5, 0 }
    end
end
local westStone, westDirt = {}, {}
for x = 0, westExtension - 1 do
    for y = 1, 9 do
        table.insert(westStone, x)
        table.insert(westStone, y)
    end
    for y = 10, 12 do
        table.insert(westDirt, x)
        table.insert(westDirt, y)
    end
end
for _, x in ipairs({ 0, 1 }) do
    for y = 13, 27 do
        table.insert(westStone, x)
        table.insert(westStone, y)
    end
end
table.insert(Blocks2, { foreground = "StoneBrickType", background = "BackgroundEmptyType", isIsland = false, isRevealed = true, hitPoints = 100, coords = westStone })
table.insert(Blocks2, { foreground = "DirtType", background = "BackgroundEmptyType", isIsland = false, isRevealed = true, hitPoints = 100, coords = westDirt })

-- The pilot's skiff, wrecked on the new ground half-way between the ring boss and the
-- range, a tenth of a unit above the ground (its grid is 12 x 8, the ground's top at y = -7):
-- where the squall of the second chapter throws the player down.
table.insert(Ships, { configFile = "../Data/Objects/Airship.lua", saveFile = "../Data/Objects/AirShips/WreckedSkiff.lua", name = "WreckedSkiff", position = { -30, -2.9, 0 } })

-- What the squall threw out of the skiff ("Chapter2GetYourGear"): a pile on the new ground
-- east of the wreck (columns 46 and 47); using it gives it back. On the way back from it to
-- the wreck, a region on the ground (column 42) checks that the player is dressed again.
table.insert(Placeables, { name = "GearPile", rightFacing = true, isPartOfRuin = false, coord = { 46, 12 }, normal = { 0, 1 }, depth = -0.5 })
table.insert(TriggerRegions, { file = "../Data/Objects/Triggers/ProvingGroundPileWay.lua", position = { -21.5, -5, 0 }, rotation = 0 })
