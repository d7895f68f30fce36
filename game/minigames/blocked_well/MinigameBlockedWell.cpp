/*
 * Holds the blocked well's scene-name table, the top state's scene setup and plaque making, the
 * rules region's click, cursor and highlight handling, and the Init state. One static array maps
 * every id to a scene name, and Control builds its pick table from the same array, so picked
 * indexes, ids and names agree. The top state adds one hidden plaque per configured name. Init
 * then places the spelled plaques, sets the progress objects and posts EventContinue to reach
 * Idle, or stays put when anything failed to load. Control keeps the last pointer position so a
 * highlight update can run without a fresh mouse event.
 */
#include "game/minigames/blocked_well/MinigameBlockedWell.h"

#include "game/minigames/blocked_well/BlockedWellEntry.h"
#include "game/minigames/blocked_well/Idle.h"

#include "engine/core/StringBase.h"
#include "engine/render/Font.h"
#include "engine/render/FontMan.h"
#include "engine/render/MaterialMan.h"
#include "engine/scene/SceneGame.h"
#include "engine/scene/SceneObject2d.h"
#include "engine/scene/SceneText.h"
#include "game/data/GameData.h"
#include "game/screens/location/Location.h"

#include <array>
#include <cmath>
#include <cstdio>

namespace
{
// The object that the top state's static returnTarget reference is bound to.
FsmStates::MinigameReturnTarget target;

namespace BlockedWell = Gamecore::Minigames::Puzzles::BlockedWell;
typedef FsmStates::MinigameBlockedWell Top;

// "back", "exit", "letter_01" to "letter_40", their "_hl" highlights, the plaques "name_01" to
// "name_20" and "progress_01" to "progress_20".
const std::array<Name<SceneNode>, Top::tableSize>& sceneNames()
{
    // Built once on first use; later calls only return the filled array.
    static const std::array<Name<SceneNode>, Top::tableSize> names = [] {
        // Only slots 0 and 1 are set here; every later slot comes from the loops below.
        std::array<Name<SceneNode>, Top::tableSize> keys{{Name<SceneNode>("back"), Name<SceneNode>("exit")}};
        char name[24];
        // Letter i gets id 2 + i and its highlight 42 + i: letter_01 is id 2, letter_40 is id 41,
        // and letter_40_hl is id 81.
        for (std::uint32_t i = 0; i < Top::letterCount; ++i)
        {
            // %02u pads to two digits, so i = 8 gives "letter_09"; the longest name,
            // "letter_40_hl", fits the 24-byte buffer.
            std::snprintf(name, sizeof(name), "letter_%02u", i + 1);
            keys[Top::firstLetterId + i] = Name<SceneNode>(name);
            std::snprintf(name, sizeof(name), "letter_%02u_hl", i + 1);
            keys[Top::firstHighlightId + i] = Name<SceneNode>(name);
        }
        // Plaque i takes id 82 + i, so name_20 lands on 101, which equals firstProgressId; the
        // progress names therefore start one further on, with progress_01 at 102 and progress_20
        // at 121, the last of the 122 slots.
        for (std::uint32_t i = 0; i < BlockedWell::maxNames; ++i)
        {
            std::snprintf(name, sizeof(name), "name_%02u", i + 1);
            keys[Top::firstPlaqueId + i] = Name<SceneNode>(name);
            std::snprintf(name, sizeof(name), "progress_%02u", i + 1);
            keys[Top::firstProgressId + 1 + i] = Name<SceneNode>(name);
        }
        return keys;
    }();
    return names;
}
}

FsmStates::MinigameReturnTarget& FsmStates::MinigameBlockedWell::returnTarget = target;

const FsmStates::MinigameSettings FsmStates::MinigameBlockedWell::settings = {"scene_pz10", "blocked_well",
                                                                              BlockedWell::configRoot, "????"};
const char* const FsmStates::MinigameBlockedWell::firstEnterHint = "puzzles/blocked_well/hints/first_enter";

FsmStates::MinigameBlockedWell::Record* FsmStates::MinigameBlockedWell::findRecord()
{
    // Gives null when there is no game data.
    return gameData ? gameData->blockedWell.get() : nullptr;
}

const Name<SceneNode>& FsmStates::MinigameBlockedWell::sceneName(std::uint32_t id)
{
    // There is no range check here, so the id must be below tableSize; objectOf is the checked way
    // in.
    return sceneNames()[id];
}

FsmStates::MinigameBlockedWell::MinigameBlockedWell(my_context context) : MinigameTopState(context, settings)
{
    enter();
}

