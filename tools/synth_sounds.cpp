// Makes every sound the game plays, from code: the click, the win jingle, three claps
// (WAV) and five music loops (OGG Vorbis). Same program, same bytes: the random numbers
// come from a fixed-seed generator of our own and the Vorbis stream has a fixed serial.
//
//   synth_sounds OUTDIR
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Builds each sound as a mono Buffer of doubles: main calls an effect maker or renderTrack, which
// adds notes or claps at sample offsets and scales the sum to a set peak, then passes the result
// to the WAV or Ogg writer and prints a summary. Times stay in seconds until samples() turns them
// into indices at this rate, which the oscillators, the filter and both encoders share. Code that
// needs randomness passes one Rng by reference through a whole sound, so the order of draws is
// part of the result: an extra clap changes every draw after it. Malformed track text throws, and
// main turns that into exit status 1.
constexpr int rate = 22050;
constexpr double twoPi = 2.0 * std::numbers::pi;

using Buffer = std::vector<double>;

// splitmix64: the standard library's distributions are not the same everywhere.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : s_(seed) {}
    std::uint64_t next() {
        // The state is unsigned, so its overflow wraps by definition. The step is odd, so all 2^64
        // states are visited before one repeats.
        std::uint64_t z = (s_ += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }
    // The top 53 bits fit a double exactly, so the largest result is 1 - 2^-53 and 1.0 itself
    // never comes out. clap() relies on that when it picks its burst count.
    double uniform() { return static_cast<double>(next() >> 11) * 0x1.0p-53; } // [0, 1)
    double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }
    double noise() { return 2.0 * uniform() - 1.0; }

private:
    std::uint64_t s_;
};

// Rounds to the nearest sample: 0.06 s gives 1323. Seconds must not be negative, since the result
// is unsigned and would become a huge index.
std::size_t samples(double seconds) { return static_cast<std::size_t>(std::lround(seconds * rate)); }
// Note 69 is 440 Hz and twelve semitones double the pitch, so 57 gives 220 Hz and 72 about 523 Hz.
double midiToHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }
// Starts at its crest: a fraction of 0 gives 1, 0.25 gives 0 and 0.5 gives -1. The envelope's zero
// at t = 0 hides that jump at a note's start.
double tri(double cycles) { return 4.0 * std::abs(cycles - std::floor(cycles) - 0.5) - 1.0; }

// Attack, then hold until `length`, then an exponential-ish release that reaches zero.
double envelope(double t, double attack, double length, double release) {
    if (t < 0.0) return 0.0;
    double a = t < attack ? t / attack : 1.0;
    a = a * a * (3.0 - 2.0 * a); // smooth start: no click
    if (t <= length) return a;
    // The release runs from 0 to 1 and its remainder is squared, so it falls fast and then eases
    // out: halfway through, a quarter of the level is left.
    const double r = (t - length) / release;
    return r >= 1.0 ? 0.0 : a * (1.0 - r) * (1.0 - r);
}

// --- instruments: the sound of one note, starting at t = 0 ---------------------------------

enum class Voice { Lead, Pad, Bass, MusicBox, Flute, Marimba, Celesta, Pluck };

// How long a note keeps sounding after its written length.
double tailOf(Voice v) {
    // Each value is the extra hold plus the release that note() gives envelope() for the voice, so
    // the buffer ends where the envelope reaches zero. MusicBox holds 1.0 s more and releases over
    // 0.6 s, hence 1.6. Change both together: a shorter tail here cuts the note off while it still
    // sounds.
    switch (v) {
    case Voice::Lead: return 0.15;
    case Voice::Pad: return 0.45;
    case Voice::Bass: return 0.2;
    case Voice::MusicBox: return 1.6;
    case Voice::Flute: return 0.12;
    case Voice::Marimba: return 0.8;
    case Voice::Celesta: return 2.0;
    case Voice::Pluck: return 1.2;
    }
    return 0.2;
}

