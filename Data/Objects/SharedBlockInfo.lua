-- What all blocks of one type share: one table per block type, named after the type.
-- mass and buoyancy add to a grid's body; hitPoints (below 1024) is the health of a fresh
-- block; numVariations counts the consecutive types that are visual variations of this one;
-- itemToDrop and crumbleObject name the dropped item and the object made when a loose block
-- crumbles; damageGameEffects names the effects shown when a block is hit and destroyed;
-- an optional armourDesc table holds the block's armour. The special cells and the empty
-- background have no table.

FirestoneBlockType =
{
    mass = 1.2,
    buoyancy = 0.0,
    hitPoints = 100,
    chanceToCrumble = 0.00,
    crumbleObject = "",
    materialName = "../Data/Materials/Blocks/FirestoneBlockType.lua",
    itemToDrop = "FirestoneBlock",
    numVariations = 1,
    damageGameEffects = { hitEffect = "../Data/GameEffects/BlockHit.lua", destroyEffect = "../Data/GameEffects/BlockDestroy.lua" },
}

TitaniumPlatformType =
{
    mass = 0.4,
    buoyancy = 0.0,
    hitPoints = 40,
    chanceToCrumble = 0.00,
    crumbleObject = "",
    materialName = "../Data/Materials/Blocks/TitaniumPlatformType.lua",
    itemToDrop = "TitaniumPlatform",
    numVariations = 1,
    damageGameEffects = { hitEffect = "../Data/GameEffects/MetalBlockHit.lua", destroyEffect = "../Data/GameEffects/MetalBlockDestroy.lua" },
}

WursteinPlatformType =
{
    mass = 0.4,
    buoyancy = 0.0,
    hitPoints = 40,
    chanceToCrumble = 0.00,
    crumbleObject = "",
    materialName = "../Data/Materials/Blocks/WursteinPlatformType.lua",
    itemToDrop = "WursteinPlatform",
    numVariations = 1,
    damageGameEffects = { hitEffect = "../Data/GameEffects/MetalBlockHit.lua", destroyEffect = "../Data/GameEffects/MetalBlockDestroy.lua" },
}

AdamantiumPlateType =
{
    mass = 1.2,
    buoyancy = 0.0,
    hitPoints = 100,
    chanceToCrumble = 0.00,
    crumbleObject = "",
    materialName = "../Data/Materials/Blocks/AdamantiumPlateType.lua",
    itemToDrop = "AdamantiumPlate",
    numVariations = 1,
    damageGameEffects = { hitEffect = "../Data/GameEffects/MetalBlockHit.lua", destroyEffect = "../Data/GameEffects/MetalBlockDestroy.lua" },
}

DirtType =
{
    mass = 1.2,
    buoyancy = 0.0,
    hitPoints = 100,
    chanceToCrumble = 0.01,
    crumbleObject = "../Data/Objects/Crumble/DirtType.lua",
    materialName = "../Data/Materials/Blocks/DirtType.lua",
    itemToDrop = "Dirt",
    numVariations = 1,
    damageGameEffects = { hitEffect = "../Data/GameEffects/SoilBlockHit.lua", destroyEffect = "../Data/GameEffects/SoilBlockDestroy.lua" },
}

SandType =
{
    mass = 1.2,
    buoyancy = 0.0,
    hitPoints = 100,
    chanceToCrumble = 0.01,
    crumbleObject = "../Data/Objects/Crumble/SandType.lua",
    materialName = "../Data/Materials/Blocks/SandType.lua",
    itemToDrop = "Sand",
    numVariations = 1,
    damageGameEffects = { hitEffect = "../Data/GameEffects/SoilBlockHit.lua", destroyEffect = "../Data/GameEffects/SoilBlockDestroy.lua" },
}

StoneBrickType =
{
    mass = 1.2,
    buoyancy = 0.0,
    hitPoints = 100,
    chanceToCrumble = 0.00,
    crumbleObject = "",
    materialName = "../Data/Materials/Blocks/StoneBrickType.lua",
    itemToDrop = "StoneBrick",
    numVariations = 1,
    damageGameEffects = { hitEffect = "../Data/GameEffects/BlockHit.lua", destroyEffect = "../Data/GameEffects/BlockDestroy.lua" },
}

BronzePlateType =
{
    mass = 1.2,
    buoyancy = 0.0,
    hitPoints = 100,
    chanceToCrumble = 0.00,
    crumbleObject = "",
    materialName = "../Data/Materials/Blocks/BronzePlateType.lua",
    itemToDrop = "BronzePlate",
    numVariations = 1,
    damageGameEffects = { hitEffect = "../Data/GameEffects/MetalBlockHit.lua", destroyEffect = "../Data/GameEffects/MetalBlockDestroy.lua" },
}

CloudstonePlateType =
{
    mass = 0.8,
    buoyancy = 1.0,
    hitPoints = 80,
    chanceToCrumble = 0.00,
    crumbleObject = "",
    materialName = "../Data/Materials/Blocks/CloudstonePlateType.lua",
    itemToDrop = "CloudstonePlate",
    numVariations = 1,
    damageGameEffects = { hitEffect = "../Data/GameEffects/BlockHit.lua", destroyEffect = "../Data/GameEffects/BlockDestroy.lua" },
}

IronPlate1Type =
{
    mass = 1.2,
    buoyancy = 0.0,
    hitPoints = 100,
    chanceToCrumble = 0.00,
    crumbleObject = "",
    materialName = "../Data/Materials/Blocks/IronPlate1Type.lua",
    itemToDrop = "IronPlate1",
    numVariations = 4,
    damageGameEffects = { hitEffect = "../Data/GameEffects/MetalBlockHit.lua", destroyEffect = "../Data/GameEffects/MetalBlockDestroy.lua" },
}

IronPlate2Type =
{
    mass = 1.2,
    buoyancy = 0.0,
    hitPoints = 100,
    chanceToCrumble = 0.00,
    crumbleObject = "",
    materialName = "../Data/Materials/Blocks/IronPlate2Type.lua",
    itemToDrop = "IronPlate2",
    numVariations = 1,
    damageGameEffects = { hitEffect = "../Data/GameEffects/MetalBlockHit.lua", destroyEffect = "../Data/GameEffects/MetalBlockDestroy.lua" },
}

IronPlate3Type =
{
    mass = 1.2,
    buoyancy = 0.0,
    hitPoints = 100,
    chanceToCrumble = 0.00,
    crumbleObject = "",
    materialName = "../Data/Materials/Blocks/IronPlate3Type.lua",
    itemToDrop = "IronPlate3",
    numVariations = 1,
    damageGameEffects = { hitEffect = "../Data/GameEffects/MetalBlockHit.lua", destroyEffect = "../Data/GameEffects/MetalBlockDestroy.lua" },
}

