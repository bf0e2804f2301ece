/*
 * Exercises the framework's file classes through what they can be seen to do: a growable memory
 * file and its grow step, a memory file fixed over a caller's buffer, a shared global-memory file
 * whose detached block is read back through a second one, and a disk file written and read through
 * CArchive. RaisedClass is the common probe for failures: it runs a lambda and reports which
 * CException class escaped, if any, so each test asserts both that a call failed and how. Detach
 * is checked on both memory kinds; it hands the storage to the test, which then frees it itself.
 */
#include "Framework.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace {

// Exposes the buffer size so the grow step can be checked.
class CProbeMemFile : public CMemFile
{
public:
    using CMemFile::CMemFile;
    // m_nBufferSize is a member of CMemFile that only a derived class can read, hence this probe.
    SIZE_T BufferSize() const { return m_nBufferSize; }
};

// Returns 1 and the class of a thrown CException pointer, deleting the exception; returns 0 with a
// null class when the action finishes. Exceptions of other types are not caught here.
template <class TAction>
int RaisedClass(TAction action, CRuntimeClass** ppClass)
{
    *ppClass = nullptr;
    try
    {
        action();
    }
    catch (CException* e)
    {
        *ppClass = e->GetRuntimeClass();
        e->Delete();
        return 1;
    }
    return 0;
}

TEST(CMemFile, GrowsInStepsAndReadsStopAtTheEnd)
{
    // Grow step of 1024: the first 1000 bytes fit one step, and 1000 + 500 = 1500 needs a second,
    // giving 2048.
    CProbeMemFile file(1024);
    BYTE data[1500];
    // The cast wraps at 256, so the pattern repeats but still tells a misplaced byte from a
    // correct one in the comparisons below.
    for (int n = 0; n < 1500; ++n)
        data[n] = static_cast<BYTE>(n);
    file.Write(data, 1000);
    EXPECT_EQ(1024u, file.BufferSize());
    file.Write(data + 1000, 500);
    EXPECT_EQ(2048u, file.BufferSize());
    EXPECT_EQ(1500u, file.GetLength());

    BYTE back[2000];
    file.SeekToBegin();
    // Asks for 2000 bytes but gets only the 1500 that exist.
    EXPECT_EQ(1500u, file.Read(back, sizeof(back)));
    EXPECT_EQ(0, std::memcmp(data, back, 1500));
    // At the end, a read returns 0 rather than failing.
    EXPECT_EQ(0u, file.Read(back, 10));

    // A write after a seek past the end fills the gap with zeros.
    file.Seek(10, CFile::end);
    // The position is 1500 + 10 = 1510, so one byte written there makes the length 1511.
    file.Write("x", 1);
    EXPECT_EQ(1511u, file.GetLength());
    file.Seek(1500, CFile::begin);
    // From 1500 to 1511 there are 11 bytes: ten zeros and then the 'x'.
    EXPECT_EQ(11u, file.Read(back, sizeof(back)));
    EXPECT_EQ(0, back[0]);
    EXPECT_EQ(0, back[9]);
    EXPECT_EQ('x', back[10]);

    CRuntimeClass* pClass;
    // A position before the start raises CFileException instead of clamping.
    EXPECT_EQ(1, RaisedClass([&] { file.Seek(-1, CFile::begin); }, &pClass));
    EXPECT_EQ(RUNTIME_CLASS(CFileException), pClass);

    ULONGLONG nLength = file.GetLength();
    // After Detach the test owns the buffer and releases it with std::free; the file is left
    // empty.
    BYTE* pDetached = file.Detach();
    ASSERT_NE(nullptr, pDetached);
    // Only the first 1500 bytes are compared; the tail holds the zeros and the 'x'.
    EXPECT_EQ(0, std::memcmp(data, pDetached, 1500));
    EXPECT_EQ(0u, file.GetLength());
    EXPECT_EQ(1511u, nLength);
    std::free(pDetached);
}

