-- Characters of the upper atmosphere: those of the wild islands, and over the islands'
-- tops, high in the open sky, the merchants of clouds keeping their stations. A merchant
-- needs 18 open cells above its spot and hangs 12 to 16 units over the ground.
dofile("../Data/Areas/Placement/NpcPlacement.lua")

table.insert(npcPlacementInfo,
    { objectName = "../Data/Objects/Creatures/MerchantOfClouds.lua", isPlaceable = false, placementWeight = 2.0, placementWidth = 3, minHeight = 18,
      perspectiveOffsetMax = { -2.2, 16.0, 0 }, perspectiveOffsetMin = { -2.8, 12.0, 0 },
      placementRegionType = "IslandGround", dangerAmount = 1.0 })

-- The beasts of the open sky: sky whales in their pods drift over the islands (a whale
-- needs 28 open cells above its spot and starts 18 to 24 units over the ground), and now
-- and then a giant squid hangs there, hunting.
table.insert(npcPlacementInfo,
    { objectName = "../Data/Objects/Creatures/SkyWhale.lua", isPlaceable = false, placementWeight = 2.0, placementWidth = 3, minHeight = 28,
      perspectiveOffsetMax = { 0, 24.0, 0 }, perspectiveOffsetMin = { 0, 18.0, 0 },
      placementRegionType = "IslandGround", dangerAmount = 0.5 })
table.insert(npcPlacementInfo,
    { objectName = "../Data/Objects/Creatures/GiantSquid.lua", isPlaceable = false, placementWeight = 0.4, placementWidth = 3, minHeight = 28,
      perspectiveOffsetMax = { 0, 24.0, 0 }, perspectiveOffsetMin = { 0, 18.0, 0 },
      placementRegionType = "IslandGround", dangerAmount = 3.0 })
