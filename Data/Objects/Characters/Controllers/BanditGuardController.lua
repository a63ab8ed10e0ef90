-- The controller of a person driven by the behaviour in AI/BanditGuard.lua.
objectType = "SimpleAIController"
ai = "../Data/Objects/Characters/AI/BanditGuard.lua"
