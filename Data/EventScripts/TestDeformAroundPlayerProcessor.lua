-- Test event: ruin blocks around the player swirl into a ring of iron.
StartDeformAroundPlayerBlockProcessor()