Buffer pluck(double hz, std::size_t n, Rng& rng) {
    // Plucked string: a burst of soft noise circulating in a delay line one period long.
    Buffer y(n, 0.0);
    // At 440 Hz the period is 50.11 samples, so the delay is 49.61 and head is 51. The delay must
    // stay above one sample, or the loop below would read samples it has not written yet.
    const double delay = rate / hz - 0.5; // the two-point average adds half a sample
    // The extra sample keeps the oldest read in range: at i = head, d - 1.0 is ceil(delay) -
    // delay, which is never negative.
    const auto head = static_cast<std::size_t>(std::ceil(delay)) + 1;
    double prev = 0.0;
    for (std::size_t i = 0; i < std::min(head, n); ++i) {
        const double w = rng.noise();
        y[i] = 0.5 * (w + prev); // softened burst
        prev = w;
    }
    // Reads between two samples by linear interpolation. Without it the period would be rounded to
    // whole samples and high notes would sound out of tune.
    auto at = [&y](double pos) {
        const auto i = static_cast<std::size_t>(pos);
        const double f = pos - static_cast<double>(i);
        return y[i] * (1.0 - f) + y[i + 1] * f;
    };
    for (std::size_t i = head; i < n; ++i) {
        const double d = static_cast<double>(i) - delay;
        // Averaging neighbours takes a little treble away on every trip round the loop, so the
        // high harmonics die first. The factor just under one makes the lowest part fade too,
        // since the average alone would leave a constant offset circulating.
        y[i] = 0.99985 * 0.5 * (at(d) + at(d - 1.0));
    }
    return y;
}

// Returns the written length plus the voice's tail, so the buffer is longer than the note's slot
// and neighbours overlap when mixed. Only Pluck draws from rng; the other voices leave its state
// alone.
Buffer note(Voice v, double hz, double length, Rng& rng) {
    const std::size_t n = samples(length + tailOf(v));
    // The string model works from its own earlier output rather than from time, so it cannot share
    // the per-sample formula below and gets its envelope afterwards.
    if (v == Voice::Pluck) {
        Buffer y = pluck(hz, n, rng);
        for (std::size_t i = 0; i < n; ++i) y[i] *= envelope(static_cast<double>(i) / rate, 0.002, length + 0.6, 0.6);
        return y;
    }
    Buffer y(n);
    double phase = 0.0; // cycles; accumulated so vibrato bends the pitch smoothly
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / rate;
        double f = hz;
        if (v == Voice::Flute || v == Voice::Lead) {
            // Vibrato waits 0.18 s and grows over the next 0.3 s, so short notes stay steady. At
            // full depth the flute swings half a percent either side of its pitch.
            const double depth = (v == Voice::Flute ? 0.005 : 0.003) * std::clamp((t - 0.18) / 0.3, 0.0, 1.0);
            f *= 1.0 + depth * std::sin(twoPi * 5.2 * t);
        }
        // The phase is never wrapped: tri() drops the whole cycles itself and sine repeats.
        // Overtones are multiples of this one phase, so they follow the vibrato in step with the
        // fundamental.
        phase += f / rate;
        const double p = twoPi * phase;
        double s = 0.0;
        switch (v) {
        case Voice::Lead:
            s = (0.65 * tri(phase) + 0.35 * std::sin(p)) * envelope(t, 0.012, length, 0.15) *
                (0.75 + 0.25 * std::exp(-t * 6.0));
            break;
        case Voice::Pad:
            s = (std::sin(p) + 0.18 * std::sin(2.0 * p) + 0.06 * std::sin(3.0 * p)) * envelope(t, 0.12, length, 0.45);
            break;
        case Voice::Bass:
            s = (std::sin(p) + 0.25 * std::sin(2.0 * p)) * envelope(t, 0.01, length, 0.2) * (0.6 + 0.4 * std::exp(-t * 4.0));
            break;
        case Voice::MusicBox:
            // The overtones have faster decays than the fundamental, so the note starts bright and
            // mellows as it rings. The Marimba and Celesta cases work the same way.
            s = (std::sin(p) + 0.35 * std::sin(2.0 * p) * std::exp(-t * 6.0) + 0.12 * std::sin(3.0 * p) * std::exp(-t * 9.0)) *
                std::exp(-t * 2.6) * envelope(t, 0.003, length + 1.0, 0.6);
            break;
        case Voice::Flute:
            // The last factor is a slow swell between 0.8 and 1.0 of the level, separate from the
            // vibrato in pitch.
            s = (std::sin(p) + 0.22 * std::sin(2.0 * p) + 0.05 * std::sin(3.0 * p)) * envelope(t, 0.07, length, 0.12) *
                (0.9 + 0.1 * std::sin(twoPi * 0.7 * t));
            break;
        case Voice::Marimba:
            // The overtone two octaves up is the knock of the mallet: after 0.1 s it is down to
            // about 14 percent of its start, while the fundamental still has about 64.
            s = (std::sin(p) * std::exp(-t * 4.5) + 0.3 * std::sin(4.0 * p) * std::exp(-t * 20.0)) *
                envelope(t, 0.002, length + 0.4, 0.4);
            break;
        case Voice::Celesta:
            s = (std::sin(p) + 0.3 * std::sin(2.0 * p) * std::exp(-t * 3.0) + 0.1 * std::sin(4.0 * p) * std::exp(-t * 10.0)) *
                std::exp(-t * 1.7) * envelope(t, 0.004, length + 1.4, 0.6);
            break;
        // Pluck has already returned above; the case is here so that the switch names every voice.
        case Voice::Pluck: break;
        }
        y[i] = s;
    }
    return y;
}

