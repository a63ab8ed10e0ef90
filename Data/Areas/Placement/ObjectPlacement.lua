-- Scenery of the wild islands. A spot is the centre of a surface cell, without the grid's
-- collision offset (-2.5, 0.5) that puts the island's pictures where they are drawn: the
-- offsets move each object by it, lift it from the cell's centre onto the surface (one
-- unit up) and jitter it a little. Their z is the depth the object is drawn at, between 0
-- (over the island's pictures and the characters) and 1: the characters' pieces lie
-- between, so the objects behind them are put near 1, where they show only above the
-- island's edge.
numObjectsPerPlacementTile = 0.12

-- Furniture left on the tops, placed through its items: the position picks the cell under
-- it after the collision offset, so the offsets only take the offset back (and the half
-- cell by which a window of two has its middle on a cell's edge).
islandTopInteractivePlacementInfo =
{
    { objectName = "StorageCrate", isPlaceable = true, placementWeight = 2.0, placementWidth = 2, minHeight = 4,
      perspectiveOffsetMax = { -3.0, 0, 0 }, perspectiveOffsetMin = { -3.0, 0, 0 } },
    { objectName = "Lantern", isPlaceable = true, placementWeight = 1.0, placementWidth = 1, minHeight = 3,
      perspectiveOffsetMax = { -2.5, 0, 0 }, perspectiveOffsetMin = { -2.5, 0, 0 } },
    -- Most tries place nothing: a few pieces of furniture an island.
    { objectName = "", isPlaceable = false, placementWeight = 12.0, placementWidth = 1, minHeight = 1,
      perspectiveOffsetMax = { 0, 0, 0 }, perspectiveOffsetMin = { 0, 0, 0 } },
}

islandTopBackgroundFrontPlacementInfo =
{
    { objectName = "../Data/Objects/Scenery/BushFront.lua", isPlaceable = false, placementWeight = 2.0, placementWidth = 2, minHeight = 2,
      perspectiveOffsetMax = { -2.2, 0.9, 0 }, perspectiveOffsetMin = { -2.8, 0.85, 0 } },
    { objectName = "../Data/Objects/Scenery/RockFront.lua", isPlaceable = false, placementWeight = 1.0, placementWidth = 2, minHeight = 1,
      perspectiveOffsetMax = { -2.2, 0.9, 0 }, perspectiveOffsetMin = { -2.8, 0.85, 0 } },
}

islandTopBackgroundMidPlacementInfo =
{
    { objectName = "../Data/Objects/Scenery/BushMid.lua", isPlaceable = false, placementWeight = 2.0, placementWidth = 3, minHeight = 3,
      perspectiveOffsetMax = { -2.0, 0.9, 0.93 }, perspectiveOffsetMin = { -3.0, 0.8, 0.9 } },
    { objectName = "../Data/Objects/Scenery/Tree.lua", isPlaceable = false, placementWeight = 1.0, placementWidth = 2, minHeight = 4,
      perspectiveOffsetMax = { -2.0, 0.9, 0.93 }, perspectiveOffsetMin = { -3.0, 0.8, 0.9 } },
}

islandTopBackgroundBackPlacementInfo =
{
    { objectName = "../Data/Objects/Scenery/BushBack.lua", isPlaceable = false, placementWeight = 1.0, placementWidth = 3, minHeight = 3,
      perspectiveOffsetMax = { -2.0, 1.0, 0.98 }, perspectiveOffsetMin = { -3.0, 0.9, 0.95 } },
    { objectName = "../Data/Objects/Scenery/RockBack.lua", isPlaceable = false, placementWeight = 1.0, placementWidth = 3, minHeight = 2,
      perspectiveOffsetMax = { -2.0, 1.0, 0.98 }, perspectiveOffsetMin = { -3.0, 0.9, 0.95 } },
}

-- Mushrooms on cave floors, over the cave's back wall.
cavePlacementInfo =
{
    { objectName = "../Data/Objects/Scenery/CaveMushroom.lua", isPlaceable = false, placementWeight = 1.0, placementWidth = 1, minHeight = 2,
      perspectiveOffsetMax = { -2.3, 0.9, 0 }, perspectiveOffsetMin = { -2.7, 0.9, 0 } },
}

-- Vines hanging from the undersides: the spots there are the lowest cells of the islands,
-- whose lower edge lies at the cell's centre after the collision offset; the vine's top
-- tucks a little behind the island's picture.
islandBottomPlacementInfo =
{
    { objectName = "../Data/Objects/Scenery/Vine.lua", isPlaceable = false, placementWeight = 1.0, placementWidth = 1, minHeight = 4,
      perspectiveOffsetMax = { -2.3, 0.3, 0.92 }, perspectiveOffsetMin = { -2.7, 0.2, 0.9 } },
}
