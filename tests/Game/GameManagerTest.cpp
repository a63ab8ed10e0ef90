// The game manager on its own: audio settings, class registries, behaviour files, the
// music's frame update. Its place in the running program is tested with the program.

#include "TestSupport.h"

#include "Box2D/Box2DContactListener.h"
#include "Box2D/Box2DManager.h"
#include "Core/WideFormat.h"
#include "Game/AI/SimpleAIController.h"
#include "Game/Audio/AudioManager.h"
#include "Game/Audio/MusicManager.h"
#include "Game/Audio/TownMusicScene.h"
#include "Game/ConfigManager.h"
#include "Engine/Cursor/CursorManager.h"
#include "Game/GameManager.h"
#include "Game/AI/Characters/AggregateAI.h"
#include "Game/AI/Characters/NPCAI.h"
#include "Game/AI/Characters/RandomMoveEnemyAI.h"
#include "Game/AI/Characters/ShopKeeperAI.h"
#include "Game/AI/Characters/SimpleActionNPCAI.h"
#include "Game/AI/Ships/CrewAI.h"
#include "Game/GameObject/Character/Character.h"
#include "Game/GameObject/Character/CharacterController.h"
#include "Game/GameObject/Character/CharacterControllerSource.h"
#include "Game/Input/UserCharacterController.h"
#include "Game/GameObject/Creatures/CreatureCollisionEventGenerator.h"
#include "Game/GameObject/Creatures/CreatureContactModifier.h"
#include "Game/GameObject/Creatures/Weapons/CreatureShieldContactModifier.h"
#include "Game/GameObject/Island/BlockGridCollisionEventGenerator.h"
#include "Game/GameObject/Pickups/PickupContactModifier.h"
#include "Game/States/MainGameState.h"
#include "Game/States/MenuState.h"
#include "Game/UI/CreditsPage.h"
#include "Game/UI/FriendlyErrorPage.h"
#include "Game/UI/Hud/HUDPage.h"
#include "Game/UI/Hud/HurtEffectPage.h"
#include "Game/UI/Hud/InformationPage.h"
#include "Game/UI/LoadingPage.h"
#include "Game/UI/LoginPage.h"
#include "Game/UI/MainMenuBasePage.h"
#include "Game/UI/MainMenuPage.h"
#include "Game/UI/Inventory/ToolTip.h"
#include "Game/UI/Inventory/UIInventoryItem.h"
#include "Game/UI/Clothing/UIPlayerRepresentation.h"
#include "Lua/GlobalScriptConfig.h"
#include "Platform/FileSystem.h"
#include "UI/UIManager.h"

#include <memory>
#include <string>
#include <vector>

namespace
{
// Brings up the script configuration, the audio manager and the game manager in that order, and
// takes them down in reverse. Init is left to the tests, because some need the UI or physics
// created before it and the audio tests call only InitAudio. The cursor, UI and physics managers
// are not part of the fixture, so a test that creates one must also destroy it.
class GameManagerTest : public SingletonTest
{
protected:
    void SetUp() override
    {
        SingletonTest::SetUp();
        GlobalScriptConfig::Create();
        AudioManager::Create();
        GameManager::Create();
    }
    void TearDown() override
    {
        // Only tests that call UseSettings have a configuration manager, so its existence is
        // checked first. Being the last one created, it is the first to go.
        if (ConfigManager::Find())
            ConfigManager::Destroy();
        GameManager::Destroy();
        AudioManager::Destroy();
        GlobalScriptConfig::Destroy();
        SingletonTest::TearDown();
    }

    // A settings file with the text, read by a fresh configuration manager.
    void UseSettings(const std::string& text)
    {
        // The folder has to exist before the file can be written into it. A failed ASSERT leaves
        // only this helper, not the calling test, which would then go on without a configuration
        // manager.
        ASSERT_TRUE(Platform::CreateDirectoryRecursive(NarrowToWide(AppFolder() + "Config/")));
        TestSupport::WriteFileBytes(AppFolder() + "Config/config.txt", text);
        // The file is written before Init reads it. No configuration manager may be alive at this
        // point; a test that calls this repeatedly destroys the old one first.
        ConfigManager::Create();
        ConfigManager::GetInstance()->Init();
    }

