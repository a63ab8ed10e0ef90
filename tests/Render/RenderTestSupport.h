#pragma once
// Shared pieces of the rendering tests: a small game layout in a temporary folder (with a
// copy of the repository's material files), image files built in memory, a window with a
// renderer and the render managers, and a scene that queues its objects.

#include "FrameCapture.h"
#include "GameFolderFixture.h"

#include "Core/IO/GameFileSystem.h"
#include "Core/Memory/MemoryManager.h"
#include "Core/WideFormat.h"
#include "Engine/Window/Window.h"
#include "Engine/Window/WindowMessenger.h"
#include "Lua/GlobalScriptConfig.h"
#include "Platform/FileSystem.h"
#include "Platform/PlatformWindow.h"
#include "Render/GLAvailability.h"
#include "Render/Material/MaterialManager.h"
#include "Render/RenderObject.h"
#include "Render/RenderQueue.h"
#include "Render/Renderer/Renderer.h"
#include "Render/SceneObject.h"
#include "Render/Texture/TextureManager.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace RenderTestData
{
inline void Put16(std::string& out, uint32_t value)
{
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>((value >> 8) & 0xFF));
}

inline void Put32(std::string& out, uint32_t value)
{
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

// An 18-byte Targa header.
inline std::string TgaHeader(uint8_t imageType, uint16_t width, uint16_t height, uint8_t depth, uint8_t descriptor = 0,
                             uint8_t idLength = 0, uint8_t colorMapType = 0)
{
    std::string out;
    out.push_back(static_cast<char>(idLength));
    out.push_back(static_cast<char>(colorMapType));
    out.push_back(static_cast<char>(imageType));
    out.append(5, '\0');
    Put16(out, 0);
    Put16(out, 0);
    Put16(out, width);
    Put16(out, height);
    out.push_back(static_cast<char>(depth));
    out.push_back(static_cast<char>(descriptor));
    return out;
}

// An uncompressed true-colour Targa, every pixel the same colour (bottom row first).
inline std::string SolidTga(uint16_t width, uint16_t height, uint8_t r, uint8_t g, uint8_t b, uint8_t a, bool alpha = true)
{
    std::string out = TgaHeader(2, width, height, alpha ? 32 : 24);
    for (uint32_t i = 0; i < static_cast<uint32_t>(width) * height; ++i)
    {
        out.push_back(static_cast<char>(b));
        out.push_back(static_cast<char>(g));
        out.push_back(static_cast<char>(r));
        if (alpha)
            out.push_back(static_cast<char>(a));
    }
    return out;
}

struct DdsFormat
{
    uint32_t pixelFlags;
    const char* fourCC;
    uint32_t bitCount;
    uint32_t red, green, blue, alpha;
};

inline DdsFormat Dxt(const char* code)
{
    return DdsFormat{0x4, code, 0, 0, 0, 0, 0};
}

inline DdsFormat Bgra32()
{
    return DdsFormat{0x41, nullptr, 32, 0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0xFF000000u};
}

inline DdsFormat Bgr24()
{
    return DdsFormat{0x40, nullptr, 24, 0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0};
}

// The 128-byte header of a DDS file.
inline std::string DdsHeader(uint32_t width, uint32_t height, uint32_t mipCount, const DdsFormat& format,
                             uint32_t linearSize = 0, uint32_t flags = 0x1007)
{
    std::string out = "DDS ";
    Put32(out, 124);
    Put32(out, flags | (linearSize ? 0x80000u : 0u));
    Put32(out, height);
    Put32(out, width);
    Put32(out, linearSize);
    Put32(out, 0);
    Put32(out, mipCount);
    out.append(44, '\0');
    Put32(out, 32);
    Put32(out, format.pixelFlags);
    if (format.fourCC)
        out.append(format.fourCC, 4);
    else
        Put32(out, 0);
    Put32(out, format.bitCount);
    Put32(out, format.red);
    Put32(out, format.green);
    Put32(out, format.blue);
    Put32(out, format.alpha);
    out.append(20, '\0');
    return out;
}

// Bytes of one level: 4 x 4 blocks for compressed formats.
inline uint32_t DdsLevelSize(uint32_t w, uint32_t h, const DdsFormat& format)
{
    w = w ? w : 1;
    h = h ? h : 1;
    if (format.fourCC)
    {
        uint32_t block = std::string(format.fourCC, 4) == "DXT1" ? 8 : 16;
        return ((w + 3) / 4) * ((h + 3) / 4) * block;
    }
    return w * h * format.bitCount / 8;
}

// A whole DDS file with levels of levels, each filled with fill.
inline std::string DdsFile(uint32_t width, uint32_t height, uint32_t levels, const DdsFormat& format, char fill = 0)
{
    std::string out = DdsHeader(width, height, levels, format, levels > 1 ? 0 : DdsLevelSize(width, height, format));
    uint32_t w = width, h = height;
    for (uint32_t i = 0; i < (levels ? levels : 1); ++i)
    {
        out.append(DdsLevelSize(w, h, format), fill);
        w /= 2;
        h /= 2;
    }
    return out;
}

inline void WriteFile(const std::string& path, const std::string& bytes)
{
    size_t slash = path.rfind('/');
    if (slash != std::string::npos)
        Platform::CreateDirectoryRecursive(NarrowToWide(path.substr(0, slash)));
    TestSupport::WriteFileBytes(path, bytes);
}
} // namespace RenderTestData

