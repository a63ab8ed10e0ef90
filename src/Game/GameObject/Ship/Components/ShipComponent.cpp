/*
 * Connects a ship component with the world around it: it looks up the catalogue entry under its
 * name, decides whether it may harm a creature and asks for the examine screen.
 */
#include "Game/GameObject/Ship/Components/ShipComponent.h"

#include "Game/GameObject/Creatures/Creature.h"
#include "Game/GameObject/Placeable/PlaceableCluster.h"
#include "Game/GameObject/Ship/Airship.h"
#include "Game/Items/ItemFactory.h"
#include "Game/World/GameWorld.h"
#include "Game/World/PlayControl.h"

const ItemCreateInfo* ShipComponent::FindAnyItemCreateInfo(bool& hasCatalogue) const
{
    GameWorld* world = GetWorld();
    ItemFactory* factory = world ? world->GetItemFactory() : nullptr;
    // Told apart from a missing item, so that FindItemCreateInfo can log the one case and stay
    // silent in the other.
    hasCatalogue = factory != nullptr;
    if (!factory)
        return nullptr;
    const auto& infos = factory->GetCreateInfos();
    auto found = infos.find(GetNameString());
    return found != infos.end() ? found->second : nullptr;
}

bool ShipComponent::MayHarm(const Creature& creature) const
{
    const PlaceableCluster* cluster = GetCluster();
    if (cluster && cluster->GetPilotObject())
        return true;
    // A component on a grid that is not an Airship fails the cast and spares nobody.
    const Airship* ship = dynamic_cast<const Airship*>(GetGrid());
    if (!ship || !(ship->GetDockWait().IsWaiting() || ship->IsPlayerActiveShip()))
        return true;
    return creature.GetFaction().GetFactionId() != ship->GetFaction().GetFactionId();
}

void ShipComponent::RequestExamine()
{
    if (!PlayControl::RequestExamine(this))
        LogError(L"Current state must be the main game state to examine objects.");
}
