#pragma once
#include "Framework.h"

// CTKPZipMemFile: the memory file that carries the command bars' saved controls. It is built
// from a stored block ("ZIP!", the little-endian uncompressed length, a zlib stream) or from
// plain bytes, and turns its own content back into a block when that is worth it.
// The stored data is edited by anyone with the user's rights, so a block is only taken when its
// declared length is within kMaxUncompressedLength and zlib yields exactly that many bytes;
// anything else leaves the file empty and IsDamaged() set. Files are read only up to
// kMaxFileLength. One thread.
class CTKPZipMemFile : public CMemFile {
public:
    CTKPZipMemFile();
    // The data is copied (and expanded when it is a block).
    CTKPZipMemFile(const BYTE* data, DWORD length);
    CTKPZipMemFile(const CTKPZipMemFile&) = delete;
    CTKPZipMemFile& operator=(const CTKPZipMemFile&) = delete;

    // Replaces the content by the data; FALSE (and an empty, damaged file) for a broken block.
    BOOL AttachCompressedBuffer(const BYTE* data, DWORD length);
    // Reads the whole file and expands it; FALSE when it cannot be opened, is larger than
    // kMaxFileLength or holds a broken block.
    BOOL LoadFromFile(LPCWSTR path);
    // The content as a block when compressing pays, else as it stands; the caller frees the data
    // with free(). The file is empty afterwards.
    void DetachCompressed(BYTE*& data, DWORD& length);

    BOOL IsDamaged() const { return m_bDamaged; }

    // A block is the tag, the length and at least a little of a zlib stream.
    static BOOL IsCompressedBlock(const BYTE* data, DWORD length);

    static const DWORD kGrowBytes = 1024;
    static const DWORD kHeaderLength = 8;
    static const DWORD kMinBlockLength = 12;          // a block is longer than 11 bytes
    static const DWORD kMinCompressedLength = 20;     // shorter data is always stored plain
    static const DWORD kMaxUncompressedLength = 16u * 1024u * 1024u;
    static const DWORD kMaxFileLength = 16u * 1024u * 1024u;
    static const BYTE kTag[4];

private:
    BOOL Expand(const BYTE* data, DWORD length);
    void SetPlain(const BYTE* data, DWORD length);

    BOOL m_bDamaged = FALSE;
};
