// CTKPCustomizeSheet: the context popup of a control while customising and its commands.
#include "CTKPCustomizeSheet.h"
#include "CTKPCommandBar.h"
#include "CTKPCommandBars.h"
#include "CTKPControl.h"
#include "CTKPControlPopup.h"
#include "CTKPControls.h"
#include "CTKPCustomizeImageClipboard.h"
#include "CTKPCustomizeImagePalette.h"
#include "CTKPImageEditorDlg.h"
#include "CTKPImageManager.h"
#include "CTKPImageManagerIcon.h"
#include "CTKPImageManagerIconSet.h"
#include "CTKPMouseManager.h"
#include "CTKPPaintManager.h"
#include "CTKPPopupBar.h"
#include "CTKPResourceManager.h"
#include "ContextPopupTracking.h"
#include "IconImageHandle.h"
#include <cmath>


namespace {
// Runs a context command on the sheet that owns the entry's popup.
void RunOnSheet(CTKPControl* control)
{
    // The owner of the entry's bar is cast to the sheet. When the owner is some other window, the
    // cast gives null and the glyph path below is skipped.
    CTKPCommandBar* bar = control->GetParent();
    CWnd* owner = bar != nullptr ? bar->GetOwnerWindow() : nullptr;
    auto* sheet = dynamic_cast<CTKPCustomizeSheet*>(owner);
    // Tracked bars are closed before the command runs, so the popup is already gone when the sheet
    // acts or opens a dialog such as the image editor.
    GetThreadMouseManager()->CloseTrackedBars();
    // FillImagePalette gives every palette entry kCmdChangeImage as its ID and a glyph number as
    // its icon id. Palette entries are told apart by the bar's ID, and their glyph number goes
    // straight to ApplyGlyph instead of becoming a command.
    if (sheet != nullptr && bar->GetBarID() == CTKPCustomizeImagePalette::kBarId) {
        sheet->ApplyGlyph(control->GetIconId());
        return;
    }
    // Every other entry needs a live owner window to receive its command.
    if (owner == nullptr || owner->GetSafeHwnd() == nullptr)
        return;
    // The site gets the first chance through the execute notification. Only when NotifySite
    // answers zero is the ID sent as WM_COMMAND with lParam 0, which is the form OnCommand accepts
    // as a context command.
    if (!control->NotifySite(tkpNotifyExecute))
        owner->SendMessage(WM_COMMAND, static_cast<WPARAM>(control->GetID()), 0);
}
} // namespace

void CTKPCustomizeSheet::CCustomizeButton::OnExecute()
{
    // The extra reference holds the button across RunOnSheet, during which the popup that contains
    // it is closed.
    InternalAddRef();
    RunOnSheet(this);
    InternalRelease();
}

void CTKPCustomizeSheet::CCustomizeEdit::OnExecute()
{
    // Enter raises the execute notification, which OnControlNotify turns into ApplyCaption for the
    // kCmdCaption ID.
    NotifySite(tkpNotifyExecute);
}

void CTKPCustomizeSheet::CCustomizeEdit::OnFieldKillFocus()
{
    // The base handling runs first. Leaving the field then commits the text as well, so a caption
    // typed without Enter is still applied.
    CTKPControlEdit::OnFieldKillFocus();
    NotifySite(tkpNotifyExecute);
}

// ---- the popup ----

int CTKPCustomizeSheet::PaletteWidth(int count)
{
    // The glyphs are laid out in a square of floor(sqrt(count)) cells per row, 23 pixels each,
    // plus margins. For example, 30 glyphs give 5 * 23 + 6 = 121, and 0 glyphs give 6.
    const int kCell = 23;
    const int kMargins = 6;
    return static_cast<int>(std::floor(std::sqrt(static_cast<double>(count)))) * kCell + kMargins;
}

