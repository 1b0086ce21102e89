#include "engine/render/Image.h"

#include <SDL_image.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <memory>

#include "engine/core/Files.h"

namespace engine {
namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

std::uint32_t bigEndian(std::string_view bytes, std::size_t at, std::size_t count) {
    std::uint32_t value = 0;
    for (const char byte : bytes.substr(at, count)) value = value << 8 | static_cast<std::uint8_t>(byte);
    return value;
}

constexpr std::string_view kPngSignature("\x89PNG\r\n\x1a\n", 8);

/// The most scans in a JPEG that is decoded. Encoders write 6 (grey) to 18 (four channels) in their progressive
/// scripts, and fewer when they search for the smallest file; a file with more is made to hold the decoder, which
/// passes over every block of the frame again for each one.
constexpr int kMostJpegScans = 64;

std::optional<std::pair<int, int>> declaredPngSize(std::string_view bytes) {
    constexpr std::size_t kTypeAt = 12, kWidthAt = 16, kHeightAt = 20;
    if (bytes.size() < kHeightAt + 4 || bytes.substr(kTypeAt, 4) != "IHDR") return std::nullopt;
    return std::pair(bigEndian(bytes, kWidthAt, 4), bigEndian(bytes, kHeightAt, 4));
}

constexpr std::uint8_t kJpegMarker = 0xff;
constexpr std::uint8_t kStartOfScan = 0xda, kEndOfImage = 0xd9;
constexpr std::size_t kJpegLengthBytes = 2;

std::uint8_t byteAt(std::string_view bytes, std::size_t at) { return static_cast<std::uint8_t>(bytes[at]); }

/// A stuffed zero, TEM, the restarts and another start of image: the markers that head no segment, but the end.
bool headsNoSegment(std::uint8_t marker) {
    return marker == 0x00 || marker == 0x01 || (marker >= 0xd0 && marker <= 0xd8);
}

/// A marker and the segment that it heads, as the header and scan walks meet them.
struct JpegSegment {
    std::uint8_t marker;
    std::size_t at;      ///< of its length, just after the marker
    std::size_t length;  ///< its length field and what follows; none for the end of the image
};

/// The marker at `at`, after any fill bytes, with its segment; nothing unless a marker stands there and the segment
/// that it heads is whole. Anything else between segments refuses the file: the decoder throws such bytes away and
/// scans on for the next marker, so a walk that took them for a segment would not see what the decoder sees.
std::optional<JpegSegment> jpegSegmentAt(std::string_view bytes, std::size_t at) {
    if (at >= bytes.size() || byteAt(bytes, at) != kJpegMarker) return std::nullopt;
    while (at < bytes.size() && byteAt(bytes, at) == kJpegMarker) ++at;  // fill bytes
    if (at == bytes.size()) return std::nullopt;
    const std::uint8_t marker = byteAt(bytes, at++);
    if (marker == kEndOfImage) return JpegSegment{marker, at, 0};
    if (headsNoSegment(marker) || bytes.size() - at < kJpegLengthBytes) return std::nullopt;
    const std::size_t length = bigEndian(bytes, at, kJpegLengthBytes);
    if (length < kJpegLengthBytes || length > bytes.size() - at) return std::nullopt;
    return JpegSegment{marker, at, length};
}

/// From the first frame header, which comes before the first scan. Only whole markers and segments are walked, so
/// that a small frame hidden inside a segment that the decoder skips cannot stand for the one that it decodes.
std::optional<std::pair<int, int>> declaredJpegSize(std::string_view bytes) {
    constexpr std::size_t kHeightAt = 3, kWidthAt = 5;
    // Frame headers are markers 0xc0 to 0xcf, except 0xc4, 0xc8 and 0xcc, which are not.
    const auto isFrameHeader = [](std::uint8_t marker) {
        return marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
    };
    for (std::size_t at = 2; at < bytes.size();) {
        const auto segment = jpegSegmentAt(bytes, at);
        // The end of the image and the first scan have no place before the frame header.
        if (!segment || segment->marker == kEndOfImage || segment->marker == kStartOfScan) return std::nullopt;
        if (isFrameHeader(segment->marker)) {
            if (segment->length < kWidthAt + 2) return std::nullopt;
            return std::pair(bigEndian(bytes, segment->at + kWidthAt, 2), bigEndian(bytes, segment->at + kHeightAt, 2));
        }
        at = segment->at + segment->length;
    }
    return std::nullopt;
}

/// Where the coded data of a scan that starts at `at` ends: at the first marker that is neither a stuffed zero nor a
/// restart, which belong to the data, with the fill bytes before it.
std::size_t endOfScanData(std::string_view bytes, std::size_t at) {
    const auto isInData = [](std::uint8_t marker) { return marker == 0x00 || (marker >= 0xd0 && marker <= 0xd7); };
    for (;;) {
        at = bytes.find(static_cast<char>(kJpegMarker), at);
        if (at == std::string_view::npos) return bytes.size();
        std::size_t next = at + 1;
        while (next < bytes.size() && byteAt(bytes, next) == kJpegMarker) ++next;
        if (next == bytes.size() || !isInData(byteAt(bytes, next))) return at;
        at = next + 1;
    }
}

/// The frame headers of arithmetic coding (0xc9 to 0xcb, 0xcd to 0xcf) and its conditioning tables (0xcc). Its decoder
/// takes a decision for every coefficient that a scan covers, and a decision that is nearly certain costs almost no
/// bits: a file of a few kilobytes holds millions of them, and a frame within the size bounds took a quarter of a
/// second. Cameras, phones and browsers write Huffman coding only.
bool isArithmeticCoded(std::uint8_t marker) { return marker >= 0xc9 && marker <= 0xcf; }

/// How many scans the decoder reads, up to the end of the image or of the file; nothing for one that has anything
/// but whole segments and scan data, or that is coded arithmetically. Each scan of a progressive picture costs the
/// decoder a pass over all its blocks, and a scan can be a dozen bytes: the count is what bounds the time, beside the
/// frame's size.
std::optional<int> jpegScanCount(std::string_view bytes) {
    int scans = 0;
    for (std::size_t at = 2; at < bytes.size();) {
        const auto segment = jpegSegmentAt(bytes, at);
        if (!segment || isArithmeticCoded(segment->marker)) return std::nullopt;
        if (segment->marker == kEndOfImage) break;  // the decoder reads nothing after it
        at = segment->at + segment->length;
        if (segment->marker == kStartOfScan) {
            ++scans;
            at = endOfScanData(bytes, at);
        }
    }
    return scans;
}

/// Reads a PNG as it is handed over, chunk by chunk, and stops inflating its data at the last row: the decoder's
/// reader of whole files inflates all that the stream holds, also after the last row, and a few bytes of stream can
/// stand for a thousand times as many. Errors end the decode by a jump back to decodePng, past the reader's callbacks
/// and the chunk walk, which hold nothing to destroy. Neither errors nor warnings are printed: a damaged download is
/// refused or shown without a word.
class PngReader {
public:
    PngReader() {
        // The reader's own handler would print each error before it jumps.
        const auto fail = [](png_structp png, png_const_charp) { png_longjmp(png, 1); };
        const auto ignore = [](png_structp, png_const_charp) {};
        png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, fail, ignore);
        if (png) info = png_create_info_struct(png);
        if (info) png_set_progressive_read_fn(png, this, onHeader, onRow, onEnd);
    }
    ~PngReader() { png_destroy_read_struct(&png, &info, nullptr); }
    PngReader(const PngReader&) = delete;
    PngReader& operator=(const PngReader&) = delete;