    // Each call overwrites the same file, so a configuration has to be used before the next one is
    // written.
    std::wstring WriteAudioConfig(const std::string& text)
    {
        const std::string path = TempRoot() + "/AudioConfig.lua";
        TestSupport::WriteFileBytes(path, text);
        return NarrowToWide(path);
    }

    // Looks the manager up on every call, so it stays valid after a test has destroyed and
    // recreated the audio manager.
    static float Volume(MixerStrip strip) { return AudioManager::GetInstance()->GetMixerStripVolume(strip); }
};
} // namespace

// Volumes are settled strip by strip: a usable setting wins, then the value in the audio
// configuration, then 1.0 where the file gives none. One bad or absent setting does not affect the
// other strips.
TEST_F(GameManagerTest, SettingsVolumesOverrideTheAudioConfiguration)
{
    struct Case
    {
        const char* file;
        const char* settings; // null: no settings file
        float master, music, effects;
    };
    // In the second case only music is set, so it becomes 0.25 while 0.9 and 0.7 come from the
    // audio file. In the third, "loud" is not a number, so music keeps the file's 0.6 while master
    // and effects take 0.5 and 0.125. In the fourth the file has no musicVolume and music ends at
    // 1.0.
    const Case cases[] = {
        {"masterVolume = 0.9 musicVolume = 0.6 soundEffectsVolume = 0.7", nullptr, 0.9f, 0.6f, 0.7f},
        {"masterVolume = 0.9 musicVolume = 0.6 soundEffectsVolume = 0.7", "MusicVolume = 0.25\n", 0.9f, 0.25f, 0.7f},
        {"masterVolume = 0.9 musicVolume = 0.6 soundEffectsVolume = 0.7",
         "MasterVolume = 0.5\nMusicVolume = loud\nEffectsVolume = 0.125\n", 0.5f, 0.6f, 0.125f},
        {"masterVolume = 0.9 soundEffectsVolume = 0.7", nullptr, 0.9f, 1.0f, 0.7f},
    };
    for (const Case& c : cases)
    {
        // Settings from the previous case must not leak into the next. The fourth case has none
        // and follows one that sets master to 0.5, which would otherwise replace the expected 0.9.
        if (ConfigManager::Find())
            ConfigManager::Destroy();
        if (c.settings)
            UseSettings(c.settings);
        // A fresh manager each time: a bank loads once per manager.
        AudioManager::Destroy();
        AudioManager::Create();
        // Starting from silence shows that InitAudio really writes the strip. In the fourth case
        // the expected 1.0 could otherwise be just the volume a new manager starts with.
        AudioManager::GetInstance()->SetMixerStripVolume(0.0f, MixerStrip::Music);
        // The temporary string from WriteAudioConfig lives until the end of this statement, so the
        // pointer is valid for the whole call.
        GameManager::GetInstance()->InitAudio(WriteAudioConfig(c.file).c_str());
        EXPECT_FLOAT_EQ(c.master, Volume(MixerStrip::Master)) << c.file;
        EXPECT_FLOAT_EQ(c.music, Volume(MixerStrip::Music)) << c.file;
        EXPECT_FLOAT_EQ(c.effects, Volume(MixerStrip::SoundEffects)) << c.file;
    }
    // The unusable setting and the file without "musicVolume" report, nothing else.
    EXPECT_EQ(1, ErrorLogCount("Config value MusicVolume = 'loud' is not usable; the default is kept."));
    // The log is not cleared between cases, so this is the total over all four: one report from
    // the third case and one from the fourth.
    EXPECT_EQ(2u, ErrorLogMessages().size());
}