IronPlate4Type =
{
    mass = 1.2,
    buoyancy = 0.0,
    hitPoints = 100,
    chanceToCrumble = 0.00,
    crumbleObject = "",
    materialName = "../Data/Materials/Blocks/IronPlate4Type.lua",
    itemToDrop = "IronPlate4",
    numVariations = 1,
    damageGameEffects = { hitEffect = "../Data/GameEffects/MetalBlockHit.lua", destroyEffect = "../Data/GameEffects/MetalBlockDestroy.lua" },
}

JadeSteelPlateType =
{
    mass = 1.2,
    buoyancy = 0.0,
    hitPoints = 100,
    chanceToCrumble = 0.00,
    crumbleObject = "",
    materialName = "../Data/Materials/Blocks/JadeSteelPlateType.lua",
    itemToDrop = "JadeSteelPlate",
    numVariations = 1,
    damageGameEffects = { hitEffect = "../Data/GameEffects/MetalBlockHit.lua", destroyEffect = "../Data/GameEffects/MetalBlockDestroy.lua" },
}

SteelPlateType =
{
    mass = 1.2,
    buoyancy = 0.0,
    hitPoints = 100,
    chanceToCrumble = 0.00,
    crumbleObject = "",
    materialName = "../Data/Materials/Blocks/SteelPlateType.lua",
    itemToDrop = "SteelPlate",
    numVariations = 1,
    damageGameEffects = { hitEffect = "../Data/GameEffects/MetalBlockHit.lua", destroyEffect = "../Data/GameEffects/MetalBlockDestroy.lua" },
}

TitaniumPlateType =
{
    mass = 1.2,
    buoyancy = 0.0,
    hitPoints = 100,
    chanceToCrumble = 0.00,
    crumbleObject = "",
    materialName = "../Data/Materials/Blocks/TitaniumPlateType.lua",
    itemToDrop = "TitaniumPlate",
    numVariations = 1,
    damageGameEffects = { hitEffect = "../Data/GameEffects/MetalBlockHit.lua", destroyEffect = "../Data/GameEffects/MetalBlockDestroy.lua" },
}

VulcanSteelPlateType =
{
    mass = 1.2,
    buoyancy = 0.0,
    hitPoints = 100,
    chanceToCrumble = 0.00,
    crumbleObject = "",
    materialName = "../Data/Materials/Blocks/VulcanSteelPlateType.lua",
    itemToDrop = "VulcanSteelPlate",
    numVariations = 1,
    damageGameEffects = { hitEffect = "../Data/GameEffects/MetalBlockHit.lua", destroyEffect = "../Data/GameEffects/MetalBlockDestroy.lua" },
}

WoodType =
{
    mass = 0.6,
    buoyancy = 0.2,
    hitPoints = 50,
    chanceToCrumble = 0.00,
    crumbleObject = "",
    materialName = "../Data/Materials/Blocks/WoodType.lua",
    itemToDrop = "Wood",
    numVariations = 1,
    damageGameEffects = { hitEffect = "../Data/GameEffects/WoodBlockHit.lua", destroyEffect = "../Data/GameEffects/WoodBlockDestroy.lua" },
}

WoodReinforcedType =
{
    mass = 0.6,
    buoyancy = 0.2,
    hitPoints = 50,
    chanceToCrumble = 0.00,
    crumbleObject = "",
    materialName = "../Data/Materials/Blocks/WoodReinforcedType.lua",
    itemToDrop = "WoodReinforced",
    numVariations = 1,
    damageGameEffects = { hitEffect = "../Data/GameEffects/WoodBlockHit.lua", destroyEffect = "../Data/GameEffects/WoodBlockDestroy.lua" },
}

WoodSpikedType =
{
    mass = 0.6,
    buoyancy = 0.2,
    hitPoints = 50,
    chanceToCrumble = 0.00,
    crumbleObject = "",
    materialName = "../Data/Materials/Blocks/WoodSpikedType.lua",
    itemToDrop = "WoodSpiked",
    numVariations = 1,
    damageGameEffects = { hitEffect = "../Data/GameEffects/WoodBlockHit.lua", destroyEffect = "../Data/GameEffects/WoodBlockDestroy.lua" },
}

RuinBlockType =
{
    mass = 1.2,
    buoyancy = 0.0,
    hitPoints = 100,
    chanceToCrumble = 0.00,
    crumbleObject = "",
    materialName = "../Data/Materials/Blocks/RuinBlockType.lua",
    itemToDrop = "RuinBlock",
    numVariations = 1,
    damageGameEffects = { hitEffect = "../Data/GameEffects/BlockHit.lua", destroyEffect = "../Data/GameEffects/BlockDestroy.lua" },
}

TestDepthBlockType =
{
    mass = 1.2,
    buoyancy = 0.0,
    hitPoints = 100,
    chanceToCrumble = 0.00,
    crumbleObject = "",
    materialName = "../Data/Materials/Blocks/TestDepthBlockType.lua",
    itemToDrop = "TestDepthBlock",
    numVariations = 1,
    damageGameEffects = { hitEffect = "../Data/GameEffects/BlockHit.lua", destroyEffect = "../Data/GameEffects/BlockDestroy.lua" },
}

WoodSupportsType =
{
    mass = 0.5,
    buoyancy = 0.0,
    hitPoints = 50,
    chanceToCrumble = 0.00,
    crumbleObject = "",
    materialName = "../Data/Materials/Blocks/WoodSupportsType.lua",
    itemToDrop = "WoodSupports",
    numVariations = 1,
    damageGameEffects = { hitEffect = "../Data/GameEffects/WoodBlockHit.lua", destroyEffect = "../Data/GameEffects/WoodBlockDestroy.lua" },
}

StoneSupportsType =
{
    mass = 0.5,
    buoyancy = 0.0,
    hitPoints = 50,
    chanceToCrumble = 0.00,
    crumbleObject = "",
    materialName = "../Data/Materials/Blocks/StoneSupportsType.lua",
    itemToDrop = "StoneSupports",
    numVariations = 1,
    damageGameEffects = { hitEffect = "../Data/GameEffects/BlockHit.lua", destroyEffect = "../Data/GameEffects/BlockDestroy.lua" },
}

