/*
 * Runs a dialog for editing a small icon picture. It lays out two tool bars over hidden
 * placeholder controls, builds a grid of colour cells, and leaves the drawing to a picture control
 * that a preview control shows. The chosen tool (m_nCurrentTool) and colour cell (m_pSelected)
 * live in the dialog. Bar commands arrive through OnCommand, act on the picture and then repaint
 * both views. Idle processing sends update messages to the bars, whose command elements ask
 * OnCmdMsg for check and enable states. SetIcon and GetIcon convert between icons and the
 * picture's bitmap, with or without per-pixel alpha.
 */
#include "CTKPImageEditorDlg.h"
#include <algorithm>
#include <commdlg.h>
#include "CCmdUI.h"
#include "CTKPMouseManager.h"
#include "CTKPResourceManager.h"
#include "TKBitmap32.h"

namespace {

// One colour cell: its grid position, the control id it is created with, and its colour.
struct PaletteCell {
    int row;
    int column;
    UINT id;
    COLORREF colour;
};

const PaletteCell kPalette[CTKPImageEditorDlg::kPaletteCount] = {
    {0, 0, 9186, RGB(0, 0, 0)},       {0, 1, 9201, RGB(128, 128, 128)}, {0, 2, 9194, RGB(128, 0, 0)},
    {0, 3, 9196, RGB(128, 128, 0)},   {0, 4, 9197, RGB(0, 128, 0)},     {0, 5, 9198, RGB(0, 128, 128)},
    {0, 6, 9191, RGB(0, 0, 128)},     {0, 7, 9208, RGB(128, 0, 128)},   {1, 0, 9225, RGB(255, 255, 255)},
    {1, 1, 9217, RGB(192, 192, 192)}, {1, 2, 9202, RGB(255, 0, 0)},     {1, 3, 9212, RGB(255, 255, 0)},
    {1, 4, 9213, RGB(0, 255, 0)},     {1, 5, 9214, RGB(0, 255, 255)},   {1, 6, 9199, RGB(0, 0, 255)},
    {1, 7, 9210, RGB(255, 0, 255)},
};
// Tool bar command ids in button order, laid out four to a row.
const UINT kToolButtons[] = { 9135, 9136, 9144, 9145, 9137, 9138, 9141, 9142, 9139, 9140, 9143, 9146 };
const UINT kMoveButtons[] = { 107, 108, 109, 110 };
const int kButtonsPerRow = 4;
const CSize kButtonSize(23, 23);
const CSize kButtonImage(16, 16);
const CPoint kBarOffset(-7, -4);
const int kCellSize = 11;
const int kCellStep = 13;
const int kPaletteRaise = 4;
// ImageList_AddMasked turns this colour into the mask of the fallback tool bitmap.
const COLORREF kBitmapMask = 0xC0C0C0;
const UINT kToolsAlphaBitmap = 9101;
const UINT kToolsBitmap = 9100;
const int kToolImageCount = 12;
const int kMoveImageCount = 4;
const int kBarPadding = 2;

// The command element of one button of a dialog tool bar.
class CDlgToolCmdUI : public CCmdUI {
public:
    // Records that a handler answered, then enables or disables the button with this id on the
    // tool bar held in m_pOther.
    void Enable(BOOL on) override
    {
        m_bEnableChanged = TRUE;
        m_pOther->SendMessage(TB_ENABLEBUTTON, m_nID, MAKELPARAM(on ? TRUE : FALSE, 0));
    }
    void SetCheck(int check) override { m_pOther->SendMessage(TB_CHECKBUTTON, m_nID, MAKELPARAM(check != 0, 0)); }
    void SetText(LPCTSTR) override {}   // the buttons show pictures only
};

}  // namespace

// ---- the dialog's tool bars ----

