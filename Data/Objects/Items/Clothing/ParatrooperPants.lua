-- Paratrooper pants: loose trousers with a pocket on each thigh and a belt, in the item's
-- primary colour with pockets and belt in the secondary colour.
itemType = "Clothing"
equipInfo =
{
    locations = {"Pants"},
    segments =
    {
        {name = "Hip", loadTextures = true, loadAnimations = false, textures = "Clothes/ParatrooperPants"},
        {name = "L_upper_leg", loadTextures = true, loadAnimations = false, textures = "Clothes/ParatrooperPants"},
        {name = "R_upper_leg", loadTextures = true, loadAnimations = false, textures = "Clothes/ParatrooperPants"},
    },
    textureBaseDir = "../Data/Animations/Avatar",
}
