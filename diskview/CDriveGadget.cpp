#include "CDriveGadget.h"
#include "CLibConfig.h"

#include <string>
#include <vector>

namespace hvdv {

namespace {

// The gadgets of one kind all draw with the same two fonts: made once for the process (a rescan
// builds a candidate object for every entry), never deleted while gadgets may use them.
HFONT MakeFont(int height, int weight, const wchar_t* face)
{
    return CreateFontW(height, 0, 0, 0, weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_CHARACTER_PRECIS,
                       CLIP_CHARACTER_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, face);
}

// Registers a gadget window class unless it exists; a failed registration is the frame work's
// resource exception.
void RegisterGadgetClass(const wchar_t* name)
{
    // Every row and space object registers on construction; the look-up is done once per name.
    static CCriticalSection lock;
    static std::vector<std::wstring> done;
    CSingleLock guard(&lock, TRUE);
    for (const std::wstring& n : done)
        if (n == name)
            return;
    WNDCLASSW wc{};
    const HINSTANCE instance = AfxGetInstanceHandle();
    if (GetClassInfoW(instance, name, &wc)) {
        done.push_back(name);
        return;
    }
    wc.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
    // The frame work's own procedure: the map's windows are attached to their objects at
    // creation without the creation hook (a rebuild creates thousands of them).
    wc.lpfnWndProc = &AfxWndProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = name;
    if (!RegisterClassW(&wc) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
        AfxThrowResourceException();
    done.push_back(name);
}

} // namespace

void RegisterGadgetWindowClass(const wchar_t* name)
{
    RegisterGadgetClass(name);
}

BEGIN_MESSAGE_MAP(CDriveGadget, CMapGadget)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_LBUTTONUP()
    ON_WM_RBUTTONUP()
END_MESSAGE_MAP()

void CDriveGadget::RegisterClassOnce()
{
    RegisterGadgetClass(CLibConfig::Current()->DriveGadgetClass());
}

CDriveGadget::CDriveGadget()
{
    RegisterClassOnce();
    const CLibConfig* c = CLibConfig::Current();
    static const HFONT bold = MakeFont(13, FW_BOLD, c->DriveBoldFace());
    static const HFONT normal = MakeFont(12, FW_NORMAL, c->DriveNormalFace());
    m_boldFont = bold;
    m_normalFont = normal;
}

CDriveGadget::~CDriveGadget()
{
    if (m_event)
        CloseHandle(m_event);
    if (m_icon)
        DeleteObject(m_icon);
}

BOOL CDriveGadget::CreateRow(CWnd* parent, const RECT& rect, UINT id)
{
    return CreateEx(0, CLibConfig::Current()->DriveGadgetClass(), L"", WS_CHILD | WS_VISIBLE, rect, parent, id);
}

void CDriveGadget::SetIcon(HBITMAP icon)
{
    if (m_icon && m_icon != icon)
        DeleteObject(m_icon);
    m_icon = icon;
}

int CDriveGadget::OnCreate(LPCREATESTRUCT cs)
{
    if (CWnd::OnCreate(cs) == -1)
        return -1;
    // Made with the window: a reconciliation candidate that is thrown away never has one.
    if (!m_event)
        m_event = CreateEventW(nullptr, TRUE, TRUE, nullptr);
    ReloadIcon();
    // No kind of drive shows its child button (ShowChildButton is false for all): the row
    // makes no window for it, as its blocks make none for theirs.
    return 0;
}

void CDriveGadget::Draw(CDC& dc)
{
    CRect client;
    GetClientRect(&client);
    try {
        Paint(dc, client);
    } catch (...) {
        AfxTraceCaughtException(AFX_TRACE_WHERE);
        // A failed paint leaves the row as it was last painted.
    }
}

COLORREF CDriveGadget::PaintBackColour() const
{
    return CLibConfig::Current()->RowBackColour();
}

void CDriveGadget::OnSize(UINT type, int cx, int cy)
{
    CWnd::OnSize(type, cx, cy);
    if (m_inLayout)
        return;
    m_inLayout = true;
    try {
        PlaceSpaces(type, cx, cy);
    } catch (...) {
        AfxTraceCaughtException(AFX_TRACE_WHERE);
        // A failed layout keeps the blocks where they were.
    }
    m_inLayout = false;
}

void CDriveGadget::OnLButtonUp(UINT flags, CPoint point)
{
    OnLeftUp(flags, point);
}

void CDriveGadget::OnRButtonUp(UINT flags, CPoint point)
{
    OnRightUp(flags, point);
    ShowContextMenu(point);
}

} // namespace hvdv
