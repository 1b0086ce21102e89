#pragma once

#include <random>

namespace baker {

/// Random numbers that are the same with every standard library, which the standard distributions are not.
class Random {
public:
    explicit Random(unsigned seed) : generator(seed) {}

    double between(double low, double high) { return low + (high - low) * (generator() / 4294967296.0); }

private:
    std::mt19937 generator;
};

}  // namespace baker
