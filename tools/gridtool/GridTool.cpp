// Turns a picture into the block Lua text of a hand-made area, island or ship: the way
// areas and ships are authored. Each pixel is one cell (the bottom row of the picture is
// row 0); a palette file says which colour is which block, and the text is written by
// the game's own block grid writer, so it reads back exactly.
//
//   cd bin && ../build/tools/gridtool/gridtool <picture.tga> <palette.lua> <output.lua>
//
// The palette file is Lua:
//   palette =
//   {
//       { color = { 139, 90, 43 }, foreground = "DirtType", background = "BackgroundEmptyType",
//         isIsland = false, isRevealed = true },
//       ...
//   }
//   fixedSize = false   -- true leaves out the grid size header (fixed-size grids)
// An entry takes the keys of a block description of the text ("hitPoints" optional).
// Pixels with alpha below one half are empty cells; a colour the palette lacks is
// reported and left empty. Exit status: 0 written, 1 failed, 2 written with unknown
// colours.

#include "Core/IO/GameFileSystem.h"
#include "Core/IO/TextFile.h"
#include "Core/Memory/MemoryManager.h"
#include "Core/STL/STLTypes.h"
#include "Core/Singleton/SingletonManager.h"
#include "Core/WideFormat.h"
#include "Game/Generation/ContentWorldSetup.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/World/GameWorld.h"
#include "Lua/GlobalScriptConfig.h"
#include "Lua/ScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"
#include "Render/Texture/TargaImage.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace
{
uint32_t PackColour(int r, int g, int b)
{
    return (static_cast<uint32_t>(r) << 16) | (static_cast<uint32_t>(g) << 8) | static_cast<uint32_t>(b);
}

int ToByte(float channel)
{
    const float scaled = std::round(channel * 255.0f);
    return scaled < 0.0f ? 0 : (scaled > 255.0f ? 255 : static_cast<int>(scaled));
}

// Reads the palette into colour -> cell; false when the file cannot be used.
bool ReadPalette(BlockGridObject& grid, const char* path, Map<uint32_t, BlockInstance>& palette, bool& fixedSize)
{
    ScriptSpace space;
    if (!space.RunFile(path))
    {
        std::fprintf(stderr, "gridtool: cannot run the palette %s\n", path);
        return false;
    }
    ScriptTableAccessor globals;
    globals.InitFromGlobals(space);
    fixedSize = globals.GetBool("fixedSize", false, false);
    ScriptTableAccessor entries;
    if (!globals.GetTable("palette", entries))
    {
        std::fprintf(stderr, "gridtool: %s has no palette table\n", path);
        return false;
    }
    bool ok = true;
    int number = 0;
    entries.ForEachTableEntry(
        [&](ScriptTableAccessor& entry) {
            ++number;
            Vector<int32_t> colour;
            int32_t firstBad = 0;
            if (!entry.GetIntList("color", colour, firstBad) || colour.size() != 3)
            {
                std::fprintf(stderr, "gridtool: palette entry %d needs color = { r, g, b }\n", number);
                ok = false;
                return;
            }
            for (int32_t c : colour)
                if (c < 0 || c > 255)
                {
                    std::fprintf(stderr, "gridtool: palette entry %d has a colour outside 0..255\n", number);
                    ok = false;
                    return;
                }
            const uint32_t key = PackColour(colour[0], colour[1], colour[2]);
            if (palette.count(key) != 0)
            {
                std::fprintf(stderr, "gridtool: palette entry %d repeats a colour\n", number);
                ok = false;
                return;
            }
            palette[key] = BlockGridLuaText::ReadBlockDescription(entry);
        },
        [&]() {
            ++number;
            std::fprintf(stderr, "gridtool: palette entry %d is not a table\n", number);
            ok = false;
        });
    return ok && !palette.empty();
}

int Run(const char* picturePath, const char* palettePath, const char* outputPath)
{
    GameWorld* world = ENGINE_NEW GameWorld();
    if (!world)
        return 1;
    // The block records give fresh cells their hit points.
    world->RegisterObjectTypes();
    ContentWorldSetup::RegisterWith(*world);

    int status = 1;
    BlockGridObject* grid = ENGINE_NEW BlockGridObject(L"GridTool");
    TargaImage* picture = ENGINE_NEW TargaImage();
    if (grid && picture)
    {
        Map<uint32_t, BlockInstance> palette;
        bool fixedSize = false;
        const std::wstring pictureFile = NarrowToWide(picturePath);
        if (!picture->Load(pictureFile.c_str()))
            std::fprintf(stderr, "gridtool: cannot read the picture %s\n", picturePath);
        else if (ReadPalette(*grid, palettePath, palette, fixedSize))
        {
            const int32_t width = static_cast<int32_t>(picture->GetWidth());
            const int32_t height = static_cast<int32_t>(picture->GetHeight());
            grid->SetResizable(!fixedSize);
            grid->Resize(width, height);
            Map<uint32_t, int> unknown;
            for (int32_t y = 0; y < height; ++y)
            {
                for (int32_t x = 0; x < width; ++x)
                {
                    const Vector4 pixel = picture->GetPixel(static_cast<uint32_t>(x), static_cast<uint32_t>(y));
                    if (pixel.w < 0.5f)
                        continue;
                    const uint32_t key = PackColour(ToByte(pixel.x), ToByte(pixel.y), ToByte(pixel.z));
                    auto found = palette.find(key);
                    if (found == palette.end())
                    {
                        ++unknown[key];
                        continue;
                    }
                    grid->WriteCellDirectly(IntVector2(x, y), found->second);
                }
            }
            for (const auto& colour : unknown)
                std::fprintf(stderr, "gridtool: colour #%06x (%d pixels) is not in the palette\n",
                             static_cast<unsigned>(colour.first), colour.second);

            const std::wstring outputFile = NarrowToWide(outputPath);
            TextFile output(outputFile.c_str());
            if (!output.Open(L"w"))
                std::fprintf(stderr, "gridtool: cannot write %s\n", outputPath);
            else
            {
                grid->WriteLua(output);
                output.Close();
                status = unknown.empty() ? 0 : 2;
                std::printf("gridtool: %d x %d cells written to %s\n", width, height, outputPath);
            }
        }
    }
    delete picture;
    delete grid;
    world->Clear();
    delete world;
    return status;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 4)
    {
        std::fprintf(stderr, "usage: gridtool <picture.tga> <palette.lua> <output.lua>\n"
                             "Run from bin/: the game's block records are read from ../Data/.\n");
        return 1;
    }
    MemoryManager& memory = GetMemoryManager();
    MemoryAllocator* allocator = memory.AcquireSystemAllocator();
    memory.SetCurrentAllocator(allocator);
    SingletonManager::Create();
    GlobalScriptConfig::Create();
    GameFileSystem::Create();

    const int status = Run(argv[1], argv[2], argv[3]);

    GameFileSystem::Destroy();
    GlobalScriptConfig::Destroy();
    SingletonManager::Destroy();
    memory.SetCurrentAllocator(nullptr);
    memory.ReleaseSystemAllocator(allocator);
    return status;
}
