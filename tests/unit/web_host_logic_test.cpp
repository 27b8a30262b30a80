// The web host's pure parts: the pictures it hands the canvas and how long it
// sleeps.
#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <vector>

#include "hosts/common/text_renderer.h"
#include "hosts/web/frame.h"
#include "hosts/web/pacing.h"
#include "platform/host.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// A fake graphics screen of 3×2 pixels: what the graphics library will hand over.
TEST(WebFrames, PaletteIndicesBecomeTheirColoursInCanvasOrder) {
    const std::uint8_t indices[] = {0, 1, 15, 4, 17, 255};  // 17 and 255 show as 1 and 15
    web::IndexedFrame frame{3, 2, indices, {}};
    frame.palette[0] = 0x000000;
    frame.palette[1] = 0x0000AA;
    frame.palette[4] = 0xAA0000;
    frame.palette[15] = 0xFFFFFF;
    Bytes rgba;
    ASSERT_TRUE(web::indexedToRgba(frame, rgba));
    const Bytes expected = {
        0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0xAA, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,  // top row
        0xAA, 0x00, 0x00, 0xFF, 0x00, 0x00, 0xAA, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,  // bottom row
    };
    EXPECT_EQ(rgba, expected);
}

TEST(WebFrames, AFrameWithoutPixelsIsNoPicture) {
    const std::uint8_t one = 0;
    Bytes rgba = {1, 2, 3};
    EXPECT_FALSE(web::indexedToRgba(web::IndexedFrame{}, rgba));
    EXPECT_TRUE(rgba.empty());
    EXPECT_FALSE(web::indexedToRgba(web::IndexedFrame{0, 480, &one, {}}, rgba));
    EXPECT_FALSE(web::indexedToRgba(web::IndexedFrame{640, -1, &one, {}}, rgba));
}

TEST(WebFrames, TextPixelsBecomeOpaqueRgba) {
    Bytes rgba;
    web::rgbToRgba({0xAA5500, 0x55FFFF}, rgba);
    EXPECT_EQ(rgba, (Bytes{0xAA, 0x55, 0x00, 0xFF, 0x55, 0xFF, 0xFF, 0xFF}));
}

