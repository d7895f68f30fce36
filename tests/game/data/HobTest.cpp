/*
 * Unit tests of Hob round loading and play against small scene files. They cover which items
 * random slots draw for a seed and how the random generator continues afterwards. They cover how
 * broken or incomplete files stop loading with what was already built, and which of several
 * overlapping pieces a point finds. They also cover how taking, saving, reloading and reassigning
 * a round carry found pieces. Scenes come from test data or from helpers that assemble XML text
 * from pieces, a pad group that fills unused slots, and round elements; writeScene and load are
 * the HobTest fixture's.
 */
#include "HobTestRig.h"

#include "engine/core/SerializeArchiveXmlLoading.h"
#include "engine/core/SerializeArchiveXmlSaving.h"
#include "platform/Random.h"

#include <tinyxml.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using Gamecore::Hob;
using Gamecore::HobGroup;

namespace
{
// Slot names in slot order, used to compare picks between loads.
std::vector<std::string> slotNames(const Hob& hob)
{
    std::vector<std::string> names;
    for (const HobGroup& group : hob.groups)
        names.push_back(group.name);
    return names;
}

// What the round's draws give: after the value kept for later, one draw per random slot over the
// names left, in name order.
std::vector<std::string> drawnPicks(unsigned seed, std::vector<std::string> names, unsigned slots)
{
    // Sorting first gives the name order the draws run over. Each draw takes rand() modulo the
    // names left and removes that name, so no name repeats; with 14 names a draw of 30 picks index
    // 30 % 14 = 2, "c", and 13 names remain.
    std::sort(names.begin(), names.end());
    Random::srand(seed);
    std::vector<std::string> picks;
    for (unsigned slot = 0; slot < slots; ++slot)
    {
        const unsigned n = static_cast<unsigned>(Random::rand()) % static_cast<unsigned>(names.size());
        picks.push_back(names[n]);
        names.erase(names.begin() + n);
    }
    return picks;
}

// One single-character string per character from the first character of from to that of to,
// inclusive; letters("a", "n") gives 14 names.
std::vector<std::string> letters(const char* from, const char* to)
{
    std::vector<std::string> result;
    for (char c = *from; c <= *to; ++c)
        result.push_back(std::string(1, c));
    return result;
}

// Eleven one-piece items far off the screen, never shown when unpicked, to fill the slots a test
// does not look at.
std::string padGroup()
{
    std::string items;
    for (int i = 0; i < 11; ++i)
        items += "<object name='pad" + std::to_string(i) + "'><position x='2000' y='2000'/>"
                 "<texture src='/pictures/blue'/></object>";
    // environment='0' keeps the pad items that no slot picks from showing as decoration.
    return "<pad environment='0'>" + items + "</pad>";
}

// The slots from `first` on, all from the pad group.
std::string padSlots(int first)
{
    std::string slots;
    for (int i = first; i < 12; ++i)
    {
        char tag[16];
        // Zero-padded to two digits, so tags run slot00 to slot11 as the loader reads them.
        std::snprintf(tag, sizeof tag, "slot%02d", i);
        slots += std::string("<") + tag + " group='pad'/>";
    }
    return slots;
}

std::string roundElement(const std::string& name, const std::string& slots)
{
    // Both finish attributes are "done", which lets the broken-file test tell a round read to its
    // end.
    return "<" + name + " congratulations='done' congratulations_image='done'>" + slots + "</" + name + ">";
}

// A blue 16 x 16 piece (or a green one) at a point and depth.
std::string piece(const std::string& attributes, int x, int y, int z, const char* picture = "blue")
{
    // attributes is inserted verbatim, such as "name='a'", or empty for a piece inside a complex.
    return "<object " + attributes + "><position x='" + std::to_string(x) + "' y='" + std::to_string(y) + "' z='" +
           std::to_string(z) + "'/><texture src='/pictures/" + picture + "'/></object>";
}

std::string saved(Hob& hob)
{
    TiXmlElement root("archive");
    {
        boost::intrusive_ptr<SerializeArchive> archive(new SerializeArchiveXmlSaving(&root));
        *archive % hob;
    }
    std::ostringstream out;
    out << root;
    return out.str();
}

void loadInto(Hob& hob, const std::string& xml)
{
    TiXmlDocument document;
    document.Parse(xml.c_str());
    // In this void helper a failed parse returns from the helper only; the calling test goes on
    // without loading.
    ASSERT_FALSE(document.Error()) << xml;
    boost::intrusive_ptr<SerializeArchive> archive(new SerializeArchiveXmlLoading(document.RootElement()));
    *archive % hob;
}

// The archive of a round whose first slot found the given positions and the others none.
std::string foundInFirstSlot(const std::vector<unsigned>& indices)
{
    // Builds archive text with one serializable per slot inside the round's: the first holds a
    // count and that many uint found indices, each of the eleven others a count of 0.
    std::string xml = "<archive><serializable><serializable><serializable><int value='" +
                      std::to_string(indices.size()) + "'/>";
    for (unsigned index : indices)
        xml += "<uint value='" + std::to_string(index) + "'/>";
    xml += "</serializable></serializable>";
    for (int slot = 1; slot < 12; ++slot)
        xml += "<serializable><serializable><int value='0'/></serializable></serializable>";
    return xml + "</serializable></archive>";
}

std::vector<float> partXs(const HobGroup& group)
{
    std::vector<float> xs;
    for (const HobGroup::Part& part : group.parts)
        xs.push_back(part.sceneObject->getPosition().x);
    return xs;
}

std::vector<SceneObject2d*> objectsNamed(const Hob& hob, const std::string& name)
{
    std::vector<SceneObject2d*> found;
    for (SceneNode* child : hob.scene->getRoot()->getChildren())
        if (child->getNameText() == name)
            found.push_back(dynamic_cast<SceneObject2d*>(child));
    return found;
}
}

