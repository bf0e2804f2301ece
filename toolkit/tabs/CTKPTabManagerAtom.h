#pragma once

// CTKPTabManagerAtom: what a tab paint manager knows of the controls that use it. When the paint
// manager's metrics or options change it calls OnMetricsChanged of every atom, and each control
// lays itself out again. User-interface thread only.
class CTKPTabManagerAtom {
public:
    CTKPTabManagerAtom() = default;
    CTKPTabManagerAtom(const CTKPTabManagerAtom&) = delete;
    CTKPTabManagerAtom& operator=(const CTKPTabManagerAtom&) = delete;

    virtual void OnMetricsChanged() { Reposition(); }
    virtual ~CTKPTabManagerAtom() = default;
    virtual void Reposition() = 0;
};
