// The trainer's page over a test player: what it shows for each statistic, booking points
// against the money and the trainer's limit, paying on Accept and not on Back, the bar's
// perk tiers and the page's scale in wide and narrow windows.

#include "../Hud/HudTestFixture.h"
#include "FakePageHost.h"

#include "Core/Math/AABB.h"
#include "Game/GameObject/Character/TrainerCharacter.h"
#include "Game/GameObject/Character/Traits/CharacterTraitHandler.h"
#include "Game/Items/Inventory.h"
#include "Game/UI/Trainer/TrainerPage.h"
#include "UI/UIButton.h"
#include "UI/UIImage.h"
#include "UI/UILabel.h"

namespace
{
constexpr const char* PagePath = "../Data/UI/Pages/TrainerPage.lua";

// The page reaches the player through the registered host, so a test sets up the player with
// Visit, drives the page by actions or clicks, and then reads labels, colours and the player's own
// money and statistics.
class TrainerPageTest : public HudTest
{
protected:
    void SetUp() override
    {
        HudTest::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so it is checked here
        // before player and gameWorld are used.
        if (HasFatalFailure())
            return;
        host.player = player;
        host.world = gameWorld;
        // The host is filled in before it is registered, and registered before the page is made,
        // so the page never meets an empty one.
        GamePageHost::Register(&host);
        page = Page<TrainerPage>(PagePath);
        ASSERT_NE(nullptr, page);
        ASSERT_NE(nullptr, player->GetInventory());
        // Drops whatever was logged while loading, so a test that checks the log sees only its own
        // messages.
        ClearErrorLog();
    }
    void TearDown() override
    {
        // The host is a member of this fixture, and the registered pointer must not outlive it.
        GamePageHost::Register(nullptr);
        HudTest::TearDown();
    }

    // The player with the rating in every trainable statistic and the money, and the page
    // set for a trainer of the type up to the maximum.
    void Visit(int32_t type, float rating, float maximum, int32_t money)
    {
        // Starts from the current base statistics so that those not trained here keep their
        // values.
        CharacterStats stats = player->GetTraitHandler().GetBaseStats();
        stats.agility = stats.strength = stats.intelligence = stats.health = rating;
        player->GetTraitHandler().SetBaseStats(stats);
        player->GetInventory()->SetMoney(money);
        TrainingOptions options;
        options.trainingType = type;
        options.agilityMax = options.strengthMax = options.wisdomMax = options.vitalityMax = maximum;
        // Comes last, once the player's rating and money are in place. It also starts the booking
        // from zero, which lets a loop call Visit for row after row without leaving the page.
        page->SetTrainer(options);
    }
    std::wstring Label(const wchar_t* name)
    {
        UILabel* label = dynamic_cast<UILabel*>(page->FindElement(name, false));
        // A missing label yields a text that no test expects, so the comparison fails with a
        // readable message instead of a null access.
        return label ? label->GetText() : L"(no label)";
    }
    bool CanPressTrain()
    {
        UIButton* button = dynamic_cast<UIButton*>(page->FindElement(L"TrainButton", false));
        // A missing button also reads as one that can't be pressed.
        return button && button->IsEnabled();
    }
    // The action must be reported as handled even when it changes nothing, such as a press of
    // Train at the limit.
    void Act(const char* action) { EXPECT_TRUE(page->HandleAction(action, {})); }
    Vector4 ColourOf(const wchar_t* name)
    {
        UIImage* image = dynamic_cast<UIImage*>(page->FindElement(name, false));
        // Negative components match no real colour, so a missing image fails in ExpectColour.
        return image ? image->GetColor() : Vector4(-1.0f, -1.0f, -1.0f, -1.0f);
    }

    FakePageHost host;
    TrainerPage* page = nullptr;
};

// The tolerance is far below one step of an 8-bit channel, 1/255 or about 0.004, so it absorbs
// rounding but not a wrong shade.
void ExpectColour(const Vector4& expected, const Vector4& actual)
{
    EXPECT_NEAR(expected.x, actual.x, 1e-4f);
    EXPECT_NEAR(expected.y, actual.y, 1e-4f);
    EXPECT_NEAR(expected.z, actual.z, 1e-4f);
    EXPECT_NEAR(expected.w, actual.w, 1e-4f);
}
} // namespace

