#pragma once
// The trainer's screen ("../Data/UI/Pages/TrainerPage.lua", main game sub-state 24). The
// trainer fills it when used: the statistic it teaches ("TypeLabel"), the player's rating
// ("CurrentLevelLabel"), the most the trainer can teach ("AvailableLabel"), the cost of
// the next point ("CostLabel"), a status line ("StatusLabel") and a bar of the rating with
// five perk tiers ("BarFill", "BarFillAdd", "PerkFill1" to "PerkFill5").
//
// "TrainAction" books one more point (the next point costs 100 times the rating it
// reaches); the booked part of the bar pulses between the statistic's colour and white.
// "AcceptAction" pays and adds the booked points to the player's base statistic;
// "BackAction" leaves without paying. "TrainButton" greys out at the limit or when the
// money runs short (the money must be more than the cost).

#include "Core/Math/Vector4.h"
#include "UI/UIPage.h"

#include <cstdint>

class Character;
struct TrainingOptions;

class TrainerPage : public UIPage
{
public:
    // The bar is this wide (base units) and grows from its left end.
    static constexpr float BarWidth = 365.0f;

    explicit TrainerPage(ScriptTableAccessor& table);
    ~TrainerPage() override {}

    void Update(float dt) override;
    bool HandleAction(const std::string& action, const Vector<std::string>& params) override;
    // "Container" is scaled to the window (1900 x 1080 design); "BackgroundColor" covers it.
    void OnShow(int32_t width, int32_t height) override;

    // Nothing unless the three labels exist. The rating is the main world's first
    // player's base statistic (agility, strength, intelligence for wisdom, health for
    // vitality); a type of none teaches nothing (maximum 0) and keeps the type label.
    void SetTrainer(const TrainingOptions& options);

    int32_t GetTrainingType() const { return m_trainingType; }
    float GetCurrentRating() const { return m_currentRating; }
    float GetMaximumRating() const { return m_maximumRating; }
    float GetPointsBooked() const { return m_pointsBooked; }
    int32_t GetMoneyBooked() const { return m_moneyBooked; }
    const Vector4& GetTypeColour() const { return m_typeColour; }
    // Whether one more point can be bought now; writes the status line (nothing without it).
    bool UpdateStatus();

private:
    void UpdateCostLabel();
    void DrawBar();
    int32_t PlayerMoney() const;
    void ReturnToGame();

    int32_t m_trainingType = 0;
    float m_maximumRating = 0.0f;
    float m_currentRating = 0.0f;
    Vector4 m_typeColour = Vector4(0.0f, 0.0f, 0.0f, 0.0f);
    float m_pulseTime = 0.0f;
    float m_pointsBooked = 0.0f;
    int32_t m_moneyBooked = 0;
    float m_baseFill = 0.0f;
    float m_bookedFill = 0.0f;
};