void FsmStates::MinigameBlockedWell::prepareScene()
{
    // The hint is shown on each entry while the record's entered flag is false.
    if (!data->entered)
        showTextMessage(firstEnterHint);
    // Without a loaded layout no plaques are made, though the hint above still shows.
    if (!layoutLoaded)
        return;
    try
    {
        // Names past maxNames get no plaque, since the table has only that many plaque ids.
        const std::size_t count = std::min(data->names.size(), BlockedWell::maxNames);
        for (std::size_t i = 0; i < count; ++i)
        {
            SceneObject2d* plaque =
                createNamePlaque(sceneName(firstPlaqueId + static_cast<std::uint32_t>(i)), data->names[i], data->font,
                                 data->correctColour, 0, static_cast<float>(data->plaqueWidth));
            getSceneRoot()->addChild(plaque);
            plaque->setInteractive(false);
            // Plaques start fully transparent and not clickable; Init makes the spelled ones
            // opaque.
            plaque->setAlphaRecursive(0.0f);
        }
    }
    catch (const std::exception&)
    {
        // A failing plaque marks the layout as not loaded, so everythingLoaded turns false and
        // Init stays instead of going on to Idle.
        layoutLoaded = false;
    }
    updateSceneNow(0.0);
}

void FsmStates::MinigameBlockedWell::arrangeSolved()
{
    // Every index that isNameFound rejects is appended after the current entries, in index order:
    // with five names and only index 2 reported found, spelled {2} becomes {2, 0, 1, 3, 4}.
    for (std::uint32_t i = 0; i < data->names.size(); ++i)
        if (!data->isNameFound(i))
            data->spelled.push_back(i);
}

SceneObject2d* FsmStates::MinigameBlockedWell::createNamePlaque(const Name<SceneNode>& name, const std::string& text,
                                                                const boost::optional<std::string>& fontPath,
                                                                std::uint32_t colour, int layoutOption,
                                                                boost::optional<float> boxWidth)
{
    SceneObject2d* object = SceneObject2d::create(&getScene(), name);
    try
    {
        boost::intrusive_ptr<Font> font;
        // Without a font manager the font stays null, so the text gets no font and the ascent
        // offset below is 0.
        if (fontMan)
        {
            if (fontPath)
                font = fontMan->get(*fontPath);
            if (!font)
                font = fontMan->getDefaultResource();
        }
        SceneText* label = SceneText::create(&getScene(), Name<SceneNode>(text));
        object->addChild(label);
        boost::intrusive_ptr<Material> material;
        if (materialMan)
        {
            material = materialMan->get("materials/quad_tex");
            if (!material)
                material = materialMan->getDefaultResource();
        }
        label->setMaterial(material.get());
        label->setFont(font.get());
        if (boxWidth)
            label->setWidth(*boxWidth);
        label->setAlignment(layoutOption, 0);
        label->setTextAndColor(text, colour);
        // Rounded to whole pixels: an ascent of 11.6 gives 12 and 11.4 gives 11. The text is
        // offset by that much on y and placed at z -0.1.
        const float ascent = font ? std::floor(font->getAscent() + 0.5f) : 0.0f;
        label->setPosition(Math::Vector3(0.0f, ascent, -0.1f));
        // The measured height comes with the text's next transform update.
        label->updateTransform(0.0);
        object->setSize(label->getWidth(), label->getHeight());
    }
    catch (...)
    {
        // The half-built object is marked for deletion before the error goes on; prepareScene
        // catches it.
        object->markForDeletion();
        throw;
    }
    return object;
}

std::vector<SceneObject2d*> FsmStates::MinigameBlockedWell::collectNamedObjects(std::uint32_t id) const
{
    std::vector<SceneNode*> nodes;
    // The search uses the name with withInstance(-1); matches that are not SceneObject2d, or that
    // are already marked for deletion, are left out.
    getScene().getRoot()->findAll(sceneName(id).withInstance(-1), nodes);
    std::vector<SceneObject2d*> objects;
    for (SceneNode* node : nodes)
        if (SceneObject2d* object = dynamic_cast<SceneObject2d*>(node))
            if (!object->isMarkedForDeletion())
                objects.push_back(object);
    return objects;
}

SceneObject2d* FsmStates::MinigameBlockedWell::objectOf(std::uint32_t id) const
{
    // Ids at or past tableSize give null instead of reading beyond the name table.
    return id < tableSize ? findObject(sceneName(id)) : nullptr;
}

FsmStates::sc::result FsmStates::enterBlockedWell(Location& location)
{
    return Location::enterMinigame<MinigameBlockedWell>(location);
}

const NameIndexTable& FsmStates::BlockedWellStates::Control::nameTable()
{
    // Built from the same array as sceneName, so a picked index is also a scene-object id.
    static const NameIndexTable table(sceneNames().data(), sceneNames().size());
    return table;
}

FsmStates::BlockedWellStates::Control::~Control()
{
    // Hides the lit highlight, so a Reinit, which re-enters Control, leaves no letter lit.
    forgetHighlight();
}

void FsmStates::BlockedWellStates::Control::forgetHighlight()
{
    if (highlighted)
        showHighlight(*highlighted, false);
    highlighted = boost::none;
}

FsmStates::sc::result FsmStates::BlockedWellStates::Control::react(const FsmEvents::MouseEvent& event)
{
    // Stored before the base class handles the event, so any highlight update that the event
    // triggers sees the new position.
    pointer = std::make_pair(event.x, event.y);
    return MinigameControl::react(event);
}

