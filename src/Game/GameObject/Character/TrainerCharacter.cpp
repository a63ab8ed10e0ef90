/*
 * Reads a trainer's four maxima from the script table, settles at construction which one statistic
 * is taught, and hands the whole offer to the trainer's page on use.
 */
#include "Game/GameObject/Character/TrainerCharacter.h"

#include "Core/Assert.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/GameObject/Character/NonPlayerCharacterLink.h"
#include "Lua/ScriptTableAccessor.h"

float TrainingOptions::GetMaximum() const
{
    // The type is compared as a whole, not bit by bit: a combined value such as 3 matches no case
    // and gives 0.
    switch (trainingType)
    {
    case TrainingType_Agility:
        return agilityMax;
    case TrainingType_Strength:
        return strengthMax;
    case TrainingType_Wisdom:
        return wisdomMax;
    case TrainingType_Vitality:
        return vitalityMax;
    default:
        return 0.0f;
    }
}

TrainerCharacter::TrainerCharacter(ScriptTableAccessor& table) : NonPlayerCharacter(table)
{
    ScriptTableAccessor options;
    if (!table.GetTable("trainingOptions", options))
    {
        LogError(L"Failed to find trainingOptions");
        // The offer keeps its defaults here, type None and all maxima 0, and using the trainer
        // still passes it on.
        return;
    }
    m_trainingOptions.agilityMax = options.GetFloat("agilityMax", 0.0f, false);
    m_trainingOptions.strengthMax = options.GetFloat("strengthMax", 0.0f, false);
    m_trainingOptions.wisdomMax = options.GetFloat("wisdomMax", 0.0f, false);
    m_trainingOptions.vitalityMax = options.GetFloat("vitalityMax", 0.0f, false);
    // The first positive maximum wins: strengthMax 40 with wisdomMax 60 teaches strength, and
    // GetMaximum returns 40. A negative maximum counts as not offered.
    if (m_trainingOptions.agilityMax > 0.0f)
        m_trainingOptions.trainingType = TrainingType_Agility;
    else if (m_trainingOptions.strengthMax > 0.0f)
        m_trainingOptions.trainingType = TrainingType_Strength;
    else if (m_trainingOptions.wisdomMax > 0.0f)
        m_trainingOptions.trainingType = TrainingType_Wisdom;
    else if (m_trainingOptions.vitalityMax > 0.0f)
        m_trainingOptions.trainingType = TrainingType_Vitality;
    else
        m_trainingOptions.trainingType = TrainingType_None;
}

TrainerCharacter::TrainerCharacter(const TrainerCharacter& other)
    : NonPlayerCharacter(other), m_trainingOptions(other.m_trainingOptions)
{
}

TrainerCharacter::~TrainerCharacter() {}

GameObject* TrainerCharacter::Clone() const
{
    return ENGINE_NEW TrainerCharacter(*this);
}

void TrainerCharacter::StartInteraction(GameObject* interactor)
{
    (void)interactor;
    NonPlayerCharacterLink* link = NonPlayerCharacterLink::Get();
    if (!link)
        return;
    link->RequestTrainerScreen();
    // The offer is sent without checking what became of the screen request.
    link->ShowTraining(m_trainingOptions);
}
