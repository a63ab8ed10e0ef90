#pragma once
// Keeps the perspective camera of the background over the world camera, backed off in
// depth by the world camera's zoom, so that the distant scenery shifts more slowly than
// the world and shrinks as the view widens.

#include "Game/Camera/CameraController.h"

class PerspectiveCamera;

class ParallaxCameraController : public CameraController
{
public:
    // How far back the background camera stands per unit of the main camera's zoom.
    static constexpr float DepthPerZoom = 300.0f;

    // followed is the main camera (the base's camera); camera is the one moved.
    ParallaxCameraController(PerspectiveCamera* camera, OrthoCamera* followed);
    ~ParallaxCameraController() override {}

    void Update(float dt) override;

private:
    PerspectiveCamera* m_controlled;
};
