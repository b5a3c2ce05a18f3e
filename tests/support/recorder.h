// A front end for tests: answers message boxes from a script and keeps everything shown.
// Constructing one installs it; destroying it restores the previous front end.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/frontend.h"

struct RecordedBox {
    std::string caption;
    std::string text;
    UiButtons buttons;
    UiIcon icon;
    UiAnswer dflt;   // the default button (the first one when the asker gave none)
    UiOwner owner;   // UiOwner::None for a box shown without an owner window
};

struct RecordedMsg {
    UiWnd wnd;
    unsigned msg;
    uintptr_t wparam;
    intptr_t lparam;
    bool posted;
};

class UiRecorder {
public:
    UiRecorder();
    ~UiRecorder();
    UiRecorder(const UiRecorder&) = delete;
    UiRecorder& operator=(const UiRecorder&) = delete;

    // The next boxes get these answers in order; after that a box gets the default button
    // its asker gave, else Ok, Yes, or Cancel for retry boxes (a box without an owner window:
    // its first button).
    void Answer(UiAnswer a);
    // The fake handle that UiWindow gives for a target.
    static UiWnd Handle(UiTarget t) { return reinterpret_cast<UiWnd>(static_cast<intptr_t>(t) + 0x1000); }

    std::vector<RecordedBox> Boxes() const;
    std::vector<RecordedMsg> Messages() const;
    std::vector<std::string> WaitTexts() const;
    // The captions the wait dialog was given, in order.
    std::vector<std::string> WaitCaptions() const;
    // The addresses handed to the browser, in order (none is opened).
    std::vector<std::string> WebPages() const;
    // Messages with this number, in order.
    std::vector<RecordedMsg> MessagesOf(unsigned msg) const;
    int Beeps() const;
    void Clear();

    // The value SendUiMessage returns for a message number (default 0).
    void SetSendResult(unsigned msg, intptr_t result);
    // A stand-in for the receiving windows: called for every message sent (after it is
    // recorded, outside the recorder's lock); its answer is what SendUiMessage returns.
    // Null: the results above.
    void OnSend(std::function<intptr_t(const RecordedMsg&)> handler);

    // The next logon questions are answered with OK and these texts, in order; after that a
    // logon question is cancelled.
    void AnswerLogon(const std::string& user, const std::string& password);
    void CancelLogon();
    // The user names the logon questions were preset with, in order.
    std::vector<std::string> LogonQuestions() const;

private:
    friend struct RecorderAccess;
    mutable std::mutex mu_;
    std::deque<UiAnswer> answers_;
    std::vector<RecordedBox> boxes_;
    std::vector<RecordedMsg> msgs_;
    std::vector<std::string> waits_;
    std::vector<std::string> captions_;
    std::vector<std::string> pages_;
    std::map<unsigned, intptr_t> results_;
    std::function<intptr_t(const RecordedMsg&)> onSend_;
    struct LogonAnswer {
        bool ok;
        std::string user, password;
    };
    std::deque<LogonAnswer> logons_;
    std::vector<std::string> logonAsked_;
    int beeps_ = 0;
    const FrontEnd* prev_ = nullptr;
};
