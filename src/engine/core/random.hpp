#pragma once

#include <cstdint>
#include <random>

namespace engine {

// The one shared random generator; seedable, so scenario runs repeat.
class Random {
  public:
    explicit Random(std::uint32_t seed = 5489u) : gen_(seed) {}
    void Seed(std::uint32_t seed) { gen_.seed(seed); }
    // A whole number from min to max, both included.
    int Range(int min, int max) {
        if (max < min) {
            return min;
        }
        return std::uniform_int_distribution<int>(min, max)(gen_);
    }
    float Value() { return std::uniform_real_distribution<float>(0.0f, 1.0f)(gen_); }

  private:
    std::mt19937 gen_;
};

}  // namespace engine
