/*
 * Bakes tiny sources in a temporary folder and checks which jobs run, which files appear or vanish
 * and how errors read, then tests the page packer and the synthesizer directly. The fixture offers
 * a set of valid sources; a test bakes it and, where it needs to, changes something, so that the
 * job count or the remaining files show what the change reached.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <map>

#include "baker/Bake.h"
#include "baker/Page.h"
#include "baker/Synth.h"

namespace baker {
namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::ThrowsMessage;

class BakerTest : public testing::Test {
protected:
    ~BakerTest() override { remove_all(folder); }

    void write(const std::string& name, const std::string& content) const {
        create_directories((sources / name).parent_path());
        // An XML file has a single root, so everything but SQL is wrapped in one, which lets a
        // test list several elements. The wrapper adds no line break, so line numbers in messages
        // still match `content`.
        writeFile(sources / name, name.ends_with(".sql") ? content : "<svg>" + content + "</svg>");
    }

    // The drawings in art.svg refer to shapes in paints.svg, so a change to one file must reach
    // pictures declared in another. The `each` element makes two pictures, a.png and b.png.
    void writeOneOfEachKind() const {
        write("paints.svg", R"(<defs><rect id="a" width="2" height="2"/><circle id="b" r="3"/></defs>)");
        write("art.svg", R"(<each id="a b"><picture name="{id}.png" size="8 8"><use href="#{id}"/></picture></each>
            <picture sheet="sky" name="sky.png" size="9 9"><scatter count="9" area="-4 -4 8 8"><circle r="1"/></scatter></picture>
            <skeleton name="imp"><part name="body" pivot="0 0" box="0 0 4 4"/></skeleton>)");
        write("particles/p.xml", R"(<particle name="p" texture="a.png" blend="add" count="3"/>)");
        write("sounds/s.xml", R"(<instrument name="i" partials="1 1" noise="1" decay=".1"/>
            <sound name="s"><play on="i" notes="A4"/></sound>)");
        write("stores/d.sql", "CREATE TABLE t (a);");
    }

    static std::map<Path, std::string> contentOf(const Path& baked) {
        std::map<Path, std::string> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(baked)) {
            if (entry.is_regular_file()) files[relative(entry.path(), baked)] = readFile(entry.path());
        }
        return files;
    }

    // The process id keeps test processes that run at the same time apart. The other two paths are
    // built from this one, so it must be declared first.
    const Path folder = std::filesystem::temp_directory_path() / ("veloria-baker-" + std::to_string(getpid()));
    const Path sources = folder / "sources";
    const Path output = folder / "output";
};

TEST_F(BakerTest, EqualSourcesGiveEqualBytes) {
    writeOneOfEachKind();
    bake(sources, output, "");
    // A second, empty folder forces a full bake; into `output` again, nothing would be done.
    bake(sources, folder / "again", "");
    EXPECT_TRUE(exists(output / "sound/veloria/s.m4a"));
    EXPECT_TRUE(contentOf(output) == contentOf(folder / "again"));
}

TEST_F(BakerTest, BakesOnlyWhatIsOutOfDate) {
    writeOneOfEachKind();
    const size_t everything = bake(sources, output, "");
    EXPECT_EQ(bake(sources, output, ""), 0u);

    // Only the radius of b changes, from 3 to 4. The picture a.png carries no definition but its
    // own, so it stays current.
    write("paints.svg", R"(<defs><rect id="a" width="2" height="2"/><circle id="b" r="4"/></defs>)");
    EXPECT_EQ(bake(sources, output, ""), 2u) << "b.png in both resolutions";
    remove(output / "data/d.dat");
    EXPECT_EQ(bake(sources, output, ""), 1u);
    EXPECT_EQ(bake(sources, output, "another baker"), everything);
}

TEST_F(BakerTest, DeletesItsOwnLeftoversOnly) {
    writeOneOfEachKind();
    bake(sources, output, "");
    writeFile(output / "font.ttf", "copied here by the build");
    remove(sources / "particles/p.xml");
    bake(sources, output, "");
    EXPECT_FALSE(exists(output / "p.plist"));
    EXPECT_TRUE(exists(output / "font.ttf"));
}

TEST_F(BakerTest, AWrongSourceNamesFileAndEntryEveryTime) {
    const struct {
        const char* file;
        const char* content;
        const char* message;
    } cases[] = {
        {"bad.svg", "\n\n<picture></g>", "bad.svg:3:"},
        {"bad.svg", R"(<picture name="x.png"/>)", "picture 'x.png': needs 'size'"},
        {"bad.svg", R"(<picture name="x.png" size="2 2px"/>)", "'x.png': '2px' in 'size' is not a number"},
        {"bad.svg", R"(<picture name="x.png" size="2 2"><use href="#c"/></picture>)", "'x.png': #c is not defined"},
        {"bad.svg", R"(<picture name="a.png" size="2 2"/>)", "hd/a.png is already made"},
        {"bad.svg", R"(<picture name="sky.png" sheet="sea" size="2 2"/>)", "'sky.png': another frame has this name"},
        {"bad.svg", R"(<picture name="x.png" sheet="sea" size="2000 2"/>)", "sheet 'sea': does not fit"},
        {"bad.svg", R"(<g name="x"><each a="1..3" b="1 2"/></g>)", "'x': column 'b' has 2 values for 3 rows"},
        {"bad.svg", R"(<picture name="x.png" like="y"/>)", "'x.png': nothing before it is named 'y'"},
        {"bad.svg", R"(<skeleton name="x"><animation name="y"><fade part="z"/></animation></skeleton>)",
         "animation 'y': no part is named z"},
        {"bad.svg", R"(<map name="x" musik="y"/>)", "map 'x': unknown attribute 'musik'"},
        {"bad.svg", R"(<map name="x"><road through="0:0,0 2;9,9"/></map>)", "'2;9,9' is no control point"},
        {"bad.svg", R"(<map name="x"><road through="0:0,0 2:9,9"/><points at="1-3"/></map>)", "has no place '1-3'"},
        {"bad.svg", R"(<map name="x"><road through="0:0,0 2:9,9"/><points at="2-1"/></map>)", "'2-1' is no place"},
        {"bad.svg", R"(<map name="x"><road through="0:0,0 2:9,9"/><points at="1,2"/></map>)", "'1,2' is no place"},
        {"particles/bad.xml", R"(<particle name="x" sped="1"/>)", "'x': unknown attribute 'sped'"},
        {"particles/bad.xml", R"(<particle name="x" blend="add" texture="c.png"/>)", "no picture is named c.png"},
        {"sounds/bad.xml", R"(<sound name="x"><play on="i" notes="H4"/></sound>)", "sound 'x': 'H4' is not a note"},
        {"stores/bad.sql", "CREATE TABEL t (a);", "syntax error"},
    };
    writeOneOfEachKind();
    for (const auto& [file, content, message] : cases) {
        write(file, content);
        // The second attempt shows that a failed bake records nothing that would let the wrong
        // source pass as done.
        for (int attempt = 0; attempt < 2; ++attempt) {
            EXPECT_THAT([&] { bake(sources, output, ""); },
                        ThrowsMessage<std::runtime_error>(AllOf(HasSubstr(file), HasSubstr(message))));
        }
        // Otherwise the next case could fail for this one's reason.
        remove(sources / file);
    }
}

TEST(Page, PackedRegionsKeepTheirRimsApartAndOnThePage) {
    std::vector<Picture> pictures;
    // Gives 60 mixed sizes without a random source: i = 1 is 38 by 54, i = 2 is 75 by 37.
    for (int i = 1; i <= 60; ++i) pictures.push_back({"", 1.0 + i * 37 % 90, 1.0 + i * 53 % 70, ""});
    const Page page = Page::packed("", pictures, 1);
    ASSERT_EQ(page.regions.size(), pictures.size());
    for (const Page::Region& a : page.regions) {
        EXPECT_TRUE(a.x >= 2 && a.y >= 2 && a.x + a.width + 2 <= page.width && a.y + a.height + 2 <= page.height);
        // True when less than 4, the sum of two rims of 2, lies between the regions on both axes.
        // A region touches itself, hence the expected count of 1.
        const auto touches = [&](const Page::Region& b) {
            return a.x < b.x + b.width + 4 && b.x < a.x + a.width + 4 && a.y < b.y + b.height + 4 &&
                   b.y < a.y + a.height + 4;
        };
        EXPECT_EQ(std::ranges::count_if(page.regions, touches), 1) << "itself only";
    }
}

TEST(Synth, PlaysInTuneAtTheAskedPeak) {
    const Instrument sine{.partials = {{1, 1}}, .attack = 0.01, .decay = 3};
    const std::vector<float> samples = synthesize({.notes = {{sine, 0, 69}}, .peak = 0.5});
    int cycles = 0;
    // A sine falls through zero once per cycle, counted here over the first second; note 69 is A4,
    // 440 Hz.
    for (int i = 1; i < kSampleRate; ++i) cycles += samples[i - 1] > 0 && samples[i] <= 0;
    EXPECT_EQ(cycles, 440);
    EXPECT_NEAR(std::ranges::max(samples), 0.5, 0.01);
}

TEST(Synth, ALoopJoinsItsStartWithoutAClick) {
    const Instrument sine{.partials = {{1, 1}}, .attack = 0.01, .decay = 3};
    // The note starts 0.8 into a loop of 1 second, so what still sounds at the end has to be
    // carried round to the start. If it were cut off, the first samples would be silent.
    const std::vector<float> samples = synthesize({.notes = {{sine, 0.8, 33}}, .loopSeconds = 1});
    EXPECT_GT(*std::max_element(samples.begin(), samples.begin() + 1000), 0.3f) << "the note rings on";
    EXPECT_NEAR(samples.back(), samples.front(), 0.01);
}

}  // namespace
}  // namespace baker