void CTKPCustomizeSheet::LoadGlyphs()
{
    // The manager is created before the bitmap is loaded, so it exists, empty and with
    // m_nGlyphCount at 0, even when loading fails.
    m_pGlyphs = new CTKPImageManager();
    const COLORREF kGlyphMask = RGB(255, 0, 255);
    m_pGlyphs->SetMaskColor(kGlyphMask);
    CBitmap bitmap;
    if (!GetThreadResourceManager()->LoadBitmap(&bitmap, kGlyphBitmapId))
        return;
    BITMAP described = {};
    ::GetObjectW(static_cast<HBITMAP>(bitmap.GetSafeHandle()), sizeof(described), &described);
    // The strip is cut into 16-pixel squares from left to right. A 160-pixel-wide bitmap gives
    // glyphs numbered 1 to 10, and a partial square at the end is dropped.
    const int count = described.bmWidth / kGlyphSize;
    std::vector<UINT> ids;
    for (int i = 1; i <= count; ++i)
        ids.push_back(static_cast<UINT>(i));
    // The count is recorded only when the icons were stored; otherwise it stays 0 and the palette
    // gets no entries.
    if (count > 0 && m_pGlyphs->SetIconsFromBitmap(static_cast<HBITMAP>(bitmap.GetSafeHandle()), ids.data(), count, kGlyphSize,
                                      kGlyphSize))
        m_nGlyphCount = count;
}

void CTKPCustomizeSheet::BuildContextPopup()
{
    // The popup belongs to no command bars: in customize mode their bars take clicks as drags,
    // while the entries of this popup must work as menu entries. It takes their look.
    m_pContextPopup = CTKPPopupBar::CreatePopupBar(nullptr);
    // A reference is taken for the popup before it is handed the glyph manager. The same pattern
    // repeats for the look and for the palette below.
    m_pGlyphs->InternalAddRef();
    m_pContextPopup->SetImageManager(m_pGlyphs);
    if (CTKPPaintManager* look = m_pCommandBars != nullptr ? m_pCommandBars->GetPaintManager() : nullptr) {
        look->InternalAddRef();
        m_pContextPopup->SetPaintManager(look);
    }
    CMenu menu;
    if (!GetThreadResourceManager()->LoadMenu(&menu, kContextMenuId))
        return;
    // Entries come from the first submenu of the loaded menu. Without a submenu the count is 0 and
    // the popup stays empty.
    HMENU items = ::GetSubMenu(menu.GetSafeHmenu(), 0);
    const int count = items != nullptr ? ::GetMenuItemCount(items) : 0;
    // A separator is carried onto the next real entry and cleared after each insert, so two
    // separators in a row still give one group start.
    BOOL beginGroup = FALSE;
    for (int i = 0; i < count; ++i) {
        const UINT id = ::GetMenuItemID(items, i);
        if (id == 0) {   // a separator starts the next group
            beginGroup = TRUE;
            continue;
        }
        // Menu text longer than the buffer is cut short by GetMenuStringW.
        const int kTextChars = 256;
        WCHAR text[kTextChars] = {};
        ::GetMenuStringW(items, static_cast<UINT>(i), text, kTextChars, MF_BYPOSITION);
        CTKPControl* control = nullptr;
        // The change-image entry becomes a popup whose bar is an image palette. The palette shares
        // the glyph manager and the context popup's look, and its own reference is dropped once it
        // is set on the popup.
        if (id == kCmdChangeImage) {
            CTKPControlPopup* popup = CTKPControlPopup::CreateControlPopup(CTKPControlPopup::kTypePopup);
            CTKPCustomizeImagePalette* palette = CTKPCustomizeImagePalette::CreatePalette(nullptr);
            m_pGlyphs->InternalAddRef();
            palette->SetImageManager(m_pGlyphs);
            if (CTKPPaintManager* look = m_pContextPopup->GetPaintManager()) {
                look->InternalAddRef();
                palette->SetPaintManager(look);
            }
            popup->SetCommandBar(palette);
            palette->InternalRelease();
            control = popup;
        } else if (id == kCmdCaption) {
            control = new CCustomizeEdit();
        } else {
            control = new CCustomizeButton();
        }
        control->SetID(static_cast<int>(id));
        control->SetCaption(text);
        control->SetBeginGroup(beginGroup);
        // Every entry is marked for manual update. Its enabled and checked states are set by
        // UpdateContextPopup each time the popup opens.
        control->SetFlags(control->GetFlags() | tkpFlagManualUpdate);
        m_pContextPopup->GetControls()->InsertControl(control, -1);
        beginGroup = FALSE;
    }
}

