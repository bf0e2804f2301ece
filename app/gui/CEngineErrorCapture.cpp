#include "CEngineErrorCapture.h"

#include "NEal.h"

#include <string>

namespace {

// Room for the engine's report of a refused disk set (its path, its line and the fault) many
// times over.
const DWORD kPipeBytes = 64 * 1024;

} // namespace

CEngineErrorCapture::CEngineErrorCapture()
{
    if (!::CreatePipe(&m_read, &m_write, nullptr, kPipeBytes)) {
        m_read = m_write = nullptr;
        return;
    }
    NEal::RedirectStdIo(::GetStdHandle(STD_INPUT_HANDLE), ::GetStdHandle(STD_OUTPUT_HANDLE), m_write);
}

CEngineErrorCapture::~CEngineErrorCapture()
{
    GiveBack();
    if (m_read != nullptr)
        ::CloseHandle(m_read);
}

void CEngineErrorCapture::GiveBack()
{
    if (m_write == nullptr)
        return;
    NEal::RedirectStdIo(::GetStdHandle(STD_INPUT_HANDLE), ::GetStdHandle(STD_OUTPUT_HANDLE),
                        ::GetStdHandle(STD_ERROR_HANDLE));
    // With the last writing end closed the reads below end where the engine's text ends.
    ::CloseHandle(m_write);
    m_write = nullptr;
}

std::wstring CEngineErrorCapture::Take()
{
    GiveBack();
    if (m_read == nullptr)
        return std::wstring();
    std::string bytes;
    char buffer[4096];
    DWORD read = 0;
    while (::ReadFile(m_read, buffer, sizeof(buffer), &read, nullptr) && read > 0)
        bytes.append(buffer, read);
    ::CloseHandle(m_read);
    m_read = nullptr;
    // The engine writes UTF-8 lines ending in CR LF to a handle that is no console.
    std::wstring text;
    const int length = static_cast<int>(bytes.size());
    const int wide = length > 0 ? ::MultiByteToWideChar(CP_UTF8, 0, bytes.data(), length, nullptr, 0) : 0;
    if (wide > 0) {
        text.resize(static_cast<size_t>(wide));
        ::MultiByteToWideChar(CP_UTF8, 0, bytes.data(), length, &text[0], wide);
    }
    std::wstring lines;
    for (wchar_t c : text)
        if (c != L'\r')
            lines += c;
    while (!lines.empty() && lines.back() == L'\n')
        lines.pop_back();
    return lines;
}
