/*
 * Tests the image manager's icons, icon sets and drawing through the helpers of
 * ImageManagerTestSupport.h. An icon's checked and pressed images fall back to hot and then to
 * normal. Its faded, shadow and disabled images are generated on demand from its images and
 * dropped when a state image changes. Serialize is checked by storing into a CMemFile, rewinding
 * and loading, with a sentinel after each record to prove the loader reads exactly what was
 * written, including an old version and damaged bitmap headers. Every icon from NewIcon is given
 * back with InternalRelease.
 */
#include "ImageManagerTestSupport.h"

using namespace imagemanagertest;

// ---- icons ------------------------------------------------------------------------------------

TEST(ImageManagerIconTest, StateImagesFallBackToHotThenNormal)
{
    CTKPImageManagerIcon* icon = NewIcon();
    icon->SetNormalImage(AlphaImage(16, 16, kOpaqueOrange));
    // Address equality: with only a normal image, each other state returns the very same record,
    // not a copy.
    EXPECT_EQ(&icon->GetNormalImage(), &icon->GetHotImage());
    EXPECT_EQ(&icon->GetNormalImage(), &icon->GetCheckedImage());
    EXPECT_EQ(&icon->GetNormalImage(), &icon->GetPressedImage());
    // Once a hot image exists, checked and pressed fall back to it instead of to normal.
    icon->SetHotImage(AlphaImage(16, 16, 0xFF000000));
    EXPECT_NE(&icon->GetNormalImage(), &icon->GetHotImage());
    EXPECT_EQ(&icon->GetHotImage(), &icon->GetCheckedImage());
    EXPECT_EQ(&icon->GetHotImage(), &icon->GetImageByState(CTKPImageManagerIcon::statePressed));
    EXPECT_TRUE(icon->HasAlphaBitmap());
    EXPECT_EQ(16, icon->GetHeight());
    icon->InternalRelease();
}

TEST(ImageManagerIconTest, GeneratedImagesOfAnAlphaBitmap)
{
    CTKPImageManagerIcon* icon = NewIcon();
    // 0x80C86432 is alpha 0x80, red 200, green 100 and blue 50.
    icon->SetNormalImage(AlphaImage(4, 4, 0x80C86432));
    // The disabled image is made by the first Get and then kept, so Has turns true and later Gets
    // return the same record.
    EXPECT_FALSE(icon->HasDisabledImage());
    IconImageHandle& disabled = icon->GetDisabledImage();
    EXPECT_TRUE(icon->HasDisabledImage());
    EXPECT_EQ(&disabled, &icon->GetDisabledImage()) << "made once, then the same record";
    const COLORREF base = ColorManagerInstance().ColorByIndex(31);
    // Expected shadow colour: each channel of colour 31 times 0.75, truncated, placed red-high
    // under the source alpha 0x80.
    const DWORD shadow = (static_cast<DWORD>(GetRValue(base) * 0.75) << 16)
        | (static_cast<DWORD>(GetGValue(base) * 0.75) << 8) | static_cast<DWORD>(GetBValue(base) * 0.75);
    // brightness (0.299 x 200 + 0.587 x 100 + 0.114 x 50) / 255; grey 255 x sqrt of it; faded 76.5 + 0.7 c.
    static const struct {
        const char* name;
        IconImageHandle& (CTKPImageManagerIcon::*get)();
        DWORD expected;
    } kCases[] = {
        {"faded", &CTKPImageManagerIcon::GetFadedImage, 0x80D8926F},
        {"shadow", &CTKPImageManagerIcon::GetShadowImage, 0x80000000u | shadow},
    };
    // Faded red is 76.5 + 0.7 x 200 = 216.5, expected as 216 = 0xD8, so fractions are truncated;
    // likewise 146.5 gives 0x92 and 111.5 gives 0x6F.
    for (const auto& c : kCases) {
        IconImageHandle& image = (icon->*c.get)();
        ASSERT_TRUE(image.HasBitmap()) << c.name;
        EXPECT_EQ(c.expected, ReadPixels(image.GetBitmap())[5]) << c.name;
    }
    // Brightness is (59.8 + 58.7 + 5.7) / 255 = 0.487 and its root is 0.698, so grey is 255 x
    // 0.698 = 177.96, kept as 177 = 0xB1 in every channel.
    EXPECT_EQ(0x80B1B1B1u, ReadPixels(disabled.GetBitmap())[5]);
    // Given explicit colours, the result lies between them: 0x6B, 0x75 and 0x7F are 107, 117 and
    // 127, each 97 above 10, 20 and 30, which is 0.487 of the way to 210, 220 and 230.
    icon->CreateDisabledImage(RGB(10, 20, 30), RGB(210, 220, 230));
    EXPECT_EQ(0x806B757Fu, ReadPixels(icon->GetDisabledImage().GetBitmap())[0]);
    icon->InternalRelease();
}