void CTKPCustomizeSheet::FillImagePalette(CTKPCommandBar* palette) const
{
    const int count = m_nGlyphCount;
    for (int i = 1; i <= count; ++i) {
        auto* button = new CCustomizeButton();
        button->SetID(static_cast<int>(kCmdChangeImage));
        button->SetIconId(i);
        button->SetFlags(button->GetFlags() | tkpFlagManualUpdate);
        palette->GetControls()->InsertControl(button, -1);
    }
    palette->SetMRUWidth(PaletteWidth(count));
}

void CTKPCustomizeSheet::UpdateContextPopup()
{
    // The states and the caption text all come from the control selected in customize mode.
    // ShowContextPopup makes sure it is not null, because the caption line dereferences it.
    CTKPControl* selected = m_pCommandBars->GetDragControl();
    const ContextTarget target = DescribeControl(selected);
    // The clipboard is checked once for all entries.
    const BOOL canPaste = CTKPCustomizeImageClipboard::CanPaste();
    CTKPControls* controls = m_pContextPopup->GetControls();
    for (int i = 0; i < controls->GetCount(); ++i) {
        CTKPControl* control = controls->GetControlAt(i);
        const UINT id = static_cast<UINT>(control->GetID());
        const CommandState state = GetContextCommandState(target, id, canPaste);
        control->SetEnabled(state.enabled);
        control->SetChecked(state.checked);
        // The cast holds because BuildContextPopup creates the kCmdCaption entry only as a
        // CCustomizeEdit.
        if (id == kCmdCaption)
            static_cast<CCustomizeEdit*>(control)->SetEditText(selected->GetCaption());
    }
}

UINT CTKPCustomizeSheet::ShowContextPopup(CPoint screen)
{
    // Answers 0 without opening when there is no popup, no command bars or no selected control.
    if (m_pContextPopup == nullptr || m_pCommandBars == nullptr || m_pCommandBars->GetDragControl() == nullptr)
        return 0;
    UpdateContextPopup();
    // In right-to-left layout the popup is aligned to the right of the point.
    const UINT flags = kTrackRecursive | (m_pCommandBars->IsLayoutRTL() ? kTrackRightAlign : 0);
    return TrackPopupBar(m_pContextPopup, flags, screen.x, screen.y, m_pSite, nullptr, this);
}

// Notifications of the popup's entries: the caption editor's text is taken here, the sheet's own
// commands come back as WM_COMMAND, anything else is the site's.
LRESULT CTKPCustomizeSheet::OnControlNotify(WPARAM wParam, LPARAM lParam)
{
    const UINT id = static_cast<UINT>(wParam);
    auto* record = reinterpret_cast<TKPNMCONTROL*>(lParam);
    // For the caption editor, its text goes to ApplyCaption and the notification counts as
    // handled.
    if (id == kCmdCaption) {
        if (record != nullptr && record->pControl != nullptr)
            ApplyCaption(static_cast<CCustomizeEdit*>(record->pControl)->GetEditText());
        return 1;
    }
    // Answering 0 marks the other context commands as unhandled here.
    if (id >= kCmdReset && id <= kCmdBeginGroup)
        return 0;
    // The site first gets TKP_CBN_NOTIFY. If it answers 0, it gets a plain WM_COMMAND with the ID
    // instead, and either way the notification counts as handled.
    if (m_pSite != nullptr && m_pSite->GetSafeHwnd() != nullptr
        && m_pSite->SendMessage(TKP_CBN_NOTIFY, wParam, lParam) != 0)
        return 1;
    if (m_pSite != nullptr && m_pSite->GetSafeHwnd() != nullptr)
        m_pSite->SendMessage(WM_COMMAND, wParam, 0);
    return 1;
}

