/*
 * Draws through the graphics library's public calls and compares the pixels, settings, result
 * codes and shown texts it leaves. A typical test starts a mode with start or initGraph, sets the
 * colours and styles it relies on, draws, and reads the picture back through graph::view. The
 * library keeps one global state, which the fixture resets around each test. Reading graphResult
 * also clears it, so a test can read each outcome only once. Drawing calls and getPixel count from
 * the viewport's corner, while pixel, picture and inkBox count from the screen's.
 */
#include "platform/graph/graph.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

#include "graph_fixture.h"
#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/graph/cga_font.h"
#include "platform/rgb_palette.h"

namespace {

// --- starting and ending ------------------------------------------------------

TEST_F(GraphicsTest, StartingClearsTheScreenAndTakesTheDefaults) {
    start();
    EXPECT_TRUE(graph::isActive());
    EXPECT_TRUE(bios::graphicsMode());
    EXPECT_EQ(graph::getMaxX(), 31);
    EXPECT_EQ(graph::getMaxY(), 15);
    EXPECT_EQ(graph::getMaxColor(), 15);
    EXPECT_EQ(graph::getColor(), 15);
    EXPECT_EQ(countPixels(0), 32 * 16);
    const graph::ViewPort vp = graph::getViewSettings();
    EXPECT_EQ(vp.left, 0);
    EXPECT_EQ(vp.top, 0);
    EXPECT_EQ(vp.right, 31);
    EXPECT_EQ(vp.bottom, 15);
    EXPECT_TRUE(vp.clip);
    EXPECT_EQ(graph::getTextSettings().font, graph::DefaultFont);
    EXPECT_EQ(graph::getTextSettings().size, 1);
    // A second start begins afresh.
    graph::setViewPort(2, 2, 5, 5, false);
    // Unclipped, this lands at screen position 2, 2, so the second start has both a pixel and a
    // viewport to undo. It runs without closeGraph, while the first mode is still active.
    graph::putPixel(0, 0, 3);
    start();
    EXPECT_EQ(countPixels(0), 32 * 16);
    EXPECT_EQ(graph::getViewSettings().right, 31);
}

TEST_F(GraphicsTest, DetectionStartsTheBestModeOfTheDetectedDriver) {
    // With Detect the incoming mode must be ignored and replaced; 77 is no mode at all, so using
    // it would fail.
    int driver = graph::Detect, mode = 77;
    graph::initGraph(driver, mode, "");
    EXPECT_EQ(graph::graphResult(), graph::GrOk);
    EXPECT_EQ(driver, graph::Vga);
    EXPECT_EQ(mode, SmallMode);
    graph::detectGraph(driver, mode);
    EXPECT_EQ(driver, graph::Vga);
    // The scratch file marks SmallMode as its best, yet detectGraph answers VgaHi: unlike
    // initGraph, it does not follow that mark.
    EXPECT_EQ(mode, graph::VgaHi);
}

TEST_F(GraphicsTest, ShippedDriversGiveTheGamesFourScreens) {
    useShippedDrivers();
    struct Case {
        int driver, mode, maxX, maxY, maxColour;
    };
    for (const Case c : {Case{graph::Cga, graph::CgaHi, 639, 199, 1},
                         Case{graph::HercMono, graph::HercMonoHi, 719, 347, 1},
                         Case{graph::Att400, graph::Att400Hi, 639, 399, 1},
                         Case{graph::Vga, graph::VgaHi, 639, 479, 15}}) {
        // initGraph takes both by reference and may change them, so they are copied out of the
        // constant case.
        int driver = c.driver, mode = c.mode;
        graph::initGraph(driver, mode, " ");
        ASSERT_EQ(graph::graphResult(), graph::GrOk) << c.driver;
        EXPECT_EQ(graph::getMaxX(), c.maxX) << c.driver;
        EXPECT_EQ(graph::getMaxY(), c.maxY) << c.driver;
        EXPECT_EQ(graph::getMaxColor(), c.maxColour) << c.driver;
        graph::closeGraph();
    }
}

// The field what is more than a label: the test compares it with fixed strings to choose how to
// spoil the files. A description changed in only one place would leave the file whole.
struct StartFailure {
    const char* what;
    int driver, mode;
    int result;
    const char* text;
};

// Joins the fixture's scratch directory with GoogleTest's parameter. SetUp runs again for each
// case, so a file spoiled for one case is whole for the next.
class StartFailures : public GraphicsTest, public ::testing::WithParamInterface<StartFailure> {};

TEST_P(StartFailures, LeaveTheTextScreenAndSayWhy) {
    const StartFailure& c = GetParam();
    std::string what = c.what;
    // Cases not named here need no change to the files; their driver or mode number alone makes
    // the start fail.
    if (what == "damaged driver file") {
        auto bytes = readBuildData("EGAVGA.BGI");
        // Byte 30 lies behind the 16-byte header, so the file is found and has the right magic but
        // no longer fits its checksum.
        bytes[30] ^= 0x40;
        writeFile("EGAVGA.BGI", bytes);
    } else if (what == "missing driver file") {
        std::filesystem::remove(dir_ + "/EGAVGA.BGI");
    } else if (what == "a file of another driver") {
        // Well formed and rightly named, but its modes belong to another driver, which counts as
        // invalid and not as missing.
        writeFile("EGAVGA.BGI", readBuildData("CGA.BGI"));
    }
    // Text and a moved cursor give the failed start something to disturb; on an untouched screen a
    // needless clearing would go unnoticed.
    crt::gotoXY(5, 5);
    crt::write("testo"_cp);
    const crt::Screen before = crt::screen();
    int driver = c.driver, mode = c.mode;
    graph::initGraph(driver, mode, "");
    EXPECT_EQ(graph::graphResult(), c.result);
    EXPECT_EQ(graph::graphResult(), graph::GrOk);  // reading it cleared it
    EXPECT_FALSE(graph::isActive());
    EXPECT_FALSE(bios::graphicsMode());
    EXPECT_EQ(crt::screen(), before);
    // Only the code is passed in, yet the text can name a file, so the library remembers that name
    // apart from the result, which is already cleared here.
    EXPECT_EQ(cp437::toUtf8(graph::graphErrorMsg(c.result)), c.text);
}

// Mode 9 is absent from the driver file and gives GrModeInvalid. HugeMode is in the file, so it is
// found and then refused for its size with GrNoMemory. Driver 6 has no file, so its message ends
// without a name in brackets.
INSTANTIATE_TEST_SUITE_P(
    Graph, StartFailures,
    ::testing::Values(StartFailure{"missing driver file", graph::Vga, SmallMode,
                                   graph::GrDriverNotFound, " manca il driver (EGAVGA.BGI)"},
                      StartFailure{"damaged driver file", graph::Vga, graph::VgaHi,
                                   graph::GrDriverInvalid, " driver non valido (EGAVGA.BGI)"},
                      StartFailure{"a file of another driver", graph::Vga, graph::VgaHi,
                                   graph::GrDriverInvalid, " driver non valido (EGAVGA.BGI)"},
                      StartFailure{"a driver without a file", 6, 0, graph::GrDriverInvalid,
                                   " driver non valido"},
                      StartFailure{"a mode the driver lacks", graph::Vga, 9, graph::GrModeInvalid,
                                   " modo grafico non valido"},
                      StartFailure{"a mode too large", graph::Vga, HugeMode, graph::GrNoMemory,
                                   " memoria insufficiente"}),
    [](const auto& info) {
        std::string name = info.param.what;
        // GoogleTest accepts only letters, digits and underscores in these names: "a mode too
        // large" becomes "a_mode_too_large". The cast is needed because isalnum is undefined for
        // negative char values.
        for (char& ch : name) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return name;
    });

TEST_F(GraphicsTest, ADisplayWithoutGraphicsDetectsNothing) {
    // With the fixture's host detached, no display is left that could show graphics. Naming the
    // driver outright does not help: initGraph then reports the same code that detectGraph puts
    // into driver.
    platform::attachHost(nullptr);
    int driver = graph::Detect, mode = 0;
    graph::detectGraph(driver, mode);
    EXPECT_EQ(driver, graph::GrNotDetected);
    driver = graph::Vga;
    mode = SmallMode;
    graph::initGraph(driver, mode, "");
    EXPECT_EQ(graph::graphResult(), graph::GrNotDetected);
    EXPECT_EQ(cp437::toUtf8(graph::graphErrorMsg(graph::GrNotDetected)),
              " scheda grafica non trovata");
    EXPECT_FALSE(graph::isActive());
}

TEST_F(GraphicsTest, DriverFilesAreLookedForInTheGivenDirectoryThenAtStartUpThenHere) {
    // The start-up directory has none; the current directory of C: has one.
    const std::string elsewhere = dir_ + "/ALTROVE";
    std::filesystem::create_directories(elsewhere + "/GIOCO");
    // Moved and not copied: with the file still in the start-up directory, start would succeed
    // without ever looking on C:.
    std::filesystem::rename(dir_ + "/EGAVGA.BGI", elsewhere + "/EGAVGA.BGI");
    dos::mapDrive('C', elsewhere);
    start();
    graph::closeGraph();
    // A given directory comes first: there the file is damaged.
    std::vector<std::uint8_t> damaged(40, 0);
    // The unnamed stream is destroyed at the end of this statement, which closes the file before
    // initGraph reads it.
    std::ofstream(elsewhere + "/GIOCO/EGAVGA.BGI", std::ios::binary)
        .write(reinterpret_cast<const char*>(damaged.data()), 40);
    int driver = graph::Vga, mode = SmallMode;
    graph::initGraph(driver, mode, "C:\\GIOCO");
    // A damaged file ends the search. The good one in the current directory of C: is not tried in
    // its place.
    EXPECT_EQ(graph::graphResult(), graph::GrDriverInvalid);
    // A blank directory is no directory.
    graph::initGraph(driver, mode, " ");
    EXPECT_EQ(graph::graphResult(), graph::GrOk);
}

TEST_F(GraphicsTest, EndingPutsTheTextScreenBackAsItWas) {
    // Window, colour, cursor position and cursor shape are all moved away from their usual values,
    // so a return to plain defaults would not pass for a restored screen.
    crt::window(3, 3, 30, 10);
    crt::textColor(14);
    crt::write("prima del gioco"_cp);
    bios::setCursorType(bios::CursorHidden);
    const crt::Screen before = crt::screen();
    const int x = crt::screenCursorX(), y = crt::screenCursorY();
    start();
    graph::rectangle(0, 0, 31, 15);
    graph::outTextXY(0, 0, "AB");
    // TearDown calls closeGraph once more, so closing twice has to be allowed.
    graph::closeGraph();
    EXPECT_FALSE(bios::graphicsMode());
    EXPECT_EQ(crt::screen(), before);
    EXPECT_EQ(crt::screenCursorX(), x);
    EXPECT_EQ(crt::screenCursorY(), y);
    EXPECT_EQ(crt::textAttr(), 14);
    EXPECT_EQ(bios::cursorType(), bios::CursorHidden);
    EXPECT_EQ(graph::view::width(), 0);
}

TEST_F(GraphicsTest, EveryChangeOfThePictureIsCountedForTheHosts) {
    start();
    // Both counters need only grow, by any amount, so one line may count as several changes. The
    // text screen's counter has to move too, so that a host watching only that one also notices
    // the picture.
    const std::uint64_t changes = graph::view::changes();
    const std::uint64_t generation = crt::generation();
    graph::line(0, 0, 3, 3);
    EXPECT_GT(graph::view::changes(), changes);
    EXPECT_GT(crt::generation(), generation);
}

TEST_F(GraphicsTest, DrawingOutsideGraphicsModeDoesNothing) {
    // No mode has been started, so there is no picture to write to. The calls must return quietly,
    // and getPixel answers 0.
    graph::line(0, 0, 10, 10);
    graph::outTextXY(0, 0, "A");
    graph::floodFill(1, 1, 15);
    EXPECT_EQ(graph::getPixel(0, 0), 0);
    EXPECT_TRUE(graph::view::pixels().empty());
}

// --- colours --------------------------------------------------------------------

TEST_F(GraphicsTest, ColoursAboveTheLargestWrapInSixteenColoursAndLightInTwo) {
    // Sixteen colours keep the remainder, so 17 becomes 17 - 16 = 1. In two colours anything but 0
    // is lit: 4 gives 1, although its lowest bit is 0.
    struct Case {
        int mode, colour, index;
    };
    for (const Case c : {Case{SmallMode, 15, 15}, Case{SmallMode, 17, 1}, Case{SmallMode, 4, 4},
                         Case{SmallMonoMode, 15, 1}, Case{SmallMonoMode, 4, 1},
                         Case{SmallMonoMode, 1, 1}, Case{SmallMonoMode, 0, 0}}) {
        start(c.mode);
        graph::putPixel(3, 3, 5);  // not 0, so colour 0 shows as a change
        graph::putPixel(3, 3, c.colour);
        EXPECT_EQ(graph::getPixel(3, 3), c.index) << c.mode << " " << c.colour;
    }
}

TEST_F(GraphicsTest, ThePaletteMapsIndicesToTextColours) {
    start();
    graph::Palette p;
    // The size says how many entries count. With 4, indices 4 to 15 are left alone.
    p.size = 4;
    p.colours = {0, 14, 7, 2};
    graph::setAllPalette(p);
    const auto rgb = graph::view::paletteRgb();
    EXPECT_EQ(rgb[0], palette::Rgb[0]);
    EXPECT_EQ(rgb[1], palette::Rgb[14]);
    EXPECT_EQ(rgb[2], palette::Rgb[7]);
    EXPECT_EQ(rgb[3], palette::Rgb[2]);
    EXPECT_EQ(rgb[4], palette::Rgb[4]);  // the others keep their defaults
    EXPECT_EQ(rgb[15], palette::Rgb[15]);
    // A two-colour mode is black and white whatever the palette holds.
    start(SmallMonoMode);
    graph::setAllPalette(p);
    EXPECT_EQ(graph::view::paletteRgb()[0], 0x000000u);
    EXPECT_EQ(graph::view::paletteRgb()[1], 0xFFFFFFu);
}

// --- lines, viewports and clipping ----------------------------------------------------

TEST_F(GraphicsTest, ARectangleIsAOnePixelOutlineInTheDrawingColour) {
    start();
    graph::setColor(2);
    graph::rectangle(6, 3, 1, 1);  // corners in any order
    // A row of picture() is 33 characters, 32 pixels and a line break, so this takes the first
    // five rows.
    EXPECT_EQ(picture().substr(0, 33 * 5),
              "................................\n"
              ".222222.........................\n"
              ".2....2.........................\n"
              ".222222.........................\n"
              "................................\n");
}

TEST_F(GraphicsTest, AViewportMovesTheOriginAndClipsWhenAsked) {
    start();
    graph::setViewPort(4, 2, 9, 5, true);
    graph::setColor(1);
    // In screen terms the line starts at column 4 - 3 = 1 on row 2 + 1 = 3. Clipping leaves
    // columns 4 to 9 of it.
    graph::line(-3, 1, 20, 1);  // across the viewport and beyond
    // Counted from the viewport's corner, this is screen position 4, 3, the first pixel that
    // survives the clipping.
    EXPECT_EQ(graph::getPixel(0, 1), 1);
    EXPECT_EQ(inkBox(), (Box{4, 3, 9, 3}));
    graph::clearViewPort();
    EXPECT_EQ(countPixels(1), 0);
    graph::setViewPort(4, 2, 9, 5, false);
    graph::line(-3, 1, 40, 1);  // without clipping only the screen's edges stop it
    EXPECT_EQ(inkBox(), (Box{1, 3, 31, 3}));
    // Corners outside the screen are refused and change nothing.
    graph::setViewPort(0, 0, 32, 15, true);
    // Column 32 is one past the last, 31. The left edge of 4 shows that the earlier viewport is
    // still in force.
    EXPECT_EQ(graph::graphResult(), graph::GrBadArgument);
    EXPECT_EQ(graph::getViewSettings().left, 4);
}

TEST_F(GraphicsTest, ClearingTheViewportLeavesTheRestAndClearingTheDeviceTakesAll) {
    start();
    graph::setFillStyle(graph::SolidFill, 3);
    // An empty screen has no border of colour 15, so the fill covers all of it.
    graph::floodFill(0, 0, 15);
    graph::setViewPort(1, 1, 2, 2, true);
    graph::clearViewPort();
    // Both corners belong to the viewport, so 1, 1 to 2, 2 is 2 × 2 = 4 pixels. The clearDevice
    // that follows must ignore this viewport, which is still set.
    EXPECT_EQ(countPixels(0), 4);
    graph::clearDevice();
    EXPECT_EQ(countPixels(0), 32 * 16);
}

// --- circles and ellipses ---------------------------------------------------------------

TEST_F(GraphicsTest, ACircleIsCorrectedByTheAspectRatio) {
    // Only the height is corrected. In the tall mode radius 8 gives 8 × 5000 / 10000 = 4, so the
    // rows run from 7 - 4 = 3 to 11 while the columns keep the full radius, 15 - 8 = 7 to 23.
    struct Case {
        int mode, radius;
        Box box;
    };
    // Square pixels: as high as wide. Pixels twice as tall: half as high
    // (radius 5 × 5000 / 10000 = 2.5, rounded to 3).
    for (const Case c :
         {Case{SmallMode, 5, {10, 2, 20, 12}}, Case{TallPixelMode, 5, {10, 4, 20, 10}},
          Case{TallPixelMode, 8, {7, 3, 23, 11}}}) {
        start(c.mode);
        graph::circle(15, 7, c.radius);
        EXPECT_EQ(inkBox(), c.box) << c.mode << " r" << c.radius;
        int xAsp = 0, yAsp = 0;
        graph::getAspectRatio(xAsp, yAsp);
        EXPECT_EQ(yAsp, 10000);
        EXPECT_EQ(xAsp, c.mode == SmallMode ? 10000 : 5000);
    }
}

TEST_F(GraphicsTest, ACircleIsClosedSoAFillStaysInsideOrOutside) {
    start();
    graph::circle(15, 7, 6);
    graph::setFillStyle(graph::SolidFill, 2);
    graph::floodFill(15, 7, 15);
    // Counted before the second fill, so that a leak through the outline in either direction would
    // change the number or leave a pixel of colour 0.
    const int inside = countPixels(2);
    graph::setFillStyle(graph::SolidFill, 3);
    graph::floodFill(0, 0, 15);
    // A loose lower bound: a disc of radius 6 has about 113 pixels, outline included. The exact
    // shape of the outline is left open here.
    EXPECT_GT(inside, 80);
    EXPECT_EQ(countPixels(2), inside);  // the fill outside did not reach in
    EXPECT_EQ(countPixels(0), 0);       // and every pixel is the circle or a fill
}

TEST_F(GraphicsTest, AFilledEllipseIsOutlinedInTheDrawingColourAndFilledInTheStyle) {
    start();
    graph::setColor(15);
    graph::setFillStyle(graph::SolidFill, 1);
    graph::fillEllipse(15, 7, 6, 4);
    // The centre plus and minus the radii: 15 ± 6 and 7 ± 4.
    EXPECT_EQ(inkBox(), (Box{9, 3, 21, 11}));
    EXPECT_EQ(graph::getPixel(15, 7), 1);
    EXPECT_EQ(graph::getPixel(9, 7), 15);
    EXPECT_EQ(graph::getPixel(15, 3), 15);
    EXPECT_EQ(graph::getPixel(15, 11), 15);
    // Every row of the outline has fill between its two ends.
    for (int y = 4; y <= 10; ++y) EXPECT_EQ(graph::getPixel(15, y), 1) << y;
}

// --- fill patterns and the flood fill ------------------------------------------------------------

class FillPatterns : public GraphicsTest, public ::testing::WithParamInterface<int> {};

TEST_P(FillPatterns, AreAlignedToTheScreenAndPaintColourZeroBetween) {
    const int pattern = GetParam();
    start();
    // Neither 3 nor 5 is a multiple of 8, so a pattern laid from the viewport's corner would be
    // out of step with one laid from the screen's.
    graph::setViewPort(3, 5, 31, 15, true);
    graph::setFillStyle(pattern, 6);
    graph::floodFill(4, 4, 15);
    const graph::FillPattern& bits = graph::fillPattern(pattern);
    for (int y = 5; y <= 15; ++y) {
        for (int x = 3; x <= 31; ++x) {
            // The low three bits of the screen position choose the place in the 8 × 8 tile, and
            // 0x80 is its leftmost column. For x = 10, 10 & 7 = 2 and the mask is 0x20.
            const bool set = (bits[y & 7] & (0x80 >> (x & 7))) != 0;
            ASSERT_EQ(pixel(x, y), set ? 6 : 0) << "pattern " << pattern << " at " << x << "," << y;
        }
    }
    EXPECT_EQ(pixel(2, 5), 0);  // the viewport's edge stopped it
}

// Range leaves out its end, so the last pattern tested is FillPatternCount - 1.
INSTANTIATE_TEST_SUITE_P(Graph, FillPatterns, ::testing::Range(0, graph::FillPatternCount));

TEST_F(GraphicsTest, EveryPatternIsItsOwnAndTheGamesOnesShowSomething) {
    for (int a = 0; a < graph::FillPatternCount; ++a) {
        for (int b = a + 1; b < graph::FillPatternCount; ++b) {
            EXPECT_NE(graph::fillPattern(a), graph::fillPattern(b)) << a << " " << b;
        }
    }
    // Counts the set bits of the 64 in a tile, so 64 would be a solid fill and 0 an empty one.
    auto lit = [](int pattern) {
        int n = 0;
        for (const std::uint8_t row : graph::fillPattern(pattern)) n += std::popcount(row);
        return n;
    };
    EXPECT_GT(lit(graph::LtBkSlashFill), 0);
    EXPECT_LT(lit(graph::WideDotFill), lit(graph::CloseDotFill));
    EXPECT_LT(lit(graph::CloseDotFill), 64);
    start();
    // The count itself is the first number past the valid patterns.
    graph::setFillStyle(graph::FillPatternCount, 1);
    EXPECT_EQ(graph::graphResult(), graph::GrBadArgument);
}

TEST_F(GraphicsTest, AFloodFillStopsAtTheBorderColourOnly) {
    start();
    graph::setColor(15);
    graph::rectangle(2, 2, 12, 10);
    graph::setColor(4);
    graph::line(3, 6, 11, 6);  // another colour is no border
    graph::setFillStyle(graph::SolidFill, 9);
    graph::floodFill(5, 4, 15);
    // The inside spans columns 3 to 11 and rows 3 to 9. The nine pixels of the line in colour 4
    // are part of the count, so the fill has crossed and repainted them.
    EXPECT_EQ(countPixels(9), 9 * 7);
    EXPECT_EQ(graph::getPixel(1, 1), 0);
    // A seed on the border paints nothing.
    graph::setFillStyle(graph::SolidFill, 3);
    graph::floodFill(2, 2, 15);
    EXPECT_EQ(countPixels(3), 0);
}

TEST_F(GraphicsTest, AFloodFillPassesSideBySideButNotCornerToCorner) {
    start();
    graph::setColor(15);
    // A diagonal wall from corner to corner of a 6 × 6 room.
    graph::rectangle(0, 0, 7, 7);
    graph::line(1, 1, 6, 6);
    graph::setFillStyle(graph::SolidFill, 2);
    graph::floodFill(5, 2, 15);
    // The room has 36 pixels and the wall takes 6, which leaves 15 on each side. Pixels of the
    // wall touch only at their corners, so a fill that moved diagonally would slip between them to
    // the other side.
    EXPECT_EQ(countPixels(2), 15);  // the triangle above the wall only
    EXPECT_EQ(graph::getPixel(2, 5), 0);
}

TEST_F(GraphicsTest, AFloodFillFollowsAWindingPathWithoutRecursion) {
    useShippedDrivers();
    int driver = graph::HercMono, mode = graph::HercMonoHi;
    graph::initGraph(driver, mode, "");
    ASSERT_EQ(graph::graphResult(), graph::GrOk);
    // A comb of walls every other column, open at alternate ends: one path
    // through the whole screen.
    for (int x = 1; x < 719; x += 2) {
        // The wall at x = 1 leaves row 0 open, the one at x = 3 leaves row 347, and so on in turn.
        // The single path is more than 100,000 pixels long, far too deep for a fill that calls
        // itself once per pixel.
        const bool openAtTop = (x / 2) % 2 == 0;
        graph::line(x, openAtTop ? 1 : 0, x, openAtTop ? 347 : 346);
    }
    graph::setFillStyle(graph::SolidFill, 1);
    graph::floodFill(0, 0, 1);
    // The walls are drawn in the default colour, which is lit as 1 in this mode, and the fill is 1
    // as well. Any pixel still 0 was never reached.
    EXPECT_EQ(countPixels(0), 0);
}

TEST_F(GraphicsTest, InTwoColoursAPatternInTheBordersColourStillFillsItsArea) {
    start(SmallMonoMode);
    graph::setColor(15);
    graph::rectangle(0, 0, 31, 15);
    graph::setFillStyle(graph::CloseDotFill, 4);
    // Colours 4 and 15 both become 1 here, so each pixel the pattern lights looks like the border.
    // The fill cannot go by colour alone to know where it has been, or its own dots would stop it.
    graph::floodFill(5, 5, 15);
    const graph::FillPattern& bits = graph::fillPattern(graph::CloseDotFill);
    for (int y = 1; y <= 14; ++y) {
        for (int x = 1; x <= 30; ++x) {
            ASSERT_EQ(pixel(x, y), (bits[y & 7] & (0x80 >> (x & 7))) ? 1 : 0) << x << "," << y;
        }
    }
}

// --- text ---------------------------------------------------------------------------------

TEST_F(GraphicsTest, TheBitmapFontIsTheCgaGlyphsMagnifiedByWholeTimes) {
    start();
    struct Case {
        int size, times;
    };
    // Size 0 counts as 1. At size 2 the letter is 16 rows high, which just fits the screen of this
    // mode.
    for (const Case c : {Case{0, 1}, Case{1, 1}, Case{2, 2}}) {
        graph::clearDevice();
        graph::setTextStyle(graph::DefaultFont, graph::HorizDir, c.size);
        EXPECT_EQ(graph::textWidth("AB"), 16 * c.times) << c.size;
        EXPECT_EQ(graph::textHeight("AB"), 8 * c.times) << c.size;
        graph::setColor(7);
        graph::outTextXY(2, 0, "A");
        for (int y = 0; y < 8 * c.times; ++y) {
            for (int x = 0; x < 8 * c.times; ++x) {
                // Dividing by times leads from a screen pixel back to its glyph pixel: at size 2,
                // columns 4 and 5 both read glyph column 2.
                const bool set =
                    (graph::CgaFont8x8[0x41][y / c.times] & (0x80 >> (x / c.times))) != 0;  // 'A'
                ASSERT_EQ(pixel(2 + x, y), set ? 7 : 0) << c.size << " " << x << "," << y;
            }
        }
    }
}

TEST_F(GraphicsTest, TheBitmapFontHasEveryCp437Glyph) {
    int blank = 0;
    for (int code = 0; code < 256; ++code) {
        int bits = 0;
        for (const std::uint8_t row : graph::CgaFont8x8[code]) bits += std::popcount(row);
        // The comparison adds 1 for a glyph without a single set bit.
        blank += bits == 0;
    }
    EXPECT_EQ(blank, 3);                          // code 0, the space and 255
    EXPECT_EQ(graph::CgaFont8x8[0xDB][0], 0xFF);  // the full block
    EXPECT_EQ(graph::CgaFont8x8[0xDB][7], 0xFF);
}

TEST_F(GraphicsTest, StrokedSizesGrowStepByStepAndSizeZeroIsTheDefault) {
    useShippedDrivers();
    int driver = graph::Vga, mode = graph::VgaHi;
    graph::initGraph(driver, mode, "");
    for (const int font : {graph::SmallFont, graph::SansSerifFont, graph::GothicFont}) {
        int lastWidth = 0, lastHeight = 0;
        for (int size = 1; size <= 10; ++size) {
            graph::setTextStyle(font, graph::HorizDir, size);
            // Checked at each size because a font that fails to load falls back to the bitmap
            // font, whose widths may grow as well and would hide the failure.
            ASSERT_EQ(graph::graphResult(), graph::GrOk);
            EXPECT_GT(graph::textWidth("ZAMO"), lastWidth) << font << " " << size;
            EXPECT_GT(graph::textHeight("ZAMO"), lastHeight) << font << " " << size;
            lastWidth = graph::textWidth("ZAMO");
            lastHeight = graph::textHeight("ZAMO");
        }
        graph::setTextStyle(font, graph::HorizDir, 4);
        const int width4 = graph::textWidth("ZAMO");
        graph::setTextStyle(font, graph::HorizDir, 0);
        // For stroked fonts size 0 means size 4, whereas the bitmap font takes it as 1.
        EXPECT_EQ(graph::textWidth("ZAMO"), width4);
    }
}

TEST_F(GraphicsTest, AStrokedTextIsAsWideAsItsCharactersAndStaysBelowAndRightOfItsPoint) {
    useShippedDrivers();
    int driver = graph::Vga, mode = graph::VgaHi;
    graph::initGraph(driver, mode, "");
    graph::setTextStyle(graph::SansSerifFont, graph::HorizDir, 7);
    // This holds only while characters are measured one by one. Rounding the scaled width of the
    // whole string instead could make it differ by a pixel.
    EXPECT_EQ(graph::textWidth("ZAMO"), graph::textWidth("Z") + graph::textWidth("A") +
                                            graph::textWidth("M") + graph::textWidth("O"));
    EXPECT_EQ(graph::textWidth(""), 0);
    // The height belongs to the font and the size, not to the characters in the string.
    EXPECT_EQ(graph::textHeight("."), graph::textHeight("Mg"));
    graph::outTextXY(100, 50, "Mg|");
    const Box ink = inkBox();
    EXPECT_GE(ink.left, 100);
    EXPECT_GE(ink.top, 50);
    // The edge itself is allowed, one more than the last column of the text, because a stroke may
    // end exactly at the advance.
    EXPECT_LE(ink.right, 100 + graph::textWidth("Mg|"));
    EXPECT_LE(ink.bottom, 50 + graph::textHeight("Mg|"));
}

TEST_F(GraphicsTest, AMissingFontFileFallsBackToTheBitmapFont) {
    std::filesystem::remove(dir_ + "/GOTH.CHR");
    start();
    graph::setTextStyle(graph::GothicFont, graph::HorizDir, 2);
    EXPECT_EQ(graph::graphResult(), graph::GrFontNotFound);
    EXPECT_EQ(cp437::toUtf8(graph::graphErrorMsg(graph::GrFontNotFound)),
              " manca il font (GOTH.CHR)");
    EXPECT_EQ(graph::getTextSettings().font, graph::DefaultFont);
    // The fallback keeps the size that was asked for: two characters of 8 pixels, doubled, are 32.
    EXPECT_EQ(graph::textWidth("AB"), 32);
    // This file is found but cannot be read as a font, which gives a different code from a missing
    // one.
    writeFile("SANS.CHR", std::vector<std::uint8_t>(100, 7));
    graph::setTextStyle(graph::SansSerifFont, graph::HorizDir, 2);
    EXPECT_EQ(graph::graphResult(), graph::GrFontInvalid);
    EXPECT_EQ(cp437::toUtf8(graph::graphErrorMsg(graph::GrFontInvalid)),
              " font non valido (SANS.CHR)");
}

TEST_F(GraphicsTest, TextIsClippedToTheViewport) {
    start();
    graph::setViewPort(0, 0, 11, 15, true);
    graph::outTextXY(8, 0, "\xDB");  // a full block, half of it outside
    EXPECT_EQ(inkBox(), (Box{8, 0, 11, 7}));
}

// What a host reads for the words on the screen: a text typed a character at a
// time is one text; a text drawn over another, a cleared viewport or a filled
// ellipse takes it away; clearing the device and leaving the mode take all.
TEST_F(GraphicsTest, TheTextsShownAreKeptAsTheyWereDrawn) {
    start(TallPixelMode);  // 40 × 20
    // Puts each item into one string as left,top widthxheight text, so a single comparison covers
    // position, size, wording and order.
    const auto shown = [] {
        std::string all;
        for (const graph::view::TextItem& item : graph::view::texts()) {
            all += std::to_string(item.left) + "," + std::to_string(item.top) + " " +
                   std::to_string(item.width) + "x" + std::to_string(item.height) + " " +
                   item.text + ";";
        }
        return all;
    };
    graph::outTextXY(0, 0, "A");
    // The A takes columns 0 to 7, so a text at 8 on the same row continues it, and the two become
    // one item 16 wide.
    graph::outTextXY(8, 0, "B");  // typed on
    graph::outTextXY(0, 10, "7");
    EXPECT_EQ(shown(), "0,0 16x8 AB;0,10 8x8 7;");
    graph::outTextXY(0, 10, "6");  // over the 7
    EXPECT_EQ(shown(), "0,0 16x8 AB;0,10 8x8 6;");
    const std::uint64_t before = graph::view::textChanges();
    graph::setViewPort(0, 9, 39, 19, true);
    // The viewport covers rows 9 to 19. The 6 on rows 10 to 17 goes, while AB on rows 0 to 7
    // stays.
    graph::clearViewPort();
    EXPECT_EQ(shown(), "0,0 16x8 AB;");
    graph::outTextXY(24, 1, "C");  // 24,10 on the screen
    EXPECT_EQ(shown(), "0,0 16x8 AB;24,10 8x8 C;");
    EXPECT_GT(graph::view::textChanges(), before);
    graph::setViewPort(0, 0, 39, 19, true);
    // The ellipse spans columns 25 to 31 and rows 11 to 17, so it misses the first column and row
    // of the C's cell. Overlapping a text is enough to take it away.
    graph::fillEllipse(28, 14, 3, 3);
    EXPECT_EQ(shown(), "0,0 16x8 AB;");
    graph::outTextXY(30, 10, "D");
    graph::clearDevice();
    EXPECT_EQ(shown(), "");
    graph::outTextXY(0, 0, "E");
    graph::closeGraph();
    EXPECT_EQ(shown(), "");
}

}  // namespace

