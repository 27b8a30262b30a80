// The results file of each game, beside the list: named when the game
// starts, written whole again whenever a question closes, each time under a
// temporary name first, so the file on disk is always a complete one.
#pragma once

#include <string>

namespace classroom::server {

class ResultsFile {
  public:
    explicit ResultsFile(std::string listPath) : listPath_(std::move(listPath)) {}

    // A new game: a name of its own, from the local time now.
    void beginGame();
    // false with an Italian reason.
    bool write(const std::string& csv, std::string& error);
    const std::string& path() const { return path_; }
    std::string fileName() const;  // without the folder

  private:
    std::string listPath_;
    std::string path_;
};

}  // namespace classroom::server
