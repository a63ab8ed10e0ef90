-- An upward draught: whatever stands in it is pushed up, enough to lift a person off the
-- ground.
objectType = "ForceField"
name = "ForceFieldLift"

physics =
{
    objectType = "b2_staticBody",
    fixtures =
    {
        { shapeType = "box", halfExtentX = 1.5, halfExtentY = 10, sensor = true, collisionCategory = "Trigger" },
    },
}
relativeForce = { 0, 2500 }