void CTKPImageEditorDlg::CDlgToolBar::UpdateButtons(BOOL disableIfNoHandler)
{
    // Without a command target the buttons keep their state.
    if (m_pTarget == nullptr)
        return;
    CDlgToolCmdUI state;
    state.m_pOther = this;
    state.m_nIndexMax = static_cast<UINT>(GetCount());
    for (int i = 0; i < GetCount(); ++i) {
        state.m_nIndex = static_cast<UINT>(i);
        state.m_nID = GetItemID(i);
        // Separators carry no command and are skipped.
        if (state.m_nID != ID_SEPARATOR)
            state.DoUpdate(m_pTarget, disableIfNoHandler);
    }
}

LRESULT CTKPImageEditorDlg::CDlgToolBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Handled here and never passed on, and a hidden bar is not updated.
    if (message == WM_IDLEUPDATECMDUI) {
        if (GetStyle() & WS_VISIBLE)
            UpdateButtons(static_cast<BOOL>(wParam));
        return 0;
    }
    return CToolBar::WindowProc(message, wParam, lParam);
}

// Links the picture to the dialog and the preview to the picture before any window exists.
CTKPImageEditorDlg::CTKPImageEditorDlg(CWnd* parent, BOOL trustedWindow) : m_bTrusted(trustedWindow), m_pParentWindow(parent)
{
    m_picture.SetDialog(this);
    m_preview.SetPicture(&m_picture);
}

CTKPImageEditorDlg::~CTKPImageEditorDlg()
{
    // Clears the picture's link back to the dialog before the members are destroyed, then frees
    // every image list the bars were given.
    m_picture.SetDialog(nullptr);
    for (HIMAGELIST list : m_imageLists)
        ImageList_Destroy(list);
}

// ---- icons ----

