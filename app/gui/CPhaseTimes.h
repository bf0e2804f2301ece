#pragma once
// A record of how long the program's phases take (start-up, loading the disk map, a rescan),
// for the start-up benchmark. It is kept only when the environment variable QUON_PHASE_TIMES
// names a file: each phase is appended to it as one line "name start end", in milliseconds of
// the performance counter (one clock for every process of the machine, so the reader can set
// the phases beside its own times). Without the variable every call returns at once.
// Any thread.
#include <windows.h>

class CPhaseTimes {
public:
    // Whether the record is kept (the variable is read once).
    static bool Enabled();
    // Milliseconds on the performance counter.
    static double Now();
    // Appends one phase; nothing when the record is not kept.
    static void Record(const wchar_t* name, double startMs, double endMs);
    // Starts a phase that ends at the next idle pass of the user-interface thread's message
    // loop: the loop is idle only once no window of the thread waits for a paint, so the phase
    // ends when what a command changed is drawn. A later mark before that pass replaces it.
    static void UntilIdle(const wchar_t* name);
    // Called by the message loop's idle pass: ends the phase UntilIdle started, if any, and the
    // one UntilPainted started.
    static void Idle();
    // Starts a phase that ends at the first pass of the user-interface thread's message loop at
    // which no window of the thread waits for a paint, idle or not: the blocks' fade-in keeps
    // the loop busy with its timers long after every window was drawn once. A later mark
    // before that pass replaces it.
    static void UntilPainted(const wchar_t* name);
    // Whether the phase UntilPainted started is still open.
    static bool WaitsForPainted();
    // Called by the message loop when no window of its thread waits for a paint: ends the phase
    // UntilPainted started, if any.
    static void Painted();

    // Records the phase from its construction to its end; costs nothing when not kept.
    class Scope {
    public:
        explicit Scope(const wchar_t* name) : m_name(name), m_start(Enabled() ? Now() : 0.0) { }
        ~Scope()
        {
            if (Enabled())
                Record(m_name, m_start, Now());
        }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        const wchar_t* m_name;
        double m_start;
    };
};
