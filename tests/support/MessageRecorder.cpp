/*
 * Records the messages a window and its parent receive through a comctl32 subclass on each, and
 * compares them with an expected sequence. A message counts as posted when it equals the one the
 * thread's WH_GETMESSAGE hook last saw removed from the queue, and as sent otherwise; it counts as
 * defproc while the thread is inside DefWindowProcW, DefDlgProcW or a call into a procedure
 * outside the program, found by rewriting the program's user32 import slots to counting wrappers.
 * The import patch is reference-counted process-wide, the hook per thread. CompareSequences walks
 * both lists, skipping optional expectations, and renders a report on mismatch.
 */
#include "MessageRecorder.h"

#include <commctrl.h>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <mutex>

namespace testsupport {

namespace {

// ---- which messages come from the queue, and which from a default procedure ----

// Per thread: the message the thread last took from its queue (a recorded window that receives
// exactly this message next got it by DispatchMessage), and how deep the thread is inside
// default procedures.
struct ThreadDelivery {
    // Overwritten by the hook on each removal and cleared when a recorded window claims it, so one
    // retrieval marks at most one recording as posted.
    MSG retrieved{};
    bool retrievedPending = false;
    // Nesting count of counted default-procedure calls on this thread; users counts this thread's
    // recorders sharing queueHook.
    int defaultDepth = 0;
    HHOOK queueHook = nullptr;
    int users = 0;
};
// thread_local, so each thread classifies its own messages with its own hook and depth.
thread_local ThreadDelivery t_delivery;

LRESULT CALLBACK QueueHook(int code, WPARAM wParam, LPARAM lParam)
{
    // Only removals are noted; a peek that leaves the message queued does not dispatch it.
    if (code == HC_ACTION && wParam == PM_REMOVE) {
        t_delivery.retrieved = *reinterpret_cast<const MSG*>(lParam);
        t_delivery.retrievedPending = true;
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

struct DefaultDepthScope {
    // Raises the depth for the length of the real call and lowers it on return, so nested default
    // calls unwind correctly.
    DefaultDepthScope() { ++t_delivery.defaultDepth; }
    ~DefaultDepthScope() { --t_delivery.defaultDepth; }
};

// The program's windows reach their default procedure through its own imports of
// DefWindowProcW, DefDlgProcW and CallWindowProcW; while recorders exist those imports are
// redirected through counters. CallWindowProcW counts only when it calls a procedure outside
// the program (a system class's own), not the program's own subclass chains.
using DefProcFn = LRESULT(WINAPI*)(HWND, UINT, WPARAM, LPARAM);
using CallProcFn = LRESULT(WINAPI*)(WNDPROC, HWND, UINT, WPARAM, LPARAM);

struct ImportPatch {
    const char* name;
    void* replacement;
    void* original = nullptr;
    void** slot = nullptr;
};

DefProcFn s_realDefWindowProc = nullptr;
DefProcFn s_realDefDlgProc = nullptr;
CallProcFn s_realCallWindowProc = nullptr;

// True when the address lies in the main executable's mapped image, from its base to base plus
// SizeOfImage; code in any DLL, such as a system class procedure, falls outside.
bool InProgram(const void* address)
{
    const BYTE* base = reinterpret_cast<const BYTE*>(GetModuleHandleW(nullptr));
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const BYTE* p = static_cast<const BYTE*>(address);
    return p >= base && p < base + nt->OptionalHeader.SizeOfImage;
}

LRESULT WINAPI CountedDefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    DefaultDepthScope scope;
    return s_realDefWindowProc(hwnd, message, wParam, lParam);
}

LRESULT WINAPI CountedDefDlgProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    DefaultDepthScope scope;
    return s_realDefDlgProc(hwnd, message, wParam, lParam);
}

LRESULT WINAPI CountedCallWindowProc(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Calls into the program's own procedures, as in its subclass chains, pass through without
    // raising the depth.
    if (InProgram(reinterpret_cast<const void*>(proc)))
        return s_realCallWindowProc(proc, hwnd, message, wParam, lParam);
    DefaultDepthScope scope;
    return s_realCallWindowProc(proc, hwnd, message, wParam, lParam);
}

// The slot's page is made writable only around the one-pointer write and its old protection is put
// back afterwards.
void WriteSlot(void** slot, void* value)
{
    DWORD oldProtect = 0;
    VirtualProtect(slot, sizeof(*slot), PAGE_READWRITE, &oldProtect);
    *slot = value;
    VirtualProtect(slot, sizeof(*slot), oldProtect, &oldProtect);
}

class DefaultProcedureImports {
public:
    void Acquire()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The first acquirer patches and the last releaser restores; the mutex makes this count
        // shared across all threads.
        if (m_users++ == 0)
            Patch();
    }
    void Release()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (--m_users == 0)
            Restore();
    }

private:
    void Patch()
    {
        HMODULE user32 = GetModuleHandleW(L"user32.dll");
        // The real entries come from GetProcAddress, so the wrappers call user32 directly and not
        // through the patched slots, which would lead back into themselves.
        s_realDefWindowProc = reinterpret_cast<DefProcFn>(GetProcAddress(user32, "DefWindowProcW"));
        s_realDefDlgProc = reinterpret_cast<DefProcFn>(GetProcAddress(user32, "DefDlgProcW"));
        s_realCallWindowProc = reinterpret_cast<CallProcFn>(GetProcAddress(user32, "CallWindowProcW"));
        BYTE* base = reinterpret_cast<BYTE*>(GetModuleHandleW(nullptr));
        const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
        const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
        const IMAGE_DATA_DIRECTORY& imports = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
        // With no import directory nothing is patched, though the real pointers are already set.
        if (imports.VirtualAddress == 0)
            return;
        for (auto* module = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress);
             module->Name != 0; ++module) {
            // Only user32 descriptors with a name table can be matched by name; FirstThunk holds
            // the resolved addresses, walked in step with the names and overwritten on a match.
            if (_stricmp(reinterpret_cast<const char*>(base + module->Name), "user32.dll") != 0 ||
                module->OriginalFirstThunk == 0)
                continue;
            auto* names = reinterpret_cast<IMAGE_THUNK_DATA*>(base + module->OriginalFirstThunk);
            auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + module->FirstThunk);
            for (; names->u1.AddressOfData != 0; ++names, ++slots) {
                // Imports by ordinal carry no name to compare and are left alone.
                if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal))
                    continue;
                const char* name =
                    reinterpret_cast<const char*>(reinterpret_cast<IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData)->Name);
                for (ImportPatch& patch : m_patches) {
                    if (std::strcmp(name, patch.name) == 0) {
                        // The slot and its old pointer are kept so Restore can write the original
                        // back.
                        patch.slot = reinterpret_cast<void**>(&slots->u1.Function);
                        patch.original = *patch.slot;
                        WriteSlot(patch.slot, patch.replacement);
                    }
                }
            }
        }
    }
    void Restore()
    {
        for (ImportPatch& patch : m_patches) {
            // Entries never found keep a null slot and are not written; clearing the slots lets a
            // later Patch start afresh.
            if (patch.slot != nullptr)
                WriteSlot(patch.slot, patch.original);
            patch.slot = nullptr;
        }
    }

    std::mutex m_mutex;
    int m_users = 0;
    ImportPatch m_patches[3] = {
        {"DefWindowProcW", reinterpret_cast<void*>(&CountedDefWindowProc)},
        {"DefDlgProcW", reinterpret_cast<void*>(&CountedDefDlgProc)},
        {"CallWindowProcW", reinterpret_cast<void*>(&CountedCallWindowProc)},
    };
};

