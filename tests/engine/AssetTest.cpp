/*
 * Checks how pictures, sheets, skeletons, particles, fonts and sounds are loaded, remembered,
 * refused and drawn. The Assets fixture writes small files into a temporary folder that serves as
 * the asset root, and the tests then load them by name or by path. The JpegHeaders and Pictures
 * tests need no folder and hand generated bytes straight to the decoder. Positions are read from
 * the quads of a drawn frame, while refusals show as null, as an empty size or as an error line
 * with a placeholder.
 */
#include <fmt/core.h>

#include <chrono>
#include <filesystem>
#include <numeric>

#include "engine/EngineTest.h"
#include "engine/audio/Decoder.h"
#include "engine/render/DrawList.h"
#include "engine/ui/ProgressBar.h"
#include "support/engine/BlankPictures.h"

namespace engine {
namespace {

using testing::HasSubstr;

// The two frames differ in size, 8 x 4 and 4 x 4, so a sprite's content size tells which one it
// shows.
constexpr auto kSheet = R"(<plist><dict><key>frames</key><dict>
    <key>a.png</key><dict><key>frame</key><string>{{0,0},{8,4}}</string></dict>
    <key>b.png</key><dict><key>frame</key><string>{{8,0},{4,4}}</string></dict></dict>
    <key>metadata</key><dict><key>textureFileName</key><string>page.png</string></dict></dict></plist>)";

constexpr auto kAtlas = "\npage.png\nsize: 16,16\nhand\n  rotate: false\n  xy: 0, 0\n  size: 4, 4\n";

// The hand sits 20 along an arm that starts 10 above the root. In wave the arm turns evenly from 0
// to 170 degrees over two seconds. Its stepped x stays at 0 until the end instead of sliding
// towards 50, and the hand is taken away at 1.5 seconds.
constexpr auto kFigure = R"({
    "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "y": 10}],
    "slots": [{"name": "hand", "bone": "arm", "attachment": "hand"}],
    "skins": {"default": {"hand": {"hand": {"x": 20, "width": 2, "height": 2}}}},
    "animations": {"wave": {
        "bones": {"arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 2, "angle": 170}],
                          "translate": [{"time": 0, "x": 0, "curve": "stepped"}, {"time": 2, "x": 50}]}},
        "slots": {"hand": {"attachment": [{"time": 1.5, "name": null}]}}}}})";

/// The picture with `insert` put in at `at`.
std::string spliced(std::string picture, std::size_t at, std::string_view insert) { return picture.insert(at, insert); }

/// A huge picture whose header, read from a stuffed zero as though that were a segment with a length, jumps over
/// the frame header to a small one that the decoder skips inside an application segment; the decoder throws the
/// stuffed zero away and scans on to the huge frame.
std::string jpegHidingItsFrame() {
    const std::string huge = support::blankJpeg(30000, 20000);
    const std::size_t frameAt = huge.find("\xff\xc0"), tablesAt = huge.find("\xff\xc4");
    // Both pictures share one layout, so offsets found in the huge one also cut the frame header
    // out of the small one.
    const std::string smallFrame = support::blankJpeg(3, 2).substr(frameAt, tablesAt - frameAt);
    // JPEG lengths are stored with the high byte first, so 300 becomes the bytes 1 and 44.
    const auto twoBytes = [](std::size_t value) {
        return std::string{static_cast<char>(value >> 8), static_cast<char>(value)};
    };
    // From the false length to the small frame: the length itself, the tables, the huge frame, the segment's head.
    const std::string falseSegment = "\xff" + std::string(1, '\0') + twoBytes(tablesAt + 4);
    // A segment's length counts its own two bytes but not the marker, hence the 2 added to the
    // frame's size.
    const std::string hidden = "\xff\xe1" + twoBytes(smallFrame.size() + 2) + smallFrame;
    // The later place is filled first, so the insertion at 2 can't shift it. In the result the
    // false length stands at offset 4 and leads to 4 + tablesAt + 4. The hidden segment has moved
    // to tablesAt + 4, and its frame begins behind four bytes of head, at that same tablesAt + 8.
    return spliced(spliced(huge, tablesAt, hidden), 2, falseSegment);
}

