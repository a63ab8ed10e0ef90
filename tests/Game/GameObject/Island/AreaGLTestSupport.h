#pragma once
// A GL context with the render managers, and a game world in a running physics world for
// the world area under test: the world's block catalogue is what the area's drawing
// batches are made from.

#include "../../../Render/RenderTestSupport.h"

#include "Box2D/Box2DManager.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/Generation/ContentWorldSetup.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Game/World/ActiveWorld.h"
#include "Game/World/GameWorld.h"
#include "Render/Sprite.h"

#include <string>

// An alpha-tested sprite material over a picture, tinted by a colour: the text of a
// material file the tests write into their data folder. blendMode "BlendAlpha" makes it
// blended instead, as the characters' pieces are.
inline std::string SpriteMaterial(const std::string& picture, float r, float g, float b, float alphaRef,
                                  const std::string& blendMode = "BlendAlphaRef")
{
    return "effects =\n{\n    {\n        objectType = \"animatedUV\",\n"
           "        vertexShader = \"../Data/Materials/Shaders/Sprite.vert\",\n"
           "        fragmentShader = \"../Data/Materials/Shaders/Sprite.frag\",\n"
           "        blendMode = BlendMode." +
           blendMode + ",\n        positionAttrib = \"aPosition\",\n"
           "        texCoordAttrib = \"aTexCoord\",\n        parameters =\n        {\n"
           "            { objectType = \"projViewMatrix\", name = \"uProjView\", const = true },\n"
           "            { objectType = \"worldMatrix\", name = \"uWorld\", const = false },\n"
           "            { objectType = \"texture\", name = \"uColorMap\", const = false, value = \"" +
           picture +
           "\", useMipmapping = false },\n"
           "            { objectType = \"matrix33\", name = \"uUVTransform\", const = false },\n"
           "            { objectType = \"vec4\", name = \"uColor\", const = false, value = { " +
           std::to_string(r) + ", " + std::to_string(g) + ", " + std::to_string(b) +
           ", 1 } },\n            { objectType = \"float\", name = \"uAlphaRef\", const = false, value = " +
           std::to_string(alphaRef) + " },\n        },\n    },\n}\n";
}

// Puts a test picture over a point of the world at a depth (0 nearest the camera).
inline void PlaceAtDepth(Sprite& picture, const Vector3& where, float depth)
{
    Matrix44 at;
    at.m[12] = where.x;
    at.m[13] = where.y;
    at.m[14] = depth;
    picture.SetTransform(at);
}

class AreaWorldGLTest : public RenderManagersTest
{
protected:
    // The physics world and the game world, which the game utilities then reach.
    void StartAreaWorld()
    {
        bringUp.Start(GameBringUp::Set().With(GameBringUp::Entry::Box2DManager));
        world = ENGINE_NEW GameWorld();
        ASSERT_NE(nullptr, world);
        world->RegisterObjectTypes();
        ContentWorldSetup::RegisterWith(*world);
        ActiveWorld::SetOverride(world);
    }

    // The area, the game world and the physics world, in that order.
    void EndAreaWorld()
    {
        if (area)
        {
            area->Uninitialize();
            delete area;
            area = nullptr;
        }
        if (world)
        {
            world->Clear();
            delete world;
            world = nullptr;
        }
        bringUp.TakeDown(GameBringUp::Set().With(GameBringUp::Entry::Box2DManager));
        ActiveWorld::SetOverride(nullptr);
    }

    GameWorld* world = nullptr;
    WorldArea* area = nullptr;
};