DefaultProcedureImports& Imports()
{
    // Built on first use and shared by every recorder in the process.
    static DefaultProcedureImports imports;
    return imports;
}

void AcquireDeliveryWatch()
{
    Imports().Acquire();
    // The hook watches only the calling thread, installed with its first recorder; since users is
    // thread_local, the release must happen on the same thread.
    if (t_delivery.users++ == 0)
        t_delivery.queueHook = SetWindowsHookExW(WH_GETMESSAGE, &QueueHook, nullptr, GetCurrentThreadId());
}

void ReleaseDeliveryWatch()
{
    if (--t_delivery.users == 0) {
        UnhookWindowsHookEx(t_delivery.queueHook);
        t_delivery.queueHook = nullptr;
        // Dropping the noted message keeps an old retrieval from marking a later recorder's
        // message as posted.
        t_delivery.retrievedPending = false;
    }
    Imports().Release();
}

bool TakeRetrieved(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    const MSG& m = t_delivery.retrieved;
    // Every field must match, so a message sent with the same number but different parameters
    // still counts as sent; a match consumes the note.
    if (!t_delivery.retrievedPending || m.hwnd != hwnd || m.message != message || m.wParam != wParam ||
        m.lParam != lParam)
        return false;
    t_delivery.retrievedPending = false;
    return true;
}

