#include "Game/UI/Trainer/TrainerPage.h"

#include "Core/WideFormat.h"
#include "Game/GameObject/Character/Character.h"
#include "Game/GameObject/Character/TrainerCharacter.h"
#include "Game/World/ActiveWorld.h"
#include "Game/World/GameWorld.h"
#include "Game/World/WorldPlayer.h"
#include "UI/UILabel.h"

namespace
{
const Character* FirstPlayer()
{
    GameWorld* world = ActiveWorld::Get();
    if (!world || world->GetPlayers().empty())
        return nullptr;
    return dynamic_cast<const Character*>(world->GetPlayers().front());
}
} // namespace

TrainerPage::TrainerPage(ScriptTableAccessor& table) : UIPage(table) {}

void TrainerPage::SetTrainer(const TrainingOptions& options)
{
    m_trainingType = options.trainingType;
    UILabel* typeLabel = FindElementT<UILabel>(L"TypeLabel", false);
    UILabel* currentLabel = FindElementT<UILabel>(L"CurrentLevelLabel", false);
    UILabel* availableLabel = FindElementT<UILabel>(L"AvailableLabel", false);
    if (!typeLabel || !currentLabel || !availableLabel)
        return;

    const Character* player = FirstPlayer();
    const CharacterStats* stats = player ? &player->GetTraitHandler().GetBaseStats() : nullptr;
    const wchar_t* typeText = nullptr;
    switch (options.trainingType)
    {
    case TrainingType_Agility:
        typeText = L"Training Type: Agility";
        m_currentRating = stats ? stats->agility : 0.0f;
        break;
    case TrainingType_Strength:
        typeText = L"Training Type: Strength";
        m_currentRating = stats ? stats->strength : 0.0f;
        break;
    case TrainingType_Wisdom:
        typeText = L"Training Type: Wisdom";
        m_currentRating = stats ? stats->intelligence : 0.0f;
        break;
    case TrainingType_Vitality:
        typeText = L"Training Type: Vitality";
        m_currentRating = stats ? stats->health : 0.0f;
        break;
    default:
        break;
    }
    m_maximumRating = options.GetMaximum();
    if (typeText)
        typeLabel->SetText(typeText);
    currentLabel->SetText(FormatWide(L"Your rating: %g", static_cast<double>(m_currentRating)));
    availableLabel->SetText(FormatWide(L"Max Training Available: %g", static_cast<double>(m_maximumRating)));
}
