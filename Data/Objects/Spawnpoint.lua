-- Where a new game puts the player: the main game state spawns the player's character
-- from the point of this name.
objectType = "Spawnpoint"
name = "PlayerSpawnPoint"
spawn = "../Data/Objects/Characters/Player.lua"
