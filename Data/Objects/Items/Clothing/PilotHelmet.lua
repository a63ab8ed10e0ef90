-- A pilot's helmet over the hair: the shell in the primary colour, the rim along its lower
-- edge in the secondary colour.
itemType = "Clothing"
equipInfo =
{
    locations = {"Helmet"},
    segments =
    {
        {name = "Hair", loadTextures = true, loadAnimations = false, textures = "Clothes/PilotHelmet"},
    },
    textureBaseDir = "../Data/Animations/Avatar",
}
