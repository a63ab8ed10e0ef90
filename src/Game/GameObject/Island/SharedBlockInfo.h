#pragma once
// What every block of one type shares: mass and buoyancy for the grid's body, full hit
// points, the render material, what a destroyed block drops and how a block crumbles.
// The world keeps one record per foreground type (1..15, 19..62, 65..89) and one per
// background type (1..28), each read from the entry named after its type in
// "..\Data\Objects\SharedBlockInfo.lua". Foreground 1..15 and background 1 are never read
// and keep their defaults.

#include "Game/DamageModelling/DamageDesc.h"
#include "Game/GameEffects/DamageGameEffects.h"
#include "Game/GameObject/Island/BlockInstance.h"

#include <cstdint>
#include <string>

class GraphicsMaterial;
class ScriptTableAccessor;

class SharedBlockInfo
{
public:
    // A record with its defaults, named after its type.
    SharedBlockInfo(uint8_t type, bool isBackground);
    // The record, then its entry of table (the data file's globals).
    SharedBlockInfo(uint8_t type, bool isBackground, ScriptTableAccessor& table);
    virtual ~SharedBlockInfo();

    const std::wstring& GetName() const { return m_name; }
    uint8_t GetType() const { return m_type; }
    bool IsBackground() const { return m_isBackground; }
    GraphicsMaterial* GetMaterial() const { return m_material; }
    float GetMass() const { return m_mass; }
    void SetMass(float mass) { m_mass = mass; }
    float GetBuoyancy() const { return m_buoyancy; }
    void SetBuoyancy(float buoyancy) { m_buoyancy = buoyancy; }
    int16_t GetHitPoints() const { return m_hitPoints; }
    // Values a cell cannot hold (1024 or more) are clamped to 1023 with a log line.
    void SetHitPoints(int value);
    // How many consecutive types, starting at this one, are visual variations of it.
    int32_t GetNumVariations() const { return m_numVariations; }
    // Clamped (with a log line) so that the last variation still has a record.
    void SetNumVariations(int32_t count);
    // The item a destroyed block of this type drops; empty for none.
    const std::wstring& GetItemToDrop() const { return m_itemToDrop; }
    void SetItemToDrop(const std::wstring& item) { m_itemToDrop = item; }
    // Armour against attacks ("armourDesc"; multipliers 1, reductions 0 by default).
    const ArmourDesc& GetArmour() const { return m_armour; }
    ArmourDesc& GetArmour() { return m_armour; }
    // The hit and destroy effects of a block of this type ("damageGameEffects").
    const DamageGameEffects& GetDamageGameEffects() const { return m_damageGameEffects; }
    DamageGameEffects& GetDamageGameEffects() { return m_damageGameEffects; }
    float GetChanceToCrumble() const { return m_chanceToCrumble; }
    void SetChanceToCrumble(float chance) { m_chanceToCrumble = chance; }
    const std::wstring& GetCrumbleObject() const { return m_crumbleObject; }
    void SetCrumbleObject(const std::wstring& file) { m_crumbleObject = file; }

    // This type, or with two or more variations one of them drawn from the program's
    // generator (type + draw mod count, in 8 bits).
    uint8_t GetTypeVariation() const;
    // A fresh cell of this type (or a random variation): the empty cell with the type
    // written, the record's hit points, and the island bit set for generated types.
    BlockInstance MakeBlockInstance(bool randomVariation) const;

private:
    SharedBlockInfo(const SharedBlockInfo&) = delete;
    SharedBlockInfo& operator=(const SharedBlockInfo&) = delete;

    void Load(ScriptTableAccessor& table);
    // The last type of this record's range (its variations may not pass it).
    int LastTypeOfRange() const;

    std::wstring m_name;
    uint8_t m_type;
    bool m_isBackground;
    GraphicsMaterial* m_material = nullptr;
    float m_mass = 0.0f;
    float m_buoyancy = 0.0f;
    int16_t m_hitPoints = 0;
    int32_t m_numVariations = 1;
    std::wstring m_itemToDrop;
    ArmourDesc m_armour;
    DamageGameEffects m_damageGameEffects;
    float m_chanceToCrumble = 0.0f;
    std::wstring m_crumbleObject;
};
