#pragma once
#include "Framework.h"
#include "IconImageHandle.h"

class CTKPImageManagerIconSet;
class CTKPImageManagerImageList;

// CTKPImageManagerIcon: the picture of one command at one width: the normal image, optional hot,
// checked, pressed and disabled images, and three images generated from them on first use
// (faded, shadow, grey disabled). Generated images live until any state image changes or the
// image manager refreshes after a colour or theme change. An icon that stands for an entry of an
// imported image list draws that entry. Owned (reference counted) by its icon set.
// User-interface thread only.
class CTKPImageManagerIcon : public CCmdTarget {
    DECLARE_DYNAMIC(CTKPImageManagerIcon)
public:
    enum State { stateNormal = 0, stateDisabled = 1, stateHot = 2, stateChecked = 3, statePressed = 4 };
    static const int kSerializeVersion = 21;
    // The largest width or height a stored icon may claim.
    static const int kMaxStoredSide = 256;

    CTKPImageManagerIcon(UINT id, int width, int height = 15);
    ~CTKPImageManagerIcon() override;

    UINT GetID() const { return m_nID; }
    int GetWidth() const { return m_nWidth; }
    int GetHeight() const { return m_nHeight; }
    BOOL IsScaled() const { return m_bScaled; }
    void SetScaled(BOOL scaled) { m_bScaled = scaled; }
    void SetIconSet(CTKPImageManagerIconSet* set) { m_pIconSet = set; }
    CTKPImageManagerIconSet* GetIconSet() const { return m_pIconSet; }
    void SetImageList(CTKPImageManagerImageList* list) { m_pImageList = list; }
    CTKPImageManagerImageList* GetImageList() const { return m_pImageList; }

    IconImageHandle& GetNormalImage() { return m_images[kNormal]; }
    IconImageHandle& GetHotImage();
    IconImageHandle& GetCheckedImage();
    IconImageHandle& GetPressedImage();
    // The explicit disabled image, else the generated one (made first when generate is set).
    IconImageHandle& GetDisabledImage(BOOL generate = TRUE);
    IconImageHandle& GetFadedImage();
    IconImageHandle& GetShadowImage();
    IconImageHandle& GetImageByState(int state);

    BOOL HasAlphaBitmap() const { return m_images[kNormal].HasBitmap(); }
    BOOL HasDisabledImage() const;

    // Drops every image, stores a copy, takes the size from it and asks the set to refresh.
    void SetNormalImage(const IconImageHandle& image);
    void SetHotImage(const IconImageHandle& image) { SetImageOfState(stateHot, image); }
    void SetCheckedImage(const IconImageHandle& image) { SetImageOfState(stateChecked, image); }
    void SetPressedImage(const IconImageHandle& image) { SetImageOfState(statePressed, image); }
    void SetDisabledImage(const IconImageHandle& image) { SetImageOfState(stateDisabled, image); }
    // The image of a state number (0 to 4).
    void SetImageOfState(int state, const IconImageHandle& image);
    // As SetImageOfState, but takes the record's handles instead of copying them (the record is
    // left empty): a picture made for the icon is not duplicated.
    void TakeImageOfState(int state, IconImageHandle& image);

    // Grey image from the normal one; with two colours (-1 each for none) a blend between them.
    void CreateDisabledImage(COLORREF dark = static_cast<COLORREF>(-1), COLORREF light = static_cast<COLORREF>(-1));
    // Drops the faded, shadow and generated disabled images.
    void DropGeneratedImages();

    // Width 0: the icon's width; height 0: the width scaled by the icon's aspect.
    void Draw(CDC* dc, CPoint point, IconImageHandle& image, int width = 0, int height = 0);
    void Draw(CDC* dc, CPoint point) { Draw(dc, point, GetNormalImage()); }
    void DrawMonochrome(CDC* dc, CPoint point, IconImageHandle& image, int width, int height, COLORREF color);

    void Serialize(CArchive& ar) override;

private:
    enum Slot { kNormal, kFaded, kShadow, kHot, kChecked, kPressed, kDisabled, kDisabledGenerated, kSlots };

    void TakeNormalImage(IconImageHandle& image);
    void TakeStateImage(Slot slot, IconImageHandle& image);
    int GetMirrorMode() const;

    UINT m_nID;
    int m_nWidth;
    int m_nHeight;
    IconImageHandle m_images[kSlots];
    BOOL m_bScaled = FALSE;
    CTKPImageManagerIconSet* m_pIconSet = nullptr;
    CTKPImageManagerImageList* m_pImageList = nullptr;
};
