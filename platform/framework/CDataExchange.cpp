/*
 * Moves values between a dialog's controls and caller variables in the direction chosen by
 * m_bSaveAndValidate: TRUE reads the control into the variable and validates it, FALSE writes the
 * variable into the control. Each DDX routine first resolves its control through PrepareCtrl or
 * PrepareEditCtrl, which record it as the last control. Fail and DDV_MaxChars then act on that
 * record, so a DDV call belongs right after the DDX call for its control. Bad input shows a
 * message through AfxDataExchangeMessage and then calls Fail, which throws to abandon the whole
 * exchange.
 */
#include "CDataExchange.h"

#include "CException.h"
#include "CWnd.h"

#include <cfloat>
#include <climits>
#include <cwchar>

CDataExchange::CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
    : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd)
{
}

// Throws not-supported when the dialog has no child with this ID. Records the control for Fail and
// DDV_MaxChars and clears the edit flag, which PrepareEditCtrl sets again afterwards.
HWND CDataExchange::PrepareCtrl(int nIDC)
{
    HWND hWndCtrl = ::GetDlgItem(m_pDlgWnd->GetSafeHwnd(), nIDC);
    if (hWndCtrl == nullptr)
        AfxThrowNotSupportedException();
    m_hWndLastControl = hWndCtrl;
    m_bEditLastControl = FALSE;
    return hWndCtrl;
}

HWND CDataExchange::PrepareEditCtrl(int nIDC)
{
    HWND hWndCtrl = PrepareCtrl(nIDC);
    m_bEditLastControl = TRUE;
    return hWndCtrl;
}

void CDataExchange::Fail()
{
    // Always ends in a throw, so code after a Fail call runs only for valid input. Focus moves
    // only while saving, and for an edit control all its text is selected (start 0, end -1) so the
    // user can retype it.
    if (m_bSaveAndValidate && m_hWndLastControl != nullptr)
    {
        ::SetFocus(m_hWndLastControl);
        if (m_bEditLastControl)
            ::SendMessageW(m_hWndLastControl, EM_SETSEL, 0, -1);
    }
    AfxThrowUserException();
}

