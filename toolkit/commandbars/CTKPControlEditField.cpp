/*
 * Owns the edit object and its window for an edit control, and holds the field's text. The text
 * lives in m_strCache, and a dirty flag makes the next read take it from the window. When the text
 * is empty, the hint is written into the window as its text and drawn grey. The empty hint is read
 * back as empty unless a raw read is asked for. Shell auto-complete is attached through shlwapi
 * with a watch object on its suggestion list. The rest are layout, focus and saved-state helpers
 * for CTKPControlEdit. CreateObject must come before any window call, and DestroyObject removes
 * the watch, the window and the object in that order.
 */
#include "CTKPControlEditField.h"
#include "CTKPCommandBar.h"
#include "CTKPControl.h"
#include "CTKPControlComboBoxAutoCompleteWnd.h"
#include "CTKPPaintManager.h"
#include "CTKPPropExchange.h"

namespace {

// The saved state carries the field's extra styles from this schema on.
const int kSchemaEditStyle = 17;

}  // namespace

CTKPControlEditField::~CTKPControlEditField()
{
    // Destroying the field also destroys its window and watch.
    DestroyObject();
}

void CTKPControlEditField::CreateObject(CTKPEdit::IFieldOwner* owner)
{
    // The object is made once and kept across window recreations. Each call points it at the
    // current owner.
    if (m_pEdit == nullptr)
        m_pEdit = new CTKPEdit();
    m_pEdit->SetFieldOwner(owner);
}

void CTKPControlEditField::DestroyObject()
{
    DestroyWatch();
    DestroyWindow();
    delete m_pEdit;
    m_pEdit = nullptr;
}

BOOL CTKPControlEditField::CreateWindowIn(CWnd* parent)
{
    // Fails without an object or without a live parent window. An existing window counts as
    // success.
    if (m_pEdit == nullptr || parent == nullptr || parent->GetSafeHwnd() == nullptr)
        return FALSE;
    if (m_pEdit->GetSafeHwnd() != nullptr)
        return TRUE;
    // The saved extra styles are combined with the fixed field style.
    return m_pEdit->CreateField(m_dwEditStyle | kFieldStyle, parent);
}

void CTKPControlEditField::DestroyWindow()
{
    // The watch belongs to the window's auto-complete, so it goes first.
    DestroyWatch();
    if (HasWindow())
        m_pEdit->DestroyWindow();
}

void CTKPControlEditField::ReadIntoCache()
{
    if (!HasWindow())
        return;
    // The cache is clean after a read, until the field reports the next change.
    m_strCache = m_pEdit->ReadText();
    m_bDirty = FALSE;
}

CString CTKPControlEditField::GetText(BOOL raw)
{
    if (m_bDirty && HasWindow())
        ReadIntoCache();
    // A non-raw read of text equal to the hint gives an empty string. Raw reads are used to tell
    // whether the hint is shown.
    if (!raw && !m_strHint.IsEmpty() && m_strCache == m_strHint)
        return CString();
    return m_strCache;
}

void CTKPControlEditField::SetText(const CString& text)
{
    // An empty text shows the hint. The window is written only when its text differs, and the
    // cache always takes what is shown.
    const CString shown = text.IsEmpty() ? m_strHint : text;
    if (HasWindow() && m_pEdit->ReadText() != shown) {
        m_pEdit->SetWindowText(L"");
        m_pEdit->SetWindowText(shown);
    }
    m_strCache = shown;
    m_bDirty = FALSE;
}

BOOL CTKPControlEditField::IsHintShown()
{
    // The hint counts as shown when it is not empty and the raw text equals it.
    return !m_strHint.IsEmpty() && GetText(TRUE) == m_strHint;
}

void CTKPControlEditField::RemoveShownHint()
{
    if (!IsHintShown())
        return;
    if (HasWindow())
        m_pEdit->SetWindowText(L"");
    m_strCache.Empty();
    m_bDirty = FALSE;
}

void CTKPControlEditField::ShowHintWhenEmpty()
{
    // Shows the hint again only if the raw text is empty.
    if (GetText(TRUE).IsEmpty() && !m_strHint.IsEmpty())
        SetText(L"");
}

void CTKPControlEditField::SetHint(const CString& hint)
{
    // The old hint is taken out before the new one is stored, so it is never kept as text.
    const BOOL wasShown = IsHintShown();
    if (wasShown)
        RemoveShownHint();
    m_strHint = hint;
    ShowHintWhenEmpty();
}

void CTKPControlEditField::RememberTextAtFocus()
{
    // The hint is removed first, so the focused field starts empty instead of selecting the hint.
    RemoveShownHint();
    m_strTextAtFocus = GetText();
}

