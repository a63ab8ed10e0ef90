-- Written by animgen: the male avatar's legs.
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
    Rifle_Aiming = {looping = false, segments = segments},
    Rifle_Recoil = {looping = false, segments = segments},
    Heavy_Aiming = {looping = false, segments = segments},
    Heavy_Recoil = {looping = false, segments = segments},
    Rear_turret_aiming = {looping = false, segments = segments},
    Slash_up = {looping = false, segments = segments},
    Punch_attack_up = {looping = false, segments = segments},
    Slash_diag_up = {looping = false, segments = segments},
    Punch_attack_diag_up = {looping = false, segments = segments},
    Slash_forward = {looping = false, segments = segments},
    Punch_attack_forward = {looping = false, segments = segments},
    Slash_diag_down = {looping = false, segments = segments},
    Punch_attack_diag_down = {looping = false, segments = segments},
    Slash_down = {looping = false, segments = segments},
    Punch_attack_down = {looping = false, segments = segments},
}
