/*
 * Runs the training screen as a purchase that stays on the page until it is confirmed. SetTrainer
 * copies the player's rating and the trainer's limit into the page and resets the booking.
 * TrainAction then only raises m_pointsBooked and m_moneyBooked; AcceptAction carries both over to
 * the player's inventory and base statistics. UpdateStatus decides whether one more point may be
 * booked, and DrawBar shows the rating with and without the booked points, redrawn in each Update
 * so that the pulse moves.
 */
#include "Game/UI/Trainer/TrainerPage.h"

#include "Core/Math/MathUtils.h"
#include "Core/String/StringUtilities.h"
#include "Core/WideFormat.h"
#include "Game/GameObject/Character/Character.h"
#include "Game/GameObject/Character/TrainerCharacter.h"
#include "Game/GameObject/Character/Traits/CharacterTraitHandler.h"
#include "Game/Items/Inventory.h"
#include "Game/UI/GamePageHost.h"
#include "Game/World/ActiveWorld.h"
#include "Game/World/WorldPlayer.h"
#include "UI/UIButton.h"
#include "UI/UIImage.h"
#include "UI/UILabel.h"

#include <cmath>

namespace
{
// Radians per second, so one full pulse takes 2 pi / 7, about 0.9 seconds.
constexpr float PulseSpeed = 7.0f;
constexpr float PulseWrap = 62.831856f; // 20 pi
// Fractions of the full bar. The last one lies just under 1, so a fill that rounding leaves a hair
// short of full still lights the fifth tier.
const float PerkThresholds[5] = {0.2f, 0.4f, 0.6f, 0.8f, 0.999f};
const Vector4 UnreachedPerkColour(0.21f, 0.15f, 0.15f, 1.0f);

// The player the game names through the page interface; without one, the played world's.
Character* FirstPlayer()
{
    // When there is a host its answer is final, even a null one; the world is asked only without a
    // host.
    if (GamePageHost* host = GamePageHost::Get())
        return host->GetPlayer();
    WorldPlayer* player = ActiveWorld::GetFirstPlayer();
    return player ? dynamic_cast<Character*>(player->GetPlayerObject()) : nullptr;
}

Vector4 Rgba255(float r, float g, float b, float a)
{
    return Vector4(r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f);
}

// The statistic a training type raises, in the base statistics.
float* StatisticOf(CharacterStats& stats, int32_t type)
{
    // The pointer leads into the caller's struct, so writing through it changes nothing on the
    // player until that struct is passed to SetBaseStats.
    switch (type)
    {
    case TrainingType_Agility:
        return &stats.agility;
    case TrainingType_Strength:
        return &stats.strength;
    case TrainingType_Wisdom:
        return &stats.intelligence;
    case TrainingType_Vitality:
        return &stats.health;
    default:
        return nullptr;
    }
}

// Takes the rating the point reaches, not the one it starts from: going from 12 to 13 costs 1300.
// The cast drops any fraction.
int32_t CostOfPoint(float rating)
{
    return static_cast<int32_t>(rating * 100.0f);
}
} // namespace

TrainerPage::TrainerPage(ScriptTableAccessor& table) : UIPage(table) {}

int32_t TrainerPage::PlayerMoney() const
{
    Character* player = FirstPlayer();
    Inventory* inventory = player ? player->GetInventory() : nullptr;
    // A missing player or inventory counts as no money, which is too little for any point with a
    // positive cost.
    return inventory ? inventory->GetMoney() : 0;
}

void TrainerPage::ReturnToGame()
{
    if (GamePageHost* host = GamePageHost::Get())
        host->ReturnToPlay();
}

