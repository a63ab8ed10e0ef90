-- Characters of the upper atmosphere: those of the wild islands, and over the islands'
-- tops, high in the open sky, the merchants of clouds keeping their stations. A merchant
-- needs 18 open cells above its spot and hangs 12 to 16 units over the ground.
dofile("../Data/Areas/Placement/NpcPlacement.lua")

table.insert(npcPlacementInfo,
    { objectName = "../Data/Objects/Creatures/MerchantOfClouds.lua", isPlaceable = false, placementWeight = 2.0, placementWidth = 3, minHeight = 18,
      perspectiveOffsetMax = { -2.2, 16.0, 0 }, perspectiveOffsetMin = { -2.8, 12.0, 0 },
      placementRegionType = "IslandGround", dangerAmount = 1.0 })
