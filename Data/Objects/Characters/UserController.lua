-- The player's controller: the player's input drives the character.
objectType = "UserCharacterController"
