// The object factory: prototypes cached by exact path (null results included), the
// no-cache files run afresh, files found in the pack first.

#include "GameObjectTestSupport.h"

#include "Core/IO/GameFileSystem.h"

#include <string>
#include <utility>
#include <vector>

namespace
{
// Checks when a GameObjectFactory runs an object file, when it copies a kept prototype and when it
// does neither. The tests write small Lua files, request them by path and then read the journal,
// where a build event marks a file that produced an object and a clone event marks a copy.
// Failures are counted in the error log. Objects handed out belong to the test, which deletes them
// through Discard, while prototypes stay with the factory.
class FactoryTest : public GameWorldTest
{
protected:
    void SetUp() override
    {
        GameWorldTest::SetUp();
        // A fatal failure in the base SetUp merely returns from that function, so it has to be
        // checked here before a world is built on a broken setup.
        if (HasFatalFailure())
            return;
        MakeWorld();
    }

    // Borrowed from the world made in SetUp, so tests that need a second factory create their own.
    GameObjectFactory& Factory() { return world->GetFactory(); }

    static void Discard(GameObject* object) { delete object; }

    // Writes "./BIG.FILE" holding the files (index lines "size offset path") and loads it.
    static void WritePack(const std::vector<std::pair<std::string, std::string>>& files)
    {
        TestSupport::WriteFileBytes("BIG.FILE", TestSupport::PackBytes(files));
        // The pack is loaded after it has been written, and tests call this before their first
        // request so that the factory finds the packed files.
        GameFileSystem::GetInstance()->LoadPack();
    }
};

TEST_F(FactoryTest, ACacheableFileRunsOnceAndEveryRequestGetsItsOwnCopy)
{
    WriteObjectFile("../Data/Objects/Box.lua", "Box", 7);
    GameObject* first = Factory().CreateObject(L"../Data/Objects/Box.lua");
    // Changing the file afterwards changes nothing: the prototype is kept.
    WriteObjectFile("../Data/Objects/Box.lua", "Box", 99);
    GameObject* second = Factory().CreateObject(L"../Data/Objects/Box.lua");
    ASSERT_NE(nullptr, first);
    ASSERT_NE(nullptr, second);
    EXPECT_NE(first, second);
    EXPECT_EQ(1, journal.CountStartingWith("build"));
    // Even the first request is answered with a clone, not with the object the file built. The -1
    // is the id of an object that no world has initialised.
    EXPECT_EQ(2, journal.Count("clone -1"));
    for (GameObject* object : {first, second})
    {
        TestObject* box = dynamic_cast<TestObject*>(object);
        ASSERT_NE(nullptr, box);
        // Still the value from the first writing of the file, not 99.
        EXPECT_EQ(7, box->value);
        EXPECT_EQ(-1, box->GetId());
        EXPECT_EQ(L"TestObject", box->GetObjectType());
    }
    ASSERT_EQ(1u, Factory().GetPrototypes().size());
    GameObject* prototype = Factory().GetPrototypes().begin()->second;
    // Neither caller holds the prototype itself, so deleting or changing a handed-out object
    // cannot damage the cache.
    EXPECT_NE(first, prototype);
    EXPECT_NE(second, prototype);

    // Another spelling of the path is another cache entry.
    GameObject* third = Factory().CreateObject(L"..\\Data\\Objects\\Box.lua");
    ASSERT_NE(nullptr, third);
    // Paths are compared as written, without turning backslashes round, so the same file is run a
    // second time.
    EXPECT_EQ(2, journal.CountStartingWith("build"));
    EXPECT_EQ(2u, Factory().GetPrototypes().size());
    for (GameObject* object : {first, second, third})
        Discard(object);
}

TEST_F(FactoryTest, AFactoryWithAPrototypeSourceHasTheSourceRunEachFileOnce)
{
    WriteObjectFile("../Data/Objects/Box.lua", "Box", 7);
    WriteObjectFile("../Data/Objects/WorldArea.lua", "Area", 3);
    // These two are bare factories without the test classes registered, so the boxes below can
    // come only from the source.
    GameObjectFactory first;
    GameObjectFactory second;
    first.SetPrototypeSource(&Factory());
    second.SetPrototypeSource(&Factory());
    std::vector<GameObject*> made;
    for (GameObjectFactory* factory : {&first, &second, &first})
        made.push_back(factory->CreateObject(L"../Data/Objects/Box.lua"));
    // One run of the file, in the source; every request gets a copy of its own.
    EXPECT_EQ(1, journal.CountStartingWith("build"));
    // Three requests through two factories make three clones of the one prototype.
    EXPECT_EQ(3, journal.Count("clone -1"));
    EXPECT_EQ(1u, Factory().GetPrototypes().size());
    // The borrowing factories keep nothing of their own; the prototype is stored in the source
    // alone.
    EXPECT_TRUE(first.GetPrototypes().empty());
    EXPECT_TRUE(second.GetPrototypes().empty());
    for (GameObject* object : made)
    {
        TestObject* box = dynamic_cast<TestObject*>(object);
        ASSERT_NE(nullptr, box);
        EXPECT_EQ(7, box->value);
    }
    EXPECT_NE(made[0], made[2]);

    // A file missing from the data yields nothing through the source as well, and a
    // no-cache file is run by the factory asked (which knows no test class), never by the
    // source.
    EXPECT_EQ(nullptr, first.CreateObject(L"../Data/Objects/Missing.lua"));
    // Emptied so that the clone count below covers the WorldArea request by itself.
    journal.events.clear();
    made.push_back(first.CreateObject(L"../Data/Objects/WorldArea.lua"));
    // The null stays in the list, which is harmless because deleting a null pointer does nothing.
    EXPECT_EQ(nullptr, made.back());
    EXPECT_EQ(0, journal.Count("clone -1"));

    // A factory is never its own source.
    Factory().SetPrototypeSource(&Factory());
    // If the factory had accepted itself as source, this request would be passed back to itself
    // without end.
    made.push_back(Factory().CreateObject(L"../Data/Objects/Box.lua"));
    ASSERT_NE(nullptr, made.back());
    for (GameObject* object : made)
        Discard(object);
}

TEST_F(FactoryTest, NoCacheFilesRunEveryTimeAndHandOutTheBuiltObject)
{
    ASSERT_EQ(13u, Factory().GetNoCacheFiles().size());
    // First and last entries are checked along with the count, which pins the order of the list as
    // well as its length.
    EXPECT_EQ(L"../Data/Objects/Airship.lua", Factory().GetNoCacheFiles().front());
    EXPECT_EQ(L"../Data/Objects/WorldArea.lua", Factory().GetNoCacheFiles().back());

    WriteObjectFile("../Data/Objects/WorldArea.lua", "Area", 1);
    WriteObjectFile("../Data/Objects/AirShips/CorpseShips/SquidShipFlip.lua", "Squid", 2);
    for (const wchar_t* path : {L"../Data/Objects/WorldArea.lua", L"../Data/Objects/AirShips/CorpseShips/SquidShipFlip.lua"})
    {
        journal.events.clear();
        GameObject* first = Factory().CreateObject(path);
        GameObject* second = Factory().CreateObject(path);
        ASSERT_NE(nullptr, first) << path;
        ASSERT_NE(nullptr, second) << path;
        EXPECT_NE(first, second);
        // Two requests give two builds and no clone: the caller receives the very object the
        // script made.
        EXPECT_EQ(2, journal.CountStartingWith("build")) << path;
        EXPECT_EQ(0, journal.CountStartingWith("clone")) << path;
        Discard(first);
        Discard(second);
    }
    // Neither path may leave an entry behind, not even one that goes unused.
    EXPECT_TRUE(Factory().GetPrototypes().empty());

    // Matched exactly: another case is an ordinary, cached file.
    EXPECT_TRUE(Factory().IsNoCacheFile(L"../Data/Objects/WorldArea.lua"));
    // A change of case, other slashes, a missing ../ or a trailing space is enough to miss the
    // list.
    EXPECT_FALSE(Factory().IsNoCacheFile(L"../Data/Objects/worldarea.lua"));
    EXPECT_FALSE(Factory().IsNoCacheFile(L"..\\Data\\Objects\\WorldArea.lua"));
    EXPECT_FALSE(Factory().IsNoCacheFile(L"Data/Objects/WorldArea.lua"));
    EXPECT_FALSE(Factory().IsNoCacheFile(L"../Data/Objects/WorldArea.lua "));
}

TEST_F(FactoryTest, AFileThatYieldsNothingIsRememberedAndLoggedOnce)
{
    // A null text means that no file is written, which gives the missing-file case. The message is
    // matched by its beginning, since a script error may carry more detail after the path.
    struct Case
    {
        const char* file;
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"../Data/Objects/Unknown.lua", "objectType = \"EngineShipComponent\"\n",
         "Blueprint for type: EngineShipComponent not found"},
        {"../Data/Objects/Broken.lua", "objectType = \n", "Error running: ../Data/Objects/Broken.lua"},
        {"../Data/Objects/Missing.lua", nullptr, "Error running: ../Data/Objects/Missing.lua"},
    };
    for (const Case& c : cases)
    {
        if (c.text)
            WriteData(c.file, c.text);
        std::wstring path = NarrowToWide(c.file);
        // Cleared before the pair of requests, so a count of one shows that the second was
        // answered from the cache without running the file again.
        ClearErrorLog();
        EXPECT_EQ(nullptr, Factory().CreateObject(path)) << c.file;
        EXPECT_EQ(nullptr, Factory().CreateObject(path)) << c.file;
        EXPECT_EQ(1, ErrorLogCountStartingWith(c.message)) << c.file;
        auto found = Factory().GetPrototypes().find(path);
        // An entry holding null differs from no entry at all: the first is a remembered failure,
        // the second a path never asked for.
        ASSERT_NE(Factory().GetPrototypes().end(), found) << c.file;
        EXPECT_EQ(nullptr, found->second);
    }
    EXPECT_EQ(0, journal.CountStartingWith("build"));
}

TEST_F(FactoryTest, APathTooLongForTheScriptSpaceIsRefusedNotCutShort)
{
    // The path comes to 16 + 260 + 4 = 280 characters.
    std::wstring path = L"../Data/Objects/" + std::wstring(260, L'a') + L".lua";
    EXPECT_EQ(nullptr, Factory().CreateObject(path));
    EXPECT_EQ(1, ErrorLogCountStartingWith("Path is too long to open: ../Data/Objects/aaa"));
}

TEST_F(FactoryTest, ObjectFilesAreReadFromThePackFirst)
{
    // The loose file and the packed one share a path and differ in name, so the name of the object
    // tells which of them was run.
    WriteObjectFile("../Data/Objects/Box.lua", "LooseBox", 1);
    WritePack({{"../Data/Objects/Box.lua", "objectType = \"TestObject\"\nname = \"PackedBox\"\nvalue = 2\n"}});
    GameObject* box = Factory().CreateObject(L"../Data/Objects/Box.lua");
    ASSERT_NE(nullptr, box);
    EXPECT_EQ(L"PackedBox", box->GetNameString());
    Discard(box);
}
} // namespace