int NotificationCode(UINT message, WPARAM wParam, LPARAM lParam)
{
    // WM_COMMAND carries its notification code in the high word of wParam and WM_NOTIFY in
    // NMHDR::code; all other messages record 0.
    if (message == WM_COMMAND)
        return HIWORD(wParam);
    if (message == WM_NOTIFY && lParam != 0)
        return static_cast<int>(reinterpret_cast<const NMHDR*>(lParam)->code);
    return 0;
}

// ---- names and reports ----

struct NamedMessage {
    UINT message;
    const char* name;
};

// Messages not listed here are printed by MessageName as WM_APP+n, WM_USER+n or hex.
const NamedMessage kMessageNames[] = {
    {WM_NULL, "WM_NULL"}, {WM_CREATE, "WM_CREATE"}, {WM_DESTROY, "WM_DESTROY"}, {WM_MOVE, "WM_MOVE"},
    {WM_SIZE, "WM_SIZE"}, {WM_ACTIVATE, "WM_ACTIVATE"}, {WM_SETFOCUS, "WM_SETFOCUS"},
    {WM_KILLFOCUS, "WM_KILLFOCUS"}, {WM_ENABLE, "WM_ENABLE"}, {WM_SETREDRAW, "WM_SETREDRAW"},
    {WM_SETTEXT, "WM_SETTEXT"}, {WM_GETTEXT, "WM_GETTEXT"}, {WM_GETTEXTLENGTH, "WM_GETTEXTLENGTH"},
    {WM_PAINT, "WM_PAINT"}, {WM_CLOSE, "WM_CLOSE"}, {WM_QUIT, "WM_QUIT"}, {WM_ERASEBKGND, "WM_ERASEBKGND"},
    {WM_SYSCOLORCHANGE, "WM_SYSCOLORCHANGE"}, {WM_SHOWWINDOW, "WM_SHOWWINDOW"},
    {WM_SETTINGCHANGE, "WM_SETTINGCHANGE"}, {WM_ACTIVATEAPP, "WM_ACTIVATEAPP"}, {WM_SETCURSOR, "WM_SETCURSOR"},
    {WM_MOUSEACTIVATE, "WM_MOUSEACTIVATE"}, {WM_CHILDACTIVATE, "WM_CHILDACTIVATE"},
    {WM_GETMINMAXINFO, "WM_GETMINMAXINFO"}, {WM_DRAWITEM, "WM_DRAWITEM"}, {WM_MEASUREITEM, "WM_MEASUREITEM"},
    {WM_DELETEITEM, "WM_DELETEITEM"}, {WM_SETFONT, "WM_SETFONT"}, {WM_GETFONT, "WM_GETFONT"},
    {WM_WINDOWPOSCHANGING, "WM_WINDOWPOSCHANGING"}, {WM_WINDOWPOSCHANGED, "WM_WINDOWPOSCHANGED"},
    {WM_NOTIFY, "WM_NOTIFY"}, {WM_CONTEXTMENU, "WM_CONTEXTMENU"}, {WM_STYLECHANGING, "WM_STYLECHANGING"},
    {WM_STYLECHANGED, "WM_STYLECHANGED"}, {WM_GETICON, "WM_GETICON"}, {WM_NCCREATE, "WM_NCCREATE"},
    {WM_NCDESTROY, "WM_NCDESTROY"}, {WM_NCCALCSIZE, "WM_NCCALCSIZE"}, {WM_NCHITTEST, "WM_NCHITTEST"},
    {WM_NCPAINT, "WM_NCPAINT"}, {WM_NCACTIVATE, "WM_NCACTIVATE"}, {WM_GETDLGCODE, "WM_GETDLGCODE"},
    {WM_NCMOUSEMOVE, "WM_NCMOUSEMOVE"}, {WM_NCLBUTTONDOWN, "WM_NCLBUTTONDOWN"}, {WM_KEYDOWN, "WM_KEYDOWN"},
    {WM_KEYUP, "WM_KEYUP"}, {WM_CHAR, "WM_CHAR"}, {WM_SYSKEYDOWN, "WM_SYSKEYDOWN"}, {WM_SYSKEYUP, "WM_SYSKEYUP"},
    {WM_SYSCHAR, "WM_SYSCHAR"}, {WM_INITDIALOG, "WM_INITDIALOG"}, {WM_COMMAND, "WM_COMMAND"},
    {WM_SYSCOMMAND, "WM_SYSCOMMAND"}, {WM_TIMER, "WM_TIMER"}, {WM_HSCROLL, "WM_HSCROLL"},
    {WM_VSCROLL, "WM_VSCROLL"}, {WM_INITMENU, "WM_INITMENU"}, {WM_INITMENUPOPUP, "WM_INITMENUPOPUP"},
    {WM_MENUSELECT, "WM_MENUSELECT"}, {WM_ENTERIDLE, "WM_ENTERIDLE"}, {WM_CTLCOLORBTN, "WM_CTLCOLORBTN"},
    {WM_CTLCOLORSTATIC, "WM_CTLCOLORSTATIC"}, {WM_CTLCOLOREDIT, "WM_CTLCOLOREDIT"},
    {WM_MOUSEMOVE, "WM_MOUSEMOVE"}, {WM_LBUTTONDOWN, "WM_LBUTTONDOWN"}, {WM_LBUTTONUP, "WM_LBUTTONUP"},
    {WM_LBUTTONDBLCLK, "WM_LBUTTONDBLCLK"}, {WM_RBUTTONDOWN, "WM_RBUTTONDOWN"}, {WM_RBUTTONUP, "WM_RBUTTONUP"},
    {WM_RBUTTONDBLCLK, "WM_RBUTTONDBLCLK"}, {WM_MOUSEWHEEL, "WM_MOUSEWHEEL"}, {WM_PARENTNOTIFY, "WM_PARENTNOTIFY"},
    {WM_ENTERMENULOOP, "WM_ENTERMENULOOP"}, {WM_EXITMENULOOP, "WM_EXITMENULOOP"},
    {WM_CAPTURECHANGED, "WM_CAPTURECHANGED"}, {WM_MOUSELEAVE, "WM_MOUSELEAVE"}, {WM_MOUSEHOVER, "WM_MOUSEHOVER"},
    {WM_PRINT, "WM_PRINT"}, {WM_PRINTCLIENT, "WM_PRINTCLIENT"}, {WM_THEMECHANGED, "WM_THEMECHANGED"},
    {WM_CANCELMODE, "WM_CANCELMODE"}, {WM_QUERYNEWPALETTE, "WM_QUERYNEWPALETTE"}, {WM_HELP, "WM_HELP"},
    {WM_UPDATEUISTATE, "WM_UPDATEUISTATE"}, {WM_CHANGEUISTATE, "WM_CHANGEUISTATE"},
    {WM_QUERYUISTATE, "WM_QUERYUISTATE"}, {WM_NEXTDLGCTL, "WM_NEXTDLGCTL"}, {WM_SIZING, "WM_SIZING"},
    {WM_MOVING, "WM_MOVING"}, {WM_ENTERSIZEMOVE, "WM_ENTERSIZEMOVE"}, {WM_EXITSIZEMOVE, "WM_EXITSIZEMOVE"},
};

