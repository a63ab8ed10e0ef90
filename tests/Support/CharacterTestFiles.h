#pragma once
// The object file of the test character and the block Lua text of islands drawn as text,
// for the character tests (CharacterWorldFixture.h) and the character benchmark.
//
// Island text: rows from the top, one character a cell: '#' stone brick, 'd' dirt, 'g'
// island dirt (grass under open air), 'm' steel plate, 'w' wood, 'b' meat, '=' wooden
// platform, '.' empty.
//
// The character: the creature's and the character's keys, the male avatar's model, and a
// body of seven fixtures whose origin lies at the feet (the ground rays start there, the
// surface cell is half a unit below): 0 and 1 the upper and lower half of the standing
// body, 2.8 high (1 the feet), 4 and 5 those of the crouching body, 1.4 high (5 the feet),
// 2 and 3 sensors left alone, 6 the headroom sensor over the crouched body.

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace CharacterWorld
{
// The body of the test character: the fixture tables of the seven fixtures (Lua text). The
// default density gives the player's mass (about 17.6).
inline std::string SevenFixtures(const char* category = "Player", float density = 3.5f)
{
    const std::string common = std::string(", friction = 0.4, restitution = 0, collisionCategory = \"") + category + "\"";
    const std::string d = std::to_string(density);
    return "{ shapeType = \"box\", fixtureId = 0, halfExtentX = 0.6, halfExtentY = 0.7, localPosition = { 0, 2.1 }, "
           "density = " + d + common + " },\n"
           "{ shapeType = \"box\", fixtureId = 1, halfExtentX = 0.6, halfExtentY = 0.7, localPosition = { 0, 0.7 }, "
           "density = " + d + common + " },\n"
           "{ shapeType = \"box\", fixtureId = 2, halfExtentX = 0.4, halfExtentY = 0.4, localPosition = { 0, 0.9 }, "
           "density = 0, disableCollisionResponse = true" + common + " },\n"
           "{ shapeType = \"box\", fixtureId = 3, halfExtentX = 0.4, halfExtentY = 0.4, localPosition = { 0, 0.5 }, "
           "density = 0, disableCollisionResponse = true" + common + " },\n"
           "{ shapeType = \"box\", fixtureId = 4, halfExtentX = 0.6, halfExtentY = 0.35, localPosition = { 0, 1.05 }, "
           "density = " + d + common + " },\n"
           "{ shapeType = \"box\", fixtureId = 5, halfExtentX = 0.6, halfExtentY = 0.35, localPosition = { 0, 0.35 }, "
           "density = " + d + common + " },\n"
           "{ shapeType = \"box\", fixtureId = 6, halfExtentX = 0.5, halfExtentY = 0.65, localPosition = { 0, 2.1 }, "
           "density = 0, disableCollisionResponse = true" + common + " },\n";
}

// A character's object file of class objectType, with extra lines put before the body.
inline std::string CharacterFile(const std::string& extra = std::string(), const char* objectType = "Character",
                                 float density = 3.5f)
{
    return std::string("objectType = \"") + objectType + "\"\nname = \"Walker\"\nCharacterName = \"Walker\"\n"
           "maxHealth = 100\nmaxAirSupply = 3\nidleDangerLevel = 0\naggressiveDangerLevel = 0\n"
           "controller = \"\"\ncollisionHeight = 2.8\ncenterSegmentName = \"Torso\"\ncharacterReverseClimbingDepth = 0\n"
           "groundRaycastLength = 1\njumpImpulse = 275\nlegAnimHoldTime = 0.2\ncollisionFilterCategory = \"Player\"\n"
           "runForwardStartFrame = 0\nrunBackwardStartFrame = 0\nrunAnimMaxSpeed = 60\nrunAnimMinSpeedMult = 0.1\n"
           "runAnimMaxSpeedMult = 1\ncrouchForwardStartFrame = 0\ncrouchBackwardStartFrame = 0\n"
           "crouchAnimMaxSpeed = 30\ncrouchAnimMinSpeedMult = 0.1\ncrouchAnimMaxSpeedMult = 1\n"
           "gaspingForAirSound = \"\"\ninventory = { }\n"
           "characterType = \"MaleAvatar\"\ntorsoConfig = \"../Data/Animations/Avatar/MaleAvatar/Torso.lua\"\n"
           "legsConfig = \"../Data/Animations/Avatar/MaleAvatar/Legs.lua\"\ncharacterModelOffset = {0, 0, 0}\n"
           "characterDefaultAimOffset = 0.2\nskinColour = {1, 0.85, 0.7, 1}\nhairColour = {0.35, 0.2, 0.1, 1}\n" +
           extra +
           "\nphysics = { objectType = \"b2_dynamicBody\", allowRotation = false, forceOfGravity = -70,\n"
           "fixtures = {\n" +
           SevenFixtures("Player", density) + "} }\n";
}

// The block type name of an island text character; null for empty and characters outside
// the legend.
inline const char* BlockOfChar(char c)
{
    switch (c)
    {
    case '#': return "StoneBrickType";
    case 'd': return "DirtType";
    case 'g': return "IslandDirt1Type";
    case 'm': return "SteelPlateType";
    case 'w': return "WoodType";
    case 'b': return "MeatBlockType";
    case '=': return "WoodPlatformType";
    default: return nullptr;
    }
}

// The block Lua text of the rows (the top row first).
inline std::string IslandLuaText(const std::vector<std::string>& rows)
{
    const int height = static_cast<int>(rows.size());
    int width = 0;
    for (const std::string& row : rows)
        width = std::max(width, static_cast<int>(row.size()));
    std::map<std::string, std::string> coords;
    for (int r = 0; r < height; ++r)
        for (int x = 0; x < static_cast<int>(rows[r].size()); ++x)
        {
            const char* type = BlockOfChar(rows[r][x]);
            if (type)
                coords[type] += std::to_string(x) + ", " + std::to_string(height - 1 - r) + ", ";
        }
    std::string text = "gridWidth = " + std::to_string(width) + "\ngridHeight = " + std::to_string(height) +
                       "\nlocalGridCenter = {" + std::to_string(0.5f * width) + ", " + std::to_string(0.5f * height) +
                       ", 0}\n\nBlocks2 =\n{\n";
    for (const auto& entry : coords)
        text += std::string("  { foreground = \"") + entry.first +
                "\", background = \"BackgroundEmptyType\", isIsland = false, isRevealed = true, coords = { " +
                entry.second + "} },\n";
    text += "}\n";
    return text;
}
} // namespace CharacterWorld
