/*
 * Holds the toolkit's shared data in one instance made on first use: OS flags, system and toolkit
 * colours, metrics, cursors and fonts. The constructor fills each group in turn. RefreshColors and
 * RefreshMetrics can be called again to take up system changes, and CreateFonts rebuilds all ten
 * fonts after deleting the old ones. SetResourceModule reloads the cursors only when their source
 * has changed: they remember the module, fallback and data source they came from. Fonts start from
 * the data source's menu font metrics, and requested face names are used only when they are
 * installed.
 */
#include "CTKAuxData.h"
#include "CTKAuxDataSource.h"
#include "CTKPColorManager.h"
#include "CTKPResourceManager.h"
#include "OsVersionInfo.h"
#include "TKWindowHelpers.h"
#include <cwchar>

namespace {

const UINT kNonClientMetricsSize = 500;
const wchar_t kSimSun[] = L"\x5B8B\x4F53";

void SetFace(LOGFONTW& font, LPCWSTR face)
{
    // wcsncpy does not terminate a face of LF_FACESIZE - 1 characters or more, so the last slot is
    // zeroed explicitly and longer names are cut.
    wcsncpy(font.lfFaceName, face, LF_FACESIZE - 1);
    font.lfFaceName[LF_FACESIZE - 1] = 0;
}

} // namespace

NONCLIENTMETRICSW* LoadNonClientMetrics(NONCLIENTMETRICSW* metrics)
{
    ZeroMemory(metrics, sizeof(*metrics));
    metrics->cbSize = kNonClientMetricsSize;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, kNonClientMetricsSize, metrics, 0);
    return metrics;
}

CTKAuxData& AuxDataInstance()
{
    // A function-local static is built on the first call and destroyed at exit, when its
    // destructor deletes the fonts.
    static CTKAuxData s_data;
    return s_data;
}

CTKAuxData::CTKAuxData()
{
    const OsVersionInfo& os = tkp::GetOsVersionInfo();
    bWin95 = os.IsWin95();
    bWin98 = os.IsWin98();
    bNT4 = os.IsNT4();
    bWin2000 = os.IsWin2000();
    bWinXP = os.IsWinXP();
    comCtlVersion = OsVersionInfo::GetComCtlVersion();
    RefreshColors();
    RefreshMetrics();
    LoadCursors();
    CreateFonts(nullptr, nullptr);
}

CTKAuxData::~CTKAuxData()
{
    DeleteFonts();
}

void CTKAuxData::RefreshColors()
{
    RefreshToolkitColors();
    const CTKPColorManager& colours = ColorManagerInstance();
    COLORREF* const system[] = {
        &clrBtnFace, &clrBtnShadow, &clr3DDkShadow, &clrBtnHilite, &clr3DLight, &clrBtnText, &clrGrayText,
        &clrHighlight, &clrHighlightText, &clrMenu, &clrMenuText, &clrWindow, &clrWindowFrame, &clrWindowText,
        &clrActiveCaption, &clrInactiveCaption, &clrGradientActiveCaption, &clrGradientInactiveCaption,
        &clrCaptionText, &clrInactiveCaptionText,
    };
    // Each entry of kSystemIndex pairs with the member at the same position in system, so both
    // lists must keep the same order and length: clrBtnFace takes index 15.
    static const int kSystemIndex[] = {15, 16, 21, 20, 22, 18, 17, 13, 14, 4, 7, 5, 6, 8, 2, 3, 27, 28, 9, 19};
    for (size_t i = 0; i < sizeof(kSystemIndex) / sizeof(kSystemIndex[0]); ++i)
        *system[i] = colours.ColorByIndex(kSystemIndex[i]);
    // The 20 toolkit colours come from indices 30 to 49 in order.
    for (int i = 0; i < 20; ++i)
        clrToolkit[i] = colours.ColorByIndex(30 + i);
}

void CTKAuxData::RefreshMetrics()
{
    cxSmIcon = GetSystemMetrics(SM_CXSMICON);
    cySmIcon = GetSystemMetrics(SM_CYSMICON);
    cxSize18 = 18;
    cySize18 = 18;
    cxHThumb = GetSystemMetrics(SM_CXHTHUMB);
    cyVThumb = GetSystemMetrics(SM_CYVTHUMB);
    cyMenu = GetSystemMetrics(SM_CYMENU);
}

BOOL CTKAuxData::SetResourceModule(HMODULE module)
{
    CTKPResourceManager::SetResourceModule(module);
    // The program hands over its resource library twice during the start, and the first load
    // already found the cursors there through the fallback: a module's cursors are shared
    // handles, so a load from the same modules with the same source answers the same ones.
    if (m_cursorsFrom.complete && m_cursorsFrom == CurrentCursorSource())
        return TRUE;
    return LoadCursors();
}

CTKAuxData::CursorSource CTKAuxData::CurrentCursorSource()
{
    CursorSource source;
    source.fallback = AfxGetResourceHandle();
    // Without an own resource module the fallback also serves as the module, so two sources
    // compare equal when they resolve to the same handles.
    source.module = GetResourceModule() != nullptr ? GetResourceModule() : source.fallback;
    source.system = &CTKAuxDataSource::Current();
    return source;
}