namespace {

// Fallback text when the prompt ID has no string resource. AfxDataExchangeMessage fills in %1 and
// %2, and unknown IDs get a generic message.
LPCTSTR BuiltInPrompt(UINT nIDPrompt)
{
    switch (nIDPrompt)
    {
    case AFX_IDP_PARSE_INT: return L"Please enter an integer.";
    case AFX_IDP_PARSE_UINT: return L"Please enter a positive integer.";
    case AFX_IDP_PARSE_BYTE: return L"Please enter an integer between 0 and 255.";
    case AFX_IDP_PARSE_REAL: return L"Please enter a number.";
    case AFX_IDP_PARSE_INT_RANGE: return L"Please enter an integer between %1 and %2.";
    case AFX_IDP_PARSE_REAL_RANGE: return L"Please enter a number between %1 and %2.";
    case AFX_IDP_PARSE_STRING_SIZE: return L"Please enter no more than %1 characters.";
    case AFX_IDP_PARSE_RADIO_BUTTON: return L"Please select a button.";
    default: return L"Invalid value.";
    }
}

CString WindowText(HWND hWnd)
{
    CString text;
    // The buffer gets one extra slot for the terminator. ReleaseBuffer then takes the length from
    // that terminator, so text shorter than the measured length still comes out right, and an
    // empty control yields an empty string.
    const int nLen = ::GetWindowTextLengthW(hWnd);
    ::GetWindowTextW(hWnd, text.GetBuffer(nLen + 1), nLen + 1);
    text.ReleaseBuffer();
    return text;
}

void SetWindowTextIfChanged(HWND hWnd, LPCTSTR lpszNew)
{
    // Rewriting an unchanged text would move the caret and send a spurious EN_CHANGE.
    if (WindowText(hWnd) != lpszNew)
        ::SetWindowTextW(hWnd, lpszNew);
}

// Whole-text integer parse: optional blanks, optional sign, digits, optional blanks.
bool ParseInteger(const CString& text, bool isSigned, LONGLONG minVal, ULONGLONG maxVal, ULONGLONG& magnitude, bool& negative)
{
    // Fails on empty or blank text, a lone sign, inner blanks or trailing characters: '12 '
    // passes, while '1 2' and '12a' fail. Magnitude and sign come back separately, so an unsigned
    // value up to ULLONG_MAX fits.
    const wchar_t* p = text;
    while (*p == L' ' || *p == L'\t')
        ++p;
    negative = false;
    if (*p == L'+' || *p == L'-')
    {
        negative = *p == L'-';
        ++p;
    }
    // Unsigned targets, recognised by minVal >= 0, reject any minus sign, even '-0'.
    if (negative && !isSigned)
        return false;
    if (*p < L'0' || *p > L'9')
        return false;
    magnitude = 0;
    for (; *p >= L'0' && *p <= L'9'; ++p)
    {
        const ULONGLONG digit = static_cast<ULONGLONG>(*p - L'0');
        // Rejects before multiplying, because if magnitude already exceeds (ULLONG_MAX - digit) /
        // 10, then magnitude * 10 + digit would wrap.
        if (magnitude > (ULLONG_MAX - digit) / 10)
            return false;
        magnitude = magnitude * 10 + digit;
    }
    while (*p == L' ' || *p == L'\t')
        ++p;
    if (*p != 0)
        return false;
    // Computes |minVal| without overflow, even for LLONG_MIN. For minVal = INT_MIN, -(minVal + 1)
    // is 2147483647 and adding 1 gives 2147483648, so '-2147483648' passes and '-2147483649'
    // fails.
    if (negative)
        return magnitude <= static_cast<ULONGLONG>(-(minVal + 1)) + 1;
    return magnitude <= maxVal;
}

template <class T>
void ExchangeInteger(CDataExchange* pDX, int nIDC, T& value, LONGLONG minVal, ULONGLONG maxVal, LPCTSTR format, UINT nIDPrompt)
{
    HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
    {
        ULONGLONG magnitude = 0;
        bool negative = false;
        // A negative minimum marks the type as signed.
        if (!ParseInteger(WindowText(hWndCtrl), minVal < 0, minVal, maxVal, magnitude, negative))
        {
            AfxDataExchangeMessage(pDX, nIDPrompt);
            pDX->Fail();
        }
        // Negating magnitude directly would overflow for the most negative value, so -(magnitude -
        // 1) - 1 is used: it maps 2147483648 to -2147483648. For '-0' the subtraction wraps and
        // the result is still 0.
        value = negative ? static_cast<T>(-static_cast<LONGLONG>(magnitude - 1) - 1) : static_cast<T>(magnitude);
        return;
    }
    CString text;
    // The format matches T, for example %I64u for ULONGLONG, and the control is left alone when
    // its text already reads the same.
    text.Format(format, value);
    SetWindowTextIfChanged(hWndCtrl, text);
}

// Accepts whatever wcstod reads from the first non-blank character, followed only by blanks. Empty
// or all-blank text and trailing junk such as '1.5x' fail.
bool ParseReal(const CString& text, double& value)
{
    const wchar_t* p = text;
    while (*p == L' ' || *p == L'\t')
        ++p;
    if (*p == 0)
        return false;
    wchar_t* end = nullptr;
    value = std::wcstod(p, &end);
    if (end == p)
        return false;
    while (*end == L' ' || *end == L'\t')
        ++end;
    return *end == 0;
}

template <class T>
void ExchangeReal(CDataExchange* pDX, int nIDC, T& value, int nDigits, double maxMagnitude)
{
    HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
    {
        double parsed = 0;
        // The bound is DBL_MAX or FLT_MAX, so for a float an entry of '1e39' is rejected before it
        // can overflow in the cast below.
        if (!ParseReal(WindowText(hWndCtrl), parsed) || parsed > maxMagnitude || parsed < -maxMagnitude)
        {
            AfxDataExchangeMessage(pDX, AFX_IDP_PARSE_REAL);
            pDX->Fail();
        }
        value = static_cast<T>(parsed);
        return;
    }
    CString text;
    // Prints DBL_DIG (15) or FLT_DIG (6) significant digits, so 0.1f shows as 0.1 rather than its
    // longer double expansion.
    text.Format(L"%.*g", nDigits, static_cast<double>(value));
    SetWindowTextIfChanged(hWndCtrl, text);
}

template <class T>
void CheckRange(CDataExchange* pDX, T value, T minVal, T maxVal, LPCTSTR format, UINT nIDPrompt)
{
    // Checks only while saving. The bounds are printed with the type's own format to fill the
    // message's %1 and %2.
    if (!pDX->m_bSaveAndValidate || (value >= minVal && value <= maxVal))
        return;
    CString strMin, strMax;
    strMin.Format(format, minVal);
    strMax.Format(format, maxVal);
    AfxDataExchangeMessage(pDX, nIDPrompt, strMin, strMax);
    pDX->Fail();
}

} // namespace