// Without an audio configuration the settings are not applied either: music stays at 0.4 although
// the settings file asks for 0.25. The three strips start at different values so that a mix-up
// between them would show.
TEST_F(GameManagerTest, MissingAudioConfigurationLeavesTheVolumesUntouched)
{
    UseSettings("MusicVolume = 0.25\n");
    AudioManager* audio = AudioManager::GetInstance();
    audio->SetMixerStripVolume(0.3f, MixerStrip::Master);
    audio->SetMixerStripVolume(0.4f, MixerStrip::Music);
    audio->SetMixerStripVolume(0.5f, MixerStrip::SoundEffects);
    GameManager::GetInstance()->InitAudio((NarrowToWide(TempRoot()) + L"/NoAudioConfig.lua").c_str());
    EXPECT_FLOAT_EQ(0.3f, Volume(MixerStrip::Master));
    EXPECT_FLOAT_EQ(0.4f, Volume(MixerStrip::Music));
    EXPECT_FLOAT_EQ(0.5f, Volume(MixerStrip::SoundEffects));
    // The banks are loaded (samples for the first only) and the music configured all the
    // same.
    ASSERT_EQ(3u, audio->GetBanks().size());
    // Listed in the order the banks are loaded; the index ties each path to its bank and to its
    // expected sample state below.
    const char* const banks[] = {"../Data/Audio/Master Bank.bank", "../Data/Audio/Master Bank.bank.strings",
                                 "../Data/Audio/Streaming.bank"};
    const AudioLoadingState samples[] = {AUDIO_LOADING_LOADED, AUDIO_LOADING_UNLOADED, AUDIO_LOADING_UNLOADED};
    for (size_t i = 0; i < 3; ++i)
    {
        std::string path;
        EXPECT_EQ(AUDIO_OK, audio->GetSystem().GetBankPath(audio->GetBanks()[i], path));
        EXPECT_EQ(banks[i], path);
        // Starts as an error so that a query which fails to fill it in cannot pass for a loaded or
        // unloaded bank.
        AudioLoadingState state = AUDIO_LOADING_ERROR;
        audio->GetSystem().GetSampleLoadingState(audio->GetBanks()[i], state);
        EXPECT_EQ(samples[i], state) << banks[i];
    }
    EXPECT_TRUE(GameManager::GetInstance()->GetMusicManager().IsEnabled());
    EXPECT_FALSE(GameManager::GetInstance()->GetMusicManager().GetMusicScenes().empty());
}

TEST_F(GameManagerTest, ShippedAudioConfigurationRuns)
{
    // Called without a path, so the default configuration is read. No settings file exists here,
    // so the expected music volume has to be changed together with the shipped one.
    GameManager::GetInstance()->InitAudio();
    EXPECT_FLOAT_EQ(0.8f, Volume(MixerStrip::Music));
    EXPECT_TRUE(ErrorLogMessages().empty());
}

