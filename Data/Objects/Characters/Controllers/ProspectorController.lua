-- The controller of a person driven by the behaviour in AI/Prospector.lua.
objectType = "SimpleAIController"
ai = "../Data/Objects/Characters/AI/Prospector.lua"
