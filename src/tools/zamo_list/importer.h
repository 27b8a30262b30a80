// The import apart from files and the command line: a text file's bytes in,
// the questions of a list and the messages about them out. It opens no file;
// importToZmo (import_to_zmo.h) makes a list and its file of what it gives.
#pragma once

#include <string>

#include "tools/zamo_list/import_to_zmo.h"

namespace zamolist {

// name is what the messages call the file.
ImportResult importQuestions(const std::string& name, std::string bytes,
                             const ImportOptions& options);

}  // namespace zamolist
