// Thin control wrappers as the gadgets use them, view lifetime, and window classes.
#include "CFrameworkTestHost.h"
#include "Framework.h"
#include <gtest/gtest.h>

using testsupport::CFrameworkTestHost;

namespace {

TEST(ControlsTest, ToolTipSetUpAsTheSpaceGadgetDoes)
{
    CFrameworkTestHost host;
    CWnd gadget;
    ASSERT_TRUE(gadget.Create(nullptr, L"", WS_VISIBLE, CRect(0, 0, 80, 40), &host, 1));
    // Returns FALSE here, while WF_TOOLTIPS becomes set in m_nFlags.
    EXPECT_FALSE(gadget.EnableToolTips(TRUE));
    EXPECT_TRUE(gadget.m_nFlags & WF_TOOLTIPS);

    CToolTipCtrl tip;
    ASSERT_TRUE(tip.Create(&gadget, TTS_NOPREFIX));
    tip.SetMaxTipWidth(256);
    tip.SetDelayTime(TTDT_AUTOPOP, 10000);
    tip.SetDelayTime(TTDT_INITIAL, 1000);
    CRect rect;
    gadget.GetClientRect(&rect);
    // LPSTR_TEXTCALLBACKW makes the control ask for the text when it is needed instead of storing
    // it. Tool id 1 is used again by SetToolRect and GetToolInfo.
    ASSERT_TRUE(tip.AddTool(&gadget, LPSTR_TEXTCALLBACKW, &rect, 1));
    tip.Activate(TRUE);

    EXPECT_EQ(1, tip.GetToolCount());
    EXPECT_EQ(256, tip.GetMaxTipWidth());
    EXPECT_EQ(10000, tip.GetDelayTime(TTDT_AUTOPOP));
    EXPECT_EQ(1000, tip.GetDelayTime(TTDT_INITIAL));

    CRect moved(0, 0, 40, 20);
    tip.SetToolRect(&gadget, 1, &moved);
    TOOLINFO info;
    ASSERT_TRUE(tip.GetToolInfo(&info, &gadget, 1));
    // GetToolInfo must report the rectangle from SetToolRect, not the client rectangle given to
    // AddTool.
    EXPECT_EQ(moved, CRect(info.rect));
}

TEST(ControlsTest, ToolHitTestNamesTheChildUnderThePoint)
{
    CFrameworkTestHost host;
    CWnd panel;
    ASSERT_TRUE(panel.Create(nullptr, L"", WS_VISIBLE, CRect(0, 0, 100, 100), &host, 1));
    CButton button;
    ASSERT_TRUE(button.Create(L"", WS_VISIBLE | BS_AUTO3STATE, CRect(10, 10, 22, 22), &panel, 77));

    TOOLINFO info = {};
    // The point (15, 15) lies inside the button's 10..22 square. The result is the button's
    // control id 77, and uId holds its handle, marked by TTF_IDISHWND.
    EXPECT_EQ(77, panel.OnToolHitTest(CPoint(15, 15), &info));
    EXPECT_EQ(reinterpret_cast<UINT_PTR>(button.m_hWnd), info.uId);
    EXPECT_TRUE(info.uFlags & TTF_IDISHWND);
    // A point over no child gives -1, and a null TOOLINFO is accepted in that case.
    EXPECT_EQ(-1, panel.OnToolHitTest(CPoint(50, 50), nullptr));
}

TEST(ControlsTest, CheckBoxButtonStates)
{
    CFrameworkTestHost host;
    CButton button;
    ASSERT_TRUE(button.Create(L"", WS_CHILD | WS_TABSTOP | BS_AUTO3STATE, CRect(0, 0, 12, 12), &host, 0));
    // The low four bits of the style hold the button type.
    EXPECT_EQ(static_cast<UINT>(BS_AUTO3STATE), button.GetButtonStyle() & 0x0F);
    button.SetCheck(BST_INDETERMINATE);
    EXPECT_EQ(BST_INDETERMINATE, button.GetCheck());
}

TEST(ControlsTest, ImageListFromBitmapWithMaskColour)
{
    CFrameworkTestHost host;
    CClientDC screen(nullptr);
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&screen, 48, 16));
    CImageList images;
    ASSERT_TRUE(images.Create(16, 16, ILC_COLOR32 | ILC_MASK, 0, 4));
    // Splits the 48-pixel-wide bitmap into three 16-pixel images and returns the index of the
    // first; magenta pixels form the mask.
    EXPECT_EQ(0, images.Add(&bitmap, RGB(255, 0, 255)));
    EXPECT_EQ(3, images.GetImageCount());
    int cx = 0;
    int cy = 0;
    EXPECT_TRUE(images.GetIconSize(&cx, &cy));
    EXPECT_EQ(16, cx);
    // Detach hands the handle to the caller and leaves the wrapper empty, so the test destroys the
    // list itself.
    HIMAGELIST hList = images.Detach();
    EXPECT_EQ(nullptr, images.m_hImageList);
    EXPECT_TRUE(ImageList_Destroy(hList));
}

