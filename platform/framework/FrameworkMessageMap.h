// Message maps: static tables of entries that a CCmdTarget searches, its own table first, then its
// base class's, up to CCmdTarget's empty one.
//
// Each entry names a message (or a command/notification code and an id range) and a thunk: a
// function instantiated by the ON_* macro for the handler it names. The thunk cracks the message
// parameters, static_casts the CCmdTarget* to the class that declares the handler and calls it.
// static_cast, never a cast of member-function pointers, is what keeps this right when a window
// class is not the first base of its object (the space gadget inside a space object): the cast
// adjusts the pointer to the right sub-object.
//
// Encoding of command lookups (OnCmdMsg): nCode's high word is the message (0 for WM_COMMAND,
// WM_NOTIFY for notifications, WM_REFLECT_BASE + message for reflected ones), its low word the
// notification code. CN_UPDATE_COMMAND_UI (-1) is an update request; the reflected update request is
// MAKELONG(0xFFFF, WM_REFLECT_BASE + WM_COMMAND) = 0xBD11FFFF.
#pragma once

#include "FrameworkDefs.h"
#include "CPoint.h"
#include <commctrl.h>


// Only pointers to these classes appear in this header, so declarations are enough.
class CCmdTarget;
class CCmdUI;
class CWnd;
class CDC;
class CScrollBar;
class CMenu;

// Marks message handlers in class declarations.
#define afx_msg

// A reflected message is keyed as WM_REFLECT_BASE plus the original number: WM_NOTIFY (0x004E)
// becomes 0xBC4E and WM_COMMAND (0x0111) becomes 0xBD11.
#define WM_REFLECT_BASE 0xBC00

#define CN_COMMAND 0
// Stored in an entry's 16-bit nCode as 0xFFFF, because AFX_ENTRY casts the code through WORD.
#define CN_UPDATE_COMMAND_UI (-1)

// Obsolete message number reused as the single map key of all WM_CTLCOLOR* messages.
#ifndef WM_CTLCOLOR
#define WM_CTLCOLOR 0x0019
#endif

// pExtra of a WM_NOTIFY command lookup.
struct AFX_NOTIFY
{
    // Where the handler writes the WM_NOTIFY result.
    LRESULT* pResult;
    NMHDR* pNMHDR;
};

// Declared ahead because AFX_CMDHANDLERINFO points at an entry.
struct AFX_MSGMAP_ENTRY;

// Filled by a handler probe (OnCmdMsg with a non-null pHandlerInfo): the handler is found, not run.
struct AFX_CMDHANDLERINFO
{
    // The object whose map held the entry, which is the one the thunk would receive.
    CCmdTarget* pTarget;
    const AFX_MSGMAP_ENTRY* pEntry;
};

// What one thunk call sees: the window message, or the command id and extra data of a command
// lookup. The thunk leaves the message result in lResult.
struct AFX_DISPATCH
{
    // The real message number. CtlColor thunks subtract WM_CTLCOLORMSGBOX from it, so it must stay
    // the actual WM_CTLCOLOR* value even though the map key is WM_CTLCOLOR.
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    // Read only by the range and _EX thunks, which pass it on to the handler.
    UINT nID;
    // A CCmdUI* for update thunks and an AFX_NOTIFY* for notify thunks; the plain command thunks
    // ignore it.
    void* pExtra;
    // Written only by thunks whose handler returns a value; the other thunks leave it as it was.
    LRESULT lResult;
};

// Answers whether the handler took the message: TRUE except for the _EX forms, whose handlers decide.
typedef BOOL (*AFX_THUNK)(CCmdTarget* pTarget, AFX_DISPATCH& call);

struct AFX_MSGMAP_ENTRY
{
    // 0xC000 marks a registered-message entry, whose real number is reached through pRegMsg.
    UINT nMessage;         // window message, WM_COMMAND/WM_NOTIFY (+WM_REFLECT_BASE), or 0xC000
    UINT nCode;            // notification code as 16 bits; 0xFFFF for update handlers
    // Zero for plain window messages and for reflected entries.
    UINT nID;              // first control or command id
    UINT nLastID;          // last id of a range
    const UINT* pRegMsg;   // ON_REGISTERED_MESSAGE: the variable holding the registered number
    // In the terminating row every field is zero or null.
    AFX_THUNK pfn;         // null ends the table
};