void CTKPCustomizeSheet::ApplyCaption(const CString& caption)
{
    CTKPControl* control = m_pCommandBars != nullptr ? m_pCommandBars->GetDragControl() : nullptr;
    // An unchanged text is ignored, so the kill-focus notification that follows Enter does not set
    // the same custom caption a second time.
    if (control == nullptr || caption == control->GetCaption())
        return;
    control->SetCustomCaption(caption);
    // The bar is laid out again because the caption's width may have changed.
    if (control->GetParent() != nullptr)
        control->GetParent()->OnRecalcLayout();
}

BOOL CTKPCustomizeSheet::ApplyGlyph(int glyphId)
{
    CTKPControl* control = m_pCommandBars != nullptr ? m_pCommandBars->GetDragControl() : nullptr;
    // The glyph number selects an icon set of the glyph manager, and from it the 16-pixel icon. A
    // missing set, a missing icon or an empty picture makes the call answer FALSE.
    CTKPImageManagerIconSet* set = m_pGlyphs != nullptr ? m_pGlyphs->GetIconSet(static_cast<UINT>(glyphId)) : nullptr;
    CTKPImageManagerIcon* glyph = set != nullptr ? set->GetIcon(kGlyphSize) : nullptr;
    if (control == nullptr || glyph == nullptr || glyph->GetNormalImage().IsEmpty())
        return FALSE;
    // The picture is copied and added to the command bars' image manager under a new id, which
    // becomes the control's custom icon.
    IconImageHandle copy;
    copy.CopyFrom(glyph->GetNormalImage());
    control->SetCustomIconId(static_cast<int>(m_pCommandBars->GetImageManager()->AddIconWithNewId(copy)));
    if (control->GetParent() != nullptr)
        control->GetParent()->OnRecalcLayout();
    return TRUE;
}

// ---- image commands ----

// The window that owns the clipboard and the editor: the sheet while it is open, else the site.
CWnd* CTKPCustomizeSheet::GetCommandWindow()
{
    // m_hWnd is set only while the sheet window exists. Otherwise the site is used, or the sheet
    // itself when there is no site.
    return m_hWnd != nullptr || m_pSite == nullptr ? static_cast<CWnd*>(this) : m_pSite;
}

BOOL CTKPCustomizeSheet::CopyImage(CTKPControl* control)
{
    // A custom icon takes precedence over the control's own icon id.
    const int id = control->GetCustomIconId() != 0 ? control->GetCustomIconId() : control->GetIconId();
    return CTKPCustomizeImageClipboard::Copy(GetCommandWindow()->GetSafeHwnd(), control->GetImageManager(), static_cast<UINT>(id),
                                             control->GetImage(kGlyphSize));
}

BOOL CTKPCustomizeSheet::PasteImage(CTKPControl* control)
{
    // The pasted image is stored in the command bars' image manager at the control's icon size. An
    // answer of 0 means nothing was pasted and the control stays unchanged.
    const UINT id = CTKPCustomizeImageClipboard::Paste(GetCommandWindow()->GetSafeHwnd(), m_pCommandBars->GetImageManager(), control->GetIconSize());
    if (id == 0)
        return FALSE;
    control->SetCustomIconId(static_cast<int>(id));
    return TRUE;
}

namespace {
// The icon's picture as an icon handle the editor can load (the caller destroys it).
HICON IconOf(CTKPImageManagerIcon* icon)
{
    if (icon == nullptr || icon->GetNormalImage().IsEmpty())
        return nullptr;
    IconImageHandle& image = icon->GetNormalImage();
    // A picture held as an icon is duplicated so that the caller can destroy its own handle.
    if (!image.HasBitmap())
        return ::CopyIcon(image.GetIcon());
    const CSize size = image.GetExtent();
    // A bitmap picture is wrapped with a monochrome mask of the same size. CreateIconIndirect
    // copies the bitmaps, so the mask can be deleted at once.
    HBITMAP mask = ::CreateBitmap(size.cx, size.cy, 1, 1, nullptr);
    ICONINFO info = { TRUE, 0, 0, mask, image.GetBitmap() };
    HICON result = ::CreateIconIndirect(&info);
    ::DeleteObject(mask);
    return result;
}
} // namespace

