// The file questions for tests: answers save-file dialogs from a script and keeps the files
// handed to the viewer (none opens). Constructing one installs it; destroying it restores the
// previous calls.
#pragma once

#include <deque>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/fileui.h"

class FileUiRecorder {
public:
    FileUiRecorder();
    ~FileUiRecorder();
    FileUiRecorder(const FileUiRecorder&) = delete;
    FileUiRecorder& operator=(const FileUiRecorder&) = delete;

    // The next save-file dialogs are answered with OK and these paths, in order; after that a
    // save-file dialog is cancelled.
    void AnswerSaveFile(const std::string& path);
    // The save-file dialogs shown, in order.
    std::vector<SaveFileQuestion> SaveFileQuestions() const;
    // The files handed to the viewer with their parameters, in order.
    std::vector<std::pair<std::string, std::string>> OpenedFiles() const;

private:
    friend struct FileUiRecorderAccess;
    mutable std::mutex mu_;
    std::deque<std::string> svar_;
    std::vector<SaveFileQuestion> spurgt_;
    std::vector<std::pair<std::string, std::string>> aabnet_;
    const FileUi* prev_ = nullptr;
};
