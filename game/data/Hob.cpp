/*
 * Builds one round of a hidden-object scene from its XML file and answers clicks on it. load
 * reseeds the random generator and calls read, which fills the scene in a fixed order: decoration
 * objects, the candidate items of each group, the twelve slots (each takes a named or random item
 * whose pieces become scene objects), and last the unpicked items as decoration. During play
 * findPart picks the nearest piece under a point, and takeObjectAt or takeObject removes that
 * piece from its slot. assignReloaded moves a fresh load into an existing round, and only the
 * slots are saved.
 */
#include "game/data/Hob.h"

#include "engine/core/FileRead.h"
#include "engine/core/PathUtil.h"
#include "engine/core/SerializeArchive.h"
#include "engine/core/TiXmlExt.h"
#include "engine/scene/SceneGame.h"
#include "engine/scene/SceneObject2d.h"
#include "engine/scene/SceneObjectLayout.h"
#include "platform/Random.h"

#include <tinyxml.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <iterator>

namespace Gamecore
{
namespace
{
// Puts the generator back on the sequence it was on before a load, whichever way the load ends.
class ReseedOnExit
{
public:
    explicit ReseedOnExit(unsigned int value) : value(value) {}
    // Runs on every exit from load, by return or by exception, so the generator never stays on the
    // round's seed.
    ~ReseedOnExit() { Random::srand(value); }
    ReseedOnExit(const ReseedOnExit&) = delete;
    ReseedOnExit& operator=(const ReseedOnExit&) = delete;

private:
    unsigned int value;
};

// The candidate items of one group of the file, by name in byte order; picked items leave it.
struct CandidateGroup
{
    bool leftoversShown = true;
    // Because the names are kept in byte order, a random pick by index depends only on the file
    // and the seed.
    std::map<std::string, const TiXmlElement*> items;
};

// A scene file that is wrong in a way no accessor reports (duplicates, foreign elements, missing
// groups or items) fails like one with a missing element.
[[noreturn]] void readingFailure()
{
    throw TiXmlExt::Exception();
}

// Only the piece's first "inventory" child counts. drop and remove are true for any nonzero
// number.
boost::optional<HobGroup::InventoryUse> readInventoryUse(const TiXmlElement* piece)
{
    const TiXmlElement* element = piece->FirstChildElement("inventory");
    if (!element)
        return boost::none;
    HobGroup::InventoryUse use;
    use.object = Name<InventoryObject>(TiXmlExt::attribute<std::string>(element, "name"));
    use.drop = TiXmlExt::attribute<int>(element, "drop") != 0;
    use.remove = TiXmlExt::attribute<int>(element, "remove") != 0;
    use.message = TiXmlExt::attribute<std::string>(element, "message");
    return use;
}

bool hasTag(const TiXmlElement* element, const char* tag)
{
    return std::string(element->Value()) == tag;
}
}

Hob::Hob(const std::string& path, const std::string& roundName, unsigned int seed, RenderWnd& window)
    : name(path), roundName(roundName), seed(seed), scene(new SceneGame(window, "", true))
{
}

Hob::~Hob() = default;

boost::intrusive_ptr<Hob> Hob::load(unsigned int seed, const std::string& path, const std::string& roundName,
                                    RenderWnd& window)
{
    // The restore value must be drawn before srand(seed), or it would come from the round's own
    // sequence.
    const ReseedOnExit reseed(static_cast<unsigned int>(Random::rand()));
    Random::srand(seed);
    // Created before reading, so a failure part way through still returns the pieces built so far.
    boost::intrusive_ptr<Hob> hob(new Hob(path, roundName, seed, window));
    // A reading failure is silent: the round keeps what was built before it and the screen shows that.
    try
    {
        hob->read(path);
    }
    catch (const TiXmlExt::Exception&)
    {
    }
    catch (const std::exception&) // a value that does not convert, a bad particle file named by an object
    {
    }
    return hob;
}

SceneObject2d* Hob::addObject(const std::string& objectName)
{
    SceneObject2d* object = SceneObject2d::create(scene.get(), Name<SceneNode>(objectName));
    // Every piece of an item shares the item's name, with no instance of its own.
    object->setName(Name<SceneNode>(objectName));
    scene->getRoot()->addChild(object);
    return object;
}

void Hob::read(const std::string& path)
{
    // A missing file, a parse error or no "hob" element at the top each stops reading before
    // anything is built.
    const std::unique_ptr<char[]> text = readFileText(path);
    if (!text)
        readingFailure();
    TiXmlDocument document;
    TiXmlExt::parse(document, text.get());
    if (document.Error())
        readingFailure();
    const TiXmlElement* root = document.FirstChildElement("hob");
    if (!root)
        readingFailure();
    tallycode = TiXmlExt::attributeOrDefault(root, "tallycode", "");

    const TiXmlElement* environment = TiXmlExt::childElement(root, "environment");
    for (const TiXmlElement* element = environment->FirstChildElement("object"); element;
         element = TiXmlExt::nextSiblingElement(element))
    {
        // Every decoration gets the node name "environment". Only the decorations with a "message"
        // child get an entry in environmentMessages, keyed by the object.
        SceneObject2d* object = addObject("environment");
        environmentObjects.push_back(object);
        applySceneObjectLayout(element, path, object);
        if (const TiXmlElement* message = element->FirstChildElement("message"))
            environmentMessages[object] = TiXmlExt::attribute<std::string>(message, "value");
    }

    std::map<std::string, CandidateGroup> candidates;
    const TiXmlElement* groupsElement = TiXmlExt::childElement(root, "groups");
    // Each child element of "groups" is one group named by its tag, and a repeated tag fails.
    for (const TiXmlElement* element = groupsElement->FirstChildElement(); element;
         element = element->NextSiblingElement())
    {
        const auto inserted = candidates.emplace(element->Value(), CandidateGroup());
        if (!inserted.second)
            readingFailure();
        CandidateGroup& group = inserted.first->second;
        // Only an "environment" attribute that is present and equal to 0 hides the group's
        // leftovers; an absent or nonzero attribute keeps them shown.
        if (element->Attribute("environment") && TiXmlExt::attribute<unsigned int>(element, "environment") == 0)
            group.leftoversShown = false;
        for (const TiXmlElement* item = element->FirstChildElement(); item; item = item->NextSiblingElement())
        {
            // Items must be "object" or "complex" elements, each with a "name" that is unique
            // within its group.
            if (!hasTag(item, "object") && !hasTag(item, "complex"))
                readingFailure();
            if (!group.items.emplace(TiXmlExt::attribute<std::string>(item, "name"), item).second)
                readingFailure();
        }
    }

    const TiXmlElement* round = TiXmlExt::childElement(TiXmlExt::childElement(root, "rounds"), roundName);
    for (unsigned int slot = 0; slot < slotCount; ++slot)
    {
        char slotTag[16];
        // The tags run from slot00 to slot11, and each one must be present in the round.
        std::snprintf(slotTag, sizeof slotTag, "slot%02u", slot);
        const TiXmlElement* slotElement = TiXmlExt::childElement(round, slotTag);
        const auto group = candidates.find(TiXmlExt::attribute<std::string>(slotElement, "group"));
        if (group == candidates.end())
            readingFailure();
        std::map<std::string, const TiXmlElement*>& items = group->second.items;
        auto item = items.end();
        // A named item must exist in the group. Otherwise one random draw per unnamed slot, in
        // slot order, picks among the items still left.
        if (const char* itemName = slotElement->Attribute("object"))
        {
            item = items.find(itemName);
            if (item == items.end())
                readingFailure();
        }
        else
        {
            if (items.empty())
                readingFailure();
            // Example: with "apple", "key" and "rope" left and a draw of 4, n is 4 % 3 = 1 and the
            // slot takes "key".
            const unsigned int n = static_cast<unsigned int>(Random::rand()) % static_cast<unsigned int>(items.size());
            item = std::next(items.begin(), n);
        }

        HobGroup& target = groups[slot];
        target.name = item->first;
        std::vector<const TiXmlElement*> pieces;
        // A complex item's pieces are its "object" children; any other item is its own single
        // piece.
        if (hasTag(item->second, "complex"))
        {
            for (const TiXmlElement* piece = item->second->FirstChildElement("object"); piece;
                 piece = TiXmlExt::nextSiblingElement(piece))
                pieces.push_back(piece);
        }
        else
            pieces.push_back(item->second);
        for (const TiXmlElement* piece : pieces)
        {
            // Each piece is its own scene object, named after the item.
            SceneObject2d* object = addObject(target.name);
            applySceneObjectLayout(piece, path, object);
            HobGroup::Part part;
            part.name = target.name;
            part.sceneObject = object;
            part.inventoryUse = readInventoryUse(piece);
            target.parts.push_back(std::move(part));
        }
        // Erasing the pick stops later slots of the same group from taking it again and keeps it
        // out of the leftovers.
        items.erase(item);
    }

    // Script paths are joined to the scene file's folder; a missing attribute leaves that script
    // unset.
    if (const char* script = round->Attribute("script_enter"))
        enterScript = joinToBaseFolder(path, script);
    if (const char* script = round->Attribute("script_exit"))
        exitScript = joinToBaseFolder(path, script);
    if (const char* script = round->Attribute("script_complete"))
        completeScript = joinToBaseFolder(path, script);
    // Both congratulation attributes are required, and the image path gets forward slashes.
    congratulations = TiXmlExt::attribute<std::string>(round, "congratulations");
    congratulationsImage = TiXmlExt::attribute<std::string>(round, "congratulations_image");
    std::replace(congratulationsImage.begin(), congratulationsImage.end(), '\\', '/');

    // What no slot took stays in the picture as decoration, unless its group says otherwise.
    for (auto group = candidates.begin(); group != candidates.end(); ++group)
    {
        if (!group->second.leftoversShown)
            continue;
        for (auto item = group->second.items.begin(); item != group->second.items.end(); ++item)
        {
            std::vector<const TiXmlElement*> pieces;
            // Unlike the slot loop, the tag is not checked here: an item with "object" children
            // places those children, and any other item places itself.
            for (const TiXmlElement* piece = item->second->FirstChildElement("object"); piece;
                 piece = TiXmlExt::nextSiblingElement(piece))
                pieces.push_back(piece);
            if (pieces.empty())
                pieces.push_back(item->second);
            for (const TiXmlElement* piece : pieces)
            {
                // Leftover decorations get no message entry, so findEnvironmentMessage never
                // answers for them.
                SceneObject2d* object = addObject("environment");
                environmentObjects.push_back(object);
                applySceneObjectLayout(piece, path, object);
            }
        }
    }
}

// A smaller world z counts as nearer. Example: a piece at z 5 under the point loses to one at z 2,
// and a decoration at z 1 hit at the same point makes the answer none.
boost::optional<Hob::PartLocation> Hob::findPart(float x, float y) const
{
    boost::optional<PartLocation> best;
    float bestDepth = 0.0f;
    for (unsigned int slot = 0; slot < slotCount; ++slot)
    {
        // index is the piece's position in its slot's parts, which findObjectAt and takeObjectAt
        // reach with std::next.
        unsigned int index = 0;
        for (const HobGroup::Part& part : groups[slot].parts)
        {
            if (part.sceneObject->hitTest(x, y))
            {
                const float depth = part.sceneObject->getWorldPosition().z;
                if (!best || depth < bestDepth)
                {
                    best = PartLocation{slot, index};
                    bestDepth = depth;
                }
            }
            ++index;
        }
    }
    if (!best)
        return boost::none;
    // A decoration at exactly the best depth does not block the piece.
    for (const SceneObject2d* decoration : environmentObjects)
        if (decoration->hitTest(x, y) && decoration->getWorldPosition().z < bestDepth)
            return boost::none;
    return best;
}

HobGroup::Part* Hob::findObjectAt(float x, float y)
{
    const boost::optional<PartLocation> found = findPart(x, y);
    if (!found)
        return nullptr;
    return &*std::next(groups[found->slot].parts.begin(), found->index);
}

SceneObject2d* Hob::takeObjectAt(float x, float y)
{
    const boost::optional<PartLocation> found = findPart(x, y);
    if (!found)
        return nullptr;
    HobGroup& group = groups[found->slot];
    // The object pointer is read before removePart changes the slot's parts.
    SceneObject2d* object = std::next(group.parts.begin(), found->index)->sceneObject;
    group.removePart(found->index);
    return object;
}

SceneObject2d* Hob::takeObject(const HobGroup::Part* part)
{
    for (HobGroup& group : groups)
    {
        unsigned int index = 0;
        for (const HobGroup::Part& candidate : group.parts)
        {
            // The record is matched by address, not by value, so a copy of a record finds nothing.
            if (&candidate == part)
            {
                SceneObject2d* object = candidate.sceneObject;
                group.removePart(index);
                return object;
            }
            ++index;
        }
    }
    return nullptr;
}

bool Hob::isComplete() const
{
    // True only when all twelve slots report empty.
    return std::all_of(groups.begin(), groups.end(), [](const HobGroup& group) { return group.isEmpty(); });
}

boost::optional<std::string> Hob::findEnvironmentMessage(unsigned int x, unsigned int y) const
{
    for (const SceneObject2d* decoration : environmentObjects)
    {
        const auto message = environmentMessages.find(decoration);
        // Integer screen points are converted to float for the same hit test that findPart uses.
        if (message != environmentMessages.end() &&
            decoration->hitTest(static_cast<float>(x), static_cast<float>(y)))
            return message->second;
    }
    return boost::none;
}

void Hob::assignReloaded(Hob& fresh)
{
    name = fresh.name;
    roundName = std::move(fresh.roundName);
    seed = fresh.seed;
    for (unsigned int slot = 0; slot < slotCount; ++slot)
    {
        // Each fresh slot is reset after the move, so the fresh round keeps no piece that now
        // belongs to this one.
        groups[slot] = std::move(fresh.groups[slot]);
        fresh.groups[slot] = HobGroup();
    }
    environmentObjects = std::move(fresh.environmentObjects);
    // Cleared after each move, since a moved-from container is only guaranteed to be valid, not
    // empty.
    fresh.environmentObjects.clear();
    environmentMessages = std::move(fresh.environmentMessages);
    fresh.environmentMessages.clear();
    enterScript = std::move(fresh.enterScript);
    exitScript = std::move(fresh.exitScript);
    completeScript = std::move(fresh.completeScript);
    fresh.enterScript = fresh.exitScript = fresh.completeScript = boost::none;
    congratulations = std::move(fresh.congratulations);
    congratulationsImage = std::move(fresh.congratulationsImage);
    tallycode = std::move(fresh.tallycode);
    // Last, once nothing here points into the old scene any more.
    scene = std::move(fresh.scene);
}

void Hob::serialize(SerializeArchive& archive)
{
    // Nothing but the slots goes into the archive: the name, seed, scene, scripts and messages are
    // not written.
    for (HobGroup& group : groups)
        archive % group;
}
}