IronSupportsType =
{
    mass = 0.5,
    buoyancy = 0.0,
    hitPoints = 50,
    chanceToCrumble = 0.00,
    crumbleObject = "",
    materialName = "../Data/Materials/Blocks/IronSupportsType.lua",
    itemToDrop = "IronSupports",
    numVariations = 1,
    damageGameEffects = { hitEffect = "../Data/GameEffects/MetalBlockHit.lua", destroyEffect = "../Data/GameEffects/MetalBlockDestroy.lua" },
}

RuinSupportsType =
{
    mass = 0.5,
    buoyancy = 0.0,
    hitPoints = 50,
    chanceToCrumble = 0.00,
    crumbleObject = "",
    materialName = "../Data/Materials/Blocks/RuinSupportsType.lua",
    itemToDrop = "RuinSupports",
    numVariations = 1,
    damageGameEffects = { hitEffect = "../Data/GameEffects/BlockHit.lua", destroyEffect = "../Data/GameEffects/BlockDestroy.lua" },
}

RuinColumnsBottomType =
{
    mass = 0.5,
    buoyancy = 0.0,
    hitPoints = 50,
    chanceToCrumble = 0.00,
    crumbleObject = "",
    materialName = "../Data/Materials/Blocks/RuinColumnsBottomType.lua",
    itemToDrop = "RuinColumnsBottom",
    numVariations = 1,
    damageGameEffects = { hitEffect = "../Data/GameEffects/BlockHit.lua", destroyEffect = "../Data/GameEffects/BlockDestroy.lua" },
}

RuinColumnsMiddle1Type =
{
    mass = 0.5,
    buoyancy = 0.0,
    hitPoints = 50,
    chanceToCrumble = 0.00,
    crumbleObject = "",
    materialName = "../Data/Materials/Blocks/RuinColumnsMiddle1Type.lua",
    itemToDrop = "RuinColumnsMiddle1",
    numVariations = 1,
    damageGameEffects = { hitEffect = "../Data/GameEffects/BlockHit.lua", destroyEffect = "../Data/GameEffects/BlockDestroy.lua" },
}

RuinColumnsMiddle2Type =
{
    mass = 0.5,
    buoyancy = 0.0,
    hitPoints = 50,
    chanceToCrumble = 0.00,
    crumbleObject = "",
    materialName = "../Data/Materials/Blocks/RuinColumnsMiddle2Type.lua",
    itemToDrop = "RuinColumnsMiddle2",
    numVariations = 1,
    damageGameEffects = { hitEffect = "../Data/GameEffects/BlockHit.lua", destroyEffect = "../Data/GameEffects/BlockDestroy.lua" },
}

RuinColumnsMiddle3Type =
{
    mass = 0.5,
    buoyancy = 0.0,
    hitPoints = 50,
    chanceToCrumble = 0.00,
    crumbleObject = "",
    materialName = "../Data/Materials/Blocks/RuinColumnsMiddle3Type.lua",
    itemToDrop = "RuinColumnsMiddle3",
    numVariations = 1,
    damageGameEffects = { hitEffect = "../Data/GameEffects/BlockHit.lua", destroyEffect = "../Data/GameEffects/BlockDestroy.lua" },
}

RuinColumnsTopType =
{
    mass = 0.5,
    buoyancy = 0.0,
    hitPoints = 50,
    chanceToCrumble = 0.00,
    crumbleObject = "",
    materialName = "../Data/Materials/Blocks/RuinColumnsTopType.lua",
    itemToDrop = "RuinColumnsTop",
    numVariations = 1,
    damageGameEffects = { hitEffect = "../Data/GameEffects/BlockHit.lua", destroyEffect = "../Data/GameEffects/BlockDestroy.lua" },
}

DriftstoneBlockType =
{
    mass = 0.8,
    -- Lighter than air: a ship's weight is 70 per unit of mass, so each block carries more
    -- than itself.
    buoyancy = 110.0,
    hitPoints = 80,
    chanceToCrumble = 0.00,
    crumbleObject = "",
    materialName = "../Data/Materials/Blocks/DriftstoneBlockType.lua",
    itemToDrop = "DriftstoneBlock",
    numVariations = 1,
    damageGameEffects = { hitEffect = "../Data/GameEffects/BlockHit.lua", destroyEffect = "../Data/GameEffects/BlockDestroy.lua" },
}

DriftstoneSupportsType =
{
    mass = 0.5,
    buoyancy = 0.0,
    hitPoints = 50,
    chanceToCrumble = 0.00,
    crumbleObject = "",
    materialName = "../Data/Materials/Blocks/DriftstoneSupportsType.lua",
    itemToDrop = "DriftstoneSupports",
    numVariations = 1,
    damageGameEffects = { hitEffect = "../Data/GameEffects/BlockHit.lua", destroyEffect = "../Data/GameEffects/BlockDestroy.lua" },
}

DriftstonePlatformType =
{
    mass = 0.4,
    buoyancy = 0.0,
    hitPoints = 40,
    chanceToCrumble = 0.00,
    crumbleObject = "",
    materialName = "../Data/Materials/Blocks/DriftstonePlatformType.lua",
    itemToDrop = "DriftstonePlatform",
    numVariations = 1,
    damageGameEffects = { hitEffect = "../Data/GameEffects/BlockHit.lua", destroyEffect = "../Data/GameEffects/BlockDestroy.lua" },
}

RuinPlatformType =
{
    mass = 0.4,
    buoyancy = 0.0,
    hitPoints = 40,
    chanceToCrumble = 0.00,
    crumbleObject = "",
    materialName = "../Data/Materials/Blocks/RuinPlatformType.lua",
    itemToDrop = "RuinPlatform",
    numVariations = 1,
    damageGameEffects = { hitEffect = "../Data/GameEffects/BlockHit.lua", destroyEffect = "../Data/GameEffects/BlockDestroy.lua" },
}

IronPlatformType =
{
    mass = 0.4,
    buoyancy = 0.0,
    hitPoints = 40,
    chanceToCrumble = 0.00,
    crumbleObject = "",
    materialName = "../Data/Materials/Blocks/IronPlatformType.lua",
    itemToDrop = "IronPlatform",
    numVariations = 1,
    damageGameEffects = { hitEffect = "../Data/GameEffects/MetalBlockHit.lua", destroyEffect = "../Data/GameEffects/MetalBlockDestroy.lua" },
}

StonePlatformType =
{
    mass = 0.4,
    buoyancy = 0.0,
    hitPoints = 40,
    chanceToCrumble = 0.00,
    crumbleObject = "",
    materialName = "../Data/Materials/Blocks/StonePlatformType.lua",
    itemToDrop = "StonePlatform",
    numVariations = 1,
    damageGameEffects = { hitEffect = "../Data/GameEffects/BlockHit.lua", destroyEffect = "../Data/GameEffects/BlockDestroy.lua" },
}

