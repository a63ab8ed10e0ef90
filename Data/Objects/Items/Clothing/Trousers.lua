-- Trousers: the avatar's own hip and upper leg images, tinted with the item's colours.
itemType = "Clothing"
equipInfo =
{
    locations = {"Pants"},
    segments =
    {
        {name = "Hip", loadTextures = true, loadAnimations = false, textures = "."},
        {name = "L_upper_leg", loadTextures = true, loadAnimations = false, textures = "."},
        {name = "R_upper_leg", loadTextures = true, loadAnimations = false, textures = "."},
    },
    textureBaseDir = "../Data/Animations/Avatar",
}
