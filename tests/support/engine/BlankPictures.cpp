#include "support/engine/BlankPictures.h"

#include <jpeglib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <numeric>
#include <span>
#include <vector>

namespace support {
namespace {

/// Bits in the order of a deflate stream: values from their lowest bit, Huffman codes from their highest.
class DeflateBits {
public:
    void put(std::uint32_t value, int count) {
        for (int bit = 0; bit < count; ++bit) putBit(value >> bit & 1);
    }
    void putCode(std::uint32_t code, int length) {
        for (int bit = length - 1; bit >= 0; --bit) putBit(code >> bit & 1);
    }
    void putZeros(std::size_t count) {
        for (; count > 0 && used % 8 != 0; --count) putBit(0);
        bytes.append(count / 8, '\0');
        used += count / 8 * 8;
        put(0, static_cast<int>(count % 8));
    }
    std::string take() { return std::move(bytes); }

private:
    void putBit(std::uint32_t bit) {
        if (used % 8 == 0) bytes += '\0';
        bytes.back() = static_cast<char>(bytes.back() | bit << (used % 8));
        ++used;
    }

    std::string bytes;
    std::size_t used = 0;
};

/// One dynamic block whose codes make a run of 258 zeros cost two bits: the length 285 and the distance 1 have
/// one-bit codes of 0, the literal 0 and the end of the block two-bit ones.
std::string deflateZeros(std::size_t count) {
    constexpr std::size_t kRun = 258;
    DeflateBits bits;
    bits.put(1, 1);   // the last block
    bits.put(2, 2);   // with codes of its own
    bits.put(29, 5);  // 286 literal and length codes
    bits.put(0, 5);   // one distance code
    bits.put(14, 4);  // 18 code length codes, in the order 16 17 18 0 8 7 9 6 10 5 11 4 12 3 13 2 14 1
    for (const int length : {0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 2}) bits.put(length, 3);
    // Code length codes: 18 (a run of zeros) is 0, 1 is 10, 2 is 11.
    const auto zeroLengths = [&](int run) {
        bits.putCode(0, 1);
        bits.put(run - 11, 7);
    };
    bits.putCode(3, 2);  // literal 0: 2 bits
    zeroLengths(138);
    zeroLengths(117);
    bits.putCode(3, 2);  // 256, the end: 2 bits
    zeroLengths(28);
    bits.putCode(2, 2);  // 285, a length of 258: 1 bit
    bits.putCode(2, 2);  // distance 1: 1 bit

    if (count > 0) {
        bits.putCode(2, 2);  // the first zero, which the runs repeat
        bits.putZeros((count - 1) / kRun * 2);
        for (std::size_t left = (count - 1) % kRun; left > 0; --left) bits.putCode(2, 2);
    }
    bits.putCode(3, 2);
    return bits.take();
}

void putBigEndian(std::string& bytes, std::uint32_t value, int count) {
    for (int at = count - 1; at >= 0; --at) bytes += static_cast<char>(value >> (8 * at));
}

std::uint32_t crc32(std::string_view bytes) {
    static const auto table = [] {
        std::array<std::uint32_t, 256> entries{};
        for (std::uint32_t n = 0; n < entries.size(); ++n) {
            std::uint32_t value = n;
            for (int bit = 0; bit < 8; ++bit) value = value & 1 ? 0xedb88320 ^ value >> 1 : value >> 1;
            entries[n] = value;
        }
        return entries;
    }();
    std::uint32_t crc = 0xffffffff;
    for (const char byte : bytes) crc = table[(crc ^ static_cast<std::uint8_t>(byte)) & 0xff] ^ crc >> 8;
    return crc ^ 0xffffffff;
}

void putChunk(std::string& png, std::string_view type, const std::string& data) {
    putBigEndian(png, static_cast<std::uint32_t>(data.size()), 4);
    const std::string typed = std::string(type) + data;
    png += typed;
    putBigEndian(png, crc32(typed), 4);
}

void putSegment(std::string& jpeg, std::uint8_t marker, const std::string& data) {
    jpeg += '\xff';
    jpeg += static_cast<char>(marker);
    putBigEndian(jpeg, static_cast<std::uint32_t>(data.size() + 2), 2);
    jpeg += data;
}

/// Bits in the order of a JPEG's coded data, from the highest, with a zero stuffed after each 0xff byte.
class JpegBits {
public:
    void put(std::uint32_t value, int count) {
        for (int bit = count - 1; bit >= 0; --bit) {
            byte = static_cast<std::uint8_t>(byte << 1 | (value >> bit & 1));
            if (++used == 8) flush();
        }
    }
    /// Padded with ones to a whole byte.
    std::string take() {
        while (used != 0) put(1, 1);
        return std::move(bytes);
    }

private:
    void flush() {
        bytes += static_cast<char>(byte);
        if (byte == 0xff) bytes += '\0';
        byte = 0;
        used = 0;
    }

