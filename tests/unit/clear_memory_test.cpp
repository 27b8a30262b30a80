/*
 * Calls clearMemory with changed settings and checks that they return to 1, 1 and 2000, that the
 * box shows both its messages, and that the full window comes back.
 */
#include "disk/clear_memory.h"

#include "list/question_list.h"
#include "test_support.h"

using ClearMemory = FreshPc;

TEST_F(ClearMemory, ShowsItsBoxAndResetsEverything) {
    questionCount = 25;
    askCount = 10;
    answerTime = 3000;
    // Away from the corner, so that finding the cursor here again proves it was restored.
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
