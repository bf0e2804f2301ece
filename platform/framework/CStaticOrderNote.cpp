/*
 * Appends one "<event> <object>" line to the file named by the environment variable, opening and
 * closing the file for each line. The constructor writes "built" and the destructor writes
 * "destroyed", both through Note.
 */
#include "CStaticOrderNote.h"

#include <cstdio>

namespace {

const wchar_t kVariable[] = L"QUON_STATIC_ORDER";

} // namespace

CStaticOrderNote::CStaticOrderNote(const char* object) : m_object(object)
{
    Note("built", m_object);
}

CStaticOrderNote::~CStaticOrderNote()
{
    Note("destroyed", m_object);
}

void CStaticOrderNote::Note(const char* event, const char* object)
{
    wchar_t path[MAX_PATH + 1];
    // A return of 0 means the variable is unset; a value above MAX_PATH is the size a longer path
    // would need, so that path is dropped rather than used cut short.
    const DWORD length = ::GetEnvironmentVariableW(kVariable, path, MAX_PATH + 1);
    if (length == 0 || length > MAX_PATH || event == nullptr || object == nullptr)
        return;
    char line[128];
    const int size = std::snprintf(line, sizeof(line), "%s %s\n", event, object);
    // A result of 128 or more means the line was cut off, so nothing is written.
    if (size <= 0 || size >= static_cast<int>(sizeof(line)))
        return;
    HANDLE file = ::CreateFileW(path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;
    DWORD written = 0;
    ::WriteFile(file, line, static_cast<DWORD>(size), &written, nullptr);
    ::CloseHandle(file);
}
