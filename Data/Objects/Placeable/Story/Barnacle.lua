-- A barnacle: a hungry growth of the caves, one solid cell on the floor cell that bears it
-- (the support cell of its map; its position is that cell's centre). It never turns: it
-- grows on floors only.
-- Its three tentacles look along rays that start just outside its own cell and run away
-- from it: left and right half a unit above the floor, up from its top. Anything a ray
-- meets (a creature, a crate, rock) sets off that tentacle's lash, so a barnacle needs
-- open room for the lengths below: three cells on either side and two above. The rays are
-- where the cells' bodies are: the positions below carry the grids' collision offset
-- (-2.5, 0.5) of Objects/WorldArea.lua.
-- Its pictures sit 2.5 units left of and 0.5 above the cells they cover, over the cells'
-- bodies; the picture is three cells wide, its tentacles reaching over the cells beside.
objectType = "Barnacle"
name = "Barnacle"
numCellsX = 1
numCellsY = 2
placementMap = "21"
-- The placing cursor points at the body of the map's bottom-left cell, as the blocks are drawn.
cursorOffset = { 2.5, -0.5, 0 }
isRotatable = false
isBuildingObject = false
isRepairable = false
sprites =
{
    {
        name = "Barnacle",
        material = "../Data/Materials/Placeable.lua",
        texture = { fileName = "../Data/Materials/Textures/Placeables/Placeable_barnacle.tga", paramName = "uColorMap", useMipmapping = false },
        animationConfig = "../Data/Materials/Animations/BarnacleAttacks.lua",
        startAnimation = 1,
        width = 3,
        height = 2,
        offset = { -2.5, 2, 0 },
        alphaRef = 0.5,
    },
}
damageGameEffects =
{
    hitEffect = "../Data/GameEffects/FleshBlockHit.lua",
    destroyEffect = "../Data/GameEffects/FleshBlockDestroy.lua",
}

tentacles =
{
    Left = { animationId = 2, attackFrame = 2, attackRange = 3, localPosition = { -3.1, 1.5 }, direction = { -1, 0 } },
    Top = { animationId = 3, attackFrame = 2, attackRange = 1.6, localPosition = { -2.5, 2.1 }, direction = { 0, 1 } },
    Right = { animationId = 4, attackFrame = 2, attackRange = 3, localPosition = { -1.9, 1.5 }, direction = { 1, 0 } },
}
tentacleDamageDesc =
{
    attackType = "Melee",
    physicalDamage = 12,
    knockbackMagnitude = 150,
}
attackCooldown = 1.2