// A base of its own, listed before EngineTest, so the folder exists when its path is passed to the
// engine and is deleted only after the engine is gone.
struct AssetFolder {
    support::TempFolder folder;
};

class Assets : public AssetFolder, public EngineTest {
protected:
    Assets() : EngineTest({.assetRoot = folder.path()}) {
        folder.write("sheet.plist", kSheet);
        folder.write("figure.atlas", kAtlas);
        folder.write("figure.json", kFigure);
        savePng(Image(16, 16), folder.path("page.png"));
    }

    // Writes puff.plist from the given numbers, with page.png as the texture. Settings that aren't
    // given are left out of the file.
    void writeParticles(std::initializer_list<std::pair<const char*, float>> values) {
        std::string xml = "<plist><dict><key>textureFileName</key><string>page.png</string>";
        for (const auto& [key, value] : values) xml += fmt::format("<key>{}</key><real>{}</real>", key, value);
        folder.write("puff.plist", xml + "</dict></plist>");
    }

    // Corners 0 and 3 of a quad lie opposite each other, so their midpoint is its centre. The
    // centres come in drawing order.
    static std::vector<Vec2> drawnCenters() {
        std::vector<Vec2> centers;
        for (const auto& quad : director().drawFrame().quads())
            centers.push_back(midpoint(quad[0].position, quad[3].position));
        return centers;
    }
};

TEST_F(Assets, ComeFromTheSearchPathFirstAndAreSizedByTheContentScale) {
    folder.write("hd/.keep", "");
    savePng(Image(30, 10), folder.path("hd/page.png"));
    savePng(Image(6, 6), folder.path("other.png"));
    // page.png now exists in both folders and other.png only in the root. The sizes show which
    // file was taken, after division by the scale: 30 x 10 becomes 15 x 5 and 6 x 6 becomes 3 x 3.
    files().setSearchPath("hd");
    pictures().setContentScale(2);
    EXPECT_EQ(Sprite::create("page.png")->contentSize(), Size(15, 5));
    EXPECT_EQ(Sprite::create("other.png")->contentSize(), Size(3, 3));
}

TEST_F(Assets, AFileOutsideThemIsShownAsItIsNow) {
    const std::string path = folder.path("friend.png");
    // The same path is written three times, once unchanged in size and once larger, and each load
    // must follow the file.
    for (const int side : {4, 4, 9}) {
        savePng(Image(side, side), path);
        EXPECT_EQ(Sprite::createFromFile(path)->contentSize(), Size(side, side));
    }
    // A remembered texture must not stand in for a file that has stopped being a picture.
    folder.write("friend.png", "<html>");
    EXPECT_EQ(Sprite::createFromFile(path), nullptr);
}

TEST_F(Assets, AFileOutsideThemIsDecodedAgainOnlyWhenChangedOrLongUnused) {
    const auto pathOf = [&](int file) { return folder.path(fmt::format("friend{}.png", file)); };
    std::vector<Ref<Texture>> decoded;  // held, so that no new texture can take an old one's address
    // Writes 65 files but loads only the first 64, which is as many as are kept.
    for (int file = 0; file <= 64; ++file) {
        savePng(Image(2, 2), pathOf(file));
        if (file < 64) decoded.emplace_back(pictures().fileTexture(pathOf(file)));
    }
    // This is also a use, which makes file 0 the most recent. When file 64 then needs room, file 1
    // is the one that has waited longest and goes.
    EXPECT_EQ(pictures().fileTexture(pathOf(0)), decoded[0]);
    pictures().fileTexture(pathOf(64));
    EXPECT_EQ(pictures().fileTexture(pathOf(0)), decoded[0]) << "asked for again, it was kept";
    EXPECT_NE(pictures().fileTexture(pathOf(1)), decoded[1]) << "the one unused longest was forgotten";

    // The kept texture is 2 x 2, so a size of 3 x 3 proves that the changed file was decoded
    // afresh.
    savePng(Image(3, 3), pathOf(0));
    EXPECT_EQ(pictures().fileTexture(pathOf(0))->pixelSize(), Size(3, 3));
}