TEST_F(HobTest, TwelveRandomSlotsTakeTwelveItemsWithOneDrawEach)
{
    // Round "twelve" draws its twelve slots from the fourteen names a to n.
    const auto hob = load("hobs/picks.xml", "twelve", 4242);
    const std::vector<std::string> names = slotNames(*hob);
    // The picks must be exactly the draws drawnPicks predicts for this seed, in slot order.
    EXPECT_EQ(drawnPicks(4242, letters("a", "n"), 12), names);
    EXPECT_EQ(12u, std::set<std::string>(names.begin(), names.end()).size());
    for (const HobGroup& group : hob->groups)
    {
        ASSERT_EQ(1u, group.parts.size()) << group.name;
        const HobGroup::Part& part = group.parts.front();
        EXPECT_EQ(group.name, part.name);
        EXPECT_EQ(group.name, part.sceneObject->getNameText()) << "pieces are named by their item";
        // Instance -1 is the plain Name with no instance number, as for the round's own name.
        EXPECT_EQ(-1, part.sceneObject->getName().instance);
        EXPECT_EQ(hob->scene->getRoot(), part.sceneObject->getParent());
        // No inventory use is read for these items.
        EXPECT_FALSE(part.inventoryUse);
    }

    EXPECT_EQ("hobs/picks.xml", hob->name.str());
    EXPECT_EQ(-1, hob->name.instance);
    EXPECT_EQ("twelve", hob->roundName);
    EXPECT_EQ(4242u, hob->seed);
    EXPECT_EQ("picks", hob->tallycode);
    EXPECT_EQ(boost::optional<std::string>("hobs/scripts/enter.lua"), hob->enterScript);
    EXPECT_EQ(boost::optional<std::string>("common/exit.lua"), hob->exitScript);
    EXPECT_FALSE(hob->completeScript);
    EXPECT_EQ("picks/done", hob->congratulations);
    EXPECT_EQ("pics/done", hob->congratulationsImage) << "taken as written, with '/' for '\\'";

    // The two environment objects, then the leftovers of "few", "many" and "tools" in name order;
    // "hidden" shows none of its items.
    ASSERT_EQ(2u + 3u + 2u + 2u, hob->environmentObjects.size());
    for (const SceneObject2d* decoration : hob->environmentObjects)
        EXPECT_EQ("environment", decoration->getNameText());
    EXPECT_FLOAT_EQ(0.0f, hob->environmentObjects[2]->getPosition().x) << "x, the first of few";
    EXPECT_FLOAT_EQ(200.0f, hob->environmentObjects[2]->getPosition().y);
    EXPECT_FLOAT_EQ(20.0f, hob->environmentObjects[7]->getPosition().x) << "pry, the first of tools";
    EXPECT_FLOAT_EQ(300.0f, hob->environmentObjects[7]->getPosition().y);
    // Checked by name among the root's children.
    EXPECT_TRUE(objectsNamed(*hob, "u").empty());
    EXPECT_TRUE(objectsNamed(*hob, "v").empty());
    ASSERT_EQ(1u, hob->environmentMessages.size());
    // Environment messages are keyed by the decoration object, here the first one.
    EXPECT_EQ("picks/lawn", hob->environmentMessages.at(hob->environmentObjects[0]));
    // A freshly loaded round has found nothing, so it is not complete.
    EXPECT_FALSE(hob->isComplete());
}