boost::optional<std::uint32_t> FsmStates::BlockedWellStates::Control::letterOf(std::uint32_t id) const
{
    // Only ids 2 to 41 are letters; highlight ids start at 42.
    if (id < MinigameBlockedWell::firstLetterId || id >= MinigameBlockedWell::firstHighlightId)
        return boost::none;
    const std::uint32_t letter = id - MinigameBlockedWell::firstLetterId;
    // A letter object beyond the alphabet stands for nothing.
    if (letter >= data.alphabet.size())
        return boost::none;
    return letter;
}

void FsmStates::BlockedWellStates::Control::postClick(std::uint32_t id)
{
    Fsm& machine = outermost_context();
    const boost::optional<std::uint32_t> letter = letterOf(id);
    // On a solved puzzle, letter clicks become idle clicks too, so no state hears a letter after
    // the end.
    if (letter && !data.solved)
        machine.postDeferredEvent(BlockedWellEvents::LetterClicked(*letter));
    else
        machine.postDeferredEvent(BlockedWellEvents::IdleClick());
}

boost::optional<Name<Gamecore::Cursor>> FsmStates::BlockedWellStates::Control::cursorFor(std::uint32_t id) const
{
    // The interact cursor shows only over a usable letter; otherwise none is returned.
    if (letterOf(id) && !data.solved)
        return MinigameFrame::interactCursor();
    return boost::none;
}

void FsmStates::BlockedWellStates::Control::onPointerMove(const FsmEvents::MouseEvent&)
{
    // A refresh of false changes the highlights only when the letter under the pointer has
    // changed.
    outermost_context().processEvent(BlockedWellEvents::UpdateLetterHighlights(false));
}

void FsmStates::BlockedWellStates::Control::onPointerElsewhere(const FsmEvents::MouseEvent&)
{
    // Forgetting the pointer makes the next update find no letter and turn the highlight off.
    pointer = boost::none;
    // While busy the highlights stand still; the end of the busy spell brings them in line.
    if (!top.busy)
        outermost_context().processEvent(BlockedWellEvents::UpdateLetterHighlights(false));
}

void FsmStates::BlockedWellStates::Control::showHighlight(std::uint32_t letter, bool on) const
{
    if (SceneObject2d* object = top.objectOf(MinigameBlockedWell::firstHighlightId + letter))
        object->setVisible(on);
}

FsmStates::sc::result FsmStates::BlockedWellStates::Control::react(const BlockedWellEvents::UpdateLetterHighlights& event)
{
    boost::optional<std::uint32_t> hovered;
    // Only ids 2 to 41 count as letters here; any other pick, or no known pointer, leaves no
    // letter hovered.
    if (pointer)
        if (const boost::optional<std::uint32_t> id = top.pickId(nameTable(), pointer->first, pointer->second))
            if (*id >= MinigameBlockedWell::firstLetterId && *id < MinigameBlockedWell::firstHighlightId)
                hovered = *id - MinigameBlockedWell::firstLetterId;
    // On a change the old highlight goes dark and the new one lights unless the puzzle is busy.
    // While busy the new letter is still recorded, so a later update with refresh set lights it.
    if (hovered != highlighted)
    {
        if (highlighted)
            showHighlight(*highlighted, false);
        highlighted = hovered;
        if (highlighted)
            showHighlight(*highlighted, !top.busy);
    }
    else if (event.refresh && highlighted)
        showHighlight(*highlighted, !top.busy);
    return discard_event();
}

FsmStates::BlockedWellStates::ControlStates::Init::Init(my_context context) : my_base(context)
{
    MinigameBlockedWell& top = this->context<MinigameBlockedWell>();
    // Returning here posts no EventContinue, so this Init never moves on to Idle.
    if (!top.everythingLoaded())
        return;
    const MinigameBlockedWell::Record& record = *top.data;
    // The i-th spelled name goes to the i-th position, so plaque positions follow spelling order;
    // spelled entries beyond the position list are not moved or shown.
    for (std::size_t i = 0; i < record.spelled.size() && i < record.namePositions.size(); ++i)
        if (SceneObject2d* plaque = top.objectOf(MinigameBlockedWell::firstPlaqueId + record.spelled[i]))
        {
            plaque->setPosition(record.namePositions[i]);
            plaque->setAlphaRecursive(1.0f);
        }
    // Progress k lights once k names are spelled: with three spelled, progress_01 to progress_03
    // are opaque and the rest transparent, and every instance of each name is set.
    for (std::uint32_t k = 1; k <= record.names.size() && k <= BlockedWell::maxNames; ++k)
        for (SceneObject2d* progress : top.collectNamedObjects(MinigameBlockedWell::firstProgressId + k))
            progress->setAlpha(k <= record.spelled.size() ? 1.0f : 0.0f);
    // The state does not transit inside its constructor; the reaction to this posted event makes
    // the move to Idle.
    outermost_context().postDeferredEvent(EventContinue());
}

FsmStates::sc::result FsmStates::BlockedWellStates::ControlStates::Init::react(const EventContinue&)
{
    return transit<Idle>();
}
