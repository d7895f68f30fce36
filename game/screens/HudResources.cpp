/*
 * Builds and updates the HUD's four effect scenes. The constructor fills each scene once: the
 * inventory and bottle scenes copy an imported COLLADA tree under their root, the open-inventory
 * and bottle scenes then give every marker node whose name begins with '_' its own particle
 * system, and the plant-book scene gets picture objects from an XML layout. Each root is disabled
 * right after it is filled. The accessors hand out the scenes and their roots, update advances all
 * four, and createHudResources replaces the global instance.
 */
#include "game/screens/HudResources.h"

#include "engine/core/FileRead.h"
#include "engine/core/TiXmlExt.h"
#include "engine/particles/ParticleServices.h"
#include "engine/scene/ColladaImport.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneGame.h"
#include "engine/scene/SceneNode.h"
#include "engine/scene/SceneObject2d.h"
#include "engine/scene/SceneObjectLayout.h"
#include "game/fsm/Fsm.h"

#include <tinyxml.h>

#include <vector>

// Owns the instance; createHudResources deletes the previous one before assigning a new one.
HudResources* hudResources = nullptr;

namespace
{
const char* const gravesUpPath = "/particles_ready/graves/graves_up.dae";
const char* const gravesDownPath = "/particles_ready/graves/graves_dn.dae";
const char* const gravesParticlesPath = "/particles_ready/graves/gui_graves.psysl";
const char* const bottlePath = "/particles_ready/bottle_active/bottleactive.dae";
const char* const bottleParticlesPath = "/particles_ready/bottle_active/bottle_active.psysl";
const char* const plantBookPath = "/hud/common/plant_book_appearing.xml";

// Copies the document's tree under the scene's root, its animations under the set name. A document
// that is missing or fails to import adds nothing.
void importUnderRoot(SceneGame& scene, const char* path, const char* setName)
{
    // The loaded scene is only a source: its tree is cloned into the target scene and the loaded
    // scene is freed on return.
    std::unique_ptr<Scene> loaded(Collada::Import::loadScene(path, setName));
    if (!loaded)
        return;
    // Cloning with the target scene makes the copied nodes belong to it, so they live as long as
    // it does.
    SceneNode* copy = loaded->getRoot()->cloneTree(&scene);
    scene.getRoot()->addChild(copy);
}

// Depth first, each node before its children, so markers come out in tree order; the root itself
// counts when its name starts with '_', and an unnamed node never does.
void collectParticleNodes(SceneNode* node, std::vector<SceneNode*>& found)
{
    const std::string& name = node->getNameText();
    if (!name.empty() && name[0] == '_')
        found.push_back(node);
    for (SceneNode* child : node->getChildren())
        collectParticleNodes(child, found);
}

// Each '_' node of the scene gets an unnamed child carrying its own system, emission off. A file
// that gives no system adds no children.
void attachParticlesToMarkers(SceneGame& scene, const char* path)
{
    std::vector<SceneNode*> markers;
    collectParticleNodes(scene.getRoot(), markers);
    for (SceneNode* marker : markers)
    {
        // Each marker loads its own system, so no two carriers share one. A failed load returns at
        // once: markers handled earlier keep their carriers, and the emitters are not switched off
        // below.
        ParticleMesh::Component* system = loadParticleSystem(0.0, path);
        if (!system)
            return;
        SceneNode* carrier = SceneNode::create(&scene, Name<SceneNode>(""));
        carrier->addComponent(asSceneNodeComponent(system));
        marker->addChild(carrier);
    }
    // Switched off over the whole tree after all carriers are attached, so no system emits until
    // emission is turned on again.
    enableParticleEmitters(scene.getRoot(), false);
}

// The plant book's picture objects, each from a scene-object element; an unreadable file or one
// without "objects" gives none, and an element in error ends the reading.
void readPlantBookObjects(SceneGame& scene)
{
    // Null when the file cannot be read.
    const std::unique_ptr<char[]> text = readFileText(plantBookPath);
    if (!text)
        return;
    TiXmlDocument document;
    if (!TiXmlExt::parse(document, text.get(), TIXML_ENCODING_UTF8))
        return;
    const TiXmlElement* root = document.RootElement();
    const TiXmlElement* objects = root ? root->FirstChildElement("objects") : nullptr;
    if (!objects)
        return;
    // An element that fails its layout throws; the objects already created stay in the scene, the
    // failing one included.
    try
    {
        for (const TiXmlElement* element = objects->FirstChildElement("object"); element;
             element = element->NextSiblingElement("object"))
        {
            SceneObject2d* object = SceneObject2d::create(&scene, Name<SceneNode>("plant_book_object"));
            // Added to the root before its layout is applied, so an element that throws still
            // leaves its object in the scene.
            scene.getRoot()->addChild(object);
            applySceneObjectLayout(element, plantBookPath, object);
        }
    }
    catch (const TiXmlExt::Exception&)
    {
    }
}
}

// The inventory-close scene gets no particles and the plant-book scene no COLLADA import; the
// other two have both.
HudResources::HudResources(RenderWnd& window)
    : inventoryOpen(new SceneGame(window, "scene_hud_inventory_open", false)),
      inventoryClose(new SceneGame(window, "scene_hud_inventory_close", false)),
      hintBottleUsage(new SceneGame(window, "scene_hud_hint_bottle_usage", true)),
      plantBookAppear(new SceneGame(window, "scene_hud_hint_plant_book_appear", true))
{
    importUnderRoot(*inventoryOpen, gravesUpPath, "graves_up");
    inventoryOpen->getRoot()->setEnabled(false);
    attachParticlesToMarkers(*inventoryOpen, gravesParticlesPath);

    importUnderRoot(*inventoryClose, gravesDownPath, "graves_dn");
    inventoryClose->getRoot()->setEnabled(false);

    importUnderRoot(*hintBottleUsage, bottlePath, "bottle_active");
    hintBottleUsage->getRoot()->setEnabled(false);
    attachParticlesToMarkers(*hintBottleUsage, bottleParticlesPath);

    readPlantBookObjects(*plantBookAppear);
    plantBookAppear->getRoot()->setEnabled(false);
}

// The unique pointers delete the four scenes in reverse order of declaration.
HudResources::~HudResources() = default;

SceneNode* HudResources::inventoryOpenRoot() const
{
    return inventoryOpen->getRoot();
}

SceneNode* HudResources::inventoryCloseRoot() const
{
    return inventoryClose->getRoot();
}

SceneNode* HudResources::hintBottleUsageRoot() const
{
    return hintBottleUsage->getRoot();
}

SceneNode* HudResources::plantBookAppearRoot() const
{
    return plantBookAppear->getRoot();
}

// All four scenes advance every call, whether or not their roots are enabled.
void HudResources::update(double seconds)
{
    inventoryOpen->update(seconds);
    inventoryClose->update(seconds);
    hintBottleUsage->update(seconds);
    plantBookAppear->update(seconds);
}

// The old instance is deleted first, so two sets of scenes never exist together; without a state
// machine or a window, hudResources stays null.
void createHudResources()
{
    delete hudResources;
    hudResources = nullptr;
    if (fsm && fsm->window)
        hudResources = new HudResources(*fsm->window);
}