TEST_F(HobTest, OneSeedGivesOnePick)
{
    const auto first = load("hobs/picks.xml", "twelve", 777);
    const auto second = load("hobs/picks.xml", "twelve", 777);
    const auto other = load("hobs/picks.xml", "twelve", 778);
    EXPECT_EQ(slotNames(*first), slotNames(*second));
    // Seeds 777 and 778 must give different picks for this file.
    EXPECT_NE(slotNames(*first), slotNames(*other));
}

TEST_F(HobTest, TheGeneratorGoesOnFromTheValueDrawnFirstHoweverReadingEnds)
{
    struct Case
    {
        const char* path;
        const char* round;
    };
    const Case cases[] = {
        {"hobs/picks.xml", "twelve"},    // read to the end
        {"hobs/picks.xml", "taken"},     // stopped at a slot
        {"hobs/picks.xml", "bad_drop"},  // stopped by a value that does not convert
        {"hobs/picks.xml", "no_round"},  // no such round
        {"hobs/missing.xml", "twelve"},  // no such file
    };
    for (const Case& c : cases)
        for (unsigned seed : {1u, 90000u})
        {
            // The expected sequence seeds 31, draws one value, reseeds with it and draws three; a
            // load after seeding 31 must leave the generator in that same state.
            Random::srand(31);
            Random::srand(static_cast<unsigned>(Random::rand()));
            const std::vector<int> expected{Random::rand(), Random::rand(), Random::rand()};

            Random::srand(31);
            // The Hob is discarded; only the generator's state afterwards is checked.
            Hob::load(seed, c.path, c.round, *window);
            const std::vector<int> after{Random::rand(), Random::rand(), Random::rand()};
            EXPECT_EQ(expected, after) << c.path << " " << c.round << " seed " << seed;
        }
}

TEST_F(HobTest, AGroupRunningOutStopsAtTheFirstSlotThatFindsItEmpty)
{
    const auto hob = load("hobs/picks.xml", "few", 3);
    const std::vector<std::string> names = slotNames(*hob);
    EXPECT_EQ((std::set<std::string>{"x", "y", "z"}), std::set<std::string>(names.begin(), names.begin() + 3));
    for (unsigned slot = 3; slot < 12; ++slot)
    {
        // The slot that found its group empty and all slots after it keep an empty name and no
        // parts.
        EXPECT_EQ("", hob->groups[slot].name) << slot;
        EXPECT_TRUE(hob->groups[slot].isEmpty()) << slot;
    }
    // The finish text stays empty, as in every case where reading stops early.
    EXPECT_EQ("", hob->congratulations);
    // Only the two decorations; no leftovers are placed when reading stops at a slot.
    EXPECT_EQ(2u, hob->environmentObjects.size()) << "no leftovers";
}

