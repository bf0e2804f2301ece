#pragma once
#include "Framework.h"

// CTKPTaskPanelThemeBitmaps: the caption-button pictures of the Explorer themes: the eight
// bitmaps of the Luna visual style's shell style library (loaded as data, never run), or the
// toolkit's own two pictures recoloured to a caption text colour. Stateless helpers.
class CTKPTaskPanelThemeBitmaps {
public:
    static const int kBitmapCount = 8;
    static const UINT kFirstStyleBitmap = 100;
    static const UINT kNormalPicture = 9850;
    static const UINT kSpecialPicture = 9851;

    // The shell style library of the Luna style for scheme 1-3, or an empty string. styleFile is
    // the current visual-style file (may be empty); windowsDir the Windows directory.
    static CString GetShellStylePath(const CString& styleFile, const CString& windowsDir, int scheme);
    // Loads bitmaps 100-107 as premultiplied DIB sections; FALSE (and nothing kept) when any is missing.
    static BOOL LoadStyleBitmaps(int scheme, HBITMAP (&bitmaps)[kBitmapCount]);
    // A 32-bit premultiplied picture from resource id, recoloured to colour and scaled to height;
    // null when the resource is missing.
    static HBITMAP LoadRecolouredPicture(UINT id, COLORREF colour, int height);
    // Recolours a 32-bit DIB section in place: the corner pixel's colour becomes transparent, the
    // others take the hue and saturation of colour with their lightness scaled.
    static BOOL RecolourPicture(HBITMAP dib, COLORREF colour);
};
