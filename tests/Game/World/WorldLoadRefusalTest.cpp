// Files the world must refuse: unreadable, damaged, cut, hostile counts and names, records
// that cannot be created. Each is logged with the file's name and leaves the world, its
// map and the cache as they were; a valid save still loads afterwards.

#include "WorldSaveTestSupport.h"

#include "Game/Dock/DockManager.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Game/GameObject/UnSerializeGameObject.h"
#include "Game/World/AreaCacheManager.h"
#include "Game/World/PlayerMessages.h"

#include <climits>
#include <cmath>
#include <initializer_list>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace
{
// The friendly errors the world shows the player while registered.
class WorldLoadRefusalMessages : public PlayerMessages
{
public:
    WorldLoadRefusalMessages() { PlayerMessages::Register(this); }
    ~WorldLoadRefusalMessages() override { PlayerMessages::Register(nullptr); }
    std::vector<std::wstring> errors;

protected:
    void DoShowInformation(const std::wstring&, float) override {}
    void DoHideInformation() override {}
    void DoShowFriendlyError(const std::wstring& text) override { errors.push_back(text); }
};

class WorldLoadRefusalTest : public GameWorldTest
{
protected:
    void SetUp() override
    {
        GameWorldTest::SetUp();
        if (HasFatalFailure())
            return;
        MakeWorld();
        RegisterTestClass<SavedThing>("SavedThing");
        WriteData("../Data/Objects/Thing.lua", "objectType = 'SavedThing'\nname = 'Thing'\n");
        AreaCacheManager::Create();
        cacheFolder = Root() + "/cache/";
        ASSERT_TRUE(Platform::CreateDirectoryRecursive(NarrowToWide(cacheFolder)));
        AreaCacheManager::GetInstance()->SetCacheFolder(NarrowToWide(cacheFolder));

        // The world as it stands before every refused file: a map with a current area and
        // two objects.
        WorldMap* map = world->GetWorldMap();
        map->ResizeGrid(2, 2);
        map->GetAreaInfo(AreaCoords(1, 1))->areaName = L"Area_1_1";
        map->SetCurrentArea(AreaCoords(1, 1));
        for (int i = 0; i < 2; ++i)
            ASSERT_NE(nullptr, Spawn<SavedThing>(L"../Data/Objects/Thing.lua", Vector3(1.0f * i, 2.0f, 0.0f)));
        validPath = Root() + "/valid.bin";
        ASSERT_TRUE(world->Save(NarrowToWide(validPath), true));
        validBytes = InflateFile(validPath);
        ASSERT_FALSE(validBytes.empty());
        mapBefore = MapBytes();
        ClearErrorLog();
    }

    void TearDown() override
    {
        delete world;
        world = nullptr;
        AreaCacheManager::Destroy();
        GameWorldTest::TearDown();
    }

    std::string MapBytes() const
    {
        MemoryOutputArchive out(256);
        world->GetWorldMap()->Save(out);
        return std::string(reinterpret_cast<const char*>(out.GetBuffer()), static_cast<size_t>(out.Size()));
    }

    // Checks and loads the file and checks that both refused it without a trace on the
    // world. (A check reads the file beside the world's own objects, which the load of a
    // saved game replaces: an id this world holds is no fault of the file there.)
    void ExpectRefused(const std::string& path, const std::string& what, bool refusedByCheck = true)
    {
        const std::string worldBefore = WorldBytes();
        ClearErrorLog();
        EXPECT_EQ(!refusedByCheck, world->CheckSave(NarrowToWide(path))) << what;
        EXPECT_EQ(refusedByCheck ? 1 : 0, ErrorLogCountStartingWith("Error loading file " + path + ": "))
            << what << "\n" << ReadErrorLog();
        EXPECT_EQ(2u, world->GetObjects().size()) << what;
        EXPECT_FALSE(world->IsCheckingArchive()) << what;
        ClearErrorLog();
        EXPECT_FALSE(world->Load(NarrowToWide(path))) << what;
        EXPECT_EQ(1, ErrorLogCountStartingWith("Error loading file " + path + ": ")) << what << "\n" << ReadErrorLog();
        EXPECT_EQ(2u, world->GetObjects().size()) << what;
        EXPECT_EQ(2, world->GetNextId()) << what;
        EXPECT_TRUE(mapBefore == MapBytes()) << what;
        EXPECT_EQ(0, LastFileError) << what;
        EXPECT_EQ(nullptr, world->FindObjectById(2)) << what;
        EXPECT_TRUE(worldBefore == WorldBytes()) << what << ": the world is not as it was";
    }

    // The world as a full save writes it.
    std::string WorldBytes() const
    {
        MemoryOutputArchive out(1024);
        world->WriteArchive(out, true);
        return std::string(reinterpret_cast<const char*>(out.GetBuffer()), static_cast<size_t>(out.Size()));
    }

    // The valid save (ids 0 and 1, which this world holds) loads into a fresh world.
    void ExpectValidSaveLoads()
    {
        delete world;
        MakeWorld();
        RegisterTestClass<SavedThing>("SavedThing");
        ASSERT_TRUE(world->Load(NarrowToWide(validPath))) << ReadErrorLog();
        EXPECT_EQ(2u, world->GetObjects().size());
        EXPECT_EQ(L"Area_1_1", world->GetWorldMap()->GetCurrentAreaInfo()->areaName);
    }

    // The archive bytes deflated into a file of their own.
    std::string Written(const std::string& bytes, const std::string& name)
    {
        std::string path = Root() + "/" + name + ".bin";
        EXPECT_TRUE(DeflateToFile(path, bytes));
        return path;
    }

    std::string cacheFolder;
    std::string validPath;
    std::string validBytes;
    std::string mapBefore;
};

ByteTable Header()
{
    ByteTable t;
    t.I32(44).I32(1).I32(0).I32(0);
    return t;
}

ByteTable ThingRecord(int32_t id, const std::string& file = "../Data/Objects/Thing.lua")
{
    ByteTable t;
    t.I32(0).I32(id).W("Thing" + std::to_string(id)).W(file).W("Thing").U8(0);
    t.I32(2).F32(1.0f).F32(2.0f).F32(3.0f).I32(34).F32(0.5f).I32(5).I32(1);
    return t;
}

// A world-map chunk of a 1 x 1 grid whose current area and special area are given.
ByteTable MapChunk(int32_t currentX, const std::string& currentSpecial)
{
    ByteTable t;
    t.I32(49).I32(7).I32(0).I32(1).I32(1);
    t.I32(0).W("").W("Area_0_0").W("").I32(0).I32(0).I32(0).I32(0).U8(1).U8(0).F32(1.0f).F32(0.0f);
    t.I32(0).W(currentSpecial).I32(currentX).I32(0).U8(0).I32(0);
    return t;
}
} // namespace

