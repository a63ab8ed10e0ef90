// The area cache: its folder in the application-data folder, areas written when left and
// found again by their coordinates, special areas never cached, and the cache emptied.

#include "WorldSaveTestSupport.h"

#include "Game/World/AreaCacheManager.h"

#include <string>

namespace
{
// Paths of the cache are built with backslashes, which the file layer turns into slashes.
std::wstring Slashed(std::wstring path)
{
    for (wchar_t& c : path)
        if (c == L'\\')
            c = L'/';
    return path;
}

class AreaCacheManagerTest : public GameWorldTest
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
        WorldMap* map = world->GetWorldMap();
        map->ResizeGrid(4, 4);
        for (int32_t y = 0; y < 4; ++y)
            for (int32_t x = 0; x < 4; ++x)
                map->GetAreaInfo(AreaCoords(x, y))->areaName = MakeAreaName(AreaCoords(x, y));
        AreaCacheManager::Create();
        cache = AreaCacheManager::GetInstance();
        folder = AppFolder() + "AreaCache/";
    }

    void TearDown() override
    {
        delete world;
        world = nullptr;
        AreaCacheManager::Destroy();
        GameWorldTest::TearDown();
    }

    AreaCacheManager* cache = nullptr;
    std::string folder;
};
} // namespace

TEST_F(AreaCacheManagerTest, InitEmptiesTheFolderOfCachedAreasOnly)
{
    ASSERT_TRUE(Platform::CreateDirectoryRecursive(NarrowToWide(folder)));
    TestSupport::WriteFileBytes(folder + "Old.bin", "x");
    TestSupport::WriteFileBytes(folder + "notes.txt", "kept");
    cache->Init();
    EXPECT_EQ(NarrowToWide(folder), Slashed(cache->GetCacheFolder()));
    EXPECT_FALSE(Platform::FileExists(NarrowToWide(folder + "Old.bin")));
    EXPECT_TRUE(Platform::FileExists(NarrowToWide(folder + "notes.txt")));
}

TEST_F(AreaCacheManagerTest, LeftAreasAreCachedUnderTheirNamesAndSpecialAreasNever)
{
    cache->Init();
    ClearErrorLog();
    SavedThing* player = Spawn<SavedThing>(L"../Data/Objects/Thing.lua", Vector3(1.0f, 1.0f, 0.0f));
    ASSERT_NE(nullptr, Spawn<SavedThing>(L"../Data/Objects/Thing.lua", Vector3(2.0f, 2.0f, 0.0f)));
    world->GetWorldMap()->SetCurrentArea(AreaCoords(2, 3));
    Vector<GameObject*> travellers;
    travellers.push_back(player);
    cache->SaveArea(world, &travellers);
    EXPECT_TRUE(cache->IsCached(AreaCoords(2, 3)));
    ASSERT_NE(nullptr, cache->GetCachePath(AreaCoords(2, 3)));
    std::string file = folder + "Area_2_3.bin";
    EXPECT_EQ(NarrowToWide(file), Slashed(*cache->GetCachePath(AreaCoords(2, 3))));
    std::string bytes = InflateFile(file);
    ASSERT_GE(bytes.size(), 20u);
    // The header carries the area; an area save has no sections and leaves the traveller out.
    EXPECT_EQ(ByteTable().I32(44).I32(2).I32(2).I32(3).I32(0).I32(1).bytes, bytes.substr(0, 24));

    // Left again: the same file is written anew.
    world->DestroyObject(world->FindObjectById(1));
    cache->SaveArea(world, &travellers);
    EXPECT_EQ(16u, InflateFile(file).size());
    EXPECT_EQ(1u, cache->GetIndex().size());

    // The index is rebuilt from the files' headers.
    cache->RebuildIndex();
    EXPECT_TRUE(cache->IsCached(AreaCoords(2, 3)));
    EXPECT_FALSE(cache->IsCached(AreaCoords(3, 2)));

    AreaInfo* vault = ENGINE_NEW AreaInfo();
    vault->areaName = L"Vault";
    world->GetWorldMap()->AddSpecialArea(vault);
    world->GetWorldMap()->EnterSpecialArea(L"Vault");
    cache->SaveArea(world, &travellers);
    EXPECT_FALSE(Platform::FileExists(NarrowToWide(folder + "Vault.bin")));
    EXPECT_EQ(1u, cache->GetIndex().size());
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();

    cache->ClearCache();
    EXPECT_FALSE(cache->IsCached(AreaCoords(2, 3)));
    EXPECT_FALSE(Platform::FileExists(NarrowToWide(file)));
}