struct AFX_MSGMAP
{
    // Returns the base class's map, which links each table to the next one up the class chain.
    const AFX_MSGMAP* (PASCAL* pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

// Helpers the thunks call; they live with CWnd, CDC and CCmdUI so this header needs no complete types.
CWnd* AFXAPI AfxWndFromHandle(HWND hWnd);
// Each of these wraps a raw handle as a framework object for a cracked handler parameter.
CDC* AFXAPI AfxDCFromHandle(HDC hDC);
CScrollBar* AFXAPI AfxScrollBarFromHandle(HWND hWnd);
CMenu* AFXAPI AfxMenuFromHandle(HMENU hMenu);
// The update thunk brackets the handler with these two calls, and the end call's answer becomes
// the thunk's result.
void AFXAPI AfxBeginCmdUIUpdate(CCmdUI* pCmdUI);
BOOL AFXAPI AfxEndCmdUIUpdate(CCmdUI* pCmdUI);

template <class F>
struct AfxMemberTraits;
// Matches only non-const member functions without an ellipsis. A handler of any other shape leaves
// AfxMemberTraits incomplete, and the map fails to compile.
template <class C, class R, class... A>
struct AfxMemberTraits<R (C::*)(A...)>
{
    // For &ThisClass::fn with fn inherited, the pointer's type names the base that declares fn, so
    // Class is that base.
    typedef C Class;
};

// The object as the class that declares the handler.
template <auto pmf>
inline typename AfxMemberTraits<decltype(pmf)>::Class* AfxThunkTarget(CCmdTarget* p)
{
    // The static_cast from CCmdTarget down to the declaring class adjusts the pointer when that
    // class is not at offset zero in the object.
    return static_cast<typename AfxMemberTraits<decltype(pmf)>::Class*>(p);
}

namespace afxthunk {

// ---- commands, notifications and reflections ----
template <auto pmf> BOOL Cmd(CCmdTarget* p, AFX_DISPATCH&) { (AfxThunkTarget<pmf>(p)->*pmf)(); return TRUE; }
// The matched id is passed so that one handler can serve a whole range.
template <auto pmf> BOOL CmdRange(CCmdTarget* p, AFX_DISPATCH& d) { (AfxThunkTarget<pmf>(p)->*pmf)(d.nID); return TRUE; }
// The handler's answer is returned, so FALSE reports the command as not taken.
template <auto pmf> BOOL CmdEx(CCmdTarget* p, AFX_DISPATCH& d) { return (AfxThunkTarget<pmf>(p)->*pmf)(d.nID) ? TRUE : FALSE; }
// Reflected WM_COMMAND notification with no id argument; the handler's answer decides.
template <auto pmf> BOOL CtlReflectEx(CCmdTarget* p, AFX_DISPATCH&) { return (AfxThunkTarget<pmf>(p)->*pmf)() ? TRUE : FALSE; }
template <auto pmf> BOOL Update(CCmdTarget* p, AFX_DISPATCH& d)
{
    // pExtra must hold the CCmdUI* of an update lookup.
    CCmdUI* pCmdUI = static_cast<CCmdUI*>(d.pExtra);
    AfxBeginCmdUIUpdate(pCmdUI);
    (AfxThunkTarget<pmf>(p)->*pmf)(pCmdUI);
    // The thunk returns what AfxEndCmdUIUpdate reports rather than always TRUE.
    return AfxEndCmdUIUpdate(pCmdUI);
}
template <auto pmf> BOOL Notify(CCmdTarget* p, AFX_DISPATCH& d)
{
    // pExtra must be the AFX_NOTIFY of a WM_NOTIFY lookup. The handler sets the message result
    // through pResult, not lResult.
    AFX_NOTIFY* n = static_cast<AFX_NOTIFY*>(d.pExtra);
    (AfxThunkTarget<pmf>(p)->*pmf)(n->pNMHDR, n->pResult);
    return TRUE;
}
// Same as Notify, with the control id passed first.
template <auto pmf> BOOL NotifyRange(CCmdTarget* p, AFX_DISPATCH& d)
{
    AFX_NOTIFY* n = static_cast<AFX_NOTIFY*>(d.pExtra);
    (AfxThunkTarget<pmf>(p)->*pmf)(d.nID, n->pNMHDR, n->pResult);
    return TRUE;
}
// The handler's BOOL becomes the thunk result.
template <auto pmf> BOOL NotifyEx(CCmdTarget* p, AFX_DISPATCH& d)
{
    AFX_NOTIFY* n = static_cast<AFX_NOTIFY*>(d.pExtra);
    return (AfxThunkTarget<pmf>(p)->*pmf)(d.nID, n->pNMHDR, n->pResult) ? TRUE : FALSE;
}
// Reflected form: there is no id, because the control handles its own notification.
template <auto pmf> BOOL NotifyReflectEx(CCmdTarget* p, AFX_DISPATCH& d)
{
    AFX_NOTIFY* n = static_cast<AFX_NOTIFY*>(d.pExtra);
    return (AfxThunkTarget<pmf>(p)->*pmf)(n->pNMHDR, n->pResult) ? TRUE : FALSE;
}

// ---- window messages ----
#define AFX_THUNK_BODY(expr) { auto* t = AfxThunkTarget<pmf>(p); (void)t; (void)d; expr; return TRUE; }
// Message hands over wParam and lParam raw and stores the handler's LRESULT. The thunks below
// crack coordinates as static_cast<short> of LOWORD/HIWORD, which keeps negative values: lParam
// 0x0014FFF6 gives x = -10, y = 20.
template <auto pmf> BOOL Message(CCmdTarget* p, AFX_DISPATCH& d) AFX_THUNK_BODY(d.lResult = (t->*pmf)(d.wParam, d.lParam))
template <auto pmf> BOOL MessageVoid(CCmdTarget* p, AFX_DISPATCH& d) AFX_THUNK_BODY((t->*pmf)())
template <auto pmf> BOOL Void(CCmdTarget* p, AFX_DISPATCH& d) AFX_THUNK_BODY((t->*pmf)())
template <auto pmf> BOOL Create(CCmdTarget* p, AFX_DISPATCH& d) AFX_THUNK_BODY(d.lResult = (t->*pmf)(reinterpret_cast<LPCREATESTRUCT>(d.lParam)))
template <auto pmf> BOOL EraseBkgnd(CCmdTarget* p, AFX_DISPATCH& d) AFX_THUNK_BODY(d.lResult = (t->*pmf)(AfxDCFromHandle(reinterpret_cast<HDC>(d.wParam))))
template <auto pmf> BOOL PrintClient(CCmdTarget* p, AFX_DISPATCH& d) AFX_THUNK_BODY((t->*pmf)(AfxDCFromHandle(reinterpret_cast<HDC>(d.wParam)), static_cast<UINT>(d.lParam)))
template <auto pmf> BOOL Size(CCmdTarget* p, AFX_DISPATCH& d) AFX_THUNK_BODY((t->*pmf)(static_cast<UINT>(d.wParam), static_cast<short>(LOWORD(d.lParam)), static_cast<short>(HIWORD(d.lParam))))
template <auto pmf> BOOL Move(CCmdTarget* p, AFX_DISPATCH& d) AFX_THUNK_BODY((t->*pmf)(static_cast<short>(LOWORD(d.lParam)), static_cast<short>(HIWORD(d.lParam))))
template <auto pmf> BOOL Timer(CCmdTarget* p, AFX_DISPATCH& d) AFX_THUNK_BODY((t->*pmf)(static_cast<UINT_PTR>(d.wParam)))
template <auto pmf> BOOL SetCursor(CCmdTarget* p, AFX_DISPATCH& d) AFX_THUNK_BODY(d.lResult = (t->*pmf)(AfxWndFromHandle(reinterpret_cast<HWND>(d.wParam)), LOWORD(d.lParam), HIWORD(d.lParam)))
template <auto pmf> BOOL Mouse(CCmdTarget* p, AFX_DISPATCH& d) AFX_THUNK_BODY((t->*pmf)(static_cast<UINT>(d.wParam), CPoint(static_cast<short>(LOWORD(d.lParam)), static_cast<short>(HIWORD(d.lParam)))))
template <auto pmf> BOOL MouseWheel(CCmdTarget* p, AFX_DISPATCH& d) AFX_THUNK_BODY(d.lResult = (t->*pmf)(LOWORD(d.wParam), static_cast<short>(HIWORD(d.wParam)), CPoint(static_cast<short>(LOWORD(d.lParam)), static_cast<short>(HIWORD(d.lParam)))))
template <auto pmf> BOOL NcMouse(CCmdTarget* p, AFX_DISPATCH& d) AFX_THUNK_BODY((t->*pmf)(static_cast<UINT>(d.wParam), CPoint(static_cast<short>(LOWORD(d.lParam)), static_cast<short>(HIWORD(d.lParam)))))
template <auto pmf> BOOL Key(CCmdTarget* p, AFX_DISPATCH& d) AFX_THUNK_BODY((t->*pmf)(static_cast<UINT>(d.wParam), LOWORD(d.lParam), HIWORD(d.lParam)))
template <auto pmf> BOOL Scroll(CCmdTarget* p, AFX_DISPATCH& d) AFX_THUNK_BODY((t->*pmf)(LOWORD(d.wParam), static_cast<short>(HIWORD(d.wParam)), AfxScrollBarFromHandle(reinterpret_cast<HWND>(d.lParam))))
template <auto pmf> BOOL Focus(CCmdTarget* p, AFX_DISPATCH& d) AFX_THUNK_BODY((t->*pmf)(AfxWndFromHandle(reinterpret_cast<HWND>(d.wParam))))
template <auto pmf> BOOL CaptureChanged(CCmdTarget* p, AFX_DISPATCH& d) AFX_THUNK_BODY((t->*pmf)(AfxWndFromHandle(reinterpret_cast<HWND>(d.lParam))))
template <auto pmf> BOOL MouseActivate(CCmdTarget* p, AFX_DISPATCH& d) AFX_THUNK_BODY(d.lResult = (t->*pmf)(AfxWndFromHandle(reinterpret_cast<HWND>(d.wParam)), LOWORD(d.lParam), HIWORD(d.lParam)))
template <auto pmf> BOOL NcHitTest(CCmdTarget* p, AFX_DISPATCH& d) AFX_THUNK_BODY(d.lResult = (t->*pmf)(CPoint(static_cast<short>(LOWORD(d.lParam)), static_cast<short>(HIWORD(d.lParam)))))
template <auto pmf> BOOL NcActivate(CCmdTarget* p, AFX_DISPATCH& d) AFX_THUNK_BODY(d.lResult = (t->*pmf)(static_cast<BOOL>(d.wParam)))
template <auto pmf> BOOL NcCalcSize(CCmdTarget* p, AFX_DISPATCH& d) AFX_THUNK_BODY((t->*pmf)(static_cast<BOOL>(d.wParam), reinterpret_cast<NCCALCSIZE_PARAMS*>(d.lParam)))
template <auto pmf> BOOL WindowPos(CCmdTarget* p, AFX_DISPATCH& d) AFX_THUNK_BODY((t->*pmf)(reinterpret_cast<WINDOWPOS*>(d.lParam)))
template <auto pmf> BOOL SettingChange(CCmdTarget* p, AFX_DISPATCH& d) AFX_THUNK_BODY((t->*pmf)(static_cast<UINT>(d.wParam), reinterpret_cast<LPCTSTR>(d.lParam)))
template <auto pmf> BOOL ShowWindow(CCmdTarget* p, AFX_DISPATCH& d) AFX_THUNK_BODY((t->*pmf)(static_cast<BOOL>(d.wParam), static_cast<UINT>(d.lParam)))
template <auto pmf> BOOL ContextMenu(CCmdTarget* p, AFX_DISPATCH& d) AFX_THUNK_BODY((t->*pmf)(AfxWndFromHandle(reinterpret_cast<HWND>(d.wParam)), CPoint(static_cast<short>(LOWORD(d.lParam)), static_cast<short>(HIWORD(d.lParam)))))
template <auto pmf> BOOL QueryDragIcon(CCmdTarget* p, AFX_DISPATCH& d) AFX_THUNK_BODY(d.lResult = reinterpret_cast<LRESULT>((t->*pmf)()))
template <auto pmf> BOOL GetDlgCode(CCmdTarget* p, AFX_DISPATCH& d) AFX_THUNK_BODY(d.lResult = (t->*pmf)())
template <auto pmf> BOOL SysCommand(CCmdTarget* p, AFX_DISPATCH& d) AFX_THUNK_BODY((t->*pmf)(static_cast<UINT>(d.wParam), d.lParam))
template <auto pmf> BOOL CtlColor(CCmdTarget* p, AFX_DISPATCH& d) AFX_THUNK_BODY(d.lResult = reinterpret_cast<LRESULT>((t->*pmf)(AfxDCFromHandle(reinterpret_cast<HDC>(d.wParam)), AfxWndFromHandle(reinterpret_cast<HWND>(d.lParam)), d.message - WM_CTLCOLORMSGBOX)))
template <auto pmf> BOOL CtlColorReflect(CCmdTarget* p, AFX_DISPATCH& d) AFX_THUNK_BODY(d.lResult = reinterpret_cast<LRESULT>((t->*pmf)(AfxDCFromHandle(reinterpret_cast<HDC>(d.wParam)), d.message - WM_CTLCOLORMSGBOX)))
template <auto pmf> BOOL Activate(CCmdTarget* p, AFX_DISPATCH& d) AFX_THUNK_BODY((t->*pmf)(LOWORD(d.wParam), AfxWndFromHandle(reinterpret_cast<HWND>(d.lParam)), static_cast<BOOL>(HIWORD(d.wParam))))
template <auto pmf> BOOL Enable(CCmdTarget* p, AFX_DISPATCH& d) AFX_THUNK_BODY((t->*pmf)(static_cast<BOOL>(d.wParam)))
template <auto pmf> BOOL GetMinMaxInfo(CCmdTarget* p, AFX_DISPATCH& d) AFX_THUNK_BODY((t->*pmf)(reinterpret_cast<MINMAXINFO*>(d.lParam)))
template <auto pmf> BOOL InitMenuPopup(CCmdTarget* p, AFX_DISPATCH& d) AFX_THUNK_BODY((t->*pmf)(AfxMenuFromHandle(reinterpret_cast<HMENU>(d.wParam)), LOWORD(d.lParam), static_cast<BOOL>(HIWORD(d.lParam))))
template <auto pmf> BOOL MenuSelect(CCmdTarget* p, AFX_DISPATCH& d) AFX_THUNK_BODY((t->*pmf)(LOWORD(d.wParam), HIWORD(d.wParam), reinterpret_cast<HMENU>(d.lParam)))
template <auto pmf> BOOL DrawItem(CCmdTarget* p, AFX_DISPATCH& d) AFX_THUNK_BODY((t->*pmf)(static_cast<int>(d.wParam), reinterpret_cast<LPDRAWITEMSTRUCT>(d.lParam)))
template <auto pmf> BOOL MeasureItem(CCmdTarget* p, AFX_DISPATCH& d) AFX_THUNK_BODY((t->*pmf)(static_cast<int>(d.wParam), reinterpret_cast<LPMEASUREITEMSTRUCT>(d.lParam)))
template <auto pmf> BOOL ActivateApp(CCmdTarget* p, AFX_DISPATCH& d) AFX_THUNK_BODY((t->*pmf)(static_cast<BOOL>(d.wParam), static_cast<DWORD>(d.lParam)))
#undef AFX_THUNK_BODY

} // namespace afxthunk

// ---- declaring and defining maps ----

#define DECLARE_MESSAGE_MAP() \
protected: \
    static const AFX_MSGMAP* PASCAL GetThisMessageMap(); \
    const AFX_MSGMAP* GetMessageMap() const override;

// Shared by both BEGIN forms. It needs ThisClass to be typedef'd already, and it records the base
// class for END_MESSAGE_MAP.
#define AFX_MESSAGE_MAP_BODY(baseClass) \
        static_assert(sizeof(ThisClass) > 0, "an empty map still names its class"); \
        typedef baseClass TheBaseClass; \
        static const AFX_MSGMAP_ENTRY _messageEntries[] = {

// Both functions are defined: the virtual one answers for the object's dynamic class, and the
// static one lets derived maps link to this one. AFX_ENTRY uses ThisClass to name handlers.
#define BEGIN_MESSAGE_MAP(theClass, baseClass) \
    const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
    const AFX_MSGMAP* PASCAL theClass::GetThisMessageMap() \
    { \
        typedef theClass ThisClass; \
        AFX_MESSAGE_MAP_BODY(baseClass)

// Same as BEGIN_MESSAGE_MAP for a class template; a separate map is instantiated for each template
// argument.
#define BEGIN_TEMPLATE_MESSAGE_MAP(theClass, type_name, baseClass) \
    template <typename type_name> \
    const AFX_MSGMAP* theClass<type_name>::GetMessageMap() const { return GetThisMessageMap(); } \
    template <typename type_name> \
    const AFX_MSGMAP* PASCAL theClass<type_name>::GetThisMessageMap() \
    { \
        typedef theClass<type_name> ThisClass; \
        AFX_MESSAGE_MAP_BODY(baseClass)

// The row with a null pfn ends the table. The base link calls TheBaseClass::GetThisMessageMap, so
// the base class must declare a map, or inherit one, that is reachable here.
#define END_MESSAGE_MAP() \
            {0, 0, 0, 0, nullptr, nullptr} \
        }; \
        static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &_messageEntries[0]}; \
        return &messageMap; \
    }

// The code is cut to 16 bits through WORD: CN_UPDATE_COMMAND_UI (-1) becomes 0xFFFF and NM_CLICK
// (-2) becomes 0xFFFE. The thunk is instantiated for &ThisClass::fn, which fixes the handler at
// compile time.
#define AFX_ENTRY(msg, code, id, lastId, thunk, fn) \
    {static_cast<UINT>(msg), static_cast<UINT>(static_cast<WORD>(code)), static_cast<UINT>(id), static_cast<UINT>(lastId), nullptr, &afxthunk::thunk<&ThisClass::fn>},
// Plain window messages have their code and ids set to zero.
#define AFX_WM_ENTRY(msg, thunk, fn) AFX_ENTRY(msg, 0, 0, 0, thunk, fn)

// ---- commands ----
#define ON_COMMAND(id, memberFxn) AFX_ENTRY(WM_COMMAND, CN_COMMAND, id, id, Cmd, memberFxn)
// id and idLast fill nID and nLastID, and the handler receives the matched id.
#define ON_COMMAND_RANGE(id, idLast, memberFxn) AFX_ENTRY(WM_COMMAND, CN_COMMAND, id, idLast, CmdRange, memberFxn)
// The handler takes the id and returns a value tested for truth. The single-id and range forms
// share the CmdEx thunk.
#define ON_COMMAND_EX(id, memberFxn) AFX_ENTRY(WM_COMMAND, CN_COMMAND, id, id, CmdEx, memberFxn)
#define ON_COMMAND_EX_RANGE(id, idLast, memberFxn) AFX_ENTRY(WM_COMMAND, CN_COMMAND, id, idLast, CmdEx, memberFxn)
// nCode holds 0xFFFF, so these entries answer only update requests.
#define ON_UPDATE_COMMAND_UI(id, memberFxn) AFX_ENTRY(WM_COMMAND, CN_UPDATE_COMMAND_UI, id, id, Update, memberFxn)
#define ON_UPDATE_COMMAND_UI_RANGE(id, idLast, memberFxn) AFX_ENTRY(WM_COMMAND, CN_UPDATE_COMMAND_UI, id, idLast, Update, memberFxn)
// Keyed 0xBD11 with code 0xFFFF.
#define ON_UPDATE_COMMAND_UI_REFLECT(memberFxn) AFX_ENTRY(WM_COMMAND + WM_REFLECT_BASE, CN_UPDATE_COMMAND_UI, 0, 0, Update, memberFxn)

// ---- control notifications through WM_COMMAND ----
#define ON_CONTROL(wNotifyCode, id, memberFxn) AFX_ENTRY(WM_COMMAND, wNotifyCode, id, id, Cmd, memberFxn)
// A notification code plus an id range, handled by CmdRange.
#define ON_CONTROL_RANGE(wNotifyCode, id, idLast, memberFxn) AFX_ENTRY(WM_COMMAND, wNotifyCode, id, idLast, CmdRange, memberFxn)
// Reflected entries carry id 0, because the control handles its own notification whatever its id
// is.
#define ON_CONTROL_REFLECT(wNotifyCode, memberFxn) AFX_ENTRY(WM_COMMAND + WM_REFLECT_BASE, wNotifyCode, 0, 0, Cmd, memberFxn)
// Like ON_CONTROL_REFLECT, but the handler's answer reports whether it took the notification.
#define ON_CONTROL_REFLECT_EX(wNotifyCode, memberFxn) AFX_ENTRY(WM_COMMAND + WM_REFLECT_BASE, wNotifyCode, 0, 0, CtlReflectEx, memberFxn)
// These shorthands only fill in the notification code of ON_CONTROL.
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_BN_DOUBLECLICKED(id, memberFxn) ON_CONTROL(BN_DOUBLECLICKED, id, memberFxn)
#define ON_CBN_SELCHANGE(id, memberFxn) ON_CONTROL(CBN_SELCHANGE, id, memberFxn)
#define ON_CBN_EDITCHANGE(id, memberFxn) ON_CONTROL(CBN_EDITCHANGE, id, memberFxn)
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)
#define ON_EN_KILLFOCUS(id, memberFxn) ON_CONTROL(EN_KILLFOCUS, id, memberFxn)
#define ON_LBN_DBLCLK(id, memberFxn) ON_CONTROL(LBN_DBLCLK, id, memberFxn)
#define ON_LBN_SELCHANGE(id, memberFxn) ON_CONTROL(LBN_SELCHANGE, id, memberFxn)
#define ON_STN_CLICKED(id, memberFxn) ON_CONTROL(STN_CLICKED, id, memberFxn)

// ---- WM_NOTIFY ----
#define ON_NOTIFY(wNotifyCode, id, memberFxn) AFX_ENTRY(WM_NOTIFY, wNotifyCode, id, id, Notify, memberFxn)
// The handler gets the control id before the header and result pointer.
#define ON_NOTIFY_RANGE(wNotifyCode, id, idLast, memberFxn) AFX_ENTRY(WM_NOTIFY, wNotifyCode, id, idLast, NotifyRange, memberFxn)
// The single-id and range forms share NotifyEx, which passes the id and returns the handler's
// answer.
#define ON_NOTIFY_EX(wNotifyCode, id, memberFxn) AFX_ENTRY(WM_NOTIFY, wNotifyCode, id, id, NotifyEx, memberFxn)
#define ON_NOTIFY_EX_RANGE(wNotifyCode, id, idLast, memberFxn) AFX_ENTRY(WM_NOTIFY, wNotifyCode, id, idLast, NotifyEx, memberFxn)
// Keyed 0xBC4E; the handler takes only the header and the result pointer.
#define ON_NOTIFY_REFLECT(wNotifyCode, memberFxn) AFX_ENTRY(WM_NOTIFY + WM_REFLECT_BASE, wNotifyCode, 0, 0, Notify, memberFxn)
// Reflected form whose handler's answer reports whether it took the notification.
#define ON_NOTIFY_REFLECT_EX(wNotifyCode, memberFxn) AFX_ENTRY(WM_NOTIFY + WM_REFLECT_BASE, wNotifyCode, 0, 0, NotifyReflectEx, memberFxn)

// ---- user and registered messages ----
#define ON_MESSAGE(message, memberFxn) AFX_WM_ENTRY(message, Message, memberFxn)
// The handler takes no arguments, and lResult is left untouched.
#define ON_MESSAGE_VOID(message, memberFxn) AFX_WM_ENTRY(message, MessageVoid, memberFxn)
// The registered number is only known at run time, so the entry holds the variable's address and
// the fixed key 0xC000. The handler takes wParam and lParam, as with ON_MESSAGE.
#define ON_REGISTERED_MESSAGE(nMessageVariable, memberFxn) \
    {0xC000, 0, 0, 0, &nMessageVariable, &afxthunk::Message<&ThisClass::memberFxn>},

// ---- window messages with cracked parameters (handler names fixed, as declared by CWnd) ----
#define ON_WM_CREATE() AFX_WM_ENTRY(WM_CREATE, Create, OnCreate)
// OnNcCreate shares the Create thunk, and its BOOL is stored in lResult.
#define ON_WM_NCCREATE() AFX_WM_ENTRY(WM_NCCREATE, Create, OnNcCreate)
#define ON_WM_DESTROY() AFX_WM_ENTRY(WM_DESTROY, Void, OnDestroy)
#define ON_WM_NCDESTROY() AFX_WM_ENTRY(WM_NCDESTROY, Void, OnNcDestroy)
#define ON_WM_CLOSE() AFX_WM_ENTRY(WM_CLOSE, Void, OnClose)
#define ON_WM_PAINT() AFX_WM_ENTRY(WM_PAINT, Void, OnPaint)
#define ON_WM_NCPAINT() AFX_WM_ENTRY(WM_NCPAINT, Void, OnNcPaint)
// wParam is the DC and lParam the drawing flags.
#define ON_WM_PRINTCLIENT() AFX_WM_ENTRY(WM_PRINTCLIENT, PrintClient, OnPrintClient)
#define ON_WM_ERASEBKGND() AFX_WM_ENTRY(WM_ERASEBKGND, EraseBkgnd, OnEraseBkgnd)
// Width and height come signed from the low and high words of lParam.
#define ON_WM_SIZE() AFX_WM_ENTRY(WM_SIZE, Size, OnSize)
#define ON_WM_MOVE() AFX_WM_ENTRY(WM_MOVE, Move, OnMove)
#define ON_WM_TIMER() AFX_WM_ENTRY(WM_TIMER, Timer, OnTimer)
// The low word of lParam is the hit-test code and the high word the mouse message; the handler's
// BOOL becomes lResult.
#define ON_WM_SETCURSOR() AFX_WM_ENTRY(WM_SETCURSOR, SetCursor, OnSetCursor)
#define ON_WM_MOUSEMOVE() AFX_WM_ENTRY(WM_MOUSEMOVE, Mouse, OnMouseMove)
#define ON_WM_LBUTTONDOWN() AFX_WM_ENTRY(WM_LBUTTONDOWN, Mouse, OnLButtonDown)
#define ON_WM_LBUTTONUP() AFX_WM_ENTRY(WM_LBUTTONUP, Mouse, OnLButtonUp)
#define ON_WM_LBUTTONDBLCLK() AFX_WM_ENTRY(WM_LBUTTONDBLCLK, Mouse, OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN() AFX_WM_ENTRY(WM_RBUTTONDOWN, Mouse, OnRButtonDown)
#define ON_WM_RBUTTONUP() AFX_WM_ENTRY(WM_RBUTTONUP, Mouse, OnRButtonUp)
#define ON_WM_RBUTTONDBLCLK() AFX_WM_ENTRY(WM_RBUTTONDBLCLK, Mouse, OnRButtonDblClk)
#define ON_WM_MBUTTONDOWN() AFX_WM_ENTRY(WM_MBUTTONDOWN, Mouse, OnMButtonDown)
#define ON_WM_MBUTTONUP() AFX_WM_ENTRY(WM_MBUTTONUP, Mouse, OnMButtonUp)
#define ON_WM_MBUTTONDBLCLK() AFX_WM_ENTRY(WM_MBUTTONDBLCLK, Mouse, OnMButtonDblClk)
// The high word of wParam is the signed wheel delta (0xFF88 gives -120), and the low word holds
// the key flags.
#define ON_WM_MOUSEWHEEL() AFX_WM_ENTRY(WM_MOUSEWHEEL, MouseWheel, OnMouseWheel)
#define ON_WM_MOUSELEAVE() AFX_WM_ENTRY(WM_MOUSELEAVE, Void, OnMouseLeave)
// wParam is the hit-test code, and the point is in screen coordinates.
#define ON_WM_NCMOUSEMOVE() AFX_WM_ENTRY(WM_NCMOUSEMOVE, NcMouse, OnNcMouseMove)
#define ON_WM_NCLBUTTONDOWN() AFX_WM_ENTRY(WM_NCLBUTTONDOWN, NcMouse, OnNcLButtonDown)
#define ON_WM_NCLBUTTONUP() AFX_WM_ENTRY(WM_NCLBUTTONUP, NcMouse, OnNcLButtonUp)
#define ON_WM_NCLBUTTONDBLCLK() AFX_WM_ENTRY(WM_NCLBUTTONDBLCLK, NcMouse, OnNcLButtonDblClk)
#define ON_WM_NCRBUTTONDOWN() AFX_WM_ENTRY(WM_NCRBUTTONDOWN, NcMouse, OnNcRButtonDown)
#define ON_WM_NCRBUTTONUP() AFX_WM_ENTRY(WM_NCRBUTTONUP, NcMouse, OnNcRButtonUp)
#define ON_WM_NCMBUTTONDOWN() AFX_WM_ENTRY(WM_NCMBUTTONDOWN, NcMouse, OnNcMButtonDown)
// The low word of lParam gives the repeat count, and the high word the scan code and flags.
#define ON_WM_KEYDOWN() AFX_WM_ENTRY(WM_KEYDOWN, Key, OnKeyDown)
#define ON_WM_KEYUP() AFX_WM_ENTRY(WM_KEYUP, Key, OnKeyUp)
#define ON_WM_CHAR() AFX_WM_ENTRY(WM_CHAR, Key, OnChar)
#define ON_WM_DEADCHAR() AFX_WM_ENTRY(WM_DEADCHAR, Key, OnDeadChar)
#define ON_WM_SYSKEYDOWN() AFX_WM_ENTRY(WM_SYSKEYDOWN, Key, OnSysKeyDown)
#define ON_WM_SYSKEYUP() AFX_WM_ENTRY(WM_SYSKEYUP, Key, OnSysKeyUp)
#define ON_WM_SYSDEADCHAR() AFX_WM_ENTRY(WM_SYSDEADCHAR, Key, OnSysDeadChar)
#define ON_WM_QUERYDRAGICON() AFX_WM_ENTRY(WM_QUERYDRAGICON, QueryDragIcon, OnQueryDragIcon)
// The position is the signed high word of wParam, so it is limited to 16 bits; lParam is the
// scroll-bar control, if there is one.
#define ON_WM_HSCROLL() AFX_WM_ENTRY(WM_HSCROLL, Scroll, OnHScroll)
#define ON_WM_VSCROLL() AFX_WM_ENTRY(WM_VSCROLL, Scroll, OnVScroll)
#define ON_WM_SETFOCUS() AFX_WM_ENTRY(WM_SETFOCUS, Focus, OnSetFocus)
#define ON_WM_KILLFOCUS() AFX_WM_ENTRY(WM_KILLFOCUS, Focus, OnKillFocus)
// The window gaining capture comes in lParam, whereas the focus thunks take the other window from
// wParam.
#define ON_WM_CAPTURECHANGED() AFX_WM_ENTRY(WM_CAPTURECHANGED, CaptureChanged, OnCaptureChanged)
#define ON_WM_CANCELMODE() AFX_WM_ENTRY(WM_CANCELMODE, Void, OnCancelMode)
// The low word of lParam is the hit-test code and the high word the mouse message.
#define ON_WM_MOUSEACTIVATE() AFX_WM_ENTRY(WM_MOUSEACTIVATE, MouseActivate, OnMouseActivate)
#define ON_WM_NCHITTEST() AFX_WM_ENTRY(WM_NCHITTEST, NcHitTest, OnNcHitTest)
#define ON_WM_NCACTIVATE() AFX_WM_ENTRY(WM_NCACTIVATE, NcActivate, OnNcActivate)
#define ON_WM_NCCALCSIZE() AFX_WM_ENTRY(WM_NCCALCSIZE, NcCalcSize, OnNcCalcSize)
#define ON_WM_WINDOWPOSCHANGING() AFX_WM_ENTRY(WM_WINDOWPOSCHANGING, WindowPos, OnWindowPosChanging)
#define ON_WM_WINDOWPOSCHANGED() AFX_WM_ENTRY(WM_WINDOWPOSCHANGED, WindowPos, OnWindowPosChanged)
#define ON_WM_SYSCOLORCHANGE() AFX_WM_ENTRY(WM_SYSCOLORCHANGE, Void, OnSysColorChange)
#define ON_WM_SETTINGCHANGE() AFX_WM_ENTRY(WM_SETTINGCHANGE, SettingChange, OnSettingChange)
#define ON_WM_SHOWWINDOW() AFX_WM_ENTRY(WM_SHOWWINDOW, ShowWindow, OnShowWindow)
#define ON_WM_CONTEXTMENU() AFX_WM_ENTRY(WM_CONTEXTMENU, ContextMenu, OnContextMenu)
#define ON_WM_GETDLGCODE() AFX_WM_ENTRY(WM_GETDLGCODE, GetDlgCode, OnGetDlgCode)
#define ON_WM_SYSCOMMAND() AFX_WM_ENTRY(WM_SYSCOMMAND, SysCommand, OnSysCommand)
// All WM_CTLCOLOR* messages share the key 0x0019, and the handler gets the offset from
// WM_CTLCOLORMSGBOX: WM_CTLCOLORSTATIC (0x0138) gives 6, which is CTLCOLOR_STATIC.
#define ON_WM_CTLCOLOR() AFX_WM_ENTRY(WM_CTLCOLOR, CtlColor, OnCtlColor)
// Keyed 0xBC19 and bound to a handler named CtlColor, not OnCtlColor, which takes only the DC and
// the offset.
#define ON_WM_CTLCOLOR_REFLECT() AFX_WM_ENTRY(WM_CTLCOLOR + WM_REFLECT_BASE, CtlColorReflect, CtlColor)
// The low word of wParam is the activation state, the high word the minimised flag, and lParam the
// other window.
#define ON_WM_ACTIVATE() AFX_WM_ENTRY(WM_ACTIVATE, Activate, OnActivate)
#define ON_WM_ACTIVATEAPP() AFX_WM_ENTRY(WM_ACTIVATEAPP, ActivateApp, OnActivateApp)
#define ON_WM_ENABLE() AFX_WM_ENTRY(WM_ENABLE, Enable, OnEnable)
#define ON_WM_GETMINMAXINFO() AFX_WM_ENTRY(WM_GETMINMAXINFO, GetMinMaxInfo, OnGetMinMaxInfo)
// The low word of lParam is the item index, and the high word says whether it is the window menu.
#define ON_WM_INITMENUPOPUP() AFX_WM_ENTRY(WM_INITMENUPOPUP, InitMenuPopup, OnInitMenuPopup)
// The menu handle is passed raw here, whereas InitMenuPopup wraps it as a CMenu.
#define ON_WM_MENUSELECT() AFX_WM_ENTRY(WM_MENUSELECT, MenuSelect, OnMenuSelect)
// wParam is the control id.
#define ON_WM_DRAWITEM() AFX_WM_ENTRY(WM_DRAWITEM, DrawItem, OnDrawItem)
#define ON_WM_MEASUREITEM() AFX_WM_ENTRY(WM_MEASUREITEM, MeasureItem, OnMeasureItem)
