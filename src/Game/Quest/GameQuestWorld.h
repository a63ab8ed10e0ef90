#pragma once
// The quest kinds' view of the played game: the played world (ActiveWorld), its first
// player, the docks' active ship and the running game's director.

#include "Game/Quest/QuestWorld.h"

class Airship;

class GameQuestWorld : public QuestWorld
{
public:
    GameQuestWorld() {}
    ~GameQuestWorld() override {}

    int32_t CountCarriedItem(const std::wstring& name) const override;
    const Vector<std::wstring>* GetItemGroup(const std::wstring& name) const override;
    int32_t CountActiveShipPlaceables(const std::wstring& name) const override;
    int32_t CountAreaPlaceables(const std::wstring& name) const override;
    bool IsItemKnown(const std::wstring& name) const override;
    bool DescribeItem(const std::wstring& name, QuestProgressEntry& row) const override;
    bool IsWearingAt(int32_t location) const override;

    IntVector2 GetCurrentArea() const override;
    IntVector2 GetLandmarkArea(const std::wstring& landmark) const override;
    bool GetPlayerMovementState(int32_t& state) const override;

    std::wstring GetDirectionFile() const override;
    void LoadDirectionFile(const std::wstring& path) override;
    void RestoreAreaDirection() override;

    GameObjectId SpawnDefenceShip(const SpawnListEntry& entry) override;
    QuestShipStatus GetShipStatus(GameObjectId id) const override;
    bool GetNamedShip(const std::wstring& name, QuestShipReport& out) const override;
    void ReleaseAnchor(const std::wstring& name) override;
    bool IsPlayerSteeringActiveShip() const override;

private:
    GameQuestWorld(const GameQuestWorld&) = delete;
    GameQuestWorld& operator=(const GameQuestWorld&) = delete;

    // The first object of that name as an airship; null (reported when it is another
    // object) otherwise.
    Airship* FindNamedShip(const std::wstring& name) const;
};
