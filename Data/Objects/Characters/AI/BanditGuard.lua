-- A bandit on guard: as any bandit (AI/Bandit.lua), but he keeps his post while nobody comes,
-- standing where he was put instead of shuffling about; he wakes when he sees the player or
-- is shot, and then closes in, keeps his distance and fires bursts as any bandit.
dofile("../Data/Objects/Characters/AI/Bandit.lua")
idleStopWeight = 1
idleMoveWeight = 0