WoodPlatformType =
{
    mass = 0.4,
    buoyancy = 0.0,
    hitPoints = 40,
    chanceToCrumble = 0.00,
    crumbleObject = "",
    materialName = "../Data/Materials/Blocks/WoodPlatformType.lua",
    itemToDrop = "WoodPlatform",
    numVariations = 1,
    damageGameEffects = { hitEffect = "../Data/GameEffects/WoodBlockHit.lua", destroyEffect = "../Data/GameEffects/WoodBlockDestroy.lua" },
}

ConveyorPlatformType =
{
    mass = 0.4,
    buoyancy = 0.0,
    hitPoints = 40,
    chanceToCrumble = 0.00,
    crumbleObject = "",
    materialName = "../Data/Materials/Blocks/ConveyorPlatformType.lua",
    itemToDrop = "ConveyorPlatform",
    numVariations = 1,
    damageGameEffects = { hitEffect = "../Data/GameEffects/MetalBlockHit.lua", destroyEffect = "../Data/GameEffects/MetalBlockDestroy.lua" },
}

BlubberBlockType =
{
    mass = 1.2,
    buoyancy = 0.0,
    hitPoints = 100,
    chanceToCrumble = 0.00,
    crumbleObject = "",
    materialName = "../Data/Materials/Blocks/BlubberBlockType.lua",
    itemToDrop = "BlubberBlock",
    numVariations = 1,
    damageGameEffects = { hitEffect = "../Data/GameEffects/FleshBlockHit.lua", destroyEffect = "../Data/GameEffects/FleshBlockDestroy.lua" },
}

MeatBlockType =
{
    mass = 1.2,
    buoyancy = 0.0,
    hitPoints = 100,
    chanceToCrumble = 0.00,
    crumbleObject = "",
    materialName = "../Data/Materials/Blocks/MeatBlockType.lua",
    itemToDrop = "MeatBlock",
    numVariations = 1,
    damageGameEffects = { hitEffect = "../Data/GameEffects/FleshBlockHit.lua", destroyEffect = "../Data/GameEffects/FleshBlockDestroy.lua" },
}

ShellBlockType =
{
    mass = 1.2,
    buoyancy = 0.0,
    hitPoints = 100,
    chanceToCrumble = 0.00,
    crumbleObject = "",
    materialName = "../Data/Materials/Blocks/ShellBlockType.lua",
    itemToDrop = "ShellBlock",
    numVariations = 1,
    damageGameEffects = { hitEffect = "../Data/GameEffects/BlockHit.lua", destroyEffect = "../Data/GameEffects/BlockDestroy.lua" },
}

IronSpikesType =
{
    mass = 1.2,
    buoyancy = 0.0,
    hitPoints = 100,
    chanceToCrumble = 0.00,
    crumbleObject = "",
    materialName = "../Data/Materials/Blocks/IronSpikesType.lua",
    itemToDrop = "IronSpikes",
    numVariations = 1,
    damageGameEffects = { hitEffect = "../Data/GameEffects/MetalBlockHit.lua", destroyEffect = "../Data/GameEffects/MetalBlockDestroy.lua" },
}

GravelType =
{
    mass = 1.2,
    buoyancy = 0.0,
    hitPoints = 100,
    chanceToCrumble = 0.01,
    crumbleObject = "../Data/Objects/Crumble/GravelType.lua",
    materialName = "../Data/Materials/Blocks/GravelType.lua",
    itemToDrop = "Gravel",
    numVariations = 1,
    damageGameEffects = { hitEffect = "../Data/GameEffects/SoilBlockHit.lua", destroyEffect = "../Data/GameEffects/SoilBlockDestroy.lua" },
}

IslandRock1Type =
{
    mass = 1.0,
    buoyancy = 0.0,
    hitPoints = 60,
    chanceToCrumble = 0.01,
    crumbleObject = "../Data/Objects/Crumble/IslandRock1Type.lua",
    materialName = "../Data/Materials/Blocks/IslandRock1Type.lua",
    itemToDrop = "Stone",
    numVariations = 3,
    damageGameEffects = { hitEffect = "../Data/GameEffects/BlockHit.lua", destroyEffect = "../Data/GameEffects/BlockDestroy.lua" },
}

IslandRock2Type =
{
    mass = 1.0,
    buoyancy = 0.0,
    hitPoints = 60,
    chanceToCrumble = 0.01,
    crumbleObject = "../Data/Objects/Crumble/IslandRock2Type.lua",
    materialName = "../Data/Materials/Blocks/IslandRock2Type.lua",
    itemToDrop = "Stone",
    numVariations = 1,
    damageGameEffects = { hitEffect = "../Data/GameEffects/BlockHit.lua", destroyEffect = "../Data/GameEffects/BlockDestroy.lua" },
}

IslandRock3Type =
{
    mass = 1.0,
    buoyancy = 0.0,
    hitPoints = 60,
    chanceToCrumble = 0.01,
    crumbleObject = "../Data/Objects/Crumble/IslandRock3Type.lua",
    materialName = "../Data/Materials/Blocks/IslandRock3Type.lua",
    itemToDrop = "Stone",
    numVariations = 1,
    damageGameEffects = { hitEffect = "../Data/GameEffects/BlockHit.lua", destroyEffect = "../Data/GameEffects/BlockDestroy.lua" },
}

IslandDirt1Type =
{
    mass = 1.0,
    buoyancy = 0.0,
    hitPoints = 60,
    chanceToCrumble = 0.01,
    crumbleObject = "../Data/Objects/Crumble/IslandDirt1Type.lua",
    materialName = "../Data/Materials/Blocks/IslandDirt1Type.lua",
    itemToDrop = "Dirt",
    numVariations = 3,
    damageGameEffects = { hitEffect = "../Data/GameEffects/SoilBlockHit.lua", destroyEffect = "../Data/GameEffects/SoilBlockDestroy.lua" },
}

IslandDirt2Type =
{
    mass = 1.0,
    buoyancy = 0.0,
    hitPoints = 60,
    chanceToCrumble = 0.01,
    crumbleObject = "../Data/Objects/Crumble/IslandDirt2Type.lua",
    materialName = "../Data/Materials/Blocks/IslandDirt2Type.lua",
    itemToDrop = "Dirt",
    numVariations = 1,
    damageGameEffects = { hitEffect = "../Data/GameEffects/SoilBlockHit.lua", destroyEffect = "../Data/GameEffects/SoilBlockDestroy.lua" },
}