void AppendFlags(std::string& text, unsigned flags)
{
    static const struct {
        unsigned flag;
        const char* name;
    } kFlagNames[] = {{kSent, " sent"},   {kPosted, " posted"},     {kParent, " parent"}, {kDefProc, " defproc"},
                      {kOptional, " optional"}};
    for (const auto& f : kFlagNames)
        if (flags & f.flag)
            text += f.name;
}

std::string Line(size_t index, bool marked, UINT message, unsigned flags, WPARAM wParam, LPARAM lParam, int code,
                 bool showParams)
{
    char head[64];
    // The head is the '>' marker for the entry where matching stopped, a two-wide index and the
    // name padded to 22 columns, so the flag names line up.
    std::snprintf(head, sizeof(head), "  %c %2u  %-22s", marked ? '>' : ' ', static_cast<unsigned>(index),
                  MessageName(message).c_str());
    std::string text = head;
    AppendFlags(text, flags);
    char tail[96] = "";
    if (showParams)
        std::snprintf(tail, sizeof(tail), "  wParam=0x%lX lParam=0x%lX", static_cast<unsigned long>(wParam),
                      static_cast<unsigned long>(lParam));
    text += tail;
    // The code is shown for WM_COMMAND and WM_NOTIFY even when 0, and for any other message only
    // when non-zero.
    if (code != 0 || (message == WM_COMMAND || message == WM_NOTIFY)) {
        std::snprintf(tail, sizeof(tail), "  code=%d", code);
        text += tail;
    }
    return text + "\n";
}

// Sent and posted describe how a message arrived; parent and defproc describe where it was
// received.
const unsigned kDeliveryFlags = kSent | kPosted;
const unsigned kPlaceFlags = kParent | kDefProc;

