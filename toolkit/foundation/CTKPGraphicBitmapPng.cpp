/*
 * Loads PNG data from a file, a resource or any CFile. Each source becomes a CFile that the
 * decoder reads through ReadFromFile, and LoadFromStream attaches the decoded image to this object
 * as a DIB.
 */
#include "CTKPGraphicBitmapPng.h"
#include "TKPngDecoder.h"

namespace {

// Called from inside libpng: a frame-work exception must end here, as a short read.
size_t ReadFromFile(void* context, BYTE* buffer, size_t count)
{
    try {
        return static_cast<CFile*>(context)->Read(buffer, static_cast<UINT>(count));
    } catch (...) {
        AfxTraceCaughtException(AFX_TRACE_WHERE);
    }
    return 0;
}

} // namespace

BOOL CTKPGraphicBitmapPng::LoadFromFile(LPCTSTR fileName)
{
    CFile file;
    if (!file.Open(fileName, CFile::modeRead | CFile::shareDenyWrite))
        return FALSE;
    return LoadFromStream(&file);
}

BOOL CTKPGraphicBitmapPng::LoadFromResource(HMODULE module, HRSRC resource)
{
    if (resource == nullptr)
        return FALSE;
    HGLOBAL handle = LoadResource(module, resource);
    BYTE* bytes = handle ? static_cast<BYTE*>(LockResource(handle)) : nullptr;
    const DWORD size = SizeofResource(module, resource);
    if (bytes == nullptr || size <= 9)
        return FALSE;
    // The CMemFile reads the locked resource bytes in place, without copying them.
    CMemFile memory(bytes, size);
    const BOOL ok = LoadFromStream(&memory);
    memory.Detach();   // the resource's bytes are not the memory file's to free
    return ok;
}

BOOL CTKPGraphicBitmapPng::LoadFromStream(CFile* file)
{
    // Any earlier bitmap is dropped first, so a failed load leaves no bitmap and the alpha flag
    // FALSE.
    m_alpha = FALSE;
    DeleteObject();
    tkpng::Image image;
    if (file == nullptr || !tkpng::Decode(&ReadFromFile, file, image))
        return FALSE;
    HBITMAP bitmap = tkpng::CreateTopDownDib(image);
    if (bitmap == nullptr || !Attach(bitmap))
        return FALSE;
    m_alpha = image.hasAlpha;
    return TRUE;
}
