/*
 * Checks the caps that keep particle files bounded: the burst size a generator takes from a file,
 * the live-particle cap across bursts, and the longest chain of function blocks a layout may hold.
 * The chain tests build on lifetime.psysl by stacking Clamp blocks under the terminator's input,
 * and they require check and compilation to agree. A chain of exactly maxFunctionChain blocks
 * passes and can be stepped; one block more fails both. A file holding the too-long chain loads as
 * no particle system.
 */
#include "ParticleTestData.h"
#include "ParticleTestRig.h"

#include "engine/particles/BlockFunctions.h"
#include "engine/particles/ParticleCompileContext.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/particles/ParticleGeneratorSimple.h"
#include "engine/particles/ParticleLayout.h"
#include "engine/particles/ParticleMeshComponent.h"
#include "engine/particles/ParticleServices.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneNode.h"

#include "support/MountedTree.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <cstddef>
#include <memory>
#include <string>

namespace
{
// Puts `count` Clamp blocks on top of `source`, each fed by the one below; gives the top result.
Blox::Output& stack(ParticleLayout& layout, Blox::Output& source, std::size_t count)
{
    // Each new Clamp takes the previous top as its x input, so the block added last becomes the
    // top of the chain.
    Blox::Output* top = &source;
    for (std::size_t i = 0; i < count; ++i)
    {
        auto clamp = std::make_unique<BlockFunctionClamp>();
        clamp->x.connect(*top);
        top = &clamp->result;
        layout.functions.push_back(std::move(clamp));
    }
    return *top;
}

// The lifetime system whose terminator is fed by a chain of `blocks` function blocks: its first
// Distribution block at the bottom, then Clamp blocks.
void chainToTerminator(ParticleLayout& layout, std::size_t blocks)
{
    readLayoutFile("lifetime.psysl", layout);
    // The Distribution block counts as one, so blocks - 1 Clamps give a chain of `blocks`.
    layout.terminator->input(0).connect(stack(layout, layout.functions[0]->output(0), blocks - 1));
}

std::string written(const ParticleLayout& layout)
{
    TiXmlDocument document;
    layout.write(document);
    TiXmlPrinter printer;
    document.Accept(&printer);
    return printer.CStr();
}
}

TEST(ParticleFileLimits, ABurstSizeFromAFileIsClippedToTheCap)
{
    ParticleTestRig rig;
    Scene scene("burst");
    SceneNode* node = SceneNode::create(&scene, Name<SceneNode>("_fx"));
    scene.getRoot()->addChild(node);
    ParticleMesh::Component* system = loadParticleSystem(0.0, "/fx/huge_burst.psysl");
    ASSERT_NE(nullptr, system);
    node->addComponent(system);
    // The first 0.1 s update fires one burst clipped to maxBurstSize.
    scene.update(0.1);
    EXPECT_EQ(ParticleGeneratorSimple::maxBurstSize, system->getEmitter()->liveCount());
    scene.update(0.1);
    EXPECT_EQ(ParticleEmitter::maxLiveParticles, system->getEmitter()->liveCount())
        << "the second burst takes only the places left under the cap";
}

TEST(ParticleFileLimits, AChainOfFunctionBlocksLongerThanTheBoundFailsTheCheckAndTheCompilation)
{
    struct Case
    {
        std::size_t blocks;
        bool sound;
    };
    const Case cases[] = {
        {ParticleLayout::maxFunctionChain, true},
        {ParticleLayout::maxFunctionChain + 1, false},
        {20000, false}, // walked to its end, this would exhaust the stack
    };
    for (const Case& c : cases)
    {
        ParticleLayout layout;
        chainToTerminator(layout, c.blocks);
        // check and compilation must agree on every length, including one far past the bound.
        EXPECT_EQ(c.sound, layout.check()) << c.blocks;
        if (c.sound)
            EXPECT_NO_THROW(compileParticleLayout(layout)->takeEmitter()->step(0.1)) << c.blocks;
        else
            EXPECT_THROW(compileParticleLayout(layout), ParticleCompileError) << c.blocks;
    }
}

TEST(ParticleFileLimits, AChainCountsInFullWhereItRunsThroughASourceReachedBefore)
{
    // Below the terminator's first input lie 200 blocks; its second input adds more on top of them.
    struct Case
    {
        std::size_t added;
        bool sound;
    };
    for (const Case& c : {Case{56, true}, Case{57, false}})
    {
        ParticleLayout layout;
        chainToTerminator(layout, 200);
        // The top of the 200-block chain, reached again from the second input.
        Blox::Output& shared = layout.terminator->input(0).link(0);
        layout.terminator->input(1).connect(stack(layout, shared, c.added));
        // With 200 + 56 blocks the layout passes and with 200 + 57 it fails, so blocks already
        // reached through the first input are counted again rather than skipped.
        EXPECT_EQ(c.sound, layout.check()) << c.added;
        if (c.sound)
            EXPECT_NO_THROW(compileParticleLayout(layout)) << c.added;
        else
            EXPECT_THROW(compileParticleLayout(layout), ParticleCompileError) << c.added;
    }
}

TEST(ParticleFileLimits, AFileWithATooLongChainGivesNoParticleSystem)
{
    TempDir folder;
    ParticleLayout longest;
    chainToTerminator(longest, ParticleLayout::maxFunctionChain);
    const std::string sound = written(longest);
    ParticleLayout tooLong;
    chainToTerminator(tooLong, ParticleLayout::maxFunctionChain + 1);
    folder.write("deep.psysl", written(tooLong));

    // The file reads back into the same graph, which only its length makes unsound.
    TiXmlDocument document;
    // Reading back the written text of the longest sound chain shows that writing and reading keep
    // the chain, so the load below fails on length alone.
    document.Parse(sound.c_str());
    ParticleLayout reread;
    reread.read(document);
    EXPECT_TRUE(reread.check());

    // Mounting the temporary folder makes /deep.psysl resolve to the too-long file. Loading it
    // gives nullptr rather than throwing.
    MountedTree tree({folder.path()});
    EXPECT_EQ(nullptr, loadParticleSystem(0.0, "/deep.psysl"));
}
