/*
 * Connects a game world to the concrete classes of the game's content, so that the world can work
 * with them through factories and base-class pointers. RegisterWith is the entry for a whole
 * world: it fills the world's object type registry through RegisterObjectTypes, then hands over
 * the items, the save sections, the area builder and the docks as separate objects. Two
 * registrations, the cluster creator and the dungeon strategies, go to static functions instead
 * and so are not made on the world that is passed in. No state is kept here between calls.
 */
#include "Game/Generation/ContentWorldSetup.h"

#include "Core/Memory/MemoryManager.h"
#include "Game/Dock/DockSaveSection.h"
#include "Game/Dock/DockWorldLink.h"
#include "Game/GameObject/Character/CrewCharacter.h"
#include "Game/GameObject/Character/PlayerCharacter.h"
#include "Game/GameObject/Character/ShopKeeperCharacter.h"
#include "Game/GameObject/Character/TrainerCharacter.h"
#include "Game/GameObject/Explosion/Explosion.h"
#include "Game/GameObject/Explosion/FloatingExplosive.h"
#include "Game/GameObject/Explosion/ForceField.h"
// Creature shields.
#include "Game/GameObject/Creatures/GiantSquid.h"
#include "Game/GameObject/Creatures/HangingCreature.h"
#include "Game/GameObject/Creatures/OnGroundCreature.h"
#include "Game/GameObject/Creatures/SkyWhale.h"
#include "Game/GameObject/Creatures/Weapons/CreatureShield.h"
#include "Game/GameObject/Pickups/Kinds/FloatingItemPickupObject.h"
#include "Game/GameObject/Pickups/Kinds/MoneyPickupObject.h"
#include "Game/GameObject/Placeable/Kinds/AutoTurret.h"
#include "Game/GameObject/Placeable/Kinds/CraftingTool.h"
#include "Game/GameObject/Placeable/Kinds/DoorObject.h"
#include "Game/GameObject/Placeable/Kinds/DoorSwitch.h"
#include "Game/GameObject/Placeable/Kinds/HoleTrap.h"
#include "Game/GameObject/Placeable/Kinds/PressurePlate.h"
#include "Game/GameObject/Placeable/Kinds/StandingExplosive.h"
#include "Game/GameObject/Placeable/Kinds/Barnacle.h"
#include "Game/GameObject/Placeable/Kinds/DestroyToLootObject.h"
#include "Game/GameObject/Placeable/Kinds/DestroyableTree.h"
#include "Game/GameObject/Placeable/Kinds/DreadnaughtTeleporter.h"
#include "Game/GameObject/Placeable/Kinds/MagnumOpusObject.h"
#include "Game/GameObject/Placeable/Kinds/MeatRingMonument.h"
#include "Game/GameObject/Placeable/Kinds/ScriptedUseObject.h"
#include "Game/GameObject/Placeable/Kinds/SearchForLootObject.h"
#include "Game/GameObject/Placeable/Kinds/YourGearObject.h"
#include "Game/GameObject/Projectile/Grenade.h"
#include "Game/GameObject/Projectile/Projectile.h"
#include "Game/GameObject/Ship/Airship.h"
#include "Game/GameObject/Ship/Components/AirPurifierShipComponent.h"
#include "Game/GameObject/Ship/Components/ArtilleryShipComponent.h"
#include "Game/GameObject/Ship/Components/BalloonShipComponent.h"
#include "Game/GameObject/Ship/Components/ControlPanelShipComponent.h"
#include "Game/GameObject/Ship/Components/EngineShipComponent.h"
#include "Game/GameObject/Ship/Components/GrinderShipComponent.h"
#include "Game/GameObject/Ship/Components/PropellerShipComponent.h"
#include "Game/GameObject/Ship/Components/RocketShipComponent.h"
#include "Game/GameObject/Ship/ConnectedComponentCluster.h"
#include "Game/Generation/Dungeon/Strategies/DungeonStrategyClasses.h"
#include "Game/Generation/WorldGenerator.h"
#include "Game/Items/ItemPickupFactory.h"
#include "Game/Quest/QuestSaveSection.h"
#include "Game/World/AreaCacheSaveSection.h"
#include "Game/World/GameWorld.h"

