/*
 * Checks the list in memory: the exact bytes of an emptied question, what clearing the list resets
 * and what it keeps, and the banner and character count.
 */
#include "list/question_list.h"

#include <cstring>

#include "test_support.h"

using ListInMemory = FreshPc;

TEST_F(ListInMemory, ClearQuestionGivesBlanksBehindZeroLengths) {
    Question q;
    // Filled with 'x' first, so any byte clearQuestion leaves untouched shows up in the
    // comparison.
    std::memset(static_cast<void*>(&q), 'x', sizeof q);
    clearQuestion(q);
    // 350 = 256 (length byte and 255 characters) + 3 * 31 (length byte and 30 characters) + 1 last
    // byte.
    unsigned char bytes[350];
    std::memcpy(bytes, &q, sizeof bytes);
    std::string expected;
    expected += '\0';
    expected += std::string(255, ' ');
    for (int i = 0; i < 3; ++i) expected += '\0' + std::string(30, ' ');
    expected += '\0';
    EXPECT_EQ(std::string(reinterpret_cast<char*>(bytes), 350), expected);
}

TEST_F(ListInMemory, ClearListKeepsTheThreeNumbers) {
    questionCount = 25;
    askCount = 10;
    answerTime = 3000;
    questions[180].text.assign("old");
    listFileName = "A:\\X.ZMO";
    listDate = "Data:  5/ 3/1994";
    listCreator = "something";
    clearList(listInMemory);
    EXPECT_EQ(questionCount, 25);
    EXPECT_EQ(askCount, 10);
    EXPECT_EQ(answerTime, 3000);
    EXPECT_TRUE(questions[180].text.empty());
    EXPECT_EQ(listFileName, "");
    EXPECT_EQ(listDate, "Data: oggi");
    EXPECT_EQ(listCreator, "ZAMO V5.0 ");
}

TEST_F(ListInMemory, BannerAndCountChar) {
    EXPECT_EQ(programBanner.substr(0, 10), "ZAMO V5.0 ");
    EXPECT_EQ(programBanner[6], '5');
    // Split in two because a hex escape takes every hex digit after it: "\xBAb" would read the b
    // as part of the number.
    EXPECT_EQ(countChar("a\xBA"
                        "b\xBA\xBA",
                        LineBreakMark),
              3);
    EXPECT_EQ(countChar("", LineBreakMark), 0);
}
