// Reads fuzzed bytes as a UI page file: the UI manager runs the file in the page's own
// script space (the text-justification and key enums exported, as for every page) and
// builds the page its globals describe, with every page and element class of the game;
// the page is shown, updated, drawn once and unloaded again.
//
// Building a page makes its pictures and texts (materials, textures, fonts), so the target
// brings up the UI's part of the program with a window of its own: under a display when
// one is named, otherwise on the video system's off-screen driver (EGL through Mesa's
// software renderer), so no X server is needed. The working directory is the run's
// <scratch>/bin beside a link to the checkout's Data folder, so the "../Data/" paths of the
// pages find the data set.
//
// The text runs with the standard libraries, as the game's page files do: only data-only
// text is read (FuzzSupport::IsDataOnlyLua). Seeds (fuzz/seeds/PageFileFuzz) are the page
// files of the data set as their globals stand once each has run, written as plain tables
// by FuzzSeedWriter.

#include "Core/Memory/MemoryManager.h"
#include "Core/Singleton/SingletonManager.h"
#include "FuzzSupport.h"
#include "Game/GameBringUp.h"
#include "Game/UI/GameUIClasses.h"
#include "Render/Renderer/Renderer.h"
#include "UI/UIManager.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace
{
const char* const PageFile = "FuzzedPage.lua";

GameBringUp* g_bringUp = nullptr;

bool Start()
{
    static bool done = false;
    static bool ready = false;
    if (done)
        return ready;
    done = true;
    if (!FuzzSupport::EnterProgramFolder())
        return false;
    const char* display = std::getenv("DISPLAY");
    if (!std::getenv("SDL_VIDEODRIVER") && !(display && display[0]))
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // The software renderer draws on this thread alone: the runs repeat, and its own
    // threads would only contend with the fuzzer's.
    setenv("LP_NUM_THREADS", "0", 0);
    SingletonManager::Create();
    g_bringUp = ENGINE_NEW GameBringUp();
    g_bringUp->Create(GameBringUp::UI());
    if (!g_bringUp->OpenWindow(L"Page fuzz", 320, 240))
        return false;
    g_bringUp->Init();
    UIManager* ui = UIManager::Find();
    if (!ui || !Renderer::Find())
        return false;
    RegisterGameUIClasses(ui);
    ready = true;
    return ready;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::StartInput();
    if (size > (1u << 18) || !Start())
        return 0;
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (text.find('\0') != std::string::npos || !FuzzSupport::IsDataOnlyLua(text))
        return 0;
    if (FuzzSupport::WriteScratchFile((std::string("bin/") + PageFile).c_str(), data, size).empty())
        return 0;

    UIManager* ui = UIManager::GetInstance();
    if (ui->LoadPage(PageFile))
    {
        ui->ShowPage(PageFile);
        ui->Update(1.0f / 60.0f);
        Renderer::GetInstance()->Update(0.0f);
        ui->HidePage(PageFile);
        ui->UnloadPage(PageFile);
    }
    return 0;
}
