-- A plain shirt: the avatar's own torso and arm images, tinted with the item's colours.
itemType = "Clothing"
equipInfo =
{
    locations = {"Shirt"},
    segments =
    {
        {name = "Torso", loadTextures = true, loadAnimations = false, textures = "."},
        {name = "L_arm", loadTextures = true, loadAnimations = false, textures = "."},
        {name = "R_arm", loadTextures = true, loadAnimations = false, textures = "."},
    },
    textureBaseDir = "../Data/Animations/Avatar",
}
