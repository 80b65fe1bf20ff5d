/*
 * Fills sixteen bytes from eight random draws, stamps the version and variant bits over them and
 * writes them out as 36 characters.
 */
#include "model/officers/Guid.h"

#include <array>
#include <cstdint>

namespace precinct::model {

std::string NewGuidText(platform::IRandom& random) {
    std::array<std::uint8_t, 16> bytes{};
    for (std::size_t i = 0; i < bytes.size(); i += 2) {
        // One draw gives two bytes, high byte first: 0xABCD becomes AB, then CD.
        const auto word = static_cast<std::uint32_t>(random.Range(0, 1 << 16));
        bytes[i] = static_cast<std::uint8_t>(word >> 8);
        bytes[i + 1] = static_cast<std::uint8_t>(word);
    }
    // Only the high four bits change: 0xA7 becomes 0x47, so the third group starts with 4.
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
    static constexpr char Hex[] = "0123456789abcdef";
    std::string text;
    text.reserve(36);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
        text += Hex[bytes[i] >> 4];
        text += Hex[bytes[i] & 0x0F];
    }
    return text;
}

}  // namespace precinct::model
