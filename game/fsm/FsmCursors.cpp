/*
 * Builds and drives the game's own cursor. loadCursors makes a separate scene holding a cursor
 * sprite, a child sprite for the carried object, and one holder node under the sprite for each
 * element of the cursor XML table, carrying that cursor's optional scene and particles. Each
 * frame, updateCursor first lets the states answer the cursor event, then looks up the request's
 * effective cursor in the table and puts its picture and hot spot on the sprite; an unknown name
 * hides the sprite's quad. Nothing is shown until loadCursors has set cursorSprite.
 */
#include "game/fsm/Fsm.h"

#include "engine/anim/AnimationSet.h"
#include "engine/anim/AnimationSetInst.h"
#include "engine/anim/AnimationSetMan.h"
#include "engine/anim/AnimationSetSlot.h"
#include "engine/core/FileRead.h"
#include "engine/core/TiXmlExt.h"
#include "engine/core/PathUtil.h"
#include "engine/particles/ParticleServices.h"
#include "engine/render/TextureInst.h"
#include "engine/render/TextureMan.h"
#include "engine/scene/ColladaImport.h"
#include "engine/render/MeshComponent.h"
#include "engine/render/RenderWnd.h"
#include "engine/scene/SceneGame.h"
#include "engine/scene/SceneObject2d.h"
#include "game/fsm/CursorRequest.h"

#include <tinyxml.h>

#include <memory>

namespace
{
const char* const cursorsPath = "cursors/cursors.xml";
const char* const applyUsefulSet = "/cursors/apply_useful";
const float cursorDepth = -100.0f;

// When the set is missing, this falls back to the manager's default resource. It answers null only
// when there is no manager, and prepareAttachedSprite then does nothing.
boost::intrusive_ptr<AnimationSet<SceneNode>> applyUsefulAnimation()
{
    if (!animationSetMan)
        return nullptr;
    if (boost::intrusive_ptr<AnimationSet<SceneNode>> set = animationSetMan->get(applyUsefulSet))
        return set;
    return animationSetMan->getDefaultResource();
}

boost::intrusive_ptr<Texture> cursorPicture(const std::string& path)
{
    if (!textureMan)
        return nullptr;
    if (boost::intrusive_ptr<Texture> texture = textureMan->get(path))
        return texture;
    return textureMan->getDefaultResource();
}

// A missing or unparsable attribute reads as 0, so a cursor without spotX has its hot spot on the
// picture's left edge.
float floatAttribute(const TiXmlElement* element, const char* name)
{
    float value = 0.0f;
    if (element->QueryFloatAttribute(name, &value) != TIXML_SUCCESS)
        return 0.0f;
    return value;
}

// The carried object's sprite gets the apply-useful animation, ready but not playing.
void prepareAttachedSprite(SceneObject2d& sprite, const boost::intrusive_ptr<AnimationSet<SceneNode>>& set)
{
    if (!set)
        return;
    AnimationSetSlotList& slots = sprite.getAnimationSetSlots();
    // The instance is added and started so that the slot exists, then deactivated. updateCursor
    // switches it on only while the apply-useful cursor is requested.
    addAnimationSetInst(slots, set->createInstance(nullptr, false), 1.0f);
    startAnimationSetSlot(slots, set.get(), true, true);
    if (AnimationSetSlot* slot = findAnimationSetSlot(slots, set.get()))
        slot->active = false;
}

// The optional scene of a cursor, copied under its holder and playing "loop"; the particles go to the
// scene's '_' nodes. Answers whether some node took the particles.
bool placeCursorScene(SceneNode& holder, const std::string& scenePath, const std::string& particlesPath)
{
    std::unique_ptr<Scene> loaded(Collada::Import::loadScene(scenePath, "loop"));
    if (!loaded)
        return false;
    // The loaded scene is only a source: its tree is cloned into the holder's scene and the loaded
    // copy is freed at once.
    SceneNode* copy = loaded->getRoot()->cloneTree(holder.getOwnerScene());
    loaded.reset();
    holder.addChild(copy);
    holder.startAnimationSet("loop", true, true);
    // Answering false here keeps the caller from loading the particles as a separate system, since
    // there are none.
    if (particlesPath.empty())
        return false;
    return attachParticleSystems(&holder, particlesPath, 0.0) > 0;
}
}