// Adds `src` at `at` samples, wrapping around the end: a loop's last notes ring on into its start.
void mixLooped(Buffer& dst, const Buffer& src, std::size_t at, double gain) {
    // With a loop of 100 samples, a 4-sample note at 98 lands on 98, 99, 0 and 1. The loop must
    // not be empty, because the index is taken modulo its size.
    for (std::size_t i = 0; i < src.size(); ++i) dst[(at + i) % dst.size()] += gain * src[i];
}

void mixAt(Buffer& dst, const Buffer& src, std::size_t at, double gain) {
    // For one-shots: whatever would run past the end is dropped, and dst keeps its length.
    for (std::size_t i = 0; i < src.size() && at + i < dst.size(); ++i) dst[at + i] += gain * src[i];
}

double peakOf(const Buffer& b) {
    double p = 0.0;
    for (double s : b) p = std::max(p, std::abs(s));
    return p;
}

// Rounds off the sharpest peaks so a burst of claps sounds as full as the jingle beside it.
void saturate(Buffer& b, double drive) {
    const double p = peakOf(b);
    // A silent or empty buffer has peak 0 and is left alone, which avoids dividing by zero.
    if (p <= 0.0) return;
    // Scaling by the peak first makes the drive independent of loudness. With drive 2.5 the peak
    // becomes 0.99 and a sample at half the peak 0.85. The result sits near full scale, so callers
    // normalise afterwards.
    for (double& s : b) s = std::tanh(drive * s / p);
}

void normalise(Buffer& b, double peak) {
    const double p = peakOf(b);
    if (p <= 0.0) return;
    for (double& s : b) s *= peak / p;
}

// Fades the very start and end to silence so a one-shot never begins or ends on a click.
void fadeEdges(Buffer& b, double inSeconds, double outSeconds) {
    // Fades are capped at the buffer's length, and a zero-length fade skips its loop, so the
    // division never sees zero.
    const std::size_t in = std::min(samples(inSeconds), b.size());
    const std::size_t out = std::min(samples(outSeconds), b.size());
    for (std::size_t i = 0; i < in; ++i) b[i] *= static_cast<double>(i) / static_cast<double>(in);
    for (std::size_t i = 0; i < out; ++i) b[b.size() - 1 - i] *= static_cast<double>(i) / static_cast<double>(out);
}

// --- music -----------------------------------------------------------------------------------

constexpr int majorScale[7] = {0, 2, 4, 5, 7, 9, 11};

// Semitones above the tonic of a scale degree (0 = tonic, 7 = the tonic an octave up, -1 = below).
int degreeToSemis(int degree) {
    // Rounds the octave down, where plain division would round towards zero and give a negative
    // index. Degree -1 gives octave -1 and index 6, so 11 - 12 = -1 semitone; degree 9 gives
    // octave 1 and index 2, so 16.
    const int octave = degree >= 0 ? degree / 7 : -((-degree + 6) / 7);
    return majorScale[degree - 7 * octave] + 12 * octave;
}

// For a rest the degree is ignored, but the beats still count towards the bar and move the melody
// on.
struct Note {
    int degree = 0;
    double beats = 1.0;
    bool rest = false;
};

// Each pattern assumes a bar length: Waltz and Lullaby are laid out over three beats, Pad,
// Arpeggio and Bounce over four. A track's beatsPerBar has to match its backing.
enum class Backing { Pad, Waltz, Arpeggio, Bounce, Lullaby };

struct Track {
    const char* file;
    int leadTonic;   // MIDI number of the melody's tonic
    int backTonic;   // MIDI number of the accompaniment's tonic
    double bpm;
    int beatsPerBar;
    const char* chords; // roman numerals, one per bar
    const char* melody; // "degree[:beats]" or "r[:beats]", bars split by '|'
    Voice lead;
    Backing backing;
    std::uint64_t seed;
};

int romanToDegree(const std::string& r) {
    static const char* names[7] = {"i", "ii", "iii", "iv", "v", "vi", "vii"};
    // Case is ignored, so "IV" and "iv" are the same chord. Whether it sounds major or minor comes
    // from the scale notes that chordNotes stacks on the root.
    std::string lower = r;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (int i = 0; i < 7; ++i)
        if (lower == names[i]) return i;
    throw std::runtime_error("unknown chord " + r);
}

