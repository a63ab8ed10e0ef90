-- What all blocks of one type share: one table per block type, named after the type.
-- mass and buoyancy add to a grid's body; hitPoints (below 1024) is the health of a fresh
-- block; numVariations counts the consecutive types that are visual variations of this one;
-- itemToDrop and crumbleObject name the dropped item and the object made when a block
-- crumbles (placeholders until items and crumbling exist). The special cells and the empty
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
}

DriftstoneBlockType =
{
    mass = 0.8,
    buoyancy = 1.0,
    hitPoints = 80,
    chanceToCrumble = 0.00,
    crumbleObject = "",
    materialName = "../Data/Materials/Blocks/DriftstoneBlockType.lua",
    itemToDrop = "DriftstoneBlock",
    numVariations = 1,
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
}

IslandRock1Type =
{
    mass = 1.0,
    buoyancy = 0.0,
    hitPoints = 60,
    chanceToCrumble = 0.01,
    crumbleObject = "../Data/Objects/Crumble/IslandRock1Type.lua",
    materialName = "../Data/Materials/Blocks/IslandRock1Type.lua",
    itemToDrop = "",
    numVariations = 3,
}

IslandRock2Type =
{
    mass = 1.0,
    buoyancy = 0.0,
    hitPoints = 60,
    chanceToCrumble = 0.01,
    crumbleObject = "../Data/Objects/Crumble/IslandRock2Type.lua",
    materialName = "../Data/Materials/Blocks/IslandRock2Type.lua",
    itemToDrop = "",
    numVariations = 1,
}

IslandRock3Type =
{
    mass = 1.0,
    buoyancy = 0.0,
    hitPoints = 60,
    chanceToCrumble = 0.01,
    crumbleObject = "../Data/Objects/Crumble/IslandRock3Type.lua",
    materialName = "../Data/Materials/Blocks/IslandRock3Type.lua",
    itemToDrop = "",
    numVariations = 1,
}

IslandDirt1Type =
{
    mass = 1.0,
    buoyancy = 0.0,
    hitPoints = 60,
    chanceToCrumble = 0.01,
    crumbleObject = "../Data/Objects/Crumble/IslandDirt1Type.lua",
    materialName = "../Data/Materials/Blocks/IslandDirt1Type.lua",
    itemToDrop = "",
    numVariations = 3,
}

IslandDirt2Type =
{
    mass = 1.0,
    buoyancy = 0.0,
    hitPoints = 60,
    chanceToCrumble = 0.01,
    crumbleObject = "../Data/Objects/Crumble/IslandDirt2Type.lua",
    materialName = "../Data/Materials/Blocks/IslandDirt2Type.lua",
    itemToDrop = "",
    numVariations = 1,
}

IslandDirt3Type =
{
    mass = 1.0,
    buoyancy = 0.0,
    hitPoints = 60,
    chanceToCrumble = 0.01,
    crumbleObject = "../Data/Objects/Crumble/IslandDirt3Type.lua",
    materialName = "../Data/Materials/Blocks/IslandDirt3Type.lua",
    itemToDrop = "",
    numVariations = 1,
}

IslandSandType =
{
    mass = 1.0,
    buoyancy = 0.0,
    hitPoints = 60,
    chanceToCrumble = 0.01,
    crumbleObject = "../Data/Objects/Crumble/IslandSandType.lua",
    materialName = "../Data/Materials/Blocks/IslandSandType.lua",
    itemToDrop = "",
    numVariations = 1,
}

IslandHeartstoneType =
{
    mass = 1.0,
    buoyancy = 0.0,
    hitPoints = 60,
    chanceToCrumble = 0.01,
    crumbleObject = "../Data/Objects/Crumble/IslandHeartstoneType.lua",
    materialName = "../Data/Materials/Blocks/IslandHeartstoneType.lua",
    itemToDrop = "",
    numVariations = 1,
}

IslandAdamantiumType =
{
    mass = 1.0,
    buoyancy = 0.0,
    hitPoints = 60,
    chanceToCrumble = 0.01,
    crumbleObject = "../Data/Objects/Crumble/IslandAdamantiumType.lua",
    materialName = "../Data/Materials/Blocks/IslandAdamantiumType.lua",
    itemToDrop = "",
    numVariations = 1,
}

