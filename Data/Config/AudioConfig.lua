-- The mixer levels the game starts with (0 silent, 1 full); the player's settings
-- ("MasterVolume", "MusicVolume", "EffectsVolume") override them.
masterVolume = 1.0
musicVolume = 0.8
soundEffectsVolume = 1.0
