#pragma once

#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneCamera.h"
#include "engine/scene/SceneGame.h"

#include <boost/statechart/custom_reaction.hpp>
#include <boost/statechart/result.hpp>
#include <boost/statechart/simple_state.hpp>

namespace FsmStates
{
namespace sc = boost::statechart;

// The drawing region of a minigame S: on each render event E it clears the depth buffer only and draws
// S's scene (`S::getScene()`) through its camera at full alpha, over what the passes before it drew.
// Every event goes on to the outer states.
template <class S, class E, int Region>
struct RenderFromScene : sc::simple_state<RenderFromScene<S, E, Region>, typename S::template orthogonal<Region>>
{
    typedef sc::custom_reaction<E> reactions;

    sc::result react(const E&)
    {
        if (renderSystem)
            renderSystem->clear(2u, 0u, 1.0f);
        if (SceneCamera* camera = this->template context<S>().getScene().getCamera())
            camera->render(1.0f);
        return this->forward_event();
    }
};
}
