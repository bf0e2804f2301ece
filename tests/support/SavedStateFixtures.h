/*
 * Pack compresses bytes through CTKPZipMemFile, and Detach takes its compressed buffer. Block
 * hand-builds a block with any declared length, so tests can feed wrong lengths. TempFolder
 * deletes the files it named, then removes itself. IniStore keeps profile.ini in its own
 * TempFolder.
 */
#pragma once
// Shared by the saved-state tests: byte buffers and compressed blocks, a temporary folder that
// removes what it holds, and an INI file in such a folder as the state store.
#include <gtest/gtest.h>
#include "CTKPCommandBarsStateStore.h"
#include "CTKPZipMemFile.h"
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

using Bytes = std::vector<BYTE>;

inline Bytes RandomBytes(size_t length, unsigned seed)
{
    // A given seed always yields the same bytes; each byte is the low 8 bits of a 32-bit draw.
    std::mt19937 random(seed);
    Bytes data(length);
    for (BYTE& b : data)
        b = static_cast<BYTE>(random());
    return data;
}

inline Bytes Detach(CTKPZipMemFile& file)
{
    BYTE* data = nullptr;
    DWORD length = 0;
    file.DetachCompressed(data, length);
    Bytes out(data, data + length);
    // The detached buffer belongs to the caller and is released with std::free once copied.
    std::free(data);
    return out;
}

inline Bytes Pack(const Bytes& plain)
{
    CTKPZipMemFile file;
    file.Write(plain.data(), static_cast<UINT>(plain.size()));
    return Detach(file);
}

inline Bytes Contents(CTKPZipMemFile& file)
{
    Bytes out(static_cast<size_t>(file.GetLength()));
    file.SeekToBegin();
    // Read is skipped for an empty file so that no null pointer from data() is passed.
    if (!out.empty())
        file.Read(out.data(), static_cast<UINT>(out.size()));
    return out;
}

inline Bytes Block(DWORD declared, const Bytes& stream)
{
    Bytes block = { 'Z', 'I', 'P', '!' };
    // The declared length follows the tag in little-endian order, e.g. 300 (0x12C) gives 2C 01 00
    // 00.
    for (int i = 0; i < 4; ++i)
        block.push_back(static_cast<BYTE>(declared >> (8 * i)));
    block.insert(block.end(), stream.begin(), stream.end());
    return block;
}

inline bool IsBlock(const Bytes& data)
{
    // More than 11 bytes means the 8-byte header plus at least four more.
    return data.size() > 11 && std::memcmp(data.data(), "ZIP!", 4) == 0;
}

class TempFolder {
public:
    TempFolder()
    {
        WCHAR base[MAX_PATH] = {};
        GetTempPathW(MAX_PATH, base);
        m_path.Format(L"%sstate-%lu-%lu", base, GetCurrentProcessId(), GetTickCount());
        CreateDirectoryW(m_path, nullptr);
    }
    ~TempFolder()
    {
        for (const CString& file : m_files) {
            // Clearing the attributes lets read-only files be deleted; only files named through
            // File are removed, and the folder goes only if empty.
            SetFileAttributesW(file, FILE_ATTRIBUTE_NORMAL);
            DeleteFileW(file);
        }
        RemoveDirectoryW(m_path);
    }
    CString File(LPCWSTR name)
    {
        // The file is only registered for deletion, not created.
        CString file = m_path + L"\\" + name;
        m_files.push_back(file);
        return file;
    }
    const CString& Path() const { return m_path; }

private:
    CString m_path;
    std::vector<CString> m_files;
};

inline void WriteFileBytes(LPCWSTR path, const Bytes& data)
{
    HANDLE file = CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    // ASSERT_NE returns from this void function on failure, so nothing is written.
    ASSERT_NE(INVALID_HANDLE_VALUE, file);
    DWORD written = 0;
    WriteFile(file, data.data(), static_cast<DWORD>(data.size()), &written, nullptr);
    CloseHandle(file);
}

class IniStore {
public:
    // m_folder is declared before m_path and m_store, so it is built first, as m_folder.File
    // needs. It is also destroyed last, after the store.
    IniStore() : m_path(m_folder.File(L"profile.ini")), m_store(CTKPCommandBarsStateStore::IniFile(m_path)) {}
    const CTKPCommandBarsStateStore& Store() const { return m_store; }
    const CString& Path() const { return m_path; }
    CString Read(LPCWSTR section, LPCWSTR key) const
    {
        WCHAR text[256] = {};
        GetPrivateProfileStringW(section, key, L"<none>", text, 256, m_path);
        return text;
    }
    void Write(LPCWSTR section, LPCWSTR key, LPCWSTR value) const
    {
        WritePrivateProfileStringW(section, key, value, m_path);
    }
    TempFolder m_folder;

private:
    CString m_path;
    CTKPCommandBarsStateStore m_store;
};
