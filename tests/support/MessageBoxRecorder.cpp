/*
 * Records message boxes instead of showing them by pointing the program's message-box seams at two
 * static trampolines that forward to the innermost live recorder. Each recorder saves the seams
 * and the previous recorder when built and restores both when destroyed, so recorders must end in
 * the reverse order of their creation. Recording and answer queues sit behind one mutex, because
 * boxes may arrive from worker threads.
 */
#include "MessageBoxRecorder.h"

namespace testsupport {

MessageBoxRecorder* MessageBoxRecorder::s_current = nullptr;

MessageBoxRecorder::MessageBoxRecorder(int defaultAnswer)
    : m_outer(s_current), m_saved(GetMessageBoxSeams()), m_defaultAnswer(defaultAnswer)
{
    s_current = this;
    GetMessageBoxSeams().pfnWindowBox = &MessageBoxRecorder::WindowBox;
    GetMessageBoxSeams().pfnAfxBox = &MessageBoxRecorder::ApplicationBox;
}

MessageBoxRecorder::~MessageBoxRecorder()
{
    // Restoring the saved seams and outer recorder, rather than clearing them, hands later boxes
    // back to an enclosing recorder.
    GetMessageBoxSeams() = m_saved;
    s_current = m_outer;
}

void MessageBoxRecorder::QueueAnswers(std::initializer_list<int> answers)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_answers.insert(m_answers.end(), answers.begin(), answers.end());
}

void MessageBoxRecorder::Clear()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_boxes.clear();
    m_answers.clear();
}

std::vector<RecordedBox> MessageBoxRecorder::Boxes() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_boxes;
}

std::vector<std::wstring> MessageBoxRecorder::Texts() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<std::wstring> texts;
    for (const RecordedBox& box : m_boxes)
        texts.push_back(box.text);
    return texts;
}

std::vector<UINT> MessageBoxRecorder::Types() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<UINT> types;
    for (const RecordedBox& box : m_boxes)
        types.push_back(box.type);
    return types;
}

size_t MessageBoxRecorder::Count() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_boxes.size();
}

int MessageBoxRecorder::WindowBox(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type)
{
    return s_current->Record(owner, text, caption, type);
}

int MessageBoxRecorder::ApplicationBox(LPCWSTR text, UINT type, UINT)
{
    // Application boxes have no owner or caption, so both are recorded as null and empty; the help
    // id is dropped.
    return s_current->Record(nullptr, text, nullptr, type);
}

int MessageBoxRecorder::Record(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // A null text or caption is stored as an empty string.
    m_boxes.push_back({owner, text ? text : L"", caption ? caption : L"", type});
    // Queued answers are used first, then the default for every further box; with {IDYES} queued
    // and default IDOK, two boxes get IDYES then IDOK.
    if (m_answers.empty())
        return m_defaultAnswer;
    const int answer = m_answers.front();
    m_answers.pop_front();
    return answer;
}

} // namespace testsupport