    bool isOpen() const { return info != nullptr; }
    void read(std::string_view bytes) {
        png_process_data(png, info, reinterpret_cast<png_bytep>(const_cast<char*>(bytes.data())), bytes.size());
    }

    png_structp png = nullptr;
    png_infop info = nullptr;
    Image image;
    bool ended = false;
    /// Whether the last pass handed over the picture's last row. The end chunk comes without complaint after a
    /// compressed stream that ends whole before the last row, and the rows that never came would be transparent.
    bool whole = false;

private:
    static constexpr int kAdam7Passes = 7;

    static PngReader& of(png_structp png) { return *static_cast<PngReader*>(png_get_progressive_ptr(png)); }

    /// Every form as 8-bit RGBA, without premultiplying.
    static void onHeader(png_structp png, png_infop info) {
        png_set_expand(png);  // palettes, grey under 8 bits, and the transparency as alpha
        png_set_strip_16(png);
        png_set_gray_to_rgb(png);
        png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
        png_set_interlace_handling(png);
        png_read_update_info(png, info);
        PngReader& reader = of(png);
        reader.image =
            Image(static_cast<int>(png_get_image_width(png, info)), static_cast<int>(png_get_image_height(png, info)));
        reader.lastPass = png_get_interlace_type(png, info) == PNG_INTERLACE_ADAM7 ? kAdam7Passes - 1 : 0;
    }
    /// Rows come in order and, with the interlace handling, each pass hands over every row of the picture, without
    /// data where it has none, even a pass that is empty in a picture of a few pixels: the last call of the last pass
    /// is for the last row.
    static void onRow(png_structp png, png_bytep row, png_uint_32 y, int pass) {
        PngReader& reader = of(png);
        Image& image = reader.image;
        if (row && y < static_cast<png_uint_32>(image.height)) png_progressive_combine_row(png, image.at(0, y), row);
        if (pass == reader.lastPass && y + 1 == static_cast<png_uint_32>(image.height)) reader.whole = true;
    }
    static void onEnd(png_structp png, png_infop) { of(png).ended = true; }