TEST(CMemFile, FixedBufferCannotGrow)
{
    BYTE buffer[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    // Built over the caller's array, so its length starts at all 8 bytes and there is no grow
    // step.
    CMemFile file(buffer, sizeof(buffer));
    EXPECT_EQ(8u, file.GetLength());
    BYTE back[4];
    EXPECT_EQ(4u, file.Read(back, 4));
    EXPECT_EQ(4, back[3]);
    // The read left the position at 4, so "ab" lands in buffer[4] and buffer[5].
    file.Write("ab", 2);
    EXPECT_EQ('a', buffer[4]);
    CRuntimeClass* pClass;
    // At position 6, three more bytes would need 9 bytes, one past the fixed 8, so
    // CMemoryException is raised.
    EXPECT_EQ(1, RaisedClass([&] { file.Write("xyz", 3); }, &pClass));
    EXPECT_EQ(RUNTIME_CLASS(CMemoryException), pClass);
    file.Close();
    EXPECT_EQ(1, buffer[0]);  // the caller's buffer is not freed or cleared
}

TEST(CSharedFile, DetachedBlockHoldsTheDataAndCanBeReadAgain)
{
    CSharedFile file(GMEM_MOVEABLE, 4096);
    CString strText(L'q', 3000);
    {
        CArchive ar(&file, CArchive::store);
        ar << strText;
        // Closing the archive flushes it into the file before the length is taken.
        ar.Close();
    }
    ULONGLONG nLength = file.GetLength();
    HGLOBAL hBlock = file.Detach();
    ASSERT_NE(nullptr, hBlock);
    // The global block may be larger than the data written, hence at least rather than equal.
    EXPECT_GE(::GlobalSize(hBlock), nLength);
    EXPECT_EQ(0u, file.GetLength());

    CSharedFile reader;
    // The second file reads the same block; Detach below shows it hands back that very handle.
    reader.SetHandle(hBlock, FALSE);
    CString strBack;
    {
        CArchive ar(&reader, CArchive::load);
        ar >> strBack;
    }
    EXPECT_TRUE(strBack == strText);
    HGLOBAL hAgain = reader.Detach();
    EXPECT_EQ(hBlock, hAgain);
    ::GlobalFree(hAgain);
}

TEST(CFile, WriteReadAndErrors)
{
    WCHAR szDir[MAX_PATH];
    WCHAR szPath[MAX_PATH];
    ASSERT_NE(0u, ::GetTempPathW(MAX_PATH, szDir));
    // With 0 as the unique number, GetTempFileNameW creates an empty file and returns its name.
    ASSERT_NE(0u, ::GetTempFileNameW(szDir, L"fwt", 0, szPath));
    {
        CFile file(szPath, CFile::modeCreate | CFile::modeWrite);
        CArchive ar(&file, CArchive::store);
        // The archive is destroyed before the file in this scope, so its contents are flushed
        // while the file is still open.
        ar << CString(L"on disk") << static_cast<DWORD>(77);
    }
    {
        CFile file;
        ASSERT_TRUE(file.Open(szPath, CFile::modeRead | CFile::shareDenyWrite));
        // 22 bytes: the 7 wide characters take 14 and the DWORD takes 4; the other 4 bytes are
        // framing the archive writes for the string.
        EXPECT_EQ(2u + 1 + 7 * 2 + 4 + 1, file.GetLength());
        CArchive ar(&file, CArchive::load);
        CString s;
        DWORD dw = 0;
        ar >> s >> dw;
        EXPECT_STREQ(L"on disk", s.GetString());
        EXPECT_EQ(77u, dw);
        CString strName = file.GetFileName();
        // GetFileName gives the bare name without its directory.
        EXPECT_EQ(-1, strName.Find(L'\\'));
        EXPECT_FALSE(strName.IsEmpty());
    }
    // Removing the file makes both opens below fail with not found.
    CFile::Remove(szPath);

    CFile missing;
    CFileException error;
    EXPECT_FALSE(missing.Open(szPath, CFile::modeRead, &error));
    EXPECT_EQ(CFileException::fileNotFound, error.m_cause);
    CRuntimeClass* pClass;
    EXPECT_EQ(1, RaisedClass([&] { CFile opened(szPath, CFile::modeRead); }, &pClass));
    EXPECT_EQ(RUNTIME_CLASS(CFileException), pClass);
}

} // namespace
