#pragma once
// A world with the game's own character files: the texture and animation managers their
// models need, the avatars' art, and a controller source that hands every character a
// recording controller and remembers the files it was asked for.

#include "GameObjectTestSupport.h"
#include "PassiveController.h"

#include "Game/GameObject/Character/Character.h"
#include "Game/GameObject/Character/CharacterControllerSource.h"
#include "Game/GameObject/Character/PlayerCharacter.h"
#include "Lua/ScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"

#include <string>
#include <vector>

// Counts the hits it is told of.
class CountingController : public PassiveController
{
public:
    CharacterController* Clone(Character* newOwner) const override
    {
        CountingController* copy = ENGINE_NEW CountingController(*this);
        if (copy)
            copy->SetCharacter(newOwner);
        return copy;
    }
    void OnDamaged(const HitInfo&) override { ++damaged; }

    int damaged = 0;
};

class CountingControllerSource : public CharacterControllerSource
{
public:
    CharacterController* CreateControllerFromFile(const wchar_t* path, Character* character) override
    {
        files.push_back(path);
        CountingController* controller = ENGINE_NEW CountingController();
        if (controller && character)
            character->SetController(controller);
        return controller;
    }

    std::vector<std::wstring> files;
};

class PlayerFileWorldTest : public GameWorldTest
{
protected:
    static constexpr const char* PlayerFile = "../Data/Objects/Characters/Player.lua";

    void SetUp() override
    {
        // Found from the working directory, before the test moves into its own folder.
        const std::string repoRoot = TestSupport::RepoRoot();
        GameWorldTest::SetUp();
        if (HasFatalFailure())
            return;
        StartPhysicsWithCharacters(repoRoot);
        MakeWorld();
        CharacterControllerSource::Register(&source);
    }

    void TearDown() override
    {
        CharacterControllerSource::Register(nullptr);
        GameWorldTest::TearDown();
    }

    // The game's player built from its file, with Lua lines run after it (to change keys).
    PlayerCharacter* BuildPlayer(const std::string& changes = std::string())
    {
        ScriptSpace space;
        EXPECT_TRUE(space.RunFile(PlayerFile));
        if (!changes.empty())
        {
            EXPECT_EQ(0, space.RunString(changes.c_str())) << changes;
        }
        ScriptTableAccessor globals;
        globals.InitFromGlobals(space);
        return ENGINE_NEW PlayerCharacter(globals);
    }

    // The player made by the world at the place (with the changes to its file) and added.
    // Each gets a file of its own: the world keeps the first object of a file as the
    // prototype of the next.
    PlayerCharacter* AddPlayer(const Vector3& position, const std::string& changes = std::string())
    {
        const std::string file = "../Data/Objects/Characters/Changed" + std::to_string(++m_changedFiles) + ".lua";
        WriteData(file, "dofile('" + std::string(PlayerFile) + "')\n" + changes + "\n");
        return Spawn<PlayerCharacter>(NarrowToWide(file), position);
    }

    CountingControllerSource source;

private:
    int m_changedFiles = 0;
};
