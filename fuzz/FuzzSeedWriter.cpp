// Writes the seeds of the fuzz targets that read the game's own records, with the game's
// own writers: run it from the fuzz build (build-fuzz/fuzz/FuzzSeedWriter) and commit what
// it writes under fuzz/seeds/:
//   SavedObjectFuzz/  one object of each saved object file of the data set (its index byte,
//                     then the properties its class writes after the record's header), and
//                     creatures with running effects of each kind, the player saved
//                     dead with two effects, and the player's own properties whole (also
//                     with two unlocked recipe sets, and with a chosen name) and damaged
//   AreaRecordFuzz/   areas with cells, gas, a dock, an island stamp, a startup script and
//                     each kind of block processor (the properties after the header)
//   GameLuaTextFuzz/  the Lua text of a grid and of an area as the game writes them
//   SaveFileFuzz/     a whole save of a world of those objects: inflated (mode byte 0) and
//                     as the game stores it (mode byte 1), and inflated with three stacks
//                     (two of one name) in the player's stash; and a world whose area
//                     holds an open door, as saved and with its saved state made 7 and -1;
//                     and worlds whose area holds an auto turret, active, idle, and active
//                     with its flag byte made 2
//   InventoryChunkFuzz/ the inventory chunk of the starting kit (of the data set's
//                     catalogue), of the kit after some play, and of an empty inventory
//   QuestChunkFuzz/   the quest chunk (after its tag) of no quests, of the start island's
//                     quest in progress, of two quests with rewards and events, one
//                     completed, and of one quest of every kind (Kind*, alone; EveryKind)
//   WorldSaveFuzz/    full_quests.bin: a full save whose quest chunk holds those two quests;
//                     full_ships.bin: a full save of a world with a ship built of blocks
//                     (held, of a hostile side, waiting at its dock) and the squid ship
//                     drawn from its stamp; full_empty.bin: a full save of an empty map
//                     with two crates of the data set; full_map.bin: the same with a larger
//                     map of areas and a landmark moved; area_v43.bin: the two crates saved as an area
//                     (no map, no sections) under the older format version 43;
//                     full_dock.bin: one whose docks' chunk carries a stored ship, and
//                     dock_*.bin: the same with a damaged docks' chunk (another file name,
//                     slot ten, a negative or huge size, more than ten files)
//   ShipCacheFuzz/    a stored ship's cache file as the docks write it, and that of each
//                     ship file of the data set made as the game makes it (Ship*)
//   SaveFileFuzz/Ship*, WorldSaveFuzz/Ship*.bin, SavedObjectFuzz/Airship*
//                     the ships built from their files as the game builds them: the
//                     starter ship with every kind of ship component, the raider sloop
//                     with its captain and its deckhands at their stations (and two of
//                     them as records of their own, RaiderDeckhandAtStation*), and the
//                     starter ship docked, the docks' chunk carrying its cache file and
//                     the harbour tug's
//   SaveFileFuzz/Quests*, WorldSaveFuzz/QuestsEveryKind.bin
//                     whole saves holding the quest chunks: one quest of every kind
//                     (QuestsEveryKind) and the two quests of full_quests.bin (QuestsTwo)
//   SaveFileFuzz/Kinds*, WorldSaveFuzz/kinds_*.bin, AreaCacheFileFuzz/
//                     saves of every object file of the data set, a world per folder of
//                     Data/Objects (creatures, characters with crew members and
//                     townspeople, placeables with the ship components, ...; the ship
//                     files that are the ships' own text as ships, AirShipsTexts): full saves
//                     for the save targets, area saves as the area cache keeps them; and
//                     a ship with a placeable of every item that places one (KindsPlaced)
//   AirshipLuaTextFuzz/ the ship files of the data set, and each as the game writes it
//                     again once a ship has read it (crew aboard)
//   AreaObjectListFuzz/ the Lua area files of the data set
//   PageFileFuzz/     the UI page files of the data set, each as its globals stand once it
//                     has run, written as plain tables (the target reads data-only text);
//                     "FuzzSeedWriter pages" writes these alone
//   BlockGridArchiveFuzz/grid_5x4*, AreaRecordFuzz/AreaCellCountOff,
//   GameLuaTextFuzz/GridHitPoints*
//                     grids whose size and cells disagree (see
//                     GridsWhoseSizeAndCellsDisagree); "FuzzSeedWriter grids" writes these
//                     alone

#include "Core/Archive/MemoryInputArchive.h"
#include "Core/Archive/MemoryOutputArchive.h"
#include "Core/IO/TextFile.h"
#include "Core/Memory/MemoryManager.h"
#include "Core/WideFormat.h"
#include "FuzzSupport.h"
#include "QuestKindsText.h"
#include "Game/GameObject/Placeable/PlaceableObject.h"
#include "Game/GameObject/Placeable/Kinds/DoorObject.h"
#include "Game/GameObject/Placeable/Kinds/ScriptedUseObject.h"
#include "Game/GameObject/Placeable/Kinds/AutoTurret.h"
#include "FuzzWorld.h"
#include "Game/AI/Ships/CaptainAI.h"
#include "Game/GameObject/Character/Character.h"
#include "Game/GameObject/Character/CrewCharacter.h"
#include "Game/GameObject/Character/CharacterModel.h"
#include "Game/Items/Crafting/RecipeBook.h"
#include "Game/GameObject/Character/PlayerCharacter.h"
#include "Game/GameObject/Creatures/Creature.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/GameObject/Island/BlockInstance.h"
#include "Game/GameObject/Island/BlockType.h"
#include "Game/GameObject/Island/IslandStamp.h"
#include "Game/GameObject/Island/Processors/BlockProcessor.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Game/GameObject/SerializeObject.h"
#include "Game/GameObject/Ship/Airship.h"
#include "Game/GameObject/UnSerializeGameObject.h"
#include "Game/Items/Inventory.h"
#include "Game/Items/InventoryItem.h"
#include "Game/Items/ItemFactory.h"
#include "Game/Dock/DockManager.h"
#include "Game/Quest/Quest.h"
#include "Game/Quest/QuestManager.h"
#include "Game/World/ActiveWorld.h"
#include "Game/World/ArchiveHeader.h"
#include "Game/World/GameWorld.h"
#include "Game/World/WorldItems.h"
#include "Game/World/WorldMap.h"
#include "Engine/Input/Keyboard/Key.h"
#include "Lua/ScriptSpace.h"
#include "Platform/FileSystem.h"
#include "UI/TextJustify.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int*, char***);