IslandDirt3Type =
{
    mass = 1.0,
    buoyancy = 0.0,
    hitPoints = 60,
    chanceToCrumble = 0.01,
    crumbleObject = "../Data/Objects/Crumble/IslandDirt3Type.lua",
    materialName = "../Data/Materials/Blocks/IslandDirt3Type.lua",
    itemToDrop = "Dirt",
    numVariations = 1,
    damageGameEffects = { hitEffect = "../Data/GameEffects/SoilBlockHit.lua", destroyEffect = "../Data/GameEffects/SoilBlockDestroy.lua" },
}

IslandSandType =
{
    mass = 1.0,
    buoyancy = 0.0,
    hitPoints = 60,
    chanceToCrumble = 0.01,
    crumbleObject = "../Data/Objects/Crumble/IslandSandType.lua",
    materialName = "../Data/Materials/Blocks/IslandSandType.lua",
    itemToDrop = "Sand",
    numVariations = 1,
    damageGameEffects = { hitEffect = "../Data/GameEffects/SoilBlockHit.lua", destroyEffect = "../Data/GameEffects/SoilBlockDestroy.lua" },
}

IslandHeartstoneType =
{
    mass = 1.0,
    buoyancy = 0.0,
    hitPoints = 60,
    chanceToCrumble = 0,
    crumbleObject = "../Data/Objects/Crumble/IslandHeartstoneType.lua",
    materialName = "../Data/Materials/Blocks/IslandHeartstoneType.lua",
    itemToDrop = "Lifestone Fragment",
    numVariations = 1,
    damageGameEffects = { hitEffect = "../Data/GameEffects/BlockHit.lua", destroyEffect = "../Data/GameEffects/BlockDestroy.lua" },
}

IslandAdamantiumType =
{
    mass = 1.0,
    buoyancy = 0.0,
    hitPoints = 60,
    chanceToCrumble = 0,
    crumbleObject = "../Data/Objects/Crumble/IslandAdamantiumType.lua",
    materialName = "../Data/Materials/Blocks/IslandAdamantiumType.lua",
    itemToDrop = "AdamantiumOre",
    numVariations = 1,
    damageGameEffects = { hitEffect = "../Data/GameEffects/BlockHit.lua", destroyEffect = "../Data/GameEffects/BlockDestroy.lua" },
}

IslandCopper1Type =
{
    mass = 1.0,
    buoyancy = 0.0,
    hitPoints = 60,
    chanceToCrumble = 0,
    crumbleObject = "../Data/Objects/Crumble/IslandCopper1Type.lua",
    materialName = "../Data/Materials/Blocks/IslandCopper1Type.lua",
    itemToDrop = "CopperOre",
    numVariations = 3,
    damageGameEffects = { hitEffect = "../Data/GameEffects/BlockHit.lua", destroyEffect = "../Data/GameEffects/BlockDestroy.lua" },
}

IslandCopper2Type =
{
    mass = 1.0,
    buoyancy = 0.0,
    hitPoints = 60,
    chanceToCrumble = 0,
    crumbleObject = "../Data/Objects/Crumble/IslandCopper2Type.lua",
    materialName = "../Data/Materials/Blocks/IslandCopper2Type.lua",
    itemToDrop = "CopperOre",
    numVariations = 1,
    damageGameEffects = { hitEffect = "../Data/GameEffects/BlockHit.lua", destroyEffect = "../Data/GameEffects/BlockDestroy.lua" },
}

IslandCopper3Type =
{
    mass = 1.0,
    buoyancy = 0.0,
    hitPoints = 60,
    chanceToCrumble = 0,
    crumbleObject = "../Data/Objects/Crumble/IslandCopper3Type.lua",
    materialName = "../Data/Materials/Blocks/IslandCopper3Type.lua",
    itemToDrop = "CopperOre",
    numVariations = 1,
    damageGameEffects = { hitEffect = "../Data/GameEffects/BlockHit.lua", destroyEffect = "../Data/GameEffects/BlockDestroy.lua" },
}

IslandSulphur1Type =
{
    mass = 1.0,
    buoyancy = 0.0,
    hitPoints = 60,
    chanceToCrumble = 0,
    crumbleObject = "../Data/Objects/Crumble/IslandSulphur1Type.lua",
    materialName = "../Data/Materials/Blocks/IslandSulphur1Type.lua",
    itemToDrop = "Sulphur",
    numVariations = 2,
    damageGameEffects = { hitEffect = "../Data/GameEffects/BlockHit.lua", destroyEffect = "../Data/GameEffects/BlockDestroy.lua" },
}

IslandSulphur2Type =
{
    mass = 1.0,
    buoyancy = 0.0,
    hitPoints = 60,
    chanceToCrumble = 0,
    crumbleObject = "../Data/Objects/Crumble/IslandSulphur2Type.lua",
    materialName = "../Data/Materials/Blocks/IslandSulphur2Type.lua",
    itemToDrop = "Sulphur",
    numVariations = 1,
    damageGameEffects = { hitEffect = "../Data/GameEffects/BlockHit.lua", destroyEffect = "../Data/GameEffects/BlockDestroy.lua" },
}

IslandTitaniumType =
{
    mass = 1.0,
    buoyancy = 0.0,
    hitPoints = 60,
    chanceToCrumble = 0,
    crumbleObject = "../Data/Objects/Crumble/IslandTitaniumType.lua",
    materialName = "../Data/Materials/Blocks/IslandTitaniumType.lua",
    itemToDrop = "TitaniumOre",
    numVariations = 1,
    damageGameEffects = { hitEffect = "../Data/GameEffects/BlockHit.lua", destroyEffect = "../Data/GameEffects/BlockDestroy.lua" },
}

IslandDiamondType =
{
    mass = 1.0,
    buoyancy = 0.0,
    hitPoints = 60,
    chanceToCrumble = 0,
    crumbleObject = "../Data/Objects/Crumble/IslandDiamondType.lua",
    materialName = "../Data/Materials/Blocks/IslandDiamondType.lua",
    itemToDrop = "Diamond",
    numVariations = 1,
    damageGameEffects = { hitEffect = "../Data/GameEffects/BlockHit.lua", destroyEffect = "../Data/GameEffects/BlockDestroy.lua" },
}