// Only a text that reaches the clip rectangle is among them, however far off
// the screen the program put it.
TEST_F(GraphicsTest, ATextOffTheScreenIsNotAmongTheTextsShown) {
    start(TallPixelMode);  // 40 × 20
    graph::setViewPort(10, 0, 39, 19, false);
    // The viewport's left edge, 10, is added to this position. A sum kept in int would overflow,
    // and a wrapped result could land anywhere.
    graph::outTextXY(std::numeric_limits<int>::max() - 3, 0, "X");
    // The text is 24 pixels wide and starts at screen column -990, so it ends long before column
    // 0.
    graph::outTextXY(-1000, 0, "ABC");
    graph::outTextXY(0, std::numeric_limits<int>::min() + 2, "Y");
    EXPECT_TRUE(graph::view::texts().empty());
    graph::outTextXY(-14, 2, "AB");  // from screen column -4: half the A shows
    ASSERT_EQ(graph::view::texts().size(), 1u);
    const graph::view::TextItem& item = graph::view::texts().front();
    // The item keeps its whole rectangle, not the visible part: 10 - 14 = -4 on the left, and -4 +
    // 16 - 1 = 11 on the right.
    EXPECT_EQ((Box{item.left, item.top, item.left + item.width - 1, item.top + item.height - 1}),
              (Box{-4, 2, 11, 9}));
    EXPECT_EQ(item.text, "AB");
}