BOOL CTKPCustomizeSheet::EditImage(CTKPControl* control)
{
    const CSize size = control->GetIconSize();
    CTKPImageEditorDlg editor(GetCommandWindow(), TRUE);
    editor.GetPicture().SetImageSize(size);
    // IconOf leaves the handle to the caller, so it is destroyed right after it is given to the
    // editor. With no current picture the editor starts blank.
    HICON current = IconOf(control->GetImage(size.cx));
    if (current != nullptr) {
        editor.SetIcon(current);
        ::DestroyIcon(current);
    }
    // Cancel or an empty picture leaves the control unchanged.
    if (editor.DoModal() != IDOK || editor.GetPicture().GetImage() == nullptr)
        return FALSE;
    HICON edited = editor.GetIcon();
    if (edited == nullptr)
        return FALSE;
    CTKPImageManager* images = m_pCommandBars->GetImageManager();
    IconImageHandle image(edited);
    // A control that already has a custom icon (id above 0) gets that set's normal image replaced
    // in place. One without a custom icon gets the edited picture under a new id.
    CTKPImageManagerIconSet* own = control->GetCustomIconId() > 0
        ? images->GetIconSet(static_cast<UINT>(control->GetCustomIconId())) : nullptr;
    if (own != nullptr)
        own->SetIcon(image, image.GetExtent().cx, CTKPImageManagerIcon::stateNormal);
    else
        control->SetCustomIconId(static_cast<int>(images->AddIconWithNewId(image)));
    return TRUE;
}
// ---- context commands ----


CTKPCustomizeSheet::ContextTarget CTKPCustomizeSheet::DescribeControl(const CTKPControl* control)
{
    // A null control yields the default target, with custom icon 0, no custom caption and custom
    // style -1, which leaves Reset and Reset Image disabled.
    ContextTarget target;
    if (control == nullptr)
        return target;
    target.type = control->GetType();
    // The presence of an icon is tested at the 16-pixel size.
    target.hasIcon = control->GetImage(16) != nullptr;
    target.customIconId = control->GetCustomIconId();
    target.hasCustomCaption = !control->GetCustomCaption().IsEmpty();
    target.customStyle = control->GetCustomStyle();
    target.effectiveStyle = control->GetEffectiveStyle();
    target.beginGroup = control->GetBeginGroup();
    target.firstOfBar = control->GetIndex() == 0;
    return target;
}

CTKPCustomizeSheet::CommandState CTKPCustomizeSheet::GetContextCommandState(const ContextTarget& target, UINT id,
                                                                            BOOL clipboardHasBitmap)
{
    // Image commands apply only to button and popup kinds of controls.
    const BOOL imageKind = target.type == tkpControlButton || target.type == tkpControlPopup
        || target.type == tkpControlButtonPopup || target.type == tkpControlSplitButtonPopup;
    switch (id) {
    case kCmdReset:
        // Reset is enabled only when something is customised. For example, a custom icon id of 5
        // enables it, while id 0 with no custom caption and custom style -1 does not.
        return { target.customIconId > 0 || target.hasCustomCaption || target.customStyle != -1, 0 };
    case kCmdCopyImage:
    case kCmdEditImage:
    case kCmdChangeImage:
        return { imageKind && target.hasIcon, 0 };
    case kCmdPasteImage:
        return { imageKind && clipboardHasBitmap, 0 };
    case kCmdResetImage:
        return { target.customIconId > 0, 0 };
    case kCmdDefaultStyle:
        // Each style entry is checked when it matches the effective style. Default Style covers
        // both the automatic and the icon-only styles.
        return { TRUE, target.effectiveStyle == tkpButtonAutomatic || target.effectiveStyle == tkpButtonIcon };
    case kCmdImageAndText:
        return { TRUE, target.effectiveStyle == tkpButtonIconAndCaption };
    case kCmdTextOnly:
        return { TRUE, target.effectiveStyle == tkpButtonCaption };
    case kCmdBeginGroup:
        // Begin Group is disabled for the first control of a bar and checked when the control
        // already starts a group.
        return { !target.firstOfBar, target.beginGroup ? 1 : 0 };
    default:
        // Delete and Caption, among others, are always enabled and unchecked.
        return { TRUE, 0 };
    }
}

