-- The controller of a person driven by the behaviour in AI/Bandit.lua.
objectType = "SimpleAIController"
ai = "../Data/Objects/Characters/AI/Bandit.lua"