IslandIron1Type =
{
    mass = 1.0,
    buoyancy = 0.0,
    hitPoints = 60,
    chanceToCrumble = 0,
    crumbleObject = "../Data/Objects/Crumble/IslandIron1Type.lua",
    materialName = "../Data/Materials/Blocks/IslandIron1Type.lua",
    itemToDrop = "IronOre",
    numVariations = 3,
    damageGameEffects = { hitEffect = "../Data/GameEffects/BlockHit.lua", destroyEffect = "../Data/GameEffects/BlockDestroy.lua" },
}

IslandIron2Type =
{
    mass = 1.0,
    buoyancy = 0.0,
    hitPoints = 60,
    chanceToCrumble = 0,
    crumbleObject = "../Data/Objects/Crumble/IslandIron2Type.lua",
    materialName = "../Data/Materials/Blocks/IslandIron2Type.lua",
    itemToDrop = "IronOre",
    numVariations = 1,
    damageGameEffects = { hitEffect = "../Data/GameEffects/BlockHit.lua", destroyEffect = "../Data/GameEffects/BlockDestroy.lua" },
}

IslandIron3Type =
{
    mass = 1.0,
    buoyancy = 0.0,
    hitPoints = 60,
    chanceToCrumble = 0,
    crumbleObject = "../Data/Objects/Crumble/IslandIron3Type.lua",
    materialName = "../Data/Materials/Blocks/IslandIron3Type.lua",
    itemToDrop = "IronOre",
    numVariations = 1,
    damageGameEffects = { hitEffect = "../Data/GameEffects/BlockHit.lua", destroyEffect = "../Data/GameEffects/BlockDestroy.lua" },
}

IslandRuinType =
{
    mass = 1.0,
    buoyancy = 0.0,
    hitPoints = 60,
    chanceToCrumble = 0.01,
    crumbleObject = "../Data/Objects/Crumble/IslandRuinType.lua",
    materialName = "../Data/Materials/Blocks/IslandRuinType.lua",
    itemToDrop = "",
    numVariations = 1,
    damageGameEffects = { hitEffect = "../Data/GameEffects/BlockHit.lua", destroyEffect = "../Data/GameEffects/BlockDestroy.lua" },
}

IslandDreadnaughtType =
{
    mass = 1.0,
    buoyancy = 0.0,
    hitPoints = 60,
    chanceToCrumble = 0.01,
    crumbleObject = "../Data/Objects/Crumble/IslandDreadnaughtType.lua",
    materialName = "../Data/Materials/Blocks/IslandDreadnaughtType.lua",
    itemToDrop = "",
    numVariations = 1,
    damageGameEffects = { hitEffect = "../Data/GameEffects/MetalBlockHit.lua", destroyEffect = "../Data/GameEffects/MetalBlockDestroy.lua" },
}

IslandBlubberType =
{
    mass = 1.0,
    buoyancy = 0.0,
    hitPoints = 60,
    chanceToCrumble = 0.01,
    crumbleObject = "../Data/Objects/Crumble/IslandBlubberType.lua",
    materialName = "../Data/Materials/Blocks/IslandBlubberType.lua",
    itemToDrop = "",
    numVariations = 1,
    damageGameEffects = { hitEffect = "../Data/GameEffects/FleshBlockHit.lua", destroyEffect = "../Data/GameEffects/FleshBlockDestroy.lua" },
}

IslandMeatType =
{
    mass = 1.0,
    buoyancy = 0.0,
    hitPoints = 60,
    chanceToCrumble = 0.01,
    crumbleObject = "../Data/Objects/Crumble/IslandMeatType.lua",
    materialName = "../Data/Materials/Blocks/IslandMeatType.lua",
    itemToDrop = "",
    numVariations = 1,
    damageGameEffects = { hitEffect = "../Data/GameEffects/FleshBlockHit.lua", destroyEffect = "../Data/GameEffects/FleshBlockDestroy.lua" },
}

IslandShellType =
{
    mass = 1.0,
    buoyancy = 0.0,
    hitPoints = 60,
    chanceToCrumble = 0.01,
    crumbleObject = "../Data/Objects/Crumble/IslandShellType.lua",
    materialName = "../Data/Materials/Blocks/IslandShellType.lua",
    itemToDrop = "",
    numVariations = 1,
    damageGameEffects = { hitEffect = "../Data/GameEffects/BlockHit.lua", destroyEffect = "../Data/GameEffects/BlockDestroy.lua" },
}

IslandGravelType =
{
    mass = 1.0,
    buoyancy = 0.0,
    hitPoints = 60,
    chanceToCrumble = 0.01,
    crumbleObject = "../Data/Objects/Crumble/IslandGravelType.lua",
    materialName = "../Data/Materials/Blocks/IslandGravelType.lua",
    itemToDrop = "Gravel",
    numVariations = 1,
    damageGameEffects = { hitEffect = "../Data/GameEffects/SoilBlockHit.lua", destroyEffect = "../Data/GameEffects/SoilBlockDestroy.lua" },
}

BackgroundGirderType =
{
    mass = 0.3,
    buoyancy = 0.0,
    hitPoints = 30,
    chanceToCrumble = 0.00,
    crumbleObject = "",
    materialName = "../Data/Materials/Blocks/BackgroundGirderType.lua",
    itemToDrop = "BackgroundGirder",
    numVariations = 1,
    damageGameEffects = { hitEffect = "../Data/GameEffects/MetalBlockHit.lua", destroyEffect = "../Data/GameEffects/MetalBlockDestroy.lua" },
}

BackgroundBrokenBlockType =
{
    mass = 0.5,
    buoyancy = 0.0,
    hitPoints = 40,
    chanceToCrumble = 0.00,
    crumbleObject = "",
    materialName = "../Data/Materials/Blocks/BackgroundBrokenBlockType.lua",
    itemToDrop = "",
    numVariations = 1,
    damageGameEffects = { hitEffect = "../Data/GameEffects/BlockHit.lua", destroyEffect = "../Data/GameEffects/BlockDestroy.lua" },
}

BackgroundWoodBlockType =
{
    mass = 0.5,
    buoyancy = 0.0,
    hitPoints = 40,
    chanceToCrumble = 0.00,
    crumbleObject = "",
    materialName = "../Data/Materials/Blocks/BackgroundWoodBlockType.lua",
    itemToDrop = "BackgroundWoodBlock",
    numVariations = 1,
    damageGameEffects = { hitEffect = "../Data/GameEffects/WoodBlockHit.lua", destroyEffect = "../Data/GameEffects/WoodBlockDestroy.lua" },
}

