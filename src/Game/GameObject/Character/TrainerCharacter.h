#pragma once
// A non-player character who trains one of the player's statistics: using it opens the
// trainer's screen with its offer instead of a conversation.
//
//   objectType = "TrainerCharacter"
//   trainingOptions = { strengthMax = 40 }   -- agilityMax, strengthMax, wisdomMax, vitalityMax
//
// It teaches the first statistic, in that order, whose maximum is above 0.

#include "Game/GameObject/Character/NonPlayerCharacter.h"

#include <cstdint>

enum TrainingType : int32_t
{
    TrainingType_None = 0,
    TrainingType_Agility = 1,
    TrainingType_Strength = 2,
    TrainingType_Wisdom = 4,
    TrainingType_Vitality = 8,
};

// What a trainer offers: the statistic it teaches and the highest rating it can train
// each statistic to.
struct TrainingOptions
{
    int32_t trainingType = TrainingType_None;
    float agilityMax = 0.0f;
    float strengthMax = 0.0f;
    float wisdomMax = 0.0f;
    float vitalityMax = 0.0f;

    // The maximum of the statistic the type names; 0 for none.
    float GetMaximum() const;
};

class TrainerCharacter : public NonPlayerCharacter
{
public:
    // The non-player character's construction, then "trainingOptions" (when it is
    // missing: "Failed to find trainingOptions", and nothing is taught).
    explicit TrainerCharacter(ScriptTableAccessor& table);
    TrainerCharacter(const TrainerCharacter& other);
    ~TrainerCharacter() override;

    GameObject* Clone() const override;
    // Asks for the trainer's screen (main game state only), then fills the trainer's page
    // with the offer (in any state); neither records the user nor runs the interact event.
    void StartInteraction(GameObject* interactor) override;

    const TrainingOptions& GetTrainingOptions() const { return m_trainingOptions; }

private:
    TrainerCharacter& operator=(const TrainerCharacter&) = delete;

    TrainingOptions m_trainingOptions;
};
