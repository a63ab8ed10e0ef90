-- Test event: a ring of meat grows around cell (60, 60) of the current area.
StartMeatRingBlockProcessing({ 60, 60 })
