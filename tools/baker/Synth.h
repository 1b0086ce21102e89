#pragma once

#include <vector>

namespace baker {

constexpr int kSampleRate = 44100;

/// A sum of sine waves and filtered noise under one envelope. Times are in seconds.
struct Instrument {
    struct Partial {
        double ratio = 1;  ///< To the note's frequency.
        double level = 1;
    };

    std::vector<Partial> partials;
    double noise = 0;    ///< The level of a band of noise around the note's frequency.
    double attack = 0;   ///< From silence to full level.
    double decay = 0;    ///< From full level to a hundredth.
    double damping = 0;  ///< How much sooner higher partials die, as they do in anything struck or plucked.
    double glide = 0;    ///< Semitones that the pitch moves over the note's life.
    double vibrato = 0;  ///< Its depth in semitones.
};

struct Note {
    Instrument instrument;
    double start = 0;
    double pitch = 0;  ///< As a MIDI note number: 69 is 440 Hz.
    double gain = 1;
};

struct Score {
    std::vector<Note> notes;
    double loopSeconds = 0;  ///< If not 0, whatever sounds past this time is heard at the start.
    double reverb = 0;
    double peak = 1;  ///< The level of the loudest sample.
};

/// Mono samples at kSampleRate.
std::vector<float> synthesize(const Score& score);

}  // namespace baker
