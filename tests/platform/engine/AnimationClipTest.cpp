/*
 * Tests animation curves and clips as plain data, without a scene, and then loads the animation
 * data that ships with the game. Small clips are built in code or parsed from JSON text, and the
 * tests sample them and look at their channels and events. Broken documents must come back as null
 * together with an error text. The tests that load by name first clear the caches and capture the
 * log, so a failed load shows both in the returned value and in the logged lines.
 */
#include "platform/engine/AnimationClip.h"

#include "platform/engine/AnimatorController.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/TimelineAsset.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <mutex>

using namespace Engine;

namespace {

// Takes over the log sink for its lifetime and puts the previous one back at the end. The sink
// captures this, so the object has to stay where it was made. Info lines are dropped, and the rest
// are kept as text so that a test can count or print them.
struct ErrorCount {
    ErrorCount()
    {
        previous = Debug::SetSink([this](LogLevel level, std::string_view text) {
            std::lock_guard lock(mutex);
            if (level != LogLevel::Info) {
                lines.emplace_back(text);
            }
        });
    }
    ~ErrorCount() { Debug::SetSink(previous); }
    Debug::Sink previous;
    std::mutex mutex;
    std::vector<std::string> lines;
};

// Text that is not JSON fails the test here. A document that is valid JSON but is refused as a
// clip returns null and leaves the reason in error, which is what the tests of broken documents
// rely on.
std::shared_ptr<AnimationClip> Parse(std::string_view text, std::string* error)
{
    auto parsed = JsonIO::Parse(text);
    EXPECT_TRUE(parsed) << text;
    return parsed ? AnimationClip::FromJson(*parsed.value, "T", error) : nullptr;
}

// With the error code passed in, a folder that can't be opened gives an empty list instead of an
// exception. A caller that needs the files to be there must check for an empty result itself.
std::vector<std::string> Stems(const char* folder)
{
    std::vector<std::string> out;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(Application::dataRoot() / folder, ec)) {
        if (e.path().extension() == ".json") {
            out.push_back(e.path().stem().string());
        }
    }
    return out;
}

}  // namespace

TEST(AnimationCurveTest, InterpolatesAndClamps)
{
    const std::vector<Keyframe> keys{{0.0f, 0.0f}, {1.0f, 10.0f}, {2.0f, 0.0f}};
    const AnimationCurve linear(keys);
    const AnimationCurve smooth(keys, CurveInterpolation::Smooth);
    const AnimationCurve step(keys, CurveInterpolation::Constant);
    // Halfway between the keys 0 and 10 the linear curve gives 5. Outside the keys the nearest end
    // key holds, so -1 and 9 both give 0.
    EXPECT_FLOAT_EQ(linear.Evaluate(0.5f), 5.0f);
    EXPECT_FLOAT_EQ(linear.Evaluate(-1.0f), 0.0f);
    EXPECT_FLOAT_EQ(linear.Evaluate(9.0f), 0.0f);
    EXPECT_FLOAT_EQ(smooth.Evaluate(1.0f), 10.0f);
    EXPECT_LT(smooth.Evaluate(0.25f), linear.Evaluate(0.25f));  // eases out of a flat start
    EXPECT_GT(smooth.Evaluate(0.9f), linear.Evaluate(0.9f));    // and rounds over the peak
    // A constant curve keeps the earlier key's value until the next key is reached: still 0 at
    // 0.99, and still 10 at 1.5.
    EXPECT_FLOAT_EQ(step.Evaluate(0.99f), 0.0f);
    EXPECT_FLOAT_EQ(step.Evaluate(1.5f), 10.0f);
    // A curve without keys evaluates to zero.
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(3.0f), 0.0f);
}

TEST(AnimationClipTest, WrapsTimeByMode)
{
    AnimationClip clip("c");
    // Set by hand because the clip has no curves to take a length from.
    clip.SetLength(2.0f);
    struct Case {
        WrapMode mode;
        float t;
        // Over a length of 2, Loop turns 5 into 1, and PingPong runs back from the end, so 3
        // becomes 1 and 3.5 becomes 0.5. ClampForever holds 5 at 2, and Once lifts a negative time
        // to 0. Loop at exactly 2 is already the start of the next round, so it gives 0 and not 2.
        float expected;
    } cases[] = {{WrapMode::Loop, 5.0f, 1.0f},     {WrapMode::PingPong, 3.0f, 1.0f},
                 {WrapMode::PingPong, 3.5f, 0.5f}, {WrapMode::ClampForever, 5.0f, 2.0f},
                 {WrapMode::Once, -1.0f, 0.0f},    {WrapMode::Loop, 2.0f, 0.0f}};
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(clip.WrapTime(c.t, c.mode), c.expected) << static_cast<int>(c.mode) << " " << c.t;
    }
}

