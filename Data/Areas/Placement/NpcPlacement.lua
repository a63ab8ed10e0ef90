-- Characters of the wild islands, placed until their danger adds up to the goal.
maxNpcCount = 40
goalDangerAmount = 16.0

-- A spot is the centre of a ground cell with open cells above it; the offsets carry the
-- grid's collision offset (-2.5, 0.5), lift the creature onto the surface (one unit up)
-- and then by the height of its centre over its feet, with a little to spare: the walkers
-- drop onto their feet, the bats hover a few units up.
npcPlacementInfo =
{
    { objectName = "../Data/Objects/Creatures/Basilisk.lua", isPlaceable = false, placementWeight = 3.0, placementWidth = 2, minHeight = 2,
      perspectiveOffsetMax = { -2.2, 2.0, 0 }, perspectiveOffsetMin = { -2.8, 2.0, 0 },
      placementRegionType = "IslandGround", dangerAmount = 1.0 },
    { objectName = "../Data/Objects/Creatures/KitingBasilisk.lua", isPlaceable = false, placementWeight = 1.0, placementWidth = 2, minHeight = 2,
      perspectiveOffsetMax = { -2.2, 2.0, 0 }, perspectiveOffsetMin = { -2.8, 2.0, 0 },
      placementRegionType = "IslandGround", dangerAmount = 1.5 },
    { objectName = "../Data/Objects/Creatures/Basilisk.lua", isPlaceable = false, placementWeight = 1.0, placementWidth = 2, minHeight = 2,
      perspectiveOffsetMax = { -2.2, 2.0, 0 }, perspectiveOffsetMin = { -2.8, 2.0, 0 },
      placementRegionType = "CaveGround", dangerAmount = 1.0 },
    { objectName = "../Data/Objects/Creatures/Bat.lua", isPlaceable = false, placementWeight = 2.0, placementWidth = 1, minHeight = 5,
      perspectiveOffsetMax = { -2.2, 5.0, 0 }, perspectiveOffsetMin = { -2.8, 4.0, 0 },
      placementRegionType = "IslandGround", dangerAmount = 0.5 },
    { objectName = "../Data/Objects/Creatures/Mantis.lua", isPlaceable = false, placementWeight = 2.0, placementWidth = 2, minHeight = 3,
      perspectiveOffsetMax = { -2.2, 2.2, 0 }, perspectiveOffsetMin = { -2.8, 2.2, 0 },
      placementRegionType = "CaveGround", dangerAmount = 1.0 },
    { objectName = "../Data/Objects/Creatures/BasiliskMantis.lua", isPlaceable = false, placementWeight = 1.0, placementWidth = 2, minHeight = 3,
      perspectiveOffsetMax = { -2.2, 2.2, 0 }, perspectiveOffsetMin = { -2.8, 2.2, 0 },
      placementRegionType = "IslandGround", dangerAmount = 1.5 },
    -- Gliders on the island tops: a wide beast, it needs three open cells side by side.
    { objectName = "../Data/Objects/Creatures/Glider.lua", isPlaceable = false, placementWeight = 2.0, placementWidth = 3, minHeight = 2,
      perspectiveOffsetMax = { -2.2, 2.0, 0 }, perspectiveOffsetMin = { -2.8, 2.0, 0 },
      placementRegionType = "IslandGround", dangerAmount = 0.5 },
    -- Hanging mantises under overhangs and cave roofs: the spot is a roof cell with open
    -- cells under it; the creature starts a cell under the roof and spins its thread there.
    { objectName = "../Data/Objects/Creatures/HangingMantis.lua", isPlaceable = false, placementWeight = 0.25, placementWidth = 2, minHeight = 4,
      perspectiveOffsetMax = { -2.2, -1.0, 0 }, perspectiveOffsetMin = { -2.8, -1.0, 0 },
      placementRegionType = "IslandCeiling", dangerAmount = 1.0 },
    { objectName = "../Data/Objects/Creatures/HangingMantis.lua", isPlaceable = false, placementWeight = 0.25, placementWidth = 2, minHeight = 4,
      perspectiveOffsetMax = { -2.2, -1.0, 0 }, perspectiveOffsetMin = { -2.8, -1.0, 0 },
      placementRegionType = "CaveCeiling", dangerAmount = 1.0 },
    -- Bandits on the island tops: a person stands on its feet, so it is lifted only onto
    -- the surface, and needs three open cells above it.
    { objectName = "../Data/Objects/Characters/Bandit.lua", isPlaceable = false, placementWeight = 1.0, placementWidth = 2, minHeight = 3,
      perspectiveOffsetMax = { -2.2, 1.2, 0 }, perspectiveOffsetMin = { -2.8, 1.2, 0 },
      placementRegionType = "IslandGround", dangerAmount = 2.0 },
}