void CTKPImageEditorDlg::SetIcon(HICON icon)
{
    if (icon == nullptr)
        return;
    // The picture may adjust the requested size, so the bitmap is made at the size the picture
    // reports back.
    const SIZE size = GetIconSize(icon);
    m_picture.SetImageSize(CSize(size.cx, size.cy));
    const CSize image = m_picture.GetImageSize();
    auto* bitmap = new CTKPImageEditorPicture::CAlphaBitmap();
    if (!bitmap->CreateImage(image.cx, image.cy)) {
        delete bitmap;
        return;
    }
    // Starts fully transparent, so pixels the icon leaves undrawn stay empty.
    bitmap->Fill(CTKPImageEditorPicture::kTransparent);
    ICONINFO info = {};
    BOOL alpha = FALSE;
    if (::GetIconInfo(icon, &info)) {
        BITMAP colour = {};
        // A 32-bit colour bitmap marks an icon that carries its own alpha.
        alpha = info.hbmColor != nullptr && ::GetObjectW(info.hbmColor, sizeof(colour), &colour) != 0 &&
                colour.bmBitsPixel == 32;
        if (alpha) {
            HDC dc = ::CreateCompatibleDC(nullptr);
            HGDIOBJ old = ::SelectObject(dc, static_cast<HBITMAP>(*bitmap));
            // Black with zero alpha everywhere, so a pixel that is still all zero after drawing
            // was not covered by the icon.
            const RECT all = { 0, 0, image.cx, image.cy };
            ::FillRect(dc, &all, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
            ::DrawIconEx(dc, 0, 0, icon, image.cx, image.cy, 0, nullptr, DI_NORMAL);
            ::SelectObject(dc, old);
            ::DeleteDC(dc);
            ::GdiFlush();
            // Fully zero pixels are the empty ones.
            for (int y = 0; y < image.cy; ++y)
                for (int x = 0; x < image.cx; ++x)
                    if (bitmap->GetPixelColor(x, y) == 0 && bitmap->GetPixelAlpha(x, y) == 0)
                        bitmap->SetPixelColor(x, y, CTKPImageEditorPicture::kTransparent);
        }
        // GetIconInfo hands back bitmaps that the caller must delete.
        if (info.hbmColor != nullptr)
            ::DeleteObject(info.hbmColor);
        if (info.hbmMask != nullptr)
            ::DeleteObject(info.hbmMask);
    }
    // Without alpha the icon is drawn over the transparent fill, and its mask leaves the uncovered
    // pixels at that colour.
    if (!alpha) {
        HDC dc = ::CreateCompatibleDC(nullptr);
        HGDIOBJ old = ::SelectObject(dc, static_cast<HBITMAP>(*bitmap));
        ::DrawIconEx(dc, 0, 0, icon, image.cx, image.cy, 0, nullptr, DI_NORMAL);
        ::SelectObject(dc, old);
        ::DeleteDC(dc);
        ::GdiFlush();
    }
    bitmap->m_bAlpha = alpha;
    // The bitmap goes to the picture and is not deleted here.
    m_picture.SetImage(bitmap);
}

HICON CTKPImageEditorDlg::GetIcon() const
{
    const CTKPImageEditorPicture::CAlphaBitmap* image = m_picture.GetImage();
    if (image == nullptr)
        return nullptr;
    const CSize size(image->GetWidth(), image->GetHeight());
    // An alpha picture becomes a 32-bit icon made directly from a copy whose transparent pixels
    // are zeroed.
    if (image->m_bAlpha) {
        CTKPImageEditorPicture::CAlphaBitmap* copy = image->CloneImage();
        if (copy == nullptr)
            return nullptr;
        for (int y = 0; y < size.cy; ++y)
            for (int x = 0; x < size.cx; ++x)
                if (copy->GetPixelColor(x, y) == CTKPImageEditorPicture::kTransparent)
                    copy->SetPixelColor(x, y, 0);   // alpha 0: empty
        HBITMAP mask = ::CreateBitmap(size.cx, size.cy, 1, 1, nullptr);
        ICONINFO info = { TRUE, 0, 0, mask, static_cast<HBITMAP>(*copy) };
        // CreateIconIndirect copies both bitmaps, so the mask and the copy are freed right after.
        HICON icon = ::CreateIconIndirect(&info);
        ::DeleteObject(mask);
        delete copy;
        return icon;
    }
    // Other pictures go through a one-image list, where AddMasked turns every kTransparent pixel
    // into the icon's mask.
    HIMAGELIST list = ImageList_Create(size.cx, size.cy, ILC_COLOR24 | ILC_MASK, 1, 1);
    if (list == nullptr)
        return nullptr;
    CTKPImageEditorPicture::CAlphaBitmap* copy = image->CloneImage();
    HICON icon = nullptr;
    // Index 0 together with a count of one confirms the single image was added; in any other case
    // the result stays null.
    if (copy != nullptr && ImageList_AddMasked(list, static_cast<HBITMAP>(*copy), CTKPImageEditorPicture::kTransparent) == 0 &&
        ImageList_GetImageCount(list) == 1)
        icon = ImageList_GetIcon(list, 0, ILD_NORMAL);
    delete copy;
    ImageList_Destroy(list);
    return icon;
}

// ---- dialog life ----

INT_PTR CTKPImageEditorDlg::DoModal()
{
    // The template comes from the thread's resource manager; without it the dialog does not run
    // and -1 is returned.
    LPCDLGTEMPLATE dialogTemplate = GetThreadResourceManager()->LoadDialogTemplate(kTemplateId);
    if (dialogTemplate == nullptr || !InitModalIndirect(dialogTemplate, m_pParentWindow))
        return -1;
    return CDialog::DoModal();
}

BOOL CTKPImageEditorDlg::CreateModeless(CWnd* parent)
{
    LPCDLGTEMPLATE dialogTemplate = GetThreadResourceManager()->LoadDialogTemplate(kTemplateId);
    return dialogTemplate != nullptr && CreateIndirect(dialogTemplate, parent);
}

BOOL CTKPImageEditorDlg::OnInitDialog()
{
    // Bars, palette and picker controls must exist before SelectCell and SetTool run, and the
    // picture must be subclassed before SizePicture, which does nothing without its window.
    CDialog::OnInitDialog();
    CreateBars();
    CreatePalette();
    m_transparent.SubclassWindow(::GetDlgItem(m_hWnd, kIdTransparent));
    m_transparent.SetColor(CTKPImageEditorPicture::kTransparent);
    m_custom.SubclassWindow(::GetDlgItem(m_hWnd, kIdCustom));
    m_custom.SetColor(0);
    m_picture.SubclassWindow(::GetDlgItem(m_hWnd, kIdPicture));
    m_preview.SubclassWindow(::GetDlgItem(m_hWnd, kIdPreview));
    SizePicture();
    SelectCell(&m_palette[0]);
    SetTool(CTKPImageEditorPicture::kToolPencil);
    // The dialog window is registered with the thread's mouse manager only when the constructor's
    // flag was set, and WindowProc removes it on WM_DESTROY.
    if (m_bTrusted)
        GetThreadMouseManager()->AddTrustedWindow(m_hWnd);
    return TRUE;
}

void CTKPImageEditorDlg::CreateBars()
{
    struct Bar { CToolBar* bar; CButton* place; UINT placeId; const UINT* buttons; int count; };
    const Bar bars[] = {
        { &m_toolBar, &m_toolBarPlace, kIdToolBarPlace, kToolButtons, static_cast<int>(std::size(kToolButtons)) },
        { &m_moveBar, &m_moveBarPlace, kIdMoveBarPlace, kMoveButtons, static_cast<int>(std::size(kMoveButtons)) },
    };
    // Each bar takes the place of its placeholder control, which is then hidden; a missing
    // placeholder or a failed creation skips that bar.
    for (const Bar& b : bars) {
        HWND place = ::GetDlgItem(m_hWnd, b.placeId);
        if (place == nullptr)
            continue;
        b.place->SubclassWindow(place);
        CRect rect;
        b.place->GetWindowRect(&rect);
        ScreenToClient(&rect);
        if (!b.bar->CreateEx(this, TBSTYLE_FLAT | TBSTYLE_TOOLTIPS,
                             WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP | CBRS_TOOLTIPS, CRect(0, 0, 0, 0), b.placeId + 1000))
            continue;
        b.bar->SetButtons(b.buttons, b.count);
        b.bar->SetSizes(kButtonSize, kButtonImage);
        // Wraps after every fourth button except the last: the 12 tool buttons wrap at indexes 3
        // and 7, giving three rows, while the 4 move buttons need no wrap.
        for (int i = kButtonsPerRow - 1; i < b.count - 1; i += kButtonsPerRow)
            b.bar->SetButtonState(i, b.bar->GetButtonState(i) | TBSTATE_WRAP);
        // The move bar drops the twelve tool images, so its buttons start at the move images.
        LoadBarImages(*b.bar, b.buttons == kMoveButtons ? kToolImageCount : 0);
        // With 12 buttons this gives 3 rows and 4 columns, so the bar is 4*23+2 = 94 by 3*23+2 =
        // 71 pixels, shifted by kBarOffset from the placeholder's corner.
        const int rows = (b.count + kButtonsPerRow - 1) / kButtonsPerRow;
        const int columns = std::min(b.count, kButtonsPerRow);
        b.bar->SetWindowPos(nullptr, rect.left + kBarOffset.x, rect.top + kBarOffset.y,
                            columns * kButtonSize.cx + kBarPadding, rows * kButtonSize.cy + kBarPadding,
                            SWP_NOZORDER | SWP_NOACTIVATE);
        b.place->ShowWindow(SW_HIDE);
    }
}

void CTKPImageEditorDlg::LoadBarImages(CToolBar& bar, int skipImages)
{
    // 32-bit images with alpha where the common controls draw them, else the masked ones.
    CBitmap images;
    // Alpha images need version 6 of the common controls and the alpha bitmap; otherwise the
    // masked bitmap is used, and without either one the bar gets no images.
    BOOL alpha = IsComCtl32Version6() && GetThreadResourceManager()->LoadBitmap(&images, kToolsAlphaBitmap);
    if (!alpha && !GetThreadResourceManager()->LoadBitmap(&images, kToolsBitmap))
        return;
    HIMAGELIST list = ImageList_Create(kButtonImage.cx, kButtonImage.cy, (alpha ? ILC_COLOR32 : ILC_COLOR24) | ILC_MASK,
                                       kToolImageCount + kMoveImageCount, 0);
    if (list == nullptr)
        return;
    if (alpha)
        ImageList_Add(list, static_cast<HBITMAP>(images), nullptr);
    else
        ImageList_AddMasked(list, static_cast<HBITMAP>(images), kBitmapMask);
    // Removing index 0 over and over drops the first skipImages images.
    for (int i = 0; i < skipImages; ++i)
        ImageList_Remove(list, 0);
    HIMAGELIST old = reinterpret_cast<HIMAGELIST>(bar.SendMessage(TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(list)));
    // The bar's previous list is destroyed, and the new one is kept in m_imageLists to be
    // destroyed with the dialog.
    if (old != nullptr && old != list)
        ImageList_Destroy(old);
    m_imageLists.push_back(list);
}

void CTKPImageEditorDlg::CreatePalette()
{
    HWND anchor = ::GetDlgItem(m_hWnd, kIdPaletteAnchor);
    CRect rect;
    if (anchor != nullptr) {
        ::GetWindowRect(anchor, &rect);
        ScreenToClient(&rect);
    }
    // The cell at row r, column c sits at (left + 13c, top - 4 + 13r) and is 11 pixels square, so
    // row 1, column 2 is at (left + 26, top + 9).
    for (int i = 0; i < kPaletteCount; ++i) {
        const PaletteCell& cell = kPalette[i];
        const int x = rect.left + cell.column * kCellStep;
        const int y = rect.top - kPaletteRaise + cell.row * kCellStep;
        HWND window = ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | SS_NOTIFY, x, y, kCellSize, kCellSize,
                                        m_hWnd, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(cell.id)), nullptr, nullptr);
        // A cell whose window could not be made or subclassed gets no colour.
        if (window != nullptr && m_palette[i].SubclassWindow(window))
            m_palette[i].SetColor(cell.colour);
    }
}

