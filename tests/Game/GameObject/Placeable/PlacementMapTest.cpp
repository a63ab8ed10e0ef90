// Placement maps: characters to cell kinds, the strings data gets wrong, and the map
// turned for walls and ceilings.

#include "../../../Support/TestSupport.h"

#include "Game/GameObject/Placeable/PlaceableObject.h"
#include "Game/GameObject/Placeable/PlacementMap.h"

#include <string>

namespace
{
// The map's kinds as digits, top row first, rows separated by '/'.
std::string Picture(const StaticArray2D<int32_t>& map)
{
    std::string text;
    for (int32_t y = map.GetHeight() - 1; y >= 0; --y)
    {
        for (int32_t x = 0; x < map.GetWidth(); ++x)
            text += static_cast<char>('0' + map(x, y));
        if (y > 0)
            text += '/';
    }
    return text;
}

StaticArray2D<int32_t> Turned(const StaticArray2D<int32_t>& map, const Vector2& normal, bool rotatable)
{
    StaticArray2D<int32_t> out;
    PlacementMap::Turn(map, normal, rotatable, out);
    return out;
}

// The map an object reads from its "placementMap" string.
StaticArray2D<int32_t> Loaded(const std::string& text, int32_t width, int32_t height, const wchar_t* name = L"Thing")
{
    PlaceableObject object(name);
    object.SetPlacementMap(text, width, height);
    return object.GetPlacementMap();
}

class PlacementMapTest : public AppDataTest
{
};

TEST_F(PlacementMapTest, TurnsThe123MapForEachNormal)
{
    const StaticArray2D<int32_t> map = Loaded("123", 3, 1, L"Thing");
    struct Case
    {
        Vector2 normal;
        const char* picture;
    };
    const Case cases[] = {
        {Vector2(0.0f, 1.0f), "123"},
        // On the wall facing left, '1' is at the bottom.
        {Vector2(-1.0f, 0.0f), "3/2/1"},
        // On the wall facing right, '1' is at the top.
        {Vector2(1.0f, 0.0f), "1/2/3"},
        {Vector2(0.0f, -1.0f), "321"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.picture);
        EXPECT_EQ(c.picture, Picture(Turned(map, c.normal, true)));
        // An object that does not turn uses the stored map everywhere.
        EXPECT_EQ("123", Picture(Turned(map, c.normal, false)));
    }
    EXPECT_TRUE(ErrorLogMessages().empty());
}

TEST_F(PlacementMapTest, TurnsAMapThatIsNotSquareCellByCell)
{
    // 2 wide, 3 high, every cell a different kind: rows from the bottom 1 2, 3 6, 5 7.
    const StaticArray2D<int32_t> map = Loaded("123<56", 2, 3, L"Thing");
    EXPECT_EQ("57/36/12", Picture(map));
    EXPECT_EQ("762/531", Picture(Turned(map, Vector2(-1.0f, 0.0f), true)));
    EXPECT_EQ("135/267", Picture(Turned(map, Vector2(1.0f, 0.0f), true)));
    EXPECT_EQ("21/63/75", Picture(Turned(map, Vector2(0.0f, -1.0f), true)));
    // A direction that is none of the four keeps the stored map.
    EXPECT_EQ("57/36/12", Picture(Turned(map, Vector2(0.7071f, 0.7071f), true)));
}

TEST_F(PlacementMapTest, ReadsEveryCharacterOfTheTable)
{
    struct Case
    {
        char character;
        int kind;
        uint8_t blockType;
        bool occupying;
    };
    const Case cases[] = {
        {'0', 0, 0, false},  {'1', 1, 5, true},  {'2', 2, 0, false},  {'3', 3, 8, true},   {'4', 4, 12, true},
        {'5', 5, 10, true},  {'<', 6, 0, false}, {'>', 6, 0, false},  {'^', 6, 0, false},  {'V', 6, 0, false},
        {'v', 6, 0, false},  {'6', 7, 5, true},  {'7', 8, 6, true},   {'9', 9, 7, true},   {'W', 10, 11, true},
        {'w', 10, 11, true}, {'8', 11, 9, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(1, c.character));
        const StaticArray2D<int32_t> map = Loaded(std::string(1, c.character), 1, 1, L"Thing");
        EXPECT_EQ(c.kind, map(0, 0));
        EXPECT_EQ(c.blockType, PlacementMap::BlockTypeOfKind(c.kind));
        EXPECT_EQ(c.occupying, PlacementMap::IsOccupyingKind(c.kind));
    }
    EXPECT_TRUE(ErrorLogMessages().empty());
}

TEST_F(PlacementMapTest, BrokenStringsConvertWhatTheyHaveAndLeaveTheRestOutOfTheObject)
{
    struct Case
    {
        const char* text;
        int32_t width, height;
        const char* picture;
        const char* message;
    };
    const Case cases[] = {
        // Too short: the characters there are, the rest not part of the object.
        {"11", 2, 2, "00/11", "Placeable object num cells (4) does not match the string length (2)."},
        // Too long: only width x height characters.
        {"123333", 2, 2, "33/12", "Placeable object num cells (4) does not match the string length (6)."},
        // A character outside the table.
        {"1x", 2, 1, "10", "Invalid cell string: x"},
        // No cells at all.
        {"", 0, 3, "", nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        ClearErrorLog();
        const StaticArray2D<int32_t> map = Loaded(c.text, c.width, c.height);
        EXPECT_EQ(c.picture, Picture(map));
        if (c.message)
            EXPECT_TRUE(ErrorLogHas(c.message)) << ReadErrorLog();
        else
            EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
    }
}

TEST_F(PlacementMapTest, SizesPastTheLimitAreRefusedBeforeAnythingIsAllocated)
{
    struct Case
    {
        int32_t width, height;
        const char* message;
    };
    const Case cases[] = {
        {65, 1, "Invalid placement map size (65 x 1) on placeable Giant"},
        {1, 65, "Invalid placement map size (1 x 65) on placeable Giant"},
        {2147483647, 2147483647, "Invalid placement map size (2147483647 x 2147483647) on placeable Giant"},
        {-3, 2, "Invalid placement map size (-3 x 2) on placeable Giant"},
    };
    for (const Case& c : cases)
    {
        ClearErrorLog();
        const StaticArray2D<int32_t> map = Loaded("1", c.width, c.height, L"Giant");
        EXPECT_EQ("1", Picture(map));
        EXPECT_TRUE(ErrorLogHas(c.message)) << ReadErrorLog();
    }
    const StaticArray2D<int32_t> largest = Loaded(std::string(64 * 64, '3'), 64, 64, L"Thing");
    EXPECT_EQ(64, Turned(largest, Vector2(1.0f, 0.0f), true).GetWidth());
    EXPECT_EQ(3, largest(63, 63));
}

TEST_F(PlacementMapTest, NormalsComeInSearchOrder)
{
    EXPECT_EQ(0, PlacementMap::GetNormalIndex(Vector2(0.0f, 1.0f)));
    EXPECT_EQ(1, PlacementMap::GetNormalIndex(Vector2(1.0f, 0.0f)));
    EXPECT_EQ(2, PlacementMap::GetNormalIndex(Vector2(0.0f, -1.0f)));
    EXPECT_EQ(3, PlacementMap::GetNormalIndex(Vector2(-1.0f, 0.0f)));
    EXPECT_EQ(-1, PlacementMap::GetNormalIndex(Vector2(0.6f, 0.8f)));
    EXPECT_TRUE(PlacementMap::IsSameDirection(PlacementMap::GetNormal(-1), Vector2(-1.0f, 0.0f)));
    EXPECT_TRUE(PlacementMap::IsSameDirection(PlacementMap::GetNormal(6), Vector2(0.0f, -1.0f)));
}
} // namespace
