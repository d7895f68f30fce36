#pragma once

#include "engine/anim/AnimationSet.h"

#include <cstddef>
#include <string>

// The loader of AnimationSetMan: the ".animset" file's text, named by its resource name. The
// optional replacement file rewrites the raw text before it is read. A file that cannot be parsed,
// lacks a required attribute or element, or names an animation that cannot be had gives null; a
// file without "animation_set" gives an empty set. A track whose applier is unknown, or does not
// take its animation's values, is left out.
boost::intrusive_ptr<AnimationSet<SceneNode>> readAnimationSet(const std::string& name, const char* text, std::size_t size);

// Replaces every occurrence of src in text by dest, left to right, never looking into text that was
// put in. An empty src changes nothing.
void replaceAllOccurrences(std::string& text, const std::string& src, const std::string& dest);
