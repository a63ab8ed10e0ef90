#pragma once
// A scenario that explores only while something aggressive is about: its inner exploring
// scenario is active while this one is and the director lists an aggressive creature or a
// ship that threatens the player. Ruins use it, so that nothing comes until the player is
// found out. Its table is an exploring scenario's table.

#include "Game/AI/GameDirector/ExploringScenario.h"

class SpawnWhenAlarmedScenario : public GameScenario
{
public:
    SpawnWhenAlarmedScenario() {}
    explicit SpawnWhenAlarmedScenario(ScriptTableAccessor&) {}
    ~SpawnWhenAlarmedScenario() override {}

    bool Load(ScriptTableAccessor& table, const AreaInfo* area, GameWorld* world, GameDirector* director) override;
    void Activate() override { m_active = true; }
    void Deactivate() override { m_active = false; }
    void Update(float dt) override;
    int32_t GetMaxCreatures() const override { return m_inner.GetMaxCreatures(); }
    int32_t GetMaxOtherObjects() const override { return m_inner.GetMaxOtherObjects(); }
    int32_t GetMaxActiveShips() const override { return m_inner.GetMaxActiveShips(); }
    int32_t GetMaxTotalShips() const override { return m_inner.GetMaxTotalShips(); }
    bool IsActive() const override { return m_active; }

    bool IsAlarmed() const { return m_alarmed; }
    ExploringScenario& GetInner() { return m_inner; }
    const ExploringScenario& GetInner() const { return m_inner; }

private:
    ExploringScenario m_inner;
    GameDirector* m_director = nullptr;
    bool m_active = false;
    bool m_alarmed = false;
};
