-- Test event: explosions go off at random near the player.
StartExplodingBlockProcessing()
