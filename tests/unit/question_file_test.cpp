/*
 * Checks how a question list turns into file bytes and back, for both a fresh load and an append.
 * A list file is a run of 350-byte records: a header shaped like a question, holding time,
 * creator, date and questions per game, then one record per question. Most tests set the program's
 * list through its globals, write a file to the E: fixture disk, read it back through readListFile
 * and compare the globals that listInMemory stands for. The expected bytes come from a save or
 * from questionFileBytes. The last test covers the bounds applied to a list before a game, which
 * absorb the oversized counts an append can leave.
 */
#include "list/question_file.h"

#include <memory>

#include "disk_fixture.h"
#include "list/recovery.h"
#include "ui/io_error.h"

using QuestionFile = DiskPc;

namespace {

// Opens E:\name for reading and reads it as Carica or Accoda would.
ReadOutcome readListFile(const std::string& name, HeaderUse use) {
    dos::RecordFile file;
    dos::assign(file, "E:\\" + name);
    // The record size given here makes the read advance by whole 350-byte records. A failed open
    // marks the test as failed, but EXPECT_EQ does not leave the function, so the read is still
    // tried.
    dos::reset(file, QuestionRecordSize);
    EXPECT_EQ(dos::ioResult(), 0) << name;
    const ReadOutcome outcome = readQuestionFile(file, use, promptedStep, listInMemory);
    dos::close(file);
    return outcome;
}

}  // namespace

// Day and month are padded with a space to two places, so with a four-digit year the text is 16
// characters: 6 for "Data: ", then 2+1+2+1+4. The header's date length byte relies on that.
TEST(QuestionFileText, DateText) {
    struct Case {
        int day, month, year;
        std::string_view text;
    };
    for (const Case& c :
         {Case{5, 3, 1994, "Data:  5/ 3/1994"}, Case{25, 12, 1993, "Data: 25/12/1993"},
          Case{1, 10, 2024, "Data:  1/10/2024"}, Case{31, 1, 2000, "Data: 31/ 1/2000"}}) {
        EXPECT_EQ(dateText(c.day, c.month, c.year), c.text);
        EXPECT_EQ(dateText(c.day, c.month, c.year).size(), 16u);
    }
}

// Leading spaces and one plus sign are accepted; a trailing or inner space, a letter or a minus
// sign makes the whole text 0. The limit is 65535, and it applies to the value, not to the number
// of digits: 21 digits with leading zeros still give 2000, while 65536 gives 0.
TEST(QuestionFileText, TimeTextValue) {
    struct Case {
        std::string_view text;
        long value;
    };
    for (const Case& c :
         {Case{"2000", 2000}, Case{" 2000", 2000}, Case{"   15", 15}, Case{"+1500", 1500},
          Case{"0", 0}, Case{"65535", 65535}, Case{"", 0}, Case{"   ", 0}, Case{"20a0", 0},
          Case{"2000 ", 0}, Case{"x", 0}, Case{"+", 0}, Case{"-", 0}, Case{"1 000", 0},
          Case{"-0", 0}, Case{"-1500", 0}, Case{"65536", 0}, Case{"99999999999999999999999", 0},
          Case{"000000000000000002000", 2000}}) {
        EXPECT_EQ(timeTextValue(c.text), c.value) << '"' << c.text << '"';
    }
}

