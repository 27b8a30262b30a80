#include "tools/zamo_list/zmo_file.h"

#include <filesystem>

#include "list/question_list.h"
#include "platform/dos.h"

namespace zamolist {

bool loadQuestionFile(const std::string& path, ZmoFacts& facts, std::string& reason) {
    return loadHostQuestionFile(path, listInMemory, facts, reason);
}

bool isListableName(const std::string& path) {
    const std::string name = dos::upperName(std::filesystem::path(path).filename().string());
    return dos::isShortName(name) && name.size() > 4 && name.substr(name.size() - 4) == ".ZMO";
}

bool saveQuestionFile(const std::string& path, std::string& written, std::string& reason) {
    return saveHostQuestionFile(path, written, reason);
}

}  // namespace zamolist