    std::string bytes;
    std::uint8_t byte = 0;
    int used = 0;
};

/// The coded data of a scan of `blocks` blocks in which each group of `restartEvery` (0: all) ends with a restart
/// marker, each group's bits given by `code`.
std::string scanData(std::size_t blocks, std::size_t restartEvery, const auto& code) {
    if (restartEvery == 0) restartEvery = blocks;
    std::string data;
    for (std::size_t first = 0, group = 0; first < blocks; first += restartEvery, ++group) {
        if (first > 0) data += std::string{'\xff', static_cast<char>(0xd0 + group % 8)};
        JpegBits bits;
        code(bits, std::min(restartEvery, blocks - first));
        data += bits.take();
    }
    return data;
}

}  // namespace

std::string zlibZeros(std::size_t count) {
    constexpr std::uint32_t kAdlerBase = 65521;
    std::string stream = "\x78\x01" + deflateZeros(count);
    putBigEndian(stream, static_cast<std::uint32_t>(count % kAdlerBase) << 16 | 1, 4);  // for bytes all zero
    return stream;
}

std::vector<std::size_t> blankPngRows(int width, int height, Interlacing interlacing, PngForm form) {
    struct Pass {
        int left, across, top, down;  // the first column and row of the pass, and the steps between them
    };
    constexpr Pass kWhole[] = {{0, 1, 0, 1}};
    constexpr Pass kAdam7[] = {{0, 8, 0, 8}, {4, 8, 0, 8}, {0, 4, 4, 8}, {2, 4, 0, 4},
                               {0, 2, 2, 4}, {1, 2, 0, 2}, {0, 1, 1, 2}};
    const auto count = [](int length, int first, int step) {
        return length > first ? (length - first - 1) / step + 1 : 0;
    };
    const std::size_t channels = form.colour == PngForm::Rgb         ? 3
                                 : form.colour == PngForm::GreyAlpha ? 2
                                 : form.colour == PngForm::Rgba      ? 4
                                                                     : 1;
    std::vector<std::size_t> rows;
    for (const Pass& pass : interlacing == Interlacing::Adam7 ? std::span<const Pass>(kAdam7) : kWhole) {
        const int columns = count(width, pass.left, pass.across);
        // Each row: filter 0, then zero bytes for its pixels, packed into whole bytes. A pass without columns has no
        // rows.
        if (columns > 0) {
            const auto passRows = static_cast<std::size_t>(count(height, pass.top, pass.down));
            const std::size_t bits = static_cast<std::size_t>(columns) * channels * form.bitDepth;
            rows.insert(rows.end(), passRows, 1 + (bits + 7) / 8);
        }
    }
    return rows;
}

std::string blankPng(int width, int height, std::optional<std::size_t> dataBytes, Interlacing interlacing,
                     PngForm form) {
    std::string header;
    putBigEndian(header, width, 4);
    putBigEndian(header, height, 4);
    putBigEndian(header, form.bitDepth, 1);
    putBigEndian(header, form.colour, 1);
    header += std::string("\x00\x00", 2);  // deflate, filters of one set
    header += interlacing == Interlacing::Adam7 ? '\x01' : '\x00';

    std::string png("\x89PNG\r\n\x1a\n", 8);
    putChunk(png, "IHDR", header);
    if (form.colour == PngForm::Palette) putChunk(png, "PLTE", std::string(3, '\0'));  // black, the only index used
    if (form.transparency) {
        const std::size_t length = form.colour == PngForm::Palette ? 1 : form.colour == PngForm::Grey ? 2 : 6;
        putChunk(png, "tRNS", std::string(length, '\0'));
    }
    const std::vector<std::size_t> rows = blankPngRows(width, height, interlacing, form);
    putChunk(png, "IDAT", zlibZeros(dataBytes.value_or(std::reduce(rows.begin(), rows.end()))));
    putChunk(png, "IEND", "");
    return png;
}

std::string withChunk(std::string png, std::string_view type, const std::string& data) {
    constexpr std::size_t kAfterHeader = 8 + 12 + 13;
    std::string chunk;
    putChunk(chunk, type, data);
    return png.insert(kAfterHeader, chunk);
}

std::string blankJpeg(int width, int height) {
    constexpr int kBlock = 8;
    std::string jpeg = "\xff\xd8";
    putSegment(jpeg, 0xdb, '\0' + std::string(64, '\x01'));  // quantisation table 0
    std::string frame = "\x08";
    putBigEndian(frame, height, 2);
    putBigEndian(frame, width, 2);
    putSegment(jpeg, 0xc0, frame + std::string("\x01\x01\x11\x00", 4));
    // Both Huffman tables hold one one-bit code, 0: a DC difference of 0, and the end of a block.
    const std::string oneCode = '\x01' + std::string(15, '\0') + '\0';
    putSegment(jpeg, 0xc4, '\x00' + oneCode);
    putSegment(jpeg, 0xc4, '\x10' + oneCode);
    putSegment(jpeg, 0xda, std::string("\x01\x01\x00\x00\x3f\x00", 6));

    const std::size_t blocks =
        static_cast<std::size_t>((width + kBlock - 1) / kBlock) * ((height + kBlock - 1) / kBlock);
    const std::size_t bits = 2 * blocks;
    jpeg.append(bits / 8, '\0');
    if (bits % 8) jpeg += static_cast<char>((1 << (8 - bits % 8)) - 1);  // padded with ones
    return jpeg + "\xff\xd9";
}

std::string progressiveJpeg(int width, int height, int scans, std::size_t restartEvery) {
    constexpr int kBlock = 8;
    constexpr int kLongestRunBits = 14;  // a run of 2^14 blocks and more, up to 32767 with its extra bits
    std::string jpeg = "\xff\xd8";
    putSegment(jpeg, 0xdb, '\0' + std::string(64, '\x01'));
    std::string frame = "\x08";
    putBigEndian(frame, height, 2);
    putBigEndian(frame, width, 2);
    putSegment(jpeg, 0xc2, frame + std::string("\x01\x01\x11\x00", 4));
    // The DC table: one one-bit code, 0, for a difference of 0. The AC table: fifteen four-bit codes, 0 to 14, each
    // for the end-of-band run whose length has that many bits.
    putSegment(jpeg, 0xc4, '\x00' + ('\x01' + std::string(15, '\0') + '\0'));
    std::string runs = std::string("\x10\0\0\0\x0f", 5) + std::string(12, '\0');
    for (int bits = 0; bits <= kLongestRunBits; ++bits) runs += static_cast<char>(bits << 4);
    putSegment(jpeg, 0xc4, runs);
    if (restartEvery > 0) {
        std::string interval;
        putBigEndian(interval, static_cast<std::uint32_t>(restartEvery), 2);
        putSegment(jpeg, 0xdd, interval);
    }

    const std::size_t blocks =
        static_cast<std::size_t>((width + kBlock - 1) / kBlock) * ((height + kBlock - 1) / kBlock);
    putSegment(jpeg, 0xda, std::string("\x01\x01\x00\x00\x00\x00", 6));  // DC, first pass
    jpeg += scanData(blocks, restartEvery, [](JpegBits& bits, std::size_t count) {
        for (std::size_t block = 0; block < count; ++block) bits.put(0, 1);
    });
    // Every further scan the AC coefficients' first pass again: all zero, in runs of up to 32767 blocks.
    const std::string acScan = scanData(blocks, restartEvery, [](JpegBits& bits, std::size_t count) {
        while (count > 0) {
            int runBits = kLongestRunBits;
            while (std::size_t{1} << runBits > count) --runBits;
            const std::size_t run = std::min(count, (std::size_t{2} << runBits) - 1);
            bits.put(runBits, 4);
            bits.put(static_cast<std::uint32_t>(run - (std::size_t{1} << runBits)), runBits);
            count -= run;
        }
    });
    for (int scan = 1; scan < scans; ++scan) {
        putSegment(jpeg, 0xda, std::string("\x01\x01\x00\x01\x3f\x00", 6));
        jpeg += acScan;
    }
    return jpeg + "\xff\xd9";
}

std::string arithmeticJpeg(int width, int height, int scans) {
    constexpr int kBlock = 8, kLastCoefficient = 63, kFirstShift = 10;
    jpeg_compress_struct encoder{};
    jpeg_error_mgr errors{};
    encoder.err = jpeg_std_error(&errors);
    jpeg_create_compress(&encoder);
    unsigned char* written = nullptr;
    unsigned long writtenBytes = 0;
    jpeg_mem_dest(&encoder, &written, &writtenBytes);
    encoder.image_width = width;
    encoder.image_height = height;
    encoder.input_components = 1;
    encoder.in_color_space = JCS_GRAYSCALE;
    jpeg_set_defaults(&encoder);
    encoder.arith_code = TRUE;
    // The DC coefficients, then the AC ones from their highest bit down, one bit a scan.
    std::vector<jpeg_scan_info> script{{1, {0}, 0, 0, 0, 0}, {1, {0}, 1, kLastCoefficient, 0, kFirstShift}};
    for (int bit = kFirstShift; bit > 0; --bit) script.push_back({1, {0}, 1, kLastCoefficient, bit, bit - 1});
    encoder.scan_info = script.data();
    encoder.num_scans = static_cast<int>(script.size());

    // Only the last coefficient of each block is set, so that every scan decides on all the others before it.
    const auto blocksAcross = static_cast<JDIMENSION>((width + kBlock - 1) / kBlock);
    const auto blocksDown = static_cast<JDIMENSION>((height + kBlock - 1) / kBlock);
    jvirt_barray_ptr coefficients = encoder.mem->request_virt_barray(reinterpret_cast<j_common_ptr>(&encoder),
                                                                     JPOOL_IMAGE, TRUE, blocksAcross, blocksDown, 1);
    encoder.mem->realize_virt_arrays(reinterpret_cast<j_common_ptr>(&encoder));
    for (JDIMENSION y = 0; y < blocksDown; ++y) {
        JBLOCKROW row =
            encoder.mem->access_virt_barray(reinterpret_cast<j_common_ptr>(&encoder), coefficients, y, 1, TRUE)[0];
        for (JDIMENSION x = 0; x < blocksAcross; ++x) row[x][kLastCoefficient] = (1 << (kFirstShift + 1)) - 1;
    }
    jpeg_write_coefficients(&encoder, &coefficients);
    jpeg_finish_compress(&encoder);
    std::string jpeg(reinterpret_cast<const char*>(written), writtenBytes);
    jpeg_destroy_compress(&encoder);
    std::free(written);

    // The last scan again up to `scans`: the decoder takes each as it came.
    const std::size_t lastScan = jpeg.rfind("\xff\xda"), end = jpeg.size() - 2;
    const std::string again = jpeg.substr(lastScan, end - lastScan);
    jpeg.resize(end);
    for (int scan = static_cast<int>(script.size()); scan < scans; ++scan) jpeg += again;
    return jpeg + "\xff\xd9";
}

}  // namespace support
