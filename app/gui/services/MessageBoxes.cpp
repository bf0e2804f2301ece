#include "MessageBoxes.h"

#include "AfxStaticOrder.h"
#include "CMessageBoxes.h"
#include "CStaticOrderNote.h"
#include "ResourceLoader.h"
#include "SystemHelpers.h"
#include "QuonrsIds.h"

namespace {

struct ErrorRow
{
    int nCode;
    UINT nBody;
    UINT nCaption;
    UINT nFlags;
};

// Engine result codes (type 0): the error caption and icon, except for a cancel.
const ErrorRow kResultRows[] = {
    {0, IDS_RESULT_SUCCESS, IDS_CAPTION_ERROR, MB_ICONERROR},
    {101, 0, IDS_CAPTION_ERROR, MB_ICONERROR},
    {102, IDS_RESULT_INVALID_ARGUMENT, IDS_CAPTION_ERROR, MB_ICONERROR},
    {103, IDS_RESULT_NOT_ENOUGH_SPACE, IDS_CAPTION_ERROR, MB_ICONERROR},
    {104, IDS_RESULT_OVERLAP, IDS_CAPTION_ERROR, MB_ICONERROR},
    {105, IDS_RESULT_IN_USE, IDS_CAPTION_ERROR, MB_ICONERROR},
    {106, IDS_RESULT_NO_FREE_LETTER, IDS_CAPTION_ERROR, MB_ICONERROR},
    {107, IDS_RESULT_LETTER_IN_USE, IDS_CAPTION_ERROR, MB_ICONERROR},
    {108, IDS_RESULT_NOT_SUPPORTED, IDS_CAPTION_ERROR, MB_ICONERROR},
    {109, 0, IDS_CAPTION_ERROR, MB_ICONERROR},
    // A stop the user asked for is no error.
    {110, IDS_RESULT_CANCELLED, IDS_CAPTION_INFORMATION, MB_ICONINFORMATION},
    {500, IDS_RESULT_NO_LONGER_EXISTS, IDS_CAPTION_ERROR, MB_ICONERROR},
    {501, IDS_RESULT_FOUR_PRIMARIES, IDS_CAPTION_ERROR, MB_ICONERROR},
    {502, IDS_RESULT_EXTENDED_EXISTS, IDS_CAPTION_ERROR, MB_ICONERROR},
    {503, IDS_RESULT_UNKNOWN_WIPE_METHOD, IDS_CAPTION_ERROR, MB_ICONERROR},
    {504, IDS_RESULT_FILE_SYSTEM_NOT_SUPPORTED, IDS_CAPTION_ERROR, MB_ICONERROR},
    {505, IDS_RESULT_NOT_HEALTHY, IDS_CAPTION_ERROR, MB_ICONERROR},
    {506, IDS_RESULT_BELOW_SMALLEST_SIZE, IDS_CAPTION_ERROR, MB_ICONERROR},
    {507, IDS_RESULT_STILL_HOLDS_PARTITIONS, IDS_CAPTION_ERROR, MB_ICONERROR},
    {508, IDS_RESULT_DISK_SERVICE_REFUSED, IDS_CAPTION_ERROR, MB_ICONERROR},
    {509, IDS_RESULT_DATABASE_FULL, IDS_CAPTION_ERROR, MB_ICONERROR},
    {510, IDS_RESULT_WRITE_PROTECTED, IDS_CAPTION_ERROR, MB_ICONERROR},
    {511, IDS_RESULT_NOT_INITIALIZED, IDS_CAPTION_ERROR, MB_ICONERROR},
    {512, IDS_RESULT_DISK_KIND_NOT_SUPPORTED, IDS_CAPTION_ERROR, MB_ICONERROR},
    {513, IDS_RESULT_MIRROR_NOT_SYNCHRONIZED, IDS_CAPTION_ERROR, MB_ICONERROR},
    {514, IDS_RESULT_BOOT_CONFIGURATION, IDS_CAPTION_ERROR, MB_ICONERROR},
};

// Engine status codes (type 1); every code not listed gets the last row.
const ErrorRow kStatusRows[] = {
    {0, 0, IDS_CAPTION_INFORMATION, 0},
    {-1, IDS_ENGINE_NOT_READY, IDS_CAPTION_ERROR, MB_ICONERROR},
    {-2, IDS_ENGINE_CANNOT_OPEN_DEVICE, IDS_CAPTION_ERROR, MB_ICONERROR},
    {-3, IDS_ENGINE_NO_ACCESS, IDS_CAPTION_ERROR, MB_ICONERROR},
    {-4, IDS_DEVICE_IN_USE, IDS_CAPTION_INFORMATION, MB_ICONWARNING},
    {-5, IDS_LAYOUT_CHANGED, IDS_CAPTION_ERROR, MB_ICONERROR},
    {-6, IDS_ENGINE_OUT_OF_MEMORY, IDS_CAPTION_ERROR, MB_ICONERROR},
    {-7, IDS_STATUS_CANCELLED, IDS_CAPTION_INFORMATION, MB_ICONINFORMATION},
    {-8, IDS_FINISHED_WITH_WARNINGS, IDS_CAPTION_WARNING, MB_ICONWARNING},
    {-10, IDS_ENGINE_LOST_DISK_SERVICE, IDS_CAPTION_ERROR, MB_ICONERROR},
};
const ErrorRow kStatusOther = {0, IDS_ENGINE_UNEXPECTED_ERROR, IDS_CAPTION_ERROR, MB_ICONERROR};

// Operation codes (type 3).
const ErrorRow kOperationRows[] = {
    {1, IDS_CANNOT_MAKE_ACTIVE, IDS_CAPTION_INFORMATION, MB_ICONINFORMATION},
    {2, IDS_PARTITION_NOT_CREATED, IDS_CAPTION_ERROR, MB_ICONERROR},
    {3, IDS_PARTITION_NOT_FORMATTED, IDS_CAPTION_ERROR, MB_ICONERROR},
    {5, IDS_PARTITION_NOT_RESIZED, IDS_CAPTION_ERROR, MB_ICONERROR},
    {6, IDS_PARTITION_RESIZED, IDS_CAPTION_INFORMATION, MB_ICONINFORMATION},
    {7, IDS_PARTITION_NOT_DELETED, IDS_CAPTION_ERROR, MB_ICONERROR},
    {8, IDS_CHECK_RESIZED_FILE_SYSTEM, IDS_CAPTION_WARNING, MB_ICONWARNING},
    {9, IDS_DISK_NOT_CONVERTED, IDS_CAPTION_ERROR, MB_ICONERROR},
    {10, IDS_PARTITION_MOVED, IDS_CAPTION_INFORMATION, MB_ICONINFORMATION},
    {11, IDS_PARTITION_MOVED_RESIZED, IDS_CAPTION_INFORMATION, MB_ICONINFORMATION},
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

// The owner of a box: the window the user works in, from whichever thread the box comes. While
// a dialog, wizard or property sheet is up (on this thread or a worker's), that is the main
// window's last active popup: a box owned by the disabled main window would leave the dialog
// enabled under it, and enable the main window again under the dialog when it closes. Without
// one, the main window: a worker's box without an owner could sit behind the enabled main window;
// owned, it keeps the main window disabled and joins its input as a worker's dialog does
// (CMessageBoxes).
HWND BoxOwner()
{
    const HWND main = GetAppMainWindow();
    if (main == nullptr)
        return nullptr;
    const HWND popup = ::GetLastActivePopup(main);
    if (popup != nullptr && popup != main && ::IsWindowVisible(popup) && ::IsWindowEnabled(popup))
        return popup;
    return main;
}

// Built first and destroyed last of the program's objects: a worker may still show an error
// box while the others are torn down.
CCriticalSection g_errorBoxLock AFX_STATIC_ORDER(afxOrderErrorBoxLock);
CStaticOrderNote g_errorBoxLockNote AFX_STATIC_ORDER(afxOrderErrorBoxLock)("error-box-lock");

CCriticalSection& ErrorBoxLock()
{
    return g_errorBoxLock;
}

// Holds a box lock while a box is open. The wait for it handles the messages other threads send
// to the waiting one: a worker's box is owned by the main window and sends to the main window's
// thread as it opens and closes (the owner is disabled and enabled again), so a user-interface
// thread that waited without handling them would keep the box that holds the lock from closing,
// and both would wait for ever.
class CBoxLockScope
{
public:
    explicit CBoxLockScope(CCriticalSection& lock) : m_lock(lock)
    {
        while (!::TryEnterCriticalSection(m_lock)) {
            ::MsgWaitForMultipleObjects(0, nullptr, FALSE, kPollMs, QS_SENDMESSAGE);
            MSG msg;
            ::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
        }
    }
    ~CBoxLockScope() { ::LeaveCriticalSection(m_lock); }
    CBoxLockScope(const CBoxLockScope&) = delete;
    CBoxLockScope& operator=(const CBoxLockScope&) = delete;

private:
    static const DWORD kPollMs = 20; // the lock has no handle: its release is looked for this often
    CCriticalSection& m_lock;
};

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
        result.strCaption = MAKECSTRRESOURCE(IDS_CAPTION_ERROR);
        result.strText = MAKECSTRRESOURCE(IDS_OPERATION_FAILED_NO_DETAILS);
    } else if (strBody.IsEmpty()) {
        result.strText.Format(MAKECSTRRESOURCE(IDS_OPERATION_FAILED_DETAILS), static_cast<LPCWSTR>(detail));
    } else if (detail.IsEmpty()) {
        result.strText.Format(MAKECSTRRESOURCE(IDS_ERROR_BODY), static_cast<LPCWSTR>(strBody));
    } else {
        result.strText.Format(MAKECSTRRESOURCE(IDS_ERROR_WITH_DETAILS), static_cast<LPCWSTR>(strBody),
                              static_cast<LPCWSTR>(detail));
    }
    return result;
}