BOOL CTKPCustomizeSheet::ExecuteContextCommand(UINT id)
{
    CTKPControl* control = m_pCommandBars != nullptr ? m_pCommandBars->GetDragControl() : nullptr;
    // Only the IDs 9123 to 9134 act, and only when a control is selected.
    if (control == nullptr || id < kCmdReset || id > kCmdBeginGroup)
        return FALSE;
    // The bar is taken before the command runs, because Delete removes the control from it.
    CTKPCommandBar* bar = control->GetParent();
    // The popup's enabled rule is checked again here, so a WM_COMMAND sent directly cannot act on
    // a control whose entry would be disabled.
    if (!GetContextCommandState(DescribeControl(control), id, CTKPCustomizeImageClipboard::CanPaste()).enabled)
        return FALSE;
    switch (id) {
    case kCmdReset: control->ResetCustomization(); break;
    case kCmdDelete:
        // The selection is cleared before the control is removed.
        m_pCommandBars->SetDragControl(nullptr);
        if (control->GetControls() != nullptr)
            control->GetControls()->Remove(control);
        break;
    // Copy changes nothing on the bar, so it returns without a relayout.
    case kCmdCopyImage: return CopyImage(control);
    case kCmdPasteImage:
        if (!PasteImage(control))
            return FALSE;
        break;
    case kCmdEditImage:
        if (!EditImage(control))
            return FALSE;
        break;
    // A custom icon id of 0 goes back to the control's own icon.
    case kCmdResetImage: control->SetCustomIconId(0); break;
    case kCmdDefaultStyle: control->SetCustomStyle(tkpButtonAutomatic); break;
    case kCmdImageAndText: control->SetCustomStyle(tkpButtonIconAndCaption); break;
    case kCmdTextOnly: control->SetCustomStyle(tkpButtonCaption); break;
    case kCmdBeginGroup: control->SetBeginGroup(!control->GetBeginGroup()); break;
    default: return FALSE;
    }
    if (bar != nullptr)
        bar->OnRecalcLayout();
    return TRUE;
}

BOOL CTKPCustomizeSheet::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    // Only context IDs with lParam 0, the form RunOnSheet sends, are taken here. The answer is
    // TRUE even when the command did nothing, so the message goes no further.
    if (id >= kCmdReset && id <= kCmdBeginGroup && lParam == 0)
        return ExecuteContextCommand(id) || TRUE;
    return CPropertySheet::OnCommand(wParam, lParam);
}

// The sheet's own commands (its buttons and the context commands) have their handlers here;
// every other command and update goes on to the site's routing.
BOOL CTKPCustomizeSheet::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info)
{
    // When MFC asks for handler information (info not null) with CN_COMMAND, the sheet's own IDs
    // answer TRUE.
    const BOOL own = id == IDOK || id == IDCANCEL || id == IDHELP || (id >= kCmdReset && id <= kCmdBeginGroup);
    if (own && code == CN_COMMAND && info != nullptr)
        return TRUE;
    if (CPropertySheet::OnCmdMsg(id, code, extra, info))
        return TRUE;
    // Own IDs never reach the site. Any other ID goes to the site only when the base routing does
    // not handle it and the site window exists.
    return !own && m_pSite != nullptr && m_pSite->GetSafeHwnd() != nullptr && m_pSite->OnCmdMsg(id, code, extra, info);
}
