#pragma once
// A physics world for the spawner and the storms: a world area of 140 x 100 cells with its
// bottom-left corner at the origin, ground in its six lowest rows (top at y = 6) and open
// sky above, made current; a narrative timeline Begin, Middle, Late, End standing at
// Middle; a camera of 10 x 10 units looking at (70, 50); a player at the far left; and a
// creature class of the test ("TestCreature", file "Creature.lua" in the test's folder).

#include "../../GameObject/Ship/ShipWorldFixture.h"
#include "GameObjectTestSupport.h"
#include "PlainCreature.h"

#include "Game/AI/GameDirector/EnemySpawner.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Game/Quest/QuestManager.h"
#include "Game/World/GameView.h"
#include "Lua/ScriptSpace.h"
#include "Render/OrthoCamera.h"

#include <memory>
#include <string>
#include <vector>

class SpawnWorldTest : public ShipWorldTest
{
protected:
    typedef TestObjectOf<PlainCreature> TestCreature;

    static constexpr int AreaWidth = 140;
    static constexpr int AreaHeight = 100;
    static constexpr float GroundTop = 6.0f;
    static constexpr float CameraX = 70.0f;
    static constexpr float CameraY = 50.0f;
    static constexpr float ViewSize = 10.0f;

    void SetUp() override
    {
        ShipWorldTest::SetUp();
        if (HasFatalFailure())
            return;
        ObjectJournal::Current() = &journal;
        RegisterBlueprint(gameWorld->GetFactory().GetObjectTypes(), "TestCreature",
                          &CreateBlueprint<GameObject, TestCreature>);
        WriteText("Creature.lua", "objectType = 'TestCreature'\nname = 'Beast'\nCharacterName = 'Beast'\n"
                                  "maxHealth = 100\nmaxAirSupply = 1\nidleDangerLevel = 0\naggressiveDangerLevel = 0\n");
        WriteText("Timeline.lua", "NarrativeTimeline = { { name = 'Begin' }, { name = 'Middle' }, { name = 'Late' }, "
                                  "{ name = 'End' } }\n");
        QuestManager::Create();
        QuestManager::GetInstance()->LoadNarrativeTimeline(WidePath("Timeline.lua").c_str());
        QuestManager::GetInstance()->StartNarrativeSection(L"Middle");

        camera.reset(ENGINE_NEW OrthoCamera(ViewSize, ViewSize));
        Matrix44 placement;
        placement.m[12] = CameraX;
        placement.m[13] = CameraY;
        camera->SetTransform(placement);
        GameView::SetCameraOverride(camera.get());

        std::vector<std::string> rows(AreaHeight, std::string(AreaWidth, '.'));
        for (int r = AreaHeight - 6; r < AreaHeight; ++r)
            rows[r] = std::string(AreaWidth, 'g');
        area = MakeGrid<WorldArea>(rows, Vector3(), false);
        ASSERT_NE(nullptr, area);
        gameWorld->SetCurrentArea(area);
        player = SpawnPilot(Vector3(3.0f, GroundTop, 0.0f));
        ASSERT_NE(nullptr, player);
        ClearErrorLog();
    }

    void TearDown() override
    {
        GameView::SetCameraOverride(nullptr);
        camera.reset();
        if (QuestManager::Find())
            QuestManager::Destroy();
        ShipWorldTest::TearDown();
        ObjectJournal::Current() = nullptr;
    }

    // The globals of the Lua text, with the table "SpawnType" published as the game does.
    struct LuaTable
    {
        ScriptSpace space;
        ScriptTableAccessor globals;
    };
    static std::unique_ptr<LuaTable> RunLua(const std::string& text)
    {
        std::unique_ptr<LuaTable> lua(new LuaTable());
        lua->space.ExportEnum("SpawnType", &SpawnTypeToName, 1, 5);
        EXPECT_EQ(0, lua->space.RunString(text.c_str())) << text;
        lua->globals.InitFromGlobals(lua->space);
        return lua;
    }

    // Loads the spawner from the Lua list text (a table constructor) at the danger value.
    void LoadList(EnemySpawner& spawner, const std::string& list, float danger = 0.5f)
    {
        std::unique_ptr<LuaTable> lua = RunLua("list = " + list);
        ScriptTableAccessor table;
        ASSERT_TRUE(lua->globals.GetTable("list", table));
        spawner.Load(table, danger, gameWorld);
    }

    // The spawn files of the spawner's entries, in order.
    static std::vector<std::wstring> Files(const EnemySpawner& spawner)
    {
        std::vector<std::wstring> files;
        for (const auto& selection : spawner.GetSelector().GetSelections())
            files.push_back(selection.value->spawnFile);
        return files;
    }

    // The creature file as the spawn lists name it.
    std::string CreatureFile() const { return Path("Creature.lua"); }

    // The live objects made from the file.
    std::vector<GameObject*> ObjectsOf(const std::wstring& file) const
    {
        std::vector<GameObject*> found;
        for (const auto& pair : gameWorld->GetObjects())
            if (pair.second && !pair.second->IsDestroyed() && pair.second->GetObjectFile() == file)
                found.push_back(pair.second);
        return found;
    }
    std::vector<GameObject*> Creatures() const { return ObjectsOf(WidePath("Creature.lua")); }

    // Fills the cells x0..x1, y0..y1 (inclusive) with solid blocks.
    void Fill(int x0, int y0, int x1, int y1)
    {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                area->SetBlockType(IntVector2(x, y), 68, 0, false, false, false);
    }

    // What the test creatures went through ("uninit 7", "delete 7").
    ObjectJournal journal;
    std::unique_ptr<OrthoCamera> camera;
    WorldArea* area = nullptr;
    TestPilot* player = nullptr;
};