TEST_F(HobTest, ASlotNamingATakenItemStopsThere)
{
    const auto hob = load("hobs/picks.xml", "taken", 3);
    EXPECT_EQ("a", hob->groups[0].name);
    EXPECT_EQ("b", hob->groups[1].name);
    // Slot 1 was filled before the stopping slot and keeps its one part.
    EXPECT_EQ(1u, hob->groups[1].parts.size());
    for (unsigned slot = 2; slot < 12; ++slot)
    {
        EXPECT_EQ("", hob->groups[slot].name) << slot;
        EXPECT_TRUE(hob->groups[slot].isEmpty()) << slot;
    }
    EXPECT_FALSE(hob->enterScript);
    EXPECT_EQ("", hob->congratulations);
    EXPECT_EQ("", hob->congratulationsImage);
    EXPECT_EQ(2u, hob->environmentObjects.size()) << "no leftovers";
    // Values read before the stop stay, while later ones such as the enter script are left unset.
    EXPECT_EQ("picks", hob->tallycode) << "what was read before stays";
}

TEST_F(HobTest, InventoryUsesAreReadAndANonNumericFlagStopsReading)
{
    const auto hob = load("hobs/picks.xml", "bad_drop", 3);
    ASSERT_EQ(1u, hob->groups[0].parts.size());
    const auto& use = hob->groups[0].parts.front().inventoryUse;
    ASSERT_TRUE(use);
    EXPECT_EQ("handle", use->object.str());
    // The object Name has instance -1, with no instance number.
    EXPECT_EQ(-1, use->object.instance);
    EXPECT_TRUE(use->drop);
    EXPECT_FALSE(use->remove);
    EXPECT_EQ("picks/need_handle", use->message);
    EXPECT_FALSE(use->messageShown);

    // The piece of "pry" was made before its "inventory" failed; it never became a part.
    EXPECT_EQ("pry", hob->groups[1].name);
    EXPECT_TRUE(hob->groups[1].isEmpty());
    // The orphaned piece stays in the scene as one root child named pry.
    EXPECT_EQ(1u, objectsNamed(*hob, "pry").size());
    for (unsigned slot = 2; slot < 12; ++slot)
        EXPECT_TRUE(hob->groups[slot].isEmpty()) << slot;
    EXPECT_EQ("", hob->congratulations);
}