void CTKPImageEditorDlg::SizePicture()
{
    if (m_picture.GetSafeHwnd() == nullptr)
        return;
    CRect rect;
    m_picture.GetWindowRect(&rect);
    ScreenToClient(&rect);
    const CSize image = m_picture.GetImageSize();   // never 0: the picture keeps 1..64
    // Each image pixel gets a whole number of window pixels, at least one. Example: a 180 by 180
    // window for a 16 by 16 image gives 11-pixel cells and a new size of 177 by 177.
    const int cellWidth = std::max(1, static_cast<int>(rect.Width() / image.cx));
    const int cellHeight = std::max(1, static_cast<int>(rect.Height() / image.cy));
    m_picture.SetWindowPos(nullptr, 0, 0, image.cx * cellWidth + 1, image.cy * cellHeight + 1,
                           SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT CTKPImageEditorDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY && m_bTrusted)
        GetThreadMouseManager()->RemoveTrustedWindow(m_hWnd);
    if (message == WM_KICKIDLE) {
        // Buttons without an update handler keep their state: the commands are the dialog's own.
        SendMessageToDescendants(WM_IDLEUPDATECMDUI, FALSE, 0, TRUE, TRUE);
        // FALSE asks the modal loop for no further idle calls until the next message arrives.
        return FALSE;
    }
    return CDialog::WindowProc(message, wParam, lParam);
}

