/*
 * Converts between the stored block format and a plain memory file. AttachCompressedBuffer
 * recognises a block by its tag and length and expands it, or copies plain bytes unchanged;
 * LoadFromFile reads a whole file and hands it to the same path. DetachCompressed takes the
 * content out and packs it when it is long enough. SetPlain is the one way content is replaced,
 * and it leaves the position at the start. m_bDamaged is reset on each attach and set whenever a
 * block or file could not be taken, with the file then left empty.
 */
#include "CTKPZipMemFile.h"

#include <cstdlib>
#include <cstring>
#include <zlib.h>

const BYTE CTKPZipMemFile::kTag[4] = { 'Z', 'I', 'P', '!' };

namespace {
DWORD ReadLittleEndian32(const BYTE* bytes)
{
    // Byte 0 is the least significant: the bytes 10 00 00 00 read as 16.
    return static_cast<DWORD>(bytes[0]) | (static_cast<DWORD>(bytes[1]) << 8) |
           (static_cast<DWORD>(bytes[2]) << 16) | (static_cast<DWORD>(bytes[3]) << 24);
}

void WriteLittleEndian32(BYTE* bytes, DWORD value)
{
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<BYTE>(value >> (8 * i));
}
}

CTKPZipMemFile::CTKPZipMemFile()
    : CMemFile(kGrowBytes)
{
}

CTKPZipMemFile::CTKPZipMemFile(const BYTE* data, DWORD length)
    : CMemFile(kGrowBytes)
{
    AttachCompressedBuffer(data, length);
}

BOOL CTKPZipMemFile::IsCompressedBlock(const BYTE* data, DWORD length)
{
    return data != nullptr && length >= kMinBlockLength && std::memcmp(data, kTag, sizeof(kTag)) == 0;
}

void CTKPZipMemFile::SetPlain(const BYTE* data, DWORD length)
{
    // Truncating first means a zero length leaves the file empty instead of keeping old content;
    // data is not read then, so null is allowed.
    SetLength(0);
    if (length != 0)
        Write(data, length);
    SeekToBegin();
}

BOOL CTKPZipMemFile::Expand(const BYTE* data, DWORD length)
{
    // Bytes 4 to 7 of the header. IsCompressedBlock has already required at least 12 bytes, so
    // this read and length - kHeaderLength stay in range.
    const DWORD declared = ReadLittleEndian32(data + 4);
    // The length is checked before anything is allocated for it.
    if (declared == 0 || declared > kMaxUncompressedLength)
        return FALSE;
    BYTE* expanded = static_cast<BYTE*>(std::malloc(declared));
    if (expanded == nullptr)
        return FALSE;
    // produced comes back as the count zlib wrote; a stream giving fewer bytes than declared, such
    // as 80 of 100, is rejected like a failing one.
    uLongf produced = declared;
    const int result = uncompress(expanded, &produced, data + kHeaderLength, length - kHeaderLength);
    const BOOL complete = result == Z_OK && produced == declared;
    if (complete)
        SetPlain(expanded, declared);
    std::free(expanded);
    return complete;
}

BOOL CTKPZipMemFile::AttachCompressedBuffer(const BYTE* data, DWORD length)
{
    m_bDamaged = FALSE;
    if (!IsCompressedBlock(data, length)) {
        // Data without the tag is taken as plain bytes and always succeeds; a null pointer yields
        // an empty file.
        SetPlain(data, data != nullptr ? length : 0);
        return TRUE;
    }
    if (Expand(data, length))
        return TRUE;
    SetPlain(nullptr, 0);
    m_bDamaged = TRUE;
    return FALSE;
}

BOOL CTKPZipMemFile::LoadFromFile(LPCWSTR path)
{
    HANDLE file = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return FALSE;
    LARGE_INTEGER size = {};
    // The size is checked against kMaxFileLength before the cast, so the DWORD cannot be
    // truncated.
    BOOL read = GetFileSizeEx(file, &size) && size.QuadPart >= 0 && size.QuadPart <= kMaxFileLength;
    BYTE* contents = nullptr;
    DWORD length = read ? static_cast<DWORD>(size.QuadPart) : 0;
    if (read) {
        // An empty file still gets a one-byte buffer, so a null result can only mean that
        // allocation failed.
        contents = static_cast<BYTE*>(std::malloc(length != 0 ? length : 1));
        DWORD got = 0;
        read = contents != nullptr && ReadFile(file, contents, length, &got, nullptr) && got == length;
    }
    CloseHandle(file);
    // Damaged is set here only for a read failure; a failed expansion sets it inside
    // AttachCompressedBuffer.
    BOOL loaded = read && AttachCompressedBuffer(contents, length);
    if (!read) {
        SetPlain(nullptr, 0);
        m_bDamaged = TRUE;
    }
    std::free(contents);
    return loaded;
}

void CTKPZipMemFile::DetachCompressed(BYTE*& data, DWORD& length)
{
    // The length is taken before Detach empties the file. The plain buffer is the answer unless
    // packing succeeds.
    const DWORD plainLength = static_cast<DWORD>(GetLength());
    BYTE* plain = Detach();
    data = plain;
    length = plainLength;
    // Below kMinCompressedLength the data stays plain: 19 bytes are returned as they are.
    if (plainLength < kMinCompressedLength)
        return;
    // zlib reports an error when the stream does not fit in the plain size: then stay plain.
    BYTE* block = static_cast<BYTE*>(std::malloc(kHeaderLength + plainLength));
    if (block == nullptr)
        return;
    uLongf packed = plainLength;
    if (compress(block + kHeaderLength, &packed, plain, plainLength) != Z_OK) {
        std::free(block);
        return;
    }
    std::memcpy(block, kTag, sizeof(kTag));
    WriteLittleEndian32(block + 4, plainLength);
    // The plain buffer is freed only once the block is complete; every earlier return hands the
    // caller the plain buffer.
    std::free(plain);
    data = block;
    // Example: 1000 plain bytes packed into 300 give a 308-byte block made of the tag, the length
    // 1000 and the stream.
    length = static_cast<DWORD>(packed) + kHeaderLength;
}