void AFXAPI AfxDataExchangeMessage(CDataExchange* pDX, UINT nIDPrompt, LPCTSTR lpsz1, LPCTSTR lpsz2)
{
    CString text;
    // Prefers the application's string resource for the ID and falls back to the built-in text. A
    // null argument replaces its placeholder with nothing.
    if (!text.LoadString(nIDPrompt))
        text = BuiltInPrompt(nIDPrompt);
    text.Replace(L"%1", lpsz1 != nullptr ? lpsz1 : L"");
    text.Replace(L"%2", lpsz2 != nullptr ? lpsz2 : L"");
    // The box is modal and owned by the dialog, so Fail runs only after the user dismisses it.
    pDX->m_pDlgWnd->MessageBox(text, nullptr, MB_OK | MB_ICONEXCLAMATION);
}

void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, CString& value)
{
    // Uses PrepareEditCtrl, so a DDV_MaxChars that follows can set the edit limit on this control.
    HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = WindowText(hWndCtrl);
    else
        SetWindowTextIfChanged(hWndCtrl, value);
}

void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, int& value)
{
    ExchangeInteger(pDX, nIDC, value, INT_MIN, INT_MAX, L"%d", AFX_IDP_PARSE_INT);
}

void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, UINT& value)
{
    ExchangeInteger(pDX, nIDC, value, 0, UINT_MAX, L"%u", AFX_IDP_PARSE_UINT);
}

void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, long& value)
{
    ExchangeInteger(pDX, nIDC, value, LONG_MIN, LONG_MAX, L"%ld", AFX_IDP_PARSE_INT);
}

void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, DWORD& value)
{
    ExchangeInteger(pDX, nIDC, value, 0, ULONG_MAX, L"%lu", AFX_IDP_PARSE_UINT);
}

void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, short& value)
{
    // short and BYTE go through the int and UINT instantiations. The SHRT and 0..255 limits make
    // the narrowing cast back lossless after a save; for example, '40000' is refused for a short.
    int widened = value;
    ExchangeInteger(pDX, nIDC, widened, SHRT_MIN, SHRT_MAX, L"%d", AFX_IDP_PARSE_INT);
    value = static_cast<short>(widened);
}

void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, BYTE& value)
{
    UINT widened = value;
    ExchangeInteger(pDX, nIDC, widened, 0, 255, L"%u", AFX_IDP_PARSE_BYTE);
    value = static_cast<BYTE>(widened);
}

void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, LONGLONG& value)
{
    ExchangeInteger(pDX, nIDC, value, LLONG_MIN, LLONG_MAX, L"%I64d", AFX_IDP_PARSE_INT);
}

void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, ULONGLONG& value)
{
    ExchangeInteger(pDX, nIDC, value, 0, ULLONG_MAX, L"%I64u", AFX_IDP_PARSE_UINT);
}

