#include "list/save_list.h"

#include "test_support.h"

namespace {

TEST(FileNameCheck, AcceptedAndRefusedInputs) {
    struct Case {
        std::string typed;
        NameCheck expected;
    };
    const Case cases[] = {
        {"test", NameCheck::Accepted},
        {"c:storia1", NameCheck::Accepted},
        {"B:COPY", NameCheck::Accepted},
        {"A:", NameCheck::Accepted},  // the bare name is then ".ZMO"
        {"!#$%&'()-", NameCheck::Accepted},
        {"@^_{}09AZ", NameCheck::Accepted},
        {"z:abcdefgh", NameCheck::Accepted},  // 10 characters with the drive
        {"abcdefghij", NameCheck::Accepted},  // 10 without: more than DOS holds, still accepted
        {"abcdefghijk", NameCheck::TooLong},  // 11 letters: refused without a word
        {"c:abcdefghi", NameCheck::TooLong},
        {"1:ABC", NameCheck::Refused},
        {"A.B", NameCheck::Refused},
        {"MY FILE", NameCheck::Refused},
        {"C:\\X", NameCheck::Refused},
        {"AB:C", NameCheck::Refused},  // ":" elsewhere
        {"A*", NameCheck::Refused},
        {"A?", NameCheck::Refused},
        {"A\"", NameCheck::Refused},
        {"A+B", NameCheck::Refused},
        {"A,B", NameCheck::Refused},
        {"A/B", NameCheck::Refused},
        {"A;B", NameCheck::Refused},
        {"A<B", NameCheck::Refused},
        {"A[B]", NameCheck::Refused},
        {"A|B", NameCheck::Refused},
        {"A~B", NameCheck::Refused},
        {"A`B", NameCheck::Refused},
        {"citt\x85", NameCheck::Refused},  // à and every code from 0x80 up
        {"\x7F", NameCheck::Refused},
        {":", NameCheck::Refused},
    };
    for (const Case& c : cases) EXPECT_EQ(checkFileName(c.typed), c.expected) << c.typed;
}

TEST(ShortenPath, CutsTheMiddle) {
    struct Case {
        std::string path;
        std::size_t max;
        std::string expected;
    };
    const std::string longPath = "C:\\LISTE\\SCUOLA\\STORIA\\MEDIOEVO\\TEST.ZMO";  // 40
    const Case cases[] = {
        {"A:\\TEST.ZMO", 64, "A:\\TEST.ZMO"},
        {longPath, 40, longPath},
        {longPath, 39, "C:\\LISTE\\SCUOLA\\ST...\\MEDIOEVO\\TEST.ZMO"},
        {longPath, 20, "C:\\LISTE...\\TEST.ZMO"},
        {longPath, 3, "ZMO"},
    };
    for (const Case& c : cases) {
        const std::string shown = shortenPath(c.path, c.max);
        EXPECT_EQ(shown, c.expected) << c.max;
        EXPECT_LE(shown.size(), c.max);
    }
}

}  // namespace
