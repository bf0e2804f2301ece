#pragma once
// Small fixtures for the command-bar model tests: controls of a fixed size, a paint manager whose
// separators have a known size, and a control that counts the action's change notifications.
#include "CTKPCommandBars.h"
#include "CTKPControl.h"
#include "FakePaintManager.h"

// A control whose measured size is fixed by the test (the paint manager is not asked).
class SizedControl : public CTKPControl {
public:
    explicit SizedControl(CSize size, int id = 0) : m_size(size) { m_nId = id; SetType(tkpControlButton); }
    CSize GetSize(CDC*) override { return m_size; }
    CSize m_size;
};

// Separators of 6 by 6 pixels, as the classic look draws them on toolbars.
class LayoutPaintManager : public FakePaintManager {
public:
    static const int kSeparator = 6;
    CSize DrawCommandBarSeparator(CDC*, CTKPCommandBar*, CTKPControl*, BOOL) override
    {
        return CSize(kSeparator, kSeparator);
    }
};

// Records the caption notifications an action sends to the controls that follow it.
class CountingControl : public CTKPControl {
public:
    void OnActionChanging(int property) override { changing.push_back(property); }
    void OnActionChanged(int property) override { changed.push_back(property); }
    std::vector<int> changing, changed;
};

// Command bars that own a layout paint manager; the test keeps them on the stack.
class ModelCommandBars : public CTKPCommandBars {
public:
    ModelCommandBars() { SetPaintManager(new LayoutPaintManager()); }
    using CTKPCommandBars::FindAccelControl;
};
