-- The golden areas' copy of the wild islands' placement file, kept apart so that the
-- golden fingerprints change only when this copy does.
-- Scenery of the wild islands. Spots are the centres of the surface cells, so objects are
-- lifted half a cell (plus their own foot) clear of the block they stand on; the z of the
-- offsets gives their depth: in front of the blocks, among them, or behind them.
numObjectsPerPlacementTile = 0.12

-- Furniture left on the tops: placed through their items.
islandTopInteractivePlacementInfo =
{
    { objectName = "StorageCrate", isPlaceable = true, placementWeight = 2.0, placementWidth = 2, minHeight = 4,
      perspectiveOffsetMax = { 0, 0, 0 }, perspectiveOffsetMin = { 0, 0, 0 } },
    { objectName = "Lantern", isPlaceable = true, placementWeight = 1.0, placementWidth = 1, minHeight = 3,
      perspectiveOffsetMax = { 0, 0, 0 }, perspectiveOffsetMin = { 0, 0, 0 } },
    { objectName = "", isPlaceable = false, placementWeight = 12.0, placementWidth = 1, minHeight = 1,
      perspectiveOffsetMax = { 0, 0, 0 }, perspectiveOffsetMin = { 0, 0, 0 } },
}

islandTopBackgroundFrontPlacementInfo =
{
    { objectName = "../Data/Objects/Scenery/BushFront.lua", isPlaceable = false, placementWeight = 2.0, placementWidth = 2, minHeight = 2,
      perspectiveOffsetMax = { 0.3, 0.5, 1.5 }, perspectiveOffsetMin = { -0.3, 0.5, 1.0 } },
    { objectName = "../Data/Objects/Scenery/RockFront.lua", isPlaceable = false, placementWeight = 1.0, placementWidth = 2, minHeight = 1,
      perspectiveOffsetMax = { 0.3, 0.4, 1.5 }, perspectiveOffsetMin = { -0.3, 0.4, 1.0 } },
}

islandTopBackgroundMidPlacementInfo =
{
    { objectName = "../Data/Objects/Scenery/BushMid.lua", isPlaceable = false, placementWeight = 2.0, placementWidth = 3, minHeight = 3,
      perspectiveOffsetMax = { 0.5, 0.5, -0.5 }, perspectiveOffsetMin = { -0.5, 0.5, -1.0 } },
    { objectName = "../Data/Objects/Scenery/Tree.lua", isPlaceable = false, placementWeight = 1.0, placementWidth = 2, minHeight = 4,
      perspectiveOffsetMax = { 0.5, 0.5, -1.0 }, perspectiveOffsetMin = { -0.5, 0.5, -1.5 } },
}

islandTopBackgroundBackPlacementInfo =
{
    { objectName = "../Data/Objects/Scenery/BushBack.lua", isPlaceable = false, placementWeight = 1.0, placementWidth = 3, minHeight = 3,
      perspectiveOffsetMax = { 0.5, 0.6, -3.0 }, perspectiveOffsetMin = { -0.5, 0.6, -4.0 } },
    { objectName = "../Data/Objects/Scenery/RockBack.lua", isPlaceable = false, placementWeight = 1.0, placementWidth = 3, minHeight = 2,
      perspectiveOffsetMax = { 0.5, 0.5, -3.0 }, perspectiveOffsetMin = { -0.5, 0.5, -4.0 } },
}

-- Mushrooms on cave floors.
cavePlacementInfo =
{
    { objectName = "../Data/Objects/Scenery/CaveMushroom.lua", isPlaceable = false, placementWeight = 1.0, placementWidth = 1, minHeight = 2,
      perspectiveOffsetMax = { 0.2, 0.5, -0.5 }, perspectiveOffsetMin = { -0.2, 0.5, -0.5 } },
}

-- Vines hanging from the undersides: spots there are the lowest cells of the islands, so
-- the vine's top is put half a cell below the cell's centre.
islandBottomPlacementInfo =
{
    { objectName = "../Data/Objects/Scenery/Vine.lua", isPlaceable = false, placementWeight = 1.0, placementWidth = 1, minHeight = 4,
      perspectiveOffsetMax = { 0.2, -0.5, -0.5 }, perspectiveOffsetMin = { -0.2, -0.5, -0.8 } },
}
