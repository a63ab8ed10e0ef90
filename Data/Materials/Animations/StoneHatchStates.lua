-- A stone hatch's closed and open looks: two pictures side by side in one sheet, 192 pixels
-- each: animation 1 shows it closed, animation 2 open.
Animations =
{
    [1] =
    {
        colorMap = { value = "../Data/Materials/Textures/Placeables/Placeable_stonehatch.tga", useMipmapping = false },
        maxFramesInSheet = 2,
        startFrameInSheet = 0,
        numFrames = 1,
        framesPerSecond = 1,
        looping = false,
        frameWidth = 192,
    },
    [2] =
    {
        colorMap = { value = "../Data/Materials/Textures/Placeables/Placeable_stonehatch.tga", useMipmapping = false },
        maxFramesInSheet = 2,
        startFrameInSheet = 1,
        numFrames = 1,
        framesPerSecond = 1,
        looping = false,
        frameWidth = 192,
    },
}