bool EntryMatches(const ExpectedMessage& e, const RecordedMessage& r)
{
    if (e.message != r.message)
        return false;
    // Delivery is compared only when the expectation names sent or posted; parent and defproc must
    // always agree, so an expectation without kParent never matches a parent's message.
    if ((e.flags & kDeliveryFlags) != 0 && (e.flags & kDeliveryFlags) != (r.flags & kDeliveryFlags))
        return false;
    if ((e.flags & kPlaceFlags) != (r.flags & kPlaceFlags))
        return false;
    // wParam, lParam and code are compared only when the expectation sets their flag.
    if ((e.flags & kWParam) && e.wParam != r.wParam)
        return false;
    if ((e.flags & kLParam) && e.lParam != r.lParam)
        return false;
    return !(e.flags & kCode) || e.code == r.code;
}

} // namespace

std::string MessageName(UINT message)
{
    for (const NamedMessage& named : kMessageNames)
        if (named.message == message)
            return named.name;
    char text[32];
    // 0x8005 prints as WM_APP+5, 0x0401 as WM_USER+1, and other unnamed messages as four hex
    // digits.
    if (message >= WM_APP && message <= 0xBFFF)
        std::snprintf(text, sizeof(text), "WM_APP+%u", message - WM_APP);
    else if (message >= WM_USER && message < WM_APP)
        std::snprintf(text, sizeof(text), "WM_USER+%u", message - WM_USER);
    else
        std::snprintf(text, sizeof(text), "0x%04X", message);
    return text;
}

std::string CompareSequences(const ExpectedMessage* expected, size_t count, const std::vector<RecordedMessage>& recorded)
{
    size_t e = 0;
    size_t r = 0;
    // Greedy walk: a match advances both lists, an unmatched optional expectation is skipped, an
    // unmatched required one stops. Expected {A, B optional, C} against recorded {A, C}: A
    // matches, B is skipped at C, then C matches.
    while (e < count && r < recorded.size()) {
        if (EntryMatches(expected[e], recorded[r])) {
            ++e;
            ++r;
        } else if (expected[e].flags & kOptional) {
            ++e;
        } else {
            break;
        }
    }
    // Optional expectations left over once the recording is used up are skipped.
    while (e < count && (expected[e].flags & kOptional) && r == recorded.size())
        ++e;
    if (e == count && r == recorded.size())
        return std::string();

    std::string report = "message sequences differ";
    // e and r are where the walk stopped; the listings below mark those entries with '>'.
    report += e < count ? " at expected entry " + std::to_string(e) : " after the last expected entry";
    report += r < recorded.size() ? ", recorded entry " + std::to_string(r) : ", after the last recorded entry";
    report += "\nexpected:\n";
    for (size_t i = 0; i < count; ++i) {
        const ExpectedMessage& x = expected[i];
        // An expectation's parameters are printed only when it compares them; recorded entries
        // always show theirs.
        report += Line(i, i == e, x.message, x.flags, x.wParam, x.lParam, x.code, (x.flags & (kWParam | kLParam)) != 0);
    }
    report += "recorded:\n";
    for (size_t i = 0; i < recorded.size(); ++i) {
        const RecordedMessage& x = recorded[i];
        report += Line(i, i == r, x.message, x.flags, x.wParam, x.lParam, x.code, true);
    }
    return report;
}

// ---- the recorder ----

namespace {

const UINT kSystemTimer = 0x0118;
// Ignored by every recorder from construction on; Ignore adds to this list.
const UINT kEnvironmentMessages[] = {WM_GETICON,         WM_GETOBJECT,    WM_TIMECHANGE,   WM_DEVICECHANGE,
                                     WM_IME_SETCONTEXT,  WM_IME_NOTIFY,   kSystemTimer,    WM_QUERYUISTATE,
                                     WM_DWMNCRENDERINGCHANGED};

} // namespace

// The parent defaults to GetParent; the two-argument form lets a test choose another window, or
// none with null.
MessageRecorder::MessageRecorder(HWND window) : MessageRecorder(window, GetParent(window)) {}

MessageRecorder::MessageRecorder(HWND window, HWND parent)
    : m_window(window), m_parent(parent), m_ignored(std::begin(kEnvironmentMessages), std::end(kEnvironmentMessages))
{
    // The watch is set up before subclassing so the first recorded message is already classified.
    AcquireDeliveryWatch();
    Attach(m_window, false);
    if (m_parent != nullptr)
        Attach(m_parent, true);
}

