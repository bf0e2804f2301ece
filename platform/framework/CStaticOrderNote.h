// Notes the construction and destruction of one of the program's ordered process-wide objects,
// so that the order the linker and the run-time produce can be read from outside the process.
// A note is defined right after its object, in the same file and with the same order: it is
// built right after the object and destroyed right before it.
//
// The notes are kept only when the environment variable QUON_STATIC_ORDER names a file: each
// appends one line, "built <object>" or "destroyed <object>". The file is opened and closed for
// every line and nothing else is used, so a note works at any point of static construction and
// of the exit. Without the variable a note costs one look-up of the variable.
// First thread at construction, the exiting thread at destruction.
#pragma once

#include <windows.h>

class CStaticOrderNote
{
public:
    explicit CStaticOrderNote(const char* object);
    ~CStaticOrderNote();
    CStaticOrderNote(const CStaticOrderNote&) = delete;
    CStaticOrderNote& operator=(const CStaticOrderNote&) = delete;

    // Appends "<event> <object>" when the notes are kept.
    static void Note(const char* event, const char* object);

private:
    const char* m_object;
};