// ---- colours and tools ----

COLORREF CTKPImageEditorDlg::GetDrawingColor() const
{
    // Black (0) when no cell is selected.
    return m_pSelected != nullptr ? m_pSelected->GetColor() : 0;
}

void CTKPImageEditorDlg::SelectCell(CTKPImageEditorPicker* cell)
{
    // Only one cell is highlighted at a time.
    if (m_pSelected != nullptr)
        m_pSelected->SetSelected(FALSE);
    m_pSelected = cell;
    if (cell != nullptr)
        cell->SetSelected(TRUE);
}

void CTKPImageEditorDlg::SetTool(int tool)
{
    // The tool to return to is remembered only when entering the picker from another tool, so
    // choosing the picker twice keeps the earlier tool.
    if (tool == CTKPImageEditorPicture::kToolPicker && m_nCurrentTool != CTKPImageEditorPicture::kToolPicker)
        m_nPreviousTool = m_nCurrentTool;
    m_nCurrentTool = tool;
}

void CTKPImageEditorDlg::OnColorPicked(COLORREF colour)
{
    m_custom.SetColor(colour);
    SelectCell(&m_custom);
    // Falls back to the pencil when no earlier tool was remembered, which shows as a negative
    // value.
    SetTool(m_nPreviousTool >= 0 ? m_nPreviousTool : CTKPImageEditorPicture::kToolPencil);
}