IslandCopper1Type =
{
    mass = 1.0,
    buoyancy = 0.0,
    hitPoints = 60,
    chanceToCrumble = 0.01,
    crumbleObject = "../Data/Objects/Crumble/IslandCopper1Type.lua",
    materialName = "../Data/Materials/Blocks/IslandCopper1Type.lua",
    itemToDrop = "",
    numVariations = 3,
}

IslandCopper2Type =
{
    mass = 1.0,
    buoyancy = 0.0,
    hitPoints = 60,
    chanceToCrumble = 0.01,
    crumbleObject = "../Data/Objects/Crumble/IslandCopper2Type.lua",
    materialName = "../Data/Materials/Blocks/IslandCopper2Type.lua",
    itemToDrop = "",
    numVariations = 1,
}

IslandCopper3Type =
{
    mass = 1.0,
    buoyancy = 0.0,
    hitPoints = 60,
    chanceToCrumble = 0.01,
    crumbleObject = "../Data/Objects/Crumble/IslandCopper3Type.lua",
    materialName = "../Data/Materials/Blocks/IslandCopper3Type.lua",
    itemToDrop = "",
    numVariations = 1,
}

IslandSulphur1Type =
{
    mass = 1.0,
    buoyancy = 0.0,
    hitPoints = 60,
    chanceToCrumble = 0.01,
    crumbleObject = "../Data/Objects/Crumble/IslandSulphur1Type.lua",
    materialName = "../Data/Materials/Blocks/IslandSulphur1Type.lua",
    itemToDrop = "",
    numVariations = 2,
}

IslandSulphur2Type =
{
    mass = 1.0,
    buoyancy = 0.0,
    hitPoints = 60,
    chanceToCrumble = 0.01,
    crumbleObject = "../Data/Objects/Crumble/IslandSulphur2Type.lua",
    materialName = "../Data/Materials/Blocks/IslandSulphur2Type.lua",
    itemToDrop = "",
    numVariations = 1,
}

IslandTitaniumType =
{
    mass = 1.0,
    buoyancy = 0.0,
    hitPoints = 60,
    chanceToCrumble = 0.01,
    crumbleObject = "../Data/Objects/Crumble/IslandTitaniumType.lua",
    materialName = "../Data/Materials/Blocks/IslandTitaniumType.lua",
    itemToDrop = "",
    numVariations = 1,
}

IslandDiamondType =
{
    mass = 1.0,
    buoyancy = 0.0,
    hitPoints = 60,
    chanceToCrumble = 0.01,
    crumbleObject = "../Data/Objects/Crumble/IslandDiamondType.lua",
    materialName = "../Data/Materials/Blocks/IslandDiamondType.lua",
    itemToDrop = "",
    numVariations = 1,
}

IslandIron1Type =
{
    mass = 1.0,
    buoyancy = 0.0,
    hitPoints = 60,
    chanceToCrumble = 0.01,
    crumbleObject = "../Data/Objects/Crumble/IslandIron1Type.lua",
    materialName = "../Data/Materials/Blocks/IslandIron1Type.lua",
    itemToDrop = "",
    numVariations = 3,
}

IslandIron2Type =
{
    mass = 1.0,
    buoyancy = 0.0,
    hitPoints = 60,
    chanceToCrumble = 0.01,
    crumbleObject = "../Data/Objects/Crumble/IslandIron2Type.lua",
    materialName = "../Data/Materials/Blocks/IslandIron2Type.lua",
    itemToDrop = "",
    numVariations = 1,
}

IslandIron3Type =
{
    mass = 1.0,
    buoyancy = 0.0,
    hitPoints = 60,
    chanceToCrumble = 0.01,
    crumbleObject = "../Data/Objects/Crumble/IslandIron3Type.lua",
    materialName = "../Data/Materials/Blocks/IslandIron3Type.lua",
    itemToDrop = "",
    numVariations = 1,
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
}

IslandGravelType =
{
    mass = 1.0,
    buoyancy = 0.0,
    hitPoints = 60,
    chanceToCrumble = 0.01,
    crumbleObject = "../Data/Objects/Crumble/IslandGravelType.lua",
    materialName = "../Data/Materials/Blocks/IslandGravelType.lua",
    itemToDrop = "",
    numVariations = 1,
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
}
