#pragma once
#include <windows.h>
#include <deque>
#include <initializer_list>
#include <mutex>
#include <string>
#include <vector>

#include "MessageBoxes.h"

namespace testsupport {

struct RecordedBox {
    HWND owner;           // null for the application boxes (AfxMessageBox)
    std::wstring text;
    std::wstring caption; // empty when the box takes the application's name
    UINT type;            // MB_ flags: buttons, icon, modality
};

// While alive, every message box the program opens (window boxes and application boxes) is
// recorded instead of shown and answered as scripted: with the queued answers first, then with
// the default answer. Boxes may come from any thread. Recorders nest; the innermost one answers,
// and the outer one takes over again when it ends.
class MessageBoxRecorder {
public:
    explicit MessageBoxRecorder(int defaultAnswer = IDOK);
    ~MessageBoxRecorder();
    MessageBoxRecorder(const MessageBoxRecorder&) = delete;
    MessageBoxRecorder& operator=(const MessageBoxRecorder&) = delete;

    // Answers for the next boxes, in order.
    void QueueAnswers(std::initializer_list<int> answers);
    void Clear();

    std::vector<RecordedBox> Boxes() const;
    std::vector<std::wstring> Texts() const;
    std::vector<UINT> Types() const;
    size_t Count() const;

private:
    static int WindowBox(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type);
    static int ApplicationBox(LPCWSTR text, UINT type, UINT helpId);
    int Record(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type);

    static MessageBoxRecorder* s_current;
    MessageBoxRecorder* m_outer;
    MessageBoxSeams m_saved;
    int m_defaultAnswer;
    mutable std::mutex m_mutex;
    std::deque<int> m_answers;
    std::vector<RecordedBox> m_boxes;
};

} // namespace testsupport
