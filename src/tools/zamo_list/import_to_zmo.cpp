/*
 * Builds a question list and its file's bytes from the text importQuestions reads. A refused file,
 * or an askCount above the number taken, returns early with list still null and fileBytes empty.
 */
#include "tools/zamo_list/import_to_zmo.h"

#include <cstdint>
#include <utility>

#include "list/question_file.h"
#include "tools/zamo_list/importer.h"

namespace zamolist {

ZmoImport importToZmo(const std::string& name, std::string bytes, const ZmoOptions& options) {
    ZmoImport made;
    made.import = importQuestions(name, std::move(bytes), options.import);
    if (made.import.refused) return made;
    const int count = static_cast<int>(made.import.questions.size());
    if (options.askCount && *options.askCount > count) {
        made.askBeyondTaken = true;
        return made;
    }
    // A list is some 60 KiB: on the heap, not on the caller's stack.
    made.list = std::make_unique<QuestionList>();
    QuestionList& list = *made.list;
    clearList(list);
    list.questionCount = static_cast<std::int16_t>(count);
    list.askCount = static_cast<std::int16_t>(options.askCount.value_or(count));
    // Kept in hundredths of a second: 20 seconds become 2000.
    list.answerTime = static_cast<std::uint16_t>(options.answerSeconds * 100);
    for (int n = 1; n <= count; ++n) {
        // The list numbers its questions from 1, the vector from 0: question 1 comes from index 0.
        list.questions[n] = made.import.questions[static_cast<std::size_t>(n - 1)];
    }
    made.fileBytes = questionFileBytes(list);
    return made;
}

}  // namespace zamolist
