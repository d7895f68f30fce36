/*
 * Tests HobRegistry, which hands out one Hob per key of scene file name, instance and round name.
 * It keeps that Hob active, with its seed and taken parts, until the round is finished, and it
 * tracks finished and recorded keys plus a hint flag. The helpers save a registry into an XML
 * element and load one back through the serialization archives, so tests can compare exact text
 * and round trips. A saved round stores its file path rather than the name index, so loading
 * rebuilds the scene from the file under whatever index that path has in the current run.
 */
#include "HobTestRig.h"

#include "engine/core/SerializeArchiveXmlLoading.h"
#include "engine/core/SerializeArchiveXmlSaving.h"
#include "game/data/HobRegistry.h"
#include "platform/Random.h"

#include <tinyxml.h>

#include <sstream>
#include <string>
#include <vector>

using Gamecore::Hob;
using Gamecore::HobGroup;
using Gamecore::HobRegistry;
using HobKey = Gamecore::HobRegistry::HobKey;

namespace
{
// The inner scope ends the archive's life before the root element is printed.
std::string saved(HobRegistry& registry)
{
    TiXmlElement root("archive");
    {
        boost::intrusive_ptr<SerializeArchive> archive(new SerializeArchiveXmlSaving(&root));
        *archive % registry;
    }
    std::ostringstream out;
    out << root;
    return out.str();
}

// ASSERT_FALSE on a parse error returns only from this helper, so the calling test carries on.
void loadInto(HobRegistry& registry, const std::string& xml)
{
    TiXmlDocument document;
    document.Parse(xml.c_str());
    ASSERT_FALSE(document.Error()) << xml;
    boost::intrusive_ptr<SerializeArchive> archive(new SerializeArchiveXmlLoading(document.RootElement()));
    *archive % registry;
}

std::vector<std::string> slotNames(const Hob& hob)
{
    std::vector<std::string> names;
    for (const HobGroup& group : hob.groups)
        names.push_back(group.name);
    return names;
}

// Counts the groups that still hold parts; taking a part empties its group, so twelve slots with
// two taken give 10.
unsigned filledSlots(const Hob& hob)
{
    unsigned filled = 0;
    for (const HobGroup& group : hob.groups)
        filled += group.isEmpty() ? 0 : 1;
    return filled;
}

std::vector<std::string> roundsInOrder(const HobRegistry& registry)
{
    std::vector<std::string> rounds;
    for (const auto& entry : registry.activeHobs)
        rounds.push_back(entry.first.roundName);
    return rounds;
}

void replaceAll(std::string& text, const std::string& from, const std::string& to)
{
    // The search resumes after the inserted text, so a replacement that contains `from` is not
    // replaced again.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

class HobRegistryTest : public HobTest
{
protected:
    // The name index of the shared test scene file.
    const int picks = Name<Hob>("hobs/picks.xml").index;
};
}

TEST_F(HobRegistryTest, OpeningARoundAgainGivesTheSameSceneWithItsProgress)
{
    HobRegistry registry(*window);
    Hob* hob = registry.getHob("twelve", 21, picks, -1);
    ASSERT_NE(nullptr, hob);
    // The second argument of getHob becomes the seed of a newly opened round.
    EXPECT_EQ(21u, hob->seed);
    hob->takeObject(&hob->groups[2].parts.front());
    hob->takeObject(&hob->groups[9].parts.front());
    const std::vector<std::string> names = slotNames(*hob);

    // Asking again for the same round returns the same object; the new seed 22 is ignored and the
    // two taken parts stay taken.
    EXPECT_EQ(hob, registry.getHob("twelve", 22, picks, -1));
    EXPECT_EQ(21u, hob->seed) << "the seed of an active round is not used";
    EXPECT_EQ(10u, filledSlots(*hob));
    EXPECT_EQ(names, slotNames(*hob));
    EXPECT_EQ(1u, registry.activeHobs.size());

    registry.removeHob("other", picks, -1);
    EXPECT_EQ(1u, registry.activeHobs.size()) << "removing a round that is not in play changes nothing";
}

TEST_F(HobRegistryTest, TwoRoundsOfOneFileAreTwoEntriesInRoundOrder)
{
    HobRegistry registry(*window);
    Hob* twelve = registry.getHob("twelve", 1, picks, -1);
    Hob* few = registry.getHob("few", 1, picks, -1);
    EXPECT_NE(twelve, few);
    EXPECT_EQ("few", few->roundName);
    // activeHobs is ordered by key, so "few" sorts before "twelve" although it was opened later.
    EXPECT_EQ((std::vector<std::string>{"few", "twelve"}), roundsInOrder(registry));
}

TEST_F(HobRegistryTest, AFinishedRoundLeavesPlayAndOpensAfresh)
{
    HobRegistry registry(*window);
    Hob* hob = registry.getHob("twelve", 21, picks, -1);
    hob->takeObject(&hob->groups[0].parts.front());
    // Finishing removes the round from play and adds its key to finishedKeys; the next getHob
    // builds it anew with seed 23 and all 12 slots filled.
    registry.finishHob("twelve", picks, -1);
    EXPECT_TRUE(registry.activeHobs.empty());
    EXPECT_EQ(1u, registry.finishedKeys.count(HobKey(Name<Hob>(picks, -1), "twelve")));

    Hob* again = registry.getHob("twelve", 23, picks, -1);
    EXPECT_EQ(23u, again->seed);
    EXPECT_EQ(12u, filledSlots(*again));
}

TEST_F(HobRegistryTest, SavedRoundsAreRebuiltFromTheirFileUnderANewNameIndex)
{
    HobRegistry before(*window);
    Hob* played = before.getHob("twelve", 4321, picks, -1);
    played->takeObject(&played->groups[3].parts.front());
    played->takeObject(&played->groups[7].parts.front());
    std::string archive = saved(before);

    // As in a later run, where other scene paths were interned first: the same file under a path this
    // run has not seen yet.
    const std::string moved = "hobs/moved" + std::to_string(Name<Hob>::groupList().size()) + ".xml";
    temp.write(moved, dataFile("hobs/picks.xml"));
    Name<Hob>("hobs/another.xml");
    // Pointing the saved path at the copy makes the loader rebuild from a path whose index differs
    // from picks.
    replaceAll(archive, "hobs/picks.xml", moved);

    HobRegistry after(*window);
    loadInto(after, archive);
    ASSERT_EQ(1u, after.activeHobs.size());
    const HobKey& key = after.activeHobs.begin()->first;
    EXPECT_EQ(moved, key.name.str());
    EXPECT_NE(picks, key.name.index);
    EXPECT_EQ(-1, key.name.instance);
    EXPECT_EQ("twelve", key.roundName);

    const Hob& rebuilt = *after.activeHobs.begin()->second;
    EXPECT_EQ(4321u, rebuilt.seed);
    // Seed 4321 rebuilds the same slot names, and the saved positions 3 and 7 are emptied again
    // with their scene nodes hidden.
    EXPECT_EQ(slotNames(*played), slotNames(rebuilt));
    EXPECT_EQ(10u, filledSlots(rebuilt));
    EXPECT_TRUE(rebuilt.groups[3].isEmpty());
    EXPECT_TRUE(rebuilt.groups[7].isEmpty());
    for (unsigned slot : {3u, 7u})
    {
        SceneNode* found = rebuilt.scene->getRoot()->findChild(Name<SceneNode>(played->groups[slot].name));
        ASSERT_NE(nullptr, found);
        EXPECT_FALSE(dynamic_cast<SceneObject2d*>(found)->isVisible()) << slot;
    }
}

TEST_F(HobRegistryTest, KeySetsAndTheHintFlagSurviveSaving)
{
    const HobKey square(Name<Hob>("hobs/square/scene.xml"), "round1");
    const HobKey attic(Name<Hob>("hobs/attic/scene.xml"), "round1");
    const HobKey attic2(Name<Hob>("hobs/attic/scene.xml"), "round2");
    HobRegistry before(*window);
    before.finishHob(square.roundName, square.name.index, -1);
    before.finishHob(attic2.roundName, attic2.name.index, -1);
    before.recordHob(attic.roundName, attic.name.index, -1);
    before.hintUsed = true;

    HobRegistry after(*window);
    // This key is gone after loading, since loading clears recordedKeys first.
    after.recordedKeys.insert(square);
    loadInto(after, saved(before));
    EXPECT_EQ((std::set<HobKey>{square, attic2}), after.finishedKeys);
    EXPECT_EQ(std::set<HobKey>{attic}, after.recordedKeys) << "loading empties the set first";
    EXPECT_TRUE(after.hintUsed);
    EXPECT_TRUE(after.activeHobs.empty());
}

TEST_F(HobRegistryTest, ARegistrySavesKeysSeedsAndFoundPositionsInItsFixedLayout)
{
    HobRegistry registry(*window);
    Hob* hob = registry.getHob("twelve", 1234, picks, -1);
    hob->takeObject(&hob->groups[0].parts.front());
    registry.finishHob("few", picks, -1);

    // Expected layout: the finished keys as a count and keys, the recorded keys as a count of 0,
    // the hint flag, then the active round count and, for each round, its key, seed and one entry
    // per slot. A key is the file path, the instance and the round name. Slot 0, whose part was
    // taken, carries a 1 and a uint 0; the other slots carry only 0.
    const std::string key = "<serializable><serializable><string value=\"hobs/picks.xml\" /><int value=\"-1\" />"
                            "</serializable><string value=\"";
    std::string slots = "<serializable><serializable><int value=\"1\" /><uint value=\"0\" /></serializable>"
                        "</serializable>";
    for (int slot = 1; slot < 12; ++slot)
        slots += "<serializable><serializable><int value=\"0\" /></serializable></serializable>";
    const std::string expected = "<archive><serializable>"
                                 "<serializable><int value=\"1\" />" + key + "few\" /></serializable></serializable>"
                                 "<serializable><int value=\"0\" /></serializable>"
                                 "<bool value=\"0\" />"
                                 "<uint value=\"1\" />" + key + "twelve\" /></serializable>"
                                 "<uint value=\"1234\" />"
                                 "<serializable>" + slots + "</serializable>"
                                 "</serializable></archive>";
    const std::string archive = saved(registry);
    EXPECT_EQ(expected, archive);

    HobRegistry reloaded(*window);
    loadInto(reloaded, archive);
    // Loading and saving again gives identical text.
    EXPECT_EQ(archive, saved(reloaded));
}

TEST_F(HobRegistryTest, ReReadingAFileRestartsItsRoundsWithFreshSeeds)
{
    // Reloading hobs/picks.xml rebuilds both of its rounds with new seeds, while the round from
    // hobs/missing.xml keeps seed 1.
    HobRegistry registry(*window);
    Hob* twelve = registry.getHob("twelve", 1, picks, -1);
    Hob* few = registry.getHob("few", 1, picks, -1);
    const int otherFile = Name<Hob>("hobs/missing.xml").index;
    Hob* other = registry.getHob("twelve", 1, otherFile, -1);
    twelve->takeObject(&twelve->groups[0].parts.front());

    // Rounds in key order: each draws its seed, and its load keeps the next value for the one after.
    Random::srand(50);
    const unsigned first = static_cast<unsigned>(Random::rand());
    Random::srand(static_cast<unsigned>(Random::rand()));
    const unsigned second = static_cast<unsigned>(Random::rand());

    // Reseeding with 50 makes the seeds drawn by the reload equal first and second.
    Random::srand(50);
    registry.reloadFile("hobs/picks.xml");
    // The same object now holds the fresh scene, so getHob still returns it and ignores the seed
    // 99.
    EXPECT_EQ(twelve, registry.getHob("twelve", 99, picks, -1)) << "the same object takes the fresh scene";
    EXPECT_EQ(first, few->seed);
    EXPECT_EQ(second, twelve->seed);
    EXPECT_EQ(12u, filledSlots(*twelve));
    EXPECT_EQ(1u, other->seed) << "another file's round stays";
    EXPECT_EQ(3u, registry.activeHobs.size());
}

// Keys compare by name index, then instance, then round name. So a (instance -1, round z) sorts
// before b (instance 5, round a) despite the round names, and the set drops the repeated a,
// leaving 4 keys.
TEST(HobKey, KeysOfOneSceneSortByIndexInstanceAndRound)
{
    const int index = Name<Gamecore::Hob>("hobs/keys.xml").index;
    const HobKey a(Name<Gamecore::Hob>(index, -1), "z");
    const HobKey b(Name<Gamecore::Hob>(index, 5), "a");
    EXPECT_TRUE(a < b);
    EXPECT_FALSE(b < a);
    const HobKey c(Name<Gamecore::Hob>(index, -1), "a");
    EXPECT_TRUE(c < a);
    const HobKey later(Name<Gamecore::Hob>(index + 1, -1), "a");
    EXPECT_TRUE(b < later);
    const std::set<HobKey> keys{b, a, c, later, a};
    ASSERT_EQ(4u, keys.size());
    EXPECT_EQ((std::vector<HobKey>{c, a, b, later}), std::vector<HobKey>(keys.begin(), keys.end()));
}
