/*
 * Answers the quests' questions about the running game and carries out the changes they ask for,
 * such as spawning a ship or switching the director's file. Each method looks up the active world,
 * player, catalogue or director afresh and stores no pointer to it, so a change of world leaves
 * nothing stale here. Where one of these is missing, a query gives a neutral answer, such as zero,
 * null, false or (-1, -1), and a request does nothing. Quests can therefore call in without first
 * checking that a world is loaded.
 */
#include "Game/Quest/GameQuestWorld.h"

#include "Core/String/StringUtilities.h"
#include "Game/AI/GameDirector/EnemySpawner.h"
#include "Game/AI/GameDirector/GameDirector.h"
#include "Game/Dock/DockManager.h"
#include "Game/GameObject/Character/Character.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Game/GameObject/Placeable/PlaceableObject.h"
#include "Game/GameObject/Ship/Airship.h"
#include "Game/GameObject/Ship/Components/ShipComponent.h"
#include "Game/GameObject/Ship/ConnectedComponentCluster.h"
#include "Game/Items/EquipColours.h"
#include "Game/Items/Inventory.h"
#include "Game/Items/InventoryItem.h"
#include "Game/Items/InventorySetupInfo.h"
#include "Game/Items/ItemFactory.h"
#include "Game/Quest/QuestProgressEntry.h"
#include "Game/World/ActiveWorld.h"
#include "Game/World/GameWorld.h"
#include "Game/World/WorldMap.h"
#include "Game/World/WorldPlayer.h"

namespace
{
const wchar_t* const BalloonName = L"ZeppelinHydrogenBalloon";

// The cast gives null both when the player has no object and when that object is not a Character,
// so callers have a single null test to make.
Character* FirstPlayer()
{
    WorldPlayer* player = ActiveWorld::GetFirstPlayer();
    return player ? dynamic_cast<Character*>(player->GetPlayerObject()) : nullptr;
}

Inventory* PlayerInventory()
{
    Character* player = FirstPlayer();
    return player ? player->GetInventory() : nullptr;
}

ItemFactory* Catalogue()
{
    GameWorld* world = ActiveWorld::Get();
    return world ? world->GetItemFactory() : nullptr;
}

int32_t CountPlaceablesNamed(const BlockGridObject* grid, const std::wstring& name)
{
    // Serves ships and areas alike. A slot may be empty, hence the null test in the loop, and each
    // matching placeable adds 1.
    int32_t count = 0;
    if (!grid)
        return 0;
    // By the item name the placeable was made from: its GetName is the name the player
    // reads, which the catalogue may spell otherwise ("Bronze Steam Engine").
    for (const PlaceableObject* placeable : grid->GetPlaceableSlots().GetSlots())
        if (placeable && CaseInsensitiveEqual(placeable->GetNameString(), name))
            ++count;
    return count;
}
} // namespace

int32_t GameQuestWorld::CountCarriedItem(const std::wstring& name) const
{
    Inventory* inventory = PlayerInventory();
    const InventoryItem* item = inventory ? inventory->FindItem(name) : nullptr;
    return item ? item->GetCount() : 0;
}

// Null tells FetchQuest::CountItems to treat the name as a single item, which is also what happens
// while there is no catalogue.
const Vector<std::wstring>* GameQuestWorld::GetItemGroup(const std::wstring& name) const
{
    ItemFactory* factory = Catalogue();
    return factory ? factory->GetCollection(name) : nullptr;
}

int32_t GameQuestWorld::CountActiveShipPlaceables(const std::wstring& name) const
{
    DockManager* docks = DockManager::Find();
    GameWorld* world = ActiveWorld::Get();
    // An active ship id of -1 is taken as no ship. If another id leads to no Airship, the null
    // result is counted as 0 by CountPlaceablesNamed.
    if (!docks || !world || docks->GetActiveShipId() == -1)
        return 0;
    return CountPlaceablesNamed(world->GetObjectAs<Airship>(docks->GetActiveShipId(), true), name);
}

