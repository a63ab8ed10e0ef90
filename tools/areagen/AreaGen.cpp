// Generates one area from its descriptor the way the game does, without a display, and
// shows what came out: a PNG of the area, one pixel a cell (the top row of the picture is
// the area's top row), with the boxes of the island stamps (half see-through) and the
// player's spawn point drawn over it, and on standard output a fingerprint of the cells
// and of the objects after every generation step that ran, then after the area was
// populated.
//
//   cd bin && ../build/tools/areagen/areagen --area <descriptor.lua> --seed <N> [--out <picture.png>]
//                                            [--layout <picture.png>]
//   cd bin && ../build/tools/areagen/areagen --pattern <pattern type name> [--seed <N>] [--out <picture.png>]
//
// With --pattern one room pattern is drawn on a fixture instead: a room of 80 x 60 cells in
// ruin walls, with a door in its left wall and a hatch in its floor, in the middle of an
// empty area of the golden dungeon area's size; the picture is "<pattern name>-<seed>.png"
// unless --out names it. A gallery of the pattern types is a loop over their names.
//
// The seed replaces the descriptor's own. Without --out the picture is written to
// "<descriptor name>-<seed>.png" in the current folder. Exit status: 0 done; 1 failed (no
// area file, no area made, or the picture could not be written); 2 bad arguments. What
// the game reports while the area is made (its error log) is repeated on standard error.
// The doors, furniture and creatures (a ruin's cultist among them) that an area's dungeon
// places are made as the game makes them, with the sound manager (no output) and the
// creatures' classes; without a renderer their pictures report the missing textures.
//
// With --layout a second picture shows the area's dungeon as it was cut: the area as above,
// each room (leaf region) washed over in the colour of its region type with its edge drawn
// in full, then each wall between rooms (connection) filled in the colour of its kind (the
// hole, for a door, hatch or opening); standard output gets a legend line for each type
// and kind drawn ("room BossRegionType 1 c03030", "wall DoorConnectionType 12 e0e020"), or
// "dungeon none" when the area got no dungeon.
//
// Colours: sky blue for empty cells, brown to grey for island rock by block type, dark
// brown for cells with only a background block, slate for empty island cells (caves and
// loot spots), green over cells filled with gas; stamp boxes in yellow, the spawn point as
// a red cross.

#include "Core/IO/GameFileSystem.h"
#include "Core/Math/Random.h"
#include "Core/IO/IOUtilities.h"
#include "Core/Memory/MemoryManager.h"
#include "Core/Singleton/SingletonManager.h"
#include "Core/WideFormat.h"
#include "Game/GameBringUp.h"
#include "Game/GameObject/Island/BlockType.h"
#include "Game/GameObject/Island/GasGrid.h"
#include "Game/GameObject/Island/IslandStamp.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Game/GameObject/Spawnpoint.h"
#include "Game/Generation/ContentWorldSetup.h"
#include "Game/Generation/Descriptors/AreaDescriptor.h"
#include "Game/Generation/Descriptors/DungeonGenerationSettings.h"
#include "Game/Generation/Dungeon/GenerationRegion.h"
#include "Game/Generation/Dungeon/RegionConnection.h"
#include "Game/Generation/Dungeon/RoomSubRegions/RoomSubRegion.h"
#include "Game/Generation/Dungeon/RoomSubRegions/RoomSubRegionFactory.h"
#include "Game/Generation/GenerationUtilities.h"
#include "Game/Generation/GenerationHash.h"
#include "Game/Generation/GenerationStepObserver.h"
#include "Game/Generation/StandaloneContentClasses.h"
#include "Game/Generation/WorldGenerator.h"
#include "Game/World/GameWorld.h"
#include "Platform/FileSystem.h"

#include <zlib.h>

