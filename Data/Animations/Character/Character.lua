-- The sample character: eight segments hanging from the hip (the origin), about two
-- units tall. Images, masks and animation files beside this file come from tools/animgen.
scale = {1, 1}

Segments = {
    "Torso", "Head", "L_arm", "R_arm",
    "L_upper_leg", "L_lower_boot", "R_upper_leg", "R_lower_boot",
}

local everything = {
    "Torso", "Head", "L_arm", "R_arm",
    "L_upper_leg", "L_lower_boot", "R_upper_leg", "R_lower_boot",
}

Animations = {
    Run = {looping = true, segments = everything},
    Idle = {looping = true, segments = everything},
}