TEST_F(WorldLoadRefusalTest, UnreadableAndDamagedFilesAreRefused)
{
    ExpectRefused(Root() + "/missing.bin", "missing");
    ASSERT_TRUE(ErrorLogHas("Error loading file " + Root() + "/missing.bin: No such file or directory"))
        << ReadErrorLog();

    std::string empty = Root() + "/empty.bin";
    TestSupport::WriteFileBytes(empty, "");
    ExpectRefused(empty, "empty");

    std::mt19937 random(7);
    std::string garbage(3000, '\0');
    for (char& c : garbage)
        c = static_cast<char>(random() & 0xFF);
    std::string garbagePath = Root() + "/garbage.bin";
    TestSupport::WriteFileBytes(garbagePath, garbage);
    ExpectRefused(garbagePath, "garbage");

    // Cut at every tenth of the stream: each loses the end of the zlib stream.
    std::string compressed = TestSupport::ReadFileBytes(validPath);
    for (int tenth = 1; tenth < 10; ++tenth)
    {
        std::string path = Root() + "/cut" + std::to_string(tenth) + ".bin";
        TestSupport::WriteFileBytes(path, compressed.substr(0, compressed.size() * tenth / 10));
        ExpectRefused(path, "cut at " + std::to_string(tenth) + "/10");
    }
    // Cut archive bytes in a sound stream.
    for (int tenth = 1; tenth < 10; ++tenth)
        ExpectRefused(Written(validBytes.substr(0, validBytes.size() * tenth / 10), "short" + std::to_string(tenth)),
                      "archive cut at " + std::to_string(tenth) + "/10");

    ExpectValidSaveLoads();
}

TEST_F(WorldLoadRefusalTest, RandomBitFlipsNeverCrashAndLeaveTheWorldWholeWhenRefused)
{
    std::mt19937 random(12345);
    std::string compressed = TestSupport::ReadFileBytes(validPath);
    for (int copy = 0; copy < 40; ++copy)
    {
        // Half the copies are flipped in the stream, half in the archive bytes behind it,
        // where the checksum does not stop them before the readers.
        bool inArchive = copy % 2 == 1;
        std::string bytes = inArchive ? validBytes : compressed;
        for (int flip = 0; flip < 20; ++flip)
        {
            size_t bit = random() % (bytes.size() * 8);
            bytes[bit / 8] = static_cast<char>(bytes[bit / 8] ^ (1 << (bit % 8)));
        }
        std::string path = Root() + "/flipped.bin";
        if (inArchive)
            ASSERT_TRUE(DeflateToFile(path, bytes));
        else
            TestSupport::WriteFileBytes(path, bytes);

        ClearErrorLog();
        size_t before = world->GetObjects().size();
        if (!world->Load(NarrowToWide(path)))
        {
            EXPECT_EQ(1, ErrorLogCountStartingWith("Error loading file ")) << copy << ReadErrorLog();
            EXPECT_EQ(before, world->GetObjects().size()) << copy;
        }
        // A copy that loaded added its objects: start over from the valid state.
        for (const auto& entry : world->GetObjects())
            if (entry.first >= 2)
                world->DestroyObject(entry.second);
        world->ProcessPendingDestruction();
        world->SetNextId(2);
        ASSERT_TRUE(world->GetWorldMap()->GetCurrentAreaInfo() || !world->GetWorldMap()->GetSpecialAreas().empty() ||
                    world->GetWorldMap()->GetWidth() == 0);
    }
    EXPECT_NE(nullptr, world->FindObjectById(1));
    EXPECT_EQ(nullptr, world->FindObjectById(2));
    ExpectValidSaveLoads();
}

TEST_F(WorldLoadRefusalTest, HostileCountsNamesAndRecordsAreRefused)
{
    struct Case
    {
        const char* what;
        std::string bytes;
    };
    const std::string header = Header().bytes;
    ByteTable landmarks = Header();
    landmarks.I32(49).I32(0).I32(-1);
    ByteTable hugeGrid = Header();
    hugeGrid.I32(49).I32(0).I32(0).I32(0x10000).I32(0x10000);
    ByteTable wideGrid = Header();
    wideGrid.I32(49).I32(0).I32(0).I32(0x7FFFFFFF).I32(1);
    ByteTable negativeGrid = Header();
    negativeGrid.I32(49).I32(0).I32(0).I32(-1).I32(-1);
    ByteTable specials = Header();
    specials.I32(49).I32(0).I32(0).I32(0).I32(0).I32(0x40000000);
    ByteTable longName = Header();
    longName.I32(49).I32(0).I32(1).I32(0x7FFFFFFF);
    ByteTable cacheCount = Header();
    cacheCount.I32(55).I32(-1);
    ByteTable cacheSize = Header();
    cacheSize.I32(55).I32(1).W("Area_0_0.bin").I32(0x7FFFFFF0);
    ByteTable cacheNegative = Header();
    cacheNegative.I32(55).I32(1).W("Area_0_0.bin").I32(-4);
    ByteTable quests = Header();
    quests.I32(48).W("").W("").I32(3).W("KillQuest");
    ByteTable created = Header();
    created.Raw(ThingRecord(5).bytes).Raw(ThingRecord(6, "../Data/Objects/Gone.lua").bytes).Raw(ThingRecord(7).bytes);
    ByteTable unknownTag = Header();
    unknownTag.Raw(ThingRecord(5).bytes).I32(77).Raw(ThingRecord(6).bytes);
    ByteTable lateSection = Header();
    lateSection.Raw(ThingRecord(5).bytes).I32(55).I32(0);
    ByteTable twoMaps = Header();
    twoMaps.Raw(MapChunk(0, "").bytes).Raw(MapChunk(0, "").bytes);
    ByteTable negativeId = Header();
    negativeId.Raw(ThingRecord(-7).bytes);
    ByteTable takenId = Header();
    takenId.Raw(ThingRecord(1).bytes);
    ByteTable twiceId = Header();
    twiceId.Raw(ThingRecord(9).bytes).Raw(ThingRecord(9).bytes);
    ByteTable outside = Header();
    outside.Raw(MapChunk(5, "").bytes);
    ByteTable noSpecial = Header();
    noSpecial.Raw(MapChunk(0, "Nowhere").bytes);
    ByteTable cutRecord = Header();
    cutRecord.Raw(ThingRecord(5).bytes.substr(0, 60));

    const Case cases[] = {
        {"header cut short", header.substr(0, 10)},
        {"landmark count", landmarks.bytes},
        {"huge grid", hugeGrid.bytes},
        {"wide grid", wideGrid.bytes},
        {"negative grid", negativeGrid.bytes},
        {"special area count", specials.bytes},
        {"landmark name length", longName.bytes},
        {"cache file count", cacheCount.bytes},
        {"cache file size", cacheSize.bytes},
        {"negative cache file size", cacheNegative.bytes},
        {"saved quests", quests.bytes},
        {"object that cannot be created", created.bytes},
        {"unknown tag", unknownTag.bytes},
        {"section after the objects", lateSection.bytes},
        {"two map chunks", twoMaps.bytes},
        {"negative object id", negativeId.bytes},
        {"object id of the world", takenId.bytes},
        {"object id twice", twiceId.bytes},
        {"current area outside the grid", outside.bytes},
        {"current special area that does not exist", noSpecial.bytes},
        {"object record cut", cutRecord.bytes},
    };
    int index = 0;
    for (const Case& c : cases)
        ExpectRefused(Written(c.bytes, "hostile" + std::to_string(index++)), c.what,
                      std::string(c.what) != "object id of the world");

    // The unknown tag is named, with the game's own words.
    ClearErrorLog();
    world->Load(NarrowToWide(Root() + "/hostile12.bin"));
    EXPECT_TRUE(ErrorLogHas("Invalid Serial Property: 77")) << ReadErrorLog();

    // A sound map chunk of the same shape loads.
    ByteTable sound = Header();
    sound.Raw(MapChunk(0, "").bytes);
    ASSERT_TRUE(world->Load(NarrowToWide(Written(sound.bytes, "sound")))) << ReadErrorLog();
    EXPECT_EQ(7, world->GetWorldMap()->GetWorldSeed());
    EXPECT_TRUE(world->GetWorldMap()->GetAreaInfo(AreaCoords(0, 0))->visited);
    ExpectValidSaveLoads();
}