TEST(AnimationClipTest, ReadsItsJsonForm)
{
    std::string error;
    auto clip = Parse(R"({
        "wrapMode": "Loop", "frameRate": 24,
        "curves": [
            {"path": "Body", "property": "localEulerAngles", "keys": [[0, 0, 0, 10], [0.5, 0, 0, -10]]},
            {"path": "Body/LegL", "property": "localPosition.y", "interpolation": "smooth", "keys": [[0, 1], [0.8, 2]]}
        ],
        "events": [{"time": 0.3, "function": "Step", "string": "L", "float": 1.5, "int": 2}]})",
                      &error);
    // Stops the test here when the document was refused, since the lines below dereference the
    // clip.
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->wrapMode(), WrapMode::Loop);
    EXPECT_FLOAT_EQ(clip->frameRate(), 24.0f);
    EXPECT_FLOAT_EQ(clip->length(), 0.8f);  // the last key of any curve
    ASSERT_EQ(clip->channels().size(), 2u);
    // A key row is the time followed by one value per axis, so a single rotation property fills
    // three curves. On the z axis 0.25 lies halfway between 10 at 0 and -10 at 0.5, which gives 0.
    const auto& rot = clip->channels()[0];
    EXPECT_EQ(rot.channel, TransformChannel::Rotation);
    EXPECT_TRUE(rot.has[0] && rot.has[1] && rot.has[2]);
    EXPECT_FLOAT_EQ(rot.curves[2].Evaluate(0.25f), 0.0f);
    ASSERT_EQ(clip->events().size(), 1u);
    EXPECT_EQ(clip->events()[0].stringParameter, "L");
    EXPECT_FLOAT_EQ(clip->events()[0].floatParameter, 1.5f);
    EXPECT_EQ(clip->events()[0].intParameter, 2);
}

TEST(AnimationClipTest, RefusesBrokenDocuments)
{
    // These are all valid JSON, so the refusal comes from the clip reader and not from the parser.
    // The number of values has to fit the property: [0, 1, 2] has one too many for a single axis,
    // and [0, 1] has too few for a whole scale.
    const char* bad[] = {
        R"("clip")",
        R"({"wrapMode": "Sometimes"})",
        R"({"curves": [{"path": "A", "property": "colour.r", "keys": [[0, 1]]}]})",
        R"({"curves": [{"path": "A", "property": "localScale.x", "keys": []}]})",
        R"({"curves": [{"path": "A", "property": "localScale.x", "keys": [[0, 1, 2]]}]})",
        R"({"curves": [{"path": "A", "property": "localScale", "keys": [[0, 1]]}]})",
        R"({"curves": [{"path": "A", "property": "localScale.x", "keys": [[-1, 1]]}]})",
        R"({"curves": [{"path": "A", "property": "localScale.x", "interpolation": "bouncy", "keys": [[0, 1]]}]})",
        R"({"events": [{"time": 0.1}]})",
        R"({"events": [{"function": "F"}]})",
        R"({"length": -2})",
    };
    for (const char* text : bad) {
        std::string error;
        EXPECT_FALSE(Parse(text, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

TEST(AnimationClipTest, MissingClipIsALoggedNull)
{
    ErrorCount log;
    AnimationClip::ClearCache();
    EXPECT_FALSE(AnimationClip::Load("NoSuchClip"));
    EXPECT_FALSE(AnimationClip::Load("../escape"));
    // One line for each of the two failed loads, and the name that tries to leave the folder is
    // refused like the unknown one.
    EXPECT_EQ(log.lines.size(), 2u);
}

// Everything we ship must load without a complaint.
TEST(AnimationDataTest, EveryShippedFileLoads)
{
    // The capture starts before the caches are cleared, so the files are read again and their
    // complaints land here.
    ErrorCount log;
    AnimationClip::ClearCache();
    AnimatorController::ClearCache();
    TimelineAsset::ClearCache();
    const auto clips = Stems("Animations");
    const auto controllers = Stems("AnimatorControllers");
    // An empty list would let the loops below pass without testing a file. The timelines have no
    // such check, so a build without them still passes.
    EXPECT_FALSE(clips.empty());
    EXPECT_FALSE(controllers.empty());
    for (const auto& n : clips) {
        EXPECT_TRUE(AnimationClip::Load(n)) << n;
    }
    for (const auto& n : controllers) {
        auto c = AnimatorController::Load(n);
        ASSERT_TRUE(c) << n;
        for (const auto& layer : c->layers) {
            for (const auto& s : layer.states) {
                // A state may go without a clip, but one that names a clip must have found it.
                EXPECT_TRUE(s.clipName.empty() || s.clip) << n << ": " << s.name;
            }
        }
    }
    for (const auto& n : Stems("Timelines")) {
        EXPECT_TRUE(TimelineAsset::Load(n)) << n;
    }
    // Catches files that loaded but still caused a warning or an error on the way.
    for (const auto& line : log.lines) {
        ADD_FAILURE() << line;
    }
}
