/*
 * Writes damaged, oversized or misplaced content into a temporary folder and checks that loading
 * it ends in a ContentError with the right path and problem. The parameterised suite covers what a
 * single template text can get wrong; the separate tests need several files, special files or a
 * smaller object budget. Small helpers build the JSON, since the limits call for texts too long to
 * write out. The files are written before the load that reads them, and ContentFolder removes them
 * when the test ends, even after a failed ASSERT.
 */
#include "platform/assets/AssetDatabase.h"

#include "tests/support/Probe.h"
#include "tests/support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

using namespace engine;

namespace {

namespace fs = std::filesystem;

// A content folder written by the test, removed afterwards.
class ContentFolder {
public:
    // The process id keeps test programs running side by side apart, and the counter does so for
    // folders within one process. The templates folder is made here because Write opens files but
    // creates no folders.
    ContentFolder()
        : root_(fs::temp_directory_path() /
                ("royal-feast-content-" + std::to_string(::getpid()) + "-" + std::to_string(++count_))) {
        fs::create_directories(root_ / "templates");
    }
    // The error_code overloads report failure without throwing, which matters because an exception
    // leaving a destructor ends the program. The outside file needs its own removal, as it lies
    // beside the root.
    ~ContentFolder() {
        std::error_code ignored;
        fs::remove_all(root_, ignored);
        fs::remove(Outside(), ignored);
    }
    // A copy would share the path, and the first of the two to be destroyed would delete the
    // other's files.
    ContentFolder(const ContentFolder&) = delete;
    ContentFolder& operator=(const ContentFolder&) = delete;

    const fs::path& Root() const { return root_; }
    // For a root "/tmp/x-1" this is "/tmp/x-1-outside.json". It begins with the root's full text,
    // so comparing plain string prefixes would take it for a file inside the folder.
    fs::path Outside() const { return root_.string() + "-outside.json"; }
    void Write(const std::string& asset, const std::string& text) const {
        // The stream is a temporary, so the file is flushed and closed by the end of this
        // statement and can be loaded at once.
        std::ofstream(root_ / (asset + ".json"), std::ios::binary) << text;
    }

private:
    static inline int count_ = 0;
    fs::path root_;
};

// Each level adds an object and an array: Nested(1) is {"children":[{}]}, three values deep, and
// depth n gives 2n + 1.
std::string Nested(int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += "{\"children\":[";
    text += "{}";
    for (int i = 0; i < depth; ++i)
        text += "]}";
    return text;
}

// ManyChildren(2) is {"children":[{},{}]}. The root is an object as well, so a count of 99 makes
// 100 objects.
std::string ManyChildren(int count) {
    std::string text = "{\"children\":[";
    for (int i = 0; i < count; ++i)
        text += i ? ",{}" : "{}";
    return text + "]}";
}

// Takes raw JSON members without a comma at either end. The text must not be empty, because the
// comma after the type is already there. The probe is the first component, hence the expected
// paths under /components/0.
std::string WithProbe(const std::string& members) {
    return "{\"components\":[{\"type\":\"Probe\"," + members + "}]}";
}

// The label becomes part of the test's name, so it must be unique and hold only letters, digits or
// underscores. The path "/" also stands for an empty one, and the problem is matched as a prefix.
struct HostileCase {
    const char* label;
    std::string text;
    const char* path;
    const char* problem;
};

class HostileContentTest : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostileContentTest, IsOneContentErrorNamingTheFileThePathAndTheProblem) {
    const HostileCase& c = GetParam();
    test::TestWorld world;
    const ContentFolder folder;
    folder.Write("templates/Bad", c.text);
    AssetDatabase& db = world.Content(folder.Root().string());
    try {
        db.Load("templates/Bad");
        ADD_FAILURE() << c.label << " loaded";
    } catch (const ContentError& e) {
        EXPECT_EQ(e.File(), (folder.Root() / "templates/Bad.json").string());
        EXPECT_EQ(e.JsonPath().empty() ? "/" : e.JsonPath(), c.path);
        EXPECT_THAT(e.Problem(), ::testing::StartsWith(c.problem));
    }
    EXPECT_EQ(db.LoadedCount(), 0u);
}

