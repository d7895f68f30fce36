#pragma once

#include <string>

class Scene;
class SceneObject2d;
class ScenePatch2d;
class TiXmlElement;

// The scene-object element of 2D screen layouts: child elements that say where an object stands,
// which picture, material, size and animation set it has, whether it reacts to clicks, which
// particle systems and sub-scenes hang below it, how transparent and whether visible it is.
// Children are applied in one fixed order whatever their order in the file; of each tag only the
// first counts, except "particles", which may repeat. File names are relative to the layout file.
//
// A missing picture, material or animation set falls back to its manager's default; a missing
// particle or sub-scene file adds nothing. A required attribute that is missing or a value that
// does not convert throws (TiXmlExt::AttributeException, TiXmlExt::ConversionException, the
// latter also a boost::bad_lexical_cast): what was applied before stays applied.
void applySceneObjectLayout(const std::string& layoutPath, const TiXmlElement* element, SceneObject2d* object);
// The same with the element first, as the screen readers pass it.
void applySceneObjectLayout(const TiXmlElement* element, const std::string& layoutPath, SceneObject2d* object);

// A new patch of the voodoo-circle layout, without parent: named by the element's "name", with
// the cell counts of its "discretization" child and the vertex alpha of its "vertex_alpha" child,
// then filled as a scene object whose "alpha" child is called "patch_alpha". Files are relative
// to "/minigames/voodoo_circle/layout.xml". More than 1024 cells along a side throw
// TiXmlExt::ConversionException. A patch that fails part-way is deleted before the error goes on.
ScenePatch2d* createScenePatch2dFromLayout(const TiXmlElement* element, Scene* scene);
ScenePatch2d* createScenePatch2dFromLayout(Scene* scene, const TiXmlElement* element);
