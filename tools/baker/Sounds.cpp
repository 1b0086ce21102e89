/*
 * Turns the sound elements of the sources into jobs that write audio files. Instruments are
 * gathered from all sources before the first sound is planned, so a sound may use one from another
 * file. Its lines are read into a Score while planning, which is when wrong names and notes are
 * reported; synthesis and encoding are left to the job.
 */
#include <fmt/core.h>

#include <regex>

#include "baker/Aac.h"
#include "baker/Steps.h"
#include "baker/Synth.h"

namespace baker {
namespace {

/// The <instrument> elements of all sources, by name.
using Orchestra = std::map<std::string, Entry>;

Instrument readInstrument(const Entry& entry) {
    entry.allowOnly({"name", "partials", "noise", "attack", "decay", "damping", "glide", "vibrato"});
    Instrument instrument{.noise = entry.number("noise", 0),
                          .attack = entry.number("attack", 0.004),
                          .decay = entry.number("decay"),
                          .damping = entry.number("damping", 0),
                          .glide = entry.number("glide", 0),
                          .vibrato = entry.number("vibrato", 0)};
    // The envelope divides by both times, so neither may be zero.
    if (instrument.attack <= 0 || instrument.decay <= 0) entry.fail("attack and decay must be above 0");
    const auto values = entry.has("partials") ? entry.numbers("partials") : std::vector<double>();
    if (values.size() % 2 != 0) entry.fail("the partials are pairs of ratio and level");
    for (size_t i = 0; i < values.size(); i += 2) instrument.partials.push_back({values[i], values[i + 1]});
    return instrument;
}

/// The MIDI number of a note such as C4, F#5 or Bb3.
int pitchOf(const std::string& note, const Entry& line) {
    static const std::regex pattern("([A-G])([#b]?)([0-9])");
    constexpr std::string_view kOctave = "C D EF G A B";
    std::smatch match;
    if (!std::regex_match(note, match, pattern)) line.fail(fmt::format("'{}' is not a note", note));
    // A letter's place in kOctave is its semitone above C, the blanks being the black keys. F#5
    // gives 12 * (5 + 1) + 5 + 1 = 78.
    const int accidental = (match[2] == "#") - (match[2] == "b");
    return 12 * (std::stoi(match[3]) + 1) + static_cast<int>(kOctave.find(match.str(1))) + accidental;
}

/// One word of the line to a step: a note, a chord such as C4+E4, or "." for a rest. A "|" only marks the bars.
void addLine(Score& score, const Entry& line, const Instrument& instrument) {
    line.allowOnly({"on", "notes", "step", "at", "gain", "repeat", "transpose"});
    const double step = line.nearestWith("step").number("step", 0.1);
    const double transposition = line.nearestWith("transpose").number("transpose", 0);
    double time = line.number("at", 0);
    if (time < 0 || step < 0) line.fail("times cannot be negative");
    // Time is not set back between passes, so repeats follow one another: with four words and a
    // step of 0.1, the second pass starts 0.4 seconds after the first.
    for (int pass = 0; pass < line.number("repeat", 1); ++pass) {
        for (const std::string& word : splitWords(line.text("notes"), '|')) {
            // A rest splits into no notes at all but still moves the time on below. The notes of a
            // chord share one start time.
            for (const std::string& note : splitWords(word == "." ? "" : word, '+')) {
                score.notes.push_back({instrument, time, pitchOf(note, line) + transposition, line.number("gain", 1)});
            }
            time += step;
        }
    }
}

void planSound(Plan& plan, const Entry& entry, const Orchestra& orchestra) {
    entry.allowOnly({"name", "step", "transpose", "loop", "reverb", "peak"});
    Score score{
        .loopSeconds = entry.number("loop", 0), .reverb = entry.number("reverb", 0), .peak = entry.number("peak", 0.4)};
    // The recipe also takes in the markup of the instrument behind each line, so that an edit to
    // an instrument changes the recipe of the sounds that play it.
    std::string recipe = markupOf(entry.node());
    for (const Entry& line : entry.children()) {
        const auto instrument = orchestra.find(line.text("on"));
        if (instrument == orchestra.end()) line.fail("no instrument is named " + line.text("on"));
        addLine(score, line, readInstrument(instrument->second));
        recipe += markupOf(instrument->second.node());
    }
    if (score.notes.empty()) entry.fail("has no notes");
    // The job holds its own copy of the score, since the local one ends with this function.
    plan.add({entry.origin(), {"sound/veloria/" + entry.name() + ".m4a"}, recipe, [score](const auto& files) {
                  writeAac(files[0], synthesize(score), kSampleRate);
              }});
}

}  // namespace

void planSounds(Plan& plan, std::span<const Entry> sources) {
    Orchestra orchestra;
    for (const Entry& entry : entriesOf(sources, "instrument")) {
        // Names must be unique across all sources, because emplace keeps the first entry and
        // reports false for a second.
        if (!orchestra.emplace(entry.name(), entry).second) entry.fail("the name is taken");
    }
    for (const Entry& entry : entriesOf(sources, "sound")) planSound(plan, entry, orchestra);
}

}  // namespace baker
