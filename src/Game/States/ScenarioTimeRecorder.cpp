/*
 * Adds a frame's time to the total of the situation the director reports as active, in the
 * exploration metrics and in the frame rate monitor. The two are independent, so time still
 * reaches the monitor when nobody is logged in to the metrics.
 */
#include "Game/States/ScenarioTimeRecorder.h"

#include "Game/AI/GameDirector/GameDirector.h"
#include "Game/Debug/FrameRateMonitor.h"
#include "Game/GameManager.h"
#include "Game/Metrics/MetricsManager.h"
#include "Game/Metrics/MetricsProfile.h"
#include "Game/StatsTracker.h"

namespace
{
// The statistics names of the director's four situations, by scenario slot.
const wchar_t* const ScenarioTimeNames[GameDirector::Slot_Count] = {
    L"on_foot_exterior_time", L"on_foot_cave_time", L"on_foot_ruin_time", L"flying_ship_time"};
} // namespace

void ScenarioTimeRecorder::Record(const GameDirector& director, float dt)
{
    const int32_t slot = director.GetActiveScenarioSlot();
    // Written as a negated test so that a NaN time is turned away along with zero and negative
    // ones.
    if (slot < 0 || slot >= GameDirector::Slot_Count || !(dt > 0.0f))
        return;
    GameManager* game = GameManager::Find();
    if (!game || !game->IsInGame())
        return;
    if (StatsTracker* stats = StatsTracker::Find())
    {
        Metrics::MetricsManager& metrics = stats->GetMetricsManager();
        if (metrics.IsInitialized() && metrics.IsLoggedIn())
        {
            Metrics::MetricsProfile* profile = metrics.GetProfile(L"exploration");
            if (!profile)
                profile = metrics.CreateProfile(L"exploration");
            // Slot 1 with a dt of 0.02 adds 0.02 to on_foot_cave_time.
            if (profile)
                profile->IncrementMetricValue(ScenarioTimeNames[slot], dt);
        }
    }
    // The cast needs FrameRateScenario to number the situations as the director's slots do.
    if (FrameRateMonitor* monitor = FrameRateMonitor::Find())
        monitor->AddScenarioTime(static_cast<FrameRateScenario>(slot), dt);
}
