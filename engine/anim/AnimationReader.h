#pragma once

#include <boost/intrusive_ptr.hpp>

#include <cstddef>
#include <string>

class Animation;
class TiXmlElement;

// The ".anim" file: one key track or constant of floats, 3-vectors or pictures. Every failure
// (unparsable text, a missing element or attribute, a value that does not convert) gives null; a
// picture that does not exist shows the texture manager's default texture instead.

// The loader of AnimationMan: the file's text, named by its resource name.
boost::intrusive_ptr<Animation> readAnimation(const std::string& name, const char* text, std::size_t size);
// An element with a "type" naming its "keys" or "const" child; filePath is the file it stands in,
// against which picture paths are resolved.
boost::intrusive_ptr<Animation> readAnimationElement(const TiXmlElement* element, const std::string& filePath);
boost::intrusive_ptr<Animation> readKeyTrack(const TiXmlElement* keys, const std::string& filePath);
boost::intrusive_ptr<Animation> readConstantAnimation(const TiXmlElement* constant, const std::string& filePath);
