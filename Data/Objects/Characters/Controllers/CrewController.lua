-- The controller of a ship's crew member, driven by the behaviour in AI/Crew.lua.
objectType = "SimpleAIController"
ai = "../Data/Objects/Characters/AI/Crew.lua"
