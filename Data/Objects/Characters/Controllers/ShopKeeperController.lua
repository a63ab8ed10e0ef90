-- The controller of a person driven by the behaviour in AI/ShopKeeper.lua.
objectType = "SimpleAIController"
ai = "../Data/Objects/Characters/AI/ShopKeeper.lua"
