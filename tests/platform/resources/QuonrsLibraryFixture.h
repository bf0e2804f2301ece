// The resource library quonrs.dll beside the test, loaded as an image of resources once per suite.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

class QuonrsLibrary : public testing::Test {
protected:
    // Builds the path of quonrs.dll in the test executable's own folder by overwriting everything
    // after the last backslash. It then maps the file as a data file and image resource, so none
    // of its code runs. If the file is missing, s_module stays null.
    static void SetUpTestSuite()
    {
        wchar_t path[MAX_PATH];
        GetModuleFileNameW(nullptr, path, MAX_PATH);
        wcscpy(wcsrchr(path, L'\\') + 1, L"quonrs.dll");
        s_path = path;
        s_module = LoadLibraryExW(path, nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    }
    static void TearDownTestSuite()
    {
        if (s_module)
            FreeLibrary(s_module);
        s_module = nullptr;
    }
    // Each test stops here when the suite could not load the library, instead of calling the
    // resource functions with a null module.
    void SetUp() override { ASSERT_NE(nullptr, s_module) << "quonrs.dll not found beside the test"; }

    static bool LoadText(UINT id, std::wstring& text)
    {
        const wchar_t* p = nullptr;
        // With a buffer length of 0, LoadStringW stores a read-only pointer to the resource's own
        // text, which has no terminating null. The returned length n therefore bounds the copy,
        // and an absent or empty string gives 0 and false.
        const int n = LoadStringW(s_module, id, reinterpret_cast<LPWSTR>(&p), 0);
        if (n <= 0 || !p)
            return false;
        text.assign(p, n);
        return true;
    }
    static std::wstring Text(UINT id)
    {
        std::wstring t;
        // A missing string yields an empty text, so comparisons against it fail instead of
        // throwing.
        LoadText(id, t);
        return t;
    }
    // The bitmap's header as stored in the library, or nullptr.
    static const BITMAPINFOHEADER* BitmapHeader(UINT id)
    {
        HRSRC r = FindResourceW(s_module, MAKEINTRESOURCEW(id), RT_BITMAP);
        if (!r)
            return nullptr;
        // An RT_BITMAP resource starts directly with the info header, with no file header before
        // it, so the locked data can be read as one.
        return static_cast<const BITMAPINFOHEADER*>(LockResource(LoadResource(s_module, r)));
    }

    static inline HMODULE s_module = nullptr;
    static inline std::wstring s_path;
};
