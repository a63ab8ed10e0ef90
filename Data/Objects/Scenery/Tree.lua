-- A small tree standing on its trunk's foot: the sprite's bottom centre is the point put
-- at the object's position.
objectType = "SceneryObject"
name = "Tree"
origin = { 0, -2, 0 }

sprite =
{
    material = "../Data/Materials/Scenery.lua",
    width = 2,
    height = 4,
    alphaRef = 0.5,
}