namespace
{
const std::string SeedRoot = TORVELLAN_SOURCE_DIR "/fuzz/seeds/";
int g_written = 0;

void WriteSeed(const std::string& target, const std::string& name, const std::string& bytes)
{
    Platform::CreateDirectoryRecursive(NarrowToWide(SeedRoot + target));
    const std::string path = SeedRoot + target + "/" + name;
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
    {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return;
    }
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
    ++g_written;
}

std::string BytesOf(MemoryOutputArchive& archive)
{
    return std::string(reinterpret_cast<const char*>(archive.GetBuffer()), static_cast<size_t>(archive.Size()));
}

// The properties of the object's record: what follows the header the game writes.
std::string Properties(SerializeObject& object)
{
    if (object.GetSerializeId().empty())
        object.SetSerializeId(L"Seed");
    MemoryOutputArchive out(1024);
    object.Serialize(out, SaveKind_FullSave);
    const std::string record = BytesOf(out);
    MemoryInputArchive in(record.data(), static_cast<int32_t>(record.size()));
    if (in.ReadInt32() != static_cast<int32_t>(SerialProperty::GameObject))
        return std::string();
    SerializedObjectHeader header;
    ReadSerializedObjectHeader(in, header);
    return record.substr(static_cast<size_t>(in.Tell()));
}

std::string Narrow(const std::wstring& text)
{
    std::string out;
    for (wchar_t c : text)
        out += static_cast<char>(c);
    return out;
}

std::string BaseName(const wchar_t* path)
{
    std::string name = Narrow(path);
    const size_t slash = name.rfind('/');
    if (slash != std::string::npos)
        name = name.substr(slash + 1);
    const size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

template <typename T>
T* Add(GameWorld* world, const wchar_t* file, const Vector3& at)
{
    T* object = world->CreateObjectOfType<T>(file, &at, 0.0f);
    if (!object)
    {
        std::fprintf(stderr, "cannot create %s\n", Narrow(file).c_str());
        return nullptr;
    }
    if (!world->AddObject(object))
    {
        GameWorld::DiscardObject(object);
        return nullptr;
    }
    return object;
}

// The descriptor of the seeds' areas: the data set's smallest area, the vault (48 x 32
// cells, no border). It is one the game's areas use, under the area descriptors' folder: a
// saved area may name no other, so a seed naming a test area, or none, would be refused at
// its first property and nothing after it read.
const wchar_t* const SeedAreaDescriptor = L"../Data/Areas/Descriptors/VaultChamber.lua";

// The vault with cells of two kinds, gas, a dock, a stamp and a startup script.
WorldArea* MakeArea(GameWorld* world)
{
    WorldArea* area = Add<WorldArea>(world, WorldArea::ObjectFile, Vector3(0.0f, 0.0f, 0.0f));
    if (!area)
        return nullptr;
    area->InitFromDescriptor(AreaDescriptor(SeedAreaDescriptor));
    for (int x = 0; x < 8; ++x)
        area->SetBlockInstance(IntVector2(x, 0), BlockInstance(BackgroundEmptyType, DirtType));
    area->SetBlockInstance(IntVector2(3, 1), BlockInstance(BackgroundWoodBlockType, WoodType));
    area->SetDockArea(IntVector2(1, 2), IntVector2(5, 4));
    area->GetStartupScript().SetScript("Hello()");
    const Vector3 at(2.0f, 1.0f, 0.0f);
    if (IslandStamp* stamp =
            world->CreateObjectOfType<IslandStamp>(L"../Data/Objects/IslandStamps/SmallStamp.lua", &at, 0.0f))
        area->AddIslandStamp(stamp);
    area->CreateGasGrid(0.5f, 2, 0.25f, 0.75f, 0.1f);
    area->GetGas().SetEnabled(true);
    area->RebuildDerivedState();
    return area;
}

// The seed name of the saved object file at the index: its base name, with its folder's in
// front when an earlier file of the list has the same base name (the story tree beside the
// scenery's).
std::string SavedObjectSeedName(int index)
{
    const wchar_t* file = FuzzWorld::SavedObjectFiles[index];
    const std::string name = BaseName(file);
    for (int i = 0; i < index; ++i)
        if (BaseName(FuzzWorld::SavedObjectFiles[i]) == name)
        {
            std::string folder = Narrow(file);
            folder = folder.substr(0, folder.rfind('/'));
            return BaseName(NarrowToWide(folder).c_str()) + name;
        }
    return name;
}

// Each creature of the list (the player) with effects running: burning 3 s into its time,
// two doses of light poison, a deadly poison and the glow of a pickup; and with a potion alone.
void CreaturesWithEffects()
{
    for (int i = 0; i < FuzzWorld::SavedObjectFileCount; ++i)
    {
        GameWorld* world = FuzzWorld::MakeWorld();
        const wchar_t* file = FuzzWorld::SavedObjectFiles[i];
        Creature* creature = dynamic_cast<Creature*>(Add<SerializeObject>(world, file, Vector3(1.5f, -2.0f, 0.0f)));
        if (creature)
        {
            CreatureEffectHandler& effects = creature->GetEffects();
            effects.AddEffect(BurningEffect);
            effects.AddEffect(LightPoisonEffect);
            effects.AddEffect(LightPoisonEffect);
            effects.AddEffect(DeadlyPoisonEffect);
            for (int step = 0; step < 12; ++step)
                effects.Update(0.25f);
            effects.AddEffect(PickupEffect);
            const std::string index(1, static_cast<char>(i));
            WriteSeed("SavedObjectFuzz", SavedObjectSeedName(i) + "WithEffects", index + Properties(*creature));
            effects.Clear();
            effects.AddEffect(PotionEffect);
            WriteSeed("SavedObjectFuzz", SavedObjectSeedName(i) + "WithPotion", index + Properties(*creature));
        }
        FuzzWorld::EndWorld(world);
    }
}

void SavedObjects()
{
    for (int i = 0; i < FuzzWorld::SavedObjectFileCount; ++i)
    {
        GameWorld* world = FuzzWorld::MakeWorld();
        const wchar_t* file = FuzzWorld::SavedObjectFiles[i];
        if (SerializeObject* object = Add<SerializeObject>(world, file, Vector3(1.5f, -2.0f, 0.0f)))
        {
            const std::string properties = Properties(*object);
            WriteSeed("SavedObjectFuzz", SavedObjectSeedName(i), std::string(1, static_cast<char>(i)) + properties);
            // A placeable as a grid saves it: broken (destroyed without a broken look) at
            // 37.5 hit points in slot 2, its footprint at (3, 4); and the same record with
            // a health state out of range.
            if (PlaceableObject* placeable = dynamic_cast<PlaceableObject*>(object))
            {
                placeable->SetHealthState(PlaceableObject::Broken);
                placeable->SetHitPoints(37.5f);
                placeable->SetBlockgridIndex(2);
                placeable->SetBottomLeftCoords(IntVector2(3, 4));
                placeable->SetCoordExtent(IntVector2(placeable->GetNumCellsX(), placeable->GetNumCellsY()));
                placeable->SetLootSpawned(true);
                const std::string placed = Properties(*placeable);
                WriteSeed("SavedObjectFuzz", SavedObjectSeedName(i) + "Broken",
                          std::string(1, static_cast<char>(i)) + placed);
                std::string badState = placed;
                std::string stateTag("\x2B\0\0\0\0\0\0\0", 8);
                stateTag[4] = static_cast<char>(placeable->GetHealthState());
                const size_t at = badState.find(stateTag);
                if (at != std::string::npos)
                {
                    badState[at + 4] = 7;
                    WriteSeed("SavedObjectFuzz", SavedObjectSeedName(i) + "BadState",
                              std::string(1, static_cast<char>(i)) + badState);
                }
            }
            // A creature saved dead with two effects: burning 2.5 s in (a float follows its
            // type) and a potion (nothing follows).
            const std::string noEffects("\x07\0\0\0\0\0\0\0", 8);
            const size_t at = properties.rfind(noEffects);
            if (dynamic_cast<Creature*>(object) && at != std::string::npos)
            {
                MemoryOutputArchive out(64);
                out.WriteInt32(static_cast<int32_t>(SerialProperty::CreatureEffects));
                out.WriteUInt32(2);
                out.WriteInt32(BurningEffect);
                out.WriteFloat(2.5f);
                out.WriteInt32(PotionEffect);
                out.WriteInt32(static_cast<int32_t>(SerialProperty::CreatureHealth));
                out.WriteFloat(0.0f);
                std::string bytes = properties;
                // The effects and the health that follows them (tag 8 and a float).
                bytes.replace(at, noEffects.size() + 8, BytesOf(out));
                WriteSeed("SavedObjectFuzz", SavedObjectSeedName(i) + "DeadWithEffects",
                          std::string(1, static_cast<char>(i)) + bytes);
            }
        }
        FuzzWorld::EndWorld(world);
    }
    CreaturesWithEffects();
}

// Each property of the object's record as the game writes it: its tag, then its data.
std::vector<std::pair<int32_t, std::string>> PropertyChunks(SerializeObject& object)
{
    std::vector<std::pair<int32_t, std::string>> chunks;
    Properties(object); // registers the properties
    for (SerialProperty property : object.GetProperties())
    {
        MemoryOutputArchive out(1024);
        out.WriteInt32(static_cast<int32_t>(property));
        object.SerializeProperty(SaveKind_FullSave, out, property);
        chunks.emplace_back(static_cast<int32_t>(property), BytesOf(out));
    }
    return chunks;
}

// The chunks in order and the end tag, with the chunk of tag replaced (when not empty).
std::string Joined(const std::vector<std::pair<int32_t, std::string>>& chunks, int32_t tag = -1,
                   const std::string& replacement = std::string())
{
    std::string bytes;
    for (const auto& chunk : chunks)
        bytes += chunk.first == tag ? replacement : chunk.second;
    MemoryOutputArchive end(8);
    end.WriteInt32(static_cast<int32_t>(SerialProperty::GameObjectEnd));
    return bytes + BytesOf(end);
}

// The player's own properties as a player with a stash and progress writes them, and
// what a damaged one may hold: a tint that is not a number, unlocked recipe sets the book
// does not know or more of them than the record holds, a stash with a negative count or
// cut inside its items, and records that end inside the tint and the achievements.
void PlayerRecords(int index)
{
    const std::string prefix(1, static_cast<char>(index));
    GameWorld* world = FuzzWorld::MakeWorld();
    PlayerCharacter* player = dynamic_cast<PlayerCharacter*>(
        Add<SerializeObject>(world, FuzzWorld::SavedObjectFiles[index], Vector3(1.5f, -2.0f, 0.0f)));
    if (player)
    {
        if (ItemFactory* items = world->GetItemFactory())
        {
            player->GetStash().AddItem(items->CreateItem(L"Wood", 12));
            player->GetStash().AddItem(items->CreateItem(L"Lifestone Fragment", 3));
        }
        player->SetAchievementFlag(0, true);
        player->SetTrackingAchievement(true);
        player->SetRememberedAreaCoords(IntVector2(4, 1));
        const std::vector<std::pair<int32_t, std::string>> chunks = PropertyChunks(*player);
        WriteSeed("SavedObjectFuzz", "PlayerWithStash", prefix + Joined(chunks));
        // The same player with two unlocked recipe sets: the one the recipe file starts
        // unlocked and one learned.
        if (RecipeSet* learned = player->GetRecipeBook() ? player->GetRecipeBook()->FindRecipeSet(L"Workshop") : nullptr)
        {
            learned->locked = false;
            WriteSeed("SavedObjectFuzz", "PlayerTwoRecipeSets", prefix + Joined(PropertyChunks(*player)));
            learned->locked = true;
        }

        auto chunk = [](SerialProperty tag, const std::function<void(MemoryOutputArchive&)>& write) {
            MemoryOutputArchive out(64);
            out.WriteInt32(static_cast<int32_t>(tag));
            write(out);
            return BytesOf(out);
        };
        const int32_t tintTag = static_cast<int32_t>(SerialProperty::Customization);
        const int32_t recipeTag = static_cast<int32_t>(SerialProperty::PlayerRecipeBook);
        const int32_t stashTag = static_cast<int32_t>(SerialProperty::PlayerStash);
        const int32_t achievementsTag = static_cast<int32_t>(SerialProperty::Achievements);
        WriteSeed("SavedObjectFuzz", "PlayerTintNotNumbers",
                  prefix + Joined(chunks, tintTag, chunk(SerialProperty::Customization, [](MemoryOutputArchive& out) {
                      out.WriteUInt32(0xFFFFFFFFu);
                      out.WriteFloat(0.0f);
                      out.WriteFloat(0.0f);
                      out.WriteFloat(1.0f);
                  })));
        WriteSeed("SavedObjectFuzz", "PlayerUnknownRecipeSets",
                  prefix + Joined(chunks, recipeTag, chunk(SerialProperty::PlayerRecipeBook, [](MemoryOutputArchive& out) {
                      out.WriteUInt32(2);
                      out.WriteWString(L"Basics");
                      out.WriteWString(L"Lost");
                  })));
        WriteSeed("SavedObjectFuzz", "PlayerRecipeSetsBeyondTheRecord",
                  prefix + Joined(chunks, recipeTag, chunk(SerialProperty::PlayerRecipeBook, [](MemoryOutputArchive& out) {
                      out.WriteUInt32(0xFFFFFFFFu);
                      out.WriteWString(L"Basics");
                  })));
        WriteSeed("SavedObjectFuzz", "PlayerStashCountNegative",
                  prefix + Joined(chunks, stashTag, chunk(SerialProperty::PlayerStash, [](MemoryOutputArchive& out) {
                      out.WriteInt32(-3);
                  })));
        std::string beforeStash;
        std::string beforeAchievements;
        for (const auto& part : chunks)
        {
            if (part.first == stashTag)
            {
                WriteSeed("SavedObjectFuzz", "PlayerCutInStash",
                          prefix + beforeStash + part.second.substr(0, part.second.size() - 6));
                break;
            }
            beforeStash += part.second;
        }
        for (const auto& part : chunks)
        {
            if (part.first == achievementsTag)
            {
                WriteSeed("SavedObjectFuzz", "PlayerCutInAchievements", prefix + beforeAchievements + part.second.substr(0, 10));
                break;
            }
            beforeAchievements += part.second;
        }
        if (!chunks.empty() && chunks[0].first == tintTag)
            WriteSeed("SavedObjectFuzz", "PlayerCutInTint", prefix + chunks[0].second.substr(0, 10));
        // The name the player chose, and one longer than a save may hold.
        player->SetCreatureName(L"Mira Vale");
        const std::vector<std::pair<int32_t, std::string>> named = PropertyChunks(*player);
        WriteSeed("SavedObjectFuzz", "PlayerNamed", prefix + Joined(named));
        WriteSeed("SavedObjectFuzz", "PlayerNameTooLong",
                  prefix + Joined(named, static_cast<int32_t>(SerialProperty::PlayerName),
                                  chunk(SerialProperty::PlayerName, [](MemoryOutputArchive& out) {
                                      out.WriteWString(std::wstring(PlayerCharacter::MaxSavedNameLength + 1, L'n'));
                                  })));
    }
    FuzzWorld::EndWorld(world);
}

// The player's record with trained stats and what a damaged one may hold: stations at a
// grid and at one that is gone, stations that name no slot, traits that are not numbers,
// a corpse saved standing, and records that end inside the state and inside the traits.
void CharacterRecords()
{
    int index = -1;
    for (int i = 0; i < FuzzWorld::SavedObjectFileCount; ++i)
        if (std::wstring(FuzzWorld::SavedObjectFiles[i]) == L"../Data/Objects/Characters/Player.lua")
            index = i;
    if (index < 0)
        return;
    const std::string prefix(1, static_cast<char>(index));
    GameWorld* world = FuzzWorld::MakeWorld();
    Character* player = dynamic_cast<Character*>(
        Add<SerializeObject>(world, FuzzWorld::SavedObjectFiles[index], Vector3(1.5f, -2.0f, 0.0f)));
    if (player)
    {
        CharacterStats base;
        base.strength = 100.0f;
        base.health = 80.0f;
        base.agility = 60.0f;
        base.intelligence = 40.0f;
        base.numMidAirJumps = 2;
        player->GetTraitHandler().SetBaseStats(base);
        player->GetTraitHandler().RecalculateStats();
        const std::vector<std::pair<int32_t, std::string>> chunks = PropertyChunks(*player);
        WriteSeed("SavedObjectFuzz", "PlayerTrained", prefix + Joined(chunks));

        constexpr int32_t interaction = static_cast<int32_t>(SerialProperty::Interaction);
        auto stations = [](int32_t panelGrid, int16_t panelIndex, int32_t gunGrid, int16_t gunIndex) {
            MemoryOutputArchive out(32);
            out.WriteInt32(interaction);
            out.WriteInt32(panelGrid);
            out.WriteInt16(panelIndex);
            out.WriteInt32(gunGrid);
            out.WriteInt16(gunIndex);
            return BytesOf(out);
        };
        BlockGridObject* grid = FuzzWorld::MakeGrid(world, 100);
        const int32_t gridId = grid ? grid->GetId() : 100;
        WriteSeed("SavedObjectFuzz", "PlayerAtStations", prefix + Joined(chunks, interaction, stations(gridId, 0, 999, 3)));
        WriteSeed("SavedObjectFuzz", "PlayerStationsWithoutSlot",
                  prefix + Joined(chunks, interaction, stations(-7, 2, 4, -1)));
        if (grid)
        {
            grid->Uninitialize();
            delete grid;
        }

        const int32_t traitsTag = static_cast<int32_t>(SerialProperty::CharacterTraits);
        for (const auto& chunk : chunks)
        {
            if (chunk.first != traitsTag || chunk.second.size() < 4 + 3 * 4 + 4)
                continue;
            std::string notNumber = chunk.second;
            // The strength of the base record: all bits set.
            notNumber.replace(4 + 2 * 4, 4, std::string(4, '\xFF'));
            WriteSeed("SavedObjectFuzz", "PlayerTraitsNotNumbers", prefix + Joined(chunks, traitsTag, notNumber));
            std::string cut;
            for (const auto& before : chunks)
            {
                if (before.first == traitsTag)
                    break;
                cut += before.second;
            }
            WriteSeed("SavedObjectFuzz", "PlayerCutInTraits", prefix + cut + chunk.second.substr(0, 100));
        }

        const int32_t stateTag = static_cast<int32_t>(SerialProperty::State);
        const int32_t healthTag = static_cast<int32_t>(SerialProperty::CreatureHealth);
        MemoryOutputArchive standing(8);
        standing.WriteInt32(stateTag);
        standing.WriteInt32(0);
        MemoryOutputArchive noHealth(8);
        noHealth.WriteInt32(healthTag);
        noHealth.WriteFloat(0.0f);
        std::vector<std::pair<int32_t, std::string>> corpse = chunks;
        for (auto& chunk : corpse)
        {
            if (chunk.first == stateTag)
                chunk.second = BytesOf(standing);
            if (chunk.first == healthTag)
                chunk.second = BytesOf(noHealth);
        }
        WriteSeed("SavedObjectFuzz", "PlayerCorpse", prefix + Joined(corpse));
        WriteSeed("SavedObjectFuzz", "PlayerCutInState", prefix + BytesOf(standing).substr(0, 6));
    }
    FuzzWorld::EndWorld(world);
    PlayerRecords(index);
}

void AreaRecords()
{
    GameWorld* world = FuzzWorld::MakeWorld();
    if (WorldArea* area = MakeArea(world))
    {
        const std::string properties = Properties(*area);
        WriteSeed("AreaRecordFuzz", "Area", properties);
        // The game writes a running processor only into a player's save (through the save
        // manager); its bytes stand here in place of the property's empty form.
        const std::string none("\x1c\0\0\0\0\0\0\0", 8);
        const size_t at = properties.find(none);
        for (int32_t type = BlockProcessor_BlockHeal; type <= BlockProcessor_TeleportFlower && at != std::string::npos;
             ++type)
        {
            BlockProcessor* processor = CreateBlockProcessor(type);
            if (!processor)
                continue;
            MemoryOutputArchive out(256);
            out.WriteInt32(static_cast<int32_t>(SerialProperty::BlockProcessor));
            out.WriteInt32(processor->GetType());
            processor->Serialize(out);
            delete processor;
            std::string bytes = properties;
            bytes.replace(at, none.size(), BytesOf(out));
            WriteSeed("AreaRecordFuzz", "AreaWithProcessor" + std::to_string(type), bytes);
        }
    }
    FuzzWorld::EndWorld(world);
}

void LuaTexts()
{
    GameWorld* world = FuzzWorld::MakeWorld();
    WorldArea* area = MakeArea(world);
    BlockGridObject* grid = FuzzWorld::MakeGrid(world, 100);
    if (grid)
    {
        grid->Resize(5, 4);
        grid->SetBlockInstance(IntVector2(1, 1), BlockInstance(BackgroundEmptyType, DirtType));
        grid->RebuildDerivedState();
    }
    struct Text
    {
        const char* name;
        char kind;
        BlockGridObject* grid;
    };
    const Text texts[] = {{"Grid", 0, grid}, {"Area", 1, area}};
    for (const Text& text : texts)
    {
        if (!text.grid)
            continue;
        {
            TextFile out(L"SeedText.lua");
            if (!out.Open(L"w"))
                continue;
            text.grid->WriteLua(out);
            out.Close();
        }
        WriteSeed("GameLuaTextFuzz", text.name, std::string(1, text.kind) + FuzzSupport::ReadScratchFile("bin/SeedText.lua"));
    }
    if (grid)
    {
        grid->Uninitialize();
        delete grid;
    }
    FuzzWorld::EndWorld(world);
}

// Where the properties hold the block grid record of the given size (its tag), or npos.
size_t GridRecordAt(const std::string& properties, int32_t width, int32_t height)
{
    MemoryOutputArchive head(16);
    head.WriteInt32(static_cast<int32_t>(SerialProperty::Blocks));
    head.WriteInt32(width);
    head.WriteInt32(height);
    return properties.find(BytesOf(head));
}

// The properties with the cell count of the block grid record of the given size made
// count; "" when the properties hold no such record.
std::string WithGridCount(const std::string& properties, int32_t width, int32_t height, int32_t count)
{
    const size_t at = GridRecordAt(properties, width, height);
    // The tag, the size and the centre come before the count.
    if (at == std::string::npos || at + 4 * 7 > properties.size())
        return std::string();
    const size_t countAt = at + 4 * 6;
    MemoryOutputArchive value(4);
    value.WriteInt32(count);
    std::string bytes = properties;
    bytes.replace(countAt, 4, BytesOf(value));
    return bytes;
}

// Grid records whose size and cells disagree, each of which the readers refuse whole: a
// 5 x 4 grid as the game writes it, read into the resizable grid (mode bit 1) and into the
// fixed 16 x 16 one; with one cell more and one less than its size; cut inside its cells.
// The vault area with one cell more than its size. The Lua text of the grid with a list
// of hit points of another length than its cells. "FuzzSeedWriter grids" writes these
// alone.
void GridsWhoseSizeAndCellsDisagree()
{
    GameWorld* world = FuzzWorld::MakeWorld();
    BlockGridObject* grid = FuzzWorld::MakeGrid(world, 100);
    if (grid)
    {
        grid->Resize(5, 4);
        grid->SetBlockInstance(IntVector2(1, 1), BlockInstance(BackgroundEmptyType, DirtType));
        grid->SetBlockInstance(IntVector2(2, 1), BlockInstance(BackgroundWoodBlockType, WoodType));
        grid->RebuildDerivedState();
        grid->SetObjectFile(L"grid.lua");
        const std::string properties = Properties(*grid);
        WriteSeed("BlockGridArchiveFuzz", "grid_5x4", std::string(1, '\1') + properties);
        WriteSeed("BlockGridArchiveFuzz", "grid_5x4_into_fixed_16", std::string(1, '\0') + properties);
        const std::string more = WithGridCount(properties, 5, 4, 21);
        if (!more.empty())
            WriteSeed("BlockGridArchiveFuzz", "grid_5x4_count_21", std::string(1, '\1') + more);
        const std::string fewer = WithGridCount(properties, 5, 4, 19);
        if (!fewer.empty())
            WriteSeed("BlockGridArchiveFuzz", "grid_5x4_count_19", std::string(1, '\1') + fewer);
        // The tag, size, centre and count, then half the cells.
        const size_t at = GridRecordAt(properties, 5, 4);
        if (at != std::string::npos)
            WriteSeed("BlockGridArchiveFuzz", "grid_5x4_cells_cut",
                      std::string(1, '\1') + properties.substr(0, at + 4 * 7 + 40));

        TextFile out(L"SeedText.lua");
        if (out.Open(L"w"))
        {
            grid->WriteLua(out);
            out.Close();
            const std::string text = FuzzSupport::ReadScratchFile("bin/SeedText.lua");
            WriteSeed("GameLuaTextFuzz", "GridHitPointsShort", std::string(1, '\0') + text + "BlockHitPoints = { 5, 6 }\n");
            std::string all = "BlockHitPoints = {";
            for (int i = 0; i < 21; ++i)
                all += " 7,";
            WriteSeed("GameLuaTextFuzz", "GridHitPointsLong", std::string(1, '\0') + text + all + " 2000 }\n");
        }
        grid->Uninitialize();
        delete grid;
    }
    if (WorldArea* area = MakeArea(world))
    {
        const std::string more =
            WithGridCount(Properties(*area), area->GetWidth(), area->GetHeight(), area->GetWidth() * area->GetHeight() + 1);
        if (!more.empty())
            WriteSeed("AreaRecordFuzz", "AreaCellCountOff", more);
    }
    FuzzWorld::EndWorld(world);
}

// A world whose area holds an open door of the data set, saved whole (mode byte 0), then
// with the door's saved state made 7 and -1: a corrupt state must load as a closed door.
void DoorSaves()
{
    GameWorld* world = FuzzWorld::MakeWorld();
    world->GetWorldMap()->ResizeGrid(2, 2);
    world->GetWorldMap()->SetCurrentArea(AreaCoords(1, 0));
    WorldArea* area = MakeArea(world);
    const Vector3 origin(0.0f, 0.0f, 0.0f);
    DoorObject* door = area ? world->CreateObjectOfType<DoorObject>(L"../Data/Objects/Placeable/Mechanisms/Door.lua",
                                                                    &origin, 0.0f)
                            : nullptr;
    if (!door)
    {
        std::fprintf(stderr, "cannot place a door\n");
        FuzzWorld::EndWorld(world);
        return;
    }
    door->PlaceOnGrid(IntVector2(6, 0), Vector2(0.0f, 1.0f), area, 0.0f, false);
    door->Toggle();
    MemoryOutputArchive out(4096);
    world->WriteArchive(out, true);
    const std::string saved = BytesOf(out);
    WriteSeed("SaveFileFuzz", "WorldDoorOpen", std::string(1, '\0') + saved);
    // DoorProps: the tag, then the current state 2 and the initial state 1.
    const std::string pattern("\x2F\0\0\0\x02\0\0\0\x01\0\0\0", 12);
    const size_t at = saved.find(pattern);
    if (at == std::string::npos)
    {
        std::fprintf(stderr, "no door record in the save\n");
        FuzzWorld::EndWorld(world);
        return;
    }
    const std::pair<const char*, std::string> states[] = {{"WorldDoorState7", std::string("\x07\0\0\0", 4)},
                                                          {"WorldDoorStateNegative", std::string("\xFF\xFF\xFF\xFF", 4)}};
    for (const auto& state : states)
    {
        std::string corrupt = saved;
        corrupt.replace(at + 4, 4, state.second);
        WriteSeed("SaveFileFuzz", state.first, std::string(1, '\0') + corrupt);
    }
    FuzzWorld::EndWorld(world);
}

// A world whose area holds the data set's auto turret, saved whole (mode byte 0) active
// and idle, and active with its flag byte made 2 (still active when read).
void TurretSaves()
{
    GameWorld* world = FuzzWorld::MakeWorld();
    world->GetWorldMap()->ResizeGrid(2, 2);
    world->GetWorldMap()->SetCurrentArea(AreaCoords(1, 0));
    WorldArea* area = MakeArea(world);
    const Vector3 origin(0.0f, 0.0f, 0.0f);
    AutoTurret* turret =
        area ? world->CreateObjectOfType<AutoTurret>(L"../Data/Objects/Placeable/AutoTurret.lua", &origin, 0.0f)
             : nullptr;
    if (!turret)
    {
        std::fprintf(stderr, "cannot place a turret\n");
        FuzzWorld::EndWorld(world);
        return;
    }
    turret->PlaceOnGrid(IntVector2(6, 0), Vector2(0.0f, 1.0f), area, 0.0f, false);
    for (const bool active : {true, false})
    {
        turret->SetActive(active);
        MemoryOutputArchive out(4096);
        world->WriteArchive(out, true);
        const std::string saved = BytesOf(out);
        WriteSeed("SaveFileFuzz", active ? "WorldTurretActive" : "WorldTurretIdle", std::string(1, '\0') + saved);
        if (!active)
            continue;
        // AutoTurretProps: the tag 46, then the flag byte.
        const std::string pattern("\x2E\0\0\0\x01", 5);
        const size_t at = saved.find(pattern);
        if (at == std::string::npos)
        {
            std::fprintf(stderr, "no turret record in the save\n");
            continue;
        }
        std::string odd = saved;
        odd[at + 4] = '\x02';
        WriteSeed("SaveFileFuzz", "WorldTurretFlag2", std::string(1, '\0') + odd);
    }
    FuzzWorld::EndWorld(world);
}

void SaveFiles()
{
    GameWorld* world = FuzzWorld::MakeWorld();
    world->GetWorldMap()->ResizeGrid(2, 2);
    world->GetWorldMap()->SetCurrentArea(AreaCoords(1, 0));
    MakeArea(world);
    for (int i = 0; i < FuzzWorld::SavedObjectFileCount; ++i)
    {
        const std::wstring file = FuzzWorld::SavedObjectFiles[i];
        if (file == WorldArea::ObjectFile)
            continue;
        if (SerializeObject* object = Add<SerializeObject>(world, file.c_str(), Vector3(1.0f * i, 3.0f, 0.0f)))
            if (object->GetSerializeId().empty())
                object->SetSerializeId(FormatWide(L"Seed%d", i));
    }
    MemoryOutputArchive out(4096);
    world->WriteArchive(out, true);
    WriteSeed("SaveFileFuzz", "World", std::string(1, '\0') + BytesOf(out));
    if (world->Save(L"Seed.bin", true))
        WriteSeed("SaveFileFuzz", "WorldStored", std::string(1, '\1') + FuzzSupport::ReadScratchFile("bin/Seed.bin"));

    // The same world whose player keeps three stacks in the stash, two of them of one name.
    ActiveWorld::SetMain(world);
    for (WorldPlayer* entry : world->GetPlayers())
    {
        PlayerCharacter* player = PlayerCharacter::From(entry);
        if (!player)
            continue;
        // The stash chunk read as a save's is: the stacks appended, not joined.
        const std::pair<const wchar_t*, int32_t> stacks[] = {{L"Wood", 12}, {L"Stone", 3}, {L"Wood", 5}};
        MemoryOutputArchive chunk(256);
        chunk.WriteInt32(3);
        for (const auto& stack : stacks)
        {
            InventoryItem* item = world->GetItemFactory()->CreateItem(stack.first, stack.second);
            if (!item)
                continue;
            InventoryItem::SaveToArchive(chunk, *item);
            delete item;
        }
        const std::string bytes = BytesOf(chunk);
        MemoryInputArchive in(bytes.data(), static_cast<int32_t>(bytes.size()));
        if (!player->GetStash().Load(in, world->GetItemFactory()))
            std::fprintf(stderr, "the stash chunk was not taken\n");
    }
    MemoryOutputArchive withStash(4096);
    world->WriteArchive(withStash, true);
    WriteSeed("SaveFileFuzz", "WorldStash", std::string(1, '\0') + BytesOf(withStash));
    ActiveWorld::ClearMain(world);
    FuzzWorld::EndWorld(world);
}
void InventoryChunks()
{
    GameWorld* world = FuzzWorld::MakeWorld();
    if (!world)
        return;
    ActiveWorld::SetMain(world);
    auto write = [](const std::string& name, const Inventory& inventory) {
        MemoryOutputArchive out(1024);
        inventory.Save(out);
        WriteSeed("InventoryChunkFuzz", name, BytesOf(out));
    };
    {
        Inventory kit(nullptr);
        write("Kit", kit);
        // Some play: money, the hands swapped, slots moved, clothes off, a stack used up.
        kit.AddMoney(1234);
        if (InventoryItem* secondary = kit.GetSecondaryItem())
            kit.EquipToLocation(secondary, EquipLocation_PrimaryItem, true);
        if (InventoryItem* first = kit.GetQuickSlot(0))
            kit.SetQuickSlot(7, first);
        kit.ClearQuickSlot(1);
        kit.UnequipAllClothing();
        if (!kit.GetItems().empty())
            kit.EquipItem(kit.GetItems().back());
        if (kit.GetItems().size() > 2)
            kit.RemoveItem(kit.GetItems()[1], true);
        write("KitInUse", kit);
        kit.DeleteAllItems();
        write("Empty", kit);
    }
    ActiveWorld::ClearMain(world);
    FuzzWorld::EndWorld(world);
}
// A world with two ships, saved whole.
void WorldWithShips()
{
    GameWorld* world = FuzzWorld::MakeWorld();
    if (!world)
        return;
    if (Airship* ship = Add<Airship>(world, L"../Data/Objects/Airship.lua", Vector3(4.0f, 30.0f, 0.0f)))
    {
        ship->ExpandToInclude(IntVector2(0, 0), IntVector2(6, 3));
        for (int32_t x = 0; x < 6; ++x)
            ship->SetBlockInstance(IntVector2(x, 0), BlockInstance(BackgroundWoodBlockType, IronPlate1Type));
        ship->SetBlockInstance(IntVector2(2, 1), BlockInstance(BackgroundGirderType, ForegroundEmptyType));
        ship->SetAnchored(true);
        ship->SetFaction(FactionType::Cultist);
        ship->SetDockId(3);
        ship->GetDockWait().SetWaiting(true);
    }
    Add<Airship>(world, L"../Data/Objects/AirShips/CorpseShips/SquidShip.lua", Vector3(-60.0f, 20.0f, 0.0f));
    MemoryOutputArchive out(1 << 16);
    world->WriteArchive(out, true);
    WriteSeed("WorldSaveFuzz", "full_ships.bin", BytesOf(out));
    FuzzWorld::EndWorld(world);
}

// Full saves and an area save of a world with two crates of the data set.
void WorldSavesWithCrates()
{
    auto write = [](const std::string& name, bool withMap, bool fullSave, int32_t version) {
        GameWorld* world = FuzzWorld::MakeWorld();
        if (!world)
            return;
        world->GetWorldMap()->ResizeGrid(withMap ? 4 : 2, withMap ? 3 : 2);
        if (withMap)
            world->GetWorldMap()->SetLandmark(L"Harbour", AreaCoords(2, 1));
        world->GetWorldMap()->SetCurrentArea(AreaCoords(1, 0));
        for (int i = 0; i < 2; ++i)
            if (SerializeObject* crate = Add<SerializeObject>(world, L"../Data/Objects/Crate.lua",
                                                              Vector3(2.0f * i, 3.0f, 0.0f)))
                crate->SetSerializeId(FormatWide(L"Crate%d", i));
        MemoryOutputArchive out(4096);
        world->WriteArchive(out, fullSave);
        std::string bytes = BytesOf(out);
        // The version opens the header.
        if (bytes.size() >= 4)
            std::memcpy(&bytes[0], &version, 4);
        WriteSeed("WorldSaveFuzz", name, bytes);
        FuzzWorld::EndWorld(world);
    };
    write("full_empty.bin", false, true, CurrentArchiveVersion);
    write("full_map.bin", true, true, CurrentArchiveVersion);
    write("area_v43.bin", false, false, OldestKnownArchiveVersion);
}

void QuestChunks()
{
    QuestManager::Create();
    QuestManager* quests = QuestManager::Find();
    if (!quests)
        return;
    quests->RegisterQuestKinds();
    quests->LoadNarrativeTimeline(TORVELLAN_SOURCE_DIR L"/Data/Quests/NarrativeTimeline.lua");
    quests->StartNarrativeSection(L"Default");
    auto write = [quests](const std::string& name) {
        MemoryOutputArchive out(1024);
        quests->Serialize(out);
        WriteSeed("QuestChunkFuzz", name, BytesOf(out).substr(4));
    };
    write("Empty");
    quests->AddQuestFromFile(L"../Data/Quests/StartIslandQuests.lua", L"StartIslandQuest");
    write("StartIsland");

    const char* const errand =
        "Errand = { objectType = 'ScriptedQuest', visibleName = 'Errand', description = 'Fetch it.',\n"
        "  sideQuest = true, inProgressMapLocation = { 2, 1 }, readyToCompleteMapLandmark = 'Harbour',\n"
        "  conversations = { inProgress = 'Hurry', completed = 'Thanks' },\n"
        "  onCompleteEventScript = { script = '../Data/EventScripts/HarbourWelcomeFinished.lua', runOnce = true },\n"
        "  onReadyToCompleteEventScript = 'ready = true',\n"
        "  rewards = { { objectType = 'LootReward', itemName = 'Lantern', amount = 3 },\n"
        "              { objectType = 'MoneyReward', amount = 50 } } }\n";
    const std::string file =
        FuzzSupport::WriteScratchFile("SeedQuests.lua", reinterpret_cast<const uint8_t*>(errand), std::strlen(errand));
    quests->AddQuestFromFile(NarrowToWide(file), L"Errand", L"Mira");
    if (Quest* start = quests->FindQuest(L"StartIslandQuest"))
        start->SetState(QuestState_Completed);
    quests->StartNarrativeSection(L"Chapter1");
    quests->SetActiveQuest(L"Errand");
    write("TwoQuests");

    // One quest of every kind, each with its own keys, alone and all together.
    const char* const kinds = QuestKindsText::File;
    const std::string kindsFile =
        FuzzSupport::WriteScratchFile("SeedKinds.lua", reinterpret_cast<const uint8_t*>(kinds), std::strlen(kinds));
    for (const char* name : QuestKindsText::Names)
    {
        quests->DeleteAllQuests();
        quests->AddQuestFromFile(NarrowToWide(kindsFile), NarrowToWide(name));
        write(std::string("Kind") + name);
    }
    quests->DeleteAllQuests();
    for (const char* name : QuestKindsText::Names)
        quests->AddQuestFromFile(NarrowToWide(kindsFile), NarrowToWide(name));
    write("EveryKind");
    // The same quests in a whole save, for the save targets too.
    if (GameWorld* world = FuzzWorld::MakeWorld())
    {
        MemoryOutputArchive out(8192);
        world->WriteArchive(out, true);
        WriteSeed("SaveFileFuzz", "QuestsEveryKind", std::string(1, '\0') + BytesOf(out));
        WriteSeed("WorldSaveFuzz", "QuestsEveryKind.bin", BytesOf(out));
        FuzzWorld::EndWorld(world);
    }
    quests->DeleteAllQuests();
    quests->AddQuestFromFile(NarrowToWide(file), L"Errand", L"Mira");
    quests->AddQuestFromFile(L"../Data/Quests/StartIslandQuests.lua", L"StartIslandQuest");
    if (Quest* start = quests->FindQuest(L"StartIslandQuest"))
        start->SetState(QuestState_Completed);
    quests->SetActiveQuest(L"Errand");

    GameWorld* world = FuzzWorld::MakeWorld();
    if (world)
    {
        MemoryOutputArchive out(4096);
        world->WriteArchive(out, true);
        WriteSeed("WorldSaveFuzz", "full_quests.bin", BytesOf(out));
        WriteSeed("SaveFileFuzz", "QuestsTwo", std::string(1, '\0') + BytesOf(out));
        FuzzWorld::EndWorld(world);
    }
    QuestManager::Destroy();
}
void AddInt32(std::string& bytes, int32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<char>((static_cast<uint32_t>(value) >> (8 * i)) & 0xFFu));
}
// The docks' chunk with the counters and parked ship of a fresh manager, then the entries.
std::string DockChunk(uint32_t count, const std::vector<std::pair<std::string, int32_t>>& entries)
{
    std::string bytes;
    AddInt32(bytes, 54);
    AddInt32(bytes, 0);
    AddInt32(bytes, 1);
    bytes.push_back(0);
    AddInt32(bytes, -1);
    AddInt32(bytes, -1);
    for (int i = 0; i < 3; ++i)
        AddInt32(bytes, 0);
    AddInt32(bytes, -1);
    AddInt32(bytes, static_cast<int32_t>(count));
    for (const auto& entry : entries)
    {
        AddInt32(bytes, static_cast<int32_t>(entry.first.size()));
        for (char c : entry.first)
        {
            bytes.push_back(c);
            bytes.push_back(0);
        }
        AddInt32(bytes, entry.second);
        for (int32_t i = 0; i < entry.second && i < 8; ++i)
            bytes.push_back(static_cast<char>(7));
    }
    return bytes;
}
void DockSeeds()
{
    const std::string folder = FuzzSupport::MakeScratchFolder("SeedShipCache");
    GameWorld* world = FuzzWorld::MakeWorld();
    if (folder.empty() || !world)
        return;
    DockManager::Create();
    DockManager* docks = DockManager::Find();
    if (!docks)
        return;
    docks->SetShipCacheDir(NarrowToWide(folder + "/"));
    docks->SetWorld(world);
    const Vector3 at(4.0f, 6.0f, 0.0f);
    Airship* ship = world->CreateObjectOfType<Airship>(L"../Data/Objects/Airship.lua", &at, 0.0f);
    if (ship && world->AddObject(ship))
    {
        ship->Resize(3, 2);
        for (int32_t x = 0; x < 3; ++x)
            ship->SetBlockInstance(IntVector2(x, 0), BlockInstance(BackgroundWoodBlockType, IronPlate1Type));
        ship->SetName(L"Kestrel");
        if (docks->RegisterShip(ship, true) == 0)
        {
            std::string file;
            Platform::ReadWholeFile(docks->GetShipRecords().front().filePath, 1 << 24, file);
            WriteSeed("ShipCacheFuzz", "OneShip", file);
        }
        MemoryOutputArchive chunk(4096);
        docks->Save(chunk);
        const std::string written = BytesOf(chunk);
        MemoryOutputArchive out(1 << 16);
        world->WriteArchive(out, true);
        const std::string save = BytesOf(out);
        WriteSeed("WorldSaveFuzz", "full_dock.bin", save);
        const size_t at = save.find(written);
        if (at != std::string::npos)
        {
            auto damaged = [&](const std::string& name, const std::string& replacement) {
                WriteSeed("WorldSaveFuzz", name, save.substr(0, at) + replacement + save.substr(at + written.size()));
            };
            damaged("dock_other_name.bin", DockChunk(1, {{"notes.dock", 4}}));
            damaged("dock_slot_ten.bin", DockChunk(1, {{"savedship_10.dock", 4}}));
            damaged("dock_negative_size.bin", DockChunk(1, {{"savedship_0.dock", -8}}));
            damaged("dock_huge_size.bin", DockChunk(1, {{"savedship_0.dock", 0x7FFFFFF0}}));
            std::vector<std::pair<std::string, int32_t>> eleven;
            for (int i = 0; i < 11; ++i)
                eleven.emplace_back("savedship_" + std::to_string(i % 10) + ".dock", 2);
            damaged("dock_eleven_files.bin", DockChunk(11, eleven));
        }
    }
    docks->ClearShipCache();
    docks->SetActiveShipId(-1);
    docks->SetWorld(nullptr);
    FuzzWorld::EndWorld(world);
    DockManager::Destroy();
}

// A world whose area holds the story placeables of the data set: a lever whose run-once
// script has run, a searched chest, a tree and a barnacle, saved whole (mode byte 0 of the
// save file target, and as a world save); then the lever's event record cut inside its
// script name and with a script length past the end of the save.
void ScriptedObjectSaves()
{
    GameWorld* world = FuzzWorld::MakeWorld();
    world->GetWorldMap()->ResizeGrid(2, 2);
    world->GetWorldMap()->SetCurrentArea(AreaCoords(1, 0));
    WorldArea* area = MakeArea(world);
    if (!area)
    {
        std::fprintf(stderr, "cannot make the area of the scripted objects\n");
        FuzzWorld::EndWorld(world);
        return;
    }
    struct Placed
    {
        const wchar_t* file;
        IntVector2 coords;
    };
    const Placed placed[] = {{L"../Data/Objects/Placeable/Story/RuinLever.lua", IntVector2(1, 0)},
                             {L"../Data/Objects/Placeable/Story/LootChest.lua", IntVector2(4, 0)},
                             {L"../Data/Objects/Placeable/Story/Tree.lua", IntVector2(8, 0)},
                             {L"../Data/Objects/Placeable/Story/Barnacle.lua", IntVector2(12, 0)}};
    ScriptedUseObject* lever = nullptr;
    for (const Placed& entry : placed)
    {
        for (int x = entry.coords.x; x < entry.coords.x + 2; ++x)
            area->SetBlockInstance(IntVector2(x, 0), BlockInstance(BackgroundEmptyType, DirtType));
        const Vector3 origin(0.0f, 0.0f, 0.0f);
        PlaceableObject* object = world->CreateObjectOfType<PlaceableObject>(entry.file, &origin, 0.0f);
        if (!object)
            continue;
        object->PlaceOnGrid(entry.coords, Vector2(0.0f, 1.0f), area, 0.0f, false);
        if (ScriptedUseObject* scripted = dynamic_cast<ScriptedUseObject*>(object))
        {
            scripted->StartInteraction(nullptr);
            lever = scripted;
        }
        else if (object->IsInteractive())
        {
            object->StartInteraction(nullptr);
        }
    }
    if (!lever)
    {
        std::fprintf(stderr, "no lever among the scripted objects\n");
        FuzzWorld::EndWorld(world);
        return;
    }
    MemoryOutputArchive out(8192);
    world->WriteArchive(out, true);
    const std::string saved = BytesOf(out);
    WriteSeed("SaveFileFuzz", "WorldScriptedObjects", std::string(1, '\0') + saved);
    WriteSeed("WorldSaveFuzz", "full_scripted.bin", saved);
    // ScriptedInteractEvent: the tag, then the script's length and name.
    const std::string script = lever->GetEvent().GetScript();
    std::string pattern("\x2D\0\0\0", 4);
    const int32_t length = static_cast<int32_t>(script.size());
    pattern.append(reinterpret_cast<const char*>(&length), 4);
    const size_t at = saved.find(pattern + script);
    if (at == std::string::npos)
    {
        std::fprintf(stderr, "no scripted event record in the save\n");
        FuzzWorld::EndWorld(world);
        return;
    }
    WriteSeed("SaveFileFuzz", "WorldScriptedEventCut", std::string(1, '\0') + saved.substr(0, at + 8 + script.size() / 2));
    std::string tooLong = saved;
    const int32_t huge = 0x7FFFFFF0;
    tooLong.replace(at + 4, 4, std::string(reinterpret_cast<const char*>(&huge), 4));
    WriteSeed("SaveFileFuzz", "WorldScriptedEventTooLong", std::string(1, '\0') + tooLong);
    FuzzWorld::EndWorld(world);
}

// Every object file under the folder (and its subfolders), in name order.
void ObjectFilesUnder(const std::wstring& folder, std::vector<std::wstring>& out)
{
    std::vector<Platform::DirectoryEntry> entries;
    if (!Platform::ListDirectory(folder, entries))
        return;
    std::vector<std::wstring> names;
    for (const Platform::DirectoryEntry& entry : entries)
        names.push_back(entry.isDirectory ? entry.name + L"/" : entry.name);
    std::sort(names.begin(), names.end());
    for (const std::wstring& name : names)
    {
        if (!name.empty() && name.back() == L'/')
            ObjectFilesUnder(folder + name, out);
        else if (name.size() > 4 && name.compare(name.size() - 4, 4, L".lua") == 0)
            out.push_back(folder + name);
    }
}

// A ship as the game makes one from its ship file (an area's ships, the director's raiders):
// an airship of the ship object file reads the file's text, crew aboard, and joins the
// world of the given side (none: the file's own).
Airship* ShipFromFile(GameWorld* world, const wchar_t* file, const Vector3& at, FactionType faction)
{
    Airship* ship = world->CreateObjectOfType<Airship>(L"../Data/Objects/Airship.lua", &at, 0.0f);
    if (!ship)
    {
        std::fprintf(stderr, "cannot create the ship of %s\n", Narrow(file).c_str());
        return nullptr;
    }
    ship->GetLuaText().LoadFromLuaFile(file);
    if (faction != FactionType::Invalid)
        ship->SetFaction(faction);
    if (!world->AddObject(ship))
    {
        GameWorld::DiscardObject(ship);
        std::fprintf(stderr, "the ship of %s did not join the world\n", Narrow(file).c_str());
        return nullptr;
    }
    return ship;
}

// A world holding one object of each object file of a folder of Data/Objects that makes a
// saveable object, saved whole (SaveFileFuzz, WorldSaveFuzz) and as an area save
// (AreaCacheFileFuzz): the records of every kind the data holds, crew members, townspeople,
// creatures and ship components among them.
void EveryObjectKind()
{
    const std::wstring root = L"../Data/Objects/";
    std::vector<Platform::DirectoryEntry> entries;
    if (!Platform::ListDirectory(root, entries))
        return;
    std::vector<std::wstring> groups;
    for (const Platform::DirectoryEntry& entry : entries)
        groups.push_back(entry.isDirectory ? entry.name + L"/" : entry.name);
    std::sort(groups.begin(), groups.end());
    // The files directly in Data/Objects form one group of their own.
    std::vector<std::wstring> topFiles;
    for (const std::wstring& group : groups)
        if (group.back() != L'/' && group.size() > 4 && group.compare(group.size() - 4, 4, L".lua") == 0)
            topFiles.push_back(root + group);
    groups.push_back(L"");
    // The ship files that are no object files (the ships' own Lua text) form a group of
    // their own after the ship folder's object files: each is the ship it describes, made as
    // the game makes it (crew aboard). A save of both would be the largest seed by far.
    std::vector<std::pair<std::wstring, bool>> passes;
    for (const std::wstring& group : groups)
    {
        passes.emplace_back(group, false);
        if (group == L"AirShips/")
            passes.emplace_back(group, true);
    }
    for (const auto& pass : passes)
    {
        const std::wstring& group = pass.first;
        const bool shipTexts = pass.second;
        if (!group.empty() && group.back() != L'/')
            continue;
        std::vector<std::wstring> files;
        if (group.empty())
            files = topFiles;
        else
            ObjectFilesUnder(root + group, files);
        const std::string name =
            group.empty() ? "Top" : Narrow(group.substr(0, group.size() - 1)) + (shipTexts ? "Texts" : "");

        GameWorld* world = FuzzWorld::MakeWorld();
        if (!world)
            return;
        ActiveWorld::SetMain(world);
        world->GetWorldMap()->ResizeGrid(2, 2);
        world->GetWorldMap()->GetAreaInfo(AreaCoords(1, 0))->areaName = L"Area_1_0";
        world->GetWorldMap()->SetCurrentArea(AreaCoords(1, 0));
        int made = 0;
        for (size_t i = 0; i < files.size(); ++i)
        {
            const Vector3 at(3.0f * static_cast<float>(i), 3.0f, 0.0f);
            GameObject* object = world->CreateObject(files[i], &at, 0.0f);
            SerializeObject* saveable = dynamic_cast<SerializeObject*>(object);
            if (shipTexts)
            {
                GameWorld::DiscardObject(object);
                saveable = object ? nullptr : ShipFromFile(world, files[i].c_str(), at, FactionType::Invalid);
                if (!saveable)
                    continue;
            }
            else if (!saveable || saveable->IsDestroyed() || !world->AddObject(saveable))
            {
                GameWorld::DiscardObject(object);
                continue;
            }
            if (saveable->GetSerializeId().empty())
                saveable->SetSerializeId(FormatWide(L"Kind%d", static_cast<int>(i)));
            // An area made from its object file alone names no descriptor, which no save may.
            if (WorldArea* area = dynamic_cast<WorldArea*>(saveable))
                area->InitFromDescriptor(AreaDescriptor(SeedAreaDescriptor));
            ++made;
        }
        if (made > 0)
        {
            MemoryOutputArchive full(1 << 16);
            world->WriteArchive(full, true);
            const std::string bytes = BytesOf(full);
            if (bytes.size() < (1u << 17))
            {
                WriteSeed("SaveFileFuzz", "Kinds" + name, std::string(1, '\0') + bytes);
                WriteSeed("WorldSaveFuzz", "kinds_" + name + ".bin", bytes);
            }
            MemoryOutputArchive area(1 << 16);
            world->WriteArchive(area, false);
            if (area.Size() < (1 << 17))
                WriteSeed("AreaCacheFileFuzz", name, std::string(1, '\0') + BytesOf(area));
        }
        std::printf("%s: %d of %d object files saved\n", name.c_str(), made, static_cast<int>(files.size()));
        ActiveWorld::ClearMain(world);
        FuzzWorld::EndWorld(world);
    }
}

// A ship with a placeable of every item of the catalogue that places one, standing on its
// deck: the ship components, turrets, doors, lights and furniture as the game saves them
// (inside their grid's record).
void EveryPlaceable()
{
    GameWorld* world = FuzzWorld::MakeWorld();
    if (!world || !world->GetItems() || !world->GetItemFactory())
    {
        FuzzWorld::EndWorld(world);
        return;
    }
    ActiveWorld::SetMain(world);
    world->GetWorldMap()->ResizeGrid(2, 2);
    world->GetWorldMap()->GetAreaInfo(AreaCoords(1, 0))->areaName = L"Area_1_0";
    world->GetWorldMap()->SetCurrentArea(AreaCoords(1, 0));
    const int32_t width = 160;
    int placed = 0;
    if (Airship* ship = Add<Airship>(world, L"../Data/Objects/Airship.lua", Vector3(0.0f, 30.0f, 0.0f)))
    {
        ship->ExpandToInclude(IntVector2(0, 0), IntVector2(width, 8));
        for (int32_t x = 0; x < width; ++x)
            ship->SetBlockInstance(IntVector2(x, 0), BlockInstance(BackgroundWoodBlockType, IronPlate1Type));
        ship->RebuildDerivedState();
        int32_t x = 1;
        for (const auto& entry : world->GetItemFactory()->GetPrototypes())
        {
            if (x >= width - 6)
                break;
            if (world->GetItems()->PlaceObjectAtCell(world, ship, entry.first, IntVector2(x, 1), Vector2(0.0f, 1.0f)) >= 0)
            {
                ++placed;
                x += 6;
            }
        }
    }
    if (placed > 0)
    {
        MemoryOutputArchive full(1 << 16);
        world->WriteArchive(full, true);
        const std::string bytes = BytesOf(full);
        if (bytes.size() < (1u << 17))
        {
            WriteSeed("SaveFileFuzz", "KindsPlaced", std::string(1, '\0') + bytes);
            WriteSeed("WorldSaveFuzz", "kinds_Placed.bin", bytes);
        }
        MemoryOutputArchive area(1 << 16);
        world->WriteArchive(area, false);
        if (area.Size() < (1 << 17))
            WriteSeed("AreaCacheFileFuzz", "Placed", std::string(1, '\0') + BytesOf(area));
    }
    std::printf("Placed: %d placeables on a ship\n", placed);
    ActiveWorld::ClearMain(world);
    FuzzWorld::EndWorld(world);
}

// The index of the object file in the saved object target's list, or -1.
int SavedObjectIndex(const wchar_t* file)
{
    for (int i = 0; i < FuzzWorld::SavedObjectFileCount; ++i)
        if (std::wstring(FuzzWorld::SavedObjectFiles[i]) == file)
            return i;
    return -1;
}

// A world with a map whose current area is (1, 0), the main world while it lives.
GameWorld* ShipSeedWorld()
{
    GameWorld* world = FuzzWorld::MakeWorld();
    if (!world)
        return nullptr;
    ActiveWorld::SetMain(world);
    world->GetWorldMap()->ResizeGrid(2, 2);
    world->GetWorldMap()->GetAreaInfo(AreaCoords(1, 0))->areaName = L"Area_1_0";
    world->GetWorldMap()->SetCurrentArea(AreaCoords(1, 0));
    return world;
}

void EndShipSeedWorld(GameWorld* world)
{
    ActiveWorld::ClearMain(world);
    FuzzWorld::EndWorld(world);
}

// A whole save of the world for the save targets: inflated for SaveFileFuzz (mode byte 0)
// and as WorldSaveFuzz reads it; skipped when larger than the targets take.
void WriteWholeSave(GameWorld* world, const std::string& name)
{
    MemoryOutputArchive out(1 << 16);
    world->WriteArchive(out, true);
    const std::string bytes = BytesOf(out);
    if (bytes.size() >= (1u << 17))
    {
        std::fprintf(stderr, "the save %s is too large for the targets (%zu bytes)\n", name.c_str(), bytes.size());
        return;
    }
    WriteSeed("SaveFileFuzz", name, std::string(1, '\0') + bytes);
    WriteSeed("WorldSaveFuzz", name + ".bin", bytes);
}

// The ships of the data set made from their files as the game makes them, saved whole and
// as records of their own:
//   the starter ship, which carries every kind of ship component (engine, balloons, panel,
//   air purifier, rocket, propellers, cannon, minigun, grinder);
//   the raider sloop of the cultists as the director sends it, its captain's assignments
//   handed out to its deckhands (each crew member saved with its order);
//   the starter ship docked (the docks' chunk of the save carries its cache file and the
//   harbour tug's) and each ship's cache file for the ship cache target.
void ShipsFromTheirFiles()
{
    const int shipIndex = SavedObjectIndex(L"../Data/Objects/Airship.lua");
    const std::string shipPrefix(1, static_cast<char>(shipIndex));
    {
        GameWorld* world = ShipSeedWorld();
        if (!world)
            return;
        if (Airship* ship = ShipFromFile(world, L"../Data/Objects/AirShips/StarterShip.lua", Vector3(20.0f, 10.0f, 0.0f),
                                         FactionType::Invalid))
        {
            ship->SetName(L"StarterShip");
            std::printf("StarterShip: %d placeables\n", static_cast<int>(ship->GetPlaceableSlots().GetSlots().size()));
            WriteWholeSave(world, "ShipStarter");
            if (shipIndex >= 0)
                WriteSeed("SavedObjectFuzz", "AirshipStarterShip", shipPrefix + Properties(*ship));
        }
        EndShipSeedWorld(world);
    }
    {
        GameWorld* world = ShipSeedWorld();
        if (!world)
            return;
        // The player near enough for the captain to engage: the guns are manned as well.
        Add<SerializeObject>(world, L"../Data/Objects/Characters/Player.lua", Vector3(-40.0f, 12.0f, 0.0f));
        Airship* sloop = ShipFromFile(world, L"../Data/Objects/AirShips/RaiderSloop.lua", Vector3(10.0f, 20.0f, 0.0f),
                                      FactionType::Cultist);
        CaptainAI* captain = sloop ? sloop->GetCaptain() : nullptr;
        if (captain)
        {
            for (int step = 0; step < 8; ++step)
                captain->Update(0.25f);
            int ordered = 0;
            for (CrewCharacter* member : sloop->GetCrew().GetMembers())
                if (member && member->GetOrder().kind == CrewOrderKind_OperatePlaceable)
                    ++ordered;
            std::printf("RaiderSloop: %d crew, %d assignments, %d crew at stations\n",
                        static_cast<int>(sloop->GetCrew().GetIds().size()), static_cast<int>(captain->GetAssignments().size()),
                        ordered);
            WriteWholeSave(world, "ShipRaiderSloop");
            if (shipIndex >= 0)
                WriteSeed("SavedObjectFuzz", "AirshipRaiderSloop", shipPrefix + Properties(*sloop));
            int written = 0;
            for (CrewCharacter* member : sloop->GetCrew().GetMembers())
            {
                const int index = member ? SavedObjectIndex(member->GetObjectFile().c_str()) : -1;
                if (index < 0 || member->GetOrder().kind != CrewOrderKind_OperatePlaceable || written >= 2)
                    continue;
                WriteSeed("SavedObjectFuzz", "RaiderDeckhandAtStation" + std::to_string(written),
                          std::string(1, static_cast<char>(index)) + Properties(*member));
                ++written;
            }
        }
        else
        {
            std::fprintf(stderr, "the raider sloop has no captain\n");
        }
        EndShipSeedWorld(world);
    }
    const std::string folder = FuzzSupport::MakeScratchFolder("SeedDockedShips");
    GameWorld* world = folder.empty() ? nullptr : ShipSeedWorld();
    if (!world)
        return;
    DockManager::Create();
    DockManager* docks = DockManager::Find();
    if (docks)
    {
        docks->SetShipCacheDir(NarrowToWide(folder + "/"));
        docks->SetWorld(world);
        struct Docked
        {
            const wchar_t* file;
            const wchar_t* name;
            FactionType faction;
        };
        const Docked ships[] = {
            {L"../Data/Objects/AirShips/StarterShip.lua", L"StarterShip", FactionType::Invalid},
            {L"../Data/Objects/AirShips/HarbourTug.lua", L"Tug", FactionType::Invalid},
            {L"../Data/Objects/AirShips/RaiderSloop.lua", L"Sloop", FactionType::Cultist},
            {L"../Data/Objects/AirShips/WreckedSkiff.lua", L"Skiff", FactionType::Invalid},
        };
        Airship* starter = nullptr;
        float x = 0.0f;
        for (const Docked& entry : ships)
        {
            Airship* ship = ShipFromFile(world, entry.file, Vector3(x, 20.0f, 0.0f), entry.faction);
            x += 60.0f;
            if (!ship)
                continue;
            ship->SetName(entry.name);
            if (docks->RegisterShip(ship, true) != 0 || docks->GetShipRecords().empty())
            {
                std::fprintf(stderr, "the ship %s was not registered\n", Narrow(entry.file).c_str());
                continue;
            }
            const DockShipRecord& record = docks->GetShipRecords().back();
            std::string file;
            if (Platform::ReadWholeFile(record.filePath, 1 << 24, file) == Platform::FileReadResult::Read)
                WriteSeed("ShipCacheFuzz", "Ship" + BaseName(entry.file), file);
            if (!starter)
                starter = ship;
        }
        // The save holds the starter ship in the world as the active ship and the tug's
        // file in the docks; the others are taken out again.
        const Vector<DockShipRecord> records = docks->GetShipRecords();
        for (const DockShipRecord& record : records)
            if (record.slot > 1)
                docks->DestroyShip(record.slot);
        world->ProcessPendingDestruction();
        if (starter)
            docks->SetActiveShip(starter);
        WriteWholeSave(world, "ShipDocked");
        docks->ClearShipCache();
        docks->SetActiveShipId(-1);
        docks->SetWorld(nullptr);
    }
    EndShipSeedWorld(world);
    DockManager::Destroy();
}

// The ship files of the data set as they are, and as a ship writes each again once it has
// read it.
void AirshipTexts()
{
    std::vector<std::wstring> files;
    ObjectFilesUnder(L"../Data/Objects/AirShips/", files);
    for (const std::wstring& file : files)
    {
        std::string text;
        if (Platform::ReadWholeFile(file, 1 << 16, text) != Platform::FileReadResult::Read)
            continue;
        const std::string name = BaseName(file.c_str());
        WriteSeed("AirshipLuaTextFuzz", name, text);
        GameWorld* world = FuzzWorld::MakeWorld();
        if (!world)
            return;
        if (Airship* ship = Add<Airship>(world, L"../Data/Objects/Airship.lua", Vector3(0.0f, 20.0f, 0.0f)))
        {
            if (ship->GetLuaText().LoadFromLuaFile(file))
            {
                TextFile out(L"SeedShip.lua");
                if (out.Open(L"w"))
                {
                    ship->WriteLua(out);
                    out.Close();
                    WriteSeed("AirshipLuaTextFuzz", name + "Written", FuzzSupport::ReadScratchFile("bin/SeedShip.lua"));
                }
            }
        }
        FuzzWorld::EndWorld(world);
    }
}

// The Lua area files of the data set.
void AreaFiles()
{
    std::vector<std::wstring> files;
    ObjectFilesUnder(L"../Data/Areas/", files);
    for (const std::wstring& file : files)
    {
        std::string text;
        if (Platform::ReadWholeFile(file, 1 << 16, text) != Platform::FileReadResult::Read)
            continue;
        // Area files name their world area; descriptors and block files do not.
        if (text.find("Area = ") == std::string::npos)
            continue;
        WriteSeed("AreaObjectListFuzz", BaseName(file.c_str()), text);
    }
}
// Notes the globals a page's space holds before the page runs.
const char* const PageGlobalsBefore = "seedKnownGlobals = {} for k in pairs(_G) do seedKnownGlobals[k] = true end";

// Writes the globals the page file set (strings, numbers, booleans and tables of them) as
// Lua text to the file named by seedPageOut: lists in order, other keys sorted, one value
// a line without indentation (the largest pages stay within the target's input size).
const char* const PageGlobalsWriter = R"(
local function number(v)
    if v == math.floor(v) and math.abs(v) < 1e15 then return string.format("%d", v) end
    return string.format("%.9g", v)
end
local function keyOf(k)
    if type(k) == "string" and k:match("^[%a_][%w_]*$") then return k end
    if type(k) == "number" then return "[" .. number(k) .. "]" end
    return "[" .. string.format("%q", k) .. "]"
end
local written = { string = true, number = true, boolean = true, table = true }
local function valueOf(v, indent, depth)
    local t = type(v)
    if t == "string" then return string.format("%q", v) end
    if t == "number" then return number(v) end
    if t == "boolean" then return tostring(v) end
    if depth > 30 then return "{}" end
    local inner = ""
    local parts = {}
    local n = #v
    for i = 1, n do
        if written[type(v[i])] then parts[#parts + 1] = inner .. valueOf(v[i], inner, depth + 1) end
    end
    local keys = {}
    for k, x in pairs(v) do
        local listed = type(k) == "number" and k >= 1 and k <= n and k == math.floor(k)
        if not listed and (type(k) == "string" or type(k) == "number") and written[type(x)] then keys[#keys + 1] = k end
    end
    table.sort(keys, function(a, b)
        if type(a) == type(b) then return a < b end
        return type(a) == "number"
    end)
    for _, k in ipairs(keys) do parts[#parts + 1] = inner .. keyOf(k) .. " = " .. valueOf(v[k], inner, depth + 1) end
    if #parts == 0 then return "{}" end
    return "{\n" .. table.concat(parts, ",\n") .. ",\n" .. indent .. "}"
end
local names = {}
for k, v in pairs(_G) do
    if type(k) == "string" and not seedKnownGlobals[k] and k ~= "seedKnownGlobals" and k ~= "seedPageOut" and written[type(v)] then
        names[#names + 1] = k
    end
end
table.sort(names)
local lines = {}
for _, k in ipairs(names) do lines[#lines + 1] = k .. " = " .. valueOf(_G[k], "", 0) .. "\n" end
local file = io.open(seedPageOut, "w")
file:write(table.concat(lines))
file:close()
)";

// The UI page files of the data set, each run as the UI manager runs a page and written
// as the plain tables its globals hold.
void PageFiles()
{
    std::vector<std::wstring> files;
    ObjectFilesUnder(L"../Data/UI/Pages/", files);
    for (const std::wstring& file : files)
    {
        ScriptSpace space;
        space.ExportEnum("TextJustify", &GetTextJustifyName, 1, 7);
        space.ExportEnum("Keyboard", &GetKeyName, 1, 90);
        if (space.RunString(PageGlobalsBefore) != 0 || !space.RunFile(file))
        {
            std::fprintf(stderr, "the page %s did not run\n", Narrow(file.c_str()).c_str());
            continue;
        }
        const std::string out = "SeedPage.lua";
        if (space.RunString(("seedPageOut = \"" + out + "\"").c_str()) != 0 || space.RunString(PageGlobalsWriter) != 0)
        {
            std::fprintf(stderr, "the globals of %s could not be written\n", Narrow(file.c_str()).c_str());
            continue;
        }
        const std::string text = FuzzSupport::ReadScratchFile(("bin/" + out).c_str());
        // The target skips text that is not data only (a word of the refused list in a
        // caption): no seed for it.
        if (!FuzzSupport::IsDataOnlyLua(text))
        {
            std::fprintf(stderr, "the globals of %s are not data-only text\n", Narrow(file.c_str()).c_str());
            continue;
        }
        WriteSeed("PageFileFuzz", BaseName(file.c_str()), text);
    }
}
} // namespace

int main(int argc, char** argv)
{
    // The set-up of the targets without their fuzzer options: the arguments are this
    // program's own.
    LLVMFuzzerInitialize(nullptr, nullptr);
    if (!FuzzWorld::Start())
    {
        std::fprintf(stderr, "the world could not be started\n");
        return 1;
    }
    if (argc > 1 && std::strcmp(argv[1], "pages") == 0)
    {
        PageFiles();
        std::printf("%d seeds written\n", g_written);
        return 0;
    }
    if (argc > 1 && std::strcmp(argv[1], "grids") == 0)
    {
        GridsWhoseSizeAndCellsDisagree();
        std::printf("%d seeds written\n", g_written);
        return 0;
    }
    SavedObjects();
    CharacterRecords();
    AreaRecords();
    LuaTexts();
    GridsWhoseSizeAndCellsDisagree();
    SaveFiles();
    DoorSaves();
    TurretSaves();
    InventoryChunks();
    QuestChunks();
    WorldWithShips();
    WorldSavesWithCrates();
    DockSeeds();
    ScriptedObjectSaves();
    EveryObjectKind();
    EveryPlaceable();
    ShipsFromTheirFiles();
    AirshipTexts();
    AreaFiles();
    PageFiles();
    std::printf("%d seeds written; the error log is in %s/Torvellan/ErrorLog.txt\n", g_written,
                FuzzSupport::ScratchFolder().c_str());
    return 0;
}