TEST_F(WorldLoadRefusalTest, CacheFileNamesFromASaveStayInTheCacheFolder)
{
    const char* const names[] = {"../evil.bin", "sub/evil.bin", "..", ".", "sub\\evil.bin", "", "c:evil.bin", "evil.txt"};
    int index = 0;
    for (const char* name : names)
    {
        ByteTable file = Header();
        file.I32(55).I32(1).W(name).I32(4).Raw("abcd");
        ExpectRefused(Written(file.bytes, "name" + std::to_string(index++)), std::string("cache name '") + name + "'");
    }
    EXPECT_FALSE(Platform::FileExists(NarrowToWide(Root() + "/evil.bin")));
    EXPECT_FALSE(Platform::FileExists(NarrowToWide(cacheFolder + "sub/evil.bin")));

    // A plain name is written into the cache folder; a file there whose header cannot be
    // read is left out of the index instead of taking the current area's place.
    ByteTable area;
    area.I32(44).I32(3).I32(1).I32(0);
    std::string compressed;
    {
        std::string path = Written(area.bytes, "area");
        compressed = TestSupport::ReadFileBytes(path);
    }
    // A cached area that is not whole refuses the save; the cache stays as it was.
    ByteTable broken = Header();
    broken.I32(55).I32(2).W("Area_1_0.bin").I32(static_cast<int32_t>(compressed.size())).Raw(compressed);
    broken.W("Broken.bin").I32(3).Raw("xyz");
    ExpectRefused(Written(broken.bytes, "brokenCache"), "a cached area that is not whole");
    EXPECT_TRUE(ErrorLogHas("Area cache: the saved file 'Broken.bin' is not a whole cached area.")) << ReadErrorLog();
    EXPECT_FALSE(Platform::FileExists(NarrowToWide(cacheFolder + "Broken.bin")));
    ByteTable file = Header();
    file.I32(55).I32(1).W("Area_1_0.bin").I32(static_cast<int32_t>(compressed.size())).Raw(compressed);
    ASSERT_TRUE(world->Load(NarrowToWide(Written(file.bytes, "cached")))) << ReadErrorLog();
    AreaCacheManager* cache = AreaCacheManager::GetInstance();
    EXPECT_EQ(1u, cache->GetIndex().size());
    EXPECT_TRUE(cache->IsCached(AreaCoords(1, 0)));
}

