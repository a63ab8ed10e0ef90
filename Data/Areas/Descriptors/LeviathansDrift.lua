-- Leviathan's Drift, in the upper sky east of the dreadnought: where the Leviathan swims
-- with its pod.
dofile("../Data/Areas/Descriptors/SkyLandmark.lua")
areaName = "LeviathansDrift"
StartupScript = { script = "../Data/Scripts/LeviathansDriftStartup.lua" }
