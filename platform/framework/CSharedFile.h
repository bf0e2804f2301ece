// Memory file in global memory (GlobalAlloc), so its block can be handed to the clipboard or to
// OLE data transfer with Detach. The block is kept locked while the file uses it.
#pragma once

#include "CMemFile.h"

class CSharedFile : public CMemFile
{
    DECLARE_DYNAMIC(CSharedFile)
public:
    explicit CSharedFile(UINT nAllocFlags = GMEM_DDESHARE | GMEM_MOVEABLE, UINT nGrowBytes = 4096);
    ~CSharedFile() override;

    // Gives up the block (unlocked) to the caller and empties the file; null when nothing was written.
    HGLOBAL Detach();
    // Works on an existing block: its whole size is the file's data. bAllowGrow lets writes enlarge it.
    void SetHandle(HGLOBAL hGlobalMemory, BOOL bAllowGrow = TRUE);

    void Close() override;

protected:
    BYTE* Alloc(SIZE_T nBytes) override;
    BYTE* Realloc(BYTE* lpMem, SIZE_T nBytes) override;
    void Free(BYTE* lpMem) override;

    UINT m_nAllocFlags;
    HGLOBAL m_hGlobalMemory;
    BOOL m_bAllowGrow;
};