TEST_F(WorldLoadRefusalTest, FilesASaveCarriesAndNamesItHoldsRunNothingAndRefuseTheSave)
{
    // Lua files that leave a marker when they run: one outside the data folder, and one
    // of the data folder that is no object file.
    const std::string marker = Root() + "/ran.txt";
    const std::string script = "local f = io.open('" + marker + "', 'w')\nf:write('ran')\nf:close()\n"
                               "objectType = 'SavedThing'\nname = 'Thing'\n";
    WriteData(Root() + "/Evil.lua", script);
    WriteData("../Data/Scripts/Marker.lua", script);
    const std::string chunk = "io.open('" + marker + "', 'w'):write('ran')";
    const std::string names[] = {Root() + "/Evil.lua", "../Data/Scripts/Marker.lua", chunk};

    // The bytes of a ship file, written by the docks' own writer, around one record.
    auto shipFile = [](const std::string& record) {
        MemoryOutputArchive out(256);
        ShipCacheHeader header;
        header.name = L"Ship";
        header.dockId = 1;
        DockManager::WriteHeader(out, header);
        return std::string(reinterpret_cast<const char*>(out.GetBuffer()), static_cast<size_t>(out.Size())) + record;
    };
    auto docks = [](const std::string& bytes) {
        ByteTable t = Header();
        t.I32(54).I32(0).I32(0).U8(0).I32(-1).I32(-1).F32(0.0f).F32(0.0f).F32(0.0f).I32(-1).I32(1);
        t.W("savedship_0.dock").I32(static_cast<int32_t>(bytes.size())).Raw(bytes);
        return t.bytes;
    };
    // A cached area: the header and its records, compressed as the cache writes them.
    auto cachedArea = [this](const std::string& records) {
        const std::string path = Written(Header().bytes + records, "area");
        return TestSupport::ReadFileBytes(path);
    };
    auto cache = [](const std::string& compressed) {
        ByteTable t = Header();
        t.I32(55).I32(1).W("Area_0_0.bin").I32(static_cast<int32_t>(compressed.size())).Raw(compressed);
        return t.bytes;
    };

    struct Case
    {
        std::string what;
        std::string bytes;
    };
    std::vector<Case> cases;
    for (const std::string& name : names)
    {
        const std::string record = ThingRecord(6, name).bytes;
        cases.push_back({"object file " + name, (Header().Raw(ThingRecord(5).bytes).Raw(record)).bytes});
        cases.push_back({"ship file naming " + name, docks(shipFile(record))});
        cases.push_back({"cached area naming " + name, cache(cachedArea(record))});
    }
    const std::string soundShip = shipFile(ThingRecord(6).bytes);
    const std::string soundArea = cachedArea(ThingRecord(6).bytes);
    cases.push_back({"garbage ship file", docks("garbage garbage garbage")});
    cases.push_back({"cut ship file", docks(soundShip.substr(0, soundShip.size() - 4))});
    cases.push_back({"ship file of another version", docks("\x07" + soundShip.substr(1))});
    cases.push_back({"garbage cached area", cache("garbage garbage garbage")});
    cases.push_back({"cut cached area", cache(soundArea.substr(0, soundArea.size() - 6))});
    int index = 0;
    for (const Case& c : cases)
    {
        ExpectRefused(Written(c.bytes, "carried" + std::to_string(index++)), c.what);
        EXPECT_FALSE(Platform::FileExists(NarrowToWide(marker))) << c.what;
    }

    // The sound forms of both load.
    ASSERT_TRUE(world->Load(NarrowToWide(Written(docks(soundShip), "soundShip")))) << ReadErrorLog();
    ASSERT_TRUE(world->Load(NarrowToWide(Written(cache(soundArea), "soundArea")))) << ReadErrorLog();
    EXPECT_TRUE(AreaCacheManager::GetInstance()->IsCached(AreaCoords(0, 0)));
    EXPECT_FALSE(Platform::FileExists(NarrowToWide(marker)));
}

TEST_F(WorldLoadRefusalTest, AWorldAreaNamingAFileItMayNotIsRefusedWithWordsSayingSo)
{
    RegisterTestClass<TestObjectOf<WorldArea>>("TestArea");
    WriteData("../Data/Objects/Area.lua", "objectType = 'TestArea'\nname = 'WorldArea'\n");
    const std::string marker = Root() + "/ran.txt";
    const std::string script = "local f = io.open('" + marker + "', 'w')\nf:write('ran')\nf:close()\n";
    WriteData(Root() + "/Evil.lua", script);
    WriteData("../Data/Scripts/Marker.lua", script);
    // A world area's record of its descriptor and sky, or of its startup script, after a
    // sound object.
    auto areaSave = [](const ByteTable& property) {
        ByteTable t = Header();
        t.Raw(ThingRecord(5).bytes);
        t.I32(0).I32(6).W("WorldArea").W("../Data/Objects/Area.lua").W("WorldArea").U8(0).Raw(property.bytes).I32(1);
        return t.bytes;
    };
    auto descriptor = [](const std::string& path, const std::string& sky) {
        ByteTable t;
        t.I32(static_cast<int32_t>(SerialProperty::AreaDescriptor)).W(path).W(sky);
        return t;
    };
    // A startup script's record: its name or text, whether it is a chunk, run once, has run.
    auto startup = [](const std::string& script, uint8_t isChunk) {
        ByteTable t;
        t.I32(static_cast<int32_t>(SerialProperty::StartupScript)).I32(static_cast<int32_t>(script.size()));
        t.Raw(script).U8(isChunk).U8(0).U8(0);
        return t;
    };
    // The file a protected grid restores its blocks from.
    auto blocksFile = [](const std::string& path) {
        ByteTable t;
        t.I32(static_cast<int32_t>(SerialProperty::AreaInfo)).W(path).U8(1);
        return t;
    };
    // One room occluder of the material: revealed, then its bounds.
    auto room = [](const std::string& material) {
        ByteTable t;
        t.I32(static_cast<int32_t>(SerialProperty::RoomOccluders)).I32(1).W(material).U8(0);
        for (int i = 0; i < 6; ++i)
            t.F32(1.0f * i);
        return t;
    };
    // A block processor that grows blocks and throws objects of the file.
    auto growing = [](const std::string& objectFile) {
        ByteTable t;
        t.I32(static_cast<int32_t>(SerialProperty::BlockProcessor)).I32(5).U8(40).U8(41).W(objectFile);
        t.F32(0.5f).F32(0.5f);
        return t;
    };
    // Found, never read: the sky is looked at first.
    WriteData("../Data/Areas/Descriptors/Small.lua", script);
    const std::string outsideDescriptors = "', which lies outside the data folder's area descriptors.";
    struct Case
    {
        std::string what;
        ByteTable property;
        std::string words;
    };
    const Case cases[] = {
        {"absolute", descriptor(Root() + "/Evil.lua", ""),
         "its world area names the area descriptor '" + Root() + "/Evil.lua" + outsideDescriptors},
        {"climbing out", descriptor("../Data/Areas/Descriptors/../../../Evil.lua", ""),
         "its world area names the area descriptor '../Data/Areas/Descriptors/../../../Evil.lua" + outsideDescriptors},
        {"a script of the data", descriptor("../Data/Scripts/Marker.lua", ""),
         "its world area names the area descriptor '../Data/Scripts/Marker.lua" + outsideDescriptors},
        {"a descriptor the data lacks", descriptor("../Data/Areas/Descriptors/Gone.lua", ""),
         "its world area names the area descriptor '../Data/Areas/Descriptors/Gone.lua', which the game's data "
         "does not hold."},
        {"an outside sky", descriptor("../Data/Areas/Descriptors/Small.lua", Root() + "/Evil.lua"),
         "its world area names the sky '" + Root() + "/Evil.lua', which lies outside the data folder's object files."},
        {"an outside startup script", startup(Root() + "/Evil.lua", 0),
         "the startup script of its world area is not one of the game's scripts."},
        {"a precompiled startup chunk", startup("\x1bLuaQ", 1),
         "the startup script of its world area is not one of the game's scripts."},
        {"an outside blocks file", blocksFile(Root() + "/Evil.lua"),
         "an island or ship in it names the blocks file '" + Root() +
             "/Evil.lua', which lies outside the data folder's areas and object files."},
        {"a script of the data as the blocks file", blocksFile("../Data/Scripts/Marker.lua"),
         "an island or ship in it names the blocks file '../Data/Scripts/Marker.lua', which lies outside the data "
         "folder's areas and object files."},
        {"a room material outside", room("../Data/Scripts/Marker.lua"),
         "an island or ship in it names the room material '../Data/Scripts/Marker.lua', which lies outside the data "
         "folder's materials."},
        {"an outside object file of a block processor", growing(Root() + "/Evil.lua"),
         "its world area names the block processor's object file '" + Root() +
             "/Evil.lua', which lies outside the data folder's object files."},
        {"a script of the data as a block processor's object file", growing("../Data/Scripts/Marker.lua"),
         "its world area names the block processor's object file '../Data/Scripts/Marker.lua', which lies outside "
         "the data folder's object files."},
        {"a room material the data lacks", room("../Data/Materials/Gone.lua"),
         "an island or ship in it names the room material '../Data/Materials/Gone.lua', which the game's data does "
         "not hold."},
    };
    int index = 0;
    for (const Case& c : cases)
    {
        const std::string path = Written(areaSave(c.property), "area" + std::to_string(index++));
        ExpectRefused(path, c.what);
        EXPECT_EQ(1, ErrorLogCount("Error loading file " + path + ": " + c.words)) << c.what << "\n" << ReadErrorLog();
        EXPECT_FALSE(Platform::FileExists(NarrowToWide(marker))) << c.what;
    }
}

