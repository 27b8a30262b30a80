#include "platform/replace_file.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "hosts/sdl/window_stats.h"

namespace {

namespace fs = std::filesystem;

class ReplaceFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/zamo-replace-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    std::string path(const std::string& name) const { return dir_ + "/" + name; }
    static std::string read(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void write(const std::string& file, const std::string& text) {
        std::ofstream(file, std::ios::binary) << text;
    }
    // The names in the directory (the tests leave at most one).
    std::string listing() const {
        std::string names;
        for (const auto& e : fs::directory_iterator(dir_))
            names += e.path().filename().string() + " ";
        return names;
    }

    std::string dir_;
};

TEST_F(ReplaceFileTest, ANewFileOrAnOldOneTakesTheBytesWhole) {
    ASSERT_TRUE(platform::replaceFile(path("stats.txt"), "first\n"));
    EXPECT_EQ(read(path("stats.txt")), "first\n");
    ASSERT_TRUE(platform::replaceFile(path("stats.txt"), "second"));
    EXPECT_EQ(read(path("stats.txt")), "second");
    EXPECT_EQ(listing(), "stats.txt ");  // nothing left beside it
}

// A link of the name is replaced by the file; what it points to, and a
// temporary file someone has placed (or linked) where ours might go, stay.
TEST_F(ReplaceFileTest, ALinkIsReplacedNeverWrittenThrough) {
    write(path("victim"), "keep me");
    fs::create_symlink(path("victim"), path("stats.txt"));
    ASSERT_TRUE(platform::replaceFile(path("stats.txt"), "figures"));
    EXPECT_FALSE(fs::is_symlink(path("stats.txt")));
    EXPECT_EQ(read(path("stats.txt")), "figures");
    EXPECT_EQ(read(path("victim")), "keep me");

    // Through the window's figures too.
    fs::remove(path("stats.txt"));
    fs::create_symlink(path("victim"), path("stats.txt"));
    ASSERT_TRUE(sdlhost::writeWindowStats(path("stats.txt"), sdlhost::WindowStats{}));
    EXPECT_EQ(read(path("victim")), "keep me");
    EXPECT_NE(read(path("stats.txt")).find("frames 0\n"), std::string::npos);
}

TEST_F(ReplaceFileTest, AFileThatCannotTakeThePlaceLeavesNothingBehind) {
    fs::create_directory(path("taken"));
    write(path("taken/inside"), "x");
    EXPECT_FALSE(platform::replaceFile(path("taken"), "figures"));  // a directory of that name
    EXPECT_FALSE(platform::replaceFile(path("missing/stats.txt"), "figures"));
    EXPECT_FALSE(platform::replaceFile(dir_ + "/", "figures"));
    EXPECT_EQ(listing(), "taken ");
    EXPECT_EQ(read(path("taken/inside")), "x");
}

}  // namespace
