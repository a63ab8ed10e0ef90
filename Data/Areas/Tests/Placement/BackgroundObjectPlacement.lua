-- The golden areas' copy of the wild islands' placement file, kept apart so that the
-- golden fingerprints change only when this copy does.
-- Distant scenery behind the wild islands: far islands and clouds spread over the area and
-- beyond it, in the haze of the sky's colours.
objectDensity = 0.0004

Objects =
{
    { objectFile = "../Data/Objects/Scenery/FarIsland.lua", placementWeight = 2.0, minZ = -420, maxZ = -160 },
    { objectFile = "../Data/Objects/Scenery/FarIslandSmall.lua", placementWeight = 2.0, minZ = -300, maxZ = -120 },
    { objectFile = "../Data/Objects/Scenery/Cloud.lua", placementWeight = 3.0, minZ = -380, maxZ = -90 },
    { objectFile = "../Data/Objects/Scenery/Cloud.lua", placementWeight = 1.0, minZ = -250, maxZ = -100, rotation = 6 },
}