TEST_F(TrainerPageTest, EachStatisticShowsItsNameColourAndThePlayersRating)
{
    struct Case
    {
        int32_t type;
        const wchar_t* text;
        Vector4 colour;
    };
    const Case cases[] = {
        {TrainingType_Agility, L"Training Type: Agility", Vector4(76, 162, 230, 255) / 255.0f},
        {TrainingType_Strength, L"Training Type: Strength", Vector4(93, 221, 120, 255) / 255.0f},
        {TrainingType_Wisdom, L"Training Type: Wisdom", Vector4(173, 93, 189, 255) / 255.0f},
        {TrainingType_Vitality, L"Training Type: Vitality", Vector4(244, 0, 0, 255) / 255.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.type);
        // The next point costs a hundred times the rating it leads to: (12.5 + 1) x 100 = 1350.
        // Ratings need not be whole numbers.
        Visit(c.type, 12.5f, 40.0f, 5000);
        EXPECT_EQ(c.text, Label(L"TypeLabel"));
        EXPECT_EQ(L"Your rating: 12.5", Label(L"CurrentLevelLabel"));
        EXPECT_EQ(L"Max Training Available: 40", Label(L"AvailableLabel"));
        EXPECT_EQ(L"Cost: $1350 (You have $5000)", Label(L"CostLabel"));
        EXPECT_EQ(L"Training is available.", Label(L"StatusLabel"));
        EXPECT_TRUE(CanPressTrain());
        ExpectColour(c.colour, page->GetTypeColour());
        ExpectColour(c.colour, ColourOf(L"BarFill"));
    }
    // A trainer that teaches nothing: nothing to buy.
    Visit(TrainingType_None, 12.5f, 40.0f, 5000);
    // The limits are still 40 and the money is ample, so the type alone brings the available
    // training down to 0.
    EXPECT_EQ(L"Max Training Available: 0", Label(L"AvailableLabel"));
    EXPECT_EQ(L"There's no training available.", Label(L"StatusLabel"));
    EXPECT_FALSE(CanPressTrain());
    EXPECT_TRUE(ErrorLogMessagesOutsideDrawing().empty()) << ReadErrorLog();
}

