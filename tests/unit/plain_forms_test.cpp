#include "platform/plain_forms.h"

#include <gtest/gtest.h>

#include "platform/cp437.h"

namespace {

struct PlainCase {
    char32_t cp;
    const char* plain;
};

TEST(PlainForms, TheCharactersOfWordProcessorsAndItalianKeyboards) {
    // clang-format off
    const PlainCase cases[] = {
        {U'’', "'"}, {U'‘', "'"}, {U'“', "\""}, {U'”', "\""}, {U'…', "..."},
        {U'–', "-"}, {U'—', "-"}, {U'È', "E'"}, {U'À', "A'"}, {U'Ì', "I'"},
        {U'Ò', "O'"}, {U'Ù', "U'"}, {U'€', "EUR"}, {0x00A0, " "}, {0x202F, " "},
        {0x00AD, ""}, {0x200B, ""}, {0xFEFF, ""},
        // Capitals French and Portuguese names bring into Italian texts.
        {U'Ê', "E"}, {U'Ô', "O"}, {U'Î', "I"}, {U'Ã', "A"}, {U'¾', "3/4"},
    };
    // clang-format on
    for (const auto& c : cases) {
        const auto plain = cp437::plainForm(c.cp);
        ASSERT_TRUE(plain.has_value()) << static_cast<unsigned>(c.cp);
        EXPECT_EQ(*plain, c.plain) << static_cast<unsigned>(c.cp);
    }
}

TEST(PlainForms, EveryPlainFormIsPlainAscii) {
    for (char32_t cp = 0x80; cp < 0x10000; ++cp) {
        const auto plain = cp437::plainForm(cp);
        if (!plain) continue;
        for (const char c : *plain) {
            EXPECT_TRUE(c >= 0x20 && c < 0x7F) << static_cast<unsigned>(cp);
        }
    }
}

TEST(PlainForms, CharactersOfCodePage437AndOthersHaveNone) {
    // The accented small letters Italian uses are CP437's own; so is É.
    for (const char32_t cp : {U'à', U'è', U'é', U'ì', U'ò', U'ù', U'É', U'«', U'a', U'☺'}) {
        EXPECT_NE(cp437::fromUnicode(cp), cp437::NoCode);
        EXPECT_FALSE(cp437::plainForm(cp).has_value()) << static_cast<unsigned>(cp);
    }
    // An emoji or a Chinese character has no reasonable plain form.
    for (const char32_t cp : {char32_t{0x1F600}, U'中', U'Ж'}) {
        EXPECT_FALSE(cp437::plainForm(cp).has_value()) << static_cast<unsigned>(cp);
    }
}

}  // namespace
