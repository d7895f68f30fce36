#pragma once

#include "engine/core/ResourceUpdateCallback.h"
#include "game/fsm/TooltipEvents.h"

#include <boost/intrusive_ptr.hpp>
#include <boost/statechart/state_machine.hpp>

#include <array>
#include <cstdint>
#include <string>

class Scene;
class SceneObject2d;
class SceneText;
class TextureInst;

namespace TooltipStates
{
struct Closed;
}

// A text box with an arrow that points at a screen point: a nine-piece frame stretched around the
// text, above the point when there is room and below it otherwise, kept inside the screen's width.
// With delays its own small machine shows it after the pointer rested a quarter of a second and
// hides it a tenth of a second after a removal.
class Tooltip : public boost::statechart::state_machine<Tooltip, TooltipStates::Closed>,
                public ResourceUpdateCallback
{
public:
    // The pieces in frame order: top left (the box's root), top centre, top right, centre left,
    // centre, centre right, bottom left, bottom centre, bottom right.
    static const std::size_t pieceCount = 9;

    Tooltip(Scene& scene, bool delays);
    ~Tooltip() override;

    void show(int x, int y, const std::string& text);
    void hide();
    void update(double seconds);
    // Inside the frame's corners, edges included, in whole pixels.
    bool hitTest(int x, int y) const;
    void reloadFile(const std::string& path) override;

    bool isBoxVisible() const { return boxVisible; }
    void setBoxVisible(bool on);

    const SceneObject2d& piece(std::size_t index) const { return *pieces[index]; }
    // The box's root piece, which carries the rest of the box: fades act on it and its subtree.
    SceneObject2d& backObject() { return *pieces[0]; }
    const SceneObject2d& arrow() const { return *arrowSprite; }
    const SceneText& text() const { return *textNode; }
    const std::string& getShownText() const { return shownText; }
    float boxWidth() const { return width; }
    float boxHeight() const { return height; }

    // The configuration is read again by the next tooltip.
    static void forgetConfiguration();

private:
    void applyConfiguration();
    void layOut();

    std::array<SceneObject2d*, pieceCount> pieces{};
    SceneObject2d* arrowSprite = nullptr;
    boost::intrusive_ptr<TextureInst> arrowUp;
    boost::intrusive_ptr<TextureInst> arrowDown;
    SceneText* textNode = nullptr;
    float minWidth = 0.0f;
    float minHeight = 0.0f;
    float anchorX = 0.0f;
    float anchorY = 0.0f;
    std::string shownText;
    bool delays;
    bool boxVisible = false;
    float width = 0.0f;
    float height = 0.0f;
};
