// The disk-set files of bin/fixtures/disksets (tests/support/fixtures/disksets): layouts of
// real machines that the tests load into the simulated engine.
#pragma once

#include <string>

namespace testsupport {

// The full path of a disk-set fixture beside the running test executable.
std::wstring DiskSetFixturePath(const wchar_t* name);
// Its text (the files are ASCII); empty when it cannot be read.
std::wstring DiskSetFixtureText(const wchar_t* name);

} // namespace testsupport
