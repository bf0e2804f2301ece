#pragma once
// CTKPImageEditorPreview: the real-size view of the image being edited, in a sunken frame on the
// button face, 10 pixels from the left and centred vertically. User-interface thread only.
#include "Framework.h"
#include "CTKPPaintedStatic.h"

class CTKPImageEditorPicture;

class CTKPImageEditorPreview : public CTKPPaintedStatic {
public:
    CTKPImageEditorPreview() = default;

    void SetPicture(CTKPImageEditorPicture* picture) { m_pPicture = picture; }

protected:
    void Paint(CDC* dc) override;

private:
    CTKPImageEditorPicture* m_pPicture = nullptr;
};
