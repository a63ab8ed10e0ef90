#pragma once
// The keys a ship gun's object file must hold beyond a placeable's, for tests that make
// guns from their own files: the aim limits, the offsets, the speed and a hatch and a
// turret sprite (white squares). Appended after a placeable's keys, its sprites replace
// theirs.

#include <string>

namespace ArtilleryTestFiles
{
// turnLimits: the aim limits in degrees; pivot and muzzle in the turret sprite's space.
inline std::string GunKeys(float minAimDegrees = -90.0f, float maxAimDegrees = 90.0f,
                           const std::string& pivot = "{ 0, 0, 0 }", const std::string& muzzle = "{ 1, 0, 0 }",
                           float minDist = 0.0f, float speed = 10.0f)
{
    const std::string sprite = "material = \"../Data/Materials/Placeable.lua\", texture = { fileName = "
                               "\"../Data/Materials/Textures/White.tga\", paramName = \"uColorMap\", "
                               "useMipmapping = false }, width = 1, height = 1, alphaRef = 0.5";
    return "\nobstructionCheckMinDist = " + std::to_string(minDist) +
           "\naimingHeightOffset = 0\nminAimDegrees = " + std::to_string(minAimDegrees) +
           "\nmaxAimDegrees = " + std::to_string(maxAimDegrees) +
           "\nexitOffset = { 0, 1, 0 }\ninteractOffset = { 0, 0, 0 }\nturretPivotOffset = " + pivot +
           "\nprojectileSpawnOffset = " + muzzle + "\nmaxProjectileSpeed = " + std::to_string(speed) +
           "\nsprites = { { name = \"Hatch\", " + sprite + ", offset = { 0, 0, 0 } },\n"
           "  { name = \"Turret\", " + sprite + ", offset = { 0, 0.5, 0 } } }\n";
}
} // namespace ArtilleryTestFiles
