-- The barnacle's looks: thirteen pictures side by side in one sheet, 96 pixels each (three
-- cells). Animation 1 is the barnacle at rest; 2, 3 and 4 are the lashes of its left, top
-- and right tentacles, four frames each at ten a second: the tentacle is at its full
-- length in the third frame (frame 2, the attack frame of the object file) and draws back
-- in the fourth. An attack does not loop: the barnacle rests when it ends.
local function Attack(first)
    return
    {
        colorMap = { value = "../Data/Materials/Textures/Placeables/Placeable_barnacle_Attacks.tga", useMipmapping = false },
        maxFramesInSheet = 13,
        startFrameInSheet = first,
        numFrames = 4,
        framesPerSecond = 10,
        looping = false,
        frameWidth = 96,
    }
end

Animations =
{
    [1] =
    {
        colorMap = { value = "../Data/Materials/Textures/Placeables/Placeable_barnacle_Attacks.tga", useMipmapping = false },
        maxFramesInSheet = 13,
        startFrameInSheet = 0,
        numFrames = 1,
        framesPerSecond = 1,
        looping = true,
        frameWidth = 96,
    },
    [2] = Attack(1),
    [3] = Attack(5),
    [4] = Attack(9),
}