TEST_F(WorldLoadRefusalTest, AWorldAreaRecordReadWholeButRefusedIsDamagedAndOneCutIsCutShort)
{
    RegisterTestClass<TestObjectOf<WorldArea>>("TestArea");
    WriteData("../Data/Objects/Area.lua", "objectType = 'TestArea'\nname = 'WorldArea'\n");
    // A world area's record of the property after a sound object; the file ends with the
    // area's end tag unless cut.
    auto areaSave = [](const ByteTable& property, bool cut) {
        ByteTable t = Header();
        t.Raw(ThingRecord(5).bytes);
        t.I32(0).I32(6).W("WorldArea").W("../Data/Objects/Area.lua").W("WorldArea").U8(0).Raw(property.bytes);
        if (!cut)
            t.I32(1);
        return t.bytes;
    };
    auto property = [](SerialProperty tag, std::initializer_list<int32_t> values) {
        ByteTable t;
        t.I32(static_cast<int32_t>(tag));
        for (int32_t value : values)
            t.I32(value);
        return t;
    };
    // An area of 4 x 2 cells, the size its descriptor fixes: a saved grid of the area must
    // have it.
    WriteData("../Data/Areas/Descriptors/Tiny.lua",
              "areaName = 'Tiny'\ntownArea = false\nseed = 1\nworldMaxTilesX = 4\nworldMaxTilesY = 2\n"
              "numEmptyBorderTiles = 0\ncellsPerTile = 1\nislandPositionVariance = 0\ncaveTileSize = 1\n"
              "cavePositionVariance = 0\ncavePlacementCutoff = 1\ncaveTilePower = 1\nminCaveCutoutRadius = 0\n"
              "maxCaveCutoutRadius = 0\nmaxTunnelLength = 0\nmaxTunnels = 0\nminTunnels = 0\n"
              "volumeForMinTunnels = 1\nvolumeForMaxTunnels = 1\nboundarySize = { 2, 3 }\nsky = ''\n"
              "backgroundObjectPlacement = ''\ndirtPlacement = ''\norePlacement = ''\nsurfaceOrePlacement = ''\n"
              "noiseDescriptor1 = { islandPlacementCutoffMin = 0, islandTilePower = 1, islandBlurAmountX = 0, "
              "islandBlurAmountY = 0 }\n");
    const int32_t width = 4;
    const int32_t height = 2;
    ByteTable sized;
    sized.I32(static_cast<int32_t>(SerialProperty::AreaDescriptor)).W("../Data/Areas/Descriptors/Tiny.lua").W("");
    // The grid's cells after the descriptor: the size, centre and cell count, then as many
    // cell bytes as given.
    auto blocks = [&sized](int32_t w, int32_t h, float centreX, int32_t count, size_t cellBytes) {
        ByteTable t = sized;
        t.I32(static_cast<int32_t>(SerialProperty::Blocks)).I32(w).I32(h).F32(centreX).F32(0.0f).F32(0.0f).I32(count);
        t.Raw(std::string(cellBytes, '\0'));
        return t;
    };
    // A gas lattice of the given size after its level fields.
    auto gas = [&sized](int32_t w, int32_t h) {
        ByteTable t = sized;
        t.I32(static_cast<int32_t>(SerialProperty::GasGrid)).U8(1).U8(1).I32(2);
        t.F32(1.0f).F32(0.5f).F32(0.5f).F32(0.0f).I32(w).I32(h);
        return t;
    };
    const std::string grid = "an island or ship in it has a block grid of ";
    const std::string size = std::to_string(width) + " x " + std::to_string(height) + " cells";
    const int32_t cells = width * height;
    struct Case
    {
        const char* what;
        ByteTable property;
        bool cut;
        std::string words;
    };
    const Case cases[] = {
        {"a block grid of another size than its area", blocks(width + 1, height, 0.0f, cells + height, 0), false,
         grid + std::to_string(width + 1) + " x " + std::to_string(height) + " cells where one of " + size +
             " belongs."},
        {"a block grid of a negative size", blocks(-1, -1, 0.0f, 1, 0), false,
         grid + "-1 x -1 cells where one of " + size + " belongs."},
        {"a block grid holding one cell more than its size", blocks(width, height, 0.0f, cells + 1, 0), false,
         grid + size + " whose record holds " + std::to_string(cells + 1) + "."},
        {"a block grid holding no cells", blocks(width, height, 0.0f, 0, 0), false,
         grid + size + " whose record holds 0."},
        {"a block grid whose cell count is below zero", blocks(width, height, 0.0f, -1, 0), false,
         grid + size + " whose record holds -1."},
        {"a block grid whose cells are cut short", blocks(width, height, 0.0f, cells, 8), false,
         grid + size + " whose cells are cut short."},
        {"a block grid whose centre is not a number", blocks(width, height, std::nanf(""), cells, 0), false,
         "an island or ship in it has a block grid whose centre is not a number."},
        {"a gas grid of another size than its block grid", gas(width + 7, 0), false,
         "an island or ship in it has a gas grid that does not fit its block grid."},
        {"more island stamps than the record holds", property(SerialProperty::IslandStamps, {1000}), false,
         "an object record is damaged."},
        {"a block processor of no known kind", property(SerialProperty::BlockProcessor, {9999}), false,
         "an object record is damaged."},
        {"a room occluder count below zero", property(SerialProperty::RoomOccluders, {-1}), false,
         "an object record is damaged."},
        {"a placeable slot holding no object record", property(SerialProperty::Placeables, {1}).U8(1).I32(77), false,
         "an object record is damaged."},
        {"a dock record cut inside its corners", property(SerialProperty::DockInfo, {}).U8(1).I32(3), true,
         "an object record is cut short."},
        {"an island stamp count cut", property(SerialProperty::IslandStamps, {}).U8(1).U8(0), true,
         "an object record is cut short."},
    };
    int index = 0;
    for (const Case& c : cases)
    {
        const std::string path = Written(areaSave(c.property, c.cut), "area" + std::to_string(index++));
        ExpectRefused(path, c.what);
        EXPECT_EQ(1, ErrorLogCount("Error loading file " + path + ": " + c.words)) << c.what << "\n" << ReadErrorLog();
        EXPECT_FALSE(ErrorLogHas("Expected a game object id")) << c.what << "\n" << ReadErrorLog();
        // A record that cannot be taken is logged, never asserted on by the grid's readers.
        for (const std::string& entry : ErrorLogEntries())
            EXPECT_EQ(std::string::npos, entry.find("GameObject/Island/")) << c.what << ": " << entry;
    }
}

