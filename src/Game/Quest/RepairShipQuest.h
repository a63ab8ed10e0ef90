#pragma once
// A quest to mend the named ship's hydrogen balloon: met while the first
// "ZeppelinHydrogenBalloon" on it is intact at full health. Mended in the chapter of the
// crash, it tells the game so.
//
//   MendTheBalloon = { objectType = "RepairShipQuest", ..., shipName = "WreckedSkiff" }

#include "Game/Quest/NamedShipQuest.h"

class RepairShipQuest : public NamedShipQuest
{
public:
    // The section in which a mended balloon is a milestone.
    static constexpr const wchar_t* CrashSection = L"Chapter2JustCrashed";

    RepairShipQuest() {}
    explicit RepairShipQuest(ScriptTableAccessor& table) : NamedShipQuest(table) {}
    ~RepairShipQuest() override {}

    void RefreshState() override;
    // "ZeppelinHydrogenBalloon", the balloon's health in hundredths (truncated) of 100.
    void GetProgressItems() override;
    // 0 without the ship or its balloon.
    float GetBalloonFraction() const;

private:
    // The milestone is told once.
    bool m_repairTold = false;
};