// Three questions, 20 seconds, 2 per game, saved on 5 March 1994: 1,400 bytes.
TEST_F(QuestionFile, WrittenAndReadBackByteForByte) {
    questionCount = 3;
    askCount = 2;
    answerTime = 2000;
    questions[1] = makeRecord("Capitale d'Italia?", "Roma", "Milano", "Napoli", 1);
    questions[2] = makeRecord("Quanti giorni ha una settimana?", "5", "7", "10", 2);
    questions[3] = makeRecord("Il colore del cielo?", "verde", "giallo", "azzurro", 3);
    questions[2].text.assign("Quanti giorni?");  // an earlier longer text stays beyond the length

    dos::RecordFile file;
    dos::assign(file, "E:\\TEST.ZMO");
    dos::rewrite(file, QuestionRecordSize);
    // The header must be the first record written, since question n is later looked for at byte
    // 350 * n.
    Question header;
    buildHeaderRecord(header, listInMemory);
    dos::writeRecord(file, &header);
    for (int n = 1; n <= questionCount; ++n) dos::writeRecord(file, &questions[n]);
    dos::close(file);
    ASSERT_EQ(dos::ioResult(), 0);

    const std::string bytes = readFile("TEST.ZMO");
    ASSERT_EQ(bytes.size(), 1400u);
    // The time is kept as text in the header's question field: a length byte of 4, "2000", then
    // spaces up to byte 255.
    EXPECT_EQ(bytes[0], 4);
    EXPECT_EQ(bytes.substr(1, 4), "2000");
    EXPECT_EQ(bytes.substr(5, 251), std::string(251, ' '));
    // From here the header uses the three answer fields, each a length byte and 30 characters:
    // creator at 256, date at 287, an empty one at 318. 318 + 31 = 349 is the last byte, which in
    // the header holds the questions per game.
    EXPECT_EQ(bytes[256], 30);
    EXPECT_EQ(bytes.substr(257, 30), programBanner);
    EXPECT_EQ(bytes[287], 16);
    EXPECT_EQ(bytes.substr(288, 16), "Data:  5/ 3/1994");
    EXPECT_EQ(bytes.substr(304, 14), std::string(14, ' '));
    EXPECT_EQ(bytes[318], 0);
    EXPECT_EQ(bytes.substr(319, 30), std::string(30, ' '));
    EXPECT_EQ(bytes[349], 2);
    // Whole records are compared, so leftover characters beyond a text's length must reach the
    // file too.
    for (int n = 1; n <= 3; ++n) EXPECT_EQ(bytes.substr(350 * n, 350), recordBytes(questions[n]));

    // Back into a cleared memory.
    const std::array<Question, 4> written{questions[0], questions[1], questions[2], questions[3]};
    // Values unlike those in the file, so that the checks below pass only if the read really sets
    // them.
    questionCount = 1;
    askCount = 1;
    clearList(listInMemory);
    EXPECT_EQ(readListFile("TEST.ZMO", HeaderUse::Load), ReadOutcome::Complete);
    EXPECT_EQ(questionCount, 3);
    EXPECT_EQ(askCount, 2);
    EXPECT_EQ(answerTime, 2000);
    EXPECT_EQ(listCreator, programBanner);
    EXPECT_EQ(listDate, "Data:  5/ 3/1994");
    for (int n = 1; n <= 3; ++n) EXPECT_EQ(recordBytes(questions[n]), recordBytes(written[n]));
}

// A list of its own is written, in each of the three ways a file is, as a
// save writes it, and read back whole; the program's list is never touched.
TEST_F(QuestionFile, AListOfItsOwnIsWrittenAndReadWhileTheProgramsStays) {
    struct Case {
        int count;    // the list's questionCount
        int written;  // the questions its file holds
        int ask, time;
    };
    // Each list has room for 180 records of 350 bytes, 63,000 bytes at least, which the heap holds
    // instead of the stack.
    const auto own = std::make_unique<QuestionList>();
    const auto reread = std::make_unique<QuestionList>();
    for (int n = 1; n <= MaxQuestions; ++n) {
        own->questions[n] = makeRecord("Propria " + std::to_string(n), "a", "b", "c", 1 + n % 3);
        questions[n] = makeRecord("Programma " + std::to_string(n), "x", "y", "z", 2);
    }
    questionCount = 4;
    const std::string program = recordBytes(questions[4]);
    noteRecoveryDate();
    // The counts include ones no file can hold: -3 writes the header alone and 500 stops at 180
    // questions. 65535 is the largest time a 16-bit field takes.
    for (const Case& c : {Case{3, 3, 2, 1500}, Case{180, 180, 180, 65535}, Case{0, 0, 1, 0},
                          Case{-3, 0, 1, 2000}, Case{500, 180, 9, 2000}}) {
        own->questionCount = static_cast<std::int16_t>(c.count);
        own->askCount = static_cast<std::int16_t>(c.ask);
        own->answerTime = static_cast<std::uint16_t>(c.time);
        const std::string bytes = questionFileBytes(*own);
        // One record more than the questions, for the header: 3 questions give 350 * 4 = 1400
        // bytes, 180 give 63,350.
        ASSERT_EQ(bytes.size(), QuestionRecordSize * (1 + c.written)) << c.count;
        EXPECT_EQ(bytes.substr(1, static_cast<unsigned char>(bytes[0])), std::to_string(c.time))
            << c.count;
        EXPECT_EQ(bytes.substr(288, 16), "Data:  5/ 3/1994") << c.count;
        // 180 is beyond a signed char, so the expected value is narrowed the same way as the
        // stored byte before they are compared.
        EXPECT_EQ(bytes[349], static_cast<char>(c.ask)) << c.count;

        dos::RecordFile file;
        dos::assign(file, "E:\\PROPRIA.ZMO");
        dos::rewrite(file, QuestionRecordSize);
        // The callback receives each write as a function, has to run it itself, and reports from
        // ioResult whether it went well.
        ASSERT_TRUE(writeListRecords(file, *own, [](auto write) {
            write();
            return dos::ioResult() == 0;
        }));
        dos::close(file);
        ASSERT_EQ(dos::ioResult(), 0);
        // Compared inside EXPECT_TRUE so that a mismatch does not print up to 63,350 bytes of each
        // string.
        EXPECT_TRUE(readFile("PROPRIA.ZMO") == bytes) << c.count;

        std::string recovered;
        // The callback captures nothing; the string it appends to travels through the untyped last
        // argument. The joined records must equal a normal save, date included.
        ASSERT_TRUE(forEachRecoveryRecord(
            *own,
            [](const void* record, std::size_t size, void* into) {
                static_cast<std::string*>(into)->append(static_cast<const char*>(record), size);
                return true;
            },
            &recovered));
        EXPECT_TRUE(recovered == bytes) << c.count;

        resetList(*reread);
        EXPECT_EQ(readQuestionBytes(bytes, HeaderUse::Load, *reread), ReadOutcome::Complete);
        // The count read back is that of the records in the file, so a list that claimed 500
        // returns with 180 and one that claimed -3 with 0.
        EXPECT_EQ(reread->questionCount, c.written) << c.count;
        EXPECT_EQ(reread->askCount, c.ask) << c.count;
        EXPECT_EQ(reread->answerTime, c.time) << c.count;
        EXPECT_EQ(reread->creator, programBanner) << c.count;
        for (int n = 1; n <= c.written; ++n) {
            EXPECT_EQ(recordBytes(reread->questions[n]), recordBytes(own->questions[n])) << n;
        }
        EXPECT_EQ(questionCount, 4) << c.count;
        EXPECT_EQ(recordBytes(questions[4]), program) << c.count;
    }
}