int32_t GameQuestWorld::CountAreaPlaceables(const std::wstring& name) const
{
    GameWorld* world = ActiveWorld::Get();
    return world ? CountPlaceablesNamed(world->GetCurrentArea(), name) : 0;
}

bool GameQuestWorld::IsItemKnown(const std::wstring& name) const
{
    ItemFactory* factory = Catalogue();
    // This asks the creation table, while DescribeItem asks for the inventory setup info, so a
    // true answer here does not promise that DescribeItem will succeed.
    return factory && factory->GetCreateInfos().count(name) != 0;
}

// The row is written just on success. A caller that ignores a false result keeps the icon and
// colours the row already had.
bool GameQuestWorld::DescribeItem(const std::wstring& name, QuestProgressEntry& row) const
{
    ItemFactory* factory = Catalogue();
    const InventorySetupInfo* info = factory ? factory->GetInventorySetupInfo(name.c_str()) : nullptr;
    if (!info)
        return false;
    row.icon = info->inventoryIconFile;
    row.primaryColour = GetEquipColourValue(info->iconPrimaryColor, GetCustomEquipColour());
    row.secondaryColour = GetEquipColourValue(info->iconSecondaryColor, GetCustomEquipColour());
    return true;
}

bool GameQuestWorld::IsWearingAt(int32_t location) const
{
    Inventory* inventory = PlayerInventory();
    return inventory && inventory->GetEquippedAt(location) != nullptr;
}

IntVector2 GameQuestWorld::GetCurrentArea() const
{
    GameWorld* world = ActiveWorld::Get();
    WorldMap* map = world ? world->GetWorldMap() : nullptr;
    // (-1, -1) stands for no area, and DefendAreaQuest::IsPlayerAway tests for that very value.
    // Without a map GetLandmarkArea returns it too, so the two compare equal and an escape quest
    // keeps resetting its timer.
    return map ? map->GetCurrentCoords() : IntVector2(-1, -1);
}

IntVector2 GameQuestWorld::GetLandmarkArea(const std::wstring& landmark) const
{
    GameWorld* world = ActiveWorld::Get();
    WorldMap* map = world ? world->GetWorldMap() : nullptr;
    return map ? map->GetLandmarkCoords(landmark) : IntVector2(-1, -1);
}

// The state is left as it was when there is no player, so it may be used just after a true result.
bool GameQuestWorld::GetPlayerMovementState(int32_t& state) const
{
    Character* player = FirstPlayer();
    if (!player)
        return false;
    state = player->GetMovementState();
    return true;
}

std::wstring GameQuestWorld::GetDirectionFile() const
{
    GameDirector* director = GameDirector::GetActive();
    // An empty name differs from any override a quest has set, so without a director
    // RestoreDirection does nothing, and the load that DefendTick asks for ends at the null test
    // in LoadDirectionFile.
    return director ? director->GetDirectionFile() : std::wstring();
}

void GameQuestWorld::LoadDirectionFile(const std::wstring& path)
{
    GameDirector* director = GameDirector::GetActive();
    if (!director)
        return;
    GameWorld* world = ActiveWorld::Get();
    WorldMap* map = world ? world->GetWorldMap() : nullptr;
    director->LoadDirectionFile(path, map ? map->GetCurrentAreaInfo() : nullptr);
}

void GameQuestWorld::RestoreAreaDirection()
{
    if (GameDirector* director = GameDirector::GetActive())
        director->RefreshForCurrentArea(true);
}

