// CScriptRunner: script mode of the engine (NEal::RunScriptOnEngine). Reads a file of engine
// commands (README.md lists them), runs them one by one against the model through CEal objects
// and writes results to the redirected output and faults, with their line, to the error
// output. Stops at the first command that fails. Runs on the caller's thread.
#pragma once

#include <windows.h>
#include <string>
#include <vector>

class CScriptRunner {
public:
    CScriptRunner(HANDLE out, HANDLE err) : m_out(out), m_err(err) {}
    CScriptRunner(const CScriptRunner&) = delete;
    CScriptRunner& operator=(const CScriptRunner&) = delete;

    // 0 when every command succeeded, 1 when one failed, 2 when the file cannot be read.
    int RunFile(const wchar_t* path);
    int RunText(const std::wstring& text);
    // Writes a line to a redirected handle: to a console as it is, elsewhere as UTF-8. Nothing
    // when the handle is null or invalid.
    static void Write(HANDLE handle, const std::wstring& text);

private:
    struct SArgs {
        std::vector<std::wstring> words;
        std::vector<std::pair<std::wstring, std::wstring>> values;
        const std::wstring* Get(const wchar_t* key) const;
    };

    bool Command(const SArgs& args, std::wstring& error);
    bool ListDisks();
    bool ListSpaces(const SArgs& args, std::wstring& error);
    bool Create(const SArgs& args, std::wstring& error);
    bool OnSpace(const SArgs& args, std::wstring& error);

    HANDLE m_out;
    HANDLE m_err;
};
