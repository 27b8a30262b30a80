/*
 * Produces the records of a recovery file in two stages. noteRecoveryDate runs ahead of time,
 * since building the date text uses strings, and leaves the characters in a static buffer;
 * forEachRecoveryRecord later makes the header from that buffer and passes the questions straight
 * from the list.
 */
#include "list/recovery.h"

#include <algorithm>
#include <array>

#include "list/question_file.h"
#include "platform/clock.h"
#include "platform/dos.h"

namespace {

constexpr std::array<std::string_view, MaxRecoveryFiles> kNames = {
    "ZAMO-REC.ZMO", "ZAMO-RE1.ZMO", "ZAMO-RE2.ZMO", "ZAMO-RE3.ZMO", "ZAMO-RE4.ZMO",
    "ZAMO-RE5.ZMO", "ZAMO-RE6.ZMO", "ZAMO-RE7.ZMO", "ZAMO-RE8.ZMO", "ZAMO-RE9.ZMO"};

// The date text of the header, noted while allocating is still allowed.
std::array<char, 31> recoveryDate{};
// While this is 0, no date has been noted and the header's date stays empty.
std::size_t recoveryDateLength = 0;

}  // namespace

// index must lie in 0..9; it is not checked.
std::string_view recoveryFileName(int index) {
    return kNames[static_cast<std::size_t>(index)];
}

void noteRecoveryDate() {
    int year = 0, month = 0, day = 0, dayOfWeek = 0;
    dos::getDate(year, month, day, dayOfWeek);
    const std::string text = dateText(day, month, year);
    recoveryDateLength = std::min(text.size(), recoveryDate.size());
    std::copy_n(text.data(), recoveryDateLength, recoveryDate.data());
}

bool forEachRecoveryRecord(RecordSink sink, void* context) {
    Question header;
    fillHeaderRecord(header, std::string_view(recoveryDate.data(), recoveryDateLength));
    if (!sink(&header, sizeof header, context)) return false;
    // The second bound keeps the walk inside the array should the count exceed 180; a count of 0
    // or less gives the header alone.
    for (int n = 1; n <= questionCount && n <= MaxQuestions; ++n) {
        if (!sink(&questions[n], sizeof(Question), context)) return false;
    }
    return true;
}
