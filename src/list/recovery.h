// Keeping the questions in memory safe when the program ends in a way it did
// not choose (the window closed, the terminal gone, a signal, a crash).
//
// On such an end the questions in memory are written to a recovery file only
// when they differ from what was last loaded or saved (list/last_saved.h): to
// drive A under "ZAMO-REC.ZMO" or the next free name ("ZAMO-RE1.ZMO" …
// "ZAMO-RE9.ZMO", so an older one is never overwritten), or to drive D when A
// cannot take it. It loads like any question file. The hosts write it
// (hosts/common/crash_recovery.h); this is its contents.
#pragma once

#include <cstddef>
#include <string_view>

#include "list/question_list.h"

inline constexpr int MaxRecoveryFiles = 10;
// The recovery file names in the order they are tried.
std::string_view recoveryFileName(int index);

// Where nothing may allocate or lock (a signal handler): the records of
// list's file (the header, then the questions, as a save writes them), each
// handed to sink as 350 bytes. The header carries the date of the moment it
// is written.
using RecordSink = bool (*)(const void* record, std::size_t size, void* context);
bool forEachRecoveryRecord(const QuestionList& list, RecordSink sink, void* context);
// Reads the local date once, outside a signal handler, so that a recovery
// file written later in one takes the local time's offset from UTC as it is
// now (dos::getDateWithoutLocks).
void noteRecoveryDate();
