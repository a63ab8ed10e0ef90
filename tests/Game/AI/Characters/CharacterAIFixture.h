#pragma once
// A flat world of islands drawn as text with a player and people driven by the character
// AIs: each person has a SimpleAIController holding an AI built from Lua text through a
// test source of behaviours (the people's classes, plus the stand-in "FixedAI" whose
// idleness the test sets).
//
//   BlockGridObject* ground = MakeIsland({std::string(80, '.'), std::string(80, '#')}, Vector3());
//   Character* person = SpawnPerson(CellTop(ground, 10, 0), "objectType = 'NPCAI' ...");
//   NPCAI* ai = AIOf<NPCAI>(person);
//   Frames(60);

#include "../Creatures/GroundCreatureWorldFixture.h"

#include "Core/Memory/MemoryManager.h"
#include "Game/AI/BaseAI.h"
#include "Game/AI/Characters/CharacterAIClasses.h"
#include "Game/AI/SimpleAIController.h"
#include "Game/GameObject/Character/CharacterControllerSource.h"
#include "Game/World/PlayerMessages.h"
#include "Lua/ScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"

#include <string>
#include <vector>

// A behaviour that does nothing but count and answer as told.
class FixedAI : public BaseAI
{
public:
    explicit FixedAI(ScriptTableAccessor& table) : idle(table.GetBool("idle", true, false)) {}
    FixedAI(const FixedAI& other) : BaseAI(other), idle(other.idle) {}
    BaseAI* Clone() const override { return ENGINE_NEW FixedAI(*this); }
    void Update(float) override { ++updates; }
    bool IsAggressive() const override { return !idle; }
    bool IsIdle() const override { return idle; }
    void OnDamaged(const HitInfo&) override { ++hits; }

    bool idle = true;
    int updates = 0;
    int hits = 0;
};

// Builds behaviours from files through the test's registry.
class TestBehaviourSource : public CharacterControllerSource
{
public:
    TestBehaviourSource()
    {
        CharacterAIClasses::RegisterClasses(classes);
        RegisterBlueprint(classes, "FixedAI", &CreateBlueprint<BaseAI, FixedAI>);
    }
    CharacterController* CreateControllerFromFile(const wchar_t*, Character*) override { return nullptr; }
    BaseAI* CreateAIFromFile(const wchar_t* path, SimpleAIController* owner) override
    {
        ScriptSpace space;
        if (!space.RunFile(path))
            return nullptr;
        ScriptTableAccessor table;
        table.InitFromGlobals(space);
        BaseAI* ai = CreateFromBlueprint(classes, table);
        if (ai && owner)
            owner->SetAI(ai);
        return ai;
    }
    BlueprintMap<BaseAI> classes;
};

class MessageLog : public PlayerMessages
{
public:
    std::vector<std::wstring> shown;

protected:
    void DoShowInformation(const std::wstring& text, float) override { shown.push_back(text); }
    void DoHideInformation() override {}
    void DoShowFriendlyError(const std::wstring&) override {}
};

class CharacterAITest : public GroundCreatureWorldTest
{
protected:
    void SetUp() override
    {
        GroundCreatureWorldTest::SetUp();
        if (HasFatalFailure())
            return;
        CharacterControllerSource::Register(&source);
        PlayerMessages::Register(&messages);
    }
    void TearDown() override
    {
        if (gameWorld)
            gameWorld->Clear();
        PlayerMessages::Register(nullptr);
        CharacterControllerSource::Register(nullptr);
        GroundCreatureWorldTest::TearDown();
    }

    // The behaviour of the Lua text, built through the source; owned by the caller.
    BaseAI* MakeAI(const std::string& text)
    {
        const std::string name = "AI" + std::to_string(m_aiFiles++) + ".lua";
        WriteText(name, text);
        return source.CreateAIFromFile(WidePath(name).c_str(), nullptr);
    }
    // A person standing at feet, driven by the behaviour of the Lua text.
    Character* SpawnPerson(const Vector3& feet, const std::string& aiText)
    {
        Character* person = SpawnCharacter(feet);
        if (!person)
            return nullptr;
        SimpleAIController* controller = ENGINE_NEW SimpleAIController();
        person->SetController(controller);
        controller->SetAI(MakeAI(aiText));
        EXPECT_NE(nullptr, controller->GetAI()) << ReadErrorLog();
        return person;
    }
    template <typename AI>
    static AI* AIOf(const Character* person)
    {
        auto* controller = person ? dynamic_cast<SimpleAIController*>(person->GetController()) : nullptr;
        return controller ? dynamic_cast<AI*>(controller->GetAI()) : nullptr;
    }
    static SimpleAIController* ControllerOf(const Character* person)
    {
        return person ? dynamic_cast<SimpleAIController*>(person->GetController()) : nullptr;
    }

    TestBehaviourSource source;
    MessageLog messages;
    int m_aiFiles = 0;
};
