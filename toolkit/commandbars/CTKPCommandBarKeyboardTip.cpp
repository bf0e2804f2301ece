/*
 * Builds and hosts the keyboard-tip windows: AssignLabels turns captions into distinct labels,
 * PlaceAt turns an anchor and an alignment into a window rectangle, and CreateTip makes a popup
 * tool window of the tip class, optionally layered and semi-transparent. Painting goes to the
 * command bars' paint manager, or the global one when the tip has no command bars. MatchTyped then
 * resolves typed characters against the labels one position at a time. The window never takes
 * mouse hits.
 */
#include "CTKPCommandBarKeyboardTip.h"
#include "CTKPCommandBars.h"
#include "CTKPPaintManager.h"

namespace {
const TCHAR kTipClassName[] = _T("TKPKeyboardTip");
const WCHAR kInitialUsedChars[] = L"& ";

// The argument is already upper-cased. An ampersand in last position falls back to the first
// character. The caller passes only non-empty captions, so index 0 exists.
WCHAR LabelCharOf(const CString& upperCaption)
{
    const int amp = upperCaption.Find(L'&');
    if (amp >= 0 && amp + 1 < upperCaption.GetLength())
        return upperCaption[amp + 1];
    return upperCaption[0];
}
} // namespace

BEGIN_MESSAGE_MAP(CTKPCommandBarKeyboardTip, CWnd)
    ON_WM_PAINT()
    ON_WM_NCHITTEST()
END_MESSAGE_MAP()

CTKPCommandBarKeyboardTip::CTKPCommandBarKeyboardTip(CTKPCommandBars* commandBars, CCmdTarget* target,
                                                     const CString& caption, CPoint anchor, int align,
                                                     BOOL enabled)
    : m_strCaption(caption), m_pTarget(target), m_pt(anchor), m_bEnabled(enabled),
      m_pCommandBars(commandBars), m_nAlign(align)
{
}

std::vector<CString> CTKPCommandBarKeyboardTip::AssignLabels(const std::vector<CString>& captions,
                                                            const std::vector<CString>& presetLabels)
{
    const size_t count = captions.size();
    std::vector<CString> labels(count);
    std::vector<CString> upper(count);
    // Preset non-empty labels win. Otherwise the label is the caption's ampersand letter or its
    // first letter, so "&Open" and "Options" both start as "O".
    for (size_t i = count; i-- > 0;) {
        upper[i] = captions[i];
        upper[i].MakeUpper();
        if (i < presetLabels.size() && !presetLabels[i].IsEmpty())
            labels[i] = presetLabels[i];
        else if (!captions[i].IsEmpty())
            labels[i] = CString(LabelCharOf(upper[i]));
    }
    int runningNumber = 1;
    for (size_t i = 0; i < count; ++i) {
        if (labels[i].IsEmpty())
            continue;
        // Gathers every later label equal to this one, ignoring case. Labels already extended by
        // an earlier group no longer match their old single letter.
        std::vector<size_t> group(1, i);
        for (size_t j = i + 1; j < count; ++j)
            if (!labels[j].IsEmpty() && labels[j].CompareNoCase(labels[i]) == 0)
                group.push_back(j);
        if (group.size() < 2)
            continue;
        // Ampersand and space start out used, so they are never appended. Each member takes the
        // first character of its own upper caption not yet used in this group. For "File",
        // "Format" and "Fonts", all labelled F, this gives "FF", "FO" and "FN".
        CString used(kInitialUsedChars);
        for (size_t member : group) {
            const CString& caption = upper[member];
            bool extended = false;
            for (int k = 0; k < caption.GetLength() && !extended; ++k) {
                if (used.Find(caption[k]) >= 0)
                    continue;
                labels[member] += caption[k];
                used += caption[k];
                extended = true;
            }
            // When every character is used, the next value of a counter shared by all groups is
            // appended. Only its first digit is kept.
            if (!extended) {
                CString number;
                number.Format(L"%i", runningNumber++);
                labels[member] += number[0];
            }
        }
    }
    return labels;
}

CRect CTKPCommandBarKeyboardTip::PlaceAt(CPoint anchor, CSize size, int align, BOOL rightToLeftSite)
{
    int x = anchor.x;
    int y = anchor.y;
    // The default is anchor at left/top. Centre flags win over end flags. A right-to-left site
    // without a centre flag ends at the anchor. For example, anchor (100,50), size 20x16 and
    // kAlignCenterH|kAlignEndV give (90,34)-(110,50).
    if (align & kAlignCenterH)
        x -= size.cx / 2;
    else if ((align & kAlignEndH) || rightToLeftSite)
        x -= size.cx;
    if (align & kAlignCenterV)
        y -= size.cy / 2;
    else if (align & kAlignEndV)
        y -= size.cy;
    return CRect(x, y, x + size.cx, y + size.cy);
}

BOOL CTKPCommandBarKeyboardTip::CreateTip(HWND owner, CSize size, BOOL layered)
{
    WNDCLASSW wc = {};
    // The class is registered once per module instance. MFC's CreateEx attaches its own window
    // procedure, so the message map still runs.
    if (!GetClassInfoW(AfxGetInstanceHandle(), kTipClassName, &wc)) {
        wc.style = CS_SAVEBITS;
        wc.lpfnWndProc = ::DefWindowProcW;
        wc.hInstance = AfxGetInstanceHandle();
        wc.lpszClassName = kTipClassName;
        RegisterClassW(&wc);
    }
    const DWORD exStyle = WS_EX_TOOLWINDOW | (layered ? WS_EX_LAYERED : 0);
    const CRect rect(CPoint(0, 0), size);
    if (!CreateEx(exStyle, kTipClassName, m_strTip, WS_POPUP, rect, CWnd::FromHandle(owner), 0))
        return FALSE;
    // Layered tips are drawn at alpha kDisabledAlpha out of 255.
    if (layered)
        SetLayeredWindowAttributes(m_hWnd, 0, kDisabledAlpha, LWA_ALPHA);
    return TRUE;
}

LRESULT CTKPCommandBarKeyboardTip::OnNcHitTest(CPoint)
{
    // Mouse hits fall through to whatever window lies under the tip.
    return HTTRANSPARENT;
}

void CTKPCommandBarKeyboardTip::OnPaint()
{
    CPaintDC dc(this);
    CTKPPaintManager* paintManager = m_pCommandBars ? m_pCommandBars->GetPaintManager() : GetGlobalPaintManager();
    if (paintManager)
        paintManager->DrawKeyboardTip(&dc, this, FALSE);
}

CTKPCommandBarKeyboardTip::CTypedMatch CTKPCommandBarKeyboardTip::MatchTyped(const std::vector<CString>& labels,
                                                                            int typed,
                                                                            const std::function<bool(WCHAR)>& matches)
{
    // The first label in list order wins. For labels "FF", "FO", "FN", typed 1 and the character
    // 'O', the answer is index 1, complete.
    for (size_t i = 0; i < labels.size(); ++i) {
        const CString& label = labels[i];
        if (label.GetLength() > typed && matches(label[typed]))
            return { static_cast<int>(i), label.GetLength() == typed + 1 };
    }
    return { -1, false };
}