MessageRecorder::~MessageRecorder()
{
    // Either handle may have been nulled by SubclassProc on WM_NCDESTROY; Detach also skips
    // handles that are no longer windows.
    Detach(m_window, false);
    Detach(m_parent, true);
    ReleaseDeliveryWatch();
}

void MessageRecorder::Ignore(std::initializer_list<UINT> messages)
{
    m_ignored.insert(m_ignored.end(), messages.begin(), messages.end());
}

void MessageRecorder::RecordOnly(std::initializer_list<UINT> messages)
{
    // Replaces any earlier list, unlike Ignore, which appends.
    m_only.assign(messages.begin(), messages.end());
}

void MessageRecorder::AnswerParent(UINT message, int code, LRESULT result)
{
    m_answers.push_back({message, code, result});
}

testing::AssertionResult MessageRecorder::Matches(const ExpectedMessage* expected, size_t count) const
{
    const std::string report = CompareSequences(expected, count, m_messages);
    if (report.empty())
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << report;
}

void MessageRecorder::Attach(HWND hwnd, bool parent)
{
    if (hwnd != nullptr)
        SetWindowSubclass(hwnd, &MessageRecorder::SubclassProc, SubclassId(parent), reinterpret_cast<DWORD_PTR>(this));
}

void MessageRecorder::Detach(HWND hwnd, bool parent)
{
    if (hwnd != nullptr && IsWindow(hwnd))
        RemoveWindowSubclass(hwnd, &MessageRecorder::SubclassProc, SubclassId(parent));
}

bool MessageRecorder::IsIgnored(UINT message) const
{
    // A non-empty only-list drops everything outside it; the ignore list applies on top, so a
    // message in both is dropped.
    if (!m_only.empty() && std::find(m_only.begin(), m_only.end(), message) == m_only.end())
        return true;
    return std::find(m_ignored.begin(), m_ignored.end(), message) != m_ignored.end();
}

const MessageRecorder::Answer* MessageRecorder::FindAnswer(UINT message, int code) const
{
    // The earliest added answer that matches wins; kAnyCode matches any notification code.
    for (const Answer& answer : m_answers)
        if (answer.message == message && (answer.code == kAnyCode || answer.code == code))
            return &answer;
    return nullptr;
}

LRESULT CALLBACK MessageRecorder::SubclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                               DWORD_PTR refData)
{
    auto* recorder = reinterpret_cast<MessageRecorder*>(refData);
    // One procedure and refData serve both windows, so the subclass id tells the parent from the
    // window.
    const bool parent = id != recorder->SubclassId(false);
    if (message == WM_NCDESTROY) {
        // The subclass is removed and the handle forgotten on WM_NCDESTROY, so the destructor
        // never touches a dead or reused handle; this last message is still recorded and passed
        // on.
        RemoveWindowSubclass(hwnd, &MessageRecorder::SubclassProc, id);
        (parent ? recorder->m_parent : recorder->m_window) = nullptr;
    }
    return recorder->Receive(hwnd, parent, message, wParam, lParam);
}

LRESULT MessageRecorder::Receive(HWND hwnd, bool parent, UINT message, WPARAM wParam, LPARAM lParam)
{
    const int code = NotificationCode(message, wParam, lParam);
    if (!IsIgnored(message)) {
        // Classification happens before the message is passed on, so the queue note and depth
        // still describe this delivery.
        unsigned flags = TakeRetrieved(hwnd, message, wParam, lParam) ? kPosted : kSent;
        if (parent)
            flags |= kParent;
        if (t_delivery.defaultDepth > 0)
            flags |= kDefProc;
        m_messages.push_back({hwnd, message, flags, wParam, lParam, code});
    }
    if (parent) {
        // A scripted answer replaces the parent's own handling: the message is recorded but never
        // reaches the parent's procedure.
        if (const Answer* answer = FindAnswer(message, code))
            return answer->result;
    }
    // What the window's own procedure sends while handling this message does not come from a
    // default procedure, even when a default procedure delivered this one.
    const int outerDepth = t_delivery.defaultDepth;
    t_delivery.defaultDepth = 0;
    const LRESULT result = DefSubclassProc(hwnd, message, wParam, lParam);
    // Restoring the outer depth on return keeps later messages of the enclosing default procedure
    // marked defproc.
    t_delivery.defaultDepth = outerDepth;
    return result;
}

} // namespace testsupport
