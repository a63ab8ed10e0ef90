// The game's placeable object files (Data/Objects/Placeable), read from a copy of the
// repository's data folder: every placement map holds one known cell character per cell,
// every file, picture, material and effect a file names exists, the materials take the
// item's colours, the place-object items of the catalogue match their files and carry a
// full placeable setup, and the placeables the islands put down fit the islands' cells
// (turned for their mounting) without overlapping.

#include "GameFolderFixture.h"

#include "Core/String/StringUtilities.h"
#include "Core/WideFormat.h"
#include "Lua/ScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"
#include "Platform/FileSystem.h"
#include "Render/Renderer/BlendMode.h"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace
{
const char* const PlaceableFolder = "../Data/Objects/Placeable/";
const char* const CatalogueFile = "../Data/Objects/Crafting/CraftingItems.lua";

// The sprite sets of a placeable: the floor, both walls and the ceiling, intact and broken.
const char* const SpriteSetKeys[] = {"sprites",         "brokenSprites",          "leftWallSprites",
                                     "rightWallSprites", "ceilingSprites",        "leftWallBrokenSprites",
                                     "rightWallBrokenSprites", "ceilingBrokenSprites"};
// The mountings that a turning placeable needs a look of its own for.
const char* const MountingSetKeys[] = {"leftWallSprites", "rightWallSprites", "ceilingSprites"};
// Keys that name an object or effect file.
const char* const FileKeys[] = {"damageEffect", "onDestroyCreateObj", "onBrokenCreateObj"};
// What the item side of a placeable must give (all read as required).
const char* const SetupNumberKeys[] = {"mass", "buoyancy", "hitPoints", "maxLoad"};
const char* const SetupStringKeys[] = {"primaryColorName", "secondaryColorName", "placeSound"};
// The shader parameters the placeable sets by name.
const char* const MaterialParameters[] = {"uColorMap", "uColor", "uAlphaRef", "uPrimaryColor", "uSecondaryColor",
                                          "uColorize"};

// The cell kind of a placement map character; -1 for a character outside the table.
int CellKind(char c)
{
    switch (c)
    {
    case '0':
    case '1':
    case '2':
    case '3':
    case '4':
    case '5':
        return c - '0';
    case '<':
    case '>':
    case '^':
    case 'V':
    case 'v':
        return 6;
    case '6':
        return 7;
    case '7':
        return 8;
    case '9':
        return 9;
    case 'W':
    case 'w':
        return 10;
    case '8':
        return 11;
    default:
        return -1;
    }
}

// Kinds that need a free cell of their own.
bool IsOccupying(int kind)
{
    return kind == 1 || kind == 3 || kind == 4 || kind == 5 || (kind >= 7 && kind <= 11);
}

// What is wrong with a placement map of width x height cells (empty when nothing): the
// size must be 1..64 each way, the string one character per cell, each character one of
// the table, and at least one cell the object's own.
std::string MapProblem(int width, int height, const std::string& map)
{
    if (width < 1 || height < 1 || width > 64 || height > 64)
        return "size " + std::to_string(width) + " x " + std::to_string(height);
    if (map.size() != static_cast<size_t>(width * height))
        return std::to_string(map.size()) + " characters for " + std::to_string(width * height) + " cells";
    bool occupies = false;
    for (char c : map)
    {
        if (CellKind(c) < 0)
            return std::string("unknown cell character '") + c + "'";
        occupies = occupies || IsOccupying(CellKind(c));
    }
    return occupies ? std::string() : "no cell of its own";
}

// One placeable file as the test reads it.
struct PlaceableFile
{
    std::string path;
    std::string objectType;
    std::string name;
    int width = 0;
    int height = 0;
    std::string map;
    bool rotatable = false;
    bool ladder = false;
    std::set<std::string> spriteSets;
};

// A placement map turned for a mounting normal: kinds[y * width + x].
struct TurnedMap
{
    int width = 0;
    int height = 0;
    std::vector<int> kinds;
    int At(int x, int y) const { return kinds[static_cast<size_t>(y * width + x)]; }
};

// The map as mounted: the stored map on a floor or for an object that does not turn;
// on the wall to the right of the object's cells (normal (-1, 0)) and to their left
// ((1, 0)) the map stands on its side, under a ceiling it is upside down.
TurnedMap Turn(const PlaceableFile& file, int normalX, int normalY)
{
    const int w = file.width, h = file.height;
    TurnedMap out;
    const bool floor = !file.rotatable || (normalX == 0 && normalY == 1);
    const bool wall = !floor && normalX != 0;
    out.width = wall ? h : w;
    out.height = wall ? w : h;
    out.kinds.assign(static_cast<size_t>(w * h), 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            const int kind = CellKind(file.map[static_cast<size_t>(y * w + x)]);
            int ox = x, oy = y;
            if (!floor && normalX == -1)
            {
                ox = h - 1 - y;
                oy = x;
            }
            else if (!floor && normalX == 1)
            {
                ox = y;
                oy = w - 1 - x;
            }
            else if (!floor)
            {
                ox = w - 1 - x;
                oy = h - 1 - y;
            }
            out.kinds[static_cast<size_t>(oy * out.width + ox)] = kind;
        }
    return out;
}

class PlaceableFilesTest : public GameFolderTest
{
protected:
    void SetUp() override
    {
        const std::string data = TestSupport::RepoRoot() + "/Data";
        GameFolderTest::SetUp();
        if (HasFatalFailure())
            return;
        const std::string command = "cd '" + data + "' && cp -r Objects Areas Materials GameEffects EventScripts '" +
                                    Root() + "/Data/'";
        ASSERT_EQ(0, std::system(command.c_str())) << command;
        bringUp.Start(GameBringUp::Files());
        ClearErrorLog();
    }

    void TearDown() override
    {
        bringUp.TakeDown();
        GameFolderTest::TearDown();
    }

    static bool Exists(const std::string& path) { return Platform::FileExists(NarrowToWide(path)); }

    // Runs a data file in a space of its own and hands its globals to visit.
    void WithFile(const std::string& path, const std::function<void(ScriptTableAccessor&)>& visit)
    {
        ScriptSpace space;
        ScriptTableAccessor globals;
        ASSERT_TRUE(globals.InitFromFile(space, path.c_str())) << path;
        visit(globals);
    }

    PlaceableFile ReadPlaceable(const std::string& path)
    {
        PlaceableFile file;
        file.path = path;
        WithFile(path, [&](ScriptTableAccessor& globals) {
            file.objectType = globals.GetString("objectType", std::string(), false);
            file.name = globals.GetString("name", std::string(), false);
            file.width = globals.GetInt("numCellsX", 0, false);
            file.height = globals.GetInt("numCellsY", 0, false);
            file.map = globals.GetString("placementMap", std::string(), false);
            file.rotatable = globals.GetBool("isRotatable", false, false);
            file.ladder = globals.GetBool("isLadder", false, false);
            for (const char* key : SpriteSetKeys)
                if (globals.IsTable(key))
                    file.spriteSets.insert(key);
        });
        return file;
    }

    // Hands visit every sprite of every sprite set of every placeable file, in the folder
    // and the folders under it, with the file's path and the set's key; the number of
    // files read.
    int ForEachPlaceableSprite(
        const std::function<void(const std::string&, const char*, ScriptTableAccessor&)>& visit)
    {
        int files = 0;
        std::function<void(const std::string&)> readFolder = [&](const std::string& folder) {
            std::vector<Platform::DirectoryEntry> entries;
            ASSERT_TRUE(Platform::ListDirectory(NarrowToWide(folder), entries)) << folder;
            for (const Platform::DirectoryEntry& entry : entries)
            {
                const std::string path = folder + WideToUtf8(entry.name);
                if (entry.isDirectory)
                    readFolder(path + "/");
                else if (EndsWith(path, ".lua"))
                    WithFile(path, [&](ScriptTableAccessor& globals) {
                        ++files;
                        for (const char* key : SpriteSetKeys)
                        {
                            ScriptTableAccessor set;
                            if (!globals.GetTable(key, set))
                                continue;
                            ScriptTableIterator step(set, ScriptTableIterator::ListElements);
                            while (step.Next())
                            {
                                ScriptTableAccessor sprite;
                                if (step.GetTable(sprite))
                                    visit(path, key, sprite);
                            }
                        }
                    });
            }
        };
        readFolder(PlaceableFolder);
        return files;
    }

    // Every placeable file of the folder.
    std::vector<PlaceableFile> ReadPlaceables()
    {
        std::vector<Platform::DirectoryEntry> entries;
        EXPECT_TRUE(Platform::ListDirectory(NarrowToWide(PlaceableFolder), entries));
        std::vector<PlaceableFile> files;
        for (const Platform::DirectoryEntry& entry : entries)
        {
            const std::string name = WideToUtf8(entry.name);
            if (!entry.isDirectory && EndsWith(name, ".lua"))
                files.push_back(ReadPlaceable(PlaceableFolder + name));
        }
        return files;
    }

    // Item name -> its object file, for every catalogue entry that names one in
    // "configFile"; entries without one keep an empty name. Setup problems are collected.
    std::map<std::string, std::string> ReadPlaceItems(std::vector<std::string>& problems)
    {
        std::map<std::string, std::string> items;
        WithFile(CatalogueFile, [&](ScriptTableAccessor& globals) {
            ScriptTableAccessor list;
            ASSERT_TRUE(globals.GetTable("ItemList", list));
            ScriptTableIterator step(list, ScriptTableIterator::ListElements);
            while (step.Next())
            {
                ScriptTableAccessor entry;
                ASSERT_TRUE(step.GetTable(entry));
                const std::string name = entry.GetString("name", std::string(), false);
                ScriptTableAccessor setup;
                if (!entry.GetTable("placeableSetupInfo", setup))
                    continue;
                for (const char* key : SetupNumberKeys)
                    if (!setup.IsNumber(key))
                        problems.push_back(name + ": placeableSetupInfo." + key + " missing");
                for (const char* key : SetupStringKeys)
                    if (!setup.IsString(key))
                        problems.push_back(name + ": placeableSetupInfo." + key + " missing");
                items[name] = entry.GetString("configFile", std::string(), false);
            }
        });
        return items;
    }

    // The material's shader parameter names and the shader files it names. Material files
    // see the blend modes as the material manager gives them.
    void ReadMaterial(const std::string& path, std::set<std::string>& parameters, std::vector<std::string>& shaders)
    {
        ScriptSpace space;
        space.ExportEnum("BlendMode", &BlendModeToString, BlendModeFirst, BlendModeEnd);
        ScriptTableAccessor globals;
        ASSERT_TRUE(globals.InitFromFile(space, path.c_str())) << path;
        {
            ScriptTableAccessor effects;
            ASSERT_TRUE(globals.GetTable("effects", effects)) << path;
            ScriptTableIterator effect(effects, ScriptTableIterator::ListElements);
            while (effect.Next())
            {
                ScriptTableAccessor table, list;
                ASSERT_TRUE(effect.GetTable(table)) << path;
                for (const char* key : {"vertexShader", "fragmentShader"})
                    shaders.push_back(table.GetString(key, std::string(), false));
                if (!table.GetTable("parameters", list))
                    continue;
                ScriptTableIterator parameter(list, ScriptTableIterator::ListElements);
                while (parameter.Next())
                {
                    ScriptTableAccessor entry;
                    if (parameter.GetTable(entry))
                        parameters.insert(entry.GetString("name", std::string(), false));
                }
            }
        }
    }
};

} // namespace