TEST_F(GameManagerTest, RegistriesHoldEveryExistingClass)
{
    // Init registers the page and element classes with the UI manager, so it has to exist before
    // Init for the maps below to be filled. Other tests here call Init without one.
    UIManager::Create();
    GameManager* game = GameManager::GetInstance();
    game->Init();

    // Pairs a class name with the function that builds it. Comparing function addresses proves
    // that a name leads to the right class without building a page.
    struct Entry
    {
        const char* name;
        BlueprintCreator<UIPage> creator;
    };
    const Entry pages[] = {
        {"InformationPage", &CreateBlueprint<UIPage, InformationPage>},
        {"HUDPage", &CreateBlueprint<UIPage, HUDPage>},
        {"HurtEffectPage", &CreateBlueprint<UIPage, HurtEffectPage>},
        {"FriendlyErrorPage", &CreateBlueprint<UIPage, FriendlyErrorPage>},
        {"MainMenuBasePage", &CreateBlueprint<UIPage, MainMenuBasePage>},
        {"MainMenuPage", &CreateBlueprint<UIPage, MainMenuPage>},
        {"CreditsPage", &CreateBlueprint<UIPage, CreditsPage>},
        {"LoadingPage", &CreateBlueprint<UIPage, LoadingPage>},
        {"LoginPage", &CreateBlueprint<UIPage, LoginPage>},
    };
    const BlueprintMap<UIPage>& pageClasses = UIManager::GetInstance()->GetPageClasses();
    // Pages are checked for presence only, so a further page class does not fail this test. The
    // controller, AI and dungeon registries are checked by exact size and need their counts
    // updated when a class is added.
    for (const Entry& entry : pages)
    {
        auto found = pageClasses.find(entry.name);
        ASSERT_NE(pageClasses.end(), found) << entry.name;
        EXPECT_EQ(entry.creator, found->second) << entry.name;
    }
    const BlueprintMap<UIElement>& elements = UIManager::GetInstance()->GetElementTypes();
    // The count is asserted first because at() throws when the key is missing.
    ASSERT_EQ(1u, elements.count("ToolTip"));
    // The extra parentheses are needed: the preprocessor would otherwise take the comma between
    // the template arguments as a separator of macro arguments.
    EXPECT_EQ(&(CreateBlueprint<UIElement, ToolTip>), elements.at("ToolTip"));
    ASSERT_EQ(1u, elements.count("UIInventoryItem"));
    EXPECT_EQ(&(CreateBlueprint<UIElement, UIInventoryItem>), elements.at("UIInventoryItem"));
    ASSERT_EQ(1u, elements.count("UIPlayerRepresentation"));
    EXPECT_EQ(&(CreateBlueprint<UIElement, UIPlayerRepresentation>), elements.at("UIPlayerRepresentation"));

    // The two character controllers are the behaviour classes so far (registered twice,
    // still one entry each); the dungeon strategies fill their four registries; the AI
    // registry is empty and a file naming a class it lacks is reported.
    const BlueprintMap<CharacterController>& controllers = game->GetControllerClasses();
    ASSERT_EQ(2u, controllers.size());
    ASSERT_EQ(1u, controllers.count("UserCharacterController"));
    EXPECT_EQ(&(CreateBlueprint<CharacterController, UserCharacterController>), controllers.at("UserCharacterController"));
    ASSERT_EQ(1u, controllers.count("SimpleAIController"));
    EXPECT_EQ(&(CreateBlueprint<CharacterController, SimpleAIController>), controllers.at("SimpleAIController"));
    // The behaviours of people, by the names their files give.
    const BlueprintMap<BaseAI>& ais = game->GetAIClasses();
    EXPECT_EQ(6u, ais.size());
    const std::pair<const char*, BlueprintMap<BaseAI>::mapped_type> aiClasses[] = {
        {"NPCAI", &CreateBlueprint<BaseAI, NPCAI>},
        {"SimpleActionNPCAI", &CreateBlueprint<BaseAI, SimpleActionNPCAI>},
        {"RandomMoveEnemyAI", &CreateBlueprint<BaseAI, RandomMoveEnemyAI>},
        {"ShopKeeperAI", &CreateBlueprint<BaseAI, ShopKeeperAI>},
        {"AggregateAI", &CreateBlueprint<BaseAI, AggregateAI>},
        {"CrewAI", &CreateBlueprint<BaseAI, CrewAI>},
    };
    for (const auto& entry : aiClasses)
    {
        ASSERT_EQ(1u, ais.count(entry.first)) << entry.first;
        EXPECT_EQ(entry.second, ais.at(entry.first)) << entry.first;
    }
    EXPECT_EQ(7u, game->GetRegionRemoverClasses().size());
    EXPECT_EQ(2u, game->GetConnectionPlacerClasses().size());
    EXPECT_EQ(4u, game->GetConnectionAdjusterClasses().size());
    ASSERT_EQ(2u, game->GetEntranceSelectorClasses().size());
    EXPECT_EQ(1u, game->GetEntranceSelectorClasses().count("TempleOfCordeusEntranceSelector"));
    const std::string controllerFile = TempRoot() + "/Controller.lua";
    // WanderingAI is in neither the controller nor the AI registry, so the same file serves to
    // test both lookups. The log is not cleared between them, which is why the second check
    // expects two reports.
    TestSupport::WriteFileBytes(controllerFile, "objectType = \"WanderingAI\"\n");
    EXPECT_EQ(nullptr, game->CreateControllerFromFile(NarrowToWide(controllerFile).c_str(), nullptr));
    EXPECT_TRUE(ErrorLogHas("Blueprint for type: WanderingAI not found"));
    EXPECT_EQ(nullptr, game->CreateAIFromFile(NarrowToWide(controllerFile).c_str(), nullptr));
    EXPECT_EQ(2, ErrorLogCount("Blueprint for type: WanderingAI not found"));

    // An AI controller's file names its behaviour file; with no behaviour of that name the
    // controller is built without one and its character stands still, harmless.
    ClearErrorLog();
    const std::string aiControllerFile = TempRoot() + "/AIController.lua";
    TestSupport::WriteFileBytes(aiControllerFile,
                                "objectType = \"SimpleAIController\"\nai = \"" + controllerFile + "\"\n");
    {
        Character npc(L"Someone else");
        // The cast gives null both when nothing was built and when the wrong class was, so the
        // assertion below covers both.
        SimpleAIController* ai =
            dynamic_cast<SimpleAIController*>(game->CreateControllerFromFile(NarrowToWide(aiControllerFile).c_str(), &npc));
        ASSERT_NE(nullptr, ai);
        EXPECT_EQ(ai, npc.GetController());
        EXPECT_EQ(nullptr, ai->GetAI());
        EXPECT_FALSE(npc.IsAggressive());
        EXPECT_EQ(1, ErrorLogCount("Blueprint for type: WanderingAI not found"));
    }

    // A file that does not run builds nothing and names no class.
    ClearErrorLog();
    EXPECT_EQ(nullptr, game->CreateAIFromFile((NarrowToWide(TempRoot()) + L"/Missing.lua").c_str(), nullptr));
    // The two spaces are where the class name would stand. A count of zero shows that a failed
    // script ends the attempt before a class is looked up.
    EXPECT_EQ(0, ErrorLogCount("Blueprint for type:  not found"));
    // A path too long for the script space is refused rather than cut short.
    const std::wstring longPath = NarrowToWide(TempRoot()) + L"/" + std::wstring(300, L'a') + L".lua";
    EXPECT_EQ(nullptr, game->CreateAIFromFile(longPath.c_str(), nullptr));

    // The player's controller file builds without a report; built for a character, the
    // controller becomes the character's and points back at it. From Init to Shutdown the
    // game manager is where characters get their controllers.
    ClearErrorLog();
    EXPECT_EQ(game, CharacterControllerSource::Get());
    const wchar_t* const playerController = L"../Data/Objects/Characters/UserController.lua";
    // Built for no character, this controller belongs to the caller, so a smart pointer holds it.
    // The one built below is handed to its character and must not be deleted here.
    std::unique_ptr<CharacterController> loose(game->CreateControllerFromFile(playerController, nullptr));
    ASSERT_NE(nullptr, dynamic_cast<UserCharacterController*>(loose.get()));
    EXPECT_EQ(nullptr, loose->GetCharacter());
    Character character(L"Someone");
    CharacterController* owned = game->CreateControllerFromFile(playerController, &character);
    ASSERT_NE(nullptr, owned);
    EXPECT_EQ(owned, character.GetController());
    EXPECT_EQ(&character, owned->GetCharacter());
    EXPECT_FALSE(character.IsAggressive());
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();

    // Shut down while the UI manager still exists, the reverse of the order in which the two were
    // started.
    game->Shutdown();
    EXPECT_EQ(nullptr, CharacterControllerSource::Get());
    UIManager::Destroy();
}

