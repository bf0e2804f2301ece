#pragma once
#include "Framework.h"
#include <vector>

class CTKPCommandBar;
class CTKPControl;
class CTKPControls;

// CTKPControlsLayout: one layout pass over a collection's controls (CTKPControls::CalcDynamicSize
// and CalcPopupSize). It measures every control once into a record, chooses where rows break
// (wrapping at a length, shrink-wrapping, balancing floating bars, hiding what does not fit),
// places the records and, when committing, writes rectangles, wrap flags and hide bit 0x02
// back. Searches over lengths are bounded: lengths of 0 or less are not searched and a
// balancing pass stops when a result repeats. Made on the stack for one call; no windows needed
// (sizes come from the controls, separators from the paint manager when there is one).
class CTKPControlsLayout {
public:
    CTKPControlsLayout(CTKPControls* controls, CDC* dc);
    CTKPControlsLayout(const CTKPControlsLayout&) = delete;
    CTKPControlsLayout& operator=(const CTKPControlsLayout&) = delete;

    CSize CalcDynamicSize(int length, DWORD mode, const CRect& margins, int minimumLength);
    CSize CalcPopupSize(int maxHeight, int left);

    // The size an empty bar takes, without margins.
    static const int kEmptyWidth = 23;
    static const int kEmptyHeight = 22;

private:
    struct Record {
        CTKPControl* control = nullptr;
        CSize size;
        CRect rect;
        BOOL beginGroup = FALSE;
        int style = 0;
        BOOL visible = FALSE;
        BOOL wrap = FALSE;
        BOOL hidden = FALSE;
        BOOL forceWrap = FALSE;
    };

    void Measure();
    int WrapAt(int length, DWORD& mode);
    void BreakRowBefore(size_t current, size_t rowStart);
    void HideUntilNextRow(size_t from);
    CSize Place(DWORD mode);
    CSize ShrinkWrap(int length, DWORD& mode);
    CSize ShrinkWrapHeight(int height, DWORD& mode);
    CSize Balance(DWORD& mode);
    CSize ReduceStyles(int length, DWORD& mode);
    void AssignRowBands(DWORD mode);
    void AdjustRightAlignedAndStretched(DWORD mode, int rowLength);
    void Commit();
    int Extent(const Record& record, DWORD mode) const;
    int SeparatorLength(const Record& record, DWORD mode) const;
    CSize SeparatorSize(const Record& record) const;
    BOOL IsReducingBar() const;

    CTKPControls* m_pControls;
    CTKPCommandBar* m_pBar;
    CDC* m_pDC;
    std::vector<Record> m_records;
};
