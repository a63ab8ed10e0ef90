-- A ship propeller's spin on a left-wall mounting: four frames of half a turn side by side, 64
-- pixels each. Animation 1 turns slowly, 2 fast; both loop, and a propeller turning the
-- other way plays them reversed.
Animations =
{
    [1] =
    {
        colorMap = { value = "../Data/Materials/Textures/Placeables/Placeable_propeller_leftwall.tga", useMipmapping = false },
        maxFramesInSheet = 4,
        startFrameInSheet = 0,
        numFrames = 4,
        framesPerSecond = 8,
        looping = true,
        frameWidth = 64,
    },
    [2] =
    {
        colorMap = { value = "../Data/Materials/Textures/Placeables/Placeable_propeller_leftwall.tga", useMipmapping = false },
        maxFramesInSheet = 4,
        startFrameInSheet = 0,
        numFrames = 4,
        framesPerSecond = 24,
        looping = true,
        frameWidth = 64,
    },
}