// The graphics picture given again in bands is always the whole frame's
// conversion; the bands hold every row that changed and, of the rest, only
// short gaps between changed rows.
class WebGraphicsPicture : public testing::Test {
  protected:
    static constexpr int Width = 16, Height = 64;
    WebGraphicsPicture() {
        for (std::size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = static_cast<std::uint8_t>(i % 7);
        for (std::size_t i = 0; i < 16; ++i) palette[i] = 0x111111u * static_cast<std::uint32_t>(i);
    }
    web::IndexedFrame frame(int height = Height) const {
        return web::IndexedFrame{Width, height, pixels.data(), palette};
    }
    Bytes whole() const {
        Bytes rgba;
        web::indexedToRgba(frame(), rgba);
        return rgba;
    }
    void paintRow(int y, std::uint8_t index) {
        for (int x = 0; x < Width; ++x) pixels[static_cast<std::size_t>(y * Width + x)] = index;
    }
    std::vector<std::uint8_t> pixels = std::vector<std::uint8_t>(Width * Height);
    std::array<std::uint32_t, 16> palette{};
    web::GraphicsPicture picture;
};

using Bands = std::vector<web::RowBand>;

TEST_F(WebGraphicsPicture, OnlyTheChangedRowsAreGivenAgain) {
    EXPECT_EQ(picture.update(frame()), (Bands{{0, Height}}));  // the first: whole
    EXPECT_EQ(picture.rgba(), whole());
    EXPECT_TRUE(picture.update(frame()).empty());  // nothing changed

    struct Step {
        const char* name;
        std::vector<int> rows;  // the rows painted
        Bands expected;
    };
    const Step steps[] = {
        {"one pixel row", {5}, {{5, 6}}},
        {"rows close together are one band", {10, 12, 17}, {{10, 18}}},
        {"rows far apart are bands of their own", {0, 30, 63}, {{0, 1}, {30, 31}, {63, 64}}},
        {"a gap of the joining size parts them",
         {20, 20 + web::GraphicsPicture::JoinGapRows + 1},
         {{20, 21}, {29, 30}}},
    };
    for (const Step& step : steps) {
        for (const int y : step.rows) paintRow(y, static_cast<std::uint8_t>(9 + y % 5));
        EXPECT_EQ(picture.update(frame()), step.expected) << step.name;
        EXPECT_EQ(picture.rgba(), whole()) << step.name;
    }
    // The same index painted again changes nothing.
    paintRow(5, pixels[5 * Width]);
    EXPECT_TRUE(picture.update(frame()).empty());
}

TEST_F(WebGraphicsPicture, ANewPaletteSizeOrCanvasIsGivenWhole) {
    picture.update(frame());
    palette[3] = 0xFF00FF;
    EXPECT_EQ(picture.update(frame()), (Bands{{0, Height}})) << "a colour of the palette";
    EXPECT_EQ(picture.rgba(), whole());

    EXPECT_EQ(picture.update(frame(Height / 2)), (Bands{{0, Height / 2}})) << "another size";
    EXPECT_EQ(picture.update(frame()), (Bands{{0, Height}}));
    EXPECT_EQ(picture.rgba(), whole());

    picture.forget();  // the canvas showed something else
    EXPECT_EQ(picture.update(frame()), (Bands{{0, Height}})) << "forgotten";

    EXPECT_TRUE(picture.update(web::IndexedFrame{}).empty()) << "no pixels";
    EXPECT_EQ(picture.update(frame()), (Bands{{0, Height}})) << "after no pixels";
}

// The picture drawn in parts is always the renderer's picture of the whole
// screen with the cursor where it is, or with none in its off phase.
class WebTextPicture : public testing::Test {
  protected:
    WebTextPicture() {
        for (int y = 0; y < crt::Rows; ++y) {
            for (int x = 0; x < crt::Columns; ++x) {
                screen[y][x] = {static_cast<std::uint8_t>('A' + (x + y) % 26),
                                static_cast<std::uint8_t>((x + 3 * y) % 128)};
            }
        }
    }
    Bytes rendered(int cursorX, int cursorY, std::uint16_t shape) {
        std::vector<std::uint32_t> rgb;
        hosts::renderTextScreen(screen, true, cursorX, cursorY, shape, rgb);
        Bytes rgba;
        web::rgbToRgba(rgb, rgba);
        return rgba;
    }
    crt::Screen screen{};
    web::TextPicture picture;
};

TEST_F(WebTextPicture, TheCursorAloneRedrawsItsCellsRows) {
    auto band = picture.update(screen, true, false, 5, 3, bios::CursorUnderline);
    EXPECT_EQ(band.top, 0);
    EXPECT_EQ(band.bottom, 400);
    EXPECT_EQ(picture.rgba(), rendered(5, 3, bios::CursorUnderline));

    band = picture.update(screen, true, false, 0, 0, bios::CursorUnderline);  // blinks off
    EXPECT_EQ(band.top, 32);
    EXPECT_EQ(band.bottom, 48);
    EXPECT_EQ(picture.rgba(), rendered(0, 0, bios::CursorUnderline));

    band = picture.update(screen, true, false, 0, 0, bios::CursorUnderline);  // nothing new
    EXPECT_TRUE(band.empty());

    band = picture.update(screen, true, false, 80, 25, bios::CursorBlock);  // on, elsewhere
    EXPECT_EQ(band.top, 384);
    EXPECT_EQ(band.bottom, 400);
    EXPECT_EQ(picture.rgba(), rendered(80, 25, bios::CursorBlock));

    band = picture.update(screen, true, false, 1, 1, bios::CursorBlock);  // moved: both cells
    EXPECT_EQ(band.top, 0);
    EXPECT_EQ(band.bottom, 400);
    EXPECT_EQ(picture.rgba(), rendered(1, 1, bios::CursorBlock));

    band = picture.update(screen, true, false, 1, 1, bios::CursorHidden);
    EXPECT_EQ(band.bottom, 16);
    EXPECT_EQ(picture.rgba(), rendered(1, 1, bios::CursorHidden));
}

TEST_F(WebTextPicture, AChangedScreenIsDrawnWhole) {
    picture.update(screen, true, false, 2, 2, bios::CursorUnderline);
    screen[10][10] = {'#', 0x1E};
    const auto band = picture.update(screen, true, true, 2, 2, bios::CursorUnderline);
    EXPECT_EQ(band.top, 0);
    EXPECT_EQ(band.bottom, 400);
    EXPECT_EQ(picture.rgba(), rendered(2, 2, bios::CursorUnderline));
}

struct SleepCase {
    const char* name;
    web::WaitRequest request;
    web::SleepPlan expected;
};
void PrintTo(const SleepCase& c, std::ostream* os) {
    *os << c.name;
}

class WebSleeps : public testing::TestWithParam<SleepCase> {};

TEST_P(WebSleeps, AreAsLongAsTheProgramAllows) {
    EXPECT_EQ(web::planSleep(GetParam().request), GetParam().expected) << GetParam().name;
}

// The idle sleeps the platform asks for (platform/host.h).
constexpr int Short = platform::IdleSleepMs, Long = platform::IdleLongSleepMs;

const SleepCase SleepCases[] = {
    // The program's delays: a timer short of the end, bare yields below the timers' floor.
    {"DelayOfTenMs", {10, true, -1}, {9, false}},
    {"DelayOfFiveMs", {5, true, 1000}, {4, false}},
    {"DelayOfFourMsYields", {4, true, -1}, {0, false}},
    {"DelayOfOneMsYields", {1, true, -1}, {0, false}},
    // Idle polls while the program reads the clock: no longer than asked.
    {"ClockWatchedStaysShort", {Short, false, -1}, {Short, true}},
    {"ClockWatchedWithABlinkDue", {Short, false, 200}, {Short, true}},
    // Idle polls that cannot tell the time: until input or the host's next duty.
    {"IdleUntilTheNextBlink", {Long, false, 120}, {120, true}},
    {"IdleNothingDue", {Long, false, -1}, {Long, true}},
    {"IdleDutyDueNowYields", {Long, false, 0}, {0, true}},
    {"IdleDutyFarAway", {Long, false, Long + 5000}, {Long, true}},
};
INSTANTIATE_TEST_SUITE_P(Table, WebSleeps, testing::ValuesIn(SleepCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
