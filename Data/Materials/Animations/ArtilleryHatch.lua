-- A ship gun's hatch: animation 1 shows it open, the gun manned or ready (one frame).
Animations =
{
    [1] =
    {
        colorMap = { value = "../Data/Materials/Textures/Placeables/Placeable_artilleryback.tga", useMipmapping = false },
        maxFramesInSheet = 1,
        startFrameInSheet = 0,
        numFrames = 1,
        framesPerSecond = 1,
        looping = true,
        frameWidth = 32,
    },
}