void CTKPImageEditorDlg::Refresh()
{
    if (m_picture.GetSafeHwnd() != nullptr)
        m_picture.Invalidate(FALSE);
    if (m_preview.GetSafeHwnd() != nullptr)
        m_preview.Invalidate(FALSE);
}

BOOL CTKPImageEditorDlg::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info)
{
    // Only real update requests are answered; a non-null handler-info marks a probe that only asks
    // whether a handler exists.
    if (code == CN_UPDATE_COMMAND_UI && extra != nullptr && info == nullptr) {
        CCmdUI* state = static_cast<CCmdUI*>(extra);
        if (id >= kCmdPencil && id <= kCmdEllipse) {
            // Tool numbers are the command's offset from kCmdPencil, so the tool commands must be
            // consecutive and in tool order; OnCommand relies on the same rule.
            state->SetCheck(static_cast<int>(id - kCmdPencil) == m_nCurrentTool ? 1 : 0);
            return TRUE;
        }
        if (id == kCmdUndo || id == kCmdRedo) {
            // Undo and Redo are enabled only while the picture has steps to take.
            state->Enable((id == kCmdUndo ? m_picture.GetUndoCount() : m_picture.GetRedoCount()) > 0);
            return TRUE;
        }
    }
    return CDialog::OnCmdMsg(id, code, extra, info);
}

// ---- commands ----

BOOL CTKPImageEditorDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    if (id >= kCmdPencil && id <= kCmdEllipse) {
        SetTool(static_cast<int>(id - kCmdPencil));
        return TRUE;
    }
    switch (id) {
    case kCmdCopy: m_picture.CopyToClipboard(m_hWnd); break;
    case kCmdPaste: m_picture.PasteFromClipboard(m_hWnd); break;
    case kCmdClear: m_picture.Clear(); break;
    case kCmdUndo: m_picture.Undo(); break;
    case kCmdRedo: m_picture.Redo(); break;
    case kCmdImport: Import(); break;
    case CTKPImageEditorPicture::kMoveLeft:
    case CTKPImageEditorPicture::kMoveDown:
    case CTKPImageEditorPicture::kMoveUp:
    case CTKPImageEditorPicture::kMoveRight:
        m_picture.Move(static_cast<int>(id));
        break;
    default:
        return CDialog::OnCommand(wParam, lParam);
    }
    // Every command handled here repaints the picture and the preview; commands passed on do not.
    Refresh();
    return TRUE;
}