// Runs in a game folder of its own with a copy of the repository's Data/Materials, so data
// the test writes is its own; the script configuration and the file system exist (the
// bring-up's Files).
class RenderDataTest : public GameFolderTest
{
protected:
    void SetUp() override
    {
        const std::string repoRoot = TestSupport::RepoRoot();
        GameFolderTest::SetUp();
        if (HasFatalFailure())
            return;
        std::string copy = "cp -r '" + repoRoot + "/Data/Materials' '" + Root() + "/Data/'";
        ASSERT_EQ(std::system(copy.c_str()), 0);
        bringUp.Start(GameBringUp::Files());
    }

    void TearDown() override
    {
        bringUp.TakeDown();
        GameFolderTest::TearDown();
    }

    void WriteData(const std::string& path, const std::string& bytes) { RenderTestData::WriteFile(path, bytes); }
};

// Adds the render managers (the bring-up's Rendering); with a window, the renderer owns a
// GL context of its size. Without one the renderer is only created.
class RenderManagersTest : public RenderDataTest
{
protected:
    static constexpr int32_t WindowSize = 64;

    void SetUp() override { SetUpManagers(true); }

    void SetUpManagers(bool withWindow) { SetUpManagers(withWindow, WindowSize, WindowSize); }

    // With a window of that size.
    void SetUpManagers(bool withWindow, int32_t width, int32_t height)
    {
        RenderDataTest::SetUp();
        if (HasFatalFailure())
            return;
        if (withWindow)
        {
            // A program taken from Mesa's disk cache comes without its compile log, which
            // would hide the warnings the shader build must refuse.
            setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
            bringUp.Create(GameBringUp::Rendering());
            m_window = bringUp.OpenWindow(L"Render test", width, height);
            ASSERT_NE(m_window, nullptr);
            ASSERT_NE(m_window->GetHandle(), 0u);
        }
        else
        {
            bringUp.Create(GameBringUp::Rendering().Without(GameBringUp::Entry::WindowMessenger).CreatedOnly(
                GameBringUp::Entry::Renderer));
        }
        bringUp.Init();
        renderer = Renderer::GetInstance();
        if (withWindow)
        {
            ASSERT_TRUE(RenderGL::IsGLAvailable());
        }
    }

    void TearDown() override
    {
        bringUp.TakeDown();
        RenderDataTest::TearDown();
    }

    // The RGBA bytes of one pixel of the bound framebuffer (x, y from the bottom left).
    static std::vector<int> ReadPixel(int x, int y) { return TestSupport::ReadPixel(x, y); }

    Renderer* renderer = nullptr;
    Window* m_window = nullptr;
};

// A scene that queues each of its objects with the material at the same index.
class QueueingScene : public SceneObject
{
public:
    void AddToRenderQueue(const Frustum&, RenderQueue* queue) override
    {
        for (size_t i = 0; i < objects.size(); ++i)
            queue->Add(objects[i], materials[i]);
    }
    std::vector<RenderObject*> objects;
    std::vector<GraphicsMaterial*> materials;
};
