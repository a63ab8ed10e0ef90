#pragma once
// Keeps the perspective camera of the background over the world camera, so that the
// distant scenery shifts more slowly than the world.

#include "Game/Camera/CameraController.h"

class OrthoCamera;
class PerspectiveCamera;

class ParallaxCameraController : public CameraController
{
public:
    ParallaxCameraController(PerspectiveCamera* camera, OrthoCamera* followed);
    ~ParallaxCameraController() override {}

    void Update(float dt) override;

private:
    PerspectiveCamera* m_camera;
    OrthoCamera* m_followed;
};