// A world area's stamps are read one after another: the first that cannot be taken ends
// the reading, and the area is refused whole in the words of its fault (a file it names, a
// damaged record, a cut one), never read on past the end of the file. Each case is a sound
// stamp, the faulty one, then another sound stamp.
TEST_F(WorldLoadRefusalTest, AWorldAreaWhoseMiddleIslandStampCannotBeTakenIsRefusedWhole)
{
    RegisterTestClass<TestObjectOf<WorldArea>>("TestArea");
    WriteData("../Data/Objects/Area.lua", "objectType = 'TestArea'\nname = 'WorldArea'\n");
    WriteData("../Data/Objects/IslandStamps/Rock.lua", "objectType = 'IslandStamp'\nname = 'Rock'\n");
    const std::string marker = Root() + "/ran.txt";
    const std::string script = "local f = io.open('" + marker + "', 'w')\nf:write('ran')\nf:close()\n";
    WriteData(Root() + "/Evil.lua", script);
    WriteData("../Data/Scripts/Marker.lua", script);
    // One stamp's record: its header, then its position and end tag.
    auto stamp = [](int32_t id, const std::string& file) {
        ByteTable t;
        t.I32(0).I32(id).W("Stamp" + std::to_string(id)).W(file).W("Rock").U8(0);
        t.I32(static_cast<int32_t>(SerialProperty::Position)).F32(1.0f).F32(2.0f).F32(0.0f).I32(1);
        return t;
    };
    const std::string rock = "../Data/Objects/IslandStamps/Rock.lua";
    // The area's record after a sound object: the stamp list, then the area's end tag
    // unless the file is cut inside the middle stamp.
    auto areaSave = [&](const ByteTable& middle, bool cut) {
        ByteTable t = Header();
        t.Raw(ThingRecord(5).bytes);
        t.I32(0).I32(6).W("WorldArea").W("../Data/Objects/Area.lua").W("WorldArea").U8(0);
        t.I32(static_cast<int32_t>(SerialProperty::IslandStamps)).I32(3);
        t.Raw(stamp(7, rock).bytes).Raw(middle.bytes);
        if (!cut)
            t.Raw(stamp(9, rock).bytes).I32(1);
        return t.bytes;
    };
    ByteTable unknownTag;
    unknownTag.I32(0).I32(8).W("Stamp8").W(rock).W("Rock").U8(0).I32(9999).I32(1);
    ByteTable negativeText;
    negativeText.I32(0).I32(8).I32(-5);
    ByteTable noRecord;
    noRecord.I32(77).I32(8);
    ByteTable cutInside;
    cutInside.I32(0).I32(8).W("Stamp8").W(rock).W("Rock").U8(0).I32(static_cast<int32_t>(SerialProperty::Position));
    cutInside.F32(1.0f);
    const std::string named = "its world area names the island stamp '";
    struct Case
    {
        std::string what;
        ByteTable middle;
        bool cut;
        std::string words;
    };
    const Case cases[] = {
        {"an outside stamp", stamp(8, Root() + "/Evil.lua"), false,
         named + Root() + "/Evil.lua', which lies outside the data folder's object files."},
        {"a script of the data as the stamp", stamp(8, "../Data/Scripts/Marker.lua"), false,
         named + "../Data/Scripts/Marker.lua', which lies outside the data folder's object files."},
        {"a stamp the data lacks", stamp(8, "../Data/Objects/IslandStamps/Gone.lua"), false,
         named + "../Data/Objects/IslandStamps/Gone.lua', which the game's data does not hold."},
        {"an object of another kind", stamp(8, "../Data/Objects/Thing.lua"), false,
         named + "../Data/Objects/Thing.lua', which is not an island stamp."},
        {"a stamp with an unknown property", unknownTag, false, "an object record is damaged."},
        {"a stamp header with a negative text", negativeText, false, "an object record is damaged."},
        {"no object record where the stamp should be", noRecord, false, "an object record is damaged."},
        {"a file cut inside the stamp", cutInside, true, "an object record is cut short."},
    };
    int index = 0;
    for (const Case& c : cases)
    {
        const std::string path = Written(areaSave(c.middle, c.cut), "stamps" + std::to_string(index++));
        ExpectRefused(path, c.what);
        EXPECT_EQ(1, ErrorLogCount("Error loading file " + path + ": " + c.words)) << c.what << "\n" << ReadErrorLog();
        EXPECT_FALSE(ErrorLogHas("Expected a game object id")) << c.what << "\n" << ReadErrorLog();
        EXPECT_FALSE(Platform::FileExists(NarrowToWide(marker))) << c.what;
    }
}

