#include "FuzzWorld.h"

#include "Box2D/Box2DContactListener.h"
#include "Box2D/Box2DManager.h"
#include "Core/Archive/MemoryInputArchive.h"
#include "Core/Archive/MemoryOutputArchive.h"
#include "Core/IO/GameFileSystem.h"
#include "Core/Math/Random.h"
#include "Core/Memory/MemoryManager.h"
#include "Core/Singleton/SingletonManager.h"
#include "Core/WideFormat.h"
#include "FuzzSupport.h"
#include "Game/GameEffects/GameEffectManager.h"
#include "Game/Dock/DockManager.h"
#include "Game/GameObject/Creatures/CreatureEffectManager.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/GameObject/Pickups/PickupContactModifier.h"
#include "Game/GameObject/SerializeObject.h"
#include "Game/GameObject/UnSerializeGameObject.h"
#include "Game/Generation/ContentWorldSetup.h"
#include "Game/Items/ItemPickupFactory.h"
#include "Game/World/AreaCacheManager.h"
#include "Game/World/FactionManager.h"
#include "Game/World/GameWorld.h"
#include "Game/Quest/QuestManager.h"
#include "Lua/GlobalScriptConfig.h"
#include "Lua/GlobalScriptSpace.h"
#include "Render/Animation/AnimationManager.h"
#include "Render/Texture/TextureManager.h"


namespace
{
// The items of the run: the catalogue is read once (reading it is most of what making a
// world costs) and every world of the run is given a link to it, which the world deletes as
// it deletes its own items.
ItemPickupFactory* g_items = nullptr;
// The run's first world, which takes no input: every world of the run shares its block
// records and has it make the objects of the data set's files, so that each file is run
// once per run rather than once per input (what each input's world would otherwise spend
// most of its time on). Both are only read: a record is never changed once loaded, and an
// object file's prototype is only copied. Its map (generated once) is copied into every
// world. Kept for the whole run.
GameWorld* g_template = nullptr;
// The seed of the program's generator at the start of every input's world.
const uint32_t InputRandomSeed = 20061;
// What the target registers into every world besides the game's classes.
void (*g_registerMore)(GameWorld&) = nullptr;

class SharedItems : public WorldItems
{
public:
    ItemFactory* GetItemFactory() const override { return g_items->GetItemFactory(); }
    void MakeItemPickup(GameWorld* world, const std::wstring& name, int32_t count, const Vector3& position) override
    {
        g_items->MakeItemPickup(world, name, count, position);
    }
    void MakeMoneyPickup(GameWorld* world, int32_t amount, const Vector3& position) override
    {
        g_items->MakeMoneyPickup(world, amount, position);
    }
    PlaceableObject* CreatePlaceableOfItem(GameWorld* world, const std::wstring& itemName, bool rightFacing) override
    {
        return g_items->CreatePlaceableOfItem(world, itemName, rightFacing);
    }
    int32_t PlaceObjectAtCell(GameWorld* world, BlockGridObject* grid, const std::wstring& itemName,
                              const IntVector2& cell, const Vector2& normal) override
    {
        return g_items->PlaceObjectAtCell(world, grid, itemName, cell, normal);
    }
    PlaceableSetupLookup FindPlaceableSetup(const std::wstring& itemName, SharedPlaceableInfo& info) const override
    {
        return g_items->FindPlaceableSetup(itemName, info);
    }
    bool GetItemDisplayName(const std::wstring& itemName, std::wstring& displayName) const override
    {
        return g_items->GetItemDisplayName(itemName, displayName);
    }
    Vector4 GetEquipColour(int32_t colour) const override { return g_items->GetEquipColour(colour); }
    void TakeItemsLeftOut(Vector<std::wstring>& names) override { g_items->TakeItemsLeftOut(names); }
};
} // namespace