TEST(ImageManagerIconTest, GeneratedImagesOfAnIconChangeOnlyVisiblePixels)
{
    CTKPImageManagerIcon* icon = NewIcon();
    IconImageHandle source;
    source.SetIcon(MakeIcon(16, RGB(200, 100, 50), 8));
    icon->SetNormalImage(source);
    std::vector<DWORD> color, mask;
    // Pixel 3 is visible and pixel 12 is masked out, as an icon's AND mask is 0 where the icon
    // shows. The DIB pixels hold red in the high byte, so RGB(200, 100, 50) reads back as
    // 0xC86432.
    ReadIcon(icon->GetDisabledImage().GetIcon(), color, mask);
    ASSERT_EQ(256u, color.size());
    EXPECT_EQ(0xB1B1B1u, color[3] & 0xFFFFFF) << "visible pixel turns grey";
    EXPECT_EQ(0xC86432u, color[12] & 0xFFFFFF) << "masked pixel is left alone";
    EXPECT_EQ(0u, mask[3] & 0xFFFFFF);
    EXPECT_NE(0u, mask[12] & 0xFFFFFF);
    icon->InternalRelease();
}

TEST(ImageManagerIconTest, ChangingAStateImageDropsGeneratedOnes)
{
    CTKPImageManagerIcon* icon = NewIcon();
    icon->SetNormalImage(AlphaImage(4, 4, kOpaqueOrange));
    icon->GetFadedImage();
    icon->GetDisabledImage();
    // Setting any state image, here the checked one, discards the generated images.
    icon->SetCheckedImage(AlphaImage(4, 4, 0xFF000000));
    EXPECT_FALSE(icon->HasDisabledImage());
    icon->InternalRelease();
}

TEST(ImageManagerIconTest, DrawsAlphaBitmapsBlendedAndClipsAboveTheTop)
{
    CTKPImageManagerIcon* icon = NewIcon(4);
    // Top row red, the rest blue, half transparent (bottom-up: the top row is the last in memory).
    BYTE* bits = nullptr;
    HBITMAP bitmap = Create32BitDIBSection(nullptr, 4, 4, &bits);
    // Indices 12 to 15 form the top row of the bottom-up DIB and hold opaque red; the rows below
    // hold half-transparent blue.
    for (int i = 0; i < 16; ++i)
        reinterpret_cast<DWORD*>(bits)[i] = i >= 12 ? 0xFFFF0000 : 0x800000FF;
    IconImageHandle image;
    image.SetBitmap(bitmap);
    icon->SetNormalImage(image);
    DibCanvas canvas(8, 8, RGB(0, 0, 0));
    // Drawn at (2, 2): icon row 0 falls on canvas row 2, where opaque red stays exact. Icon row 2
    // falls on canvas row 4, where half blue over black gives about 128. (1, 1) lies outside the
    // icon.
    icon->Draw(&canvas.Dc(), CPoint(2, 2));
    EXPECT_EQ(RGB(255, 0, 0), canvas.Pixel(3, 2));
    EXPECT_TRUE(Near(RGB(0, 0, 128), canvas.Pixel(3, 4), 1)) << std::hex << canvas.Pixel(3, 4);
    EXPECT_EQ(RGB(0, 0, 0), canvas.Pixel(1, 1));
    DibCanvas clipped(8, 8, RGB(0, 0, 0));
    // Drawn at y = -1, the red top row is cut off: icon rows 1 to 3 land on canvas rows 0 to 2,
    // and canvas row 3 lies below the four-row icon.
    icon->Draw(&clipped.Dc(), CPoint(0, -1));
    EXPECT_TRUE(Near(RGB(0, 0, 128), clipped.Pixel(0, 0), 1)) << "row 1 of the icon lands on row 0";
    EXPECT_EQ(RGB(0, 0, 0), clipped.Pixel(0, 3));
    icon->InternalRelease();
}