TEST_F(WorldLoadRefusalTest, ObjectFilesOutsideTheDataSetAreRefusedAndNeverRun)
{
    // A Lua file that leaves a marker when it runs, and makes an object all the same.
    const std::string marker = Root() + "/ran.txt";
    const std::string script = "local f = io.open('" + marker + "', 'w')\nf:write('ran')\nf:close()\n"
                               "objectType = 'SavedThing'\nname = 'Thing'\n";
    WriteData(Root() + "/Evil.lua", script);
    WriteData("../Evil.lua", script);
    WriteData("../Data/Objects/Marker.lua", script);
    // The marker works: the file run from the data folder leaves it.
    GameObject* probe = world->CreateObject(L"../Data/Objects/Marker.lua", nullptr, 0.0f, 50);
    ASSERT_NE(nullptr, probe);
    GameWorld::DiscardObject(probe);
    ASSERT_TRUE(Platform::FileExists(NarrowToWide(marker)));
    Platform::RemoveFile(NarrowToWide(marker));
    ASSERT_FALSE(Platform::FileExists(NarrowToWide(marker)));

    const std::string files[] = {
        Root() + "/Evil.lua",                  // absolute
        "../Evil.lua",                         // beside the data folder
        "../Data/../Evil.lua",                 // climbs out of it
        "../Data/Objects/../../Evil.lua",      // climbs out further down
        "..\\Data\\Objects\\..\\..\\Evil.lua", // the same with the other slash
        "../Data//Objects/Thing.lua",          // an empty segment
        "../Data/./Objects/Thing.lua",         // a "." segment
        "../Data/Objects/Gone.lua",            // no such data file
        "../Data/Objects",                     // a folder
        "Objects/Thing.lua",                   // not below "../Data/"
    };
    int index = 0;
    for (const std::string& file : files)
    {
        ByteTable save = Header();
        save.Raw(ThingRecord(5).bytes).Raw(ThingRecord(6, file).bytes);
        const std::string path = Written(save.bytes, "outside" + std::to_string(index++));
        ExpectRefused(path, file);
        EXPECT_EQ(1, ErrorLogCountStartingWith("Refused the object file '" + file + "' of a saved object: "))
            << file << "\n" << ReadErrorLog();
        EXPECT_FALSE(Platform::FileExists(NarrowToWide(marker))) << file;
    }

    // A record inside another one goes through the same gate.
    ByteTable nested = ThingRecord(7, Root() + "/Evil.lua");
    MemoryInputArchive archive(reinterpret_cast<const uint8_t*>(nested.bytes.data()) + 4,
                               static_cast<int32_t>(nested.bytes.size()) - 4);
    ClearErrorLog();
    EXPECT_EQ(nullptr, UnSerializeGameObjectT<SerializeObject>(archive, world));
    EXPECT_EQ(1, ErrorLogCountStartingWith("Refused the object file '" + Root() + "/Evil.lua' of a saved object: "))
        << ReadErrorLog();
    EXPECT_FALSE(Platform::FileExists(NarrowToWide(marker)));

    // The data file under either slash loads.
    ByteTable sound = Header();
    sound.Raw(ThingRecord(5, "..\\Data\\Objects\\Thing.lua").bytes);
    ASSERT_TRUE(world->Load(NarrowToWide(Written(sound.bytes, "backslashes")))) << ReadErrorLog();
    EXPECT_NE(nullptr, world->FindObjectById(5));
}