void TrainerPage::SetTrainer(const TrainingOptions& options)
{
    m_trainingType = options.trainingType;
    UILabel* typeLabel = FindElementT<UILabel>(L"TypeLabel", false);
    UILabel* currentLabel = FindElementT<UILabel>(L"CurrentLevelLabel", false);
    UILabel* availableLabel = FindElementT<UILabel>(L"AvailableLabel", false);
    if (!typeLabel || !currentLabel || !availableLabel)
        return;

    Character* player = FirstPlayer();
    // This is a copy, used here only for reading. Without a player, default statistics stand in
    // and the rating of a known type is set to 0 below.
    CharacterStats stats = player ? player->GetTraitHandler().GetBaseStats() : CharacterStats();
    const wchar_t* typeText = nullptr;
    switch (options.trainingType)
    {
    case TrainingType_Agility:
        typeText = L"Training Type: Agility";
        m_typeColour = Rgba255(76, 162, 230, 255);
        break;
    case TrainingType_Strength:
        typeText = L"Training Type: Strength";
        m_typeColour = Rgba255(93, 221, 120, 255);
        break;
    case TrainingType_Wisdom:
        typeText = L"Training Type: Wisdom";
        m_typeColour = Rgba255(173, 93, 189, 255);
        break;
    case TrainingType_Vitality:
        typeText = L"Training Type: Vitality";
        m_typeColour = Rgba255(244, 0, 0, 255);
        break;
    default:
        break;
    }
    m_maximumRating = options.GetMaximum();
    if (typeText)
    {
        typeLabel->SetText(typeText);
        if (const float* statistic = StatisticOf(stats, options.trainingType))
            m_currentRating = player ? *statistic : 0.0f;
    }
    currentLabel->SetText(FormatWide(L"Your rating: %g", static_cast<double>(m_currentRating)));
    availableLabel->SetText(FormatWide(L"Max Training Available: %g", static_cast<double>(m_maximumRating)));

    // The booking has to be cleared before UpdateStatus, which adds the booked points to the
    // rating and takes the booked money off the player's.
    m_pointsBooked = 0.0f;
    m_moneyBooked = 0;
    const bool canTrain = UpdateStatus();
    if (UIButton* train = FindElementT<UIButton>(L"TrainButton", false))
        train->SetEnabled(canTrain);
    // The full bar stands for a rating of 100, so a rating of 45 fills 0.45 of it. Both fills
    // start equal because nothing is booked yet.
    m_baseFill = m_currentRating / 100.0f;
    m_bookedFill = m_baseFill;
    DrawBar();
    // UpdateStatus returns before it refreshes the cost when the limit is reached, so the label is
    // written here in any case.
    UpdateCostLabel();
}

bool TrainerPage::UpdateStatus()
{
    UILabel* status = FindElementT<UILabel>(L"StatusLabel", true);
    if (!status)
        return false;
    // The limit is tested before the price, so a player at the maximum is told that no training is
    // left even when money is short too. With a rating of 18 and a maximum of 20, two booked
    // points end the training.
    if (m_maximumRating <= m_currentRating + m_pointsBooked)
    {
        status->SetText(L"There's no training available.");
        return false;
    }
    UpdateCostLabel();
    const int32_t cost = CostOfPoint(m_currentRating + m_pointsBooked + 1.0f);
    // Booked money is still in the inventory, so it is subtracted here. With a rating of 12 and
    // two points booked, 1300 + 1400 = 2700 is spoken for and the next point costs 1500: 4200 is
    // refused and 4201 is enough.
    if (PlayerMoney() - m_moneyBooked > cost)
    {
        status->SetText(L"Training is available.");
        return true;
    }
    status->SetText(L"You can't afford more training.");
    return false;
}

void TrainerPage::UpdateCostLabel()
{
    UILabel* cost = FindElementT<UILabel>(L"CostLabel", false);
    if (!cost)
        return;
    // Shows the money that would remain after the booking, not the amount in the inventory.
    cost->SetText(FormatWide(L"Cost: $%d (You have $%d)", CostOfPoint(m_currentRating + m_pointsBooked + 1.0f),
                             PlayerMoney() - m_moneyBooked));
}

void TrainerPage::DrawBar()
{
    // All seven images are looked up before any is changed, so a page that lacks one keeps its bar
    // untouched instead of half drawn.
    UIImage* fill = dynamic_cast<UIImage*>(FindElement(L"BarFill", false));
    UIImage* added = dynamic_cast<UIImage*>(FindElement(L"BarFillAdd", false));
    UIImage* perks[5] = {};
    for (int k = 0; k < 5; ++k)
        perks[k] = dynamic_cast<UIImage*>(FindElement(FormatWide(L"PerkFill%d", k + 1), false));
    if (!fill || !added)
        return;
    for (UIImage* perk : perks)
        if (!perk)
            return;

    // Ratings above 100 are held at a full bar, which keeps the images within BarWidth.
    const float base = Clamp(m_baseFill, 0.0f, 1.0f);
    const float booked = Clamp(m_bookedFill, 0.0f, 1.0f);
    const float halfBar = BarWidth * 0.5f;
    fill->SetLocalScale(Vector2(base, 1.0f));
    // Scaling shrinks the image towards its centre, so it is moved left by half the lost width to
    // keep its left end in place. At 0.4 the shift is 0.6 * -182.5 = -109.5; the image is then 146
    // wide and still starts at -109.5 - 73 = -182.5.
    fill->SetLocalPosition(Vector3((1.0f - base) * -halfBar, 7.0f, 0.0f));
    added->SetLocalScale(Vector2(booked, 1.0f));
    added->SetLocalPosition(Vector3((1.0f - booked) * -halfBar, 7.0f, 0.0f));

    // Maps the sine from -1..1 to 0..1, where 0 gives the statistic's colour and 1 gives white.
    const float t = (std::sin(m_pulseTime) + 1.0f) * 0.5f;
    const Vector4 white(1.0f, 1.0f, 1.0f, 1.0f);
    const Vector4 pulse(m_typeColour.x + t * (white.x - m_typeColour.x), m_typeColour.y + t * (white.y - m_typeColour.y),
                        m_typeColour.z + t * (white.z - m_typeColour.z), m_typeColour.w + t * (white.w - m_typeColour.w));
    fill->SetColor(m_typeColour);
    added->SetColor(pulse);
    for (int k = 0; k < 5; ++k)
    {
        // The order matters: a tier the rating already holds is solid, and only one reached
        // through booked points pulses. With a base of 0.38 and 0.41 booked, the first tier is
        // solid, the second pulses and the others stay dark.
        if (base >= PerkThresholds[k])
            perks[k]->SetColor(m_typeColour);
        else if (booked >= PerkThresholds[k])
            perks[k]->SetColor(pulse);
        else
            perks[k]->SetColor(UnreachedPerkColour);
    }
}

