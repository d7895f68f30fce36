#pragma once

#include <boost/statechart/event.hpp>

// Events of the HUD.
namespace HudEvents
{
namespace sc = boost::statechart;

// The HUD's render pass.
struct RenderHud : sc::event<RenderHud> {};
// The hint bottle's charge changed outside the HUD: the hint selection follows it.
struct UpdateHintSelectionDialog : sc::event<UpdateHintSelectionDialog> {};
}
