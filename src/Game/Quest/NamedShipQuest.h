#pragma once
// The common part of the quests about one named ship (the first object of the whole world
// with that name, letter case aside): the ship's name, read from "shipName" and saved after
// the base record, and the one-row progress every ship quest shows. Each kind re-tests its
// goal every frame, so a ship that loses what it had moves a ready quest back.

#include "Game/Quest/Quest.h"

#include <string>

class NamedShipQuest : public Quest
{
public:
    ~NamedShipQuest() override {}

    void Update(float dt) override
    {
        (void)dt;
        RefreshState();
    }
    float GetPercentProgress() override { return GetState() == QuestState_Completed ? 1.0f : 0.0f; }
    // The base record, then the ship's name (wide text).
    void Serialize(OutputArchive& archive) override;
    bool Unserialize(InputArchive& archive) override;

    const std::wstring& GetShipName() const { return m_shipName; }

protected:
    NamedShipQuest() {}
    explicit NamedShipQuest(ScriptTableAccessor& table);

    // The progress list becomes one row of the item (when the catalogue has it).
    void SetSingleRow(const wchar_t* item, int32_t current, int32_t required);

private:
    std::wstring m_shipName;
};
