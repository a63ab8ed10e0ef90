-- Leather boots up to the calf: the leather in the primary colour, the soles in the
-- secondary colour.
itemType = "Clothing"
equipInfo =
{
    locations = {"Feet"},
    segments =
    {
        {name = "L_lower_boot", loadTextures = true, loadAnimations = false, textures = "Clothes/LeatherBoots"},
        {name = "R_lower_boot", loadTextures = true, loadAnimations = false, textures = "Clothes/LeatherBoots"},
    },
    textureBaseDir = "../Data/Animations/Avatar",
}