    int lastPass = 0;
};

/// Hands the reader the chunks that the picture is drawn from: the critical ones and the transparency. The others,
/// text and colour profiles among them, change nothing that is shown here, and the reader would inflate each
/// compressed one to megabytes before it reaches the pixels. Whether the walk reached the end chunk: one cut short or
/// with a broken chunk is refused.
bool readDrawnChunks(PngReader& reader, std::string_view bytes) {
    constexpr std::size_t kFraming = 12;  // length, type and checksum
    reader.read(kPngSignature);
    for (std::size_t at = kPngSignature.size(); bytes.size() - at >= kFraming;) {
        const std::uint32_t length = bigEndian(bytes, at, 4);
        const std::string_view type = bytes.substr(at + 4, 4);
        const auto isLetter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
        if (!std::ranges::all_of(type, isLetter) || length > bytes.size() - at - kFraming) return false;
        const bool isCritical = type[0] >= 'A' && type[0] <= 'Z';
        if (isCritical || type == "tRNS") reader.read(bytes.substr(at, kFraming + length));
        if (type == "IEND") return true;
        at += kFraming + length;
    }
    return false;
}

/// Straight RGBA.
std::optional<Image> decodePng(std::string_view bytes) {
    PngReader reader;
    if (!reader.isOpen()) return std::nullopt;
    if (setjmp(png_jmpbuf(reader.png))) return std::nullopt;
    if (!readDrawnChunks(reader, bytes) || !reader.ended || !reader.whole) return std::nullopt;
    return std::move(reader.image);
}

/// Straight RGBA. The loader reads the header and allocates the frame in one call, with no way to see its size first:
/// the size bounded is the one that declaredJpegSize reads, walking the markers as strictly as the decoder finds them.
std::optional<Image> decodeJpeg(std::string_view bytes) {
    const auto scans = jpegScanCount(bytes);
    if (!scans || *scans > kMostJpegScans) return std::nullopt;
    const std::unique_ptr<SDL_RWops, decltype(&SDL_RWclose)> stream(
        SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), SDL_RWclose);
    const Surface decoded(stream && IMG_isJPG(stream.get()) ? IMG_LoadJPG_RW(stream.get()) : nullptr, SDL_FreeSurface);
    if (!decoded) return std::nullopt;
    const Surface rgba(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
    if (!rgba) return std::nullopt;
    Image image(rgba->w, rgba->h);
    for (int y = 0; y < image.height; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch;
        std::copy_n(row, static_cast<std::size_t>(image.width) * Image::kChannels, image.at(0, y));
    }
    return image;
}

}  // namespace

