-- Ore deep in the islands: iron veins and pockets of sulphur, and a little more copper.
numClustersPerRockBlock = 0.002
clusterCenterBlockType = "IslandRock1Type"
blockTypeToReplace = "IslandRock1Type"

oreClusterPlacmentInfo =
{
    { blockType = "IslandIron1Type", placementWeight = 3.0, clusterSize = 8, noisePower = 1.5, noiseCutoff = 0.5, hitPointPercent = 1.5 },
    { blockType = "IslandSulphur1Type", placementWeight = 2.0, clusterSize = 6, noisePower = 1.0, noiseCutoff = 0.6 },
    { blockType = "IslandCopper1Type", placementWeight = 1.0, clusterSize = 5, noisePower = 1.0, noiseCutoff = 0.55 },
}