void CTKPImageEditorDlg::Import()
{
    CString filter;
    GetThreadResourceManager()->LoadString(&filter, kImportFilterString);
    // The resource separates filter parts with '|', and these become the nul separators the
    // open-file dialog reads; an empty string gives no filter.
    filter.Replace(L'|', L'\0');
    WCHAR path[MAX_PATH] = {};
    OPENFILENAMEW request = {};
    request.lStructSize = sizeof(request);
    request.hwndOwner = m_hWnd;
    request.lpstrFilter = filter.IsEmpty() ? nullptr : static_cast<LPCWSTR>(filter);
    request.lpstrFile = path;
    request.nMaxFile = MAX_PATH;
    request.Flags = OFN_FILEMUSTEXIST | OFN_HIDEREADONLY;
    // A cancelled dialog imports nothing.
    if (::GetOpenFileNameW(&request))
        m_picture.ImportFile(path);
}

CString CTKPImageEditorDlg::TooltipText(const CString& resourceString)
{
    const int lineBreak = resourceString.Find(L'\n');
    // Only the part after the first line break is shown, or the whole string when there is none,
    // cut to kTooltipChars-1 characters: "A\nB" gives "B".
    CString text = lineBreak >= 0 ? resourceString.Mid(lineBreak + 1) : resourceString;
    if (text.GetLength() > kTooltipChars - 1)
        text = text.Left(kTooltipChars - 1);
    return text;
}

BOOL CTKPImageEditorDlg::FillTooltip(NMHDR* header)
{
    CString resourceString;
    GetThreadResourceManager()->LoadString(&resourceString, static_cast<UINT>(header->idFrom));
    const CString text = TooltipText(resourceString);
    // The wide record takes the text directly. The ANSI record gets a converted copy, and a failed
    // conversion writes 0 characters and leaves it empty.
    if (header->code == TTN_NEEDTEXTW) {
        NMTTDISPINFOW* info = reinterpret_cast<NMTTDISPINFOW*>(header);
        ::lstrcpynW(info->szText, text, kTooltipChars);
    } else {
        NMTTDISPINFOA* info = reinterpret_cast<NMTTDISPINFOA*>(header);
        // Converted into the record's own 80 characters: cut, never overrun.
        const int written = ::WideCharToMultiByte(CP_ACP, 0, text, text.GetLength(), info->szText, kTooltipChars - 1,
                                                  nullptr, nullptr);
        info->szText[std::max(0, std::min(written, kTooltipChars - 1))] = '\0';
    }
    ::SetWindowPos(header->hwndFrom, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return TRUE;
}

BOOL CTKPImageEditorDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    NMHDR* header = reinterpret_cast<NMHDR*>(lParam);
    // Tooltip text requests answer with a result of 0.
    if (header->code == TTN_NEEDTEXTW || header->code == TTN_NEEDTEXTA) {
        *result = 0;
        return FillTooltip(header);
    }
    if (header->code == NM_CLICK) {
        const UINT id = static_cast<UINT>(header->idFrom);
        // The transparent cell is selected at once, while the custom cell opens the colour dialog.
        if (id == kIdTransparent) {
            SelectCell(&m_transparent);
            return TRUE;
        }
        if (id == kIdCustom) {
            // Static, so the colour dialog's custom colours persist between openings and across
            // dialog instances in the process.
            static COLORREF customColours[16] = {};
            CHOOSECOLORW choose = {};
            choose.lStructSize = sizeof(choose);
            choose.hwndOwner = m_hWnd;
            choose.rgbResult = m_custom.GetColor();
            choose.lpCustColors = customColours;
            choose.Flags = CC_RGBINIT | CC_FULLOPEN;
            // Cancelling keeps the current colour and selection.
            if (::ChooseColorW(&choose)) {
                m_custom.SetColor(choose.rgbResult);
                SelectCell(&m_custom);
            }
            return TRUE;
        }
        // Palette cells are found by their control id.
        for (int i = 0; i < kPaletteCount; ++i) {
            if (kPalette[i].id == id) {
                SelectCell(&m_palette[i]);
                return TRUE;
            }
        }
    }
    // Any other notification goes to the dialog's default handling.
    return CDialog::OnNotify(wParam, lParam, result);
}