std::vector<int> parseChords(const Track& t) {
    std::istringstream in(t.chords);
    std::vector<int> out;
    for (std::string w; in >> w;) out.push_back(romanToDegree(w));
    return out;
}

std::vector<Note> parseMelody(const Track& t, std::size_t bars) {
    std::vector<Note> out;
    std::istringstream in(t.melody);
    double barBeats = 0.0;
    std::size_t barCount = 0;
    // Checks each bar as it ends, so a wrong length is reported with its file and bar number
    // instead of shifting the rest of the tune against the chords. The small tolerance allows for
    // fractional beats that do not add up exactly.
    auto closeBar = [&] {
        if (std::abs(barBeats - t.beatsPerBar) > 1e-9)
            throw std::runtime_error(std::string(t.file) + ": bar " + std::to_string(barCount + 1) + " holds " +
                                     std::to_string(barBeats) + " beats");
        ++barCount;
        barBeats = 0.0;
    };
    // Words are split at whitespace, so a bar line counts only when it stands alone; "4|" would
    // not close a bar.
    for (std::string w; in >> w;) {
        if (w == "|") {
            closeBar();
            continue;
        }
        Note n;
        const auto colon = w.find(':');
        // Without a colon, find returns npos and substr takes the whole word, so the note keeps
        // its default of one beat.
        const std::string pitch = w.substr(0, colon);
        if (colon != std::string::npos) n.beats = std::stod(w.substr(colon + 1));
        if (pitch == "r") n.rest = true;
        else n.degree = std::stoi(pitch);
        barBeats += n.beats;
        out.push_back(n);
    }
    // The last bar has no bar line after it and is closed here. A '|' at the very end would add an
    // empty bar and fail the beat check.
    closeBar();
    if (barCount != bars)
        throw std::runtime_error(std::string(t.file) + ": melody has " + std::to_string(barCount) + " bars, chords " +
                                 std::to_string(bars));
    return out;
}

// The chord's three notes near the accompaniment's tonic; chords on V and above drop an octave.
std::vector<int> chordNotes(int tonic, int root) {
    // The chord takes every other scale note, so its quality follows from the root. With tonic 60
    // and root 5 (vi) the degrees 5, 7 and 9 are 9, 12 and 16 semitones; less the octave that
    // gives 57, 60 and 64, a minor chord.
    const int shift = root >= 4 ? -12 : 0;
    return {tonic + shift + degreeToSemis(root), tonic + shift + degreeToSemis(root + 2),
            tonic + shift + degreeToSemis(root + 4)};
}

Buffer renderTrack(const Track& t) {
    Rng rng(t.seed);
    const std::vector<int> chords = parseChords(t);
    const std::vector<Note> melody = parseMelody(t, chords.size());
    const double beat = 60.0 / t.bpm;
    const double bar = beat * t.beatsPerBar;
    // The loop is exactly its bars long, with no room for tails, because mixLooped carries them to
    // the start. Sixteen bars of four beats at 120 bpm make 32 s.
    Buffer mix(samples(bar * static_cast<double>(chords.size())), 0.0);
    // Start and length are in beats, counted from the start of the track. Each call may draw from
    // rng, so the order of the calls below affects plucked notes.
    auto place = [&](Voice v, int midi, double startBeat, double lengthBeats, double gain) {
        mixLooped(mix, note(v, midiToHz(midi), lengthBeats * beat, rng), samples(startBeat * beat), gain);
    };

    double at = 0.0;
    for (const Note& n : melody) {
        // A little gap between notes keeps the tune singing rather than smeared.
        if (!n.rest) place(t.lead, t.leadTonic + degreeToSemis(n.degree), at, n.beats * 0.9, 0.42);
        // Moves on by the full written length, though the note was shortened to 0.9 of it, and
        // does so for rests too.
        at += n.beats;
    }

    for (std::size_t b = 0; b < chords.size(); ++b) {
        const double start = static_cast<double>(b) * t.beatsPerBar;
        const std::vector<int> chord = chordNotes(t.backTonic, chords[b]);
        // An octave below the chord's root; the patterns that use bass + 7 answer it with the
        // fifth above.
        const int bass = chord[0] - 12;
        switch (t.backing) {
        case Backing::Pad:
            for (int m : chord) place(Voice::Pad, m, start, t.beatsPerBar - 0.1, 0.09);
            place(Voice::Bass, bass, start, 1.6, 0.28);
            place(Voice::Bass, bass + 7, start + 2, 1.6, 0.22);
            break;
        case Backing::Waltz:
            place(Voice::Bass, bass, start, 0.9, 0.3);
            for (int beatNo = 1; beatNo < 3; ++beatNo)
                for (int m : chord) place(Voice::Pad, m, start + beatNo, 0.45, 0.07);
            break;
        case Backing::Arpeggio: {
            // Root, fifth and third, with the third and the second root raised an octave. Eight
            // half-beat steps fill the four-beat bar.
            const int pattern[8] = {chord[0], chord[2], chord[1] + 12, chord[2], chord[0] + 12, chord[2], chord[1] + 12, chord[2]};
            for (int i = 0; i < 8; ++i) place(Voice::Pluck, pattern[i], start + 0.5 * i, 0.5, 0.22);
            place(Voice::Pad, bass, start, t.beatsPerBar - 0.1, 0.16);
            break;
        }
        case Backing::Bounce:
            place(Voice::Bass, bass, start, 0.45, 0.32);
            place(Voice::Bass, bass + 7, start + 2, 0.45, 0.26);
            for (int beatNo = 1; beatNo < 4; beatNo += 2)
                for (int m : chord) place(Voice::Marimba, m, start + beatNo, 0.3, 0.09);
            break;
        case Backing::Lullaby:
            for (int m : chord) place(Voice::Pad, m, start, t.beatsPerBar - 0.1, 0.08);
            place(Voice::Bass, bass, start, 2.5, 0.22);
            // One chord note per beat, going up from the root, an octave above the pad.
            for (int beatNo = 0; beatNo < 3; ++beatNo) place(Voice::MusicBox, chord[static_cast<std::size_t>(beatNo)] + 12, start + beatNo, 0.8, 0.05);
            break;
        }
    }
    // Has to follow the last place() call, since the tails wrapped to the start add to what is
    // already there.
    normalise(mix, 0.5); // music sits under the effects
    return mix;
}