// Pairs text keys with instances of CreateBlueprint, one for each class, so that an object can be
// made from a name found in data. The keys are part of the data format: a class can be renamed in
// code without touching the files, but a changed key no longer matches the files that use the old
// one. A new class that data should be able to name needs its header above and a line here.
void ContentWorldSetup::RegisterObjectTypes(BlueprintMap<GameObject>& types)
{
    // The template arguments are the registry's base type, then the class to build. The first has
    // to stay GameObject, the type the map is declared for.
    RegisterBlueprint(types, "PlayerCharacter", &CreateBlueprint<GameObject, PlayerCharacter>);
    RegisterBlueprint(types, "NonPlayerCharacter", &CreateBlueprint<GameObject, NonPlayerCharacter>);
    RegisterBlueprint(types, "ShopKeeperCharacter", &CreateBlueprint<GameObject, ShopKeeperCharacter>);
    RegisterBlueprint(types, "TrainerCharacter", &CreateBlueprint<GameObject, TrainerCharacter>);
    RegisterBlueprint(types, "CrewCharacter", &CreateBlueprint<GameObject, CrewCharacter>);
    RegisterBlueprint(types, "Projectile", &CreateBlueprint<GameObject, Projectile>);
    RegisterBlueprint(types, "Explosion", &CreateBlueprint<GameObject, Explosion>);
    RegisterBlueprint(types, "ItemPickupObject", &CreateBlueprint<GameObject, ItemPickupObject>);
    RegisterBlueprint(types, "MoneyPickupObject", &CreateBlueprint<GameObject, MoneyPickupObject>);
    RegisterBlueprint(types, "FloatingItemPickupObject", &CreateBlueprint<GameObject, FloatingItemPickupObject>);
    RegisterBlueprint(types, "CraftingTool", &CreateBlueprint<GameObject, CraftingTool>);
    // The keys of several ship parts differ from their class names: "ShipControlPanel" builds a
    // ControlPanelShipComponent and "AirPurifier" an AirPurifierShipComponent. A search of the
    // data for the class name does not find their uses.
    RegisterBlueprint(types, "ShipControlPanel", &CreateBlueprint<GameObject, ControlPanelShipComponent>);
    RegisterBlueprint(types, "ShipArtillery", &CreateBlueprint<GameObject, ArtilleryShipComponent>);
    RegisterBlueprint(types, "Airship", &CreateBlueprint<GameObject, Airship>);
    RegisterBlueprint(types, "ShipEngine", &CreateBlueprint<GameObject, EngineShipComponent>);
    RegisterBlueprint(types, "AirPurifier", &CreateBlueprint<GameObject, AirPurifierShipComponent>);
    // The propulsion components.
    RegisterBlueprint(types, "ShipPropeller", &CreateBlueprint<GameObject, PropellerShipComponent>);
    RegisterBlueprint(types, "ShipBalloon", &CreateBlueprint<GameObject, BalloonShipComponent>);
    RegisterBlueprint(types, "ShipRocket", &CreateBlueprint<GameObject, RocketShipComponent>);
    // Doors and their switches, pressure plates and hole traps.
    RegisterBlueprint(types, "DoorObject", &CreateBlueprint<GameObject, DoorObject>);
    RegisterBlueprint(types, "DoorSwitch", &CreateBlueprint<GameObject, DoorSwitch>);
    RegisterBlueprint(types, "PressurePlate", &CreateBlueprint<GameObject, PressurePlate>);
    RegisterBlueprint(types, "HoleTrap", &CreateBlueprint<GameObject, HoleTrap>);
    // The standing explosive.
    RegisterBlueprint(types, "StandingExplosive", &CreateBlueprint<GameObject, StandingExplosive>);
    // Barnacles, loot containers and trees, scripted and story placeables.
    RegisterBlueprint(types, "Barnacle", &CreateBlueprint<GameObject, Barnacle>);
    RegisterBlueprint(types, "DestroyableTree", &CreateBlueprint<GameObject, DestroyableTree>);
    RegisterBlueprint(types, "DestroyToLootObject", &CreateBlueprint<GameObject, DestroyToLootObject>);
    RegisterBlueprint(types, "SearchForLootObject", &CreateBlueprint<GameObject, SearchForLootObject>);
    RegisterBlueprint(types, "YourGearObject", &CreateBlueprint<GameObject, YourGearObject>);
    RegisterBlueprint(types, "ScriptedUseObject", &CreateBlueprint<GameObject, ScriptedUseObject>);
    RegisterBlueprint(types, "MeatRingMonument", &CreateBlueprint<GameObject, MeatRingMonument>);
    RegisterBlueprint(types, "DreadnaughtTeleporter", &CreateBlueprint<GameObject, DreadnaughtTeleporter>);
    RegisterBlueprint(types, "MagnumOpusObject", &CreateBlueprint<GameObject, MagnumOpusObject>);
    // The ship weapons.
    RegisterBlueprint(types, "GrinderShipComponent", &CreateBlueprint<GameObject, GrinderShipComponent>);
    RegisterBlueprint(types, "AutoTurret", &CreateBlueprint<GameObject, AutoTurret>);
    // Thrown weapons.
    RegisterBlueprint(types, "Grenade", &CreateBlueprint<GameObject, Grenade>);
    RegisterBlueprint(types, "FloatingExplosive", &CreateBlueprint<GameObject, FloatingExplosive>);
    RegisterBlueprint(types, "ForceField", &CreateBlueprint<GameObject, ForceField>);
    // Creatures' shields.
    RegisterBlueprint(types, "CreatureShield", &CreateBlueprint<GameObject, CreatureShield>);
    // From here on the entries are creatures themselves, no longer their shields.
    RegisterBlueprint(types, "OnGroundCreature", &CreateBlueprint<GameObject, OnGroundCreature>);
    RegisterBlueprint(types, "SkyWhale", &CreateBlueprint<GameObject, SkyWhale>);
    RegisterBlueprint(types, "GiantSquid", &CreateBlueprint<GameObject, GiantSquid>);
    RegisterBlueprint(types, "HangingCreature", &CreateBlueprint<GameObject, HangingCreature>);
}

