-- Test event: meat grows through the placed blocks of the current area, and open cells
-- beside meat or blubber drip blubber.
StartGrowBlocksBlockProcessing("MeatBlockType", "BlubberBlockType", "../Data/Objects/Projectiles/CrumblingBlubber.lua", 0.01, 0.002)