void CTKPControlEditField::OfferSiteForFocusReturn(CTKPCommandBar* bar)
{
    CWnd* site = bar != nullptr ? bar->GetSiteWindow() : nullptr;
    // Only a site with a live window is offered.
    if (site != nullptr && site->GetSafeHwnd() != nullptr)
        bar->OfferFocusReturnWindow(site->GetSafeHwnd());
}

void CTKPControlEditField::ApplyColors(CTKPControl* control)
{
    if (!HasWindow())
        return;
    // A disabled control and a shown hint are both drawn with the grey text colour. The background
    // comes from the look when there is one.
    const BOOL grey = !control->GetEnabled() || IsHintShown();
    CTKPPaintManager* paintManager = control->GetPaintManager();
    const COLORREF back = paintManager != nullptr ? paintManager->GetControlEditBackColor(control)
                                                  : ::GetSysColor(COLOR_WINDOW);
    m_pEdit->ApplyColors(::GetSysColor(grey ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT), back);
}

void CTKPControlEditField::PrepareWindow(CTKPControl* control)
{
    if (!HasWindow())
        return;
    CTKPPaintManager* paintManager = control->GetPaintManager();
    if (paintManager != nullptr) {
        if (CFont* font = paintManager->GetControlFont(control->GetParent(), FALSE))
            m_pEdit->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font->GetSafeHandle()), FALSE);
    }
    m_pEdit->SetMargins(0, 0);
    ApplyColors(control);
    // Writes the cached text into the window, or the hint when the text is empty.
    SetText(GetText());
}

void CTKPControlEditField::DestroyWatch()
{
    delete m_pWatch;
    m_pWatch = nullptr;
}

void CTKPControlEditField::StartSuggestionWatch()
{
    if (m_pWatch != nullptr)
        m_pWatch->Start();
}

void CTKPControlEditField::StopSuggestionWatch()
{
    if (m_pWatch != nullptr)
        m_pWatch->Stop();
}

HWND CTKPControlEditField::GetSuggestionList() const
{
    HWND list = m_pWatch != nullptr ? m_pWatch->GetSuggestionList() : nullptr;
    // A hidden suggestion list reads as none.
    return list != nullptr && ::IsWindowVisible(list) ? list : nullptr;
}

BOOL CTKPControlEditField::SendKeyToSuggestions(UINT key)
{
    HWND list = GetSuggestionList();
    // Keys go to the list's first child. With no visible list, or a list without a child, nothing
    // is sent and FALSE comes back.
    HWND child = list != nullptr ? ::GetWindow(list, GW_CHILD) : nullptr;
    if (child == nullptr)
        return FALSE;
    // The key is handed over as a dialog message. TRUE comes back whatever the child does with it.
    MSG msg = { child, WM_KEYDOWN, key, 0, 0, { 0, 0 } };
    ::IsDialogMessageW(child, &msg);
    return TRUE;
}

BOOL CTKPControlEditField::ApplyShellAutoComplete()
{
    // Each call drops the old watch first. A missing window or zero flags then leaves no
    // auto-complete watch.
    DestroyWatch();
    if (!HasWindow() || m_nShellAutoCompleteFlags == 0)
        return FALSE;
    // SHAutoComplete is loaded from shlwapi at run time. A missing library or function returns
    // FALSE without a watch.
    HMODULE shell = ::LoadLibraryW(L"shlwapi.dll");
    if (shell == nullptr)
        return FALSE;
    typedef HRESULT(WINAPI * AutoCompleteFn)(HWND, DWORD);
    auto autoComplete = reinterpret_cast<AutoCompleteFn>(::GetProcAddress(shell, "SHAutoComplete"));
    const HRESULT result = autoComplete != nullptr
                               ? autoComplete(m_pEdit->GetSafeHwnd(), static_cast<DWORD>(m_nShellAutoCompleteFlags))
                               : E_NOTIMPL;
    ::FreeLibrary(shell);
    if (FAILED(result))
        return FALSE;
    // The watch follows the new suggestion list. It starts at once only if the field already has
    // the focus, and otherwise SelectAllAtFocus starts it.
    m_pWatch = new CTKPControlComboBoxAutoCompleteWnd(m_pEdit->GetSafeHwnd());
    if (::GetFocus() == m_pEdit->GetSafeHwnd())
        m_pWatch->Start();
    return TRUE;
}

void CTKPControlEditField::DestroyStaleWindow(HWND barWindow, BOOL& recreate)
{
    if (!HasWindow())
        return;
    HWND field = m_pEdit->GetSafeHwnd();
    const bool rtl = (::GetWindowLongW(field, GWL_EXSTYLE) & WS_EX_LAYOUTRTL) != 0;
    // A window marked for recreation, laid out right-to-left or parented elsewhere is destroyed,
    // and the recreate mark is cleared.
    if (recreate || rtl || ::GetParent(field) != barWindow) {
        DestroyWindow();
        recreate = FALSE;
    }
}

