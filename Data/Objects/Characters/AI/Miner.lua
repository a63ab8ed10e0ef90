-- A miner of the wild: he goes about his claim, fights back with his handgun when shot
-- by someone, and runs about when the area grows dangerous or a blast comes from nowhere.
objectType = "AggregateAI"
idleBehaviourFile = "../Data/Objects/Characters/AI/MinerIdle.lua"
aggressiveBehaviourFile = "../Data/Objects/Characters/AI/MinerAggressive.lua"
panicBehaviourFile = "../Data/Objects/Characters/AI/MinerPanic.lua"
thresholdPanicDangerLevel = 40