CString FormatErrorCode(DWORD dwCode)
{
    if (dwCode & 0x20000000) {
        if (dwCode >= 0xE0000001 && dwCode <= 0xE0000007)
            return MAKECSTRRESOURCE(IDS_ENGINE_NOT_INITIALIZED + (dwCode - 0xE0000001));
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
    CBoxLockScope lock(ErrorBoxLock());
    return CMessageBoxes::Current().ApplicationBox(text, MB_OK, 0);
}

void ShowEngineError(int nType, int nCode, DWORD dwSystemCode, int* pnAnswer)
{
    const ENGINE_ERROR_TEXT box = ComposeEngineError(nType, nCode, dwSystemCode);
    const UINT flags = (pnAnswer ? static_cast<UINT>(*pnAnswer) : 0) | box.nIconFlags;
    CBoxLockScope lock(ErrorBoxLock());
    const int answer = CMessageBoxes::Current().WindowBox(BoxOwner(), box.strText, box.strCaption, flags);
    if (pnAnswer)
        *pnAnswer = answer;
}

int ShowApplicationMessage(UINT nID, UINT nType)
{
    return ShowApplicationMessageText(MAKECSTRRESOURCE(nID), nType);
}

int ShowApplicationMessageText(const CString& text, UINT nType)
{
    // Plain boxes, with a string id or a composed text, one at a time.
    static CCriticalSection appBoxLock;
    const CString caption = MAKECSTRRESOURCE(AFX_IDS_APP_TITLE);
    CBoxLockScope lock(appBoxLock);
    return CMessageBoxes::Current().WindowBox(BoxOwner(), text, caption.IsEmpty() ? nullptr : static_cast<LPCWSTR>(caption),
                                             nType);
}

int ShowAppMessage(UINT nID, UINT nType)
{
    return ShowApplicationMessage(nID, nType);
}