// Whole records only count; a list holds at most 180 questions.
TEST_F(QuestionFile, FileSizes) {
    // headerRead tells whether the file holds a full first record. The limit falls between 181
    // records, a header and 180 questions, and 182, where one question is left out and the outcome
    // is Partial.
    struct Case {
        std::string_view what;
        std::string bytes;
        int questions;
        ReadOutcome outcome;
        bool headerRead;
    };
    const std::string header = questionFileBytes(0, "1500", 7);
    const std::vector<Case> cases{
        {"0 bytes", "", 0, ReadOutcome::Complete, false},
        {"349 bytes", header.substr(0, 349), 0, ReadOutcome::Complete, false},
        {"a header alone", header, 0, ReadOutcome::Complete, true},
        {"700 + 100 bytes", questionFileBytes(1, "1500", 7) + std::string(100, 'x'), 1,
         ReadOutcome::Complete, true},
        {"181 records", questionFileBytes(180, "1500", 7), 180, ReadOutcome::Complete, true},
        {"182 records", questionFileBytes(181, "1500", 7), 180, ReadOutcome::Partial, true},
    };
    for (const Case& c : cases) {
        writeFile("LIST.ZMO", c.bytes);
        questionCount = 1;
        askCount = 1;
        answerTime = 2000;
        clearList(listInMemory);
        EXPECT_EQ(readListFile("LIST.ZMO", HeaderUse::Load), c.outcome) << c.what;
        EXPECT_EQ(questionCount, c.questions) << c.what;
        // Without a full header the time and the questions per game keep the values set above, yet
        // the question count still drops from 1 to 0 and the outcome is Complete.
        EXPECT_EQ(answerTime, c.headerRead ? 1500 : 2000) << c.what;
        EXPECT_EQ(askCount, c.headerRead ? 7 : 1) << c.what;
        EXPECT_EQ(listDate, c.headerRead ? "Data:  5/ 3/1994" : "Data: oggi") << c.what;
        if (c.questions > 0) {
            EXPECT_EQ(questions[c.questions].text.view(), "Domanda " + std::to_string(c.questions))
                << c.what;
        }
    }
    // What lies beyond the last question read is not taken.
    EXPECT_TRUE(questions[180].text.view() == "Domanda 180");
}

// Time text that is no valid number sets the time to 0; it does not leave the earlier 1234 in
// place.
TEST_F(QuestionFile, TimeTextOfTheHeader) {
    struct Case {
        std::string_view text;
        int time;
    };
    for (const Case& c : {Case{"2000", 2000}, Case{" 2000", 2000}, Case{"20a0", 0}, Case{"", 0},
                          Case{"70000", 0}, Case{"-100", 0}}) {
        writeFile("T.ZMO", questionFileBytes(1, c.text, 1));
        answerTime = 1234;
        readListFile("T.ZMO", HeaderUse::Load);
        EXPECT_EQ(answerTime, c.time) << '"' << c.text << '"';
    }
}