// In each track the two tonics are whole octaves apart, so melody and accompaniment share a key.
// Where a melody is split over several literals, the later ones begin with a space so that '|'
// stays a word of its own.
const Track tracks[5] = {
    {"music1.ogg", 72, 60, 120, 4, "I V vi IV I V vi IV I V vi IV I V vi IV",
     "2 4 4 2 | 1 4 6:2 | 5 4 2 0 | 3 2 1:2 | 2 4 7 4 | 6 4 1:2 | 5:1.5 4:0.5 2 5 | 3 5 4:2 |"
     " 7:2 6 5 | 4:2 1 2 | 5 7 5 4 | 3:3 r | 4 2 4 7 | 6 4 6 8 | 7 5 4 2 | 3 1 0:2",
     Voice::Lead, Backing::Pad, 101},
    {"music2.ogg", 79, 55, 96, 3, "I IV V I I IV V I vi IV I V I IV V I",
     "0 2 4 | 5:2 3 | 6:2 4 | 2:3 | 0 2 4 | 7:2 5 | 6 4 1 | 0:3 | 5 7 5 | 3:2 5 | 4 2 0 | 1:3 |"
     " 4 5 4 | 3 5 7 | 6 4 1 | 0:3",
     Voice::MusicBox, Backing::Waltz, 202},
    {"music3.ogg", 77, 53, 72, 4, "I vi ii V I IV V I",
     "4:2 2 4 | 5:3 4 | 3:2 1:2 | 4:3 r | 2 4 7:2 | 5:1.5 3:0.5 5:2 | 6:2 4:2 | 0:4",
     Voice::Flute, Backing::Arpeggio, 303},
    {"music4.ogg", 74, 62, 140, 4, "I I IV V I I IV V vi IV I V vi IV V I",
     "0:0.5 2:0.5 4 2:0.5 4:0.5 7 | 4 2 0:2 | 3:0.5 5:0.5 7 5 3 | 4 6 8:2 |"
     " 7:0.5 7:0.5 4 2:0.5 2:0.5 0 | 2 4 7:2 | 5 3 5 7 | 6:2 4:2 | 5 7 9 7 | 5 3 0:2 |"
     " 2:0.5 4:0.5 7 4:0.5 2:0.5 0 | 1 4 6:2 | 5:0.5 7:0.5 9 7 5 | 3 5 7:2 | 8 6 4 1 | 0:2 r:2",
     Voice::Marimba, Backing::Bounce, 404},
    {"music5.ogg", 75, 63, 76, 3, "I IV I V I IV V I vi IV V I",
     "4:2 2 | 5:2 3 | 2:2 0 | 1:3 | 4:2 2 | 5 7 5 | 4:2 1 | 2:3 | 5:2 4 | 3:2 2 | 4 1:2 | 0:3",
     Voice::Celesta, Backing::Lullaby, 505},
};

