-- A short-sleeved shirt held by suspenders: the shirt in the primary colour, the two straps
-- across the torso in the secondary colour.
itemType = "Clothing"
equipInfo =
{
    locations = {"Shirt"},
    segments =
    {
        {name = "Torso", loadTextures = true, loadAnimations = false, textures = "Clothes/SuspenderShirt"},
        {name = "L_arm", loadTextures = true, loadAnimations = false, textures = "Clothes/SuspenderShirt"},
        {name = "R_arm", loadTextures = true, loadAnimations = false, textures = "Clothes/SuspenderShirt"},
    },
    textureBaseDir = "../Data/Animations/Avatar",
}
