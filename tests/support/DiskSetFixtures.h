// The disk-set files of bin/fixtures/disksets (tests/support/fixtures/disksets): layouts of
// real machines that the tests load into the simulated engine.
#pragma once

#include <string>

namespace testsupport {

// The full path of a disk-set fixture beside the running test executable.
std::wstring DiskSetFixturePath(const wchar_t* name);
// Its text (the files are ASCII); empty when it cannot be read.
std::wstring DiskSetFixtureText(const wchar_t* name);

// A folder of this name in the temporary folder, holding what the boot-file probe looks for
// (boot.ini and bootmgr): a partition whose `unique` names it holds boot files.
std::wstring BootFilesFolder(const wchar_t* name);
// Generated: `smallDisks` basic disks of one partition each (numbers 0 up), then GPT disk number
// `smallDisks` holding `partitions` partitions of 1 GiB back to back from 1 MiB, labelled P1 up
// (a disk of more blocks than the map and the list show at once).
std::wstring ManyPartitionsDiskSet(int smallDisks, int partitions);

// A value for a disk-set line, in quotes, with its backslashes and quotes escaped.
std::wstring QuotedValue(const std::wstring& text);

} // namespace testsupport
