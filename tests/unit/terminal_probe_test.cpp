// The terminal's answers to the start-up probe, as bytes through the input
// decoder, and the image support chosen from them.
#include "hosts/terminal/terminal_probe.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hosts/terminal/input_decoder.h"

namespace {

using term::GraphicsRequest;
using term::ImageProtocol;
using term::ImageSupport;
using term::InputDecoder;
using term::InputEvent;
using term::PixelSize;
using term::ProbeAnswers;
using term::SixelPlacement;
using Codes = std::vector<std::uint8_t>;

struct Decoded {
    ProbeAnswers answers;
    Codes keys;
};

// Feeds the bytes in pieces of `piece` bytes, 1 ms apart, then lets every
// time-out pass; replies go to the answers, keys are kept.
Decoded decode(const std::string& bytes, std::size_t piece = 4096) {
    InputDecoder decoder;
    std::vector<InputEvent> events;
    std::int64_t now = 0;
    for (std::size_t at = 0; at < bytes.size(); at += piece) {
        decoder.feed(std::string_view(bytes).substr(at, piece), ++now, events);
    }
    decoder.expire(100'000, events);
    Decoded d;
    for (const InputEvent& e : events) {
        if (e.kind == InputEvent::Kind::Reply) d.answers.take(e.reply);
    }
    d.keys = term::keyCodes(events);
    return d;
}

// What real terminals answered (80 × 25).
const std::string Kitty =
    "\x1bP>|kitty(0.26.5)\x1b\\\x1b_Gi=31;OK\x1b\\\x1b[6;18;9t\x1b[4;450;720t\x1b[?62;c";
const std::string XtermVt340 = "\x1bP>|XTerm(379)\x1b\\\x1b[?63;1;2;4;6;9;15;16;22;28c";
const std::string Mlterm = "\x1b[6;19;10t\x1b[4;475;800t\x1b[?63;1;2;3;4;6;7;15;18;22;29c";
const std::string Tmux = "\x1bP>|tmux 3.3a\x1b\\\x1b[?1;2c";

struct ProbeCase {
    const char* name;
    GraphicsRequest request;
    std::string replies;
    PixelSize ttyPixels;  // the tty's own pixel size
    ImageSupport chosen;
};
void PrintTo(const ProbeCase& c, std::ostream* os) {
    *os << c.name;
}

constexpr ImageSupport None{};
ImageSupport support(ImageProtocol p, PixelSize cell,
                     SixelPlacement placement = SixelPlacement::AtCursor) {
    return {p, placement, cell};
}

const ProbeCase ProbeCases[] = {
    {"Kitty", GraphicsRequest::Detect, Kitty, {720, 450}, support(ImageProtocol::Kitty, {9, 18})},
    // xterm answers no pixel query; its tty size counts a 2-pixel border.
    {"XtermVt340",
     GraphicsRequest::Detect,
     XtermVt340,
     {484, 329},
     support(ImageProtocol::Sixel, {6, 13}, SixelPlacement::FromTopLeft)},
    {"Mlterm", GraphicsRequest::Detect, Mlterm, {}, support(ImageProtocol::Sixel, {10, 19})},
    // tmux passes no images on: no 4, no kitty answer, whatever the tty says.
    {"Tmux", GraphicsRequest::Detect, Tmux, {1280, 800}, None},
    {"PlainVt220", GraphicsRequest::Detect, "\x1b[?62;1;6c", {640, 400}, None},
    // A 4 that is the terminal's class, not a feature.
    {"ClassFourIsNoSixel", GraphicsRequest::Detect, "\x1b[?4c", {640, 400}, None},
    // Sixel, but no cell size anywhere: no images rather than misplaced ones.
    {"SixelWithoutCellSize", GraphicsRequest::Detect, "\x1b[?62;4c", {}, None},
    // The text area over the cells when the cell size is not answered.
    {"CellFromTextArea",
     GraphicsRequest::Detect,
     "\x1b[4;400;640t\x1b[?62;4c",
     {},
     support(ImageProtocol::Sixel, {8, 16})},
    // A cell size that cannot be is passed over.
    {"AbsurdCellSize",
     GraphicsRequest::Detect,
     "\x1b[6;0;9t\x1b[?62;4c",
     {800, 500},
     support(ImageProtocol::Sixel, {10, 20})},
    {"HugeCellSize",
     GraphicsRequest::Detect,
     "\x1b[6;9999;9999t\x1b[?62;4c",
     {800, 500},
     support(ImageProtocol::Sixel, {10, 20})},
    // kitty's answer is an error: the protocol is not there.
    {"KittyError",
     GraphicsRequest::Detect,
     "\x1b_Gi=31;ENOTSUPPORTED:no\x1b\\\x1b[6;18;9t\x1b[?62;c",
     {},
     None},
    // Another image's answer is not ours.
    {"KittyOtherId", GraphicsRequest::Detect, "\x1b_Gi=7;OK\x1b\\\x1b[6;18;9t\x1b[?62;c", {}, None},
    // Both: kitty's protocol wins.
    {"KittyAndSixel",
     GraphicsRequest::Detect,
     "\x1b_Gi=31;OK\x1b\\\x1b[6;20;10t\x1b[?65;4;22c",
     {},
     support(ImageProtocol::Kitty, {10, 20})},
    // Nothing answered (the probe timed out).
    {"Silence", GraphicsRequest::Detect, "", {800, 500}, None},
    // Garbage and keys between the replies change nothing.
    {"GarbageBetween",
     GraphicsRequest::Detect,
     "x\x1b[99;99x\x1b_Xjunk\x1b\\\x1bP$qjunk\x1b\\\x1b[6;19;10ty\x1b[?63;4c",
     {},
     support(ImageProtocol::Sixel, {10, 19})},
    // Requests: the protocol asked for, with the cell answered or assumed.
    {"ForcedSixelSilence", GraphicsRequest::Sixel, "", {}, support(ImageProtocol::Sixel, {8, 16})},
    {"ForcedKittyInXterm",
     GraphicsRequest::Kitty,
     XtermVt340,
     {484, 329},
     support(ImageProtocol::Kitty, {6, 13})},
    {"ForcedSixelInKitty",
     GraphicsRequest::Sixel,
     Kitty,
     {},
     support(ImageProtocol::Sixel, {9, 18})},
    {"ForcedNoneInKitty", GraphicsRequest::None, Kitty, {720, 450}, None},
};

class ProbeReplies : public testing::TestWithParam<ProbeCase> {};

TEST_P(ProbeReplies, ChooseTheImageSupport) {
    const ProbeCase& c = GetParam();
    const Decoded d = decode(c.replies);
    EXPECT_EQ(term::chooseImageSupport(c.request, d.answers, 80, 25, c.ttyPixels), c.chosen);
    // Replies split anywhere across reads give the same answers.
    const Decoded split = decode(c.replies, 3);
    EXPECT_EQ(term::chooseImageSupport(c.request, split.answers, 80, 25, c.ttyPixels), c.chosen);
}

INSTANTIATE_TEST_SUITE_P(Table, ProbeReplies, testing::ValuesIn(ProbeCases),
                         [](const testing::TestParamInfo<ProbeCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(TerminalProbe, TheAttributesReplyCompletesTheAnswers) {
    EXPECT_FALSE(decode("\x1b_Gi=31;OK\x1b\\\x1b[6;18;9t").answers.complete);
    EXPECT_TRUE(decode(Tmux).answers.complete);
    EXPECT_EQ(decode(XtermVt340).answers.version, "XTerm(379)");
}

TEST(TerminalProbe, KeysTypedDuringTheProbeAreKeptInOrder) {
    const Decoded d = decode("a\x1b_Gi=31;OK\x1b\\b\x1b[Ac\x1b[?62;4cd");
    EXPECT_EQ(d.keys, (Codes{'a', 'b', 0, 72, 'c', 'd'}));
    EXPECT_TRUE(d.answers.kitty);
    EXPECT_TRUE(d.answers.sixel);
}

TEST(TerminalProbe, TheQueryAsksKittyOnlyWhenDetecting) {
    EXPECT_EQ(term::probeQuery(true),
              "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\\x1b[>0q\x1b[16t\x1b[14t\x1b[c");
    EXPECT_EQ(term::probeQuery(false), "\x1b[>0q\x1b[16t\x1b[14t\x1b[c");
}

TEST(TerminalProbe, GraphicsRequestsFromTheirNames) {
    EXPECT_EQ(term::parseGraphicsRequest(""), GraphicsRequest::Detect);
    EXPECT_EQ(term::parseGraphicsRequest("sixel"), GraphicsRequest::Sixel);
    EXPECT_EQ(term::parseGraphicsRequest("kitty"), GraphicsRequest::Kitty);
    EXPECT_EQ(term::parseGraphicsRequest("none"), GraphicsRequest::None);
    for (const char* bad : {"Sixel", "vga", "auto", " sixel"}) {
        EXPECT_FALSE(term::parseGraphicsRequest(bad).has_value()) << bad;
    }
}

// Strings (APC, DCS) that are no replies or never end.
TEST(TerminalProbe, BrokenStringsNeverSwallowLaterKeys) {
    // Esc with P or _ (Alt with them), nothing after: the keys themselves.
    EXPECT_EQ(decode("\x1bP").keys, (Codes{0, 25}));
    EXPECT_EQ(decode("\x1b_").keys, (Codes{0, 130}));
    // Esc, then P or _ typed quickly: the Esc key and the character.
    for (const char* key : {"P", "_"}) {
        InputDecoder decoder;
        std::vector<InputEvent> events;
        decoder.feed("\x1b", 0, events);
        decoder.feed(key, InputDecoder::AltKeyMs + 1, events);
        decoder.expire(100'000, events);
        EXPECT_EQ(term::keyCodes(events), (Codes{27, static_cast<std::uint8_t>(key[0])})) << key;
    }
    // A string that never ends is dropped at its time-out; keys after it count.
    InputDecoder decoder;
    std::vector<InputEvent> events;
    decoder.feed("\x1b_Gi=31;O", 0, events);
    ASSERT_TRUE(decoder.deadlineMs().has_value());
    EXPECT_EQ(*decoder.deadlineMs(), InputDecoder::StringTimeoutMs);
    decoder.expire(InputDecoder::StringTimeoutMs, events);
    decoder.feed("k\x1b[B", InputDecoder::StringTimeoutMs + 1, events);
    EXPECT_EQ(term::keyCodes(events), (Codes{'k', 0, 80}));
    // Far too long: dropped, no reply, and what follows is read.
    const Decoded longOne = decode("\x1b_G" + std::string(100'000, 'x') + "\x1b\\z");
    EXPECT_FALSE(longOne.answers.kitty);
    EXPECT_EQ(longOne.keys, (Codes{'z'}));
    // An Esc inside a string breaks it off and starts a sequence.
    EXPECT_EQ(decode("\x1bPabc\x1b[A").keys, (Codes{0, 72}));
    // CAN abandons it.
    EXPECT_EQ(decode("\x1bPabc\x18q").keys, (Codes{'q'}));
}

}  // namespace