BOOL CTKPControlEditField::EnsureWindowIn(CWnd* bar, BOOL enabled)
{
    if (HasWindow())
        return TRUE;
    if (!CreateWindowIn(bar))
        return FALSE;
    // A new window for a disabled control starts disabled, and gets auto-complete as soon as it
    // exists.
    if (!enabled)
        m_pEdit->EnableWindow(FALSE);
    ApplyShellAutoComplete();
    return TRUE;
}

void CTKPControlEditField::SelectAllAtFocus()
{
    StartSuggestionWatch();
    // Collapses the selection to the start and scrolls it into view. The posted select-all runs
    // after the message that gave the focus, leaving the whole text selected.
    m_pEdit->SendMessage(EM_SETSEL, 0, 0);
    m_pEdit->SendMessage(EM_SCROLLCARET);
    m_pEdit->PostMessage(EM_SETSEL, 0, -1);
}

void CTKPControlEditField::EndFocus(CTKPControl* control)
{
    // Restores the hint before the colours, so a field left empty turns grey at once.
    ShowHintWhenEmpty();
    ApplyColors(control);
    control->SetFocused(FALSE);
    StopSuggestionWatch();
}

void CTKPControlEditField::RefreshAfterChange(CTKPControl* control)
{
    if (HasWindow())
        m_pEdit->SetMargins(0, 0);
    ApplyColors(control);
}

void CTKPControlEditField::ForwardMouseMove(CTKPCommandBar* bar, CPoint point)
{
    if (bar == nullptr || !HasWindow())
        return;
    ::MapWindowPoints(m_pEdit->GetSafeHwnd(), bar->GetSafeHwnd(), &point, 1);
    bar->OnMouseMove(0, point);
}

void CTKPControlEditField::ExchangeEditStyle(CTKPPropExchange* px)
{
    if (px->GetSchema() < kSchemaEditStyle)
        return;
    int style = static_cast<int>(m_dwEditStyle);
    ExchangePropInt(px, L"EditStyle", style, 0);
    // Only the edit's own style bits: window bits (popup, child, ...) would change what is made.
    const DWORD kEditStyleBits = 0xFFFF;
    // A loaded style with any bit above the low 16 throws a bad-schema archive exception and fails
    // the load. 0x0800 passes, while 0x10000 throws.
    if (px->IsLoading() && (static_cast<DWORD>(style) & ~kEditStyleBits) != 0)
        AfxThrowArchiveException(CArchiveException::badSchema);
    m_dwEditStyle = static_cast<DWORD>(style);
}

CString CTKPControlEditField::HintOrTooltip(const CString& ownHint, const CTKPControl* control)
{
    // An own hint, or a control without an action, uses the own hint. Otherwise the action's
    // tooltip serves as the hint.
    if (!ownHint.IsEmpty() || control->GetAction() == nullptr)
        return ownHint;
    return control->GetTooltip();
}

int CTKPControlEditField::MeasureLabelText(CTKPPaintManager* paintManager, CTKPCommandBar* bar, const CString& caption)
{
    CFont* font = paintManager->GetControlFont(bar, FALSE);
    HDC dc = ::GetDC(nullptr);
    // Measures on a screen device context with the bar's control font. The old font is put back
    // before the context is released.
    HGDIOBJ old = font != nullptr ? ::SelectObject(dc, font->GetSafeHandle()) : nullptr;
    // Mnemonic marks are stripped before measuring, since they take no width when drawn.
    const CString text = CTKPPaintManager::StripMnemonics(caption);
    SIZE extent = {};
    ::GetTextExtentPoint32W(dc, text, text.GetLength(), &extent);
    if (old != nullptr)
        ::SelectObject(dc, old);
    ::ReleaseDC(nullptr, dc);
    return extent.cx;
}

BOOL CTKPControlEditField::IsOnPopupBar(const CTKPCommandBar* bar)
{
    return bar != nullptr && bar->GetType() == CTKPCommandBar::kTypePopup;
}

BOOL CTKPControlEditField::IsLabelShown(const CTKPControl* control, BOOL labelWanted)
{
    // Popup bars always show the label, and an empty caption never shows one. The caption button
    // styles show it, and other styles follow the control's own flag.
    if (IsOnPopupBar(control->GetParent()))
        return TRUE;
    if (control->GetCaption().IsEmpty())
        return FALSE;
    const int style = control->GetEffectiveStyle();
    if (style == tkpButtonCaption || style == tkpButtonIconAndCaption || style == tkpButtonIconAboveCaption)
        return TRUE;
    return labelWanted;
}