void Fsm::loadCursors()
{
    // The sprite pointers are cleared together with the table because both sprites and every
    // holder belong to the old scene, which the reset destroys.
    cursorTable.clear();
    attachedCursorSprite = nullptr;
    cursorSprite = nullptr;
    cursorScene.reset();

    cursorScene.reset(new SceneGame(*window, "", true));
    cursorSprite = SceneObject2d::create(cursorScene.get(), Name<SceneNode>("cursor"));
    cursorScene->getRoot()->addChild(cursorSprite);
    attachedCursorSprite = SceneObject2d::create(cursorScene.get(), Name<SceneNode>("cursor_attached"));
    cursorSprite->addChild(attachedCursorSprite);
    attachedCursorSprite->setVisible(true);
    attachedCursorSprite->setPosition(Math::Vector3(0.0f, 0.0f, 1.0f));
    // Looked up once per reading of the cursors: a set missing from the data is not sought again on the
    // disk every frame.
    applyUsefulSet = applyUsefulAnimation();
    prepareAttachedSprite(*attachedCursorSprite, applyUsefulSet);

    if (const std::unique_ptr<char[]> text = readFileText(cursorsPath))
    {
        TiXmlDocument document;
        TiXmlExt::parse(document, text.get(), TIXML_ENCODING_UTF8);
        // A parse error or a missing root leaves the table empty while the sprites still exist, so
        // every cursor then hides its quad.
        const TiXmlElement* root = document.Error() ? nullptr : document.FirstChildElement("cursors");
        for (const TiXmlElement* element = root ? root->FirstChildElement() : nullptr; element;
             element = element->NextSiblingElement())
        {
            // The element's tag names the cursor and also gives its picture path, resolved
            // relative to the XML file.
            const std::string picturePath = resolveRelativePath(cursorsPath, element->ValueStr());
            const char* scene = element->Attribute("scene");
            const char* particles = element->Attribute("particles");
            const std::string particlesPath = particles ? resolveRelativePath(cursorsPath, particles) : std::string();

            SceneNode* holder = SceneNode::create(cursorScene.get(), Name<SceneNode>(""));
            cursorSprite->addChild(holder);
            // Particles go into the scene's '_' nodes when a scene takes them. Otherwise they are
            // loaded as one system directly on the holder.
            bool particlesPlaced = scene && placeCursorScene(*holder, resolveRelativePath(cursorsPath, scene), particlesPath);
            if (!particlesPlaced && !particlesPath.empty())
                if (ParticleMesh::Component* system = loadParticleSystem(0.0, particlesPath))
                    holder->addComponent(asSceneNodeComponent(system));

            CursorEntry entry;
            entry.spotX = floatAttribute(element, "spotX");
            entry.spotY = floatAttribute(element, "spotY");
            entry.picture = createTextureInst(cursorPicture(picturePath));
            entry.holder = holder;
            // The holder is offset by the negative hot spot, which matches the pivot set on the
            // sprite when this cursor is shown.
            holder->setPosition(Math::Vector3(-entry.spotX, -entry.spotY, 0.0f));
            // If two elements share a name, emplace keeps the first. The later holder still hangs
            // under the sprite but is never enabled through the table.
            cursorTable.emplace(Name<Gamecore::Cursor>(element->ValueStr()), entry);
        }
    }
    // Every emitter starts off, and updateCursor enables only the holder of the cursor on show.
    enableParticleEmitters(cursorSprite, false);
}

void Fsm::updateCursor()
{
    updateCursor(window->getMouseX(), window->getMouseY());
}

void Fsm::updateCursor(int mouseX, int mouseY)
{
    FsmBase::updateCursor(mouseX, mouseY);
    if (!cursorSprite)
        return;
    // The request is read only after FsmBase::updateCursor, because the states write it while
    // answering the cursor event.
    const CursorRequest& request = currentCursorRequest();
    const Name<Gamecore::Cursor> effective = request.effectiveCursor();
    // On a change, all emitters are switched off so the previous cursor's particles stop; the new
    // cursor's holder is enabled again below. On the first call there is no previous cursor, so
    // nothing is switched off.
    if (lastEffectiveCursor && !lastEffectiveCursor->matches(effective))
        enableParticleEmitters(cursorSprite, false);
    lastEffectiveCursor.reset(new Name<Gamecore::Cursor>(effective));

    const auto found = cursorTable.find(effective);
    if (found == cursorTable.end())
    {
        // Only the sprite's own quad goes: its children keep their enabled flags.
        cursorSprite->setPicture(nullptr);
        cursorSprite->getMeshComponent()->setVisible(false);
        if (attachedCursorSprite)
            attachedCursorSprite->setVisible(false);
        return;
    }
    const CursorEntry& entry = found->second;
    if (cursorFollowsMouse)
        cursorSprite->setPosition(Math::Vector3(static_cast<float>(mouseX), static_cast<float>(mouseY), cursorDepth));
    // The pivot is set only when it differs from the entry's hot spot.
    if (cursorSprite->getPivotX() != entry.spotX || cursorSprite->getPivotY() != entry.spotY)
        cursorSprite->setPivot(entry.spotX, entry.spotY);
    cursorSprite->setPicture(entry.picture);
    cursorSprite->getMeshComponent()->setVisible(true);
    enableParticleEmitters(entry.holder, true);

    if (!attachedCursorSprite)
        return;
    const float scale = attachedCursorSprite->getScale() * attachedCursorSprite->getFrameScale();
    // The pivot is the centre of the scaled picture, for example width 64, scale 1 and frame scale
    // 0.5 give a pivot x of 16.
    attachedCursorSprite->setPivot(attachedCursorSprite->getWidth() * 0.5f * scale,
                                   attachedCursorSprite->getHeight() * 0.5f * scale);
    // The carried object shows only when the screen allows it, an object is held and no overlay is
    // open.
    attachedCursorSprite->setVisible(attachedCursorAllowed && request.objectHeld && !request.overlayOpen);
    if (applyUsefulSet)
        if (AnimationSetSlot* slot = findAnimationSetSlot(attachedCursorSprite->getAnimationSetSlots(), applyUsefulSet.get()))
            slot->active = isApplyUsefulCursor(request);
}

void Fsm::setCursorPosition(int x, int y)
{
    // Unlike updateCursor, this moves the sprite even while cursorFollowsMouse is cleared, and it
    // does not consult the table.
    if (!cursorSprite)
        return;
    cursorSprite->setPosition(Math::Vector3(static_cast<float>(x), static_cast<float>(y), cursorDepth));
    cursorSprite->setTransformDirty();
}

void Fsm::setCursorEnabled(const Name<Gamecore::Cursor>& cursor, bool enabled)
{
    const auto found = cursorTable.find(cursor);
    if (found != cursorTable.end())
        found->second.holder->setEnabled(enabled);
}
