#include "MessageBoxes.h"

#include "AfxStaticOrder.h"
#include "CMessageBoxes.h"
#include "ResourceLoader.h"
#include "SystemHelpers.h"

namespace {

struct ErrorRow
{
    int nCode;
    UINT nBody;
    UINT nCaption;
    UINT nFlags;
};

// Engine result codes (type 0): caption 216 and the error icon throughout.
const ErrorRow kResultRows[] = {
    {0, 369, 216, MB_ICONERROR},   {101, 0, 216, MB_ICONERROR},   {102, 371, 216, MB_ICONERROR},
    {103, 372, 216, MB_ICONERROR}, {104, 373, 216, MB_ICONERROR}, {105, 374, 216, MB_ICONERROR},
    {106, 375, 216, MB_ICONERROR}, {107, 376, 216, MB_ICONERROR}, {108, 377, 216, MB_ICONERROR},
    {109, 0, 216, MB_ICONERROR},   {110, 379, 216, MB_ICONERROR}, {500, 380, 216, MB_ICONERROR},
    {501, 381, 216, MB_ICONERROR}, {502, 757, 216, MB_ICONERROR}, {503, 383, 216, MB_ICONERROR},
    {504, 384, 216, MB_ICONERROR}, {505, 385, 216, MB_ICONERROR}, {506, 386, 216, MB_ICONERROR},
    {507, 758, 216, MB_ICONERROR}, {508, 387, 216, MB_ICONERROR}, {509, 388, 216, MB_ICONERROR},
    {510, 389, 216, MB_ICONERROR}, {511, 390, 216, MB_ICONERROR}, {512, 391, 216, MB_ICONERROR},
    {513, 766, 216, MB_ICONERROR}, {514, 393, 216, MB_ICONERROR},
};

// Engine status codes (type 1); every code not listed gets the last row.
const ErrorRow kStatusRows[] = {
    {0, 0, 366, 0},
    {-1, 142, 216, MB_ICONERROR},
    {-2, 176, 216, MB_ICONERROR},
    {-3, 642, 216, MB_ICONERROR},
    {-4, 177, 366, MB_ICONWARNING},
    {-5, 242, 216, MB_ICONERROR},
    {-6, 353, 216, MB_ICONERROR},
    {-7, 356, 366, MB_ICONINFORMATION},
    {-8, 357, 365, MB_ICONWARNING},
    {-10, 358, 216, MB_ICONERROR},
};
const ErrorRow kStatusOther = {0, 359, 216, MB_ICONERROR};

// Operation codes (type 3).
const ErrorRow kOperationRows[] = {
    {1, 360, 366, MB_ICONINFORMATION}, {2, 361, 216, MB_ICONERROR}, {3, 392, 216, MB_ICONERROR},
    {5, 469, 216, MB_ICONERROR},       {6, 408, 366, MB_ICONINFORMATION}, {7, 362, 216, MB_ICONERROR},
    {8, 404, 365, MB_ICONWARNING},     {9, 363, 216, MB_ICONERROR},
};

template <size_t N>
const ErrorRow* FindRow(const ErrorRow (&rows)[N], int nCode)
{
    for (const ErrorRow& row : rows) {
        if (row.nCode == nCode)
            return &row;
    }
    return nullptr;
}

// The owner of a box: the main window, but only on the thread that runs it. A worker's box
// owned by the main window would tie the two threads' input together and hang both when the
// user-interface thread is waiting for that worker.
HWND BoxOwner()
{
    HWND main = GetAppMainWindow();
    if (main && GetWindowThreadProcessId(main, nullptr) == GetCurrentThreadId())
        return main;
    return nullptr;
}

// Built first and destroyed last of the program's objects: a worker may still show an error
// box while the others are torn down.
CCriticalSection g_errorBoxLock AFX_STATIC_ORDER(afxOrderErrorBoxLock);

CCriticalSection& ErrorBoxLock()
{
    return g_errorBoxLock;
}

CString FormatHex(DWORD dwCode)
{
    CString text;
    text.Format(L"0x%08X\n", static_cast<unsigned>(dwCode));
    return text;
}

} // namespace

