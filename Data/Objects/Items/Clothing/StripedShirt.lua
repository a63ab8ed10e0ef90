-- A striped shirt: bands across the torso and the sleeves, the stripes in the secondary colour.
itemType = "Clothing"
equipInfo =
{
    locations = {"Shirt"},
    segments =
    {
        {name = "Torso", loadTextures = true, loadAnimations = false, textures = "Clothes/StripedShirt"},
        {name = "L_arm", loadTextures = true, loadAnimations = false, textures = "Clothes/StripedShirt"},
        {name = "R_arm", loadTextures = true, loadAnimations = false, textures = "Clothes/StripedShirt"},
    },
    textureBaseDir = "../Data/Animations/Avatar",
}
