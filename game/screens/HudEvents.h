#pragma once

#include <boost/statechart/event.hpp>

// Events of the HUD.
namespace HudEvents
{
namespace sc = boost::statechart;

// The HUD's render pass.
struct RenderHud : sc::event<RenderHud> {};
}
