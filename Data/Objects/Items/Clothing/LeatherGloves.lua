-- Leather gloves: worn on the hands, under the sleeves; the arms keep their own pictures.
itemType = "Clothing"
equipInfo =
{
    locations = {"Hands"},
    textureBaseDir = "../Data/Animations/Avatar",
}
