-- Blocks of type IslandMeatType in a grid's vertex batch (island block quads): the shared rock face
-- tinted for this type, times each vertex's colour (damage, shade, highlight). The texture
-- is generated at build time.
-- "uIslandHeightMap" is the baked island foreground depth, set by the area.
effects =
{
    {
        objectType = "normal",
        vertexShader = "../Data/Materials/Shaders/Block.vert",
        fragmentShader = "../Data/Materials/Shaders/IslandBlock.frag",
        blendMode = BlendMode.BlendAlpha,
        positionAttrib = "aPosition",
        texCoordAttrib = "aTexCoord",
        colorAttrib = "aColor",
        parameters =
        {
            { objectType = "projViewMatrix", name = "uProjView", const = true },
            { objectType = "worldMatrix", name = "uWorld", const = false },
            { objectType = "texture", name = "uColorMap", const = false, value = "../Data/Materials/Textures/Blocks/BlockIsland_rock.tga", useMipmapping = false },
            { objectType = "screenSize", name = "uScreenSize", const = true },
            { objectType = "texture", name = "uIslandHeightMap", const = false, value = "../Data/Materials/Textures/White.tga", useMipmapping = false },
            { objectType = "bool", name = "uFlipHeightMapHorizontally", const = false, value = false, optional = true },
            { objectType = "vec4", name = "uColor", const = false, value = { 0.75, 0.30, 0.30, 1 } },
            { objectType = "float", name = "uAlphaRef", const = false, value = 0.05 },
        },
    },
}
