/*
 * Turns PNG and JPEG files into bitmaps and back with libpng and TurboJPEG. `DecodeImage` picks
 * the decoder by the first bytes, and both decoders read the header, get a bounded bitmap from
 * `BitmapForFile` and let the library write straight into it. The encoders convert to a layout
 * that the library takes, write into a string of the worst-case size and cut it to the real
 * length. Rows are flipped on the way, since a `Bitmap` starts at the bottom.
 */
#include "engine/graphics/texture/ImageCodecs.h"

#include "engine/base/Error.h"

#include <png.h>
#include <turbojpeg.h>

#include <algorithm>
#include <memory>

namespace engine {
namespace {

constexpr std::string_view kPngSignature = "\x89PNG";
constexpr std::string_view kJpegSignature = "\xFF\xD8";

using JpegCodec = std::unique_ptr<void, decltype(&tjDestroy)>;

/// A small file can claim any size, so the claim is bounded before it allocates.
Bitmap BitmapForFile(std::uint64_t width, std::uint64_t height) {
    // 67,108,864 pixels, or 256 MiB in RGBA32. The parameters have 64 bits so that the product of
    // two 32-bit sides cannot wrap. A long, thin picture may pass here and still meet the side
    // limit of the `Bitmap` constructor.
    constexpr std::uint64_t kMostPixels = 8192 * 8192;
    if (width * height > kMostPixels) {
        throw Error("A picture of {} x {} pixels is too large.", width, height);
    }
    return {static_cast<int>(width), static_cast<int>(height)};
}

/// Negative, because files run from the top down.
int PngRowStride(const png_image& png) {
    // The macro counts channels from `png.format`, so the format must be set first. At 100 pixels
    // in RGBA the stride is -400, and libpng still expects the start of the buffer.
    return -static_cast<int>(PNG_IMAGE_ROW_STRIDE(png));
}

Bitmap DecodePng(std::string_view file) {
    png_image png = {.version = PNG_IMAGE_VERSION};
    // Frees what libpng holds between the two read calls, also when `BitmapForFile` throws.
    const std::unique_ptr<png_image, decltype(&png_image_free)> cleanUp(&png, &png_image_free);
    if (png_image_begin_read_from_memory(&png, file.data(), file.size())) {
        // Set after the header is read, because that call fills `png` anew. The flag makes 16-bit
        // files without colour information count as sRGB instead of linear.
        png.format = PNG_FORMAT_RGBA;
        png.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
        Bitmap bitmap = BitmapForFile(png.width, png.height);
        if (png_image_finish_read(&png, nullptr, bitmap.Bytes().data(), PngRowStride(png), nullptr)) {
            return bitmap;
        }
    }
    throw Error("The PNG picture is damaged: {}.", png.message);
}

Bitmap DecodeJpeg(std::string_view file) {
    const JpegCodec codec(tjInitDecompress(), &tjDestroy);
    const auto* bytes = reinterpret_cast<const unsigned char*>(file.data());
    int width = 0;
    int height = 0;
    int subsampling = 0;
    int colorSpace = 0;
    if (tjDecompressHeader3(codec.get(), bytes, file.size(), &width, &height, &subsampling, &colorSpace) == 0) {
        Bitmap bitmap = BitmapForFile(width, height);
        // A pitch of 0 means tightly packed rows. JPEG has no alpha, so it comes out opaque. The
        // scan limit makes a progressive file with an excessive number of scans fail instead of
        // taking very long.
        if (tjDecompress2(codec.get(), bytes, file.size(), bitmap.Bytes().data(), width, 0, height, TJPF_RGBA,
                          TJFLAG_BOTTOMUP | TJFLAG_LIMITSCANS) == 0) {
            return bitmap;
        }
    }
    throw Error("The JPEG picture is damaged: {}.", tjGetErrorStr2(codec.get()));
}

}  // namespace

Bitmap DecodeImage(std::string_view file) {
    if (file.starts_with(kPngSignature)) {
        return DecodePng(file);
    }
    if (file.starts_with(kJpegSignature)) {
        return DecodeJpeg(file);
    }
    throw Error("The picture is neither PNG nor JPEG.");
}

std::string EncodePng(const Bitmap& bitmap) {
    const bool isOpaque = bitmap.Format() == TextureFormat::RGB24;
    const Bitmap pixels = bitmap.Converted(isOpaque ? TextureFormat::RGB24 : TextureFormat::RGBA32);
    png_image png = {.version = PNG_IMAGE_VERSION};
    png.width = pixels.Width();
    png.height = pixels.Height();
    png.format = isOpaque ? PNG_FORMAT_RGB : PNG_FORMAT_RGBA;
    // Goes in as the room available and comes back as the length written.
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(png);
    std::string file(size, '\0');
    if (!png_image_write_to_memory(&png, file.data(), &size, 0, pixels.Bytes().data(), PngRowStride(png), nullptr)) {
        throw Error("The picture cannot be written as PNG: {}.", png.message);
    }
    return file.substr(0, size);
}

std::string EncodeJpeg(const Bitmap& bitmap, int quality) {
    const Bitmap pixels = bitmap.Converted(TextureFormat::RGBA32);
    const JpegCodec codec(tjInitCompress(), &tjDestroy);
    unsigned long size = tjBufSize(pixels.Width(), pixels.Height(), TJSAMP_420);
    std::string file(size, '\0');
    auto* output = reinterpret_cast<unsigned char*>(file.data());
    // `output` points into `file`, so the library must not reallocate it. `tjBufSize` gives the
    // worst case for the same subsampling, and the two must stay in step.
    if (tjCompress2(codec.get(), pixels.Bytes().data(), pixels.Width(), 0, pixels.Height(), TJPF_RGBA, &output, &size,
                    TJSAMP_420, std::clamp(quality, 1, 100), TJFLAG_BOTTOMUP | TJFLAG_NOREALLOC) != 0) {
        throw Error("The picture cannot be written as JPEG: {}.", tjGetErrorStr2(codec.get()));
    }
    return file.substr(0, size);
}

}  // namespace engine