TEST(ImageManagerIconTest, DrawMonochromeUsesTheIconShape)
{
    CTKPImageManagerIcon* icon = NewIcon();
    IconImageHandle source;
    source.SetIcon(MakeIcon(16, RGB(0, 0, 0), 8));
    icon->SetNormalImage(source);
    DibCanvas canvas(16, 16, RGB(255, 255, 255));
    // Each visible pixel of the icon is painted in the given green whatever its own colour; the
    // masked pixel at (13, 2) keeps the white background.
    icon->DrawMonochrome(&canvas.Dc(), CPoint(0, 0), icon->GetNormalImage(), 0, 0, RGB(0, 128, 0));
    EXPECT_EQ(RGB(0, 128, 0), canvas.Pixel(2, 2));
    EXPECT_EQ(RGB(255, 255, 255), canvas.Pixel(13, 2));
    icon->InternalRelease();
}

// ---- serialisation ----------------------------------------------------------------------------

TEST(ImageManagerIconSerializeTest, AlphaAndIconImagesRoundTrip)
{
    CTKPImageManagerIcon* stored = NewIcon();
    stored->SetNormalImage(AlphaImage(16, 16, 0x80C86432));
    IconImageHandle hot;
    hot.SetIcon(MakeIcon(16, RGB(0, 0, 255), 16));
    stored->SetHotImage(hot);
    stored->SetPressedImage(AlphaImage(16, 16, 0xFF00FF00));
    CMemFile file;
    {
        // The store archive lives in its own block, so its destructor flushes it into the file
        // before the file is rewound for loading.
        CArchive ar(&file, CArchive::store);
        stored->Serialize(ar);
        // Sentinel written after the icon; reading it back proves the loader consumed exactly the
        // icon's bytes.
        ar << static_cast<LONG>(0x5EED);
    }
    file.SeekToBegin();
    CTKPImageManagerIcon* loaded = NewIcon();
    CArchive ar(&file, CArchive::load);
    loaded->Serialize(ar);
    LONG after = 0;
    ar >> after;
    EXPECT_EQ(0x5EED, after);
    ASSERT_TRUE(loaded->GetNormalImage().HasBitmap());
    EXPECT_EQ(0x80C86432u, ReadPixels(loaded->GetNormalImage().GetBitmap())[0]);
    ASSERT_NE(nullptr, loaded->GetHotImage().GetIcon());
    std::vector<DWORD> color, mask;
    ReadIcon(loaded->GetHotImage().GetIcon(), color, mask);
    EXPECT_EQ(0x0000FFu, color[0] & 0xFFFFFF);
    EXPECT_EQ(0xFF00FF00u, ReadPixels(loaded->GetPressedImage().GetBitmap())[0]);
    // No checked image was stored, so after loading, checked still falls back to the loaded hot
    // image.
    EXPECT_EQ(&loaded->GetHotImage(), &loaded->GetCheckedImage());
    stored->InternalRelease();
    loaded->InternalRelease();
}

TEST(ImageManagerIconSerializeTest, Version7HasNoCheckedOrPressedImage)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        // This version 7 record holds only three pairs of zero counts. The loader must read no
        // more than that for the sentinel 77 to come next, and the icon stays empty.
        WriteHeader(ar, 7);
        for (int i = 0; i < 3; ++i)
            ar.WriteCount(0), ar.WriteCount(0);
        ar << static_cast<LONG>(77);
    }
    file.SeekToBegin();
    CTKPImageManagerIcon* icon = NewIcon();
    CArchive ar(&file, CArchive::load);
    icon->Serialize(ar);
    LONG next = 0;
    ar >> next;
    EXPECT_EQ(77, next);
    EXPECT_TRUE(icon->GetNormalImage().IsEmpty());
    icon->InternalRelease();
}

