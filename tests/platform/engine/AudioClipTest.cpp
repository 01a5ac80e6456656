/*
 * Feeds WAV bytes to AudioClip and checks the length, format and samples that come out, or the
 * null result and log entry for bad input. MakeWav turns a WavSpec into file bytes, which go
 * straight to FromWav or are written to disk for Load. The log sink and the data folder are
 * process-wide, so tests change them through scoped objects: CapturedLog restores the earlier sink
 * at the end of its scope, and DataRoot clears its variable.
 */
#include "platform/engine/AudioClip.h"

#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

using namespace Engine;

namespace {

// Low byte first, as WAV is little-endian: 22050 (0x5622) becomes 22 56.
void Put16(std::string& s, unsigned v)
{
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>((v >> 8) & 0xFF);
}
void Put32(std::string& s, unsigned v)
{
    Put16(s, v & 0xFFFF);
    Put16(s, v >> 16);
}

// Tests fill this by position, as in {1, 1, 22050, 16, data}, so reordering the fields would
// change what they build. Format 1 is integer PCM and 3 is floating point.
struct WavSpec {
    unsigned format = 1;
    unsigned channels = 1;
    unsigned rate = 22050;
    unsigned bits = 16;
    std::string data;           // raw sample bytes
    bool extensible = false;
    bool listBeforeData = false;  // an odd-sized chunk the parser must step over
    long declaredExtra = 0;       // added to the data chunk's declared size
};

// Each size field is taken from an already finished string, so inner parts are built before the
// headers that count them. With a plain format the headers take 44 bytes, so 2000 sample bytes
// give a 2044-byte file.
std::string MakeWav(const WavSpec& w)
{
    std::string fmt;
    Put16(fmt, w.extensible ? 0xFFFE : w.format);
    Put16(fmt, w.channels);
    Put32(fmt, w.rate);
    Put32(fmt, w.rate * w.channels * w.bits / 8);
    Put16(fmt, w.channels * w.bits / 8);
    Put16(fmt, w.bits);
    if (w.extensible) {
        // The 22 bytes that follow are the valid bits (2), the speaker mask (4) and the subformat
        // (16). The subformat starts with the real format tag, whose usual place holds 0xFFFE. The
        // explicit length of 14 keeps the literal's zero bytes.
        Put16(fmt, 22);
        Put16(fmt, w.bits);
        Put32(fmt, 0);
        Put16(fmt, w.format);
        fmt += std::string("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 14);
    }
    std::string body = "WAVE";
    body += "fmt ";
    Put32(body, static_cast<unsigned>(fmt.size()));
    body += fmt;
    if (w.listBeforeData) {
        body += "LIST";
        // Declares 3 bytes but writes 4, because RIFF pads odd chunks to an even length. A parser
        // that moved on by just 3 would land on the pad byte and miss the data chunk.
        Put32(body, 3);
        body += std::string("abc\0", 4);
    }
    body += "data";
    Put32(body, static_cast<unsigned>(static_cast<long>(w.data.size()) + w.declaredExtra));
    body += w.data;
    std::string out = "RIFF";
    Put32(out, static_cast<unsigned>(body.size()));
    return out + body;
}

std::string Bytes(std::size_t n, char fill = 0) { return std::string(n, fill); }

struct CapturedLog {
    std::vector<std::pair<LogLevel, std::string>> lines;
    Debug::Sink previous;
    CapturedLog()
    {
        previous = Debug::SetSink([this](LogLevel l, std::string_view m) { lines.emplace_back(l, std::string(m)); });
    }
    // The sink holds a pointer to this object, so it has to be replaced before the lines go away.
    // Nested captures must end in reverse order.
    ~CapturedLog() { Debug::SetSink(previous); }
    bool Has(LogLevel level, std::string_view part) const
    {
        for (const auto& [l, m] : lines) {
            if (l == level && m.find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
};

class DataRoot {
public:
    explicit DataRoot(const std::filesystem::path& root)
    {
        ::setenv("KODRAN_DATA", root.c_str(), 1);
        // The reset follows the environment change, here and in the destructor; done first,
        // folders could be worked out again from the old value.
        Application::ResetFolders();
    }
    ~DataRoot()
    {
        ::unsetenv("KODRAN_DATA");
        Application::ResetFolders();
    }
};

}  // namespace

TEST(AudioClipTest, ReadsLengthAndFormatFromTheHeader)
{
    std::string float32;
    const float half = 0.5f;
    for (int i = 0; i < 4410; ++i) {
        float32.append(reinterpret_cast<const char*>(&half), sizeof half);
    }
    struct Case {
        const char* what;
        WavSpec spec;
        float length;
        int channels, frequency, samples;
        std::int16_t first;
    };
    // Samples are counted per channel: 44100 bytes of 16-bit stereo are 11025 frames of 4 bytes,
    // or 0.25 s. The last column shows the scaling to 16 bits: byte 255 is 127 above the 8-bit
    // midpoint, so 127 * 256 = 32512, and 0.5 * 32768 = 16384.
    const Case cases[] = {
        {"16-bit mono", {1, 1, 22050, 16, Bytes(22050 * 2)}, 1.0f, 1, 22050, 22050, 0},
        {"8-bit mono", {1, 1, 11025, 8, Bytes(5512, '\xFF')}, 5512.0f / 11025.0f, 1, 11025, 5512, 32512},
        {"16-bit stereo", {1, 2, 44100, 16, Bytes(44100 * 4 / 4)}, 0.25f, 2, 44100, 11025, 0},
        {"24-bit", {1, 1, 48000, 24, Bytes(48000 * 3 / 2)}, 0.5f, 1, 48000, 24000, 0},
        {"float", {3, 1, 44100, 32, float32}, 0.1f, 1, 44100, 4410, 16384},
        {"extensible", {1, 1, 22050, 16, Bytes(2205 * 2), true}, 0.1f, 1, 22050, 2205, 0},
        {"odd chunk first", {1, 1, 22050, 16, Bytes(2205 * 2), false, true}, 0.1f, 1, 22050, 2205, 0},
        {"no samples", {1, 1, 22050, 16, ""}, 0.0f, 1, 22050, 0, 0},
    };
    for (const Case& c : cases) {
        auto clip = AudioClip::FromWav("x", MakeWav(c.spec));
        ASSERT_TRUE(clip) << c.what;
        EXPECT_NEAR(clip->length(), c.length, 1e-5) << c.what;
        EXPECT_EQ(clip->channels(), c.channels) << c.what;
        EXPECT_EQ(clip->frequency(), c.frequency) << c.what;
        EXPECT_EQ(clip->samples(), c.samples) << c.what;
        ASSERT_EQ(clip->data().size(), static_cast<std::size_t>(c.samples * c.channels)) << c.what;
        if (c.samples > 0) {
            EXPECT_EQ(clip->data()[0], c.first) << c.what;
        }
    }
}

TEST(AudioClipTest, BrokenFilesAreLoggedErrorsAndNull)
{
    const std::string good = MakeWav({1, 1, 22050, 16, Bytes(2000)});
    WavSpec truncated{1, 1, 22050, 16, Bytes(2000)};
    truncated.declaredExtra = 1000;
    struct Case {
        const char* what;
        std::string bytes;
    };
    // The format bytes start at offset 20, so a cut at 30 leaves 10 of 16. Dropping the last 10
    // bytes leaves 1990 of the 2000 declared sample bytes.
    const Case cases[] = {
        {"empty", ""},
        {"not RIFF", "RIFX" + good.substr(4)},
        {"header only", good.substr(0, 12)},
        {"cut inside the format", good.substr(0, 30)},
        {"data cut short", good.substr(0, good.size() - 10)},
        {"declared longer than the file", MakeWav(truncated)},
        {"compressed", MakeWav({2, 1, 22050, 16, Bytes(2000)})},
        {"no channels", MakeWav({1, 0, 22050, 16, Bytes(2000)})},
        {"absurd rate", MakeWav({1, 1, 5, 16, Bytes(2000)})},
        {"12-bit", MakeWav({1, 1, 22050, 12, Bytes(2000)})},
        {"data before format", "RIFF" + std::string(4, '\0') + "WAVE" + "data" + std::string("\x02\0\0\0\0\0", 6)},
    };
    for (const Case& c : cases) {
        CapturedLog log;
        EXPECT_FALSE(AudioClip::FromWav("broken", c.bytes)) << c.what;
        EXPECT_TRUE(log.Has(LogLevel::Error, "[AudioClip] broken")) << c.what;
    }
}

TEST(AudioClipTest, LoadsByResourceNameAndReportsMissingOnes)
{
    const auto root = std::filesystem::temp_directory_path() / ("kodran-audio-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "Sounds");
    std::ofstream(root / "Sounds" / "beep.wav", std::ios::binary) << MakeWav({1, 1, 22050, 16, Bytes(11025 * 2)});
    const std::string full = MakeWav({1, 1, 22050, 16, Bytes(4000)});
    // Half of 4044 bytes is 2022, so the header survives whole but 1978 of the 4000 declared
    // sample bytes remain.
    std::ofstream(root / "Sounds" / "cut.wav", std::ios::binary) << full.substr(0, full.size() / 2);
    std::ofstream(root / "Sounds" / "notes.txt") << "not a sound";
    {
        DataRoot data(root);
        auto beep = AudioClip::Load("Sounds/beep");
        ASSERT_TRUE(beep);
        EXPECT_EQ(beep->name(), "beep");
        EXPECT_NEAR(beep->length(), 0.5f, 1e-6);

        CapturedLog log;
        EXPECT_FALSE(AudioClip::Load("Sounds/cut"));
        EXPECT_TRUE(log.Has(LogLevel::Error, "[AudioClip] cut"));
        // Each name is reported once a process, so this one is new every time.
        static int run = 0;
        const std::string missing = "Sounds/missing" + std::to_string(++run);
        EXPECT_FALSE(AudioClip::Load(missing));
        EXPECT_TRUE(log.Has(LogLevel::Warning, missing));
        // The first warning is still in the capture, so the line count, not Has, shows that the
        // retry added nothing.
        const auto lines = log.lines.size();
        EXPECT_FALSE(AudioClip::Load(missing));
        EXPECT_EQ(log.lines.size(), lines) << "a game retrying a missing sound does not flood the log";
        EXPECT_FALSE(AudioClip::Load("Sounds/notes"));
        EXPECT_FALSE(AudioClip::Load("../Sounds/beep"));
        EXPECT_FALSE(AudioClip::Load("/etc/passwd"));
    }
    std::filesystem::remove_all(root);
}

TEST(AudioClipTest, TheGamesSoundsAreShipped)
{
    DataRoot data(KODRAN_DATA_DIR);
    for (const char* name : {"coin", "Jump", "Roll", "Lanes", "hit", "Thud", "Power", "Rocket", "Dizzy", "Missions",
                             "play", "store", "Rewards", "Start", "StoreUnlock", "Squirt", "EnemyRun", "EnemyLaugh",
                             "EnemyLaugh2", "GrakkleTaunt1", "GrakkleTaunt2", "GrakkleTaunt3", "GrakkleTaunt4",
                             "Coconut", "GunShot", "Scratching", "Eating", "Caught", "Magnet", "Click", "Countdown",
                             "GameOver"}) {
        auto clip = AudioClip::Load(std::string("Sounds/") + name);
        ASSERT_TRUE(clip) << name;
        EXPECT_EQ(clip->frequency(), 22050) << name;
        EXPECT_EQ(clip->channels(), 1) << name;
        EXPECT_GT(clip->length(), 0.02f) << name;
        EXPECT_LT(clip->length(), 2.0f) << name;
    }
    for (const char* song : {"KodranThemeSong", "KodranChaseSong"}) {
        auto clip = AudioClip::Load(std::string("Sounds/") + song);
        ASSERT_TRUE(clip) << song;
        // Songs are checked for length alone. At 22050 Hz the tolerance would allow a difference
        // of two samples.
        EXPECT_NEAR(clip->length(), 8.0f, 1e-4) << song;
    }
}
