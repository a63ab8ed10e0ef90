-- Test event: the ruins of the current area decay into dirt, rarely on their own and
-- mostly next to dirt or sand.
StartRuinToBlockProcessing("DirtType", "SandType", 0.0005, 0.02)