TEST_F(PlaceableFilesTest, TheMapCheckRefusesBadMaps)
{
    const struct
    {
        int width, height;
        std::string map;
        bool good;
    } cases[] = {
        {1, 4, "2888", true},   {3, 2, "222333", true}, {2, 1, "1>", true},  {1, 2, "23", true},
        {1, 4, "288", false},   {1, 4, "28888", false}, {1, 2, "2x", false}, {0, 0, "", false},
        {65, 1, std::string(65, '1'), false},   {2, 1, "22", false}, {2, 1, "W ", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.good, MapProblem(c.width, c.height, c.map).empty()) << c.map << " " << c.width << "x" << c.height;
}

TEST_F(PlaceableFilesTest, EveryPlacementMapHoldsOneKnownCharacterPerCell)
{
    const std::vector<PlaceableFile> files = ReadPlaceables();
    EXPECT_GE(files.size(), 12u);
    for (const PlaceableFile& file : files)
    {
        EXPECT_EQ("", MapProblem(file.width, file.height, file.map)) << file.path;
        // The object is known by the name in its file; the ship scaffolding's file is the
        // bottom piece of a ship and its name is the scaffolding item's, whose record it takes.
        const std::string fileName = file.name == "ShipScaffolding" ? "ShipScaffoldingBottom" : file.name;
        EXPECT_EQ(file.path, PlaceableFolder + fileName + ".lua") << file.name;
    }
    EXPECT_EQ(std::vector<std::string>(), ErrorLogMessages()) << ReadErrorLog();
}

TEST_F(PlaceableFilesTest, EveryFilePictureMaterialAndEffectItNamesExists)
{
    std::vector<std::string> problems;
    std::set<std::string> materials;
    for (const PlaceableFile& file : ReadPlaceables())
    {
        // A turning placeable has a look for each mounting.
        if (file.rotatable)
            for (const char* key : MountingSetKeys)
                if (file.spriteSets.count(key) == 0)
                    problems.push_back(file.path + ": turns but has no " + key);
        WithFile(file.path, [&](ScriptTableAccessor& globals) {
            for (const char* key : FileKeys)
            {
                const std::string named = globals.GetString(key, std::string(), false);
                if (!named.empty() && !Exists(named))
                    problems.push_back(file.path + "." + key + ": no file " + named);
            }
            ScriptTableAccessor effects;
            if (globals.GetTable("damageGameEffects", effects))
                for (const char* key : {"hitEffect", "destroyEffect"})
                {
                    const std::string named = effects.GetString(key, std::string(), false);
                    if (!named.empty() && !Exists(named))
                        problems.push_back(file.path + ".damageGameEffects." + key + ": no file " + named);
                }
            const std::string leave = globals.GetString("stopInteractEvent", std::string(), false);
            if (!leave.empty() && !Exists("../Data/EventScripts/" + leave))
                problems.push_back(file.path + ".stopInteractEvent: no script " + leave);
            for (const std::string& key : file.spriteSets)
            {
                ScriptTableAccessor set;
                ASSERT_TRUE(globals.GetTable(key.c_str(), set));
                ScriptTableIterator step(set, ScriptTableIterator::ListElements);
                int sprites = 0;
                while (step.Next())
                {
                    ScriptTableAccessor sprite, texture;
                    ASSERT_TRUE(step.GetTable(sprite)) << file.path << "." << key;
                    ++sprites;
                    const std::string where = file.path + "." + key + "[" + std::to_string(sprites) + "]";
                    const std::string material = sprite.GetString("material", std::string(), false);
                    if (!Exists(material))
                        problems.push_back(where + ": no material " + material);
                    else
                        materials.insert(material);
                    if (!sprite.GetTable("texture", texture) ||
                        !Exists(texture.GetString("fileName", std::string(), false)))
                        problems.push_back(where + ": no picture");
                    if (sprite.GetFloat("width", 0.0f, false) <= 0.0f || sprite.GetFloat("height", 0.0f, false) <= 0.0f)
                        problems.push_back(where + ": no size");
                    if (!sprite.IsTable("offset") || sprite.GetString("name", std::string(), false).empty())
                        problems.push_back(where + ": no name or offset");
                }
                if (sprites == 0)
                    problems.push_back(file.path + "." + key + ": no sprite");
            }
        });
    }
    EXPECT_FALSE(materials.empty());
    for (const std::string& material : materials)
    {
        std::set<std::string> parameters;
        std::vector<std::string> shaders;
        ReadMaterial(material, parameters, shaders);
        for (const char* parameter : MaterialParameters)
            if (parameters.count(parameter) == 0)
                problems.push_back(material + ": no parameter " + parameter);
        for (const std::string& shader : shaders)
            if (!Exists(shader))
                problems.push_back(material + ": no shader " + shader);
    }
    EXPECT_EQ(std::vector<std::string>(), problems);
    EXPECT_EQ(std::vector<std::string>(), ErrorLogMessages()) << ReadErrorLog();
}

TEST_F(PlaceableFilesTest, PlaceItemsCarryAFullSetupAndNameTheirOwnFile)
{
    std::vector<std::string> problems;
    const std::map<std::string, std::string> items = ReadPlaceItems(problems);
    for (const char* name : {"Workbench", "Ladder", "Table", "StorageCrate", "Lantern", "HullPlate"})
        EXPECT_EQ(1u, items.count(name)) << name;
    for (const auto& item : items)
    {
        if (item.second.empty())
            continue;
        if (!Exists(item.second))
        {
            problems.push_back(item.first + ": no file " + item.second);
            continue;
        }
        // The placeable finds its item (display name, setup) by the name in its file.
        const PlaceableFile file = ReadPlaceable(item.second);
        if (file.name != item.first)
            problems.push_back(item.first + ": its file calls it " + file.name);
    }
    EXPECT_EQ(std::vector<std::string>(), problems);

    // The kinds the game asks for: a ladder, a hull piece that leaves girders, a crate that
    // cannot be mended but leaves something behind, a lantern that turns.
    const PlaceableFile ladder = ReadPlaceable(items.at("Ladder"));
    EXPECT_TRUE(ladder.ladder);
    EXPECT_NE(std::string::npos, ladder.map.find('8'));
    WithFile(items.at("HullPlate"), [](ScriptTableAccessor& globals) {
        EXPECT_TRUE(globals.GetBool("replaceByGirders", false, false));
    });
    WithFile(items.at("StorageCrate"), [](ScriptTableAccessor& globals) {
        EXPECT_FALSE(globals.GetBool("isRepairable", true, false));
        EXPECT_FALSE(globals.GetString("onDestroyCreateObj", std::string(), false).empty());
    });
    EXPECT_TRUE(ReadPlaceable(items.at("Lantern")).rotatable);
    WithFile(items.at("Workbench"), [](ScriptTableAccessor& globals) {
        EXPECT_TRUE(globals.GetBool("interactive", false, false));
    });
    EXPECT_EQ(std::vector<std::string>(), ErrorLogMessages()) << ReadErrorLog();
}

TEST_F(PlaceableFilesTest, TheIslandsPlaceablesFitTheirCells)
{
    std::vector<std::string> problems;
    const std::map<std::string, std::string> items = ReadPlaceItems(problems);
    struct Placed
    {
        std::string item;
        int normalX, normalY;
        bool ruin;
    };
    std::map<std::string, std::vector<Placed>> islands;
    int startLadderTop = -1, startLadderBottom = -1, startLadderColumn = -1;

    for (const char* area : {"StartIsland", "EastIsland"})
    {
        const std::string path = std::string("../Data/Areas/") + area + ".lua";
        WithFile(path, [&](ScriptTableAccessor& globals) {
            const int width = globals.GetInt("gridWidth", 0, true);
            const int height = globals.GetInt("gridHeight", 0, true);
            ASSERT_GT(width, 0);
            ASSERT_GT(height, 0);
            // The blocks: any foreground other than the empty one takes its cell.
            std::vector<bool> block(static_cast<size_t>(width * height), false);
            ScriptTableAccessor blocks;
            ASSERT_TRUE(globals.GetTable("Blocks2", blocks));
            blocks.ForEachTableEntry(
                [&](ScriptTableAccessor& entry) {
                    if (entry.GetString("foreground", std::string(), true) == "ForegroundEmptyType")
                        return;
                    Vector<int32_t> coords;
                    int32_t firstBad = 0;
                    ASSERT_TRUE(entry.GetIntList("coords", coords, firstBad));
                    for (size_t i = 0; i + 1 < coords.size(); i += 2)
                        block[static_cast<size_t>(coords[i + 1] * width + coords[i])] = true;
                },
                [] {});
            // The cells placeables took so far, with their kinds.
            std::map<std::pair<int, int>, int> taken;
            ScriptTableAccessor placeables;
            ASSERT_TRUE(globals.GetTable("Placeables", placeables));
            int number = 0;
            placeables.ForEachTableEntry(
                [&](ScriptTableAccessor& entry) {
                    ++number;
                    const std::string item = entry.GetString("name", std::string(), true);
                    const IntVector2 coord = entry.GetIntVector2("coord", IntVector2(-1, -1), true);
                    const Vector2 normal = entry.GetVector2("normal", Vector2(0.0f, 1.0f), true);
                    const std::string where = std::string(area) + " placeable " + std::to_string(number) + " (" + item + ")";
                    if (items.count(item) == 0 || items.at(item).empty())
                    {
                        problems.push_back(where + ": no place-object item");
                        return;
                    }
                    const PlaceableFile file = ReadPlaceable(items.at(item));
                    if (!MapProblem(file.width, file.height, file.map).empty())
                    {
                        problems.push_back(where + ": its map is broken");
                        return;
                    }
                    if (file.spriteSets.count("sprites") == 0)
                        problems.push_back(where + ": no sprites");
                    const int nx = static_cast<int>(normal.x), ny = static_cast<int>(normal.y);
                    if (file.rotatable && !(nx == 0 && ny == 1) &&
                        file.spriteSets.count(nx == 1 ? "leftWallSprites" : (nx == -1 ? "rightWallSprites" : "ceilingSprites")) == 0)
                        problems.push_back(where + ": no look for its mounting");
                    const TurnedMap map = Turn(file, nx, ny);
                    for (int x = 0; x < map.width; ++x)
                        for (int y = 0; y < map.height; ++y)
                        {
                            const int kind = map.At(x, y);
                            const int cx = coord.x + x, cy = coord.y + y;
                            const std::string cell = where + " cell (" + std::to_string(cx) + ", " + std::to_string(cy) + ")";
                            // The map with one more row and column lies inside the grid.
                            if (cx < 0 || cy < 0 || cx + 1 >= width || cy + 1 >= height)
                            {
                                problems.push_back(cell + ": outside the grid");
                                continue;
                            }
                            const bool isBlock = block[static_cast<size_t>(cy * width + cx)];
                            const auto other = taken.find({cx, cy});
                            if (IsOccupying(kind) && (isBlock || other != taken.end()))
                                problems.push_back(cell + ": taken");
                            // A support rests on a block; a ladder on a ladder as well.
                            const bool onLadder = other != taken.end() && other->second == 11;
                            if (kind == 2 && !isBlock && !(file.ladder && onLadder))
                                problems.push_back(cell + ": nothing to rest on");
                        }
                    for (int x = 0; x < map.width; ++x)
                        for (int y = 0; y < map.height; ++y)
                            if (IsOccupying(map.At(x, y)))
                                taken[{coord.x + x, coord.y + y}] = map.At(x, y);
                    islands[area].push_back({item, nx, ny, entry.GetBool("isPartOfRuin", false, false)});
                },
                [] {});
            if (std::string(area) != "StartIsland")
                return;
            // The start island's ladder: the longest run of ladder cells in one column.
            for (const auto& cell : taken)
            {
                if (cell.second != 11)
                    continue;
                int bottom = cell.first.second, top = bottom;
                while (taken.count({cell.first.first, top + 1}) && taken.at({cell.first.first, top + 1}) == 11)
                    ++top;
                if (top - bottom > startLadderTop - startLadderBottom)
                {
                    startLadderTop = top;
                    startLadderBottom = bottom;
                    startLadderColumn = cell.first.first;
                }
            }
            // It leads up to a ledge: a block beside its upper part with room above it.
            bool ledge = false;
            for (int y = startLadderBottom + 1; y <= startLadderTop; ++y)
                for (int side : {-1, 1})
                {
                    const int x = startLadderColumn + side;
                    if (x >= 0 && x < width && y + 1 < height && block[static_cast<size_t>(y * width + x)] &&
                        !block[static_cast<size_t>((y + 1) * width + x)])
                        ledge = ledge || y >= startLadderBottom + 4;
                }
            EXPECT_TRUE(ledge) << "no ledge beside the ladder in column " << startLadderColumn;
        });
    }
    EXPECT_EQ(std::vector<std::string>(), problems);

    // A stack of at least six ladder cells; the furniture; lanterns on a wall and under a
    // ceiling.
    EXPECT_GE(startLadderTop - startLadderBottom + 1, 6);
    std::multiset<std::string> start;
    bool onWall = false, underCeiling = false;
    for (const Placed& placed : islands["StartIsland"])
    {
        start.insert(placed.item);
        onWall = onWall || (placed.item == "Lantern" && placed.normalX != 0);
        underCeiling = underCeiling || (placed.item == "Lantern" && placed.normalY == -1);
        EXPECT_FALSE(placed.ruin) << placed.item;
    }
    for (const char* item : {"Ladder", "Workbench", "Table", "StorageCrate", "Lantern"})
        EXPECT_GE(start.count(item), 1u) << item;
    EXPECT_GE(start.count("Ladder"), 2u);
    EXPECT_TRUE(onWall);
    EXPECT_TRUE(underCeiling);
    // The east island's furniture belongs to its ruin.
    ASSERT_FALSE(islands["EastIsland"].empty());
    int gearPiles = 0;
    for (const Placed& placed : islands["EastIsland"])
    {
        EXPECT_TRUE(placed.ruin) << placed.item;
        gearPiles += placed.item == "GearPile" ? 1 : 0;
    }
    // The pile the gear quests send the player to.
    EXPECT_EQ(1, gearPiles);
    EXPECT_EQ(std::vector<std::string>(), ErrorLogMessages()) << ReadErrorLog();
}

// The ruins' doors, the buildings' furniture and roofs, and the dreadnought's throne and
// its figure show pictures drawn for them: each sprite names its own picture (no other
// placeable file shows it), the picture is there at 32 pixels a cell of the sprite (the
// doors' two looks side by side, as their animation files cut them) and is not empty.
TEST_F(PlaceableFilesTest, TheRuinDoorsAndTheFurnitureShowPicturesOfTheirOwn)
{
    const std::string pictures = "../Data/Materials/Textures/Placeables/Placeable_";
    const struct
    {
        const char* file;
        const char* picture;
        int frames;
    } cases[] = {
        {"Mechanisms/StoneDoor.lua", "stonedoor", 2},     {"Mechanisms/StoneHatch.lua", "stonehatch", 2},
        {"Furniture/WoodBed.lua", "woodbed", 1},          {"Furniture/Footlocker.lua", "footlocker", 1},
        {"Furniture/Chest.lua", "woodchest", 1},          {"Furniture/IronDieselEngine.lua", "dieselengine", 1},
        {"Furniture/WorkStation.lua", "workstation", 1}, {"Furniture/Desk.lua", "desk", 1},
        {"Furniture/WoodBookcase.lua", "woodbookcase", 1}, {"Furniture/WoodTable.lua", "woodtable", 1},
        {"Furniture/WoodLeftChair.lua", "woodchairleft", 1}, {"Furniture/WoodRightChair.lua", "woodchairright", 1},
        {"Furniture/WoodRoof.lua", "woodroof", 1},        {"Furniture/WoodChimneyRoof.lua", "woodchimneyroof", 1},
        {"Furniture/Throne.lua", "throne", 1},            {"Furniture/SeatedFigure.lua", "seatedfigure", 1},
    };
    // Which files name each picture, over every placeable file of every folder.
    std::map<std::string, std::set<std::string>> shownBy;
    ForEachPlaceableSprite([&](const std::string& file, const char*, ScriptTableAccessor& sprite) {
        ScriptTableAccessor texture;
        if (sprite.GetTable("texture", texture))
            shownBy[texture.GetString("fileName", std::string(), false)].insert(file);
    });

    for (const auto& c : cases)
    {
        const std::string path = std::string(PlaceableFolder) + c.file;
        SCOPED_TRACE(path);
        WithFile(path, [&](ScriptTableAccessor& globals) {
            for (const char* key : {"sprites", "brokenSprites"})
            {
                SCOPED_TRACE(key);
                ScriptTableAccessor set, sprite, texture;
                ASSERT_TRUE(globals.GetTable(key, set));
                ScriptTableIterator step(set, ScriptTableIterator::ListElements);
                ASSERT_TRUE(step.Next() && step.GetTable(sprite) && sprite.GetTable("texture", texture));
                const std::string picture = texture.GetString("fileName", std::string(), false);
                const bool broken = std::string(key) == "brokenSprites";
                EXPECT_EQ(pictures + c.picture + (broken ? "_Broken" : "") + ".tga", picture);
                EXPECT_EQ(std::set<std::string>{path}, shownBy[picture]) << "only its own file shows " << picture;

                // The picture's size and that something is drawn on it.
                FILE* file = std::fopen(picture.c_str(), "rb");
                ASSERT_NE(nullptr, file) << picture;
                std::string bytes;
                char chunk[4096];
                for (size_t read; (read = std::fread(chunk, 1, sizeof(chunk), file)) > 0;)
                    bytes.append(chunk, read);
                std::fclose(file);
                ASSERT_GE(bytes.size(), 18u);
                const int width = static_cast<unsigned char>(bytes[12]) | (static_cast<unsigned char>(bytes[13]) << 8);
                const int height = static_cast<unsigned char>(bytes[14]) | (static_cast<unsigned char>(bytes[15]) << 8);
                EXPECT_EQ(static_cast<int>(sprite.GetFloat("width", 0.0f, true) * 32.0f) * c.frames, width);
                EXPECT_EQ(static_cast<int>(sprite.GetFloat("height", 0.0f, true) * 32.0f), height);
                ASSERT_EQ(18u + static_cast<size_t>(width) * height * 4, bytes.size());
                size_t opaque = 0;
                for (size_t i = 18 + 3; i < bytes.size(); i += 4)
                    opaque += static_cast<unsigned char>(bytes[i]) >= 128 ? 1 : 0;
                EXPECT_GT(opaque, static_cast<size_t>(width) * height / 8) << picture;

                // The doors' animation files cut their own sheet into its two looks.
                const std::string animations = sprite.GetString("animationConfig", std::string(), false);
                EXPECT_EQ(c.frames > 1, !animations.empty());
                if (animations.empty())
                    continue;
                WithFile(animations, [&](ScriptTableAccessor& config) {
                    ScriptTableAccessor list;
                    ASSERT_TRUE(config.GetTable("Animations", list));
                    ScriptTableIterator each(list, ScriptTableIterator::ListElements);
                    int count = 0;
                    while (each.Next())
                    {
                        ScriptTableAccessor animation, colorMap;
                        ASSERT_TRUE(each.GetTable(animation) && animation.GetTable("colorMap", colorMap));
                        EXPECT_EQ(picture, colorMap.GetString("value", std::string(), true));
                        EXPECT_EQ(width, animation.GetInt("frameWidth", 0, true) *
                                             animation.GetInt("maxFramesInSheet", 0, true));
                        EXPECT_EQ(count, animation.GetInt("startFrameInSheet", -1, true));
                        ++count;
                    }
                    EXPECT_EQ(c.frames, count);
                });
            }
        });
    }
    EXPECT_EQ(std::vector<std::string>(), ErrorLogMessages()) << ReadErrorLog();
}

// The game's camera sits at depth 0 and sees depths 0 to 1 (nearer is smaller); ships and
// islands stand at depth 0, and their placeables with them. A sprite offset nearer the
// camera than its object (a negative depth) is clipped away by the near plane, one at
// depth 1 or beyond by the far plane. Every sprite of every set of every placeable file,
// in every folder, stays inside; sprites that must show over another of their set follow
// it in the set at the same depth.
TEST_F(PlaceableFilesTest, EverySpriteLiesInsideTheCamerasDepthRange)
{
    std::vector<std::string> problems;
    const int files = ForEachPlaceableSprite([&](const std::string& file, const char* key,
                                                 ScriptTableAccessor& sprite) {
        const Vector3 offset = sprite.GetVector3("offset", Vector3(0.0f, 0.0f, 0.0f), false);
        if (offset.z < 0.0f || offset.z >= 1.0f)
            problems.push_back(file + "." + key + "." + sprite.GetString("name", std::string(), false) +
                               ": depth " + std::to_string(offset.z));
    });
    EXPECT_GE(files, 40);
    EXPECT_EQ(std::vector<std::string>(), problems);
    EXPECT_EQ(std::vector<std::string>(), ErrorLogMessages()) << ReadErrorLog();
}
