/*
 * Each sound is a formula over time in seconds, which Wave samples at kRate and wraps in a WAVE
 * header. Wave calls the formula once per sample in rising order of time, and WhooshSound depends
 * on that because its noise carries state from one sample to the next.
 */
#include "sounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

namespace kolomir::sampledisc {
namespace {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

void Put(std::vector<unsigned char>& out, uint32_t v, int size) {
  // Low byte first, as RIFF requires: 22050 (0x5622) in four bytes becomes 22 56 00 00. size must
  // not exceed 4, the width of v.
  for (int i = 0; i < size; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

// A WAVE file of the samples (-1 to 1) of signal(t) for the given seconds.
std::vector<unsigned char> Wave(double seconds, const std::function<double(double)>& signal) {
  const uint32_t count = static_cast<uint32_t>(seconds * kRate);
  std::vector<unsigned char> out = {'R', 'I', 'F', 'F'};
  // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the format chunk and 8 for
  // the data header make 36.
  Put(out, 36 + count * 2, 4);
  for (char c : std::string_view("WAVEfmt ")) out.push_back(static_cast<unsigned char>(c));
  Put(out, 16, 4), Put(out, 1, 2), Put(out, 1, 2);  // PCM, mono
  Put(out, kRate, 4), Put(out, kRate * 2, 4), Put(out, 2, 2), Put(out, 16, 2);
  for (char c : std::string_view("data")) out.push_back(static_cast<unsigned char>(c));
  Put(out, count * 2, 4);
  for (uint32_t i = 0; i < count; ++i) {
    const double v = std::clamp(signal(static_cast<double>(i) / kRate), -1.0, 1.0);
    // Going through int32_t keeps the sign bits: -1.0 becomes -32000, stored as 0x8300.
    Put(out, static_cast<uint32_t>(static_cast<int32_t>(std::lround(v * 32000))) & 0xFFFF, 2);
  }
  return out;
}

}  // namespace

std::vector<unsigned char> ClickSound() {
  return Wave(0.07, [](double t) {
    const double envelope = std::exp(-t * 70);
    return 0.6 * envelope * (std::sin(2 * kPi * 1760 * t) + 0.5 * std::sin(2 * kPi * 880 * t));
  });
}

std::vector<unsigned char> WhooshSound() {
  // Noise from a fixed generator, so every build writes the same file.
  auto state = std::make_shared<uint32_t>(12345);
  // Held by pointer because the lambda's call operator is const and could not change captured
  // values.
  auto smooth = std::make_shared<double>(0);
  return Wave(0.3, [state, smooth](double t) {
    *state = *state * 1664525u + 1013904223u;
    const double noise = static_cast<double>(*state >> 8) / (1 << 24) * 2 - 1;
    // The smoothing factor falls from 0.35 to 0.05 over the 0.3 seconds, letting through less and
    // less high-frequency noise.
    const double cutoff = 0.35 - t;  // the swish darkens as it fades
    *smooth += (noise - *smooth) * std::max(0.05, cutoff);
    return 0.8 * std::sin(kPi * t / 0.3) * *smooth;
  });
}

std::vector<unsigned char> FarewellSound() {
  return Wave(0.32, [](double t) {
    const double f = t < 0.14 ? 784 : 523;
    // Restarting local time at 0.14 gives the second note its own full attack and decay.
    const double local = t < 0.14 ? t : t - 0.14;
    return 0.45 * std::exp(-local * 14) * std::sin(2 * kPi * f * t);
  });
}

}  // namespace kolomir::sampledisc
