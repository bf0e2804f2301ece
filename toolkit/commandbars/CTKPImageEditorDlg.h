#pragma once
// CTKPImageEditorDlg: the modal dialog in which a user paints the icon of a command-bar button
// while customising: the magnified picture (item 100), the real-size preview (101), sixteen
// palette cells placed at item 102, the transparent (105) and custom (106) cells, the tool bar
// (103: pencil, fill, undo, redo, colour picker, line, copy, paste, rectangle, ellipse, clear,
// import) and the move bar (104). The template is 9115 of the toolkit's resources. The image
// starts from an icon (its size capped at 64 pixels a side) and is handed back as an icon.
// User-interface thread only.
#include <vector>
#include "Framework.h"
#include "CDialog.h"
#include "CToolBar.h"
#include "CTKPImageEditorPicker.h"
#include "CTKPImageEditorPicture.h"
#include "CTKPImageEditorPreview.h"

class CTKPImageEditorDlg : public CDialog {
public:
    static constexpr UINT kTemplateId = 9115;
    enum : UINT { kIdPicture = 100, kIdPreview = 101, kIdPaletteAnchor = 102, kIdToolBarPlace = 103,
                  kIdMoveBarPlace = 104, kIdTransparent = 105, kIdCustom = 106 };
    enum : UINT { kCmdPencil = 9135, kCmdFill = 9136, kCmdPicker = 9137, kCmdLine = 9138, kCmdRectangle = 9139,
                  kCmdEllipse = 9140, kCmdCopy = 9141, kCmdPaste = 9142, kCmdClear = 9143, kCmdUndo = 9144,
                  kCmdRedo = 9145, kCmdImport = 9146 };
    static constexpr UINT kImportFilterString = 9178;
    static constexpr int kPaletteCount = 16;
    // Longest tooltip text handed to the tool bars' tooltips (characters, with the terminator).
    static constexpr int kTooltipChars = 80;

    // A tool bar inside the dialog: on the idle update its buttons take their states from the
    // dialog's update handlers (there is no frame to ask).
    class CDlgToolBar : public CToolBar {
    public:
        explicit CDlgToolBar(CCmdTarget* target) : m_pTarget(target) {}
        void UpdateButtons(BOOL disableIfNoHandler);

    protected:
        LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    private:
        CCmdTarget* m_pTarget;
    };

    CTKPImageEditorDlg(CWnd* parent, BOOL trustedWindow);
    ~CTKPImageEditorDlg() override;

    // The editor's image from an icon (an alpha icon stays an alpha image).
    void SetIcon(HICON icon);
    // The edited image as a new icon (the caller destroys it); none when it cannot be made.
    HICON GetIcon() const;
    // Runs the dialog modally; modeless for hosts that drive it themselves.
    INT_PTR DoModal() override;
    BOOL CreateModeless(CWnd* parent);

    CTKPImageEditorPicture& GetPicture() { return m_picture; }
    int GetCurrentTool() const { return m_nCurrentTool; }
    COLORREF GetDrawingColor() const;
    CTKPImageEditorPicker* GetPaletteCell(int index) { return index >= 0 && index < kPaletteCount ? &m_palette[index] : nullptr; }
    CTKPImageEditorPicker& GetCustomCell() { return m_custom; }
    // The colour picker's result: the custom cell takes the colour and the previous tool returns.
    void OnColorPicked(COLORREF colour);
    // Repaints the picture and the preview after a change.
    void Refresh();
    // Tooltip text of a command: the part after the first line break of its string, truncated.
    static CString TooltipText(const CString& resourceString);

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // Update handlers of the tool bars: the current tool checked, undo and redo while possible.
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void CreateBars();
    void CreatePalette();
    void LoadBarImages(CToolBar& bar, int skipImages);
    void SizePicture();
    void SelectCell(CTKPImageEditorPicker* cell);
    void SetTool(int tool);
    void Import();
    BOOL FillTooltip(NMHDR* header);

    CButton m_toolBarPlace;
    CButton m_moveBarPlace;
    CDlgToolBar m_toolBar{ this };
    CDlgToolBar m_moveBar{ this };
    std::vector<HIMAGELIST> m_imageLists;   // the bars' images, destroyed with the dialog
    CTKPImageEditorPicker m_palette[kPaletteCount];
    CTKPImageEditorPicker m_transparent;
    CTKPImageEditorPicker m_custom;
    CTKPImageEditorPicture m_picture;
    CTKPImageEditorPreview m_preview;
    CTKPImageEditorPicker* m_pSelected = nullptr;
    int m_nCurrentTool = CTKPImageEditorPicture::kToolPencil;
    int m_nPreviousTool = -1;
    BOOL m_bTrusted = FALSE;
    CWnd* m_pParentWindow = nullptr;
};
