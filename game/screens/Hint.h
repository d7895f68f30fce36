#pragma once

#include "engine/core/ResourceUpdateCallback.h"

#include <boost/optional.hpp>

#include <string>

class Scene;
class SceneObject2d;
class SceneText;

// A speech bubble with a wrapped text on a 2D scene: kind 0 for short text messages, kind 1 for the
// hint description. Each kind reads its own layout file once for the run; the bubble grows by whole
// text lines, shows for the configured time or one given by the caller, and can insist on a minimum
// show time before a removal hides it.
class Hint : public ResourceUpdateCallback
{
public:
    enum Kind
    {
        TextMessage = 0,
        HintDescription = 1
    };

    Hint(Scene& scene, int kind);
    ~Hint() override;
    Hint(const Hint&) = delete;
    Hint& operator=(const Hint&) = delete;

    // Lays the text out and shows it for the given seconds or the kind's default time; a time of 0 or
    // less shows it until it is removed. `moment` is when it appears, where the caller knows it.
    void show(const std::string& text, boost::optional<double> seconds = boost::none,
              boost::optional<double> moment = boost::none);
    // With respectMinimum, a bubble shown for less than the kind's minimum show time stays.
    void hide(bool respectMinimum);
    // The seconds pass for the bubble. Given the moment they end at, a bubble shown at a known moment
    // counts only the part after it: the time of a frame that lay before the bubble appeared is not its
    // age, or a bubble shown within a slow frame would be half a second old before a frame drew it.
    void update(double seconds, boost::optional<double> moment = boost::none);
    bool hitTest(int x, int y) const;
    void reloadFile(const std::string& path) override;

    bool isShown() const { return remaining.has_value(); }
    boost::optional<double> remainingTime() const { return remaining; }
    const SceneObject2d& backPicture() const { return *back; }
    const SceneText& text() const { return *textNode; }
    // The most lines the bubble grows to; none when it has no limit.
    boost::optional<int> lineLimit() const;

    // Both kinds' layouts are read again by the next bubble of each kind.
    static void forgetConfigurations();

private:
    void applyLayout();
    void layOut();
    void setShownVisible(bool on);

    int kind;
    Scene& scene;
    SceneObject2d* back = nullptr;
    SceneText* textNode = nullptr;
    boost::optional<double> remaining;
    // When the bubble appeared, until the first update given a moment has counted from it.
    boost::optional<double> shownAt;
    std::string shownText;
};
