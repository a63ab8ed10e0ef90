#pragma once
// The trainer's screen ("../Data/UI/Pages/TrainerPage.lua", main game sub-state 24). The
// trainer fills it when used: the statistic it teaches ("TypeLabel"), the player's rating
// of it ("CurrentLevelLabel") and the most the trainer can teach ("AvailableLabel").
// Its Close button returns to play.

#include "UI/UIPage.h"

struct TrainingOptions;

class TrainerPage : public UIPage
{
public:
    explicit TrainerPage(ScriptTableAccessor& table);
    ~TrainerPage() override {}

    // Nothing unless all three labels exist. The rating is the main world's first
    // player's base statistic (agility, strength, intelligence for wisdom, health for
    // vitality); a type of none teaches nothing (maximum 0) and keeps the type label.
    void SetTrainer(const TrainingOptions& options);

    int32_t GetTrainingType() const { return m_trainingType; }
    float GetCurrentRating() const { return m_currentRating; }
    float GetMaximumRating() const { return m_maximumRating; }

private:
    int32_t m_trainingType = 0;
    float m_maximumRating = 0.0f;
    float m_currentRating = 0.0f;
};
