// The program's entry point, whatever host shows it: the start-up steps, the
// main menu and the end. Returns the exit code (always 0). A host may end it
// early by throwing platform::StopProgram.
#pragma once

#include <cstddef>
#include <string>

int zamoMain();

// For hosts, on an end the program did not choose (the window closed, the
// terminal gone, a signal): a list changed since it was last loaded or saved
// is written to a recovery question file (A:\ZAMO-REC.ZMO or the next free
// name, else on D:). Returns the DOS path written; "" when nothing needed
// saving, or when nothing could be saved (failed set).
std::string keepQuestionsOnUnexpectedEnd(bool& failed);

// For a crash handler, where nothing may allocate: whether the list changed,
// and its recovery file's records (350 bytes each, header first) handed to
// sink in order; false when sink refused one.
bool questionsNeedKeeping();
inline constexpr int MaxRecoveryFileNames = 10;
const char* recoveryFileNameForCrash(int index);  // "ZAMO-REC.ZMO", "ZAMO-RE1.ZMO" …
bool writeQuestionsForCrash(bool (*sink)(const void* record, std::size_t size, void* context),
                            void* context);
