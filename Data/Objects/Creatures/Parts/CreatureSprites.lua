-- The three sprites of a walking or flying creature, drawn by the texture tool into
-- Textures/Creatures and their animation files into Animations/Creatures: the legs behind,
-- the body ("Default") and the head in front, all three the size of the creature's box
-- and centred on its body.
function CreatureSprites(creature, width, height)
    local function Part(spriteName, part, depth)
        return
        {
            name = spriteName,
            material = "../Data/Materials/Sprite.lua",
            texture =
            {
                fileName = "../Data/Materials/Textures/Creatures/" .. creature .. "_" .. part .. ".tga",
                paramName = "uColorMap",
                useMipmapping = false,
            },
            animationConfig = "../Data/Materials/Animations/Creatures/" .. creature .. "_" .. part .. ".lua",
            startAnimation = 1,
            alphaRef = 0.5,
            width = width,
            height = height,
            offset = { 0, 0, depth },
        }
    end
    return
    {
        Part("Legs", "Legs", 0.002),
        Part("Default", "Body", 0.001),
        Part("Head", "Head", 0),
    }
end