Image::Image(int width, int height) : width(width), height(height), pixels(offset(0, height)) {}

std::optional<std::pair<int, int>> declaredImageSize(std::string_view bytes) {
    const auto declared = bytes.starts_with(kPngSignature) ? declaredPngSize(bytes)
                          : bytes.starts_with("\xff\xd8")  ? declaredJpegSize(bytes)
                                                           : std::nullopt;
    if (!declared || declared->first <= 0 || declared->second <= 0) return std::nullopt;
    return declared;
}

std::optional<Image> decodeImage(std::string_view bytes, int largestSide) {
    const auto isTooLarge = [side = std::min(largestSide, kLargestPictureSide)](int width, int height) {
        return std::max(width, height) > side;
    };
    // The declared size bounds the memory of the pixels and the least time to decode them; the time beyond that,
    // which a small file can make thousands of times longer, is bounded by what the decoders are let read.
    const auto declared = declaredImageSize(bytes);
    if (!declared || isTooLarge(declared->first, declared->second)) return std::nullopt;
    auto image = bytes.starts_with(kPngSignature) ? decodePng(bytes) : decodeJpeg(bytes);
    if (!image || isTooLarge(image->width, image->height)) return std::nullopt;
    for (std::uint8_t *at = image->pixels.data(), *end = at + image->pixels.size(); at < end; at += 4) {
        for (int channel = 0; channel < 3; ++channel)
            at[channel] = static_cast<std::uint8_t>(at[channel] * at[3] / 255);
    }
    return image;
}

Image shrunkToFit(Image image, int largestSide) {
    const int side = std::max(image.width, image.height);
    if (side <= largestSide) return image;
    const double scale = static_cast<double>(largestSide) / side;
    const auto scaled = [&](int length) { return std::max(1, static_cast<int>(std::lround(length * scale))); };
    Image shrunk(scaled(image.width), scaled(image.height));

    // Every source pixel adds to the one it falls in, a row of sums at a time, in the order the pixels lie.
    std::vector<int> columnOf(image.width);
    std::vector<std::uint64_t> columnCount(shrunk.width);
    for (int x = 0; x < image.width; ++x) ++columnCount[columnOf[x] = x * shrunk.width / image.width];
    std::vector<std::uint64_t> sums(static_cast<std::size_t>(shrunk.width) * Image::kChannels);
    for (int y = 0, rows = 0; y < image.height; ++y) {
        const std::uint8_t* from = image.at(0, y);
        for (int x = 0; x < image.width; ++x, from += Image::kChannels) {
            for (int channel = 0; channel < Image::kChannels; ++channel)
                sums[columnOf[x] * Image::kChannels + channel] += from[channel];
        }
        ++rows;
        const int row = y * shrunk.height / image.height;
        if (y + 1 < image.height && (y + 1) * shrunk.height / image.height == row) continue;
        std::uint8_t* to = shrunk.at(0, row);
        for (std::size_t at = 0; at < sums.size(); ++at) {
            const std::uint64_t count = columnCount[at / Image::kChannels] * rows;
            to[at] = static_cast<std::uint8_t>((sums[at] + count / 2) / count);
        }
        std::ranges::fill(sums, 0);
        rows = 0;
    }
    return shrunk;
}

bool savePng(const Image& image, const std::string& path) {
    const Surface surface(
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.pixels.data()), image.width, image.height,
                                           32, image.width * Image::kChannels, SDL_PIXELFORMAT_RGBA32),
        SDL_FreeSurface);
    // Saved beside what the game keeps, and as privately: writing keeps the mode of the file made here.
    if (!surface || !createOwnerOnlyFile(path)) return false;
    if (IMG_SavePNG(surface.get(), path.c_str()) == 0) return true;
    std::remove(path.c_str());
    return false;
}

}  // namespace engine
