-- A miner of the wild: he goes about his claim, fights back with his handgun when shot
-- by someone, and runs about when the area grows dangerous or a blast comes from nowhere.
objectType = "AggregateAI"
idleBehaviourFile = "../Data/Objects/Characters/AI/MinerIdle.lua"
aggressiveBehaviourFile = "../Data/Objects/Characters/AI/MinerAggressive.lua"
panicBehaviourFile = "../Data/Objects/Characters/AI/MinerPanic.lua"
-- The director's total danger of the east island is 2.5 at rest (the two bandits idle, the
-- merchant of clouds idle); a fight there brings it to 4 and more: the merchant fighting 4,
-- one bandit fighting 4.5, both 6.5.
thresholdPanicDangerLevel = 4
