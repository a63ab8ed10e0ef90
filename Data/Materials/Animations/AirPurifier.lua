-- The air purifier's looks: running (1), its fan turning in four frames side by side,
-- 64 pixels each (two cells at 32 pixels a cell), looping; and switched off (2), the fan
-- standing still with its lamp out.
Animations =
{
    [1] =
    {
        colorMap = { value = "../Data/Materials/Textures/Placeables/Placeable_airpurifier_Running.tga", useMipmapping = false },
        maxFramesInSheet = 4,
        startFrameInSheet = 0,
        numFrames = 4,
        framesPerSecond = 10,
        looping = true,
        frameWidth = 64,
    },
    [2] =
    {
        colorMap = { value = "../Data/Materials/Textures/Placeables/Placeable_airpurifier_Off.tga", useMipmapping = false },
        maxFramesInSheet = 1,
        startFrameInSheet = 0,
        numFrames = 1,
        framesPerSecond = 1,
        looping = true,
        frameWidth = 64,
    },
}
