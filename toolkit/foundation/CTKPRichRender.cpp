/*
 * Hosts the windowless rich-edit text services so that RTF or plain text can be measured and drawn
 * into any device context. The constructor builds the default character and paragraph formats from
 * the system message font, loads RICHED20.dll and asks it for text services that use the nested
 * host. The host hands out those formats, a transparent background and no scroll bars, and stores
 * each resize request in m_sizeRequested. SetText streams ANSI bytes in, GetTextExtent draws at
 * trial widths and reads back the requested size, and DrawText draws for real.
 */
#include "CTKPRichRender.h"
#include "CTKAuxData.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CTKPRichRender, CCmdTarget)

namespace {

// {8D33F740-CF58-11CE-A89D-00AA006CADC5}
const IID kIidTextServices = {0x8D33F740, 0xCF58, 0x11CE, {0xA8, 0x9D, 0x00, 0xAA, 0x00, 0x6C, 0xAD, 0xC5}};
// {C5BDD8D0-D26E-11CE-A89E-00AA006CADC5}
const IID kIidTextHost = {0xC5BDD8D0, 0xD26E, 0x11CE, {0xA8, 0x9E, 0x00, 0xAA, 0x00, 0x6C, 0xAD, 0xC5}};

const DWORD kCharFormatMask = 0xE800000F;
const DWORD kParaFormatMask = 0x8001003F;
const DWORD kMaxLength = 0x1000000;
const DWORD kPropertyBits = TXTBIT_RICHTEXT | TXTBIT_MULTILINE | TXTBIT_WORDWRAP;

}  // namespace

