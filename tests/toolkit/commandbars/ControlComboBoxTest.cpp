/*
 * Tests the combo box control on a popup made by FieldBarFixture: completion while typing, the
 * hint, Escape and focus loss restoring the choice, opening and picking from the list or a gallery
 * drop-down, the list's frame and size, the suggestion window watch, saved state, and the edit
 * icon. The helpers open a popup holding one combo, type by passing each key through the bars'
 * keyboard hook and each character to the field, read the field's selection, and count
 * notification codes that m_site records. Most tests clear m_site.codes before the step they
 * count.
 */
#include "FieldBarFixture.h"
#include "CTKPControlComboBox.h"
#include "CTKPControlComboBoxList.h"
#include "CTKPControlComboBoxAutoCompleteWnd.h"
#include "CTKPControlComboBoxGalleryPopupBar.h"
#include "CTKPControlGallery.h"
#include "CTKPControlGalleryItems.h"
#include "CTKPPropExchangeArchive.h"
#include "ExchangeRoundTrip.h"
#include "CTKPImageManager.h"
#include "DibCanvas.h"
#include "IconImageHandle.h"
#include "ScreenCapture.h"
#include "InputMessages.h"

using testsupport::ScreenGrab;

namespace {

class ControlComboBoxTest : public FieldBarFixture {
protected:
    // The combo is set up between MakePopup and Open, so it is complete before the popup shows.
    CTKPControlComboBox* OpenWithCombo(BOOL dropDown, std::initializer_list<LPCWSTR> entries)
    {
        MakePopup();
        CTKPControlComboBox* combo = Add(new CTKPControlComboBox(), 800);
        combo->SetDropDownListStyle(dropDown);
        combo->SetWidth(140);
        for (LPCWSTR entry : entries)
            combo->AddString(entry);
        Open();
        return combo;
    }
    static HWND Field(CTKPControlComboBox* combo) { return combo->GetEditCtrl()->GetSafeHwnd(); }
    static CTKPControlComboBoxList* List(CTKPControlComboBox* combo)
    {
        // The combo's drop-down list is its command bar.
        return static_cast<CTKPControlComboBoxList*>(combo->GetCommandBar());
    }
    // A typed character: the key goes through the bars' keyboard hook, the character to the field.
    static void TypeKeys(HWND field, LPCWSTR text)
    {
        for (; *text; ++text) {
            // The low byte of VkKeyScanW is the virtual key, and the shift state in the high byte
            // is dropped. The hook proc is called directly with a repeat count of 1.
            CTKPKeyboardManager::KeyboardHookProc(HC_ACTION, LOBYTE(::VkKeyScanW(*text)), 1);
            ::SendMessageW(field, WM_CHAR, *text, 1);
        }
        testsupport::PumpMessages();
    }
    static CString Selected(HWND field)
    {
        DWORD start = 0, end = 0;
        ::SendMessageW(field, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        // EM_GETSEL gives the start and the end, so the selection is end minus start characters
        // long. For "Apple" with a selection from 1 to 5, the result is "pple".
        return WindowText(field).Mid(static_cast<int>(start), static_cast<int>(end - start));
    }
    int Count(UINT code) const { return static_cast<int>(std::count(m_site.codes.begin(), m_site.codes.end(), code)); }
};

TEST_F(ControlComboBoxTest, TypingCompletesFromTheListAndBackspaceRemovesTheCompletion)
{
    // The entries are not in order. "a" completes to Apple because Apple comes before Apricot in
    // the list, and "apr" can only match Apricot.
    CTKPControlComboBox* combo = OpenWithCombo(TRUE, { L"Cherry", L"Apple", L"Apricot" });
    combo->SetAutoComplete(TRUE);
    ::SetFocus(Field(combo));
    testsupport::PumpMessages();
    ASSERT_TRUE(combo->IsFocused());
    TypeKeys(Field(combo), L"a");
    EXPECT_EQ(CString(L"Apple"), WindowText(Field(combo)));
    // The completed part is selected, so the next typed character replaces it.
    EXPECT_EQ(CString(L"pple"), Selected(Field(combo)));
    TypeKeys(Field(combo), L"pr");
    EXPECT_EQ(CString(L"Apricot"), WindowText(Field(combo)));
    EXPECT_EQ(CString(L"icot"), Selected(Field(combo)));
    // Backspace removes the selected completion and leaves the typed "Apr".
    Key(VK_BACK);
    EXPECT_EQ(CString(L"Apr"), combo->GetEditText());
    // At least one edit change per typed character.
    EXPECT_GE(Count(CBN_EDITCHANGE), 3);
}

TEST_F(ControlComboBoxTest, WithoutAutoCompleteTypedTextStaysAsTyped)
{
    CTKPControlComboBox* combo = OpenWithCombo(TRUE, { L"Apple" });
    ::SetFocus(Field(combo));
    TypeKeys(Field(combo), L"ap");
    EXPECT_EQ(CString(L"ap"), combo->GetEditText());
}

TEST_F(ControlComboBoxTest, TheHintShowsWhileEmptyAndReadsAsEmpty)
{
    CTKPControlComboBox* combo = OpenWithCombo(TRUE, { L"One" });
    combo->SetEditHint(L"Find a volume");
    EXPECT_EQ(CString(L"Find a volume"), WindowText(Field(combo)));
    // The hint is shown in the field but never reported as the edit text.
    EXPECT_EQ(CString(), combo->GetEditText());
    ::SetFocus(Field(combo));
    testsupport::PumpMessages();
    EXPECT_EQ(CString(), WindowText(Field(combo)));   // the hint leaves while the field has the focus
}

TEST_F(ControlComboBoxTest, EscapeRestoresTextAndSelectionFromTheFocus)
{
    CTKPControlComboBox* combo = OpenWithCombo(TRUE, { L"One", L"Two", L"Three" });
    combo->SetCurSel(1);
    ::SetFocus(Field(combo));
    testsupport::PumpMessages();
    // With the focus in the field, down moves from Two (1) to Three (2) and updates the text.
    Key(VK_DOWN);
    EXPECT_EQ(2, combo->GetCurSel());
    EXPECT_EQ(CString(L"Three"), combo->GetEditText());
    // Escape brings back the selection and text from when the focus arrived, and ends the focus.
    Key(VK_ESCAPE);
    EXPECT_EQ(1, combo->GetCurSel());
    EXPECT_EQ(CString(L"Two"), combo->GetEditText());
    EXPECT_FALSE(combo->IsFocused());
}

TEST_F(ControlComboBoxTest, ADropDownListThatLosesTheFocusWithoutEnterGoesBackAndCancels)
{
    CTKPControlComboBox* combo = OpenWithCombo(FALSE, { L"One", L"Two", L"Three" });
    combo->SetCurSel(0);
    // OnClick(TRUE) is used because the keyboard path is the one that gives the focus.
    combo->OnClick(TRUE);   // a keyboard click gives the focus
    ASSERT_TRUE(combo->IsFocused());
    m_site.codes.clear();
    Key(VK_DOWN);
    Key(VK_DOWN);
    EXPECT_EQ(2, combo->GetCurSel());
    // One selection change per key press.
    EXPECT_EQ(2, Count(CBN_SELCHANGE));
    // When the bar's selection moves off the combo without Enter, the combo goes back to entry 0,
    // reports one cancel, and its last notification is the kill focus.
    m_popup->SetSelected(-1);   // the bar moves its selection away
    EXPECT_FALSE(combo->IsFocused());
    EXPECT_EQ(0, combo->GetCurSel());
    EXPECT_EQ(1, Count(CBN_SELENDCANCEL));
    EXPECT_EQ(static_cast<UINT>(CBN_KILLFOCUS), m_site.codes.back());
}

TEST_F(ControlComboBoxTest, F4OpensTheListAndAClickOnAnEntryPicksAndExecutes)
{
    CTKPControlComboBox* combo = OpenWithCombo(TRUE, { L"One", L"Two", L"Three" });
    ::SetFocus(Field(combo));
    testsupport::PumpMessages();
    m_site.codes.clear();
    Key(VK_F4);
    HWND list = List(combo)->GetListWindow();
    ASSERT_TRUE(::IsWindowVisible(list));
    EXPECT_EQ(1, Count(CBN_DROPDOWN));
    RECT item = {};
    ::SendMessageW(list, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&item));
    const CPoint at = CRect(item).CenterPoint();
    // Both messages are posted and delivered by the pump; the pick happens on the button release.
    testsupport::PostMouse(list, WM_MOUSEMOVE, 0, at);
    testsupport::PostMouse(list, WM_LBUTTONUP, 0, at);
    testsupport::PumpMessages();
    EXPECT_FALSE(::IsWindowVisible(list));
    EXPECT_EQ(1, combo->GetCurSel());
    EXPECT_EQ(CString(L"Two"), combo->GetEditText());
    // The pick sends the end-ok, execute and close-up notices once each, and no cancel.
    EXPECT_EQ(1, Count(CBN_SELENDOK));
    EXPECT_EQ(1, Count(tkpNotifyExecute));
    EXPECT_EQ(1, Count(CBN_CLOSEUP));
    EXPECT_EQ(0, Count(CBN_SELENDCANCEL));
}

TEST_F(ControlComboBoxTest, TheOpenListsEdgeIsFramedInTheLooksColourAndTheWindowColour)
{
    const COLORREF kFrame = RGB(200, 40, 90);
    FieldPaintManager* look = new FieldPaintManager();
    // The override gives the frame a colour no system colour is likely to have.
    look->SetColorOverride(43, kFrame);
    MakePopup(look);
    CTKPControlComboBox* combo = Add(new CTKPControlComboBox(), 800);
    combo->SetDropDownListStyle(TRUE);
    combo->SetWidth(140);
    for (LPCWSTR entry : { L"One", L"Two", L"Three", L"Four" })
        combo->AddString(entry);
    Open();
    ::SetFocus(Field(combo));
    testsupport::PumpMessages();
    Key(VK_F4);
    HWND list = List(combo)->GetListWindow();
    ASSERT_TRUE(::IsWindowVisible(list));
    ::RedrawWindow(list, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
    testsupport::PumpMessages();
    ScreenGrab grab(list);
    grab.SaveIfAsked(L"combo-list-frame.bmp");
    CRect window;
    ::GetWindowRect(list, &window);
    // Pixels inside the frame must show the system window colour.
    const COLORREF inner = ::GetSysColor(COLOR_WINDOW);
    const struct {
        CPoint at;
        COLORREF colour;
    } cases[] = {
        { CPoint(0, 0), kFrame },
        { CPoint(window.Width() / 2, 0), kFrame },
        { CPoint(0, window.Height() - 1), kFrame },
        { CPoint(window.Width() - 1, window.Height() / 2), kFrame },
        { CPoint(1, 1), inner },
        { CPoint(window.Width() / 3, window.Height() - 2), inner },
        { CPoint(1, window.Height() / 2), inner },
    };
    // The outermost pixel ring is the frame colour and the next ring inward is the window colour,
    // so the frame is one pixel wide.
    for (const auto& c : cases)
        EXPECT_EQ(c.colour, grab.At(c.at)) << c.at.x << "," << c.at.y;
    // Escape closes the list before the fixture tears down.
    Key(VK_ESCAPE);
}

TEST_F(ControlComboBoxTest, AnEmptyListOpensOneRowHigh)
{
    CTKPControlComboBox* combo = OpenWithCombo(TRUE, {});
    const int row = List(combo)->GetListBox().GetItemHeight(0);
    // The width is the combo's 140, and the height is one row plus 4 even with no entries.
    EXPECT_EQ(CSize(140, row + 4), List(combo)->CalcDropDownSize(combo));
    for (int i = 0; i < 20; ++i)
        combo->AddString(L"Entry");
    // With 20 entries the height stops at 12 rows plus the same 4.
    EXPECT_EQ(12 * row + 4, List(combo)->CalcDropDownSize(combo).cy);   // at most the drop-down item count
}

TEST_F(ControlComboBoxTest, AGalleryDropDownFollowsTheTextMovesWithArrowsAndPicksWithEnter)
{
    MakePopup();
    CTKPControlComboBox* combo = Add(new CTKPControlComboBox(), 810);
    combo->SetDropDownListStyle(TRUE);
    combo->SetWidth(160);
    CTKPControlComboBoxGalleryPopupBar* dropDown = new CTKPControlComboBoxGalleryPopupBar();
    CTKPControlGallery* gallery = new CTKPControlGallery();
    CTKPControlGalleryItems* items = new CTKPControlGalleryItems();
    items->SetItemSize(CSize(0, 20));   // one item per row
    for (LPCWSTR caption : { L"NTFS", L"FAT32", L"exFAT" })
        items->AddItem(0, caption);
    gallery->SetItems(items);
    items->InternalRelease();
    gallery->ShowScrollBar(FALSE);
    gallery->SetWidth(160);
    // The gallery is the drop-down's only control, and the drop-down becomes the combo's command
    // bar.
    dropDown->GetControls()->AddControl(gallery, 811);
    combo->SetCommandBar(dropDown);
    dropDown->InternalRelease();
    Open();
    combo->SetEditText(L"fat32");
    ::SetFocus(Field(combo));
    testsupport::PumpMessages();
    m_site.codes.clear();
    Key(VK_F4);
    ASSERT_TRUE(::IsWindowVisible(dropDown->GetSafeHwnd()));
    EXPECT_EQ(1, gallery->GetSelectedItem());   // the exact caption, ignoring case
    EXPECT_EQ(1, Count(CBN_DROPDOWN));
    Key(VK_DOWN);
    // Down moves the gallery from FAT32 to exFAT, and the combo's current selection and text
    // follow.
    EXPECT_EQ(2, combo->GetCurSel());
    EXPECT_EQ(CString(L"exFAT"), combo->GetEditText());
    Key(VK_RETURN);
    // After Enter the drop-down must be hidden or already destroyed.
    EXPECT_FALSE(::IsWindow(dropDown->GetSafeHwnd()) && ::IsWindowVisible(dropDown->GetSafeHwnd()));
    EXPECT_EQ(CString(L"exFAT"), combo->GetEditText());
    EXPECT_EQ(1, Count(CBN_SELENDOK));
    EXPECT_EQ(1, Count(tkpNotifyExecute));
    EXPECT_EQ(1, Count(CBN_CLOSEUP));
}

TEST_F(ControlComboBoxTest, TheShellSuggestionListClosesTheComboListAndIsForgottenWhenHidden)
{
    CTKPControlComboBox* combo = OpenWithCombo(TRUE, { L"One", L"Two" });
    ::SetFocus(Field(combo));
    testsupport::PumpMessages();
    Key(VK_F4);
    HWND list = List(combo)->GetListWindow();
    ASSERT_TRUE(::IsWindowVisible(list));

    // Registers a window class with the name the watch looks for; the class itself does nothing.
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = ::DefWindowProcW;
    windowClass.hInstance = ::GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"Auto-Suggest Dropdown";
    ::RegisterClassW(&windowClass);
    CTKPControlComboBoxAutoCompleteWnd watch(Field(combo));
    watch.Start();
    ASSERT_TRUE(watch.IsWatching());
    HWND suggestions = ::CreateWindowExW(WS_EX_TOOLWINDOW, L"Auto-Suggest Dropdown", L"", WS_POPUP, 100, 200, 120, 60,
                                         nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr);
    ::ShowWindow(suggestions, SW_SHOWNOACTIVATE);
    testsupport::PumpMessages();
    // Showing a window of that class is enough for the watch to find it and for the combo to close
    // its own list.
    EXPECT_EQ(suggestions, watch.GetSuggestionList());
    EXPECT_FALSE(::IsWindowVisible(list));   // the combo closed its own list
    ::ShowWindow(suggestions, SW_HIDE);
    // Hiding the window makes the watch forget it at once, with no pumping needed.
    EXPECT_EQ(nullptr, watch.GetSuggestionList());

    CTKPControlComboBoxAutoCompleteWnd other(Field(combo));
    other.Start();   // one watch in the process: the newer field takes it over
    EXPECT_FALSE(watch.IsWatching());
    EXPECT_TRUE(other.IsWatching());
    other.Stop();
    EXPECT_FALSE(other.IsWatching());
    ::DestroyWindow(suggestions);
}

// Saved entries: the archive's count is read only up to the cap and only as far as the data goes.
TEST(ControlComboBoxStateTest, EntriesRoundTripAndTamperedCountsAreRefused)
{
    CTKPControlComboBox source;
    source.SetDropDownListStyle(TRUE);
    source.AddString(L"Alpha");
    source.AddString(L"Beta");
    {
        CTKPControlComboBoxList loaded;
        ExchangeRoundTrip(*static_cast<CTKPControlComboBoxList*>(source.GetCommandBar()), loaded);
        ASSERT_EQ(2, loaded.GetItemCount());
        EXPECT_EQ(CString(L"Beta"), loaded.GetItemText(1));
    }
    // One over the cap, the largest signed value, and all bits set. Each count must make the load
    // keep no entries.
    const DWORD counts[] = { static_cast<DWORD>(CTKPControlComboBoxList::kMaxSavedItems + 1), 0x7FFFFFFFu, 0xFFFFFFFFu };
    for (DWORD count : counts) {
        CMemFile tampered;
        {
            CArchive store(&tampered, CArchive::store);
            CTKPPropExchangeArchive px(store);
            CTKPControlComboBoxList empty;
            // Only the base popup bar's properties are written, so the items section that follows
            // can carry a forged count.
            empty.CTKPPopupBar::ExchangeProperties(&px);
            CTKPPropExchange* section = px.GetSection(L"Items");
            section->WriteCount(count);
            // Entries are really there (up to one past the cap): only the count refuses them.
            const DWORD written = std::min<DWORD>(count, CTKPControlComboBoxList::kMaxSavedItems + 1);
            for (DWORD i = 0; i < written; ++i) {
                CString name;
                name.Format(L"Item%i", static_cast<int>(i));
                CString text = L"x";
                ExchangePropString(section, name, text, L"");
            }
            ReleasePropExchangeSection(section);
        }
        tampered.SeekToBegin();
        CArchive load(&tampered, CArchive::load);
        CTKPPropExchangeArchive px(load);
        CTKPControlComboBoxList loaded;
        // Loading may throw a framework exception, which is deleted; either way the list must end
        // up empty.
        try {
            loaded.ExchangeProperties(&px);
        } catch (CException* e) {
            e->Delete();
        }
        EXPECT_EQ(0, loaded.GetItemCount()) << count;
    }
}

TEST(ControlComboBoxStateTest, DropDownStyleRoundTripsWithTheExchangeDefaultOfOne)
{
    // Both styles, the hint and the item count must come back unchanged after a save and load.
    for (BOOL dropDown : { FALSE, TRUE }) {
        CTKPControlComboBox source;
        source.SetDropDownListStyle(dropDown);
        source.SetEditHint(L"Hint");
        source.SetDropDownItemCount(5);
        CTKPControlComboBox loaded;
        ExchangeRoundTrip(source, loaded);
        EXPECT_EQ(dropDown, loaded.GetDropDownListStyle());
        EXPECT_EQ(CString(L"Hint"), loaded.GetEditHint());
        EXPECT_EQ(5, loaded.GetDropDownItemCount());
    }
    CTKPControls controls;
    // Creating the control by type gives a combo box whose list style is the constructor's value.
    CTKPControl* made = controls.Add(tkpControlComboBox, 0);
    ASSERT_NE(nullptr, made);
    EXPECT_TRUE(made->IsKindOf(RUNTIME_CLASS(CTKPControlComboBox)));
    EXPECT_FALSE(static_cast<CTKPControlComboBox*>(made)->GetDropDownListStyle());   // the constructor's 0
}

// A 16 x 16 icon of one colour.
HICON SolidIcon(COLORREF colour)
{
    testsupport::DibCanvas canvas(16, 16, colour);
    HBITMAP mask = ::CreateBitmap(16, 16, 1, 1, nullptr);
    HBITMAP image = ::CreateCompatibleBitmap(canvas.Hdc(), 16, 16);
    HDC dc = ::CreateCompatibleDC(canvas.Hdc());
    HGDIOBJ old = ::SelectObject(dc, image);
    ::BitBlt(dc, 0, 0, 16, 16, canvas.Hdc(), 0, 0, SRCCOPY);
    ::SelectObject(dc, old);
    ::DeleteDC(dc);
    // The mask is 1 bit deep and the colour image comes from the canvas; the hotspot fields are
    // not used for an icon.
    ICONINFO info = { TRUE, 0, 0, mask, image };
    HICON icon = ::CreateIconIndirect(&info);
    ::DeleteObject(mask);
    ::DeleteObject(image);
    // The icon is returned after both bitmaps are deleted, so it does not depend on them.
    return icon;
}

TEST_F(ControlComboBoxTest, AnEditIconSitsAtTheFieldsLeftAndMovesTheTextAfterIt)
{
    const UINT kIconId = 4711;
    const COLORREF kIconColour = RGB(0, 160, 0);
    MakePopup();
    auto* images = new CTKPImageManager();
    images->SetIcon(IconImageHandle(SolidIcon(kIconColour)), kIconId);
    m_popup->SetImageManager(images);
    CTKPControlComboBox* plain = Add(new CTKPControlComboBox(), 800);
    CTKPControlComboBox* withIcon = Add(new CTKPControlComboBox(), 801);
    CTKPControlComboBox* missing = Add(new CTKPControlComboBox(), 802);
    for (CTKPControlComboBox* combo : { plain, withIcon, missing }) {
        combo->SetDropDownListStyle(TRUE);
        combo->SetWidth(140);
    }
    withIcon->SetEditIconId(static_cast<int>(kIconId));
    missing->SetEditIconId(static_cast<int>(kIconId + 1));   // not in the image manager: no room taken
    Open();
    EXPECT_EQ(0, plain->GetEditIconSpace());
    // A 16-pixel icon takes 18 pixels of the field, and an id the image manager lacks takes none.
    EXPECT_EQ(18, withIcon->GetEditIconSpace());
    EXPECT_EQ(0, missing->GetEditIconSpace());
    // The field's left edge, measured from the combo's left edge in the popup's client
    // coordinates.
    auto leftInBar = [&](CTKPControlComboBox* combo) {
        CRect rect;
        ::GetWindowRect(Field(combo), &rect);
        m_popup->ScreenToClient(&rect);
        return rect.left - combo->GetRect().left;
    };
    // The icon moves the field right by exactly its 18 pixels, and the missing icon moves it not
    // at all.
    EXPECT_EQ(leftInBar(plain) + 18, leftInBar(withIcon));
    EXPECT_EQ(leftInBar(plain), leftInBar(missing));

    // The icon is painted in the gap the field leaves.
    testsupport::DibCanvas canvas(400, 200, RGB(255, 255, 255));
    withIcon->Draw(&canvas.Dc());
    // The 18-pixel gap left of the field, at the combo's full height; its middle pixel must be
    // within 8 of the icon colour.
    const CRect field(withIcon->GetRect().left + leftInBar(withIcon) - 18, withIcon->GetRect().top,
                      withIcon->GetRect().left + leftInBar(withIcon), withIcon->GetRect().bottom);
    const CPoint middle = field.CenterPoint();
    EXPECT_TRUE(testsupport::Near(kIconColour, canvas.Pixel(middle.x, middle.y), 8));
}

}  // namespace
