-- The start island: a hand-made island whose start-up script also hands out the first
-- quest of a new game.
dofile("../Data/Areas/Descriptors/HandMadeIsland.lua")
areaName = "StartIsland"
StartupScript = { script = "../Data/Scripts/StartIslandStartup.lua" }
