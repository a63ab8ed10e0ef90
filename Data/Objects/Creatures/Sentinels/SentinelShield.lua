-- The shield bearer's shield: a disc of force before it. Raised, it stops the shots that
-- reach it and sends them back homing on the player.
dofile("../Data/Objects/Creatures/Sentinels/Parts/ShieldSparkle.lua")
objectType = "CreatureShield"
name = "SentinelShield"

physics =
{
    objectType = "b2_kinematicBody",
    fixtures =
    {
        { shapeType = "circle", radius = 1.6, friction = 0, restitution = 0 },
    },
}

particles = shieldSparkle

behaviourModifier =
{
    objectType = "HomingBehaviourModifier",
    homingObject = "",
    accelAmount = 60,
    maxSpeed = 25,
}