BOOL LookupEngineError(int nType, int nCode, UINT* pnBody, UINT* pnCaption, UINT* pnIconFlags)
{
    const ErrorRow* row = nullptr;
    switch (nType) {
    case 0:
        row = FindRow(kResultRows, nCode);
        break;
    case 1:
        row = FindRow(kStatusRows, nCode);
        if (!row)
            row = &kStatusOther;
        break;
    case 3:
        row = FindRow(kOperationRows, nCode);
        break;
    default:
        break;
    }
    *pnBody = row ? row->nBody : 0;
    *pnCaption = row ? row->nCaption : 0;
    *pnIconFlags = row ? row->nFlags : 0;
    return row != nullptr;
}

ENGINE_ERROR_TEXT ComposeEngineError(int nType, int nCode, DWORD dwSystemCode)
{
    ENGINE_ERROR_TEXT result;
    result.nIconFlags = 0;
    UINT body = 0;
    UINT caption = 0;
    LookupEngineError(nType, nCode, &body, &caption, &result.nIconFlags);
    CString strBody;
    if (body)
        strBody = MAKECSTRRESOURCE(body);
    if (caption)
        result.strCaption = MAKECSTRRESOURCE(caption);
    CString detail;
    if (dwSystemCode != 0)
        detail = FormatErrorCode(dwSystemCode);

    if (strBody.IsEmpty() && detail.IsEmpty()) {
        result.strCaption = MAKECSTRRESOURCE(216);
        result.strText = MAKECSTRRESOURCE(750);
    } else if (strBody.IsEmpty()) {
        result.strText.Format(MAKECSTRRESOURCE(368), static_cast<LPCWSTR>(detail));
    } else if (detail.IsEmpty()) {
        result.strText.Format(MAKECSTRRESOURCE(244), static_cast<LPCWSTR>(strBody));
    } else {
        result.strText.Format(MAKECSTRRESOURCE(367), static_cast<LPCWSTR>(strBody), static_cast<LPCWSTR>(detail));
    }
    return result;
}

CString FormatErrorCode(DWORD dwCode)
{
    if (dwCode & 0x20000000) {
        if (dwCode >= 0xE0000001 && dwCode <= 0xE0000007)
            return MAKECSTRRESOURCE(475 + (dwCode - 0xE0000001));
        return FormatHex(dwCode);
    }
    LPWSTR buffer = nullptr;
    // System texts with inserts (%1) must come back as they are: nothing is passed for them.
    const DWORD n = ::FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_ALLOCATE_BUFFER |
                                         FORMAT_MESSAGE_IGNORE_INSERTS,
                                     nullptr, dwCode, MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT),
                                     reinterpret_cast<LPWSTR>(&buffer), 0, nullptr);
    if (n == 0 || !buffer) {
        if (buffer)
            ::LocalFree(buffer);
        return FormatHex(dwCode);
    }
    CString text(buffer, static_cast<int>(n));
    ::LocalFree(buffer);
    return text;
}

int ShowLastError()
{
    const DWORD code = ::GetLastError();
    const CString text = FormatErrorCode(code);
    CSingleLock lock(&ErrorBoxLock(), TRUE);
    return CMessageBoxes::Current().ApplicationBox(text, MB_OK, 0);
}

void ShowEngineError(int nType, int nCode, DWORD dwSystemCode, int* pnAnswer)
{
    const ENGINE_ERROR_TEXT box = ComposeEngineError(nType, nCode, dwSystemCode);
    const UINT flags = (pnAnswer ? static_cast<UINT>(*pnAnswer) : 0) | box.nIconFlags;
    CSingleLock lock(&ErrorBoxLock(), TRUE);
    const int answer = CMessageBoxes::Current().WindowBox(BoxOwner(), box.strText, box.strCaption, flags);
    if (pnAnswer)
        *pnAnswer = answer;
}

int ShowApplicationMessage(UINT nID, UINT nType)
{
    static CCriticalSection appBoxLock;
    const CString caption = MAKECSTRRESOURCE(0xE000);
    const CString text = MAKECSTRRESOURCE(nID);
    CSingleLock lock(&appBoxLock, TRUE);
    return CMessageBoxes::Current().WindowBox(BoxOwner(), text, caption.IsEmpty() ? nullptr : static_cast<LPCWSTR>(caption),
                                             nType);
}

int ShowAppMessage(UINT nID, UINT nType)
{
    return ShowApplicationMessage(nID, nType);
}