namespace FuzzWorld
{
const wchar_t* const SavedObjectFiles[] = {
    L"../Data/Objects/Spawnpoint.lua",
    L"../Data/Objects/Crate.lua",
    L"../Data/Objects/Money.lua",
    L"../Data/Objects/StartFloor.lua",
    L"../Data/Objects/WorldArea.lua",
    L"../Data/Objects/Scenery/Tree.lua",
    L"../Data/Objects/Emitters/Embers.lua",
    L"../Data/Objects/IslandStamps/SmallIsland.lua",
    L"../Data/Objects/IslandStamps/SmallStamp.lua",
    L"../Data/Objects/Pickups/AlbedoPickup.lua",
    L"../Data/Objects/Pickups/AncientTabletPickup.lua",
    L"../Data/Objects/Pickups/BoxPickup.lua",
    L"../Data/Objects/Pickups/CintrintasPickup.lua",
    L"../Data/Objects/Pickups/FullColorPickup.lua",
    L"../Data/Objects/Pickups/GibPickup.lua",
    L"../Data/Objects/Pickups/LifestoneFragmentPickup.lua",
    L"../Data/Objects/Pickups/LifestoneGemPickup.lua",
    L"../Data/Objects/Pickups/NigredoPickup.lua",
    L"../Data/Objects/Pickups/RubedoPickup.lua",
    L"../Data/Objects/Pickups/TwoColorPickup.lua",
    L"../Data/Objects/Characters/Player.lua",
    L"../Data/Objects/Placeable/Workbench.lua",
    L"../Data/Objects/Placeable/DreadnaughtTeleporterToExterior.lua",
    L"../Data/Objects/Airship.lua",
    // Thrown weapons: the floating mine and the force-field lift.
    L"../Data/Objects/Explosives/FloatingMine.lua",
    L"../Data/Objects/Explosives/ForceFieldLift.lua",
    // Characters: a townsman, a bandit, the shopkeeper, a trainer and the ships' deckhands.
    L"../Data/Objects/Characters/Townsman.lua",
    L"../Data/Objects/Characters/Bandit.lua",
    L"../Data/Objects/Characters/HarbourShopKeeper.lua",
    L"../Data/Objects/Characters/HarbourAgilityTrainer.lua",
    L"../Data/Objects/Characters/Crew/Deckhand.lua",
    L"../Data/Objects/Characters/Crew/RaiderDeckhand.lua",
    // Creatures of every class: walking and flying, the whale, the squid, the hanging
    // mantis, and a sentinel with the shield it carries.
    L"../Data/Objects/Creatures/Bat.lua",
    L"../Data/Objects/Creatures/SkyWhale.lua",
    L"../Data/Objects/Creatures/GiantSquid.lua",
    L"../Data/Objects/Creatures/HangingMantis.lua",
    L"../Data/Objects/Creatures/Sentinels/ShieldBearer.lua",
    L"../Data/Objects/Creatures/Sentinels/SentinelShield.lua",
    // The ship components.
    L"../Data/Objects/Placeable/Ships/ShipControlPanel.lua",
    L"../Data/Objects/Placeable/ArtilleryBack.lua",
    L"../Data/Objects/Placeable/MinigunFront.lua",
    L"../Data/Objects/Placeable/ShipEngine.lua",
    L"../Data/Objects/Placeable/Ships/AirPurifier.lua",
    L"../Data/Objects/Placeable/Ships/ShipPropeller.lua",
    L"../Data/Objects/Placeable/Ships/ShipBalloon.lua",
    L"../Data/Objects/Placeable/Ships/ShipRocket.lua",
    L"../Data/Objects/Placeable/Grinder.lua",
    // The other placeables with records of their own.
    L"../Data/Objects/Placeable/AutoTurret.lua",
    L"../Data/Objects/Placeable/Mechanisms/Door.lua",
    L"../Data/Objects/Placeable/Mechanisms/VaultSwitch.lua",
    L"../Data/Objects/Placeable/Mechanisms/PressurePlate.lua",
    L"../Data/Objects/Placeable/Mechanisms/HoleTrap.lua",
    L"../Data/Objects/Placeable/StandingExplosive.lua",
    L"../Data/Objects/Placeable/StorageCrate.lua",
    L"../Data/Objects/Placeable/StashChest.lua",
    L"../Data/Objects/Placeable/Story/Barnacle.lua",
    L"../Data/Objects/Placeable/Story/Tree.lua",
    L"../Data/Objects/Placeable/Story/LootChest.lua",
    L"../Data/Objects/Placeable/Story/GearPile.lua",
    L"../Data/Objects/Placeable/Story/MeatRingMonument.lua",
    L"../Data/Objects/Placeable/Story/DreadnaughtMagnumOpus.lua",
    L"../Data/Objects/Placeable/Story/DreadnaughtTeleporter.lua",
    // A trigger region and a thrown grenade.
    L"../Data/Objects/Triggers/EastIslandArrival.lua",
    L"../Data/Objects/Projectiles/FragGrenade.lua",
};
const int SavedObjectFileCount = static_cast<int>(sizeof(SavedObjectFiles) / sizeof(SavedObjectFiles[0]));

bool Start()
{
    static bool done = false;
    static bool ready = false;
    if (done)
        return ready;
    done = true;

    // "../Data/" from the working directory is the checkout's data; whatever the game
    // writes beside its program stays in the scratch folder.
    if (!FuzzSupport::EnterProgramFolder())
        return false;

    SingletonManager::Create();
    GlobalScriptConfig::Create();
    GameFileSystem::Create();
    Box2DManager::Create();
    Box2DManager::GetInstance()->Init();
    if (Box2DManager::GetInstance()->GetContactListener())
        Box2DManager::GetInstance()->GetContactListener()->AddContactModifier(ENGINE_NEW PickupContactModifier());
    // Characters read their model's art when they are made.
    TextureManager::Create();
    AnimationManager::Create();
    GameEffectManager::Create();
    FactionManager::Create();
    // The prototypes that saved creature effects are cloned from.
    CreatureEffectManager::Create();
    CreatureEffectManager::GetInstance()->LoadEffects();
    AreaCacheManager::Create();
    const std::string cache = FuzzSupport::MakeScratchFolder("AreaCache");
    if (cache.empty())
        return false;
    AreaCacheManager::GetInstance()->SetCacheFolder(NarrowToWide(cache + "/"));
    // Kept for the whole run, like the singletons above.
    g_items = ENGINE_NEW ItemPickupFactory();
    if (!g_items || !g_items->GetItemFactory())
        return false;
    g_template = ENGINE_NEW GameWorld();
    if (!g_template)
        return false;
    g_template->RegisterObjectTypes();
    ContentWorldSetup::RegisterWith(*g_template, ENGINE_NEW SharedItems());
    if (g_registerMore)
        g_registerMore(*g_template);
    ready = true;
    return ready;
}

bool StartSaveSections()
{
    static bool done = false;
    static bool ready = false;
    if (done)
        return ready;
    done = true;
    if (!Start())
        return false;
    GlobalScriptSpace::Create();
    QuestManager::Create();
    QuestManager* quests = QuestManager::Find();
    if (!quests)
        return false;
    quests->RegisterQuestKinds();
    quests->LoadNarrativeTimeline(TORVELLAN_SOURCE_DIR L"/Data/Quests/NarrativeTimeline.lua");
    // The docks write a taken chunk's ship files into a folder of the run.
    const std::string ships = FuzzSupport::MakeScratchFolder("ShipCache");
    if (ships.empty())
        return false;
    DockManager::Create();
    DockManager::GetInstance()->SetShipCacheDir(NarrowToWide(ships + "/"));
    ready = true;
    return ready;
}

void RegisterInEveryWorld(void (*registerMore)(GameWorld&))
{
    g_registerMore = registerMore;
}

GameWorld* MakeWorld()
{
    // The prototypes of the files the records of the targets name, made before the first
    // input's world (once the target has made the rest of what it needs) rather than within
    // whichever input names a file first, so that an input runs alike whether it comes
    // first in a run or later: a file's load may draw from the program's generator.
    static bool prototypesMade = false;
    if (g_template && !prototypesMade)
    {
        prototypesMade = true;
        for (int i = 0; i < SavedObjectFileCount; ++i)
        {
            if (!g_template->GetFactory().IsNoCacheFile(SavedObjectFiles[i]))
                delete g_template->GetFactory().CreateObject(SavedObjectFiles[i]);
        }
    }
    // The run's map, copied rather than generated again; the program's generator then
    // starts every input from the same seed.
    GameWorld* world = g_template && g_template->GetWorldMap() ? ENGINE_NEW GameWorld(*g_template->GetWorldMap())
                                                               : ENGINE_NEW GameWorld();
    RandomSeed(InputRandomSeed);
    if (!world)
        return nullptr;
    if (g_template)
        world->RegisterObjectTypes(*g_template);
    else
        world->RegisterObjectTypes();
    ContentWorldSetup::RegisterWith(*world, g_items ? ENGINE_NEW SharedItems() : nullptr);
    if (g_registerMore)
        g_registerMore(*world);
    if (g_template)
        world->GetFactory().SetPrototypeSource(&g_template->GetFactory());
    return world;
}

BlockGridObject* MakeGrid(GameWorld* world, int id)
{
    BlockGridObject* grid = ENGINE_NEW BlockGridObject(L"Grid");
    if (!grid)
        return nullptr;
    grid->Initialize(id, world, nullptr, 0.0f);
    grid->SetResizable(true);
    return grid;
}

std::string RecordHeader(const wchar_t* objectFile)
{
    MemoryOutputArchive header(256);
    header.WriteInt32(static_cast<int32_t>(SerialProperty::GameObject));
    header.WriteInt32(1);
    header.WriteWString(L"Fuzzed");
    header.WriteWString(objectFile);
    header.WriteWString(L"");
    header.WriteInt8(0);
    return std::string(reinterpret_cast<const char*>(header.GetBuffer()), static_cast<size_t>(header.Size()));
}

SerializeObject* ReadRecord(GameWorld* world, const wchar_t* objectFile, const uint8_t* data, size_t size,
                           int32_t version)
{
    if (!world || size > (1u << 20))
        return nullptr;
    std::string record = RecordHeader(objectFile);
    record.append(reinterpret_cast<const char*>(data), size);
    MemoryInputArchive in(record.data(), static_cast<int32_t>(record.size()));
    in.SetVersion(version);
    if (in.ReadInt32() != static_cast<int32_t>(SerialProperty::GameObject))
        return nullptr;
    SerializeObject* object = UnSerializeGameObjectT<SerializeObject>(in, world);
    if (!object)
        return nullptr;
    if (!world->AddObject(object))
    {
        object->Uninitialize();
        delete object;
        return nullptr;
    }
    object->PostLoad();
    MemoryOutputArchive out(256);
    object->Serialize(out, SaveKind_FullSave);
    return object;
}

void EndWorld(GameWorld* world)
{
    if (!world)
        return;
    world->Clear();
    delete world;
}
} // namespace FuzzWorld