BOOL CTKAuxData::LoadCursors()
{
    m_cursorsFrom = CurrentCursorSource();
    // complete records whether every cursor loaded. SetResourceModule skips a reload only when
    // complete is set, so a partial load is tried again on the next call.
    m_cursorsFrom.complete = LoadCursorsFrom() != FALSE;
    return m_cursorsFrom.complete ? TRUE : FALSE;
}

BOOL CTKAuxData::LoadCursorsFrom()
{
    CTKPResourceManager* resources = GetThreadResourceManager();
    auto load = [&](HCURSOR& target, HCURSOR cursor) {
        if (cursor == nullptr)
            return false;
        target = cursor;
        return true;
    };
    // The first failing load stops the chain: cursors already assigned keep their new handles and
    // the rest keep their old ones.
    if (!load(hcur9311, resources->LoadCursor(9311)) || !load(hcur9308, resources->LoadCursor(9308)) ||
        !load(hcur9309, resources->LoadCursor(9309)))
        return FALSE;
    HCURSOR hand = CTKAuxDataSource::Current().LoadSystemHandCursor();
    // Without a system hand cursor, the toolkit's own resource is used instead.
    if (hand == nullptr)
        hand = resources->LoadCursor(9973);
    if (!load(hcurHand, hand) || !load(hcur9970, resources->LoadCursor(9970)) ||
        !load(hcur9971, resources->LoadCursor(9971)) || !load(hcurSizeAll, ::LoadCursorW(nullptr, IDC_SIZEALL)))
        return FALSE;
    return TRUE;
}

void CTKAuxData::DeleteFonts()
{
    CFont* const fonts[] = {&fontNormal, &fontBold, &fontUnderline, &fontVert, &fontVertBold,
                            &fontIconTitle, &fontIconTitleBold, &fontMarlett, &fontStatus, &fontSmCaption};
    for (CFont* font : fonts)
        font->DeleteObject();
}

BOOL CTKAuxData::CreateFonts(LPCWSTR faceName, LPCWSTR verticalFaceName)
{
    // The old fonts are deleted first so each CFont can be created again.
    DeleteFonts();
    NONCLIENTMETRICSW metrics;
    LOGFONTW iconTitle;
    CTKAuxDataSource::Current().LoadFontMetrics(&metrics, &iconTitle);

    LOGFONTW base = {};
    base.lfHeight = metrics.lfMenuFont.lfHeight;
    base.lfWeight = metrics.lfMenuFont.lfWeight;
    base.lfItalic = metrics.lfMenuFont.lfItalic;
    HDC screen = GetDC(nullptr);
    // The character set comes from the screen DC rather than from the menu font.
    base.lfCharSet = static_cast<BYTE>(GetTextCharsetInfo(screen, nullptr, 0));
    ReleaseDC(nullptr, screen);
    SetFace(base, metrics.lfMenuFont.lfFaceName);
    LOGFONTW status = metrics.lfStatusFont;
    LOGFONTW smallCaption = metrics.lfSmCaptionFont;
    // A requested face that is not installed is ignored, and the system faces stay.
    if (faceName != nullptr && IsFontFaceInstalled(faceName)) {
        SetFace(base, faceName);
        SetFace(status, faceName);
        SetFace(smallCaption, faceName);
    }

    LOGFONTW bold = base;
    bold.lfWeight = FW_BOLD;
    LOGFONTW underline = base;
    underline.lfUnderline = TRUE;

    LOGFONTW vertical = base;
    // An explicit vertical face is used only when installed. Without one, Arial is used when
    // installed, unless the menu font's face equals kSimSun, in which case the menu face is kept.
    if (verticalFaceName != nullptr) {
        if (IsFontFaceInstalled(verticalFaceName))
            SetFace(vertical, verticalFaceName);
    } else if (IsFontFaceInstalled(L"Arial") && wcscmp(metrics.lfMenuFont.lfFaceName, kSimSun) != 0) {
        SetFace(vertical, L"Arial");
    }
    // lfEscapement is in tenths of a degree, so 2700 turns the baseline by 270 degrees for
    // vertical bars.
    vertical.lfEscapement = 2700;
    vertical.lfOrientation = 900;
    LOGFONTW verticalBold = vertical;
    verticalBold.lfWeight = FW_BOLD;

    LOGFONTW iconTitleBold = iconTitle;
    iconTitleBold.lfWeight = FW_BOLD;

    LOGFONTW symbol = {};
    // The symbol font takes only the icon title's height; its other fields stay zero.
    symbol.lfHeight = iconTitle.lfHeight;
    symbol.lfCharSet = DEFAULT_CHARSET;
    SetFace(symbol, L"Marlett");

    struct Make { CFont* font; const LOGFONTW* description; } const fonts[] = {
        {&fontNormal, &base},       {&fontBold, &bold},          {&fontUnderline, &underline},
        {&fontVert, &vertical},     {&fontVertBold, &verticalBold}, {&fontIconTitle, &iconTitle},
        {&fontIconTitleBold, &iconTitleBold}, {&fontMarlett, &symbol}, {&fontStatus, &status},
        {&fontSmCaption, &smallCaption},
    };
    for (const Make& m : fonts) {
        // Creation stops at the first failure and answers FALSE, leaving the fonts after it
        // deleted.
        if (!m.font->CreateFontIndirect(m.description))
            return FALSE;
    }
    return TRUE;
}
