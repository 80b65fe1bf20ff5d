/*
 * Computes a clip's length from declared sizes, without decoding a sample: it checks the RIFF/WAVE
 * header, walks the chunks after it and divides the data size by the byte rate.
 */
#include "platform/audio/Wav.h"

#include <array>
#include <cstdint>
#include <fstream>
#include <optional>
#include <string_view>

#include "platform/audio/Audio.h"

namespace precinct::platform {

namespace {

// WAV numbers are little-endian, so the bytes are assembled by hand to suit any host: 44 AC 00 00
// gives 0x0000AC44, or 44100.
std::uint32_t ReadU32(const unsigned char* bytes) {
    return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
           static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

// A short read gives false too, which ends the chunk loop at the end of the file.
bool Read(std::ifstream& in, unsigned char* into, std::size_t count) {
    in.read(reinterpret_cast<char*>(into), static_cast<std::streamsize>(count));
    return in.gcount() == static_cast<std::streamsize>(count);
}

}  // namespace

double ReadWavLengthSeconds(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw AudioError("cannot open sound file " + file.string());
    const auto bad = [&file](std::string_view why) {
        return AudioError("not a usable WAV file " + file.string() + ": " + std::string(why));
    };
    std::array<unsigned char, 12> header{};
    if (!Read(in, header.data(), header.size()) ||
        std::string_view(reinterpret_cast<char*>(header.data()), 4) != "RIFF" ||
        std::string_view(reinterpret_cast<char*>(header.data()) + 8, 4) != "WAVE")
        throw bad("no RIFF/WAVE header");

    std::optional<std::uint32_t> byteRate;
    std::optional<std::uint32_t> dataSize;
    std::array<unsigned char, 8> chunk{};
    while (!(byteRate && dataSize) && Read(in, chunk.data(), chunk.size())) {
        const std::string_view id(reinterpret_cast<char*>(chunk.data()), 4);
        const std::uint32_t size = ReadU32(chunk.data() + 4);
        if (id == "fmt ") {
            std::array<unsigned char, 16> fmt{};
            if (size < fmt.size() || !Read(in, fmt.data(), fmt.size())) throw bad("short fmt chunk");
            // The byte rate follows the format tag, channel count and sample rate (2 + 2 + 4
            // bytes).
            byteRate = ReadU32(fmt.data() + 8);
            // Skips any extension and the pad byte of an odd-sized chunk: size 18 leaves 2 bytes
            // to skip, size 16 none.
            in.seekg(static_cast<std::streamoff>(size - fmt.size() + (size & 1u)), std::ios::cur);
        } else if (id == "data") {
            dataSize = size;
        } else {
            in.seekg(static_cast<std::streamoff>(size + (size & 1u)), std::ios::cur);
        }
    }
    // A zero rate is refused as well, since the division below needs a divisor.
    if (!byteRate || *byteRate == 0) throw bad("no fmt chunk");
    if (!dataSize) throw bad("no data chunk");
    // 88200 data bytes at 176400 bytes per second make 0.5 s.
    return static_cast<double>(*dataSize) / static_cast<double>(*byteRate);
}

}  // namespace precinct::platform
