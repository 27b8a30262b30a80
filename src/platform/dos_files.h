// Files of fixed-size records, as a DOS run-time offers them: assign a name,
// create (replacing) or open for reading, read or write one record at a time,
// end of file, close. Every step leaves its outcome as the pending I/O error,
// which ioResult() hands over once and clears (0 when the step worked).
//
// A file's full path (drive, directories, name) is at most MaxPathLength
// characters, as a program's strings hold it: a longer one is not found.
//
// Codes: 2 file not found, 3 path not found (also a name that cannot be a DOS
// file name when creating, or a path longer than MaxPathLength), 4 too many open files, 5 access
// denied (a directory, a FIFO, a device or a read-only file matching the name; such a name is never
// opened for reading or writing and never blocks), 15 a drive C..Z with nothing behind it, 100 read
// past the end, 101 disk write error (the disk is full), 103 file not open, 104 not open for
// reading, 105 not open for writing, 150 write-protected (a read-only file system), 152 drive not
// ready (A: or B: with nothing behind it, or a drive whose directory is missing), 162 hardware
// failure (any other failure of the disk); 80 file exists, only for a file
// created under a new name (Creation::NewNameOnly) whose name was taken.
//
// Replacing never loses the old file: rewrite() writes a new file beside it,
// and only a close() after every record was written puts it in the old one's
// place. Until then the old file stays as it was, byte for byte; abandon(), a
// write that failed and was not repeated, or a RecordFile destroyed unclosed
// removes the new file and keeps the old one.
//
// A file created under a new name may also be told never to replace
// anything (Creation::NewNameOnly): the name a save found free when it asked
// is then taken at close() only while it is still free, so that a file
// another program saved there since is never lost.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace dos {

inline constexpr std::size_t MaxPathLength = 255;

// What rewrite() may do to a file that has the name: replace it (as DOS
// does), or leave it alone and fail with 80.
enum class Creation { MayReplace, NewNameOnly };

struct RecordFile {
    RecordFile() = default;
    ~RecordFile();  // an unclosed file is abandoned
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;

    // The name as assigned.
    const std::string& name() const { return name_; }
    bool isOpen() const { return mode_ != Mode::Closed; }

  private:
    enum class Mode { Closed, Input, Output };
    std::string name_;
    Mode mode_ = Mode::Closed;
    int fd_ = -1;
    std::size_t recordSize_ = 128;
    std::int64_t position_ = 0;  // in records
    // Output: the new file being written and the name it will take.
    std::string tempPath_;
    std::string targetPath_;
    // A write failed at position_: its bytes, to tell a repeat of the same
    // write from going on without it.
    bool writeFailed_ = false;
    int writeError_ = 0;
    std::vector<unsigned char> failedRecord_;
    bool recordLost_ = false;   // a record was skipped: the new file is incomplete
    bool newNameOnly_ = false;  // the target must not be there when the file takes its name

    friend void assign(RecordFile&, std::string_view);
    friend void rewrite(RecordFile&, std::size_t, Creation);
    friend void reset(RecordFile&, std::size_t);
    friend void readRecord(RecordFile&, void*);
    friend void writeRecord(RecordFile&, const void*);
    friend bool eof(RecordFile&);
    friend std::int64_t fileSize(RecordFile&);
    friend std::int64_t filePos(RecordFile&);
    friend void seek(RecordFile&, std::int64_t);
    friend void close(RecordFile&);
    friend void abandon(RecordFile&);
};

// Gives the file its DOS name (a path, or a name in the current directory of
// the current drive); the name is looked up when the file is opened. A file
// still open is abandoned first.
void assign(RecordFile& f, std::string_view dosName);
// Creates the file for records of recordSize bytes, replacing an existing file
// of that name at close(). A new file takes the upper-case name; an existing
// one keeps its Linux name and permissions. With NewNameOnly a file of that
// name is left alone: 80 at once when it is there (5 for a directory, a FIFO
// or a device, as always), and 80 at close() when another program created it
// while the records were written.
void rewrite(RecordFile& f, std::size_t recordSize, Creation creation = Creation::MayReplace);
// Opens an existing regular file for reading records of recordSize bytes.
void reset(RecordFile& f, std::size_t recordSize);
// Reads the next whole record into record (recordSize bytes). Past the last
// whole record: 100, and record is left untouched.
void readRecord(RecordFile& f, void* record);
// Writes record (recordSize bytes) as the next record. A failed write leaves
// the position where it was: writing the same bytes again is its repeat (Retry);
// writing other bytes, or closing, means the failed record was left out
// (Ignore), and the new file will then not replace the old one.
void writeRecord(RecordFile& f, const void* record);
// Whether the position is at (or past) the last whole record; true when not
// open (with 103 pending).
bool eof(RecordFile& f);
// Whole records in the file (records written so far when creating).
std::int64_t fileSize(RecordFile& f);
// The number of the next record to be read or written (0 = the first).
std::int64_t filePos(RecordFile& f);
// Makes record the next one to be read (an open file read from; 0 pending, or
// 103/104 for a file not open for reading).
void seek(RecordFile& f, std::int64_t record);
// Closes the file. A new file replaces the old one only here, and only when
// every write worked or was repeated until it did; otherwise it is removed,
// the old file stays, and the write's error (or the failure of putting the new
// file in place: 101, 150, 162, or 80 for a new name taken meanwhile) is
// pending.
void close(RecordFile& f);
// The command was abandoned: a new file is removed and the old one kept; a file
// open for reading is closed. Leaves the pending error as it is.
void abandon(RecordFile& f);

// The pending I/O error of the last file step, or of chDir; cleared by reading.
int ioResult();
// The same, left pending.
int ioPending();

}  // namespace dos