// Damaged records: sizes that lie must be refused or bounded, never read or written out of bounds.
TEST(ImageManagerIconSerializeTest, DamagedBitmapRecords)
{
    struct Case {
        const char* name;
        DWORD headerBytes;
        LONG width, height;
        WORD bpp;
        DWORD imageSize;
        DWORD pixelBytes;
        bool refused;
        DWORD firstPixel;
    };
    // Header counts below sizeof(BITMAPINFOHEADER) leave the header zero-filled; larger counts get
    // a valid header followed by zeros. A 2 x 2 image at 32 bits needs 16 pixel bytes, so 64 is
    // too many and 4 too few. Refused rows must throw, and the rest must load with the mismatch
    // skipped or bounded.
    static const Case kCases[] = {
        {"header count too small", 20, 2, 2, 32, 0, 16, true, 0},
        {"header count too large", 5000, 2, 2, 32, 0, 16, true, 0},
        {"absurd width", 52, 100000, 2, 32, 0, 16, true, 0},
        {"zero height", 52, 2, 0, 32, 0, 16, true, 0},
        {"image size larger than the DIB", 52, 2, 2, 32, 0x7FFFFFF0, 64, false, 0x11223344},
        {"more pixel bytes than the DIB", 52, 2, 2, 32, 0, 64, false, 0x11223344},
        {"fewer pixel bytes than the DIB", 52, 2, 2, 32, 0, 4, false, 0x11223344},
    };
    for (const Case& c : kCases) {
        CMemFile file;
        {
            CArchive ar(&file, CArchive::store);
            WriteHeader(ar, 21);
            ar.WriteCount(c.headerBytes);
            std::vector<BYTE> header(c.headerBytes, 0);
            if (c.headerBytes >= sizeof(BITMAPINFOHEADER)) {
                BITMAPINFOHEADER* info = reinterpret_cast<BITMAPINFOHEADER*>(header.data());
                *info = {sizeof(BITMAPINFOHEADER), c.width, c.height, 1, c.bpp, BI_RGB, c.imageSize, 0, 0, 0, 0};
            }
            ar.Write(header.data(), c.headerBytes);
            ar.WriteCount(c.pixelBytes);
            // Rounded up to whole DWORDs so that writing pixelBytes never reads past the vector: 4
            // bytes need 1 DWORD and 64 bytes need 16.
            std::vector<DWORD> pixels((c.pixelBytes + 3) / 4, 0x11223344);
            ar.Write(pixels.data(), c.pixelBytes);
            // Fills the rest of the version 21 record with zero counts and ends it with the
            // sentinel 99.
            ar.WriteCount(0);
            for (int i = 0; i < 4; ++i)
                ar.WriteCount(0), ar.WriteCount(0);
            ar << static_cast<LONG>(99);
        }
        file.SeekToBegin();
        CTKPImageManagerIcon* icon = NewIcon();
        CArchive ar(&file, CArchive::load);
        bool threw = false;
        try {
            icon->Serialize(ar);
        } catch (CArchiveException* e) {
            threw = true;
            e->Delete();
        }
        EXPECT_EQ(c.refused, threw) << c.name;
        if (!threw) {
            LONG next = 0;
            ar >> next;
            EXPECT_EQ(99, next) << c.name << ": the stream stays in step";
            ASSERT_TRUE(icon->GetNormalImage().HasBitmap()) << c.name;
            EXPECT_EQ(c.firstPixel, ReadPixels(icon->GetNormalImage().GetBitmap())[2]) << c.name;
        }
        icon->InternalRelease();
    }
}

// ---- icon sets --------------------------------------------------------------------------------

