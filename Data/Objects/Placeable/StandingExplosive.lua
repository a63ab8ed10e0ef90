-- A standing explosive: a mine fixed to a floor, a solid cell on the floor cell that bears
-- it (the support cell of its map). Its sensor reaches a little past its cell,
-- and a ship (any block grid but the one it stands on) that touches it sets it off: the
-- blast, then the mine breaks. Shot to pieces or dismantled, it leaves its explosive object
-- (the same blast) in its place. Characters and creatures never set it off.
-- Its pictures sit 2.5 units left of and 0.5 above the cell they cover, over the cell's body.
objectType = "StandingExplosive"
name = "StandingExplosive"
numCellsX = 1
numCellsY = 2
placementMap = "21"
-- The placing cursor points at the body of the map's bottom-left cell, as the blocks are drawn.
cursorOffset = { 2.5, -0.5, 0 }
isRotatable = false
isBuildingObject = false
sprites =
{
    {
        name = "StandingExplosive",
        material = "../Data/Materials/Placeable.lua",
        texture = { fileName = "../Data/Materials/Textures/Placeables/Placeable_mine.tga", paramName = "uColorMap", useMipmapping = false },
        width = 1,
        height = 1,
        offset = { -2.5, 1.5, 0 },
        alphaRef = 0.5,
    },
}
brokenSprites =
{
    {
        name = "StandingExplosiveBroken",
        material = "../Data/Materials/Placeable.lua",
        texture = { fileName = "../Data/Materials/Textures/Placeables/Placeable_mine_Broken.tga", paramName = "uColorMap", useMipmapping = false },
        width = 1,
        height = 1,
        offset = { -2.5, 1.5, 0 },
        alphaRef = 0.5,
    },
}
damageEffect = "../Data/GameEffects/PlaceableSmoke.lua"
damageEffectOffset = { 0, 0.3 }
damageGameEffects =
{
    hitEffect = "../Data/GameEffects/PlaceableHit.lua",
    destroyEffect = "../Data/GameEffects/PlaceableDestroy.lua",
}

-- The sensor: a box over the mine's cell and a little beyond, noticing without pushing.
explosiveSensor =
{
    objectType = "b2_staticBody",
    fixtures =
    {
        { shapeType = "box", halfExtentX = 0.8, halfExtentY = 0.8, localPosition = { 0, 1 }, sensor = true, fixtureId = 1 },
    },
}
explosiveFixtureId = 1
explosiveEffect = "../Data/GameEffects/MineExplosion.lua"
splashRadius = 4
damage =
{
    attackType = "Explosion",
    physicalDamage = 150,
    knockbackMagnitude = 500,
}
explosiveObject = "../Data/GameEffects/MineExplosion.lua"
