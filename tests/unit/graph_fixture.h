// The graphics library on a display that shows graphics, with its files in a
// scratch directory: small test modes in EGAVGA.BGI (driver 9) so a test can
// look at every pixel, or the shipped files of the build.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "hosts/headless/queue_host.h"
#include "platform/clock.h"
#include "platform/dos.h"
#include "platform/graph/graph.h"
#include "platform/graph/graph_view.h"
#include "platform/graph_files.h"
#include "platform/host.h"
#include "platform/host_input.h"

// Test modes of driver 9.
inline constexpr int SmallMode = 0;      // 32 × 16, 16 colours, square pixels (the best)
inline constexpr int SmallMonoMode = 1;  // 32 × 16, 2 colours
inline constexpr int TallPixelMode = 2;  // 40 × 20, 16 colours, pixels twice as tall as wide
inline constexpr int HugeMode = 3;       // 4096 × 4096: more than any adapter had

inline graphfiles::DriverMode testMode(int number, const char* name, int width, int height,
                                       int colours, int xAspect, bool best = false) {
    graphfiles::DriverMode m;
    m.driver = graph::Vga;
    m.mode = static_cast<std::int16_t>(number);
    m.name = name;
    m.width = static_cast<std::uint16_t>(width);
    m.height = static_cast<std::uint16_t>(height);
    m.colours = static_cast<std::uint16_t>(colours);
    m.xAspect = static_cast<std::uint16_t>(xAspect);
    m.yAspect = 10000;
    m.best = best;
    return m;
}

inline std::vector<std::uint8_t> readBuildData(const std::string& name) {
    std::ifstream in(std::string(ZAMO_BUILD_DATA_DIR) + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class GraphicsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::resetAll();
        pctime::useVirtualClock({});
        platform::attachHost(&host_);
        char pattern[] = "/tmp/zamo-graph-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir_ = pattern;
        graphfiles::DriverFile vga;
        vga.name = "EGAVGA";
        vga.modes = {testMode(SmallMode, "SMALL", 32, 16, 16, 10000, true),
                     testMode(SmallMonoMode, "MONO", 32, 16, 2, 10000),
                     testMode(TallPixelMode, "TALL", 40, 20, 16, 5000),
                     testMode(HugeMode, "HUGE", 4096, 4096, 16, 10000)};
        writeFile("EGAVGA.BGI", graphfiles::encodeDriverFile(vga));
        for (const char* font : {"TRIP.CHR", "LITT.CHR", "SANS.CHR", "GOTH.CHR"}) {
            writeFile(font, readBuildData(font));
        }
        // Start-up found the graphics files on a drive of their own.
        dos::mapDrive('G', dir_);
        dos::setGraphicsFilesDirectory("G:\\");
        hostinput::recordTones(100000);
    }
    void TearDown() override {
        graph::closeGraph();
        platform::attachHost(nullptr);
        platform::resetAll();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    void writeFile(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
        std::ofstream out(dir_ + "/" + name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }
    // The shipped driver files instead of the test modes.
    void useShippedDrivers() const {
        for (const char* file : {"CGA.BGI", "ATT.BGI", "EGAVGA.BGI", "HERC.BGI"}) {
            writeFile(file, readBuildData(file));
        }
    }

    // Starts a mode of driver 9 and clears graphResult.
    static void start(int mode = SmallMode) {
        int driver = graph::Vga;
        graph::initGraph(driver, mode, "");
        ASSERT_EQ(graph::graphResult(), graph::GrOk);
    }

    // The picture as lines of characters: '.' for colour 0, the colour's hex
    // digit for the others, a line break after each row.
    static std::string picture() {
        std::string rows;
        const auto px = graph::view::pixels();
        for (int y = 0; y < graph::view::height(); ++y) {
            for (int x = 0; x < graph::view::width(); ++x) {
                const int c = px[static_cast<std::size_t>(y) * graph::view::width() + x];
                rows += c == 0 ? '.' : "0123456789ABCDEF"[c];
            }
            rows += '\n';
        }
        return rows;
    }
    static int pixel(int x, int y) {
        return graph::view::pixels()[static_cast<std::size_t>(y) * graph::view::width() + x];
    }
    static int countPixels(int colour) {
        int n = 0;
        for (const std::uint8_t p : graph::view::pixels()) n += p == colour;
        return n;
    }
    // The smallest rectangle holding every pixel of a colour other than 0.
    struct Box {
        int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
        bool operator==(const Box&) const = default;
    };
    static Box inkBox() {
        Box b;
        const auto px = graph::view::pixels();
        for (int y = 0; y < graph::view::height(); ++y) {
            for (int x = 0; x < graph::view::width(); ++x) {
                if (px[static_cast<std::size_t>(y) * graph::view::width() + x] == 0) continue;
                b.left = std::min(b.left, x);
                b.top = std::min(b.top, y);
                b.right = std::max(b.right, x);
                b.bottom = std::max(b.bottom, y);
            }
        }
        return b;
    }

    headless::QueueHost host_;  // with nothing queued: a display that shows graphics
    std::string dir_;
};
