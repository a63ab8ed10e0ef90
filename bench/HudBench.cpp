// The HUD's frame: HUDPage::Update over a character carrying the starting kit (two held
// items and ten pockets: 12 icons), with the three fixed landmark indicators, 30 enemy
// airships, 10 sky whales and 5 giant squids, each with its indicator, through the game's
// own HUD page. Against it, in the
// same run, the same update with every icon painted again each frame (a colour-map lookup
// and the two colours per icon), as a HUD that does not remember what it shows would.
//
//   HudUpdate              frameShare_pct: the update's share of a 60 Hz frame (goal
//                          at most 1.5); iconPaints: icons painted per frame (goal 0: no
//                          texture lookup in a steady frame)
//   HudUpdateRepaintAll    the same with the 12 icons painted every frame
//
// Run from the repository's bin/ folder (data from "../Data/"), under a display:
//   cd bin && xvfb-run -a ../build/bench/HudBench

#include "BenchSupport.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/AI/CreatureBehaviourClasses.h"
#include "Game/AI/Creatures/SquidAI.h"
#include "Game/Dock/DockManager.h"
#include "Game/GameObject/Character/Character.h"
#include "Game/GameObject/Creatures/GiantSquid.h"
#include "Game/GameObject/Creatures/SkyWhale.h"
#include "Game/GameObject/Ship/Airship.h"
#include "Game/Generation/ContentWorldSetup.h"
#include "Game/Items/Inventory.h"
#include "Game/Quest/QuestManager.h"
#include "Game/UI/GameUIClasses.h"
#include "Game/UI/Hud/HUDPage.h"
#include "Game/UI/Hud/LandmarkIndication.h"
#include "Game/World/ActiveWorld.h"
#include "Game/World/GameView.h"
#include "Game/World/GameWorld.h"
#include "Render/OrthoCamera.h"
#include "UI/UIImage.h"
#include "UI/UIManager.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace
{
const char* const HudPath = "../Data/UI/Pages/HUDPage.lua";
const int ShipCount = 30;
const int WhaleCount = 10;
const int SquidCount = 5;
const float Dt = 1.0f / 60.0f;
const double FrameSeconds = 1.0 / 60.0;

struct Stage
{
    BenchSupport::GLStage gl;
    GameWorld* world = nullptr;
    OrthoCamera* camera = nullptr;
    Character* player = nullptr;
    HUDPage* hud = nullptr;
    std::vector<UIImage*> icons;
    std::vector<const InventoryItem*> items;
    BlueprintMap<SquidAI> squidAIs;

    bool Start()
    {
        if (!gl.Open(L"HUD bench", 1366, 768,
                     GameBringUp::Rendering()
                         .With(GameBringUp::Entry::FontManager)
                         .With(GameBringUp::Entry::UIManager)))
            return false;
        UIManager* ui = UIManager::GetInstance();
        RegisterGameUIClasses(ui);
        QuestManager::Create();
        DockManager::Create();
        world = ENGINE_NEW GameWorld();
        if (!world)
            return false;
        world->RegisterObjectTypes();
        ContentWorldSetup::RegisterWith(*world);
        ActiveWorld::SetMain(world);
        DockManager::GetInstance()->SetWorld(world);
        camera = ENGINE_NEW OrthoCamera(1366.0f, 768.0f);
        if (!camera)
            return false;
        camera->SetScale(Vector2(0.04f, 0.04f));
        GameView::SetCameraOverride(camera);

        // The player with the starting kit, and ships all around, most of them out of view.
        player = ENGINE_NEW Character(L"Player");
        if (!player || !Add(player, Vector3(0.0f, 0.0f, 0.0f)))
            return false;
        for (int i = 0; i < ShipCount; ++i)
        {
            Airship* ship = ENGINE_NEW Airship(L"Raider");
            const float x = static_cast<float>((i % 10) * 40 - 180);
            const float y = static_cast<float>((i / 10) * 30 - 30);
            if (!ship || !Add(ship, Vector3(x, y, 0.0f)))
                return false;
        }
        // The beasts of the upper sky among them, made from their files.
        CreatureBehaviourClasses::RegisterSquidClasses(squidAIs);
        CreatureBehaviourClasses::InstallSquidAIs(&squidAIs);
        for (int i = 0; i < WhaleCount + SquidCount; ++i)
        {
            const Vector3 at(static_cast<float>((i % 5) * 80 - 160), static_cast<float>((i / 5) * 40 + 60), 0.0f);
            GameObject* beast = world->CreateObject(i < WhaleCount ? L"../Data/Objects/Creatures/SkyWhale.lua"
                                                                   : L"../Data/Objects/Creatures/GiantSquid.lua",
                                                    &at, 0.0f);
            if (!beast || !world->AddObject(beast))
            {
                GameWorld::DiscardObject(beast);
                return false;
            }
        }

        hud = dynamic_cast<HUDPage*>(ui->GetPage(HudPath));
        if (!hud)
            return false;
        ui->ShowPage(HudPath);
        hud->SetBoundCharacter(player->GetId(), player);
        Inventory* inventory = player->GetInventory();
        AddIcon(L"PrimaryItem", inventory->GetPrimaryItem());
        AddIcon(L"SecondaryItem", inventory->GetSecondaryItem());
        for (int i = 0; i < Inventory::QuickSlotCount; ++i)
            AddIcon((L"Pocket" + std::to_wstring(i + 1)).c_str(), inventory->GetQuickSlot(i));
        // The indicators are made and have settled.
        for (int i = 0; i < 120; ++i)
            hud->Update(Dt);
        const LandmarkIndication& landmarks = hud->GetLandmarks();
        return icons.size() == 12 && landmarks.GetEnemyShipIndicators().size() == ShipCount &&
               landmarks.GetWhaleIndicators().size() == WhaleCount && landmarks.GetSquidIndicators().size() == SquidCount;
    }

    bool Add(GameObject* object, const Vector3& position)
    {
        const GameObjectId id = world->GetNextId();
        world->SetNextId(id + 1);
        object->Initialize(id, world, &position, 0.0f);
        if (world->AddObject(object))
            return true;
        GameWorld::DiscardObject(object);
        return false;
    }

    void AddIcon(const wchar_t* slot, const InventoryItem* item)
    {
        UIElement* element = hud->FindElement(slot, true);
        UIImage* icon = element ? element->FindElementT<UIImage>(L"EquipIconImage", true) : nullptr;
        if (icon && item)
        {
            icons.push_back(icon);
            items.push_back(item);
        }
    }

    void Stop()
    {
        if (UIManager* ui = UIManager::Find())
            ui->HidePage(HudPath);
        if (world)
        {
            world->Clear();
            ActiveWorld::ClearMain(world);
            delete world;
            world = nullptr;
        }
        CreatureBehaviourClasses::InstallSquidAIs(nullptr);
        GameView::SetCameraOverride(nullptr);
        delete camera;
        camera = nullptr;
        if (DockManager::Find())
            DockManager::Destroy();
        if (QuestManager::Find())
            QuestManager::Destroy();
        gl.Close();
    }
};

Stage* s_stage = nullptr;

void Report(benchmark::State& state, double seconds, uint32_t paints)
{
    const double perFrame = seconds / static_cast<double>(state.iterations());
    state.counters["frameShare_pct"] = perFrame / FrameSeconds * 100.0;
    state.counters["perFrame_us"] = perFrame * 1e6;
    state.counters["iconPaints"] = static_cast<double>(paints) / static_cast<double>(state.iterations());
}

void HudUpdate(benchmark::State& state)
{
    Stage& stage = *s_stage;
    const uint32_t paints = stage.hud->GetIconPaintCount();
    const double start = BenchSupport::ThreadSeconds();
    for (auto _ : state)
        stage.hud->Update(Dt);
    Report(state, BenchSupport::ThreadSeconds() - start, stage.hud->GetIconPaintCount() - paints);
}

void HudUpdateRepaintAll(benchmark::State& state)
{
    Stage& stage = *s_stage;
    const double start = BenchSupport::ThreadSeconds();
    for (auto _ : state)
    {
        for (size_t i = 0; i < stage.icons.size(); ++i)
            HUDPage::SetHudIconImage(stage.icons[i], stage.items[i]);
        stage.hud->Update(Dt);
    }
    Report(state, BenchSupport::ThreadSeconds() - start, static_cast<uint32_t>(stage.icons.size() * state.iterations()));
}

BENCHMARK(HudUpdate)->Apply(BenchSupport::Steady);
BENCHMARK(HudUpdateRepaintAll)->Apply(BenchSupport::Steady);
} // namespace

int main(int argc, char** argv)
{
    return BenchSupport::RunStage(argc, argv, s_stage, "HudBench: the HUD, its character or its ships could not be made (run from bin/ under a display)");
}
