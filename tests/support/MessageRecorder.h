#pragma once
#include <windows.h>
#include <gtest/gtest.h>
#include <climits>
#include <initializer_list>
#include <string>
#include <vector>

namespace testsupport {

// How a message reached a recorded window, and what an expected entry asks of it.
enum MessageFlag : unsigned {
    kSent = 0x01,      // delivered by SendMessage or a direct call of the window procedure
    kPosted = 0x02,    // taken from the thread's queue (posted, input, timer and paint messages)
    kParent = 0x04,    // delivered to the parent, not to the window under test
    kDefProc = 0x08,   // delivered while a default procedure ran (DefWindowProc or a system class's own)
    kOptional = 0x10,  // expected entries only: may be missing
    kWParam = 0x20,    // expected entries only: wParam must match
    kLParam = 0x40,    // expected entries only: lParam must match
    kCode = 0x80,      // expected entries only: the notification code must match
};

// One entry of an expected sequence. `code` is the notification code of WM_COMMAND (the high
// word of wParam) and WM_NOTIFY (NMHDR::code); other messages record 0.
struct ExpectedMessage {
    UINT message;
    unsigned flags;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    int code = 0;
};

struct RecordedMessage {
    HWND hwnd;
    UINT message;
    unsigned flags;
    WPARAM wParam;
    LPARAM lParam;
    int code;
};

// A readable name of a message ("WM_SIZE", "WM_USER+5", "0xC123").
std::string MessageName(UINT message);

// Compares a recorded sequence with an expected table. Entries match in order; an expected entry
// marked kOptional may be skipped. Answers an empty string on a match, otherwise a report that
// lists both sequences and marks the first entries that differ.
std::string CompareSequences(const ExpectedMessage* expected, size_t count,
                             const std::vector<RecordedMessage>& recorded);

// Records the messages that reach a window under test and its parent, in the order they arrive,
// noting whether each was sent or posted and whether a default procedure delivered it, and
// answers chosen parent messages as scripted (to test a veto).
//
// The recorder subclasses both windows for its lifetime and must live on their thread. It
// leaves out messages that only reflect the environment (WM_GETICON, WM_GETOBJECT, IME
// notifications, ...); Ignore adds more. A recorded window that is destroyed stops recording.
class MessageRecorder {
public:
    static constexpr int kAnyCode = INT_MIN;

    // Records the window and its parent (GetParent; none for a top-level window).
    explicit MessageRecorder(HWND window);
    // Records the window and the given parent window (may be null).
    MessageRecorder(HWND window, HWND parent);
    ~MessageRecorder();
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    void Ignore(std::initializer_list<UINT> messages);
    // From now on only these messages are recorded (the rest still run as usual), for tests
    // whose point is a few messages among a control's many.
    void RecordOnly(std::initializer_list<UINT> messages);
    void Clear() { m_messages.clear(); }
    const std::vector<RecordedMessage>& Messages() const { return m_messages; }

    // From now on the parent answers `message` (with this notification code, or any code)
    // with `result` instead of running its own procedure. The message is still recorded.
    void AnswerParent(UINT message, int code, LRESULT result);
    void ForgetAnswers() { m_answers.clear(); }

    // Success when the recorded sequence matches the table; otherwise both lists.
    testing::AssertionResult Matches(const ExpectedMessage* expected, size_t count) const;
    template <size_t N>
    testing::AssertionResult Matches(const ExpectedMessage (&expected)[N]) const
    {
        return Matches(expected, N);
    }

private:
    struct Answer {
        UINT message;
        int code;
        LRESULT result;
    };

    static LRESULT CALLBACK SubclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                         UINT_PTR id, DWORD_PTR refData);
    LRESULT Receive(HWND hwnd, bool parent, UINT message, WPARAM wParam, LPARAM lParam);
    bool IsIgnored(UINT message) const;
    const Answer* FindAnswer(UINT message, int code) const;
    void Attach(HWND hwnd, bool parent);
    void Detach(HWND hwnd, bool parent);
    UINT_PTR SubclassId(bool parent) const { return reinterpret_cast<UINT_PTR>(this) + (parent ? 1 : 0); }

    HWND m_window = nullptr;
    HWND m_parent = nullptr;
    std::vector<UINT> m_ignored;
    std::vector<UINT> m_only;   // empty: everything not ignored
    std::vector<Answer> m_answers;
    std::vector<RecordedMessage> m_messages;
};

} // namespace testsupport
