/*
 * Plays a cutscene as a list of timed events. Load reads the list from a Lua script, and
 * StartEvents then applies events to the page until one of them holds. Update counts the held
 * event down; when its time is over, or when Skip is called, Advance moves the index on and starts
 * from there. Once the index passes the last event, Finish runs the closing script. The page must
 * outlive this object, which keeps a plain pointer to it.
 */
#include "Game/UI/Cutscene/Cutscene.h"

#include "Core/Assert.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/Events/ScriptedEvent.h"
#include "Game/UI/Cutscene/CutscenePage.h"
#include "Lua/ScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"

const char* GetCutsceneEventName(int value)
{
    switch (value)
    {
    case CutsceneEvent_SetImage: return "SetImage";
    case CutsceneEvent_SetText: return "SetText";
    case CutsceneEvent_FadeIn: return "FadeIn";
    case CutsceneEvent_FadeOut: return "FadeOut";
    default: break;
    }
    LogError(L"Invalid event type: %d", value);
    return "";
}

Cutscene::Cutscene(CutscenePage* page) : m_page(page) {}

Cutscene::~Cutscene() {}

bool Cutscene::Load(const std::wstring& path)
{
    ScriptSpace space;
    space.ExportEnum("CutsceneEvent", &GetCutsceneEventName, CutsceneEvent_SetImage, CutsceneEvent_FadeOut + 1);
    ScriptTableAccessor globals;
    const bool ran = globals.InitFromFile(space, path);
    m_name = globals.GetWString("name", L"", true);
    ScriptTableAccessor events;
    if (globals.GetTable("events", events))
    {
        events.ForEachTableEntry(
            [this](ScriptTableAccessor& entry) {
                CutsceneEventRecord record;
                record.eventType = entry.GetInt("eventType", -1, true);
                record.eventString = entry.GetWString("eventString", L"", true);
                record.duration = entry.GetFloat("duration", 0.0f, true);
                m_events.push_back(record);
            },
            [] {});
    }
    // The closing script is optional: without a name m_finishedEvent stays null and Finish does
    // nothing.
    const std::string finished = globals.GetString("finishedCutsceneEvent", "", false);
    if (!finished.empty())
        m_finishedEvent.reset(ENGINE_NEW ScriptedEvent(finished.c_str()));
    return ran;
}

void Cutscene::StartEvents(int32_t index)
{
    if (!m_page)
        return;
    m_index = index;
    // With SetImage (duration 0) followed by FadeIn (duration 2), one call sets the image, moves
    // the index to 1, starts the fade and returns with m_timer at 2. An unknown type is logged,
    // but its duration still counts.
    while (!IsFinished())
    {
        const CutsceneEventRecord& event = m_events[m_index];
        m_timer = event.duration;
        switch (event.eventType)
        {
        case CutsceneEvent_SetImage: m_page->SetImage(event.eventString); break;
        case CutsceneEvent_SetText: m_page->SetSubtitle(event.eventString); break;
        case CutsceneEvent_FadeIn: m_page->StartImageFade(0.0f, 1.0f, event.duration); break;
        case CutsceneEvent_FadeOut: m_page->StartImageFade(1.0f, 0.0f, event.duration); break;
        default: LogError(L"Unknown cutscene event type at frame %i of current cutscene", m_index); break;
        }
        if (event.duration != 0.0f)
            return;
        ++m_index;
    }
    Finish();
}

void Cutscene::Update(float dt)
{
    // The exact comparison with -1 works because m_timer is copied straight from the duration and
    // is not counted down while it holds that value.
    if (IsFinished() || m_timer == -1.0f)
        return;
    m_timer -= dt;
    // Time overshot by this frame is dropped, so the next event gets its full duration.
    if (m_timer <= 0.0f)
        Advance();
}

void Cutscene::Skip()
{
    if (!IsFinished())
        Advance();
}

void Cutscene::Advance()
{
    ++m_index;
    if (IsFinished())
        Finish();
    else
        StartEvents(m_index);
}

void Cutscene::Finish()
{
    // Keep this the last step on every path: the script can make the page play another cutscene,
    // which destroys this object.
    if (m_finishedEvent)
        m_finishedEvent->Run();
}