// The numbers are picked to fail at different stages. 1e39 fits a double but not a float (about
// 3.4e38), so the field is named; 1e400 exceeds even a double, so parsing fails and the path is
// "/". 3000000000 is over the 32-bit limit of 2147483647, and 18446744073709551615 is 2^64 - 1,
// over the signed 64-bit one. Nested(20000) is 40001 levels deep against 128.
INSTANTIATE_TEST_SUITE_P(
    Cases, HostileContentTest,
    ::testing::Values(
        HostileCase{"NameAsNumber", "{\"name\":5}", "/name", "expected a string, got a number"},
        HostileCase{"EnumOutOfItsValues", WithProbe("\"mood\":7"), "/components/0/mood", "unknown value 7"},
        HostileCase{"EnumBeyondItsType", WithProbe("\"mood\":99999999999"), "/components/0/mood",
                    "integer out of range"},
        HostileCase{"FloatBeyondItsType", WithProbe("\"speed\":1e39"), "/components/0/speed",
                    "number out of range"},
        HostileCase{"InfiniteFloat", WithProbe("\"speed\":1e400"), "/", "malformed JSON: "},
        HostileCase{"InfiniteVector", WithProbe("\"offset\":[0,1e39,0]"), "/components/0/offset/1",
                    "number out of range"},
        HostileCase{"InfiniteScale", "{\"scale\":1e39}", "/scale", "number out of range"},
        HostileCase{"IntBeyondItsType", WithProbe("\"number\":3000000000"), "/components/0/number",
                    "integer out of range"},
        HostileCase{"IntBeyond64Bits", WithProbe("\"number\":18446744073709551615"), "/components/0/number",
                    "integer out of range"},
        HostileCase{"DeepNesting", Nested(20000), "/", "arrays and objects nested deeper than 128"},
        HostileCase{"TooManyChildren", ManyChildren(10001), "/children",
                    "10001 entries, more than the 10000 allowed"},
        HostileCase{"AbsoluteReference", "{\"children\":[{\"instance\":\"@/etc/passwd\"}]}",
                    "/children/0/instance", "\"@/etc/passwd\": absolute references are refused"},
        HostileCase{"AbsoluteFieldReference", WithProbe("\"peer\":\"@/tmp/x:Probe\""), "/components/0/peer",
                    "\"@/tmp/x\": absolute references are refused"}),
    [](const auto& param) { return std::string(param.param.label); });

TEST(HostileContent, ListsLongerThanTheLimitAreRefused) {
    test::TestWorld world;
    const ContentFolder folder;
    // One entry here and 10000 from the loop make 10001, a single entry over the limit.
    std::string peers = "null";
    for (int i = 0; i < 10000; ++i)
        peers += ",null";
    folder.Write("templates/Bad", WithProbe("\"peers\":[" + peers + "]"));
    try {
        world.Content(folder.Root().string()).Load("templates/Bad");
        ADD_FAILURE() << "loaded";
    } catch (const ContentError& e) {
        EXPECT_EQ(e.JsonPath(), "/components/0/peers");
        EXPECT_EQ(e.Problem(), "10001 entries, more than the 10000 allowed");
    }
}

