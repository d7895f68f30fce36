/*
 * Tests how SceneText measures, wraps, colours and copies its text, and its registration with the
 * text catalogue. SceneTestRig supplies a render system and materials that need no device. BoxFont
 * gives every letter fixed metrics so that sizes can be worked out by hand. The fixture builds one
 * text node under the scene root; the rig is declared first, so its globals are in place before
 * the scene and are restored only after it is gone.
 */
#include "engine/core/GetTextExt.h"
#include "engine/render/DynamicMesh.h"
#include "engine/render/Font.h"
#include "engine/render/MeshComponent.h"
#include "engine/render/TextLayout.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneText.h"

#include "SceneTestRig.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Every letter an 8 x 10 bitmap with advance 10; line height 20.
struct BoxFont : Font
{
    BoxFont() : Font(20.0f, 1.0f)
    {
        Glyph g;
        g.width = 8;
        g.height = 10;
        g.advance = 10;
        g.top = -10;
        for (wchar_t c = L'a'; c <= L'z'; ++c)
            setGlyph(c, g);
        // The space has an advance of 4 but no bitmap, so it adds width but no quad.
        Glyph space;
        space.advance = 4;
        setGlyph(L' ', space);
    }
};

struct SceneTextTest : testing::Test
{
    SceneTestRig rig;
    Scene scene{"text"};
    SceneText* text = nullptr;
    boost::intrusive_ptr<Font> font{new BoxFont};

    void SetUp() override
    {
        text = SceneText::create(&scene, Name<SceneNode>("label"));
        scene.getRoot()->addChild(text);
    }
};
} // namespace

TEST_F(SceneTextTest, MeasuresItsTextWhenItChanges)
{
    // No font is set yet, so the text is stored but not measured.
    text->setWideText(L"ab cd", 0xFF00FF00u, 1.0f);
    EXPECT_FLOAT_EQ(0.0f, text->getWidth()) << "no font: nothing to measure";
    text->setFont(font.get());
    text->setWideText(L"ab\ncd", 0xFF00FF00u, 1.5f);
    // The box of the glyph quads: two 8-pixel letters 10 apart; 1.5 lines of 20 between the rows.
    EXPECT_FLOAT_EQ(18.0f, text->getWidth());
    EXPECT_FLOAT_EQ(40.0f, text->getHeight());
    text->setWideText(L"   ", 0xFF00FF00u, 1.0f);
    EXPECT_FLOAT_EQ(0.0f, text->getWidth());
    EXPECT_FLOAT_EQ(0.0f, text->getHeight());
}

TEST_F(SceneTextTest, FixedWidthWrapsAndEvenTheSameWidthEndsAutoWidth)
{
    text->setFont(font.get());
    text->setWideText(L"ab cd", 0xFFFFFFFFu, 1.0f);
    // a spans 0 to 8 and b spans 10 to 18, reaching 20 with its advance. The space brings the pen
    // to 24, c spans 24 to 32 and d spans 34 to 42, giving 42.
    EXPECT_FLOAT_EQ(42.0f, text->getWidth());
    // Setting the measured width again still turns automatic width off.
    text->setWidth(text->getWidth());
    EXPECT_FALSE(text->isAutoWidth());
    text->setWidth(25.0f);
    scene.update(0.0);
    EXPECT_FLOAT_EQ(25.0f, text->getWidth());
    // 25 is less than 42, so "ab" and "cd" wrap onto two rows: 20 for the line plus 10 for the
    // glyph height gives 30.
    EXPECT_FLOAT_EQ(30.0f, text->getHeight());
    // Two lines of two letters; the space between them belongs to neither.
    EXPECT_EQ(16u, text->getMesh()->getVertexCount());
}

TEST_F(SceneTextTest, ComponentAlphaReachesTheVertexColour)
{
    text->setFont(font.get());
    text->setWideText(L"a", 0xFF123456u, 1.0f);
    scene.update(0.0);
    // One letter is one quad of four vertices.
    ASSERT_EQ(4u, text->getMesh()->getVertexCount());
    EXPECT_EQ(0xFF123456u, text->getMesh()->getColors()[0]);
    text->setAlphaRecursive(0.5f);
    scene.update(0.0);
    // Alpha 0.5 times 0xFF is 127.5, which ends up as 0x7F while the colour bits stay the same.
    EXPECT_EQ(0x7F123456u, text->getMesh()->getColors()[0]);
}

TEST_F(SceneTextTest, WithoutFontTheMeshIsEmptied)
{
    text->setFont(font.get());
    text->setWideText(L"abc", 0xFFFFFFFFu, 1.0f);
    scene.update(0.0);
    // Three letters give 12 vertices.
    ASSERT_EQ(12u, text->getMesh()->getVertexCount());
    text->setFont(nullptr);
    scene.update(0.0);
    EXPECT_EQ(0u, text->getMesh()->getVertexCount());
    // Both vertices and indices are cleared once the font is removed.
    EXPECT_TRUE(text->getMesh()->indices().empty());
}

TEST_F(SceneTextTest, CopyTakesTheLookButNotFontOrText)
{
    text->setFont(font.get());
    text->setWideText(L"abc", 0xFF0000FFu, 2.0f);
    text->setWidth(50.0f);
    text->setAlignment(2, 1);
    // The copy keeps colour and fixed width but starts without font and text, and it builds its
    // own mesh.
    SceneText* copy = static_cast<SceneText*>(text->cloneTree(&scene));
    scene.getRoot()->addChild(copy);
    EXPECT_EQ(nullptr, copy->getFont());
    EXPECT_TRUE(copy->getText().empty());
    EXPECT_EQ(0xFF0000FFu, copy->getColor());
    EXPECT_FLOAT_EQ(50.0f, copy->getWidth());
    EXPECT_FALSE(copy->isAutoWidth());
    EXPECT_NE(text->getMesh(), copy->getMesh());
}

TEST_F(SceneTextTest, NarrowTextIsExpandedAndKeepsColourUnlessGiven)
{
    text->setFont(font.get());
    text->setWideText(L"", 0xFF00FF00u, 1.0f);
    // The narrow string is widened and the earlier colour is kept. "ab" measures 18, as in the
    // first test.
    text->setText("ab");
    EXPECT_EQ(L"ab", text->getText());
    EXPECT_EQ(0xFF00FF00u, text->getColor());
    EXPECT_FLOAT_EQ(18.0f, text->getWidth());
    text->setTextAndColor("abc", 0xFF0000FFu);
    EXPECT_EQ(0xFF0000FFu, text->getColor());
    // "abc" is 10 + 10 + 8 = 28.
    EXPECT_FLOAT_EQ(28.0f, text->getWidth());
}

TEST_F(SceneTextTest, ListensToTheCatalogueWhileItLives)
{
    CallbackSystem<GetTextExtUpdateCallback>& listeners = GetTextExt::instance().updateListeners();
    // Each live SceneText adds one listener. Deletion removes it at once, before any update.
    const std::size_t before = listeners.listenerCount();
    SceneText* other = SceneText::create(&scene, Name<SceneNode>("other"));
    EXPECT_EQ(before + 1, listeners.listenerCount());
    other->markForDeletion();
    EXPECT_EQ(before, listeners.listenerCount());
    // A reload notice reaches only live texts and changes nothing.
    listeners.call(&GetTextExtUpdateCallback::catalogueLoaded);
    EXPECT_TRUE(text->getText().empty());
}
