/*
 * Plays a scripted finger, some keys and some text through the static Input, records each frame to
 * a temporary file, then makes the loaded replay the source and compares what Input reports with
 * what it reported live. The comparison goes through Played snapshots, because Input holds one
 * frame at a time. A second test writes damaged recordings and expects a null replay with a
 * one-line error that gives the line and the reason. Input is shared by the whole process, so the
 * fixture resets it after each test.
 */
#include "platform/input/InputRecording.h"

#include "platform/input/Input.h"
#include "platform/input/InputFrame.h"
#include "platform/input/ScriptedTouchSource.h"
#include "tests/support/TempDataFolder.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace {

// A finger that drags and lifts while a key goes down and up, and text with characters JSON escapes.
class Typist : public TouchSource {
public:
    void BeginFrame(InputFrame& frame) override {
        script.BeginFrame(frame);
        // The post-increment makes this true in the second frame only, where the script is already
        // dragging, so one frame carries touch, text and keys together. The text holds a quote, a
        // backslash and a newline, and the recording keeps one frame per line, so an unescaped
        // newline would split the frame in two.
        if (frames++ == 1) {
            frame.AppendText("a \"quote\"\\\n");
            frame.PressKey(Key::R);
            frame.ReleaseKey(Key::Escape);
        }
    }
    ScriptedTouchSource script;
    int frames = 0;
};

// A copy of one frame as game code would read it, which stays valid after the next Input::Update.
struct Played {
    std::vector<Touch> touches;
    // Two entries per key: key k has its down state at index 2k and its up state at 2k + 1.
    std::vector<bool> keys;
    std::string text;
};

Played Current() {
    Played p;
    for (int i = 0; i < Input::TouchCount(); ++i)
        p.touches.push_back(Input::GetTouch(i));
    for (std::size_t k = 0; k < kKeyCount; ++k) {
        p.keys.push_back(Input::GetKeyDown(static_cast<Key>(k)));
        p.keys.push_back(Input::GetKeyUp(static_cast<Key>(k)));
    }
    p.text = std::string(Input::InputString());
    return p;
}

// The size check is an ASSERT so that the loop can't index past the end of b.touches. It leaves
// this helper only, and the calling test goes on with its next frame.
void ExpectSame(const Played& a, const Played& b, std::size_t frame) {
    ASSERT_EQ(a.touches.size(), b.touches.size()) << "frame " << frame;
    for (std::size_t i = 0; i < a.touches.size(); ++i) {
        EXPECT_EQ(a.touches[i].fingerId, b.touches[i].fingerId) << "frame " << frame;
        EXPECT_EQ(a.touches[i].phase, b.touches[i].phase) << "frame " << frame;
        // Bit for bit: the replay must feed the game the very values it saw.
        EXPECT_EQ(a.touches[i].position.x, b.touches[i].position.x) << "frame " << frame;
        EXPECT_EQ(a.touches[i].position.y, b.touches[i].position.y) << "frame " << frame;
        EXPECT_EQ(a.touches[i].deltaPosition.x, b.touches[i].deltaPosition.x) << "frame " << frame;
        EXPECT_EQ(a.touches[i].deltaPosition.y, b.touches[i].deltaPosition.y) << "frame " << frame;
    }
    EXPECT_EQ(a.keys, b.keys) << "frame " << frame;
    EXPECT_EQ(a.text, b.text) << "frame " << frame;
}

class InputRecordingTest : public ::testing::Test {
protected:
    // Without this, the source set by one test would still feed Input in the next.
    void TearDown() override { Input::Reset(); }

    std::string Write(const std::string& text) const {
        folder.Write("tape.jsonl", text);
        return folder.File("tape.jsonl");
    }

    test::TestWorld world;
    test::TempDataFolder folder;
};

} // namespace

