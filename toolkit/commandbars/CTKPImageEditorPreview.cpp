/*
 * Paints the picture's current image at real size: the button face fills the client area, a
 * two-line sunken frame surrounds the image area, and each pixel is then set one by one. Alpha
 * images are blended over the face; other images show the editor's transparent colour as the face.
 * With no picture or no image, only the face is painted.
 */
#include "CTKPImageEditorPreview.h"
#include "CTKPImageEditorPicture.h"

namespace {
const int kLeftMargin = 10;
const int kInnerFrame = 3;
}  // namespace

void CTKPImageEditorPreview::Paint(CDC* dc)
{
    CRect client;
    GetClientRect(&client);
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    dc->FillSolidRect(client, face);
    if (m_pPicture == nullptr || m_pPicture->GetImage() == nullptr)
        return;
    const CTKPImageEditorPicture::CAlphaBitmap* image = m_pPicture->GetImage();
    const CSize size(image->GetWidth(), image->GetHeight());
    // The image is placed kLeftMargin pixels from the left and centred vertically. For example, a
    // centre y of 20 and a height of 15 give top 13 and bottom 28.
    const CRect area(client.left + kLeftMargin, client.CenterPoint().y - size.cy / 2,
                     client.left + kLeftMargin + size.cx, client.CenterPoint().y - size.cy / 2 + size.cy);
    CRect frame = area;
    frame.InflateRect(kInnerFrame, kInnerFrame);
    dc->Draw3dRect(frame, ::GetSysColor(COLOR_BTNSHADOW), RGB(255, 255, 255));
    // The outer line sits one pixel outside the inner one, four pixels from the image in all.
    frame.InflateRect(1, 1);
    dc->Draw3dRect(frame, ::GetSysColor(COLOR_3DDKSHADOW), face);
    for (int y = 0; y < size.cy; ++y) {
        for (int x = 0; x < size.cx; ++x) {
            COLORREF colour = image->GetPixelColor(x, y);
            if (image->m_bAlpha) {
                const int alpha = image->GetPixelAlpha(x, y);
                // Integer blend from the face towards the pixel: alpha 255 gives the pixel and 0
                // gives the face. For under 200, over 0 and alpha 128: 200 - 128 * 200 / 255 = 200
                // - 100 = 100.
                auto blend = [alpha](int under, int over) { return under - alpha * (under - over) / 255; };
                colour = RGB(blend(GetRValue(face), GetRValue(colour)), blend(GetGValue(face), GetGValue(colour)),
                             blend(GetBValue(face), GetBValue(colour)));
            } else if (colour == CTKPImageEditorPicture::kTransparent) {
                colour = face;
            }
            dc->SetPixelV(area.left + x, area.top + y, colour);
        }
    }
}
