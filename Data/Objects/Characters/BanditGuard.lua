-- A bandit on guard: a bandit (Bandit.lua) whose behaviour (AI/BanditGuard.lua) keeps him at
-- his post until he sees the player or is shot. He is a bandit by name, so kill quests count
-- him as one.
dofile("../Data/Objects/Characters/Bandit.lua")
controller = "../Data/Objects/Characters/Controllers/BanditGuardController.lua"
