/*
 * Tests the image editor's picture model: pencil dots, line and rectangle strokes, flood fill,
 * one-pixel moves, the capped undo and redo history, alpha handling, size limits, and imports from
 * bitmap files, GDI bitmaps and the clipboard. Each test starts from a fresh picture and drives it
 * either through StartStroke, TrackStroke and EndStroke or through a single command. It then reads
 * the result back with PickAt, or by counting colours in GetImage. Undo and redo counts are
 * checked after the edits to show that a whole stroke, fill or import is one history step.
 * TempFile and BitmapFile build the on-disk input for the import tests and remove it again.
 */
#include <gtest/gtest.h>
#include <cstdio>
#include <string>
#include <vector>
#include "CTKPImageEditorPicture.h"

namespace {

using Picture = CTKPImageEditorPicture;
const COLORREF kRed = RGB(255, 0, 0);
const COLORREF kBlue = RGB(0, 0, 255);
// A picture that was never painted answers PickAt with this value, as the clear interior of the
// rectangle test shows, and a pencil dot that erases also leaves it.
const COLORREF kClear = Picture::kTransparent;

// Counts the pixels of one colour.
int CountColour(const Picture::CAlphaBitmap* image, COLORREF colour)
{
    // Compares each pixel of the whole image exactly with GetPixelColor, so only exact COLORREF
    // matches count; the tests use the total to check how many pixels a command changed.
    int count = 0;
    for (int y = 0; y < image->GetHeight(); ++y)
        for (int x = 0; x < image->GetWidth(); ++x)
            count += image->GetPixelColor(x, y) == colour ? 1 : 0;
    return count;
}

// A one-pixel pencil stroke, opened and closed at once, so it makes one undo step; the undo-count
// tests rely on that.
void Dot(Picture& picture, int x, int y, COLORREF colour)
{
    picture.StartStroke(Picture::kToolPencil, CPoint(x, y), colour);
    picture.EndStroke();
}

TEST(ImageEditorPictureTest, APencilOnThePixelsOwnColourErasesIt)
{
    Picture picture;
    Dot(picture, 3, 4, kRed);
    EXPECT_EQ(kRed, picture.PickAt(CPoint(3, 4)));
    // A second dot in the same colour clears the pixel, and the next dot in another colour paints
    // it, so the pencil toggles only against its own colour.
    Dot(picture, 3, 4, kRed);
    EXPECT_EQ(kClear, picture.PickAt(CPoint(3, 4)));
    Dot(picture, 3, 4, kBlue);
    EXPECT_EQ(kBlue, picture.PickAt(CPoint(3, 4)));
}

TEST(ImageEditorPictureTest, TwentyStrokesLeaveSixteenUndoSteps)
{
    Picture picture;
    for (int i = 0; i < 20; ++i)
        Dot(picture, i % 16, i / 16, kRed);
    // Twenty steps were made but only kMaxUndo are kept, and the test expects that to be 16; the
    // oldest four are dropped.
    EXPECT_EQ(Picture::kMaxUndo, picture.GetUndoCount());
    int undone = 0;
    while (picture.Undo())
        ++undone;
    EXPECT_EQ(16, undone);
    // The dropped steps cannot be undone, so the dots at (0,0), (1,0), (2,0) and (3,0) remain
    // after all sixteen undos.
    EXPECT_EQ(4, CountColour(picture.GetImage(), kRed));   // the first four strokes stay
    EXPECT_EQ(16, picture.GetRedoCount());
    // Redo replays the oldest undone step, the fifth dot at (4,0), which brings the red count to
    // 5.
    EXPECT_TRUE(picture.Redo());
    EXPECT_EQ(5, CountColour(picture.GetImage(), kRed));
}

TEST(ImageEditorPictureTest, ANewStrokeAfterUndoEmptiesRedo)
{
    Picture picture;
    Dot(picture, 0, 0, kRed);
    Dot(picture, 1, 0, kRed);
    ASSERT_TRUE(picture.Undo());
    EXPECT_EQ(1, picture.GetRedoCount());
    Dot(picture, 5, 5, kBlue);
    // The blue stroke made after the undo discards the one redo step, so Redo then has nothing to
    // do.
    EXPECT_EQ(0, picture.GetRedoCount());
    EXPECT_FALSE(picture.Redo());
}

TEST(ImageEditorPictureTest, MovesShiftByOnePixelAndLeaveTheEdgeTransparent)
{
    // Each case gives where the red dot at (5,5) should land after the move and a pixel on the
    // edge the move brings in, which must be transparent.
    struct Case { int command; CPoint moved; CPoint emptied; } cases[] = {
        {Picture::kMoveLeft, CPoint(4, 5), CPoint(15, 5)},
        {Picture::kMoveRight, CPoint(6, 5), CPoint(0, 5)},
        {Picture::kMoveUp, CPoint(5, 4), CPoint(5, 15)},
        {Picture::kMoveDown, CPoint(5, 6), CPoint(5, 0)},
    };
    for (const Case& c : cases) {
        Picture picture;
        Dot(picture, 5, 5, kRed);
        // A full column and row of blue at the far edges shows what is lost and what comes in.
        for (int i = 0; i < 16; ++i) {
            Dot(picture, 0, i, kBlue);
            // Row 5 of the right column is skipped, and (15,0) is dotted at both i == 0 and i ==
            // 5, so the second dot clears it again as in the first test.
            Dot(picture, 15, i == 5 ? 0 : i, kBlue);
        }
        picture.Move(c.command);
        // Streaming c.command into the expectation names the failing move in the test output.
        EXPECT_EQ(kRed, picture.PickAt(c.moved)) << c.command;
        EXPECT_EQ(kClear, picture.PickAt(c.emptied)) << c.command;
    }
    Picture left;
    for (int i = 0; i < 16; ++i)
        Dot(left, 0, i, kBlue);
    left.Move(Picture::kMoveLeft);
    // All sixteen blue pixels lay in column 0, so none of them wraps around to the right edge
    // after the move.
    EXPECT_EQ(0, CountColour(left.GetImage(), kBlue));   // the first column is gone
}

TEST(ImageEditorPictureTest, ShapesDrawFromTheStartPixelToTheCurrentOne)
{
    Picture line;
    line.StartStroke(Picture::kToolLine, CPoint(0, 0), kRed);
    line.TrackStroke(CPoint(8, 2));
    // The line is drawn again from the pre-stroke image on each track, so the segment to (8,2)
    // vanishes and only the diagonal (0,0) to (3,3) remains: 4 pixels.
    line.TrackStroke(CPoint(3, 3));   // each move redraws from the image before the stroke
    line.EndStroke();
    EXPECT_EQ(4, CountColour(line.GetImage(), kRed));
    EXPECT_EQ(kRed, line.PickAt(CPoint(3, 3)));
    // Several TrackStroke calls still add up to a single undo step.
    EXPECT_EQ(1, line.GetUndoCount());

    Picture frame;
    frame.StartStroke(Picture::kToolRectangle, CPoint(5, 5), kRed);
    // The start (5,5) and end (2,2) are given in reverse order; the frame still spans x 2..5 and y
    // 2..5, which is 16 cells minus the 4 inside, giving 12.
    frame.TrackStroke(CPoint(2, 2));
    frame.EndStroke();
    EXPECT_EQ(12, CountColour(frame.GetImage(), kRed));   // a 4 x 4 frame
    EXPECT_EQ(kClear, frame.PickAt(CPoint(3, 3)));
}

TEST(ImageEditorPictureTest, FillTakesTheConnectedAreaOfTheColourUnderTheCursor)
{
    Picture picture;
    for (int i = 0; i < 16; ++i)
        Dot(picture, 8, i, kBlue);   // a wall
    // The click lands on the transparent area left of the wall, x 0..7 over 16 rows, so 8 * 16 =
    // 128 pixels turn red; the wall keeps the fill from reaching the right side.
    picture.FillAt(CPoint(2, 2), kRed);
    EXPECT_EQ(8 * 16, CountColour(picture.GetImage(), kRed));
    EXPECT_EQ(kClear, picture.PickAt(CPoint(12, 2)));
    // The whole fill is one step, so a single Undo removes every red pixel.
    ASSERT_TRUE(picture.Undo());
    EXPECT_EQ(0, CountColour(picture.GetImage(), kRed));
}

TEST(ImageEditorPictureTest, AlphaRepairMakesOnlyChangedPixelsOpaque)
{
    Picture picture;
    Picture::CAlphaBitmap* image = new Picture::CAlphaBitmap();
    ASSERT_TRUE(image->CreateImage(16, 16));
    // Every pixel gets the same colour and alpha 0x40, and m_bAlpha marks the image as carrying
    // alpha before the picture takes it.
    image->Fill(RGB(10, 20, 30));
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            image->SetPixelAlpha(x, y, 0x40);
    image->m_bAlpha = TRUE;
    picture.SetImage(image);
    Dot(picture, 2, 3, kRed);
    // The painted pixel is made fully opaque while its unpainted neighbour keeps 0x40, and the
    // image's alpha flag stays set.
    EXPECT_EQ(0xFF, picture.GetImage()->GetPixelAlpha(2, 3));
    EXPECT_EQ(0x40, picture.GetImage()->GetPixelAlpha(3, 3));
    EXPECT_TRUE(picture.GetImage()->m_bAlpha);
}

TEST(ImageEditorPictureTest, TheImageSizeIsCappedAndNeverZero)
{
    // Each side is clamped to 1..64 on its own: 0 becomes 1, 1000 becomes 64, -5 becomes 1 and 70
    // becomes 64.
    struct Case { CSize asked; CSize kept; } cases[] = {
        {CSize(0, 0), CSize(1, 1)}, {CSize(16, 16), CSize(16, 16)}, {CSize(1000, 24), CSize(64, 24)},
        {CSize(-5, 70), CSize(1, 64)},
    };
    for (const Case& c : cases) {
        Picture picture;
        picture.SetImageSize(c.asked);
        EXPECT_EQ(c.kept, picture.GetImageSize());
    }
    Picture picture;
    Picture::CAlphaBitmap* huge = new Picture::CAlphaBitmap();
    // An image larger than the cap is cut down to 64 by 64 when set, not refused.
    ASSERT_TRUE(huge->CreateImage(300, 200));
    huge->Fill(kBlue);
    picture.SetImage(huge);
    EXPECT_EQ(CSize(64, 64), picture.GetImageSize());
    EXPECT_EQ(64, picture.GetImage()->GetWidth());
}

// Files written for the import tests, removed again.
class TempFile {
public:
    // Writes the bytes to a file of the given name in the temporary folder; CREATE_ALWAYS replaces
    // a file left by an earlier run, and an empty vector leaves an empty file.
    TempFile(const std::wstring& name, const std::vector<BYTE>& bytes)
    {
        WCHAR folder[MAX_PATH] = {};
        ::GetTempPathW(MAX_PATH, folder);
        m_path = std::wstring(folder) + name;
        HANDLE file = ::CreateFileW(m_path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        DWORD written = 0;
        if (!bytes.empty())
            ::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
        ::CloseHandle(file);
    }
    // The file is deleted when the TempFile goes out of scope, so each loop pass in a test cleans
    // up its own file.
    ~TempFile() { ::DeleteFileW(m_path.c_str()); }
    LPCWSTR Path() const { return m_path.c_str(); }

private:
    std::wstring m_path;
};

// A 24-bit bitmap file, bottom-up, every pixel `colour` except the top-left one in `corner`.
std::vector<BYTE> BitmapFile(int width, int height, COLORREF colour, COLORREF corner)
{
    // Each row of 3 * width bytes is rounded up to a multiple of 4; for example width 5 gives 15,
    // and (15 + 3) & ~3 = 16.
    const int stride = (width * 3 + 3) & ~3;
    BITMAPFILEHEADER file = {};
    BITMAPINFOHEADER info = {};
    info.biSize = sizeof(info);
    info.biWidth = width;
    info.biHeight = height;
    info.biPlanes = 1;
    info.biBitCount = 24;
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof(file) + sizeof(info);
    // The declared file size is the two headers plus stride * height bytes of pixel data.
    file.bfSize = file.bfOffBits + static_cast<DWORD>(stride * height);
    // The file header and the info header are copied byte for byte, in that order, ahead of the
    // pixel rows.
    std::vector<BYTE> bytes(reinterpret_cast<BYTE*>(&file), reinterpret_cast<BYTE*>(&file) + sizeof(file));
    bytes.insert(bytes.end(), reinterpret_cast<BYTE*>(&info), reinterpret_cast<BYTE*>(&info) + sizeof(info));
    // A positive biHeight means rows are stored bottom-up, so the last row written, row == height
    // - 1, is the top of the picture, and its x == 0 pixel is the top-left corner.
    for (int row = 0; row < height; ++row) {
        std::vector<BYTE> line(static_cast<size_t>(stride), 0);
        for (int x = 0; x < width; ++x) {
            const COLORREF c = (row == height - 1 && x == 0) ? corner : colour;
            // Each pixel is stored in blue, green, red byte order.
            line[static_cast<size_t>(x) * 3] = GetBValue(c);
            line[static_cast<size_t>(x) * 3 + 1] = GetGValue(c);
            line[static_cast<size_t>(x) * 3 + 2] = GetRValue(c);
        }
        bytes.insert(bytes.end(), line.begin(), line.end());
    }
    return bytes;
}

TEST(ImageEditorImportTest, ALargerPictureIsClippedToTheImage)
{
    // A 100 by 80 file is written with a red top-left pixel and blue everywhere else.
    TempFile large(L"tkp-import-large.bmp", BitmapFile(100, 80, kBlue, kRed));
    Picture picture;
    ASSERT_TRUE(picture.ImportFile(large.Path()));
    // The image keeps its default 16 by 16 size, and only the top-left part of the file is taken:
    // red at (0,0) and blue in the other 255 pixels.
    EXPECT_EQ(CSize(16, 16), picture.GetImageSize());
    EXPECT_EQ(kRed, picture.PickAt(CPoint(0, 0)));   // the picture's top-left corner
    EXPECT_EQ(255, CountColour(picture.GetImage(), kBlue));
    EXPECT_EQ(1, picture.GetUndoCount());
}

TEST(ImageEditorImportTest, UnreadableFilesAreRefusedAndChangeNothing)
{
    std::vector<BYTE> truncated = BitmapFile(16, 16, kBlue, kRed);
    // Both headers take 54 bytes, so 70 bytes leave only 16 of the 768 bytes of pixel data.
    truncated.resize(70);
    std::vector<BYTE> lying = BitmapFile(4, 4, kBlue, kRed);
    // The header now claims a width far beyond the 4 by 4 pixel data that follows.
    reinterpret_cast<BITMAPINFOHEADER*>(lying.data() + sizeof(BITMAPFILEHEADER))->biWidth = 0x7FFFFFF;
    std::vector<BYTE> garbage(200, 0xA5);
    // The garbage bytes go out under three extensions, so each import path named by an extension
    // meets input it cannot read.
    struct Case { LPCWSTR name; std::vector<BYTE> bytes; } cases[] = {
        {L"tkp-import-empty.bmp", {}},
        {L"tkp-import-truncated.bmp", truncated},
        {L"tkp-import-lying.bmp", lying},
        {L"tkp-import-garbage.png", garbage},
        {L"tkp-import-garbage.ico", garbage},
        {L"tkp-import-garbage.gif", garbage},
    };
    for (const Case& c : cases) {
        TempFile file(c.name, c.bytes);
        Picture picture;
        // A red dot with one undo step is the state a refused import must leave as it found it.
        Dot(picture, 1, 1, kRed);
        EXPECT_FALSE(picture.ImportFile(file.Path())) << CStringA(c.name).GetString();
        EXPECT_EQ(kRed, picture.PickAt(CPoint(1, 1)));
        EXPECT_EQ(1, picture.GetUndoCount());
    }
    Picture picture;
    EXPECT_FALSE(picture.ImportFile(L"Z:\\no\\such\\file.bmp"));
}

TEST(ImageEditorImportTest, APastedBitmapIsClippedAndTheButtonFaceBecomesTransparent)
{
    HDC screen = ::GetDC(nullptr);
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, 40, 30);
    HDC dc = ::CreateCompatibleDC(screen);
    HGDIOBJ old = ::SelectObject(dc, bitmap);
    // The whole 40 by 30 bitmap is filled with the button-face system colour, and only (2,2) is
    // red.
    const RECT all = { 0, 0, 40, 30 };
    HBRUSH face = ::GetSysColorBrush(COLOR_BTNFACE);
    ::FillRect(dc, &all, face);
    ::SetPixelV(dc, 2, 2, kRed);
    ::SelectObject(dc, old);
    ::DeleteDC(dc);
    ::ReleaseDC(nullptr, screen);

