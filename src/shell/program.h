// The program's entry point, whatever host shows it: the start-up steps, the
// main menu and the end. Returns the exit code (always 0). A host may end it
// early by throwing platform::StopProgram.
#pragma once

#include <cstddef>
#include <string_view>

int zamoMain();

// For hosts, on an end the program did not choose (the window closed, the
// terminal gone, a signal, a crash), where nothing may allocate: whether the
// questions in memory differ from what was last loaded or saved, the
// recovery file's names, and its records (350 bytes each, header first)
// handed to sink in order; false when sink refused one.
bool questionsNeedKeeping();
inline constexpr int MaxRecoveryFileNames = 10;
const char* recoveryFileNameForCrash(int index);  // "ZAMO-REC.ZMO", "ZAMO-RE1.ZMO" …
bool writeQuestionsForCrash(bool (*sink)(const void* record, std::size_t size, void* context),
                            void* context);
// Outside a signal handler, before the records are asked for: the local
// date read once, so that the header's date (taken as the records are
// written) follows the local time's offset from UTC as it is now.
void noteRecoveryDateNow();
// At start, for a killed writer's temporary file: whether its bytes are a
// whole question file as the program writes one (a list to keep).
bool isWholeQuestionFileForStart(std::string_view bytes);
