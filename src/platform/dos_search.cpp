/*
 * Takes one snapshot of a directory, keeps what passes the mask and the pattern in the caller's
 * record, and hands the matches out one at a time. findFirst builds that list and ends in
 * findNext, which copies the next match into the record's public fields. The status is one
 * variable shared by all records, so it tells only of the latest call.
 */
#include "platform/dos_search.h"

#include "platform/dos_errors.h"
#include "platform/dos_names.h"
#include "platform/dos_paths.h"

namespace dos {
namespace {

int searchStatus = 0;

}  // namespace

namespace paths {
void resetSearch() {
    searchStatus = 0;
}
}  // namespace paths

int dosError() {
    return searchStatus;
}

void findFirst(std::string_view dosPattern, std::uint8_t attrMask, SearchRec& rec) {
    rec.found_.clear();
    rec.next_ = 0;
    const paths::Location loc = paths::locate(dosPattern, true);
    int error = loc.error;
    std::vector<paths::Entry> entries;
    if (!error) entries = paths::readDirectory(loc.dirReal, loc.rootReal, error);
    if (error) {
        // Every failure to locate or read the directory ends in this one code. The record's list
        // is already empty, so a findNext after it gives NoMoreFiles.
        searchStatus = PathNotFound;
        return;
    }
    const bool directories = (attrMask & AttrDirectory) != 0;
    const bool hidden = (attrMask & AttrHidden) != 0;
    if (directories && !loc.dosDirs.empty()) {
        for (const char* dots : {".", ".."}) {
            if (wildcardMatch(dots, loc.name)) rec.found_.push_back({dots, AttrDirectory, 0});
        }
    }
    for (const paths::Entry& e : entries) {
        // Hidden entries come up only when the mask asks for them, as on DOS.
        const bool isHidden = !e.hostName.empty() && e.hostName[0] == '.';
        if (isHidden && !hidden) continue;
        std::uint8_t attr = isHidden ? AttrHidden : 0;
        if (e.kind == paths::Kind::Regular) {
            attr |= AttrArchive | (e.readOnly ? AttrReadOnly : 0);
        } else if (e.kind == paths::Kind::Directory && directories) {
            attr |= AttrDirectory;
        } else {
            continue;
        }
        if (wildcardMatch(e.dosName, loc.name)) rec.found_.push_back({e.dosName, attr, e.size});
    }
    // Delivers the first match, or sets NoMoreFiles when nothing was kept.
    findNext(rec);
}

void findNext(SearchRec& rec) {
    if (rec.next_ >= rec.found_.size()) {
        searchStatus = NoMoreFiles;
        return;
    }
    const SearchRec::Found& f = rec.found_[rec.next_++];
    rec.name = f.name;
    rec.attr = f.attr;
    rec.size = f.size;
    searchStatus = 0;
}

}  // namespace dos
