#include "Game/GameObject/Ship/Components/ShipComponent.h"

#include "Game/Items/ItemFactory.h"
#include "Game/World/GameWorld.h"
#include "Game/World/PlayControl.h"

const ItemCreateInfo* ShipComponent::FindAnyItemCreateInfo(bool& hasCatalogue) const
{
    GameWorld* world = GetWorld();
    ItemFactory* factory = world ? world->GetItemFactory() : nullptr;
    hasCatalogue = factory != nullptr;
    if (!factory)
        return nullptr;
    const auto& infos = factory->GetCreateInfos();
    auto found = infos.find(GetNameString());
    return found != infos.end() ? found->second : nullptr;
}

void ShipComponent::RequestExamine()
{
    if (!PlayControl::RequestExamine(this))
        LogError(L"Current state must be the main game state to examine objects.");
}