TEST_F(GameManagerTest, MusicUpdatesOnlyWhileEnabledAndNoInputWithoutAWindow)
{
    GameManager* game = GameManager::GetInstance();
    game->Init();
    // There is no window in this test, so Init leaves both input objects null and the updates
    // below have to run without them.
    EXPECT_EQ(nullptr, game->GetInputDevices());
    EXPECT_EQ(nullptr, game->GetGameInput());
    MusicManager& music = game->GetMusicManager();
    ASSERT_TRUE(music.IsEnabled());
    // Outside a game the menu's town scene (no town name) becomes active in the first
    // frame, wins in the second and fades in.
    game->Update(0.016f);
    EXPECT_EQ(nullptr, music.GetCurrentMusicScene());
    // This frame both starts the fade and counts it down: the timer begins at the fade-in time and
    // loses the 0.25 seconds passed here. The shorter first frame does not count towards it.
    game->Update(0.25f);
    TownMusicScene* menuMusic = dynamic_cast<TownMusicScene*>(music.GetCurrentMusicScene());
    ASSERT_NE(nullptr, menuMusic);
    SoundFadeController& fade = menuMusic->GetSceneSound().GetFade();
    EXPECT_EQ(SoundFadeController::FadingIn, fade.GetState());
    const float timer = fade.GetTimer();
    EXPECT_FLOAT_EQ(fade.GetFadeInTime() - 0.25f, timer);
    music.SetEnabled(false);
    // The same step again would take another 0.25 from the timer if the music were still updated;
    // an unchanged timer shows that the whole music update is skipped.
    game->Update(0.25f);
    EXPECT_FLOAT_EQ(timer, fade.GetTimer());
    game->Shutdown();
}

