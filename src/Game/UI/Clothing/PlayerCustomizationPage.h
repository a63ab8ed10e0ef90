#pragma once
// The new-character page ("../Data/UI/Pages/PlayerCustomizationPage.lua"): at the start of
// a new game the player picks a gender, a hair colour and a home town, types a name and
// approves; half a second after the stamp the world's player becomes that character (the
// figure's model, the name, the starting inventory, the town's clothing and base
// statistics) and the page's finishing script runs, which leads the game out of the
// customization sub-state. A game script shows the page; two updates later the page puts
// the main game into sub-state 23 (paused, without the HUD).
//
// Page-table keys: "finishedPlayerEvent" (script file), "startingInventory" (inventory
// file), "PlayerCustomizationData" = { Hometowns = { { name, occupation, info,
// clothing = { item names }, startTraits = { agility, strength, wisdom, vitality } } },
// HairColors = { { name, value = { r, g, b, a } } } }.
//
// Elements: "PageContainer", "BackgroundColor", "PlayerNameInput" (UITextInput),
// "ApproveStamp" (UIImage); optional "GenderLabel", "HairLabel", "TownLabel", "JobLabel",
// "InfoLabel" (UILabel) and "CustomPlayer" (UIPlayerRepresentation).

#include "Core/Math/Vector4.h"
#include "Core/STL/STLTypes.h"
#include "Game/GameObject/Character/Traits/CharacterStats.h"
#include "UI/UIPage.h"

#include <cstdint>
#include <string>

class ScriptedEvent;
class UIImage;
class UILabel;
class UIPlayerRepresentation;
class UITextInput;

class PlayerCustomizationPage : public UIPage
{
public:
    struct Hometown
    {
        std::wstring name;
        std::wstring occupation;
        std::wstring info;
        Vector<std::wstring> clothing;
        CharacterStats stats;
    };
    struct HairColor
    {
        std::wstring name;
        Vector4 colour;
    };

    static constexpr float ApprovalDelay = 0.5f;
    // Approving without a name tells the player what is missing.
    static constexpr const wchar_t* EmptyNameMessage = L"Type a name for your character first.";
    static constexpr float EmptyNameMessageSeconds = 3.0f;
    static constexpr float DesignWidth = 1900.0f;
    static constexpr float DesignHeight = 1080.0f;

    explicit PlayerCustomizationPage(ScriptTableAccessor& table);
    ~PlayerCustomizationPage() override;

    void Update(float dt) override;
    bool HandleAction(const std::string& action, const Vector<std::string>& params) override;
    void SetVisible(bool visible) override;
    void OnShow(int32_t width, int32_t height) override;

    // Labels and the live figure for the current choices.
    void Refresh();
    // The figure stripped and dressed in the current town's clothing.
    void DressRepresentation();
    // Turns the world's player into the chosen character and runs the finishing script.
    void FinishCharacter();

    // The container's scale for a window of that size.
    static float ScaleFor(int32_t width, int32_t height);

    bool IsMale() const { return m_male; }
    int32_t GetHometownIndex() const { return m_hometown; }
    int32_t GetHairColorIndex() const { return m_hairColor; }
    bool IsApproved() const { return m_approved; }
    float GetApprovalTimer() const { return m_approvalTimer; }
    const Vector<Hometown>& GetHometowns() const { return m_hometowns; }
    const Vector<HairColor>& GetHairColors() const { return m_hairColors; }
    const std::wstring& GetStartingInventory() const { return m_startingInventory; }
    UIPlayerRepresentation* GetRepresentation() const { return m_customPlayer; }
    UITextInput* GetNameInput() const { return m_nameInput; }

private:
    void ReadCustomizationData(ScriptTableAccessor& table);
    void FindPageElements();

    UIElement* m_container = nullptr;
    UIElement* m_background = nullptr;
    UILabel* m_genderLabel = nullptr;
    UILabel* m_hairLabel = nullptr;
    UILabel* m_townLabel = nullptr;
    UILabel* m_jobLabel = nullptr;
    UILabel* m_infoLabel = nullptr;
    UITextInput* m_nameInput = nullptr;
    UIImage* m_approveStamp = nullptr;
    UIPlayerRepresentation* m_customPlayer = nullptr;

    Vector<Hometown> m_hometowns;
    Vector<HairColor> m_hairColors;
    bool m_male = true;
    int32_t m_hometown = 0;
    int32_t m_hairColor = 0;
    ScriptedEvent* m_finishedEvent = nullptr;
    std::wstring m_startingInventory;
    bool m_approved = false;
    float m_approvalTimer = 0.0f;
    int32_t m_showCountdown = 0;
};