TEST_F(HobTest, BrokenFilesStopWithWhatWasBuilt)
{
    // Twelve one-piece items a to l for the twelve slots, so a sound file fills every slot.
    std::string twelve;
    for (const std::string& name : letters("a", "l"))
        twelve += "<object name='" + name + "'/>";
    std::string slots;
    for (int i = 0; i < 12; ++i)
        slots += "<slot" + std::string(i < 10 ? "0" : "") + std::to_string(i) + " group='g'/>";
    // One green decoration read before groups, so cases that get that far keep one environment
    // object.
    const std::string environment = "<environment>" + piece("", 0, 0, 50, "green") + "</environment>";
    const auto file = [&](const std::string& groups) {
        return "<hob>" + environment + "<groups>" + groups + "</groups><rounds>" + roundElement("r", slots) +
               "</rounds></hob>";
    };
    struct Case
    {
        const char* what;
        std::string text;
        unsigned filledSlots;
        unsigned environmentObjects;
    };
    // Only the sound file fills slots; any fault in groups or rounds leaves none filled but keeps
    // the decoration read before it. The last three cases never read an environment.
    const Case cases[] = {
        {"a sound file", file("<g>" + twelve + "</g>"), 12, 1},
        {"a second group of one name", file("<g>" + twelve + "</g><g/>"), 0, 1},
        {"a second item of one name", file("<g>" + twelve + "<complex name='a'/></g>"), 0, 1},
        {"an item that is neither object nor complex", file("<g>" + twelve + "<thing name='m'/></g>"), 0, 1},
        {"an item without a name", file("<g>" + twelve + "<object/></g>"), 0, 1},
        {"a non-numeric environment flag", file("<g environment='no'>" + twelve + "</g>"), 0, 1},
        {"a decoration with a bad value", "<hob><environment><object><scale value='big'/></object>"
                                          "<object/></environment></hob>", 0, 1},
        {"a message without its value", "<hob><environment><object><message/></object><object/></environment>"
                                        "</hob>", 0, 1},
        {"no groups", "<hob>" + environment + "<rounds>" + roundElement("r", slots) + "</rounds></hob>", 0, 1},
        {"no rounds", "<hob>" + environment + "<groups><g>" + twelve + "</g></groups></hob>", 0, 1},
        {"no environment", "<hob><groups><g>" + twelve + "</g></groups><rounds>" + roundElement("r", slots) +
                               "</rounds></hob>", 0, 0},
        {"another root", "<scene>" + environment + "</scene>", 0, 0},
        {"text that does not parse", "<hob><environment>", 0, 0},
    };
    int number = 0;
    for (const Case& c : cases)
    {
        // A numbered name per case, so no case reads another's file.
        const std::string path = writeScene("broken" + std::to_string(number++) + ".xml", c.text);
        const auto hob = load(path, "r");
        unsigned filled = 0;
        for (const HobGroup& group : hob->groups)
            filled += group.isEmpty() ? 0 : 1;
        EXPECT_EQ(c.filledSlots, filled) << c.what;
        EXPECT_EQ(c.environmentObjects, hob->environmentObjects.size()) << c.what;
        // The finish text is "done" only where all slots were filled.
        EXPECT_EQ(c.filledSlots ? "done" : "", hob->congratulations) << c.what;
    }
}

TEST_F(HobTest, UnpickedItemsShowAsDecorationThatCoversPiecesBehindIt)
{
    struct Case
    {
        const char* environment;
        int coverDepth;
        bool coverShown;
        bool pieceFound;
    };
    const Case cases[] = {
        {"", 5, true, false},                    // no flag: shown, and nearer than the piece
        {"environment='5'", 5, true, false},     // any value but 0 shows it
        {"environment='0'", 5, false, true},     // not shown at all
        {"", 10, true, true},                    // as near as the piece does not cover it
        {"", 20, true, true},                    // behind it
    };
    int number = 0;
    for (const Case& c : cases)
    {
        // The piece spans 100 to 116 and the cover 104 to 120, so (110, 110) lies in both, (102,
        // 102) only in the piece and (130, 130) in neither.
        const std::string text = "<hob><environment/><groups><g " + std::string(c.environment) + ">" +
                                 piece("name='piece'", 100, 100, 10) + piece("name='cover'", 104, 104, c.coverDepth) +
                                 "</g>" + padGroup() + "</groups><rounds>" +
                                 roundElement("r", "<slot00 group='g' object='piece'/>" + padSlots(1)) +
                                 "</rounds></hob>";
        const auto hob = load(writeScene("cover" + std::to_string(number++) + ".xml", text), "r");
        const std::string what = std::string(c.environment) + " z " + std::to_string(c.coverDepth);
        ASSERT_EQ(c.coverShown ? 1u : 0u, hob->environmentObjects.size()) << what;
        // A leftover shown as decoration is renamed environment, so no root child keeps the name
        // cover.
        EXPECT_TRUE(objectsNamed(*hob, "cover").empty()) << "a leftover is named environment";
        const auto found = hob->findPart(110.0f, 110.0f);
        EXPECT_EQ(c.pieceFound, static_cast<bool>(found)) << what;
        if (found)
        {
            // The piece is slot 0's only part, at index 0.
            EXPECT_EQ(0u, found->slot);
            EXPECT_EQ(0u, found->index);
        }
        EXPECT_TRUE(hob->findPart(102.0f, 102.0f)) << what << ": where nothing covers it";
        EXPECT_FALSE(hob->findPart(130.0f, 130.0f)) << what;
    }
}