void TrainerPage::Update(float dt)
{
    UIPage::Update(dt);
    m_pulseTime += PulseSpeed * dt;
    // The wrap is ten whole sine periods, so the colour does not jump when it is taken off, while
    // the phase stays small enough for float to keep its precision.
    if (m_pulseTime > PulseWrap)
        m_pulseTime -= PulseWrap;
    DrawBar();
}

bool TrainerPage::HandleAction(const std::string& action, const Vector<std::string>& params)
{
    if (CaseInsensitiveEqual(action, "AcceptAction"))
    {
        Character* player = FirstPlayer();
        // With nothing booked or no player, accepting only closes the page.
        if (m_pointsBooked > 0.0f && player)
        {
            if (Inventory* inventory = player->GetInventory())
            {
                inventory->SetMoney(inventory->GetMoney() - m_moneyBooked);
                inventory->MarkChanged();
            }
            CharacterTraitHandler& traits = player->GetTraitHandler();
            CharacterStats stats = traits.GetBaseStats();
            if (float* statistic = StatisticOf(stats, m_trainingType))
                *statistic += m_pointsBooked;
            traits.SetBaseStats(stats);
            // Has to follow SetBaseStats, so that it works from the raised statistic.
            traits.RecalculateStats();
        }
        // Clearing the booking means that a repeated AcceptAction finds no points and charges
        // nothing.
        m_pointsBooked = 0.0f;
        m_moneyBooked = 0;
        ReturnToGame();
        return true;
    }
    if (CaseInsensitiveEqual(action, "BackAction"))
    {
        m_pointsBooked = 0.0f;
        m_moneyBooked = 0;
        ReturnToGame();
        return true;
    }
    if (CaseInsensitiveEqual(action, "TrainAction"))
    {
        // Tested again on each action, so booking does not depend on the state of the button.
        if (UpdateStatus())
        {
            // Taken before m_pointsBooked grows; afterwards it would price the point after this
            // one. From a rating of 12 the first action books 1300 and the second 1400.
            const float target = m_currentRating + m_pointsBooked + 1.0f;
            m_pointsBooked += 1.0f;
            m_moneyBooked += CostOfPoint(target);
            UILabel* currentLabel = FindElementT<UILabel>(L"CurrentLevelLabel", false);
            UILabel* availableLabel = FindElementT<UILabel>(L"AvailableLabel", false);
            if (currentLabel && availableLabel)
            {
                currentLabel->SetText(FormatWide(L"Your rating after training: %g",
                                                 static_cast<double>(m_currentRating + m_pointsBooked)));
                availableLabel->SetText(
                    FormatWide(L"Max training Available: %g", static_cast<double>(m_maximumRating)));
            }
            m_bookedFill = m_baseFill + m_pointsBooked / 100.0f;
            DrawBar();
            UpdateCostLabel();
            // This second call asks about the point after the one just booked and updates the
            // status line to match. Once disabled here, the button is enabled again only by
            // SetTrainer.
            if (!UpdateStatus())
                if (UIButton* train = FindElementT<UIButton>(L"TrainButton", false))
                    train->SetEnabled(false);
        }
        return true;
    }
    return UIPage::HandleAction(action, params);
}

void TrainerPage::OnShow(int32_t width, int32_t height)
{
    if (UIElement* container = FindElement(L"Container", false))
    {
        container->SetLocalScale(Vector2(1.0f, 1.0f));
        const float w = static_cast<float>(width);
        const float h = static_cast<float>(height);
        // 1.7592592 is 1900 / 1080. Narrower windows scale by width and the rest by height, so the
        // design fits both ways: 1280 x 1024 gives 1280 / 1900, about 0.67, and 1920 x 1080 gives
        // 1. The test of h comes first to keep the division from seeing zero.
        const float scale = h > 0.0f && w / h < 1.7592592f ? w / 1900.0f : h / 1080.0f;
        container->SetLocalScale(Vector2(scale, scale));
    }
    if (UIImage* background = FindElementT<UIImage>(L"BackgroundColor", false))
        background->SetLocalScale(Vector2(static_cast<float>(width), static_cast<float>(height)));
}