#include <cerrno>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace
{
const char* const StepNames[WorldGenerator::StepCount + 1] = {
    "",           "seed",    "border", "tiles",    "islands",    "scenery1", "derived",
    "surface",    "ores",    "dungeon", "finish",  "scenery2",   "npcs",     "gas",
};

struct Arguments
{
    std::string area;
    std::string pattern;
    std::string out;
    std::string layout;
    int32_t seed = 0;
};

// The area whose size and settings the pattern fixture takes.
const char* const PatternFixtureArea = "../Data/Areas/Tests/GoldenDungeonArea.lua";

// Reads the command line; false (with a message) when it is not usable.
bool ParseArguments(int argc, char** argv, Arguments& arguments)
{
    bool haveSeed = false;
    for (int i = 1; i < argc; ++i)
    {
        const std::string option = argv[i];
        if (i + 1 >= argc)
        {
            std::fprintf(stderr, "areagen: %s needs a value\n", option.c_str());
            return false;
        }
        const char* value = argv[++i];
        if (option == "--area")
            arguments.area = value;
        else if (option == "--pattern")
            arguments.pattern = value;
        else if (option == "--out")
            arguments.out = value;
        else if (option == "--layout")
            arguments.layout = value;
        else if (option == "--seed")
        {
            char* end = nullptr;
            errno = 0;
            const long long seed = std::strtoll(value, &end, 10);
            if (errno != 0 || !end || *end != '\0' || end == value || seed < INT32_MIN || seed > UINT32_MAX)
            {
                std::fprintf(stderr, "areagen: the seed %s is not a 32-bit integer\n", value);
                return false;
            }
            // Seeds past the signed range wrap as the generator's unsigned seed does.
            arguments.seed = static_cast<int32_t>(static_cast<uint32_t>(seed));
            haveSeed = true;
        }
        else
        {
            std::fprintf(stderr, "areagen: unknown option %s\n", option.c_str());
            return false;
        }
    }
    if (!arguments.pattern.empty())
    {
        if (!haveSeed)
            arguments.seed = 1;
        if (arguments.area.empty())
            arguments.area = PatternFixtureArea;
    }
    else if (arguments.area.empty() || !haveSeed)
    {
        std::fprintf(stderr, "areagen: --area and --seed are required\n");
        return false;
    }
    if (arguments.out.empty())
    {
        std::string name = arguments.pattern.empty() ? arguments.area : arguments.pattern;
        const size_t slash = name.find_last_of("/\\");
        if (slash != std::string::npos)
            name = name.substr(slash + 1);
        const size_t dot = name.rfind('.');
        if (dot != std::string::npos && dot > 0)
            name = name.substr(0, dot);
        arguments.out = name + "-" + std::to_string(arguments.seed) + ".png";
    }
    return true;
}

// An RGB picture, top row first.
struct Picture
{
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> rgb;

    void Set(int32_t x, int32_t y, uint32_t colour)
    {
        if (x < 0 || y < 0 || x >= width || y >= height)
            return;
        uint8_t* p = &rgb[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3];
        p[0] = static_cast<uint8_t>(colour >> 16);
        p[1] = static_cast<uint8_t>(colour >> 8);
        p[2] = static_cast<uint8_t>(colour);
    }
    uint32_t Get(int32_t x, int32_t y) const
    {
        if (x < 0 || y < 0 || x >= width || y >= height)
            return 0;
        const uint8_t* p = &rgb[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3];
        return static_cast<uint32_t>(p[0]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[2];
    }
};

void PutBig32(std::string& out, uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

void PutChunk(std::string& out, const char* type, const std::string& data)
{
    PutBig32(out, static_cast<uint32_t>(data.size()));
    const size_t start = out.size();
    out.append(type, 4);
    out.append(data);
    const uLong crc =
        crc32(0L, reinterpret_cast<const Bytef*>(out.data() + start), static_cast<uInt>(out.size() - start));
    PutBig32(out, static_cast<uint32_t>(crc));
}

// The picture as an 8-bit RGB PNG; false when it could not be written.
bool WritePng(const Picture& picture, const std::string& path)
{
    std::string raw;
    raw.reserve(static_cast<size_t>(picture.height) * (static_cast<size_t>(picture.width) * 3 + 1));
    for (int32_t y = 0; y < picture.height; ++y)
    {
        raw.push_back('\0'); // no filter
        raw.append(reinterpret_cast<const char*>(&picture.rgb[static_cast<size_t>(y) * picture.width * 3]),
                   static_cast<size_t>(picture.width) * 3);
    }
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::string packed(packedSize, '\0');
    if (compress2(reinterpret_cast<Bytef*>(&packed[0]), &packedSize, reinterpret_cast<const Bytef*>(raw.data()),
                  static_cast<uLong>(raw.size()), 6) != Z_OK)
        return false;
    packed.resize(packedSize);

    std::string png("\x89PNG\r\n\x1a\n", 8);
    std::string header;
    PutBig32(header, static_cast<uint32_t>(picture.width));
    PutBig32(header, static_cast<uint32_t>(picture.height));
    header.push_back(8); // bits per channel
    header.push_back(2); // RGB
    header.append(3, '\0');
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", packed);
    PutChunk(png, "IEND", std::string());

    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    bool ok = std::fwrite(png.data(), 1, png.size(), file) == png.size();
    ok = std::fclose(file) == 0 && ok;
    return ok;
}

uint32_t BlendColour(uint32_t a, uint32_t b, int percentB)
{
    uint32_t out = 0;
    for (int shift = 16; shift >= 0; shift -= 8)
    {
        const int ca = static_cast<int>((a >> shift) & 0xFF), cb = static_cast<int>((b >> shift) & 0xFF);
        out |= static_cast<uint32_t>((ca * (100 - percentB) + cb * percentB) / 100) << shift;
    }
    return out;
}

// The colour of a solid foreground block type.
uint32_t BlockColour(uint8_t type)
{
    if (type >= IslandRock1Type && type <= IslandRock3Type)
        return 0x8a8078 - 0x060606u * static_cast<uint32_t>(type - IslandRock1Type);
    if (type >= IslandDirt1Type && type <= IslandDirt3Type)
        return 0x8b5a2b - 0x060403u * static_cast<uint32_t>(type - IslandDirt1Type);
    // Anything else: a steady colour of its own.
    const uint32_t hash = static_cast<uint32_t>(type) * 2654435761u;
    return 0x404040u | (hash >> 8 & 0x7f7f7fu);
}

Picture DrawArea(const GameWorld& world, const WorldArea& area)
{
    Picture picture;
    picture.width = area.GetWidth();
    picture.height = area.GetHeight();
    picture.rgb.assign(static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height) * 3, 0);
    const GasGrid* gas = area.GetGas().GetGrid();
    const Vector3 offset = area.GetCollisionOffset();
    const auto row = [&](int32_t y) { return picture.height - 1 - y; };
    for (int32_t y = 0; y < picture.height; ++y)
    {
        for (int32_t x = 0; x < picture.width; ++x)
        {
            const BlockInstance cell = area.GetBlockInstance(IntVector2(x, y));
            const uint8_t foreground = cell.GetForegroundType();
            uint32_t colour = 0x9ccbf0; // sky
            bool open = false;
            if (foreground != ForegroundEmptyType && !cell.IsForegroundDestroyed())
                colour = BlockColour(foreground);
            else if (cell.GetBackgroundType() != BackgroundEmptyType && !cell.IsBackgroundDestroyed())
                colour = 0x4a3a2e;
            else if (cell.IsIsland())
                colour = 0x3c4655;
            else
                open = true;
            if (gas && (open || cell.IsIsland()) && foreground == ForegroundEmptyType)
            {
                IntVector2 gasCell;
                if (gas->GetCellCoords(gasCell, area.GetCellCentre(IntVector2(x, y)) + offset) &&
                    gas->GetAmount(gasCell) > 0.01f)
                    colour = BlendColour(colour, 0x5fbf3f, 45);
            }
            picture.Set(x, row(y), colour);
        }
    }

    // Stamp boxes, in the cells they cover (box corner minus the grid's corner).
    const Vector3 corner = area.GetWorldBounds().min;
    for (const IslandStamp* stamp : area.GetIslandStamps())
    {
        const AABB box = stamp->GetAABB();
        if (!box.IsValid())
            continue;
        const int32_t x0 = static_cast<int32_t>(std::floor(box.min.x - corner.x));
        const int32_t y0 = static_cast<int32_t>(std::floor(box.min.y - corner.y));
        const int32_t x1 = static_cast<int32_t>(std::floor(box.max.x - corner.x)) - 1;
        const int32_t y1 = static_cast<int32_t>(std::floor(box.max.y - corner.y)) - 1;
        // Half over what lies under them, so crowded boxes still show the cells.
        const auto mark = [&](int32_t x, int32_t y) {
            picture.Set(x, y, BlendColour(picture.Get(x, y), 0xf0d020, 50));
        };
        for (int32_t x = x0; x <= x1; ++x)
        {
            mark(x, row(y0));
            if (y1 != y0)
                mark(x, row(y1));
        }
        for (int32_t y = y0 + 1; y < y1; ++y)
        {
            mark(x0, row(y));
            if (x1 != x0)
                mark(x1, row(y));
        }
    }

    // The spawn point: a cross of 7 cells each way.
    if (const Spawnpoint* spawn = world.FindPlayerSpawnPoint())
    {
        IntVector2 cell;
        area.GetCellCoords(spawn->GetPosition(), cell);
        for (int32_t d = -3; d <= 3; ++d)
        {
            picture.Set(cell.x + d, row(cell.y), 0xe02020);
            picture.Set(cell.x, row(cell.y + d), 0xe02020);
        }
    }
    return picture;
}

// The game's error log, and how far it went before the run.
std::wstring ErrorLogPath()
{
    std::wstring path;
    if (!GetAppDataPath(path, L"Torvellan\\"))
        return std::wstring();
    return path + L"ErrorLog.txt";
}

// Copies what the error log gained past start to standard error.
void RepeatErrorLog(const std::wstring& path, int64_t start)
{
    FILE* log = path.empty() ? nullptr : Platform::OpenFile(path, "rb");
    if (!log)
        return;
    if (std::fseek(log, static_cast<long>(start < 0 ? 0 : start), SEEK_SET) == 0)
    {
        // The first lines only: a descriptor that misses a stamp list reports every tile.
        const int maxLines = 40;
        int lines = 0, more = 0;
        char line[1024];
        while (std::fgets(line, sizeof(line), log))
        {
            const bool whole = std::strchr(line, '\n') != nullptr;
            if (lines == 0 && more == 0)
                std::fprintf(stderr, "areagen: the game reported:\n");
            if (lines < maxLines)
                std::fputs(line, stderr);
            else if (whole)
                ++more;
            if (whole && lines < maxLines)
                ++lines;
        }
        if (more > 0)
            std::fprintf(stderr, "areagen: ... and %d more lines in %s\n", more, Platform::ToOsPath(path).c_str());
    }
    std::fclose(log);
}

// The colours of the dungeon picture: a room by its region type, a wall by its kind.
struct LayoutColour
{
    int32_t type;
    const char* name;
    uint32_t colour;
};

const LayoutColour RoomColours[] = {
    {UnassignedType, "UnassignedType", 0x808080},         {DefaultType, "DefaultType", 0xa0a0a0},
    {HallRegionType, "HallRegionType", 0x4080e0},         {ShaftRegionType, "ShaftRegionType", 0x40c0c0},
    {HubRegionType, "HubRegionType", 0x8040e0},           {BossRegionType, "BossRegionType", 0xe03030},
    {OrnateBossRegionType, "OrnateBossRegionType", 0xff60a0},
    {BossTreasureRoomType, "BossTreasureRoomType", 0xffb000},
    {HallToBossTreasureRoomType, "HallToBossTreasureRoomType", 0xc08040},
    {TreasureRoomType, "TreasureRoomType", 0xf0e040},     {StorageRoomType, "StorageRoomType", 0x806040},
    {IntrestingRoomType, "IntrestingRoomType", 0x40e080}, {TrapType, "TrapType", 0xe06000},
    {EntranceType, "EntranceType", 0x30e030},             {OutsideType, "OutsideType", 0x304060},
    {OpenType, "OpenType", 0xc0e0ff},                     {InaccessibleRegionType, "InaccessibleRegionType", 0x202020},
    {NullRegionType, "NullRegionType", 0x600060},
};

const LayoutColour WallColours[] = {
    {NullConnectionType, "NullConnectionType", 0x400040},
    {WallConnectionType, "WallConnectionType", 0x303030},
    {CornerConnectionType, "CornerConnectionType", 0x606060},
    {EmptyConnectionType, "EmptyConnectionType", 0xffffff},
    {ClearedConnectionType, "ClearedConnectionType", 0xd0f0ff},
    {DoorConnectionType, "DoorConnectionType", 0xe0e020},
    {TreasureDoorConnectionType, "TreasureDoorConnectionType", 0xffa000},
    {TrapDoorConnectionType, "TrapDoorConnectionType", 0xff2000},
    {OpeningConnectionType, "OpeningConnectionType", 0x20ff60},
    {ColumnsConnectionType, "ColumnsConnectionType", 0x20a0ff},
};

// The entry of the type in the table; null for a type it lacks.
template <size_t N>
const LayoutColour* FindLayoutColour(const LayoutColour (&table)[N], int32_t type)
{
    for (const LayoutColour& entry : table)
        if (entry.type == type)
            return &entry;
    return nullptr;
}

// Draws the rooms and walls of the report over the picture of the area, and prints the
// legend of what was drawn.
void DrawLayout(Picture& picture, const DungeonGenerator::Report& report)
{
    const auto row = [&](int32_t y) { return picture.height - 1 - y; };
    std::vector<int32_t> roomCounts(sizeof(RoomColours) / sizeof(RoomColours[0]), 0);
    std::vector<int32_t> wallCounts(sizeof(WallColours) / sizeof(WallColours[0]), 0);
    for (const DungeonGenerator::Report::Part& room : report.rooms)
    {
        const LayoutColour* entry = FindLayoutColour(RoomColours, room.type);
        const uint32_t colour = entry ? entry->colour : 0xff00ff;
        if (entry)
            ++roomCounts[static_cast<size_t>(entry - RoomColours)];
        for (int32_t y = room.box.y0; y < room.box.y1; ++y)
            for (int32_t x = room.box.x0; x < room.box.x1; ++x)
            {
                const bool edge = x == room.box.x0 || y == room.box.y0 || x == room.box.x1 - 1 || y == room.box.y1 - 1;
                picture.Set(x, row(y), edge ? colour : BlendColour(picture.Get(x, row(y)), colour, 40));
            }
    }
    for (const DungeonGenerator::Report::Part& wall : report.walls)
    {
        const LayoutColour* entry = FindLayoutColour(WallColours, wall.type);
        const uint32_t colour = entry ? entry->colour : 0xff00ff;
        if (entry)
            ++wallCounts[static_cast<size_t>(entry - WallColours)];
        for (int32_t y = wall.box.y0; y < wall.box.y1; ++y)
            for (int32_t x = wall.box.x0; x < wall.box.x1; ++x)
                picture.Set(x, row(y), colour);
    }
    for (size_t i = 0; i < roomCounts.size(); ++i)
        if (roomCounts[i] > 0)
            std::printf("room %s %d %06x\n", RoomColours[i].name, roomCounts[i], RoomColours[i].colour);
    for (size_t i = 0; i < wallCounts.size(); ++i)
        if (wallCounts[i] > 0)
            std::printf("wall %s %d %06x\n", WallColours[i].name, wallCounts[i], WallColours[i].colour);
}

class PrintingObserver : public GenerationStepObserver
{
public:
    void OnStepFinished(int32_t step, GameWorld& world, WorldArea& area) override
    {
        const char* name = step >= 1 && step <= WorldGenerator::StepCount ? StepNames[step] : "?";
        std::printf("step %2d %-9s cells %016" PRIx64 " objects %016" PRIx64 "\n", step, name,
                    GenerationHash::HashCells(area), GenerationHash::HashObjects(world, area));
    }
};

// The pattern fixture: ruin walls round an 80 x 60 room in the middle of the area, a door
// in the left wall and a hatch in the floor, then the pattern over the room.
bool DrawPattern(GameWorld* world, WorldArea* area, const AreaDescriptor& descriptor, const std::string& name)
{
    const int32_t type = DungeonTypeNames::PatternTypeFromName(NarrowToWide(name));
    const DungeonGenerationSettings& settings = descriptor.GetDungeonSettings();
    const int32_t cx = area->GetWidth() / 2, cy = area->GetHeight() / 2;
    const IntVector2 lo(cx - 40, cy - 30), hi(cx + 40, cy + 30);
    const int32_t wall = settings.m_wallThickness;
    ClearRectToEmpty(area, 0, 0, area->GetWidth(), area->GetHeight());
    FillBlockRect(area, settings.m_generatedWallBlock, settings.m_nonGeneratedWallBlock, true, lo.x - wall, lo.y - wall,
                  hi.x + wall, hi.y + wall);
    ClearRectToEmpty(area, lo.x, lo.y, hi.x, hi.y);
    GenerationRegion region(&settings, lo, hi);
    RegionConnection door(IntRange{lo.x - wall, lo.x}, IntRange{lo.y, hi.y}, DoorConnectionType, false, nullptr, &region);
    RegionConnection hatch(IntRange{lo.y - wall, lo.y}, IntRange{cx + 10, cx + 30}, DoorConnectionType, true, nullptr,
                           &region);
    region.m_sides[GenerationRegion::LeftSide].Add(&door);
    region.m_sides[GenerationRegion::BottomSide].Add(&hatch);
    door.Cut(settings, world, area);
    hatch.Cut(settings, world, area);
    RoomSubRegion* pattern = RoomSubRegionFactory::CreateRoomSubRegion(&region, lo, hi, type, settings, true, true);
    if (!pattern)
        return false;
    pattern->Generate(settings, area, world);
    delete pattern;
    std::printf("pattern %s (%d) over (%d, %d) - (%d, %d)\n", name.c_str(), type, lo.x, lo.y, hi.x, hi.y);
    return true;
}

int Run(const Arguments& arguments)
{
    GameWorld* world = ENGINE_NEW GameWorld();
    if (!world)
        return 1;
    world->RegisterObjectTypes();
    ContentWorldSetup::RegisterWith(*world);

    int status = 1;
    // A descriptor that cannot be read would give the default area: refuse it instead.
    const std::wstring areaFile = NarrowToWide(arguments.area);
    GameFileSystem* files = GameFileSystem::GetActive();
    if (!(files && files->Contains(areaFile.c_str())) && !Platform::FileExists(areaFile))
    {
        std::fprintf(stderr, "areagen: cannot find the area file %s\n", arguments.area.c_str());
        delete world;
        return 1;
    }
    AreaDescriptor descriptor(areaFile);
    descriptor.m_seed = arguments.seed;
    WorldGenerator generator;
    PrintingObserver observer;
    generator.SetStepObserver(&observer);
    WorldArea* area = generator.CreateWorldArea(world, descriptor);
    if (!area)
        std::fprintf(stderr, "areagen: no area was made from %s\n", arguments.area.c_str());
    else if (!arguments.pattern.empty())
    {
        world->SetCurrentArea(area);
        RandomSeed(static_cast<uint32_t>(arguments.seed));
        if (!DrawPattern(world, area, descriptor, arguments.pattern))
            std::fprintf(stderr, "areagen: no pattern of type %s is built\n", arguments.pattern.c_str());
        else if (!WritePng(DrawArea(*world, *area), arguments.out))
            std::fprintf(stderr, "areagen: cannot write %s\n", arguments.out.c_str());
        else
        {
            std::printf("cells %016" PRIx64 "\npicture %s\n", GenerationHash::HashCells(*area), arguments.out.c_str());
            status = 0;
        }
    }
    else
    {
        world->SetCurrentArea(area);
        generator.Generate(world, area, descriptor);
        generator.PopulateArea(world, area, descriptor);
        std::printf("populated      cells %016" PRIx64 " objects %016" PRIx64 "\n", GenerationHash::HashCells(*area),
                    GenerationHash::HashObjects(*world, *area));
        std::printf("area %d x %d cells, %d island stamps\n", area->GetWidth(), area->GetHeight(),
                    static_cast<int>(area->GetIslandStamps().size()));
        if (const Spawnpoint* spawn = world->FindPlayerSpawnPoint())
        {
            const Vector3 position = spawn->GetPosition();
            std::printf("spawn point (%.2f, %.2f)\n", static_cast<double>(position.x), static_cast<double>(position.y));
        }
        if (area->GetWidth() <= 0 || area->GetHeight() <= 0)
            std::fprintf(stderr, "areagen: the area has no cells; no picture is written\n");
        else if (!WritePng(DrawArea(*world, *area), arguments.out))
            std::fprintf(stderr, "areagen: cannot write %s\n", arguments.out.c_str());
        else
        {
            std::printf("picture %s\n", arguments.out.c_str());
            status = 0;
        }
        if (status == 0 && !arguments.layout.empty())
        {
            Picture layout = DrawArea(*world, *area);
            if (generator.GetDungeonReport().carved)
                DrawLayout(layout, generator.GetDungeonReport());
            else
                std::printf("dungeon none\n");
            if (!WritePng(layout, arguments.layout))
            {
                std::fprintf(stderr, "areagen: cannot write %s\n", arguments.layout.c_str());
                status = 1;
            }
            else
                std::printf("layout %s\n", arguments.layout.c_str());
        }
    }
    world->Clear();
    delete world;
    return status;
}
} // namespace

int main(int argc, char** argv)
{
    Arguments arguments;
    if (!ParseArguments(argc, argv, arguments))
    {
        std::fprintf(stderr, "usage: areagen --area <descriptor.lua> --seed <N> [--out <picture.png>]"
                             " [--layout <picture.png>]\n"
                             "       areagen --pattern <pattern type name> [--seed <N>] [--out <picture.png>]\n"
                             "Run from bin/: the game's data is read from ../Data/.\n");
        return 2;
    }
    MemoryManager& memory = GetMemoryManager();
    MemoryAllocator* allocator = memory.AcquireSystemAllocator();
    memory.SetCurrentAllocator(allocator);
    SingletonManager::Create();
    int status = 1;
    const std::wstring log = ErrorLogPath();
    const int64_t logStart = log.empty() ? -1 : Platform::GetFileSize(log);
    {
        // The sound manager without an output, so that the creatures a dungeon places find
        // their sounds' names; no renderer, so their pictures report the missing textures.
        const GameBringUp::Set managers = GameBringUp::Physics().CreatedOnly(GameBringUp::Entry::AudioManager);
        GameBringUp bringUp;
        bringUp.Start(managers);
        StandaloneContentClasses classes;
        classes.Install();
        status = Run(arguments);
        classes.Uninstall();
        bringUp.TakeDown(managers);
    }
    RepeatErrorLog(log, logStart);
    SingletonManager::Destroy();
    memory.SetCurrentAllocator(nullptr);
    memory.ReleaseSystemAllocator(allocator);
    return status;
}
