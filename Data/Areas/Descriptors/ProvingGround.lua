-- The proving ground: a hand-made island whose start-up script marks its landmark visited.
dofile("../Data/Areas/Descriptors/HandMadeIsland.lua")
areaName = "ProvingGround"
StartupScript = { script = "../Data/Scripts/ProvingGroundStartup.lua" }
-- Twice as wide as the other hand-made islands, 128 x 40 cells: the ring boss stands in the
-- west half, more than a screen's width from the other sentinels.
worldMaxTilesX = 16