TEST_F(InputRecordingTest, AReplayGivesBackEveryFramesTouchesKeysTextAndDeltaTime) {
    auto typist = std::make_shared<Typist>();
    // The steps fill seven frames: one down, three moves, one hold, one up and one wait. Eight
    // deltas are played, so the last frame runs after the script has ended. Values such as 200.1
    // and a slide split in three have no short exact decimal form, which puts the number format to
    // the test.
    typist->script.Down({100.25f, 200.1f}).MoveTo({133.3333f, 250.7f}, 3).Hold().Up().Wait();
    Input::SetSource(typist);
    // Zero and 1e-7 are included because the replayed delta is compared with EXPECT_EQ, so a time
    // rounded on its way through the file would fail.
    const std::vector<float> deltas{1.0f / 60, 0.0171234f, 0.1f, 1.0f / 30, 0.016f, 0.02f, 0.0f, 1e-7f};
    std::vector<Played> recorded;
    {
        // The recorder lives in its own block, so it is destroyed before Load opens the same file.
        InputRecorder recorder;
        std::string error;
        ASSERT_TRUE(recorder.Open(folder.File("tape.jsonl"), 1234, "00ff00ff00ff00ff", error)) << error;
        for (const float dt : deltas) {
            // RecordFrame is given just the delta time, so touches, keys and text come from the
            // frame Input holds at that moment. It has to run after this frame's Update and before
            // the next one.
            Input::Update();
            recorded.push_back(Current());
            recorder.RecordFrame(dt);
        }
    }
    std::string error;
    const std::shared_ptr<InputReplay> replay = InputReplay::Load(folder.File("tape.jsonl"), error);
    ASSERT_NE(replay, nullptr) << error;
    EXPECT_EQ(replay->Seed(), 1234);
    EXPECT_EQ(replay->ContentHash(), "00ff00ff00ff00ff");
    ASSERT_EQ(replay->FrameCount(), deltas.size());
    Input::SetSource(replay);
    for (std::size_t i = 0; i < deltas.size(); ++i) {
        // A replay is finished once its last frame has been read, not one frame later: this is
        // false before the eighth Update and true right after it.
        EXPECT_FALSE(replay->Finished());
        Input::Update();
        ExpectSame(recorded[i], Current(), i);
        EXPECT_EQ(replay->DeltaTime(), deltas[i]) << "frame " << i;
    }
    EXPECT_TRUE(replay->Finished());
}

TEST_F(InputRecordingTest, ADamagedFileIsRefusedWithOneReasonNamingTheLine) {
    const std::string header = R"({"recording":"royal-feast input","version":1,"seed":7,"content":"ab"})"
                               "\n";
    const struct {
        std::string text;
        std::string reason;
    } cases[] = {
        {"", "line 0: the file is empty"},
        {"{\"dt\":0.1}\n", "line 1: not a royal-feast input recording"},
        {R"({"recording":"royal-feast input","version":9,"seed":7,"content":"ab"})",
         "line 1: an unknown version"},
        {R"({"recording":"royal-feast input","version":1,"seed":-7,"content":"ab"})",
         "line 1: a bad \"seed\""},
        {header + "{\"dt\":0.1}\n{\"dt\":0.1,\"touches\":[{\"id\":0\n", "line 3 is not JSON of a recording"},
        {header + "{\"touches\":[]}\n", "line 2: no \"dt\""},
        {header + "{\"dt\":-1}\n", "line 2: negative \"dt\""},
        {header + R"({"dt":0.1,"touches":[{"id":0,"x":1,"y":2,"dx":0,"dy":0,"phase":"Flying"}]})",
         "line 2: unknown touch phase"},
        {header + R"({"dt":0.1,"touches":[{"id":0,"x":1,"y":"2","dx":0,"dy":0,"phase":"Began"}]})",
         "line 2: \"y\" is not a number"},
        {header + R"({"dt":0.1,"down":[999]})", "line 2: unknown key in \"down\""},
        {header + R"({"dt":0.1,"text":5})", "line 2: \"text\" is not a text"},
    };
    // Each case overwrites the same tape file, and a new error string keeps an earlier message
    // from satisfying the checks.
    for (const auto& c : cases) {
        std::string error;
        EXPECT_EQ(InputReplay::Load(Write(c.text), error), nullptr) << c.text;
        EXPECT_NE(error.find("is damaged"), std::string::npos) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << "one line: " << error;
    }
    // A file that can't be opened gets a different message from one that is damaged.
    std::string error;
    EXPECT_EQ(InputReplay::Load(folder.File("missing.jsonl"), error), nullptr);
    EXPECT_NE(error.find("cannot read the recording"), std::string::npos) << error;
}
