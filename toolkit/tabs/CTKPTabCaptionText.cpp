/*
 * Shortens a caption to fit a pixel width by keeping its head and tail around "...", measured in
 * the DC's current font. CutInMiddle guesses how many characters to keep, then corrects the guess
 * by measuring what Compose builds.
 */
#include "CTKPTabCaptionText.h"

namespace {
const wchar_t kEllipsis[] = L"...";
}

int CTKPTabCaptionText::TextWidth(CDC* dc, const CString& text)
{
    SIZE size = {};
    ::GetTextExtentPoint32W(dc->GetSafeHdc(), text, text.GetLength(), &size);
    return size.cx;
}

CString CTKPTabCaptionText::Compose(const CString& caption, int kept)
{
    // The head takes the odd character: kept 5 gives head 3 and tail 2, so "abcdefgh" becomes
    // "abc...gh".
    const int head = (kept + 1) / 2;
    const int tail = kept - head;
    return caption.Left(head) + kEllipsis + caption.Right(tail);
}

CString CTKPTabCaptionText::CutInMiddle(CDC* dc, const CString& caption, int room)
{
    const int width = TextWidth(dc, caption);
    const int length = caption.GetLength();
    if (width <= room || length == 0)
        return caption;
    if (width <= 0 || room <= 0)
        return kEllipsis;
    const int ellipsisWidth = TextWidth(dc, kEllipsis);
    // First guess from the average character width, then grow while it fits and shrink while not.
    int kept = (room - ellipsisWidth) * length / width;
    // At most length - 1 characters are kept, so at least one is always cut once the caption is
    // too wide.
    kept = kept < 0 ? 0 : (kept > length - 1 ? length - 1 : kept);
    while (kept < length - 1 && TextWidth(dc, Compose(caption, kept + 1)) <= room)
        ++kept;
    while (kept > 0 && TextWidth(dc, Compose(caption, kept)) > room)
        --kept;
    return Compose(caption, kept);
}