// ---- lifetime ----

class CSelfDeletingView : public CView
{
public:
    explicit CSelfDeletingView(bool* pDeleted) : m_pDeleted(pDeleted) {}
    // Reports its deletion through a flag the test owns, because the object is gone by the time
    // the flag is checked.
    ~CSelfDeletingView() override { *m_pDeleted = true; }
    void OnDraw(CDC*) override {}
    int m_nInitialUpdates = 0;
    void OnInitialUpdate() override { ++m_nInitialUpdates; }

private:
    bool* m_pDeleted;
};

TEST(ControlsTest, ViewsEndWithTheirWindowPlainWindowsDoNot)
{
    CFrameworkTestHost host;
    bool bDeleted = false;
    auto* pView = new CSelfDeletingView(&bDeleted);
    ASSERT_TRUE(pView->Create(nullptr, L"", WS_VISIBLE, CRect(0, 0, 10, 10), &host, AFX_IDW_PANE_FIRST));
    pView->SendMessage(WM_INITIALUPDATE);
    EXPECT_EQ(1, pView->m_nInitialUpdates);
    // Destroying the view deletes the object, so pView must not be used after this call.
    pView->DestroyWindow();
    EXPECT_TRUE(bDeleted);

    CWnd plain;
    ASSERT_TRUE(plain.Create(nullptr, L"", WS_VISIBLE, CRect(0, 0, 10, 10), &host, 1));
    HWND hWnd = plain.m_hWnd;
    ::DestroyWindow(hWnd);
    // The stack CWnd is detached from its handle when its window is destroyed, but the object is
    // not deleted.
    EXPECT_EQ(nullptr, plain.m_hWnd);
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(hWnd));
}

TEST(ControlsTest, RegisteredClassNamesAreSharedPerAttributes)
{
    HCURSOR hArrow = ::LoadCursorW(nullptr, IDC_ARROW);
    LPCTSTR lpszA = AfxRegisterWndClass(CS_DBLCLKS, hArrow);
    LPCTSTR lpszB = AfxRegisterWndClass(CS_DBLCLKS, hArrow);
    LPCTSTR lpszC = AfxRegisterWndClass(0, hArrow);
    // Equal attributes return the same pointer, not only an equal string.
    EXPECT_EQ(lpszA, lpszB);
    EXPECT_STRNE(lpszA, lpszC);
    WNDCLASSW wc = {};
    ASSERT_TRUE(::GetClassInfoW(AfxGetInstanceHandle(), lpszA, &wc));
    EXPECT_EQ(static_cast<UINT>(CS_DBLCLKS), wc.style);
    EXPECT_EQ(hArrow, wc.hCursor);
}

} // namespace

namespace {

const UINT IDM_TEST_CONTEXT = 7001;   // in TestStringsExe.rc

TEST(ControlsTest, MenuLoadedFromTheExecutable)
{
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(IDM_TEST_CONTEXT));
    CMenu* pPopup = menu.GetSubMenu(0);
    ASSERT_NE(nullptr, pPopup);
    EXPECT_EQ(3, pPopup->GetMenuItemCount());
    // GetMenuItemID reads by position; GetMenuString below looks an item up by its command id.
    EXPECT_EQ(32801u, pPopup->GetMenuItemID(0));
    CString strText;
    pPopup->GetMenuString(32802, strText, MF_BYCOMMAND);
    EXPECT_EQ(CString(L"Properties"), strText);
    EXPECT_TRUE(menu.DestroyMenu());
    EXPECT_EQ(nullptr, menu.m_hMenu);

    CMenu missing;
    // No menu resource has the next id, so loading fails.
    EXPECT_FALSE(missing.LoadMenu(IDM_TEST_CONTEXT + 1));
}

} // namespace