namespace
{
// Returns the base type that SetCreator's callers work with, so code that needs a cluster does not
// have to know the concrete class. Each call allocates a new cluster for the given owner.
PlaceableCluster* CreateCluster(BlockGridObject* owner)
{
    return ENGINE_NEW ConnectedComponentCluster(owner);
}
} // namespace

// Intended for one call per world: each call allocates a new area builder, new docks and three new
// save sections and passes them on again.
void ContentWorldSetup::RegisterWith(GameWorld& world, WorldItems* items)
{
    // Adds to the registry inside the world's own factory, next to the types the world has put
    // there itself.
    RegisterObjectTypes(world.GetFactory().GetObjectTypes());
    // The networks of the grids the world builds.
    PlaceableCluster::SetCreator(&CreateCluster);
    // A new factory is made only when items is null. A caller's object is passed on as it is, so a
    // test can supply its own items and the catalogue is not read.
    world.SetItems(items ? items : ENGINE_NEW ItemPickupFactory());
    // A full save's sections after the world map, in this order.
    world.AddSaveSection(ENGINE_NEW QuestSaveSection());
    // The order of these calls is the order of writing, so moving one or inserting another between
    // them changes the layout of a full save.
    world.AddSaveSection(ENGINE_NEW DockSaveSection());
    world.AddSaveSection(ENGINE_NEW AreaCacheSaveSection());
    // Handed over as a bare pointer that is neither kept nor deleted here, like the sections above
    // and the docks below.
    world.SetAreaBuilder(ENGINE_NEW WorldGenerator());
    // The dungeon strategies the generator builds by name, unless the game's are there.
    DungeonStrategyClasses::RegisterDefault();
    world.SetDocks(ENGINE_NEW DockWorldLink());
}
