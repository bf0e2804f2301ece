// CEngineErrorCapture: what the disk engine writes to its standard error while it starts (a
// disk-set file it refused, say), kept so that the disk map can say why it shows no disk. For
// its lifetime the engine's error output is one end of a pipe (NEal::RedirectStdIo); Take gives
// the engine the process's standard handles back and reads what came. The engine writes a line
// or two at its start, far less than the pipe holds, so it never waits for a reader.
// Threads: made, taken and destroyed on one thread (the engine starter's).
#pragma once

#include <windows.h>
#include <string>

class CEngineErrorCapture
{
public:
    CEngineErrorCapture();
    ~CEngineErrorCapture();
    CEngineErrorCapture(const CEngineErrorCapture&) = delete;
    CEngineErrorCapture& operator=(const CEngineErrorCapture&) = delete;

    // Ends the capture and answers what the engine wrote, its lines joined by line breaks
    // without a last one; empty when it wrote nothing or the pipe could not be made.
    std::wstring Take();

private:
    // The engine writes to the process's standard handles again (those script mode gives it).
    void GiveBack();

    HANDLE m_read = nullptr;
    HANDLE m_write = nullptr;
};
