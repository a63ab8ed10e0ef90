-- Runs whenever a hand-made island becomes the current area (a new game, a load, an
-- arrival). The player is spawned hanging free in the air; this drops it.
SetPlayerInAir()