GameObjectId GameQuestWorld::SpawnDefenceShip(const SpawnListEntry& entry)
{
    GameWorld* world = ActiveWorld::Get();
    if (!world)
        return InvalidGameObjectId;
    EnemySpawner spawner;
    // Anything but an Airship ends as an invalid id, which makes the quest ask again on its next
    // tick. ReadSpawnEntry therefore turns down other spawn types before they get this far.
    Airship* ship = dynamic_cast<Airship*>(spawner.Spawn(entry, world));
    if (!ship)
        return InvalidGameObjectId;
    // The director never takes a defence ship away, and does not count its crew as danger:
    // the quest's own direction keeps spawning while the ships are there.
    ship->SetDespawnable(false);
    ship->GetCrew().SetComplement(0);
    // The quest gets an id because the ship may vanish between ticks: GetShipStatus can look up an
    // id that has gone, whereas a kept pointer would dangle.
    return ship->GetId();
}

QuestShipStatus GameQuestWorld::GetShipStatus(GameObjectId id) const
{
    GameWorld* world = ActiveWorld::Get();
    // The && binds before the ?:, so the lookup is made just with a world and a valid id. An
    // object that cannot be found and one that is found but already destroyed both come out as
    // Gone.
    const Airship* ship = world && id != InvalidGameObjectId ? world->GetObjectAs<Airship>(id, true) : nullptr;
    if (!ship || ship->IsDestroyed())
        return QuestShipStatus::Gone;
    return ship->GetCrew().IsEmpty() ? QuestShipStatus::Crewless : QuestShipStatus::Crewed;
}

Airship* GameQuestWorld::FindNamedShip(const std::wstring& name) const
{
    GameWorld* world = ActiveWorld::Get();
    return world ? world->FindObjectByNameAs<Airship>(name.c_str()) : nullptr;
}

bool GameQuestWorld::GetNamedShip(const std::wstring& name, QuestShipReport& out) const
{
    // Reset first, so a failed lookup leaves a default report and not the figures of an earlier
    // call. A ship without a cluster likewise keeps the defaults for engine, control panel,
    // thrust, weight and lift.
    out = QuestShipReport();
    Airship* ship = FindNamedShip(name);
    if (!ship)
        return false;
    out.anchored = ship->IsAnchored();
    if (const ConnectedComponentCluster* cluster = ship->GetCluster())
    {
        out.hasEngine = !cluster->GetEngines().empty();
        for (const ShipComponent* component : cluster->GetComponents())
            if (component && component->GetComponentType() == ShipComponent_ControlPanel)
                out.hasControlPanel = true;
        out.horizontalThrust = cluster->GetHorizontalAvailableForce();
        out.verticalThrust = cluster->GetVerticalAvailableForce();
        out.weight = cluster->GetWeight();
        out.lift = cluster->GetLift();
    }
    for (const PlaceableObject* placeable : ship->GetPlaceableSlots().GetSlots())
    {
        // The name has to match to the letter here, while CountPlaceablesNamed ignores case. The
        // first balloon found settles the fraction, whatever its condition, because the loop ends
        // after it.
        if (!placeable || placeable->GetNameString() != BalloonName)
            continue;
        // The intact factor serves as the full hit points: 150 left of 200 gives 0.75. A balloon
        // that is no longer intact, or a factor of 0, leaves the report's default and avoids a
        // division by zero.
        const float full = placeable->GetHealthStateFactor(PlaceableObject::Intact);
        if (placeable->GetHealthState() == PlaceableObject::Intact && full > 0.0f)
            out.balloonFraction = placeable->GetHitPoints() / full;
        break;
    }
    return true;
}

void GameQuestWorld::ReleaseAnchor(const std::wstring& name)
{
    Airship* ship = FindNamedShip(name);
    // A missing ship or one already free is left alone, so the call can be repeated.
    if (ship && ship->IsAnchored())
        ship->SetAnchored(false);
}

bool GameQuestWorld::IsPlayerSteeringActiveShip() const
{
    Character* player = FirstPlayer();
    Airship* ship = player ? player->GetControlledAirship() : nullptr;
    // Both parts are needed: a player at the controls of a ship that is not the active one gives
    // false, as does a player who controls none.
    return ship && ship->IsPlayerActiveShip();
}
