-- A bandit of the wild: a person of the towns' body gone bad. He is hostile to everyone,
-- carries a rifle and wears no armour; his behaviour (AI/Bandit.lua) lets him shuffle
-- about his camp, sleep out of view, wake when he sees the player or is shot, close in to
-- shooting range, keep his distance and fire bursts. He cannot be talked to. Kill quests
-- count him by his name, "Bandit".
dofile("../Data/Objects/Characters/TownsfolkBody.lua")
name = "Bandit"
CharacterName = "Bandit"
faction = "Aggressive"
shouldInteract = false
conversations = { }
controller = "../Data/Objects/Characters/Controllers/BanditController.lua"
hairColour = {0.2, 0.15, 0.1, 1}
skinColour = {0.9, 0.75, 0.6, 1}
maxHealth = 80
-- Idle he weighs little in the director's danger; fighting, as much as a mantis and more.
idleDangerLevel = 1
aggressiveDangerLevel = 3
inventory = { { { name = "Rifle", weight = 1 } } }