void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, double& value)
{
    ExchangeReal(pDX, nIDC, value, DBL_DIG, DBL_MAX);
}

void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, float& value)
{
    ExchangeReal(pDX, nIDC, value, FLT_DIG, FLT_MAX);
}

void AFXAPI DDX_Check(CDataExchange* pDX, int nIDC, int& value)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    // BM_GETCHECK gives 0, 1 or 2 for unchecked, checked and indeterminate. On load, any other
    // value unchecks the box.
    if (pDX->m_bSaveAndValidate)
        value = static_cast<int>(::SendMessageW(hWndCtrl, BM_GETCHECK, 0, 0));
    else
        ::SendMessageW(hWndCtrl, BM_SETCHECK, static_cast<WPARAM>(value >= 0 && value <= 2 ? value : 0), 0);
}

void AFXAPI DDX_Radio(CDataExchange* pDX, int nIDC, int& value)
{
    // nIDC names the first button of the group. The walk visits it and each following sibling
    // until one has WS_GROUP or none remain, counting only controls that report DLGC_RADIOBUTTON.
    // Saving yields the zero-based index of the checked button, -1 if none is checked, and the
    // last checked one if several are; with three buttons and the second checked, value is 1.
    // Loading checks the button whose index equals value and unchecks the rest.
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = -1;
    int iButton = 0;
    do
    {
        if (::SendMessageW(hWndCtrl, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON)
        {
            if (pDX->m_bSaveAndValidate)
            {
                if (::SendMessageW(hWndCtrl, BM_GETCHECK, 0, 0) != BST_UNCHECKED)
                    value = iButton;
            }
            else
                ::SendMessageW(hWndCtrl, BM_SETCHECK, iButton == value ? BST_CHECKED : BST_UNCHECKED, 0);
            ++iButton;
        }
        hWndCtrl = ::GetWindow(hWndCtrl, GW_HWNDNEXT);
    } while (hWndCtrl != nullptr && !(::GetWindowLongW(hWndCtrl, GWL_STYLE) & WS_GROUP));
}

void AFXAPI DDX_CBString(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
    {
        // The window text: what the user typed, or the selected item of a drop-down list.
        value = WindowText(hWndCtrl);
        return;
    }
    // CB_SELECTSTRING with start -1 searches the whole list and selects the first item that begins
    // with value. When none does, the text is written into the edit part instead.
    if (::SendMessageW(hWndCtrl, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(value.GetString())) == CB_ERR)
        ::SetWindowTextW(hWndCtrl, value);
}

void AFXAPI DDX_CBStringExact(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
    {
        value = WindowText(hWndCtrl);
        return;
    }
    // Only an item equal to the whole of value, ignoring case, is selected. Otherwise the text is
    // written as given.
    const LRESULT index = ::SendMessageW(hWndCtrl, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                         reinterpret_cast<LPARAM>(value.GetString()));
    if (index != CB_ERR)
        ::SendMessageW(hWndCtrl, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    else
        ::SetWindowTextW(hWndCtrl, value);
}

void AFXAPI DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    // With nothing selected this reads CB_ERR (-1), and writing -1 on load clears the selection.
    if (pDX->m_bSaveAndValidate)
        index = static_cast<int>(::SendMessageW(hWndCtrl, CB_GETCURSEL, 0, 0));
    else
        ::SendMessageW(hWndCtrl, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void AFXAPI DDX_LBString(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
    {
        const LRESULT index = ::SendMessageW(hWndCtrl, LB_GETCURSEL, 0, 0);
        // With no selection, value stays empty. Otherwise the item's length plus one for the
        // terminator sizes the buffer.
        value.Empty();
        if (index == LB_ERR)
            return;
        const LRESULT nLen = ::SendMessageW(hWndCtrl, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
        ::SendMessageW(hWndCtrl, LB_GETTEXT, static_cast<WPARAM>(index),
                       reinterpret_cast<LPARAM>(value.GetBuffer(static_cast<int>(nLen) + 1)));
        value.ReleaseBuffer();
        return;
    }
    // Prefix match as in DDX_CBString. A list box has no edit text to fall back on, so a miss
    // clears the selection instead.
    if (::SendMessageW(hWndCtrl, LB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(value.GetString())) == LB_ERR)
        ::SendMessageW(hWndCtrl, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
}

void AFXAPI DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        index = static_cast<int>(::SendMessageW(hWndCtrl, LB_GETCURSEL, 0, 0));
    else
        ::SendMessageW(hWndCtrl, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void AFXAPI DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl)
{
    // An already attached wrapper is left as is, so repeated exchanges subclass the control only
    // once. This path also skips PrepareCtrl, so the last-control record isn't updated.
    if (rControl.GetSafeHwnd() != nullptr)
        return;
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (!rControl.SubclassWindow(hWndCtrl))
        AfxThrowNotSupportedException();
}

void AFXAPI DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal)
{
    CheckRange(pDX, value, minVal, maxVal, L"%d", AFX_IDP_PARSE_INT_RANGE);
}

void AFXAPI DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal)
{
    CheckRange(pDX, value, minVal, maxVal, L"%u", AFX_IDP_PARSE_INT_RANGE);
}

void AFXAPI DDV_MinMaxLong(CDataExchange* pDX, long value, long minVal, long maxVal)
{
    CheckRange(pDX, value, minVal, maxVal, L"%ld", AFX_IDP_PARSE_INT_RANGE);
}

void AFXAPI DDV_MinMaxDWord(CDataExchange* pDX, DWORD value, DWORD minVal, DWORD maxVal)
{
    CheckRange(pDX, value, minVal, maxVal, L"%lu", AFX_IDP_PARSE_INT_RANGE);
}

void AFXAPI DDV_MinMaxLongLong(CDataExchange* pDX, LONGLONG value, LONGLONG minVal, LONGLONG maxVal)
{
    CheckRange(pDX, value, minVal, maxVal, L"%I64d", AFX_IDP_PARSE_INT_RANGE);
}

void AFXAPI DDV_MinMaxULongLong(CDataExchange* pDX, ULONGLONG value, ULONGLONG minVal, ULONGLONG maxVal)
{
    CheckRange(pDX, value, minVal, maxVal, L"%I64u", AFX_IDP_PARSE_INT_RANGE);
}

void AFXAPI DDV_MinMaxDouble(CDataExchange* pDX, const double& value, double minVal, double maxVal)
{
    CheckRange(pDX, value, minVal, maxVal, L"%.15g", AFX_IDP_PARSE_REAL_RANGE);
}

void AFXAPI DDV_MinMaxFloat(CDataExchange* pDX, const float& value, float minVal, float maxVal)
{
    // Widened to double so the double instantiation does the comparison, and the bounds print with
    // six significant digits.
    CheckRange(pDX, static_cast<double>(value), static_cast<double>(minVal), static_cast<double>(maxVal), L"%.6g",
               AFX_IDP_PARSE_REAL_RANGE);
}

void AFXAPI DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars)
{
    // Loading only limits typing, and only on the last control when that was an edit, so this call
    // must follow the DDX_Text for the same control. Saving compares lengths: with nChars 10 and
    // an 11-character value, the built-in message reads 'Please enter no more than 10 characters.'
    if (!pDX->m_bSaveAndValidate)
    {
        if (pDX->m_hWndLastControl != nullptr && pDX->m_bEditLastControl)
            ::SendMessageW(pDX->m_hWndLastControl, EM_LIMITTEXT, static_cast<WPARAM>(nChars), 0);
        return;
    }
    if (value.GetLength() <= nChars)
        return;
    CString strMax;
    strMax.Format(L"%d", nChars);
    AfxDataExchangeMessage(pDX, AFX_IDP_PARSE_STRING_SIZE, strMax);
    pDX->Fail();
}
