#pragma once
// Draws a drive row's own parts: the background around the space blocks, the drive header
// (title, icon, kind, size and state lines, selection frame, etched edge) and the focus. The
// row fills a DriveLook with what it shows; positions come from the current disk-map
// configuration. The spaces print themselves into the same DC afterwards.
// User-interface thread (it draws only into the DC it is given).
#include <windows.h>
#include <string>
#include "CBlockLayout.h"

namespace hvdv {

struct DriveLook {
    std::wstring title;
    std::wstring kindText;
    std::wstring sizeText;
    std::wstring stateLine;     // state text with its detail
    bool busy = false;          // state line in the warning colour
    bool selected = false;      // sunken frame around the header
    bool hasSpaces = true;
    bool showChildButton = false;
    bool hasFocus = false;
    HBITMAP icon = nullptr;     // 32-bit, premultiplied alpha
    HFONT boldFont = nullptr;
    HFONT normalFont = nullptr;
};

class CDriveRowPainter {
public:
    // The block-layout numbers of the current disk-map configuration: the row's header width,
    // margins and minimum block width, read afresh on every call.
    static LayoutMetrics RowMetrics();

    // Background, header and focus of the row at r (the row's client rectangle).
    static void Paint(HDC dc, const RECT& r, const DriveLook& look);

    static void PaintBackground(HDC dc, const RECT& r, bool hasSpaces);
    static void PaintHeader(HDC dc, const RECT& r, const DriveLook& look);
    static void DrawFocus(HDC dc, const RECT& r, bool hasFocus);

    // The header panel and the selection frame inside it.
    static RECT HeaderRect(const RECT& r);
    static RECT SelectionFrameRect(const RECT& r);
    // Where the lines start: title, kind, size, state; and the icon.
    static POINT TitleOrigin(const RECT& r, bool showChildButton);
    static POINT KindOrigin(const RECT& r, int iconWidth);
    static POINT SizeOrigin(const RECT& r, int iconWidth);
    static POINT StateOrigin(const RECT& r);
    static POINT IconOrigin(const RECT& r);
};

} // namespace hvdv
