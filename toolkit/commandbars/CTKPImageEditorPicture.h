#pragma once
// CTKPImageEditorPicture: the magnified pixel grid of the button-image editor and the model behind
// it: the current image, the image before the running stroke, and undo and redo lists of at most
// 16 images each. Every change (a stroke, a fill, a move, clear, paste, import) goes through
// Commit, which empties the redo list and keeps the newest 16 undo images. The operations take
// image pixel coordinates and work without a window, so the tools are tested as pure operations;
// the window (a static control) only maps the mouse to pixels and paints the grid.
// Outside images (clipboard, files) are drawn into an image of the editor's size: larger ones
// are clipped, unreadable ones refused with the current image kept. User-interface thread only.
#include <deque>
#include "Framework.h"
#include "CBitmap.h"
#include "CTKPPaintedStatic.h"

class CTKPImageEditorPicture : public CTKPPaintedStatic {
public:
    // A 32-bit bottom-up DIB section with an alpha flag: every image the editor makes.
    class CAlphaBitmap : public CBitmap {
    public:
        BOOL CreateImage(int width, int height);
        CAlphaBitmap* CloneImage() const;
        int GetWidth() const { return m_width; }
        int GetHeight() const { return m_height; }
        // Colours as COLORREF (0x00BBGGRR); points outside answer CLR_INVALID / do nothing.
        COLORREF GetPixelColor(int x, int y) const;
        void SetPixelColor(int x, int y, COLORREF colour);
        BYTE GetPixelAlpha(int x, int y) const;
        void SetPixelAlpha(int x, int y, BYTE alpha);
        void Fill(COLORREF colour);
        BOOL m_bAlpha = FALSE;

    private:
        DWORD* PixelAt(int x, int y) const;
        DWORD* m_bits = nullptr;
        int m_width = 0;
        int m_height = 0;
    };

    // Tools, in the order of their commands (9135 + tool).
    enum { kToolPencil = 0, kToolFill = 1, kToolPicker = 2, kToolLine = 3, kToolRectangle = 4, kToolEllipse = 5 };
    enum : UINT { kCursorShapes = 9110, kCursorPicker = 9111, kCursorFill = 9112, kCursorPencil = 9113 };
    // The cursor resource the picture shows for a tool.
    static UINT CursorIdFor(int tool);
    // Move commands.
    enum { kMoveLeft = 107, kMoveDown = 108, kMoveUp = 109, kMoveRight = 110 };
    static constexpr COLORREF kTransparent = 0xFFFEFF;
    static constexpr int kMaxUndo = 16;
    static constexpr int kMaxImageSide = 64;

    CTKPImageEditorPicture();
    ~CTKPImageEditorPicture() override;
    CTKPImageEditorPicture(const CTKPImageEditorPicture&) = delete;
    CTKPImageEditorPicture& operator=(const CTKPImageEditorPicture&) = delete;

    // The editor's image size, kept within 1..64 on each side (a 0-size icon gives 1 x 1).
    void SetImageSize(CSize size);
    CSize GetImageSize() const { return m_szImage; }
    // Takes the image (any size is drawn into one of the editor's size); the lists are emptied.
    void SetImage(CAlphaBitmap* image);
    CAlphaBitmap* GetImage() const { return m_pImage; }

    // Tools (image pixel coordinates).
    void StartStroke(int tool, CPoint pixel, COLORREF selected);
    void TrackStroke(CPoint pixel);
    void EndStroke();
    BOOL IsTracking() const { return m_bTracking; }
    void FillAt(CPoint pixel, COLORREF colour);
    COLORREF PickAt(CPoint pixel) const;
    void Move(int command);
    void Clear();
    BOOL Undo();
    BOOL Redo();
    int GetUndoCount() const { return static_cast<int>(m_undo.size()); }
    int GetRedoCount() const { return static_cast<int>(m_redo.size()); }

    // Outside images. FALSE leaves the current image and the lists as they were.
    BOOL PasteBitmap(HBITMAP bitmap, BOOL alpha);
    BOOL ImportFile(LPCWSTR path);
    BOOL PasteFromClipboard(HWND owner);
    BOOL CopyToClipboard(HWND owner) const;
    // Whether the clipboard offers an alpha image ("DIB32" in a registered format name after its
    // first character, or the toolkit's own alpha marker).
    static BOOL ClipboardHasAlphaImage();

    // Window side. With a dialog the tool and the colour are the dialog's.
    void SetDialog(class CTKPImageEditorDlg* dialog) { m_pDialog = dialog; }
    void SetCurrentTool(int tool) { m_nTool = tool; }
    void SetDrawingColor(COLORREF colour) { m_selectedColour = colour; }
    CPoint PixelFromPoint(CPoint point) const;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void Paint(CDC* dc) override;

private:
    CAlphaBitmap* NewImage() const;
    void Replace(CAlphaBitmap* image);
    void BeginChange();
    void Commit();
    void RepairAlpha();
    void DrawShape(CAlphaBitmap* target, CPoint from, CPoint to);
    void ClearList(std::deque<CAlphaBitmap*>& list);
    BOOL DrawOutsideBitmap(HBITMAP bitmap, BOOL alpha, BOOL faceIsTransparent);

    CSize m_szImage = CSize(16, 16);
    CAlphaBitmap* m_pImage = nullptr;
    CAlphaBitmap* m_pPreStroke = nullptr;
    std::deque<CAlphaBitmap*> m_undo;
    std::deque<CAlphaBitmap*> m_redo;
    BOOL m_bTracking = FALSE;
    int m_nStrokeTool = kToolPencil;
    CPoint m_ptStart;
    COLORREF m_strokeColour = 0;
    int m_nTool = kToolPencil;
    COLORREF m_selectedColour = 0;
    class CTKPImageEditorDlg* m_pDialog = nullptr;
};
