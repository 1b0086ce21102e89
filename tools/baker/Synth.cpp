#include "baker/Synth.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <span>

#include "baker/Aac.h"
#include "baker/Random.h"

namespace baker {
namespace {

constexpr double kTau = 2 * std::numbers::pi;
constexpr double kDecayExponent = 4.6;  // e to the minus this is a hundredth
constexpr double kVibratoHertz = 5.5;
constexpr double kReverbTailSeconds = 1.2;
constexpr double kAudible = 0.004;
constexpr size_t kBlock = 32;  // pitch and level change once a block, which keeps sines and powers out of the loop

size_t samplesIn(double seconds) { return static_cast<size_t>(seconds * kSampleRate); }
double lifeOf(const Instrument& instrument) { return instrument.attack + instrument.decay; }

/// The note's pitch at time `t`, in radians a sample.
double phaseStep(const Note& note, double t) {
    const Instrument& instrument = note.instrument;
    const double bend =
        instrument.glide * t / lifeOf(instrument) + instrument.vibrato * std::sin(kTau * kVibratoHertz * t);
    return kTau * 440 * std::exp2((note.pitch + bend - 69) / 12) / kSampleRate;
}

double envelope(const Instrument& instrument, double t, double haste) {
    if (t < instrument.attack) return std::pow(std::sin(kTau / 4 * t / instrument.attack), 2);
    const double progress = std::min(1.0, (t - instrument.attack) / instrument.decay);
    return std::exp(-kDecayExponent * haste * progress) * (1 - std::pow(progress, 8));
}

/// Adds one voice of a note. `tune(step)` is called once a block and returns the source of that block's samples.
void addVoice(std::span<float> out, const Note& note, double level, double haste, auto tune) {
    const auto levelAt = [&](size_t i) {
        return note.gain * level * envelope(note.instrument, static_cast<double>(i) / kSampleRate, haste);
    };
    for (size_t first = 0; first < out.size(); first += kBlock) {
        const double from = levelAt(first);
        const double slope = (levelAt(first + kBlock) - from) / kBlock;
        auto next = tune(phaseStep(note, static_cast<double>(first) / kSampleRate));
        for (size_t i = 0; i < kBlock && first + i < out.size(); ++i) out[first + i] += (from + slope * i) * next();
    }
}

void addPartial(std::span<float> out, const Note& note, Instrument::Partial partial) {
    if (phaseStep(note, 0) * partial.ratio > kTau / 2) return;  // it would alias
    std::complex<double> phasor = 1;
    addVoice(out, note, partial.level, 1 + note.instrument.damping * (partial.ratio - 1), [&](double step) {
        return [&phasor, turn = std::polar(1.0, step * partial.ratio)] { return (phasor *= turn).imag(); };
    });
}

/// White noise through a state-variable band-pass filter.
void addNoise(std::span<float> out, const Note& note, Random& random) {
    double low = 0;
    double band = 0;
    addVoice(out, note, note.instrument.noise, 1, [&](double step) {
        return [&, tuning = std::min(step, 1.0), evenLoudness = 1 / std::sqrt(step)] {
            low += tuning * band;
            band += tuning * (random.between(-1, 1) - low - 0.8 * band);
            return band * evenLoudness;
        };
    });
}

/// A soft hall: damped echoes at lengths that share no factor.
void addReverb(std::vector<float>& samples, double level) {
    const std::vector<float> dry = samples;
    for (const size_t delay : {1433, 1867, 2311, 2797, 3259, 3863}) {
        const double feedback = std::exp(-kDecayExponent * delay / samplesIn(kReverbTailSeconds));
        std::vector<double> line(delay);
        double damped = 0;
        for (size_t i = 0; i < samples.size(); ++i) {
            damped += 0.5 * (line[i % delay] - damped);
            line[i % delay] = dry[i] - damped * feedback;
            samples[i] += level / 3 * damped;
        }
    }
}

/// The loop is a whole number of AAC frames, since the encoder would fill up the last one with a gap.
void wrapIntoLoop(std::vector<float>& samples, double seconds) {
    const size_t length = (samplesIn(seconds) / kAacFrame + 1) * kAacFrame;
    for (size_t i = length; i < samples.size(); ++i) samples[i % length] += samples[i];
    samples.resize(length);
}

void normalize(std::vector<float>& samples, double peak) {
    float loudest = 1e-6f;
    for (const float sample : samples) loudest = std::max(loudest, std::abs(sample));
    for (float& sample : samples) sample *= peak / loudest;
}

}  // namespace

std::vector<float> synthesize(const Score& score) {
    double end = 0;
    for (const Note& note : score.notes) end = std::max(end, note.start + lifeOf(note.instrument));
    std::vector<float> samples(samplesIn(end + kReverbTailSeconds));
    Random random(1);
    for (const Note& note : score.notes) {
        const auto out = std::span(samples).subspan(samplesIn(note.start), samplesIn(lifeOf(note.instrument)));
        for (const Instrument::Partial partial : note.instrument.partials) addPartial(out, note, partial);
        if (note.instrument.noise > 0) addNoise(out, note, random);
    }
    if (score.reverb > 0) addReverb(samples, score.reverb);
    if (score.loopSeconds > 0) wrapIntoLoop(samples, score.loopSeconds);
    normalize(samples, score.peak);
    if (score.loopSeconds == 0) {
        while (samples.size() > kAacFrame && std::abs(samples.back()) < kAudible * score.peak) samples.pop_back();
    }
    return samples;
}

}  // namespace baker
