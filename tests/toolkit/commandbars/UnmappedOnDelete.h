#pragma once
// An object of UnmappedOnDelete<T> lives in pages of its own. Deleting it makes those pages
// inaccessible and never gives them out again, so any later read or write of the object faults
// at once (the test fails with an access violation) instead of quietly reading stale memory.
#include <windows.h>
#include <cstddef>
#include <cstdio>
#include <new>

template <class T>
class UnmappedOnDelete : public T {
public:
    using T::T;

    static void* operator new(std::size_t size)
    {
        void* block = ::VirtualAlloc(nullptr, size, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
        if (block == nullptr)
            throw std::bad_alloc();
        return block;
    }
    static void operator delete(void* block, std::size_t size)
    {
        DWORD previous = 0;
        ::VirtualProtect(block, size, PAGE_NOACCESS, &previous);
    }

    // Whether the object at this address has been deleted (asks the pages, not the object).
    static bool IsDeleted(const void* object)
    {
        MEMORY_BASIC_INFORMATION info = {};
        return ::VirtualQuery(object, &info, sizeof(info)) != 0 && info.Protect == PAGE_NOACCESS;
    }

    // Makes such a fault end the test program at once with a message and a failing exit code
    // (instead of waiting in the system's debugger).
    static void ReportUseAfterDelete() { ::SetUnhandledExceptionFilter(&EndOnUseAfterDelete); }

private:
    // A filter of the system's calling convention (a lambda converts only where the 32-bit
    // convention is the default one).
    static LONG WINAPI EndOnUseAfterDelete(EXCEPTION_POINTERS* info)
    {
        const EXCEPTION_RECORD* record = info->ExceptionRecord;
        if (record->ExceptionCode != EXCEPTION_ACCESS_VIOLATION || record->NumberParameters < 2
            || !IsDeleted(reinterpret_cast<const void*>(record->ExceptionInformation[1])))
            return EXCEPTION_CONTINUE_SEARCH;
        std::fprintf(stderr, "FAILED: use of a deleted object at %p\n",
                     reinterpret_cast<void*>(record->ExceptionInformation[1]));
        std::fflush(stderr);
        ::ExitProcess(3);
    }
};