// --- effects ---------------------------------------------------------------------------------

Buffer makeClick() {
    // A soft pop: a sine falling quickly in pitch, gone in a few tens of milliseconds.
    Buffer b(samples(0.06));
    // Adding up the phase is what makes the glide right: the pitch starts at 1380 Hz and falls
    // towards 480, and multiplying the current pitch by t would bend it further than that.
    double phase = 0.0;
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        const double hz = 480.0 + 900.0 * std::exp(-t / 0.012);
        phase += hz / rate;
        const double env = std::min(1.0, t / 0.0015) * std::exp(-t / 0.014);
        b[i] = env * (std::sin(twoPi * phase) + 0.15 * std::sin(2.0 * twoPi * phase));
    }
    // After 60 ms the decay still has over one percent left, which the last 10 ms take to zero.
    // The start needs no fade because the envelope begins at zero.
    fadeEdges(b, 0.0, 0.01);
    normalise(b, 0.6);
    return b;
}

Buffer makeWin() {
    // "Ta-da-da-daaa": a rising run of bright notes, then a ringing major chord.
    Rng rng(7);
    Buffer b(samples(1.3), 0.0);
    const int run[4] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i)
        mixAt(b, note(Voice::Marimba, midiToHz(run[i]), 0.1, rng), samples(0.09 * i), 0.5);
    // Four run notes 0.09 s apart end at 0.36 s, so the chord falls where a fifth note would.
    const std::size_t chordAt = samples(0.36);
    for (int m : {72, 76, 79, 84}) mixAt(b, note(Voice::Celesta, midiToHz(m), 0.5, rng), chordAt, 0.28);
    mixAt(b, note(Voice::Lead, midiToHz(84), 0.5, rng), chordAt, 0.22);
    // A sparkle on top.
    for (int i = 0; i < 3; ++i)
        mixAt(b, note(Voice::MusicBox, midiToHz(91 + 5 * i - (i == 2 ? 1 : 0)), 0.1, rng), chordAt + samples(0.08 * (i + 1)),
              0.12);
    // The chord's Celesta notes last 2.5 s with their tails and are cut at the buffer's end, so
    // this long fade is what hides the cut.
    fadeEdges(b, 0.002, 0.25);
    normalise(b, 0.7);
    return b;
}

// A band of noise: a clap is mostly air between palms, its colour set by the centre frequency.
class BandPass {
public:
    // A second-order band-pass with its peak at the centre; a larger q narrows the band. The
    // centre must lie below half the sample rate and q above zero. Dividing by a0 here saves doing
    // so for every sample.
    BandPass(double centre, double q) {
        const double w = twoPi * centre / rate;
        const double alpha = std::sin(w) / (2.0 * q);
        const double a0 = 1.0 + alpha;
        b0_ = alpha / a0;
        b2_ = -alpha / a0;
        a1_ = -2.0 * std::cos(w) / a0;
        a2_ = (1.0 - alpha) / a0;
    }
    double operator()(double x) {
        // The term for the previous input is zero in this filter, so x1_ only waits to become x2_.
        // The older values must be shifted first, or both would hold the newest one.
        const double y = b0_ * x + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        x2_ = x1_;
        x1_ = x;
        y2_ = y1_;
        y1_ = y;
        return y;
    }

private:
    double b0_, b2_, a1_, a2_;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// One clap: a few bursts a handful of milliseconds apart (the hands meet unevenly), the last
// one ringing out.
Buffer clap(Rng& rng, double centre, double q, double decay) {
    // Room for the short bursts and about five decay times of the last one, by which it has fallen
    // below one percent.
    Buffer b(samples(0.02 + decay * 5.0), 0.0);
    BandPass filter(centre * rng.range(0.85, 1.15), q);
    // Gives 2, 3 or 4, as uniform() stays below 1.
    const int bursts = 2 + static_cast<int>(rng.uniform() * 3.0);
    std::vector<double> starts;
    double t0 = 0.0;
    for (int i = 0; i < bursts; ++i) {
        starts.push_back(t0);
        t0 += rng.range(0.004, 0.009);
    }
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        double env = 0.0;
        for (std::size_t k = 0; k < starts.size(); ++k) {
            const double dt = t - starts[k];
            if (dt < 0.0) continue;
            // Only the last burst gets the long decay; the earlier ones are gone within a few
            // milliseconds, which keeps them apart to the ear.
            const double tau = k + 1 == starts.size() ? decay : 0.003;
            env += std::min(1.0, dt / 0.0008) * std::exp(-dt / tau);
        }
        // Noise is shaped before it is filtered, so the filter's own ringing rounds the edges of
        // the bursts. One value is drawn per sample even where the envelope is zero.
        b[i] = filter(rng.noise() * env);
    }
    fadeEdges(b, 0.0, 0.3 * static_cast<double>(b.size()) / rate); // never cut off mid-ring
    return b;
}