TEST_F(Assets, AFileThatDeclaresTooLargeASideIsRefusedUndecodedAndNotReadAgain) {
    using namespace std::literals;
    using Clock = std::chrono::steady_clock;
    const std::pair<std::string, std::string> huge[] = {
        {"huge.png", support::blankPng(30000, 20000)},
        {"huge.jpg", support::blankJpeg(30000, 20000)},
        {"hidden.jpg", jpegHidingItsFrame()},
        {"stray.jpg", spliced(support::blankJpeg(30000, 20000), 2, "\x01")},
    };
    for (const auto& [name, bytes] : huge) {
        const std::string path = folder.path(name);
        folder.write(name, bytes);
        // The time limit stands in for a look inside: a refusal that first decoded the pixels
        // could not be this quick.
        const auto start = Clock::now();
        EXPECT_EQ(Sprite::createFromFile(path), nullptr) << name;
        EXPECT_LT(Clock::now() - start, 1s) << name << ": decoded, it takes seconds and 1.8 GB";

        // A small picture of the same length in its place, at the same time: a file that was read again would be
        // taken now.
        const auto written = std::filesystem::last_write_time(path);
        std::string small = name.ends_with(".png") ? support::blankPng(3, 2) : support::blankJpeg(3, 2);
        // Zeros behind the picture's end bring it to the old length. With the time put back as
        // well, neither size nor time reveals the change, and the remembered refusal has to hold.
        small.resize(bytes.size());
        folder.write(name, small);
        std::filesystem::last_write_time(path, written);
        EXPECT_EQ(Sprite::createFromFile(path), nullptr) << name;
        // Only the time differs now, and that alone must be enough for the file to be read again.
        std::filesystem::last_write_time(path, written + 1s);
        ASSERT_TRUE(Sprite::createFromFile(path)) << name << " is read again once it has changed";
        EXPECT_EQ(Sprite::createFromFile(path)->picture().texture->pixelSize(), Size(3, 2));
    }
}

TEST(JpegHeaders, AreReadOnlyAsWholeMarkersAndSegmentsUpToTheFirstFrame) {
    const std::string blank = support::blankJpeg(3, 2);
    const std::size_t frameAt = blank.find("\xff\xc0"), scanAt = blank.find("\xff\xda");
    std::string progressive = blank;
    // Changes only the marker from baseline to progressive. That is enough here, since the header
    // check never reaches the scan data.
    progressive[frameAt + 1] = '\xc2';
    const std::string withFill = spliced(blank, frameAt, "\xff\xff\xff");
    // An empty size means that the header is refused. Strings that hold zero bytes are given with
    // their length, because a plain literal would end at the first zero.
    const struct {
        const char* form;
        std::string bytes;
        std::optional<std::pair<int, int>> size;
    } cases[] = {
        {"baseline", blank, std::pair(3, 2)},
        {"progressive", progressive, std::pair(3, 2)},
        {"fill bytes before a marker", withFill, std::pair(3, 2)},
        {"a stray byte between segments", spliced(blank, frameAt, "\x01"), std::nullopt},
        {"a stuffed zero", spliced(blank, frameAt, std::string("\xff\x00\x00\x02", 4)), std::nullopt},
        {"a restart marker before the frame", spliced(blank, frameAt, "\xff\xd0"), std::nullopt},
        {"a segment length under two", spliced(blank, frameAt, std::string("\xff\xe1\x00\x01", 4)), std::nullopt},
        {"a segment running past the end", blank.substr(0, frameAt + 6), std::nullopt},
        {"the scan before any frame", blank.substr(0, frameAt) + blank.substr(scanAt), std::nullopt},
        {"the end before any frame", blank.substr(0, frameAt) + "\xff\xd9", std::nullopt},
    };
    for (const auto& [form, bytes, size] : cases) EXPECT_EQ(declaredImageSize(bytes), size) << form;
    // The header check and the decoder have to agree on what they skip, so the same bytes also go
    // through the decoder itself.
    ASSERT_TRUE(decodeImage(withFill)) << "the decoder skips fill bytes too";
    EXPECT_EQ(decodeImage(withFill)->width, 3);
}

