#include "CTKPControlEditField.h"
#include "CTKPCommandBar.h"
#include "CTKPControl.h"
#include "CTKPControlComboBoxAutoCompleteWnd.h"
#include "CTKPPaintManager.h"

CTKPControlEditField::~CTKPControlEditField()
{
    DestroyObject();
}

void CTKPControlEditField::CreateObject(CTKPEdit::IFieldOwner* owner)
{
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
    if (m_pEdit == nullptr || parent == nullptr || parent->GetSafeHwnd() == nullptr)
        return FALSE;
    if (m_pEdit->GetSafeHwnd() != nullptr)
        return TRUE;
    return m_pEdit->CreateField(m_dwEditStyle | kFieldStyle, parent);
}

void CTKPControlEditField::DestroyWindow()
{
    DestroyWatch();
    if (HasWindow())
        m_pEdit->DestroyWindow();
}

void CTKPControlEditField::ReadIntoCache()
{
    if (!HasWindow())
        return;
    m_strCache = m_pEdit->ReadText();
    m_bDirty = FALSE;
}

CString CTKPControlEditField::GetText(BOOL raw)
{
    if (m_bDirty && HasWindow())
        ReadIntoCache();
    if (!raw && !m_strHint.IsEmpty() && m_strCache == m_strHint)
        return CString();
    return m_strCache;
}

void CTKPControlEditField::SetText(const CString& text)
{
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
    if (GetText(TRUE).IsEmpty() && !m_strHint.IsEmpty())
        SetText(L"");
}

void CTKPControlEditField::SetHint(const CString& hint)
{
    const BOOL wasShown = IsHintShown();
    if (wasShown)
        RemoveShownHint();
    m_strHint = hint;
    ShowHintWhenEmpty();
}

void CTKPControlEditField::RememberTextAtFocus()
{
    RemoveShownHint();
    m_strTextAtFocus = GetText();
}

void CTKPControlEditField::ApplyColors(CTKPControl* control)
{
    if (!HasWindow())
        return;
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
    return list != nullptr && ::IsWindowVisible(list) ? list : nullptr;
}

BOOL CTKPControlEditField::SendKeyToSuggestions(UINT key)
{
    HWND list = GetSuggestionList();
    HWND child = list != nullptr ? ::GetWindow(list, GW_CHILD) : nullptr;
    if (child == nullptr)
        return FALSE;
    MSG msg = { child, WM_KEYDOWN, key, 0, 0, { 0, 0 } };
    ::IsDialogMessageW(child, &msg);
    return TRUE;
}

BOOL CTKPControlEditField::ApplyShellAutoComplete()
{
    DestroyWatch();
    if (!HasWindow() || m_nShellAutoCompleteFlags == 0)
        return FALSE;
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
    m_pWatch = new CTKPControlComboBoxAutoCompleteWnd(m_pEdit->GetSafeHwnd());
    if (::GetFocus() == m_pEdit->GetSafeHwnd())
        m_pWatch->Start();
    return TRUE;
}
