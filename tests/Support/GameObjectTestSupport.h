#pragma once
// Game objects for the tests of the object model and the world, and a fixture with a
// world in a throw-away program folder.
//
// TestObjectOf<Base> completes any abstract object class (SerializeObject, Creature,
// Airship, ...) with a stored position and rotation, and writes what happens to it into
// the journal of the running test: "build 0" (made from a table), "clone", "update 3",
// "uninit 3", "delete 3" (the number is the object's id). Hooks let a test act from inside
// an update or an Uninitialize, where the world's own protocol is at stake.

#include "GameFilesFixture.h"

#include "Box2D/Box2DManager.h"
#include "Core/IO/GameFileSystem.h"
#include "Core/Memory/MemoryManager.h"
#include "Core/WideFormat.h"
#include "Game/Generation/ContentWorldSetup.h"
#include "Game/GameObject/SerializeObject.h"
#include "Game/World/GameWorld.h"
#include "Lua/GlobalScriptConfig.h"
#include "Lua/ScriptTableAccessor.h"
#include "Platform/FileSystem.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

struct ObjectJournal
{
    std::vector<std::string> events;

    int Count(const std::string& event) const
    {
        return static_cast<int>(std::count(events.begin(), events.end(), event));
    }
    int CountStartingWith(const std::string& prefix) const
    {
        int count = 0;
        for (const std::string& event : events)
            if (event.compare(0, prefix.size(), prefix) == 0)
                ++count;
        return count;
    }
    // The events that begin with prefix, in order.
    std::vector<std::string> Matching(const std::string& prefix) const
    {
        std::vector<std::string> result;
        for (const std::string& event : events)
            if (event.compare(0, prefix.size(), prefix) == 0)
                result.push_back(event);
        return result;
    }

    // The journal of the running test; null outside one.
    static ObjectJournal*& Current()
    {
        static ObjectJournal* current = nullptr;
        return current;
    }
};

template <typename Base>
class TestObjectOf : public Base
{
public:
    explicit TestObjectOf(ScriptTableAccessor& table) : Base(table)
    {
        value = table.GetInt("value", 0, false);
        Note("build");
    }
    explicit TestObjectOf(const wchar_t* name) : Base(name) {}
    TestObjectOf(const TestObjectOf& other)
        : Base(other), value(other.value), m_position(other.m_position), m_rotation(other.m_rotation)
    {
        Note("clone");
    }
    ~TestObjectOf() override { Note("delete"); }

    GameObject* Clone() const override { return ENGINE_NEW TestObjectOf(*this); }
    void AddToRenderQueue(const Frustum&, RenderQueue*) override {}
    void Initialize(GameObjectId id, GameWorld* world, const Vector3* position, float rotation) override
    {
        Base::Initialize(id, world, position, rotation);
        if (position)
            m_position = *position;
        m_rotation = rotation;
    }
    void Uninitialize() override
    {
        Note("uninit");
        if (onUninitialize)
            onUninitialize(*this);
    }
    void Update(float) override
    {
        Note("update");
        if (onUpdate)
            onUpdate(*this);
    }
    Vector3 GetPosition() const override { return m_position; }
    void SetPosition(const Vector3& position) override { m_position = position; }
    float GetRotation() const override { return m_rotation; }
    void SetRotation(float rotation) override { m_rotation = rotation; }
    AABB GetAABB() const override { return AABB(); }

    int value = 0;
    std::function<void(TestObjectOf&)> onUpdate;
    std::function<void(TestObjectOf&)> onUninitialize;

private:
    void Note(const char* what) const
    {
        if (ObjectJournal* journal = ObjectJournal::Current())
            journal->events.push_back(std::string(what) + " " + std::to_string(this->GetId()));
    }

    Vector3 m_position;
    float m_rotation = 0.0f;
};

typedef TestObjectOf<SerializeObject> TestObject;

