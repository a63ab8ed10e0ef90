-- The Leviathan: the great whale of Leviathan's Drift, half as long again as the others
-- and far harder to kill, with its pod around it. It behaves as every sky whale does; its
-- death is an achievement, and its hulk is a ship of its own.
dofile("../Data/Objects/Creatures/SkyWhale.lua")
name = "Leviathan"
CharacterName = "Leviathan"
maxHealth = 2500
idleDangerLevel = 2
aggressiveDangerLevel = 8
goBackToIdleMaxTime = 15

leftCorpseFile = "../Data/Objects/AirShips/CorpseShips/LeviathanLeftCorpseShip.lua"
rightCorpseFile = "../Data/Objects/AirShips/CorpseShips/LeviathanRightCorpseShip.lua"

physics =
{
    objectType = "b2_dynamicBody",
    fixtures =
    {
        { fixtureId = 1, shapeType = "box", localPosition = { 3, -0.3 }, halfExtentX = 12, halfExtentY = 3.9, density = 1, friction = 0.6, restitution = 0, collisionCategory = "Character" },
        { fixtureId = 2, shapeType = "box", localPosition = { -12, 0.3 }, halfExtentX = 4.5, halfExtentY = 1.8, density = 1, friction = 0.6, restitution = 0, collisionCategory = "Character" },
    },
}

sprites[1].width = 36
sprites[1].height = 13.5
