/*
 * Replaces the program's front end with a table of static functions that note each box, message,
 * wait text, page and beep instead of showing it. The functions have no object of their own, so
 * they reach the live recorder through gActive. Tests queue answers beforehand and read copies of
 * the lists afterwards. One mutex guards both sides, so a reader never sees a half-written list.
 */
#include "support/recorder.h"

#include <cstdio>

namespace {
UiRecorder* gActive = nullptr;
}

struct RecorderAccess {
    static UiAnswer FirstButton(UiButtons b)
    {
        switch (b) {
        case UiButtons::YesNo:
        case UiButtons::YesNoCancel: return UiAnswer::Yes;
        case UiButtons::RetryCancel: return UiAnswer::Retry;
        default: return UiAnswer::Ok;
        }
    }
    // The three box calls end here. A queued answer wins and is used up, whatever buttons the box
    // has; otherwise unscripted is returned. dflt is only noted, which lets a box's default differ
    // from the answer it gets.
    static UiAnswer Record(const char* caption, const char* text, UiButtons b, UiIcon i, UiAnswer dflt,
                           UiAnswer unscripted, UiOwner owner = UiOwner::Main)
    {
        UiRecorder* r = gActive;
        std::lock_guard<std::mutex> g(r->mu_);
        r->boxes_.push_back({caption ? caption : "", text ? text : "", b, i, dflt, owner});
        if (!r->answers_.empty()) {
            UiAnswer a = r->answers_.front();
            r->answers_.pop_front();
            return a;
        }
        return unscripted;
    }
    static UiAnswer Ask(const char* caption, const char* text, UiButtons b, UiIcon i)
    {
        const UiAnswer first = FirstButton(b);
        // Without a scripted answer a Retry/Cancel box is noted with default Retry but answers
        // Cancel, so a caller that loops while told to retry comes to an end. Other boxes answer
        // with their first button, for example Yes for YesNoCancel.
        return Record(caption, text, b, i, first, b == UiButtons::RetryCancel ? UiAnswer::Cancel : first);
    }
    static UiAnswer AskDefault(const char* caption, const char* text, UiButtons b, UiIcon i, UiAnswer dflt)
    {
        return Record(caption, text, b, i, dflt, dflt);
    }
    static UiAnswer AskNoOwner(const char* caption, const char* text, UiButtons b, UiIcon i, UiAnswer dflt)
    {
        return Record(caption, text, b, i, dflt, dflt, UiOwner::None);
    }
    static void OpenWebPage(const char* address)
    {
        UiRecorder* r = gActive;
        std::lock_guard<std::mutex> g(r->mu_);
        r->pages_.push_back(address);
    }
    static intptr_t Send(UiWnd w, unsigned m, uintptr_t wp, intptr_t lp)
    {
        UiRecorder* r = gActive;
        // Copied under the lock and called after it is released: the mutex is not recursive, so a
        // handler that called Messages() or Answer() under the lock would block on itself.
        std::function<intptr_t(const RecordedMsg&)> handler;
        const RecordedMsg rec{w, m, wp, lp, false};
        {
            std::lock_guard<std::mutex> g(r->mu_);
            r->msgs_.push_back(rec);
            handler = r->onSend_;
            // Fixed results count only when no handler is set. A message number without one gives
            // 0.
            if (!handler) {
                auto it = r->results_.find(m);
                return it == r->results_.end() ? 0 : it->second;
            }
        }
        return handler(rec);
    }
    static bool AskLogon(char* user, char* password)
    {
        UiRecorder* r = gActive;
        std::lock_guard<std::mutex> g(r->mu_);
        // Noted first, since user carries the caller's suggested name in and is overwritten below
        // by the scripted one.
        r->logonAsked_.push_back(user);
        // An empty queue and a scripted cancel both return false with the two buffers untouched,
        // but the scripted cancel is also removed so that the next question gets the next entry.
        if (r->logons_.empty() || !r->logons_.front().ok) {
            if (!r->logons_.empty()) r->logons_.pop_front();
            return false;
        }
        const UiRecorder::LogonAnswer a = r->logons_.front();
        r->logons_.pop_front();
        // Both buffers must hold kLogonFieldSize bytes. Longer scripted text is cut to
        // kLogonFieldSize - 1 characters and the terminating zero.
        std::snprintf(user, kLogonFieldSize, "%s", a.user.c_str());
        std::snprintf(password, kLogonFieldSize, "%s", a.password.c_str());
        return true;
    }
    static bool Post(UiWnd w, unsigned m, uintptr_t wp, intptr_t lp)
    {
        UiRecorder* r = gActive;
        std::lock_guard<std::mutex> g(r->mu_);
        r->msgs_.push_back({w, m, wp, lp, true});
        return true;
    }
    static UiWnd Window(UiTarget t) { return UiRecorder::Handle(t); }
    static void WaitShow(const char* text)
    {
        UiRecorder* r = gActive;
        std::lock_guard<std::mutex> g(r->mu_);
        r->waits_.push_back(text ? text : "");
    }
    static void WaitCaption(const char* text)
    {
        UiRecorder* r = gActive;
        std::lock_guard<std::mutex> g(r->mu_);
        r->captions_.push_back(text ? text : "");
    }
    static void WaitProgress(int) {}
    static void WaitClose() {}
    static void Beep()
    {
        UiRecorder* r = gActive;
        std::lock_guard<std::mutex> g(r->mu_);
        ++r->beeps_;
    }
};

