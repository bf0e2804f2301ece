#pragma once
#include "Framework.h"
#include <richedit.h>
#include <textserv.h>

// CTKPRichRender: draws formatted (RTF) or plain text into any device context without a window,
// by hosting the windowless rich-edit text services of "RICHED20.dll" (its XTextHost answers the
// services' host interface). It measures the smallest box that holds the text within a width
// limit and draws the text into a rectangle. Without the library or its services every
// operation does nothing (SetText answers 0, sizes are 0 x 0). One thread per renderer; the
// host's reference count is the renderer's owner's.
class CTKPRichRender : public CCmdTarget {
    DECLARE_DYNAMIC(CTKPRichRender)
public:
    class XTextHost : public ITextHost {
    public:
        explicit XTextHost(CTKPRichRender* owner) : m_pOwner(owner) {}
        HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
        ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
        ULONG STDMETHODCALLTYPE Release() override { return 1; }
        HDC TxGetDC() override { return nullptr; }
        INT TxReleaseDC(HDC) override { return 0; }
        WINBOOL TxShowScrollBar(INT, WINBOOL) override { return FALSE; }
        WINBOOL TxEnableScrollBar(INT, INT) override { return FALSE; }
        WINBOOL TxSetScrollRange(INT, LONG, INT, WINBOOL) override { return FALSE; }
        WINBOOL TxSetScrollPos(INT, INT, WINBOOL) override { return FALSE; }
        void TxInvalidateRect(LPCRECT, WINBOOL) override {}
        void TxViewChange(WINBOOL) override {}
        WINBOOL TxCreateCaret(HBITMAP, INT, INT) override { return FALSE; }
        WINBOOL TxShowCaret(WINBOOL) override { return FALSE; }
        WINBOOL TxSetCaretPos(INT, INT) override { return FALSE; }
        WINBOOL TxSetTimer(UINT, UINT) override { return FALSE; }
        void TxKillTimer(UINT) override {}
        void TxScrollWindowEx(INT, INT, LPCRECT, LPCRECT, HRGN, LPRECT, UINT) override {}
        void TxSetCapture(WINBOOL) override {}
        void TxSetFocus() override {}
        void TxSetCursor(HCURSOR, WINBOOL) override {}
        WINBOOL TxScreenToClient(LPPOINT) override { return FALSE; }
        WINBOOL TxClientToScreen(LPPOINT) override { return FALSE; }
        HRESULT TxActivate(LONG*) override { return E_FAIL; }
        HRESULT TxDeactivate(LONG) override { return E_FAIL; }
        HRESULT TxGetClientRect(LPRECT rect) override;
        HRESULT TxGetViewInset(LPRECT inset) override;
        HRESULT TxGetCharFormat(const CHARFORMATW** format) override;
        HRESULT TxGetParaFormat(const PARAFORMAT** format) override;
        COLORREF TxGetSysColor(int index) override { return GetSysColor(index); }
        HRESULT TxGetBackStyle(TXTBACKSTYLE* style) override;
        HRESULT TxGetMaxLength(DWORD* length) override;
        HRESULT TxGetScrollBars(DWORD* scrollBars) override;
        HRESULT TxGetPasswordChar(TCHAR*) override { return S_FALSE; }
        HRESULT TxGetAcceleratorPos(LONG* position) override;
        HRESULT TxGetExtent(LPSIZEL) override { return E_NOTIMPL; }
        HRESULT OnTxCharFormatChange(const CHARFORMATW*) override { return E_FAIL; }
        HRESULT OnTxParaFormatChange(const PARAFORMAT*) override { return E_FAIL; }
        HRESULT TxGetPropertyBits(DWORD mask, DWORD* bits) override;
        HRESULT TxNotify(DWORD notify, void* data) override;
        HIMC TxImmGetContext() override { return nullptr; }
        void TxImmReleaseContext(HIMC) override {}
        HRESULT TxGetSelectionBarWidth(LONG* width) override;

    private:
        CTKPRichRender* m_pOwner;
    };

    CTKPRichRender();
    ~CTKPRichRender() override;

    BOOL HasTextServices() const { return m_pTextServices != nullptr; }
    // RTF, or plain text when it does not read as RTF; answers the characters read.
    int SetText(LPCWSTR text);
    void SetCharFormat(const CHARFORMATW* format);
    const CHARFORMATW& GetCharFormat() const { return m_charFormat; }
    // The smallest size that holds the text within maxWidth.
    CSize GetTextExtent(CDC* dc, int maxWidth);
    void DrawText(CDC* dc, const RECT& rect);

    // The EM_STREAMIN callback: the cookie is a CMemFile holding the ANSI text.
    static DWORD CALLBACK StreamInCallback(DWORD_PTR cookie, LPBYTE buffer, LONG count, LONG* read);

private:
    LONG StreamIn(CMemFile& file, WPARAM format);
    void DrawInto(HDC dc, const RECT& rect);

    ITextServices* m_pTextServices = nullptr;
    CHARFORMATW m_charFormat;
    PARAFORMAT m_paraFormat;
    CSize m_sizeRequested;
    HMODULE m_hRichEdit = nullptr;
    XTextHost m_xTextHost;
};
