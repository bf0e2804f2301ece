#pragma once
// Where the tooltips take the time from: GetTickCount. Tests install their own clock for their
// lifetime with Scoped. Read on the user-interface thread.
#include <windows.h>

class CTKPTickSource {
public:
    virtual ~CTKPTickSource() = default;
    virtual DWORD Now() { return ::GetTickCount(); }

    // The source in use (never null).
    static CTKPTickSource& Current();
    // Installs a source (null restores GetTickCount); answers the previous one.
    static CTKPTickSource* Install(CTKPTickSource* source);

    // Installs a source for its own lifetime and puts the previous one back after.
    class Scoped {
    public:
        explicit Scoped(CTKPTickSource& source) : m_previous(Install(&source)) {}
        ~Scoped() { Install(m_previous); }
        Scoped(const Scoped&) = delete;
        Scoped& operator=(const Scoped&) = delete;

    private:
        CTKPTickSource* m_previous;
    };
};
