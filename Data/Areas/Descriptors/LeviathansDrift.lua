-- Leviathan's Drift, above the east island: where the Leviathan swims with its pod.
dofile("../Data/Areas/Descriptors/SkyLandmark.lua")
areaName = "LeviathansDrift"
StartupScript = { script = "../Data/Scripts/LeviathansDriftStartup.lua" }