/// A compressed text chunk for each of `chunks`, each inflating to nearly the most that the decoder takes, 8 MB.
std::string withLongTexts(std::string png, int chunks) {
    // A zTXt chunk starts with a keyword, a zero that ends it and a zero for the compression
    // method: 7 + 1 + 1 = 9 bytes. The compressed text follows.
    const std::string text = std::string("Comment\0\0", 9) + support::zlibZeros(7'900'000);
    for (int chunk = 0; chunk < chunks; ++chunk) png = support::withChunk(std::move(png), "zTXt", text);
    return png;
}

/// The width and height that the bytes decode to; nothing when they are refused.
std::optional<std::pair<int, int>> decodedSize(std::string_view bytes) {
    const auto image = decodeImage(bytes);
    return image ? std::optional(std::pair(image->width, image->height)) : std::nullopt;
}

/// A blank PNG whose data holds only its first `rows` rows, in the order of the data, and ends whole there.
std::string pngOfFirstRows(int width, int height, std::size_t rows,
                           support::Interlacing interlacing = support::Interlacing::None) {
    const std::vector<std::size_t> sizes = support::blankPngRows(width, height, interlacing);
    // Asking for more rows than there are gives the whole picture instead of running past the end.
    const auto end = sizes.begin() + static_cast<std::ptrdiff_t>(std::min(rows, sizes.size()));
    // Only the amount of pixel data is cut. The header still declares the full width and height,
    // so the shortage shows only in the data.
    return support::blankPng(width, height, std::reduce(sizes.begin(), end), interlacing);
}