// A program folder of its own with the script configuration and the file system, and a
// journal for the test objects. The world is built on request, and so is the physics
// manager, which goes right after the world.
class GameWorldTest : public GameFilesTest
{
protected:
    void SetUp() override
    {
        GameFilesTest::SetUp();
        if (HasFatalFailure())
            return;
        ObjectJournal::Current() = &journal;
    }

    void TearDown() override
    {
        delete world;
        world = nullptr;
        StopPhysics();
        ObjectJournal::Current() = nullptr;
        GameFilesTest::TearDown();
    }

    // Creates and starts the physics manager; it reads the collision filters of the test's
    // folder as it starts.
    void StartPhysics()
    {
        bringUp.Start(GameBringUp::Set().With(GameBringUp::Entry::Box2DManager));
        m_physicsStarted = true;
    }

    // StartPhysics for worlds with characters of the game's own files: first the texture
    // and animation managers their models need (nothing is drawn), then the physics; the
    // avatars' art and the character object files are copied from the repository (its
    // root found before SetUp left the build folder).
    void StartPhysicsWithCharacters(const std::string& repoRoot)
    {
        bringUp.Start(GameBringUp::Set()
                          .With(GameBringUp::Entry::TextureManager)
                          .CreatedOnly(GameBringUp::Entry::AnimationManager));
        for (const char* folder : {"Data/Animations/Avatar", "Data/Objects/Characters"})
        {
            std::error_code error;
            std::filesystem::create_directories(std::filesystem::path(Root() + "/" + folder).parent_path(), error);
            std::filesystem::copy(repoRoot + "/" + folder, Root() + "/" + folder,
                                  std::filesystem::copy_options::recursive |
                                      std::filesystem::copy_options::overwrite_existing,
                                  error);
            ASSERT_FALSE(error) << folder << ": " << error.message();
        }
        StartPhysics();
    }

    // Shuts down the physics manager StartPhysics made; nothing when there is none.
    void StopPhysics()
    {
        if (!m_physicsStarted)
            return;
        m_physicsStarted = false;
        bringUp.TakeDown(GameBringUp::Set().With(GameBringUp::Entry::Box2DManager));
    }

    // A new world whose registry knows the test classes; the log of its construction
    // (the game's data files are not in the test's folder) is cleared.
    void MakeWorld()
    {
        world = ENGINE_NEW GameWorld();
        ASSERT_NE(nullptr, world);
        world->RegisterObjectTypes();
        ContentWorldSetup::RegisterWith(*world);
        RegisterTestClass<TestObject>("TestObject");
        ClearErrorLog();
    }

    template <typename T>
    void RegisterTestClass(const char* name)
    {
        RegisterBlueprint(world->GetFactory().GetObjectTypes(), name, &CreateBlueprint<GameObject, T>);
    }

    // Writes a file at a path relative to the test's bin folder ("../Data/Objects/a.lua").
    static void WriteData(const std::string& path, const std::string& text)
    {
        size_t slash = path.rfind('/');
        if (slash != std::string::npos)
            Platform::CreateDirectoryRecursive(NarrowToWide(path.substr(0, slash)));
        TestSupport::WriteFileBytes(path, text);
    }

    // An object file of the test class.
    static void WriteObjectFile(const std::string& path, const std::string& name, int value = 0)
    {
        WriteData(path, "objectType = \"TestObject\"\nname = \"" + name + "\"\nvalue = " + std::to_string(value) + "\n");
    }

    // Creates and adds an object of the file; null when either step fails.
    template <typename T = TestObject>
    T* Spawn(const std::wstring& path, const Vector3& position = Vector3())
    {
        GameObject* object = world->CreateObject(path, &position, 0.0f);
        if (!object)
            return nullptr;
        if (!world->AddObject(object))
        {
            object->Uninitialize();
            delete object;
            return nullptr;
        }
        return dynamic_cast<T*>(object);
    }

    GameWorld* world = nullptr;
    ObjectJournal journal;

private:
    bool m_physicsStarted = false;
};