TEST(ImageManagerIconSetTest, LookUpByWidth)
{
    // Widths 16 (marked scaled), 24 and 32. Width 20 is 4 away from both 16 and 24, and the table
    // pins 16; an exact request for 20 finds nothing.
    CTKPImageManagerIconSet* set = new CTKPImageManagerIconSet(5, nullptr);
    set->GetOrCreateIcon(16)->SetScaled(TRUE);
    set->GetOrCreateIcon(24);
    set->GetOrCreateIcon(32);
    static const struct {
        int width;
        BOOL nearest;
        int expected; // 0 for none
    } kCases[] = {
        {0, TRUE, 24}, {1, TRUE, 32}, {24, FALSE, 24}, {20, TRUE, 16}, {30, TRUE, 32}, {20, FALSE, 0}, {100, TRUE, 32},
    };
    for (const auto& c : kCases) {
        CTKPImageManagerIcon* icon = set->GetIcon(c.width, c.nearest);
        EXPECT_EQ(c.expected, icon != nullptr ? icon->GetWidth() : 0) << "width " << c.width;
    }
    // RefreshAll removes the scaled icon, leaving 24 and 32.
    set->RefreshAll();
    EXPECT_EQ(nullptr, set->GetIcon(16, FALSE)) << "a refresh drops scaled icons";
    EXPECT_EQ(2, set->GetCount());
    set->InternalRelease();
}

TEST(ImageManagerIconDrawTest, MirrorModes)
{
    IconImageHandle image = MakeHalvesIcon();
    static const struct {
        int mode;
        COLORREF left;
        COLORREF right;
    } kCases[] = {
        {0, RGB(255, 0, 0), RGB(0, 0, 255)},
        {1, RGB(0, 0, 255), RGB(255, 0, 0)},
        {2, RGB(255, 0, 0), RGB(0, 0, 255)},
    };
    // The halves icon draws red on the left and blue on the right. Drawn 16 wide at x = 2, it
    // covers canvas columns 2 to 17, so column 19 stays black. Mode 1 swaps the halves, while
    // modes 0 and 2 draw them as they are.
    for (const auto& c : kCases) {
        CTKPImageManager manager;
        manager.SetMirrorMode(c.mode);
        ASSERT_TRUE(manager.SetIcon(image, 7));
        DibCanvas canvas(20, 16, RGB(0, 0, 0));
        manager.FindIcon(7, 16)->Draw(&canvas.Dc(), CPoint(2, 0));
        EXPECT_EQ(c.left, canvas.Pixel(2, 8)) << "mode " << c.mode;
        EXPECT_EQ(c.right, canvas.Pixel(17, 8)) << "mode " << c.mode;
        EXPECT_EQ(RGB(0, 0, 0), canvas.Pixel(19, 8)) << "mode " << c.mode;
    }
}

// The set's first manager dies while another still shares it: drawing then follows the
// process-wide manager's mirror mode instead of reading the dead manager.
TEST(ImageManagerIconDrawTest, SharedSetOutlivesItsCreator)
{
    IconImageHandle image = MakeHalvesIcon();
    CTKPImageManager* first = new CTKPImageManager();
    first->SetMirrorMode(0);
    ASSERT_TRUE(first->SetIcon(image, 7));
    CTKPImageManager second;
    second.AddIconSetsFrom(first);
    CTKPImageManagerIconSet* set = second.GetIconSet(7);
    // The set records the manager that created it. Releasing that manager while second still
    // shares the set must clear the set's pointer to it.
    ASSERT_EQ(first, set->GetImageManager());
    first->InternalRelease();
    EXPECT_EQ(nullptr, set->GetImageManager());

    CTKPImageManager& global = ImageManagerInstance();
    const int savedMode = global.GetMirrorMode();
    // The global mode is set to mirror for this one draw and restored right after, before the
    // checks, so other tests see it unchanged.
    global.SetMirrorMode(1);
    DibCanvas canvas(20, 16, RGB(0, 0, 0));
    second.FindIcon(7, 16)->Draw(&canvas.Dc(), CPoint(2, 0));
    global.SetMirrorMode(savedMode);
    EXPECT_EQ(RGB(0, 0, 255), canvas.Pixel(2, 8)) << "mirrored by the global manager's mode";
    EXPECT_EQ(RGB(255, 0, 0), canvas.Pixel(17, 8));
}