TEST(HostileContent, FilesThatAreNotRegularOrLeaveTheFolderAreRefused) {
    test::TestWorld world;
    const ContentFolder folder;
    // Opening a pipe for reading normally blocks until a writer appears, so the file's kind has to
    // be found out before it is opened.
    ASSERT_EQ(::mkfifo((folder.Root() / "templates/Fifo.json").c_str(), 0600), 0);
    fs::create_directory(folder.Root() / "templates/Folder.json");
    // Reading this device never reaches an end, so a loader that followed the link would not
    // finish.
    fs::create_symlink("/dev/zero", folder.Root() / "templates/Endless.json");
    // Valid content, so only its location can be the reason for refusing it.
    std::ofstream(folder.Outside()) << "{}";
    fs::create_symlink(folder.Outside(), folder.Root() / "templates/Outside.json");
    // Reaches the outside file through a reference: the error then carries the path of that
    // reference, where loading the link directly gives an empty path.
    folder.Write("templates/UsesOutside", "{\"children\":[{\"instance\":\"@templates/Outside\"}]}");
    AssetDatabase& db = world.Content(folder.Root().string());

    const struct {
        const char* asset;
        const char* path;
        const char* problem;
    } cases[] = {
        {"templates/Fifo", "", "cannot read the file: not a regular file"},
        {"templates/Folder", "", "cannot read the file: not a regular file"},
        {"templates/Endless", "", "outside the content folder"}, // a link to a device elsewhere
        {"templates/Outside", "", "outside the content folder"},
        {"templates/UsesOutside", "/children/0/instance",
         "\"@templates/Outside\": outside the content folder"},
    };
    for (const auto& c : cases) {
        try {
            db.Load(c.asset);
            ADD_FAILURE() << c.asset << " loaded";
        } catch (const ContentError& e) {
            EXPECT_EQ(e.JsonPath(), c.path) << c.asset;
            EXPECT_THAT(e.Problem(), ::testing::StartsWith(c.problem)) << c.asset;
        }
    }
}

TEST(HostileContent, InstancesMayNotChainWithoutEndNorExceedTheWholeBudget) {
    test::TestWorld world;
    const ContentFolder folder;
    // Chain0 to Chain19 each instance the next and Chain20 ends the chain. Nothing loops back, so
    // only the depth limit of 16 can stop it.
    for (int i = 0; i < 20; ++i)
        folder.Write("templates/Chain" + std::to_string(i),
                     "{\"children\":[{\"instance\":\"@templates/Chain" + std::to_string(i + 1) + "\"}]}");
    folder.Write("templates/Chain20", "{}");
    folder.Write("templates/Hundred", ManyChildren(99));
    // Twenty instances of 100 objects come to at least 2000, although the list has just 20 entries
    // and each file is small.
    std::string many = "{\"children\":[";
    for (int i = 0; i < 20; ++i)
        many += std::string(i ? "," : "") + "{\"instance\":\"@templates/Hundred\"}";
    folder.Write("templates/Thousands", many + "]}");

    // Built directly rather than through the world, to give it a budget of 1000.
    AssetDatabase db(folder.Root(), 1000);
    // The inner handler checks the text, then rethrows so that EXPECT_THROW still sees the
    // exception.
    EXPECT_THROW(
        {
            try {
                db.Load("templates/Chain0");
            } catch (const ContentError& e) {
                EXPECT_THAT(e.Problem(), ::testing::HasSubstr("templates instanced more than 16 deep"));
                throw;
            }
        },
        ContentError);
    try {
        db.Load("templates/Thousands");
        ADD_FAILURE() << "loaded";
    } catch (const ContentError& e) {
        EXPECT_EQ(e.Problem(), "the content holds more than 1000 objects and components");
    }
    // Runs on the database that has just failed twice, so what those loads counted must not stay
    // charged to the budget.
    EXPECT_NO_THROW(db.Load("templates/Hundred")) << "what fits the budget still loads";
}

} // namespace

namespace {

TEST(HostileContent, ADamagedFontStopsTheLoadNamingIt) {
    test::TestWorld world;
    const ContentFolder folder;
    fs::create_directories(folder.Root() / "fonts");
    // The length is given because the data starts with a zero byte; without it the string would be
    // empty. No JSON mentions the font, so LoadAll has to come upon it by itself.
    std::ofstream(folder.Root() / "fonts/Broken.ttf", std::ios::binary) << std::string("\0\1\0\0\0\7", 6);
    try {
        world.Content(folder.Root().string()).LoadAll();
        ADD_FAILURE() << "loaded";
    } catch (const ContentError& e) {
        EXPECT_EQ(e.File(), (folder.Root() / "fonts/Broken.ttf").string());
        EXPECT_EQ(e.Problem(), "not a font: shorter than its header");
    }
}

} // namespace