TEST_F(HobTest, AmongOverlappingPiecesTheNearestThenTheLowerSlotThenTheEarlierPieceIsFound)
{
    // All five pieces contain (110, 110); near is at depth 5, the rest at 10. Of the two pieces of
    // two, only the second, spanning 100 to 116, contains (102, 102).
    const std::string items = piece("name='a'", 100, 100, 10) + piece("name='b'", 104, 104, 10) +
                              piece("name='near'", 104, 104, 5) + "<complex name='two'>" +
                              piece("", 104, 104, 10) + piece("", 100, 100, 10) + "</complex>";
    const std::string text =
        "<hob><environment/><groups><g environment='0'>" + items + "</g>" + padGroup() + "</groups><rounds>" +
        roundElement("ab", "<slot00 group='g' object='a'/><slot01 group='g' object='b'/>" + padSlots(2)) +
        roundElement("ba", "<slot00 group='g' object='b'/><slot01 group='g' object='a'/>" + padSlots(2)) +
        roundElement("two", "<slot00 group='g' object='two'/>" + padSlots(1)) +
        roundElement("near", "<slot00 group='g' object='a'/><slot01 group='g' object='near'/>" + padSlots(2)) +
        "</rounds></hob>";
    const std::string path = writeScene("overlap.xml", text);
    struct Case
    {
        const char* round;
        unsigned slot;
        unsigned index;
        const char* name;
    };
    const Case cases[] = {
        {"ab", 0, 0, "a"},
        {"ba", 0, 0, "b"},
        {"two", 0, 0, "two"},
        {"near", 1, 0, "near"},
    };
    for (const Case& c : cases)
    {
        const auto hob = load(path, c.round);
        const auto found = hob->findPart(110.0f, 110.0f);
        ASSERT_TRUE(found) << c.round;
        EXPECT_EQ(c.slot, found->slot) << c.round;
        EXPECT_EQ(c.index, found->index) << c.round;
        const HobGroup::Part* record = hob->findObjectAt(110.0f, 110.0f);
        ASSERT_NE(nullptr, record) << c.round;
        EXPECT_EQ(c.name, record->name) << c.round;
        // findObjectAt must return the very record stored in the slot's list, not a copy.
        EXPECT_EQ(&*std::next(hob->groups[c.slot].parts.begin(), c.index), record) << c.round;
    }
    const auto hob = load(path, "two");
    const auto found = hob->findPart(102.0f, 102.0f);
    ASSERT_TRUE(found);
    EXPECT_EQ(1u, found->index) << "only the second piece lies there";
}

TEST_F(HobTest, TakingAPieceRemovesItFromItsSlotAndGivesItsObject)
{
    const std::string text = "<hob><environment/><groups><g environment='0'>" + piece("name='a'", 100, 100, 10) +
                             piece("name='b'", 104, 104, 10) + "</g>" + padGroup() + "</groups><rounds>" +
                             roundElement("ab", "<slot00 group='g' object='a'/><slot01 group='g' object='b'/>" +
                                                    padSlots(2)) +
                             "</rounds></hob>";
    const auto hob = load(writeScene("take.xml", text), "ab");
    SceneObject2d* a = hob->groups[0].parts.front().sceneObject;
    SceneObject2d* b = hob->groups[1].parts.front().sceneObject;

    // Slots 0 and 1 overlap at (110, 110) with equal depth; the lower slot, a, is taken.
    EXPECT_EQ(a, hob->takeObjectAt(110.0f, 110.0f));
    EXPECT_TRUE(hob->groups[0].isEmpty());
    // The found index records the part's position in the list when it was taken.
    EXPECT_EQ(std::vector<unsigned>{0}, hob->groups[0].foundIndices);
    EXPECT_TRUE(a->isVisible()) << "hiding is the screen's business";
    EXPECT_EQ(a, hob->scene->getRoot()->findChild(Name<SceneNode>("a")));
    EXPECT_EQ("a", hob->groups[0].name) << "the slot keeps its label";

    // With a gone, the same point now finds b, and taking that record returns b's object.
    EXPECT_EQ(b, hob->takeObject(hob->findObjectAt(110.0f, 110.0f)));
    EXPECT_EQ(std::vector<unsigned>{0}, hob->groups[1].foundIndices);
    // Nothing remains at that point, so the take gives null.
    EXPECT_EQ(nullptr, hob->takeObjectAt(110.0f, 110.0f));

    HobGroup::Part stranger;
    // A part not in any slot, or null, takes nothing and gives null.
    EXPECT_EQ(nullptr, hob->takeObject(&stranger));
    EXPECT_EQ(nullptr, hob->takeObject(nullptr));
}

