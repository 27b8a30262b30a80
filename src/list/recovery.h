// Keeping the questions in memory safe when the program ends in a way it did
// not choose (the window closed, the terminal gone, a signal, a crash).
//
// The list counts as changed when it differs from what was last saved (or
// what start-up left): typed or changed in the editor, set by a dialog,
// cleared, loaded or appended to. On such an end a changed list is written to
// a recovery question file on drive A, "ZAMO-REC.ZMO" or the next free name
// ("ZAMO-RE1.ZMO" … "ZAMO-RE9.ZMO", so an older one is never overwritten),
// or on drive D when A cannot take it. It loads like any question file.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "list/question_list.h"

// What the list holds now is what a file holds (start-up, a save).
void noteListSaved();
bool listChangedSinceSaved();

inline constexpr int MaxRecoveryFiles = 10;
// The recovery file names in the order they are tried.
std::string_view recoveryFileName(int index);

// With the program's writer: the first free recovery name on A:, then D:.
// Nothing is asked and nothing is drawn. Returns the DOS path written, or ""
// when the list had not changed or no drive could take it (failed set).
std::string saveRecoveryList(bool& failed);

// For a crash, where nothing may allocate or lock: the file's records (the
// header, then the questions), each handed to sink as 350 bytes. The header
// carries the date noted by noteRecoveryDate.
using RecordSink = bool (*)(const void* record, std::size_t size, void* context);
bool forEachRecoveryRecord(RecordSink sink, void* context);
// Notes today's date for the header of a crash's recovery file.
void noteRecoveryDate();
