t = { wallThickness = 1, minRoomThickness = 1, maxRoomThickness = 4, useSecondarySettingsProb = 1,
      beforeConnectionRegionRemover = { objectType = "BuildingRegionRemover", removalProbability = 1, maxRemovalPasses = 100, upwardBuildings = true },
      connectionPlacer = { objectType = "MineTunnelConnectionPlacer" },
      connectionAdjuster = { objectType = "MineConnectionAdjuster" },
      clampWidthToSolidIsland = true, moveDungeonForSolidMaxPasses = 1000000, moveDungeonForSolidMoveDist = 0 }
t.secondaryGenSettings = { { weight = 1, settings = t } }
dungeonSettings = t