TEST_F(TrainerPageTest, BookingPointsAgainstTheMoneyAndTheLimit)
{
    struct Case
    {
        // trains is the number of presses, which may exceed what can be booked; booked and
        // moneyBooked are the points and the money that must result.
        const char* name;
        float rating, maximum;
        int32_t money;
        int trains;
        float booked;
        int32_t moneyBooked;
        const wchar_t* status;
        bool canTrain;
    };
    // From a rating of 10 the first point costs 1100 and the second 1200, which gives the 2300
    // booked for two. When both the limit and the money could be named, these rows keep them
    // apart: money is plentiful wherever the limit is the reason.
    const Case cases[] = {
        // 1100 for the point to 11 leaves 100, less than the 1200 of the next.
        {"the money runs short", 10.0f, 20.0f, 1200, 3, 1.0f, 1100, L"You can't afford more training.", false},
        {"money equal to the cost is not enough", 10.0f, 20.0f, 1100, 1, 0.0f, 0, L"You can't afford more training.",
         false},
        {"up to the trainer's limit", 10.0f, 12.0f, 100000, 4, 2.0f, 2300, L"There's no training available.", false},
        {"at the limit already", 30.0f, 30.0f, 100000, 1, 0.0f, 0, L"There's no training available.", false},
        {"room and money for more", 10.0f, 20.0f, 100000, 2, 2.0f, 2300, L"Training is available.", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Visit(TrainingType_Agility, c.rating, c.maximum, c.money);
        for (int i = 0; i < c.trains; ++i)
            Act("TrainAction");
        EXPECT_FLOAT_EQ(c.booked, page->GetPointsBooked());
        EXPECT_EQ(c.moneyBooked, page->GetMoneyBooked());
        EXPECT_EQ(c.status, Label(L"StatusLabel"));
        EXPECT_EQ(c.canTrain, CanPressTrain());
        // Once a point is booked both labels change their wording, and the rating shown is the one
        // after training.
        if (c.booked > 0.0f)
        {
            EXPECT_EQ(FormatWide(L"Your rating after training: %g", static_cast<double>(c.rating + c.booked)),
                      Label(L"CurrentLevelLabel"));
            EXPECT_EQ(FormatWide(L"Max training Available: %g", static_cast<double>(c.maximum)),
                      Label(L"AvailableLabel"));
        }
        // The cost is that of the next point even when it can't be bought. At the limit of 12 with
        // two points booked it reads $1300, beside the 100000 - 2300 = 97700 left after the
        // booking.
        EXPECT_EQ(FormatWide(L"Cost: $%d (You have $%d)", static_cast<int>((c.rating + c.booked + 1.0f) * 100.0f),
                             c.money - c.moneyBooked),
                  Label(L"CostLabel"));
        // Nothing is paid before Accept.
        EXPECT_EQ(c.money, player->GetInventory()->GetMoney());
    }
}

TEST_F(TrainerPageTest, TheTrainButtonGreysOutUnderTheClickThatSpendsTheMoney)
{
    // 1100 for the point to 11 leaves 100, less than the 1200 of the next: the click that
    // books it leaves the button shown disabled, and a further click books nothing.
    Visit(TrainingType_Agility, 10.0f, 20.0f, 1200);
    UIButton* train = dynamic_cast<UIButton*>(page->FindElement(L"TrainButton", false));
    ASSERT_NE(nullptr, train);
    // Shows that the button starts out usable, so the disabled state found later is the result of
    // the click.
    ASSERT_NE(UIButton::State_Disabled, train->GetState());
    const AABB box = train->GetBoundingBox(false);
    const Vector3 centre((box.min.x + box.max.x) * 0.5f, (box.min.y + box.max.y) * 0.5f, 0.0f);
    // Both rounds expect the same single point: the first books it, the second must not add to it.
    for (int click = 0; click < 2; ++click)
    {
        SCOPED_TRACE(click);
        train->OnMouseOver(centre);
        train->OnMousePressed(centre);
        train->OnMouseReleased(centre);
        // The pointer is still over the button after the release, and hovering must not bring back
        // an enabled look.
        train->OnMouseOver(centre);
        EXPECT_FLOAT_EQ(1.0f, page->GetPointsBooked());
        EXPECT_EQ(UIButton::State_Disabled, train->GetState());
        // The state and the element drawn are checked separately, since a button could be disabled
        // and still show its old picture.
        EXPECT_EQ(train->GetStateElement(UIButton::State_Disabled), train->GetShownElement());
        EXPECT_FALSE(CanPressTrain());
    }
}

TEST_F(TrainerPageTest, AcceptPaysAndRaisesTheStatisticWhileBackPaysNothing)
{
    Visit(TrainingType_Strength, 10.0f, 20.0f, 10000);
    Act("TrainAction");
    Act("TrainAction");
    // Back leaves the page just as Accept does, so the host counts a return, but the two booked
    // points are dropped.
    Act("BackAction");
    EXPECT_EQ(1, host.returnsToPlay);
    EXPECT_EQ(10000, player->GetInventory()->GetMoney());
    EXPECT_FLOAT_EQ(10.0f, player->GetTraitHandler().GetBaseStats().strength);

    Visit(TrainingType_Strength, 10.0f, 20.0f, 10000);
    Act("TrainAction");
    Act("TrainAction");
    // Visit has just set the money, so the flag is cleared to make sure that the change seen below
    // comes from the payment.
    player->GetInventory()->ClearChanged();
    // Written in lower case on purpose: action names are matched whatever their case.
    Act("acceptaction");
    EXPECT_EQ(2, host.returnsToPlay);
    EXPECT_EQ(10000 - 1100 - 1200, player->GetInventory()->GetMoney());
    EXPECT_TRUE(player->GetInventory()->HasChanged());
    EXPECT_FLOAT_EQ(12.0f, player->GetTraitHandler().GetBaseStats().strength);
    // Only the trained statistic may rise, although Visit gave all four the same rating and limit.
    EXPECT_FLOAT_EQ(10.0f, player->GetTraitHandler().GetBaseStats().agility);

    // Accepting with nothing booked only leaves.
    Visit(TrainingType_Strength, 12.0f, 20.0f, 10000);
    Act("AcceptAction");
    EXPECT_EQ(3, host.returnsToPlay);
    EXPECT_EQ(10000, player->GetInventory()->GetMoney());
}

TEST_F(TrainerPageTest, TheBarFillsFromItsLeftEndAndLightsThePerkTiersReached)
{
    // 99.95 reaches the fifth tier (0.999), 99.8 does not.
    Visit(TrainingType_Agility, 99.95f, 100.0f, 0);
    // Tiers are measured against 100 rather than by what is left to train, so 99.95 is the
    // fraction 0.9995.
    ExpectColour(page->GetTypeColour(), ColourOf(L"PerkFill5"));
    Visit(TrainingType_Agility, 99.8f, 100.0f, 0);
    ExpectColour(Vector4(0.21f, 0.15f, 0.15f, 1.0f), ColourOf(L"PerkFill5"));
    ExpectColour(page->GetTypeColour(), ColourOf(L"PerkFill4"));

    // Half the bar: scaled by a half, its left end stays at the bar's.
    Visit(TrainingType_Agility, 50.0f, 70.0f, 100000);
    UIElement* fill = page->FindElement(L"BarFill", false);
    ASSERT_NE(nullptr, fill);
    EXPECT_FLOAT_EQ(0.5f, fill->GetLocalScale().x);
    // Scaling works about the centre, so a half-width fill would run from -BarWidth/4 to
    // BarWidth/4. Moving it left by BarWidth/4 puts its left end at -BarWidth/2, where the full
    // bar begins.
    EXPECT_FLOAT_EQ(-TrainerPage::BarWidth / 4.0f, fill->GetLocalPosition().x);
    // Booking past the third tier lights it in the pulse, between the colour and white.
    for (int i = 0; i < 10; ++i)
        Act("TrainAction");
    // Ten points take the rating to 60, within the limit of 70, and cost 5100 up to 6000, 55500 in
    // all, which the money covers. The fourth tier is still out of reach.
    ExpectColour(Vector4(0.21f, 0.15f, 0.15f, 1.0f), ColourOf(L"PerkFill4"));
    const Vector4 pulse = ColourOf(L"PerkFill3");
    // Compared exactly, because the tier and the added part of the bar must share one pulse colour
    // at any moment.
    EXPECT_EQ(pulse.x, ColourOf(L"BarFillAdd").x);
    EXPECT_GE(pulse.x, page->GetTypeColour().x - 1e-4f);
    // The added part is scaled to the rating after training, 60 of 100, not to the ten points
    // alone.
    EXPECT_FLOAT_EQ(0.6f, page->FindElement(L"BarFillAdd", false)->GetLocalScale().x);
}

TEST_F(TrainerPageTest, ThePageFitsWideAndNarrowWindows)
{
    struct Case
    {
        int32_t width, height;
        float scale;
    };
    // The scale is the width over 1900 but never above 1: 2560 stays at 1 and 1280 gives about
    // 0.674. The last row follows the narrow one to show that the scale goes back up.
    const Case cases[] = {{2560, 1080, 1.0f}, {1280, 1024, 1280.0f / 1900.0f}, {1900, 1080, 1.0f}};
    UIElement* container = page->FindElement(L"Container", false);
    UIElement* background = page->FindElement(L"BackgroundColor", false);
    ASSERT_NE(nullptr, container);
    ASSERT_NE(nullptr, background);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.width);
        page->OnShow(c.width, c.height);
        EXPECT_FLOAT_EQ(c.scale, container->GetLocalScale().x);
        EXPECT_FLOAT_EQ(c.scale, container->GetLocalScale().y);
        // The background takes the window's size in pixels as its scale, whatever the container's
        // scale, so it covers the window even when the page shrinks.
        EXPECT_FLOAT_EQ(static_cast<float>(c.width), background->GetLocalScale().x);
        EXPECT_FLOAT_EQ(static_cast<float>(c.height), background->GetLocalScale().y);
    }
}
