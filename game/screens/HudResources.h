#pragma once

#include <memory>

class RenderWnd;
class SceneGame;
class SceneNode;

// The effect scenes the HUD shares between its entries, built once at start-up after the game state
// machine and deleted at shutdown before it, so that their COLLADA scenes and particle systems load
// once: the graves rising and sinking with the strip, the hint bottle's usage and the plant book's
// appearing. Every root is hidden until the HUD shows it. A file that is missing or does not load
// leaves its scene empty; the start goes on.
class HudResources
{
public:
    explicit HudResources(RenderWnd& window);
    ~HudResources();
    HudResources(const HudResources&) = delete;
    HudResources& operator=(const HudResources&) = delete;

    SceneGame& inventoryOpenScene() const { return *inventoryOpen; }
    SceneGame& inventoryCloseScene() const { return *inventoryClose; }
    SceneGame& hintBottleUsageScene() const { return *hintBottleUsage; }
    SceneGame& plantBookAppearScene() const { return *plantBookAppear; }

    SceneNode* inventoryOpenRoot() const;
    SceneNode* inventoryCloseRoot() const;
    SceneNode* hintBottleUsageRoot() const;
    SceneNode* plantBookAppearRoot() const;

    // The four scenes' frame.
    void update(double seconds);

private:
    std::unique_ptr<SceneGame> inventoryOpen;
    std::unique_ptr<SceneGame> inventoryClose;
    std::unique_ptr<SceneGame> hintBottleUsage;
    std::unique_ptr<SceneGame> plantBookAppear;
};

// The HUD's resources; null outside the run.
extern HudResources* hudResources;

// Builds the resources on the game window of `fsm` (replacing earlier ones).
void createHudResources();
