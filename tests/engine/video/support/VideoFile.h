#pragma once

#include <cstdint>
#include <string>

namespace engine {
class Texture2D;
}

namespace test {

/// A video made for a test. Each picture shows its own number: eight upright bars across the top half, white for a set
/// bit (the lowest on the left), and a blue bottom half, so that a picture turned upside down reads as no number.
struct VideoFile {
    int width = 64;
    int height = 48;
    int frames = 10;
    int frameRate = 10;
    /// Above 0, the file also holds a mono sound track of a tone of this pitch at 44.1 kHz, amplitude 1/2, as long
    /// as the pictures.
    double toneFrequency = 0;

    /// Writes an MPEG-4 file, in a QuickTime container when it has sound. Throws when the encoder cannot.
    void Write(const std::string& path) const;
};

/// The number that a picture of a `VideoFile` shows, or -1 when it shows none.
int ReadFrameNumber(const engine::Texture2D& texture);
/// The same, of RGBA rows from the bottom up.
int ReadFrameNumber(const std::uint8_t* rgba, int width, int height);

}  // namespace test