Buffer makeClap1() {
    // One pair of hands in a rhythm: clap, clap, clap-clap-clap ... clap!
    Rng rng(11);
    Buffer b(samples(1.6), 0.0);
    const double times[] = {0.0, 0.3, 0.6, 0.75, 0.9, 1.2};
    // Comparing with 1.2 is exact because t is copied from that same literal. The final clap gets
    // a fixed, louder gain and draws no random one.
    for (double t : times) mixAt(b, clap(rng, 1400.0, 1.6, 0.04), samples(t), t == 1.2 ? 1.2 : rng.range(0.85, 1.0));
    fadeEdges(b, 0.0, 0.05);
    saturate(b, 2.5);
    normalise(b, 0.7);
    return b;
}

Buffer makeClap2() {
    // A small, bright crowd: eight people, each at their own pace, swelling and fading.
    Rng rng(22);
    const double length = 2.0;
    Buffer b(samples(length), 0.0);
    for (int person = 0; person < 8; ++person) {
        const double centre = rng.range(1100.0, 2600.0);
        const double period = 1.0 / rng.range(3.6, 5.4);
        // The jitter of 15 ms is far smaller than the shortest period, about 185 ms, so t always
        // advances. Stopping 0.3 s early leaves room for the last clap, which lasts 0.17 s.
        for (double t = rng.range(0.0, 0.12); t < length - 0.3; t += period + rng.range(-0.015, 0.015)) {
            // Rises over 0.15 s, holds until 1.2 s, then falls in a line: at 1.475 s half is left.
            const double swell = std::min(1.0, t / 0.15) * (t > 1.2 ? std::max(0.0, 1.0 - (t - 1.2) / 0.55) : 1.0);
            mixAt(b, clap(rng, centre, 2.0, 0.03), samples(t), swell * rng.range(0.5, 1.0));
        }
    }
    fadeEdges(b, 0.0, 0.2);
    saturate(b, 2.5);
    normalise(b, 0.7);
    return b;
}

Buffer makeClap3() {
    // Three people speeding up together, then one big clap: darker, rounder hands.
    Rng rng(33);
    Buffer b(samples(1.8), 0.0);
    double t = 0.0, gap = 0.28;
    while (t < 1.3) {
        for (int person = 0; person < 3; ++person)
            mixAt(b, clap(rng, rng.range(750.0, 1100.0), 1.1, 0.045), samples(t + rng.range(0.0, 0.02)), 0.6);
        t += gap;
        // Each gap is 0.82 of the one before, 0.28 then 0.23 then 0.19, down to a floor of 0.07 s,
        // about 14 claps a second.
        gap = std::max(0.07, gap * 0.82);
    }
    for (int person = 0; person < 3; ++person)
        mixAt(b, clap(rng, rng.range(700.0, 1000.0), 1.0, 0.08), samples(1.45 + rng.range(0.0, 0.012)), 0.9);
    fadeEdges(b, 0.0, 0.05);
    saturate(b, 2.5);
    normalise(b, 0.7);
    return b;
}

// --- writers ---------------------------------------------------------------------------------

std::int16_t toPcm16(double s) {
    // The clamp comes first because a larger value would not fit 16 bits. Scaling by 32767 keeps
    // both signs symmetric, so -32768 is never written.
    return static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0, 1.0) * 32767.0));
}

// Low byte first, as WAV requires, whatever the byte order of the machine.
void put16(std::string& out, std::uint32_t v) {
    out += static_cast<char>(v & 0xff);
    out += static_cast<char>((v >> 8) & 0xff);
}
void put32(std::string& out, std::uint32_t v) {
    put16(out, v & 0xffff);
    put16(out, v >> 16);
}

