#pragma once

#include "engine/render/InputHandler.h"
#include "engine/scene/SceneOrtho.h"

// The scene of a game screen: its camera follows the window's client size, so that one scene unit
// is one window pixel and, with flip-y, scene coordinates are window coordinates.
class SceneGame : public SceneOrtho, public InputHandler
{
public:
    SceneGame(RenderWnd& window, const std::string& name, bool flipY);
    ~SceneGame() override;

    void onResized(RenderWnd& window) override;
};
