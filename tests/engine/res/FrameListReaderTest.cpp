/*
 * Runs the same property list text through two frame list readers and requires equal results,
 * field by field. Both helpers fill a Reading, and expectSameReading compares the two, for the
 * lists on disk and for a table of hand-made texts. Agreement says nothing about being right, so
 * one test also pins the exact values that the reader in frame_list decodes, and the content pack
 * test first requires each list to be read with frames and a texture name.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/res/FrameListParser.h"
#include "engine/res/FrameListReader.h"
#include "tests/support/PictureFixtures.h"

using namespace engine;

// The web build reads frame lists with our own XML reader; natively pugixml reads them. Both
// must read every list alike: the same frames, the same picture, the same refusals.
namespace {

// What one reader answered, in a form both can fill. Whatever a reader left in entries and texture
// after a refusal stays here too, and takes part in the comparison.
struct Reading {
    bool ok = false;
    std::vector<FrameListEntry> entries;
    std::string texture;
};

Reading withPugixml(std::string_view text) {
    Reading r;
    std::string why;
    r.ok = readFrameList(text, &r.entries, &why, &r.texture);
    // A refusal must come with a reason, but the reason stays in this helper: the two readers may
    // word it differently and still count as alike.
    if (!r.ok) {
        EXPECT_FALSE(why.empty());
    }
    return r;
}

Reading withOurOwn(std::string_view text) {
    Reading r;
    std::string why;
    r.ok = frame_list::parseFrameList(text, &r.entries, &why, &r.texture);
    if (!r.ok) {
        EXPECT_FALSE(why.empty());
    }
    return r;
}

// Compares refused texts as well as accepted ones, so after a failure both readers must leave the
// same texture and the same number of entries. Entries are matched by index, which makes their
// order part of the agreement. The fatal check on the sizes has to come before the loop, which
// indexes both vectors by the length of the first. A fatal failure returns from this helper only,
// so the caller goes on with its next text.
void expectSameReading(std::string_view text) {
    const Reading a = withPugixml(text), b = withOurOwn(text);
    ASSERT_EQ(a.ok, b.ok);
    EXPECT_EQ(a.texture, b.texture);
    ASSERT_EQ(a.entries.size(), b.entries.size());
    for (size_t i = 0; i < a.entries.size(); ++i) {
        EXPECT_EQ(a.entries[i].name, b.entries[i].name);
        EXPECT_EQ(a.entries[i].rect, b.entries[i].rect) << a.entries[i].name;
        EXPECT_EQ(a.entries[i].rotated, b.entries[i].rotated) << a.entries[i].name;
        EXPECT_EQ(a.entries[i].offset, b.entries[i].offset) << a.entries[i].name;
        EXPECT_EQ(a.entries[i].sourceSize, b.entries[i].sourceSize) << a.entries[i].name;
    }
}

// Wraps the given text in a complete document: frames lands inside the dict under "frames",
// metadata inside the one under "metadata". Neither is escaped, so a caller can pass entities,
// CDATA or broken markup straight through to the readers.
std::string plist(const std::string& frames, const std::string& metadata = "") {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\"><dict><key>frames</key><dict>\n" +
           frames + "</dict><key>metadata</key><dict>" + metadata + "</dict></dict></plist>\n";
}

// One frame with every field that expectSameReading compares: position 2,4, size 30 x 28, offset
// 1,-2, rotated, and a source size of 32 x 32 that differs from the frame's own.
const std::string kFrame =
    "<key>coin.png</key><dict><key>frame</key><string>{{2,4},{30,28}}</string>"
    "<key>offset</key><string>{1,-2}</string><key>rotated</key><true/>"
    "<key>sourceSize</key><string>{32,32}</string></dict>";

TEST(FrameListReader, EveryListOfTheContentPackReadsTheSameWithBothReaders) {
    int lists = 0;
    for (const auto& file : std::filesystem::recursive_directory_iterator(PLUMVALE_CONTENT_DIR)) {
        if (file.path().extension() != ".plist")
            continue;
        SCOPED_TRACE(file.path().string());
        // Binary mode hands the readers the line endings as they are stored, on every platform.
        std::ifstream in(file.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        const Reading mine = withOurOwn(text.str());
        // These come before the comparison because two readers that both refuse a list, or both
        // find nothing in it, would agree as well.
        EXPECT_TRUE(mine.ok);
        EXPECT_FALSE(mine.entries.empty());
        EXPECT_FALSE(mine.texture.empty());
        expectSameReading(text.str());
        ++lists;
    }
    // Without a lower bound the test would pass on a folder in which it found no list at all.
    EXPECT_GE(lists, 4);  // the coin sheets of every farm and the lucky lot's
}

TEST(FrameListReader, OurOwnReaderDecodesWhatXmlAllows) {
    // The text starts with a UTF-8 byte order mark and a comment, so the XML declaration is not
    // the first thing in it. In the key, &amp; gives &, &#x41; gives A, &#66; gives B and &lt;
    // gives <, which makes "a&b AB<". The rect sits in a CDATA section, and a processing
    // instruction stands between the frame's value and the next key.
    const Reading r =
        withOurOwn("\xEF\xBB\xBF<!-- made by hand -->" +
                   plist("<key>a&amp;b &#x41;&#66;&lt;</key><dict><key>frame</key>"
                         "<string><![CDATA[{{1,2},{3,4}}]]></string>"
                         "<?note ignored?><key>rotated</key><true/></dict>",
                         "<key>textureFileName</key><string>sheet&quot;s.png</string>"));
    ASSERT_TRUE(r.ok);
    ASSERT_EQ(r.entries.size(), 1u);
    EXPECT_EQ(r.entries[0].name, "a&b AB<");
    EXPECT_EQ(r.entries[0].rect, Rect(1, 2, 3, 4));
    EXPECT_TRUE(r.entries[0].rotated);
    // The list gives no sourceSize, so the frame's own size stands in, and it is not swapped
    // although the frame is rotated.
    EXPECT_EQ(r.entries[0].sourceSize, Size(3, 4));
    EXPECT_EQ(r.texture, "sheet\"s.png");
}

// Each text is read alike by both: well formed or not, odd in its XML or in its frames.
TEST(FrameListReader, BothReadersAgreeOnOddAndMalformedText) {
    const std::string good = plist(kFrame);
    // The same frame without its plist tags, so that a case can put its oddity in the opening tag,
    // in the closing tag or between them.
    const std::string body = "<dict><key>frames</key><dict>" + kFrame + "</dict></dict>";
    // No case states whether its text is accepted, only that both readers treat it alike. Cutting
    // 3 characters from good leaves it ending in "</plis". The character references cover UTF-8
    // lengths of two bytes (233), three (0x800) and four (0x1F600), and 4294967297 is 2^32 + 1,
    // which would wrap to 1 in 32 bits. The last case needs its explicit length of 16, since a
    // plain C string would end at the zero byte after "<plist>".
    const std::vector<std::string> cases = {
        good,
        "",
        "   ",
        "no xml at all",
        "<plist>",
        "<plist></plist>",
        "<plist><dict></dict></plist>",
        "<plist><dict><key>frames</key><array/></dict></plist>",
        "<plist><dict><key>frames</key><dict/></dict></plist>",
        "<plist><dict><key>frames</key></dict></plist>",
        "<plist><dict><key>frames</key>text<dict/></dict></plist>",
        good.substr(0, good.size() / 2),
        good.substr(0, good.size() - 3),
        good + "<extra/>",
        good + "trailing text",
        good + "<",
        "<other/>" + good,
        "<plist><dict><key>frames</key><dict>" + kFrame + "</dict></dict></PLIST>",
        "<plist><dict ><key >frames</key ><dict>" + kFrame + "</dict></dict></plist >",
        "<plist a='1' b = \"2\"><dict><key>frames</key><dict>" + kFrame + "</dict></dict></plist>",
        "<plist a='1'b='2'>" + body + "</plist>",
        "<plist a>" + body + "</plist>",
        "<plist a=1>" + body + "</plist>",
        "<plist a='1>" + body + "</plist>",
        "<plist a = '1' / >" + body,
        "<plist>" + body + "<br/ ></plist>",
        "<plist>" + body + "<1br/></plist>",
        "<plist>" + body + "< br/></plist>",
        "<plist>" + body + "<!-- note --><!- bad --></plist>",
        "<plist>" + body + "<!-- never closed </plist>",
        "<plist>" + body + "<![CDATA[ never closed </plist>",
        "<plist>" + body + "<![CDAT[x]]></plist>",
        "<plist>" + body + "<!DOCTYPE x></plist>",
        "<plist>" + body + "<?pi inside?></plist>",
        "<plist>" + body + "</plist  >",
        "<plist>" + body + "</plist x>",
        "<plist>" + body + "</pli>",
        "<plist>" + body + "</plistx>",
        "<plist>" + body + "</>",
        "<!DOCTYPE plist [<!ENTITY x 'y'> <!-- c --> <?p?> <![ IGNORE [ <a> ]]>]>" + good,
        "<!DOCTYPE plist [<!ENTITY x 'y>" + good,
        "<!DOCTYPE plist <bad>>" + good,
        "<?xml version='1.0'?><?xml?>" + good,
        "<?" + good,
        "<?1x?>" + good,
        "<?x " + good,
        "<!x>" + good,
        "\r\n" + good + "\r\n",
        "<plist>\r<dict>\r\n<key>frames</key>\r<dict><key>a\rb\r\nc</key><dict><key>frame</key>"
        "<string>{{1,2},{3,4}}</string></dict></dict></dict></plist>",
        plist("<key>&#0;</key><dict><key>frame</key><string>{{1,2},{3,4}}</string></dict>"),
        plist("<key>&#;&#x;&#xg;&#12a;&am;&ampx&unknown;&</key><dict><key>frame</key>"
              "<string>{{1,2},{3,4}}</string></dict>"),
        plist("<key>&#x1F600;&#233;&#x800;&#4294967297;</key><dict><key>frame</key>"
              "<string>{{1,2},{3,4}}</string></dict>"),
        plist("<key><![CDATA[]]>shadowed</key><dict><key>frame</key>"
              "<string>{{1,2},{3,4}}</string></dict>"),
        plist("<key><b/>inner</key><dict><key>frame</key><string>{{1,2},{3,4}}</string></dict>"),
        plist("<key> spaced </key><dict><key>frame</key><string> {{1,2},{3,4}} </string>"
              "<key>rotated</key>true<key>offset</key><string>{x,1}</string></dict>"),
        plist("<key>x</key><dict><key>frame</key></dict>"),
        plist("<key>x</key><dict><key>frame</key><integer>{{1,2},{3,4}}</integer></dict>"),
        plist("<key>x</key><dict><key>frame</key>loose text</dict>"),
        plist("<key>x</key>"),
        plist("<key></key><dict><key>frame</key><string>{{1,2},{3,4}}</string></dict>"),
        plist("<key>old</key><dict><key>x</key><integer>1</integer><key>y</key><real>2.5</real>"
              "<key>width</key><string>3</string><key>height</key><integer>4</integer>"
              "<key>originalWidth</key><integer>-7</integer></dict>"),
        plist("<key>old</key><dict><key>x</key><true/><key>y</key><integer>2</integer>"
              "<key>width</key><integer>3</integer><key>height</key><integer>4</integer></dict>"),
        plist(kFrame + kFrame),  // the same name twice
        plist(kFrame, "<key>textureFileName</key>"),
        plist(kFrame, "<key>textureFileName</key>bare.png"),
        plist(kFrame,
              "<key>textureFileName</key><string>a.png</string>"
              "<key>textureFileName</key><string>b.png</string>"),
        std::string("<plist>\0</plist>", 16) + good,
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        // The index tells apart the cases whose text is empty or blank and would print as nothing.
        SCOPED_TRACE(testing::Message() << "case " << i << ": " << cases[i]);
        expectSameReading(cases[i]);
    }
}

}  // namespace