TEST_F(HobTest, TheFirstDecorationWithAMessageAnswersWithoutADepthTest)
{
    const std::string environment = "<object><position x='100' y='100' z='50'/><texture src='/pictures/green'/>"
                                    "<message value='first'/></object>"
                                    "<object><position x='104' y='104' z='1'/><texture src='/pictures/green'/>"
                                    "<message value='second'/></object>"
                                    "<object><position x='200' y='200' z='1'/><texture src='/pictures/green'/>"
                                    "</object>";
    // The piece at depth 0 is nearer than every decoration, yet messages ignore depth.
    const std::string text = "<hob><environment>" + environment + "</environment><groups><g environment='0'>" +
                             piece("name='a'", 100, 100, 0) + "</g>" + padGroup() + "</groups><rounds>" +
                             roundElement("r", "<slot00 group='g' object='a'/>" + padSlots(1)) +
                             "</rounds></hob>";
    const auto hob = load(writeScene("messages.xml", text), "r");
    // (110, 110) lies in the first two decorations; the one made first answers.
    EXPECT_EQ(boost::optional<std::string>("first"), hob->findEnvironmentMessage(110, 110))
        << "earlier in creation order, though farther away and behind a piece";
    // (118, 118) lies past the first decoration but inside the second.
    EXPECT_EQ(boost::optional<std::string>("second"), hob->findEnvironmentMessage(118, 118));
    EXPECT_FALSE(hob->findEnvironmentMessage(205, 205)) << "a decoration without a message";
    EXPECT_FALSE(hob->findEnvironmentMessage(500, 500));
}

TEST_F(HobTest, FoundPiecesComeBackHiddenAtTheirSavedPositions)
{
    // Four pieces at x 0, 20, 40 and 60 in one item.
    const std::string four = "<complex name='four'>" + piece("", 0, 0, 0) + piece("", 20, 0, 0) +
                             piece("", 40, 0, 0) + piece("", 60, 0, 0) + "</complex>";
    const std::string text = "<hob><environment/><groups><g>" + four + "</g>" + padGroup() + "</groups><rounds>" +
                             roundElement("r", "<slot00 group='g'/>" + padSlots(1)) + "</rounds></hob>";
    const std::string path = writeScene("four.xml", text);

    const auto played = load(path, "r", 5);
    // Removing index 2 drops x 40 and leaves [0, 20, 60]; removing index 0 then drops x 0, leaving
    // 20 and 60 and found indices {2, 0}.
    played->groups[0].removePart(2);
    played->groups[0].removePart(0);
    EXPECT_EQ((std::vector<float>{20, 60}), partXs(played->groups[0]));
    const std::string archive = saved(*played);

    struct Case
    {
        const char* what;
        std::string archive;
    };
    const Case cases[] = {
        {"saved by the round", archive},
        {"with a position past the pieces left", foundInFirstSlot({2, 9, 0})},
    };
    for (const Case& c : cases)
    {
        // The same seed 5 rebuilds the same picks, so the archive's slots line up.
        const auto reloaded = load(path, "r", 5);
        loadInto(*reloaded, c.archive);
        EXPECT_EQ((std::vector<unsigned>{2, 0}), reloaded->groups[0].foundIndices) << c.what;
        EXPECT_EQ((std::vector<float>{20, 60}), partXs(reloaded->groups[0])) << c.what;
        for (const SceneObject2d* object : objectsNamed(*reloaded, "four"))
        {
            const float x = object->getPosition().x;
            // Remaining pieces stay visible and found ones are hidden.
            EXPECT_EQ(x == 20.0f || x == 60.0f, object->isVisible()) << c.what << ", piece at " << x;
        }
        for (unsigned slot = 1; slot < 12; ++slot)
            EXPECT_EQ(1u, reloaded->groups[slot].parts.size()) << c.what;
    }
}

