#include "list/recovery.h"

#include <array>

#include "list/question_file.h"
#include "platform/clock.h"
#include "platform/dos.h"

namespace {

constexpr std::array<std::string_view, MaxRecoveryFiles> Names = {
    "ZAMO-REC.ZMO", "ZAMO-RE1.ZMO", "ZAMO-RE2.ZMO", "ZAMO-RE3.ZMO", "ZAMO-RE4.ZMO",
    "ZAMO-RE5.ZMO", "ZAMO-RE6.ZMO", "ZAMO-RE7.ZMO", "ZAMO-RE8.ZMO", "ZAMO-RE9.ZMO"};

}  // namespace

std::string_view recoveryFileName(int index) {
    return Names[static_cast<std::size_t>(index)];
}

void noteRecoveryDate() {
    int year = 0, month = 0, day = 0, dayOfWeek = 0;
    dos::getDate(year, month, day, dayOfWeek);  // notes the local time's offset from UTC
}

bool forEachRecoveryRecord(const QuestionList& list, RecordSink sink, void* context) {
    // Dated at the moment of writing, as a save is: a crash days after the
    // start writes that day's date.
    int year = 0, month = 0, day = 0, dayOfWeek = 0;
    dos::getDateWithoutLocks(year, month, day, dayOfWeek);
    Question header;
    fillHeaderRecord(header, dateChars(day, month, year).view(), list);
    return forEachFileRecord(list, header, [&](const Question& record) {
        return sink(&record, sizeof record, context);
    });
}
