-- The controller of a person driven by the behaviour in AI/HarbourPilot.lua.
objectType = "SimpleAIController"
ai = "../Data/Objects/Characters/AI/HarbourPilot.lua"
