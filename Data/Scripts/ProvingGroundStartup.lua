-- Runs whenever the proving ground becomes the current area: drops the player, who is
-- spawned hanging in the air, and marks the landmark visited.
SetPlayerInAir()
SetLandmarkIsVisited("ProvingGround")