BackgroundBronzeBlockType =
{
    mass = 0.5,
    buoyancy = 0.0,
    hitPoints = 40,
    chanceToCrumble = 0.00,
    crumbleObject = "",
    materialName = "../Data/Materials/Blocks/BackgroundBronzeBlockType.lua",
    itemToDrop = "BackgroundBronzeBlock",
    numVariations = 1,
    damageGameEffects = { hitEffect = "../Data/GameEffects/MetalBlockHit.lua", destroyEffect = "../Data/GameEffects/MetalBlockDestroy.lua" },
}

BackgroundIronBlockType =
{
    mass = 0.5,
    buoyancy = 0.0,
    hitPoints = 40,
    chanceToCrumble = 0.00,
    crumbleObject = "",
    materialName = "../Data/Materials/Blocks/BackgroundIronBlockType.lua",
    itemToDrop = "BackgroundIronBlock",
    numVariations = 1,
    damageGameEffects = { hitEffect = "../Data/GameEffects/MetalBlockHit.lua", destroyEffect = "../Data/GameEffects/MetalBlockDestroy.lua" },
}

BackgroundSteelBlockType =
{
    mass = 0.5,
    buoyancy = 0.0,
    hitPoints = 40,
    chanceToCrumble = 0.00,
    crumbleObject = "",
    materialName = "../Data/Materials/Blocks/BackgroundSteelBlockType.lua",
    itemToDrop = "BackgroundSteelBlock",
    numVariations = 1,
    damageGameEffects = { hitEffect = "../Data/GameEffects/MetalBlockHit.lua", destroyEffect = "../Data/GameEffects/MetalBlockDestroy.lua" },
}

BackgroundTitaniumBlockType =
{
    mass = 0.5,
    buoyancy = 0.0,
    hitPoints = 40,
    chanceToCrumble = 0.00,
    crumbleObject = "",
    materialName = "../Data/Materials/Blocks/BackgroundTitaniumBlockType.lua",
    itemToDrop = "BackgroundTitaniumBlock",
    numVariations = 1,
    damageGameEffects = { hitEffect = "../Data/GameEffects/MetalBlockHit.lua", destroyEffect = "../Data/GameEffects/MetalBlockDestroy.lua" },
}

BackgroundAdamantiumBlockType =
{
    mass = 0.5,
    buoyancy = 0.0,
    hitPoints = 40,
    chanceToCrumble = 0.00,
    crumbleObject = "",
    materialName = "../Data/Materials/Blocks/BackgroundAdamantiumBlockType.lua",
    itemToDrop = "BackgroundAdamantiumBlock",
    numVariations = 1,
    damageGameEffects = { hitEffect = "../Data/GameEffects/MetalBlockHit.lua", destroyEffect = "../Data/GameEffects/MetalBlockDestroy.lua" },
}

BackgroundJadeSteelBlockType =
{
    mass = 0.5,
    buoyancy = 0.0,
    hitPoints = 40,
    chanceToCrumble = 0.00,
    crumbleObject = "",
    materialName = "../Data/Materials/Blocks/BackgroundJadeSteelBlockType.lua",
    itemToDrop = "BackgroundJadeSteelBlock",
    numVariations = 1,
    damageGameEffects = { hitEffect = "../Data/GameEffects/MetalBlockHit.lua", destroyEffect = "../Data/GameEffects/MetalBlockDestroy.lua" },
}

BackgroundVulcanSteelBlockType =
{
    mass = 0.5,
    buoyancy = 0.0,
    hitPoints = 40,
    chanceToCrumble = 0.00,
    crumbleObject = "",
    materialName = "../Data/Materials/Blocks/BackgroundVulcanSteelBlockType.lua",
    itemToDrop = "BackgroundVulcanSteelBlock",
    numVariations = 1,
    damageGameEffects = { hitEffect = "../Data/GameEffects/MetalBlockHit.lua", destroyEffect = "../Data/GameEffects/MetalBlockDestroy.lua" },
}

BackgroundCloudstoneBlockType =
{
    mass = 0.5,
    buoyancy = 0.0,
    hitPoints = 40,
    chanceToCrumble = 0.00,
    crumbleObject = "",
    materialName = "../Data/Materials/Blocks/BackgroundCloudstoneBlockType.lua",
    itemToDrop = "BackgroundCloudstoneBlock",
    numVariations = 1,
    damageGameEffects = { hitEffect = "../Data/GameEffects/BlockHit.lua", destroyEffect = "../Data/GameEffects/BlockDestroy.lua" },
}

BackgroundRuinBlockAType =
{
    mass = 0.5,
    buoyancy = 0.0,
    hitPoints = 40,
    chanceToCrumble = 0.00,
    crumbleObject = "",
    materialName = "../Data/Materials/Blocks/BackgroundRuinBlockAType.lua",
    itemToDrop = "BackgroundRuinBlockA",
    numVariations = 1,
    damageGameEffects = { hitEffect = "../Data/GameEffects/BlockHit.lua", destroyEffect = "../Data/GameEffects/BlockDestroy.lua" },
}

BackgroundRuinBlockBType =
{
    mass = 0.5,
    buoyancy = 0.0,
    hitPoints = 40,
    chanceToCrumble = 0.00,
    crumbleObject = "",
    materialName = "../Data/Materials/Blocks/BackgroundRuinBlockBType.lua",
    itemToDrop = "BackgroundRuinBlockB",
    numVariations = 1,
    damageGameEffects = { hitEffect = "../Data/GameEffects/BlockHit.lua", destroyEffect = "../Data/GameEffects/BlockDestroy.lua" },
}

BackgroundRuinBlockCType =
{
    mass = 0.5,
    buoyancy = 0.0,
    hitPoints = 40,
    chanceToCrumble = 0.00,
    crumbleObject = "",
    materialName = "../Data/Materials/Blocks/BackgroundRuinBlockCType.lua",
    itemToDrop = "BackgroundRuinBlockC",
    numVariations = 1,
    damageGameEffects = { hitEffect = "../Data/GameEffects/BlockHit.lua", destroyEffect = "../Data/GameEffects/BlockDestroy.lua" },
}

BackgroundStoneBrickBlockType =
{
    mass = 0.5,
    buoyancy = 0.0,
    hitPoints = 40,
    chanceToCrumble = 0.00,
    crumbleObject = "",
    materialName = "../Data/Materials/Blocks/BackgroundStoneBrickBlockType.lua",
    itemToDrop = "BackgroundStoneBrickBlock",
    numVariations = 1,
    damageGameEffects = { hitEffect = "../Data/GameEffects/BlockHit.lua", destroyEffect = "../Data/GameEffects/BlockDestroy.lua" },
}

