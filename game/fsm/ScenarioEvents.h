#pragma once

#include "platform/math/Vector3.h"

#include <boost/optional.hpp>
#include <boost/statechart/event.hpp>

#include <string>

// Events of the gameplay scenario: tooltip, text message, hint description and tutorial bubbles.
// Texts are UTF-8 texts already taken from the string table; catalogue keys in them are expanded when
// they are shown.
namespace ScenarioEvents
{
namespace sc = boost::statechart;

struct SetTooltip : sc::event<SetTooltip>
{
    SetTooltip(int x, int y, std::string text) : x(x), y(y), text(std::move(text)) {}
    int x;
    int y;
    std::string text;
};

struct RemoveTooltip : sc::event<RemoveTooltip> {};

struct SetTextMessage : sc::event<SetTextMessage>
{
    explicit SetTextMessage(std::string text, boost::optional<double> seconds = boost::none)
        : text(std::move(text)), seconds(seconds)
    {
    }
    std::string text;
    boost::optional<double> seconds;
};

struct RemoveTextMessage : sc::event<RemoveTextMessage>
{
    explicit RemoveTextMessage(bool flag) : flag(flag) {}
    bool flag;
};

struct SetHint : sc::event<SetHint>
{
    explicit SetHint(std::string text, boost::optional<double> seconds = boost::none)
        : text(std::move(text)), seconds(seconds)
    {
    }
    std::string text;
    boost::optional<double> seconds;
};

struct RemoveHint : sc::event<RemoveHint>
{
    explicit RemoveHint(bool flag) : flag(flag) {}
    bool flag;
};

// A tutorial hint bubble of the given type, at a point in screen pixels when one is given.
struct ShowHintBubble : sc::event<ShowHintBubble>
{
    explicit ShowHintBubble(int type, boost::optional<Math::Vector3> point = boost::none)
        : type(type), point(point)
    {
    }
    int type;
    boost::optional<Math::Vector3> point;
};

struct HideHintBubble : sc::event<HideHintBubble> {};
}