// A length byte beyond its field is cut to the field.
TEST_F(QuestionFile, OverlongLengthBytesAreCut) {
    std::string bytes = questionFileBytes(1, "2000", 1);
    bytes[256] = static_cast<char>(200);        // creator text
    // 31 is one past the 30 characters of the field, the smallest length that needs cutting.
    // Answer 2, between the two damaged fields, must come through unchanged.
    bytes[350 + 256] = static_cast<char>(31);   // answer 1
    bytes[350 + 318] = static_cast<char>(255);  // answer 3
    writeFile("L.ZMO", bytes);
    readListFile("L.ZMO", HeaderUse::Load);
    EXPECT_EQ(listCreator, programBanner);
    EXPECT_EQ(questions[1].answers[0].length, 30);
    EXPECT_EQ(questions[1].answers[2].length, 30);
    EXPECT_EQ(questions[1].answers[1].view(), "due");
}

// An append adds the question counts up to 180, keeps the smaller of the two times and adds the
// questions per game with no upper limit: 180 + 255 gives 435. The outcome is Partial only when
// questions were left out, so 179 + 1 is Complete while 150 + 50 is not.
TEST_F(QuestionFile, AppendMergesTheHeader) {
    struct Case {
        int count, ask, time;  // the list in memory
        int fileCount;
        std::string_view fileTime;
        int fileAsk;
        int mergedCount, mergedAsk, mergedTime;
        ReadOutcome outcome;
    };
    for (const Case& c :
         {Case{20, 8, 2000, 10, "1500", 5, 30, 13, 1500, ReadOutcome::Complete},
          Case{20, 8, 1000, 10, "1500", 5, 30, 13, 1000, ReadOutcome::Complete},
          Case{150, 10, 2000, 50, "2000", 5, 180, 15, 2000, ReadOutcome::Partial},
          Case{179, 10, 2000, 1, "2000", 1, 180, 11, 2000, ReadOutcome::Complete},
          Case{180, 180, 2000, 180, "500", 255, 180, 435, 500, ReadOutcome::Partial}}) {
        writeFile("ADD.ZMO", questionFileBytes(c.fileCount, c.fileTime, c.fileAsk, "Nuova"));
        clearList(listInMemory);
        questionCount = c.count;
        askCount = c.ask;
        answerTime = c.time;
        listFileName = "E:\\MIA.ZMO";
        listDate = "Data: 1/ 1/1990";
        EXPECT_EQ(readListFile("ADD.ZMO", HeaderUse::Append), c.outcome) << c.count;
        EXPECT_EQ(questionCount, c.mergedCount) << c.count;
        EXPECT_EQ(askCount, c.mergedAsk) << c.count;
        EXPECT_EQ(answerTime, c.mergedTime) << c.count;
        EXPECT_EQ(questions[c.count].text.length, 0) << "the old questions stay";
        // The file's first question lands right after the old ones, in slot 21 for a list of 20. A
        // list already at 180 has no such slot to look at.
        if (c.mergedCount > c.count) {
            EXPECT_EQ(questions[c.count + 1].text.view(), "Nuova 1");
        }
        // The list keeps its own name, date and creator. A load would have replaced the date and
        // given the creator as the whole 30-character banner.
        EXPECT_EQ(listFileName, "E:\\MIA.ZMO");
        EXPECT_EQ(listDate, "Data: 1/ 1/1990");
        EXPECT_EQ(listCreator, programBanner.substr(0, 10));
    }
}

// The questions per game are brought between 1 and the question count, so the 435 an append can
// leave becomes 180. With no questions the lower bound wins and gives 1, but the list is not
// playable. The question count itself is never changed.
TEST(GameBounds, FitListToGame) {
    struct Case {
        int count, ask;
        int fittedAsk;
        bool playable;
    };
    for (const Case& c : {Case{3, 2, 2, true}, Case{10, 13, 10, true}, Case{5, 0, 1, true},
                          Case{180, 435, 180, true}, Case{1, 1, 1, true}, Case{0, 1, 1, false},
                          Case{0, 7, 1, false}}) {
        questionCount = static_cast<std::int16_t>(c.count);
        askCount = static_cast<std::int16_t>(c.ask);
        fitListToGame(listInMemory);
        EXPECT_EQ(questionCount, c.count);
        EXPECT_EQ(askCount, c.fittedAsk) << c.count << "/" << c.ask;
        EXPECT_EQ(listPlayable(listInMemory), c.playable) << c.count << "/" << c.ask;
    }
}
