#pragma once

// Everything that can change a picture the render windows show says so here: scene nodes that move,
// appear or go, renderables that change, meshes rewritten, pictures stepping to another frame, widgets
// and states that change. A window whose last drawn frame saw every change so far is not drawn again
// (see RenderSystem::renderFrame). Nothing happens without a render system.
void noteDrawnChange();
