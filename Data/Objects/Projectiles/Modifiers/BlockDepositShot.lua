-- A clod of dirt: where it lands on top of a block it leaves a dirt block.
objectType = "Projectile"
name = "BlockDepositShot"

dofile("../Data/Objects/Projectiles/Parts/BulletLook.lua")

damage = { attackType = "Projectile", physicalDamage = 5 }
gravity = 40
maxRange = 200
collisionModifier =
{
    objectType = "BlockDepositCollisionModifier",
    normalBlockToCreateOnCollision = "DirtType",
    islandBlockToCreateOnCollision = "IslandDirt1Type",
    onlyDepositOnUpwardsSurfaces = true,
    allowDepositOnSpikes = false,
}
