#pragma once
#include "Framework.h"

// IconImageHandle: one picture of a command, either an icon handle or a 32-bit DIB section with
// alpha (never both), plus the premultiplied copy that alpha drawing makes on first use. An owning
// record destroys its icon or bitmap when cleared; the premultiplied copy always belongs to the
// record. The copy constructor makes a non-owning view; CopyFrom makes an owning duplicate.
// One thread per record.
class IconImageHandle {
public:
    IconImageHandle() = default;
    explicit IconImageHandle(HICON icon, BOOL owns = TRUE);
    IconImageHandle(const IconImageHandle& other);
    IconImageHandle& operator=(const IconImageHandle&) = delete;
    ~IconImageHandle();

    // Takes ownership of the icon.
    void SetIcon(HICON icon);
    // Takes ownership of a 32-bit bitmap.
    void SetBitmap(HBITMAP bitmap);
    // Stores an owned copy of a 32-bit bitmap.
    void SetBitmapCopy(HBITMAP bitmap);
    // An owned duplicate of the other record's icon or bitmap.
    void CopyFrom(const IconImageHandle& other);
    // Takes the other record's handles, ownership and premultiplied copy; the other is left empty.
    void TakeFrom(IconImageHandle& other);
    void Clear();

    BOOL IsEmpty() const { return m_hIcon == nullptr && m_hBitmap == nullptr; }
    BOOL HasBitmap() const { return m_hBitmap != nullptr; }
    HICON GetIcon() const { return m_hIcon; }
    HBITMAP GetBitmap() const { return m_hBitmap; }
    BOOL OwnsHandle() const { return m_bOwns; }
    CSize GetExtent() const;
    // The bitmap with premultiplied alpha, made on first call; null for an icon or on failure.
    HBITMAP GetPremultipliedBitmap();

private:
    HICON m_hIcon = nullptr;
    HBITMAP m_hBitmap = nullptr;
    HBITMAP m_hPremultiplied = nullptr;
    BOOL m_bOwns = FALSE;
};
