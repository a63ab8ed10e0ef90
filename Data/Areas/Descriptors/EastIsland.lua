-- The east island: a hand-made island whose start-up script marks its landmark visited.
dofile("../Data/Areas/Descriptors/HandMadeIsland.lua")
areaName = "EastIsland"
StartupScript = { script = "../Data/Scripts/EastIslandStartup.lua" }
-- The ruin on the island: inside it nothing comes until something aggressive is about;
-- outside, the wild layer's enemies.
ruinArea = true
gameDirection = "../Data/GameDirection/WildDirection.lua"