void writeFile(const std::filesystem::path& path, const std::string& bytes) {
    // Binary mode stops newline bytes in the sound from being translated on some platforms, and
    // trunc removes the rest of a longer earlier file.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

void writeWav(const std::filesystem::path& path, const Buffer& b) {
    const auto dataSize = static_cast<std::uint32_t>(b.size() * 2);
    std::string out = "RIFF";
    // RIFF counts the bytes after this field: 4 for "WAVE", 24 for the format chunk and 8 for the
    // data chunk's header make 36.
    put32(out, 36 + dataSize);
    out += "WAVEfmt ";
    put32(out, 16);
    put16(out, 1); // PCM
    put16(out, 1); // mono
    put32(out, rate);
    // Bytes per second, then bytes per frame and bits per sample; all three follow from 16-bit
    // mono and have to change together.
    put32(out, rate * 2);
    put16(out, 2);
    put16(out, 16);
    out += "data";
    put32(out, dataSize);
    // The unsigned cast keeps the bit pattern, so -1 is written as ff ff.
    for (double s : b) put16(out, static_cast<std::uint16_t>(toPcm16(s)));
    writeFile(path, out);
}

void writeOgg(const std::filesystem::path& path, const Buffer& b, int serial) {
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, 1, rate, 0.2f) != 0) throw std::runtime_error("Vorbis encoder refused the settings");
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_comment_add_tag(&vc, "TITLE", path.stem().string().c_str());
    vorbis_dsp_state vd;
    vorbis_block vb;
    // The analysis state is built from the info and the block from the analysis state, so these
    // calls must keep this order.
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, serial);

    std::string out;
    auto append = [&out](const ogg_page& page) {
        out.append(reinterpret_cast<const char*>(page.header), static_cast<std::size_t>(page.header_len));
        out.append(reinterpret_cast<const char*>(page.body), static_cast<std::size_t>(page.body_len));
    };
    ogg_packet header, comments, codebooks;
    vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
    // Vorbis decoders expect these three header packets first and in this order.
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comments);
    ogg_stream_packetin(&os, &codebooks);
    ogg_page page;
    while (ogg_stream_flush(&os, &page) != 0) append(page); // audio starts on a fresh page

    auto drain = [&] {
        // Takes out each block the encoder has enough samples for. The bitrate stage sits between
        // analysis and packets, and pageout yields only pages that are full, so a partly filled
        // one waits for the next call.
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&vd, &packet) == 1) {
                ogg_stream_packetin(&os, &packet);
                while (ogg_stream_pageout(&os, &page) != 0) append(page);
            }
        }
    };
    constexpr std::size_t chunk = 1024;
    for (std::size_t at = 0; at < b.size(); at += chunk) {
        const std::size_t n = std::min(chunk, b.size() - at);
        // The buffer is asked for again for every chunk, and in[0] is the only channel.
        // vorbis_analysis_wrote must then state how many samples were really filled in.
        float** in = vorbis_analysis_buffer(&vd, static_cast<int>(n));
        for (std::size_t i = 0; i < n; ++i) in[0][i] = static_cast<float>(b[at + i]);
        vorbis_analysis_wrote(&vd, static_cast<int>(n));
        drain();
    }
    // A count of zero tells the encoder that no more samples come. The drain after it collects the
    // final blocks, and the flush writes out the last page even if it is not full.
    vorbis_analysis_wrote(&vd, 0); // end of stream
    drain();
    while (ogg_stream_flush(&os, &page) != 0) append(page);

    // Torn down in the reverse of the setup, since the block depends on the analysis state and
    // that on the info.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    writeFile(path, out);
}

void report(const std::filesystem::path& path, const Buffer& b) {
    // Asks the disk for the size, so it has to run after the file is written.
    std::printf("%-12s %6.2f s  peak %.2f  %7ju bytes\n", path.filename().string().c_str(),
                static_cast<double>(b.size()) / rate, peakOf(b), static_cast<std::uintmax_t>(std::filesystem::file_size(path)));
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTDIR\n", argv[0]);
        // Wrong usage exits with 2, a failure while making the sounds with 1.
        return 2;
    }
    try {
        const std::filesystem::path dir(argv[1]);
        std::filesystem::create_directories(dir);
        const std::pair<const char*, Buffer (*)()> effects[] = {
            {"click.wav", makeClick}, {"win.wav", makeWin}, {"clap1.wav", makeClap1},
            {"clap2.wav", makeClap2}, {"clap3.wav", makeClap3},
        };
        // Each file is written before the next sound is made, so a failure leaves the earlier ones
        // in the directory.
        for (const auto& [name, make] : effects) {
            const Buffer b = make();
            writeWav(dir / name, b);
            report(dir / name, b);
        }
        int serial = 0x534e4150; // fixed, so the bytes are the same every run
        for (const Track& t : tracks) {
            const Buffer b = renderTrack(t);
            // Serials are handed out in table order, so moving a track changes its bytes even if
            // its notes stay the same.
            writeOgg(dir / t.file, b, serial++);
            report(dir / t.file, b);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "synth_sounds: %s\n", e.what());
        return 1;
    }
    return 0;
}
