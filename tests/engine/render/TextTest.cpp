/*
 * Checks text from font choice to lit pixels. Layout tests call LayoutText and inspect lines and
 * glyphs with no drawing, while ExpectInsideItsBox lays text out, draws that same layout through a
 * SpriteBatch and compares the pixels with the measured size. Lengths are in pixels, and the
 * projection matches the 600 x 400 window the fixture opens.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Font.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteBatch.h"
#include "engine/render/TextRenderer.h"
#include "tests/engine/render/RenderFixture.h"

using namespace engine;

namespace {

class Text : public test::RenderFixture {
protected:
    void SetUp() override { Open(600, 400); }

    // Draws `text` at `origin` and checks that every lit pixel lies inside the measured box, and that
    // there are lit pixels.
    void ExpectInsideItsBox(const std::string& text, const TextOptions& options) {
        auto font = Font::LoadDefault();
        TextRenderer renderer(font, SpriteBatch::MakeMaterial(*Shaders, "Text"));
        // The layout that is measured is also the one drawn, so a mismatch can't come from laying
        // the text out twice.
        TextLayout layout = renderer.Layout(text, options);
        SpriteBatch batch(SpriteBatch::MakeMaterial(*Shaders));
        RenderView view;
        view.ScreenWidth = Host->Width();
        view.ScreenHeight = Host->Height();
        view.ClearColor = {0, 0, 0, 1};
        batch.Begin(glm::ortho(0.0f, 600.0f, 400.0f, 0.0f, -1.0f, 1.0f), view);
        Vec2 origin{40, 30};
        renderer.Draw(batch, layout, origin);
        batch.End();
        ReadBack();
        int inside = 0, outside = 0;
        for (int y = 0; y < 400; ++y)
            for (int x = 0; x < 600; ++x) {
                // Red below 40 counts as background, which drops the faintest edge pixels. Text
                // colours passed in need a strong red channel for the check to see them.
                if (Pixel(x, y)[0] < 40) continue;
                // One pixel of slack on every side allows for smoothed glyph edges.
                bool in = x >= origin.x - 1 && x <= origin.x + layout.Width + 1 && y >= origin.y - 1 &&
                          y <= origin.y + layout.Height + 1;
                (in ? inside : outside)++;
            }
        // The minimum keeps an empty picture from passing, since it would have no pixels outside
        // the box either.
        EXPECT_GT(inside, 200) << text;
        EXPECT_EQ(outside, 0) << text;
    }
};

TEST_F(Text, TheGameFontIsTheBoldSimplifiedFaceAndCoversBothScripts) {
    auto font = Font::LoadDefault();
    ASSERT_FALSE(font->Faces().empty());
    EXPECT_NE(font->Faces()[0].Path.find("NotoSansCJK-Bold"), std::string::npos);
    // The sample mixes Latin, a digit, simplified and traditional characters; a negative face
    // index fails it.
    for (char32_t c : std::u32string(U"Aa1你们说話體龍臺灣國語"))
        EXPECT_GE(font->FaceFor(c), 0) << int(c);
}

TEST_F(Text, EnglishAndBothChineseScriptsDrawInsideTheirMeasuredBox) {
    TextOptions options;
    options.Size = 32;
    options.Color = Color::Hex(0xF4F1E8);
    for (const char* text : {"Thunder strikes twice!", "雷霆一击，冰封千里", "雷霆一擊，冰封千裡，龍與鳳"})
        ExpectInsideItsBox(text, options);
}

TEST_F(Text, WrapsAtTheMaxWidthWithoutStartingALineWithClosingPunctuation) {
    auto font = Font::LoadDefault();
    TextOptions options;
    options.Size = 24;
    options.MaxWidth = 200;
    struct Case {
        std::string Text;
        size_t MinLines;
    };
    const Case cases[] = {
        {"The hero raises an oversized sword above the ruins", 3},
        {"火焰与寒冰交织，雷电在天空中闪耀，大地震动。", 2},
        {"風暴來臨，英雄舉起巨劍，守護最後的城牆。", 2},
        {"Unbreakablewordthatislongerthanthewholeline", 2},
    };
    for (const Case& c : cases) {
        TextLayout layout = LayoutText(*font, c.Text, options);
        EXPECT_GE(layout.Lines.size(), c.MinLines) << c.Text;
        for (const TextLine& line : layout.Lines)
            EXPECT_LE(line.Width, options.MaxWidth) << c.Text;
        for (size_t i = 1; i < layout.Glyphs.size(); ++i) {
            const LaidGlyph& g = layout.Glyphs[i];
            // A change of line number between neighbours marks the first glyph of a new line, the
            // place where closing punctuation is forbidden.
            if (g.Line != layout.Glyphs[i - 1].Line) {
                EXPECT_TRUE(std::u32string(U"，。、！？").find(g.Character) == std::u32string::npos)
                    << c.Text;
            }
        }
        // Latin breaks at spaces only, so no word is split.
        if (c.Text[0] == 'T') {
            for (size_t i = 1; i < layout.Glyphs.size(); ++i)
                if (layout.Glyphs[i].Line != layout.Glyphs[i - 1].Line) {
                    // Byte is an offset into the UTF-8 string. The byte before a line's first
                    // glyph must be the space it broke at; a later line starts past byte 0, so the
                    // subtraction stays in range.
                    EXPECT_EQ(c.Text[layout.Glyphs[i].Byte - 1], ' ');
                }
        }
    }
    ExpectInsideItsBox(cases[1].Text, options);
}

TEST_F(Text, RunsChangeSizeAndColourAndAlignmentPlacesLines) {
    auto font = Font::LoadDefault();
    TextOptions options;
    options.Size = 24;
    // The run starts at 6 and covers 5 characters, "world", so glyph 6 is the "w" at size 48 and
    // glyph 0 keeps 24.
    options.Runs = {{6, 5, Color{1, 0, 0, 1}, 48}};
    TextLayout big = LayoutText(*font, "Hello world\nok", options);
    TextLayout plain = LayoutText(*font, "Hello world\nok", TextOptions{});
    ASSERT_EQ(big.Lines.size(), 2u);
    EXPECT_GT(big.Lines[0].Height, plain.Lines[0].Height) << "the tallest run sets the line";
    EXPECT_EQ(big.Glyphs[6].Size, 48);
    EXPECT_EQ(big.Glyphs[6].Color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(big.Glyphs[0].Size, 24);
    options.Runs.clear();
    options.MaxWidth = 300;
    options.Align = TextAlign::Right;
    TextLayout right = LayoutText(*font, "ab\nabcdef", options);
    EXPECT_FLOAT_EQ(right.Lines[0].Left + right.Lines[0].Width, 300);
    EXPECT_FLOAT_EQ(right.Lines[1].Left + right.Lines[1].Width, 300);
    options.Align = TextAlign::Center;
    TextLayout centre = LayoutText(*font, "ab", options);
    // Equal space on both sides means twice the left offset plus the width gives back 300.
    EXPECT_NEAR(centre.Lines[0].Left * 2 + centre.Lines[0].Width, 300, 1);
    // The three are "a", the replacement for 0xFF, and one character from the valid sequence E4 BD
    // A0.
    EXPECT_EQ(DecodeUtf8("a\xff\xe4\xbd\xa0").size(), 3u) << "a bad byte becomes one replacement";
}

}  // namespace