TEST(Pictures, MadeToHoldTheDecoderAreDecidedAtOnce) {
    using namespace std::literals;
    using Clock = std::chrono::steady_clock;
    // An empty size stands for a refusal, while a size means that the picture must still be shown,
    // however much its file would inflate to.
    const struct {
        const char* form;
        std::string bytes;
        std::optional<std::pair<int, int>> size;
    } cases[] = {
        {"a progressive 1024 x 1024 JPEG repeating a scan 10,000 times", support::progressiveJpeg(1024, 1024, 10'001),
         std::nullopt},
        {"a 4096 x 4096 JPEG of 1,000 scans", support::progressiveJpeg(4096, 4096, 1000), std::nullopt},
        // Within the count of scans, each of millions of decisions at a few bits: 0.23 s in the release build.
        {"a 960 x 960 JPEG of 64 scans coded arithmetically", support::arithmeticJpeg(960, 960, 64), std::nullopt},
        // Shown, since what the decoder inflates beyond its pixels is never handed to it.
        {"a 1 x 1 PNG of 20 compressed texts of 7.9 MB each", withLongTexts(support::blankPng(1, 1), 20),
         std::pair(1, 1)},
        {"a 1 x 1 PNG whose data inflates to a gigabyte", support::blankPng(1, 1, 1 << 30), std::pair(1, 1)},
        // Its end chunk follows a stream that ends whole: the rows that never came would be shown transparent.
        {"a 301 x 203 PNG whose data holds its first 101 rows", pngOfFirstRows(301, 203, 101), std::nullopt},
        {"the same interlaced, its data holding half its rows",
         pngOfFirstRows(301, 203, support::blankPngRows(301, 203, support::Interlacing::Adam7).size() / 2,
                        support::Interlacing::Adam7),
         std::nullopt},
    };
    for (const auto& [form, bytes, size] : cases) {
        // The clock starts after the bytes were built, so only the decoder's decision is measured.
        const auto start = Clock::now();
        EXPECT_EQ(decodedSize(bytes), size) << form;
        EXPECT_LT(Clock::now() - start, 50ms) << form << ": decoded whole, it takes seconds";
    }
}

TEST(Pictures, DamagedAreRefusedWithoutAWord) {
    const std::string whole = support::blankPng(3, 2);
    const auto damagedAt = [&](std::size_t at) {
        std::string damaged = whole;
        // Flips the lowest bit of one byte and leaves the chunk's checksum as it was, so the two
        // no longer agree.
        damaged[at] = static_cast<char>(damaged[at] ^ 1);
        return damaged;
    };
    // The signature takes 8 bytes, the header chunk's length and type 8, and width and height 8,
    // so the bit depth is at 24. The header chunk is 25 bytes in all, and the next chunk's length
    // and type take 8 more, which puts its first data byte at 41.
    constexpr std::size_t kBitDepthAt = 24, kFirstDataAt = 8 + 25 + 8;
    // Catches whatever the image library might print by itself, which the last check demands to be
    // nothing.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(decodeImage(damagedAt(kBitDepthAt))) << "a header of another depth than its checksum";
    EXPECT_FALSE(decodeImage(damagedAt(kFirstDataAt))) << "data of another checksum";
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST(Pictures, WholeAreShownAndThoseShortOfTheirLastRowRefused) {
    using support::Interlacing;
    using support::PngForm;
    // Interlaced, the smallest leave passes empty: 1 x 1 has pixels in the first only, one of a single row none in the
    // last.
    const std::pair<int, int> sizes[] = {{301, 203}, {1, 1}, {2, 1}, {1, 2}, {3, 3}, {5, 1}, {4, 5}, {9, 9}, {8, 16}};
    // Each form gives colour type, bit depth and whether a transparency chunk is added. Depths
    // below eight pack several pixels into a byte, so a row's size isn't simply its width times
    // its channels.
    const PngForm forms[] = {{},
                             {PngForm::Grey, 1},
                             {PngForm::Grey, 16, true},
                             {PngForm::Palette, 4, true},
                             {PngForm::GreyAlpha, 16},
                             {PngForm::Rgba, 16}};
    testing::internal::CaptureStderr();
    for (const PngForm& pngForm : forms) {
        for (const Interlacing interlacing : {Interlacing::None, Interlacing::Adam7}) {
            for (const auto& [width, height] : sizes) {
                // Sizes of the rows as they lie in the data. Interlaced, these are the rows of
                // each pass, so the last entry belongs to the last pass that has pixels.
                const std::vector<std::size_t> rows = support::blankPngRows(width, height, interlacing, pngForm);
                const std::size_t dataBytes = std::reduce(rows.begin(), rows.end());
                // Builds the same picture with that many bytes missing at the end; 0 gives it
                // whole.
                const auto shortBy = [&](std::size_t missingBytes) {
                    return support::blankPng(width, height, dataBytes - missingBytes, interlacing, pngForm);
                };
                const std::string form = fmt::format("{} x {}{}, colour {} of {} bits{}", width, height,
                                                     interlacing == Interlacing::Adam7 ? " interlaced" : "",
                                                     static_cast<int>(pngForm.colour), pngForm.bitDepth,
                                                     pngForm.transparency ? " with its transparency" : "");
                const std::optional<Image> whole = decodeImage(shortBy(0));
                ASSERT_TRUE(whole) << form;
                EXPECT_EQ(std::pair(whole->width, whole->height), std::pair(width, height)) << form;
                // A blank picture is all zeros, so an alpha channel reads as fully transparent,
                // and so does the colour that a transparency chunk names. Without either, every
                // pixel is opaque.
                const bool seeThrough =
                    pngForm.transparency || pngForm.colour == PngForm::GreyAlpha || pngForm.colour == PngForm::Rgba;
                // The last pixel is checked because it is the one that would be missing if the
                // final row were lost.
                EXPECT_EQ(whole->at(width - 1, height - 1)[3], seeThrough ? 0 : 255) << form;
                EXPECT_EQ(decodedSize(shortBy(rows.back())), std::nullopt)
                    << form << ", its data ending before the last row";
                // A single missing byte must count as much as a whole missing row.
                EXPECT_EQ(decodedSize(shortBy(1)), std::nullopt) << form << ", its data ending within the last row";
            }
        }
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST(Pictures, OfOrdinaryFormsStillShow) {
    // The text holds a zero between keyword and value, so its length is given: 5 + 1 + 7 = 13.
    std::string tagged = support::withChunk(support::blankPng(3, 2), "tEXt", std::string("Title\0Veloria", 13));
    tagged = support::withChunk(tagged, "zTXt", std::string("Comment\0\0", 9) + support::zlibZeros(300));
    // A tIME chunk is seven bytes: two for the year, then one each for month, day, hour, minute
    // and second.
    tagged = support::withChunk(tagged, "tIME", std::string("\x07\xea\x0c\x1d\x12\x00\x00", 7));
    const struct {
        const char* form;
        std::string bytes;
        std::pair<int, int> size;
    } cases[] = {
        {"a progressive JPEG of ten scans", support::progressiveJpeg(640, 480, 10), {640, 480}},
        {"one whose runs hold bytes that need a stuffed zero", support::progressiveJpeg(2048, 1024, 6), {2048, 1024}},
        {"one with a restart marker every hundred blocks", support::progressiveJpeg(640, 480, 10, 100), {640, 480}},
        {"a PNG with a few small text chunks", tagged, {3, 2}},
    };
    for (const auto& [form, bytes, size] : cases) EXPECT_EQ(decodedSize(bytes), size) << form;

    // Its transparency is among the chunks that the picture is drawn from: black is see-through here.
    const auto seeThrough = decodeImage(support::withChunk(support::blankPng(3, 2), "tRNS", std::string(6, '\0')));
    // The six bytes are one 16-bit sample each for red, green and blue, and together they name
    // black as the clear colour. If the chunk were dropped along with the texts, the pixel would
    // be opaque.
    ASSERT_TRUE(seeThrough);
    EXPECT_EQ(seeThrough->at(2, 1)[3], 0);
}

TEST_F(Assets, APictureIsShrunkToItsLargestSideByAveraging) {
    Image image(6, 3);  // the left third white, the rest transparent
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 2; ++x) std::ranges::fill_n(image.at(x, y), Image::kChannels, 255);
    }
    // The factor is 6 / 3 = 2, so the height of 1.5 becomes 2. Each new column averages two old
    // ones: the first covers only white pixels and the other two only transparent ones, so the
    // edge stays sharp.
    const Image shrunk = shrunkToFit(image, 3);
    ASSERT_EQ(std::pair(shrunk.width, shrunk.height), std::pair(3, 2));
    for (int y = 0; y < 2; ++y) {
        // The range runs from the first pixel of the row to just past the third, four channels
        // each.
        EXPECT_THAT(std::vector(shrunk.at(0, y), shrunk.at(3, y)),
                    testing::ElementsAre(255, 255, 255, 255, 0, 0, 0, 0, 0, 0, 0, 0));
    }
    EXPECT_EQ(shrunkToFit(Image(1, 900), 60).width, 1) << "a side never shrinks to nothing";
    EXPECT_EQ(shrunkToFit(image, 6).width, 6) << "one that fits is kept";

    const std::string path = folder.path("wide.png");
    savePng(Image(300, 120), path);
    // The factor is 300 / 50 = 6, which takes the height from 120 to 20.
    EXPECT_EQ(Sprite::createFromFile(path, {.keptSide = 50})->picture().texture->pixelSize(), Size(50, 20));
    // The same path asked for without a limit must give the full picture, not the small one made
    // just before.
    EXPECT_EQ(Sprite::createFromFile(path)->picture().texture->pixelSize(), Size(300, 120));
    EXPECT_EQ(Sprite::createFromFile(path, {.largestSide = 299}), nullptr);
}

TEST_F(Assets, SpritesOutliveTheirSheetAndThenFreeItsTexture) {
    // Counted before the sheet is loaded, so the last check can tell whether its texture was
    // freed.
    const int textures = liveTextureCount();
    pictures().loadSheet("sheet.plist");
    Sprite* sprite = root->add(Sprite::create("a.png"), {.at = {50, 50}});
    ProgressBar* bar = root->add(ProgressBar::create("a.png"), {.at = {4, 2}});
    // The animation ends on b.png, which is why the sprite measures 4 x 4 afterwards.
    sprite->run(animate({"a.png", "b.png"}, 0.1));
    bar->run(progressTo(0.2, 50));
    runFor(0.5);
    EXPECT_EQ(sprite->contentSize(), Size(4, 4));

    pictures().unloadSheet("sheet.plist");
    EXPECT_FALSE(pictures().hasFrame("a.png"));
    // The bar is 8 wide around x = 4, so it covers 0 to 8. Half full it covers 0 to 4, which moves
    // its centre to 2.
    EXPECT_THAT(drawnCenters(), testing::ElementsAre(IsNear({50, 50}), IsNear({2, 2})));
    // The new scene drops the sprite and the bar, the last to hold the texture.
    show(Layer::create());
    EXPECT_EQ(liveTextureCount(), textures);
}

TEST_F(Assets, SkeletonsPoseLoopAndHold) {
    Skeleton* figure = root->add(Skeleton::create("figure.json", "figure.atlas", 0.5), {.at = {100, 100}});
    // Before any animation the hand is at (20, 10) from the root. Scaled by 0.5 and moved by 100
    // each way, that gives (110, 105).
    EXPECT_THAT(drawnCenters(), testing::ElementsAre(IsNear({110, 105})));
    figure->setAnimation("wave", true);
    runFor(3);
    // Three seconds into a loop of two is one second: the arm stands at 85 degrees and the stepped
    // x is still 0. The hand is at (20 cos 85°, 10 + 20 sin 85°) = (1.743, 29.924), halved and
    // moved by 100.
    EXPECT_THAT(drawnCenters(), testing::ElementsAre(IsNear({100.872, 114.962})));
    figure->setAnimation("wave", false);
    runFor(3);
    // Without the loop the pose stays at the end of the animation, where the hand has already been
    // taken away.
    EXPECT_THAT(drawnCenters(), testing::IsEmpty());
}

TEST_F(Assets, ParticlesFallStayOrFollowAndRemoveThemselves) {
    writeParticles({{"maxParticles", 1},
                    {"duration", 0.1},
                    {"particleLifespan", 2},
                    {"gravityy", -20},
                    {"startParticleSize", 4},
                    {"finishParticleSize", -1}});
    Node* carrier = root->add(Node::create(), {.at = {100, 100}});
    carrier->add(ParticleSystem::create("puff.plist"))->setAutoRemove(true);
    carrier->add(ParticleSystem::create("puff.plist"))->setPositionType(ParticleSystem::PositionType::Relative);
    // Lets both systems emit their single particle while the carrier is still at x = 100.
    step();
    carrier->setX(200);
    runFor(1);
    // The first system leaves its particle where it was born, and the relative one takes it along
    // to 200. Speed grows before each of the 60 moves, so the fall is 20 / 3600 · (1 + ... + 60) =
    // 10.167.
    EXPECT_THAT(drawnCenters(), testing::ElementsAre(IsNear({100, 89.833}), IsNear({200, 89.833})));
    runFor(1.1);
    // Both particles have outlived their two seconds by now, but only the system set to
    // auto-remove has left the carrier.
    EXPECT_EQ(carrier->children().size(), 1u);
}

TEST_F(Assets, ThatAreCutShortOrMissingGiveAnErrorLineAndAPlaceholder) {
    writeParticles({{"maxParticles", 5}});
    // Reads a real asset; value() throws if it can't be read, so the test can't go on with empty
    // bytes.
    const auto baked = [](const char* name) { return readFile(support::bakedAssetRoot() + name).value(); };
    folder.write("tone.m4a", baked("/sound/veloria/wow.m4a"));
    folder.write("face.otf", baked("/fonts/aAtti.otf").substr(0, 4000));
    struct Loader {
        std::string original;
        std::function<void(const std::string&)> load;
        /// Whether a placeholder is drawn, where that is known: a font with no face left draws nothing.
        std::optional<bool> shows = false;
    };
    const Loader loaders[] = {
        {"page.png", [&](auto& name) { root->add(Sprite::create(name)); }, true},
        {"sheet.plist", [](auto& name) { pictures().loadSheet(name); }},
        {"puff.plist", [&](auto& name) { root->add(ParticleSystem::create(name)); }, true},
        {"figure.json",
         [&](auto& name) { root->add(Skeleton::create(name, "figure.atlas"))->setAnimation("wave", true); }, true},
        {"face.otf", [&](auto& name) { root->add(make<Label>("가", name, 10)); }, std::nullopt},
        {"tone.m4a", [&](auto& name) { EXPECT_THAT(decodeSound(folder.path(name)), testing::IsEmpty()); }},
    };
    testing::internal::CaptureStderr();
    for (const auto& [original, load, shows] : loaders) {
        const std::string bytes = readFile(folder.path(original)).value();
        // Keeps half of the file and at most 200 bytes, so a font of 4000 bytes is cut to 200.
        folder.write("short-" + original, bytes.substr(0, std::min<std::size_t>(bytes.size() / 2, 200)));
        // For the skeleton this is valid JSON whose values have the wrong types; for the other
        // loaders it is simply the wrong format. The third name, with "no-", is never written and
        // stands for a missing file.
        folder.write("odd-" + original, R"({"bones": 3, "slots": [{"bone": []}, 1], "animations": {"wave": 1}})");
        for (const std::string& name : {"short-" + original, "odd-" + original, "no-" + original}) {
            const auto& errors = expectAssetErrors();
            // Placeholders from earlier rounds stay in the scene, so only growth beyond this count
            // shows that a new one is drawn.
            const std::size_t drawn = director().drawFrame().quads().size();
            load(name);
            step();
            if (shows) {
                EXPECT_EQ(director().drawFrame().quads().size() > drawn, *shows) << name;
            }
            // Demands exactly one line, which names the file: no silence, and no second complaint
            // from the step that follows the load.
            EXPECT_THAT(errors, testing::ElementsAre(HasSubstr(name)));
        }
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "decoders must not speak for themselves";
    // The same cut picture loaded as a file from outside gives null instead of a placeholder, so
    // the caller decides what to show.
    EXPECT_EQ(Sprite::createFromFile(folder.path("short-page.png")), nullptr);
    // The uncut sound does decode, which proves that the empty results above come from the damage.
    EXPECT_THAT(decodeSound(folder.path("tone.m4a")), testing::Not(testing::IsEmpty()));
}

TEST_F(Assets, SoundsLoopUntilStoppedAndMusicReplacesMusic) {
    // Empty files are enough, since the test looks only at which sounds are looping and not at
    // what they play.
    for (const char* name : {"a.m4a", "b.m4a", "wind.m4a"}) folder.write(name, "");
    audio().playMusic("a.m4a");
    audio().playMusic("b.m4a");
    const SoundId wind = audio().playEffect("wind.m4a", true);
    EXPECT_THAT(loopingSounds(), testing::ElementsAre("b", "wind"));
    audio().stopEffect(wind);
    // Stopping all effects must leave the music running, so b is still there.
    audio().stopAllEffects();
    EXPECT_THAT(loopingSounds(), testing::ElementsAre("b"));
}

}  // namespace
}  // namespace engine
