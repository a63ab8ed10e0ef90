// The "playerPos" material parameter in the running program: a material that declares it
// gets the player's centre segment uploaded into its uniform (read back from the program),
// and the origin while there is no player.

#include "../UI/MenuProgramFixture.h"

#include "Game/GameEffects/PlayerPosParameter.h"
#include "Game/GameObject/Character/PlayerCharacter.h"
#include "Game/States/MainGameState.h"
#include "Render/Material/GraphicsEffect.h"
#include "Render/Material/GraphicsMaterial.h"
#include "Render/Material/MaterialManager.h"
#include "Render/Material/Shader.h"
#include "Render/RenderTestHooks.h"

namespace
{
class PlayerPosParameterGameTest : public MenuProgramTest
{
protected:
    // Fills the uniform with a marker, applies the material's parameter and reads it back.
    Vector3 Uploaded()
    {
        GraphicsMaterial* material = MaterialManager::GetInstance()->GetMaterial(L"../Data/Materials/NearPlayerGlow.lua");
        EXPECT_NE(material, nullptr);
        PlayerPosParameter* parameter = (material && !material->GetEffects().empty() && material->GetEffects()[0])
                                            ? material->GetEffects()[0]->GetParameter<PlayerPosParameter>("uPlayerPos")
                                            : nullptr;
        EXPECT_NE(parameter, nullptr);
        if (!parameter || !parameter->GetShader())
            return Vector3(-99.0f, -99.0f, -99.0f);
        EXPECT_NE(parameter->GetLocation(), -1);
        const uint32_t program = parameter->GetShader()->GetProgram();
        const float marker[3] = {-7.0f, -7.0f, -7.0f};
        RenderGL::Test::SetUniformVector3(program, parameter->GetLocation(), marker);
        parameter->Apply();
        float value[3] = {0.0f, 0.0f, 0.0f};
        RenderGL::Test::GetUniformVector3(program, parameter->GetLocation(), value);
        return Vector3(value[0], value[1], value[2]);
    }
};
} // namespace

TEST_F(PlayerPosParameterGameTest, TheUniformHoldsThePlayersCentreSegmentOrTheOrigin)
{
    // In the menu nobody plays.
    const Vector3 none = Uploaded();
    EXPECT_EQ(none.x, 0.0f);
    EXPECT_EQ(none.y, 0.0f);
    EXPECT_EQ(none.z, 0.0f);

    ClickOn(ui->GetPage(MenuState::MainMenuPagePath)->FindElement(L"NewGameButton", true));
    ASSERT_TRUE(RunUntil([&] { return InPlay(); }));
    for (int i = 0; i < 10; ++i)
        Frame();
    PlayerCharacter* player = game->GetMainGameState()->GetPlayerCharacter();
    ASSERT_NE(player, nullptr);
    const Vector3 centre = player->GetCenterSegmentPosition();
    ASSERT_GT(centre.Length(), 0.5f);
    const Vector3 uploaded = Uploaded();
    EXPECT_FLOAT_EQ(uploaded.x, centre.x);
    EXPECT_FLOAT_EQ(uploaded.y, centre.y);
    EXPECT_FLOAT_EQ(uploaded.z, centre.z);
    EXPECT_EQ(std::vector<std::string>(), ErrorLogMessagesOutsideDrawing()) << ReadErrorLog();
}
