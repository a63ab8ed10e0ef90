-- The controller of a person driven by the behaviour in AI/Townsfolk.lua.
objectType = "SimpleAIController"
ai = "../Data/Objects/Characters/AI/Townsfolk.lua"
