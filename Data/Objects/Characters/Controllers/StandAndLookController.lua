-- The controller of a person driven by the behaviour in AI/StandAndLook.lua.
objectType = "SimpleAIController"
ai = "../Data/Objects/Characters/AI/StandAndLook.lua"
