-- The proving ground: a hand-made island whose start-up script marks its landmark visited.
dofile("../Data/Areas/Descriptors/HandMadeIsland.lua")
StartupScript = { script = "../Data/Scripts/ProvingGroundStartup.lua" }
