// The one seedable source of randomness; a seed reproduces every draw on every machine
// (no std:: distributions, whose results differ between standard libraries).
#pragma once

#include <cstdint>

namespace precinct::platform {

class IRandom {
public:
    virtual ~IRandom() = default;
    // A whole number from [minInclusive, maxExclusive); an empty range yields minInclusive.
    virtual int Range(int minInclusive, int maxExclusive) = 0;
    // A float from [0, 1], both ends inclusive.
    virtual float Value() = 0;
    // A float from [min, max], both ends inclusive.
    virtual float Range(float min, float max) = 0;
    // A double from [0, 1), for rolls.
    virtual double NextDouble() = 0;
};

// xoshiro256** seeded through splitmix64.
class SeededRandom final : public IRandom {
public:
    explicit SeededRandom(std::uint64_t seed);
    int Range(int minInclusive, int maxExclusive) override;
    float Value() override;
    float Range(float min, float max) override;
    double NextDouble() override;
    std::uint64_t NextU64();

private:
    std::uint64_t _s[4];
};

}  // namespace precinct::platform
