// The size limit of the PNG reader, checked on the header before any pixel
// memory is taken, and pictures within it read exactly as cairo decodes them.
#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/scoped_temp_folder.h"
#include "tools/image_io/png_file.h"
#include "tools/image_io/png_header.h"

namespace zt1::tools {
namespace {

// Appends the value most significant byte first, as PNG stores it.
void put_big_endian(std::string& bytes, std::uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<char>((v >> shift) & 0xff));
}

// A PNG signature and an IHDR chunk claiming width x height 8-bit RGBA, then
// the end chunk: 45 bytes, no pixels.
std::string claimed_png(std::uint32_t width, std::uint32_t height)
{
    std::string bytes("\x89PNG\r\n\x1a\n", 8);
    // IHDR's data length is always 13 bytes.
    put_big_endian(bytes, 13);
    bytes += "IHDR";
    put_big_endian(bytes, width);
    put_big_endian(bytes, height);
    // Bit depth 8 and colour type 6, RGBA, then zero compression, filter and interlace methods.
    bytes += std::string("\x08\x06\x00\x00\x00", 5);
    put_big_endian(bytes, 0);  // the CRC is not looked at before the size
    // The end chunk has no data, so its length is 0.
    put_big_endian(bytes, 0);
    bytes += "IEND";
    // The CRC over the type IEND alone, since the chunk carries no data; only the IHDR CRC is left
    // as zero.
    put_big_endian(bytes, 0xae426082u);
    return bytes;
}

// The temporary stream closes the file at the end of the statement.
void write_bytes(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// The limit is 16384 on a side and 16384 x 8192 = 134217728 pixels in all. Example: 8193 x 16384
// is 16384 pixels over it. 12000 x 12000 is 144 million pixels, about 2.3 GB at 16 bytes a pixel.
// A zero side never fits, and 0x7fffffff squared does not fit in 32 bits.
TEST(PngSizeLimit, SidesAndFrameBytesAtAndPastTheLimit)
{
    const struct {
        std::uint32_t width, height;
        bool fits;
    } cases[] = {
        {1, 1, true},          {16384, 1, true},
        {1, 16384, true},      {16384, 8192, true},  // exactly 2 GiB of float frame
        {8192, 16384, true},   {16385, 1, false},
        {1, 16385, false},     {16384, 8193, false},
        {8193, 16384, false},  {12000, 12000, false},  // 2.3 GB
        {16384, 16384, false}, {0x7fffffff, 0x7fffffff, false},
        {0, 1, false},         {1, 0, false},
    };
    // png_size_fits gets the two sides as a braced pair and decides from them alone.
    for (const auto& c : cases) EXPECT_EQ(png_size_fits({c.width, c.height}), c.fits) << c.width << " x " << c.height;
}

// Each file has only the signature, the header and the end chunk. It must be refused with the
// header's size and the file's path in the message. 0x80000000 is past the 2^31 - 1 a PNG side may
// be, and a zero side is not allowed, so both count as malformed rather than too large.
TEST(PngSizeLimit, TinyFilesClaimingHugeSizesAreRefusedFromTheirHeader)
{
    zt1::test::scoped_temp_folder folder;
    const struct {
        std::uint32_t width, height;
        const char* says;
    } cases[] = {
        {12000, 12000, "12000 x 12000 pixels is more than pictures may have"},
        {16385, 16, "16385 x 16 pixels is more than"},
        {16, 16385, "16 x 16385 pixels is more than"},
        {16384, 8193, "16384 x 8193 pixels is more than"},
        {0x7fffffff, 0x7fffffff, "2147483647 x 2147483647 pixels is more than"},
        {0x80000000u, 1, "its header is malformed"},
        {0, 16, "its header is malformed"},
    };
    for (const auto& c : cases) {
        // One file per case, named after its claimed size, so a message's path shows which case it
        // came from.
        const std::string path =
            folder / ("claims_" + std::to_string(c.width) + "x" + std::to_string(c.height) + ".png");
        write_bytes(path, claimed_png(c.width, c.height));
        try {
            load_png(path);
            // Reached only if load_png returned, that is, if the file was read instead of refused.
            ADD_FAILURE() << path << " was read";
        } catch (const png_error& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find(c.says), std::string::npos) << what;
            EXPECT_NE(what.find(path), std::string::npos) << what;
        }
    }
}

// Without a full PNG signature the file is "not a PNG file". With the signature, a first chunk
// other than a 13-byte IHDR makes the header "malformed". Byte 12 is where the first chunk's type
// starts and byte 11 is the low byte of its length. The first 22 bytes end two bytes into the
// height.
TEST(PngSizeLimit, TruncatedOrForeignHeadersAreNotPngs)
{
    zt1::test::scoped_temp_folder folder;
    const std::string whole = claimed_png(4, 4);
    std::string chunk_renamed = whole;
    chunk_renamed.replace(12, 4, "IDAT");
    std::string length_changed = whole;
    length_changed[11] = 14;
    const struct {
        const char* name;
        std::string bytes;
        const char* says;
    } cases[] = {
        {"empty", "", "not a PNG file"},
        {"signature only", whole.substr(0, 8), "not a PNG file"},
        {"cut in the height", whole.substr(0, 22), "not a PNG file"},
        {"another signature", "GIF89a" + whole.substr(6), "not a PNG file"},
        {"first chunk not IHDR", chunk_renamed, "its header is malformed"},
        {"IHDR of another length", length_changed, "its header is malformed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case overwrites the same file.
        const std::string path = folder / "bad.png";
        write_bytes(path, c.bytes);
        try {
            load_png(path);
            ADD_FAILURE() << "read";
        } catch (const png_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
}

// Cairo's own decoding of the file, drawn onto ARGB32: premultiplied ARGB
// words, row after row.
std::vector<std::uint32_t> cairo_words(const std::string& path)
{
    // Loads the file with cairo, whatever layout cairo decodes it to.
    cairo_surface_t* file = cairo_image_surface_create_from_png(path.c_str());
    const int w = cairo_image_surface_get_width(file), h = cairo_image_surface_get_height(file);
    cairo_surface_t* argb = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(argb);
    // SOURCE replaces the target's pixels instead of blending with them, so the ARGB32 copy holds
    // exactly what cairo decoded.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, file, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    // Flushed so that the drawing is finished in memory before its bytes are read directly.
    cairo_surface_flush(argb);
    std::vector<std::uint32_t> words(static_cast<std::size_t>(w) * h);
    const unsigned char* data = cairo_image_surface_get_data(argb);
    // Copied row by row because the stride may be wider than w * 4 bytes.
    for (int y = 0; y < h; ++y)
        std::memcpy(&words[static_cast<std::size_t>(y) * w], data + y * cairo_image_surface_get_stride(argb),
                    static_cast<std::size_t>(w) * 4);
    cairo_surface_destroy(argb);
    cairo_surface_destroy(file);
    return words;
}

// Whether a straight channel read as `straight` is one of the bytes that
// premultiply to cairo's `premultiplied` at `alpha` (nearest of s x a / 255);
// none but 0 is under alpha 0.
bool premultiplies_to(float straight, std::uint32_t alpha, std::uint32_t premultiplied)
{
    // Fails unless straight is exactly byte / 255 for a whole byte from 0 to 255. Otherwise it is
    // compared at alpha. Example: at alpha 128, byte 100 gives 100 * 128 / 255 = 50.2, which
    // rounds to 50.
    const float byte = std::round(straight * 255.0f);
    if (byte < 0.0f || byte > 255.0f || byte / 255.0f != straight) return false;
    if (alpha == 0) return byte == 0.0f;
    return std::lround(static_cast<double>(byte) * alpha / 255.0) == static_cast<long>(premultiplied);
}

// Cairo writes each layout as a different kind of PNG. The loader must agree with cairo's own
// decoding of every one: alpha exactly, and each colour as a byte that premultiplies to cairo's
// value.
TEST(PngSizeLimit, PicturesWithinTheLimitReadAsCairoDecodesThemInEveryLayout)
{
    zt1::test::scoped_temp_folder folder;
    for (const cairo_format_t format : {CAIRO_FORMAT_ARGB32, CAIRO_FORMAT_RGB24, CAIRO_FORMAT_A8, CAIRO_FORMAT_A1}) {
        SCOPED_TRACE(static_cast<int>(format));
        const int w = 37, h = 23;
        cairo_surface_t* s = cairo_image_surface_create(format, w, h);
        // Flushed before the pixel memory is written directly, and marked dirty afterwards so
        // cairo sees the new contents.
        cairo_surface_flush(s);
        unsigned char* data = cairo_image_surface_get_data(s);
        const int stride = cairo_image_surface_get_stride(s);
        std::uint32_t seed = 12345;
        for (int i = 0; i < stride * h; ++i) {
            // A linear congruential generator with a fixed seed, so every run writes the same
            // pixels; each byte takes the generator's top byte.
            seed = seed * 1664525u + 1013904223u;
            data[i] = static_cast<unsigned char>(seed >> 24);
        }
        // Premultiplied pixels keep each colour byte at or below their alpha.
        if (format == CAIRO_FORMAT_ARGB32)
            for (int i = 0; i < stride * h; i += 4)
                for (int c = 0; c < 3; ++c) data[i + c] = std::min(data[i + c], data[i + 3]);
        cairo_surface_mark_dirty(s);
        const std::string path = folder / "layout.png";
        ASSERT_EQ(cairo_surface_write_to_png(s, path.c_str()), CAIRO_STATUS_SUCCESS);
        cairo_surface_destroy(s);

        const rgba_image image = load_png(path);
        ASSERT_EQ(image.width, w);
        ASSERT_EQ(image.height, h);
        const std::vector<std::uint32_t> words = cairo_words(path);
        ASSERT_EQ(image.pixels.size(), words.size() * 4);
        for (std::size_t i = 0; i < words.size(); ++i) {
            // Alpha is the word's top byte. Colour c = 0, 1, 2 is red, green and blue at shifts
            // 16, 8 and 0.
            const std::uint32_t a = words[i] >> 24;
            const float* px = &image.pixels[4 * i];
            // Exact: the loader must give alpha as the file's byte divided by 255.
            ASSERT_EQ(px[3], static_cast<float>(a) / 255.0f) << "pixel " << i;
            for (int c = 0; c < 3; ++c)
                ASSERT_TRUE(premultiplies_to(px[c], a, (words[i] >> (16 - 8 * c)) & 0xff))
                    << "pixel " << i << " channel " << c << " read as " << px[c] * 255.0f << " at alpha " << a;
        }
    }
}

}  // namespace
}  // namespace zt1::tools