namespace {
// Filled by position, so the entries must follow the member order of FrontEnd; a new call there
// needs its entry at the same place here.
const FrontEnd kRecorder = {RecorderAccess::Ask, RecorderAccess::Send, RecorderAccess::Post,
                            RecorderAccess::Window, RecorderAccess::WaitShow,
                            RecorderAccess::WaitProgress, RecorderAccess::WaitClose,
                            RecorderAccess::Beep, RecorderAccess::AskDefault, RecorderAccess::OpenWebPage,
                            RecorderAccess::WaitCaption, RecorderAccess::AskLogon, RecorderAccess::AskNoOwner};
}

UiRecorder::UiRecorder()
{
    // Must come before SetFrontEnd, because the table's functions use gActive unchecked.
    gActive = this;
    prev_ = SetFrontEnd(&kRecorder);
}

UiRecorder::~UiRecorder()
{
    // The previous table goes back first, so that calls made through the front end no longer lead
    // here once gActive is null.
    SetFrontEnd(prev_);
    gActive = nullptr;
}

void UiRecorder::Answer(UiAnswer a)
{
    std::lock_guard<std::mutex> g(mu_);
    answers_.push_back(a);
}

std::vector<RecordedBox> UiRecorder::Boxes() const
{
    std::lock_guard<std::mutex> g(mu_);
    return boxes_;
}

std::vector<RecordedMsg> UiRecorder::Messages() const
{
    std::lock_guard<std::mutex> g(mu_);
    return msgs_;
}

std::vector<RecordedMsg> UiRecorder::MessagesOf(unsigned msg) const
{
    std::lock_guard<std::mutex> g(mu_);
    std::vector<RecordedMsg> out;
    for (const auto& m : msgs_)
        if (m.msg == msg) out.push_back(m);
    return out;
}

std::vector<std::string> UiRecorder::WaitCaptions() const
{
    std::lock_guard<std::mutex> g(mu_);
    return captions_;
}

std::vector<std::string> UiRecorder::WaitTexts() const
{
    std::lock_guard<std::mutex> g(mu_);
    return waits_;
}

std::vector<std::string> UiRecorder::WebPages() const
{
    std::lock_guard<std::mutex> g(mu_);
    return pages_;
}

int UiRecorder::Beeps() const
{
    std::lock_guard<std::mutex> g(mu_);
    return beeps_;
}

// Drops the records and the queued answers, but keeps the results from SetSendResult and the
// OnSend handler, which go on answering sent messages.
void UiRecorder::Clear()
{
    std::lock_guard<std::mutex> g(mu_);
    answers_.clear();
    boxes_.clear();
    msgs_.clear();
    waits_.clear();
    captions_.clear();
    pages_.clear();
    logons_.clear();
    logonAsked_.clear();
    beeps_ = 0;
}

void UiRecorder::SetSendResult(unsigned msg, intptr_t result)
{
    std::lock_guard<std::mutex> g(mu_);
    // A second call for the same message replaces its result, and the result is not used up by
    // sending.
    results_[msg] = result;
}

void UiRecorder::OnSend(std::function<intptr_t(const RecordedMsg&)> handler)
{
    std::lock_guard<std::mutex> g(mu_);
    // An empty function removes the handler, and Send falls back to the fixed results.
    onSend_ = std::move(handler);
}

void UiRecorder::AnswerLogon(const std::string& user, const std::string& password)
{
    std::lock_guard<std::mutex> g(mu_);
    logons_.push_back({true, user, password});
}

void UiRecorder::CancelLogon()
{
    std::lock_guard<std::mutex> g(mu_);
    logons_.push_back({false, "", ""});
}

std::vector<std::string> UiRecorder::LogonQuestions() const
{
    std::lock_guard<std::mutex> g(mu_);
    return logonAsked_;
}
