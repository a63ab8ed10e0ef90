#pragma once
// The frame pacing of one window, apart from any clock: times are nanoseconds of a monotonic
// clock handed in by the caller, which does the waiting.
//
// While the driver waits for the display at each swap (a swap interval of 1 it honours),
// swaps come at least a refresh period apart and the pacer only watches. A run of swaps
// clearly shorter than a period means the driver does not wait (software GL on a virtual
// display, or a driver that ignores the swap interval): from then on the pacer keeps a
// schedule of one frame per refresh period and says how long to wait before each swap. A
// driver that cannot take the swap interval at all is paced from the start.

#include <cstdint>

namespace Platform
{
class FramePacer
{
public:
    // A swap interval shorter than this share of the period (in tenths) counts as one the
    // driver did not wait for. Jitter around a waited swap stays well above it, and frames
    // that take most of a period on their own come near the display's rate unpaced.
    static constexpr int64_t FastSwapTenths = 9;
    // Fast swaps in a row before the pacer takes over: a driver that does wait may still take
    // the first few frames at once, up to the depth of its swap queue.
    static constexpr int FastSwapsBeforePacing = 8;

    FramePacer() {}

    // The refresh period (nanoseconds, more than 0); forgets what was seen of the swaps.
    void Reset(int64_t periodNanoseconds, bool paceFromStart);
    int64_t GetPeriod() const { return m_period; }
    bool IsPacing() const { return m_pacing; }
    bool HasPeriod() const { return m_period > 0; }

    // Before a swap at `now`: the time to wait for, or `now` when the swap may go at once.
    // Without pacing, always `now`. A frame that is already late starts the schedule again
    // at `now` instead of being followed by frames without a pause.
    int64_t BeforeSwap(int64_t now);
    // After a swap that returned at `now`: watches whether the driver waits for the display.
    void AfterSwap(int64_t now);

private:
    int64_t m_period = 0;
    bool m_pacing = false;
    // Watching: when the last swap returned and the fast swaps in a row.
    int64_t m_lastSwap = 0;
    bool m_hasLastSwap = false;
    int m_fastSwaps = 0;
    // Pacing: when the last frame was let go.
    int64_t m_lastFrame = 0;
    bool m_hasLastFrame = false;
};
} // namespace Platform
