/*
 * Stands in for the program's file calls through a table of two static functions, which find the
 * live recorder through gAktiv. Save questions are noted before a scripted path is taken, so
 * cancelled ones are kept too. A mutex guards the lists on both the calling and the test side.
 */
#include "support/fileui_recorder.h"

namespace {
FileUiRecorder* gAktiv = nullptr;
}

struct FileUiRecorderAccess {
    static bool AskSaveFile(const SaveFileQuestion& q, std::string* path)
    {
        FileUiRecorder* r = gAktiv;
        std::lock_guard<std::mutex> g(r->mu_);
        r->spurgt_.push_back(q);
        if (r->svar_.empty()) return false;
        *path = r->svar_.front();
        r->svar_.pop_front();
        return true;
    }
    static void OpenFile(const char* path, const char* parameters)
    {
        FileUiRecorder* r = gAktiv;
        std::lock_guard<std::mutex> g(r->mu_);
        r->aabnet_.emplace_back(path, parameters);
    }
};

namespace {
const FileUi kOptager = {FileUiRecorderAccess::AskSaveFile, FileUiRecorderAccess::OpenFile};
}

FileUiRecorder::FileUiRecorder()
{
    // Set before the table goes in, because its functions use gAktiv without a null check.
    gAktiv = this;
    prev_ = SetFileUi(&kOptager);
}

FileUiRecorder::~FileUiRecorder()
{
    SetFileUi(prev_);
    gAktiv = nullptr;
}

void FileUiRecorder::AnswerSaveFile(const std::string& path)
{
    std::lock_guard<std::mutex> g(mu_);
    svar_.push_back(path);
}

std::vector<SaveFileQuestion> FileUiRecorder::SaveFileQuestions() const
{
    std::lock_guard<std::mutex> g(mu_);
    return spurgt_;
}

std::vector<std::pair<std::string, std::string>> FileUiRecorder::OpenedFiles() const
{
    std::lock_guard<std::mutex> g(mu_);
    return aabnet_;
}