TEST_F(WorldLoadRefusalTest, IdsThatLeaveNoRoomToGrowAreRefused)
{
    auto headerWithNextId = [](int32_t nextId) {
        ByteTable t;
        t.I32(44).I32(nextId).I32(0).I32(0);
        return t;
    };
    struct Case
    {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"next id at the top", headerWithNextId(INT32_MAX).bytes},
        {"next id past the limit", headerWithNextId(MaxArchivedGameObjectId + 2).bytes},
        {"negative next id", headerWithNextId(-5).bytes},
        {"object id at the top", headerWithNextId(3).Raw(ThingRecord(INT32_MAX).bytes).bytes},
        {"object id past the limit", headerWithNextId(3).Raw(ThingRecord(MaxArchivedGameObjectId + 1).bytes).bytes},
    };
    int index = 0;
    for (const Case& c : cases)
        ExpectRefused(Written(c.bytes, "ids" + std::to_string(index++)), c.what);

    // What the world writes at the edge of the range loads, and the world never hands out
    // an id its own save would refuse: a spent world makes no more objects, and its save
    // loads again.
    struct Edge
    {
        const char* what;
        int32_t nextId;
        int32_t objectId;
        int32_t handedOut; // the id the next object takes, -1 for none
    };
    const Edge edges[] = {
        {"object below the top", MaxArchivedGameObjectId, MaxArchivedGameObjectId - 1, MaxArchivedGameObjectId},
        {"object at the top", MaxArchivedGameObjectId + 1, MaxArchivedGameObjectId, -1},
        {"object at the top, next id below it", 3, MaxArchivedGameObjectId, -1},
        {"spent next id", MaxArchivedGameObjectId + 1, 5, -1},
    };
    WorldLoadRefusalMessages messages;
    // A world with room to grow loads without a word.
    delete world;
    MakeWorld();
    RegisterTestClass<SavedThing>("SavedThing");
    ASSERT_TRUE(world->Load(NarrowToWide(validPath))) << ReadErrorLog();
    EXPECT_TRUE(messages.errors.empty());
    for (const Edge& e : edges)
    {
        SCOPED_TRACE(e.what);
        delete world;
        MakeWorld();
        RegisterTestClass<SavedThing>("SavedThing");
        ByteTable edge = headerWithNextId(e.nextId);
        edge.Raw(ThingRecord(e.objectId).bytes);
        messages.errors.clear();
        ASSERT_TRUE(world->Load(NarrowToWide(Written(edge.bytes, "edge")))) << ReadErrorLog();
        // The player is told how little room the world has left.
        ASSERT_EQ(1u, messages.errors.size());
        EXPECT_EQ(0u, messages.errors[0].find(L"This save has room for " +
                                              std::to_wstring(e.handedOut >= 0 ? 1 : 0) + L" more new things"))
            << WideToUtf8(messages.errors[0]);
        ClearErrorLog();
        GameObject* next = world->CreateObject(L"../Data/Objects/Thing.lua", nullptr, 0.0f);
        if (e.handedOut >= 0)
        {
            ASSERT_NE(nullptr, next);
            EXPECT_EQ(e.handedOut, next->GetId());
            ASSERT_TRUE(world->AddObject(next));
            next = world->CreateObject(L"../Data/Objects/Thing.lua", nullptr, 0.0f);
        }
        EXPECT_EQ(nullptr, next);
        EXPECT_EQ(MaxArchivedGameObjectId + 1, world->GetNextId());
        EXPECT_EQ(1, ErrorLogCountStartingWith("The world has no object id left to give")) << ReadErrorLog();
        // The spent world's save is written, reported as written, and loads whole.
        const std::string again = Root() + "/again.bin";
        ASSERT_TRUE(world->Save(NarrowToWide(again), true)) << ReadErrorLog();
        const size_t objects = world->GetObjects().size();
        delete world;
        MakeWorld();
        RegisterTestClass<SavedThing>("SavedThing");
        ASSERT_TRUE(world->Load(NarrowToWide(again))) << ReadErrorLog();
        EXPECT_EQ(objects, world->GetObjects().size());
        EXPECT_EQ(MaxArchivedGameObjectId + 1, world->GetNextId());
    }

    // A world pushed past the range by hand is not written, and says so.
    world->SetNextId(MaxArchivedGameObjectId + 2);
    const std::string refused = Root() + "/refused.bin";
    ClearErrorLog();
    EXPECT_FALSE(world->Save(NarrowToWide(refused), true));
    EXPECT_FALSE(Platform::FileExists(NarrowToWide(refused)));
    EXPECT_EQ(1, ErrorLogCountStartingWith("Error saving file " + refused + ": its object ids are out of range."))
        << ReadErrorLog();

    // A world whose counter is spent makes nothing rather than wrapping round.
    world->SetNextId(INT32_MAX);
    ClearErrorLog();
    EXPECT_EQ(nullptr, world->CreateObject(L"../Data/Objects/Thing.lua", nullptr, 0.0f));
    EXPECT_EQ(INT32_MAX, world->GetNextId());
    EXPECT_EQ(1, ErrorLogCountStartingWith("The world has no object id left to give")) << ReadErrorLog();

    // A record inside another one (a grid's placeable) is held to the same range.
    const struct
    {
        int32_t id;
        bool taken;
    } nested[] = {{MaxArchivedGameObjectId - 1, true}, {MaxArchivedGameObjectId, true},
                  {MaxArchivedGameObjectId + 1, false}, {INT32_MAX, false}, {-1, false}};
    for (const auto& n : nested)
    {
        ByteTable record = ThingRecord(n.id);
        MemoryInputArchive archive(reinterpret_cast<const uint8_t*>(record.bytes.data()) + 4,
                                   static_cast<int32_t>(record.bytes.size()) - 4);
        ClearErrorLog();
        SerializeObject* object = UnSerializeGameObjectT<SerializeObject>(archive, world);
        EXPECT_EQ(n.taken, object != nullptr) << n.id << "\n" << ReadErrorLog();
        if (object)
            GameWorld::DiscardObject(object);
        else
            EXPECT_EQ(1, ErrorLogCountStartingWith("The saved object 'Thing" + std::to_string(n.id) + "' has the id"))
                << ReadErrorLog();
    }
}

TEST_F(WorldLoadRefusalTest, ADamagedObjectRecordRefusesTheWholeFile)
{
    // Six objects, the second of which is damaged in one way or another; none is taken.
    auto six = [](const std::string& damaged) {
        ByteTable t = Header();
        t.Raw(ThingRecord(5).bytes).Raw(damaged);
        for (int32_t id = 7; id < 11; ++id)
            t.Raw(ThingRecord(id).bytes);
        return t.bytes;
    };
    ByteTable negativeName;
    negativeName.I32(0).I32(6).W("Thing6").W("../Data/Objects/Thing.lua").I32(-2);
    negativeName.I32(2).F32(1.0f).F32(2.0f).F32(3.0f).I32(34).F32(0.5f).I32(5).I32(1);
    ByteTable negativeFile;
    negativeFile.I32(0).I32(6).W("Thing6").I32(-1).W("Thing").U8(0).I32(1);
    ByteTable unknownProperty;
    unknownProperty.I32(0).I32(6).W("Thing6").W("../Data/Objects/Thing.lua").W("Thing").U8(0);
    unknownProperty.I32(2).F32(1.0f).F32(2.0f).F32(3.0f).I32(77).I32(34).F32(0.5f).I32(5).I32(1);
    ByteTable notItsProperty;
    notItsProperty.I32(0).I32(6).W("Thing6").W("../Data/Objects/Thing.lua").W("Thing").U8(0);
    notItsProperty.I32(36).F32(0.5f).I32(1);
    struct Case
    {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"negative name count", six(negativeName.bytes)},
        {"negative object file count", six(negativeFile.bytes)},
        {"unknown property tag", six(unknownProperty.bytes)},
        {"property of another class", six(notItsProperty.bytes)},
    };
    int index = 0;
    for (const Case& c : cases)
        ExpectRefused(Written(c.bytes, "record" + std::to_string(index++)), c.what);

    // The last record without its end tag is cut, though the file ends with it.
    ByteTable unterminated = Header();
    const std::string record = ThingRecord(5).bytes;
    unterminated.Raw(record.substr(0, record.size() - 4));
    ExpectRefused(Written(unterminated.bytes, "unterminated"), "no end tag");
}

TEST_F(WorldLoadRefusalTest, ACheckReadsTheWholeFileAndChangesNothing)
{
    // The valid save holds the ids of this world's own two objects: the check reads its
    // objects beside them and keeps none.
    const std::map<GameObjectId, GameObject*> before(world->GetObjects().begin(), world->GetObjects().end());
    ClearErrorLog();
    EXPECT_TRUE(world->CheckSave(NarrowToWide(validPath))) << ReadErrorLog();
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
    world->ProcessPendingDestruction();
    const std::map<GameObjectId, GameObject*> after(world->GetObjects().begin(), world->GetObjects().end());
    EXPECT_TRUE(before == after);
    EXPECT_EQ(2, world->GetNextId());
    EXPECT_TRUE(mapBefore == MapBytes());
    EXPECT_EQ(world->FindObjectById(0), world->FindObjectBySerializeId(L"Thing0"));
    EXPECT_FALSE(world->IsCheckingArchive());
}
