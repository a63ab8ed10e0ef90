-- Ore near the top of the islands: copper veins in the rock just under the dirt. Clusters
-- are centred on rock and turn only rock into ore.
numClustersPerRockBlock = 0.0015
clusterCenterBlockType = "IslandRock1Type"
blockTypeToReplace = "IslandRock1Type"

oreClusterPlacmentInfo =
{
    { blockType = "IslandCopper1Type", placementWeight = 1.0, clusterSize = 6, noisePower = 1.0, noiseCutoff = 0.55 },
}