// Follows the states through their life: Init creates both and enters the menu, Update lets the
// current one ask for its cursor, and Shutdown deletes them and clears the pointers.
TEST_F(GameManagerTest, InitEntersTheMenuWhichAsksForTheArrowAndShutdownDeletesTheStates)
{
    GameManager* game = GameManager::GetInstance();
    game->Init();
    ASSERT_NE(nullptr, game->GetMenuState());
    ASSERT_NE(nullptr, game->GetMainGameState());
    EXPECT_EQ(game->GetMenuState(), game->GetCurrentState());
    EXPECT_EQ(MenuSubState::MainMenu, game->GetMenuState()->GetSubState());
    EXPECT_FALSE(game->IsInGame());

    // The menu shows the arrow; a cursor manager without it reports the missing cursor.
    CursorManager::Create();
    // Cleared so that the count below covers this one frame: a single update makes a single
    // request for the cursor.
    ClearErrorLog();
    game->Update(0.016f);
    EXPECT_EQ(1, ErrorLogCount("Cursor with id: 0 doesn't exist.  Cant Activate."));
    CursorManager::Destroy();

    game->Shutdown();
    EXPECT_EQ(nullptr, game->GetCurrentState());
    EXPECT_EQ(nullptr, game->GetMenuState());
    EXPECT_EQ(nullptr, game->GetMainGameState());
    // Without a state nothing asks for a cursor and the page operations report.
    ClearErrorLog();
    // Five calls but three reports: without a current state, the loading page and the load page
    // are passed over silently. The whole list is compared, so an extra report or a different
    // order fails too.
    game->ShowOptions();
    game->ReturnToPreviousSubState();
    game->Login();
    game->ShowLoadingPage();
    game->ShowLoadPage();
    const std::vector<std::string> expected = {
        "Current state must be the main game state or menu state to show options.",
        "Current state must be the main game state or menu state to return to previous substate.",
        "Current state must be the Menu state to show the login."};
    EXPECT_EQ(expected, ErrorLogMessages());
}

// The hooks are compared by position, so registering them in another order fails the test even
// when all are present.
TEST_F(GameManagerTest, InitHandsThePhysicsItsContactHooksInOrder)
{
    // Physics comes first in the program's order (the script config is the fixture's).
    GameManager::Destroy();
    const GameBringUp::Set physics = GameBringUp::Set().With(GameBringUp::Entry::Box2DManager);
    bringUp.Start(physics);
    GameManager::Create();
    GameManager* game = GameManager::GetInstance();
    game->Init();
    Box2DContactListener* contacts = Box2DManager::GetInstance()->GetContactListener();
    ASSERT_NE(nullptr, contacts);
    const Vector<ContactModifier*>& modifiers = contacts->GetModifiers();
    ASSERT_EQ(3u, modifiers.size());
    EXPECT_NE(nullptr, dynamic_cast<PickupContactModifier*>(modifiers[0]));
    EXPECT_NE(nullptr, dynamic_cast<CreatureContactModifier*>(modifiers[1]));
    EXPECT_NE(nullptr, dynamic_cast<CreatureShieldContactModifier*>(modifiers[2]));
    const Vector<CollisionEventGenerator*>& generators = contacts->GetGenerators();
    ASSERT_EQ(2u, generators.size());
    EXPECT_NE(nullptr, dynamic_cast<BlockGridCollisionEventGenerator*>(generators[0]));
    EXPECT_NE(nullptr, dynamic_cast<CreatureCollisionEventGenerator*>(generators[1]));
    // The game manager is shut down and destroyed while physics still exists, the reverse of how
    // they were brought up.
    game->Shutdown();
    GameManager::Destroy();
    bringUp.TakeDown(physics);
    // TearDown destroys the game manager without checking for one, so the fixture gets a fresh
    // instance back.
    GameManager::Create();
}
