#pragma once
// CTKPCustomizeImageClipboard: the button-image copy and paste of the customize sheet's context
// menu. Copying puts the picture on the clipboard as a bitmap (with a marker when it carries
// alpha) and, when the image manager knows the icon, in the image manager's own format too.
// Pasting prefers that own format; a plain bitmap is cut into images of the icon size and taken
// only when exactly one image comes out; an alpha bitmap is clipped to the icon size.
// User-interface thread only.
#include "Framework.h"

class CTKPImageManager;
class CTKPImageManagerIcon;

class CTKPCustomizeImageClipboard {
public:
    static constexpr LPCWSTR kAlphaFormatName = L"Alpha Bitmap Image";

    // Copies the icon (drawn at its size); FALSE when the clipboard cannot be opened.
    static BOOL Copy(HWND owner, CTKPImageManager* images, UINT iconId, CTKPImageManagerIcon* icon);
    // Adds the clipboard's picture to the image manager as a new icon of the given size; answers
    // its id, 0 when the clipboard holds no single picture.
    static UINT Paste(HWND owner, CTKPImageManager* images, CSize iconSize);
    // Whether the paste command is offered: the clipboard holds a bitmap.
    static BOOL CanPaste();

private:
    static HBITMAP DrawOnFace(CTKPImageManagerIcon* icon, CSize size);
    static HBITMAP ClipAlphaBitmap(HBITMAP source, CSize size);
    static UINT PasteOwnFormat(CTKPImageManager* images);
    static UINT PasteBitmap(CTKPImageManager* images, CSize iconSize);
};
