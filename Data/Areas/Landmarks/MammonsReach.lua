-- Mammon's Reach: 320 x 200 cells of open sky centred on the origin, where Mammon, the
-- lightning squid, waits high over a ledge of stone, out of sight of who arrives on it.
-- Killed, it does not come back: the area is kept as the player leaves it.
Area = "../Data/Objects/WorldArea.lua"
Descriptor = "../Data/Areas/Descriptors/MammonsReach.lua"

gridWidth = 320
gridHeight = 200
localGridCenter = {0.000000, 0.000000, 0.000000}

-- A ledge of old stone bricks in the lower middle (cells 150 to 169, rows 14 to 18: its top
-- at y = -81), far below the beasts, where the player's spawn point stands.
Blocks2 =
{
  { foreground = "StoneBrickType", background = "BackgroundEmptyType", isIsland = false, isRevealed = true, hitPoints = 100, coords = { 153, 14, 154, 14, 155, 14, 156, 14, 157, 14, 158, 14, 159, 14, 160, 14, 161, 14, 162, 14, 163, 14, 164, 14, 165, 14, 166, 14, 151, 15, 152, 15, 153, 15, 154, 15, 155, 15, 156, 15, 157, 15, 158, 15, 159, 15, 160, 15, 161, 15, 162, 15, 163, 15, 164, 15, 165, 15, 166, 15, 167, 15, 168, 15, 150, 16, 151, 16, 152, 16, 153, 16, 154, 16, 155, 16, 156, 16, 157, 16, 158, 16, 159, 16, 160, 16, 161, 16, 162, 16, 163, 16, 164, 16, 165, 16, 166, 16, 167, 16, 168, 16, 169, 16, 150, 17, 151, 17, 152, 17, 153, 17, 154, 17, 155, 17, 156, 17, 157, 17, 158, 17, 159, 17, 160, 17, 161, 17, 162, 17, 163, 17, 164, 17, 165, 17, 166, 17, 167, 17, 168, 17, 169, 17 } },
  { foreground = "StoneBrickType", background = "BackgroundEmptyType", isIsland = false, isRevealed = true, hitPoints = 100, coords = { 150, 18, 151, 18, 152, 18, 153, 18, 154, 18, 155, 18, 156, 18, 157, 18, 158, 18, 159, 18, 160, 18, 161, 18, 162, 18, 163, 18, 164, 18, 165, 18, 166, 18, 167, 18, 168, 18, 169, 18 } },
}

SpawnPoints =
{
    { file = "../Data/Objects/Spawnpoint.lua", position = { 0, -79, 0 }, rotation = 0 },
}

Creatures =
{
    { file = "../Data/Objects/Creatures/Mammon.lua", position = { 60, 30, 0 }, rotation = 0 },
}
