#pragma once
// For tests whose objects show floating numbers or the picked-up item list through the
// effect manager: writes small display files into the test's data folder and, while it
// lives, makes the world the main one and puts a wide camera over it so that every point
// near the origin is in view. The numbers merge while the world's clock does not run. The displays are read back from the manager's records.
//
//   DisplaysInWorld displays(world);
//   beast->ApplyDamage(attack, hit);
//   EXPECT_EQ(7.0f, displays.LastTotal());

#include "TestSupport.h"

#include "Core/Memory/MemoryManager.h"
#include "Core/WideFormat.h"
#include "Game/GameEffects/GameEffectManager.h"
#include "Game/GameEffects/ItemDisplayEffect.h"
#include "Game/GameEffects/ValueDisplayEffect.h"
#include "Game/World/ActiveWorld.h"
#include "Game/World/GameView.h"
#include "Game/World/GameWorld.h"
#include "Lua/BlueprintMap.h"
#include "Platform/FileSystem.h"
#include "Render/OrthoCamera.h"

#include <string>

class DisplaysInWorld
{
public:
    // Numbers merge for 0.5 s and fade over 1 s; the item lines stay 2 s.
    static constexpr const char* ValueFileText =
        "objectType = 'ValueDisplayEffect'\nname = 'Value'\nminVerticalSize = 0.5\nmaxVerticalSize = 1\n"
        "maxFloatOffset = 1\nmaxDamage = 100\nmaxFadeTime = 1\ntimeToAddDamage = 0.5\nmaxMoney = 100\n"
        "normalDamageColor = { 1, 1, 1, 1 }\nfireDamageColor = { 1, 0.5, 0, 1 }\nchemicalDamageColor = { 0, 1, 0, 1 }\n"
        "healingColor = { 0, 1, 0.5, 1 }\nmoneyColor = { 1, 1, 0, 1 }\n"
        "font = { name = 'F', description = 'F.fnt', atlas = 'F.tga' }\n";
    static constexpr const char* ItemFileText =
        "objectType = 'ItemDisplayEffect'\nname = 'Items'\nscale = 0.02\nmaxFloatOffset = 1\nmaxFadeTime = 2\n"
        "itemDisplayTime = 2\nnormalColor = { 1, 1, 1, 1 }\nfont = { name = 'F', description = 'F.fnt', atlas = 'F.tga' }\n";

    // The working directory is the test's bin folder. A folder holding the game's own
    // display files (tests that run on the game's data) keeps them: only missing ones are
    // written.
    explicit DisplaysInWorld(GameWorld* world) : m_previousWorld(ActiveWorld::GetMain())
    {
        Platform::CreateDirectoryRecursive(L"../Data/GameEffects");
        WriteIfMissing("../Data/GameEffects/ValueDisplayEffect.lua", ValueFileText);
        WriteIfMissing("../Data/GameEffects/ItemDisplayEffect.lua", ItemFileText);
        // Worlds built with only the classes a test needs learn the two display classes.
        BlueprintMap<GameObject>& types = world->GetFactory().GetObjectTypes();
        RegisterBlueprint(types, "ValueDisplayEffect", &CreateBlueprint<GameObject, ValueDisplayEffect>);
        RegisterBlueprint(types, "ItemDisplayEffect", &CreateBlueprint<GameObject, ItemDisplayEffect>);
        m_camera = ENGINE_NEW OrthoCamera(1000.0f, 1000.0f);
        GameView::SetCameraOverride(m_camera);
        ActiveWorld::SetMain(world);
    }
    ~DisplaysInWorld()
    {
        ActiveWorld::SetMain(m_previousWorld);
        GameView::SetCameraOverride(nullptr);
        delete m_camera;
    }

    // The newest live number; null when none.
    static const GameEffectManager::ValueDisplayRecord* Last()
    {
        const auto& records = GameEffectManager::GetInstance()->GetValueRecords();
        return records.empty() ? nullptr : &records.back();
    }

private:
    DisplaysInWorld(const DisplaysInWorld&) = delete;

    static void WriteIfMissing(const std::string& path, const char* text)
    {
        if (!Platform::FileExists(NarrowToWide(path)))
            TestSupport::WriteFileBytes(path, text);
    }

    DisplaysInWorld& operator=(const DisplaysInWorld&) = delete;

    GameWorld* m_previousWorld;
    OrthoCamera* m_camera = nullptr;
};