BackgroundWoodWindowBlockType =
{
    mass = 0.5,
    buoyancy = 0.0,
    hitPoints = 40,
    chanceToCrumble = 0.00,
    crumbleObject = "",
    materialName = "../Data/Materials/Blocks/BackgroundWoodWindowBlockType.lua",
    itemToDrop = "BackgroundWoodWindowBlock",
    numVariations = 1,
    damageGameEffects = { hitEffect = "../Data/GameEffects/WoodBlockHit.lua", destroyEffect = "../Data/GameEffects/WoodBlockDestroy.lua" },
}

BackgroundIronWindowBlockType =
{
    mass = 0.5,
    buoyancy = 0.0,
    hitPoints = 40,
    chanceToCrumble = 0.00,
    crumbleObject = "",
    materialName = "../Data/Materials/Blocks/BackgroundIronWindowBlockType.lua",
    itemToDrop = "BackgroundIronWindowBlock",
    numVariations = 1,
    damageGameEffects = { hitEffect = "../Data/GameEffects/MetalBlockHit.lua", destroyEffect = "../Data/GameEffects/MetalBlockDestroy.lua" },
}

BackgroundStainGlassPurpleType =
{
    mass = 0.5,
    buoyancy = 0.0,
    hitPoints = 40,
    chanceToCrumble = 0.00,
    crumbleObject = "",
    materialName = "../Data/Materials/Blocks/BackgroundStainGlassPurpleType.lua",
    itemToDrop = "BackgroundStainGlassPurple",
    numVariations = 1,
    damageGameEffects = { hitEffect = "../Data/GameEffects/GlassBlockHit.lua", destroyEffect = "../Data/GameEffects/GlassBlockDestroy.lua" },
}

BackgroundStainGlassBlueType =
{
    mass = 0.5,
    buoyancy = 0.0,
    hitPoints = 40,
    chanceToCrumble = 0.00,
    crumbleObject = "",
    materialName = "../Data/Materials/Blocks/BackgroundStainGlassBlueType.lua",
    itemToDrop = "BackgroundStainGlassBlue",
    numVariations = 1,
    damageGameEffects = { hitEffect = "../Data/GameEffects/GlassBlockHit.lua", destroyEffect = "../Data/GameEffects/GlassBlockDestroy.lua" },
}

BackgroundStainGlassCyanType =
{
    mass = 0.5,
    buoyancy = 0.0,
    hitPoints = 40,
    chanceToCrumble = 0.00,
    crumbleObject = "",
    materialName = "../Data/Materials/Blocks/BackgroundStainGlassCyanType.lua",
    itemToDrop = "BackgroundStainGlassCyan",
    numVariations = 1,
    damageGameEffects = { hitEffect = "../Data/GameEffects/GlassBlockHit.lua", destroyEffect = "../Data/GameEffects/GlassBlockDestroy.lua" },
}

BackgroundStainGlassGreenType =
{
    mass = 0.5,
    buoyancy = 0.0,
    hitPoints = 40,
    chanceToCrumble = 0.00,
    crumbleObject = "",
    materialName = "../Data/Materials/Blocks/BackgroundStainGlassGreenType.lua",
    itemToDrop = "BackgroundStainGlassGreen",
    numVariations = 1,
    damageGameEffects = { hitEffect = "../Data/GameEffects/GlassBlockHit.lua", destroyEffect = "../Data/GameEffects/GlassBlockDestroy.lua" },
}

BackgroundStainGlassRedType =
{
    mass = 0.5,
    buoyancy = 0.0,
    hitPoints = 40,
    chanceToCrumble = 0.00,
    crumbleObject = "",
    materialName = "../Data/Materials/Blocks/BackgroundStainGlassRedType.lua",
    itemToDrop = "BackgroundStainGlassRed",
    numVariations = 1,
    damageGameEffects = { hitEffect = "../Data/GameEffects/GlassBlockHit.lua", destroyEffect = "../Data/GameEffects/GlassBlockDestroy.lua" },
}

BackgroundStainGlassYellowType =
{
    mass = 0.5,
    buoyancy = 0.0,
    hitPoints = 40,
    chanceToCrumble = 0.00,
    crumbleObject = "",
    materialName = "../Data/Materials/Blocks/BackgroundStainGlassYellowType.lua",
    itemToDrop = "BackgroundStainGlassYellow",
    numVariations = 1,
    damageGameEffects = { hitEffect = "../Data/GameEffects/GlassBlockHit.lua", destroyEffect = "../Data/GameEffects/GlassBlockDestroy.lua" },
}

BackgroundMeatBlockType =
{
    mass = 0.5,
    buoyancy = 0.0,
    hitPoints = 40,
    chanceToCrumble = 0.00,
    crumbleObject = "",
    materialName = "../Data/Materials/Blocks/BackgroundMeatBlockType.lua",
    itemToDrop = "BackgroundMeatBlock",
    numVariations = 1,
    damageGameEffects = { hitEffect = "../Data/GameEffects/FleshBlockHit.lua", destroyEffect = "../Data/GameEffects/FleshBlockDestroy.lua" },
}

BackgroundBlubberBlockType =
{
    mass = 0.5,
    buoyancy = 0.0,
    hitPoints = 40,
    chanceToCrumble = 0.00,
    crumbleObject = "",
    materialName = "../Data/Materials/Blocks/BackgroundBlubberBlockType.lua",
    itemToDrop = "BackgroundBlubberBlock",
    numVariations = 1,
    damageGameEffects = { hitEffect = "../Data/GameEffects/FleshBlockHit.lua", destroyEffect = "../Data/GameEffects/FleshBlockDestroy.lua" },
}

BackgroundShellBlockType =
{
    mass = 0.5,
    buoyancy = 0.0,
    hitPoints = 40,
    chanceToCrumble = 0.00,
    crumbleObject = "",
    materialName = "../Data/Materials/Blocks/BackgroundShellBlockType.lua",
    itemToDrop = "BackgroundShellBlock",
    numVariations = 1,
    damageGameEffects = { hitEffect = "../Data/GameEffects/BlockHit.lua", destroyEffect = "../Data/GameEffects/BlockDestroy.lua" },
}

BackgroundDriftstoneBlockType =
{
    mass = 0.5,
    buoyancy = 0.0,
    hitPoints = 40,
    chanceToCrumble = 0.00,
    crumbleObject = "",
    materialName = "../Data/Materials/Blocks/BackgroundDriftstoneBlockType.lua",
    itemToDrop = "BackgroundDriftstoneBlock",
    numVariations = 1,
    damageGameEffects = { hitEffect = "../Data/GameEffects/BlockHit.lua", destroyEffect = "../Data/GameEffects/BlockDestroy.lua" },
}