    Picture picture;
    // The bitmap is clipped to the 16 by 16 image and its button-face pixels turn transparent,
    // which leaves 255 clear pixels around the red one.
    ASSERT_TRUE(picture.PasteBitmap(bitmap, FALSE));
    EXPECT_EQ(kRed, picture.PickAt(CPoint(2, 2)));
    EXPECT_EQ(255, CountColour(picture.GetImage(), kClear));
    EXPECT_FALSE(picture.PasteBitmap(nullptr, FALSE));
    // The refused null bitmap adds no history step, so only the successful paste counts.
    EXPECT_EQ(1, picture.GetUndoCount());
    ::DeleteObject(bitmap);
}

TEST(ImageEditorImportTest, CopyAndPasteThroughTheClipboardKeepTheImage)
{
    Picture source;
    Dot(source, 4, 4, kRed);
    // Both clipboard calls are given nullptr as their window argument; the image goes out from one
    // picture and comes back into another unchanged.
    ASSERT_TRUE(source.CopyToClipboard(nullptr));
    Picture target;
    ASSERT_TRUE(target.PasteFromClipboard(nullptr));
    EXPECT_EQ(kRed, target.PickAt(CPoint(4, 4)));
    EXPECT_EQ(kClear, target.PickAt(CPoint(0, 0)));
}

}  // namespace