// Only IUnknown and the text-host interface are answered. The reference count is fixed because the
// host lives inside its renderer.
HRESULT CTKPRichRender::XTextHost::QueryInterface(REFIID iid, void** object)
{
    if (object == nullptr)
        return E_POINTER;
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, kIidTextHost)) {
        *object = static_cast<ITextHost*>(this);
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

// There is no window, so no client rectangle; the empty one keeps services that read the
// rectangle despite the failure (to place their resize requests) from reading garbage.
HRESULT CTKPRichRender::XTextHost::TxGetClientRect(LPRECT rect)
{
    if (rect != nullptr)
        SetRectEmpty(rect);
    return E_FAIL;
}

HRESULT CTKPRichRender::XTextHost::TxGetViewInset(LPRECT inset)
{
    SetRectEmpty(inset);
    return S_OK;
}

HRESULT CTKPRichRender::XTextHost::TxGetCharFormat(const CHARFORMATW** format)
{
    *format = &m_pOwner->m_charFormat;
    return S_OK;
}

HRESULT CTKPRichRender::XTextHost::TxGetParaFormat(const PARAFORMAT** format)
{
    *format = &m_pOwner->m_paraFormat;
    return S_OK;
}

HRESULT CTKPRichRender::XTextHost::TxGetBackStyle(TXTBACKSTYLE* style)
{
    *style = TXTBACK_TRANSPARENT;
    return S_OK;
}

HRESULT CTKPRichRender::XTextHost::TxGetMaxLength(DWORD* length)
{
    *length = kMaxLength;
    return S_OK;
}

HRESULT CTKPRichRender::XTextHost::TxGetScrollBars(DWORD* scrollBars)
{
    *scrollBars = 0;
    return S_OK;
}

HRESULT CTKPRichRender::XTextHost::TxGetAcceleratorPos(LONG* position)
{
    *position = -1;
    return S_OK;
}

// The services ask about several bits at once, and only those of rich text, multi-line and word
// wrap are reported as set.
HRESULT CTKPRichRender::XTextHost::TxGetPropertyBits(DWORD mask, DWORD* bits)
{
    *bits = mask & kPropertyBits;
    return S_OK;
}

// Each resize request overwrites the stored size, so after a draw it holds the size for the layout
// just made. GetTextExtent reads it back.
HRESULT CTKPRichRender::XTextHost::TxNotify(DWORD notify, void* data)
{
    if (notify == EN_REQUESTRESIZE && data != nullptr) {
        const RECT& rect = static_cast<const REQRESIZE*>(data)->rc;
        m_pOwner->m_sizeRequested = CSize(rect.right - rect.left, rect.bottom - rect.top);
    }
    return S_OK;
}

HRESULT CTKPRichRender::XTextHost::TxGetSelectionBarWidth(LONG* width)
{
    *width = 0;
    return S_OK;
}

// Converts the message font's pixel height to twips (1440 per inch). For example, lfHeight -12 at
// 96 pixels per inch gives 12*1440/96 = 180.
CTKPRichRender::CTKPRichRender() : m_charFormat(), m_paraFormat(), m_sizeRequested(0, 0), m_xTextHost(this)
{
    NONCLIENTMETRICSW metrics;
    LoadNonClientMetrics(&metrics);
    HDC screen = ::GetDC(nullptr);
    const int pixelsPerInch = GetDeviceCaps(screen, LOGPIXELSY);
    ::ReleaseDC(nullptr, screen);
    m_charFormat.cbSize = sizeof(m_charFormat);
    m_charFormat.dwMask = kCharFormatMask;
    m_charFormat.yHeight = pixelsPerInch != 0 ? -metrics.lfMessageFont.lfHeight * 1440 / pixelsPerInch : 0;
    m_charFormat.crTextColor = GetSysColor(COLOR_BTNTEXT);
    m_charFormat.bCharSet = 0;
    lstrcpynW(m_charFormat.szFaceName, metrics.lfMessageFont.lfFaceName, LF_FACESIZE);
    m_paraFormat.cbSize = sizeof(m_paraFormat);
    m_paraFormat.dwMask = kParaFormatMask;
    m_paraFormat.wAlignment = PFA_LEFT;

    // When the library or its entry point is missing, m_pTextServices stays null and every public
    // operation does nothing.
    m_hRichEdit = LoadLibraryA("RICHED20.dll");
    auto create = m_hRichEdit != nullptr ? reinterpret_cast<PCreateTextServices>(reinterpret_cast<void*>(
                                               GetProcAddress(m_hRichEdit, "CreateTextServices")))
                                         : nullptr;
    IUnknown* unknown = nullptr;
    if (create != nullptr && SUCCEEDED(create(nullptr, &m_xTextHost, &unknown)) && unknown != nullptr) {
        void* services = nullptr;
        if (SUCCEEDED(unknown->QueryInterface(kIidTextServices, &services)))
            m_pTextServices = static_cast<ITextServices*>(services);
        // The services pointer from QueryInterface holds its own reference, so the first interface
        // is released whether or not the query succeeded.
        unknown->Release();
    }
}

// The services are released before the library is freed, because their code lives in that library.
CTKPRichRender::~CTKPRichRender()
{
    if (m_pTextServices != nullptr)
        m_pTextServices->Release();
    m_pTextServices = nullptr;
    if (m_hRichEdit != nullptr)
        FreeLibrary(m_hRichEdit);
}

// Exceptions must not cross back into the text services, so they are traced and swallowed. A read
// of 0 bytes then ends the stream, and returning 0 reports no error.
DWORD CALLBACK CTKPRichRender::StreamInCallback(DWORD_PTR cookie, LPBYTE buffer, LONG count, LONG* read)
{
    *read = 0;
    try {
        *read = static_cast<LONG>(reinterpret_cast<CMemFile*>(cookie)->Read(buffer, static_cast<UINT>(count)));
    } catch (...) {
        AfxTraceCaughtException(AFX_TRACE_WHERE);
    }
    return 0;
}

// Rewinds first, so the plain-text pass in SetText reads the same bytes again. Callers must have
// text services; the answer is what EM_STREAMIN reports as read.
LONG CTKPRichRender::StreamIn(CMemFile& file, WPARAM format)
{
    file.SeekToBegin();
    EDITSTREAM stream = {reinterpret_cast<DWORD_PTR>(&file), 0, &StreamInCallback};
    LRESULT result = 0;
    m_pTextServices->TxSendMessage(EM_STREAMIN, format, reinterpret_cast<LPARAM>(&stream), &result);
    return static_cast<LONG>(result);
}

// An empty or null text clears the services and answers 0. Otherwise the text is streamed as RTF,
// and when that pass reads nothing it is streamed again as plain text.
int CTKPRichRender::SetText(LPCWSTR text)
{
    if (m_pTextServices == nullptr)
        return 0;
    if (text == nullptr || text[0] == 0) {
        m_pTextServices->TxSetText(L"");
        return 0;
    }
    CStringA ansi = CString(text).ToAnsi();
    CMemFile file(reinterpret_cast<BYTE*>(const_cast<char*>(ansi.GetString())), static_cast<UINT>(ansi.GetLength()));
    LONG read = StreamIn(file, SF_RTF);
    if (read < 1)
        read = StreamIn(file, SF_TEXT);
    return static_cast<int>(read);
}

// The copy is kept as well, so the host's TxGetCharFormat and GetCharFormat answer the format last
// set.
void CTKPRichRender::SetCharFormat(const CHARFORMATW* format)
{
    if (format == nullptr)
        return;
    m_charFormat = *format;
    if (m_pTextServices != nullptr) {
        LRESULT result = 0;
        m_pTextServices->TxSendMessage(EM_SETCHARFORMAT, 0, reinterpret_cast<LPARAM>(format), &result);
    }
}

// No null check here: both callers test m_pTextServices first.
void CTKPRichRender::DrawInto(HDC dc, const RECT& rect)
{
    const RECTL bounds = {rect.left, rect.top, rect.right, rect.bottom};
    m_pTextServices->TxDraw(DVASPECT_CONTENT, 0, nullptr, nullptr, dc, nullptr, &bounds, nullptr, nullptr, nullptr, 0,
                            TXTVIEW_INACTIVE);
}

// Binary search for the narrowest width whose text height does not exceed the height at maxWidth.
// For maxWidth 100, low 0 and high 200, the first probe is 100 and fixes the target. Each probe
// that wraps taller raises low past it; each that does not lowers high below it.
CSize CTKPRichRender::GetTextExtent(CDC* dc, int maxWidth)
{
    if (m_pTextServices == nullptr || dc == nullptr)
        return CSize(0, 0);
    LRESULT result = 0;
    m_pTextServices->TxSendMessage(EM_SETEVENTMASK, 0, ENM_REQUESTRESIZE, &result);
    m_sizeRequested = CSize(0, 0);
    int low = 0;
    // With maxWidth 0 the loop never runs, and the answer is 0 x 0 because of the reset above.
    int high = 2 * maxWidth;
    int target = -1;
    bool lastTooHigh = false;
    while (low < high) {
        const int width = (low + high) / 2;
        // A one-pixel-high rectangle suffices: only the resize request the draw triggers is read.
        DrawInto(dc->m_hDC, RECT{0, 0, width, 1});
        if (target < 0)
            target = m_sizeRequested.cy;
        lastTooHigh = m_sizeRequested.cy > target;
        if (lastTooHigh)
            low = width + 1;
        else
            high = width - 1;
    }
    // The last probe wrapped taller, so the request is redrawn at high + 1. That is the last width
    // that kept the target height, or 2 * maxWidth + 1 when high was never lowered.
    if (lastTooHigh)
        DrawInto(dc->m_hDC, RECT{0, 0, high + 1, 1});
    return m_sizeRequested;
}

void CTKPRichRender::DrawText(CDC* dc, const RECT& rect)
{
    if (m_pTextServices != nullptr && dc != nullptr)
        DrawInto(dc->m_hDC, rect);
}
