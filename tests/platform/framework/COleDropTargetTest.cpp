/*
 * Drives the drop-target class through its IDropTarget interface directly, in place of a real
 * drag, and checks which virtuals are reached, the coordinates they see and the effect handed
 * back. RecordingTarget logs every virtual call into one string, so a test compares the whole call
 * order at once. OleFixture initialises OLE and creates a popup window before each test and undoes
 * both afterwards. A worker thread checks that registering in a multithreaded apartment fails
 * without opening any window, and a data-source test checks that only cached formats are offered
 * and that OLE's references are given back.
 */
#include "COleDataSource.h"
#include "COleDropTarget.h"
#include "CWnd.h"
#include "FrameworkOle.h"
#include "MessagePump.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Copies the text with its terminator into a new moveable block; whoever receives the block frees
// it.
HGLOBAL GlobalText(const char* text)
{
    const size_t size = std::strlen(text) + 1;
    HGLOBAL h = ::GlobalAlloc(GMEM_MOVEABLE, size);
    std::memcpy(::GlobalLock(h), text, size);
    ::GlobalUnlock(h);
    return h;
}

// A drop target that records what reaches it and answers as configured.
class RecordingTarget : public COleDropTarget
{
public:
    std::string log;
    DROPEFFECT overEffect = DROPEFFECT_COPY;
    bool handleDropEx = false;
    std::string droppedText;

    // The framework object's own IDropTarget, which the tests call directly as OLE would during a
    // drag.
    IDropTarget* Interface() { return &m_xDropTarget; }

    DROPEFFECT OnDragOver(CWnd*, COleDataObject* pData, DWORD, CPoint point) override
    {
        log += "over(" + std::to_string(point.x) + "," + std::to_string(point.y) + ")";
        // Offers overEffect only when text is on offer; the tests then check how that is narrowed
        // by what the source allows.
        return pData->IsDataAvailable(CF_TEXT) ? overEffect : DROPEFFECT_NONE;
    }
    DROPEFFECT OnDropEx(CWnd*, COleDataObject*, DROPEFFECT dropDefault, DROPEFFECT, CPoint) override
    {
        log += "dropex";
        // Returning -1 lets the drop continue on to OnDrop, as the expected log "dropexdrop"
        // shows.
        return handleDropEx ? dropDefault : static_cast<DROPEFFECT>(-1);
    }
    BOOL OnDrop(CWnd*, COleDataObject* pData, DROPEFFECT, CPoint) override
    {
        log += "drop";
        // The block returned here is the handler's to free once the text is copied.
        HGLOBAL h = pData->GetGlobalData(CF_TEXT);
        if (h == nullptr)
            return FALSE;
        droppedText = static_cast<const char*>(::GlobalLock(h));
        ::GlobalUnlock(h);
        ::GlobalFree(h);
        return TRUE;
    }
    void OnDragLeave(CWnd*) override { log += "leave"; }
};

// The defaults are the opposite of what the test expects, so a thread that never writes them fails
// the test.
struct MtaRun
{
    BOOL oleInit = TRUE;
    BOOL registered = TRUE;
    int boxes = 0;
};

LRESULT CALLBACK CountDialogs(int code, WPARAM wParam, LPARAM lParam);
// The hook is installed for one thread, and the counter is per thread, so only windows created on
// the worker are counted.
thread_local int t_dialogs = 0;
LRESULT CALLBACK CountDialogs(int code, WPARAM wParam, LPARAM lParam)
{
    // HCBT_CREATEWND arrives for every window created on the hooked thread, so any message box
    // would be counted.
    if (code == HCBT_CREATEWND)
        ++t_dialogs;
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

DWORD WINAPI RegisterInMta(void* p)
{
    auto* run = static_cast<MtaRun*>(p);
    ::CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    run->oleInit = AfxOleInit();
    CWnd wnd;
    wnd.CreateEx(0, L"STATIC", L"panel", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr);
    // Installed after the panel exists, so the panel itself is not counted.
    HHOOK hook = ::SetWindowsHookExW(WH_CBT, CountDialogs, nullptr, ::GetCurrentThreadId());
    {
        // The target is destroyed inside this block, before the hook is removed, so a window
        // opened by its destructor would also be counted.
        COleDropTarget target;
        run->registered = target.Register(&wnd);
    }
    ::UnhookWindowsHookEx(hook);
    run->boxes = t_dialogs;
    wnd.DestroyWindow();
    AfxOleTerm();
    ::CoUninitialize();
    return 0;
}

TEST(COleDropTargetTest, RegistrationFailsQuietlyInTheMultithreadedApartment)
{
    MtaRun run;
    HANDLE hThread = ::CreateThread(nullptr, 0, RegisterInMta, &run, 0, nullptr);
    ASSERT_NE(nullptr, hThread);
    // A message box waiting for input would stop the thread; the bounded wait turns that into a
    // failure instead of a hang.
    ASSERT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(hThread, 10000));
    ::CloseHandle(hThread);
    EXPECT_FALSE(run.oleInit);
    EXPECT_FALSE(run.registered);
    EXPECT_EQ(0, run.boxes); // no window (no message box) came up
}

class OleFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        m_oleInit = AfxOleInit();
        ASSERT_TRUE(m_oleInit);
        // The popup sits at screen (100,100), so the screen point (110,120) used below is (10,20)
        // in client coordinates.
        ASSERT_TRUE(m_wnd.CreateEx(0, L"STATIC", L"panel", WS_POPUP, 100, 100, 200, 100, nullptr, nullptr));
    }
    void TearDown() override
    {
        m_wnd.DestroyWindow();
        if (m_oleInit)
            AfxOleTerm();
    }
    BOOL m_oleInit = FALSE;
    CWnd m_wnd;
};

TEST_F(OleFixture, DragCallsReachTheVirtualsInClientCoordinates)
{
    RecordingTarget target;
    ASSERT_TRUE(target.Register(&m_wnd));
    // Created with new and released through InternalRelease at the end of the test.
    auto* pSource = new COleDataSource;
    pSource->CacheGlobalData(CF_TEXT, GlobalText("item"));
    IDataObject* pData = pSource->GetIDataObject(FALSE);

    IDropTarget* pTarget = target.Interface();
    DWORD effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    POINTL pt = {110, 120};
    pTarget->DragEnter(pData, MK_LBUTTON, pt, &effect);
    EXPECT_EQ(static_cast<DWORD>(DROPEFFECT_NONE), effect); // the first drag-over decides, not the enter
    effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    pTarget->DragOver(MK_LBUTTON, pt, &effect);
    EXPECT_EQ(static_cast<DWORD>(DROPEFFECT_COPY), effect);
    effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    pTarget->Drop(pData, 0, pt, &effect);
    EXPECT_EQ(static_cast<DWORD>(DROPEFFECT_COPY), effect);
    // "over" appears once although DragEnter and DragOver were both called, so DragEnter did not
    // reach OnDragOver.
    EXPECT_EQ("over(10,20)dropexdrop", target.log);
    EXPECT_EQ("item", target.droppedText);

    // An effect the source does not allow is not offered.
    target.log.clear();
    // MOVE is now asked for while the source allows only COPY, so the result must be NONE.
    target.overEffect = DROPEFFECT_MOVE;
    effect = DROPEFFECT_COPY;
    pTarget->DragEnter(pData, MK_LBUTTON, pt, &effect);
    effect = DROPEFFECT_COPY;
    pTarget->DragOver(MK_LBUTTON, pt, &effect);
    EXPECT_EQ(static_cast<DWORD>(DROPEFFECT_NONE), effect);
    pTarget->DragLeave();
    EXPECT_EQ("over(10,20)leave", target.log);

    target.Revoke();
    EXPECT_FALSE(target.IsRegistered());
    // Drops the reference that remains from new.
    pSource->InternalRelease();
}

TEST_F(OleFixture, DataSourceOffersOnlyItsFormats)
{
    auto* pSource = new COleDataSource;
    // A registered format, with its number assigned by the system, so CF_TEXT is not among the
    // cached formats.
    const CLIPFORMAT cfItem = static_cast<CLIPFORMAT>(::RegisterClipboardFormatW(L"TaskPanelGroupItem"));
    pSource->CacheGlobalData(cfItem, GlobalText("archive"));
    COleDataObject data;
    data.Attach(pSource->GetIDataObject(TRUE), TRUE);
    EXPECT_TRUE(data.IsDataAvailable(cfItem));
    EXPECT_FALSE(data.IsDataAvailable(CF_TEXT));
    CFile* pFile = data.GetFileData(cfItem);
    ASSERT_NE(nullptr, pFile);
    char buffer[16] = {};
    // 8 bytes: the seven letters of "archive" and the terminator GlobalText copied.
    EXPECT_EQ(8u, pFile->Read(buffer, sizeof(buffer)));
    EXPECT_STREQ("archive", buffer);
    delete pFile;
    // A format that was not cached gives null rather than an empty file.
    EXPECT_EQ(nullptr, data.GetFileData(CF_TEXT));

    FORMATETC format;
    int formats = 0;
    data.BeginEnumFormats();
    while (data.GetNextFormat(&format))
        ++formats;
    EXPECT_EQ(1, formats);
    data.Release();
    // After the data object is released only the reference from new remains.
    EXPECT_EQ(1, pSource->GetRefCount()); // OLE's references are all given back
    pSource->InternalRelease();
}

} // namespace