TEST_F(HobTest, AManyPieceItemStaysListedUntilItsLastPieceIsFound)
{
    const std::string three = "<complex name='three'>" + piece("", 0, 0, 0) + piece("", 20, 0, 0) +
                              piece("", 40, 0, 0) + "</complex>";
    const std::string text = "<hob><environment/><groups><g>" + three + "</g>" + padGroup() + "</groups><rounds>" +
                             roundElement("r", "<slot00 group='g'/>" + padSlots(1)) + "</rounds></hob>";
    const auto hob = load(writeScene("three.xml", text), "r");
    // Every pad slot is emptied first, so completion depends on slot 0 alone.
    for (unsigned slot = 1; slot < 12; ++slot)
        hob->takeObject(&hob->groups[slot].parts.front());

    HobGroup& slot = hob->groups[0];
    ASSERT_EQ(3u, slot.parts.size());
    for (int found = 1; found <= 3; ++found)
    {
        EXPECT_FALSE(slot.isEmpty()) << found;
        EXPECT_FALSE(hob->isComplete()) << found;
        // Taking the last part each time records indices 2, 1, 0 as the list shrinks.
        EXPECT_NE(nullptr, hob->takeObject(&slot.parts.back()));
    }
    EXPECT_TRUE(slot.isEmpty());
    // The slot keeps its item name after its last piece is found.
    EXPECT_EQ("three", slot.name);
    EXPECT_EQ((std::vector<unsigned>{2, 1, 0}), slot.foundIndices);
    EXPECT_TRUE(hob->isComplete());
}

TEST_F(HobTest, AReloadedRoundTakesOverTheFreshScene)
{
    const auto played = load("hobs/picks.xml", "twelve", 10);
    // Slot 4 is found before the reassignment, to show that progress is dropped.
    played->takeObject(&played->groups[4].parts.front());
    const auto fresh = load("hobs/picks.xml", "twelve", 11);
    const std::vector<std::string> freshNames = slotNames(*fresh);
    SceneGame* freshScene = fresh->scene.get();

    // played takes over fresh's seed, picks, scene, decorations, messages and scripts.
    played->assignReloaded(*fresh);
    EXPECT_EQ(11u, played->seed);
    EXPECT_EQ(freshNames, slotNames(*played));
    EXPECT_EQ(freshScene, played->scene.get());
    EXPECT_TRUE(played->groups[4].foundIndices.empty());
    for (const HobGroup& group : played->groups)
        EXPECT_EQ(freshScene, group.parts.front().sceneObject->getOwnerScene());
    // The nine decorations of round "twelve" come from fresh.
    EXPECT_EQ(9u, played->environmentObjects.size());
    EXPECT_EQ(1u, played->environmentMessages.size());
    EXPECT_EQ(boost::optional<std::string>("hobs/scripts/enter.lua"), played->enterScript);
    EXPECT_EQ("picks/done", played->congratulations);

    // fresh is left with no scene, no decorations and empty slots.
    EXPECT_FALSE(fresh->scene);
    EXPECT_TRUE(fresh->environmentObjects.empty());
    for (const HobGroup& group : fresh->groups)
        EXPECT_TRUE(group.isEmpty());
}
