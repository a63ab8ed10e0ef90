-- Test event: the ruins of the current area decay into gravel, and iron spikes sprout on
-- gravel and dirt floors.
StartRuinToFloorSpikesBlockProcessing("GravelType", "DirtType", 0.0005, 0.02, 0.01)
