/*
 * Tests ParticleLayout: reading .psysl XML files into parameter, modifier and function lists plus
 * fixed generator, terminator and constructor blocks, and numbering all blocks by category. It
 * also covers the graph check (consumed inputs fed, modifier results used, no cycles, shared
 * sources), the exceptions that broken files raise, and writing back to identical text. Files are
 * loaded through readLayoutFile, or from text through readText. written prints a layout through
 * TinyXML so that two layouts can be compared as strings.
 */
#include "ParticleTestData.h"

#include "engine/core/TiXmlExt.h"
#include "engine/particles/BlockFactory.h"
#include "engine/particles/BlockFunctions.h"
#include "engine/particles/BlockModifiers.h"
#include "engine/particles/BlockParameterTyped.h"
#include "engine/particles/BlockTerminatorConditional.h"
#include "engine/particles/DistributionRandomRange.h"
#include "engine/particles/ParticleLayout.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <typeinfo>
#include <string>
#include <vector>

namespace
{
// Reads a whole test data file into a string, so a test can edit the XML text before parsing it.
std::string dataFile(const std::string& name)
{
    std::ifstream in(std::string(MW_TEST_DATA_DIR) + "/engine/particles/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void readText(const std::string& text, ParticleLayout& layout)
{
    TiXmlDocument document;
    document.Parse(text.c_str());
    // An ASSERT in a void helper returns early, so text that fails to parse never reaches
    // layout.read.
    ASSERT_FALSE(document.Error()) << document.ErrorDesc();
    layout.read(document);
}

std::string written(const ParticleLayout& layout)
{
    TiXmlDocument document;
    layout.write(document);
    TiXmlPrinter printer;
    // The printer's text is what the round-trip tests compare, so formatting differences count as
    // failures.
    document.Accept(&printer);
    return printer.CStr();
}

// Appends a default-constructed block and returns a reference to it; the unique_ptr keeps the
// object in place even when the vector later grows.
template <class T, class Base>
T& add(std::vector<std::unique_ptr<Base>>& list)
{
    auto block = std::make_unique<T>();
    T& result = *block;
    list.push_back(std::move(block));
    return result;
}

template <class Base>
void addEveryType(std::vector<std::unique_ptr<Base>>& list)
{
    // One block of each type registered for this category.
    for (const BlockFactory<Base>* factory : BlockFactory<Base>::registry())
        list.push_back(factory->create());
}

// Links every input to the first output of the layout that takes its value type, so that every
// kind of link appears in the file.
void linkEveryInput(ParticleLayout& layout)
{
    // The three extra indices are the generator, terminator and constructor, which blockByIndex
    // numbers after the three lists.
    const std::size_t count = layout.parameters.size() + layout.modifiers.size() + layout.functions.size() + 3;
    for (std::size_t n = 0; n < count; ++n)
    {
        // For each input, candidate sources are tried in block-number order and the first
        // compatible output wins. The m loop stops as soon as the input has a link, and a block is
        // never linked to itself.
        BlockEditable& block = layout.blockByIndex(n);
        for (std::size_t i = 0; i < block.inputCount(); ++i)
            for (std::size_t m = 0; m < count && block.input(i).linkCount() == 0; ++m)
            {
                BlockEditable& source = layout.blockByIndex(m);
                for (std::size_t o = 0; o < source.outputCount(); ++o)
                    if (&source != &block && block.input(i).canConnect(source.output(o)))
                    {
                        block.input(i).connect(source.output(o));
                        // Leaves the output loop; the m loop then ends too, because the input's
                        // link count is no longer 0.
                        break;
                    }
            }
    }
}

class CountingListener : public ParticleLayoutListener
{
public:
    void layoutChanged(ParticleLayout&) override { ++calls; }
    int calls = 0;
};
}

TEST(ParticleLayout, ReadsTheSampleSystem)
{
    ParticleLayout layout;
    CountingListener listener;
    // Registered before reading so that the count covers exactly one read.
    layout.listeners.connect(&listener);
    readLayoutFile("sample.psysl", layout);

    // A read notifies once in all, not once per block added.
    EXPECT_EQ(listener.calls, 1);
    EXPECT_FALSE(layout.worldEmitting);
    ASSERT_EQ(layout.parameters.size(), 4u);
    EXPECT_EQ(layout.parameters[0]->caption, L"age");
    EXPECT_EQ(layout.parameters[3]->caption, L"vel");
    ASSERT_EQ(layout.modifiers.size(), 2u);
    EXPECT_EQ(layout.modifiers[1]->caption, L"Move");
    EXPECT_EQ(layout.functions.size(), 4u);
    EXPECT_EQ(layout.terminator->caption, L"Terminator: v1 < v2");
    // Numbering: 4 parameters (0-3), 2 modifiers (4-5) and 4 functions (6-9) put the generator at
    // 10, the terminator at 11 and the constructor at 12.
    EXPECT_EQ(&layout.blockByIndex(10), layout.generator.get());
    EXPECT_EQ(&layout.blockByIndex(12), layout.constructor.get());
    // The terminator's v1 is the life parameter.
    EXPECT_EQ(&layout.terminator->input(0).link(0).owner(), layout.parameters[1].get());
    EXPECT_TRUE(layout.check());
}

TEST(ParticleLayout, AFileWithEmptyListsReadsButFailsTheCheck)
{
    ParticleLayout layout;
    readLayoutFile("empty_lists.psysl", layout);
    EXPECT_TRUE(layout.parameters.empty());
    EXPECT_TRUE(layout.modifiers.empty());
    EXPECT_TRUE(layout.functions.empty());
    EXPECT_TRUE(layout.worldEmitting);
    EXPECT_FALSE(layout.check());
}

TEST(ParticleLayout, BlocksAreNumberedByCategory)
{
    ParticleLayout layout;
    add<BlockParameterTyped<float>>(layout.parameters);
    add<BlockParameterSpawnGlobalPosition>(layout.parameters);
    add<BlockModifierGravity>(layout.modifiers);
    add<BlockFunctionAdd>(layout.functions);
    add<BlockFunctionSub>(layout.functions);
    add<BlockFunctionMul>(layout.functions);
    // 2 parameters, 1 modifier and 3 functions take indices 0 to 5, then come the generator at 6,
    // the terminator at 7 and the constructor at 8. Every index past that, 9 or 1000, falls back
    // to the generator.
    const std::pair<std::size_t, const BlockEditable*> numbers[] = {
        {0, layout.parameters[0].get()}, {1, layout.parameters[1].get()}, {2, layout.modifiers[0].get()},
        {3, layout.functions[0].get()},  {5, layout.functions[2].get()},  {6, layout.generator.get()},
        {7, layout.terminator.get()},    {8, layout.constructor.get()},   {9, layout.generator.get()},
        {1000, layout.generator.get()},
    };
    for (const auto& [n, block] : numbers)
        EXPECT_EQ(&layout.blockByIndex(n), block) << n;
}

TEST(ParticleLayout, ASecondConnectionToAnInputReplacesTheFirst)
{
    ParticleLayout layout;
    readLayoutFile("two_links.psysl", layout);
    const Blox::Input& v1 = layout.terminator->input(0);
    // The file connects this input twice, but only the later link survives.
    ASSERT_EQ(v1.linkCount(), 1u);
    EXPECT_EQ(&v1.link(0).owner(), layout.parameters[0].get());
    // The fixed life now feeds only the constructor.
    EXPECT_EQ(layout.functions[0]->output(0).linkCount(), 3u);
    EXPECT_TRUE(layout.check());
}

TEST(ParticleLayout, TheCheckWantsEveryConsumedInputFedAndEveryModifierResultUsed)
{
    struct Case
    {
        const char* what;
        std::function<void(ParticleLayout&)> change;
        bool valid;
    };
    // Each case edits a fresh read of lifetime.psysl.
    const Case cases[] = {
        {"as read", [](ParticleLayout&) {}, true},
        {"a modifier result drives no parameter",
         [](ParticleLayout& l) {
             Blox::Output& result = l.modifiers[0]->output(0);
             // The modifier's only result link is removed, so its value drives nothing.
             result.disconnect(result.link(0));
         },
         false},
        {"a constructor input is unfed",
         [](ParticleLayout& l) {
             Blox::Input& size = l.constructor->input(1);
             // Removes the single link feeding the constructor's input 1.
             size.disconnect(size.link(0));
         },
         false},
        {"an input of a function that feeds the terminator is unfed",
         [](ParticleLayout& l) {
             // The new Add gets x but not y. Its result then replaces the terminator's link, so an
             // unfed input becomes reachable from a consumer.
             auto& add = ::add<BlockFunctionAdd>(l.functions);
             add.x.connect(l.functions[0]->output(0));
             l.terminator->input(0).connect(add.result);
         },
         false},
        {"an unfed function that nothing consumes",
         [](ParticleLayout& l) { ::add<BlockFunctionAdd>(l.functions); }, true},
        {"a parameter without modifiers",
         [](ParticleLayout& l) { ::add<BlockParameterTyped<float>>(l.parameters); }, true},
    };
    for (const Case& c : cases)
    {
        ParticleLayout layout;
        readLayoutFile("lifetime.psysl", layout);
        c.change(layout);
        EXPECT_EQ(layout.check(), c.valid) << c.what;
    }
}

TEST(ParticleLayout, FunctionsFeedingEachOtherFailTheCheck)
{
    ParticleLayout layout;
    readLayoutFile("cycle.psysl", layout);
    EXPECT_FALSE(layout.check());

    // Breaking the circle makes the same graph valid.
    layout.functions[0]->input(0).connect(layout.functions[2]->output(0));
    EXPECT_TRUE(layout.check());
}

TEST(ParticleLayout, SharedSourcesAreWalkedOnce)
{
    // Forty levels of "Add" blocks whose two inputs both come from the level below: walked path by
    // path that would be 2^40 visits.
    ParticleLayout layout;
    readLayoutFile("lifetime.psysl", layout);
    Blox::Output* below = &layout.functions[0]->output(0);
    // Each level links both x and y to the same output, so every level doubles the paths. The
    // check finishes only if it remembers outputs it has already visited.
    for (int level = 0; level < 40; ++level)
    {
        auto& add = ::add<BlockFunctionAdd>(layout.functions);
        add.x.connect(*below);
        add.y.connect(*below);
        below = &add.result;
    }
    layout.terminator->input(0).connect(*below);
    EXPECT_TRUE(layout.check());
}

TEST(ParticleLayout, BrokenFilesRaiseDataErrors)
{
    // empty_lists.psysl is the template: it has no parameters, modifiers or functions, so block 0
    // is the generator, 1 the terminator, 2 the constructor, and any higher number again the
    // generator.
    const std::string empty = dataFile("empty_lists.psysl");
    auto withConnection = [&](const std::string& connection) {
        std::string text = empty;
        // 14 is the length of "<connections/>", which is swapped for a list holding the single
        // given connection.
        text.replace(text.find("<connections/>"), 14, "<connections>" + connection + "</connections>");
        return text;
    };
    const std::string unknownFunction = [&] {
        std::string text = empty;
        // 12 is the length of "<functions/>"; the replacement adds one function whose type "add"
        // the reader does not accept.
        text.replace(text.find("<functions/>"), 12,
                     "<functions><function type=\"add\"><position x=\"0\" y=\"0\"/></function></functions>");
        return text;
    }();

    ParticleLayout layout;
    // A file lacking the generator element fails with an element error.
    EXPECT_THROW(readLayoutFile("missing_generator.psysl", layout), TiXmlExt::ElementException);
    // "Float" is a parameter type, not a modifier type.
    EXPECT_THROW(readLayoutFile("unknown_type.psysl", layout), TiXmlExt::Exception);
    EXPECT_THROW(readText(unknownFunction, layout), TiXmlExt::Exception);
    // A document whose root is an unexpected element fails the same way.
    EXPECT_THROW(readText("<other/>", layout), TiXmlExt::ElementException);
    // This connection has no output_index attribute.
    EXPECT_THROW(readText(withConnection("<connection input_block=\"1\" input_index=\"0\" output_block=\"0\"/>"), layout),
                 TiXmlExt::AttributeException);

    // Connector numbers beyond a block's connectors; number 3 and above name the generator, which has none.
    const char* outOfRange[] = {
        R"(<connection input_block="1" input_index="2" output_block="0" output_index="0"/>)",
        R"(<connection input_block="3" input_index="0" output_block="0" output_index="0"/>)",
        R"(<connection input_block="1" input_index="0" output_block="2" output_index="0"/>)",
    };
    for (const char* connection : outOfRange)
        try
        {
            readText(withConnection(connection), layout);
            // Reached only if reading did not throw.
            ADD_FAILURE() << connection;
        }
        catch (const std::out_of_range& e)
        {
            EXPECT_STREQ(e.what(), "invalid vector<T> subscript");
        }
}

TEST(ParticleLayout, EveryBlockTypeWritesAndReadsBackIntoTheSameGraph)
{
    ParticleLayout layout;
    layout.worldEmitting = false;
    addEveryType(layout.parameters);
    addEveryType(layout.modifiers);
    addEveryType(layout.functions);
    // 20 registered types in all; with the three fixed blocks that makes the 23 indices walked
    // below.
    ASSERT_EQ(layout.parameters.size() + layout.modifiers.size() + layout.functions.size(), 20u);
    for (std::size_t n = 0; n < 23; ++n)
    {
        // Fractional positions show that the file stores them as integers: 12.7 is written as 12
        // and -3.2 as -3.
        layout.blockByIndex(n).x = 12.7f + static_cast<float>(n);
        layout.blockByIndex(n).y = -3.2f;
    }
    layout.parameters[0]->caption = L"age";
    layout.parameters[1]->caption = L"pos";
    layout.parameters[2]->caption = L"origin";
    dynamic_cast<BlockModifierLinearAddition&>(*layout.modifiers[0]).speed = 2.5f;
    // Set so that the distribution's own settings are written and read back too.
    dynamic_cast<BlockFunctionDistrib&>(*layout.functions[0]).distribution =
        new DistributionRandomRange<float>(1.0f, 2.0f);
    linkEveryInput(layout);

    const std::string first = written(layout);
    EXPECT_NE(first.find(R"(<position x="12" y="-3" />)"), std::string::npos);
    // The caption's "<" is written escaped as &lt; inside the attribute.
    EXPECT_NE(first.find(R"(type="Terminator: v1 &lt; v2")"), std::string::npos);
    EXPECT_NE(first.find(R"(<world_emitting value="0" />)"), std::string::npos);

    ParticleLayout copy;
    readText(first, copy);
    // Reading the written text and writing it again must reproduce it character for character.
    EXPECT_EQ(written(copy), first);
    EXPECT_EQ(copy.functions.size(), 14u);
    EXPECT_EQ(dynamic_cast<BlockModifierLinearAddition&>(*copy.modifiers[0]).speed, 2.5f);
    for (std::size_t n = 0; n < 23; ++n)
    {
        const BlockEditable& original = layout.blockByIndex(n);
        const BlockEditable& read = copy.blockByIndex(n);
        EXPECT_EQ(typeid(read), typeid(original)) << n;
        EXPECT_EQ(read.caption, original.caption) << n;
        // The read position equals the original truncated toward zero by the int cast: 12.7 + n
        // becomes 12 + n.
        EXPECT_EQ(read.x, static_cast<float>(static_cast<int>(original.x))) << n;
        ASSERT_EQ(read.inputCount(), original.inputCount()) << n;
        for (std::size_t i = 0; i < read.inputCount(); ++i)
            EXPECT_EQ(read.input(i).linkCount(), original.input(i).linkCount()) << n << ":" << i;
    }
}

TEST(ParticleLayout, TheSampleWritesBackUnchanged)
{
    ParticleLayout layout;
    readLayoutFile("sample.psysl", layout);
    const std::string text = written(layout);
    ParticleLayout copy;
    readText(text, copy);
    // A second round trip of the sample must be stable too.
    EXPECT_EQ(written(copy), text);
    EXPECT_TRUE(copy.check());
    EXPECT_FALSE(copy.worldEmitting);
}
