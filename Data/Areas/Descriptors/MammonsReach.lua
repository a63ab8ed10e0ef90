-- Mammon's Reach, above the harbour: where Mammon, the lightning squid, hunts.
dofile("../Data/Areas/Descriptors/SkyLandmark.lua")
areaName = "MammonsReach"
StartupScript = { script = "../Data/Scripts/MammonsReachStartup.lua" }
