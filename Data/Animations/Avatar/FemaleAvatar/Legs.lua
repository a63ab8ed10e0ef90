-- Written by animgen: the female avatar's legs.
scale = {1, 1}
Segments = {"R_upper_leg", "R_lower_boot", "Hip", "L_upper_leg", "L_lower_boot"}

local segments = {"R_upper_leg", "R_lower_boot", "Hip", "L_upper_leg", "L_lower_boot"}

Animations = {
    Idle = {looping = true, segments = segments},
    Run = {looping = true, segments = segments},
    Backwards_Run = {looping = true, segments = segments},
    Running_Jump = {looping = false, segments = segments},
    Pistol_Aiming = {looping = false, segments = segments},
    Pistol_Recoil = {looping = false, segments = segments},
    Knife_Aiming = {looping = false, segments = segments},
    Front_turret_aiming = {looping = false, segments = segments},
    Death_1 = {looping = false, segments = segments},
    Climb_Front = {looping = true, segments = segments},
    Climb_Back = {looping = true, segments = segments},
    ControlPanel_Use = {looping = true, segments = segments},
    Crawl_idle = {looping = true, segments = segments},
    Crawl_forward = {looping = true, segments = segments},
    Crawl_backward = {looping = true, segments = segments},
}
