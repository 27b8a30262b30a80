// A scratch directory under /tmp for the DOS services tests, and a fresh
// drive table around each test.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/dos.h"

// Gives each test its own directory on the host and resets the dos state on both sides of it, so
// that what one test maps does not reach the next. Tests name files relative to root_, and the
// helpers turn these names into host paths. Setup maps no drive: a test that needs DOS paths calls
// dos::mapDrive itself on a directory made here.
class DosDisk : public ::testing::Test {
  protected:
    void SetUp() override {
        dos::resetAll();
        char pattern[] = "/tmp/zamo-dos-XXXXXX";
        // mkdtemp fills in the X's in place, so the pattern has to be a writable array and is
        // copied to root_ only afterwards.
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        root_ = pattern;
    }
    void TearDown() override {
        dos::resetAll();
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }

    std::string path(const std::string& rel) const {
        return rel.empty() ? root_ : root_ + "/" + rel;
    }
    std::string makeDir(const std::string& rel) const {
        std::filesystem::create_directories(path(rel));
        return path(rel);
    }
    void writeFile(const std::string& rel, const std::string& bytes) const {
        std::ofstream(path(rel), std::ios::binary) << bytes;
    }
    std::string readFile(const std::string& rel) const {
        std::ifstream in(path(rel), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    bool exists(const std::string& rel) const {
        // lstat does not follow links, so a dangling symbolic link still counts as existing.
        struct stat s {};
        return ::lstat(path(rel).c_str(), &s) == 0;
    }
    // Names in a directory, our temporaries included.
    std::vector<std::string> hostNames(const std::string& rel) const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(path(rel))) {
            names.push_back(e.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    std::string root_;
};

// A record of n bytes, every byte the same.
inline std::string record(char fill, std::size_t n = 350) {
    return std::string(n, fill);
}
