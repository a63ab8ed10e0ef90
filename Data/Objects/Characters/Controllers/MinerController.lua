-- The controller of a person driven by the behaviour in AI/Miner.lua.
objectType = "SimpleAIController"
ai = "../Data/Objects/Characters/AI/Miner.lua"
