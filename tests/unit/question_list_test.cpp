#include "list/question_list.h"

#include <cstring>

#include "test_support.h"

using QuestionList = FreshPc;

TEST_F(QuestionList, ClearQuestionGivesBlanksBehindZeroLengths) {
    Question q;
    std::memset(static_cast<void*>(&q), 'x', sizeof q);
    clearQuestion(q);
    unsigned char bytes[350];
    std::memcpy(bytes, &q, sizeof bytes);
    std::string expected;
    expected += '\0';
    expected += std::string(255, ' ');
    for (int i = 0; i < 3; ++i) expected += '\0' + std::string(30, ' ');
    expected += '\0';
    EXPECT_EQ(std::string(reinterpret_cast<char*>(bytes), 350), expected);
}

TEST_F(QuestionList, ClearListKeepsTheThreeNumbers) {
    questionCount = 25;
    askCount = 10;
    answerTime = 3000;
    questions[180].text.assign("old");
    listFileName = "A:\\X.ZMO";
    listDate = "Data:  5/ 3/1994";
    listCreator = "something";
    clearList();
    EXPECT_EQ(questionCount, 25);
    EXPECT_EQ(askCount, 10);
    EXPECT_EQ(answerTime, 3000);
    EXPECT_TRUE(questions[180].text.empty());
    EXPECT_EQ(listFileName, "");
    EXPECT_EQ(listDate, "Data: oggi");
    EXPECT_EQ(listCreator, "ZAMO V5.0 ");
}

TEST_F(QuestionList, ClearMemoryShowsItsBoxAndResetsEverything) {
    questionCount = 25;
    askCount = 10;
    answerTime = 3000;
    crt::gotoXY(7, 3);
    const std::int64_t start = pctime::nowMs();
    clearMemory();
    EXPECT_EQ(questionCount, 1);
    EXPECT_EQ(askCount, 1);
    EXPECT_EQ(answerTime, 2000);
    EXPECT_EQ(textAt(14, 12, 30), "CANCELLAZIONE MEMORIA IN CORSO");
    EXPECT_EQ(textAt(21, 13, 19), "OPERAZIONE ESEGUITA");
    EXPECT_EQ(attrAt(21, 13), 0x5F);
    EXPECT_EQ(pctime::nowMs() - start, 40);  // only the box's two animation steps
    EXPECT_EQ(crt::currentWindow().x2, 80);
    EXPECT_EQ(crt::currentWindow().y2, 25);
    EXPECT_EQ(crt::whereX(), 7);
    EXPECT_EQ(crt::whereY(), 3);
}

TEST_F(QuestionList, BannerAndCountChar) {
    EXPECT_EQ(programBanner.substr(0, 10), "ZAMO V5.0 ");
    EXPECT_EQ(programBanner[6], '5');
    EXPECT_EQ(countChar("a\xBA"
                        "b\xBA\xBA",
                        LineBreakMark),
              3);
    EXPECT_EQ(countChar("", LineBreakMark), 0);
}
