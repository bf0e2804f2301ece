#pragma once
#include "Framework.h"

class CTKThemeManagerStyleFactory;

// CTKThemeManagerStyle: one exchangeable drawing style of a kind of control (the themed splitter
// and header styles derive from it). Owned by its factory. Also provides the transparent
// background: a snapshot of the parent's pixels behind the control, painted back as the
// control's background. User-interface thread.
class CTKThemeManagerStyle {
public:
    CTKThemeManagerStyle() = default;
    virtual ~CTKThemeManagerStyle() = default;
    CTKThemeManagerStyle(const CTKThemeManagerStyle&) = delete;
    CTKThemeManagerStyle& operator=(const CTKThemeManagerStyle&) = delete;

    virtual void RefreshMetrics() {}
    // Copies the parent's pixels behind the control's client area; 0 when the parent is no window.
    virtual BOOL TakeParentSnapshot(CWnd* control);
    // Paints the snapshot at 0,0 over the client size; 0 unless the control is WS_EX_TRANSPARENT.
    virtual BOOL DrawTransparentBack(CDC* dc, CWnd* control);

    CTKThemeManagerStyleFactory* Factory() const { return m_factory; }
    void SetFactory(CTKThemeManagerStyleFactory* factory) { m_factory = factory; }

private:
    CTKThemeManagerStyleFactory* m_factory = nullptr;
    int m_reserved = 0;
    CBitmap m_snapshot;
};
