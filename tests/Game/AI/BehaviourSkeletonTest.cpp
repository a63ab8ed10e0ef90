// The frame every AI's behaviour runs: the target followed for the state the frame starts
// in, then its handler, then the owner's death into the dead state; a state the AI does not
// have is reported (in the AI's own words where it has them) and left as it is.

#include "TestSupport.h"

#include "Core/Assert.h"
#include "Game/AI/BehaviourSkeleton.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// The values run without a gap from 0 to 2, so 3 and -1 are the nearest numbers outside the range.
enum SkeletonProbeState : int32_t
{
    SkeletonProbe_Idle = 0,
    SkeletonProbe_Busy = 1,
    SkeletonProbe_Dead = 2,
};

// Idle turns Busy in its handler; Busy and Dead stay. Each step of the frame is noted.
class SkeletonProbeAI : public BehaviourSkeleton
{
public:
    SkeletonProbeAI(int32_t dead, bool ownWords)
        : BehaviourSkeleton(SkeletonProbe_Idle, SkeletonProbe_Dead, SkeletonProbe_Idle, dead), m_ownWords(ownWords)
    {
    }

    void Frame() { RunBehaviour(0.1f); }
    // Must take numbers outside the enum too: the unknown-state cases start a frame from 7 and -3
    // this way.
    void Store(int32_t state) { m_states.Store(state); }
    int32_t State() const { return m_states.Get(); }
    bool Check(int32_t state) const { return CheckState(state); }

    bool ownerDied = false;
    // Only ever appended to, so a fresh AI is needed for each expected string; every entry ends in
    // a space.
    std::string steps;

protected:
    void FollowTarget(int32_t state) override { steps += "target" + std::to_string(state) + " "; }
    bool RunState(int32_t state, float) override
    {
        // Noted before the switch, so a state without a handler still leaves its "run" entry.
        steps += "run" + std::to_string(state) + " ";
        switch (state)
        {
        case SkeletonProbe_Idle:
            // The change happens inside the handler, before the owner's death is looked at, so a
            // dead owner still ends in Dead rather than Busy.
            m_states.Force(SkeletonProbe_Busy);
            return true;
        case SkeletonProbe_Busy:
        case SkeletonProbe_Dead:
            return true;
        default:
            // False tells the frame that no handler exists for this state, which leads to
            // ReportInvalidState.
            return false;
        }
    }
    // One class covers both wordings: for state 7 it logs "Probe state 7 is unknown" with the flag
    // set, and the base's "Invalid behaviour state: 7" without it.
    void ReportInvalidState(int32_t state) const override
    {
        if (m_ownWords)
            LogError(L"Probe state %d is unknown", state);
        else
            BehaviourSkeleton::ReportInvalidState(state);
    }
    bool HasOwnerDied() const override { return ownerDied; }

private:
    bool m_ownWords;
};

class BehaviourSkeletonTest : public AppDataTest
{
};
} // namespace

TEST_F(BehaviourSkeletonTest, AFrameFollowsTheTargetRunsTheStateThenFollowsTheOwnersDeath)
{
    struct Case
    {
        const char* what;
        int32_t start;
        bool died;
        int32_t dead;
        bool ownWords;
        const char* steps;
        int32_t after;
        const char* report; // nullptr: nothing reported
    };
    // In the last case -3 is followed and run, the handler returns false and the state is
    // reported, then the death moves it to Dead (2): a failed handler does not end the frame
    // early.
    const Case cases[] = {
        {"the handler's change holds", SkeletonProbe_Idle, false, SkeletonProbe_Dead, false, "target0 run0 ",
         SkeletonProbe_Busy, nullptr},
        {"death after the handler", SkeletonProbe_Idle, true, SkeletonProbe_Dead, false, "target0 run0 ",
         SkeletonProbe_Dead, nullptr},
        {"no dead state: death changes nothing", SkeletonProbe_Busy, true, BehaviourSkeleton::NoDeadState, false,
         "target1 run1 ", SkeletonProbe_Busy, nullptr},
        {"an unknown state is reported and kept", 7, false, SkeletonProbe_Dead, false, "target7 run7 ", 7,
         "Invalid behaviour state: 7"},
        {"in the AI's own words", 7, false, SkeletonProbe_Dead, true, "target7 run7 ", 7, "Probe state 7 is unknown"},
        {"an unknown state still dies", -3, true, SkeletonProbe_Dead, false, "target-3 run-3 ", SkeletonProbe_Dead,
         "Invalid behaviour state: -3"},
    };
    for (const Case& c : cases)
    {
        // Reports from an earlier case would otherwise add to the counts below; state 7 is used
        // twice.
        ClearErrorLog();
        SkeletonProbeAI ai(c.dead, c.ownWords);
        ai.Store(c.start);
        ai.ownerDied = c.died;
        ai.Frame();
        EXPECT_EQ(c.steps, ai.steps) << c.what;
        EXPECT_EQ(c.after, ai.State()) << c.what;
        if (c.report)
        {
            EXPECT_EQ(1, ErrorLogCount(c.report)) << c.what << "\n" << ReadErrorLog();
            // The count above pins the text; this one rules out a second message of any wording.
            EXPECT_EQ(1u, ErrorLogMessages().size()) << c.what << "\n" << ReadErrorLog();
        }
        else
        {
            EXPECT_TRUE(ErrorLogMessages().empty()) << c.what << "\n" << ReadErrorLog();
        }
    }
}

TEST_F(BehaviourSkeletonTest, AStateOutsideTheRangeIsReportedWhenChecked)
{
    ClearErrorLog();
    // No frame is run here: CheckState reports by itself, in the probe's own words.
    SkeletonProbeAI ai(SkeletonProbe_Dead, true);
    EXPECT_TRUE(ai.Check(SkeletonProbe_Idle));
    EXPECT_TRUE(ai.Check(SkeletonProbe_Dead));
    EXPECT_FALSE(ai.Check(3));
    EXPECT_FALSE(ai.Check(-1));
    EXPECT_EQ(1, ErrorLogCount("Probe state 3 is unknown")) << ReadErrorLog();
    EXPECT_EQ(1, ErrorLogCount("Probe state -1 is unknown")) << ReadErrorLog();
    // Two messages for four checks: the valid states at both ends of the range logged nothing.
    EXPECT_EQ(2u, ErrorLogMessages().size()) << ReadErrorLog();
}
